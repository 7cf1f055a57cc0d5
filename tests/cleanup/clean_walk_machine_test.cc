// The cleaning walks on both machines: natively on the in-memory one, under Wine on real files,
// the real Recycle Bin and the registry where Windows keeps deletions at restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "cleanup/clean_walk.h"
#include "cleanup/machine_extras.h"
#include "platform/file_system.h"
#include "platform/registry_service.h"
#include "platform/shell.h"
#include "support/test_machine.h"

namespace trellium {
namespace {

using ::testing::Test;

// Runs the walks on a scratch folder of the test machine. Each handled file goes into handled_ and
// adds its size to bytes_, and running_ decides whether a walk goes on.
class CleanWalkMachineTest : public Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    platform_ = machine_->platform();
    scratch_ = machine_->ScratchFolder() + "\\";
    host_.handle_messages = [this] { ++pumps_; };
    host_.running = [this] { return running_; };
    host_.handled = [this](const std::string& path, uint64_t size) {
      handled_.push_back(path);
      bytes_ += size;
    };
  }

  // A file with these bytes and attributes; folders are made as needed.
  void Make(const std::string& relative, uint32_t attributes = file_attr::kArchive,
            const std::string& bytes = "data") {
    // Folders up to the last backslash are created first; attributes are set after the write, so a
    // read-only file can still be written.
    const std::string path = scratch_ + relative;
    const size_t slash = path.rfind('\\');
    ASSERT_TRUE(platform_.files->CreateFolders(path.substr(0, slash)));
    ASSERT_TRUE(platform_.files->WriteWholeFile(path, bytes)) << path;
    ASSERT_TRUE(platform_.files->SetAttributes(path, attributes)) << path;
  }
  bool Exists(const std::string& relative) { return platform_.files->Exists(scratch_ + relative); }
  // A sorted copy, so the checks don't depend on the order the walk visits entries.
  std::vector<std::string> Handled() {
    std::vector<std::string> sorted = handled_;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
  // Makes every file writable again so the machine can remove the scratch folder.
  void TearDown() override {
    // Only files listed in read_only_ are reset; each test lists those it leaves read-only.
    for (const std::string& file : read_only_) {
      platform_.files->SetAttributes(scratch_ + file, file_attr::kArchive);
    }
  }

  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
  std::string scratch_;
  clean_walk::Host host_;
  bool running_ = true;
  int pumps_ = 0;
  std::vector<std::string> handled_;
  uint64_t bytes_ = 0;
  std::vector<std::string> read_only_;
};

// Only a file whose attributes are exactly read-only plus archive is kept; read-only plus hidden
// goes, Desktop.ini stays, and emptied folders are not removed.
TEST_F(CleanWalkMachineTest, CleanDirRecyclesFilesAndKeepsReadOnlyArchiveAndDesktopIni) {
  Make("temp\\a.tmp");
  Make("temp\\sub\\b.log");
  Make("temp\\kept.dat", file_attr::kReadOnly | file_attr::kArchive);
  Make("temp\\hidden.dat", file_attr::kReadOnly | file_attr::kHidden | file_attr::kArchive);
  Make("temp\\sub\\Desktop.ini", file_attr::kHidden | file_attr::kSystem | file_attr::kArchive);
  read_only_ = {"temp\\kept.dat"};

  clean_walk::CleanDir(platform_, host_, scratch_ + "temp\\", true);

  // A read-only file with other attributes goes like any other.
  EXPECT_EQ((std::vector<std::string>{scratch_ + "temp\\a.tmp", scratch_ + "temp\\hidden.dat",
                                      scratch_ + "temp\\sub\\b.log"}),
            Handled());
  EXPECT_FALSE(Exists("temp\\a.tmp"));
  EXPECT_FALSE(Exists("temp\\sub\\b.log"));
  EXPECT_TRUE(Exists("temp\\kept.dat"));
  EXPECT_FALSE(Exists("temp\\hidden.dat"));
  EXPECT_TRUE(Exists("temp\\sub\\Desktop.ini"));
  EXPECT_TRUE(Exists("temp\\sub\\"));
  // What went to the Recycle Bin can be found there.
  const std::vector<std::string> bin = RecycledPaths(*machine_);
  for (const char* file : {"temp\\a.tmp", "temp\\hidden.dat", "temp\\sub\\b.log"}) {
    EXPECT_NE(bin.end(), std::find(bin.begin(), bin.end(), scratch_ + file)) << file;
  }
}

// Recycled: .tmp, .bak in any case, .$$$, .old and .gid. Kept: .temp and .tm, Data.bak and
// Custom.bak despite their extension, anything under a Recycled folder, and a read-only .tmp.
TEST_F(CleanWalkMachineTest, CleanDriveRecyclesOnlyLeftoverFiles) {
  for (const char* name : {"a.tmp", "b.BAK", "c.$$$", "d.old", "sub\\e.gid", "f.temp", "g.tm",
                           "Data.bak", "Recycled\\x.tmp", "sub\\Custom.bak"}) {
    Make(std::string("drive\\") + name);
  }
  Make("drive\\ro.tmp", file_attr::kReadOnly | file_attr::kArchive);
  read_only_ = {"drive\\ro.tmp"};

  clean_walk::CleanDrive(platform_, host_, scratch_ + "drive\\");

  std::vector<std::string> expected;
  for (const char* name : {"a.tmp", "b.BAK", "c.$$$", "d.old", "sub\\e.gid"}) {
    expected.push_back(scratch_ + "drive\\" + name);
    EXPECT_FALSE(Exists(std::string("drive\\") + name)) << name;
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, Handled());
  for (const char* name :
       {"f.temp", "g.tm", "Data.bak", "Recycled\\x.tmp", "sub\\Custom.bak", "ro.tmp"}) {
    EXPECT_TRUE(Exists(std::string("drive\\") + name)) << name;
  }
}

// A cache file held open can't be recycled, yet it is still reported with its size, giving 1000
// plus 500 bytes. It stays on disk and is queued for deletion at restart.
TEST_F(CleanWalkMachineTest, LockedIndexFileIsListedAndScheduledForRestart) {
  Make("cache\\index.dat", file_attr::kArchive, std::string(1000, 'i'));
  Make("cache\\page.htm", file_attr::kArchive, std::string(500, 'p'));
  const std::string index = scratch_ + "cache\\index.dat";
  auto held = HoldOpen(*machine_, index);

  KeyHandle key = 0;
  bool created = false;
  RegistryService& registry = *platform_.registry;
  // Reads the current restart list first, so the test can put it back at the end.
  ASSERT_EQ(reg_status::kOk, registry.CreateKey(RootKey::LocalMachine, kSessionManagerKey,
                                                reg_access::kAllAccess, &key, &created));
  uint32_t type = 0;
  std::string before;
  const bool had_list =
      registry.QueryValue(key, kPendingFileRenameValue, &type, &before) == reg_status::kOk;

  clean_walk::CleanCache(platform_, host_, scratch_ + "cache\\");

  EXPECT_EQ((std::vector<std::string>{index, scratch_ + "cache\\page.htm"}), Handled());
  EXPECT_EQ(1500u, bytes_);
  EXPECT_TRUE(Exists("cache\\index.dat"));
  EXPECT_FALSE(Exists("cache\\page.htm"));
  std::string list;
  ASSERT_EQ(reg_status::kOk, registry.QueryValue(key, kPendingFileRenameValue, &type, &list));
  EXPECT_EQ(reg_type::kMultiString, type);
  // The source, an empty target, and the list's own terminator.
  const std::string entry = "\\??\\" + index + std::string(2, '\0');
  EXPECT_NE(std::string::npos, list.find(entry));
  // The whole multi-string value ends in a NUL of its own.
  EXPECT_EQ(std::string(1, '\0'), list.substr(list.size() - 1));

  // Leave the machine's restart list as it was.
  if (had_list) {
    registry.SetValue(key, kPendingFileRenameValue, type, before);
  } else {
    registry.DeleteValue(key, kPendingFileRenameValue);
  }
  registry.CloseKey(key);
  held.reset();
}

// DeleteAtRestart records a path even when the file does not exist, and a second call adds to the
// list instead of replacing it.
TEST_F(CleanWalkMachineTest, DeleteAtRestartRecordsAMissingFileToo) {
  const std::string path = scratch_ + "gone.dat";
  KeyHandle key = 0;
  bool created = false;
  RegistryService& registry = *platform_.registry;
  ASSERT_EQ(reg_status::kOk, registry.CreateKey(RootKey::LocalMachine, kSessionManagerKey,
                                                reg_access::kAllAccess, &key, &created));
  uint32_t type = 0;
  std::string before;
  const bool had_list =
      registry.QueryValue(key, kPendingFileRenameValue, &type, &before) == reg_status::kOk;
  // Empties the list, so it ends up holding exactly the two entries written below.
  registry.DeleteValue(key, kPendingFileRenameValue);

  EXPECT_TRUE(platform_.files->DeleteAtRestart(path));
  EXPECT_TRUE(platform_.files->DeleteAtRestart(path + "2"));
  std::string list;
  ASSERT_EQ(reg_status::kOk, registry.QueryValue(key, kPendingFileRenameValue, &type, &list));
  std::string expected =
      "\\??\\" + path + std::string(2, '\0') + "\\??\\" + path + "2" + std::string(3, '\0');
  EXPECT_EQ(expected, list);

  if (had_list) {
    registry.SetValue(key, kPendingFileRenameValue, type, before);
  } else {
    registry.DeleteValue(key, kPendingFileRenameValue);
  }
  registry.CloseKey(key);
}

TEST_F(CleanWalkMachineTest, WalksNeverEnterAFolderThatLinksOutside) {
  const std::string folder = FolderWithOutsideLink(*machine_);
  // An empty folder name means the machine made no link, so there is nothing to check.
  if (folder.empty()) GTEST_SKIP() << "run by the test driver that makes the link";
  // The link shows as a folder that is a reparse point.
  bool listed = false;
  for (const FoundFile& entry : platform_.files->List(folder, "*.*")) {
    if (entry.name != "outside") continue;
    listed = true;
    EXPECT_EQ(file_attr::kDirectory | file_attr::kReparsePoint,
              entry.attributes & (file_attr::kDirectory | file_attr::kReparsePoint));
  }
  ASSERT_TRUE(listed);
  ASSERT_TRUE(platform_.files->Exists(folder + "outside\\keep.bak"));

  // inside.tmp is recycled by the first walk, so it appears once in the unsorted list and the
  // later walks find nothing more. Nothing behind the link is touched by any walk.
  clean_walk::CleanDrive(platform_, host_, folder);
  clean_walk::CleanDir(platform_, host_, folder, true);
  clean_walk::CleanCache(platform_, host_, folder);

  EXPECT_EQ((std::vector<std::string>{folder + "inside.tmp"}), handled_);
  EXPECT_TRUE(platform_.files->Exists(folder + "outside\\keep.tmp"));
  EXPECT_TRUE(platform_.files->Exists(folder + "outside\\keep.bak"));
}

TEST_F(CleanWalkMachineTest, CopyKeepsOrReplacesTheTargetAsAsked) {
  Make("from\\Inbox.dbx", file_attr::kArchive, "new");
  Make("to\\Inbox.dbx", file_attr::kArchive, "old");
  FileSystem& files = *platform_.files;
  // Without permission to replace, an existing target makes Copy fail and keeps the old bytes.
  EXPECT_FALSE(files.Copy(scratch_ + "from\\Inbox.dbx", scratch_ + "to\\Inbox.dbx", false));
  std::string bytes;
  ASSERT_TRUE(files.ReadWholeFile(scratch_ + "to\\Inbox.dbx", &bytes));
  EXPECT_EQ("old", bytes);
  EXPECT_TRUE(files.Copy(scratch_ + "from\\Inbox.dbx", scratch_ + "to\\Inbox.dbx", true));
  ASSERT_TRUE(files.ReadWholeFile(scratch_ + "to\\Inbox.dbx", &bytes));
  EXPECT_EQ("new", bytes);
  // A file copied onto itself is refused and left whole.
  EXPECT_FALSE(files.Copy(scratch_ + "to\\Inbox.dbx", scratch_ + "TO\\inbox.dbx", true));
  ASSERT_TRUE(files.ReadWholeFile(scratch_ + "to\\Inbox.dbx", &bytes));
  EXPECT_EQ("new", bytes);
  // A missing source and a missing target folder both make Copy fail.
  EXPECT_FALSE(files.Copy(scratch_ + "from\\none.dbx", scratch_ + "to\\none.dbx", true));
  EXPECT_FALSE(files.Copy(scratch_ + "from\\Inbox.dbx", scratch_ + "nowhere\\Inbox.dbx", true));
}

TEST_F(CleanWalkMachineTest, RecycleRefusesMissingAndHeldFiles) {
  Make("bin\\held.tmp");
  auto held = HoldOpen(*machine_, scratch_ + "bin\\held.tmp");
  // RecycleFile fails on a missing file and on one held open; once the handle is released the same
  // file goes.
  EXPECT_FALSE(platform_.shell->RecycleFile(scratch_ + "bin\\missing.tmp"));
  EXPECT_FALSE(platform_.shell->RecycleFile(scratch_ + "bin\\held.tmp"));
  EXPECT_TRUE(Exists("bin\\held.tmp"));
  held.reset();
  EXPECT_TRUE(platform_.shell->RecycleFile(scratch_ + "bin\\held.tmp"));
  EXPECT_FALSE(Exists("bin\\held.tmp"));
}

TEST_F(CleanWalkMachineTest, WithoutARecycleBinFilesAreKeptNotDeleted) {
  if (!RecycleBinAbsent(*machine_)) GTEST_SKIP() << "run by the test driver without a trash";
  Make("nobin\\a.tmp");
  Make("nobin\\b.bak");
  EXPECT_FALSE(platform_.shell->RecycleFile(scratch_ + "nobin\\a.tmp"));
  // CleanDrive still reports both files even though the bin refused them, and both files stay on
  // disk.
  clean_walk::CleanDrive(platform_, host_, scratch_ + "nobin\\");
  // Attempted and listed, but nothing is lost that the bin could not take.
  EXPECT_EQ((std::vector<std::string>{scratch_ + "nobin\\a.tmp", scratch_ + "nobin\\b.bak"}),
            Handled());
  EXPECT_TRUE(Exists("nobin\\a.tmp"));
  EXPECT_TRUE(Exists("nobin\\b.bak"));
}

TEST_F(CleanWalkMachineTest, StopEndsEveryLevelAtItsNextEntry) {
  Make("stop\\a\\1.tmp");
  Make("stop\\a\\2.tmp");
  Make("stop\\b\\3.tmp");
  // Clears running_ at the first handled file, so the walk must stop before handling another, in
  // this folder and in its parents alike.
  host_.handled = [this](const std::string& path, uint64_t) {
    handled_.push_back(path);
    running_ = false;  // the user stopped after the first file
  };
  clean_walk::CleanDir(platform_, host_, scratch_ + "stop\\", false);
  EXPECT_EQ(1u, handled_.size());
}

}  // namespace
}  // namespace trellium
