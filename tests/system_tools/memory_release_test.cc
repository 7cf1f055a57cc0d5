// The memory release on scripted memory: blocks are tokens, nothing big is ever allocated.
#include "system_tools/memory_release.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/memory/memory_machine.h"

namespace trellium {
namespace {

// One MiB in bytes, 2^20.
constexpr uint64_t kMiB = 1048576;

// The count is four fifths of the total megabytes, rounded. For example 1023 x 0.8 = 818.4 gives
// 818, and 4096 x 0.8 = 3276.8 gives 3277.
TEST(ReleaseArithmetic, BlockCountRoundsHalvesToEven) {
  struct Case {
    uint32_t total_mb, blocks;
  };
  const Case cases[] = {{1023, 818}, {1024, 819}, {1000, 800}, {5, 4},
                        {0, 0},      {1, 1},      {3, 2},      {4096, 3277}};
  for (const Case& c : cases) EXPECT_EQ(c.blocks, ReleaseBlockCount(c.total_mb)) << c.total_mb;
}

// The share is gain x 100 / total, rounded half to even, and 0 when the total is 0. For example 15
// out of 1000 gives 1.5 and becomes 2, while 25 gives 2.5 and becomes 2.
TEST(ReleaseArithmetic, ShareOfTheTotal) {
  struct Case {
    int64_t gain_mb;
    uint32_t total_mb;
    int64_t share;
  };
  const Case cases[] = {{60, 1000, 6}, {4, 1000, 0},    {5, 1000, 0}, {15, 1000, 2},
                        {25, 1000, 2}, {-60, 1000, -6}, {0, 1000, 0}, {10, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.share, ReleaseShare(c.gain_mb, c.total_mb)) << c.gain_mb << "/" << c.total_mb;
  }
}

// The floor is a tenth of the total, but never under 128 MiB, cut to whole bytes. For 16384 MiB, a
// tenth is 1638.4 MiB, which is 1638 MiB plus 419 430.4 bytes, that is 409 KiB and 614 bytes.
TEST(ReleaseArithmetic, FloorIsATenthAtLeast128MiB) {
  EXPECT_EQ(128 * kMiB, ReleaseFloorBytes(512 * kMiB));
  EXPECT_EQ(128 * kMiB, ReleaseFloorBytes(0));
  EXPECT_EQ(1638 * kMiB + 409 * 1024 + 614, ReleaseFloorBytes(16384 * kMiB));
}

// One run's record: each percentage the bar was given, how many times the message pump ran, and
// the returned statistics.
struct ReleaseRun {
  std::vector<int> bar;
  int pumps = 0;
  ReleaseStats stats;
};

// Both callbacks capture run by reference, so they must not outlive this call.
ReleaseRun RunRelease(MemoryMachine& machine, uint32_t total_mb) {
  ReleaseRun run;
  run.stats = ReleaseMemoryBlocks(
      machine.platform(), total_mb, [&](int percent) { run.bar.push_back(percent); },
      [&] { ++run.pumps; });
  return run;
}

// 1024 MB gives 819 blocks, and all are committed because 1000 MiB available stays far above the
// 128 MiB floor.
TEST(ReleaseMemoryBlocks, CommitsWritesAndReleasesEveryBlock) {
  MemoryMachine machine;
  machine.physical_memory.total_bytes = 1024 * kMiB;
  machine.physical_memory.available_bytes = 1000 * kMiB;
  const ReleaseRun run = RunRelease(machine, 1024);
  EXPECT_EQ(819u, run.stats.blocks);
  EXPECT_EQ(819u, run.stats.committed);
  // A peak of 819 live blocks shows that every block was held at once before any was released.
  EXPECT_EQ(819u, machine.physical_memory.most_live_blocks);
  EXPECT_EQ(0u, machine.physical_memory.live_blocks());
  EXPECT_EQ(819u, machine.physical_memory.releases);
  // The available figure is back where it started, so every committed block was returned.
  EXPECT_EQ(1000 * kMiB, machine.physical_memory.available_bytes);
  EXPECT_EQ(3 * 819, run.pumps);  // the table, the commit phase, the release phase
}

TEST(ReleaseMemoryBlocks, BarRisesNeverMovesBackAndEndsAt100) {
  MemoryMachine machine;
  machine.physical_memory.total_bytes = 1023 * kMiB;
  machine.physical_memory.available_bytes = 1023 * kMiB;
  const ReleaseRun run = RunRelease(machine, 1023);
  ASSERT_GE(run.bar.size(), 3u);
  EXPECT_EQ(0, run.bar.front());
  EXPECT_EQ(100, run.bar.back());
  // The bar values must never decrease from one report to the next.
  for (size_t i = 1; i < run.bar.size(); ++i) EXPECT_GE(run.bar[i], run.bar[i - 1]) << i;
  // 0, then 1..100 once each while committing (817 x 100 / 818 rounds to 100), then the final
  // 100; the release phase shows nothing, as it never gets higher.
  EXPECT_EQ(102u, run.bar.size());
}

TEST(ReleaseMemoryBlocks, ReleasePhaseNeverShowsLessThanTheCommitPhaseReached) {
  MemoryMachine machine;
  machine.physical_memory.total_bytes = 10 * kMiB;
  machine.physical_memory.available_bytes = 10 * kMiB;
  // n = 8 blocks: commit shows 12, 25, 38, 50, 62, 75, 88 (i x 100 / 8 rounded half to even);
  // the release phase reaches nothing higher, so only the final 100 follows.
  const ReleaseRun run = RunRelease(machine, 10);
  EXPECT_EQ((std::vector<int>{0, 12, 25, 38, 50, 62, 75, 88, 100}), run.bar);
}

// With the scripted system refusing commits after 300 blocks, the other 519 of the 819 stay empty
// and are not counted as committed.
TEST(ReleaseMemoryBlocks, BlocksTheSystemRefusesStayEmpty) {
  MemoryMachine machine;
  machine.physical_memory.total_bytes = 1024 * kMiB;
  machine.physical_memory.available_bytes = 1024 * kMiB;
  machine.physical_memory.commit_limit = 300;
  const ReleaseRun run = RunRelease(machine, 1024);
  EXPECT_EQ(300u, run.stats.committed);
  EXPECT_EQ(519u, run.stats.refused);
  EXPECT_EQ(300u, machine.physical_memory.releases);  // empty entries are skipped
  EXPECT_EQ(100, run.bar.back());
}

TEST(ReleaseMemoryBlocks, StopsCommittingAboveTheFloor) {
  MemoryMachine machine;
  machine.physical_memory.total_bytes = 2048 * kMiB;  // floor: 204.8 MiB
  machine.physical_memory.available_bytes = 600 * kMiB;
  const ReleaseRun run = RunRelease(machine, 2048);
  // 2048 x 0.8 = 1638.4, so there are 1638 blocks.
  EXPECT_EQ(1638u, run.stats.blocks);
  EXPECT_TRUE(run.stats.reached_floor);
  // 600 - 395 = 205 MiB left, which is not 1 MiB above the floor: the 396th block is held back.
  EXPECT_EQ(395u, run.stats.committed);
  EXPECT_EQ(1638u - 395u, run.stats.held_back);
  // Blocks held back above the floor are never attempted, so no commit fails.
  EXPECT_EQ(0u, machine.physical_memory.failed_commits);
  EXPECT_EQ(100, run.bar.back());
  EXPECT_EQ(600 * kMiB, machine.physical_memory.available_bytes);
}

// When the memory status query fails, no commit is attempted at all, yet the bar still finishes.
TEST(ReleaseMemoryBlocks, FailedMemoryQueryCommitsNothing) {
  MemoryMachine machine;
  machine.physical_memory.status_fails = true;
  const ReleaseRun run = RunRelease(machine, 1024);
  EXPECT_EQ(0u, run.stats.committed);
  EXPECT_EQ(0u, machine.physical_memory.commits);
  EXPECT_EQ(100, run.bar.back());
}

// The pump callback reads the priority while the release is running; the last check reads it after
// the call returns.
TEST(ReleaseMemoryBlocks, RunsAtHighPriorityAndReturnsToNormal) {
  MemoryMachine machine;
  MemoryProcesses& processes = machine.processes;
  uint32_t during = 0;
  machine.physical_memory.total_bytes = 4 * kMiB;
  machine.physical_memory.available_bytes = 4 * kMiB;
  ReleaseMemoryBlocks(
      machine.platform(), 4, [](int) {},
      [&] { during = processes.Find(processes.current_process_id)->priority; });
  EXPECT_EQ(priority_class::kHigh, during);
  EXPECT_EQ(priority_class::kNormal, processes.Find(processes.current_process_id)->priority);
}

}  // namespace
}  // namespace trellium
