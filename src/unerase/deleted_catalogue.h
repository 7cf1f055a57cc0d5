// The catalogue of deleted files a search builds: folders keyed by path, and in each folder
// entries keyed by file name. Keys compare without regard to case (the locale's upper case);
// both levels keep the order in which keys were first written.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/code_page.h"

namespace trellium {

class DeletedCatalogue {
 public:
  struct Entry {
    std::string name;
    std::string value;  // locator "#" size "#" created
  };
  struct Folder {
    std::string path;  // "C:\Docs\"
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> index;  // upper-cased name -> entry
  };

  explicit DeletedCatalogue(CodePage* code_page) : code_page_(code_page) {}

  void Clear();
  bool HasFolder(const std::string& path) const;
  // Writes a value; an existing key (in any case) keeps its place and name, its value replaced.
  void Write(const std::string& folder, const std::string& name, const std::string& value);
  // Null when the folder was never written.
  const Folder* FindFolder(const std::string& path) const;
  // Empty when the folder or the entry is missing.
  std::string Read(const std::string& folder, const std::string& name) const;

  const std::vector<Folder>& folders() const { return folders_; }
  size_t entry_count() const { return entry_count_; }

 private:
  std::string Key(const std::string& text) const;

  CodePage* code_page_;
  std::vector<Folder> folders_;
  std::unordered_map<std::string, size_t> folder_index_;
  size_t entry_count_ = 0;
};

}  // namespace trellium
