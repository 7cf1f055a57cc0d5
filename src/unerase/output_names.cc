/*
 * Screens file names read from a volume before they become paths in the output folder, and builds
 * replacement names. IsSafeOutputName checks length, characters and the last character, then hands
 * the name to IsDeviceName. IsDeviceName compares the upper-cased part before the first dot
 * against device names. FallbackOutputName builds "File N" and keeps the source extension only
 * when the result passes the same check.
 */
#include "unerase/output_names.h"

#include <cstring>

namespace trellium {
namespace {

// Only ASCII a to z change; bytes from other code pages stay as they are, so the device compare
// ignores case for ASCII letters only.
std::string UpperAsciiCopy(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool IsDeviceName(const std::string& name) {
  // The device is named by what precedes the first dot, trailing blanks ignored.
  std::string base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  base = UpperAsciiCopy(base);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : kDevices) {
    if (base == device) return true;
  }
  // Example: "lpt3.log" gives base "LPT3" of size 4 whose fourth character is '3', so it is a
  // device; "COM10" has size 5 and is not.
  if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0)) {
    const unsigned char digit = static_cast<unsigned char>(base[3]);
    // 1 to 9, and the superscripts one, two, three of the Windows code pages.
    if ((digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsSafeOutputName(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  if (name == "." || name == "..") return false;
  for (char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
  }
  if (name.back() == '.' || name.back() == ' ') return false;
  return !IsDeviceName(name);
}

std::string FallbackOutputName(int row_index, const std::string& name) {
  const std::string base = "File " + std::to_string(row_index);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return base;
  const std::string with_extension = base + name.substr(dot);
  return IsSafeOutputName(with_extension) ? with_extension : base;
}

std::string JoinOutputPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace trellium
