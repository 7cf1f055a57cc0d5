// The in-memory shell: records every request and answers as the test says.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/shell.h"

namespace trellium {

struct ShellRequest {
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  int show = 0;
};

// A file the Recycle Bin holds: where it was and what it held.
struct RecycledFile {
  std::string original_path;
  std::string bytes;
  uint32_t attributes = 0;
};

// One showing of the folder browser.
struct FolderBrowseRequest {
  std::string title;
  std::string initial_folder;
};

class MemoryShell : public ShellService {
 public:
  // The Recycle Bin moves files out of this file system; without one nothing can be recycled.
  explicit MemoryShell(FileSystem* files = nullptr) : files_(files) {}

  intptr_t Execute(const std::string& verb, const std::string& file, const std::string& parameters,
                   const std::string& directory, int show) override {
    requests.push_back({verb, file, parameters, directory, show});
    return execute_result;
  }
  std::string FolderPath(int folder) override {
    auto it = folders.find(folder);
    return it == folders.end() ? std::string() : it->second;
  }

  // Moves the file into recycle_bin, read-only ones included, as Wine does: missing and locked
  // files stay, and every file stays while recycle_bin_available is off.
  bool RecycleFile(const std::string& path) override;
  // Answers with the next scripted answer (a folder, or "" for cancel); cancel when none is left.
  bool BrowseForFolder(const std::string& title, const std::string& initial_folder,
                       std::string* chosen) override;
  // A fresh token when the file is one of icon_files (compared without regard to case) or an
  // existing file whose name ends in .ico, .exe or .dll, and the index is below 3; otherwise 0.
  uintptr_t ExtractFileIcon(const std::string& file, int index) override;
  void DestroyFileIcon(uintptr_t icon) override { live_icons.erase(icon); }
  // Answers with the next scripted answer (a path, or "" for cancel); cancel when none is left.
  bool OpenFile(const std::string& filter, const std::string& initial_folder,
                std::string* chosen) override {
    open_file_requests.push_back({filter, initial_folder});
    if (open_file_answers.empty()) return false;
    std::string answer = open_file_answers.front();
    open_file_answers.pop_front();
    if (answer.empty()) return false;
    *chosen = answer;
    return true;
  }

  std::vector<ShellRequest> requests;
  intptr_t execute_result = 42;  // what ShellExecuteA gives on success
  std::map<int, std::string> folders = {
      {shell_folder::kAppData, "C:\\Documents and Settings\\User\\Application Data"},
      {shell_folder::kProgramFiles, "C:\\Program Files"}};
  std::vector<RecycledFile> recycle_bin;
  bool recycle_bin_available = true;
  std::vector<FolderBrowseRequest> browse_requests;
  std::deque<std::string> browse_answers;
  std::set<std::string> icon_files = {"SHELL32.DLL"};  // upper case
  std::vector<std::string> icon_requests;              // file, "#", index
  std::set<uintptr_t> live_icons;                      // handed out, not destroyed yet
  std::vector<FolderBrowseRequest> open_file_requests;  // title holds the filter
  std::deque<std::string> open_file_answers;

 private:
  FileSystem* files_;
  uintptr_t next_icon_ = 0x1000;
};

inline bool MemoryShell::RecycleFile(const std::string& path) {
  uint32_t attributes = 0;
  std::string bytes;
  if (!recycle_bin_available || !files_ || !files_->GetAttributes(path, &attributes)) return false;
  if ((attributes & file_attr::kDirectory) || !files_->ReadWholeFile(path, &bytes)) return false;
  // The bin takes read-only files too: it moves them rather than deleting them.
  if (attributes & file_attr::kReadOnly) {
    files_->SetAttributes(path, attributes & ~file_attr::kReadOnly);
  }
  if (!files_->RemoveFile(path)) {
    files_->SetAttributes(path, attributes);
    return false;
  }
  recycle_bin.push_back({path, bytes, attributes});
  return true;
}

inline bool MemoryShell::BrowseForFolder(const std::string& title,
                                         const std::string& initial_folder, std::string* chosen) {
  browse_requests.push_back({title, initial_folder});
  if (browse_answers.empty()) return false;
  std::string answer = browse_answers.front();
  browse_answers.pop_front();
  if (answer.empty()) return false;
  *chosen = answer;
  return true;
}

inline uintptr_t MemoryShell::ExtractFileIcon(const std::string& file, int index) {
  icon_requests.push_back(file + "#" + std::to_string(index));
  std::string upper = file;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const auto ends_with = [&upper](const char* tail) {
    const std::string t(tail);
    return upper.size() >= t.size() && upper.compare(upper.size() - t.size(), t.size(), t) == 0;
  };
  const bool has_icons = icon_files.count(upper) > 0 ||
                         (files_ && files_->Exists(file) &&
                          (ends_with(".ICO") || ends_with(".EXE") || ends_with(".DLL")));
  if (!has_icons || index < 0 || index > 2) return 0;
  const uintptr_t icon = ++next_icon_;
  live_icons.insert(icon);
  return icon;
}

}  // namespace trellium
