// Fuzzes the whole search on a volume image: boot sector, MFT runs, loading, the catalogue scan
// with its parent walks, then preview and restore of everything listed.
#include "fuzz_volume.h"
#include "unerase/deleted_file_recovery.h"

namespace trellium {
namespace {

void RecoverEverything(DeletedFileRecovery& recovery) {
  RunHooks hooks;
  recovery.SearchDeletedFiles(hooks);
  for (const DeletedCatalogue::Folder& folder : recovery.catalogue().folders()) {
    std::vector<TRestoreRow> rows;
    for (const TListedFile& file : recovery.ListFolder(folder.path)) {
      std::string text;
      recovery.PreviewText(folder.path, file.name, file.size, &text);
      rows.push_back({file.name, true});
    }
    recovery.RestoreFiles(folder.path, rows, "C:\\out", hooks);
  }
}

}  // namespace
}  // namespace trellium

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trellium;
  MemoryMachine machine;
  CountingFiles files;
  files.CreateFolders("D:\\");
  files.CreateFolders("C:\\out");
  BufferVolume volume(data, size);
  Platform platform = machine.platform();
  platform.files = &files;
  platform.raw_volume = &volume;
  DeletedFileRecovery recovery(platform);
  if (recovery.CheckVolume("D:") == TFindCheck::kReady) RecoverEverything(recovery);
  return 0;
}
