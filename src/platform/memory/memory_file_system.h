// An in-memory file tree with Windows path rules (drive letters, backslashes, no case).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace trellium {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();
  ~MemoryFileSystem() override;

  std::string CurrentDirectory() override;
  bool Exists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool GetAttributes(const std::string& path, uint32_t* attributes) override;
  bool CreateFolders(const std::string& path) override;
  std::vector<FoundFile> List(const std::string& folder, const std::string& pattern) override;
  bool ReadWholeFile(const std::string& path, std::string* bytes) override;
  bool WriteWholeFile(const std::string& path, const std::string& bytes) override;
  bool AppendToFile(const std::string& path, const char* data, size_t size,
                    std::string* error) override;
  bool RemoveFile(const std::string& path) override;

  // Test controls.
  void SetCurrentDirectory(const std::string& path) { current_directory_ = path; }
  // Creates a file (and its folders) with the given bytes and attributes.
  bool AddFile(const std::string& path, const std::string& bytes,
               uint32_t attributes = file_attr::kArchive);
  bool SetAttributes(const std::string& path, uint32_t attributes);
  // A locked file can be read but not deleted or replaced, like a file another program holds.
  bool SetLocked(const std::string& path, bool locked);

  // Splits "C:\a\b\" into {"C:", "a", "b"}; a relative path is taken from the current
  // directory. Empty when the path has no drive.
  std::vector<std::string> SplitPath(const std::string& path) const;

 private:
  struct Node;
  Node* Find(const std::string& path) const;
  Node* MakeFolders(const std::vector<std::string>& parts, size_t count);

  std::unique_ptr<Node> root_;  // children are drives ("C:")
  std::string current_directory_ = "C:\\";
};

// Windows wildcard match ('*' and '?'), without regard to case.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace trellium
