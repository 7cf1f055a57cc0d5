// The processor itself and the system's clocks: CPUID, the time-stamp counter, the millisecond
// clock, the idle-time counters, sleeping.
#pragma once

#include <cstdint>

namespace trellium {

struct CpuidResult {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

class ProcessorService {
 public:
  virtual ~ProcessorService() = default;

  // CPUID with the leaf in EAX and EBX, ECX, EDX zero (sub-leaf 0). Unsupported leaves answer
  // whatever the processor answers; nothing is checked.
  virtual CpuidResult Cpuid(uint32_t leaf) = 0;
  // Low 32 bits of RDTSC. (Not named ReadTimeStampCounter: <windows.h> makes that a macro.)
  virtual uint32_t TimestampLow() = 0;
  // timeGetTime: milliseconds, wrapping at 2^32.
  virtual uint32_t MillisecondClock() = 0;
  // Number of processors the system schedules on; at least 1.
  virtual uint32_t ProcessorCount() = 0;

  // NtQuerySystemInformation, looked up once in ntdll.dll. Each returns the call's status
  // (0 = success; any other value, including a missing entry point, is a failure and leaves
  // the output untouched).
  // Class 3 (time of day): the current system time in 100-ns units.
  virtual long QuerySystemTime(int64_t* system_time) = 0;
  // Class 2 (performance): the idle time summed over all processors, 100-ns units.
  virtual long QueryIdleTime(int64_t* idle_time) = 0;

  // Suspends the calling thread for the given milliseconds.
  virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace trellium
