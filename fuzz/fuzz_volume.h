// A volume held in memory for the fuzz harnesses: the raw device is the fuzz input, and restored
// files are counted, not kept, so a lying size cannot fill memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/memory/memory_machine.h"

namespace trellium {

class BufferVolume : public RawVolumeService {
 public:
  BufferVolume(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Read(char drive, uint64_t offset, uint32_t size, void* buffer) override {
    if (drive != 'D' || offset > size_ || size > size_ - offset) return false;
    std::memcpy(buffer, data_ + offset, size);
    return true;
  }
  std::string FileSystemName(char drive) override { return drive == 'D' ? "NTFS" : ""; }

 private:
  const uint8_t* data_;
  size_t size_;
};

class CountingFiles : public MemoryFileSystem {
 public:
  bool AppendToFile(const std::string& path, const char* data, size_t size,
                    std::string* error) override {
    if (!Exists(path)) {
      *error = "missing";
      return false;
    }
    bytes_written += size;
    return true;
  }
  uint64_t bytes_written = 0;
};

}  // namespace trellium
