// The fix file in the making: the registry repair's deletions as a version 4 registry script.
#pragma once

#include <string>
#include <vector>

#include "platform/registry_service.h"

namespace trellium {

class FileSystem;

class FixScript {
 public:
  FixScript() { Reset(); }

  // Back to the two header lines: "REGEDIT4" and an empty line.
  void Reset();

  // Each appends one record and an empty line. False, with nothing appended, when the record
  // cannot be written safely (a name or text that would break the script's lines, or a key
  // path that would name another key); the finding must then be dropped, not deleted.
  //
  // Deletes root\key_path with its whole tree. The path must name a key below the root.
  bool AddKeyDeletion(RootKey root, const std::string& key_path);
  // Deletes a value; the key line keeps key_path exactly as given (a trailing backslash too).
  bool AddValueDeletion(RootKey root, const std::string& key_path, const std::string& name);
  // Sets the key's default value to text.
  bool AddDefaultValueReplacement(RootKey root, const std::string& key_path,
                                  const std::string& text);

  const std::vector<std::string>& lines() const { return lines_; }
  size_t size() const { return lines_.size(); }
  bool HasRecords() const { return lines_.size() > 2; }
  void Truncate(size_t size) {
    if (size < lines_.size()) lines_.resize(size);
  }

  // 8-bit text, every line followed by CR LF.
  std::string Encode() const;
  bool Save(FileSystem* files, const std::string& path) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace trellium
