/*
 * Converts single bytes of Windows-1252 to UTF-16 and back through one 32-entry table for the
 * bytes 0x80 to 0x9F, the only range handled apart; below 0x80 and from 0xA0 to 0xFF a byte and
 * its code unit are equal. The string functions apply the per-byte ones to every character, and
 * upper-casing also works one byte at a time.
 */
#include "platform/memory/cp1252.h"

namespace trellium {
namespace cp1252 {
namespace {

// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined (they map to themselves).
const char16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char16_t ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    char16_t mapped = kHighControls[byte - 0x80];
    // A zero entry gives back the byte itself, and FromUnicode treats zero entries the same way,
    // so these bytes make the round trip unchanged.
    return mapped ? mapped : byte;
  }
  return byte;
}

char FromUnicode(char16_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
  // Linear search over the 32 table entries; a code unit found nowhere, and not in the
  // pass-through ranges above, becomes '?'.
  for (int i = 0; i < 32; ++i) {
    char16_t mapped = kHighControls[i] ? kHighControls[i] : static_cast<char16_t>(0x80 + i);
    if (mapped == unit) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (unsigned char c : text) out.push_back(ToUnicode(c));
  return out;
}

std::string FromUtf16(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t u : text) out.push_back(FromUnicode(u));
  return out;
}

unsigned char UpperByte(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return byte - 32;
  switch (byte) {
    case 0x9A:
      return 0x8A;  // š Š
    case 0x9C:
      return 0x8C;  // œ Œ
    case 0x9E:
      return 0x8E;  // ž Ž
    case 0xFF:
      return 0x9F;  // ÿ Ÿ
    default:
      break;
  }
  // The range 0xE0 to 0xFE moves down 32, for example 0xE9 to 0xC9, with 0xF7 left out; 0xFF is
  // not in this range and is handled by the switch above.
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return byte - 32;
  return byte;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace cp1252
}  // namespace trellium
