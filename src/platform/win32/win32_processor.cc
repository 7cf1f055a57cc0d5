#include <windows.h>

#include <cpuid.h>
#include <x86intrin.h>

#include "platform/win32/win32_system_tools.h"

namespace trellium {
namespace {

constexpr int kSystemPerformanceInformation = 2;
constexpr int kSystemTimeOfDayInformation = 3;
// The performance structure is 312 bytes for 32-bit programs and larger for 64-bit ones and
// newer systems; the call refuses a buffer that is too small, so offer plenty.
constexpr unsigned long kPerformanceBufferBytes = 1024;
// The time-of-day structure: the call refuses a buffer larger than its own, smaller is fine.
constexpr unsigned long kTimeOfDayBufferBytes = 32;
constexpr long kEntryMissing = static_cast<long>(0xC0000002);  // STATUS_NOT_IMPLEMENTED

}  // namespace

CpuidResult Win32Processor::Cpuid(uint32_t leaf) {
  CpuidResult result;
  __cpuid_count(leaf, 0, result.eax, result.ebx, result.ecx, result.edx);
  return result;
}

uint32_t Win32Processor::TimestampLow() { return static_cast<uint32_t>(__rdtsc()); }

uint32_t Win32Processor::MillisecondClock() { return timeGetTime(); }

uint32_t Win32Processor::ProcessorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwNumberOfProcessors ? info.dwNumberOfProcessors : 1;
}

Win32Processor::QueryFunction Win32Processor::Query() {
  if (!looked_up_) {
    looked_up_ = true;
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (ntdll) {
      query_ = reinterpret_cast<QueryFunction>(
          reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQuerySystemInformation")));
    }
  }
  return query_;
}

long Win32Processor::QuerySystemTime(int64_t* system_time) {
  QueryFunction query = Query();
  if (!query) return kEntryMissing;
  alignas(8) unsigned char buffer[kTimeOfDayBufferBytes] = {};
  const long status = query(kSystemTimeOfDayInformation, buffer, sizeof(buffer), nullptr);
  if (status == 0) memcpy(system_time, buffer + 8, sizeof(*system_time));
  return status;
}

long Win32Processor::QueryIdleTime(int64_t* idle_time) {
  QueryFunction query = Query();
  if (!query) return kEntryMissing;
  alignas(8) unsigned char buffer[kPerformanceBufferBytes] = {};
  const long status = query(kSystemPerformanceInformation, buffer, sizeof(buffer), nullptr);
  if (status == 0) memcpy(idle_time, buffer, sizeof(*idle_time));
  return status;
}

void Win32Processor::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace trellium
