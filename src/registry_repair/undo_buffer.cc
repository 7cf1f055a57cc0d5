/*
 * Holds the undo file's lines in memory and writes them out as a UTF-16LE registry script with a
 * byte-order mark.
 */
#include "registry_repair/undo_buffer.h"

#include "platform/file_system.h"
#include "platform/registry_script.h"

namespace trellium {

void UndoBuffer::Reset() {
  lines_.clear();
  const std::string header = registry_script::kVersion5Header;
  lines_.emplace_back(header.begin(), header.end());
  // HasRecords treats these two header lines as the empty state.
  lines_.emplace_back();
}

std::string UndoBuffer::Encode() const {
  std::u16string text;
  for (const std::u16string& line : lines_) {
    text += line;
    text += u"\r\n";
  }
  return "\xFF\xFE" + registry_script::Utf16Bytes(text);
}

bool UndoBuffer::Save(FileSystem* files, const std::string& path) const {
  return files->WriteWholeFile(path, Encode());
}

}  // namespace trellium
