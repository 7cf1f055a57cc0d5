/*
 * Tests start-up on the in-memory machine: the test sets up the machine's registry, system version
 * and current directory, calls PrepareSettings or RunStartupChecks, then reads back AppState
 * fields, registry values, mutexes and recorded message boxes. PrepareSettings fills an AppState
 * from that machine state, and RunStartupChecks gives a verdict plus any message box it showed.
 * The fixture shares one MemoryMachine and a RegistryAccess over its registry, so values written
 * through registry_ are the ones start-up reads. The language test and the checks test build their
 * own machines where a clean starting state matters.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_machine.h"

namespace trellium {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  // machine_ is declared before registry_, so it is already built when its registry's address is
  // taken here.
  StartupTest() : registry_(&machine_.registry) {}
  MemoryMachine machine_;
  RegistryAccess registry_;
};

TEST_F(StartupTest, LanguageSettingChoosesTheFile) {
  struct Case {
    const char* what;
    bool present;
    bool as_string;
    int32_t value;
    const char* file;
  } cases[] = {
      {"missing", false, false, 0, "English.lng"}, {"0", true, false, 0, "English.lng"},
      {"1", true, false, 1, "English.lng"},        {"2", true, false, 2, "English.lng"},
      {"3", true, false, 3, "English.lng"},        {"4", true, false, 4, "French.lng"},
      {"5", true, false, 5, "English.lng"},        {"4 as a string", true, true, 4, "English.lng"},
  };
  // Only the integer 4 picks French; a missing value, any other integer, and even 4 stored as a
  // string all fall back to English.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh machine per case, so a Language value written by an earlier case can't leak into a
    // later one.
    MemoryMachine machine;
    RegistryAccess registry(&machine.registry);
    // The current directory serves as the program folder, so the catalogue path becomes, for
    // example, D:\Apps\Trellium\Languages\French.lng.
    machine.files.SetCurrentDirectory("D:\\Apps\\Trellium");
    if (c.present && c.as_string) {
      registry.WriteString(RootKey::CurrentUser, kSettingsKey, "Language", std::to_string(c.value));
    } else if (c.present) {
      registry.WriteInteger(RootKey::CurrentUser, kSettingsKey, "Language", c.value);
    }
    AppState state;
    PrepareSettings(machine.platform(), &state);
    EXPECT_EQ(c.file, state.language_file_name);
    EXPECT_EQ(std::string("D:\\Apps\\Trellium\\Languages\\") + c.file, state.catalogue.file_path());
  }
}

// Major 5 leaves the compatibility value unwritten, major 6 writes it, and a value already present
// is kept as it is on a later start.
TEST_F(StartupTest, CompatibilityLayerWrittenOnceOnlyAboveMajorFive) {
  const std::string program = machine_.system.program_file_path;
  machine_.system.version.major = 5;
  AppState state;
  PrepareSettings(machine_.platform(), &state);
  EXPECT_EQ(5u, state.os_major_version);
  EXPECT_FALSE(registry_.ValueExists(RootKey::CurrentUser, kCompatibilityLayersKey, program));

  machine_.system.version.major = 6;
  PrepareSettings(machine_.platform(), &state);
  EXPECT_EQ("RUNASADMIN ELEVATECREATEPROCESS",
            registry_.ReadString(RootKey::CurrentUser, kCompatibilityLayersKey, program));

  // Changed by hand: a later start leaves it alone.
  registry_.WriteString(RootKey::CurrentUser, kCompatibilityLayersKey, program, "HIGHDPIAWARE");
  PrepareSettings(machine_.platform(), &state);
  EXPECT_EQ("HIGHDPIAWARE",
            registry_.ReadString(RootKey::CurrentUser, kCompatibilityLayersKey, program));
}

// A default OsVersion models a version query that failed, and the reported major version is then
// 0.
TEST_F(StartupTest, FailedVersionQueryGivesMajorZero) {
  machine_.system.version = OsVersion();
  AppState state;
  PrepareSettings(machine_.platform(), &state);
  EXPECT_EQ(0u, state.os_major_version);
}

TEST_F(StartupTest, UndoFolderComesFromTheUpperCasedAppData) {
  registry_.WriteString(RootKey::CurrentUser, kShellFoldersKey, "AppData",
                        "C:\\Documents and Settings\\User\\Application Data");
  machine_.files.SetCurrentDirectory("C:\\Tools\\");
  AppState state;
  PrepareSettings(machine_.platform(), &state);
  EXPECT_EQ("C:\\Tools\\", state.program_folder);
  EXPECT_EQ("C:\\DOCUMENTS AND SETTINGS\\USER\\APPLICATION DATA\\Trellium\\Undo\\",
            state.undo_folder);
  EXPECT_TRUE(machine_.files.FolderExists(state.undo_folder));
}

// With no AppData value the undo path starts at a bare backslash, so it lands at the root of the
// current directory's drive, here C:\Trellium\Undo.
TEST_F(StartupTest, MissingAppDataPutsTheUndoFolderAtTheDriveRoot) {
  machine_.files.SetCurrentDirectory("C:\\Tools");
  AppState state;
  PrepareSettings(machine_.platform(), &state);
  EXPECT_EQ("\\Trellium\\Undo\\", state.undo_folder);
  EXPECT_TRUE(machine_.files.FolderExists("C:\\Trellium\\Undo"));
}

// EnsureWizardSetting writes true only when the value is absent, so a false set later survives a
// second call.
TEST_F(StartupTest, WizardSettingCreatedOnceAsTrue) {
  EXPECT_FALSE(WizardWanted(registry_));
  EnsureWizardSetting(registry_);
  EXPECT_TRUE(WizardWanted(registry_));
  registry_.WriteBool(RootKey::CurrentUser, kSettingsKey, "Wizard", false);
  EnsureWizardSetting(registry_);
  EXPECT_FALSE(WizardWanted(registry_));
}

// The first run takes the mutex and shows nothing, and the second is refused because the mutex
// from the first is still held.
TEST_F(StartupTest, ChecksRunInOrderWithTheirFixedMessages) {
  EXPECT_EQ(StartupVerdict::Proceed, RunStartupChecks(machine_.platform()));
  EXPECT_TRUE(machine_.system.MutexExists("Trellium"));
  EXPECT_TRUE(machine_.system.message_boxes.empty());

  // The mutex is still there: a second copy is refused.
  EXPECT_EQ(StartupVerdict::AlreadyRunning, RunStartupChecks(machine_.platform()));
  ASSERT_EQ(1u, machine_.system.message_boxes.size());
  EXPECT_EQ("Program already running!", machine_.system.message_boxes[0].text);
  EXPECT_EQ("Warning", machine_.system.message_boxes[0].caption);
  EXPECT_EQ(0x10u, machine_.system.message_boxes[0].flags);

  MemoryMachine win9x;
  // The family check comes before the mutex is taken, so a refused Windows 9x start leaves no
  // mutex behind.
  win9x.system.version.nt_family = false;
  EXPECT_EQ(StartupVerdict::NotNtFamily, RunStartupChecks(win9x.platform()));
  EXPECT_EQ("Program run under Windows 2000 or later!", win9x.system.message_boxes.at(0).text);
  EXPECT_FALSE(win9x.system.MutexExists("Trellium"));

  MemoryMachine user;
  // Read-only access to HKLM\SOFTWARE is enough for the checks to judge the user not an
  // administrator.
  user.registry.RestrictAccess(RootKey::LocalMachine, "SOFTWARE", reg_access::kRead);
  EXPECT_EQ(StartupVerdict::NotAdministrator, RunStartupChecks(user.platform()));
  EXPECT_EQ("You must be administrator on this computer!", user.system.message_boxes.at(0).text);
}

}  // namespace
}  // namespace trellium
