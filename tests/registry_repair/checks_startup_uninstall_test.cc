// Areas 7 and 8: each finding with its error line, undo record and fix record byte for byte,
// beside healthy look-alikes that must stay unreported.
#include <gtest/gtest.h>

#include "registry_repair/check_fixture.h"
#include "registry_repair/checks_startup_uninstall.h"
#include "registry_repair/repair_areas.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;

// "C:\Gone\exp.exe" as an expandable string.
std::string ExpandableData() { return std::string("%ProgramFiles%\\Gone\\exp.exe") + '\0'; }

// Runs the startup and uninstall checks of areas 7 and 8 through CheckFixture, comparing error
// lines, undo records and fix records byte for byte. Most seed data comes from registry text.
// SetValue adds what that text can't carry: the expandable string from ExpandableData, binary
// cache data built by SlowInfoCache, and a dword. The startup test runs CheckStartup on the
// machine root and then the user root within one check. The MsConfig test passes 5 and then 6 as a
// third argument to Run, and only 6 brings those records into the output.
TEST(StartupTest, ReportsRunValuesWhoseProgramIsMissing) {
  CheckFixture f;
  f.Files({"C:\\Apps\\app1.exe", "C:\\WINDOWS\\System32\\tray.exe"});
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]
"Good"="C:\\Apps\\app1.exe /min"
"Gone"="\"C:\\Gone\\gone.exe\" -x"
"Sys"="%SystemRoot%\\gone.exe"
"Dll"="rundll32.exe C:\\Gone\\x.dll,Run"
"Fallback"="C:\\Old\\tray.exe"
"Number"=dword:00000005
"Empty"=""

[HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run]
"UserGood"="C:\\APPS\\APP1.EXE"
"UserGone"="C:\\Gone\\user.exe"

)");
  // The value is stored with the expandable-string type and the trailing zero byte from
  // ExpandableData.
  f.SetValue(RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Expand",
             reg_type::kExpandString, ExpandableData());

  // The machine root is checked first, so its errors and records come before the user root's.
  const CheckOutput out = f.Run(7, [](RegistryScan& scan) {
    CheckStartup(scan, RootKey::LocalMachine);
    CheckStartup(scan, RootKey::CurrentUser);
  });
  // The dword and empty values yield an error with nothing after the colon. Good, Sys, Dll,
  // Fallback and UserGood yield nothing, the last by a match that ignores case. In the Expand line
  // the expanded folder keeps its case, and only the rest is upper-cased.
  EXPECT_EQ((Lines{"Startup file does not exist: C:\\GONE\\GONE.EXE",
                   "Startup file does not exist: ", "Startup file does not exist: ",
                   "Startup file does not exist: C:\\Program Files\\GONE\\EXP.EXE",
                   "Startup file does not exist: C:\\GONE\\USER.EXE"}),
            out.errors);
  const std::string m = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run)";
  const std::string u = R"(HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run)";
  // The expandable string comes back as one.
  EXPECT_EQ(
      (Lines{"[" + m + "]", R"("Gone"="\"C:\\Gone\\gone.exe\" -x")", "", "[" + m + "]",
             R"("Number"=dword:00000005)", "", "[" + m + "]", R"("Empty"="")", "", "[" + m + "]",
             "\"Expand\"=hex(2):25,00,50,00,72,00,6F,00,67,00,72,00,61,00,6D,00,46,00,69,00,"
             "6C,00,65,00,73,00,25,00,5C,00,47,00,6F,00,6E,00,65,00,5C,00,65,00,78,00,70,00,"
             "2E,00,65,00,78,00,65,00,00,00",
             "", "[" + u + "]", R"("UserGone"="C:\\Gone\\user.exe")", ""}),
      out.undo);
  EXPECT_EQ((Lines{"[" + m + "\\]", R"("Gone"=-)", "", "[" + m + "\\]", R"("Number"=-)", "",
                   "[" + m + "\\]", R"("Empty"=-)", "", "[" + m + "\\]", R"("Expand"=-)", "",
                   "[" + u + "\\]", R"("UserGone"=-)", ""}),
            out.fix);
}

TEST(StartupTest, MsConfigRecordsAreExaminedOnMajorVersionSixOnly) {
  CheckFixture f;
  f.Files({"C:\\Apps\\app1.exe"});
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\good]
"command"="C:\\Apps\\app1.exe"
"item"="good"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\gone]
"command"="C:\\Gone\\m.exe /s"
"item"="gone"

)");
  auto area7 = [](RegistryScan& scan) { RunAreaChecks(scan, 7, nullptr); };
  // With 5 as the version, the MsConfig records yield no errors at all.
  EXPECT_TRUE(f.Run(7, area7, 5).errors.empty());
  const CheckOutput six = f.Run(7, area7, 6);
  EXPECT_EQ((Lines{"Startup file does not exist: C:\\GONE\\M.EXE"}), six.errors);
  const std::string k =
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSConfig\startupreg\gone)";
  // The gone record is saved with both of its values and deleted as a whole key. The good record
  // stays unreported.
  EXPECT_EQ((Lines{"[" + k + "]", R"("command"="C:\\Gone\\m.exe /s")", R"("item"="gone")", ""}),
            six.undo);
  EXPECT_EQ((Lines{"[-" + k + "]", ""}), six.fix);
}

// Reported are Empty, with only an empty subkey, NoCommand, with a name but no uninstall string,
// and NotSystem, whose SystemComponent is 2. An empty key, a quiet uninstall string,
// SystemComponent 1, NoRemove 1, a normal uninstall string and the read-only Locked key all stay
// unreported.
TEST(UninstallTest, ReportsRecordsWithoutUninstallCommandOrValues) {
  CheckFixture f;
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\{11111111-2222}]

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Empty\Sub]

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\NoCommand]
"DisplayName"="No command"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Quiet]
"QuietUninstallString"="C:\\Apps\\uninst.exe /q"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\System]
"SystemComponent"=dword:00000001

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Fixed]
"NoRemove"=dword:00000001

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Good]
"UninstallString"="C:\\Apps\\uninst.exe"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\NotSystem]
"SystemComponent"=dword:00000002

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Locked]

)");
  f.ReadOnly(RootKey::LocalMachine,
             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Locked");

  const CheckOutput out = f.Run(8, CheckUninstallRecords);
  // Findings name only the subkey, and each such subkey is saved and deleted whole.
  EXPECT_EQ((Lines{"Invalid uninstall path: Empty", "Invalid uninstall path: NoCommand",
                   "Invalid uninstall path: NotSystem"}),
            out.errors);
  const std::string k =
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\)";
  EXPECT_EQ((Lines{"[" + k + "Empty]", "", "[" + k + "Empty\\Sub]", "", "[" + k + "NoCommand]",
                   R"("DisplayName"="No command")", "", "[" + k + "NotSystem]",
                   R"("SystemComponent"=dword:00000002)", ""}),
            out.undo);
  EXPECT_EQ(
      (Lines{"[-" + k + "Empty]", "", "[-" + k + "NoCommand]", "", "[-" + k + "NotSystem]", ""}),
      out.fix);
}

// The bytes of a cached program path as the system stores it: a header, then UTF-16 text.
std::string SlowInfoCache(const std::string& path) {
  // The header is used as given. After it, each character of the path becomes a pair of bytes: the
  // character, then a zero.
  std::string bytes = std::string("\x30\x02\x00\x00\x01\x00\x00\x00", 8);
  for (char c : path) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  // Four zero bytes follow the text.
  return bytes + std::string(4, '\0');
}

// Good's data points at app1.exe, which exists. Gone's three bytes, Blank's empty data and
// NoSlow's lack of a SlowInfoCache value are each reported by subkey name. The order is
// alphabetical, not the order of seeding.
TEST(UninstallTest, ReportsCacheEntriesWhoseProgramIsGone) {
  CheckFixture f;
  f.Files({"C:\\Apps\\app1.exe"});
  const std::string cache =
      "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache\\";
  f.SetValue(RootKey::LocalMachine, cache + "Good", "SlowInfoCache", reg_type::kBinary,
             SlowInfoCache("C:\\Apps\\app1.exe"));
  f.SetValue(RootKey::LocalMachine, cache + "Gone", "SlowInfoCache", reg_type::kBinary,
             std::string("\x01\x00\x02", 3));
  f.SetValue(RootKey::LocalMachine, cache + "Blank", "SlowInfoCache", reg_type::kBinary, "");
  f.SetValue(RootKey::LocalMachine, cache + "NoSlow", "Changed", reg_type::kDword,
             std::string("\x07\x00\x00\x00", 4));

  const CheckOutput out = f.Run(8, CheckUninstallCache);
  EXPECT_EQ((Lines{"Invalid uninstall path: Blank", "Invalid uninstall path: Gone",
                   "Invalid uninstall path: NoSlow"}),
            out.errors);
  const std::string k =
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Management\ARPCache\)";
  // Empty binary data is written as "hex:", with nothing after the colon.
  EXPECT_EQ((Lines{"[" + k + "Blank]", R"("SlowInfoCache"=hex:)", "", "[" + k + "Gone]",
                   R"("SlowInfoCache"=hex:01,00,02)", "", "[" + k + "NoSlow]",
                   R"("Changed"=dword:00000007)", ""}),
            out.undo);
  EXPECT_EQ((Lines{"[-" + k + "Blank]", "", "[-" + k + "Gone]", "", "[-" + k + "NoSlow]", ""}),
            out.fix);
}

// Each value name is a folder path. App exists as a folder. NotAFolder exists only as a file, so
// it is reported just like Gone.
TEST(UninstallTest, ReportsInstallerFoldersThatNoLongerExist) {
  CheckFixture f;
  f.Folders({"C:\\Program Files\\App"});
  f.Files({"C:\\Program Files\\NotAFolder"});
  f.Reg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Installer\Folders]
"C:\\Program Files\\App\\"=""
"C:\\Program Files\\Gone\\"=""
"C:\\Program Files\\NotAFolder\\"="x"

)");
  const CheckOutput out = f.Run(8, CheckInstallerFolders);
  EXPECT_EQ((Lines{"Invalid uninstall path: C:\\Program Files\\Gone\\",
                   "Invalid uninstall path: C:\\Program Files\\NotAFolder\\"}),
            out.errors);
  const std::string k =
      R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Installer\Folders)";
  EXPECT_EQ((Lines{"[" + k + "]", R"("C:\\Program Files\\Gone\\"="")", "", "[" + k + "]",
                   R"("C:\\Program Files\\NotAFolder\\"="x")", ""}),
            out.undo);
  // Unlike the Run records, these fix headers have no trailing backslash after the key.
  EXPECT_EQ((Lines{"[" + k + "]", R"("C:\\Program Files\\Gone\\"=-)", "", "[" + k + "]",
                   R"("C:\\Program Files\\NotAFolder\\"=-)", ""}),
            out.fix);
}

}  // namespace
}  // namespace trellium
