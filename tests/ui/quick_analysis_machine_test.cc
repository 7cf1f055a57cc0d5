// The wizard's quick analysis on both machines: natively on the in-memory one, under Wine on the
// real registry and files. Counts on the real machine include what Wine itself registers, so the
// registry cases compare the counts before and after planting.
#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "platform/file_system.h"
#include "support/test_machine.h"
#include "ui/quick_analysis.h"

namespace trellium {
namespace {

// Runs the quick analysis scans against a TestMachine's registry and scratch folder, planting
// startup records, file-extension classes, shared-library entries and cache files, then checking
// the counts each scan reports. SetUp builds a fresh machine and takes its platform and a
// PathResolver. It also sets scratch_ to the scratch folder with a trailing backslash, so relative
// names can be appended. Every QuickAnalysis is built from that platform and resolver with a null
// third argument. TearDown deletes each registry value and key the tests may plant.
const char kRunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

class QuickAnalysisMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
    scratch_ = machine_->ScratchFolder() + "\\";
    resolver_ = std::make_unique<PathResolver>(platform_);
  }
  void TearDown() override {
    RegistryAccess registry(platform_.registry);
    for (const char* name :
         {"TrelliumQA Gone", "TrelliumQA Here", "TrelliumQA Dll", "TrelliumQA Empty"}) {
      registry.DeleteValue(RootKey::CurrentUser, kRunKey, name);
    }
    // The default value is deleted only if this test wrote it, since one already there belongs to
    // the machine.
    if (planted_default_) registry.DeleteValue(RootKey::CurrentUser, kRunKey, "");
    registry.DeleteValue(RootKey::LocalMachine, kSharedDllsKey, scratch_ + "gone.dll");
    registry.DeleteValue(RootKey::LocalMachine, kSharedDllsKey, scratch_ + "here.dll");
    for (const char* key : {".trelliumqa", ".trelliumqb", "TrelliumQA.Class"}) {
      registry.DeleteKey(RootKey::ClassesRoot, key);
    }
  }
  void Make(const std::string& relative) {
    const std::string path = scratch_ + relative;
    // Creates the folders before the last backslash first; for "Cache\\Content.IE5\\X1\\pic0.gif"
    // that is scratch_ plus "Cache\\Content.IE5\\X1". A failed ASSERT ends only Make, not the
    // test.
    ASSERT_TRUE(platform_.files->CreateFolders(path.substr(0, path.rfind('\\'))));
    ASSERT_TRUE(platform_.files->WriteWholeFile(path, "data")) << path;
  }
  QuickAnalysis Analysis() { return QuickAnalysis(platform_, *resolver_, nullptr); }

  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  std::string scratch_;
  std::unique_ptr<PathResolver> resolver_;
  bool planted_default_ = false;
};

TEST_F(QuickAnalysisMachineTest, StartupRecordsOfTheUsersRunKey) {
  Make("here.exe");
  // A baseline scan, so the test compares the count before and after planting rather than an
  // absolute number.
  QuickAnalysis before = Analysis();
  before.ScanStartup(RootKey::CurrentUser);

  RegistryAccess registry(platform_.registry);
  registry.WriteString(RootKey::CurrentUser, kRunKey, "TrelliumQA Gone", scratch_ + "gone.exe");
  registry.WriteString(RootKey::CurrentUser, kRunKey, "TrelliumQA Here",
                       "\"" + scratch_ + "here.exe\" /min");
  registry.WriteString(RootKey::CurrentUser, kRunKey, "TrelliumQA Dll",
                       "RunDll32.exe " + scratch_ + "gone.dll,Start");
  registry.WriteString(RootKey::CurrentUser, kRunKey, "TrelliumQA Empty", "");
  // The quoted path with a switch names a file that exists, and the RunDll32 line is expected not
  // to count even though its library is absent.
  uint32_t expected = 2;  // the missing program and the empty text
  // A default value is planted only when none exists, so an existing one is left untouched and not
  // counted twice.
  if (!registry.ValueExists(RootKey::CurrentUser, kRunKey, "")) {
    // A default value counts whatever it names.
    registry.WriteString(RootKey::CurrentUser, kRunKey, "", scratch_ + "here.exe");
    planted_default_ = true;
    ++expected;
  }
  QuickAnalysis after = Analysis();
  after.ScanStartup(RootKey::CurrentUser);
  EXPECT_EQ(before.startup_errors() + expected, after.startup_errors());
}

TEST_F(QuickAnalysisMachineTest, ExtensionsWithoutClassAndSharedLibrariesWithoutFile) {
  Make("here.dll");
  QuickAnalysis before = Analysis();
  before.ScanRegistryErrors();

  RegistryAccess registry(platform_.registry);
  registry.WriteString(RootKey::ClassesRoot, ".trelliumqa", "", "TrelliumQA.Missing");
  registry.WriteString(RootKey::ClassesRoot, ".trelliumqb", "", "TrelliumQA.Class");
  registry.WriteString(RootKey::ClassesRoot, "TrelliumQA.Class", "", "A class that exists");
  registry.WriteInteger(RootKey::LocalMachine, kSharedDllsKey, scratch_ + "gone.dll", 1);
  registry.WriteInteger(RootKey::LocalMachine, kSharedDllsKey, scratch_ + "here.dll", 1);
  QuickAnalysis after = Analysis();
  after.ScanRegistryErrors();
  // Two new errors: .trelliumqa names a class that was never written, and gone.dll has no file.
  // .trelliumqb's class exists, and here.dll was made.
  EXPECT_EQ(before.registry_errors() + 2, after.registry_errors());
}

TEST_F(QuickAnalysisMachineTest, CacheFilesApartFromDesktopIniAndIndexDat) {
  for (int i = 0; i < 30; ++i) Make("Cache\\page" + std::to_string(i) + ".htm");
  Make("Cache\\desktop.ini");
  Make("Cache\\Content.IE5\\index.dat");
  for (int i = 0; i < 5; ++i) Make("Cache\\Content.IE5\\X1\\pic" + std::to_string(i) + ".gif");
  QuickAnalysis analysis = Analysis();
  analysis.ScanTempIEDir(scratch_ + "Cache\\");
  // 30 pages plus 5 pictures in the nested folder give 35; desktop.ini and index.dat are not
  // counted.
  EXPECT_EQ(35u, analysis.temp_files());
}

}  // namespace
}  // namespace trellium
