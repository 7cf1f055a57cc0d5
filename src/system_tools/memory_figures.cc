/*
 * Turns the memory service's physical memory status into whole mebibytes and percentages.
 * ReadMemoryFigures does the conversion and GetMemoryStatus adds the free and used shares through
 * PercentOf.
 */
#include "system_tools/memory_figures.h"

namespace trellium {

MemoryFigures ReadMemoryFigures(MemoryService& memory) {
  const PhysicalMemory status = memory.Status();
  MemoryFigures figures;
  // Shifting by 20 truncates bytes to whole mebibytes.
  figures.TotalMB = static_cast<uint32_t>(status.total_bytes >> 20);
  figures.FreeMB = static_cast<uint32_t>(status.available_bytes >> 20);
  // Keeps the unsigned subtraction below from wrapping when available is reported above total.
  if (figures.FreeMB > figures.TotalMB) figures.FreeMB = figures.TotalMB;
  figures.UsedMB = figures.TotalMB - figures.FreeMB;
  return figures;
}

uint32_t PercentOf(uint32_t part_mb, uint32_t total_mb) {
  if (total_mb == 0) return 0;
  // Widened to 64 bits so part x 100 cannot overflow; e.g. 1000 of 4000 gives 25.
  return static_cast<uint32_t>(uint64_t{part_mb} * 100 / total_mb);
}

TMemoryStatus GetMemoryStatus(MemoryService& memory) {
  const MemoryFigures figures = ReadMemoryFigures(memory);
  TMemoryStatus status;
  status.TotalMB = figures.TotalMB;
  status.FreeMB = figures.FreeMB;
  status.UsedMB = figures.UsedMB;
  status.FreePercent = PercentOf(figures.FreeMB, figures.TotalMB);
  status.UsedPercent = 100 - status.FreePercent;
  return status;
}

}  // namespace trellium
