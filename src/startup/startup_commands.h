// Add and Delete of the startup section: every change goes through a registry script, every
// removal is saved first. Names and data from outside are escaped on their way into a script;
// what cannot be written safely is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "startup/startup_list.h"

namespace trellium {

class UndoRun;

// The value name for a chosen program: its file name cut before the first dot.
std::string StartupValueName(const std::string& chosen_path);

// The fix file of an addition: REGEDIT4, an empty line, the Run key line (all_users: the
// machine's) and the value line. False (lines untouched) when name or path cannot stand in a
// script line.
bool AddFixLines(bool all_users, const std::string& name, const std::string& path,
                 std::vector<std::string>* lines);

// Writes "tmp.reg" in the undo folder and imports it. False when nothing was imported.
bool AddStartupEntry(const Platform& platform, const std::string& undo_folder, bool all_users,
                     const std::string& chosen_path);

enum class DeleteOutcome {
  kDeleted,   // saved, removed, logged
  kNotSaved,  // nothing could be saved into the undo file: nothing removed, no files left
  kRefused,   // a name that a script or a path cannot carry: nothing removed, no files left
};

// Removes one row by its source, saving it into run's undo file first and writing the log line
// "<log_prefix> <name> = <data>". run must not be started; Delete starts it.
DeleteOutcome DeleteStartupEntry(const Platform& platform, UndoRun* run,
                                 const StartupContext& context, const StartupEntry& row,
                                 const std::string& log_prefix);

}  // namespace trellium
