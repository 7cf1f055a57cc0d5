// File system service: files and folders by Windows paths in the system code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trellium {

namespace file_attr {
constexpr uint32_t kReadOnly = 0x01;
constexpr uint32_t kHidden = 0x02;
constexpr uint32_t kSystem = 0x04;
constexpr uint32_t kDirectory = 0x10;
constexpr uint32_t kArchive = 0x20;
constexpr uint32_t kNormal = 0x80;
constexpr uint32_t kReparsePoint = 0x400;
}  // namespace file_attr

struct FoundFile {
  std::string name;  // name only, no folder
  uint32_t attributes = 0;
  uint64_t size = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The process's current directory, without a trailing backslash unless it is a drive root.
  virtual std::string CurrentDirectory() = 0;

  // True for an existing file or folder (a trailing backslash is accepted for folders).
  virtual bool Exists(const std::string& path) = 0;
  // True only for an existing folder.
  virtual bool FolderExists(const std::string& path) = 0;
  // Attributes of a file or folder; false when it does not exist.
  virtual bool GetAttributes(const std::string& path, uint32_t* attributes) = 0;

  // Creates a folder and every missing parent. True when the folder exists afterwards.
  virtual bool CreateFolders(const std::string& path) = 0;

  // Entries of folder matching a wildcard pattern ("*", "*.tmp"), without "." and "..".
  // Empty when the folder is missing.
  virtual std::vector<FoundFile> List(const std::string& folder, const std::string& pattern) = 0;

  // Whole-file read and write of raw bytes. Read: false when missing or unreadable.
  // Write: creates or replaces; false on failure (missing folder, refused).
  virtual bool ReadWholeFile(const std::string& path, std::string* bytes) = 0;
  virtual bool WriteWholeFile(const std::string& path, const std::string& bytes) = 0;

  // Appends size bytes to the end of an existing file, so large data can be written in pieces.
  // False when the file is missing or refused, or the write fails (disk full); *error then
  // holds the system's message text for the failure.
  virtual bool AppendToFile(const std::string& path, const char* data, size_t size,
                            std::string* error) = 0;

  // Deletes one file; false when missing or refused (read-only, in use).
  virtual bool RemoveFile(const std::string& path) = 0;

  // Sets the attributes of a file or folder (SetFileAttributesA); false when it is missing or
  // the change is refused.
  virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;

  // Copies one file, attributes included (CopyFileA). An existing target is replaced only when
  // overwrite is set. False when the source is missing or a folder, the target exists and
  // overwrite is clear, the target's folder is missing, or source and target are one file.
  virtual bool Copy(const std::string& source, const std::string& target, bool overwrite) = 0;

  // Schedules the file's deletion at the next restart (MoveFileExA, no new name,
  // MOVEFILE_DELAY_UNTIL_REBOOT): Windows appends "\??\" + path and an empty name to the
  // REG_MULTI_SZ kPendingFileRenameValue of kSessionManagerKey under HKEY_LOCAL_MACHINE. The
  // file need not exist. False when the record is refused.
  virtual bool DeleteAtRestart(const std::string& path) = 0;
};

// Where Windows keeps the renames and deletions it performs at the next restart.
constexpr const char* kSessionManagerKey = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPendingFileRenameValue = "PendingFileRenameOperations";

}  // namespace trellium
