/*
 * Runs the first four areas of the registry repair. Each check lists the subkeys or values of one
 * fixed key, walks them with scan.ForEachName under its area number, and reports an entry whose
 * handler, program or library cannot be found, either as a whole key (ReportKey) or as a single
 * value (ReportValue). Error texts come from the "FixErrors" section of the language catalogue,
 * with English defaults. Most checks skip a key the program lacks full access to instead of
 * reporting it.
 */
#include "registry_repair/checks_associations.h"

#include <string>
#include <vector>

#include "registry_repair/scan_loop.h"

namespace trellium {
namespace {

constexpr RootKey kClasses = RootKey::ClassesRoot;
constexpr RootKey kMachine = RootKey::LocalMachine;
constexpr RootKey kUser = RootKey::CurrentUser;

const char kFileExtsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
const char kAppPathsKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
const char kApplicationsKey[] = "\\Applications\\";
const char kSharedDllsKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs\\";

// A case-sensitive test, so an upper-case part such as "RUNDLL32" matches only upper-case text.
bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void CheckFileAssociations(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error1", "Invalid handler");
  std::vector<std::string> names;

  registry.ListSubkeys(kClasses, "\\", &names);
  scan.ForEachName(1, names, [&](const std::string& extension) {
    // Only names beginning with a dot are extensions; class names listed at the same level are
    // passed over.
    if (extension[0] != '.') return;
    const std::string key = "\\" + extension;
    // The extension's default value names its handler class, which is then looked up as a key of
    // its own under HKEY_CLASSES_ROOT. For example, ".txt" with the default value "txtfile" is
    // kept only while the key "txtfile" exists.
    const std::string handler = registry.ReadString(kClasses, key, "");
    if (handler.empty() || registry.KeyExists(kClasses, handler)) return;
    if (!registry.HasFullAccess(kClasses, key)) return;
    scan.ReportKey(1, scan.ErrorLine(error, extension), kClasses, key);
  });

  // The user's own extensions: reported when nothing is left to open them with.
  registry.ListSubkeys(kUser, kFileExtsKey, &names);
  // The names vector from the first pass is refilled here, and values only collects names so that
  // they can be counted.
  std::vector<std::string> values;
  scan.ForEachName(1, names, [&](const std::string& extension) {
    if (extension[0] != '.') return;
    const std::string key = std::string(kFileExtsKey) + "\\" + extension;
    // The counts from both lists are summed. For example, 0 OpenWithList values plus 2
    // OpenWithProgids values gives 2, so the extension is kept; only a total of 0 reaches the
    // access test.
    const int programs = registry.ListValues(kUser, key + "\\OpenWithList", &values) +
                         registry.ListValues(kUser, key + "\\OpenWithProgids", &values);
    if (programs >= 1) return;
    if (!registry.HasFullAccess(kUser, key)) return;
    scan.ReportKey(1, scan.ErrorLine(error, extension), kUser, key);
  });
}

void CheckProgramLocations(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error2", "File not found");
  std::vector<std::string> names;
  registry.ListSubkeys(kMachine, kAppPathsKey, &names);
  scan.ForEachName(2, names, [&](const std::string& entry) {
    const std::string key = kAppPathsKey + entry;
    // Entries flagged RunAsOnNonAdminInstall = 1 and entries with subkeys are left alone.
    if (registry.ReadInteger(kMachine, key, "RunAsOnNonAdminInstall") == 1) return;
    if (registry.HasSubkeys(kMachine, key)) return;
    std::string program = registry.ReadString(kMachine, key, "");
    const std::string folder = registry.ReadString(kMachine, key, "Path");
    // An entry naming neither a program nor a folder is reported without the access test.
    if (!program.empty() || !folder.empty()) {
      // When only a folder is given and that folder exists, the entry is kept. Otherwise the
      // program is looked for first as stored and then as rewritten by the resolver.
      if (program.empty() && !folder.empty() && scan.FolderExists(folder)) return;
      if (scan.FileExists(program)) return;
      program = scan.resolver().Resolve(program);
      if (scan.FileExists(program)) return;
      if (!registry.HasFullAccess(kMachine, key)) return;
    }
    scan.ReportKey(2, scan.ErrorLine(error, entry), kMachine, key);
  });
}

void CheckRegisteredApplications(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error3", "Program does not exist");
  std::vector<std::string> names;
  registry.ListSubkeys(kClasses, kApplicationsKey, &names);
  scan.ForEachName(3, names, [&](const std::string& application) {
    const std::string key = kApplicationsKey + application;
    if (registry.ValueExists(kClasses, key, "NoOpenWith") ||
        registry.ValueExists(kClasses, key, "NoStartPage")) {
      return;
    }
    // The open command is preferred, and the edit command is read only when the open command is
    // empty. An application with neither command is not tested.
    std::string command = registry.ReadString(kClasses, key + "\\shell\\open\\command", "");
    if (command.empty())
      command = registry.ReadString(kClasses, key + "\\shell\\edit\\command", "");
    if (command.empty()) return;
    command = scan.resolver().Resolve(command);
    // Commands run through RUNDLL32 are not tested as files. The error line shows the resolved
    // command text.
    if (Contains(command, "RUNDLL32") || scan.FileExists(command)) return;
    if (!registry.HasFullAccess(kClasses, key)) return;
    scan.ReportKey(3, scan.ErrorLine(error, command), kClasses, key);
  });
}

void CheckSharedLibraries(RegistryScan& scan) {
  const std::string error = scan.texts().Text("FixErrors", "Error4", "Library does not exist");
  std::vector<std::string> names;
  // SharedDLLs keeps one value per library, and the value's name is the library path, so the names
  // themselves are tested and the value data is never read.
  scan.registry().ListValues(kMachine, kSharedDllsKey, &names);
  scan.ForEachName(4, names, [&](const std::string& library) {
    // The value name is the library's path as stored.
    if (scan.FileExists(library)) return;
    // The fix deletes only this value, addressed by the library path as its name.
    scan.ReportValue(4, scan.ErrorLine(error, library), kMachine, kSharedDllsKey, library);
  });
}

}  // namespace trellium
