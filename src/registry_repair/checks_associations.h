// Areas 1 to 4 of the registry repair: file-name extensions without a handler, application
// paths whose program is gone, registered applications whose command names a missing program,
// and shared-library counters whose library is missing.
#pragma once

namespace trellium {

class RegistryScan;

// Area 1: extensions under HKEY_CLASSES_ROOT whose handler class is missing, then the
// extensions of the user's FileExts key with nothing to open them with.
void CheckFileAssociations(RegistryScan& scan);
// Area 2: App Paths entries.
void CheckProgramLocations(RegistryScan& scan);
// Area 3: HKEY_CLASSES_ROOT\Applications.
void CheckRegisteredApplications(RegistryScan& scan);
// Area 4: the SharedDLLs counters.
void CheckSharedLibraries(RegistryScan& scan);

}  // namespace trellium
