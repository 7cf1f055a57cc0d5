// The registry repair's run: every finding is saved into the undo buffer and scripted into the
// fix file together, or not at all; Fix writes the files and has the registry editor import
// the fix file.
#pragma once

#include <string>
#include <vector>

#include "registry_repair/fix_script.h"
#include "registry_repair/undo_run.h"

namespace trellium {

class LanguageCatalogue;

enum class RepairOutcome {
  kApplied,           // the editor imported the fix file
  kStillRunning,      // the editor was still running after 10 s; left running, taken as done
  kEditorNotStarted,  // the editor could not be started: nothing changed, no files kept
  kUndoNotSaved,      // the undo file could not be written: nothing imported, no files kept
  kFixNotSaved,       // the fix file could not be written: nothing imported, no files kept
};

// Whether the findings were removed (kApplied or kStillRunning).
bool RepairTookEffect(RepairOutcome outcome);

// The text of the box after Fix: "Errors fixed: n" when the fix took effect, else the reason.
std::string RepairReport(RepairOutcome outcome, const LanguageCatalogue& texts, int total);

class RegistryRepairRun {
 public:
  RegistryRepairRun(const Platform& platform, std::string* undo_folder, std::string program_folder)
      : run_(platform, undo_folder, std::move(program_folder)) {}

  // Start of a run: folder, number, undo buffer and fix lines back to their headers.
  void Start();

  // Each records one finding: the undo record and the fix record, both or neither. False when
  // the finding cannot be removed safely (nothing to remove, the save failed, or a name that
  // cannot be scripted); the check must then drop the finding rather than report it.
  //
  // Key export (waiting without limit) and key deletion of root\key_path.
  bool RemoveKey(RootKey root, const std::string& key_path);
  // Value writer and value deletion; the fix's key line keeps key_path as scanned.
  bool RemoveValue(RootKey root, const std::string& key_path, const std::string& name);
  // Value writer of the default value and its replacement by text (a missing default value
  // needs no saving).
  bool ReplaceDefaultValue(RootKey root, const std::string& key_path, const std::string& text);

  // For findings made of several records: everything after a mark can be taken back.
  struct Mark {
    size_t undo_lines;
    size_t fix_lines;
  };
  Mark mark() const { return {run_.undo().size(), fix_.size()}; }
  void Rollback(Mark mark) {
    run_.undo().Truncate(mark.undo_lines);
    fix_.Truncate(mark.fix_lines);
  }

  // Fix: log file, undo file, fix file (replacing an old one), 500 ms pause, import waiting at
  // most 10 s. Files of a fix that did not take effect are removed again.
  RepairOutcome Apply(const std::vector<std::string>& log_lines);

  // When the repair window closes.
  void DeleteFixFile();

  UndoRun& undo_run() { return run_; }
  FixScript& fix() { return fix_; }
  const FixScript& fix() const { return fix_; }

 private:
  UndoRun run_;
  FixScript fix_;
};

}  // namespace trellium
