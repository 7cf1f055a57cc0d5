// Scripted computer facts: names, accounts, drives and display, as tests set them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/machine_info.h"

namespace trellium {

struct MemoryDrive {
  uint32_t type = drive_type::kFixed;
  bool has_volume = true;  // false: the volume query fails (no medium)
  VolumeLabels labels{"", "NTFS"};
  bool has_space = true;  // false: the size query fails
  int64_t total_bytes = 0;
  int64_t free_bytes = 0;
};

class MemoryMachineInfo : public MachineInfoService {
 public:
  MemoryMachineInfo();

  std::string ComputerName() override { return computer_name; }
  std::string UserName() override { return user_name; }
  uint32_t ListUserAccounts(std::vector<UserAccount>* list) override;
  uint32_t LogicalDrives() override;
  uint32_t DriveType(const std::string& root) override;
  bool VolumeInformation(const std::string& root, VolumeLabels* labels) override;
  bool DiskSpace(const std::string& root, int64_t* total_bytes, int64_t* free_bytes) override;
  std::vector<std::string> DisplayDeviceStrings() override { return display_devices; }
  int32_t ScreenWidth() override { return screen_width; }
  int32_t ScreenHeight() override { return screen_height; }
  int32_t ScreenBitsPerPixel() override { return bits_per_pixel; }

  // Scripted answers. Drives are keyed by upper-case letter.
  std::string computer_name = "TRELLIUM-PC";
  std::string user_name = "Administrator";
  uint32_t accounts_status = 0;
  std::vector<UserAccount> accounts;
  std::map<char, MemoryDrive> drives;
  std::vector<std::string> display_devices;
  int32_t screen_width = 1024;
  int32_t screen_height = 768;
  int32_t bits_per_pixel = 32;

 private:
  const MemoryDrive* Find(const std::string& root) const;
};

}  // namespace trellium
