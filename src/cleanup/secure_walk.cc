/*
 * Deletes the files under a folder that match a mask, depth first. Only entries matching the mask
 * are listed, so that filter applies to subfolders as well. desktop.ini is spared. index.dat first
 * goes through the immediate-or-restart deletion and is then removed again like any file. Each
 * attempted file goes to host.handled. FileLine turns a path and size into a Details list line:
 * "C:\a.lnk" with 120 bytes gives "C:\a.lnk (120 b)".
 */
#include "cleanup/secure_walk.h"

#include "platform/code_page.h"
#include "platform/file_system.h"

namespace trellium {

void CleanMatching(const Platform& platform, const clean_walk::Host& host,
                   const std::string& folder, const std::string& mask) {
  for (const FoundFile& entry : platform.files->List(folder, mask)) {
    host.handle_messages();
    if (!host.running()) return;
    if (entry.attributes & file_attr::kDirectory) {
      if (clean_walk::EntersFolder(entry)) {
        CleanMatching(platform, host, folder + entry.name + "\\", mask);
      }
      continue;
    }
    host.handle_messages();
    const std::string name = UpperAscii(entry.name);
    if (name == "DESKTOP.INI") continue;
    const std::string path = folder + entry.name;
    if (name == "INDEX.DAT") clean_walk::DeleteIndexFile(*platform.files, path);
    platform.files->RemoveFile(path);
    // Reported whether or not RemoveFile succeeded.
    host.handled(path, entry.size);
  }
}

std::string FileLine(const std::string& path, uint64_t size) {
  return path + " (" + std::to_string(size) + " b)";
}

}  // namespace trellium
