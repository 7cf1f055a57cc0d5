// The record of one decoded NTFS file record, shared by the reader, the catalogue and restore.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {

// One data run: absolute start cluster and cluster count, as the run list gives them.
struct TDataRun {
  int32_t start = 0;
  int32_t count = 0;
};

struct TMFTFile {
  int64_t RecordNumber = 0;    // the number the record stores for itself
  int64_t ParentNumber = 0;    // parent folder's record number, from the file name
  std::string FileName;        // system code page
  std::string FolderPath;      // e.g. "C:\Docs\", trailing backslash
  int64_t DataSize = 0;        // bytes of data
  double Created = 0;          // local time, days since 1899-12-30
  bool Resident = false;       // data lies inside the record
  int32_t ResidentSize = 0;    // resident data bytes
  std::string ResidentData;    // copy of the resident bytes
  std::vector<TDataRun> Runs;  // data runs in on-disk order
};

}  // namespace trellium
