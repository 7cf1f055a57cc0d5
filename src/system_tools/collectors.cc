/*
 * Fills the small records of computer, user, BIOS, OS, video, monitor and page file facts, mostly
 * from registry values under the local machine root and from the machine info service. Reads that
 * fail leave fields empty or zero, and some collectors then substitute a fixed text. Raw values
 * are fetched with ReadRawValue and turned into text by PathText or FirstString depending on the
 * registry type. Page file size additionally comes from listing the file that the PagingFiles path
 * names.
 */
#include "system_tools/collectors.h"

#include <vector>

#include "app/registry_access.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/machine_info.h"
#include "platform/registry_service.h"

namespace trellium {
namespace {

// Type and bytes of one value; false when the key or value is missing.
bool ReadRawValue(RegistryAccess& registry, const std::string& key, const std::string& name,
                  uint32_t* type, std::string* data) {
  // The key is closed after the query whether or not the query succeeded.
  KeyHandle handle;
  if (!registry.OpenRead(RootKey::LocalMachine, key, &handle)) return false;
  const long status = registry.service()->QueryValue(handle, name, type, data);
  registry.service()->CloseKey(handle);
  return status == reg_status::kOk;
}

bool IsTextOrBinary(uint32_t type) {
  return type == reg_type::kBinary || type == reg_type::kString || type == reg_type::kMultiString;
}

// Bytes below 32 dropped, then cut to start at the drive letter before the first ":\"; ""
// when there is none. Windows keeps these values as multi-strings (Wine as plain strings), so
// besides binary data those types are read the same way.
std::string PathText(const std::string& data) {
  // Control characters, including the NULs that separate multi-string entries, are dropped first,
  // so the entries run together. For data "\0C:\pagefile.sys 0 0\0" the ":\" is found at 1 and the
  // result starts at "C".
  std::string text;
  for (unsigned char byte : data) {
    if (byte >= 32) text.push_back(static_cast<char>(byte));
  }
  const size_t colon = text.find(":\\");
  if (colon == std::string::npos) return std::string();
  // A ":\" at position 0 has no character before it, so the whole text is kept.
  return colon == 0 ? text : text.substr(colon - 1);
}

// The first non-empty string of a string or multi-string value.
std::string FirstString(const std::string& data) {
  // Empty entries are skipped: for "\0\0ABC\0DEF\0" this returns "ABC"; data with no terminating
  // NUL ends its last entry at the end of the data.
  size_t begin = 0;
  while (begin < data.size()) {
    size_t end = data.find('\0', begin);
    if (end == std::string::npos) end = data.size();
    if (end > begin) return data.substr(begin, end - begin);
    begin = end + 1;
  }
  return std::string();
}

// Only ASCII a to z are changed; other bytes stay as they are.
std::string UpperAsciiCopy(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The separator goes between lines only, with none after the last; no lines give "".
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += kLineBreak;
    text += lines[i];
  }
  return text;
}

}  // namespace

TCompInfo GetCompInfo(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TCompInfo info;
  info.Name = platform.machine_info->ComputerName();
  info.Domain = registry.ReadString(RootKey::LocalMachine, kTcpipParametersKey, "Domain");
  return info;
}

TUserInfo GetUserInfo(const Platform& platform) {
  TUserInfo info;
  info.Name = platform.machine_info->UserName();
  std::vector<UserAccount> accounts;
  // A non-zero answer from the account listing leaves AllUsers empty.
  if (platform.machine_info->ListUserAccounts(&accounts) == 0) {
    std::vector<std::string> lines;
    for (const UserAccount& account : accounts) {
      lines.push_back(platform.code_page->FromUtf16(account.name) + " - " +
                      platform.code_page->FromUtf16(account.comment));
    }
    info.AllUsers = JoinLines(lines);
  }
  return info;
}

TBiosInfo GetBiosInfo(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TBiosInfo info;
  uint32_t type = 0;
  std::string data;
  // Any other value type leaves Version empty.
  if (ReadRawValue(registry, kSystemDescriptionKey, "SystemBiosVersion", &type, &data)) {
    // Binary data holds a path-like text; the (multi-)string form Windows uses holds the
    // version as its first line.
    if (type == reg_type::kBinary) {
      info.Version = PathText(data);
    } else if (type == reg_type::kString || type == reg_type::kMultiString) {
      info.Version = FirstString(data);
    }
  }
  info.Date = registry.ReadString(RootKey::LocalMachine, kSystemDescriptionKey, "SystemBiosDate");
  return info;
}

TOSInfo GetOSInfo(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TOSInfo info;
  info.Product = registry.ReadString(RootKey::LocalMachine, kCurrentVersionKey, "ProductName");
  // Missing values are replaced with fixed texts so the fields are never empty.
  if (info.Product.empty()) info.Product = "WinNT/XP";
  info.Build = registry.ReadString(RootKey::LocalMachine, kCurrentVersionKey, "BuildLab");
  if (info.Build.empty()) info.Build = "Unknown";
  return info;
}

TVideoInfo GetVideoInfo(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TVideoInfo info;
  info.Description = registry.ReadString(RootKey::LocalMachine, kDisplayClassKey, "DriverDesc");
  info.Devices = JoinLines(platform.machine_info->DisplayDeviceStrings());
  // With no driver description, the joined device list is used as the description.
  if (info.Description.empty() && !info.Devices.empty()) info.Description = info.Devices;
  return info;
}

TMonitorInfo GetMonitorDetails(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TMonitorInfo info;
  info.Description = registry.ReadString(RootKey::LocalMachine, kMonitorClassKey, "DriverDesc");
  if (info.Description.empty()) info.Description = "Standart monitor";
  info.Width = platform.machine_info->ScreenWidth();
  info.Height = platform.machine_info->ScreenHeight();
  info.BitsPerPixel = platform.machine_info->ScreenBitsPerPixel();
  return info;
}

std::string PageFilePath(const std::string& paging_files) {
  // The search is case-insensitive but the cut is taken from the original text. For
  // "C:\pagefile.sys 1024 2048", ".SYS" is found at 11, p is 12, and the first 16 characters
  // "C:\pagefile.sys " come back, blank included.
  const size_t found = UpperAsciiCopy(paging_files).find(".SYS");
  const size_t p = found == std::string::npos ? 0 : found + 1;  // position from 1, 0 = absent
  return paging_files.substr(0, p + 4);
}

TPageFileInfo GetPageFileInfo(const Platform& platform) {
  RegistryAccess registry(platform.registry);
  TPageFileInfo info;
  uint32_t type = 0;
  std::string data;
  if (ReadRawValue(registry, kMemoryManagementKey, "PagingFiles", &type, &data) &&
      IsTextOrBinary(type) && !data.empty()) {
    info.Path = PageFilePath(PathText(data));
  }
  // The file search ignores the blank after the name, as Windows does; a name with wildcards
  // ("?:\pagefile.sys", automatic placement) names no one file.
  std::string search = info.Path;
  while (!search.empty() && (search.back() == ' ' || search.back() == '.')) search.pop_back();
  const size_t slash = search.find_last_of('\\');
  if (slash != std::string::npos && search.find_first_of("*?") == std::string::npos &&
      slash + 1 < search.size()) {
    const std::string folder = search.substr(0, slash + 1);
    const std::vector<FoundFile> found = platform.files->List(folder, search.substr(slash + 1));
    // Only the first match counts; the size is truncated to whole mebibytes.
    if (!found.empty()) info.SizeMB = static_cast<int32_t>(found.front().size / 1048576);
  }
  info.SystemPages =
      registry.ReadInteger(RootKey::LocalMachine, kMemoryManagementKey, "SystemPages");
  return info;
}

}  // namespace trellium
