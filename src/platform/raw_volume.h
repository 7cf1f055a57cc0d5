// Raw, read-only access to a volume (a drive's sectors).
#pragma once

#include <cstdint>
#include <string>

namespace trellium {

class RawVolumeService {
 public:
  virtual ~RawVolumeService() = default;

  // Reads size bytes at byte offset of the volume of drive letter ('C'): opens "\\.\C:"
  // read-only with sharing, reads, closes. False when the volume cannot be opened or fewer
  // bytes than asked could be read.
  virtual bool Read(char drive, uint64_t offset, uint32_t size, void* buffer) = 0;

  // File system name of the drive's root ("NTFS"); empty when unknown.
  virtual std::string FileSystemName(char drive) = 0;
};

}  // namespace trellium
