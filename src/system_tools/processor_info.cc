/*
 * Reads processor identity, features, clock rate and load through the ProcessorService's Cpuid,
 * clock, timestamp and time queries, and turns them into display text. The brand and vendor are
 * built from register bytes, and the signature and feature flags from bit fields of fixed leaves.
 * Load needs two readings: GetCPUUsage keeps the last idle/system pair in a CpuUsageSample, and
 * ProgramUsageSample holds the one pair the whole program continues from.
 */
#include "system_tools/processor_info.h"

#include "system_tools/round_half_even.h"

namespace trellium {
namespace {

void AppendRegister(uint32_t value, std::string* text) {
  for (int i = 0; i < 4; ++i) text->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The cast keeps bytes 0x80 and above out of this test; as a signed char they would compare below
// ' ' and be trimmed.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string GetCPUName(ProcessorService& cpu) {
  std::string brand;
  for (uint32_t leaf = 0x80000002; leaf <= 0x80000004; ++leaf) {
    const CpuidResult r = cpu.Cpuid(leaf);
    AppendRegister(r.eax, &brand);
    AppendRegister(r.ebx, &brand);
    AppendRegister(r.ecx, &brand);
    AppendRegister(r.edx, &brand);
  }
  // Three leaves of four registers give 48 bytes; padding blanks and zero bytes are trimmed from
  // both ends, and an all-blank brand becomes an empty string.
  size_t begin = 0;
  size_t end = brand.size();
  while (begin < end && IsBlankOrControl(brand[begin])) ++begin;
  while (end > begin && IsBlankOrControl(brand[end - 1])) --end;
  return brand.substr(begin, end - begin);
}

std::string GetCPUVendor(ProcessorService& cpu) {
  const CpuidResult r = cpu.Cpuid(0);
  std::string vendor;
  AppendRegister(r.ebx, &vendor);
  AppendRegister(r.edx, &vendor);
  AppendRegister(r.ecx, &vendor);
  return vendor;
}

std::string SignatureText(uint32_t eax) {
  const uint32_t stepping = eax & 0xF;
  const uint32_t model = (eax >> 4) & 0xF;
  const uint32_t family = (eax >> 8) & 0xF;
  return "F:" + std::to_string(family) + "; M:" + std::to_string(model) +
         "; S:" + std::to_string(stepping);
}

std::string GetCPUSignature(ProcessorService& cpu) { return SignatureText(cpu.Cpuid(1).eax); }

bool HasMMX(ProcessorService& cpu) { return (cpu.Cpuid(1).edx >> 23) & 1; }
bool HasSSE(ProcessorService& cpu) { return (cpu.Cpuid(1).edx >> 25) & 1; }
bool Has3DNow(ProcessorService& cpu) { return (cpu.Cpuid(0x80000001).edx >> 31) & 1; }

std::string InstructionText(bool mmx, bool sse, bool amd3dnow) {
  std::string text;
  if (mmx) text += "MMX";
  if (sse) text += "/SSE";
  if (amd3dnow) text += "/AMD3Now";
  return text;
}

std::string GetInstructionText(ProcessorService& cpu) {
  return InstructionText(HasMMX(cpu), HasSSE(cpu), Has3DNow(cpu));
}

uint32_t GetCPUSpeed(ProcessorService& cpu) {
  const uint32_t t0 = cpu.MillisecondClock();
  uint32_t t1;
  // Starts the measured second just after a clock tick by waiting until the clock is more than 1
  // ms past t0.
  do {
    t1 = cpu.MillisecondClock();
  } while (static_cast<uint32_t>(t1 - t0) <= 1);
  cpu.Cpuid(0);  // serialises: no earlier instruction is still in flight
  const uint32_t start = cpu.TimestampLow();
  while (static_cast<uint32_t>(cpu.MillisecondClock() - t1) <= 1000) {
  }
  cpu.Cpuid(0);
  const uint32_t end = cpu.TimestampLow();
  // For example, 2,402,000,000 ticks counted over the second give 2402.
  return static_cast<uint32_t>(end - start) / 1000000u;
}

int32_t GetCPUUsage(ProcessorService& cpu, CpuUsageSample* sample) {
  int64_t system_time = 0;
  int64_t idle_time = 0;
  if (cpu.QuerySystemTime(&system_time) != 0) return 0;
  if (cpu.QueryIdleTime(&idle_time) != 0) return 0;
  int32_t result = 0;
  // An idle time of 0 means there is no earlier reading, so the first successful call only stores
  // the pair and returns 0.
  if (sample->idle_time != 0) {
    const double idle_delta =
        static_cast<double>(idle_time) - static_cast<double>(sample->idle_time);
    const double time_delta =
        static_cast<double>(system_time) - static_cast<double>(sample->system_time);
    const uint32_t processors = cpu.ProcessorCount() ? cpu.ProcessorCount() : 1;
    // Two processors, a time delta of 10,000,000 and an idle delta of 15,000,000 give an idle
    // share of 0.75, and 100 - 75 + 0.5 = 25.5 rounds half-even to 26. A zero time delta counts as
    // all idle: 0.5 rounds to 0.
    const double idle_share = time_delta == 0 ? 1.0 : idle_delta / (time_delta * processors);
    int64_t percent = RoundHalfEven(100.0 - idle_share * 100.0 + 0.5);
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    result = static_cast<int32_t>(percent);
  }
  sample->idle_time = idle_time;
  sample->system_time = system_time;
  return result;
}

CpuUsageSample& ProgramUsageSample() {
  static CpuUsageSample sample;
  return sample;
}

}  // namespace trellium
