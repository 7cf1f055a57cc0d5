// The uninstall section: installed-program records, their details, the uninstaller, and the
// removal of a record whose program is gone.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace trellium {

class RegistryAccess;
class UndoRun;

constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

struct UninstallRow {
  std::string subkey;            // the record's key name under the uninstall key
  std::string program;           // DisplayName, upper-cased
  std::string uninstall_string;  // QuietUninstallString, else UninstallString, else "?"
};

// Records in registry order, leaving out braced names, empty or braced display names, NoRemove
// and SystemComponent set to 1 (as numbers).
std::vector<UninstallRow> GetUninstallList(RegistryAccess* registry);

struct UninstallDetails {
  std::string producer;
  std::string version;
  std::string homepage;
};

// The record's values in registry order, matched by upper-cased name: PUBLISHER, any name with
// VERSION, any with URL or WWW; later ones win, a non-string match empties the field.
UninstallDetails GetUninstallDetails(RegistryAccess* registry, const std::string& subkey);

// Opens the uninstall string; on a result of 32 or less, Add or Remove Programs instead.
void RunUninstaller(const Platform& platform, const std::string& uninstall_string);

enum class RecordOutcome { kDeleted, kNotSaved, kRefused };

// Exports the record into run's undo file, imports a key deletion for it and writes the log line
// "<log_prefix> <subkey>". Nothing is deleted when the export saved nothing.
RecordOutcome DeleteUninstallRecord(const Platform& platform, UndoRun* run,
                                    const std::string& subkey, const std::string& log_prefix);

}  // namespace trellium
