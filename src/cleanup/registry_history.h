// The registry history walks of the registry history cleaner, which "Secure your work" runs
// again: empty software keys, the office suite's recent files and searches, the dialog history,
// the ten recently-used lists and the applications history.
//
// Every removal is saved into the run's undo file on disk before it happens. A value or key
// whose record could not be written stays where it is and is not listed.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/registry_service.h"
#include "registry_repair/path_resolution.h"
#include "registry_repair/undo_run.h"

namespace trellium {

// Key paths under HKEY_CURRENT_USER, as the walks and their lines spell them.
constexpr const char* kSoftwareKey = "\\SOFTWARE\\";
constexpr const char* kOfficeKey = "\\SOFTWARE\\Microsoft\\Office\\";
constexpr const char* kDialogHistoryKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
constexpr int kRecentListCount = 10;
extern const char* const kRecentListKeys[kRecentListCount];

// A registry tree is at most this many levels deep; a walk that gets deeper is following a
// link key round in a circle and goes no further.
constexpr int kMaxKeyDepth = 512;

class RegistryHistory {
 public:
  // What the window lends the walks.
  struct Host {
    std::function<void()> handle_messages;  // vcl::ProcessMessages
    std::function<bool()> running;          // the window's run flag
    // One removal: its line for the cleaned list (the window counts and shows it).
    std::function<void(const std::string& line)> listed;
  };

  // How the office walk lists a value: "...\Value", or "...\Value=" + the upper-cased data.
  enum class OfficeLines { kNameOnly, kWithData };

  RegistryHistory(const Platform& platform, const PathResolver& resolver, UndoRun* run, Host host)
      : platform_(platform), resolver_(resolver), run_(run), host_(std::move(host)) {}

  // Every top-level key of HKCU\Software whose whole tree holds no value is exported and
  // deleted. A stop during the emptiness test leaves that key alone.
  void SweepEmptySoftwareKeys();

  // CleanOfficeReg: the "Value" of keys named like "FILE NAME MRU" and the "LastSearchText" of
  // keys named like "LAST QUERY", anywhere below path. Does not test the run flag.
  void CleanOfficeReg(const std::string& path, OfficeLines lines) {
    CleanOfficeReg(path, lines, 0);
  }

  // The common dialog's open/save history: exported, deleted and created again empty; listed
  // also when the key is missing.
  void CleanDialogHistory();

  // CleanTempReg: every value of path holding a non-empty string.
  void CleanTempReg(const std::string& path);
  // The ten recently-used lists, in order.
  void CleanRecentLists();

  // CleanApplicationsHistory: string values below path that name a file or folder that no
  // longer exists. Branches whose path holds "MICROSOFT" or "CLASSES" are never entered.
  void CleanApplicationsHistory(RootKey root, const std::string& path) {
    CleanApplicationsHistory(root, path, 0);
  }

  // The emptiness test: true when the tree below path holds no value at any depth and was read
  // to its end. A key that cannot be read, or a tree deeper than kMaxKeyDepth, is not known to
  // be empty.
  bool IsEmptyTree(const std::string& path);

 private:
  void CleanOfficeReg(const std::string& path, OfficeLines lines, int depth);
  void CleanApplicationsHistory(RootKey root, const std::string& path, int depth);
  void CountValues(const std::string& path, int depth);
  // Save-and-delete of one value; false (nothing deleted, nothing listed) when its record
  // could not be saved.
  bool SaveAndDeleteValue(RootKey root, const std::string& path, const std::string& name);
  // The record of a removal is in the undo buffer: write the undo file before the removal.
  // False, with the record taken back, when the file cannot be written.
  bool CommitRecord(size_t mark);

  Platform platform_;
  const PathResolver& resolver_;
  UndoRun* run_;
  Host host_;
  int value_counter_ = 0;
};

// Text of a string or expandable-string value as stored (up to its first NUL); false for a
// missing value, a key that does not open, or another type.
bool ReadStoredString(RegistryService* registry, RootKey root, const std::string& path,
                      const std::string& name, std::string* text);

}  // namespace trellium
