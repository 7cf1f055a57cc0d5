// The value texts of the system information window, built from the collected records.
#pragma once

#include <cstdint>
#include <string>

#include "system_tools/collectors.h"
#include "system_tools/drives.h"
#include "system_tools/memory_figures.h"

namespace trellium {

// "NAME DOMAIN", or the name alone without a domain.
std::string ComputerNameText(const TCompInfo& info);
// "Version, Date", or the version alone without a date.
std::string BiosText(const TBiosInfo& info);
// "Product, biuld Build".
std::string OsText(const TOSInfo& info);
// "C: (System) NTFS 40000 Mb 12000 Mb free"
std::string DriveDetailLine(char letter, const TDriveDetails& details);
// Total of the fixed drives in whole Gb: "117 Gb".
std::string HardDrivesText(uint32_t total_mb);
// "Standart monitor, 1280x1024, 32 bit"
std::string MonitorText(const TMonitorInfo& info);
// The path, then " (size Mb, pages pages)" when the file was found.
std::string PageFileText(const TPageFileInfo& info);
// "2402 MHz" from the low 16 bits of the measured frequency.
std::string FrequencyText(uint32_t mhz);
// " Usage 37 %"
std::string UsageText(int32_t percent);
// Vendor, three blanks, signature.
std::string VendorSignatureText(const std::string& vendor, const std::string& signature);

// The three memory rows of the processor window's memory page.
struct MemoryRows {
  std::string total;  // "1023 Mb (100 %)"
  std::string free;   // "511 Mb (49%)"
  std::string used;   // "512 Mb (51%)"
};
MemoryRows MemoryRowsText(const TMemoryStatus& status);

// The hint of the logical-drives label and the fixed drives' total size.
struct FixedDrivesSummary {
  std::string hint;
  uint32_t total_mb = 0;
};
FixedDrivesSummary SummariseFixedDrives(const Platform& platform, const TDriveClasses& classes);

}  // namespace trellium
