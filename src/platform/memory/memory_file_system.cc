/*
 * Keeps a tree of nodes under a root whose children are drive folders. Each node is a folder with
 * children keyed by upper-cased name, a file holding bytes, or a folder link holding a target
 * path. Every lookup first turns the path into parts with SplitPath, taking relative paths from
 * the current directory, then walks down from the root, following links through FollowLinks at
 * each step. Find serves reads and queries, and MakeFolders creates missing folders for the test
 * controls. WriteWholeFile, AppendToFile, RemoveFile and Copy refuse folders, locked files and
 * read-only files, and DeleteAtRestart only records the path in the registry given to
 * SetRestartRegistry.
 */
#include "platform/memory/memory_file_system.h"

#include "platform/memory/cp1252.h"

namespace trellium {

struct MemoryFileSystem::Node {
  std::string name;
  bool is_folder = true;
  bool locked = false;
  uint32_t attributes = file_attr::kDirectory;
  std::string link_target;  // set on a folder link: the folder it leads to
  std::string data;
  std::map<std::string, std::unique_ptr<Node>> children;  // keyed by upper-cased name
};

// The C: drive folder exists from the start, so paths on C: work without setup.
MemoryFileSystem::MemoryFileSystem() : root_(std::make_unique<Node>()) { CreateFolders("C:\\"); }

MemoryFileSystem::~MemoryFileSystem() = default;

std::vector<std::string> MemoryFileSystem::SplitPath(const std::string& path) const {
  std::string full = path;
  const bool has_drive = full.size() >= 2 && full[1] == ':';
  if (!has_drive) {
    if (!full.empty() && full[0] == '\\') {
      // A leading backslash keeps only the drive of the current directory: with C:\work current,
      // \x becomes C:\x.
      full = current_directory_.substr(0, 2) + full;
    } else {
      full = current_directory_ + "\\" + full;
    }
  }
  std::vector<std::string> parts;
  std::string part;
  for (char c : full) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  // Resolve "." and ".." the way Windows normalises a path.
  std::vector<std::string> out;
  for (const std::string& p : parts) {
    if (p == ".") continue;
    if (p == "..") {
      // A ".." never removes the drive, so C:\a\..\..\b gives {C:, b}.
      if (out.size() > 1) out.pop_back();
      continue;
    }
    out.push_back(p);
  }
  if (out.empty() || out[0].size() != 2 || out[0][1] != ':') return {};
  // Only the drive part is upper-cased; the other parts keep their spelling, and lookups fold case
  // separately.
  out[0] = cp1252::Upper(out[0]);
  return out;
}

MemoryFileSystem::Node* MemoryFileSystem::FollowLinks(Node* node) const {
  // Links to links are followed a few times; a loop ends as a missing folder.
  for (int hops = 0; node && !node->link_target.empty(); ++hops) {
    // After eight link-to-link hops the walk ends. Each hop's target is resolved again from the
    // root, and links inside that target are followed too.
    if (hops == 8) return nullptr;
    std::vector<std::string> parts = SplitPath(node->link_target);
    if (parts.empty()) return nullptr;
    Node* target = root_.get();
    for (const std::string& part : parts) {
      target = FollowLinks(target);
      if (!target || !target->is_folder) return nullptr;
      auto it = target->children.find(cp1252::Upper(part));
      if (it == target->children.end()) return nullptr;
      target = it->second.get();
    }
    node = target;
  }
  return node;
}

MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& path, bool follow_last) const {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  Node* node = root_.get();
  for (const std::string& part : parts) {
    node = FollowLinks(node);
    if (!node || !node->is_folder) return nullptr;
    auto it = node->children.find(cp1252::Upper(part));
    if (it == node->children.end()) return nullptr;
    node = it->second.get();
  }
  // Exists, GetAttributes and SetAttributes pass false, so a link answers with its own attributes
  // instead of its target's.
  return follow_last ? FollowLinks(node) : node;
}

MemoryFileSystem::Node* MemoryFileSystem::MakeFolders(const std::vector<std::string>& parts,
                                                      size_t count) {
  Node* node = root_.get();
  for (size_t i = 0; i < count; ++i) {
    node = FollowLinks(node);
    if (!node || !node->is_folder) return nullptr;
    // Subscripting adds an empty slot for a missing name. The slot is filled just below with a new
    // folder that keeps the caller's spelling.
    auto& slot = node->children[cp1252::Upper(parts[i])];
    if (!slot) {
      slot = std::make_unique<Node>();
      slot->name = parts[i];
    }
    node = slot.get();
  }
  node = FollowLinks(node);
  // A file met on the way, or a path ending at a file, gives null.
  return node && node->is_folder ? node : nullptr;
}

std::string MemoryFileSystem::CurrentDirectory() { return current_directory_; }

bool MemoryFileSystem::Exists(const std::string& path) {
  Node* node = Find(path, false);
  if (!node) return false;
  // "C:\file.txt\" names a folder; a file does not answer to it.
  if (!node->is_folder && !path.empty() && path.back() == '\\') return false;
  return true;
}

bool MemoryFileSystem::FolderExists(const std::string& path) {
  Node* node = Find(path, false);
  // A link counts as a folder here even when its target is missing, because Find is told not to
  // follow it.
  return node && node->is_folder;
}

bool MemoryFileSystem::GetAttributes(const std::string& path, uint32_t* attributes) {
  Node* node = Find(path, false);
  if (!node) return false;
  *attributes = node->attributes;
  return true;
}

bool MemoryFileSystem::CreateFolders(const std::string& path) {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.empty()) return false;
  return MakeFolders(parts, parts.size()) != nullptr;
}

std::vector<FoundFile> MemoryFileSystem::List(const std::string& folder,
                                              const std::string& pattern) {
  std::vector<FoundFile> found;
  Node* node = Find(folder);
  if (!node || !node->is_folder) return found;
  for (const auto& entry : node->children) {
    const Node& child = *entry.second;
    // Results come in order of upper-cased name, which is the map's order. A link in the folder is
    // listed with its own attributes and size 0.
    if (!WildcardMatch(pattern, child.name)) continue;
    found.push_back(FoundFile{child.name, child.attributes, child.data.size()});
  }
  return found;
}

bool MemoryFileSystem::ReadWholeFile(const std::string& path, std::string* bytes) {
  Node* node = Find(path);
  if (!node || node->is_folder) return false;
  *bytes = node->data;
  return true;
}

bool MemoryFileSystem::WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.size() < 2) return false;
  Node* folder = root_.get();
  // Unlike AddFile, no folder is created: every folder on the path must already exist.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    auto it = folder->children.find(cp1252::Upper(parts[i]));
    if (it == folder->children.end()) return false;
    folder = FollowLinks(it->second.get());
    if (!folder || !folder->is_folder) return false;
  }
  auto& slot = folder->children[cp1252::Upper(parts.back())];
  // The slot is already filled whenever this refuses, so a refusal adds no entry. An existing file
  // keeps its name and attributes, and only its bytes change.
  if (slot && (slot->is_folder || slot->locked || (slot->attributes & file_attr::kReadOnly))) {
    return false;
  }
  if (!slot) {
    slot = std::make_unique<Node>();
    slot->name = parts.back();
    slot->is_folder = false;
    slot->attributes = file_attr::kArchive;
  }
  slot->data = bytes;
  return true;
}

bool MemoryFileSystem::AppendToFile(const std::string& path, const char* data, size_t size,
                                    std::string* error) {
  Node* node = Find(path);
  if (!node || node->is_folder) {
    *error = "The system cannot find the file specified.";
    return false;
  }
  if (node->locked || (node->attributes & file_attr::kReadOnly)) {
    *error = "Access is denied.";
    return false;
  }
  node->data.append(data, size);
  return true;
}

bool MemoryFileSystem::RemoveFile(const std::string& path) {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.size() < 2) return false;
  std::string parent_path;
  // The parent is looked up with Find, so a removal through a folder link removes the file from
  // the link's target.
  for (size_t i = 0; i + 1 < parts.size(); ++i) parent_path += parts[i] + "\\";
  Node* parent = Find(parent_path);
  if (!parent) return false;
  auto it = parent->children.find(cp1252::Upper(parts.back()));
  if (it == parent->children.end()) return false;
  const Node& file = *it->second;
  if (file.is_folder || file.locked || (file.attributes & file_attr::kReadOnly)) return false;
  parent->children.erase(it);
  return true;
}

bool MemoryFileSystem::AddFile(const std::string& path, const std::string& bytes,
                               uint32_t attributes) {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.size() < 2) return false;
  Node* folder = MakeFolders(parts, parts.size() - 1);
  if (!folder) return false;
  auto& slot = folder->children[cp1252::Upper(parts.back())];
  // As a test control this replaces an existing file even when it is locked or read-only; only a
  // folder or link in the slot refuses.
  if (slot && slot->is_folder) return false;
  slot = std::make_unique<Node>();
  slot->name = parts.back();
  slot->is_folder = false;
  slot->attributes = attributes;
  slot->data = bytes;
  return true;
}

bool MemoryFileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  Node* node = Find(path, false);
  if (!node) return false;
  // Example: kReadOnly given for a folder is stored as kReadOnly | kDirectory, and a link also
  // keeps kReparsePoint.
  node->attributes = attributes | (node->is_folder ? file_attr::kDirectory : 0);
  if (!node->link_target.empty()) node->attributes |= file_attr::kReparsePoint;
  return true;
}

bool MemoryFileSystem::Copy(const std::string& source, const std::string& target,
                            bool overwrite) {
  Node* from = Find(source);
  if (!from || from->is_folder) return false;
  Node* existing = Find(target);
  if (existing == from) return false;  // the source is open for reading: a sharing violation
  if (existing && (!overwrite || existing->is_folder || existing->locked ||
                   (existing->attributes & file_attr::kReadOnly))) {
    return false;
  }
  const std::string bytes = from->data;
  const uint32_t attributes = from->attributes;
  if (!WriteWholeFile(target, bytes)) return false;
  Node* copy = Find(target);
  // WriteWholeFile gives a new file kArchive and leaves an existing file's attributes alone, so
  // the source's attributes are set here in both cases.
  copy->attributes = attributes;
  return true;
}

bool MemoryFileSystem::DeleteAtRestart(const std::string& path) {
  if (!restart_registry_) return false;
  KeyHandle key = 0;
  bool created = false;
  if (restart_registry_->CreateKey(RootKey::LocalMachine, kSessionManagerKey,
                                   reg_access::kQueryValue | reg_access::kSetValue, &key,
                                   &created) != reg_status::kOk) {
    return false;
  }
  // A list of (source, target) pairs, each name ending in a NUL, the list in one more.
  uint32_t type = 0;
  std::string list;
  if (restart_registry_->QueryValue(key, kPendingFileRenameValue, &type, &list) !=
          reg_status::kOk ||
      type != reg_type::kMultiString) {
    // A missing value, or one of another type, starts a new list.
    list.clear();
  }
  if (!list.empty() && list.back() == '\0') list.pop_back();
  list += "\\??\\" + path;
  // With an existing list "A\0\0\0" (source A, empty target, list end), the pop leaves "A\0\0".
  // The new path then gets three NULs: its own terminator, an empty target and the list's end.
  list.append(3, '\0');
  const bool ok = restart_registry_->SetValue(key, kPendingFileRenameValue, reg_type::kMultiString,
                                              list) == reg_status::kOk;
  // The key is closed whether or not the write succeeded.
  restart_registry_->CloseKey(key);
  return ok;
}

bool MemoryFileSystem::AddFolderLink(const std::string& path, const std::string& target) {
  std::vector<std::string> parts = SplitPath(path);
  if (parts.size() < 2) return false;
  Node* folder = MakeFolders(parts, parts.size() - 1);
  if (!folder) return false;
  auto& slot = folder->children[cp1252::Upper(parts.back())];
  if (slot) return false;
  slot = std::make_unique<Node>();
  slot->name = parts.back();
  slot->attributes = file_attr::kDirectory | file_attr::kReparsePoint;
  // The target is stored as given and resolved on each use, so a relative target follows whatever
  // the current directory is at that time.
  slot->link_target = target;
  return true;
}

bool MemoryFileSystem::SetLocked(const std::string& path, bool locked) {
  Node* node = Find(path);
  if (!node || node->is_folder) return false;
  // Find follows links, so only a file, reached directly or through a link, can be locked.
  node->locked = locked;
  return true;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative match with one backtrack point for the last '*'.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  auto same = [](char a, char b) {
    return cp1252::UpperByte(static_cast<unsigned char>(a)) ==
           cp1252::UpperByte(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the last star and where the name stood. On a later mismatch the star takes one
      // more character, and matching resumes just after it.
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '.')) ++p;
  return p == pattern.size();
}

}  // namespace trellium
