// The window-less flow of deleted file recovery on drive D:, natively on the in-memory machine
// and under Wine on the real services reading the raw device: Find (volume checks, MFT, search),
// select a folder, restore the ticked files, and compare them with the oracle. Also the platform
// services the flow rests on, case by case on both machines.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture_drive.h"
#include "oracle.h"
#include "platform/file_system.h"
#include "platform/raw_volume.h"
#include "platform/system_services.h"
#include "support/test_machine.h"
#include "unerase/deleted_file_recovery.h"
#include "unerase/output_names.h"

namespace trellium {
namespace {

// Each test gets a new machine whose drive D: must be the fixture volume. A failed check ends the
// test in SetUp, before any test body runs.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = TestMachine::Create();
    ASSERT_TRUE(PrepareFixtureDrive(*machine_)) << "drive D: is not the fixture volume";
    platform_ = machine_->platform();
  }
  std::unique_ptr<TestMachine> machine_;
  Platform platform_;
};

TEST_F(FlowTest, RawVolumeReadsTheDeviceAndNamesItsFileSystem) {
  EXPECT_EQ(platform_.raw_volume->FileSystemName('D'), "NTFS");
  char boot[512];
  // Bytes 3 to 10 of the boot sector hold the eight-character, space-padded file-system name.
  ASSERT_TRUE(platform_.raw_volume->Read('D', 0, sizeof(boot), boot));
  EXPECT_EQ(std::string(boot + 3, 8), "NTFS    ");
  char sector[512];
  // The record at byte 16384 is expected to begin with the MFT record signature "FILE".
  ASSERT_TRUE(platform_.raw_volume->Read('D', 16384, sizeof(sector), sector)) << "the MFT";
  EXPECT_EQ(std::string(sector, 4), "FILE");
  // The image holds 32 MiB: a read reaching past its end fails.
  EXPECT_FALSE(platform_.raw_volume->Read('D', 32 * 1024 * 1024 - 256, 512, sector));
  EXPECT_FALSE(platform_.raw_volume->Read('Q', 0, 512, sector)) << "no such volume";
}

TEST_F(FlowTest, AppendWritesInPiecesAndFailsOnMissingFiles) {
  const std::string path = machine_->ScratchFolder() + "\\pieces.bin";
  ASSERT_TRUE(platform_.files->WriteWholeFile(path, std::string()));
  std::string error;
  ASSERT_TRUE(platform_.files->AppendToFile(path, "abc", 3, &error));
  // The NUL and the CR LF are passed with an explicit length, so the file must hold exactly six
  // bytes, with no truncation or newline translation.
  ASSERT_TRUE(platform_.files->AppendToFile(path, "\0\r\n", 3, &error));
  std::string bytes;
  ASSERT_TRUE(platform_.files->ReadWholeFile(path, &bytes));
  EXPECT_EQ(bytes, std::string("abc\0\r\n", 6));
  // Appending does not create a missing file: it fails and fills in an error message.
  EXPECT_FALSE(
      platform_.files->AppendToFile(machine_->ScratchFolder() + "\\missing.bin", "a", 1, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FlowTest, FileTimesBecomeLocalCalendarTimeAndUserFormats) {
  SystemServices& system = *platform_.system;
  CalendarTime time;
  // 2021-03-14 13:05:09 UTC; the test machines keep local time at UTC.
  ASSERT_TRUE(system.FileTimeToLocalCalendar(132602007090000000ull, &time));
  EXPECT_EQ(time.year, 2021);
  EXPECT_EQ(time.month, 3);
  EXPECT_EQ(time.day, 14);
  EXPECT_EQ(time.day_of_week, 0);
  EXPECT_EQ(time.hour, 13);
  EXPECT_EQ(time.minute, 5);
  EXPECT_EQ(time.second, 9);
  EXPECT_EQ(system.FormatShortDate(time), "3/14/2021");
  EXPECT_EQ(system.FormatLongTime(time), "1:05:09 PM");
  // FILETIME 0 is the start of 1601, a Monday: day_of_week 1, where Sunday is 0 as in the check
  // above.
  ASSERT_TRUE(system.FileTimeToLocalCalendar(0, &time));
  EXPECT_EQ(time.year, 1601);
  EXPECT_EQ(time.day_of_week, 1);
  // A value with the top bit set is out of range, so the conversion fails.
  EXPECT_FALSE(system.FileTimeToLocalCalendar(0x8000000000000000ull, &time));
  // Hour 0 formats as 12 AM in the 12-hour clock.
  time.hour = 0;
  EXPECT_EQ(system.FormatLongTime(time), "12:00:00 AM");
}

// Restores every file of one folder and compares each with the oracle.
void RestoreFolderAndCompare(DeletedFileRecovery& recovery, TestMachine& machine,
                             const std::string& folder, const std::string& output) {
  std::vector<TRestoreRow> rows;
  const std::vector<TListedFile> listed = recovery.ListFolder(folder);
  // Every listed row is ticked, so the whole folder is restored.
  for (const TListedFile& file : listed) rows.push_back({file.name, true});
  RunHooks hooks;
  const TRestoreResult result = recovery.RestoreFiles(folder, rows, output, hooks);
  EXPECT_TRUE(result.write_error.empty()) << result.write_error;
  const std::vector<OracleEntry> oracle = ReadOracle(kFlowVariant);
  const int64_t record_size = recovery.reader().record_size();
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(folder + listed[i].name);
    const std::string value = recovery.catalogue().Read(folder, listed[i].name);
    // The number before '#' is divided by the record size to get the record number: with 1024-byte
    // records, 75776 gives 74.
    const int64_t inode = std::stoll(value.substr(0, value.find('#'))) / record_size;
    // A record can have several oracle entries. The last non-folder one is kept, so a named stream
    // listed after the unnamed data is the one compared.
    const OracleEntry* expected = nullptr;
    for (const OracleEntry& entry : oracle) {
      if (entry.inode == inode && !entry.directory) expected = &entry;  // the last stream
    }
    ASSERT_NE(expected, nullptr);
    // Unsafe names are looked up under the fallback name built from the row index, which matches
    // the index the restore used for that row.
    const std::string name = IsSafeOutputName(listed[i].name)
                                 ? listed[i].name
                                 : FallbackOutputName(static_cast<int>(i), listed[i].name);
    std::string restored, wanted;
    ASSERT_TRUE(ReadOracleData(kFlowVariant, expected->address, &wanted));
    // When the oracle holds no bytes for a file, the restore must not create its output file.
    if (wanted.empty()) {
      EXPECT_FALSE(machine.platform().files->Exists(output + "\\" + name));
      continue;
    }
    ASSERT_TRUE(machine.platform().files->ReadWholeFile(output + "\\" + name, &restored));
    if (listed[i].name == "sparse.bin") wanted.resize(restored.size());  // up to the hole
    EXPECT_EQ(restored.size(), wanted.size());
    EXPECT_TRUE(restored == wanted) << "differs from the oracle";
  }
}

TEST_F(FlowTest, FindSelectAFolderAndRestoreTheTickedFiles) {
  DeletedFileRecovery recovery(platform_);
  // The volume must check out as ready before the search. The search fills the tree and catalogue
  // that ListFolder and RestoreFiles read.
  ASSERT_EQ(recovery.CheckVolume("D:"), TFindCheck::kReady);
  RunHooks hooks;
  ASSERT_TRUE(recovery.SearchDeletedFiles(hooks));

  // The tree as the window shows it; select Docs.
  const FolderTree& tree = recovery.tree();
  ASSERT_EQ(tree.roots().size(), 1u);
  EXPECT_EQ(tree.roots()[0]->text, "D:");
  const FolderNode* docs = nullptr;
  for (const auto& child : tree.roots()[0]->children) {
    if (child->text == "Docs") docs = child.get();
    // Every top-level folder must show picture 1, meaning it is absent from the live, empty D:
    // folder.
    EXPECT_EQ(child->picture, 1) << child->text << " does not exist on the empty D: folder";
  }
  ASSERT_NE(docs, nullptr);
  const std::string folder = NodeFolderPath(*docs);
  EXPECT_EQ(folder, "D:\\Docs\\");
  const std::vector<TListedFile> listed = recovery.ListFolder(folder);
  ASSERT_GE(listed.size(), 10u);
  // The first row has a fixed size and a creation time formatted in the machine's US short date
  // and long time.
  EXPECT_EQ(listed[0].name, "resident.txt");
  EXPECT_EQ(listed[0].size, "300");
  EXPECT_EQ(listed[0].created, "3/14/2021 1:05:18 PM");

  const std::string output = machine_->ScratchFolder() + "\\restored";
  ASSERT_TRUE(platform_.files->CreateFolders(output));
  RestoreFolderAndCompare(recovery, *machine_, folder, output);
  // The root folder is restored into the same output folder. The escape checks below show that no
  // restored name wrote outside it.
  RestoreFolderAndCompare(recovery, *machine_, "D:\\", output);
  // Nothing was written outside the output folder.
  EXPECT_FALSE(platform_.files->Exists(machine_->ScratchFolder() + "\\escape.txt"));
  EXPECT_FALSE(platform_.files->Exists("D:\\escape.txt"));
}

}  // namespace
}  // namespace trellium
