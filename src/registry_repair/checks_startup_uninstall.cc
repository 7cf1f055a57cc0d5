/*
 * Runs areas 7 and 8 of the registry repair. Run values and MSConfig startup records are tested
 * through StartupProgramMissing. Uninstall records are reported when they hold nothing or offer no
 * way to uninstall, cached uninstall entries when their SlowInfoCache names no existing file, and
 * installer folder values when their folder is missing. Run values and installer folders are
 * reported as single values, and the other entries as whole keys.
 */
#include "registry_repair/checks_startup_uninstall.h"

#include <string>
#include <vector>

#include "registry_repair/scan_loop.h"

namespace trellium {
namespace {

constexpr RootKey kMachine = RootKey::LocalMachine;

const char kRunKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\";
const char kMsConfigKey[] = "\\SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\";
const char kUninstallKey[] = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const char kArpCacheKey[] =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache";
const char kInstallerFoldersKey[] =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders";

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The program test of a startup command; *detail is then the command after resolution (empty
// for an empty command).
bool ProgramMissing(RegistryScan& scan, const std::string& command, std::string* detail) {
  // The scan's resolver and the platform's file system are passed on, and the decision is made
  // entirely by StartupProgramMissing.
  return StartupProgramMissing(command, scan.resolver(), scan.platform().files, detail);
}

}  // namespace

void CheckStartup(RegistryScan& scan, RootKey root) {
  RegistryAccess& registry = scan.registry();
  const std::string error =
      scan.texts().Text("FixErrors", "Error10", "Startup file does not exist");
  std::vector<std::string> names;
  registry.ListValues(root, kRunKey, &names);
  std::string detail;
  scan.ForEachName(7, names, [&](const std::string& name) {
    // A value of another type reads as empty and is reported with an empty detail.
    if (!ProgramMissing(scan, registry.ReadString(root, kRunKey, name), &detail)) return;
    scan.ReportValue(7, scan.ErrorLine(error, detail), root, kRunKey, name);
  });
}

void CheckMsConfigRecords(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error =
      scan.texts().Text("FixErrors", "Error10", "Startup file does not exist");
  std::vector<std::string> names;
  registry.ListSubkeys(kMachine, kMsConfigKey, &names);
  std::string detail;
  scan.ForEachName(7, names, [&](const std::string& record) {
    const std::string key = kMsConfigKey + record;
    // Each record's "command" value is tested, and a missing program reports the whole record key.
    if (!ProgramMissing(scan, registry.ReadString(kMachine, key, "command"), &detail)) return;
    scan.ReportKey(7, scan.ErrorLine(error, detail), kMachine, key);
  });
}

void CheckUninstallRecords(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error11", "Invalid uninstall path");
  std::vector<std::string> names;
  registry.ListSubkeys(kMachine, kUninstallKey, &names);
  scan.ForEachName(8, names, [&](const std::string& record) {
    // Records whose names contain a brace are never examined.
    if (Contains(record, "{") || Contains(record, "}")) return;
    const std::string key = kUninstallKey + record;
    if (!registry.HasFullAccess(kMachine, key)) return;
    switch (scan.TestEmpty(kMachine, key)) {
      case Emptiness::kCutShort:
        return;
      case Emptiness::kEmpty:
        // An empty record is reported without the flag and uninstall-string tests.
        break;  // a record holding nothing at all
      case Emptiness::kHoldsData:
        // A record holding data is kept when it is flagged NoRemove or SystemComponent = 1, or
        // when it has either uninstall string. It is reported only when none of these apply.
        if (registry.ReadInteger(kMachine, key, "NoRemove") == 1 ||
            registry.ReadInteger(kMachine, key, "SystemComponent") == 1) {
          return;
        }
        if (!registry.ReadString(kMachine, key, "UninstallString").empty() ||
            !registry.ReadString(kMachine, key, "QuietUninstallString").empty()) {
          return;
        }
        break;
    }
    scan.ReportKey(8, scan.ErrorLine(error, record), kMachine, key);
  });
}

void CheckUninstallCache(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error11", "Invalid uninstall path");
  std::vector<std::string> names;
  registry.ListSubkeys(kMachine, kArpCacheKey, &names);
  scan.ForEachName(8, names, [&](const std::string& entry) {
    // kArpCacheKey has no trailing backslash, so one is added here.
    const std::string key = std::string(kArpCacheKey) + "\\" + entry;
    if (registry.ValueExists(kMachine, key, "SlowInfoCache")) {
      // The entry is kept only when the SlowInfoCache text is non-empty and names an existing
      // file. A missing value, an empty value or a missing file all lead to a report.
      const std::string program = registry.ReadBinaryAsText(kMachine, key, "SlowInfoCache");
      if (!program.empty() && scan.FileExists(program)) return;
    }
    scan.ReportKey(8, scan.ErrorLine(error, entry), kMachine, key);
  });
}

void CheckInstallerFolders(RegistryScan& scan) {
  const std::string error = scan.texts().Text("FixErrors", "Error11", "Invalid uninstall path");
  std::vector<std::string> names;
  scan.registry().ListValues(kMachine, kInstallerFoldersKey, &names);
  // The value names are the folder paths themselves, and the same name addresses the value that
  // the fix deletes.
  scan.ForEachName(8, names, [&](const std::string& folder) {
    if (scan.FolderExists(folder)) return;
    scan.ReportValue(8, scan.ErrorLine(error, folder), kMachine, kInstallerFoldersKey, folder);
  });
}

}  // namespace trellium
