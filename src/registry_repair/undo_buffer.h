// The undo file in the making: UTF-16 lines, saved as a version 5 registry script.
#pragma once

#include <string>
#include <vector>

namespace trellium {

class FileSystem;

class UndoBuffer {
 public:
  UndoBuffer() { Reset(); }

  // Back to the two header lines: the version 5 header and an empty line.
  void Reset();
  void Append(std::u16string line) { lines_.push_back(std::move(line)); }

  const std::vector<std::u16string>& lines() const { return lines_; }
  size_t size() const { return lines_.size(); }
  // More than the header: something was saved.
  bool HasRecords() const { return lines_.size() > 2; }
  // Drops the lines after the first size ones (a record that could not be completed).
  void Truncate(size_t size) {
    if (size < lines_.size()) lines_.resize(size);
  }

  // The file's bytes: FF FE, then every line in UTF-16LE followed by CR LF.
  std::string Encode() const;
  bool Save(FileSystem* files, const std::string& path) const;

 private:
  std::vector<std::u16string> lines_;
};

}  // namespace trellium
