// The value writer and the key export: the two ways a removal is saved into the undo buffer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry_service.h"

namespace trellium {

class CodePage;
class FileSystem;
class RegistryEditor;
class UndoBuffer;

// What a save into the undo buffer achieved. Only kSaved allows the removal: kMissing means
// there is nothing to remove, kRefused that the data exists but no record could restore it.
enum class BackupResult { kSaved, kMissing, kRefused };

// Appends a value record: the key line, the value line, an empty line. The value comes back
// with its type and bytes: strings that a quoted text carries exactly are written that way,
// anything else (expandable and multi-strings, strings holding line breaks or NULs, numbers that
// are not 4 bytes, other types) as hex(n) data. When the key does not open nothing is appended;
// when the value is missing the key line and the empty line still are (kMissing).
BackupResult WriteValueRecord(RegistryService* registry, CodePage* code_page, UndoBuffer* undo,
                              RootKey root, std::string key_path, const std::string& name);

}  // namespace trellium
