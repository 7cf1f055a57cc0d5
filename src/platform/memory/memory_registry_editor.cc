/*
 * Emulates the registry editor over a RegistryService and a file service. Run splits the
 * parameters like a command line, reads the leading switches to choose import, export or delete,
 * and applies that action to each remaining argument. Import replays parsed script steps. Export
 * writes a UTF-16 script with a byte order mark, a header, and each key followed by its values and
 * subkeys. Text crosses between the 8-bit registry and UTF-16 through code_page_.
 */
#include "platform/memory/memory_registry_editor.h"

#include <cstdio>

#include "platform/registry_script.h"

namespace trellium {
namespace {

using registry_script::Step;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Registry editor switches: "/x" or "-x", optionally followed by ":...".
bool IsSwitch(const std::string& arg) {
  // "/s", "-E" and "/s:file" are switches, while "/se" and a lone "-" are taken as ordinary
  // arguments.
  if (arg.empty() || (arg[0] != '/' && arg[0] != '-')) return false;
  if (arg.size() == 1) return false;  // "-" alone names standard input
  return arg.size() == 2 || arg[2] == ':';
}

char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool RootFromName(const std::u16string& name, RootKey* root) {
  std::string ascii;
  for (char16_t c : name) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return ParseRootKeyName(ascii, root);
}

// "HKEY_CURRENT_USER\a\b" into its root and path; false when the root is not one the editor
// knows. *known tells whether the name is one of the four roots this machine holds.
bool SplitKeyName(const std::string& key_name, RootKey* root, std::string* path, bool* known) {
  static const char* const kNames[] = {"HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                       "HKEY_CLASSES_ROOT",  "HKEY_CURRENT_CONFIG",
                                       "HKEY_CURRENT_USER",  "HKEY_DYN_DATA"};
  const size_t slash = key_name.find('\\');
  const std::string root_text = key_name.substr(0, slash);
  std::string upper;
  for (char c : root_text) upper.push_back(UpperAsciiChar(c));
  bool editor_knows = false;
  // Only the root part is upper-cased and compared; the path after the first backslash keeps its
  // case.
  for (const char* name : kNames) editor_knows = editor_knows || upper == name;
  if (!editor_knows) return false;
  *known = ParseRootKeyName(upper, root);
  *path = slash == std::string::npos ? std::string() : key_name.substr(slash + 1);
  return true;
}

std::string HexByte(unsigned char byte) {
  char text[3];
  std::snprintf(text, sizeof(text), "%02x", byte);
  return text;
}

std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

// Blanks separate arguments outside quotes, and backslashes stay literal unless a quote follows
// them. The program name follows simpler rules, with no backslash handling.
std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> args;
  size_t s = 0;
  const size_t n = command_line.size();
  // The program name ends at the next quotation mark when it starts with one, else at a blank.
  std::string program;
  if (s < n && command_line[s] == '"') {
    ++s;
    while (s < n && command_line[s] != '"') program.push_back(command_line[s++]);
    if (s < n) ++s;
  } else {
    while (s < n && !IsBlank(command_line[s])) program.push_back(command_line[s++]);
  }
  args.push_back(program);
  while (s < n && IsBlank(command_line[s])) ++s;
  if (s >= n) return args;

  std::string arg;
  int quotes = 0;
  int backslashes = 0;
  while (s < n) {
    const char c = command_line[s];
    // quotes is 1 inside a quoted stretch and 0 outside, so only blanks outside quotes end an
    // argument; trailing blanks add no empty argument.
    if (IsBlank(c) && quotes == 0) {
      args.push_back(arg);
      arg.clear();
      while (s < n && IsBlank(command_line[s])) ++s;
      backslashes = 0;
      if (s >= n) return args;
      continue;
    }
    // Backslashes are kept and counted as they come; only a following quote decides how many
    // survive.
    if (c == '\\') {
      arg.push_back(c);
      ++backslashes;
      ++s;
      continue;
    }
    if (c == '"') {
      // Two backslashes then a quote keep one backslash and toggle quoting. Three backslashes then
      // a quote keep one backslash and a literal quote.
      if (backslashes % 2 == 0) {
        arg.resize(arg.size() - backslashes / 2);
        ++quotes;
      } else {
        arg.resize(arg.size() - backslashes / 2 - 1);
        arg.push_back('"');
      }
      ++s;
      backslashes = 0;
      // In a run of quotes, each third quote yields a literal one, and a count left at 2 closes
      // quoting. So "" outside quotes gives an empty argument, and "a""b" gives a"b.
      while (s < n && command_line[s] == '"') {
        if (++quotes == 3) {
          arg.push_back('"');
          quotes = 0;
        }
        ++s;
      }
      if (quotes == 2) quotes = 0;
      continue;
    }
    arg.push_back(c);
    backslashes = 0;
    ++s;
  }
  args.push_back(arg);
  return args;
}

EditorRun MemoryRegistryEditor::Run(const std::string& parameters, uint32_t wait_ms) {
  runs.push_back({parameters, wait_ms});
  if (!available) return EditorRun::kNotStarted;

  const std::vector<std::string> args = SplitCommandLine(parameters);
  // Without arguments the editor opens its window and keeps running.
  if (args.size() <= 1) return EditorRun::kStillRunning;

  enum { kImport, kExport, kDelete } action = kImport;
  size_t i = 1;
  // Switches count only before the first other argument. A later "/e" is taken as a file or key
  // name, and among several D and E switches the last one wins.
  for (; i < args.size() && IsSwitch(args[i]); ++i) {
    switch (UpperAsciiChar(args[i][1])) {
      case 'D':
        action = kDelete;
        break;
      case 'E':
        action = kExport;
        break;
      case 'C':
      case 'L':
      case 'M':
      case 'R':
      case 'S':
      case 'V':
        break;
      default:  // "/?" and unknown switches print the usage and end the editor
        return EditorRun::kFinished;
    }
  }
  for (; i < args.size(); ++i) {
    switch (action) {
      case kImport: {
        std::string bytes;
        // Each argument is a script file, and one that cannot be read is skipped.
        if (files_->ReadWholeFile(args[i], &bytes)) Import(bytes);
        break;
      }
      case kExport: {
        const std::string& file = args[i];
        // Arguments pair up as file then key, so each pair consumes two; a file with no key after
        // it writes nothing.
        const std::string key = i + 1 < args.size() ? args[++i] : std::string();
        // An empty key name would export the whole registry; nothing here needs that.
        if (!key.empty()) Export(file, key);
        break;
      }
      case kDelete:
        // A name that cannot be split, or a bare root, stops the run here, and later names are
        // left alone.
        if (!DeleteNamedKey(args[i])) return EditorRun::kFinished;
        break;
    }
  }
  return EditorRun::kFinished;
}

void MemoryRegistryEditor::Import(const std::string& script_bytes) {
  KeyHandle current = 0;
  bool open = false;
  // Closing before each open, on abort and at the end keeps at most one handle open at a time.
  auto close = [&]() {
    if (open) registry_->CloseKey(current);
    open = false;
  };
  for (const Step& step : registry_script::Parse(script_bytes, code_page_)) {
    switch (step.kind) {
      case Step::kOpenKey: {
        close();
        RootKey root;
        if (!RootFromName(step.root, &root)) break;
        bool created;
        // Missing keys are created. If this fails, value steps are skipped until a later key
        // opens.
        open = registry_->CreateKey(root, code_page_->FromUtf16(step.path), reg_access::kAllAccess,
                                    &current, &created) == reg_status::kOk;
        break;
      }
      case Step::kCloseKey:
        close();
        break;
      case Step::kDeleteKey: {
        close();
        RootKey root;
        if (RootFromName(step.root, &root)) DeleteTree(root, code_page_->FromUtf16(step.path));
        break;
      }
      case Step::kSetValue: {
        if (!open) break;
        std::string data = step.data;
        // The wide data reads back through the 8-bit calls in the code page.
        if (step.type == reg_type::kString || step.type == reg_type::kExpandString ||
            step.type == reg_type::kMultiString) {
          data = code_page_->FromUtf16(registry_script::FromUtf16Bytes(data));
        }
        registry_->SetValue(current, code_page_->FromUtf16(step.name), step.type, data);
        break;
      }
      case Step::kDeleteValue:
        if (open) registry_->DeleteValue(current, code_page_->FromUtf16(step.name));
        break;
      case Step::kAbort:
        close();
        return;
    }
  }
  close();
}

bool MemoryRegistryEditor::DeleteNamedKey(const std::string& key_name) {
  if (key_name.empty()) return true;
  RootKey root;
  std::string path;
  bool known;
  if (!SplitKeyName(key_name, &root, &path, &known) || path.empty()) return false;
  // A root that the editor names but ParseRootKeyName rejects is skipped, and still counts as
  // success.
  if (known) DeleteTree(root, path);
  return true;
}

void MemoryRegistryEditor::DeleteTree(RootKey root, const std::string& path) {
  KeyHandle key;
  if (registry_->OpenKey(root, path, reg_access::kRead, &key) == reg_status::kOk) {
    std::vector<std::string> subkeys;
    std::string name;
    // Names are gathered and the handle is closed before recursing, because each DeleteKey resets
    // the parent's enumeration cursor.
    for (uint32_t i = 0; registry_->EnumKey(key, i, &name) == reg_status::kOk; ++i) {
      subkeys.push_back(name);
    }
    registry_->CloseKey(key);
    for (const std::string& subkey : subkeys) DeleteTree(root, path + "\\" + subkey);
  }
  // Attempted even when the open failed; DeleteKey still refuses a key that has subkeys, and its
  // status is not checked.
  registry_->DeleteKey(root, path);
}

bool MemoryRegistryEditor::Export(const std::string& file, const std::string& key_name) {
  RootKey root;
  std::string path;
  bool known;
  if (!SplitKeyName(key_name, &root, &path, &known) || !known) return false;
  KeyHandle key;
  // Checked first, so a missing or unreadable key writes no file and returns false.
  if (registry_->OpenKey(root, path, reg_access::kRead, &key) != reg_status::kOk) return false;
  registry_->CloseKey(key);

  std::u16string text = u"\xFEFF";
  text += Widen(registry_script::kVersion5Header);
  text += u"\r\n";
  // The section header shows key_name as given, so the root keeps the caller's spelling while
  // subkey names come from the registry.
  ExportTree(root, path, code_page_->ToUtf16(key_name), &text);
  text += u"\r\n";
  files_->WriteWholeFile(file, registry_script::Utf16Bytes(text));
  return true;
}

void MemoryRegistryEditor::ExportTree(RootKey root, const std::string& path,
                                      const std::u16string& shown_path, std::u16string* out) {
  *out += u"\r\n[" + shown_path + u"]\r\n";
  KeyHandle key;
  if (registry_->OpenKey(root, path, reg_access::kRead, &key) != reg_status::kOk) return;
  std::string name;
  // The editor reads every value of a key into one buffer, and a number shorter than four bytes
  // is printed from that buffer, so its missing bytes are those the value before left there.
  std::string buffer(4, '\0');
  for (uint32_t i = 0; registry_->EnumValue(key, i, &name) == reg_status::kOk; ++i) {
    uint32_t type = 0;
    std::string data;
    if (registry_->QueryValue(key, name, &type, &data) != reg_status::kOk) continue;
    if (buffer.size() < data.size()) buffer.resize(data.size(), '\0');
    buffer.replace(0, data.size(), data);
    // A value 11 22 33 44 followed by a two-byte DWORD AA BB prints dword:4433bbaa. The buffer
    // starts zeroed, so a short first DWORD gets zeros.
    if (type == reg_type::kDword && !data.empty() && data.size() < 4) data = buffer.substr(0, 4);
    *out += ValueLine(name, type, data);
  }
  std::vector<std::string> subkeys;
  // Values are written before subkeys, and subkeys follow in the order EnumKey reports them.
  for (uint32_t i = 0; registry_->EnumKey(key, i, &name) == reg_status::kOk; ++i) {
    subkeys.push_back(name);
  }
  registry_->CloseKey(key);
  for (const std::string& subkey : subkeys) {
    const std::string sub_path = path.empty() ? subkey : path + "\\" + subkey;
    KeyHandle probe;
    if (registry_->OpenKey(root, sub_path, reg_access::kRead, &probe) != reg_status::kOk) continue;
    registry_->CloseKey(probe);
    ExportTree(root, sub_path, shown_path + u"\\" + code_page_->ToUtf16(subkey), out);
  }
}

std::u16string MemoryRegistryEditor::ValueLine(const std::string& name, uint32_t type,
                                               const std::string& data) {
  // Names and strings are escaped up to their first NUL, line breaks included.
  auto escape = [](const std::u16string& text, size_t length) {
    std::u16string out;
    for (size_t i = 0; i < length && i < text.size() && text[i] != 0; ++i) {
      const char16_t c = text[i];
      if (c == '\r') {
        out += u"\\r";
      } else if (c == '\n') {
        out += u"\\n";
      } else {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
      }
    }
    return out;
  };
  const std::u16string wide_name = code_page_->ToUtf16(name);
  std::u16string line = name.empty() ? u"@=" : u"\"" + escape(wide_name, wide_name.size()) + u"\"=";

  if (type == reg_type::kString) {
    const std::u16string text = code_page_->ToUtf16(data);
    // The last unit is dropped as the terminator, so stored text "ab\0" exports as "ab".
    return line + u"\"" + escape(text, text.empty() ? 0 : text.size() - 1) + u"\"\r\n";
  }
  // Only the first four bytes are read, little-endian; an empty DWORD falls through to the hex
  // form with no bytes.
  if (type == reg_type::kDword && data.size() >= 4) {
    char text[16];
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[i]);
    std::snprintf(text, sizeof(text), "dword:%08x", value);
    return line + Widen(text) + u"\r\n";
  }

  std::string bytes = data;
  if (type == reg_type::kExpandString || type == reg_type::kMultiString) {
    bytes = registry_script::Utf16Bytes(code_page_->ToUtf16(data));
  }
  std::string tag = "hex:";
  if (type != reg_type::kBinary) {
    char text[16];
    std::snprintf(text, sizeof(text), "hex(%x):", type);
    tag = text;
  }
  // Hex lines wrap once they reach 77 characters; continuation lines are indented by two blanks.
  size_t line_length = line.size() + tag.size();
  line += Widen(tag);
  for (size_t i = 0; i < bytes.size(); ++i) {
    line += Widen(HexByte(static_cast<unsigned char>(bytes[i])));
    if (i + 1 == bytes.size()) break;
    line += u",";
    line_length += 3;
    // Each non-final byte adds three characters. After "@=hex:" (6), the first line wraps after 24
    // bytes and each later line after 25.
    if (line_length >= 77) {
      line += u"\\\r\n  ";
      line_length = 2;
    }
  }
  return line + u"\r\n";
}

}  // namespace trellium
