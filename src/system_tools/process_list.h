// The process list of the process manager: rows by executable name with their priority texts,
// and the commands that act on every process of one name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/language_catalogue.h"
#include "platform/process_service.h"

namespace trellium {

struct ProcessRow {
  std::string name;      // executable file name as the snapshot reports it
  std::string priority;  // "Normal", "High", "Real" or ""
};

// True for the well-known system processes hidden by default; compares the upper-cased name.
bool IsSystemProcessName(const std::string& exe_name);

// Text of a priority class; "" for every class but normal, high and realtime (and for 0, the
// answer for a process that could not be asked).
std::string PriorityText(uint32_t priority_class, const LanguageCatalogue& catalogue);

// One snapshot, in snapshot order, each listed process asked for its class once.
std::vector<ProcessRow> ListProcessRows(ProcessService& processes, bool include_system,
                                        const LanguageCatalogue& catalogue);

// Sets the class on every process whose name equals exe_name exactly (case-sensitive).
// Returns how many processes took it; those that cannot be opened are left alone.
int SetPriorityByName(ProcessService& processes, const std::string& exe_name,
                      uint32_t priority_class);

// Ends every process whose name equals exe_name exactly, with exit code 259. Never ends the
// calling process itself. Returns how many were ended.
int EndProcessesByName(ProcessService& processes, const std::string& exe_name);

// File-name part of a path ("C:\Tools\Trellium.exe" -> "Trellium.exe").
std::string FileNameOf(const std::string& path);

constexpr uint32_t kEndedExitCode = 259;

}  // namespace trellium
