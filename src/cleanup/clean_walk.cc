/*
 * Three depth-first walks that delete files below a folder. They share the same listing ("*.*")
 * and the same folder-entry rule. At every entry each walk yields to the window's messages and
 * returns as soon as the run flag drops. Each recursive call checks the flag again, so a stop ends
 * every level. CleanDir keeps exactly read-only-plus-archive files and either recycles or deletes.
 * CleanDrive recycles only the files IsLeftoverFile accepts. CleanCache deletes every file. Every
 * attempted file goes to host.handled with its path and size, whatever came of the attempt.
 */
#include "cleanup/clean_walk.h"

#include "platform/code_page.h"
#include "platform/shell.h"

namespace trellium {
namespace clean_walk {
namespace {

// "*.*" with every attribute: the file system's whole listing, in its own order.
std::vector<FoundFile> Entries(FileSystem& files, const std::string& folder) {
  return files.List(folder, "*.*");
}

bool IsFile(const FoundFile& entry) { return (entry.attributes & file_attr::kDirectory) == 0; }

}  // namespace

bool EntersFolder(const FoundFile& entry) {
  // Entering "." or ".." would walk the same folder again or its parent, never ending.
  if (IsFile(entry) || entry.name == "." || entry.name == "..") return false;
  return (entry.attributes & file_attr::kReparsePoint) == 0;
}

bool IsLeftoverFile(const std::string& name, const std::string& path, uint32_t attributes) {
  const std::string upper_name = UpperAscii(name);
  const std::string upper_path = UpperAscii(path);
  // The extension is what follows the last dot. "LOG.TMP" gives "TMP"; "A.TM" gives "TM" and is
  // rejected for its length.
  const size_t dot = upper_name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : upper_name.substr(dot + 1);
  if (extension.size() != 3) return false;
  // The three characters are searched for as a substring of the list text; "BAK", for example, is
  // found at position 4.
  if (std::string("TMP;BAK;$$$;OLD;GID").find(extension) == std::string::npos) return false;
  // Only the exact value 0x21 is spared; read-only plus archive plus hidden (0x23) is still a
  // leftover.
  if (attributes == kReadOnlyArchive) return false;
  if (upper_path.find("RECYCLE") != std::string::npos) return false;
  for (const char* kept : {"DATA.BAK", "CUSTOM.BAK", "OPA11.BAK", "DESKTOP.INI", "INDEX.DAT"}) {
    if (upper_name == kept) return false;
  }
  return true;
}

void DeleteIndexFile(FileSystem& files, const std::string& path) {
  // The restart deletion is scheduled only when the immediate removal fails.
  if (!files.RemoveFile(path)) files.DeleteAtRestart(path);
}

void CleanDir(const Platform& platform, const Host& host, const std::string& folder, bool recycle) {
  for (const FoundFile& entry : Entries(*platform.files, folder)) {
    host.handle_messages();
    if (!host.running()) return;
    if (!IsFile(entry)) {
      if (EntersFolder(entry)) {
        CleanDir(platform, host, folder + entry.name + "\\", recycle);
        // An inner stop ends every enclosing level at its next entry.
      }
      continue;
    }
    if (entry.attributes == kReadOnlyArchive) continue;
    const std::string name = UpperAscii(entry.name);
    host.handle_messages();
    if (!host.running()) return;
    if (name == "DESKTOP.INI") continue;
    const std::string path = folder + entry.name;
    // After the index file handling, the normal removal below still runs on the same path.
    if (name == "INDEX.DAT") DeleteIndexFile(*platform.files, path);
    if (recycle) {
      platform.shell->RecycleFile(path);
    } else {
      platform.files->RemoveFile(path);
    }
    host.handled(path, entry.size);
  }
}

void CleanDrive(const Platform& platform, const Host& host, const std::string& root) {
  for (const FoundFile& entry : Entries(*platform.files, root)) {
    host.handle_messages();
    if (!host.running()) return;
    if (!IsFile(entry)) {
      if (EntersFolder(entry)) CleanDrive(platform, host, root + entry.name + "\\");
      continue;
    }
    const std::string path = root + entry.name;
    // CleanDrive does not skip 0x21 files itself; IsLeftoverFile does that.
    if (!IsLeftoverFile(entry.name, path, entry.attributes)) continue;
    platform.shell->RecycleFile(path);
    host.handled(path, entry.size);
  }
}

void CleanCache(const Platform& platform, const Host& host, const std::string& folder) {
  for (const FoundFile& entry : Entries(*platform.files, folder)) {
    host.handle_messages();
    if (!host.running()) return;
    if (!IsFile(entry)) {
      if (EntersFolder(entry)) CleanCache(platform, host, folder + entry.name + "\\");
      continue;
    }
    host.handle_messages();
    const std::string name = UpperAscii(entry.name);
    if (name == "DESKTOP.INI") continue;
    const std::string path = folder + entry.name;
    if (name == "INDEX.DAT") DeleteIndexFile(*platform.files, path);
    platform.files->RemoveFile(path);
    host.handled(path, entry.size);
  }
}

}  // namespace clean_walk
}  // namespace trellium
