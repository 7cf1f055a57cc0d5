// An in-memory file tree with Windows path rules (drive letters, backslashes, no case).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/registry_service.h"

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
  bool SetAttributes(const std::string& path, uint32_t attributes) override;
  bool Copy(const std::string& source, const std::string& target, bool overwrite) override;
  // Records the deletion in the registry given to SetRestartRegistry, as Windows does; false
  // without one.
  bool DeleteAtRestart(const std::string& path) override;

  // Where deletions at restart are recorded (the machine's registry).
  void SetRestartRegistry(RegistryService* registry) { restart_registry_ = registry; }

  // Test controls.
  void SetCurrentDirectory(const std::string& path) { current_directory_ = path; }
  // Creates a file (and its folders) with the given bytes and attributes.
  bool AddFile(const std::string& path, const std::string& bytes,
               uint32_t attributes = file_attr::kArchive);
  // A folder that is a symbolic link to another folder (which need not exist): listed with the
  // attributes directory and reparse point, and paths through it lead into the target, as on
  // Windows and under Wine for a link to a host folder.
  bool AddFolderLink(const std::string& path, const std::string& target);
  // A locked file can be read but not deleted or replaced, like a file another program holds.
  bool SetLocked(const std::string& path, bool locked);

  // Splits "C:\a\b\" into {"C:", "a", "b"}; a relative path is taken from the current
  // directory. Empty when the path has no drive.
  std::vector<std::string> SplitPath(const std::string& path) const;

 private:
  struct Node;
  // The node a path names. A link met on the way is followed; a link at the end only when
  // follow_last is set (attributes are the link's own, its contents the target's).
  Node* Find(const std::string& path, bool follow_last = true) const;
  Node* FollowLinks(Node* node) const;
  Node* MakeFolders(const std::vector<std::string>& parts, size_t count);

  std::unique_ptr<Node> root_;  // children are drives ("C:")
  std::string current_directory_ = "C:\\";
  RegistryService* restart_registry_ = nullptr;
};

// Windows wildcard match ('*' and '?'), without regard to case.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace trellium
