// Prints the quick analysis wizard's three counts for the machine it runs on, counted by the
// wizard's own routines: the demo run shows them beside its screenshots.
#include <cstdio>

#include "app/startup.h"
#include "cleanup/temp_folders.h"
#include "platform/win32/win32_platform.h"
#include "registry_repair/path_resolution.h"
#include "ui/quick_analysis.h"

int main() {
  using namespace trellium;
  Win32Machine machine;
  const Platform platform = machine.platform();
  PathResolver resolver(platform);
  QuickAnalysis analysis(platform, resolver, nullptr);
  analysis.ScanRegistryErrors();
  analysis.ScanStartup(RootKey::CurrentUser);
  analysis.ScanStartup(RootKey::LocalMachine);
  if (platform.system->GetVersion().ok && platform.system->GetVersion().major == 6)
    analysis.ScanVistaStartup();
  analysis.ScanTempIEDir(
      WithTrailingBackslash(platform.shell->FolderPath(shell_folder::kInternetCache)));
  std::printf("Registry errors: %u\nInvalid startup records: %u\nTemporary internet files: %u%s\n",
              analysis.registry_errors(), analysis.startup_errors(), analysis.temp_files(),
              analysis.temp_files() >= kTempCountEnough ? " or more" : "");
  return 0;
}
