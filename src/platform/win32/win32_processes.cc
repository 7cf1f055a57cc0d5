/*
 * Lists running processes from a Toolhelp snapshot, and reads, changes or ends one process by id.
 * Each call opens its own handle with just the access it needs and closes it before returning, so
 * no handle outlives a call.
 */
#include <windows.h>

#include <tlhelp32.h>

#include "platform/win32/win32_system_tools.h"

namespace trellium {

std::vector<ProcessEntry> Win32Processes::Snapshot() {
  std::vector<ProcessEntry> entries;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return entries;
  PROCESSENTRY32 entry;
  ZeroMemory(&entry, sizeof(entry));
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    // Forces a terminator into the last slot, so the name is bounded by the array even if the
    // entry arrives unterminated.
    entry.szExeFile[MAX_PATH - 1] = '\0';
    entries.push_back({entry.th32ProcessID, entry.szExeFile});
  }
  CloseHandle(snapshot);
  return entries;
}

uint32_t Win32Processes::GetPriority(uint32_t process_id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process_id);
  // 0 comes back both when the process cannot be opened and when GetPriorityClass fails, so 0 also
  // means unknown.
  if (!process) return 0;
  const DWORD priority = GetPriorityClass(process);
  CloseHandle(process);
  return priority;
}

bool Win32Processes::SetPriority(uint32_t process_id, uint32_t priority_class) {
  HANDLE process = OpenProcess(PROCESS_SET_INFORMATION, FALSE, process_id);
  if (!process) return false;
  const BOOL ok = SetPriorityClass(process, priority_class);
  CloseHandle(process);
  return ok != FALSE;
}

bool Win32Processes::Terminate(uint32_t process_id, uint32_t exit_code) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE, TRUE, process_id);
  if (!process) return false;
  const BOOL ok = TerminateProcess(process, exit_code);
  CloseHandle(process);
  return ok != FALSE;
}

uint32_t Win32Processes::CurrentProcessId() { return GetCurrentProcessId(); }

}  // namespace trellium
