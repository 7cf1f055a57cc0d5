// Areas 5 and 6 of the registry repair: COM classes whose server file is missing or whose
// application identifier is not registered, named classes pointing at missing classes, icons or
// programs, and interface and type-library keys that point nowhere or hold nothing.
#pragma once

namespace trellium {

class RegistryScan;

// Area 5, in this order.
void CheckComClasses(RegistryScan& scan);         // HKEY_CLASSES_ROOT\CLSID
void CheckMachineComClasses(RegistryScan& scan);  // HKEY_LOCAL_MACHINE\SOFTWARE\Classes\CLSID
void CheckActiveXNames(RegistryScan& scan);       // the names at the top of HKEY_CLASSES_ROOT

// Area 6, in this order.
void CheckInterfaces(RegistryScan& scan);
void CheckTypeLibraries(RegistryScan& scan);

}  // namespace trellium
