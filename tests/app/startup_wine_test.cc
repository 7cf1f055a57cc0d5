// Start-up against the real Windows services under Wine: two processes and the version setting.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/registry_access.h"
#include "app/startup.h"
#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

// The probe must sit beside this test's executable; the folder is everything up to and including
// the last backslash of this module's path.
std::string ProbePath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + "startup_probe.exe";
}

// Real services, except that message boxes are recorded instead of shown.
class RecordingSystem : public Win32SystemServices {
 public:
  // Keeps only the text; caption and flags are dropped, so tests can check which message came
  // without a box appearing.
  void ShowMessageBox(const std::string& text, const std::string& caption,
                      uint32_t flags) override {
    shown.push_back(text);
  }
  std::vector<std::string> shown;
};

// The parent's ends of the two pipes: closing input_write ends the probe's mutex mode, and
// output_read carries its "held" line.
struct Child {
  PROCESS_INFORMATION process = {};
  HANDLE input_write = nullptr;
  HANDLE output_read = nullptr;
};

// The parent's pipe ends are made non-inheritable and the child's ends are closed once the child
// has started, so closing input_write really gives the child end-of-file. If either end of the
// input pipe stayed open elsewhere, the probe would never see end-of-file.
bool StartProbe(const std::string& arguments, Child* child) {
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE input_read, output_write;
  if (!CreatePipe(&input_read, &child->input_write, &inherit, 0)) return false;
  if (!CreatePipe(&child->output_read, &output_write, &inherit, 0)) return false;
  SetHandleInformation(child->input_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(child->output_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_read;
  startup.hStdOutput = output_write;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // The probe path is quoted so a folder with blanks stays one program name.
  std::string command = "\"" + ProbePath() + "\" " + arguments;
  const bool ok = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                 &startup, &child->process);
  CloseHandle(input_read);
  CloseHandle(output_write);
  return ok;
}

// Closes the input at once so the probe finishes without waiting for more. It waits up to 60
// seconds and returns 999 when the probe could not be started or its exit code could not be read.
DWORD RunProbe(const std::string& arguments) {
  Child child;
  if (!StartProbe(arguments, &child)) return 999;
  CloseHandle(child.input_write);
  WaitForSingleObject(child.process.hProcess, 60000);
  DWORD code = 999;
  GetExitCodeProcess(child.process.hProcess, &code);
  CloseHandle(child.output_read);
  CloseHandle(child.process.hProcess);
  CloseHandle(child.process.hThread);
  return code;
}

TEST(StartupUnderWine, SecondInstanceIsRefusedWhileTheFirstRuns) {
  Child first;
  ASSERT_TRUE(StartProbe("mutex", &first));
  char ready[8] = {};
  DWORD got = 0;
  // ReadFile blocks until the probe prints, and it prints only after creating the mutex, so the
  // check below runs while the mutex exists.
  ASSERT_TRUE(ReadFile(first.output_read, ready, 4, &got, nullptr));  // mutex is held now

  Win32Machine machine;
  RecordingSystem system;
  Platform platform = machine.platform();
  // Only the system services are swapped for the recording ones; files and registry stay the real
  // ones.
  platform.system = &system;
  EXPECT_EQ(StartupVerdict::AlreadyRunning, RunStartupChecks(platform));
  ASSERT_EQ(1u, system.shown.size());
  EXPECT_EQ("Program already running!", system.shown[0]);

  // The first copy ends: the mutex goes with it and a new start proceeds.
  CloseHandle(first.input_write);
  WaitForSingleObject(first.process.hProcess, 60000);
  CloseHandle(first.output_read);
  CloseHandle(first.process.hProcess);
  CloseHandle(first.process.hThread);
  system.shown.clear();
  EXPECT_EQ(StartupVerdict::Proceed, RunStartupChecks(platform));
  EXPECT_TRUE(system.shown.empty());
}

// Wine's HKCU\Software\Wine Version value sets the version the probe sees: winxp gives major 5 and
// win7 gives major 6, read back from the probe's exit code.
TEST(StartupUnderWine, CompatibilityLayerFollowsTheReportedVersion) {
  Win32Registry service;
  RegistryAccess registry(&service);
  const std::string probe = ProbePath();
  registry.DeleteValue(RootKey::CurrentUser, kCompatibilityLayersKey, probe);

  registry.WriteString(RootKey::CurrentUser, "Software\\Wine", "Version", "winxp");
  EXPECT_EQ(5u, RunProbe("settings"));
  EXPECT_FALSE(registry.ValueExists(RootKey::CurrentUser, kCompatibilityLayersKey, probe));

  registry.WriteString(RootKey::CurrentUser, "Software\\Wine", "Version", "win7");
  EXPECT_EQ(6u, RunProbe("settings"));
  EXPECT_EQ("RUNASADMIN ELEVATECREATEPROCESS",
            registry.ReadString(RootKey::CurrentUser, kCompatibilityLayersKey, probe));

  // An existing value is not replaced by the default string, though it reads back as EDITED.
  registry.WriteString(RootKey::CurrentUser, kCompatibilityLayersKey, probe, "edited");
  EXPECT_EQ(6u, RunProbe("settings"));
  EXPECT_EQ("EDITED", registry.ReadString(RootKey::CurrentUser, kCompatibilityLayersKey, probe));

  // Removes both values so later runs start from Wine's own version and no compatibility entry.
  registry.DeleteValue(RootKey::CurrentUser, "Software\\Wine", "Version");
  registry.DeleteValue(RootKey::CurrentUser, kCompatibilityLayersKey, probe);
}

TEST(StartupUnderWine, UndoFolderIsMadeBelowTheUpperCasedAppData) {
  Win32Machine machine;
  AppState state;
  PrepareSettings(machine.platform(), &state);
  RegistryAccess registry(&machine.registry);
  const std::string app_data =
      registry.ReadString(RootKey::CurrentUser, kShellFoldersKey, "AppData");
  ASSERT_FALSE(app_data.empty());
  // The undo folder must be AppData as the registry holds it, followed by \Trellium\Undo\.
  EXPECT_EQ(app_data + "\\Trellium\\Undo\\", state.undo_folder);
  EXPECT_TRUE(machine.files.FolderExists(state.undo_folder));
  // The rest of the suite needs the Wine user to count as an administrator.
  EXPECT_TRUE(IsAdministrator(registry));
}

}  // namespace
}  // namespace trellium
