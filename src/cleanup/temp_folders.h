// The folders the temporary files and cache cleaners empty, as the registry and environment name
// them, and the guard that keeps a cleaner out of folders it must never empty.
#pragma once

#include <string>
#include <vector>

#include "app/registry_access.h"
#include "platform/platform.h"

namespace trellium {

constexpr const char* kCachePathsKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache\\Paths";

// Every folder text ends with a backslash; an empty text (missing or unreadable) is absent.
struct TempFileFolders {
  std::string windows;  // GetWindowsDirectoryA, case as the system gives it
  std::string user;     // Shell Folders "Local Settings" cut after its last backslash
  std::string temp1;    // TMP through DelPercent
  std::string temp2;    // TEMP through DelPercent
  std::string cache;    // the browser's cache folder
  std::string recent;   // Shell Folders "Recent"
};

// A backslash added when the text has none at its end; "" stays "".
std::string WithTrailingBackslash(const std::string& folder);

// Upper-cases the value, then replaces "%SYSTEMROOT%\" by the Windows folder and
// "%USERPROFILE%\" by the user folder (each only when present, every occurrence).
std::string DelPercent(const std::string& value, const std::string& windows_folder,
                       const std::string& user_folder);

// Shell Folders "Cache"; when shorter than 4 characters, Cache\Paths "Directory" (HKLM); a
// backslash added to a non-empty result. Upper-cased, as the registry layer reads strings.
std::string ResolveCacheFolder(RegistryAccess& registry);

// Resolves all six folders once, as the temporary files cleaner does when created.
TempFileFolders ResolveTempFileFolders(const Platform& platform);

// The folders no cleaning walk may empty, nor any folder that holds them: the Windows folder,
// the user folder and the profile folder of USERPROFILE.
std::vector<std::string> ProtectedFolders(const Platform& platform, const TempFileFolders& folders);

// Whether a cleaning walk may empty this folder: an absolute path below a drive root ("X:\..."),
// neither a drive root nor one of the protected folders nor a folder above one of them. A TEMP
// of "C:\" or of the profile folder would otherwise send every file below it to the bin.
bool IsSafeToEmpty(const std::string& folder, const std::vector<std::string>& protected_folders);

}  // namespace trellium
