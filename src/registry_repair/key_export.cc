/*
 * Backs up a registry key with its whole tree as exported text lines in the undo buffer, and keeps
 * them only after showing that they would restore exactly what is live. ExportKeyRecord has the
 * registry editor write an export file. ExportedLines decodes that file by its byte-order mark
 * into lines, and the two header lines are dropped. TreeReader reads the live tree through the
 * registry service, while ReadBackRecord parses the same lines as a version 5 script into a second
 * Tree. Both fold names with the same code page, so the two maps compare the way the registry
 * would, and only equal trees reach the buffer.
 */
#include "registry_repair/key_export.h"

#include <map>
#include <utility>

#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry_script.h"
#include "registry_repair/script_records.h"
#include "registry_repair/undo_buffer.h"

namespace trellium {
namespace {

using registry_script::Step;

// A registry tree as (key path, value name) -> (type, bytes as the 8-bit calls read them), with
// names folded to one case as the registry compares them.
struct Tree {
  // Every key gets an entry even when it has no values, so empty keys take part in the comparison
  // too.
  std::map<std::string, std::map<std::string, std::pair<uint32_t, std::string>>> keys;
  bool operator==(const Tree& other) const { return keys == other.keys; }
};

bool IsStringType(uint32_t type) {
  return type == reg_type::kString || type == reg_type::kExpandString ||
         type == reg_type::kMultiString;
}

class TreeReader {
 public:
  TreeReader(RegistryService* registry, CodePage* code_page)
      : registry_(registry), code_page_(code_page) {}

  // False when any key of the tree cannot be read completely.
  bool Read(RootKey root, const std::string& path, Tree* tree) {
    KeyHandle key;
    if (registry_->OpenKey(root, path, reg_access::kRead, &key) != reg_status::kOk) return false;
    auto& values = tree->keys[Fold(path)];
    std::vector<std::string> subkeys;
    std::string name;
    bool complete = true;
    uint32_t i = 0;
    long status;
    // Values are enumerated by index until the service reports no more items; any other end
    // status, or a value that cannot be queried, marks the tree incomplete.
    for (; (status = registry_->EnumValue(key, i, &name)) == reg_status::kOk; ++i) {
      uint32_t type = 0;
      std::string data;
      if (registry_->QueryValue(key, name, &type, &data) != reg_status::kOk) complete = false;
      values[Fold(name)] = {type, data};
    }
    if (status != reg_status::kNoMoreItems) complete = false;
    for (i = 0; (status = registry_->EnumKey(key, i, &name)) == reg_status::kOk; ++i) {
      subkeys.push_back(name);
    }
    if (status != reg_status::kNoMoreItems) complete = false;
    // The handle is closed before descending, so only one key is open at a time however deep the
    // tree goes.
    registry_->CloseKey(key);
    for (const std::string& subkey : subkeys) {
      complete = complete && Read(root, path + "\\" + subkey, tree);
    }
    return complete;
  }

  std::string Fold(const std::string& name) const { return code_page_->UpperLocale(name); }

 private:
  RegistryService* registry_;
  CodePage* code_page_;
};

// What importing record (a version 5 script of lines) would create, or false when it would do
// anything else: touch a key outside root\path, delete, or leave the parser inside a value.
bool ReadBackRecord(const std::vector<std::u16string>& record, RootKey root,
                    const std::string& path, CodePage* code_page, const TreeReader& folding,
                    Tree* tree) {
  // If the record ends inside a value, the parser takes this key line as part of that value, and
  // no final open-key step for the sentinel appears.
  static const char kSentinel[] = "HKEY_CURRENT_USER\\TrelliumRecordEnd";
  // The text starts as an export file does: a UTF-16 byte-order mark, the version 5 header and an
  // empty line; each header char is widened one to one.
  std::u16string text = u"\xFEFF";
  const std::string header = registry_script::kVersion5Header;
  text += std::u16string(header.begin(), header.end()) + u"\r\n\r\n";
  for (const std::u16string& line : record) text += line + u"\r\n";
  text += u"[" + std::u16string(kSentinel, kSentinel + sizeof(kSentinel) - 1) + u"]\r\n";
  const std::vector<Step> steps =
      registry_script::Parse(registry_script::Utf16Bytes(text), code_page);

  const std::string top = folding.Fold(path);
  const std::string root_name = RootKeyName(root);
  std::string current;
  bool open = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const bool last = i + 1 == steps.size();
    if (step.kind == Step::kOpenKey) {
      const std::string step_root = code_page->FromUtf16(step.root);
      const std::string step_path = folding.Fold(code_page->FromUtf16(step.path));
      // The last step must be the sentinel's key and nothing else; its path is compared folded,
      // hence in upper case.
      if (last) return step_root == "HKEY_CURRENT_USER" && step_path == "TRELLIUMRECORDEND";
      // With top SOFTWARE\X, the path SOFTWARE\X\Y passes but SOFTWARE\XY fails, because its
      // character after the prefix is Y, not a backslash.
      const bool inside = step_path == top || (step_path.size() > top.size() &&
                                               step_path.compare(0, top.size(), top) == 0 &&
                                               step_path[top.size()] == '\\');
      if (step_root != root_name || !inside) return false;
      current = step_path;
      open = true;
      tree->keys[current];
      continue;
    }
    // Any other step kind (a deletion among them), or a value before any key line, makes the
    // record unacceptable.
    if (step.kind != Step::kSetValue || !open) return false;
    std::string data = step.data;
    // String data turns from UTF-16 bytes into code-page text to match what the 8-bit QueryValue
    // returned; other types keep their parsed bytes.
    if (IsStringType(step.type)) {
      data = code_page->FromUtf16(registry_script::FromUtf16Bytes(data));
    }
    tree->keys[current][folding.Fold(code_page->FromUtf16(step.name))] = {step.type, data};
  }
  return false;  // the sentinel was swallowed
}

std::u16string Widen8(const std::string& text, CodePage* code_page) {
  return code_page->ToUtf16(text);
}

// The lead byte gives the sequence length; a stray continuation byte, or a lead of F8 or above,
// becomes one U+FFFD and consumes one byte.
std::u16string DecodeUtf8(const std::string& bytes) {
  std::u16string out;
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = bytes[i];
    uint32_t code = 0xFFFD;
    size_t length = 1;
    if (c < 0x80) {
      code = c;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
    }
    if (length > 1) {
      if (i + length > bytes.size()) {
        length = bytes.size() - i;
      } else {
        code = c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
          const unsigned char next = bytes[i + k];
          // A byte that is not a continuation ends the sequence with U+FFFD; length becomes k, so
          // that byte is read again as a new lead.
          if ((next & 0xC0) != 0x80) {
            code = 0xFFFD;
            length = k;
            break;
          }
          code = (code << 6) | (next & 0x3F);
        }
      }
    }
    // U+1F600 minus 0x10000 is 0xF600, which gives the surrogate pair 0xD83D, 0xDE00.
    if (code >= 0x10000 && code <= 0x10FFFF) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code > 0xFFFF ? 0xFFFD : code));
    }
    i += length;
  }
  return out;
}

// CR, LF and CR LF each end a line, and a final terminator adds no empty line: "a\r\n\r\nb" yields
// a, an empty line, and b.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

std::vector<std::u16string> ExportedLines(const std::string& bytes, CodePage* code_page) {
  auto starts_with = [&](const char* mark, size_t size) {
    return bytes.size() >= size && bytes.compare(0, size, mark, size) == 0;
  };
  if (starts_with("\xFF\xFE", 2)) {
    return SplitLines(registry_script::FromUtf16Bytes(bytes.substr(2)));
  }
  if (starts_with("\xFE\xFF", 2)) {
    std::string swapped = bytes.substr(2);
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return SplitLines(registry_script::FromUtf16Bytes(swapped));
  }
  if (starts_with("\xEF\xBB\xBF", 3)) return SplitLines(DecodeUtf8(bytes.substr(3)));
  return SplitLines(Widen8(bytes, code_page));
}

BackupResult ExportKeyRecord(const Platform& platform, const std::string& export_file,
                             UndoBuffer* undo, RootKey root, const std::string& key_path,
                             uint32_t wait_ms) {
  RegistryService* registry = platform.registry;
  FileSystem* files = platform.files;
  const std::string path = ExportKeyPath(key_path);
  if (path.empty() || !IsScriptableKeyPath(path) || !FitsQuotedParameter(path)) {
    return BackupResult::kRefused;
  }
  KeyHandle key;
  // Query access only serves to tell a missing key (kMissing) from one that cannot be opened
  // (kRefused).
  const long opened = registry->OpenKey(root, path, reg_access::kQueryValue, &key);
  if (opened == reg_status::kNotFound) return BackupResult::kMissing;
  if (opened != reg_status::kOk) return BackupResult::kRefused;
  registry->CloseKey(key);

  // A file left from an earlier export must not pass for this one.
  if (files->Exists(export_file) && !files->RemoveFile(export_file)) return BackupResult::kRefused;
  RegistryEditor editor(platform.registry_editor);
  const EditorRun run = editor.Export(export_file, root, path, wait_ms);
  std::string bytes;
  // The file is read only when the editor finished, and it is left in place while the editor still
  // runs.
  const bool written = run == EditorRun::kFinished && files->ReadWholeFile(export_file, &bytes);
  if (run != EditorRun::kStillRunning) files->RemoveFile(export_file);
  if (!written) return BackupResult::kRefused;

  std::vector<std::u16string> lines = ExportedLines(bytes, platform.code_page);
  // The first two lines are the export's header and the empty line after it; when no line follows
  // them there is no record.
  if (lines.size() <= 2) return BackupResult::kRefused;
  lines.erase(lines.begin(), lines.begin() + 2);

  TreeReader reader(registry, platform.code_page);
  Tree live;
  Tree restored;
  // The live tree is read after the export, so a change made in between makes the trees differ and
  // refuses the backup.
  if (!reader.Read(root, path, &live) ||
      !ReadBackRecord(lines, root, path, platform.code_page, reader, &restored) ||
      !(live == restored)) {
    return BackupResult::kRefused;
  }
  for (std::u16string& line : lines) undo->Append(std::move(line));
  return BackupResult::kSaved;
}

}  // namespace trellium
