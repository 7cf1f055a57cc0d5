// The system tools against the real services under Wine: every collector gives plausible values,
// the processor routines measure, the process commands act on real child processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/language_catalogue.h"
#include "platform/win32/win32_platform.h"
#include "system_tools/collectors.h"
#include "system_tools/drives.h"
#include "system_tools/memory_figures.h"
#include "system_tools/memory_release.h"
#include "system_tools/process_list.h"
#include "system_tools/processor_info.h"
#include "system_tools/system_info_text.h"

namespace trellium {
namespace {

constexpr char kChildName[] = "systools_child.exe";

// Builds the child's path from this test program's own path by keeping everything up to and
// including the last backslash. For example, "C:\t\system_tools_wine_test.exe" gives
// "C:\t\systools_child.exe", so the child must be built into the same folder. With no backslash,
// npos + 1 wraps to 0 and only the bare name is returned.
std::string ChildPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + kChildName;
}

// Owns the child processes a test starts. The destructor terminates each one with exit code 1 and
// closes both of its handles, so a test that stops at a failed assertion leaves no children
// running or handles open.
class Children {
 public:
  ~Children() {
    for (PROCESS_INFORMATION& child : children_) {
      TerminateProcess(child.hProcess, 1);
      CloseHandle(child.hProcess);
      CloseHandle(child.hThread);
    }
  }
  bool Start() {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child = {};
    // The path is quoted so that a folder name containing spaces is not split into arguments.
    // CreateProcessA may write into its command-line buffer, so it gets the mutable characters of
    // a std::string rather than a literal.
    std::string command = "\"" + ChildPath() + "\"";
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &child)) {
      // A failed start stores nothing, so the destructor only touches handles that CreateProcessA
      // actually filled in.
      return false;
    }
    children_.push_back(child);
    return true;
  }
  // Exposes the raw handles so tests can check priority and exit codes through Win32 directly,
  // apart from the service under test.
  const std::vector<PROCESS_INFORMATION>& all() const { return children_; }

 private:
  std::vector<PROCESS_INFORMATION> children_;
};

// Returns the first row whose name equals the given name exactly, case included, or nullptr when
// there is none. The pointer points into the vector and is only valid until that vector is
// reassigned.
const ProcessRow* FindRow(const std::vector<ProcessRow>& rows, const std::string& name) {
  for (const ProcessRow& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// Members initialise in declaration order, so machine_ must stay declared before platform_, which
// is copied from it.
class RealSystemTest : public ::testing::Test {
 protected:
  Win32Machine machine_;
  Platform platform_ = machine_.platform();
  LanguageCatalogue texts_;
};

TEST_F(RealSystemTest, CollectorsGivePlausibleValues) {
  const TCompInfo computer = GetCompInfo(platform_);
  EXPECT_FALSE(computer.Name.empty());
  EXPECT_LT(computer.Name.size(), 256u);

  const TUserInfo user = GetUserInfo(platform_);
  EXPECT_FALSE(user.Name.empty());
  std::vector<UserAccount> accounts;
  // The AllUsers text is only checked when listing accounts succeeds (returns 0) and finds at
  // least one account. Each entry is expected to read "name - description".
  if (platform_.machine_info->ListUserAccounts(&accounts) == 0 && !accounts.empty()) {
    EXPECT_NE(std::string::npos, user.AllUsers.find(" - ")) << user.AllUsers;
  }

  const TOSInfo os = GetOSInfo(platform_);
  EXPECT_FALSE(os.Product.empty());
  EXPECT_FALSE(os.Build.empty());
  EXPECT_NE(std::string::npos, OsText(os).find(", biuld "));

  TDriveClasses classes;
  const std::string drives = GetDrives(platform_, &classes);
  EXPECT_NE(std::string::npos, classes.Fixed.find('C')) << drives;
  const FixedDrivesSummary fixed = SummariseFixedDrives(platform_, classes);
  EXPECT_GT(fixed.total_mb, 0u);
  // The drive hint must begin with the first fixed drive letter and ": (", for example "C: (".
  EXPECT_EQ(0u, fixed.hint.find(std::string(1, classes.Fixed[0]) + ": ("));
  EXPECT_NE(std::string::npos, fixed.hint.find(" Mb free"));

  const TVideoInfo video = GetVideoInfo(platform_);
  EXPECT_FALSE(video.Description.empty());

  const TMonitorInfo monitor = GetMonitorDetails(platform_);
  EXPECT_FALSE(monitor.Description.empty());
  EXPECT_GT(monitor.Width, 0);
  EXPECT_GT(monitor.Height, 0);

  const TPageFileInfo page_file = GetPageFileInfo(platform_);
  EXPECT_NE(std::string::npos, page_file.Path.find(":\\")) << page_file.Path;

  const TMemoryStatus memory = GetMemoryStatus(*platform_.memory);
  EXPECT_GT(memory.TotalMB, 64u);
  EXPECT_GT(memory.FreeMB, 0u);
  EXPECT_LE(memory.FreeMB, memory.TotalMB);
  // The free and used percentages must add up to exactly 100, with no rounding gap.
  EXPECT_EQ(100u, memory.FreePercent + memory.UsedPercent);
}

TEST_F(RealSystemTest, ProcessorIdentifiedAndMeasured) {
  ProcessorService& cpu = *platform_.processor;
  EXPECT_FALSE(GetCPUName(cpu).empty());
  const std::string vendor = GetCPUVendor(cpu);
  // The processor vendor identifier is always twelve characters.
  EXPECT_EQ(12u, vendor.size());
  EXPECT_EQ(0u, GetCPUSignature(cpu).find("F:"));
  EXPECT_TRUE(HasMMX(cpu));  // every x86-64 processor has MMX and SSE
  EXPECT_TRUE(HasSSE(cpu));
  EXPECT_EQ(0u, GetInstructionText(cpu).find("MMX/SSE"));

  // The speed measurement is timed with the service's own millisecond clock. It must take longer
  // than one second, at least 1001 ms, and finish within five seconds.
  const uint32_t before = cpu.MillisecondClock();
  const uint32_t mhz = GetCPUSpeed(cpu);
  const uint32_t took = cpu.MillisecondClock() - before;
  EXPECT_GE(took, 1001u);
  EXPECT_LT(took, 5000u);
  EXPECT_GT(mhz, 100u);

  CpuUsageSample sample;
  // A call with an empty sample returns 0 and only stores the current system and idle times. The
  // call after the 300 ms sleep measures against those times.
  EXPECT_EQ(0, GetCPUUsage(cpu, &sample));  // no sample yet
  EXPECT_NE(0, sample.system_time);
  EXPECT_NE(0, sample.idle_time);
  cpu.Sleep(300);
  const int32_t usage = GetCPUUsage(cpu, &sample);
  EXPECT_GE(usage, 0);
  EXPECT_LE(usage, 100);
  EXPECT_GE(cpu.ProcessorCount(), 1u);
}

TEST_F(RealSystemTest, ChildProcessesListedRaisedAndEnded) {
  Children children;
  ASSERT_TRUE(children.Start());
  ASSERT_TRUE(children.Start());
  // Gives both children time to start before the process snapshot is taken.
  Sleep(200);
  ProcessService& processes = *platform_.processes;

  std::vector<ProcessRow> rows = ListProcessRows(processes, false, texts_);
  const ProcessRow* row = FindRow(rows, kChildName);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ("Normal", row->priority);
  EXPECT_NE(nullptr, FindRow(rows, "system_tools_wine_test.exe"));
  // Wine's own system processes are hidden until asked for.
  EXPECT_EQ(nullptr, FindRow(rows, "services.exe"));
  // With true, system processes are included, so services.exe appears.
  EXPECT_NE(nullptr, FindRow(ListProcessRows(processes, true, texts_), "services.exe"));

  // The return value is how many processes were changed: both children, which share one name.
  EXPECT_EQ(2, SetPriorityByName(processes, kChildName, priority_class::kHigh));
  for (const PROCESS_INFORMATION& child : children.all()) {
    EXPECT_EQ(static_cast<DWORD>(HIGH_PRIORITY_CLASS), GetPriorityClass(child.hProcess));
  }
  rows = ListProcessRows(processes, false, texts_);
  EXPECT_EQ("High", FindRow(rows, kChildName)->priority);
  EXPECT_EQ(2, SetPriorityByName(processes, kChildName, priority_class::kNormal));
  EXPECT_EQ("Normal", FindRow(ListProcessRows(processes, false, texts_), kChildName)->priority);

  // Both children end. Each must have exited within ten seconds with the exit code the service
  // passes.
  EXPECT_EQ(2, EndProcessesByName(processes, kChildName));
  for (const PROCESS_INFORMATION& child : children.all()) {
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(child.hProcess, 10000));
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    EXPECT_EQ(kEndedExitCode, code);
  }
  EXPECT_EQ(nullptr, FindRow(ListProcessRows(processes, false, texts_), kChildName));
}

TEST_F(RealSystemTest, OwnProcessIsNeverEnded) {
  ProcessService& processes = *platform_.processes;
  EXPECT_EQ(GetCurrentProcessId(), processes.CurrentProcessId());
  // The count is 0 even though this test process carries the name, so the caller's own process is
  // not ended.
  EXPECT_EQ(0, EndProcessesByName(processes, "system_tools_wine_test.exe"));
  EXPECT_EQ("system_tools_wine_test.exe", FileNameOf(platform_.system->ProgramFilePath()));
}

TEST_F(RealSystemTest, MemoryBlocksCommitWriteAndRelease) {
  // A few blocks only: the full release is never run against real memory in a test.
  MemoryService& memory = *platform_.memory;
  std::vector<uintptr_t> blocks;
  for (int i = 0; i < 4; ++i) {
    // Commit returns the block's address, or 0 on failure. Each block is zero-filled so that its
    // pages are really written.
    const uintptr_t block = memory.Commit(kReleaseBlockBytes);
    ASSERT_NE(0u, block);
    memory.ZeroFill(block, kReleaseBlockBytes);
    blocks.push_back(block);
  }
  MEMORY_BASIC_INFORMATION info;
  // VirtualQuery confirms the state through Win32 rather than through the service: committed
  // before release, free after it.
  ASSERT_NE(0u, VirtualQuery(reinterpret_cast<void*>(blocks[0]), &info, sizeof(info)));
  EXPECT_EQ(static_cast<DWORD>(MEM_COMMIT), info.State);
  for (uintptr_t block : blocks) EXPECT_TRUE(memory.Release(block));
  ASSERT_NE(0u, VirtualQuery(reinterpret_cast<void*>(blocks[0]), &info, sizeof(info)));
  EXPECT_EQ(static_cast<DWORD>(MEM_FREE), info.State);
  // Releasing an address this test never committed reports failure.
  EXPECT_FALSE(memory.Release(0x12340000));
  EXPECT_GT(ReleaseFloorBytes(memory.Status().total_bytes), 0u);
}

TEST_F(RealSystemTest, ProcessThatDoesNotExistIsLeftAlone) {
  ProcessService& processes = *platform_.processes;
  const uint32_t no_such_id = 0xFFFFFFFC;
  // A process id not expected to name any process: the priority reads as 0, and setting it or
  // terminating it both report failure.
  EXPECT_EQ(0u, processes.GetPriority(no_such_id));
  EXPECT_FALSE(processes.SetPriority(no_such_id, priority_class::kHigh));
  EXPECT_FALSE(processes.Terminate(no_such_id, kEndedExitCode));
}

}  // namespace
}  // namespace trellium
