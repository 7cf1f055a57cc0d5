/*
 * Works out the folders the temporary files cleaner uses and decides which of them may be emptied.
 * ResolveTempFileFolders reads the Windows folder first and then the user folder, because
 * DelPercent puts both into the TMP and TEMP texts. It then reads the cache and Recent folders
 * from the registry. ProtectedFolders turns the Windows, user and USERPROFILE folders into
 * upper-cased forms with a trailing backslash. IsSafeToEmpty compares a candidate's form with
 * those.
 */
#include "cleanup/temp_folders.h"

#include "app/startup.h"
#include "platform/code_page.h"
#include "platform/system_services.h"

namespace trellium {
namespace {

void ReplaceAll(std::string* text, const std::string& what, const std::string& by) {
  size_t at = 0;
  // Scanning resumes after the inserted text, so a replacement that holds the pattern is not
  // replaced again. For example, "A%X%B%X%" with "%X%" replaced by "1" gives "A1B1". what must not
  // be empty.
  while ((at = text->find(what, at)) != std::string::npos) {
    text->replace(at, what.size(), by);
    at += by.size();
  }
}

// The folder text compared without regard to case and with one trailing backslash.
std::string Comparable(const std::string& folder) {
  return UpperAscii(WithTrailingBackslash(folder));
}

}  // namespace

std::string WithTrailingBackslash(const std::string& folder) {
  // Unlike the startup helper, empty text stays empty here.
  if (folder.empty() || folder.back() == '\\') return folder;
  return folder + "\\";
}

std::string DelPercent(const std::string& value, const std::string& windows_folder,
                       const std::string& user_folder) {
  // The text is upper-cased first, so the placeholders compare without regard to case.
  std::string text = UpperAscii(value);
  if (text.find("%SYSTEMROOT%\\") != std::string::npos) {
    // The placeholder's backslash is replaced too, so windows_folder must end with one.
    // "%systemroot%\temp" with "C:\Windows\" gives "C:\Windows\TEMP". The inserted folder keeps
    // its own case.
    ReplaceAll(&text, "%SYSTEMROOT%\\", windows_folder);
  }
  if (text.find("%USERPROFILE%\\") != std::string::npos) {
    ReplaceAll(&text, "%USERPROFILE%\\", user_folder);
  }
  return text;
}

std::string ResolveCacheFolder(RegistryAccess& registry) {
  std::string cache = registry.ReadString(RootKey::CurrentUser, kShellFoldersKey, "Cache");
  // Text shorter than 4 characters, such as "" or "C:\", is not taken as a cache folder. The
  // machine-wide cache path is used instead.
  if (cache.size() < 4)
    cache = registry.ReadString(RootKey::LocalMachine, kCachePathsKey, "Directory");
  return WithTrailingBackslash(cache);
}

TempFileFolders ResolveTempFileFolders(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TempFileFolders folders;
  folders.windows = WithTrailingBackslash(platform.system->WindowsFolder());
  const std::string local_settings =
      registry.ReadString(RootKey::CurrentUser, kShellFoldersKey, "Local Settings");
  const size_t last = local_settings.find_last_of('\\');
  if (last != std::string::npos) folders.user = local_settings.substr(0, last + 1);
  // The Windows and user folders come first: DelPercent puts them in.
  folders.temp1 = WithTrailingBackslash(
      DelPercent(platform.system->EnvironmentVariable("TMP"), folders.windows, folders.user));
  folders.temp2 = WithTrailingBackslash(
      DelPercent(platform.system->EnvironmentVariable("TEMP"), folders.windows, folders.user));
  folders.cache = ResolveCacheFolder(registry);
  folders.recent =
      WithTrailingBackslash(registry.ReadString(RootKey::CurrentUser, kShellFoldersKey, "Recent"));
  return folders;
}

std::vector<std::string> ProtectedFolders(const Platform& platform,
                                          const TempFileFolders& folders) {
  std::vector<std::string> kept;
  for (const std::string& folder :
       {folders.windows, folders.user, platform.system->EnvironmentVariable("USERPROFILE")}) {
    // Empty texts are left out, so they can never match a candidate.
    if (!folder.empty()) kept.push_back(Comparable(folder));
  }
  return kept;
}

bool IsSafeToEmpty(const std::string& folder, const std::vector<std::string>& protected_folders) {
  const std::string path = Comparable(folder);
  // "X:\" and at least one folder name below it.
  if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return false;
  const char drive = path[0];
  if (drive < 'A' || drive > 'Z') return false;
  if (path.find("\\\\") != std::string::npos) return false;
  // Names made only of dots lead back up ("..") or nowhere (".").
  size_t start = 3;
  while (start < path.size()) {
    const size_t end = path.find('\\', start);
    const std::string name = path.substr(start, end - start);
    // Comparable added a trailing backslash, so every name ends at one. Names made only of dots,
    // such as ".", ".." or "...", are refused.
    if (name.find_first_not_of('.') == std::string::npos) return false;
    start = end + 1;
  }
  for (const std::string& kept : protected_folders) {
    // The folder is a protected one, or holds one.
    if (kept.compare(0, path.size(), path) == 0) return false;
  }
  return true;
}

}  // namespace trellium
