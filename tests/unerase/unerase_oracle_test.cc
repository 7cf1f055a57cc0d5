// The catalogue and restore checked against the Sleuth Kit on volumes made by libntfs-3g: every
// deleted file the rules list appears in fls with the same folder, size and creation time and
// restores byte for byte as icat reads it; every deleted file fls lists and the rules leave out
// is left out for a reason the rules give.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "oracle.h"
#include "platform/memory/memory_machine.h"
#include "unerase/deleted_file_recovery.h"
#include "unerase/output_names.h"

namespace trellium {
namespace {

struct OurFile {
  std::string folder;  // "D:\Docs\"
  std::string name;
  int64_t inode = 0;
  int64_t size = 0;
  std::string created;
  std::string restored;  // bytes the restore wrote
  bool restored_file = false;
};

// Windows path of an fls path on drive D:.
std::string WindowsPath(const std::string& fls_path) {
  std::string path = "D:\\" + fls_path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// "2021-03-14 13:05:20" as the memory machine's English (US) date and time: "3/14/2021 1:05:20 PM".
std::string UsDateTime(const std::string& iso) {
  const int year = std::stoi(iso.substr(0, 4));
  const int month = std::stoi(iso.substr(5, 2));
  const int day = std::stoi(iso.substr(8, 2));
  const int hour = std::stoi(iso.substr(11, 2));
  const std::string rest = iso.substr(13, 6);  // ":05:20"
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + " " +
         std::to_string(hour12) + rest + (hour < 12 ? " AM" : " PM");
}

class OracleTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Folders the fixture script gave a short name: long name -> short name.
  std::map<std::string, std::string> ShortFolderNames() {
    std::map<std::string, std::string> names;
    std::ifstream script(FixtureRoot() + "/" + GetParam() + ".script");
    std::string line;
    std::set<std::string> folders;
    while (std::getline(script, line)) {
      if (line.rfind("mkdir|/", 0) == 0) folders.insert(line.substr(7));
      if (line.rfind("dosname|/", 0) != 0) continue;
      const std::string path = line.substr(9, line.rfind('|') - 9);
      if (folders.count(path) && path.find('/') == std::string::npos) {
        names[path] = line.substr(line.rfind('|') + 1);
      }
    }
    return names;
  }

  void SetUp() override {
    oracle_ = ReadOracle(GetParam());
    ASSERT_FALSE(oracle_.empty()) << "fixtures missing in " << FixtureRoot();
    machine_.files.CreateFolders("D:\\");
    machine_.files.CreateFolders("C:\\out");
    machine_.raw_volume.Map('D', FixtureRoot() + "/" + GetParam() + ".img");
  }

  // Search, then restore every listed file of every folder.
  std::vector<OurFile> SearchAndRestoreAll() {
    DeletedFileRecovery recovery(machine_.platform());
    EXPECT_EQ(recovery.CheckVolume("D:"), TFindCheck::kReady);
    RunHooks hooks;
    EXPECT_TRUE(recovery.SearchDeletedFiles(hooks));
    record_size_ = recovery.reader().record_size();
    std::vector<OurFile> ours;
    int folder_number = 0;
    for (const DeletedCatalogue::Folder& folder : recovery.catalogue().folders()) {
      const std::string output = "C:\\out\\" + std::to_string(folder_number++);
      machine_.files.CreateFolders(output);
      std::vector<TRestoreRow> rows;
      for (const TListedFile& row : recovery.ListFolder(folder.path))
        rows.push_back({row.name, true});
      const TRestoreResult result = recovery.RestoreFiles(folder.path, rows, output, hooks);
      EXPECT_TRUE(result.write_error.empty());
      const std::vector<TListedFile> listed = recovery.ListFolder(folder.path);
      for (size_t i = 0; i < listed.size(); ++i) {
        OurFile file;
        file.folder = folder.path;
        file.name = listed[i].name;
        const std::string value = recovery.catalogue().Read(folder.path, file.name);
        file.inode = std::stoll(value.substr(0, value.find('#'))) / record_size_;
        file.size = std::stoll(listed[i].size);
        file.created = listed[i].created;
        const std::string out_name = IsSafeOutputName(file.name)
                                         ? file.name
                                         : FallbackOutputName(static_cast<int>(i), file.name);
        file.restored_file = machine_.files.ReadWholeFile(output + "\\" + out_name, &file.restored);
        ours.push_back(file);
      }
    }
    return ours;
  }

  MemoryMachine machine_;
  std::vector<OracleEntry> oracle_;
  int64_t record_size_ = 0;
};

TEST_P(OracleTest, ListedFilesAgreeWithTheOracleAndRestoreByteForByte) {
  const std::vector<OurFile> ours = SearchAndRestoreAll();
  ASSERT_GE(ours.size(), 15u);
  std::set<std::string> matched;  // oracle addresses accounted for
  // Each difference the rules make must show on these volumes at least once.
  std::map<std::string, int> differences;
  for (const OurFile& file : ours) {
    SCOPED_TRACE(file.folder + file.name);
    std::vector<const OracleEntry*> same_record;
    for (const OracleEntry& entry : oracle_) {
      if (entry.inode == file.inode && !entry.directory) same_record.push_back(&entry);
    }
    ASSERT_FALSE(same_record.empty()) << "listed, but not a deleted file to the oracle";
    // A record that is free while a folder index still names it is deleted to the rules, which
    // go by the record alone; the oracle lists it as a live name (see stale_index_entry).
    // The last data attribute is the one restored: with a named stream, the stream.
    const OracleEntry* expected = same_record.back();
    matched.insert(expected->address);
    const bool stream = expected->path.find(':') != std::string::npos;
    if (stream) ++differences["named stream restored"];
    if (expected->stale_index_entry) ++differences["stale index entry"];
    std::string expected_path =
        WindowsPath(stream ? expected->path.substr(0, expected->path.rfind(':')) : expected->path);
    if (expected->path.rfind("$OrphanFiles/", 0) == 0) {
      // Its folder's record now holds a file: the oracle calls it an orphan, the rules file
      // it under "Folder " and the file's own record number.
      expected_path = "D:\\Folder " + std::to_string(file.inode) + "\\" + file.name;
      ++differences["Folder N"];
    }
    // A folder with a short name as well keeps it in its last file-name attribute, and the
    // rules take the last one: the path shows the short name where the oracle shows the long.
    for (const auto& names : ShortFolderNames()) {
      const std::string long_part = "\\" + names.first + "\\";
      const size_t at = expected_path.find(long_part);
      if (at != std::string::npos) {
        expected_path.replace(at, long_part.size(), "\\" + names.second + "\\");
        ++differences["short folder name"];
      }
    }
    // Names of one folder that differ only in case make one row: the first name, the later
    // record's values.
    EXPECT_EQ(Upper(file.folder + file.name), Upper(expected_path));
    EXPECT_EQ(file.size, expected->size);
    EXPECT_EQ(file.created, UsDateTime(expected->created));

    std::string oracle_bytes;
    ASSERT_TRUE(ReadOracleData(GetParam(), expected->address, &oracle_bytes));
    if (file.size == 0) {
      EXPECT_FALSE(file.restored_file) << "an empty file is not restored";
      continue;
    }
    ASSERT_TRUE(file.restored_file);
    if (file.name == "sparse.bin") {
      // A sparse run ends the run list: only the data before the first hole is restored.
      ASSERT_LT(file.restored.size(), oracle_bytes.size());
      EXPECT_GT(file.restored.size(), 0u);
      EXPECT_EQ(file.restored, oracle_bytes.substr(0, file.restored.size()));
    } else {
      EXPECT_EQ(file.restored.size(), oracle_bytes.size());
      EXPECT_TRUE(file.restored == oracle_bytes) << "restored bytes differ from icat";
    }
  }

  // What the oracle lists and the rules leave out.
  auto stream_base_of = [&](const OracleEntry& entry) {
    for (const OracleEntry& other : oracle_) {
      if (other.inode == entry.inode && other.path.rfind(entry.path + ":", 0) == 0) return true;
    }
    return false;
  };
  for (const OracleEntry& entry : oracle_) {
    if (matched.count(entry.address)) continue;
    SCOPED_TRACE(entry.address + " " + entry.path);
    const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
    const bool first_records = entry.inode < 28;
    const bool dollar_name = !name.empty() && name[0] == '$';
    const bool folder = entry.directory;
    bool same_name_listed = false;  // another record of that name in the folder made the row
    for (const OurFile& file : ours) {
      if (Upper(file.folder + file.name) == Upper(WindowsPath(entry.path))) same_name_listed = true;
    }
    EXPECT_TRUE(first_records || dollar_name || folder || same_name_listed)
        << "a deleted file the rules should have listed";
    if (first_records) ++differences["first 28 records"];
    if (dollar_name) ++differences["name begins with $"];
    if (folder) ++differences["folder"];
    if (same_name_listed && !first_records && !dollar_name && !folder) {
      ++differences[stream_base_of(entry) ? "unnamed stream of a streamed file"
                                          : "same name in other case"];
    }
  }
  for (const char* kind :
       {"first 28 records", "name begins with $", "folder", "Folder N", "same name in other case",
        "named stream restored", "unnamed stream of a streamed file", "short folder name"}) {
    EXPECT_GT(differences[kind], 0) << "no case of: " << kind;
  }
}

TEST_P(OracleTest, UnsafeNamesTakeTheFallbackAndNothingLeavesTheOutputFolder) {
  const std::vector<OurFile> ours = SearchAndRestoreAll();
  int unsafe = 0;
  for (const OurFile& file : ours) {
    if (IsSafeOutputName(file.name)) continue;
    ++unsafe;
    EXPECT_TRUE(file.restored_file || file.size == 0) << file.name;
  }
  // "..\..\escape.txt", "CON.txt", "trailing.", "?mega.txt".
  EXPECT_EQ(unsafe, 4);
  EXPECT_FALSE(machine_.files.Exists("C:\\escape.txt"));
  EXPECT_FALSE(machine_.files.Exists("C:\\out\\escape.txt"));
  const std::vector<FoundFile> top = machine_.files.List("C:\\out", "*");
  for (const FoundFile& found : top) {
    EXPECT_TRUE(found.attributes & file_attr::kDirectory) << found.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, OracleTest, ::testing::ValuesIn(FixtureVariants()));

}  // namespace
}  // namespace trellium
