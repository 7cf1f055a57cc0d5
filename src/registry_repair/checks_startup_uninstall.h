// Areas 7 and 8 of the registry repair: programs started at logon whose file is missing, and
// uninstall records, cached uninstall entries and installer folders that lead nowhere.
#pragma once

#include "platform/registry_service.h"

namespace trellium {

class RegistryScan;

// Area 7: the Run values of root; then, on OS major version 6, the MSConfig records.
void CheckStartup(RegistryScan& scan, RootKey root);
void CheckMsConfigRecords(RegistryScan& scan);

// Area 8, in this order.
void CheckUninstallRecords(RegistryScan& scan);
void CheckUninstallCache(RegistryScan& scan);
void CheckInstallerFolders(RegistryScan& scan);

}  // namespace trellium
