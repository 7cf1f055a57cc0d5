// Test volumes on the in-memory machine: a fixture image (or a changed copy of one) mapped as
// drive D:, and helpers to find records in the loaded MFT image by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/memory/memory_machine.h"
#include "unerase/deleted_file_recovery.h"

namespace trellium {

std::string FixtureImagePath(const std::string& variant);
std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& bytes);
// A fresh path in the test's temporary folder.
std::string TempImagePath(const std::string& name);

uint16_t Get16(const std::string& bytes, size_t at);
uint32_t Get32(const std::string& bytes, size_t at);
void Put16(std::string* bytes, size_t at, uint16_t value);
void Put32(std::string* bytes, size_t at, uint32_t value);
void Put64(std::string* bytes, size_t at, uint64_t value);

// A memory machine with an image mapped as D: and a recovery object on it.
struct TestVolume {
  explicit TestVolume(const std::string& image_path);
  MemoryMachine machine;
  std::unique_ptr<DeletedFileRecovery> recovery;
  // CheckVolume and SearchDeletedFiles with hooks that never stop.
  bool Search();
};

// Locator of the record whose last file name is name; -1 when none. Scans the loaded image.
int64_t FindRecord(NtfsReader& reader, const std::string& name);

// Byte offset in the image file of the MFT record at locator (the MFT's first run only).
int64_t RecordOffsetInImage(NtfsReader& reader, int64_t locator);

}  // namespace trellium
