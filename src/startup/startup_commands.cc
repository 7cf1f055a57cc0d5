/*
 * Adds and removes startup entries by writing a small registry script and importing it with the
 * registry editor. AddStartupEntry builds the lines with AddFixLines and imports them from the
 * undo folder. DeleteStartupEntry validates the row and saves what it will remove into the run's
 * undo file. It then deletes any shortcut, imports the removal script and logs one line. Nothing
 * is written until validation passes, and nothing is removed unless the undo file was saved.
 */
#include "startup/startup_commands.h"

#include "app/registry_editor.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/system_services.h"
#include "registry_repair/log_file.h"
#include "registry_repair/run_files.h"
#include "registry_repair/script_records.h"
#include "registry_repair/undo_run.h"

namespace trellium {
namespace {

const char* const kFixHeader = "REGEDIT4";

// All-users sources use the machine's Run key; the others use the current user's.
RootKey RunRoot(bool all_users) { return all_users ? RootKey::LocalMachine : RootKey::CurrentUser; }

// A single key name: one part, nothing that would address another key.
bool IsSingleKeyName(const std::string& name) {
  // Refuses an empty name and any backslash, so the name cannot reach a key other than a direct
  // child.
  return !name.empty() && name.find('\\') == std::string::npos && IsScriptableKeyPath(name) &&
         FitsQuotedParameter(name);
}

bool WriteAndImport(const Platform& platform, const std::string& fix_path,
                    const std::vector<std::string>& lines, bool pause) {
  // The old file goes first, so a failed save never imports a stale script.
  platform.files->RemoveFile(fix_path);
  if (!SaveLines(platform.files, fix_path, lines)) return false;
  // An optional 500 ms pause precedes the import.
  if (pause) platform.system->Pause(500);
  // True means the editor was started; the import's own result is not checked here.
  return RegistryEditor(platform.registry_editor).Import(fix_path) != EditorRun::kNotStarted;
}

}  // namespace

std::string StartupValueName(const std::string& chosen_path) {
  // Either slash ends the folder part, and the name is cut at the first dot: "C:\Tools\my.app.exe"
  // gives "my".
  const size_t slash = chosen_path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? chosen_path : chosen_path.substr(slash + 1);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool AddFixLines(bool all_users, const std::string& name, const std::string& path,
                 std::vector<std::string>* lines) {
  // On refusal, lines is left untouched.
  if (!IsScriptableText(name) || !IsScriptableText(path)) return false;
  *lines = {kFixHeader, "", KeyLine(RunRoot(all_users), kRunKey),
            Quoted(name) + "=" + Quoted(path)};
  return true;
}

bool AddStartupEntry(const Platform& platform, const std::string& undo_folder, bool all_users,
                     const std::string& chosen_path) {
  std::vector<std::string> lines;
  if (!AddFixLines(all_users, StartupValueName(chosen_path), chosen_path, &lines)) return false;
  platform.files->CreateFolders(undo_folder);
  return WriteAndImport(platform, undo_folder + kExportFileName, lines, false);
}

DeleteOutcome DeleteStartupEntry(const Platform& platform, UndoRun* run,
                                 const StartupContext& context, const StartupEntry& row,
                                 const std::string& log_prefix) {
  const std::string& name = row.file;
  const std::string& data = row.location;
  // The machine's Run key and the common Startup folder count as all-users entries.
  const bool all_users =
      row.source == StartupSource::kAllUsersRun || row.source == StartupSource::kCommonFolder;
  std::vector<std::string> fix = {kFixHeader, ""};
  std::string shortcut;

  // Everything is checked before anything is written.
  switch (row.source) {
    case StartupSource::kUserRun:
    case StartupSource::kAllUsersRun:
      // An empty name would address the key's default value, so it is refused.
      if (name.empty() || !IsScriptableText(name)) return DeleteOutcome::kRefused;
      break;
    case StartupSource::kUserFolder:
    case StartupSource::kCommonFolder:
      // A name holding a slash is refused, so the shortcut path stays inside the startup folder.
      if (!IsScriptableText(name) || !IsScriptableText(data) || name.empty() ||
          name.find_first_of("\\/") != std::string::npos)
        return DeleteOutcome::kRefused;
      shortcut = (all_users ? context.common_startup : context.user_startup) + name;
      // An empty folder leaves the path equal to the bare name, which means no folder is known.
      if (shortcut == name) return DeleteOutcome::kRefused;  // no folder known
      break;
    case StartupSource::kMsConfig:
      if (!IsSingleKeyName(name)) return DeleteOutcome::kRefused;
      break;
  }

  // The run starts only after every check has passed.
  run->Start();
  switch (row.source) {
    case StartupSource::kUserRun:
    case StartupSource::kAllUsersRun:
      // The value as stored (type and bytes), not the upper-cased text of the list.
      if (run->SaveValue(RunRoot(all_users), kRunKey, name) != BackupResult::kSaved)
        return DeleteOutcome::kNotSaved;
      fix.push_back(KeyLine(RunRoot(all_users), kRunKey));
      fix.push_back(Quoted(name) + "=-");
      break;
    case StartupSource::kUserFolder:
    case StartupSource::kCommonFolder:
      // A folder entry is saved as a Run-key value of its name and target, not as the shortcut
      // file. Its fix script keeps only the header.
      run->undo().Append(platform.code_page->ToUtf16(KeyLine(RunRoot(all_users), kRunKey)));
      run->undo().Append(platform.code_page->ToUtf16(Quoted(name) + "=" + Quoted(data)));
      run->undo().Append(u"");
      break;
    case StartupSource::kMsConfig:
      if (run->SaveKey(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\" + name,
                       kEditorWaitMs) != BackupResult::kSaved)
        return DeleteOutcome::kNotSaved;
      fix.push_back(
          KeyDeletionLine(RootKey::LocalMachine, std::string(kMsConfigKey) + "\\" + name));
      break;
  }
  // A failed save removes the partial undo file, so nothing is left behind.
  if (!run->SaveUndoFile()) {
    platform.files->RemoveFile(run->files().UndoPath());
    return DeleteOutcome::kNotSaved;
  }
  run->undo().Reset();
  // The shortcut is deleted only after the undo file is saved.
  if (!shortcut.empty() && platform.files->Exists(shortcut)) platform.files->RemoveFile(shortcut);
  // The outcome is kDeleted once the undo file is saved, whatever the import returns.
  WriteAndImport(platform, run->files().ExportPath(), fix, true);
  run->SaveLogFile({log_prefix + " " + name + " = " + data});
  return DeleteOutcome::kDeleted;
}

}  // namespace trellium
