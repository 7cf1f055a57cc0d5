#include <windows.h>

#include <vector>

#include "platform/win32/win32_platform.h"

namespace trellium {

EditorRun Win32RegistryEditor::Run(const std::string& parameters, uint32_t wait_ms) {
  char folder[MAX_PATH + 1];
  UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
  if (length == 0 || length > MAX_PATH) return EditorRun::kNotStarted;
  std::string application(folder, length);
  if (application.back() != '\\') application += '\\';
  application += "regedit.exe";

  // CreateProcessA may write into the command line, so it gets its own copy.
  std::vector<char> command_line(parameters.begin(), parameters.end());
  command_line.push_back('\0');

  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof(startup));
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof(process));
  if (!CreateProcessA(application.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                      HIGH_PRIORITY_CLASS | DETACHED_PROCESS, nullptr, nullptr, &startup,
                      &process)) {
    return EditorRun::kNotStarted;
  }
  // Deliberately no message pumping: the caller's window stays frozen until the editor ends.
  const DWORD waited =
      WaitForSingleObject(process.hProcess, wait_ms == kWaitWithoutLimit ? INFINITE : wait_ms);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return waited == WAIT_OBJECT_0 ? EditorRun::kFinished : EditorRun::kStillRunning;
}

}  // namespace trellium
