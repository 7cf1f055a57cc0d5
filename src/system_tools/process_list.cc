/*
 * Lists running processes with their priority texts, changes priority or ends processes chosen by
 * executable name, and extracts a file name from a path. System processes are recognised by
 * comparing the upper-cased executable name with a fixed list.
 */
#include "system_tools/process_list.h"

namespace trellium {
namespace {

// Entries are upper case, matching the upper-cased names compared against them.
const char* const kSystemProcessNames[] = {
    "SYSTEM",       "SMSS.EXE",     "CSRSS.EXE",   "WINLOGON.EXE",    "SERVICES.EXE",
    "LSASS.EXE",    "SVCHOST.EXE",  "ALG.EXE",     "INETINFO.EXE",    "MDM.EXE",
    "EXPLORER.EXE", "WMIPRVSE.EXE", "SPOOLSV.EXE", "[SYSTEM PROCESS]"};

std::string UpperAsciiCopy(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

bool IsSystemProcessName(const std::string& exe_name) {
  const std::string upper = UpperAsciiCopy(exe_name);
  for (const char* name : kSystemProcessNames) {
    if (upper == name) return true;
  }
  return false;
}

// Priority classes other than these three give an empty text.
std::string PriorityText(uint32_t priority_class, const LanguageCatalogue& catalogue) {
  switch (priority_class) {
    case priority_class::kNormal:
      return catalogue.Text("Processes", "Normal", "Normal");
    case priority_class::kHigh:
      return catalogue.Text("Processes", "High", "High");
    case priority_class::kRealtime:
      return catalogue.Text("Processes", "Real", "Real");
    default:
      return std::string();
  }
}

std::vector<ProcessRow> ListProcessRows(ProcessService& processes, bool include_system,
                                        const LanguageCatalogue& catalogue) {
  std::vector<ProcessRow> rows;
  // Rows keep the snapshot's order; the priority is read for each entry, even one that is filtered
  // out next.
  for (const ProcessEntry& entry : processes.Snapshot()) {
    const uint32_t priority = processes.GetPriority(entry.id);
    if (!include_system && IsSystemProcessName(entry.exe_name)) continue;
    rows.push_back({entry.exe_name, PriorityText(priority, catalogue)});
  }
  return rows;
}

int SetPriorityByName(ProcessService& processes, const std::string& exe_name,
                      uint32_t priority_class) {
  int changed = 0;
  for (const ProcessEntry& entry : processes.Snapshot()) {
    // Names must match exactly, case included; only successful changes are counted.
    if (entry.exe_name == exe_name && processes.SetPriority(entry.id, priority_class)) ++changed;
  }
  return changed;
}

int EndProcessesByName(ProcessService& processes, const std::string& exe_name) {
  const uint32_t self = processes.CurrentProcessId();
  int ended = 0;
  for (const ProcessEntry& entry : processes.Snapshot()) {
    // The current process is never ended, even when its name matches.
    if (entry.exe_name != exe_name || entry.id == self) continue;
    if (processes.Terminate(entry.id, kEndedExitCode)) ++ended;
  }
  return ended;
}

std::string FileNameOf(const std::string& path) {
  // Backslash, slash and colon all count: "C:\dir\app.exe" and "C:app.exe" both give "app.exe", a
  // trailing separator gives "".
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace trellium
