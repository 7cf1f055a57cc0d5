// The cleaning walks of the temporary files cleaner (CleanDir, CleanDrive) and of the IE cache
// cleaner. They hand window messages over at every entry and stop when the run flag drops.
// A walk never leaves the folder or drive it was given: folders that are reparse points
// (symbolic links, junctions, mount points) are not entered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_system.h"
#include "platform/platform.h"

namespace trellium {
namespace clean_walk {

// What the window lends a walk.
struct Host {
  std::function<void()> handle_messages;  // vcl::ProcessMessages
  std::function<bool()> running;          // the window's run flag
  // A file the walk handled (its delete was attempted): full path and size in bytes.
  std::function<void(const std::string& path, uint64_t size)> handled;
};

constexpr uint32_t kReadOnlyArchive = file_attr::kReadOnly | file_attr::kArchive;  // 0x21

// A folder entry the walks descend into: a directory other than "." and "..", and not a
// reparse point.
bool EntersFolder(const FoundFile& entry);

// CleanDrive's rule for a file: extension of exactly three characters found in
// "TMP;BAK;$$$;OLD;GID", attributes other than exactly 0x21, no "RECYCLE" in the path, and
// none of the names the system and some programs keep.
bool IsLeftoverFile(const std::string& name, const std::string& path, uint32_t attributes);

// "INDEX.DAT" (upper-cased name): deleted at once, or scheduled for deletion at restart when
// that fails.
void DeleteIndexFile(FileSystem& files, const std::string& path);

// CleanDir: every file below folder (which ends with a backslash) except desktop.ini and files
// of exactly read-only plus archive, to the Recycle Bin or deleted.
void CleanDir(const Platform& platform, const Host& host, const std::string& folder, bool recycle);

// CleanDrive: the leftover files below a drive root ("C:\"), to the Recycle Bin.
void CleanDrive(const Platform& platform, const Host& host, const std::string& root);

// The IE cache cleaner's walk: every file below folder except desktop.ini, deleted.
void CleanCache(const Platform& platform, const Host& host, const std::string& folder);

}  // namespace clean_walk
}  // namespace trellium
