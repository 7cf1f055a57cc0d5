/*
 * Formats the collected computer, BIOS, system, drive, monitor, page-file, processor and memory
 * records into the label texts of the system information window. Each function only builds a
 * string, except SummariseFixedDrives, which queries the platform for every fixed drive letter.
 */
#include "system_tools/system_info_text.h"

namespace trellium {

std::string ComputerNameText(const TCompInfo& info) {
  return info.Domain.empty() ? info.Name : info.Name + " " + info.Domain;
}

std::string BiosText(const TBiosInfo& info) {
  return info.Date.empty() ? info.Version : info.Version + ", " + info.Date;
}

std::string OsText(const TOSInfo& info) {
  return info.Build.empty() ? info.Product : info.Product + ", biuld " + info.Build;
}

std::string DriveDetailLine(char letter, const TDriveDetails& details) {
  return std::string(1, letter) + ": (" + details.VolumeName + ") " + details.FileSystem + " " +
         std::to_string(details.SizeMB) + " Mb " + std::to_string(details.FreeMB) + " Mb free";
}

// Whole gigabytes by integer division: 120000 Mb gives 117 Gb, and the remainder is dropped.
std::string HardDrivesText(uint32_t total_mb) { return std::to_string(total_mb / 1024) + " Gb"; }

std::string MonitorText(const TMonitorInfo& info) {
  return info.Description + ", " + std::to_string(info.Width) + "x" + std::to_string(info.Height) +
         ", " + std::to_string(info.BitsPerPixel) + " bit";
}

std::string PageFileText(const TPageFileInfo& info) {
  // A size of 0 or less means no page file was found, so only the path is shown.
  if (info.SizeMB <= 0) return info.Path;
  return info.Path + " (" + std::to_string(info.SizeMB) + " Mb, " +
         std::to_string(info.SystemPages) + " pages)";
}

// Only the low 16 bits are printed: 2402 stays 2402, while 65536 + 2402 also prints 2402.
std::string FrequencyText(uint32_t mhz) { return std::to_string(mhz & 0xFFFF) + " MHz"; }

std::string UsageText(int32_t percent) { return " Usage " + std::to_string(percent) + " %"; }

std::string VendorSignatureText(const std::string& vendor, const std::string& signature) {
  return vendor + "   " + signature;
}

MemoryRows MemoryRowsText(const TMemoryStatus& status) {
  MemoryRows rows;
  rows.total = std::to_string(status.TotalMB) + " Mb (100 %)";
  rows.free = std::to_string(status.FreeMB) + " Mb (" + std::to_string(status.FreePercent) + "%)";
  rows.used = std::to_string(status.UsedMB) + " Mb (" + std::to_string(status.UsedPercent) + "%)";
  return rows;
}

FixedDrivesSummary SummariseFixedDrives(const Platform& platform, const TDriveClasses& classes) {
  FixedDrivesSummary summary;
  for (size_t i = 0; i < classes.Fixed.size(); ++i) {
    const char letter = classes.Fixed[i];
    const TDriveDetails details = GetDriveDetails(platform, letter);
    // The break goes between drive lines only and never before the first, so a single fixed drive
    // gives a single line.
    if (i) summary.hint += kLineBreak;
    summary.hint += DriveDetailLine(letter, details);
    summary.total_mb += static_cast<uint32_t>(details.SizeMB);  // low 32 bits
  }
  return summary;
}

}  // namespace trellium
