/*
 * Sorts the logical drive letters into removable, fixed, optical and other, and reads one drive's
 * volume labels and space. GetDrives clears the caller's classes, fills them from the drive bit
 * mask and returns the text LogicalDrivesText makes from them. GetDriveDetails keeps the "Unknown"
 * defaults when the volume query fails.
 */
#include "system_tools/drives.h"

#include "platform/machine_info.h"

namespace trellium {

std::string LogicalDrivesText(const TDriveClasses& classes) {
  // Removable letters lead without a separator; e.g. "A", "CD", "E" and no other give "A, CD, E".
  std::string text = classes.Removable;
  for (const std::string* letters : {&classes.Fixed, &classes.Optical, &classes.Other}) {
    if (!letters->empty()) text += ", " + *letters;
  }
  return text;
}

std::string GetDrives(const Platform& platform, TDriveClasses* classes) {
  *classes = TDriveClasses();
  MachineInfoService& info = *platform.machine_info;
  const uint32_t mask = info.LogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 is A and bit 25 is Z; letters are appended in rising order, so each class stays
    // sorted.
    if (!(mask & (1u << i))) continue;
    const char letter = static_cast<char>('A' + i);
    switch (info.DriveType(std::string(1, letter) + ":\\")) {
      case drive_type::kRemovable:
        classes->Removable += letter;
        break;
      case drive_type::kFixed:
        classes->Fixed += letter;
        break;
      case drive_type::kCdRom:
        classes->Optical += letter;
        break;
      default:
        classes->Other += letter;
        break;
    }
  }
  return LogicalDrivesText(*classes);
}

TDriveDetails GetDriveDetails(const Platform& platform, char letter) {
  TDriveDetails details;
  const std::string root = std::string(1, letter) + ":\\";
  VolumeLabels labels;
  if (platform.machine_info->VolumeInformation(root, &labels)) {
    details.VolumeName = labels.volume_name;
    details.FileSystem = labels.file_system;
  }
  int64_t total = -1;
  int64_t free = -1;
  // Resets both even if the failed call wrote into them.
  if (!platform.machine_info->DiskSpace(root, &total, &free)) total = free = -1;
  // A failed query answers -1, which divides to 0.
  details.SizeMB = total / 1048576;
  details.FreeMB = free / 1048576;
  return details;
}

}  // namespace trellium
