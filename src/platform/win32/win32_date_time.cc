// Clock conversions and the user's date and time formats.
#include <windows.h>

#include "platform/win32/win32_platform.h"

namespace trellium {
namespace {

// Copies every CalendarTime field into the matching SYSTEMTIME member, so the formatters below get
// exactly the fields FileTimeToLocalCalendar fills in.
SYSTEMTIME ToSystemTime(const CalendarTime& time) {
  SYSTEMTIME st;
  st.wYear = time.year;
  st.wMonth = time.month;
  st.wDayOfWeek = time.day_of_week;
  st.wDay = time.day;
  st.wHour = time.hour;
  st.wMinute = time.minute;
  st.wSecond = time.second;
  st.wMilliseconds = time.milliseconds;
  return st;
}

}  // namespace

bool Win32SystemServices::FileTimeToLocalCalendar(uint64_t utc_file_time, CalendarTime* local) {
  FILETIME utc, local_time;
  utc.dwLowDateTime = static_cast<DWORD>(utc_file_time);
  utc.dwHighDateTime = static_cast<DWORD>(utc_file_time >> 32);
  SYSTEMTIME st;
  // Both conversions must succeed, and no field of *local is written before this check, so a
  // failure leaves it untouched.
  if (!FileTimeToLocalFileTime(&utc, &local_time) || !FileTimeToSystemTime(&local_time, &st)) {
    return false;
  }
  local->year = st.wYear;
  local->month = st.wMonth;
  local->day_of_week = st.wDayOfWeek;
  local->day = st.wDay;
  local->hour = st.wHour;
  local->minute = st.wMinute;
  local->second = st.wSecond;
  local->milliseconds = st.wMilliseconds;
  return true;
}

std::string Win32SystemServices::FormatShortDate(const CalendarTime& date) {
  const SYSTEMTIME st = ToSystemTime(date);
  char text[128];
  int length =
      GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, sizeof(text));
  // The returned count includes the terminating zero, so "3/14/2021" gives 10 and keeps 9
  // characters. Zero means failure, including text that does not fit in 128 bytes, and yields an
  // empty string.
  return length > 0 ? std::string(text, length - 1) : std::string();
}

std::string Win32SystemServices::FormatLongTime(const CalendarTime& time) {
  const SYSTEMTIME st = ToSystemTime(time);
  char text[128];
  // Flags of 0 select the user's default long time format; the length is handled as for the date.
  int length = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, text, sizeof(text));
  return length > 0 ? std::string(text, length - 1) : std::string();
}

}  // namespace trellium
