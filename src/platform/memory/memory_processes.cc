/*
 * Keeps a scripted process table in memory. Start appends processes with ids that grow by four.
 * The ProcessService calls read, reprioritize or end entries in the running list, and refuse any
 * entry whose can_open is false. Terminate moves a process from running into ended with its exit
 * code. Setting snapshot_fails makes Snapshot answer an empty list without counting the call.
 */
#include "platform/memory/memory_processes.h"

namespace trellium {

// The three processes get ids 4, 8 and 12 in this order, and the current process is the third one,
// id 12.
MemoryProcesses::MemoryProcesses() {
  Start("[System Process]", 0);
  Start("System");
  current_process_id = Start("Trellium.exe");
}

uint32_t MemoryProcesses::Start(const std::string& exe_name, uint32_t priority) {
  MemoryProcess process;
  process.id = next_id;
  next_id += 4;
  process.exe_name = exe_name;
  process.priority = priority;
  running.push_back(process);
  return process.id;
}

MemoryProcess* MemoryProcesses::Find(uint32_t process_id) {
  for (MemoryProcess& process : running) {
    if (process.id == process_id) return &process;
  }
  return nullptr;
}

std::vector<ProcessEntry> MemoryProcesses::Snapshot() {
  std::vector<ProcessEntry> entries;
  if (snapshot_fails) return entries;
  ++snapshots_taken;
  for (const MemoryProcess& process : running) entries.push_back({process.id, process.exe_name});
  return entries;
}

uint32_t MemoryProcesses::GetPriority(uint32_t process_id) {
  MemoryProcess* process = Find(process_id);
  // A missing process and one refused by can_open both answer 0, the same value the first
  // constructed process holds.
  return process && process->can_open ? process->priority : 0;
}

bool MemoryProcesses::SetPriority(uint32_t process_id, uint32_t priority) {
  MemoryProcess* process = Find(process_id);
  if (!process || !process->can_open) return false;
  process->priority = priority;
  return true;
}

bool MemoryProcesses::Terminate(uint32_t process_id, uint32_t exit_code) {
  for (auto it = running.begin(); it != running.end(); ++it) {
    if (it->id != process_id) continue;
    if (!it->can_open) return false;
    ended.push_back({it->id, it->exe_name, exit_code});
    running.erase(it);
    return true;
  }
  return false;
}

}  // namespace trellium
