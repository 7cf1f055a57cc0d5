// Operating-system queries and the process start-up services.
#pragma once

#include <cstdint>
#include <string>

namespace trellium {

struct OsVersion {
  bool ok = false;         // false when the version query failed
  bool nt_family = false;  // VER_PLATFORM_WIN32_NT
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
};

// Calendar fields as Windows' SYSTEMTIME holds them (day_of_week: 0 = Sunday).
struct CalendarTime {
  uint16_t year = 1899;
  uint16_t month = 12;
  uint16_t day_of_week = 6;
  uint16_t day = 30;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

namespace message_box {
constexpr uint32_t kOk = 0x0;
constexpr uint32_t kIconError = 0x10;
}  // namespace message_box

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  // GetVersionExA with the 148-byte structure.
  virtual OsVersion GetVersion() = 0;

  // Full path of the running program file.
  virtual std::string ProgramFilePath() = 0;

  // GetWindowsDirectoryA into a 260-character buffer, without a trailing backslash (except on
  // a drive root); "" when the call fails.
  virtual std::string WindowsFolder() = 0;
  // GetEnvironmentVariableA of the process (names compare without regard to case); "" when the
  // variable is not set.
  virtual std::string EnvironmentVariable(const std::string& name) = 0;

  // Sleep: blocks the calling thread for ms milliseconds without handling messages.
  virtual void Pause(uint32_t ms) = 0;

  // True when a mutex of that name already exists (another process made it).
  virtual bool MutexExists(const std::string& name) = 0;
  // Creates an unowned named mutex held until the process ends. False on failure.
  virtual bool CreateNamedMutex(const std::string& name) = 0;

  // A UTC file time (100 ns intervals since 1601-01-01) as local calendar time, as
  // FileTimeToLocalFileTime and FileTimeToSystemTime give it. False when the time is out of
  // range; *local is then unchanged.
  virtual bool FileTimeToLocalCalendar(uint64_t utc_file_time, CalendarTime* local) = 0;
  // The date in the user's short date format ("3/14/2021"); empty when it cannot be formatted.
  virtual std::string FormatShortDate(const CalendarTime& date) = 0;
  // The time in the user's long time format ("1:05:09 PM"); empty when it cannot be formatted.
  virtual std::string FormatLongTime(const CalendarTime& time) = 0;

  // A plain system message box owned by the active window.
  virtual void ShowMessageBox(const std::string& text, const std::string& caption,
                              uint32_t flags) = 0;
};

}  // namespace trellium
