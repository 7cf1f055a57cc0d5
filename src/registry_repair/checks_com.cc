/*
 * Runs areas 5 and 6 of the registry repair, which cover COM registrations. CheckClassList serves
 * both CLSID lists, HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE\SOFTWARE\Classes, and tests
 * application identifiers only for the first. CheckActiveXNames walks the top-level names of
 * HKEY_CLASSES_ROOT and checks their CLSID, icon and open or edit commands. CheckInterfaces and
 * CheckTypeLibraries report keys that are empty or that point at unregistered type libraries or
 * classes. Each file test resolves the text, tries FileExists, and then gives the bare file name
 * to SystemFolderFallback before reporting.
 */
#include "registry_repair/checks_com.h"

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "registry_repair/scan_loop.h"

namespace trellium {
namespace {

constexpr RootKey kClasses = RootKey::ClassesRoot;

// Classes whose servers are never tested, and names the ActiveX check passes over.
const char kExcludedTypeLib[] = "{D63E0CE2-A0A2-11D0-9C02-00C04FC99C8E}";
// kExcludedTypeLib is compared with a class's TypeLib value in the server test, and in the ActiveX
// check it is compared, along with kExcludedClass, with a name's CLSID value.
const char kExcludedClass[] = "{C3F8B282-5B69-47F0-80C3-A22A97FF2EB5}";

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The text after the last backslash or colon.
std::string FileNamePart(const std::string& path) {
  // For example, "C:\WINDOWS\system32\shell32.dll" gives "shell32.dll", and "C:a.dll" gives
  // "a.dll". A text with neither separator comes back whole.
  const size_t separator = path.find_last_of("\\:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// One instance is reused for every class in CheckClassList. Its fields are overwritten on each
// test, and file_name is set only once a server has been found missing.
struct MissingServer {
  std::string file_name;  // the error line's detail
  std::string subkey;     // "\InprocServer32" or "\LocalServer32", the part the fix deletes
};

// The server test of a class key: true when the class names a server that exists nowhere.
bool FindMissingServer(RegistryScan& scan, RootKey root, const std::string& key,
                       MissingServer* missing) {
  RegistryAccess& registry = scan.registry();
  // InprocServer32 is tried first, and LocalServer32 only when that default value is empty. subkey
  // is left naming the last one read, which is "\LocalServer32" even when both are empty.
  missing->subkey = "\\InprocServer32";
  std::string server = registry.ReadString(root, key + missing->subkey, "");
  if (server.empty()) {
    missing->subkey = "\\LocalServer32";
    server = registry.ReadString(root, key + missing->subkey, "");
  }
  const std::string type_library = registry.ReadString(root, key + "\\TypeLib", "");
  // A class with the excluded type library, or with no server text, is never reported.
  if (type_library == kExcludedTypeLib || server.empty()) return false;
  server = scan.resolver().Resolve(server);
  if (scan.FileExists(server)) return false;
  missing->file_name = FileNamePart(server);
  // The bare name gets one more search through SystemFolderFallback, and the server counts as
  // missing only when that returns false.
  return !scan.resolver().SystemFolderFallback(missing->file_name);
}

void CheckClassList(RegistryScan& scan, RootKey root, const std::string& list_key,
                    bool check_application_ids) {
  RegistryAccess& registry = scan.registry();
  const std::string invalid_class = scan.texts().Text("FixErrors", "Error5", "Invalid CLSID");
  const std::string not_found = scan.texts().Text("FixErrors", "Error2", "File not found");
  std::vector<std::string> names;
  registry.ListSubkeys(root, list_key, &names);
  MissingServer missing;
  scan.ForEachName(5, names, [&](const std::string& class_id) {
    const std::string key = list_key + class_id;
    if (!registry.HasFullAccess(root, key)) return;
    if (check_application_ids) {
      const std::string application_id = registry.ReadString(root, key, "AppId");
      // The AppID key is always looked up under HKEY_CLASSES_ROOT, whichever root the list belongs
      // to.
      if (!application_id.empty() && !registry.KeyExists(kClasses, "AppID\\" + application_id)) {
        // This report does not end the class's checks, so one class can also be reported for its
        // server below.
        scan.ReportKey(5, scan.ErrorLine(invalid_class, class_id), root, key);
      }
    }
    if (FindMissingServer(scan, root, key, &missing)) {
      // The error names the whole class key, along with the part the fix deletes, for example
      // "\CLSID\{...}\InprocServer32".
      scan.ReportKeyPart(5, scan.ErrorLine(not_found, missing.file_name), root, key,
                         key + missing.subkey);
    }
  });
}

// An icon or command text that names a program or library which is nowhere to be found.
bool NamesMissingFile(RegistryScan& scan, const std::string& resolved, std::string* file_name) {
  // The caller has already resolved the text, and file_name is written only when the direct test
  // fails.
  if (scan.FileExists(resolved)) return false;
  *file_name = FileNamePart(resolved);
  return !scan.resolver().SystemFolderFallback(*file_name);
}

}  // namespace

void CheckComClasses(RegistryScan& scan) { CheckClassList(scan, kClasses, "\\CLSID\\", true); }

void CheckMachineComClasses(RegistryScan& scan) {
  CheckClassList(scan, RootKey::LocalMachine, "\\SOFTWARE\\Classes\\CLSID\\", false);
}

void CheckActiveXNames(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const LanguageCatalogue& texts = scan.texts();
  const std::string invalid_class = texts.Text("FixErrors", "Error7", "Invalid CLSID");
  const std::string invalid_icon = texts.Text("FixErrors", "Error8", "Invalid icon");
  const std::string invalid_command = texts.Text("FixErrors", "Error9", "Invalid command");
  std::vector<std::string> names;
  registry.ListSubkeys(kClasses, "\\", &names);
  std::string file_name;
  scan.ForEachName(5, names, [&](const std::string& name) {
    // Extensions and names containing "urn:" are skipped.
    if (name[0] == '.' || Contains(name, "urn:")) return;
    const std::string upper = UpperAscii(name);
    // UpperAscii makes the comparison ignore letter case, so "clsid" and "lnkFile" are skipped
    // too.
    if (upper == "CLSID" || upper == "LNKFILE") return;
    const std::string key = "\\" + name;
    if (!registry.HasFullAccess(kClasses, key)) return;
    const std::string class_id = registry.ReadString(kClasses, key + "\\CLSID", "");
    if (class_id == kExcludedTypeLib || class_id == kExcludedClass) return;
    const std::string icon = registry.ReadString(kClasses, key + "\\DefaultIcon", "");
    const std::string open = registry.ReadString(kClasses, key + "\\shell\\open\\command", "");
    const std::string edit = registry.ReadString(kClasses, key + "\\shell\\edit\\command", "");

    // An unregistered CLSID ends the name's checks, so its icon and commands are not tested.
    if (!class_id.empty() && !registry.KeyExists(kClasses, "CLSID\\" + class_id)) {
      scan.ReportKey(5, scan.ErrorLine(invalid_class, class_id), kClasses, key);
      return;
    }
    // The icon is tested only when its text contains "EXE" or "DLL", and the report names the
    // DefaultIcon subkey rather than the whole name.
    if (!icon.empty() && (Contains(icon, "EXE") || Contains(icon, "DLL")) &&
        NamesMissingFile(scan, scan.resolver().Resolve(icon), &file_name)) {
      scan.ReportKey(5, scan.ErrorLine(invalid_icon, file_name), kClasses, key + "\\DefaultIcon");
    }
    // Each command text is paired with the subkey its report names, so the open and edit commands
    // can each be reported on their own.
    const std::pair<const std::string*, const char*> commands[] = {
        {&open, "\\shell\\open\\command"}, {&edit, "\\shell\\edit\\command"}};
    for (const auto& command : commands) {
      const std::string& text = *command.first;
      // Commands containing RUNDLL32 or EXPLOR, and commands mentioning neither EXE nor DLL, are
      // not tested.
      if (text.empty() || Contains(text, "RUNDLL32") || Contains(text, "EXPLOR")) continue;
      if (!Contains(text, "EXE") && !Contains(text, "DLL")) continue;
      const std::string resolved = scan.resolver().Resolve(text);
      // A text that still starts with '%' after resolution gives no file path to test.
      if (!resolved.empty() && resolved[0] == '%') continue;
      if (NamesMissingFile(scan, resolved, &file_name)) {
        scan.ReportKey(5, scan.ErrorLine(invalid_command, file_name), kClasses,
                       key + command.second);
      }
    }
  });
}

void CheckInterfaces(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string invalid_library = scan.texts().Text("FixErrors", "Error6", "Invalid TypeLib");
  const std::string invalid_class = scan.texts().Text("FixErrors", "Error7", "Invalid CLSID");
  const std::string list_key = "\\Interface\\";
  std::vector<std::string> names;
  registry.ListSubkeys(kClasses, list_key, &names);
  scan.ForEachName(6, names, [&](const std::string& interface_id) {
    const std::string key = list_key + interface_id;
    if (!registry.HasFullAccess(kClasses, key)) return;
    // TestEmpty decides whether the key is checked further. kCutShort leaves the key unreported,
    // kEmpty reports the whole interface key, and only kHoldsData goes on to the value checks.
    switch (scan.TestEmpty(kClasses, key + "\\")) {
      case Emptiness::kCutShort:
        return;
      case Emptiness::kEmpty:
        scan.ReportKey(6, scan.ErrorLine(invalid_library, interface_id), kClasses, key);
        return;
      case Emptiness::kHoldsData:
        break;
    }
    const std::string type_library = registry.ReadString(kClasses, key + "\\TypeLib", "");
    const std::string proxy = registry.ReadString(kClasses, key + "\\ProxyStubClsid", "");
    const std::string proxy32 = registry.ReadString(kClasses, key + "\\ProxyStubClsid32", "");
    // An unregistered type library ends the checks for the interface, so its proxy stubs are not
    // tested.
    if (!type_library.empty() && !registry.KeyExists(kClasses, "TypeLib\\" + type_library)) {
      scan.ReportKey(6, scan.ErrorLine(invalid_library, type_library), kClasses, key);
      return;
    }
    if (!proxy.empty() && !registry.KeyExists(kClasses, "CLSID\\" + proxy)) {
      // Each proxy stub value is tested and reported on its own subkey, so one interface can
      // produce two reports.
      scan.ReportKey(6, scan.ErrorLine(invalid_class, proxy), kClasses, key + "\\ProxyStubClsid");
    }
    if (!proxy32.empty() && !registry.KeyExists(kClasses, "CLSID\\" + proxy32)) {
      scan.ReportKey(6, scan.ErrorLine(invalid_class, proxy32), kClasses,
                     key + "\\ProxyStubClsid32");
    }
  });
}

void CheckTypeLibraries(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string invalid_library = scan.texts().Text("FixErrors", "Error6", "Invalid TypeLib");
  const std::string no_help = scan.texts().Text("FixErrors", "Error14", "Help file does not exist");
  const std::string list_key = "\\Typelib\\";
  std::vector<std::string> names;
  std::vector<std::string> versions;
  registry.ListSubkeys(kClasses, list_key, &names);
  scan.ForEachName(6, names, [&](const std::string& library_id) {
    const std::string key = list_key + library_id;
    if (!registry.HasFullAccess(kClasses, key)) return;
    switch (scan.TestEmpty(kClasses, key + "\\")) {
      case Emptiness::kCutShort:
        return;
      case Emptiness::kEmpty:
        scan.ReportKey(6, scan.ErrorLine(invalid_library, library_id), kClasses, key);
        return;
      case Emptiness::kHoldsData:
        break;
    }
    // Only the first version is examined.
    if (registry.ListSubkeys(kClasses, key, &versions) == 0) return;
    const std::string help_key = key + "\\" + versions[0] + "\\HELPDIR";
    // A library is reported only when its HELPDIR key exists with an empty default value. The
    // detail then reads, for example, "[HCKR]\Typelib\{...}\1.0\HELPDIR=".
    if (!registry.KeyExists(kClasses, help_key)) return;
    if (!registry.ReadString(kClasses, help_key, "").empty()) return;
    scan.ReportKey(6, scan.ErrorLine(no_help, "[HCKR]" + help_key + "="), kClasses, help_key);
  });
}

}  // namespace trellium
