// Raw volumes of the in-memory machine: a drive letter stands for a disk image file of the host.
#pragma once

#include <map>
#include <string>

#include "platform/raw_volume.h"

namespace trellium {

class MemoryRawVolume : public RawVolumeService {
 public:
  bool Read(char drive, uint64_t offset, uint32_t size, void* buffer) override;
  std::string FileSystemName(char drive) override;

  // Test controls: the drive reads the host image file; its root reports file_system.
  void Map(char drive, const std::string& host_image_path, const std::string& file_system = "NTFS");
  void Unmap(char drive);
  // Number of Read calls so far, so tests can tell whether the device was touched.
  int read_calls() const { return read_calls_; }

 private:
  struct Volume {
    std::string image_path;
    std::string file_system;
  };
  const Volume* Find(char drive) const;

  std::map<char, Volume> volumes_;  // keyed by upper-case letter
  int read_calls_ = 0;
};

}  // namespace trellium
