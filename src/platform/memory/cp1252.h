// Windows-1252, the system code page of the in-memory machine.
#pragma once

#include <string>

namespace trellium {
namespace cp1252 {

char16_t ToUnicode(unsigned char byte);
// The byte for a character, or '?' when Windows-1252 has none.
char FromUnicode(char16_t unit);
std::u16string ToUtf16(const std::string& text);
std::string FromUtf16(const std::u16string& text);
// The byte WideCharToMultiByte(1252, 0, ...) gives: a character 1252 lacks becomes a look-alike
// (A with macron becomes 'A', a fullwidth backslash becomes '\') or else '?'.
char FromUnicodeBestFit(char16_t unit);
std::string FromUtf16BestFit(const std::u16string& text);
// Upper-case as the English Windows locale does for single bytes (CharUpperA).
unsigned char UpperByte(unsigned char byte);
std::string Upper(std::string text);

}  // namespace cp1252
}  // namespace trellium
