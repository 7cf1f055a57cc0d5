#include "platform/registry_script.h"

#include "platform/code_page.h"

namespace trellium {
namespace registry_script {
namespace {

using U16 = std::u16string;

// Root names the editor knows, in upper case. Only four of them exist on the machines the
// program works with; the other two still parse, so a line naming them is not an error.
const char* const kRootNames[] = {"HKEY_LOCAL_MACHINE",  "HKEY_USERS",        "HKEY_CLASSES_ROOT",
                                  "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_DYN_DATA"};

U16 Ascii(const char* text) {
  U16 out;
  while (*text) out.push_back(static_cast<unsigned char>(*text++));
  return out;
}

char16_t FoldAscii(char16_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

bool IsBlank(char16_t c) { return c == ' ' || c == '\t'; }

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

size_t SkipBlanks(const U16& line, size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return pos;
}

// The end of a record: nothing, or only blanks and a comment after pos.
bool OnlyCommentAfter(const U16& line, size_t pos) {
  pos = SkipBlanks(line, pos);
  return pos == line.size() || line[pos] == ';';
}

// wcstoul(..., 16) as the C runtime reads it: white space, a sign, an optional 0x, digits.
// *end is pos when no digit was read; *overflow tells a value past 32 bits (read as all ones).
uint32_t ReadUnsignedHex(const U16& line, size_t pos, size_t* end, bool* overflow = nullptr) {
  size_t p = pos;
  while (p < line.size() && (IsBlank(line[p]) || (line[p] >= '\n' && line[p] <= '\r'))) ++p;
  bool negative = false;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) negative = line[p++] == '-';
  if (p + 2 < line.size() && line[p] == '0' && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
      IsHexDigit(line[p + 2])) {
    p += 2;
  }
  if (overflow) *overflow = false;
  if (p >= line.size() || !IsHexDigit(line[p])) {
    *end = pos;
    return 0;
  }
  uint64_t value = 0;
  while (p < line.size() && IsHexDigit(line[p])) {
    value = value * 16 + HexValue(line[p++]);
    if (value > 0xFFFFFFFFull) {
      if (overflow) *overflow = true;
      value = 0xFFFFFFFFull;
    }
  }
  *end = p;
  uint32_t result = static_cast<uint32_t>(value);
  return negative && value != 0xFFFFFFFFull ? static_cast<uint32_t>(0u - result) : result;
}

// Reads a quoted text starting just after its opening quotation mark, undoing the escapes.
enum class Unquote { kClosed, kUnclosed, kBroken };
Unquote ReadQuoted(const U16& line, size_t pos, U16* text, size_t* after) {
  text->clear();
  while (pos < line.size()) {
    char16_t c = line[pos];
    if (c == '"') {
      *after = pos + 1;
      return Unquote::kClosed;
    }
    if (c == '\\') {
      if (pos + 1 >= line.size()) return Unquote::kBroken;  // a backslash ends the line
      char16_t escaped = line[pos + 1];
      if (escaped == '0') return Unquote::kBroken;
      if (escaped == 'n') {
        text->push_back('\n');
      } else if (escaped == 'r') {
        text->push_back('\r');
      } else {
        text->push_back(escaped);  // \\, \" and any unknown escape give the character
      }
      pos += 2;
      continue;
    }
    text->push_back(c);
    ++pos;
  }
  *after = line.size();
  return Unquote::kUnclosed;
}

// Splits "ROOT\path" into the root's upper-case name and the path; root stays empty when the
// text names no known root.
void SplitKeyName(const U16& key, U16* root, U16* path, bool* has_path) {
  root->clear();
  path->clear();
  size_t slash = key.find(u'\\');
  *has_path = slash != U16::npos;
  if (*has_path) *path = key.substr(slash + 1);
  for (const char* name : kRootNames) {
    const U16 candidate = Ascii(name);
    if (key.size() < candidate.size()) continue;
    bool same = true;
    for (size_t i = 0; i < candidate.size() && same; ++i) same = FoldAscii(key[i]) == candidate[i];
    if (same && (key.size() == candidate.size() || key[candidate.size()] == '\\')) {
      *root = candidate;
      return;
    }
  }
}

// Hex data of one value, possibly spread over continuation lines.
enum class HexRead { kDone, kContinued, kInvalid };
HexRead ReadHexBytes(const U16& line, size_t pos, std::string* data) {
  while (pos < line.size()) {
    size_t end;
    uint32_t byte = ReadUnsignedHex(line, pos, &end);
    if (byte > 0xFF) return HexRead::kInvalid;
    if (end == pos) {
      end = SkipBlanks(line, end);
      if (end < line.size() && line[end] == '\\') {
        return OnlyCommentAfter(line, end + 1) ? HexRead::kContinued : HexRead::kInvalid;
      }
      if (end < line.size() && line[end] == ';') return HexRead::kDone;
      return HexRead::kInvalid;
    }
    data->push_back(static_cast<char>(byte));
    if (end < line.size() && line[end] != ',') {
      return OnlyCommentAfter(line, end) ? HexRead::kDone : HexRead::kInvalid;
    }
    if (end < line.size()) ++end;
    pos = end;
  }
  return HexRead::kDone;
}

// String types given as hex always end with a terminator once imported; 8-bit scripts carry them
// in the code page and are widened.
void FinishHexString(uint32_t type, bool unicode, CodePage* code_page, std::string* data) {
  if (type != 1 && type != 2 && type != 7) return;
  if (unicode) {
    // The terminator goes over the unit after the last whole one, so an odd last byte is lost
    // and a zero byte follows (what the editor leaves there).
    const size_t size = data->size();
    const size_t units = size / 2;
    const bool terminated = units > 0 && (*data)[2 * units - 2] == 0 && (*data)[2 * units - 1] == 0;
    if (!terminated) {
      data->resize(2 * units);
      data->append(size % 2 ? 3 : 2, '\0');
    }
    return;
  }
  if (data->empty() || data->back() != '\0') data->push_back('\0');
  *data = Utf16Bytes(code_page->ToUtf16(*data));
}

class Parser {
 public:
  Parser(const Text& text, CodePage* code_page) : text_(text), code_page_(code_page) {}

  std::vector<Step> Run() {
    while (line_ + 1 < text_.lines.size() && !aborted_) {
      ++line_;
      Line(text_.lines[line_]);
    }
    return std::move(steps_);
  }

 private:
  void Emit(Step step) { steps_.push_back(std::move(step)); }
  void Abort() {
    Step step;
    step.kind = Step::kAbort;
    Emit(step);
    aborted_ = true;
  }

  void Line(const U16& line) {
    size_t p = SkipBlanks(line, 0);
    if (p == line.size()) return;
    if (line[p] == '[') return KeyLine(line, p + 1);
    if (line[p] == '@') return ValueData(u"", line, p + 1);
    if (line[p] == '"') {
      U16 name;
      size_t after;
      if (ReadQuoted(line, p + 1, &name, &after) != Unquote::kClosed) return;
      return ValueData(name, line, after);
    }
    // Anything else (comments included) is passed over.
  }

  void KeyLine(const U16& line, size_t p) {
    if (p < line.size() && IsBlank(line[p])) return;
    size_t close = line.rfind(u']');
    if (close == U16::npos || close < p) return;
    U16 key = line.substr(p, close - p);
    Step step;
    bool has_path;
    if (!key.empty() && key[0] == '-') {
      key.erase(0, 1);
      if (key.empty() || (key[0] != 'H' && key[0] != 'h')) {
        step.kind = Step::kCloseKey;
        return Emit(step);
      }
      SplitKeyName(key, &step.root, &step.path, &has_path);
      // The editor gives up on the whole file rather than delete a root or an unknown name.
      if (step.root.empty() || step.path.empty()) return Abort();
      step.kind = Step::kDeleteKey;
      return Emit(step);
    }
    SplitKeyName(key, &step.root, &step.path, &has_path);
    step.kind = Step::kOpenKey;
    Emit(step);
  }

  void ValueData(const U16& name, const U16& line, size_t p) {
    p = SkipBlanks(line, p);
    if (p >= line.size() || line[p] != '=') return;
    p = SkipBlanks(line, p + 1);
    size_t end = line.size();
    while (end > p && IsBlank(line[end - 1])) --end;
    const U16 rest = line.substr(p, end - p);

    Step step;
    step.name = name;
    if (!rest.empty() && rest[0] == '-') {
      if (!OnlyCommentAfter(rest, 1)) return;
      step.kind = Step::kDeleteValue;
      return Emit(step);
    }
    step.kind = Step::kSetValue;
    if (rest.compare(0, 1, u"\"") == 0) {
      U16 text;
      size_t after;
      Unquote read = ReadQuoted(rest, 1, &text, &after);
      if (read == Unquote::kBroken) return Abort();
      if (read == Unquote::kUnclosed || !OnlyCommentAfter(rest, after)) return;
      text.push_back(0);
      step.type = 1;
      step.data = Utf16Bytes(text);
      return Emit(step);
    }
    if (rest.compare(0, 6, u"dword:") == 0) return Dword(rest, 6, &step);
    if (rest.compare(0, 4, u"hex:") == 0) {
      step.type = 3;
      return Hex(rest, 4, &step);
    }
    if (rest.compare(0, 4, u"hex(") == 0) {
      if (rest.size() == 4 || (rest.size() > 5 && (rest[5] == 'x' || rest[5] == 'X'))) return;
      size_t close;
      bool overflow;
      uint32_t type = ReadUnsignedHex(rest, 4, &close, &overflow);
      if (close + 1 >= rest.size() || rest[close] != ')' || rest[close + 1] != ':' || overflow) {
        return;
      }
      step.type = type;
      return Hex(rest, close + 2, &step);
    }
  }

  void Dword(const U16& rest, size_t p, Step* step) {
    p = SkipBlanks(rest, p);
    if (p == rest.size()) return;
    size_t digits_end = p;
    while (digits_end < rest.size() && IsHexDigit(rest[digits_end])) ++digits_end;
    if (digits_end - p > 8 || !OnlyCommentAfter(rest, digits_end)) return;
    uint32_t value = 0;
    for (size_t i = p; i < digits_end; ++i) value = value * 16 + HexValue(rest[i]);
    step->type = 4;
    for (int i = 0; i < 4; ++i) step->data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    Emit(*step);
  }

  void Hex(const U16& rest, size_t p, Step* step) {
    if (p == rest.size()) return Emit(*step);  // no bytes at all: an empty value as it stands
    HexRead read = ReadHexBytes(rest, p, &step->data);
    while (read == HexRead::kContinued) {
      // Continuation lines; blank and comment lines between them are passed over. The line
      // that breaks the run is used up with the value.
      const U16* next = nullptr;
      size_t start = 0;
      while (line_ + 1 < text_.lines.size()) {
        const U16& candidate = text_.lines[++line_];
        start = SkipBlanks(candidate, 0);
        if (start == candidate.size() || candidate[start] == ';') continue;
        next = &candidate;
        break;
      }
      if (!next) break;  // end of file: the value stands as read so far
      if (!IsHexDigit((*next)[start])) return;
      read = ReadHexBytes(*next, start, &step->data);
    }
    if (read == HexRead::kInvalid) return;
    FinishHexString(step->type, text_.unicode, code_page_, &step->data);
    Emit(*step);
  }

  const Text& text_;
  CodePage* code_page_;
  size_t line_ = 0;
  bool aborted_ = false;
  std::vector<Step> steps_;
};

template <typename Text>
bool HasLineBreaker(const Text& text) {
  for (auto c : text) {
    if (c == '\r' || c == '\n' || c == '\0') return true;
  }
  return false;
}

}  // namespace

Text Decode(const std::string& bytes, CodePage* code_page) {
  Text text;
  text.unicode = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                 static_cast<unsigned char>(bytes[1]) == 0xFE;
  U16 all = text.unicode ? FromUtf16Bytes(bytes.substr(2)) : U16();
  if (!text.unicode) {
    // Converted line by line, as a NUL byte ends the conversion of its line.
    size_t start = 0;
    while (start <= bytes.size()) {
      size_t end = bytes.find_first_of("\r\n", start);
      std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
      size_t nul = line.find('\0');
      if (nul != std::string::npos) line.resize(nul);
      text.lines.push_back(code_page->ToUtf16(line));
      if (end == std::string::npos) break;
      start = end + 1;
      if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
      if (start == bytes.size()) break;
    }
    return text;
  }
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find_first_of(u"\r\n", start);
    U16 line = all.substr(start, end == U16::npos ? end : end - start);
    size_t nul = line.find(u'\0');
    if (nul != U16::npos) line.resize(nul);
    text.lines.push_back(line);
    if (end == U16::npos) break;
    start = end + 1;
    if (all[end] == '\r' && start < all.size() && all[start] == '\n') ++start;
    if (start == all.size()) break;
  }
  return text;
}

std::vector<Step> Parse(const std::string& bytes, CodePage* code_page) {
  const Text text = Decode(bytes, code_page);
  if (text.lines.empty()) return {};
  const U16& first = text.lines[0];
  const U16 header = first.substr(SkipBlanks(first, 0));
  if (header != Ascii(kVersion4Header) && header != Ascii(kVersion5Header)) return {};
  return Parser(text, code_page).Run();
}

std::u16string EscapeQuoted(const std::u16string& text) {
  U16 out;
  out.reserve(text.size() + 8);
  for (char16_t c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string EscapeQuoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

bool BreaksScriptLine(const std::string& text) { return HasLineBreaker(text); }
bool BreaksScriptLine(const std::u16string& text) { return HasLineBreaker(text); }

std::string Utf16Bytes(const std::u16string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

std::u16string FromUtf16Bytes(const std::string& bytes) {
  U16 out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return out;
}

}  // namespace registry_script
}  // namespace trellium
