// Reducing a registry entry's command line to the one file it names, and the fallback search
// of the system folders. Plain text work: resolve never touches the file system.
#pragma once

#include <string>

#include "platform/platform.h"

namespace trellium {

class CodePage;
class FileSystem;

// The folders that environment prefixes stand for, each with a trailing backslash. Computed when
// a window that resolves paths is created, and not refreshed.
struct FolderSet {
  std::string windows;        // GetWindowsDirectoryA
  std::string program_files;  // CSIDL_PROGRAM_FILES
  std::string profile;        // CSIDL_APPDATA cut after its last backslash
};

FolderSet ComputeFolderSet(const Platform& platform);

// Every "%WINDIR%\", "%SYSTEMROOT%\", "%PROGRAMFILES%\", "%PROGRAMFILES(X86)%\" and
// "%USERPROFILE%\" (in that order, any letter case) replaced by its folder.
std::string ExpandPrefixes(const std::string& text, const FolderSet& folders);

// The file a command line names, upper-cased by the locale's rules (the substituted folders keep
// their own case); possibly empty, possibly no valid path. Never fails.
std::string Resolve(const std::string& command_line, const FolderSet& folders, CodePage* code_page);

// True when a file (not a folder) named as path's last part exists in the Windows folder, its
// "System\" or its "System32\" subfolder.
bool SystemFolderFallback(const std::string& path, const FolderSet& folders, FileSystem* files);

class PathResolver;

// The startup test of a command text: true when it names a program that exists nowhere. Empty
// text is missing; text holding "RUNDLL32" or "SYSTEMROOT" never is; otherwise the text, then
// its resolution, then the resolved name in the system folders are looked for. *resolved gets
// the resolution ("" when it was not needed).
bool StartupProgramMissing(const std::string& command, const PathResolver& resolver,
                           FileSystem* files, std::string* resolved);

// The folder set with the services it works with, as one window keeps it.
class PathResolver {
 public:
  explicit PathResolver(const Platform& platform)
      : folders_(ComputeFolderSet(platform)),
        code_page_(platform.code_page),
        files_(platform.files) {}
  PathResolver(const FolderSet& folders, CodePage* code_page, FileSystem* files)
      : folders_(folders), code_page_(code_page), files_(files) {}

  std::string Resolve(const std::string& command_line) const {
    return trellium::Resolve(command_line, folders_, code_page_);
  }
  bool SystemFolderFallback(const std::string& path) const {
    return trellium::SystemFolderFallback(path, folders_, files_);
  }
  const FolderSet& folders() const { return folders_; }

 private:
  FolderSet folders_;
  CodePage* code_page_;
  FileSystem* files_;
};

}  // namespace trellium
