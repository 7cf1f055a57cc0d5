/*
 * Start fixes the folder and the number; SaveValue and SaveKey then fill the undo buffer, and
 * SaveUndoFile and SaveLogFile write under that number.
 */
#include "registry_repair/undo_run.h"

#include "registry_repair/log_file.h"

namespace trellium {

void UndoRun::Start() {
  // Start may replace the shared undo folder string with the program folder, so later runs write
  // there too.
  files_ = StartRunFiles(platform_.files, program_folder_, undo_folder_);
  undo_.Reset();
}

BackupResult UndoRun::SaveValue(RootKey root, const std::string& key_path,
                                const std::string& name) {
  return WriteValueRecord(platform_.registry, platform_.code_page, &undo_, root, key_path, name);
}

BackupResult UndoRun::SaveKey(RootKey root, const std::string& key_path, uint32_t wait_ms) {
  return ExportKeyRecord(platform_, files_.ExportPath(), &undo_, root, key_path, wait_ms);
}

bool UndoRun::SaveUndoFile() const { return undo_.Save(platform_.files, files_.UndoPath()); }

bool UndoRun::SaveLogFile(const std::vector<std::string>& lines) const {
  return SaveLines(platform_.files, files_.LogPath(), lines);
}

}  // namespace trellium
