/*
 * Keeps each finding's undo record and fix record together, and applies the fix file. Each Remove
 * or Replace call appends the fix record first and then saves the undo record through UndoRun; if
 * the save fails, both are rolled back to a mark taken beforehand. Apply writes the log, undo and
 * fix files in that order and runs the editor's import, removing the log and undo files when
 * nothing took effect.
 */
#include "registry_repair/repair_run.h"

#include "app/language_catalogue.h"
#include "app/registry_editor.h"
#include "platform/file_system.h"
#include "platform/system_services.h"

namespace trellium {

bool RepairTookEffect(RepairOutcome outcome) {
  return outcome == RepairOutcome::kApplied || outcome == RepairOutcome::kStillRunning;
}

std::string RepairReport(RepairOutcome outcome, const LanguageCatalogue& texts, int total) {
  switch (outcome) {
    case RepairOutcome::kApplied:
    case RepairOutcome::kStillRunning:
      return texts.Text("FixErrors", "Report2", "Errors fixed") + ": " + std::to_string(total);
    case RepairOutcome::kEditorNotStarted:
      return texts.Text("FixErrors", "EditorFailed",
                        "The registry editor could not be started. Nothing was changed.");
    case RepairOutcome::kUndoNotSaved:
    // Both save failures fall through to the shared save-failed text.
    case RepairOutcome::kFixNotSaved:
      break;
  }
  return texts.Text("FixErrors", "SaveFailed",
                    "The undo files could not be written. Nothing was changed.");
}

void RegistryRepairRun::Start() {
  run_.Start();
  fix_.Reset();
}

bool RegistryRepairRun::RemoveKey(RootKey root, const std::string& key_path) {
  const Mark before = mark();
  // A refused fix record appends nothing, so there is nothing to roll back yet.
  if (!fix_.AddKeyDeletion(root, key_path)) return false;
  if (run_.SaveKey(root, key_path, kWaitWithoutLimit) != BackupResult::kSaved) {
    // This drops the fix record just added and any undo lines appended since the mark.
    Rollback(before);
    return false;
  }
  return true;
}

bool RegistryRepairRun::RemoveValue(RootKey root, const std::string& key_path,
                                    const std::string& name) {
  const Mark before = mark();
  if (!fix_.AddValueDeletion(root, key_path, name)) return false;
  // Only kSaved keeps the finding, so a value that is already gone is dropped.
  if (run_.SaveValue(root, key_path, name) != BackupResult::kSaved) {
    Rollback(before);
    return false;
  }
  return true;
}

bool RegistryRepairRun::ReplaceDefaultValue(RootKey root, const std::string& key_path,
                                            const std::string& text) {
  const Mark before = mark();
  if (!fix_.AddDefaultValueReplacement(root, key_path, text)) return false;
  // Only kRefused rolls back: kMissing means there is no default value to save, so the replacement
  // stands.
  if (run_.SaveValue(root, key_path, "") == BackupResult::kRefused) {
    Rollback(before);
    return false;
  }
  return true;
}

RepairOutcome RegistryRepairRun::Apply(const std::vector<std::string>& log_lines) {
  const Platform& platform = run_.platform();
  FileSystem* files = platform.files;
  const RunFiles& names = run_.files();
  auto discard = [&](RepairOutcome outcome) {
    files->RemoveFile(names.LogPath());
    files->RemoveFile(names.UndoPath());
    return outcome;
  };

  // The log file's result is not checked, so a failed log does not stop the fix.
  run_.SaveLogFile(log_lines);
  // Nothing is deleted without its undo file on disk.
  if (!run_.SaveUndoFile()) return discard(RepairOutcome::kUndoNotSaved);
  // The old fix file goes first, so a failed save leaves no earlier fix file behind.
  DeleteFixFile();
  if (!fix_.Save(files, names.FixPath())) return discard(RepairOutcome::kFixNotSaved);
  platform.system->Pause(500);
  RegistryEditor editor(platform.registry_editor);
  // The fix file is kept in every outcome; discard removes only the log and undo files.
  switch (editor.Import(names.FixPath(), kEditorWaitMs)) {
    case EditorRun::kFinished:
      return RepairOutcome::kApplied;
    case EditorRun::kStillRunning:
      return RepairOutcome::kStillRunning;
    case EditorRun::kNotStarted:
      break;
  }
  return discard(RepairOutcome::kEditorNotStarted);
}

void RegistryRepairRun::DeleteFixFile() {
  trellium::DeleteFixFile(run_.platform().files, run_.undo_folder());
}

}  // namespace trellium
