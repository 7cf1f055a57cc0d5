// The startup list's five places, in reading order, on the in-memory machine.
#include <gtest/gtest.h>

#include "app/registry_access.h"
#include "platform/memory/memory_machine.h"
#include "platform/shell_objects.h"
#include "startup/startup_list.h"

namespace trellium {
namespace {

// Expected form of the user Startup folder after ReadStartupFolders. SetUp writes it as
// "c:\Users\me\Startup", and it comes back upper-cased with one trailing backslash added. The
// common folder was written with a backslash already, and it keeps just that one.
const char* const kUserFolder = "C:\\USERS\\ME\\STARTUP\\";
const char* const kCommonFolder = "C:\\ALL\\STARTUP\\";

// Each test starts from an in-memory machine whose registry holds both Startup shell-folder
// values. Those values are already read into context_, so a test only plants its sources and calls
// List.
class StartupListTest : public ::testing::Test {
 protected:
  // registry_ wraps machine_.registry by pointer. Members are built in declaration order, so
  // machine_ (declared first) exists before the wrapper takes its address.
  StartupListTest() : registry_(&machine_.registry) {}
  void SetUp() override {
    context_.user_name = "me";
    // This text becomes the user caption of common-folder rows and of all-users MSConfig rows.
    // Machine Run rows keep the fixed "All users", as the expected table below shows.
    context_.all_users_text = "Tous les utilisateurs";
    // Major version 6 is the one on which MSConfig records are listed; see
    // MsConfigRecordsOnlyOnMajorVersionSix.
    context_.os_major_version = 6;
    registry_.WriteString(RootKey::CurrentUser, kStartupShellFoldersKey, "Startup",
                          "c:\\Users\\me\\Startup");
    registry_.WriteString(RootKey::LocalMachine, kStartupShellFoldersKey, "Common Startup",
                          "c:\\All\\Startup\\");
    // This must come after both writes: it reads the two values and stores their normalised
    // folders in context_.
    ReadStartupFolders(&registry_, &context_);
  }
  // Builds the list from the machine's platform and the planted shell objects, using the folders
  // and texts already in context_.
  std::vector<StartupEntry> List() {
    return GetStartupList(machine_.platform(), &shell_objects_, context_);
  }

  MemoryMachine machine_;
  RegistryAccess registry_;
  MemoryShellObjects shell_objects_;
  StartupContext context_;
};

// Checks the normalisation done in SetUp: "c:\Users\me\Startup" becomes "C:\USERS\ME\STARTUP\".
TEST_F(StartupListTest, FoldersAreUpperCasedWithOneTrailingBackslash) {
  EXPECT_EQ(kUserFolder, context_.user_startup);
  EXPECT_EQ(kCommonFolder, context_.common_startup);
}

TEST_F(StartupListTest, FiveSourcesInReadingOrderWithTheirCaptions) {
  // An MSConfig record is a subkey of kMsConfigKey. Its item, command and hkey values give the
  // row's file, location and owner.
  const std::string msconfig = std::string(kMsConfigKey) + "\\rec1";
  registry_.WriteString(RootKey::LocalMachine, msconfig, "item", "Helper");
  registry_.WriteString(RootKey::LocalMachine, msconfig, "command", "c:\\h.exe");
  // With hkey "HKCU" the row's user is the user name. rec2 has only "HKLM", so it lists with the
  // all-users text and an empty file and location.
  registry_.WriteString(RootKey::LocalMachine, msconfig, "hkey", "HKCU");
  registry_.WriteString(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\rec2", "hkey",
                        "HKLM");
  registry_.WriteString(RootKey::LocalMachine, kRunKey, "Machine", "c:\\m.exe");
  // The unnamed default value of a Run key gives no row.
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "", "default is skipped");
  registry_.WriteString(RootKey::CurrentUser, kRunKey, "App",
                        "c:\\Program Files\\App\\app.exe /min");
  // A Run value that is not text still gives a row, with an empty location.
  registry_.WriteInteger(RootKey::CurrentUser, kRunKey, "Number", 5);
  // The common folder's shortcut has a planted target, which is listed exactly as read, without
  // upper-casing.
  machine_.files.AddFile(std::string(kCommonFolder) + "Common.lnk", "x");
  shell_objects_.PlantShortcut(std::string(kCommonFolder) + "Common.lnk", "c:\\Common\\c.exe");
  // Broken.lnk has no planted target, so its location is empty. Folder.lnk is a folder and
  // notes.txt is not a shortcut, and neither appears.
  machine_.files.AddFile(std::string(kUserFolder) + "Broken.lnk", "x");
  machine_.files.CreateFolders(std::string(kUserFolder) + "Folder.lnk");
  machine_.files.AddFile(std::string(kUserFolder) + "notes.txt", "x");

  const std::vector<StartupEntry> rows = List();
  struct Expected {
    const char* user;
    const char* file;
    const char* location;
    StartupSource source;
  };
  // Sources come in a fixed order: user Run, user folder, machine Run, common folder, MSConfig.
  // Run texts and MSConfig items and commands are upper-cased; value names and shortcut names keep
  // their case.
  const std::vector<Expected> expected = {
      {"me", "App", "C:\\PROGRAM FILES\\APP\\APP.EXE /MIN", StartupSource::kUserRun},
      {"me", "Number", "", StartupSource::kUserRun},
      {"me", "Broken.lnk", "", StartupSource::kUserFolder},
      {"All users", "Machine", "C:\\M.EXE", StartupSource::kAllUsersRun},
      {"Tous les utilisateurs", "Common.lnk", "c:\\Common\\c.exe", StartupSource::kCommonFolder},
      {"me", "HELPER", "C:\\H.EXE", StartupSource::kMsConfig},
      {"Tous les utilisateurs", "", "", StartupSource::kMsConfig},
  };
  // ASSERT rather than EXPECT, so the loop below never indexes past the shorter vector.
  ASSERT_EQ(expected.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(expected[i].user, rows[i].user) << i;
    EXPECT_EQ(expected[i].file, rows[i].file) << i;
    EXPECT_EQ(expected[i].location, rows[i].location) << i;
    EXPECT_EQ(expected[i].source, rows[i].source) << i;
  }
}

// One record is planted. The list holds it at major version 6 and is empty at 5 and 10, since no
// other source exists here.
TEST_F(StartupListTest, MsConfigRecordsOnlyOnMajorVersionSix) {
  registry_.WriteString(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\rec", "item", "x");
  for (uint32_t major : {5u, 6u, 10u}) {
    context_.os_major_version = major;
    EXPECT_EQ(major == 6 ? 1u : 0u, List().size()) << major;
  }
}

// Without the shell-folder values both folders stay empty, and the folder sources are skipped
// rather than read from an empty path.
TEST(StartupListBareTest, MissingFolderValuesSkipTheirSources) {
  MemoryMachine machine;
  RegistryAccess registry(&machine.registry);
  StartupContext bare;
  ReadStartupFolders(&registry, &bare);
  EXPECT_EQ("", bare.user_startup);
  EXPECT_EQ("", bare.common_startup);
  MemoryShellObjects objects;
  EXPECT_TRUE(GetStartupList(machine.platform(), &objects, bare).empty());
}

// TranslationKey writes the language and then the code page, each as four upper-case hex digits:
// 0x040C and 0x04E4 give "040C04E4".
TEST(FileDetailsTest, TranslationKeyAndStringsByName) {
  EXPECT_EQ("040904B0", TranslationKey(0x0409, 0x04B0));
  EXPECT_EQ("040C04E4", TranslationKey(0x040C, 0x04E4));

  MemoryShellObjects objects;
  MemoryShellObjects::VersionResource resource;
  resource.language = 0x040C;
  resource.code_page = 0x04E4;
  // Strings are looked up by their full path, which includes the resource's own translation key.
  // The entry under "040904B0" is not the resource's translation, so Comments falls back to the
  // default.
  resource.strings["\\StringFileInfo\\040C04E4\\CompanyName"] = "Maker";
  resource.strings["\\StringFileInfo\\040C04E4\\ProductVersion"] = "1.2.3";
  resource.strings["\\StringFileInfo\\040904B0\\Comments"] = "wrong translation";
  objects.PlantVersion("C:\\A.EXE", resource);
  // The query path is lower case and the resource was planted under "C:\A.EXE", yet the strings
  // are found.
  const TINternalInfo info = GetFileDetails(&objects, "c:\\a.exe", "Unknown");
  EXPECT_EQ("Maker", info.company_name);
  EXPECT_EQ("1.2.3", info.product_version);
  EXPECT_EQ("Unknown", info.comments);
  EXPECT_EQ("Unknown", info.legal_trademarks);

  // Without a translation no string is looked up, so every field takes the default, exactly as for
  // a path with no resource at all.
  resource.has_translation = false;
  objects.PlantVersion("C:\\B.EXE", resource);
  for (const char* path : {"C:\\B.EXE", "C:\\NONE.EXE"}) {
    const TINternalInfo none = GetFileDetails(&objects, path, "Inconnu");
    EXPECT_EQ("Inconnu", none.company_name);
    EXPECT_EQ("Inconnu", none.product_version);
    EXPECT_EQ("Inconnu", none.comments);
  }
}

}  // namespace
}  // namespace trellium
