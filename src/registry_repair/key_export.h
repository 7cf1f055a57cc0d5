// The key export: a key with its whole tree saved into the undo buffer through the registry
// editor's own export, checked against the registry before it is trusted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/registry_service.h"
#include "registry_repair/value_writer.h"

namespace trellium {

class UndoBuffer;

// The lines of an exported file, whatever its encoding: UTF-16 of either byte order (by its
// byte-order mark), UTF-8 with signature, or else 8-bit text in the code page.
std::vector<std::u16string> ExportedLines(const std::string& bytes, CodePage* code_page);

// Exports root\key_path into export_file (removed again afterwards) and appends the export's
// lines from the third on. Before they are appended, the record is read back the way the editor
// will import it and must recreate exactly the tree the registry holds now: every key, every
// value with its type and bytes, nothing outside the tree, nothing deleted, and nothing left
// open that could swallow the next record. Otherwise nothing is appended (kRefused): the
// editor failed, wrote nothing, ran out of time, or the tree holds names its export cannot
// carry. kMissing when the key does not exist.
BackupResult ExportKeyRecord(const Platform& platform, const std::string& export_file,
                             UndoBuffer* undo, RootKey root, const std::string& key_path,
                             uint32_t wait_ms);

}  // namespace trellium
