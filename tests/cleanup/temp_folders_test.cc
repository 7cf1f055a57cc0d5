// Folder resolution, the safety guard and the file rules of the cleaning walks.
#include "cleanup/temp_folders.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "cleanup/clean_walk.h"
#include "platform/memory/memory_machine.h"

namespace trellium {
namespace {

TEST(DelPercentTest, UpperCasesAndPutsTheTwoFoldersIn) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"c:\\temp", "C:\\TEMP"},
      {"%SystemRoot%\\Temp", "C:\\WINDOWS\\TEMP"},
      {"%userprofile%\\Local Settings\\Temp", "C:\\DOCS\\USER\\LOCAL SETTINGS\\TEMP"},
      // Without the backslash after it, a placeholder stays.
      {"%SYSTEMROOT%", "%SYSTEMROOT%"},
      {"%TEMPDIR%\\x", "%TEMPDIR%\\X"},
      {"%SYSTEMROOT%\\a;%SYSTEMROOT%\\b", "C:\\WINDOWS\\A;C:\\WINDOWS\\B"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, DelPercent(c.value, "C:\\WINDOWS\\", "C:\\DOCS\\USER\\")) << c.value;
  }
}

// Only the last character is checked, so an empty path gets no backslash.
TEST(WithTrailingBackslashTest, AddsOnlyWhenMissingAndKeepsEmptyEmpty) {
  EXPECT_EQ("C:\\A\\", WithTrailingBackslash("C:\\A"));
  EXPECT_EQ("C:\\A\\", WithTrailingBackslash("C:\\A\\"));
  EXPECT_EQ("", WithTrailingBackslash(""));
}

TEST(IsSafeToEmptyTest, RefusesRootsSystemAndProfileFoldersAndWhatHoldsThem) {
  const std::vector<std::string> kept = {"C:\\WINDOWS\\", "C:\\DOCUMENTS AND SETTINGS\\USER\\"};
  struct Case {
    const char* folder;
    bool safe;
  } cases[] = {
      {"C:\\WINDOWS\\TEMP\\", true},
      {"C:\\Documents and Settings\\User\\Local Settings\\Temp\\", true},
      {"D:\\Cache\\", true},
      {"c:\\temp", true},
      {"C:\\", false},
      {"C:", false},
      {"", false},
      {"\\", false},
      {"TEMP\\", false},
      {"\\\\server\\share\\temp\\", false},
      {"C:\\windows\\", false},
      {"C:\\Documents and Settings\\", false},
      {"C:\\DOCUMENTS AND SETTINGS\\USER", false},
      {"C:\\TEMP\\..\\", false},
      {"C:\\TEMP\\.\\", false},
      {"C:\\WIN\\", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.safe, IsSafeToEmpty(c.folder, kept)) << c.folder;
}

TEST(IsLeftoverFileTest, MatchesTheFiveExtensionsAndNothingElse) {
  constexpr uint32_t kArchive = file_attr::kArchive;
  struct Case {
    const char* name;
    const char* path;
    uint32_t attributes;
    bool removed;
  } cases[] = {
      {"a.tmp", "C:\\X\\a.tmp", kArchive, true},
      {"b.BAK", "C:\\X\\b.BAK", kArchive, true},
      {"c.$$$", "C:\\X\\c.$$$", kArchive, true},
      {"d.old", "C:\\X\\d.old", kArchive, true},
      {"e.gid", "C:\\X\\e.gid", kArchive, true},
      {"ro.tmp", "C:\\X\\ro.tmp", file_attr::kReadOnly, true},
      {"hidden.tmp", "C:\\X\\hidden.tmp", kArchive | file_attr::kHidden, true},
      // Three characters across a semicolon of the list match too.
      {"k.P;B", "C:\\X\\k.P;B", kArchive, true},
      {"f.temp", "C:\\X\\f.temp", kArchive, false},
      {"g.tm", "C:\\X\\g.tm", kArchive, false},
      {"tmp", "C:\\X\\tmp", kArchive, false},
      {"a.tmp.txt", "C:\\X\\a.tmp.txt", kArchive, false},
      {"Data.bak", "C:\\X\\Data.bak", kArchive, false},
      {"custom.BAK", "C:\\X\\custom.BAK", kArchive, false},
      {"OPA11.bak", "C:\\X\\OPA11.bak", kArchive, false},
      {"a.tmp", "C:\\X\\a.tmp", file_attr::kReadOnly | kArchive, false},
      {"a.tmp", "C:\\Recycled\\a.tmp", kArchive, false},
      {"a.tmp", "C:\\$Recycle.Bin\\S-1\\a.tmp", kArchive, false},
      {"a.tmp", "C:\\my recyclers\\a.tmp", kArchive, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.removed, clean_walk::IsLeftoverFile(c.name, c.path, c.attributes))
        << c.path << " " << c.attributes;
  }
}

// A folder is entered only if it is a directory, is not a reparse point, and is not "." or "..".
// Hidden directories are still entered.
TEST(EntersFolderTest, DirectoriesButNotLinksOrDots) {
  EXPECT_TRUE(clean_walk::EntersFolder({"sub", file_attr::kDirectory, 0}));
  EXPECT_TRUE(clean_walk::EntersFolder({"sub", file_attr::kDirectory | file_attr::kHidden, 0}));
  EXPECT_FALSE(
      clean_walk::EntersFolder({"link", file_attr::kDirectory | file_attr::kReparsePoint, 0}));
  EXPECT_FALSE(clean_walk::EntersFolder({".", file_attr::kDirectory, 0}));
  EXPECT_FALSE(clean_walk::EntersFolder({"..", file_attr::kDirectory, 0}));
  EXPECT_FALSE(clean_walk::EntersFolder({"a.tmp", file_attr::kArchive, 0}));
}

class ResolveTempFileFoldersTest : public ::testing::Test {
 protected:
  // Creates the key when it is missing and stores the text with an explicit trailing NUL, as
  // registry string data carries one.
  void Put(RootKey root, const std::string& key, const std::string& name, const std::string& text,
           uint32_t type = reg_type::kString) {
    KeyHandle handle;
    bool created;
    ASSERT_EQ(reg_status::kOk,
              machine_.registry.CreateKey(root, key, reg_access::kAllAccess, &handle, &created));
    machine_.registry.SetValue(handle, name, type, text + std::string(1, '\0'));
    machine_.registry.CloseKey(handle);
  }
  MemoryMachine machine_;
};

TEST_F(ResolveTempFileFoldersTest, ResolvesEveryFolderAsTheWindowDoes) {
  machine_.system.windows_folder = "C:\\Windows";
  machine_.system.environment = {{"TMP", "%USERPROFILE%\\Local Settings\\Temp"},
                                 {"temp", "%SystemRoot%\\TEMP\\"}};
  Put(RootKey::CurrentUser, kShellFoldersKey, "Local Settings",
      "C:\\Documents and Settings\\User\\Local Settings");
  Put(RootKey::CurrentUser, kShellFoldersKey, "Cache", "C:\\Cache");
  Put(RootKey::CurrentUser, kShellFoldersKey, "Recent", "C:\\Documents and Settings\\User\\Recent",
      reg_type::kExpandString);
  const TempFileFolders folders = ResolveTempFileFolders(machine_.platform());
  EXPECT_EQ("C:\\Windows\\", folders.windows);
  EXPECT_EQ("C:\\DOCUMENTS AND SETTINGS\\USER\\", folders.user);
  EXPECT_EQ("C:\\DOCUMENTS AND SETTINGS\\USER\\LOCAL SETTINGS\\TEMP\\", folders.temp1);
  EXPECT_EQ("C:\\Windows\\TEMP\\", folders.temp2);
  EXPECT_EQ("C:\\CACHE\\", folders.cache);
  EXPECT_EQ("C:\\DOCUMENTS AND SETTINGS\\USER\\RECENT\\", folders.recent);
}

// A Cache value of just "C:\" is rejected, so the machine-wide Directory value is used,
// upper-cased and given a trailing backslash.
TEST_F(ResolveTempFileFoldersTest, ShortCacheTextFallsBackToTheMachineCachePath) {
  Put(RootKey::CurrentUser, kShellFoldersKey, "Cache", "C:\\");
  Put(RootKey::LocalMachine, kCachePathsKey, "Directory", "d:\\ie cache");
  RegistryAccess registry(&machine_.registry);
  EXPECT_EQ("D:\\IE CACHE\\", ResolveCacheFolder(registry));
}

// With no Windows folder, environment or shell folder values, each resolved folder stays empty
// rather than becoming a bare backslash.
TEST_F(ResolveTempFileFoldersTest, MissingValuesLeaveFoldersAbsent) {
  machine_.system.windows_folder = "";
  const TempFileFolders folders = ResolveTempFileFolders(machine_.platform());
  EXPECT_EQ("", folders.windows);
  EXPECT_EQ("", folders.user);
  EXPECT_EQ("", folders.temp1);
  EXPECT_EQ("", folders.cache);
  EXPECT_EQ("", folders.recent);
}

}  // namespace
}  // namespace trellium
