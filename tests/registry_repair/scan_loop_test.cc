// The scan loop, the emptiness test and the rule that nothing is reported which could not be
// saved and scripted safely.
#include <gtest/gtest.h>

#include "registry_repair/check_fixture.h"
#include "registry_repair/checks_associations.h"
#include "registry_repair/checks_com.h"
#include "registry_repair/checks_startup_uninstall.h"

namespace trellium {
namespace {

using Lines = std::vector<std::string>;

// Each case is index/count as a percentage rounded half to even: 1/8 = 12.5 gives 12, 27/200 =
// 13.5 gives 14, 30/80 = 37.5 gives 38, while 10/24 = 41.67 simply rounds to 42.
TEST(ScanLoopTest, ProgressRoundsHalvesToEven) {
  const struct {
    size_t index, count;
    const char* text;
  } cases[] = {{0, 24, "0 %"},    {10, 24, "42 %"}, {20, 24, "83 %"}, {1, 8, "12 %"},
               {27, 200, "14 %"}, {10, 40, "25 %"}, {10, 80, "12 %"}, {30, 80, "38 %"},
               {1, 3, "33 %"},    {2, 3, "67 %"},   {0, 1, "0 %"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, ProgressText(c.index, c.count)) << c.index << " of " << c.count;
  }
}

TEST(ScanLoopTest, PumpsEveryEntryShowsProgressEveryTenthAndStopsWorkWhenTheFlagClears) {
  CheckFixture f;
  std::vector<std::string> progress;
  int pumps = 0;
  RegistryScan* running = nullptr;
  // Progress comes at indices 0, 10 and 20 of the 24 names: 0/24, 10/24 and 20/24 show as 0 %, 42
  // % and 83 %.
  f.hooks.show_progress = [&](int area, const std::string& text) {
    EXPECT_EQ(3, area);
    progress.push_back(text);
  };
  f.hooks.process_messages = [&] {
    // Stopping is driven from the message pump: on the 22nd call the scan's own flag is cleared.
    if (++pumps == 22) running->set_scanning(false);
  };
  std::vector<std::string> names(24, "entry");
  // An empty name is never passed to the callback.
  names[4].clear();
  int visited = 0;
  f.Run(3, [&](RegistryScan& scan) {
    running = &scan;
    scan.ForEachName(3, names, [&](const std::string&) { ++visited; });
  });
  // All 24 entries are pumped for, even after the stop; only the visiting ends.
  EXPECT_EQ(24, pumps);
  EXPECT_EQ((Lines{"0 %", "42 %", "83 %"}), progress);
  EXPECT_EQ(20, visited);  // 21 entries before the stop, one of them empty
}

// An interface key whose tree holds no value, three levels deep.
void SeedEmptyInterface(CheckFixture& f) {
  // {I1} holds subkeys A\B and C but no value at any level.
  f.Reg(R"([HKEY_CLASSES_ROOT\Interface\{I1}\A\B]

[HKEY_CLASSES_ROOT\Interface\{I1}\C]

)");
}

TEST(EmptinessTest, AnEmptyTreeIsReportedWhenTheTestRanToTheEnd) {
  CheckFixture f;
  SeedEmptyInterface(f);
  // Area 6 reports the empty interface key as an invalid TypeLib finding, named by its key.
  EXPECT_EQ((Lines{"Invalid TypeLib: {I1}"}), f.Run(6, CheckInterfaces).errors);
}

TEST(EmptinessTest, ATestCutShortByStopIsNeverTakenForEmpty) {
  // Stopped at each of the eight pumps the scan makes up to the end of the test, in turn: never
  // reported, nothing saved or scripted.
  for (int stop_at = 2; stop_at <= 8; ++stop_at) {
    CheckFixture f;
    SeedEmptyInterface(f);
    int pumps = 0;
    RegistryScan* running = nullptr;
    f.hooks.process_messages = [&] {
      if (++pumps == stop_at) running->set_scanning(false);
    };
    const CheckOutput out = f.Run(6, [&](RegistryScan& scan) {
      running = &scan;
      CheckInterfaces(scan);
    });
    // Whichever pump ends the test, the partial walk leaves no finding and no undo or fix line.
    EXPECT_TRUE(out.errors.empty()) << "stopped at pump " << stop_at;
    EXPECT_TRUE(out.undo.empty());
    EXPECT_TRUE(out.fix.empty());
  }
}

TEST(EmptinessTest, APartThatCannotBeOpenedWithFullAccessIsNotTakenForEmpty) {
  CheckFixture f;
  f.Reg(R"([HKEY_CLASSES_ROOT\Interface\{I1}\Guarded]
"Data"="kept"

[HKEY_CLASSES_ROOT\Interface\{I2}\Uninstall\Record]

)");
  // {I1} is left alone, while {I2}, whose Uninstall\Record holds no value, is still reported as
  // empty.
  f.ReadOnly(RootKey::ClassesRoot, "Interface\\{I1}\\Guarded");
  EXPECT_EQ((Lines{"Invalid TypeLib: {I2}"}), f.Run(6, CheckInterfaces).errors);
}

TEST(SafeScriptTest, NamesThatWouldBreakTheScriptAreNeverReported) {
  CheckFixture f;
  const std::string run_key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
  // This value name carries CR LF and a bracketed line that, copied into the fix script, would
  // open a section deleting HKEY_LOCAL_MACHINE\SOFTWARE.
  f.SetValue(RootKey::LocalMachine, run_key, "Evil\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE]",
             reg_type::kString, std::string("C:\\Gone\\evil.exe") + '\0');
  f.SetValue(RootKey::LocalMachine, run_key, "Plain", reg_type::kString,
             std::string("C:\\Gone\\plain.exe") + '\0');
  f.SetValue(RootKey::ClassesRoot, ".evil\n[-HKEY_LOCAL_MACHINE\\SOFTWARE]", "", reg_type::kString,
             std::string("MissingClass") + '\0');
  const CheckOutput startup =
      f.Run(7, [](RegistryScan& scan) { CheckStartup(scan, RootKey::LocalMachine); });
  // Only Plain is reported, its path upper-cased, and the fix holds just its section: key header,
  // deletion and closing blank line.
  EXPECT_EQ((Lines{"Startup file does not exist: C:\\GONE\\PLAIN.EXE"}), startup.errors);
  EXPECT_EQ((Lines{R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run\])",
                   R"("Plain"=-)", ""}),
            startup.fix);
  const CheckOutput extensions = f.Run(1, CheckFileAssociations);
  // The extension whose key name holds a newline yields nothing in area 1: no finding, no undo and
  // no fix line.
  EXPECT_TRUE(extensions.errors.empty());
  EXPECT_TRUE(extensions.fix.empty());
  EXPECT_TRUE(extensions.undo.empty());
}

TEST(SafeScriptTest, NothingIsReportedThatCouldNotBeSavedFirst) {
  CheckFixture f;
  f.Reg(R"([HKEY_CLASSES_ROOT\.abc]
@="MissingClass"

[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs]
"C:\\Lib\\gone.dll"=dword:00000001

)");
  // Key findings are saved through the registry editor's export; values need no editor.
  f.machine.registry_editor.available = false;
  // Each Run scans afresh; neither the fix nor the findings of area 1 mention .abc.
  EXPECT_TRUE(f.Run(1, CheckFileAssociations).fix.empty());
  EXPECT_TRUE(f.Run(1, CheckFileAssociations).errors.empty());
  EXPECT_EQ((Lines{"Library does not exist: C:\\Lib\\gone.dll"}),
            f.Run(4, CheckSharedLibraries).errors);
}

}  // namespace
}  // namespace trellium
