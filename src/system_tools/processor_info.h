// Processor identification, clock frequency and load, from the platform's processor service.
#pragma once

#include <cstdint>
#include <string>

#include "platform/processor.h"

namespace trellium {

// Brand text of leaves 0x80000002..4 without leading and trailing blanks and control bytes.
std::string GetCPUName(ProcessorService& cpu);
// Twelve characters of leaf 0 in the order EBX, EDX, ECX ("GenuineIntel").
std::string GetCPUVendor(ProcessorService& cpu);
// "F:6; M:15; S:11" from leaf 1 EAX (extended fields left out).
std::string GetCPUSignature(ProcessorService& cpu);
std::string SignatureText(uint32_t leaf1_eax);
bool HasMMX(ProcessorService& cpu);
bool HasSSE(ProcessorService& cpu);
bool Has3DNow(ProcessorService& cpu);
// "MMX", then "/SSE", then "/AMD3Now", each only when present.
std::string InstructionText(bool mmx, bool sse, bool amd3dnow);
std::string GetInstructionText(ProcessorService& cpu);

// Counter ticks over a little more than one second of the millisecond clock, divided by one
// million: megahertz as it comes. Busy-waits for that second.
uint32_t GetCPUSpeed(ProcessorService& cpu);

// The previous idle/system time pair; both 0 until the first successful reading.
struct CpuUsageSample {
  int64_t idle_time = 0;
  int64_t system_time = 0;
};

// Percentage of time not idle since the previous sample, 0 to 100. The first reading and a
// reading whose query fails are 0 (a failed query leaves the sample as it was). The idle time
// adds up every processor, so it is shared out over the processor count.
int32_t GetCPUUsage(ProcessorService& cpu, CpuUsageSample* sample);

// The sample the whole program shares: it outlives the window that reads it.
CpuUsageSample& ProgramUsageSample();

}  // namespace trellium
