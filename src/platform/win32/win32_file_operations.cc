// File operations beyond reading and writing: attributes, copies, deletion at restart.
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace trellium {

bool Win32FileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  return SetFileAttributesA(path.c_str(), attributes) != 0;
}

bool Win32FileSystem::Copy(const std::string& source, const std::string& target, bool overwrite) {
  return CopyFileA(source.c_str(), target.c_str(), overwrite ? FALSE : TRUE) != 0;
}

bool Win32FileSystem::DeleteAtRestart(const std::string& path) {
  return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

}  // namespace trellium
