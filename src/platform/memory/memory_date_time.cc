// The in-memory machine's clock conversions and English (United States) date and time formats.
#include <cstdio>

#include "platform/memory/memory_services.h"

namespace trellium {
namespace {

constexpr uint64_t kTicksPerMs = 10000;
constexpr int64_t kMsPerDay = 86400000;
// FileTimeToSystemTime refuses times from 0x8000000000000000 on.
constexpr uint64_t kLargestFileTime = 0x7FFFFFFFFFFFFFFFull;

// Turns a count of days since 1970-01-01 (negative before it) into a year, month and day. Years
// are counted from March inside the arithmetic so the leap day falls last: mp 0 is March, and mp
// 10 and 11 become January and February of the following year.
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  // Rounds down for negative z, so days before the first era still land in a whole era.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

}  // namespace

bool MemorySystemServices::FileTimeToLocalCalendar(uint64_t utc_file_time, CalendarTime* local) {
  // The offset is in minutes and a file time counts ticks of 10000 per millisecond, so -300
  // minutes becomes -180,000,000,000 ticks.
  const int64_t offset_ticks = static_cast<int64_t>(utc_offset_minutes) * 60 * 1000 * 10000;
  if (utc_file_time > kLargestFileTime) return false;
  const int64_t ticks = static_cast<int64_t>(utc_file_time) + offset_ticks;
  // An offset that pulls the time before 1601 fails here rather than wrapping.
  if (ticks < 0) return false;
  const int64_t ms = ticks / static_cast<int64_t>(kTicksPerMs);
  const int64_t days_since_1601 = ms / kMsPerDay;
  const int64_t ms_of_day = ms % kMsPerDay;
  // 1601-01-01 is 134774 days before 1970-01-01, and was a Monday.
  int64_t y;
  unsigned m, d;
  CivilFromDays(days_since_1601 - 134774, &y, &m, &d);
  // The year check comes after the offset, so a time near the largest accepted one can still fail
  // once shifted to local time.
  if (y > 30827) return false;
  local->year = static_cast<uint16_t>(y);
  local->month = static_cast<uint16_t>(m);
  local->day = static_cast<uint16_t>(d);
  // Sunday is 0: day 0 was a Monday, and (0 + 1) % 7 gives 1.
  local->day_of_week = static_cast<uint16_t>((days_since_1601 + 1) % 7);
  // Example: ms_of_day 45,296,789 gives hour 12, minute 34, second 56 and 789 milliseconds.
  local->hour = static_cast<uint16_t>(ms_of_day / 3600000);
  local->minute = static_cast<uint16_t>(ms_of_day / 60000 % 60);
  local->second = static_cast<uint16_t>(ms_of_day / 1000 % 60);
  local->milliseconds = static_cast<uint16_t>(ms_of_day % 1000);
  return true;
}

std::string MemorySystemServices::FormatShortDate(const CalendarTime& date) {
  // A bad month or day gives an empty string, while the year is not checked. There is no zero
  // padding, so month 3 and day 7 print as 3/7/ followed by the year.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::string();
  char text[32];
  std::snprintf(text, sizeof(text), "%u/%u/%u", date.month, date.day, date.year);
  return text;
}

std::string MemorySystemServices::FormatLongTime(const CalendarTime& time) {
  if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::string();
  // Hour 0 prints as 12 AM, 12 as 12 PM and 13 as 1 PM; minutes and seconds keep two digits, as in
  // 1:05:09 PM.
  const unsigned hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char text[32];
  std::snprintf(text, sizeof(text), "%u:%02u:%02u %s", hour12, time.minute, time.second,
                time.hour < 12 ? "AM" : "PM");
  return text;
}

}  // namespace trellium
