#include "platform/memory/ini_lookup.h"

#include <cstdint>
#include <string_view>

#include "platform/memory/cp1252.h"

namespace trellium {
namespace {

using Text = std::u16string;
using TextView = std::u16string_view;

constexpr size_t kBufferChars = 2048;  // the caller's buffer; one place keeps the terminator

// Blanks around lines, names and values: ASCII white space and Ctrl-Z (a DOS end-of-file mark).
// The no-break space and the other Unicode spaces are text.
bool IsBlank(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1A; }

TextView Trim(TextView text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Names and values are C strings to the system reader: a NUL byte ends them.
TextView UpToNul(TextView text) { return text.substr(0, text.find(u'\0')); }

char16_t FoldAscii(char16_t c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// Only ASCII letters match across case ("CLÉ" does not find "Clé").
bool SameName(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// UTF-8 as MultiByteToWideChar(CP_UTF8) reads it: each bad sequence becomes U+FFFD. A first
// continuation byte out of range for its lead byte (overlong, surrogate, above U+10FFFF) is
// swallowed into that replacement; a missing continuation ends the sequence before it.
Text DecodeUtf8(const std::string& bytes, size_t pos) {
  Text out;
  out.reserve(bytes.size() - pos);
  auto byte_at = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  while (pos < bytes.size()) {
    const uint8_t lead = byte_at(pos);
    if (lead < 0x80) {
      out.push_back(lead);
      ++pos;
      continue;
    }
    size_t need = 0;
    uint32_t value = 0;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      value = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      value = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(0xFFFD);
      ++pos;
      continue;
    }
    size_t next = pos + 1;
    bool good = true;
    for (size_t n = 0; n < need; ++n) {
      if (next >= bytes.size() || (byte_at(next) & 0xC0) != 0x80) {
        good = false;
        break;
      }
      const uint8_t continuation = byte_at(next++);
      value = (value << 6) | (continuation & 0x3F);
      if (n == 0 && (continuation < low || continuation > high)) {
        good = false;
        break;
      }
    }
    pos = next;
    if (!good) {
      out.push_back(0xFFFD);
    } else if (value >= 0x10000) {
      value -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 | (value >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (value & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(value));
    }
  }
  return out;
}

// An odd last byte still counts as a character of its own.
Text DecodeUtf16(const std::string& bytes, size_t pos, bool big_endian) {
  Text out;
  out.reserve((bytes.size() - pos + 1) / 2);
  for (; pos < bytes.size(); pos += 2) {
    const uint8_t first = static_cast<uint8_t>(bytes[pos]);
    const uint8_t second = pos + 1 < bytes.size() ? static_cast<uint8_t>(bytes[pos + 1]) : 0;
    out.push_back(big_endian && pos + 1 < bytes.size() ? (first << 8 | second)
                                                       : (second << 8 | first));
  }
  return out;
}

bool StartsWith(const std::string& bytes, const char* mark, size_t length) {
  return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

// A byte-order mark selects UTF-8 or UTF-16; without one the file is in the system code page.
Text DecodeFile(const std::string& bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return DecodeUtf8(bytes, 3);
  if (StartsWith(bytes, "\xFF\xFE", 2)) return DecodeUtf16(bytes, 2, false);
  if (StartsWith(bytes, "\xFE\xFF", 2)) return DecodeUtf16(bytes, 2, true);
  return cp1252::ToUtf16(bytes);
}

// The caller's default loses trailing spaces (not tabs), all but the first.
Text PrepareDefault(const std::string& default_text) {
  Text text(UpToNul(cp1252::ToUtf16(default_text)));
  while (text.size() > 1 && text.back() == ' ') text.pop_back();
  return text;
}

// Copies an answer into the 2048-character buffer. A value (or a default, once the file is
// open) wholly enclosed in one kind of quote loses them; the closing quote is removed by
// dropping the buffer's last character, even when the cut has already left the quote out.
std::string Answer(TextView text, bool strip_quotes) {
  const bool quoted = strip_quotes && text.size() >= 2 && (text[0] == '"' || text[0] == '\'') &&
                      text.back() == text[0];
  TextView rest = quoted ? text.substr(1) : text;
  Text out(rest.substr(0, kBufferChars - 1));
  if (quoted && rest.size() <= kBufferChars) out.pop_back();
  return cp1252::FromUtf16BestFit(out);
}

}  // namespace

std::string IniLookup(const std::string& file_bytes, const std::string& section,
                      const std::string& key, const std::string& default_text) {
  const Text section_text = cp1252::ToUtf16(section);
  const Text key_text = cp1252::ToUtf16(key);
  const TextView want_section = Trim(UpToNul(section_text));
  const TextView want_key = Trim(UpToNul(key_text));
  const Text file = DecodeFile(file_bytes);
  const TextView all(file);

  // Lines above the first header form a section with an empty name.
  bool in_section = want_section.empty();
  size_t pos = 0;
  while (pos < all.size()) {
    size_t end = all.find_first_of(u"\r\n", pos);
    if (end == TextView::npos) end = all.size();
    const TextView line = Trim(all.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (line[0] == '[') {
      const size_t close = line.rfind(']');
      if (close != TextView::npos) {
        // Only the first section of a name is searched; a repeated one is never reached.
        if (in_section) break;
        in_section = SameName(UpToNul(Trim(line.substr(1, close - 1))), want_section);
        continue;
      }
      // Without a closing bracket the line is an ordinary key line.
    }
    if (!in_section) continue;
    const size_t equals = line.find('=');
    if (!SameName(UpToNul(Trim(line.substr(0, equals))), want_key)) continue;
    // A matching line without '=' has no value: it hides later entries and gives the default.
    if (equals == TextView::npos) break;
    return Answer(UpToNul(Trim(line.substr(equals + 1))), true);
  }
  return Answer(PrepareDefault(default_text), true);
}

std::string IniAnswerWithoutFile(const std::string& default_text, bool missing_from_folder) {
  return Answer(PrepareDefault(default_text), missing_from_folder);
}

}  // namespace trellium
