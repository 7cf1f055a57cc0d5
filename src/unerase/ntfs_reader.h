// Raw NTFS volume and MFT reader: volume geometry from the boot sector, the MFT's runs from its
// own first record, the whole MFT loaded into one image, and decoders for single file records.
// Every read of the image is bounds-checked: MFT contents are untrusted input.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "unerase/mft_file.h"
#include "unerase/run_hooks.h"

namespace trellium {

// A byte buffer whose growth does not zero the new bytes: the MFT image is filled by reads, and
// only what no read filled is zeroed. Large buffers ask the system for huge pages where it has
// them, which spares hundreds of thousands of page faults when a big MFT is read in.
void* AllocateImageBytes(size_t bytes);
void FreeImageBytes(void* memory, size_t bytes);

template <typename T>
struct UninitializedAllocator {
  using value_type = T;
  UninitializedAllocator() = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(AllocateImageBytes(count * sizeof(T))); }
  void deallocate(T* memory, size_t count) { FreeImageBytes(memory, count * sizeof(T)); }
  template <typename U>
  void construct(U* place) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const UninitializedAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const UninitializedAllocator<U>&) const {
    return false;
  }
};
using MftImage = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// Positions (image offsets) of the attributes a scan remembers; -1 when absent.
struct TAttributePositions {
  int64_t standard_information = -1;
  int64_t file_name = -1;
  int64_t data = -1;
  int64_t index_root = -1;
  int64_t index_allocation = -1;
};

class NtfsReader {
 public:
  // platform.raw_volume, code_page and system are used.
  explicit NtfsReader(const Platform& platform);

  // The volume worked on: "C:".
  void SetDrive(const std::string& drive);
  const std::string& drive() const { return drive_; }

  // File system name of a root folder ("C:\"), e.g. "NTFS"; empty when unknown.
  std::string GetFileSystemName(const std::string& root);

  // Reads count bytes from the given sector. False (buffer zeroed) when the sector lies beyond
  // the volume or the device read fails.
  bool ReadSectors(uint32_t sector, void* buffer, uint32_t count);
  // Volume geometry; false when the boot sector is unreadable or malformed.
  bool ReadBootSector();
  // Record size and the MFT's run table; false when the first MFT record is unreadable, has no
  // data attribute, or describes an MFT that cannot be held (too large for the volume or for
  // memory).
  bool ReadMFTRuns();
  // Builds the MFT image from the run table; unreadable pieces stay zero. Stops early once the
  // hooks report the run stopped.
  void LoadMFT(RunHooks& hooks);

  // Restores the sector tails of one record in the image. False (nothing changed) when the
  // record's update sequence array does not fit in it.
  bool ApplyFixups(int64_t locator);
  // Walks a record's attributes; false for a bad record (zero length, walk past end_limit,
  // or the run stopped).
  bool ScanAttributes(int64_t locator, int64_t end_limit, RunHooks& hooks,
                      TAttributePositions* positions);

  // Value decoders. Each is bounded by the end of the record it reads from; false when the
  // value does not lie inside it.
  bool ReadRecordNumber(int64_t locator, int64_t* number) const;
  bool ReadFileName(int64_t attribute, std::string* name) const;
  bool ReadParentNumber(int64_t attribute, int64_t* number) const;
  bool ReadCreationTime(int64_t attribute, double* created) const;
  bool ReadDataSize(int64_t attribute, int64_t* size) const;

  // Fills Resident, ResidentSize, ResidentData, DataSize and Runs of file for the record.
  void ReadDataAttribute(int64_t locator, RunHooks& hooks, TMFTFile* file);

  // Geometry and image, as the last search left them.
  int32_t bytes_per_sector() const { return bytes_per_sector_; }
  int32_t sectors_per_cluster() const { return sectors_per_cluster_; }
  int32_t total_sectors() const { return total_sectors_; }
  int32_t mft_start_cluster() const { return mft_start_cluster_; }
  int32_t record_size() const { return record_size_; }
  int32_t cluster_size() const { return bytes_per_sector_ * sectors_per_cluster_; }
  int32_t mft_bytes() const { return mft_bytes_; }
  const std::vector<TDataRun>& mft_runs() const { return mft_runs_; }
  const MftImage& image() const { return image_; }
  // First sector of a cluster: the low 32 bits of cluster x sectors per cluster.
  uint32_t ClusterToSector(int64_t cluster) const;

  // For tests and the fuzz harness: work on a given image and geometry without a device.
  void SetImageForTesting(std::vector<uint8_t> image, int32_t record_size, int32_t bytes_per_sector,
                          int32_t sectors_per_cluster, int32_t total_sectors);
  // Frees the image (a new search or the window closing).
  void Reset();

 private:
  // Reads the runs into the image in order; *filled is how far they reached.
  void LoadRuns(RunHooks& hooks, int64_t* filled);
  // End of the record that holds position; bounded by the image.
  int64_t RecordEnd(int64_t position) const;

  Platform platform_;
  std::string drive_;
  int32_t bytes_per_sector_ = 0;
  int32_t sectors_per_cluster_ = 0;
  int32_t total_sectors_ = 0;
  int32_t mft_start_cluster_ = 0;
  int32_t record_size_ = 0;
  int32_t mft_bytes_ = 0;
  std::vector<TDataRun> mft_runs_;
  MftImage image_;
};

// One decoded run of a run list.
struct TDecodedRun {
  uint32_t length_width = 0;  // L, bytes of the count
  uint32_t offset_width = 0;  // F, bytes of the offset
  uint64_t count = 0;
  int64_t offset = 0;  // relative to the previous run's start
};

// Decodes the run at data[position]; false at the end of the list (header 0, L or F = 0, or a
// run that does not fit before end). *next is the following run's position.
bool DecodeRun(const uint8_t* data, int64_t position, int64_t end, TDecodedRun* run, int64_t* next);

// A run count as the reader holds it: the unsigned value in a signed 32-bit integer, 0 when it
// does not fit.
int32_t RunCount32(uint64_t count);

}  // namespace trellium
