/*
 * Runs areas 9 to 11 of the registry repair: font files under the two Fonts keys, sound files for
 * each event of the user's default scheme, and help files under the two help keys. Each check
 * reads entries through the scan's registry and resolver and reports a missing file. Fonts and
 * help files are reported as values to delete, while a sound's text is replaced with the event's
 * other sound. StoredText reads a value directly through the registry service so that letter case
 * is kept for full font paths.
 */
#include "registry_repair/checks_fonts_sounds_help.h"

#include <vector>

#include "platform/code_page.h"
#include "platform/registry_service.h"
#include "registry_repair/scan_loop.h"

namespace trellium {
namespace {

constexpr RootKey kMachine = RootKey::LocalMachine;
constexpr RootKey kUser = RootKey::CurrentUser;

const char kSoundEventsKey[] = "\\AppEvents\\Schemes\\Apps\\.Default\\";

// A string value's text as stored, letter case kept (the string read upper-cases it, which a
// case-sensitive file system behind a full path would not find); "" for other types.
std::string StoredText(RegistryScan& scan, RootKey root, const std::string& key,
                       const std::string& name) {
  RegistryAccess& registry = scan.registry();
  KeyHandle handle;
  if (!registry.OpenRead(root, key, &handle)) return std::string();
  uint32_t type = 0;
  std::string data;
  const long status = registry.service()->QueryValue(handle, name, &type, &data);
  // The key is closed before the status is looked at, so it is closed on failure as well as on
  // success.
  registry.service()->CloseKey(handle);
  if (status != reg_status::kOk) return std::string();
  if (type != reg_type::kString && type != reg_type::kExpandString) return std::string();
  // The stored data may carry its terminating NUL, so the text is cut at the first one.
  const size_t end = data.find('\0');
  if (end != std::string::npos) data.resize(end);
  return data;
}

}  // namespace

const char* const kFontKeys[2] = {"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts\\",
                                  "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts\\"};
const char* const kHelpKeys[2] = {"\\SOFTWARE\\Microsoft\\Windows\\Help\\",
                                  "\\SOFTWARE\\Microsoft\\Windows\\HTML Help\\"};

std::string FontFilePath(const std::string& stored, const FolderSet& folders) {
  std::string path = ExpandPrefixes(stored, folders);
  // "\??\C:\..." is the device form of a drive path; "\??\unix\..." stays as it is.
  if (path.size() >= 7 && path.compare(0, 4, "\\??\\") == 0 && path.compare(5, 2, ":\\") == 0) {
    path.erase(0, 4);
  }
  return path;
}

bool IsFullFontPath(const std::string& text) {
  // For example, "C:\Fonts\a.ttf" contains ":\" and "\\server\a.ttf" starts with a backslash,
  // while "a.ttf" matches neither test.
  return text.find(":\\") != std::string::npos || (!text.empty() && text[0] == '\\');
}

void CheckFonts(RegistryScan& scan, const std::string& fonts_key) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error12", "Font file does not exist");
  const std::string fonts_folder = scan.resolver().folders().windows + "Fonts\\";
  std::vector<std::string> names;
  registry.ListValues(kMachine, fonts_key, &names);
  scan.ForEachName(9, names, [&](const std::string& name) {
    const std::string file = registry.ReadString(kMachine, fonts_key, name);
    if (file.empty()) return;
    // The Fonts folder is tried first with the text from ReadString, and the error line shows that
    // same text.
    if (scan.FileExists(fonts_folder + file)) return;
    // A font kept outside the Fonts folder is looked for where its path says.
    if (IsFullFontPath(file)) {
      const std::string stored = StoredText(scan, kMachine, fonts_key, name);
      if (scan.FileExists(FontFilePath(stored, scan.resolver().folders()))) return;
    }
    scan.ReportValue(9, scan.ErrorLine(error, file), kMachine, fonts_key, name);
  });
}

void CheckSounds(RegistryScan& scan) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error13", "Sound file does not exist");
  std::vector<std::string> names;
  registry.ListSubkeys(kUser, kSoundEventsKey, &names);
  scan.ForEachName(10, names, [&](const std::string& event) {
    const std::string key = kSoundEventsKey + event;
    const std::string current_key = key + "\\.Current";
    const std::string default_key = key + "\\.Default";
    std::string current = registry.ReadString(kUser, current_key, "");
    const std::string fallback = registry.ReadString(kUser, default_key, "");
    // When both texts are empty, the whole event key is reported.
    if (current.empty() && fallback.empty()) {
      // Saved whole, so that an undo brings back everything the deletion takes.
      scan.ReportKey(10, scan.ErrorLine(error, event), kUser, key);
      return;
    }
    if (!current.empty()) {
      current = scan.resolver().Resolve(current);
      if (scan.FileExists(current)) return;
      // The missing sound gives way to the event's default sound.
      scan.ReportDefaultReplacement(10, scan.ErrorLine(error, current), kUser, current_key,
                                    fallback);
    }
    if (!fallback.empty()) {
      const std::string resolved = scan.resolver().Resolve(fallback);
      if (scan.FileExists(resolved)) return;
      // The default is tested only when the current sound is empty or missing. Its replacement is
      // the current text after resolution, or empty.
      scan.ReportDefaultReplacement(10, scan.ErrorLine(error, resolved), kUser, default_key,
                                    current);
    }
  });
}

void CheckHelpFiles(RegistryScan& scan, const std::string& help_key) {
  RegistryAccess& registry = scan.registry();
  const std::string error = scan.texts().Text("FixErrors", "Error14", "Help file does not exist");
  CodePage* code_page = scan.platform().code_page;
  std::vector<std::string> names;
  registry.ListValues(kMachine, help_key, &names);
  scan.ForEachName(11, names, [&](const std::string& name) {
    // The value's name is the help file's name, upper-cased by the code page, and the value's data
    // is the folder that holds it.
    const std::string file = code_page->UpperLocale(name);
    std::string folder = registry.ReadString(kMachine, help_key, name);
    if (folder.empty()) return;
    folder = scan.resolver().Resolve(folder);
    // For example, "C:\HELP" becomes "C:\HELP\", and the file name is then appended. An empty
    // resolved folder becomes "\".
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    if (scan.FileExists(folder + file)) return;
    scan.ReportValue(11, scan.ErrorLine(error, folder + file), kMachine, help_key, name);
  });
}

}  // namespace trellium
