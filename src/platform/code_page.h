// System code page: conversion to and from UTF-16, and the locale's upper-casing.
#pragma once

#include <string>

namespace trellium {

class CodePage {
 public:
  virtual ~CodePage() = default;

  // 8-bit text in the system code page to UTF-16 code units.
  virtual std::u16string ToUtf16(const std::string& text) = 0;
  // UTF-16 to the system code page; characters it lacks become '?'.
  virtual std::string FromUtf16(const std::u16string& text) = 0;
  // Upper-cases by the locale's rules, as CharUpperA does (é becomes É on Windows-1252).
  virtual std::string UpperLocale(const std::string& text) = 0;
};

// Upper-cases the letters a to z only; every other byte stays as it is.
std::string UpperAscii(std::string text);

}  // namespace trellium
