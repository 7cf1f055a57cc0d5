// The value texts of the system information window, as tables of records and texts.
#include "system_tools/system_info_text.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_machine.h"
#include "system_tools/processor_info.h"

namespace trellium {
namespace {

// The classes are removable, fixed, optical and other. The removable letters are written as they
// are, and each later class that is not empty gets ", " in front.
TEST(LogicalDrivesText, ClassesInOrderWithSeparators) {
  struct Case {
    TDriveClasses classes;
    const char* text;
  };
  const Case cases[] = {
      {{"A", "CD", "E", "Z"}, "A, CD, E, Z"},
      {{"", "CD", "E", ""}, ", CD, E"},  // no removable drive: the text starts with ", "
      {{"", "C", "", ""}, ", C"},
      {{"AB", "", "", "Z"}, "AB, Z"},
      {{"A", "", "", ""}, "A"},
      {{"", "", "", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, LogicalDrivesText(c.classes));
}

// A RAM disk and a remote drive both land in the "other" class, after the optical letters.
TEST(GetDrives, SortsLettersByDriveType) {
  MemoryMachine machine;
  machine.machine_info.drives.clear();
  machine.machine_info.drives['A'].type = drive_type::kRemovable;
  machine.machine_info.drives['C'].type = drive_type::kFixed;
  machine.machine_info.drives['D'].type = drive_type::kFixed;
  machine.machine_info.drives['E'].type = drive_type::kCdRom;
  machine.machine_info.drives['R'].type = drive_type::kRamDisk;
  machine.machine_info.drives['Z'].type = drive_type::kRemote;
  TDriveClasses classes;
  EXPECT_EQ("A, CD, E, RZ", GetDrives(machine.platform(), &classes));
  EXPECT_EQ("CD", classes.Fixed);
  EXPECT_EQ("RZ", classes.Other);
}

TEST(HardDrivesText, FixedDrivesTotalInWholeGb) {
  MemoryMachine machine;
  machine.machine_info.drives.clear();
  // Sizes are whole MiB shifted into bytes, so the summary reads back 40000 and 80000.
  machine.machine_info.drives['C'].total_bytes = int64_t{40000} << 20;
  machine.machine_info.drives['C'].free_bytes = int64_t{1500} << 20;
  machine.machine_info.drives['C'].labels = {"System", "NTFS"};
  machine.machine_info.drives['D'].total_bytes = int64_t{80000} << 20;
  // The extra 1 048 575 bytes are less than a MiB and are dropped, leaving 80.
  machine.machine_info.drives['D'].free_bytes = (int64_t{80} << 20) + 1048575;  // truncated
  machine.machine_info.drives['D'].has_volume = false;
  machine.machine_info.drives['F'].has_space = false;  // a failed size query counts 0
  TDriveClasses classes;
  GetDrives(machine.platform(), &classes);
  const FixedDrivesSummary summary = SummariseFixedDrives(machine.platform(), classes);
  // 40000 + 80000 + 0 = 120000 MB, and 120000 / 1024 = 117.2, which shows as 117 Gb.
  EXPECT_EQ(120000u, summary.total_mb);
  EXPECT_EQ("117 Gb", HardDrivesText(summary.total_mb));
  // One line per fixed drive, joined by "\r". A drive without volume details shows "Unknown" for
  // both its name and its file system.
  EXPECT_EQ(
      "C: (System) NTFS 40000 Mb 1500 Mb free\r"
      "D: (Unknown) Unknown 80000 Mb 80 Mb free\r"
      "F: () NTFS 0 Mb 0 Mb free",
      summary.hint);
}

TEST(SystemInfoText, Labels) {
  EXPECT_EQ("OFFICE-7 CORP.EXAMPLE", ComputerNameText({"OFFICE-7", "CORP.EXAMPLE"}));
  EXPECT_EQ("OFFICE-7", ComputerNameText({"OFFICE-7", ""}));
  EXPECT_EQ("DELL   - 1072009, 02/12/13", BiosText({"DELL   - 1072009", "02/12/13"}));
  EXPECT_EQ("DELL   - 1072009", BiosText({"DELL   - 1072009", ""}));
  EXPECT_EQ("MICROSOFT WINDOWS XP, biuld 2600.XPSP", OsText({"MICROSOFT WINDOWS XP", "2600.XPSP"}));
  EXPECT_EQ("Standart monitor, 1280x1024, 32 bit",
            MonitorText({"Standart monitor", 1280, 1024, 32}));
  EXPECT_EQ("2402 MHz", FrequencyText(2402));
  // Only the low 16 bits are shown: 66000 - 65536 = 464.
  EXPECT_EQ("464 MHz", FrequencyText(66000));  // low 16 bits only
  EXPECT_EQ(" Usage 37 %", UsageText(37));
  EXPECT_EQ("GenuineIntel   F:6; M:15; S:11",
            VendorSignatureText("GenuineIntel", "F:6; M:15; S:11"));
}

TEST(PageFileText, PathWithAndWithoutSize) {
  struct Case {
    const char* value;
    int32_t size_mb;
    int32_t pages;
    const char* path;
    const char* text;
  };
  // The path is cut just after ".SYS" in any case, keeping one following blank when there is one.
  // With a size of 0 the text carries no parenthesis.
  const Case cases[] = {
      {"C:\\pagefile.sys 1536 3072", 1536, 0, "C:\\pagefile.sys ",
       "C:\\pagefile.sys  (1536 Mb, 0 pages)"},
      {"C:\\PAGEFILE.SYS", 768, 183000, "C:\\PAGEFILE.SYS",
       "C:\\PAGEFILE.SYS (768 Mb, 183000 pages)"},
      {"d:\\swap\\Win386.Sys 0 0", 0, 0, "d:\\swap\\Win386.Sys ", "d:\\swap\\Win386.Sys "},
      {"C:\\pagefile 0 0", 0, 0, "C:\\p", "C:\\p"},  // no ".SYS": the first four characters
      {"", 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    TPageFileInfo info;
    info.Path = PageFilePath(c.value);
    info.SizeMB = c.size_mb;
    info.SystemPages = c.pages;
    EXPECT_EQ(c.path, info.Path) << c.value;
    EXPECT_EQ(c.text, PageFileText(info)) << c.value;
  }
}

TEST(MemoryRowsText, RowsWithTruncatedShares) {
  struct Case {
    uint64_t total_mb, free_mb;
    const char *total, *free, *used;
  };
  // The free share is truncated and the used share is 100 minus it. For example 511 / 1023 = 49.95
  // % gives 49, and used is 51.
  const Case cases[] = {
      {1023, 511, "1023 Mb (100 %)", "511 Mb (49%)", "512 Mb (51%)"},
      {1024, 256, "1024 Mb (100 %)", "256 Mb (25%)", "768 Mb (75%)"},
      {16384, 16384, "16384 Mb (100 %)", "16384 Mb (100%)", "0 Mb (0%)"},
      {0, 0, "0 Mb (100 %)", "0 Mb (0%)", "0 Mb (100%)"},  // failed query: no division by 0
  };
  for (const Case& c : cases) {
    MemoryMachine machine;
    machine.physical_memory.total_bytes = c.total_mb << 20;
    // The extra 4095 bytes are dropped, since only whole MiB count.
    machine.physical_memory.available_bytes = (c.free_mb << 20) + 4095;  // whole MiB only
    const MemoryRows rows = MemoryRowsText(GetMemoryStatus(machine.physical_memory));
    EXPECT_EQ(c.total, rows.total);
    EXPECT_EQ(c.free, rows.free);
    EXPECT_EQ(c.used, rows.used);
  }
}

// Totals above 4 GiB keep all their bits, and used is total minus free: 24105 - 23303 = 802.
TEST(MemoryFigures, AboveFourGibibytes) {
  MemoryMachine machine;
  machine.physical_memory.total_bytes = uint64_t{24105} << 20;
  machine.physical_memory.available_bytes = uint64_t{23303} << 20;
  const MemoryFigures figures = ReadMemoryFigures(machine.physical_memory);
  EXPECT_EQ(24105u, figures.TotalMB);
  EXPECT_EQ(23303u, figures.FreeMB);
  EXPECT_EQ(802u, figures.UsedMB);
}

TEST(ProcessorTexts, SignatureAndInstructions) {
  // The low three nibbles are family, model and stepping: 0x6FB gives 6, 15 and 11.
  EXPECT_EQ("F:6; M:15; S:11", SignatureText(0x6FB));
  EXPECT_EQ("F:15; M:2; S:9", SignatureText(0xF29));
  EXPECT_EQ("F:6; M:10; S:7", SignatureText(0x306A7));  // extended model left out
  struct Case {
    bool mmx, sse, amd3dnow;
    const char* text;
  };
  // "MMX" comes first, then "/SSE" and "/AMD3Now" are appended. Without MMX the text starts with
  // the slash.
  const Case cases[] = {
      {true, true, false, "MMX/SSE"},     {true, true, true, "MMX/SSE/AMD3Now"},
      {false, false, false, ""},          {false, true, false, "/SSE"},
      {true, false, true, "MMX/AMD3Now"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, InstructionText(c.mmx, c.sse, c.amd3dnow));
}

}  // namespace
}  // namespace trellium
