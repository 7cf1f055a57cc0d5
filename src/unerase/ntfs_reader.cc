#include "unerase/ntfs_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/code_page.h"
#include "platform/raw_volume.h"
#include "unerase/date_time.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace trellium {
namespace {

// Zero bytes kept after the last run of the MFT image.
constexpr int64_t kImageSlack = 1024;
// The update sequence stride: NTFS protects every 512 bytes of a record, whatever the sector size.
constexpr int64_t kFixupStride = 512;
// Largest record size accepted from a volume; real volumes use 1 KiB or 4 KiB.
constexpr int64_t kMaxRecordSize = 65536;

// Attribute types consulted.
constexpr uint8_t kStandardInformation = 0x10;
constexpr uint8_t kFileNameType = 0x30;
constexpr uint8_t kDataType = 0x80;
constexpr uint8_t kIndexRoot = 0x90;
constexpr uint8_t kIndexAllocation = 0xA0;
constexpr uint32_t kEndMarker = 0xFFFFFFFF;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }
uint64_t U48(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U16(p + 4)) << 32); }

// A 64-bit value held in a signed 32-bit field; -1 (refused everywhere) when it does not fit.
int32_t Fit32(uint64_t value) {
  return value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             ? static_cast<int32_t>(value)
             : -1;
}

// Applies the update sequence array of a record held in buffer[0, size). False (nothing
// changed) when the array or the sectors it names do not fit in the record.
bool FixupBuffer(uint8_t* record, int64_t size) {
  if (size < 8) return false;
  const int64_t count = U16(record + 6);
  const int64_t offset = U16(record + 4);
  if (count == 0) return true;
  if ((count - 1) * kFixupStride > size || offset + 2 * count > size) return false;
  for (int64_t i = 1; i < count; ++i) {
    record[i * kFixupStride - 2] = record[offset + 2 * i];
    record[i * kFixupStride - 1] = record[offset + 2 * i + 1];
  }
  return true;
}

}  // namespace

void* AllocateImageBytes(size_t bytes) {
#ifdef __linux__
  constexpr size_t kHugePage = 2 << 20;
  if (bytes >= kHugePage) {
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory) throw std::bad_alloc();
    madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
  }
#endif
  void* memory = std::malloc(bytes ? bytes : 1);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void FreeImageBytes(void* memory, size_t) { std::free(memory); }

bool DecodeRun(const uint8_t* data, int64_t position, int64_t end, TDecodedRun* run,
               int64_t* next) {
  if (position < 0 || position >= end) return false;
  const uint8_t header = data[position];
  const uint32_t length_width = header & 0x0F;
  const uint32_t offset_width = header >> 4;
  if (length_width == 0 || offset_width == 0) return false;  // end, or a sparse run
  if (length_width > 8 || offset_width > 8) return false;
  if (position + 1 + length_width + offset_width > end) return false;
  const uint8_t* p = data + position + 1;
  uint64_t count = 0;
  for (uint32_t i = 0; i < length_width; ++i) count |= static_cast<uint64_t>(p[i]) << (8 * i);
  p += length_width;
  uint64_t raw = 0;
  for (uint32_t i = 0; i < offset_width; ++i) raw |= static_cast<uint64_t>(p[i]) << (8 * i);
  // Two's complement of F bytes: the top bit of the last byte is the sign.
  if (offset_width < 8 && (p[offset_width - 1] & 0x80)) raw |= ~0ull << (8 * offset_width);
  run->length_width = length_width;
  run->offset_width = offset_width;
  run->count = count;
  run->offset = static_cast<int64_t>(raw);
  *next = position + 1 + length_width + offset_width;
  return true;
}

int32_t RunCount32(uint64_t count) {
  return count <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
             ? static_cast<int32_t>(count)
             : 0;
}

NtfsReader::NtfsReader(const Platform& platform) : platform_(platform) {}

void NtfsReader::SetDrive(const std::string& drive) { drive_ = drive; }

std::string NtfsReader::GetFileSystemName(const std::string& root) {
  if (root.empty() || !platform_.raw_volume) return std::string();
  return platform_.raw_volume->FileSystemName(root[0]);
}

uint32_t NtfsReader::ClusterToSector(int64_t cluster) const {
  return static_cast<uint32_t>(static_cast<uint64_t>(cluster) *
                               static_cast<uint64_t>(sectors_per_cluster_));
}

bool NtfsReader::ReadSectors(uint32_t sector, void* buffer, uint32_t count) {
  // A successful read fills all count bytes; every failure leaves them zero.
  if (static_cast<int64_t>(sector) <= static_cast<int64_t>(total_sectors_) && !drive_.empty() &&
      platform_.raw_volume && bytes_per_sector_ > 0) {
    const uint64_t offset =
        static_cast<uint64_t>(sector) * static_cast<uint64_t>(bytes_per_sector_);
    if (platform_.raw_volume->Read(drive_[0], offset, count, buffer)) return true;
  }
  std::memset(buffer, 0, count);
  return false;
}

bool NtfsReader::ReadBootSector() {
  sectors_per_cluster_ = 0;
  total_sectors_ = 0;
  mft_start_cluster_ = 0;
  std::vector<uint8_t> boot;
  // Some devices only accept reads of their own sector size: probe 512, 1024, ... bytes.
  int found = 0;
  for (int k = 1; k <= 9; ++k) {
    bytes_per_sector_ = 512 * k;
    boot.assign(512 * k, 0);
    if (ReadSectors(0, boot.data(), 512 * k)) {
      found = k;
      break;
    }
  }
  if (found == 0 || found == 9) return false;
  const int32_t bytes_per_sector = U16(&boot[0x0B]);
  if (bytes_per_sector < 512) return false;
  bytes_per_sector_ = bytes_per_sector;
  sectors_per_cluster_ = boot[0x0D];
  // A cluster of no sectors would make every later division meaningless.
  if (sectors_per_cluster_ == 0) return false;
  total_sectors_ = Fit32(U64(&boot[0x28]));
  mft_start_cluster_ = Fit32(U64(&boot[0x30]));
  return mft_start_cluster_ != 0;
}

bool NtfsReader::ReadMFTRuns() {
  mft_runs_.clear();
  mft_bytes_ = 0;
  const uint32_t sector = ClusterToSector(mft_start_cluster_);
  std::vector<uint8_t> first(bytes_per_sector_);
  if (!ReadSectors(sector, first.data(), bytes_per_sector_)) return false;
  if (first[0] != 'F' || first[1] != 'I') return false;
  const int64_t sequence_count = U16(&first[0x06]);
  // The update sequence covers the record in 512-byte steps whatever the sector size.
  const int64_t record_size = (sequence_count - 1) * kFixupStride;
  if (record_size < kFixupStride || record_size > kMaxRecordSize) return false;
  record_size_ = static_cast<int32_t>(record_size);
  std::vector<uint8_t> record(record_size_);
  if (!ReadSectors(sector, record.data(), record_size_)) return false;
  FixupBuffer(record.data(), record_size_);

  // Step over the first attribute whatever it is, then on to the first of type 0x80 or above.
  const int64_t end = record_size_;
  int64_t position = U16(&record[0x14]);
  if (position + 6 > end) return false;
  int64_t length = U16(&record[position + 4]);
  if (length == 0) return false;
  position += length;
  uint8_t type = 0;
  while (true) {
    if (position + 6 > end) return false;
    type = record[position];
    if (type >= kDataType) break;
    length = U16(&record[position + 4]);
    if (length == 0) return false;
    position += length;
  }
  if (type > kDataType) return false;
  if (position + 0x22 > end) return false;

  int64_t run_position = position + U16(&record[position + 0x20]);
  uint32_t accumulator = 0;  // signed 32-bit arithmetic, wrapping as the field does
  TDecodedRun run;
  int64_t next = 0;
  int64_t total_bytes = 0;
  const int64_t cluster = cluster_size();
  while (DecodeRun(record.data(), run_position, end, &run, &next)) {
    accumulator += static_cast<uint32_t>(run.offset);
    const int32_t count = RunCount32(run.count);
    if (count > 0) {
      mft_runs_.push_back(TDataRun{static_cast<int32_t>(accumulator), count});
      total_bytes += static_cast<int64_t>(count) * cluster;
      // An MFT larger than the image can hold, or than the volume itself, is refused.
      if (total_bytes > std::numeric_limits<int32_t>::max() - kImageSlack) return false;
    }
    run_position = next;
  }
  if (total_sectors_ > 0 &&
      total_bytes > (static_cast<int64_t>(total_sectors_) + 1) * bytes_per_sector_) {
    return false;
  }
  mft_bytes_ = static_cast<int32_t>(total_bytes);
  return true;
}

void NtfsReader::LoadMFT(RunHooks& hooks) {
  // The previous image's memory is reused when large enough, else freed before the new one.
  const size_t image_size = static_cast<size_t>(mft_bytes_) + kImageSlack;
  if (image_.capacity() < image_size) MftImage().swap(image_);
  image_.resize(image_size);
  int64_t position = 0;
  LoadRuns(hooks, &position);
  // Whatever no run filled (a stop, a run past the end) and the slack read as zeros.
  std::memset(&image_[position], 0, image_size - static_cast<size_t>(position));
}

void NtfsReader::LoadRuns(RunHooks& hooks, int64_t* filled) {
  const int64_t cluster = cluster_size();
  int64_t& position = *filled;
  for (const TDataRun& run : mft_runs_) {
    const int64_t count = run.count;
    const int64_t run_bytes = count * cluster;
    if (position + run_bytes > mft_bytes_) break;
    // The fewest pieces the device accepts: try k = 1, 2, ... dividing the run, each piece at
    // least 1 KiB. The probe reads the first piece straight into its place in the image.
    int64_t bound = cluster < 1024 ? count : count / (cluster / 1024);
    if (bound < 1) bound = 1;
    int64_t pieces = 0;
    int64_t last_divisor = 1;
    bool first_read = false;
    for (int64_t k = 1; k <= bound; ++k) {
      if (count % k != 0) continue;
      last_divisor = k;
      hooks.Pump();
      if (!hooks.Running()) return;
      if (ReadSectors(ClusterToSector(run.start), &image_[position],
                      static_cast<uint32_t>(run_bytes / k))) {
        pieces = k;
        first_read = true;
        break;
      }
    }
    if (pieces == 0) pieces = last_divisor;
    const int64_t piece_bytes = run_bytes / pieces;
    const int64_t piece_clusters = count / pieces;
    for (int64_t i = 0; i < pieces; ++i) {
      if (i > 0 || !first_read) {
        hooks.Pump();
        if (!hooks.Running()) return;
        ReadSectors(ClusterToSector(static_cast<int64_t>(run.start) + i * piece_clusters),
                    &image_[position], static_cast<uint32_t>(piece_bytes));
      }
      position += piece_bytes;
    }
  }
}

bool NtfsReader::ApplyFixups(int64_t locator) {
  if (record_size_ <= 0 || locator < 0 ||
      locator + record_size_ > static_cast<int64_t>(image_.size())) {
    return false;
  }
  return FixupBuffer(&image_[locator], record_size_);
}

int64_t NtfsReader::RecordEnd(int64_t position) const {
  if (record_size_ <= 0 || position < 0) return 0;
  const int64_t end = (position / record_size_ + 1) * record_size_;
  return std::min<int64_t>(end, static_cast<int64_t>(image_.size()));
}

bool NtfsReader::ScanAttributes(int64_t locator, int64_t end_limit, RunHooks& hooks,
                                TAttributePositions* positions) {
  *positions = TAttributePositions();
  end_limit = std::min<int64_t>(end_limit, static_cast<int64_t>(image_.size()));
  if (locator < 0 || locator + 0x30 > end_limit) return false;
  const uint8_t* image = image_.data();
  int64_t position = locator + U16(image + locator + 0x14);
  uint32_t last_type = 0;
  while (last_type <= kIndexAllocation) {
    hooks.Pump();
    if (!hooks.Running()) return false;
    if (position + 4 > end_limit) return false;
    const uint32_t type = U32(image + position);
    last_type = type & 0xFF;
    // The end marker closes the walk whatever follows it; some writers leave zeros there.
    if (type == kEndMarker) break;
    if (position + 6 > end_limit) return false;
    const int64_t length = U16(image + position + 4);
    if (length == 0) return false;
    switch (last_type) {
      case kStandardInformation:
        positions->standard_information = position;
        break;
      case kFileNameType:
        positions->file_name = position;
        break;
      case kDataType:
        positions->data = position;
        break;
      case kIndexRoot:
        positions->index_root = position;
        break;
      case kIndexAllocation:
        positions->index_allocation = position;
        break;
      default:
        break;
    }
    position += length;
  }
  return true;
}

bool NtfsReader::ReadRecordNumber(int64_t locator, int64_t* number) const {
  if (locator < 0 || locator + 0x30 > RecordEnd(locator)) return false;
  // The field at 0x2C is 32 bits wide; the two bytes after it begin the update sequence array.
  // Records of the older layout have their array at 0x2A and no such field: there the record's
  // place in the MFT is its number.
  if (U16(&image_[locator + 0x04]) >= 0x30) {
    *number = U32(&image_[locator + 0x2C]);
  } else {
    *number = locator / record_size_;
  }
  return true;
}

bool NtfsReader::ReadFileName(int64_t attribute, std::string* name) const {
  if (attribute < 0 || attribute + 0x5A > RecordEnd(attribute)) return false;
  const int64_t units = image_[attribute + 0x58];
  if (attribute + 0x5A + 2 * units > RecordEnd(attribute)) return false;
  std::u16string wide(static_cast<size_t>(units), u'\0');
  bool surrogates = false;
  for (int64_t i = 0; i < units; ++i) {
    wide[i] = static_cast<char16_t>(U16(&image_[attribute + 0x5A + 2 * i]));
    if (wide[i] >= 0xD800 && wide[i] <= 0xDFFF) surrogates = true;
  }
  if (!platform_.code_page) return false;
  if (!surrogates) {
    *name = platform_.code_page->FromUtf16(wide);
    return true;
  }
  // Each unit on its own, so half of a pair becomes the default character.
  name->clear();
  for (char16_t unit : wide) *name += platform_.code_page->FromUtf16(std::u16string(1, unit));
  return true;
}

bool NtfsReader::ReadParentNumber(int64_t attribute, int64_t* number) const {
  if (attribute < 0 || attribute + 0x1E > RecordEnd(attribute)) return false;
  *number = static_cast<int64_t>(U48(&image_[attribute + 0x18]));
  return true;
}

bool NtfsReader::ReadCreationTime(int64_t attribute, double* created) const {
  if (attribute < 0 || attribute + 0x20 > RecordEnd(attribute) || !platform_.system) {
    return false;
  }
  *created = FileTimeToDateTime(*platform_.system, U64(&image_[attribute + 0x18]));
  return true;
}

bool NtfsReader::ReadDataSize(int64_t attribute, int64_t* size) const {
  const int64_t end = RecordEnd(attribute);
  if (attribute < 0 || attribute + 0x12 > end) return false;
  if (image_[attribute + 0x08] == 0) {
    *size = U16(&image_[attribute + 0x10]);
    return true;
  }
  if (attribute + 0x38 > end) return false;
  *size = static_cast<int64_t>(U64(&image_[attribute + 0x30]));
  return true;
}

void NtfsReader::ReadDataAttribute(int64_t locator, RunHooks& hooks, TMFTFile* file) {
  file->Runs.clear();
  file->Resident = false;
  file->ResidentSize = 0;
  file->ResidentData.clear();
  file->DataSize = 0;
  if (!ApplyFixups(locator)) return;
  const int64_t end = locator + record_size_;
  const uint8_t* image = image_.data();
  if (locator + 0x16 > end) return;
  // The last data attribute wins: with named streams, the last stream.
  int64_t position = locator + U16(image + locator + 0x14);
  int64_t data = -1;
  while (position + 6 <= end) {
    hooks.Pump();
    const uint8_t type = image[position];
    if (type > kDataType) break;
    if (type == kDataType) data = position;
    const int64_t length = U16(image + position + 4);
    if (length == 0) break;
    position += length;
  }
  if (data < 0 || data + 0x16 > end) return;
  file->Resident = image[data + 0x08] == 0;
  if (file->Resident) {
    const int64_t value_offset = U16(image + data + 0x14);
    const int64_t size = U16(image + data + 0x10);
    // A value reaching past its record is a bad record: no data.
    if (data + value_offset + size > end) return;
    file->ResidentSize = static_cast<int32_t>(size);
    file->DataSize = size;
    file->ResidentData.assign(reinterpret_cast<const char*>(image + data + value_offset),
                              static_cast<size_t>(size));
    return;
  }
  if (data + 0x38 > end) return;
  file->DataSize = static_cast<int64_t>(U64(image + data + 0x30));
  int64_t run_position = data + U16(image + data + 0x20);
  uint32_t accumulator = 0;
  TDecodedRun run;
  int64_t next = 0;
  while (DecodeRun(image, run_position, end, &run, &next)) {
    hooks.Pump();
    accumulator += static_cast<uint32_t>(run.offset);
    file->Runs.push_back(TDataRun{static_cast<int32_t>(accumulator), RunCount32(run.count)});
    run_position = next;
  }
}

void NtfsReader::SetImageForTesting(std::vector<uint8_t> image, int32_t record_size,
                                    int32_t bytes_per_sector, int32_t sectors_per_cluster,
                                    int32_t total_sectors) {
  mft_bytes_ = static_cast<int32_t>(
      std::min<size_t>(image.size(), std::numeric_limits<int32_t>::max() - kImageSlack));
  image_.assign(image.begin(), image.begin() + mft_bytes_);
  image_.resize(static_cast<size_t>(mft_bytes_) + kImageSlack, 0);
  record_size_ = record_size;
  bytes_per_sector_ = bytes_per_sector;
  sectors_per_cluster_ = sectors_per_cluster;
  total_sectors_ = total_sectors;
}

void NtfsReader::Reset() {
  MftImage().swap(image_);
  mft_runs_.clear();
  mft_bytes_ = 0;
}

}  // namespace trellium
