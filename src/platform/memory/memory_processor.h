// A scripted processor and clock: CPUID leaves, a counter that runs with the millisecond clock,
// idle-time answers that tests set before each reading.
#pragma once

#include <map>
#include <string>

#include "platform/processor.h"

namespace trellium {

class MemoryProcessor : public ProcessorService {
 public:
  MemoryProcessor();

  // Unknown leaves answer zeros.
  CpuidResult Cpuid(uint32_t leaf) override;
  // counter_base + counter_ticks_per_ms x elapsed_ms, low 32 bits.
  uint32_t TimestampLow() override;
  // Answers the clock, then moves it on by clock_step_ms (a busy loop sees time pass).
  uint32_t MillisecondClock() override;
  uint32_t ProcessorCount() override { return processor_count; }
  long QuerySystemTime(int64_t* value) override;
  long QueryIdleTime(int64_t* value) override;
  // Moves the clock on; nobody waits.
  void Sleep(uint32_t milliseconds) override;

  std::map<uint32_t, CpuidResult> leaves;
  uint32_t clock_ms = 100000;
  uint64_t elapsed_ms = 0;  // how far the clock moved, without its wrap at 2^32
  uint32_t clock_step_ms = 1;
  uint64_t counter_base = 0;
  uint64_t counter_ticks_per_ms = 2400000;  // 2.4 GHz
  uint32_t processor_count = 1;
  int64_t system_time = 0;
  int64_t idle_time = 0;
  long system_time_status = 0;
  long idle_time_status = 0;
  int cpuid_calls = 0;
  uint64_t slept_ms = 0;
};

// Registers as the CPUID leaves of a processor with the given brand text (up to 48 bytes, zero
// padded), vendor, leaf 1 EAX/EDX and leaf 0x80000001 EDX.
void ScriptProcessor(MemoryProcessor* processor, const std::string& vendor,
                     const std::string& brand, uint32_t signature, uint32_t features,
                     uint32_t extended_features);

}  // namespace trellium
