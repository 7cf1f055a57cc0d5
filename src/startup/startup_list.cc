/*
 * Collects startup entries into one list of rows. The sources are the current user's Run values,
 * the user's Startup folder shortcuts, the machine's Run values and the common Startup folder
 * shortcuts. On OS major version 6 the records under kMsConfigKey are added too.
 * ReadStartupFolders fills the two folder paths that GetStartupList reads from the context.
 * GetFileDetails reads version strings for one file, defaulting each to the unknown text.
 */
#include "startup/startup_list.h"

#include <cstdio>

#include "app/registry_access.h"
#include "platform/file_system.h"
#include "platform/shell_objects.h"

namespace trellium {
namespace {

// This file-attribute bit marks folders, which are skipped below.
constexpr uint32_t kDirectory = 0x10;

std::string WithBackslash(std::string folder) {
  // An empty folder stays empty, so AddShortcuts skips an unknown folder.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

void AddRunValues(RegistryAccess* registry, RootKey root, const std::string& user,
                  StartupSource source, std::vector<StartupEntry>* rows) {
  std::vector<std::string> names;
  registry->ListValues(root, kRunKey, &names);
  for (const std::string& name : names) {
    // Rows with an empty name are skipped.
    if (name.empty()) continue;  // the key's default value
    rows->push_back({user, name, registry->ReadString(root, kRunKey, name), source});
  }
}

void AddShortcuts(const Platform& platform, ShellObjectService* shell_objects,
                  const std::string& folder, const std::string& user, StartupSource source,
                  std::vector<StartupEntry>* rows) {
  if (folder.empty() || !platform.files->FolderExists(folder)) return;
  for (const FoundFile& found : platform.files->List(folder, "*.lnk")) {
    if (found.attributes & kDirectory) continue;
    StartupEntry row{user, found.name, "", source};
    std::string target;
    // The target is read only when a shell service is given; otherwise the location stays empty.
    if (shell_objects && shell_objects->ReadShortcutTarget(folder + found.name, &target))
      row.location = target;
    rows->push_back(row);
  }
}

}  // namespace

void ReadStartupFolders(RegistryAccess* registry, StartupContext* context) {
  context->user_startup =
      WithBackslash(registry->ReadString(RootKey::CurrentUser, kStartupShellFoldersKey, "Startup"));
  context->common_startup = WithBackslash(
      registry->ReadString(RootKey::LocalMachine, kStartupShellFoldersKey, "Common Startup"));
}

std::vector<StartupEntry> GetStartupList(const Platform& platform,
                                         ShellObjectService* shell_objects,
                                         const StartupContext& context) {
  RegistryAccess registry(platform.registry);
  std::vector<StartupEntry> rows;
  AddRunValues(&registry, RootKey::CurrentUser, context.user_name, StartupSource::kUserRun, &rows);
  AddShortcuts(platform, shell_objects, context.user_startup, context.user_name,
               StartupSource::kUserFolder, &rows);
  // The machine's Run key is captioned in English whatever the language file says.
  AddRunValues(&registry, RootKey::LocalMachine, "All users", StartupSource::kAllUsersRun, &rows);
  AddShortcuts(platform, shell_objects, context.common_startup, context.all_users_text,
               StartupSource::kCommonFolder, &rows);
  if (context.os_major_version == 6) {
    std::vector<std::string> records;
    registry.ListSubkeys(RootKey::LocalMachine, kMsConfigKey, &records);
    for (const std::string& record : records) {
      const std::string key = std::string(kMsConfigKey) + "\\" + record;
      // A record whose "hkey" reads "HKCU" belongs to the user; any other value is shown as all
      // users. "item" becomes the file and "command" the location.
      const bool current_user = registry.ReadString(RootKey::LocalMachine, key, "hkey") == "HKCU";
      rows.push_back({current_user ? context.user_name : context.all_users_text,
                      registry.ReadString(RootKey::LocalMachine, key, "item"),
                      registry.ReadString(RootKey::LocalMachine, key, "command"),
                      StartupSource::kMsConfig});
    }
  }
  return rows;
}

std::string TranslationKey(uint16_t language, uint16_t code_page) {
  char digits[9];
  // Four upper-case hex digits each, language first: language 0x1A and code page 0x3 give
  // "001A0003".
  std::snprintf(digits, sizeof digits, "%04X%04X", language, code_page);
  return digits;
}

TINternalInfo GetFileDetails(ShellObjectService* shell_objects, const std::string& path,
                             const std::string& unknown_text) {
  // All four fields start as unknown_text and are returned that way when the file has no
  // translation.
  TINternalInfo info{unknown_text, unknown_text, unknown_text, unknown_text};
  uint16_t language = 0;
  uint16_t code_page = 0;
  if (!shell_objects || !shell_objects->ReadTranslation(path, &language, &code_page)) return info;
  const std::string prefix = "\\StringFileInfo\\" + TranslationKey(language, code_page) + "\\";
  shell_objects->QueryVersionString(path, prefix + "CompanyName", &info.company_name);
  shell_objects->QueryVersionString(path, prefix + "ProductVersion", &info.product_version);
  shell_objects->QueryVersionString(path, prefix + "LegalTradeMarks", &info.legal_trademarks);
  shell_objects->QueryVersionString(path, prefix + "Comments", &info.comments);
  return info;
}

}  // namespace trellium
