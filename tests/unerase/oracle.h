// The Sleuth Kit oracle of the NTFS test volumes (tools/ntfs_fixture/make-fixtures.sh): the
// deleted files "fls -r -d -p -l" lists and their data as "icat" reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {

struct OracleEntry {
  bool directory = false;  // "-/d"
  int64_t inode = 0;
  std::string address;  // "73-128-2", or "16" for a record without attributes listed
  std::string path;     // "Docs/Old/report.txt", converted to Windows-1252 ('?' for others)
  std::string created;  // "2021-03-14 13:05:20"
  int64_t size = 0;
  // Listed by fls as a live name, since a folder index still holds it, while its record is
  // not in use: the volume left a stale index entry behind.
  bool stale_index_entry = false;
};

// Where the fixtures lie: natively the build tree's folder, under Wine the copy in the prefix.
std::string FixtureRoot();
// "v512_4096" and so on: every variant the fixture script builds.
std::vector<std::string> FixtureVariants();
// The deleted files of fls.txt, and the names of fls-all.txt whose record unallocated.txt
// calls free; empty when missing.
std::vector<OracleEntry> ReadOracle(const std::string& variant);
// icat's bytes for one address; false when the file is missing.
bool ReadOracleData(const std::string& variant, const std::string& address, std::string* bytes);

// UTF-8 to Windows-1252, '?' for characters it lacks.
std::string Utf8ToCp1252(const std::string& text);

}  // namespace trellium
