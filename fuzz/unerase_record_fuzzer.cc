// Fuzzes the record decoders and the catalogue scan directly: the input is an MFT image of 1 KiB
// records (and also the volume the data runs point into), so every mutation reaches a record.
#include "fuzz_volume.h"
#include "unerase/deleted_file_recovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trellium;
  if (size < 1024) return 0;
  MemoryMachine machine;
  CountingFiles files;
  files.CreateFolders("D:\\");
  files.CreateFolders("C:\\out");
  BufferVolume volume(data, size);
  Platform platform = machine.platform();
  platform.files = &files;
  platform.raw_volume = &volume;
  DeletedFileRecovery recovery(platform);
  NtfsReader& reader = recovery.reader();
  reader.SetDrive("D:");
  // 512-byte sectors, one per cluster, as many sectors as the input holds.
  reader.SetImageForTesting(std::vector<uint8_t>(data, data + size), 1024, 512, 1,
                            static_cast<int32_t>(size / 512));
  RunHooks hooks;
  for (int64_t locator = 0; locator + 1024 <= reader.mft_bytes(); locator += 1024) {
    TAttributePositions at;
    int64_t number = 0;
    if (reader.ScanAttributes(locator, locator + 1024, hooks, &at)) {
      std::string name;
      double created = 0;
      if (at.file_name >= 0) {
        reader.ReadFileName(at.file_name, &name);
        reader.ReadParentNumber(at.file_name, &number);
      }
      if (at.standard_information >= 0) reader.ReadCreationTime(at.standard_information, &created);
      if (at.data >= 0) reader.ReadDataSize(at.data, &number);
    }
    reader.ReadRecordNumber(locator, &number);
    TMFTFile file;
    reader.ReadDataAttribute(locator, hooks, &file);
    // The catalogue's own examination, with its parent walks.
    recovery.ExamineRecord(locator, hooks);
  }
  for (const DeletedCatalogue::Folder& folder : recovery.catalogue().folders()) {
    std::vector<TRestoreRow> rows;
    for (const TListedFile& file : recovery.ListFolder(folder.path)) {
      std::string text;
      recovery.PreviewText(folder.path, file.name, file.size, &text);
      rows.push_back({file.name, true});
    }
    recovery.RestoreFiles(folder.path, rows, "C:\\out", hooks);
  }
  return 0;
}
