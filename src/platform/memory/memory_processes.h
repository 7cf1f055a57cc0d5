// Scripted processes: a list tests fill, with classes, rights and a record of what was ended.
#pragma once

#include <string>
#include <vector>

#include "platform/process_service.h"

namespace trellium {

struct MemoryProcess {
  uint32_t id = 0;
  std::string exe_name;
  uint32_t priority = priority_class::kNormal;
  bool can_open = true;  // false: every OpenProcess on it is refused
};

struct EndedProcess {
  uint32_t id;
  std::string exe_name;
  uint32_t exit_code;
};

class MemoryProcesses : public ProcessService {
 public:
  MemoryProcesses();

  std::vector<ProcessEntry> Snapshot() override;
  uint32_t GetPriority(uint32_t process_id) override;
  bool SetPriority(uint32_t process_id, uint32_t priority) override;
  bool Terminate(uint32_t process_id, uint32_t exit_code) override;
  uint32_t CurrentProcessId() override { return current_process_id; }

  // Adds a running process at the end of the snapshot order and returns its id.
  uint32_t Start(const std::string& exe_name, uint32_t priority = priority_class::kNormal);
  MemoryProcess* Find(uint32_t process_id);

  std::vector<MemoryProcess> running;
  std::vector<EndedProcess> ended;
  bool snapshot_fails = false;
  uint32_t current_process_id = 0;
  uint32_t next_id = 4;
  int snapshots_taken = 0;
};

}  // namespace trellium
