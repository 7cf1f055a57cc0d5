/*
 * Support for the unerase tests. It builds paths for fixture images and for per-test temporary
 * copies, reads and writes whole host files, and reads and writes little-endian fields so tests
 * can corrupt images at chosen offsets. TestVolume maps an image as D: of an in-memory machine and
 * runs the deleted-file search. FindRecord and RecordOffsetInImage locate an MFT record by file
 * name and map it back to an image offset.
 */
#include "volume_fixture.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "oracle.h"

namespace trellium {

std::string FixtureImagePath(const std::string& variant) {
  return FixtureRoot() + "/" + variant + ".img";
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempImagePath(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite and test names make the name unique per test. A '/' would split the path, so it becomes
  // '_'.
  std::string unique = std::string(test->test_suite_name()) + "_" + test->name() + "_" + name;
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + unique;
}

// Little-endian: bytes 0x34, 0x12 give 0x1234. at + 1 must lie within the string.
uint16_t Get16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

uint32_t Get32(const std::string& bytes, size_t at) {
  return Get16(bytes, at) | (static_cast<uint32_t>(Get16(bytes, at + 2)) << 16);
}

// Little-endian, low byte first. Put32 and Put64 split into halves the same way.
void Put16(std::string* bytes, size_t at, uint16_t value) {
  (*bytes)[at] = static_cast<char>(value & 0xFF);
  (*bytes)[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string* bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

void Put64(std::string* bytes, size_t at, uint64_t value) {
  Put32(bytes, at, static_cast<uint32_t>(value));
  Put32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

TestVolume::TestVolume(const std::string& image_path) {
  machine.files.CreateFolders("D:\\");
  machine.files.CreateFolders("C:\\out");
  machine.raw_volume.Map('D', image_path);
  recovery = std::make_unique<DeletedFileRecovery>(machine.platform());
}

bool TestVolume::Search() {
  // The search runs only on a volume that checks as ready.
  if (recovery->CheckVolume("D:") != TFindCheck::kReady) return false;
  RunHooks hooks;
  return recovery->SearchDeletedFiles(hooks);
}

int64_t FindRecord(NtfsReader& reader, const std::string& name) {
  RunHooks hooks;
  const int64_t size = reader.record_size();
  // Walks the MFT one record at a time, applying fixups before each scan. Returns the first record
  // offset whose file name attribute equals name, or -1.
  for (int64_t locator = 0; locator + size <= reader.mft_bytes(); locator += size) {
    TAttributePositions at;
    std::string found;
    reader.ApplyFixups(locator);
    if (reader.ScanAttributes(locator, locator + size, hooks, &at) && at.file_name >= 0 &&
        reader.ReadFileName(at.file_name, &found) && found == name) {
      return locator;
    }
  }
  return -1;
}

// Only correct for a locator within the first run. For example, a run starting at cluster 4 with
// 4096-byte clusters maps locator 1024 to 17408.
int64_t RecordOffsetInImage(NtfsReader& reader, int64_t locator) {
  const TDataRun& first = reader.mft_runs().front();
  return static_cast<int64_t>(first.start) * reader.cluster_size() + locator;
}

}  // namespace trellium
