/*
 * Counts each query and commit, and hands out block addresses from a counter that is never reused.
 * Available memory changes only when a block is first zero-filled, when a touched block is
 * released, and when the last live block goes.
 */
#include "platform/memory/memory_physical.h"

namespace trellium {

PhysicalMemory MemoryPhysical::Status() {
  ++status_queries;
  if (status_fails) return PhysicalMemory();
  return {total_bytes, available_bytes};
}

uintptr_t MemoryPhysical::Commit(size_t bytes) {
  if (bytes == 0 || blocks_.size() >= commit_limit) {
    ++failed_commits;
    return 0;
  }
  const uintptr_t address = next_address_;
  // Rounds up to a multiple of 64 KiB: 1 byte advances by 0x10000, and 0x10001 bytes by 0x20000.
  next_address_ += (bytes + 0xFFFF) & ~static_cast<uintptr_t>(0xFFFF);
  blocks_[address] = {bytes, false};
  ++commits;
  if (blocks_.size() > most_live_blocks) most_live_blocks = blocks_.size();
  return address;
}

void MemoryPhysical::ZeroFill(uintptr_t block, size_t bytes) {
  auto found = blocks_.find(block);
  // Only the first fill of a block takes memory, and the amount is the block's committed size, not
  // the bytes given.
  if (found == blocks_.end() || found->second.touched) return;
  found->second.touched = true;
  const uint64_t taken = found->second.bytes;
  // Floors at 0 instead of wrapping.
  available_bytes = available_bytes > taken ? available_bytes - taken : 0;
}

bool MemoryPhysical::Release(uintptr_t block) {
  auto found = blocks_.find(block);
  if (found == blocks_.end()) return false;
  if (found->second.touched) available_bytes += found->second.bytes;
  blocks_.erase(found);
  ++releases;
  if (blocks_.empty()) {
    available_bytes += freed_when_all_released;
    freed_when_all_released = 0;
  }
  // The available memory is never allowed to exceed the total.
  if (available_bytes > total_bytes) available_bytes = total_bytes;
  return true;
}

}  // namespace trellium
