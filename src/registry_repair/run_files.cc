/*
 * Names a run's numbered undo and log files and picks the first unused number by probing the undo
 * folder, after StartRunFiles has settled which folder that is.
 */
#include "registry_repair/run_files.h"

#include "platform/file_system.h"

namespace trellium {

std::string UndoFileName(int number) { return "Trellium_Undo_" + std::to_string(number) + ".reg"; }

std::string LogFileName(int number) { return "Trellium_Log_" + std::to_string(number) + ".txt"; }

int NextRunNumber(FileSystem* files, const std::string& folder) {
  int number = 1;
  while (files->Exists(folder + UndoFileName(number))) ++number;
  return number;
}

RunFiles StartRunFiles(FileSystem* files, const std::string& program_folder,
                       std::string* undo_folder) {
  if (!files->FolderExists(*undo_folder) && !files->CreateFolders(*undo_folder)) {
    *undo_folder = program_folder;
  }
  RunFiles run;
  run.folder = *undo_folder;
  run.number = NextRunNumber(files, run.folder);
  return run;
}

void DeleteFixFile(FileSystem* files, const std::string& folder) {
  const std::string path = folder + kFixFileName;
  if (files->Exists(path)) files->RemoveFile(path);
}

}  // namespace trellium
