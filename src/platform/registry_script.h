// Registry scripts (.reg files) as the registry editor reads them: the file's encoding and lines,
// and the steps an import takes. Shared by the in-memory registry editor, which applies the
// steps, and by the program's own check that an exported key reads back as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {

class CodePage;

namespace registry_script {

constexpr const char* kVersion4Header = "REGEDIT4";
constexpr const char* kVersion5Header = "Windows Registry Editor Version 5.00";

// One step of an import, in file order. Names and string data are UTF-16, as the editor hands
// them to the wide registry calls.
struct Step {
  enum Kind {
    kOpenKey,      // creates (or opens) root\path and makes it the current key
    kCloseKey,     // no current key any more
    kDeleteKey,    // closes the current key, then deletes root\path with its whole tree
    kSetValue,     // sets name (empty: the default value) in the current key
    kDeleteValue,  // deletes name from the current key
    kAbort,        // the editor stops reading the file here
  };
  Kind kind = kCloseKey;
  // kOpenKey / kDeleteKey: the root in upper case ("HKEY_CURRENT_USER"), empty when the line
  // names no root the editor knows (the key then fails to open); path without the root and its
  // backslash, possibly empty (the root itself).
  std::u16string root;
  std::u16string path;
  // kSetValue / kDeleteValue.
  std::u16string name;
  uint32_t type = 0;
  std::string data;  // raw bytes; string types as UTF-16LE
};

// Lines of a script file: UTF-16LE when it starts with FF FE, else 8-bit text in the system code
// page. Lines end at CR, LF or CR LF; a NUL ends a line's text.
struct Text {
  bool unicode = false;
  std::vector<std::u16string> lines;
};
Text Decode(const std::string& bytes, CodePage* code_page);

// The steps an import of the file takes. Nothing when the first line is neither header.
std::vector<Step> Parse(const std::string& bytes, CodePage* code_page);

// Inside double quotation marks: every backslash doubled, then every quotation mark escaped.
std::u16string EscapeQuoted(const std::u16string& text);
std::string EscapeQuoted(const std::string& text);

// True when text holds a character that ends a script line or cuts a quoted string short:
// CR, LF or NUL. Such text can never be written into a script as it is.
bool BreaksScriptLine(const std::string& text);
bool BreaksScriptLine(const std::u16string& text);

// UTF-16 text as little-endian bytes and back (an odd last byte is dropped).
std::string Utf16Bytes(const std::u16string& text);
std::u16string FromUtf16Bytes(const std::string& bytes);

}  // namespace registry_script
}  // namespace trellium
