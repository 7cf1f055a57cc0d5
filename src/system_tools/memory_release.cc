/*
 * Carries out the free-more-memory run: a table of n block slots is built, blocks are committed
 * and zero-filled one by one until the count is reached or available memory nears the floor, and
 * then every committed block is released. The helpers give the block count, progress percentages,
 * the share shown afterwards and the floor. The caller's set_bar and pump callbacks report
 * progress throughout both phases.
 */
#include "system_tools/memory_release.h"

#include <algorithm>
#include <vector>

#include "platform/memory_service.h"
#include "platform/process_service.h"
#include "system_tools/round_half_even.h"

namespace trellium {

uint32_t ReleaseBlockCount(uint32_t total_mb) {
  // total_mb x 0.8 is computed in double, so large totals cannot overflow.
  return static_cast<uint32_t>(RoundHalfEven(total_mb * 0.8));
}

int ReleasePercent(size_t index, size_t count) {
  if (count == 0) return 0;
  // e.g. index 1 of 8 is 12.5, rounded to 12.
  return static_cast<int>(RoundHalfEven(static_cast<double>(index) * 100.0 / count));
}

int64_t ReleaseShare(int64_t gain_mb, uint32_t total_mb) {
  if (total_mb == 0) return 0;
  return RoundHalfEven(static_cast<double>(gain_mb) / total_mb * 100.0);
}

uint64_t ReleaseFloorBytes(uint64_t total_bytes) {
  // e.g. 8 GiB total gives a tenth, about 819 MiB; 1 GiB gives a tenth under 128 MiB, so 128 MiB
  // is used.
  return std::max<uint64_t>(uint64_t{128} << 20, total_bytes / 10);
}

ReleaseStats ReleaseMemoryBlocks(const Platform& platform, uint32_t total_mb,
                                 const std::function<void(int)>& set_bar,
                                 const std::function<void()>& pump) {
  MemoryService& memory = *platform.memory;
  ProcessService& processes = *platform.processes;
  const uint32_t self = processes.CurrentProcessId();
  processes.SetPriority(self, priority_class::kHigh);

  set_bar(0);
  int shown = 0;

  ReleaseStats stats;
  stats.blocks = ReleaseBlockCount(total_mb);
  std::vector<uintptr_t> table;
  table.reserve(stats.blocks);
  // Entries start at 0, which the release loop reads as nothing committed.
  for (size_t i = 0; i < stats.blocks; ++i) {
    table.push_back(0);
    pump();
  }

  for (size_t i = 0; i < stats.blocks; ++i) {
    // Once the floor is reached it stays reached: memory is not read again and every remaining
    // block is held back.
    if (!stats.reached_floor) {
      const PhysicalMemory now = memory.Status();
      if (now.available_bytes < ReleaseFloorBytes(now.total_bytes) + kReleaseBlockBytes) {
        stats.reached_floor = true;
      }
    }
    if (stats.reached_floor) {
      ++stats.held_back;
    } else {
      // A zero address counts as a refusal; writing the block makes the system back its pages.
      table[i] = memory.Commit(kReleaseBlockBytes);
      if (table[i]) {
        memory.ZeroFill(table[i], kReleaseBlockBytes);
        ++stats.committed;
      } else {
        ++stats.refused;
      }
    }
    const int percent = ReleasePercent(i, stats.blocks);
    if (percent != shown) {
      set_bar(percent);
      shown = percent;
    }
    pump();
  }

  for (size_t i = 0; i < stats.blocks; ++i) {
    if (table[i]) memory.Release(table[i]);
    table[i] = 0;
    // Uses i, not i + 1, so the last value shown here is (n - 1) x 100 / n; the final 100 comes
    // after the loop.
    const int percent = ReleasePercent(i, stats.blocks);
    // Unlike the commit phase, only increases are shown, so the bar never moves back.
    if (percent > shown) {
      set_bar(percent);
      shown = percent;
    }
    pump();
  }

  set_bar(100);
  processes.SetPriority(self, priority_class::kNormal);
  return stats;
}

}  // namespace trellium
