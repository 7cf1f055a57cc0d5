// Processor identification, frequency and usage on a scripted processor and clock.
#include "system_tools/processor_info.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory/memory_processor.h"

namespace trellium {
namespace {

TEST(ProcessorIdentification, NameVendorSignatureExtensions) {
  MemoryProcessor cpu;
  // Leading blanks and trailing zero bytes, as brand strings are padded.
  ScriptProcessor(&cpu, "AuthenticAMD", std::string("      AMD Athlon(tm) XP 2400+\0\0", 32), 0x6FB,
                  1u << 23, 1u << 31);
  EXPECT_EQ("AMD Athlon(tm) XP 2400+", GetCPUName(cpu));
  EXPECT_EQ("AuthenticAMD", GetCPUVendor(cpu));
  EXPECT_EQ("F:6; M:15; S:11", GetCPUSignature(cpu));
  EXPECT_TRUE(HasMMX(cpu));
  EXPECT_FALSE(HasSSE(cpu));
  EXPECT_TRUE(Has3DNow(cpu));
  EXPECT_EQ("MMX/AMD3Now", GetInstructionText(cpu));
}

TEST(ProcessorIdentification, FullLengthBrandKeepsInnerBlanks) {
  MemoryProcessor cpu;
  const std::string brand = "Intel(R) Core(TM)  i7 CPU         920  @ 2.67GHz\0";
  ScriptProcessor(&cpu, "GenuineIntel", brand, 0x106A5, (1u << 23) | (1u << 25), 0);
  EXPECT_EQ("Intel(R) Core(TM)  i7 CPU         920  @ 2.67GHz", GetCPUName(cpu));
  EXPECT_EQ("MMX/SSE", GetInstructionText(cpu));
}

TEST(GetCPUSpeed, CounterOverOneThousandAndOneMilliseconds) {
  struct Case {
    uint64_t ticks_per_ms;
    uint64_t counter_base;
    uint32_t expected;
  };
  const Case cases[] = {
      {2400000, 0, 2402},           // 2.4 GHz x 1001 ms / 10^6
      {2400000, 0xFFFFFFF0, 2402},  // the low 32 bits wrap between the two readings
      {1000000, 0, 1001},
      {4500000, 0, 209},  // 4.5045e9 ticks do not fit 32 bits: the difference wraps
  };
  for (const Case& c : cases) {
    MemoryProcessor cpu;
    cpu.counter_ticks_per_ms = c.ticks_per_ms;
    cpu.counter_base = c.counter_base;
    cpu.clock_ms = 0xFFFFFF00;  // the millisecond clock wraps during the measurement
    EXPECT_EQ(c.expected, GetCPUSpeed(cpu)) << c.ticks_per_ms;
  }
}

TEST(GetCPUSpeed, WaitsAtLeastTwoMillisecondsThenOneThousandAndOne) {
  MemoryProcessor cpu;
  cpu.clock_step_ms = 3;  // a coarse clock: the loops overshoot
  cpu.counter_ticks_per_ms = 1000000;
  const uint32_t start = cpu.clock_ms;
  // t1 = start + 3; the end reading is the first more than 1000 ms after it, t1 + 1002.
  EXPECT_EQ(1002u, GetCPUSpeed(cpu));
  EXPECT_EQ(2, cpu.cpuid_calls);  // one serialising query before each counter reading
  EXPECT_GT(cpu.clock_ms - start, 1000u);
}

// Idle and system times in 100-ns units; each step sets the answers of one reading.
struct UsageStep {
  int64_t system_time;
  int64_t idle_time;
  int32_t expected;
  long status = 0;
};

void RunUsage(MemoryProcessor& cpu, CpuUsageSample& sample, const std::vector<UsageStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    cpu.system_time = steps[i].system_time;
    cpu.idle_time = steps[i].idle_time;
    cpu.idle_time_status = steps[i].status;
    EXPECT_EQ(steps[i].expected, GetCPUUsage(cpu, &sample)) << "step " << i;
  }
}

TEST(GetCPUUsage, SequencesRoundHalvesToEven) {
  MemoryProcessor cpu;
  CpuUsageSample sample;
  RunUsage(cpu, sample,
           {
               {1000000, 400000, 0},     // first reading: no sample yet
               {2000000, 1150000, 26},   // idle 3/4: 25.5 rounds to the even 26
               {3000000, 1650000, 50},   // idle 1/2: 50.5 rounds to the even 50
               {4000000, 1650000, 100},  // never idle
               {5000000, 2650000, 0},    // idle all the time: 0.5 rounds to 0
               {6000000, 2750000, 90},   // idle a tenth: 90.5 rounds to 90
           });
}

TEST(GetCPUUsage, FailingQueryGivesZeroAndKeepsTheSample) {
  MemoryProcessor cpu;
  CpuUsageSample sample;
  RunUsage(cpu, sample,
           {
               {1000000, 400000, 0},
               {2000000, 900000, 0, static_cast<long>(0xC0000004)},  // the query fails
               {3000000, 1400000, 50},  // measured against the sample before the failure
           });
  cpu.system_time_status = static_cast<long>(0xC0000004);
  cpu.system_time = 4000000;
  cpu.idle_time = 1400000;
  EXPECT_EQ(0, GetCPUUsage(cpu, &sample));
  EXPECT_EQ(3000000, sample.system_time);
}

TEST(GetCPUUsage, EqualSystemTimesGiveZero) {
  MemoryProcessor cpu;
  CpuUsageSample sample;
  RunUsage(cpu, sample, {{1000000, 400000, 0}, {1000000, 400000, 0}, {1000000, 500000, 0}});
}

TEST(GetCPUUsage, SeveralProcessorsShareTheIdleTime) {
  MemoryProcessor cpu;
  cpu.processor_count = 4;
  CpuUsageSample sample;
  // Over 1 000 000 units four processors can be idle for up to 4 000 000.
  RunUsage(cpu, sample,
           {
               {1000000, 400000, 0},
               {2000000, 3400000, 26},  // idle 3/4 of the capacity
               {3000000, 7400000, 0},   // idle throughout
               {4000000, 7400000, 100},
               {5000000, 12400000, 0},  // more idle than possible still reads 0, not below
           });
}

TEST(GetCPUUsage, IdleTimeStartingAtZeroIsNoSample) {
  // A sample whose idle time is 0 counts as none, so the next reading is 0 again.
  MemoryProcessor cpu;
  CpuUsageSample sample;
  RunUsage(cpu, sample,
           {{1000000, 0, 0}, {2000000, 0, 0}, {3000000, 500000, 0}, {4000000, 1000000, 50}});
}

TEST(ProgramUsageSample, OutlivesItsReaders) {
  MemoryProcessor cpu;
  CpuUsageSample& shared = ProgramUsageSample();
  shared = CpuUsageSample();
  cpu.system_time = 1000000;
  cpu.idle_time = 400000;
  GetCPUUsage(cpu, &ProgramUsageSample());
  cpu.system_time = 2000000;
  cpu.idle_time = 900000;
  EXPECT_EQ(50, GetCPUUsage(cpu, &ProgramUsageSample()));
  shared = CpuUsageSample();
}

}  // namespace
}  // namespace trellium
