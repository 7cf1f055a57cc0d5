/*
 * Maps an area number to its list of checks and runs them in order against one scan.
 */
#include "registry_repair/repair_areas.h"

#include <vector>

#include "registry_repair/checks_associations.h"
#include "registry_repair/checks_com.h"
#include "registry_repair/checks_fonts_sounds_help.h"
#include "registry_repair/checks_startup_uninstall.h"
#include "registry_repair/scan_loop.h"

namespace trellium {

void RunAreaChecks(RegistryScan& scan, int area, const std::function<void()>& after_check) {
  using Check = std::function<void(RegistryScan&)>;
  std::vector<Check> checks;
  switch (area) {
    case 1:
      checks = {CheckFileAssociations};
      break;
    case 2:
      checks = {CheckProgramLocations};
      break;
    case 3:
      checks = {CheckRegisteredApplications};
      break;
    case 4:
      checks = {CheckSharedLibraries};
      break;
    case 5:
      checks = {CheckComClasses, CheckMachineComClasses, CheckActiveXNames};
      break;
    case 6:
      checks = {CheckInterfaces, CheckTypeLibraries};
      break;
    case 7:
      checks = {[](RegistryScan& s) { CheckStartup(s, RootKey::LocalMachine); },
                [](RegistryScan& s) { CheckStartup(s, RootKey::CurrentUser); }};
      // CheckMsConfigRecords is added only when the scan reports OS major version 6.
      if (scan.os_major_version() == 6) checks.push_back(CheckMsConfigRecords);
      break;
    case 8:
      checks = {CheckUninstallRecords, CheckUninstallCache, CheckInstallerFolders};
      break;
    case 9:
      // Each listed font key gets its own check, bound to that key.
      for (const char* key : kFontKeys) {
        checks.push_back([key](RegistryScan& s) { CheckFonts(s, key); });
      }
      break;
    case 10:
      checks = {CheckSounds};
      break;
    case 11:
      for (const char* key : kHelpKeys) {
        checks.push_back([key](RegistryScan& s) { CheckHelpFiles(s, key); });
      }
      break;
    default:
      // Numbers outside 1 to 11 run nothing and never call after_check.
      return;
  }
  const bool pump_between = area == 5 || area == 6;
  for (size_t i = 0; i < checks.size(); ++i) {
    // The first check always runs; the stop flag is tested only before later ones, after messages
    // have been handled.
    if (pump_between && i > 0 && !scan.scanning()) break;
    checks[i](scan);
    if (after_check) after_check();
    if (pump_between) scan.ProcessMessages();
  }
}

}  // namespace trellium
