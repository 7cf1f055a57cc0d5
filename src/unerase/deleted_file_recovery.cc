/*
 * Finds deleted files in an NTFS volume's master file table and copies their data out. CheckVolume
 * must succeed first, since it sets the reader's drive and reads the boot sector and the MFT runs.
 * SearchDeletedFiles then loads the table and examines each record. For each file it rebuilds the
 * folder by walking parent records, then records the file in the catalogue and the folder tree.
 * ListFolder, PreviewText and RestoreFiles read back the catalogue value, whose first field is the
 * record's byte offset, and read that record again. MFTFile is shared scratch state that every
 * examined record and every data read overwrites.
 */
#include "unerase/deleted_file_recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/file_system.h"
#include "unerase/date_time.h"
#include "unerase/output_names.h"

namespace trellium {
namespace {

// The first records of the MFT hold the volume's own files and are never listed.
constexpr int64_t kFirstListedRecord = 28;
// The root folder's record; its name is ".".
constexpr int64_t kRootRecord = 5;
// Bound of a parent walk: a chain this deep is taken as a loop, and the file is skipped.
constexpr int kMaxParentDepth = 1024;
// Restored data is read and written in pieces of about this size, whatever a run claims.
constexpr int64_t kCopyChunkBytes = 1 << 20;

// Strict decimal signed 32-bit number; false for anything else.
bool ParseInt32(const std::string& text, int32_t* value) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i >= text.size()) return false;
  int64_t number = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    number = number * 10 + (text[i] - '0');
    // The bound of 2^31 lets "-2147483648" through and keeps number far from int64 overflow;
    // "2147483648" passes here and is rejected after the sign is applied below.
    if (number > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) number = -number;
  if (number < std::numeric_limits<int32_t>::min() ||
      number > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  *value = static_cast<int32_t>(number);
  return true;
}

// Hooks with RunHooks' default behaviour, for the preview, which runs outside any search.
class NoHooks : public RunHooks {};

}  // namespace

DeletedFileRecovery::DeletedFileRecovery(const Platform& platform)
    : platform_(platform), reader_(platform), catalogue_(platform.code_page) {}

TFindCheck DeletedFileRecovery::CheckVolume(const std::string& drive) {
  // A drive such as "C:" becomes the root "C:\"; a platform without a file system reports the
  // drive as not found.
  const std::string root = drive + "\\";
  if (!platform_.files || !platform_.files->FolderExists(root)) return TFindCheck::kDriveNotFound;
  // The checks run in this order and stop at the first failure, so the status names the earliest
  // step that failed.
  if (reader_.GetFileSystemName(root) != "NTFS") return TFindCheck::kNotNtfs;
  reader_.SetDrive(drive);
  if (!reader_.ReadBootSector()) return TFindCheck::kBootSectorDenied;
  if (!reader_.ReadMFTRuns()) return TFindCheck::kMftDenied;
  return TFindCheck::kReady;
}

bool DeletedFileRecovery::SearchDeletedFiles(RunHooks& hooks) {
  // Each search starts from empty results and a cleared parent-path cache, so a repeated search
  // lists nothing twice.
  catalogue_.Clear();
  tree_.Clear();
  cached_parent_ = 0;
  cached_path_.clear();
  reader_.LoadMFT(hooks);
  hooks.Pump();
  if (!hooks.Running()) return false;

  const int64_t record_size = reader_.record_size();
  const int64_t mft_bytes = reader_.mft_bytes();
  int last_percent = -1;
  // Scanning starts at the second record, and ExamineRecord skips records below 28 anyway; the
  // loop stops once a whole record no longer fits.
  for (int64_t locator = record_size; locator + record_size <= mft_bytes; locator += record_size) {
    // Progress is only sent when the whole percent changes: with 1000 records of 1024 bytes, it
    // moves once every 10 records.
    const int percent = static_cast<int>(locator * 100 / mft_bytes);
    if (percent != last_percent) {
      hooks.ShowProgress(percent);
      last_percent = percent;
    }
    hooks.Pump();
    if (!hooks.Running()) return false;
    // ExamineRecord returns false only when the hooks stop running during a parent walk; each
    // skipped record returns true.
    if (!ExamineRecord(locator, hooks)) return false;
  }
  return true;
}

bool DeletedFileRecovery::ExamineRecord(int64_t locator, RunHooks& hooks) {
  const int64_t record_size = reader_.record_size();
  // The return value means "keep scanning", so each skipped or listed record gives true. Dividing
  // the locator by the record size gives the record number.
  if (record_size <= 0 || locator / record_size < kFirstListedRecord) return true;
  const MftImage& image = reader_.image();
  // The whole record must lie inside the loaded image before any of its bytes are read.
  if (locator + record_size > static_cast<int64_t>(image.size())) return true;
  if (image[locator] != 'F' || image[locator + 1] != 'I') return true;
  if (image[locator + 0x16] & 0x01) return true;  // still in use

  // Fixups first, so the attribute walk sees the record's true bytes at the sector tails.
  if (!reader_.ApplyFixups(locator)) return true;
  TAttributePositions at;
  if (!reader_.ScanAttributes(locator, locator + record_size, hooks, &at)) return true;
  if (at.index_root >= 0 || at.index_allocation >= 0) return true;  // a folder
  if (at.file_name < 0) return true;
  if (!reader_.ReadFileName(at.file_name, &MFTFile.FileName)) return true;
  if (MFTFile.FileName.empty() || MFTFile.FileName[0] == '$') return true;

  // A record without standard information has no creation time: it shows the zero date.
  MFTFile.Created = 0;
  // A standard information attribute that is present but cannot be read drops the record, unlike
  // one that is missing.
  if (at.standard_information >= 0 &&
      !reader_.ReadCreationTime(at.standard_information, &MFTFile.Created)) {
    return true;
  }
  MFTFile.DataSize = 0;
  if (at.data >= 0) {
    // The size read checks that the attribute's header lies inside the record.
    if (!reader_.ReadDataSize(at.data, &MFTFile.DataSize)) return true;
    // Byte 8 of the attribute header is zero for resident data, whose bytes lie inside the record
    // itself.
    MFTFile.Resident = image[at.data + 0x08] == 0;
  }
  if (!reader_.ReadRecordNumber(locator, &MFTFile.RecordNumber)) return true;
  if (!reader_.ReadParentNumber(at.file_name, &MFTFile.ParentNumber)) return true;

  std::string path;
  // A file with the same parent as the previous listed file reuses that finished path without
  // another walk; the cache holds the path as normalised below.
  if (MFTFile.ParentNumber == cached_parent_) {
    path = cached_path_;
  } else {
    switch (WalkParents(hooks, &path)) {
      case WalkResult::kFound:
        break;
      case WalkResult::kFailed:
        return true;
      case WalkResult::kStopped:
        return false;
    }
  }

  // Normalising drops a leading backslash, turns the root's ".\" into an empty string and adds the
  // drive root unless it is already there, so "Docs\" becomes "C:\Docs\" and ".\" becomes "C:\".
  if (path.empty()) return true;
  if (path[0] == '\\') path.erase(0, 1);
  if (path == ".\\") path.clear();
  const std::string drive_root = reader_.drive() + "\\";
  if (path.compare(0, drive_root.size(), drive_root) != 0) path = drive_root + path;
  MFTFile.FolderPath = path;
  if (MFTFile.ParentNumber != cached_parent_) {
    cached_parent_ = MFTFile.ParentNumber;
    cached_path_ = path;
  }

  // Each folder goes into the tree once, with the first file catalogued in it, because HasFolder
  // is checked before the Write.
  if (!catalogue_.HasFolder(MFTFile.FolderPath)) {
    AddToTreeView(&tree_, MFTFile.FolderPath, *platform_.files);
  }
  // The value is locator#size#created, for example "53248#1200#" followed by the date text;
  // ListFolder and EntryLocator split it on '#'.
  catalogue_.Write(MFTFile.FolderPath, MFTFile.FileName,
                   std::to_string(locator) + "#" + std::to_string(MFTFile.DataSize) + "#" +
                       DateTimeText(*platform_.system, MFTFile.Created));
  return true;
}

DeletedFileRecovery::WalkResult DeletedFileRecovery::WalkParents(RunHooks& hooks,
                                                                 std::string* path) {
  const int64_t record_size = reader_.record_size();
  // The record count bounds the parent numbers, so a number outside the table fails the walk
  // instead of reading past it.
  const int64_t records = reader_.mft_bytes() / record_size;
  std::vector<std::string> levels;  // innermost first
  int64_t number = MFTFile.ParentNumber;
  for (int depth = 0;; ++depth) {
    // The hooks are pumped at each level so a long walk can still be stopped; kStopped makes the
    // whole search end.
    hooks.Pump();
    if (!hooks.Running()) return WalkResult::kStopped;
    if (depth >= kMaxParentDepth) return WalkResult::kFailed;
    if (number < 0 || number >= records) return WalkResult::kFailed;
    const int64_t parent = number * record_size;
    if (!reader_.ApplyFixups(parent)) return WalkResult::kFailed;
    TAttributePositions at;
    if (!reader_.ScanAttributes(parent, parent + record_size, hooks, &at)) {
      return WalkResult::kFailed;
    }
    if (at.file_name < 0) return WalkResult::kFailed;
    bool broken_chain = false;
    std::string name;
    if (at.index_root < 0 && at.index_allocation < 0) {
      // The parent record holds no folder any more: file the entry under a made-up folder,
      // and stop here, since this record's own parents say nothing about the deleted file.
      levels.push_back("Folder " + std::to_string(MFTFile.RecordNumber));
      broken_chain = true;
    } else {
      if (!reader_.ReadFileName(at.file_name, &name)) return WalkResult::kFailed;
      levels.push_back(name);
    }
    if (!reader_.ReadParentNumber(at.file_name, &number)) return WalkResult::kFailed;
    // The walk ends when the next parent is the root record or lower, at the root's "." name, or
    // at an empty name. For C:\A\B\f, B is read (its parent is A), then A is read (its parent is
    // 5, which stops the walk), giving the levels B, A.
    if (broken_chain || number <= kRootRecord || name == "." || name.empty()) break;
  }
  path->clear();
  // The levels are reversed to put the outermost first: B, A gives "A\B\".
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) *path += *level + "\\";
  return WalkResult::kFound;
}

std::vector<TListedFile> DeletedFileRecovery::ListFolder(const std::string& folder) const {
  std::vector<TListedFile> rows;
  const DeletedCatalogue::Folder* found = catalogue_.FindFolder(folder);
  if (!found) return rows;
  rows.reserve(found->entries.size());
  for (const DeletedCatalogue::Entry& entry : found->entries) {
    // Entries with empty values are left out. Splitting "53248#1200#3/14/2021 1:05:09 PM" drops
    // the locator and gives size "1200" and created "3/14/2021 1:05:09 PM"; a value without any
    // '#' is taken whole as the size.
    if (entry.value.empty()) continue;
    const size_t first = entry.value.find('#');
    const std::string rest =
        first == std::string::npos ? entry.value : entry.value.substr(first + 1);
    const size_t second = rest.find('#');
    TListedFile row;
    row.name = entry.name;
    row.size = rest.substr(0, second);
    if (second != std::string::npos) row.created = rest.substr(second + 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

int32_t DeletedFileRecovery::EntryLocator(const std::string& folder,
                                          const std::string& name) const {
  const std::string value = catalogue_.Read(folder, name);
  const size_t hash = value.find('#');
  // 0 means no entry: a missing folder or name, a value without '#', or a locator that is not a
  // strict 32-bit decimal. A real locator is never 0, because records below 28 are not listed.
  if (value.empty() || hash == std::string::npos) return 0;
  int32_t locator = 0;
  if (!ParseInt32(value.substr(0, hash), &locator)) return 0;
  return locator;
}

bool DeletedFileRecovery::PreviewText(const std::string& folder, const std::string& name,
                                      const std::string& size_text, std::string* text) {
  int32_t size = 0;
  if (!ParseInt32(size_text, &size) || size == 0) return false;
  const int32_t locator = EntryLocator(folder, name);
  if (locator == 0) return false;
  NoHooks hooks;
  // Reads the record's data attribute again into MFTFile, replacing whatever the last examined
  // record left there.
  reader_.ReadDataAttribute(locator, hooks, &MFTFile);
  if (MFTFile.Resident) {
    *text = MFTFile.ResidentData;
    return true;
  }
  if (MFTFile.Runs.empty()) return false;
  // Non-resident data is previewed from the first cluster of the first run only, whatever the
  // file's size.
  std::string cluster(static_cast<size_t>(reader_.cluster_size()), '\0');
  reader_.ReadSectors(reader_.ClusterToSector(MFTFile.Runs[0].start), &cluster[0],
                      static_cast<uint32_t>(cluster.size()));
  // Control bytes below 31 become spaces, so zeros and line breaks do not reach the text; bytes of
  // 31 and above are kept.
  for (char& c : cluster) {
    if (static_cast<unsigned char>(c) < 31) c = ' ';
  }
  *text = std::move(cluster);
  return true;
}

int DeletedFileRecovery::TickSelectedIfNone(std::vector<TRestoreRow>* rows, int selected) {
  const int ticked = static_cast<int>(
      std::count_if(rows->begin(), rows->end(), [](const TRestoreRow& r) { return r.ticked; }));
  // Existing ticks take precedence. With none ticked and row 2 of 5 selected, row 2 is ticked and
  // 1 is returned; with selected -1, nothing changes and 0 is returned.
  if (ticked > 0) return ticked;
  if (selected < 0 || selected >= static_cast<int>(rows->size())) return 0;
  (*rows)[selected].ticked = true;
  return 1;
}

TRestoreResult DeletedFileRecovery::RestoreFiles(const std::string& folder,
                                                 const std::vector<TRestoreRow>& rows,
                                                 const std::string& output_folder,
                                                 RunHooks& hooks) {
  TRestoreResult result;
  const int ticked = static_cast<int>(
      std::count_if(rows.begin(), rows.end(), [](const TRestoreRow& r) { return r.ticked; }));
  int handled = 0;
  int last_percent = -1;
  FileSystem& files = *platform_.files;
  for (size_t index = 0; index < rows.size(); ++index) {
    hooks.Pump();
    if (!hooks.Running()) {
      result.stopped = true;
      break;
    }
    const TRestoreRow& row = rows[index];
    if (!row.ticked) continue;
    // The percent is taken before this file is counted, so with 4 ticked the files show 0, 25, 50
    // and 75. With none ticked, every row is skipped before the division.
    const int percent = handled * 100 / ticked;
    ++handled;
    if (percent != last_percent) {
      hooks.ShowProgress(percent);
      last_percent = percent;
    }
    const int32_t locator = EntryLocator(folder, row.name);
    // Entries no longer in the catalogue, and empty files, are passed over without creating
    // anything.
    if (locator == 0) continue;
    reader_.ReadDataAttribute(locator, hooks, &MFTFile);
    if (MFTFile.DataSize <= 0) continue;

    // A name from the volume that could leave the output folder or name a device is never
    // used; the file takes the fallback name.
    std::string path;
    bool created = false;
    if (IsSafeOutputName(row.name)) {
      path = JoinOutputPath(output_folder, row.name);
      // The file is first written empty, and its data is then appended to it.
      created = files.WriteWholeFile(path, std::string());
    }
    // The fallback is also tried when a file with the safe name cannot be created.
    if (!created) {
      path = JoinOutputPath(output_folder, FallbackOutputName(static_cast<int>(index), row.name));
      created = files.WriteWholeFile(path, std::string());
    }
    if (!created) continue;
    // A file is counted once it exists, even if writing its data fails later.
    ++result.files_created;

    if (MFTFile.Resident) {
      if (!files.AppendToFile(path, MFTFile.ResidentData.data(), MFTFile.ResidentData.size(),
                              &result.write_error)) {
        // A write failure ends the whole restore at once, with the error text in the result.
        return result;
      }
      continue;
    }
    if (!CopyRuns(path, hooks, &result.stopped, &result.write_error)) return result;
    if (result.stopped) break;
  }
  return result;
}

bool DeletedFileRecovery::CopyRuns(const std::string& path, RunHooks& hooks, bool* stopped,
                                   std::string* error) {
  FileSystem& files = *platform_.files;
  const int64_t cluster = reader_.cluster_size();
  // Without a known cluster size nothing is copied, but the empty file stays and the call counts
  // as a success.
  if (cluster <= 0) return true;
  const int64_t data_size = MFTFile.DataSize;
  // The volume size in bytes is (total sectors + 1) times the bytes per sector, with a negative
  // sector count taken as 0.
  const int64_t volume_bytes =
      (static_cast<int64_t>(std::max<int32_t>(reader_.total_sectors(), 0)) + 1) *
      reader_.bytes_per_sector();
  // With 4096-byte clusters each read covers 256 clusters, which is 1 MiB; clusters larger than 1
  // MiB are read one at a time.
  const int64_t chunk_clusters = std::max<int64_t>(1, kCopyChunkBytes / cluster);
  std::string buffer;
  int64_t written = 0;  // bytes of the file covered by the runs so far
  for (const TDataRun& run : MFTFile.Runs) {
    hooks.Pump();
    if (!hooks.Running()) {
      *stopped = true;
      return true;
    }
    const int64_t run_bytes = cluster * run.count;
    // A run larger than the whole volume cannot be read: it contributes nothing, as its one
    // big read would fail, and claims no memory.
    if (written < data_size && run.count > 0 && run_bytes <= volume_bytes) {
      for (int64_t done = 0; done < run.count; done += chunk_clusters) {
        const int64_t at = written + done * cluster;
        if (at >= data_size) break;
        // The run loop has just pumped before the first piece, so only the later pieces pump here.
        if (done > 0) {
          hooks.Pump();
          if (!hooks.Running()) {
            *stopped = true;
            return true;
          }
        }
        const int64_t clusters = std::min<int64_t>(chunk_clusters, run.count - done);
        const int64_t bytes = clusters * cluster;
        buffer.resize(static_cast<size_t>(bytes));
        if (!reader_.ReadSectors(reader_.ClusterToSector(static_cast<int64_t>(run.start) + done),
                                 &buffer[0], static_cast<uint32_t>(bytes))) {
          continue;  // an unreadable piece leaves its bytes out; the rest follow directly
        }
        // Only bytes up to the file size are kept: a 5000-byte file in one run of two 4096-byte
        // clusters reads 8192 bytes and appends 5000.
        const int64_t keep = std::min<int64_t>(bytes, data_size - at);
        if (!files.AppendToFile(path, buffer.data(), static_cast<size_t>(keep), error)) {
          return false;
        }
      }
    }
    // Skipped and partly used runs still advance the position, so later runs are measured against
    // the right offset in the file.
    written += run_bytes;
  }
  return true;
}

void DeletedFileRecovery::Reset() {
  // Unlike the start of a search, Reset also resets the reader.
  reader_.Reset();
  catalogue_.Clear();
  tree_.Clear();
  cached_parent_ = 0;
  cached_path_.clear();
}

}  // namespace trellium
