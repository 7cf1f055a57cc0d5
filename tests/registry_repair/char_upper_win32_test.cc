// The measured table the portable tests use is CharUpperA's own answer, byte by byte.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

TEST(CharUpperTest, Win32CodePageUpperCasesAsCharUpperA) {
  Win32CodePage code_page;
  for (int byte = 1; byte < 256; ++byte) {
    char text[2] = {static_cast<char>(byte), 0};
    CharUpperA(text);
    EXPECT_EQ(std::string(1, text[0]),
              code_page.UpperLocale(std::string(1, static_cast<char>(byte))))
        << "byte " << byte;
  }
}

}  // namespace
}  // namespace trellium
