/*
 * Answers processor and clock queries from fields tests set. CPUID answers come from a leaf map
 * that ScriptProcessor fills. The millisecond clock, the timestamp counter and Sleep all advance
 * together through clock_ms and elapsed_ms. The time queries write their value only when their
 * status field is zero.
 */
#include "platform/memory/memory_processor.h"

#include <cstring>
#include <string>

namespace trellium {
namespace {

// Packs four bytes little-endian and reads bytes past the end as zero, so the text "ab" at offset
// 0 gives 0x00006261.
uint32_t Word(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    const unsigned char byte = offset + i < bytes.size() ? bytes[offset + i] : 0;
    value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return value;
}

}  // namespace

MemoryProcessor::MemoryProcessor() {
  ScriptProcessor(this, "GenuineIntel", "Intel(R) Pentium(R) 4 CPU 2.40GHz", 0xF29,
                  (1u << 23) | (1u << 25), 0);
}

CpuidResult MemoryProcessor::Cpuid(uint32_t leaf) {
  ++cpuid_calls;
  auto found = leaves.find(leaf);
  return found == leaves.end() ? CpuidResult() : found->second;
}

uint32_t MemoryProcessor::TimestampLow() {
  // Built on elapsed_ms rather than clock_ms, so the counter keeps rising when the 32-bit clock
  // wraps; for example, 2 ms at 2400000 ticks give 4800000.
  return static_cast<uint32_t>(counter_base + counter_ticks_per_ms * elapsed_ms);
}

uint32_t MemoryProcessor::MillisecondClock() {
  const uint32_t now = clock_ms;
  clock_ms += clock_step_ms;
  elapsed_ms += clock_step_ms;
  return now;
}

long MemoryProcessor::QuerySystemTime(int64_t* value) {
  if (system_time_status == 0) *value = system_time;
  return system_time_status;
}

long MemoryProcessor::QueryIdleTime(int64_t* value) {
  if (idle_time_status == 0) *value = idle_time;
  return idle_time_status;
}

void MemoryProcessor::Sleep(uint32_t milliseconds) {
  clock_ms += milliseconds;
  elapsed_ms += milliseconds;
  slept_ms += milliseconds;
}

void ScriptProcessor(MemoryProcessor* processor, const std::string& vendor,
                     const std::string& brand, uint32_t signature, uint32_t features,
                     uint32_t extended_features) {
  auto& leaves = processor->leaves;
  // The vendor words go in the order of bytes 0–3, 8–11, 4–7, so the text spans the second, fourth
  // and third fields.
  leaves[0] = {1, Word(vendor, 0), Word(vendor, 8), Word(vendor, 4)};
  leaves[1] = {signature, 0, 0, features};
  leaves[0x80000000] = {0x80000004, 0, 0, 0};
  leaves[0x80000001] = {0, 0, 0, extended_features};
  for (uint32_t part = 0; part < 3; ++part) {
    const size_t base = part * 16;
    leaves[0x80000002 + part] = {Word(brand, base), Word(brand, base + 4), Word(brand, base + 8),
                                 Word(brand, base + 12)};
  }
}

}  // namespace trellium
