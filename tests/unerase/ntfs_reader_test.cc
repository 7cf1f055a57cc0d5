// The NTFS reader on byte buffers and on volumes made by libntfs-3g, including records and boot
// sectors changed into what a damaged or hostile volume could hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "unerase/ntfs_reader.h"
#include "volume_fixture.h"

namespace trellium {
namespace {

std::vector<TDecodedRun> DecodeAll(const std::vector<uint8_t>& bytes) {
  std::vector<TDecodedRun> runs;
  TDecodedRun run;
  int64_t position = 0, next = 0;
  while (DecodeRun(bytes.data(), position, static_cast<int64_t>(bytes.size()), &run, &next)) {
    runs.push_back(run);
    position = next;
  }
  return runs;
}

TEST(RunListTest, DecodesCountsAndSignedRelativeOffsets) {
  const std::vector<TDecodedRun> runs = DecodeAll({0x21, 0x18, 0x34, 0x56, 0x11, 0x08, 0xF0, 0x00});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].count, 24u);
  EXPECT_EQ(runs[0].offset, 22068);
  EXPECT_EQ(runs[1].count, 8u);
  EXPECT_EQ(runs[1].offset, -16);  // second run starts at 22052
}

TEST(RunListTest, EndsAtSparseRunsAndAtRunsThatDoNotFit) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t runs;
  };
  const Case cases[] = {
      {"header 01 (F = 0) after a run", {0x11, 0x04, 0x10, 0x01, 0x05, 0x11, 0x01, 0x01}, 1},
      {"header 10 (L = 0)", {0x10, 0x04, 0x11, 0x01, 0x01}, 0},
      {"count wider than 8 bytes", {0x19, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, 0},
      {"offset cut off by the end", {0x11, 0x04, 0x41, 0x01, 0x02}, 1},
      {"no end marker before the end", {0x11, 0x04, 0x10}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeAll(c.bytes).size(), c.runs) << c.what;
  }
}

TEST(RunListTest, OffsetsAreTwosComplementOfTheirWidth) {
  EXPECT_EQ(DecodeAll({0x41, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00})[0].offset, -1);
  EXPECT_EQ(DecodeAll({0x31, 0x01, 0x00, 0x00, 0x80, 0x00})[0].offset, -8388608);
  EXPECT_EQ(DecodeAll({0x31, 0x01, 0xFF, 0xFF, 0x7F, 0x00})[0].offset, 8388607);
}

TEST(RunListTest, CountsThatDoNotFitSigned32BitsCountAsZero) {
  EXPECT_EQ(RunCount32(0x7FFFFFFF), 0x7FFFFFFF);
  EXPECT_EQ(RunCount32(0x80000000u), 0);
  EXPECT_EQ(RunCount32(0x100000000ull), 0);
}

TEST(GeometryTest, BootSectorAndRecordSizeOfEachVariant) {
  struct Case {
    const char* variant;
    int32_t sector, cluster, record;
  };
  // With 4096-byte sectors the update sequence still counts 512-byte steps: 9 entries mean a
  // 4096-byte record, not 8 x 4096.
  const Case cases[] = {{"v512_512", 512, 512, 1024},
                        {"v512_4096", 512, 4096, 1024},
                        {"v512_65536", 512, 65536, 1024},
                        {"v4096_4096", 4096, 4096, 4096},
                        {"v4096_65536", 4096, 65536, 4096}};
  for (const Case& c : cases) {
    TestVolume volume(FixtureImagePath(c.variant));
    NtfsReader& reader = volume.recovery->reader();
    reader.SetDrive("D:");
    ASSERT_TRUE(reader.ReadBootSector()) << c.variant;
    EXPECT_EQ(reader.bytes_per_sector(), c.sector) << c.variant;
    EXPECT_EQ(reader.cluster_size(), c.cluster) << c.variant;
    ASSERT_TRUE(reader.ReadMFTRuns()) << c.variant;
    EXPECT_EQ(reader.record_size(), c.record) << c.variant;
    EXPECT_GE(reader.mft_bytes(), 64 * c.record) << c.variant;
  }
}

TEST(GeometryTest, SectorReadsStopAtTheVolumeEndWithoutTouchingTheDevice) {
  TestVolume volume(FixtureImagePath("v512_4096"));
  NtfsReader& reader = volume.recovery->reader();
  reader.SetDrive("D:");
  ASSERT_TRUE(reader.ReadBootSector());
  std::vector<uint8_t> sector(512, 0xAA);
  // mkntfs leaves the last sector of the device beyond the volume for the boot sector copy.
  EXPECT_TRUE(
      reader.ReadSectors(static_cast<uint32_t>(reader.total_sectors()), sector.data(), 512));
  const int calls = volume.machine.raw_volume.read_calls();
  std::fill(sector.begin(), sector.end(), 0xAA);
  EXPECT_FALSE(
      reader.ReadSectors(static_cast<uint32_t>(reader.total_sectors()) + 1, sector.data(), 512));
  EXPECT_EQ(volume.machine.raw_volume.read_calls(), calls);
  EXPECT_EQ(sector, std::vector<uint8_t>(512, 0)) << "a failed read leaves the buffer zero";
}

// A copy of a fixture image with its boot sector changed.
std::string ImageWithBootSector(const std::function<void(std::string*)>& change) {
  std::string image = ReadHostFile(FixtureImagePath("v512_4096"));
  change(&image);
  const std::string path = TempImagePath("boot.img");
  WriteHostFile(path, image);
  return path;
}

TEST(GeometryTest, MalformedBootSectorsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(std::string*)> change;
    TFindCheck verdict;
  };
  const Case cases[] = {
      {"bytes per sector 256", [](std::string* b) { Put16(b, 0x0B, 256); },
       TFindCheck::kBootSectorDenied},
      {"no sectors per cluster", [](std::string* b) { (*b)[0x0D] = 0; },
       TFindCheck::kBootSectorDenied},
      {"MFT at cluster 0", [](std::string* b) { Put64(b, 0x30, 0); },
       TFindCheck::kBootSectorDenied},
      {"2^31 sectors: every later read refused",
       [](std::string* b) { Put64(b, 0x28, 0x80000000ull); }, TFindCheck::kMftDenied},
      {"MFT cluster beyond 32 bits", [](std::string* b) { Put64(b, 0x30, 1ull << 40); },
       TFindCheck::kMftDenied},
      {"MFT cluster beyond the volume", [](std::string* b) { Put64(b, 0x30, 0x7FFFFFF0); },
       TFindCheck::kMftDenied},
  };
  for (const Case& c : cases) {
    TestVolume volume(ImageWithBootSector(c.change));
    EXPECT_EQ(volume.recovery->CheckVolume("D:"), c.verdict) << c.what;
  }
}

// The $MFT record (record 0) of a fixture image, and where its data attribute's run list lies.
struct MftRecordPatch {
  std::string image;
  size_t record = 0;    // offset of record 0 in the image file
  size_t run_list = 0;  // offset of the data attribute's run list in the image file
};

MftRecordPatch LocateMftRunList(const std::string& variant) {
  MftRecordPatch patch;
  patch.image = ReadHostFile(FixtureImagePath(variant));
  const std::string& b = patch.image;
  const uint64_t cluster = Get16(b, 0x0B) * static_cast<uint8_t>(b[0x0D]);
  patch.record = static_cast<size_t>(Get32(b, 0x30) * cluster);
  size_t at = patch.record + Get16(b, patch.record + 0x14);
  while (static_cast<uint8_t>(b[at]) != 0x80) at += Get16(b, at + 4);
  patch.run_list = at + Get16(b, at + 0x20);
  return patch;
}

TEST(MftRunsTest, AnMftLargerThanMemoryOrTheVolumeIsRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> runs;
  };
  const Case cases[] = {
      // 0x7FFFFFFF clusters of 4096 bytes: far beyond 2 GiB.
      {"count overflowing the image", {0x14, 0xFF, 0xFF, 0xFF, 0x7F, 0x04, 0x00}},
      // Two runs of 1.5 GiB: their sum passes 2 GiB though each alone does not.
      {"sum overflowing the image",
       {0x13, 0x00, 0x00, 0x06, 0x04, 0x13, 0x00, 0x00, 0x06, 0x01, 0x00}},
      // 100000 clusters: within 2 GiB, but more than the 32 MiB volume holds.
      {"larger than the volume", {0x13, 0xA0, 0x86, 0x01, 0x04, 0x00}},
  };
  for (const Case& c : cases) {
    MftRecordPatch patch = LocateMftRunList("v512_4096");
    std::memcpy(&patch.image[patch.run_list], c.runs.data(), c.runs.size());
    const std::string path = TempImagePath("mft.img");
    WriteHostFile(path, patch.image);
    TestVolume volume(path);
    EXPECT_EQ(volume.recovery->CheckVolume("D:"), TFindCheck::kMftDenied) << c.what;
  }
}

// Refuses reads larger than a limit, like a device that only takes reads up to some size.
class LimitedVolume : public RawVolumeService {
 public:
  LimitedVolume(RawVolumeService* inner, uint32_t limit) : inner_(inner), limit_(limit) {}
  bool Read(char drive, uint64_t offset, uint32_t size, void* buffer) override {
    largest_asked = std::max(largest_asked, size);
    if (size > limit_) return false;
    return inner_->Read(drive, offset, size, buffer);
  }
  std::string FileSystemName(char drive) override { return inner_->FileSystemName(drive); }
  uint32_t largest_asked = 0;

 private:
  RawVolumeService* inner_;
  uint32_t limit_;
};

TEST(LoadMftTest, SplitsRunsIntoThePiecesTheDeviceAccepts) {
  TestVolume volume(FixtureImagePath("v512_4096"));
  NtfsReader& whole = volume.recovery->reader();
  whole.SetDrive("D:");
  ASSERT_TRUE(whole.ReadBootSector());
  ASSERT_TRUE(whole.ReadMFTRuns());
  RunHooks hooks;
  whole.LoadMFT(hooks);

  // The MFT is one run of 27 clusters of 4096 bytes: pieces of 9 clusters pass.
  LimitedVolume limited(&volume.machine.raw_volume, 40000);
  Platform platform = volume.machine.platform();
  platform.raw_volume = &limited;
  NtfsReader split(platform);
  split.SetDrive("D:");
  ASSERT_TRUE(split.ReadBootSector());
  ASSERT_TRUE(split.ReadMFTRuns());
  split.LoadMFT(hooks);
  EXPECT_GT(limited.largest_asked, 40000u);
  EXPECT_TRUE(split.image() == whole.image());
}

TEST(LoadMftTest, PiecesNeverGoBelowOneKibibyteWorthOfClusters) {
  TestVolume volume(FixtureImagePath("v512_4096"));
  LimitedVolume tiny(&volume.machine.raw_volume, 2048);  // less than one 4096-byte cluster
  Platform platform = volume.machine.platform();
  platform.raw_volume = &tiny;
  NtfsReader reader(platform);
  reader.SetDrive("D:");
  // Even the 512-byte boot sector probe passes; the MFT's first record (1024) too.
  ASSERT_TRUE(reader.ReadBootSector());
  ASSERT_TRUE(reader.ReadMFTRuns());
  RunHooks hooks;
  reader.LoadMFT(hooks);
  // No piece could be read: the image stays zero, and nothing is listed from it.
  EXPECT_TRUE(
      std::all_of(reader.image().begin(), reader.image().end(), [](uint8_t b) { return b == 0; }));
}

class LoadedReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(volume_.recovery->CheckVolume("D:"), TFindCheck::kReady);
    reader().LoadMFT(hooks_);
    original_.assign(reader().image().begin(), reader().image().begin() + reader().mft_bytes());
  }
  NtfsReader& reader() { return volume_.recovery->reader(); }
  int64_t Record(const std::string& name) {
    const int64_t at = FindRecord(reader(), name);
    EXPECT_GE(at, 0) << name;
    return at;
  }
  // Replaces the loaded image by a changed copy of the original.
  void Change(const std::function<void(std::vector<uint8_t>*)>& change) {
    std::vector<uint8_t> image = original_;
    change(&image);
    reader().SetImageForTesting(std::move(image), reader().record_size(),
                                reader().bytes_per_sector(), reader().sectors_per_cluster(),
                                reader().total_sectors());
  }

  TestVolume volume_{FixtureImagePath("v512_4096")};
  RunHooks hooks_;
  std::vector<uint8_t> original_;
  double file_created_ = 0;
};

TEST_F(LoadedReaderTest, FixupsAppliedTwiceEqualOnce) {
  const int64_t at = Record("report.txt");
  ASSERT_TRUE(reader().ApplyFixups(at));
  const MftImage once = reader().image();
  ASSERT_TRUE(reader().ApplyFixups(at));
  EXPECT_TRUE(reader().image() == once);
}

TEST_F(LoadedReaderTest, AnEndMarkerFollowedByZerosEndsTheWalk) {
  // libntfs-3g writes the end marker with a zero length after it.
  const int64_t at = Record("report.txt");
  TAttributePositions positions;
  ASSERT_TRUE(reader().ScanAttributes(at, at + reader().record_size(), hooks_, &positions));
  EXPECT_GE(positions.standard_information, 0);
  EXPECT_GE(positions.file_name, 0);
  EXPECT_GE(positions.data, 0);
  EXPECT_LT(positions.index_root, 0);
}

TEST_F(LoadedReaderTest, TheLastFileNameAndTheLastDataAttributeWin) {
  std::string name;
  TAttributePositions positions;
  const int64_t folder = Record("LONGFO~1");
  ASSERT_TRUE(reader().ScanAttributes(folder, folder + reader().record_size(), hooks_, &positions));
  ASSERT_TRUE(reader().ReadFileName(positions.file_name, &name));
  EXPECT_EQ(name, "LONGFO~1");  // the short name follows the long one

  TMFTFile file;
  reader().ReadDataAttribute(Record("streamed.txt"), hooks_, &file);
  EXPECT_EQ(file.DataSize, 3000);  // the named stream, not the 500-byte unnamed data
}

TEST_F(LoadedReaderTest, DataAttributesResidentEmptyAndInRuns) {
  TMFTFile file;
  reader().ReadDataAttribute(Record("empty.txt"), hooks_, &file);
  EXPECT_TRUE(file.Resident);
  EXPECT_EQ(file.DataSize, 0);
  EXPECT_TRUE(file.Runs.empty());

  reader().ReadDataAttribute(Record("resident.txt"), hooks_, &file);
  EXPECT_TRUE(file.Resident);
  EXPECT_EQ(file.ResidentSize, 300);
  EXPECT_EQ(file.ResidentData.size(), 300u);

  reader().ReadDataAttribute(Record("frag-a.bin"), hooks_, &file);
  EXPECT_FALSE(file.Resident);
  EXPECT_EQ(file.DataSize, 3 * 65536);
  EXPECT_GE(file.Runs.size(), 2u) << "written in turns with another file: fragmented";

  reader().ReadDataAttribute(Record("sparse.bin"), hooks_, &file);
  EXPECT_EQ(file.Runs.size(), 1u) << "the hole ends the run list";
}

TEST_F(LoadedReaderTest, RecordNumberIsThe32BitFieldNotTheSequenceBytesAfterIt) {
  const int64_t at = Record("report.txt");
  int64_t number = 0;
  ASSERT_TRUE(reader().ReadRecordNumber(at, &number));
  EXPECT_EQ(number, at / reader().record_size());
}

// Changed records: each is a bad record or yields nothing, never a read outside the record.
TEST_F(LoadedReaderTest, CraftedRecordsAreBadRecords) {
  const int64_t at = Record("report.txt");
  const int64_t size = reader().record_size();
  TAttributePositions positions;
  ASSERT_TRUE(reader().ScanAttributes(at, at + size, hooks_, &positions));
  const int64_t name_attribute = positions.file_name;
  const int64_t data_attribute = positions.data;

  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>*)> change;
  };
  const Case scan_cases[] = {
      {"first attribute beyond the record",
       [&](std::vector<uint8_t>* b) {
         (*b)[at + 0x14] = 0xF0;
         (*b)[at + 0x15] = 0x03;
       }},
      {"zero attribute length",
       [&](std::vector<uint8_t>* b) {
         (*b)[name_attribute + 4] = 0;
         (*b)[name_attribute + 5] = 0;
       }},
      {"attribute length past the record",
       [&](std::vector<uint8_t>* b) {
         (*b)[name_attribute + 4] = 0xF0;
         (*b)[name_attribute + 5] = 0x7F;
       }},
  };
  for (const Case& c : scan_cases) {
    Change(c.change);
    EXPECT_FALSE(reader().ScanAttributes(at, at + size, hooks_, &positions)) << c.what;
  }

  // Values that would reach past the end of their record, as a crafted attribute offset
  // would place them.
  Change([](std::vector<uint8_t>*) {});
  std::string name;
  int64_t number = 0;
  EXPECT_FALSE(reader().ReadFileName(at + size - 0x59, &name));
  EXPECT_FALSE(reader().ReadParentNumber(at + size - 0x10, &number));
  EXPECT_FALSE(reader().ReadDataSize(at + size - 0x10, &number));
  EXPECT_FALSE(reader().ReadCreationTime(at + size - 0x18, &file_created_));
  Change([&](std::vector<uint8_t>* b) {
    // The name's length byte lies in the record, its 200 characters would not.
    const int64_t near_end = at + size - 0x60;
    (*b)[near_end + 0x58] = 200;
  });
  EXPECT_FALSE(reader().ReadFileName(at + size - 0x60, &name));

  // Update sequence arrays that do not fit the record leave it untouched.
  for (uint16_t count : {uint16_t{0x0100}, uint16_t{0xFFFF}}) {
    Change([&](std::vector<uint8_t>* b) {
      (*b)[at + 6] = static_cast<uint8_t>(count);
      (*b)[at + 7] = static_cast<uint8_t>(count >> 8);
    });
    const MftImage before = reader().image();
    EXPECT_FALSE(reader().ApplyFixups(at));
    EXPECT_TRUE(reader().image() == before);
  }
  Change([&](std::vector<uint8_t>* b) {
    (*b)[at + 4] = 0xFC;  // array offset at the record's end
    (*b)[at + 5] = 0x03;
  });
  EXPECT_FALSE(reader().ApplyFixups(at));

  // A resident value said to reach past the record: no data at all.
  const int64_t resident = Record("resident.txt");
  TAttributePositions resident_positions;
  ASSERT_TRUE(reader().ScanAttributes(resident, resident + size, hooks_, &resident_positions));
  Change([&](std::vector<uint8_t>* b) {
    (*b)[resident_positions.data + 0x10] = 0xFF;
    (*b)[resident_positions.data + 0x11] = 0x7F;
  });
  TMFTFile file;
  reader().ReadDataAttribute(resident, hooks_, &file);
  EXPECT_EQ(file.DataSize, 0);
  EXPECT_TRUE(file.ResidentData.empty());

  // A run list offset pointing past the record yields no runs.
  Change([&](std::vector<uint8_t>* b) {
    (*b)[data_attribute + 0x20] = 0xFF;
    (*b)[data_attribute + 0x21] = 0x7F;
  });
  reader().ReadDataAttribute(at, hooks_, &file);
  EXPECT_TRUE(file.Runs.empty());
}

}  // namespace
}  // namespace trellium
