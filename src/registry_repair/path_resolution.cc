/*
 * Computes the folder set once from the system and shell services, and reduces a command line to
 * the one file it names by text rules alone. Resolve trims, upper-cases, expands prefixes and
 * strips quotes, then cuts the text step by step, each cut working on what the previous one left.
 * StartupProgramMissing checks the raw command, then its resolution, then the system folder
 * fallback against the file system, in that order.
 */
#include "registry_repair/path_resolution.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/shell.h"
#include "platform/system_services.h"

namespace trellium {
namespace {

// These are upper case to match the upper-cased text in Resolve, and each is four characters long,
// which the cut at at + 4 relies on.
const char* const kExecutableExtensions[] = {".EXE", ".DLL", ".BAT", ".CMD",
                                             ".CPL", ".APL", ".OCX"};

std::string WithTrailingBackslash(std::string path) {
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Position of pattern (upper-case ASCII) in text without regard to ASCII case, from start.
size_t FindIgnoringCase(const std::string& text, const std::string& pattern, size_t start) {
  if (pattern.size() > text.size()) return std::string::npos;
  for (size_t i = start; i + pattern.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < pattern.size() && FoldAscii(text[i + k]) == pattern[k]) ++k;
    if (k == pattern.size()) return i;
  }
  return std::string::npos;
}

// Replaces every occurrence; replaced text is not searched again.
std::string ReplaceAllIgnoringCase(const std::string& text, const std::string& pattern,
                                   const std::string& replacement) {
  std::string out;
  size_t from = 0;
  for (size_t at = FindIgnoringCase(text, pattern, 0); at != std::string::npos;
       at = FindIgnoringCase(text, pattern, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + pattern.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

bool FileExists(FileSystem* files, const std::string& path) {
  uint32_t attributes = 0;
  return files->GetAttributes(path, &attributes) && (attributes & file_attr::kDirectory) == 0;
}

}  // namespace

FolderSet ComputeFolderSet(const Platform& platform) {
  FolderSet folders;
  folders.windows = WithTrailingBackslash(platform.system->WindowsFolder());
  folders.program_files =
      WithTrailingBackslash(platform.shell->FolderPath(shell_folder::kProgramFiles));
  const std::string app_data = platform.shell->FolderPath(shell_folder::kAppData);
  const size_t last = app_data.rfind('\\');
  // C:\A\B\C gives C:\A\B\; a path without any backslash leaves profile empty.
  folders.profile = last == std::string::npos ? std::string() : app_data.substr(0, last + 1);
  return folders;
}

std::string ExpandPrefixes(const std::string& text, const FolderSet& folders) {
  const std::pair<const char*, const std::string*> prefixes[] = {
      {"%WINDIR%\\", &folders.windows},
      {"%SYSTEMROOT%\\", &folders.windows},
      {"%PROGRAMFILES%\\", &folders.program_files},
      {"%PROGRAMFILES(X86)%\\", &folders.program_files},
      {"%USERPROFILE%\\", &folders.profile},
  };
  std::string out = text;
  for (const auto& prefix : prefixes)
    out = ReplaceAllIgnoringCase(out, prefix.first, *prefix.second);
  return out;
}

std::string Resolve(const std::string& command_line, const FolderSet& folders,
                    CodePage* code_page) {
  // Blanks and control characters around the text go first.
  size_t begin = 0;
  size_t end = command_line.size();
  auto is_trimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (begin < end && is_trimmed(command_line[begin])) ++begin;
  while (end > begin && is_trimmed(command_line[end - 1])) --end;
  if (begin == end) return std::string();

  std::string text = code_page->UpperLocale(command_line.substr(begin, end - begin));
  text = ExpandPrefixes(text, folders);
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());

  // Start at the drive letter of the first full path ("rundll32.exe C:\...").
  const size_t first_path = text.find(":\\");
  // In "RUNDLL32.EXE C:\X.DLL" the ":\" sits at index 14, so 13 characters go and C:\X.DLL
  // remains; a ":\" at index 1 leaves the text alone.
  if (first_path != std::string::npos && first_path > 1) text.erase(0, first_path - 1);

  // Stop before the drive letter of a second full path.
  // Searched from the third character on; its position there, counted from 1, is the length kept.
  const size_t second_path = text.size() > 2 ? text.find(":\\", 2) : std::string::npos;
  // In "C:\A.EXE D:\B" the second ":\" is at index 10, so 9 characters stay; a match at index 3 or
  // less keeps everything.
  if (second_path != std::string::npos && second_path - 1 > 2) text.resize(second_path - 1);

  // Later extensions are looked for in what earlier cuts left, so C:\A.DLL\B.EXE first stays whole
  // at .EXE, then becomes C:\A.DLL.
  for (const char* extension : kExecutableExtensions) {
    const size_t at = text.find(extension);
    if (at != std::string::npos) text.resize(at + 4);
  }

  if (text.compare(0, 6, "START ") == 0) text.erase(0, 6);

  // A comma starts arguments ("shell32.dll,3"), unless it comes before the drive ("x,C:...").
  const size_t comma = text.find(',');
  // For C:\X.ICO,0 the comma is at position 9 and the colon at 2, so nothing is cut in front; the
  // first dot, at 5, precedes the comma, so the text is kept through the last dot plus three
  // characters: C:\X.ICO.
  if (comma != std::string::npos) {
    const size_t comma_position = comma + 1;  // positions count from 1, 0 when absent
    const size_t colon = text.find(':');
    const size_t colon_position = colon == std::string::npos ? 0 : colon + 1;
    // For X,C:\Y.ICO the comma at position 2 precedes the colon at 4, so X and the comma go; the
    // dot test still uses the comma's old position.
    if (comma_position < colon_position) text.erase(0, comma_position);
    const size_t dot = text.find('.');
    const size_t dot_position = dot == std::string::npos ? 0 : dot + 1;
    if (dot_position < comma_position) {
      const size_t last_dot = text.rfind('.');
      const size_t last_dot_position = last_dot == std::string::npos ? 0 : last_dot + 1;
      text = text.substr(0, last_dot_position + 3);
    }
  }
  return text;
}

bool SystemFolderFallback(const std::string& path, const FolderSet& folders, FileSystem* files) {
  // The name starts after the last backslash or colon, so C:NAME.EXE gives NAME.EXE, and a path
  // ending in a separator fails.
  const size_t separator = path.find_last_of("\\:");
  const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  if (name.empty()) return false;
  for (const char* subfolder : {"", "System\\", "System32\\"}) {
    if (FileExists(files, folders.windows + subfolder + name)) return true;
  }
  return false;
}

bool StartupProgramMissing(const std::string& command, const PathResolver& resolver,
                           FileSystem* files, std::string* resolved) {
  resolved->clear();
  if (command.empty()) return true;
  if (command.find("RUNDLL32") != std::string::npos ||
      command.find("SYSTEMROOT") != std::string::npos) {
    return false;
  }
  if (FileExists(files, command)) return false;
  *resolved = resolver.Resolve(command);
  if (!resolved->empty() && FileExists(files, *resolved)) return false;
  // An empty resolution leaves no name for the fallback, so such a command counts as missing.
  return !resolver.SystemFolderFallback(*resolved);
}

}  // namespace trellium
