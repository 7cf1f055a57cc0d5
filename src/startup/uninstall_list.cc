/*
 * Lists the installed-program records under the machine's uninstall key, reads the publisher,
 * version and home page of one record, starts a record's uninstaller, and deletes a record from
 * the registry. Deletion runs in a fixed order: checks on the subkey name, an export of the key
 * through the UndoRun, the undo file, a REGEDIT4 script that deletes the key, the import of that
 * script, and finally the log line. If any step before the script fails, the function returns and
 * nothing is deleted.
 */
#include "startup/uninstall_list.h"

#include "app/registry_access.h"
#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/system_services.h"
#include "registry_repair/log_file.h"
#include "registry_repair/run_files.h"
#include "registry_repair/script_records.h"
#include "registry_repair/undo_run.h"

namespace trellium {
namespace {

constexpr int kShowNormal = 1;

// True only when both a '{' and a '}' appear somewhere in the text, in either order. "{ABC}" and
// "x}y{" count; "{ABC" does not.
bool HasBraces(const std::string& text) {
  return text.find('{') != std::string::npos && text.find('}') != std::string::npos;
}

// Builds the record's path under the machine root. For example, "Foo" becomes kUninstallKey +
// "\Foo".
std::string RecordKey(const std::string& subkey) {
  return std::string(kUninstallKey) + "\\" + subkey;
}

}  // namespace

std::vector<UninstallRow> GetUninstallList(RegistryAccess* registry) {
  std::vector<UninstallRow> rows;
  std::vector<std::string> names;
  registry->ListSubkeys(RootKey::LocalMachine, kUninstallKey, &names);
  for (const std::string& name : names) {
    if (HasBraces(name)) continue;
    const std::string key = RecordKey(name);
    const std::string program = registry->ReadString(RootKey::LocalMachine, key, "DisplayName");
    if (program.empty() || HasBraces(program)) continue;
    // Only the number 1 hides a record. A value of 0, 2 or a missing value keeps the record in the
    // list.
    if (registry->ReadInteger(RootKey::LocalMachine, key, "NoRemove") == 1) continue;
    if (registry->ReadInteger(RootKey::LocalMachine, key, "SystemComponent") == 1) continue;
    std::string command = registry->ReadString(RootKey::LocalMachine, key, "QuietUninstallString");
    if (command.empty())
      command = registry->ReadString(RootKey::LocalMachine, key, "UninstallString");
    // A row is kept even when it has no command, and "?" marks that case.
    if (command.empty()) command = "?";
    rows.push_back({name, program, command});
  }
  return rows;
}

UninstallDetails GetUninstallDetails(RegistryAccess* registry, const std::string& subkey) {
  UninstallDetails details;
  const std::string key = RecordKey(subkey);
  std::vector<std::string> names;
  registry->ListValues(RootKey::LocalMachine, key, &names);
  for (const std::string& name : names) {
    const std::string upper = UpperAscii(name);
    std::string* field = nullptr;
    if (upper == "PUBLISHER") {
      field = &details.producer;
    } else if (upper.find("VERSION") != std::string::npos) {
      field = &details.version;
    } else if (upper.find("URL") != std::string::npos || upper.find("WWW") != std::string::npos) {
      field = &details.homepage;
    }
    if (field) *field = registry->ReadString(RootKey::LocalMachine, key, name);
  }
  return details;
}

void RunUninstaller(const Platform& platform, const std::string& uninstall_string) {
  // Any result of 32 or less is treated as failure, and the Add or Remove Programs applet is
  // opened instead.
  if (platform.shell->Execute("open", uninstall_string, "", "", kShowNormal) <= 32)
    platform.shell->Execute("", "appwiz.cpl", "", "", kShowNormal);
}

RecordOutcome DeleteUninstallRecord(const Platform& platform, UndoRun* run,
                                    const std::string& subkey, const std::string& log_prefix) {
  // These checks come before any write. An empty name, a name with a backslash (which would
  // address a path deeper than one record), or a name that cannot be carried by the script or a
  // quoted parameter is refused.
  if (subkey.empty() || subkey.find('\\') != std::string::npos || !IsScriptableKeyPath(subkey) ||
      !FitsQuotedParameter(subkey))
    return RecordOutcome::kRefused;
  run->Start();
  if (run->SaveKey(RootKey::LocalMachine, RecordKey(subkey), kEditorWaitMs) != BackupResult::kSaved)
    return RecordOutcome::kNotSaved;
  // If the undo file cannot be written, the partial file is removed so that no incomplete undo is
  // left behind.
  if (!run->SaveUndoFile()) {
    platform.files->RemoveFile(run->files().UndoPath());
    return RecordOutcome::kNotSaved;
  }
  const std::string fix_path = run->files().ExportPath();
  platform.files->RemoveFile(fix_path);
  // The script has three lines: the REGEDIT4 header, a blank line, and one line that deletes the
  // whole record key.
  SaveLines(platform.files, fix_path,
            {"REGEDIT4", "", KeyDeletionLine(RootKey::LocalMachine, RecordKey(subkey))});
  platform.system->Pause(500);
  RegistryEditor(platform.registry_editor).Import(fix_path);
  // The log line is written after the import. For example, the prefix "Deleted uninstall key" and
  // the subkey "Foo" give "Deleted uninstall key Foo".
  run->SaveLogFile({log_prefix + " " + subkey});
  return RecordOutcome::kDeleted;
}

}  // namespace trellium
