/*
 * Builds the cleaning-test extras on the in-memory machine by casting its platform's file system
 * and shell to their memory types and changing their state directly. A held file is a lock kept
 * for the holder's lifetime. The Recycle Bin is read from and switched off through the shell's
 * fields, and the linked folder is made from added files plus a folder link to D:\home.
 */
#include "cleanup/machine_extras.h"

#include "platform/memory/memory_file_system.h"
#include "platform/memory/memory_shell.h"
#include "platform/platform.h"

namespace trellium {
namespace {

class MemoryHeldFile : public HeldFile {
 public:
  MemoryHeldFile(MemoryFileSystem* files, std::string path)
      : files_(files), path_(std::move(path)) {
    files_->SetLocked(path_, true);
  }
  ~MemoryHeldFile() override { files_->SetLocked(path_, false); }

 private:
  MemoryFileSystem* files_;
  std::string path_;
};

}  // namespace

std::vector<std::string> RecycledPaths(TestMachine& machine) {
  std::vector<std::string> paths;
  auto* shell = dynamic_cast<MemoryShell*>(machine.platform().shell);
  for (const RecycledFile& file : shell->recycle_bin) paths.push_back(file.original_path);
  return paths;
}

bool RecycleBinAbsent(TestMachine& machine) {
  // Always true, since the memory shell can always be told the bin is gone.
  dynamic_cast<MemoryShell*>(machine.platform().shell)->recycle_bin_available = false;
  return true;
}

std::unique_ptr<HeldFile> HoldOpen(TestMachine& machine, const std::string& path) {
  return std::make_unique<MemoryHeldFile>(dynamic_cast<MemoryFileSystem*>(machine.platform().files),
                                          path);
}

std::string FolderWithOutsideLink(TestMachine& machine) {
  auto* files = dynamic_cast<MemoryFileSystem*>(machine.platform().files);
  const std::string folder = machine.ScratchFolder() + "\\walk\\";
  files->AddFile(folder + "inside.tmp", "in");
  files->AddFile("D:\\home\\keep.tmp", "host");
  files->AddFile("D:\\home\\keep.bak", "host");
  files->AddFolderLink(folder + "outside", "D:\\home");
  return folder;
}

}  // namespace trellium
