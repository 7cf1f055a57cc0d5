// Names and places of the files one run leaves in the undo folder.
#pragma once

#include <string>

namespace trellium {

class FileSystem;

constexpr const char* kFixFileName = "Trellium.reg";
constexpr const char* kExportFileName = "tmp.reg";

std::string UndoFileName(int number);  // "Trellium_Undo_" + n + ".reg"
std::string LogFileName(int number);   // "Trellium_Log_" + n + ".txt"

struct RunFiles {
  std::string folder;  // the undo folder, trailing backslash
  int number = 0;

  std::string UndoPath() const { return folder + UndoFileName(number); }
  std::string LogPath() const { return folder + LogFileName(number); }
  std::string FixPath() const { return folder + kFixFileName; }
  std::string ExportPath() const { return folder + kExportFileName; }
};

// The smallest n from 1 up whose undo file does not exist in folder.
int NextRunNumber(FileSystem* files, const std::string& folder);

// Start of a run: makes sure the undo folder exists with its parents; when it cannot be made,
// the program folder takes its place in *undo_folder for the rest of the program's run. Then
// picks the run's number.
RunFiles StartRunFiles(FileSystem* files, const std::string& program_folder,
                       std::string* undo_folder);

// Deletes "Trellium.reg" in folder when it is there.
void DeleteFixFile(FileSystem* files, const std::string& folder);

}  // namespace trellium
