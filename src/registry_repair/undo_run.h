// One run that removes registry data: its numbered files and its undo buffer. Every remover
// (the registry repair, the history cleaners, the startup and uninstall manager) saves what it
// removes through one of these, and removes only what was saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "registry_repair/key_export.h"
#include "registry_repair/run_files.h"
#include "registry_repair/undo_buffer.h"
#include "registry_repair/value_writer.h"

namespace trellium {

class UndoRun {
 public:
  // undo_folder is the program-wide undo folder; a run that cannot create it switches it to
  // program_folder for good.
  UndoRun(const Platform& platform, std::string* undo_folder, std::string program_folder)
      : platform_(platform),
        undo_folder_(undo_folder),
        program_folder_(std::move(program_folder)) {}

  // Start of a run: undo folder ensured, number chosen, undo buffer back to its header.
  void Start();

  // The value writer: saves one value (name "" is the default value).
  BackupResult SaveValue(RootKey root, const std::string& key_path, const std::string& name);
  // The key export into the run's "tmp.reg"; the repair waits without limit, others 10 s.
  BackupResult SaveKey(RootKey root, const std::string& key_path, uint32_t wait_ms);

  // The undo buffer as the run's undo file; false when it could not be written.
  bool SaveUndoFile() const;
  // The run's log file (8-bit, CR LF).
  bool SaveLogFile(const std::vector<std::string>& lines) const;

  const RunFiles& files() const { return files_; }
  UndoBuffer& undo() { return undo_; }
  const UndoBuffer& undo() const { return undo_; }
  const Platform& platform() const { return platform_; }
  const std::string& undo_folder() const { return *undo_folder_; }

 private:
  Platform platform_;
  std::string* undo_folder_;
  std::string program_folder_;
  RunFiles files_;
  UndoBuffer undo_;
};

}  // namespace trellium
