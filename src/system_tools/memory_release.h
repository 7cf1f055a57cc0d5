// "Free more memory": commit and write blocks adding up to 80 % of physical memory, then release
// them, so the system pushes what others hold idle out of physical memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace trellium {

constexpr size_t kReleaseBlockBytes = 1048576;

// n = total x 0.8, rounded half to even (1023 -> 818, 1024 -> 819).
uint32_t ReleaseBlockCount(uint32_t total_mb);
// i x 100 / n, rounded half to even.
int ReleasePercent(size_t index, size_t count);
// gain / total x 100, rounded half to even; 0 when the total is 0.
int64_t ReleaseShare(int64_t gain_mb, uint32_t total_mb);

// Committing stops once available physical memory would fall below this: a tenth of the total,
// at least 128 MiB. Where the system commits more than it can back (Wine on Linux), going
// further gets processes killed instead of paged out.
uint64_t ReleaseFloorBytes(uint64_t total_bytes);

struct ReleaseStats {
  size_t blocks = 0;     // n
  size_t committed = 0;  // blocks committed and written
  size_t refused = 0;    // blocks the system would not commit
  size_t held_back = 0;  // blocks left empty to keep memory above the floor
  bool reached_floor = false;
};

// Steps of one release between the two memory readings: own process raised to high priority,
// bar to 0, block table of n entries, commit phase, release phase, bar to 100, normal priority.
// set_bar is called when the shown percentage changes (it never moves back during the release
// phase); pump runs once per table entry and per block in each phase.
ReleaseStats ReleaseMemoryBlocks(const Platform& platform, uint32_t total_mb,
                                 const std::function<void(int)>& set_bar,
                                 const std::function<void()>& pump);

}  // namespace trellium
