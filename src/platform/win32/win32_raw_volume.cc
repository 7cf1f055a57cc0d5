// Raw reads of a volume through its device path "\\.\C:".
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace trellium {

bool Win32RawVolume::Read(char drive, uint64_t offset, uint32_t size, void* buffer) {
  // For drive 'C' the device path is \\.\C:, which names the whole volume rather than its root
  // folder.
  const std::string device = std::string("\\\\.\\") + drive + ":";
  HANDLE volume = CreateFileA(device.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (volume == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED position;
  ZeroMemory(&position, sizeof(position));
  // The 64-bit offset is split across the two halves; an offset of 0x100000200 gives OffsetHigh 1
  // and Offset 0x200.
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const BOOL ok = ::ReadFile(volume, buffer, size, &got, &position);
  CloseHandle(volume);
  // A short read counts as failure, so true means the whole buffer was filled.
  return ok && got == size;
}

std::string Win32RawVolume::FileSystemName(char drive) {
  const std::string root = std::string(1, drive) + ":\\";
  char name[MAX_PATH + 1] = {0};
  if (!GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name,
                             sizeof(name))) {
    return std::string();
  }
  return name;
}

}  // namespace trellium
