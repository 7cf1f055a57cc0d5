// A child process for the Wine start-up tests: "mutex" holds the single-instance mutex until its
// standard input closes; "settings" runs the settings part of start-up and exits with the OS
// major version it saw.
#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "platform/win32/win32_platform.h"

int main(int argc, char** argv) {
  trellium::Win32Machine machine;
  const trellium::Platform platform = machine.platform();
  if (argc > 1 && std::strcmp(argv[1], "mutex") == 0) {
    platform.system->CreateNamedMutex(trellium::kMutexName);
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "settings") == 0) {
    trellium::AppState state;
    trellium::PrepareSettings(platform, &state);
    return static_cast<int>(state.os_major_version);
  }
  return 100;
}
