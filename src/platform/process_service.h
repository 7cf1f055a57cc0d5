// Running processes: the snapshot, priority classes, ending a process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {

// Priority classes, same numbers as the Windows ones.
namespace priority_class {
constexpr uint32_t kIdle = 0x40;
constexpr uint32_t kBelowNormal = 0x4000;
constexpr uint32_t kNormal = 0x20;
constexpr uint32_t kAboveNormal = 0x8000;
constexpr uint32_t kHigh = 0x80;
constexpr uint32_t kRealtime = 0x100;
}  // namespace priority_class

struct ProcessEntry {
  uint32_t id = 0;
  std::string exe_name;  // executable file name as the snapshot reports it ("notepad.exe")
};

class ProcessService {
 public:
  virtual ~ProcessService() = default;

  // Tool-help process snapshot in snapshot order; empty when no snapshot could be taken.
  virtual std::vector<ProcessEntry> Snapshot() = 0;
  // GetPriorityClass through OpenProcess(PROCESS_QUERY_INFORMATION); 0 when the process cannot
  // be opened or does not answer.
  virtual uint32_t GetPriority(uint32_t process_id) = 0;
  // SetPriorityClass through OpenProcess(PROCESS_SET_INFORMATION); false when the process
  // cannot be opened or refuses.
  virtual bool SetPriority(uint32_t process_id, uint32_t priority_class) = 0;
  // TerminateProcess through OpenProcess(PROCESS_TERMINATE); false when the process cannot be
  // opened or refuses.
  virtual bool Terminate(uint32_t process_id, uint32_t exit_code) = 0;
  // GetCurrentProcessId.
  virtual uint32_t CurrentProcessId() = 0;
};

}  // namespace trellium
