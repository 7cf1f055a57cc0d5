// One-time facts about the computer, each collected into a small record. No collector fails:
// what a call cannot answer stays at the record's default.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace trellium {

struct TCompInfo {
  std::string Name;
  std::string Domain;  // upper case, as the registry's string read gives it
};

struct TUserInfo {
  std::string Name;
  std::string AllUsers;  // "name - comment" per account, lines separated by a carriage return
};

struct TBiosInfo {
  std::string Version;
  std::string Date;
};

struct TOSInfo {
  std::string Product;
  std::string Build;
};

struct TVideoInfo {
  std::string Description;
  std::string Devices;  // one display device per line
};

struct TMonitorInfo {
  std::string Description;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t BitsPerPixel = 0;
};

struct TPageFileInfo {
  std::string Path;
  int32_t SizeMB = 0;
  int32_t SystemPages = 0;
};

// Line separator inside multi-line texts and hints.
constexpr char kLineBreak = '\r';

constexpr const char* kTcpipParametersKey =
    "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
constexpr const char* kSystemDescriptionKey = "HARDWARE\\DESCRIPTION\\System";
constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kDisplayClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E968-E325-11CE-BFC1-08002BE10318}\\0000";
constexpr const char* kMonitorClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96E-E325-11CE-BFC1-08002BE10318}\\0000";
constexpr const char* kMemoryManagementKey =
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

TCompInfo GetCompInfo(const Platform& platform);
TUserInfo GetUserInfo(const Platform& platform);
TBiosInfo GetBiosInfo(const Platform& platform);
TOSInfo GetOSInfo(const Platform& platform);
TVideoInfo GetVideoInfo(const Platform& platform);
TMonitorInfo GetMonitorDetails(const Platform& platform);
TPageFileInfo GetPageFileInfo(const Platform& platform);

// The page file path inside the "PagingFiles" text: everything up to ".SYS" (any case) and one
// character more; the first four characters when ".SYS" is absent.
std::string PageFilePath(const std::string& paging_files);

}  // namespace trellium
