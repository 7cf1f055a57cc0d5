// The computer's drive letters sorted by type, and the details of one drive.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace trellium {

// Letters of each class in letter order ("CD").
struct TDriveClasses {
  std::string Removable;
  std::string Fixed;
  std::string Optical;
  std::string Other;
};

struct TDriveDetails {
  std::string VolumeName = "Unknown";
  std::string FileSystem = "Unknown";
  int64_t SizeMB = 0;
  int64_t FreeMB = 0;
};

// Sorts the letters into classes and returns the logical-drives text: the removable letters,
// then ", " and the letters of each further class that has any (fixed, optical, other).
std::string GetDrives(const Platform& platform, TDriveClasses* classes);
std::string LogicalDrivesText(const TDriveClasses& classes);

TDriveDetails GetDriveDetails(const Platform& platform, char letter);

}  // namespace trellium
