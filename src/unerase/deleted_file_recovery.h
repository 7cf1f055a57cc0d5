// The work of the "Unerase deleted files" window without the window: the search of a volume's
// MFT for deleted files, the catalogue and folder tree it fills, the listing of one folder, and
// preview and restore of listed files. The window drives these and owns the busy state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "unerase/deleted_catalogue.h"
#include "unerase/folder_tree.h"
#include "unerase/mft_file.h"
#include "unerase/ntfs_reader.h"
#include "unerase/run_hooks.h"

namespace trellium {

// Answers of the checks before a search, each with its message in section Unerase.
enum class TFindCheck {
  kReady,             // the search may start
  kDriveNotFound,     // Error1 "Drive not found!"
  kNotNtfs,           // Error2 "The software supports only NTFS-drives!"
  kBootSectorDenied,  // Error3 "Access to boot sector denied!"
  kMftDenied,         // Error4 "Access to MFT denied!"
};

// One row of the file list.
struct TListedFile {
  std::string name;     // caption: the file name
  std::string size;     // Size column
  std::string created;  // Created column
};

// A list row as Restore sees it.
struct TRestoreRow {
  std::string name;
  bool ticked = false;
};

struct TRestoreResult {
  bool stopped = false;     // the user stopped the restore
  std::string write_error;  // the system's message when a write failed (restore ended)
  int files_created = 0;    // output files created
};

class DeletedFileRecovery {
 public:
  explicit DeletedFileRecovery(const Platform& platform);

  // Find, steps before the busy state: drive root, file system, boot sector, MFT runs.
  TFindCheck CheckVolume(const std::string& drive);
  // Find, the search itself: empties catalogue and tree, loads the MFT and examines every
  // record. True when it ran to the end, false when stopped.
  bool SearchDeletedFiles(RunHooks& hooks);

  // The rows of one catalogue folder ("C:\Docs\"), in stored order.
  std::vector<TListedFile> ListFolder(const std::string& folder) const;

  // Preview text of a listed file; false when a preview is impossible ("Preview is
  // impossible!"): size 0, no locator, or non-resident data without runs.
  bool PreviewText(const std::string& folder, const std::string& name, const std::string& size_text,
                   std::string* text);

  // Restore: with no row ticked, ticks the selected one (selected < 0: none). Returns the number
  // of ticked rows; 0 means there is nothing to restore.
  static int TickSelectedIfNone(std::vector<TRestoreRow>* rows, int selected);
  // Copies the data of every ticked row of folder into output_folder, straight from the volume.
  TRestoreResult RestoreFiles(const std::string& folder, const std::vector<TRestoreRow>& rows,
                              const std::string& output_folder, RunHooks& hooks);

  const DeletedCatalogue& catalogue() const { return catalogue_; }
  const FolderTree& tree() const { return tree_; }
  NtfsReader& reader() { return reader_; }
  const TMFTFile& mft_file() const { return MFTFile; }
  // Frees the image and catalogue (the window closing).
  void Reset();

  // Examines one record of the image; false when the search must end (stopped in a parent walk).
  bool ExamineRecord(int64_t locator, RunHooks& hooks);

 private:
  enum class WalkResult { kFound, kFailed, kStopped };
  WalkResult WalkParents(RunHooks& hooks, std::string* path);
  // The locator of a catalogue entry; 0 when it has none.
  int32_t EntryLocator(const std::string& folder, const std::string& name) const;
  // Copies the runs of MFTFile into path; false when a write failed (error set).
  bool CopyRuns(const std::string& path, RunHooks& hooks, bool* stopped, std::string* error);

  Platform platform_;
  NtfsReader reader_;
  TMFTFile MFTFile;
  DeletedCatalogue catalogue_;
  FolderTree tree_;
  int64_t cached_parent_ = 0;  // path cache: parent number and folder path of the last file
  std::string cached_path_;
};

}  // namespace trellium
