/*
 * Reads physical memory totals through GlobalMemoryStatusEx and commits, clears and frees
 * read-write blocks with VirtualAlloc and VirtualFree, handing addresses back as uintptr_t so
 * callers need no Windows types.
 */
#include <windows.h>

#include <cstring>

#include "platform/win32/win32_system_tools.h"

namespace trellium {

PhysicalMemory Win32Memory::Status() {
  PhysicalMemory figures;
  MEMORYSTATUSEX status;
  ZeroMemory(&status, sizeof(status));
  status.dwLength = sizeof(status);
  // dwLength has to be set before the call; on failure the figures come back as
  // default-constructed.
  if (!GlobalMemoryStatusEx(&status)) return figures;
  figures.total_bytes = status.ullTotalPhys;
  figures.available_bytes = status.ullAvailPhys;
  return figures;
}

uintptr_t Win32Memory::Commit(size_t bytes) {
  // A failed allocation comes back as 0, which ZeroFill then skips.
  void* block = VirtualAlloc(nullptr, bytes, MEM_COMMIT, PAGE_READWRITE | PAGE_NOCACHE);
  return reinterpret_cast<uintptr_t>(block);
}

void Win32Memory::ZeroFill(uintptr_t block, size_t bytes) {
  if (block) memset(reinterpret_cast<void*>(block), 0, bytes);
}

bool Win32Memory::Release(uintptr_t block) {
  return VirtualFree(reinterpret_cast<void*>(block), 0, MEM_RELEASE) != FALSE;
}

}  // namespace trellium
