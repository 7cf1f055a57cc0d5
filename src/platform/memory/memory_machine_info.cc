/*
 * Answers computer-fact queries from public fields that tests may change at any time. The
 * constructor scripts two built-in accounts, a C drive with sizes and one display adapter. All
 * drive queries go through Find, which accepts only a root of the form "X:\" and folds a
 * lower-case letter to the upper-case map key.
 */
#include "platform/memory/memory_machine_info.h"

namespace trellium {

MemoryMachineInfo::MemoryMachineInfo() {
  accounts = {{u"Administrator", u"Built-in account for administering the computer/domain"},
              {u"Guest", u"Built-in account for guest access to the computer/domain"}};
  MemoryDrive system_drive;
  system_drive.labels.volume_name = "System";
  // Shifting by 20 multiplies by 1048576, so this is 40000 MiB.
  system_drive.total_bytes = int64_t{40000} << 20;
  system_drive.free_bytes = int64_t{12000} << 20;
  drives['C'] = system_drive;
  display_devices = {"Standard VGA Graphics Adapter"};
}

uint32_t MemoryMachineInfo::ListUserAccounts(std::vector<UserAccount>* list) {
  // A non-zero status leaves the caller's list untouched and is returned as it stands.
  if (accounts_status == 0) *list = accounts;
  return accounts_status;
}

uint32_t MemoryMachineInfo::LogicalDrives() {
  uint32_t mask = 0;
  for (const auto& drive : drives) {
    // Keys outside A to Z set no bit; C gives 1 << 2, which is 4.
    if (drive.first >= 'A' && drive.first <= 'Z') mask |= 1u << (drive.first - 'A');
  }
  return mask;
}

// Only a plain root ("C:\") names a drive, as GetDriveTypeA wants.
const MemoryDrive* MemoryMachineInfo::Find(const std::string& root) const {
  // "C:" or "C:\dir" gives null, so DriveType answers kNoRootDir for them.
  if (root.size() != 3 || root[1] != ':' || root[2] != '\\') return nullptr;
  char letter = root[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  auto found = drives.find(letter);
  return found == drives.end() ? nullptr : &found->second;
}

uint32_t MemoryMachineInfo::DriveType(const std::string& root) {
  const MemoryDrive* drive = Find(root);
  return drive ? drive->type : drive_type::kNoRootDir;
}

bool MemoryMachineInfo::VolumeInformation(const std::string& root, VolumeLabels* labels) {
  const MemoryDrive* drive = Find(root);
  if (!drive || !drive->has_volume) return false;
  *labels = drive->labels;
  return true;
}

bool MemoryMachineInfo::DiskSpace(const std::string& root, int64_t* total_bytes,
                                  int64_t* free_bytes) {
  const MemoryDrive* drive = Find(root);
  // Both sizes are set to -1 whenever the query fails.
  if (!drive || !drive->has_space) {
    *total_bytes = -1;
    *free_bytes = -1;
    return false;
  }
  *total_bytes = drive->total_bytes;
  *free_bytes = drive->free_bytes;
  return true;
}

}  // namespace trellium
