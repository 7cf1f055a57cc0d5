// The startup list: what Windows starts at logon, read from its five places in a fixed order,
// and the version details shown for a selected row.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace trellium {

class RegistryAccess;
class ShellObjectService;

// Where a row came from; the removal method depends on it. The numbers are not reading order.
enum class StartupSource {
  kUserRun = 1,
  kAllUsersRun = 2,
  kUserFolder = 3,
  kCommonFolder = 4,
  kMsConfig = 5
};

constexpr const char* kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kMsConfigKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg";
constexpr const char* kStartupShellFoldersKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

struct StartupEntry {
  std::string user;      // the row caption
  std::string file;      // value name, shortcut file name or MSConfig item
  std::string location;  // command text or shortcut target; "" when unreadable
  StartupSource source = StartupSource::kUserRun;
};

// What the list needs from the machine, resolved once when the window is created.
struct StartupContext {
  std::string user_name;
  std::string user_startup;    // upper-cased, trailing backslash; "" when unknown
  std::string common_startup;  // likewise
  std::string all_users_text;  // StartupManager/AllUsers of the language file
  uint32_t os_major_version = 0;
};

// The two Startup folders from the Shell Folders keys, with a trailing backslash ("" when the
// value is empty).
void ReadStartupFolders(RegistryAccess* registry, StartupContext* context);

// The rows in reading order: current user's Run values, user Startup shortcuts, the machine's Run
// values ("All users" fixed), common Startup shortcuts, MSConfig records (OS major 6 only).
std::vector<StartupEntry> GetStartupList(const Platform& platform,
                                         ShellObjectService* shell_objects,
                                         const StartupContext& context);

// Version details, each "Unknown" (the language file's text) unless the resource has it.
struct TINternalInfo {
  std::string product_version;
  std::string company_name;
  std::string legal_trademarks;
  std::string comments;
};

// The first translation as eight upper-case hex digits, language first: 040904B0.
std::string TranslationKey(uint16_t language, uint16_t code_page);

TINternalInfo GetFileDetails(ShellObjectService* shell_objects, const std::string& path,
                             const std::string& unknown_text);

}  // namespace trellium
