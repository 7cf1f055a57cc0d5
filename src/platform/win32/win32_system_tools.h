// The real services behind the system tools. This header stays free of <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "platform/machine_info.h"
#include "platform/memory_service.h"
#include "platform/process_service.h"
#include "platform/processor.h"

namespace trellium {

// Declares the Windows implementation of MachineInfoService; every member overrides a virtual of
// that interface, so callers reach it only through the interface.
class Win32MachineInfo : public MachineInfoService {
 public:
  std::string ComputerName() override;
  std::string UserName() override;
  uint32_t ListUserAccounts(std::vector<UserAccount>* accounts) override;
  uint32_t LogicalDrives() override;
  uint32_t DriveType(const std::string& root) override;
  bool VolumeInformation(const std::string& root, VolumeLabels* labels) override;
  bool DiskSpace(const std::string& root, int64_t* total_bytes, int64_t* free_bytes) override;
  std::vector<std::string> DisplayDeviceStrings() override;
  int32_t ScreenWidth() override;
  int32_t ScreenHeight() override;
  int32_t ScreenBitsPerPixel() override;
};

// Declares the Windows implementation of ProcessorService, with one private cached function
// address on top of the interface overrides.
class Win32Processor : public ProcessorService {
 public:
  CpuidResult Cpuid(uint32_t leaf) override;
  uint32_t TimestampLow() override;
  uint32_t MillisecondClock() override;
  uint32_t ProcessorCount() override;
  long QuerySystemTime(int64_t* system_time) override;
  long QueryIdleTime(int64_t* idle_time) override;
  void Sleep(uint32_t milliseconds) override;

 private:
  // NtQuerySystemInformation's address, found on first use and kept for the program's life.
  using QueryFunction = long(__attribute__((stdcall)) *)(int, void*, unsigned long, unsigned long*);
  // Returns the address described above; a call through QueryFunction passes, in stdcall order, an
  // int class, a buffer, that buffer's size and a pointer that receives a length.
  QueryFunction Query();
  // looked_up_ and query_ together hold the state of that single lookup.
  bool looked_up_ = false;
  QueryFunction query_ = nullptr;
};

// Declares the Windows implementation of ProcessService; processes are named by their numeric id
// in every call.
class Win32Processes : public ProcessService {
 public:
  std::vector<ProcessEntry> Snapshot() override;
  uint32_t GetPriority(uint32_t process_id) override;
  bool SetPriority(uint32_t process_id, uint32_t priority_class) override;
  bool Terminate(uint32_t process_id, uint32_t exit_code) override;
  uint32_t CurrentProcessId() override;
};

// Commit hands back a block as a plain address number, and ZeroFill and Release take that same
// number back.
class Win32Memory : public MemoryService {
 public:
  PhysicalMemory Status() override;
  uintptr_t Commit(size_t bytes) override;
  void ZeroFill(uintptr_t block, size_t bytes) override;
  bool Release(uintptr_t block) override;
};

}  // namespace trellium
