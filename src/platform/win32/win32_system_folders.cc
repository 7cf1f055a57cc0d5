// The folders the program resolves paths against, and the plain pause.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_shell.h"

namespace trellium {

std::string Win32SystemServices::WindowsFolder() {
  char folder[MAX_PATH];
  UINT length = GetWindowsDirectoryA(folder, sizeof(folder));
  if (length == 0 || length >= sizeof(folder)) return std::string();
  return std::string(folder, length);
}

void Win32SystemServices::Pause(uint32_t ms) { Sleep(ms); }

std::string Win32Shell::FolderPath(int folder) {
  char path[MAX_PATH];
  if (SHGetFolderPathA(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) {
    return std::string();
  }
  return path;
}

}  // namespace trellium
