/*
 * Saves the current state of one registry value into the undo buffer as script lines, so it can be
 * restored later. WriteValueRecord checks that key path and name can be scripted, opens the key
 * and reads the value's type and raw bytes. It then appends a key line, a name=data line and an
 * empty line. ValueData picks the text form of the data by type, falling back to hex(n) bytes.
 */
#include "registry_repair/value_writer.h"

#include <cstdio>

#include "platform/code_page.h"
#include "platform/registry_script.h"
#include "registry_repair/script_records.h"
#include "registry_repair/undo_buffer.h"

namespace trellium {
namespace {

// Widens each byte to one UTF-16 unit; it is used only on text built here from ASCII.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Writes two upper-case hex digits per byte, comma separated: bytes 0x01 and 0xAB give "01,AB",
// and empty input gives an empty string.
std::string HexList(const std::string& bytes) {
  std::string out;
  char pair[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(pair, sizeof(pair), i ? ",%02X" : "%02X", static_cast<unsigned char>(bytes[i]));
    out += pair;
  }
  return out;
}

// A string the quoted form restores exactly: one terminator at the end and nothing inside that
// a quoted text cannot hold.
bool QuotedFormIsExact(const std::string& data) {
  // Data without a final terminator, including empty data, fails here and is written in hex form.
  if (data.empty() || data.back() != '\0') return false;
  return !registry_script::BreaksScriptLine(data.substr(0, data.size() - 1));
}

std::u16string ValueData(CodePage* code_page, uint32_t type, const std::string& data) {
  switch (type) {
    case reg_type::kString:
      if (QuotedFormIsExact(data)) {
        return code_page->ToUtf16(Quoted(data.substr(0, data.size() - 1)));
      }
      break;
    case reg_type::kDword:
      if (data.size() == 4) {
        uint32_t number = 0;
        // The DWORD bytes are little-endian: bytes 78 56 34 12, read from index 3 down, give
        // 0x12345678, written "dword:12345678".
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(data[i]);
        char text[16];
        std::snprintf(text, sizeof(text), "dword:%08X", number);
        return Ascii(text);
      }
      break;
    case reg_type::kBinary:
      return Ascii("hex:" + HexList(data));
    default:
      break;
  }
  // String types go back as the wide text the registry holds; everything else byte for byte.
  std::string bytes = data;
  if (type == reg_type::kString || type == reg_type::kExpandString ||
      type == reg_type::kMultiString) {
    // String types are re-encoded through the code page into UTF-16 bytes before the hex dump.
    bytes = registry_script::Utf16Bytes(code_page->ToUtf16(data));
  }
  char tag[16];
  // The type number is written in lower-case hex, so type 7 gives "hex(7):".
  std::snprintf(tag, sizeof(tag), "hex(%x):", type);
  return Ascii(tag + HexList(bytes));
}

}  // namespace

BackupResult WriteValueRecord(RegistryService* registry, CodePage* code_page, UndoBuffer* undo,
                              RootKey root, std::string key_path, const std::string& name) {
  // A trailing backslash is dropped, but a path that is only "\" is kept.
  if (key_path.size() > 1 && key_path.back() == '\\') key_path.pop_back();
  if (!IsScriptableKeyPath(key_path) || !IsScriptableText(name)) return BackupResult::kRefused;

  KeyHandle key;
  const long opened = registry->OpenKey(root, key_path, reg_access::kQueryValue, &key);
  // A missing key appends nothing and reports kMissing; any other open failure refuses.
  if (opened == reg_status::kNotFound) return BackupResult::kMissing;
  if (opened != reg_status::kOk) return BackupResult::kRefused;

  uint32_t type = 0;
  std::string data;
  const long queried = registry->QueryValue(key, name, &type, &data);
  // The key is closed before the outcome is decided, so every path after a successful open
  // releases it.
  registry->CloseKey(key);
  if (queried != reg_status::kOk && queried != reg_status::kNotFound) {
    return BackupResult::kRefused;
  }

  // The key line goes in before the missing-value check, so a missing value still leaves a key
  // line and an empty line.
  undo->Append(code_page->ToUtf16(KeyLine(root, key_path)));
  if (queried == reg_status::kNotFound) {
    undo->Append(std::u16string());
    return BackupResult::kMissing;
  }
  // An empty name is the key's default value, written "@".
  const std::u16string name_part = name.empty() ? u"@" : code_page->ToUtf16(Quoted(name));
  undo->Append(name_part + u"=" + ValueData(code_page, type, data));
  undo->Append(std::u16string());
  return BackupResult::kSaved;
}

}  // namespace trellium
