// Physical memory in whole mebibytes, as both memory displays show it.
#pragma once

#include <cstdint>

#include "platform/memory_service.h"

namespace trellium {

// The system information window's reading, with its shares.
struct TMemoryStatus {
  uint32_t TotalMB = 0;
  uint32_t FreeMB = 0;
  uint32_t UsedMB = 0;
  uint32_t UsedPercent = 0;
  uint32_t FreePercent = 0;
};

// FreePercent = FreeMB x 100 / TotalMB (truncated), UsedPercent = 100 - FreePercent. A failed
// query (total 0) gives zeros and 100 % used rather than a division by zero.
TMemoryStatus GetMemoryStatus(MemoryService& memory);

// The memory window's reading.
struct MemoryFigures {
  uint32_t TotalMB = 0;
  uint32_t FreeMB = 0;
  uint32_t UsedMB = 0;
};
MemoryFigures ReadMemoryFigures(MemoryService& memory);

// Share of the total, truncated; 0 when the total is 0.
uint32_t PercentOf(uint32_t part_mb, uint32_t total_mb);

}  // namespace trellium
