/*
 * Implements Win32MachineInfo with separate Windows queries for the computer and user names, local
 * user accounts, drives and volumes, display adapters, and screen size and depth. The methods
 * share no state. Failures come back as empty strings, false, zero, -1 sizes or the raw status
 * code, depending on the call.
 */
#include <windows.h>

#include <lm.h>

#include "platform/win32/win32_system_tools.h"

namespace trellium {

std::string Win32MachineInfo::ComputerName() {
  char buffer[256] = {};
  // 255 leaves room for the terminator in the zeroed 256-byte buffer.
  DWORD size = 255;
  if (!GetComputerNameA(buffer, &size)) return std::string();
  return std::string(buffer);  // up to the terminating zero
}

std::string Win32MachineInfo::UserName() {
  char buffer[256] = {};
  DWORD size = 255;
  if (!GetUserNameA(buffer, &size)) return std::string();
  return std::string(buffer);
}

uint32_t Win32MachineInfo::ListUserAccounts(std::vector<UserAccount>* accounts) {
  LPBYTE buffer = nullptr;
  DWORD read = 0;
  DWORD total = 0;
  const NET_API_STATUS status =
      NetUserEnum(nullptr, 10, FILTER_NORMAL_ACCOUNT, &buffer, 65536, &read, &total, nullptr);
  if (status == NERR_Success && buffer) {
    // *accounts is replaced only on success; on any failure it keeps its earlier contents.
    accounts->clear();
    const USER_INFO_10* info = reinterpret_cast<const USER_INFO_10*>(buffer);
    for (DWORD i = 0; i < read; ++i) {
      UserAccount account;
      if (info[i].usri10_name) {
        account.name = reinterpret_cast<const char16_t*>(info[i].usri10_name);
      }
      if (info[i].usri10_comment) {
        account.comment = reinterpret_cast<const char16_t*>(info[i].usri10_comment);
      }
      accounts->push_back(account);
    }
  }
  if (buffer) NetApiBufferFree(buffer);
  // Success without a buffer is reported as ERROR_INVALID_DATA instead of an empty list.
  if (status == NERR_Success && !buffer) return ERROR_INVALID_DATA;
  return status;
}

// One bit per drive letter: bit 0 is A, bit 1 is B, and so on.
uint32_t Win32MachineInfo::LogicalDrives() { return GetLogicalDrives(); }

uint32_t Win32MachineInfo::DriveType(const std::string& root) {
  return GetDriveTypeA(root.c_str());
}

bool Win32MachineInfo::VolumeInformation(const std::string& root, VolumeLabels* labels) {
  char volume[MAX_PATH + 1] = {};
  char file_system[MAX_PATH + 1] = {};
  DWORD serial = 0;
  DWORD longest = 0;
  DWORD flags = 0;
  // No "insert a disk" box for an empty drive.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const BOOL ok = GetVolumeInformationA(root.c_str(), volume, MAX_PATH, &serial, &longest, &flags,
                                        file_system, MAX_PATH);
  // Restoring the previous mode right away keeps the change from outlasting this call.
  SetErrorMode(old_mode);
  if (!ok) return false;
  labels->volume_name = volume;
  labels->file_system = file_system;
  return true;
}

bool Win32MachineInfo::DiskSpace(const std::string& root, int64_t* total_bytes,
                                 int64_t* free_bytes) {
  ULARGE_INTEGER free_to_caller;
  ULARGE_INTEGER total;
  ULARGE_INTEGER total_free;
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const BOOL ok = GetDiskFreeSpaceExA(root.c_str(), &free_to_caller, &total, &total_free);
  SetErrorMode(old_mode);
  // On failure both sizes become -1. Free bytes are those available to the calling user, which can
  // be fewer than the volume's total free space.
  if (!ok) {
    *total_bytes = -1;
    *free_bytes = -1;
    return false;
  }
  *total_bytes = static_cast<int64_t>(total.QuadPart);
  *free_bytes = static_cast<int64_t>(free_to_caller.QuadPart);
  return true;
}

std::vector<std::string> Win32MachineInfo::DisplayDeviceStrings() {
  std::vector<std::string> devices;
  // Adapters are indexed from 0 until EnumDisplayDevicesA fails, which ends the list.
  for (DWORD index = 0;; ++index) {
    DISPLAY_DEVICEA device;
    ZeroMemory(&device, sizeof(device));
    // The short form of the structure, without the identifier fields.
    device.cb = offsetof(DISPLAY_DEVICEA, DeviceID);
    if (!EnumDisplayDevicesA(nullptr, index, &device, 0)) break;
    // Forces a terminator so the copy below cannot run past the field.
    device.DeviceString[sizeof(device.DeviceString) - 1] = '\0';
    devices.push_back(device.DeviceString);
  }
  return devices;
}

int32_t Win32MachineInfo::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int32_t Win32MachineInfo::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int32_t Win32MachineInfo::ScreenBitsPerPixel() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 0;
  // Colour depth is bits per pixel times planes (32 × 1 = 32); no screen DC gives 0.
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

}  // namespace trellium
