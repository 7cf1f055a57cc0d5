// Physical memory figures and committing memory blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace trellium {

struct PhysicalMemory {
  uint64_t total_bytes = 0;
  uint64_t available_bytes = 0;
};

class MemoryService {
 public:
  virtual ~MemoryService() = default;

  // Total and available physical memory in bytes (the wide form of GlobalMemoryStatus, so
  // machines above 4 GiB read right); both 0 when the query fails.
  virtual PhysicalMemory Status() = 0;
  // VirtualAlloc(no address, bytes, MEM_COMMIT, read-write not cached). 0 when the system
  // cannot commit the block.
  virtual uintptr_t Commit(size_t bytes) = 0;
  // Writes zero into every byte of a committed block (touches every page).
  virtual void ZeroFill(uintptr_t block, size_t bytes) = 0;
  // VirtualFree(block, 0, MEM_RELEASE); false when the block is not one Commit returned.
  virtual bool Release(uintptr_t block) = 0;
};

}  // namespace trellium
