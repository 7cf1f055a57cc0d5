// Scripted physical memory. Blocks are tokens, never real allocations: a test may commit
// gigabytes of them. Touching a block takes its size from the available memory, releasing a
// touched block gives it back.
#pragma once

#include <map>

#include "platform/memory_service.h"

namespace trellium {

class MemoryPhysical : public MemoryService {
 public:
  PhysicalMemory Status() override;
  // 0 once commit_limit blocks are committed at the same time.
  uintptr_t Commit(size_t bytes) override;
  void ZeroFill(uintptr_t block, size_t bytes) override;
  bool Release(uintptr_t block) override;

  uint64_t total_bytes = uint64_t{1024} << 20;
  uint64_t available_bytes = uint64_t{256} << 20;
  bool status_fails = false;
  size_t commit_limit = static_cast<size_t>(-1);
  // Added to the available memory when the last live block is released: what the system had
  // pushed out of memory while the blocks were held.
  uint64_t freed_when_all_released = 0;

  // What happened, for tests.
  size_t live_blocks() const { return blocks_.size(); }
  size_t commits = 0;
  size_t failed_commits = 0;
  size_t releases = 0;
  size_t most_live_blocks = 0;
  int status_queries = 0;

 private:
  struct Block {
    size_t bytes;
    bool touched;
  };
  std::map<uintptr_t, Block> blocks_;
  uintptr_t next_address_ = 0x10000000;
};

}  // namespace trellium
