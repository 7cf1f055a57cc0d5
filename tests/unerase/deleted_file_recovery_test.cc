// The catalogue, the folder tree, listing, preview and restore, on a libntfs-3g volume mapped as
// D: of the in-memory machine.
#include <gtest/gtest.h>

#include "oracle.h"
#include "unerase/output_names.h"
#include "volume_fixture.h"

namespace trellium {
namespace {

// Write matches folder and name without regard to case. A repeated key replaces the value but
// keeps the entry's first position and first spelling, so "dup.txt" stays at index 0 holding
// "3#222#c", and the "d:\docs\" write joins the "D:\Docs\" folder.
TEST(CatalogueTest, KeysIgnoreCaseAndKeepTheirFirstPlace) {
  // The code page supplies the upper-case mapping that the comparison uses.
  MemoryCodePage code_page;
  DeletedCatalogue catalogue(&code_page);
  catalogue.Write("D:\\Docs\\", "dup.txt", "1#111#a");
  catalogue.Write("D:\\Docs\\", "other.txt", "2#5#b");
  catalogue.Write("d:\\docs\\", "DUP.TXT", "3#222#c");
  catalogue.Write("D:\\Caf\xE9\\", "x", "4#1#d");
  ASSERT_EQ(catalogue.folders().size(), 2u);
  EXPECT_EQ(catalogue.folders()[0].path, "D:\\Docs\\");
  const auto& entries = catalogue.folders()[0].entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "dup.txt");
  EXPECT_EQ(entries[0].value, "3#222#c");
  EXPECT_EQ(catalogue.Read("D:\\CAF\xC9\\", "X"), "4#1#d");  // the locale's upper case
  EXPECT_EQ(catalogue.Read("D:\\Docs\\", "missing"), "");
  // Three distinct keys: dup.txt, other.txt and x.
  EXPECT_EQ(catalogue.entry_count(), 3u);
}

// AddToTreeView adds one node per path component. Picture 0 marks a folder that exists on disk
// when the node is added, picture 1 one that does not.
TEST(FolderTreeTest, NodesPerComponentPicturesFromTheDiskNow) {
  MemoryFileSystem files;
  files.CreateFolders("D:\\Docs\\Old");
  FolderTree tree;
  AddToTreeView(&tree, "D:\\", files);
  EXPECT_TRUE(tree.empty()) << "a drive root adds no node";
  AddToTreeView(&tree, "D:\\Docs\\Old\\", files);
  AddToTreeView(&tree, "D:\\Docs\\Gone\\", files);
  // Neither Gone nor Trash exists on disk, so both get picture 1.
  AddToTreeView(&tree, "D:\\Trash\\", files);
  ASSERT_EQ(tree.roots().size(), 1u);
  const FolderNode& drive = *tree.roots()[0];
  EXPECT_EQ(drive.text, "D:");
  ASSERT_EQ(drive.children.size(), 2u);
  const FolderNode& docs = *drive.children[0];
  EXPECT_EQ(docs.picture, 0);
  ASSERT_EQ(docs.children.size(), 2u);
  EXPECT_EQ(docs.children[0]->text, "Old");
  EXPECT_EQ(docs.children[0]->picture, 0);
  EXPECT_EQ(docs.children[1]->picture, 1);
  EXPECT_EQ(drive.children[1]->picture, 1);
  // NodeFolderPath rebuilds a node's path from the drive down, always with a trailing backslash,
  // even for the drive node.
  EXPECT_EQ(NodeFolderPath(*docs.children[1]), "D:\\Docs\\Gone\\");
  EXPECT_EQ(NodeFolderPath(drive), "D:\\");
}

TEST(OutputNameTest, NamesThatCouldLeaveTheFolderOrNameADeviceAreRefused) {
  struct Case {
    const char* name;
    bool safe;
    const char* fallback;  // for row 7
  };
  // The fallback is "File " plus the row number. It keeps an ordinary extension ("a/b.doc" gives
  // "File 7.doc") but drops one after a colon or a trailing dot ("x.t:xt" and "trailing." give
  // "File 7"). COM10 passes where COM1 is refused.
  const Case cases[] = {
      {"report.txt", true, "File 7.txt"},
      {"Café.txt", true, "File 7.txt"},
      {"..\\..\\escape.txt", false, "File 7.txt"},
      {"a/b.doc", false, "File 7.doc"},
      {"..", false, "File 7"},
      {".", false, "File 7"},
      {"trailing.", false, "File 7"},
      {"blank ", false, "File 7"},
      {"CON", false, "File 7"},
      {"con.txt", false, "File 7.txt"},
      {"NUL .txt", false, "File 7.txt"},
      {"COM1", false, "File 7"},
      {"lpt9.log", false, "File 7.log"},
      {"COM\xB9", false, "File 7"},
      {"CONIN$", false, "File 7"},
      {"COM10", true, "File 7"},
      {"stream:name", false, "File 7"},
      {"what?.txt", false, "File 7.txt"},
      {"x.t:xt", false, "File 7"},
      {"tab\there", false, "File 7"},
      {"", false, "File 7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSafeOutputName(c.name), c.safe) << c.name;
    EXPECT_EQ(FallbackOutputName(7, c.name), c.fallback) << c.name;
  }
  // A 256-character name is refused.
  EXPECT_FALSE(IsSafeOutputName(std::string(256, 'a')));
  // A backslash is added only when the folder does not already end with one.
  EXPECT_EQ(JoinOutputPath("C:\\", "a"), "C:\\a");
  EXPECT_EQ(JoinOutputPath("C:\\out", "a"), "C:\\out\\a");
}

// Hooks that record progress and can stop after a number of pumps.
class CountingHooks : public RunHooks {
 public:
  // Once stop_after pumps have happened, Running() answers false; a stop_after of 0 never stops.
  void Pump() override {
    ++pumps;
    if (stop_after > 0 && pumps >= stop_after) running = false;
  }
  bool Running() override { return running; }
  // Keeps every percent reported, in order, so tests can compare the whole sequence.
  void ShowProgress(int percent) override { progress.push_back(percent); }
  int pumps = 0;
  int stop_after = 0;
  bool running = true;
  std::vector<int> progress;
};

// SetUp searches the fixture volume before each test. Rows gives one unticked row per listed file,
// in listing order, so a row's index is the number used in fallback names.
class RecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(volume_.Search()); }
  DeletedFileRecovery& recovery() { return *volume_.recovery; }
  MemoryFileSystem& files() { return volume_.machine.files; }
  std::vector<TRestoreRow> Rows(const std::string& folder) {
    std::vector<TRestoreRow> rows;
    for (const TListedFile& file : recovery().ListFolder(folder)) rows.push_back({file.name});
    return rows;
  }
  // Rows are matched by exact name; a name that is not listed records a failure and gives -1.
  int RowOf(const std::vector<TRestoreRow>& rows, const std::string& name) {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].name == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << name << " not listed";
    return -1;
  }
  std::string Oracle(const std::string& address) {
    std::string bytes;
    EXPECT_TRUE(ReadOracleData("v512_4096", address, &bytes)) << address;
    return bytes;
  }
  // The oracle's address of a path on the volume.
  std::string Address(const std::string& fls_path) {
    for (const OracleEntry& entry : ReadOracle("v512_4096")) {
      if (entry.path == fls_path) return entry.address;
    }
    ADD_FAILURE() << fls_path;
    return "";
  }
  std::string Restored(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(files().ReadWholeFile(path, &bytes)) << path;
    return bytes;
  }

  // hooks_ never stops a run, because stop_after stays 0.
  TestVolume volume_{FixtureImagePath("v512_4096")};
  CountingHooks hooks_;
};

TEST_F(RecoveryTest, TreeAndListShowTheCatalogue) {
  const FolderTree& tree = recovery().tree();
  ASSERT_EQ(tree.roots().size(), 1u);
  std::vector<std::string> top;
  for (const auto& child : tree.roots()[0]->children) top.push_back(child->text);
  // Files directly in the root add no node; every folder is gone from this empty D: folder.
  EXPECT_EQ(top, (std::vector<std::string>{"Folder 65", "LONGFO~1", "Docs", "Trash"}));
  const std::vector<TListedFile> root = recovery().ListFolder("D:\\");
  ASSERT_EQ(root.size(), 3u);
  EXPECT_EQ(root[0].name, "root-file.txt");
  EXPECT_EQ(root[0].size, "1234");
  EXPECT_EQ(root[0].created, "3/14/2021 1:05:21 PM");
  EXPECT_EQ(root[2].name, "Caf\xE9.txt");
  // A folder the catalogue does not hold lists nothing.
  EXPECT_TRUE(recovery().ListFolder("D:\\Nowhere\\").empty());
}

TEST_F(RecoveryTest, ResidentAndClusterCutFilesRestoreExactly) {
  std::vector<TRestoreRow> rows = Rows("D:\\Docs\\");
  rows[RowOf(rows, "resident.txt")].ticked = true;
  rows[RowOf(rows, "two-clusters.bin")].ticked = true;
  const TRestoreResult result = recovery().RestoreFiles("D:\\Docs\\", rows, "C:\\out", hooks_);
  EXPECT_EQ(result.files_created, 2);
  EXPECT_EQ(Restored("C:\\out\\resident.txt"), Oracle(Address("Docs/resident.txt")));
  EXPECT_EQ(Restored("C:\\out\\resident.txt").size(), 300u);
  // Two clusters of 4096 bytes, the second cut at the file size.
  EXPECT_EQ(Restored("C:\\out\\two-clusters.bin").size(), 5000u);
  EXPECT_EQ(Restored("C:\\out\\two-clusters.bin"), Oracle(Address("Docs/two-clusters.bin")));
}

TEST_F(RecoveryTest, FallbackNamesExistingFilesAndEmptyFiles) {
  // report.txt already exists in the output folder; the later restore of Docs\Old replaces it.
  files().AddFile("C:\\out\\report.txt", "old contents");
  files().AddFile("C:\\out\\keep.bin", "locked");
  std::vector<TRestoreRow> rows = Rows("D:\\Docs\\");
  for (const char* name : {"CON.txt", "empty.txt", "frag-a.bin"})
    rows[RowOf(rows, name)].ticked = true;
  const int con = RowOf(rows, "CON.txt");
  recovery().RestoreFiles("D:\\Docs\\", rows, "C:\\out", hooks_);
  // CON.txt is refused as a name, so it is written as "File <row>.txt", with its row index in the
  // listing.
  EXPECT_EQ(Restored("C:\\out\\File " + std::to_string(con) + ".txt"),
            Oracle(Address("Docs/CON.txt")));
  EXPECT_FALSE(files().Exists("C:\\out\\CON.txt"));
  EXPECT_FALSE(files().Exists("C:\\out\\empty.txt")) << "a 0-byte file creates nothing";
  EXPECT_EQ(Restored("C:\\out\\frag-a.bin"), Oracle(Address("Docs/frag-a.bin")));

  // A name the output folder refuses (a locked file of that name) takes the fallback too; an
  // existing file of the same name is replaced.
  std::vector<TRestoreRow> old_rows = Rows("D:\\Docs\\Old\\");
  // The first row of Docs\Old is the report.txt checked below.
  old_rows[0].ticked = true;
  recovery().RestoreFiles("D:\\Docs\\Old\\", old_rows, "C:\\out", hooks_);
  EXPECT_EQ(Restored("C:\\out\\report.txt"), Oracle(Address("Docs/Old/report.txt")));
  files().SetLocked("C:\\out\\report.txt", true);
  recovery().RestoreFiles("D:\\Docs\\Old\\", old_rows, "C:\\out", hooks_);
  // With report.txt locked, the fallback uses that row's index, 0.
  EXPECT_EQ(Restored("C:\\out\\File 0.txt"), Oracle(Address("Docs/Old/report.txt")));
}

TEST_F(RecoveryTest, NothingTickedRestoresTheSelectedRowAndTicksIt) {
  std::vector<TRestoreRow> rows = Rows("D:\\Docs\\");
  // The return value is the number of ticked rows. With no selection (-1) and nothing ticked,
  // nothing changes and 0 comes back.
  EXPECT_EQ(DeletedFileRecovery::TickSelectedIfNone(&rows, -1), 0);
  const int selected = RowOf(rows, "resident.txt");
  EXPECT_EQ(DeletedFileRecovery::TickSelectedIfNone(&rows, selected), 1);
  EXPECT_TRUE(rows[selected].ticked);
  // One row is already ticked, so the selection passed in (row 0) is not ticked as well.
  EXPECT_EQ(DeletedFileRecovery::TickSelectedIfNone(&rows, 0), 1) << "ticks are left alone";
  EXPECT_FALSE(rows[0].ticked && selected != 0);
}

TEST_F(RecoveryTest, ProgressCountsTickedRowsHandledBefore) {
  std::vector<TRestoreRow> rows = Rows("D:\\Docs\\");
  ASSERT_GE(rows.size(), 10u);
  rows[1].ticked = rows[4].ticked = rows[8].ticked = true;
  recovery().RestoreFiles("D:\\Docs\\", rows, "C:\\out", hooks_);
  // The percent is reported before each ticked row, as the rows handled so far out of 3: 0,
  // 1*100/3 = 33 and 2*100/3 = 66.
  EXPECT_EQ(hooks_.progress, (std::vector<int>{0, 33, 66}));
}

// Fails appends once a number of bytes were written, as a full disk does.
class FullDisk : public MemoryFileSystem {
 public:
  // An append that would pass capacity is refused as a whole, and written stays unchanged. The
  // default capacity, SIZE_MAX, stands for a disk that never fills.
  bool AppendToFile(const std::string& path, const char* data, size_t size,
                    std::string* error) override {
    // Keeps the largest single append asked for, whether or not it succeeded.
    largest_append = std::max(largest_append, size);
    if (written + size > capacity) {
      *error = "There is not enough space on the disk.";
      return false;
    }
    written += size;
    return MemoryFileSystem::AppendToFile(path, data, size, error);
  }
  size_t capacity = SIZE_MAX;
  size_t written = 0;
  size_t largest_append = 0;
};

TEST_F(RecoveryTest, AFailedWriteEndsTheRestoreWithTheSystemMessage) {
  FullDisk disk;
  disk.CreateFolders("C:\\out");
  // 70000 bytes is less than the Docs files together need, so some write fails partway through.
  disk.capacity = 70000;
  Platform platform = volume_.machine.platform();
  platform.files = &disk;
  DeletedFileRecovery recovery(platform);
  // CheckVolume looks for the drive on this recovery's file system, the full disk, where D: does
  // not exist until it is created.
  ASSERT_EQ(recovery.CheckVolume("D:"), TFindCheck::kDriveNotFound);  // D: is not on this disk
  disk.CreateFolders("D:\\");
  ASSERT_EQ(recovery.CheckVolume("D:"), TFindCheck::kReady);
  ASSERT_TRUE(recovery.SearchDeletedFiles(hooks_));
  std::vector<TRestoreRow> rows;
  for (const TListedFile& file : recovery.ListFolder("D:\\Docs\\"))
    rows.push_back({file.name, true});
  const TRestoreResult result = recovery.RestoreFiles("D:\\Docs\\", rows, "C:\\out", hooks_);
  EXPECT_EQ(result.write_error, "There is not enough space on the disk.");
  // The restore ends at the failed write instead of going on with the remaining rows.
  EXPECT_LT(result.files_created, static_cast<int>(rows.size()) - 1);
}

TEST_F(RecoveryTest, AStopClosesTheCurrentFileWithWhatWasWritten) {
  std::vector<TRestoreRow> rows = Rows("D:\\Docs\\");
  rows[RowOf(rows, "frag-a.bin")].ticked = true;
  rows[RowOf(rows, "two-clusters.bin")].ticked = true;
  // The user stops as soon as the fragmented file has its first piece.
  class StopOnceWritten : public RunHooks {
   public:
    explicit StopOnceWritten(MemoryFileSystem* files) : files_(files) {}
    // Polled during the restore: it reads the output file each time and reports a stop once
    // frag-a.bin exists with at least one byte.
    bool Running() override {
      std::string bytes;
      return !(files_->ReadWholeFile("C:\\out\\frag-a.bin", &bytes) && !bytes.empty());
    }

   private:
    MemoryFileSystem* files_;
  } stopper(&files());
  const TRestoreResult result = recovery().RestoreFiles("D:\\Docs\\", rows, "C:\\out", stopper);
  // The partial file is kept, and what it holds is a prefix of the full data.
  EXPECT_TRUE(result.stopped);
  const std::string part = Restored("C:\\out\\frag-a.bin");
  const std::string whole = Oracle(Address("Docs/frag-a.bin"));
  EXPECT_LT(part.size(), whole.size());
  EXPECT_EQ(part, whole.substr(0, part.size()));
}

TEST_F(RecoveryTest, PreviewShowsTextOrTheFirstClusterWithBlanksForControls) {
  std::string text;
  ASSERT_TRUE(recovery().PreviewText("D:\\Docs\\", "resident.txt", "300", &text));
  EXPECT_EQ(text.substr(0, 26), "Line 000001\r\nLine 000002\r\n");
  EXPECT_EQ(text, Oracle(Address("Docs/resident.txt")));

  ASSERT_TRUE(recovery().PreviewText("D:\\Docs\\Old\\", "report.txt", "20000", &text));
  // A file too large to preview whole shows only its first cluster. There the CR LF pairs become
  // two blanks, while the resident text above keeps them.
  EXPECT_EQ(text.size(), 4096u) << "one cluster";
  EXPECT_EQ(text.substr(0, 26), "Line 000001  Line 000002  ");

  // A size of "0", a size that is not a number, the value 3000000000, and a name missing from the
  // folder are each refused.
  EXPECT_FALSE(recovery().PreviewText("D:\\Docs\\", "empty.txt", "0", &text));
  EXPECT_FALSE(recovery().PreviewText("D:\\Docs\\", "resident.txt", "x", &text));
  EXPECT_FALSE(recovery().PreviewText("D:\\Docs\\", "resident.txt", "3000000000", &text));
  EXPECT_FALSE(recovery().PreviewText("D:\\Docs\\", "missing.txt", "300", &text));
}

TEST(SearchTest, StoppingKeepsWhatWasFoundAndProgressOnlyChanges) {
  TestVolume volume(FixtureImagePath("v512_4096"));
  ASSERT_EQ(volume.recovery->CheckVolume("D:"), TFindCheck::kReady);
  CountingHooks all;
  ASSERT_TRUE(volume.recovery->SearchDeletedFiles(all));
  // Every progress report is greater than the one before it.
  for (size_t i = 1; i < all.progress.size(); ++i) EXPECT_GT(all.progress[i], all.progress[i - 1]);
  const size_t everything = volume.recovery->catalogue().entry_count();

  CountingHooks stopping;
  // Stops at two thirds of the full run's pumps: if the full search pumped 300 times, this one
  // stops at 200.
  stopping.stop_after = all.pumps * 2 / 3;
  EXPECT_FALSE(volume.recovery->SearchDeletedFiles(stopping));
  // A stopped search returns false but keeps the entries found up to that point.
  EXPECT_GT(volume.recovery->catalogue().entry_count(), 0u);
  EXPECT_LT(volume.recovery->catalogue().entry_count(), everything);
}

TEST(SearchTest, VolumeChecksInOrder) {
  TestVolume volume(FixtureImagePath("v512_4096"));
  // The checks in order: no drive folder gives kDriveNotFound; a folder with no raw mapping gives
  // kNotNtfs; a mapping that names FAT32 gives kNotNtfs even over an NTFS image.
  EXPECT_EQ(volume.recovery->CheckVolume("E:"), TFindCheck::kDriveNotFound);
  volume.machine.files.CreateFolders("E:\\");
  EXPECT_EQ(volume.recovery->CheckVolume("E:"), TFindCheck::kNotNtfs);
  volume.machine.raw_volume.Map('E', FixtureImagePath("v512_4096"), "FAT32");
  EXPECT_EQ(volume.recovery->CheckVolume("E:"), TFindCheck::kNotNtfs);
  const std::string zeros = TempImagePath("zeros.img");
  WriteHostFile(zeros, std::string(65536, '\0'));
  volume.machine.raw_volume.Map('E', zeros);
  // Mapped without a file system name, an image of 65536 zero bytes gets past the file system
  // check and is refused at its boot sector.
  EXPECT_EQ(volume.recovery->CheckVolume("E:"), TFindCheck::kBootSectorDenied);
}

}  // namespace
}  // namespace trellium
