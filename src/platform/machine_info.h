// Facts about the computer: names, accounts, drives and the display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {

// Drive types as GetDriveTypeA answers them.
namespace drive_type {
constexpr uint32_t kUnknown = 0;
constexpr uint32_t kNoRootDir = 1;
constexpr uint32_t kRemovable = 2;
constexpr uint32_t kFixed = 3;
constexpr uint32_t kRemote = 4;
constexpr uint32_t kCdRom = 5;
constexpr uint32_t kRamDisk = 6;
}  // namespace drive_type

struct UserAccount {
  std::u16string name;
  std::u16string comment;
};

struct VolumeLabels {
  std::string volume_name;
  std::string file_system;
};

class MachineInfoService {
 public:
  virtual ~MachineInfoService() = default;

  // GetComputerNameA into a 255-character buffer; "" when the call fails.
  virtual std::string ComputerName() = 0;
  // GetUserNameA into a 255-character buffer; "" when the call fails.
  virtual std::string UserName() = 0;
  // NetUserEnum on the local computer, level 10, normal accounts, preferred length 65536.
  // Returns the call's status (0 = every account listed); accounts are filled only on 0.
  virtual uint32_t ListUserAccounts(std::vector<UserAccount>* accounts) = 0;

  // GetLogicalDrives: bit 0 is A. 0 when the call fails.
  virtual uint32_t LogicalDrives() = 0;
  // GetDriveTypeA of a root such as "C:\"; kNoRootDir for a root that does not exist.
  virtual uint32_t DriveType(const std::string& root) = 0;
  // GetVolumeInformationA with 260-character buffers; false (labels untouched) on failure.
  virtual bool VolumeInformation(const std::string& root, VolumeLabels* labels) = 0;
  // GetDiskFreeSpaceExA: total bytes and bytes free to the caller; false (both -1) on failure.
  virtual bool DiskSpace(const std::string& root, int64_t* total_bytes, int64_t* free_bytes) = 0;

  // Device strings of EnumDisplayDevicesA for index 0, 1, ... until the call fails; empty list
  // when the first call fails.
  virtual std::vector<std::string> DisplayDeviceStrings() = 0;
  // Screen size in pixels; 0 when unknown.
  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  // Bits per pixel times planes of the screen's device context; 0 when it cannot be had.
  virtual int32_t ScreenBitsPerPixel() = 0;
};

}  // namespace trellium
