/*
 * Converts between calendar fields and the day-count date-time value whose day 0 is 1899-12-30. It
 * goes by way of a day count from 1970-01-01, worked out with whole-number era arithmetic, and
 * formats values with the system's short date and long time.
 */
#include "unerase/date_time.h"

#include <cmath>
#include <cstdint>

namespace trellium {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so February and its leap day end the year, and the leap rule
  // only touches the year's last day.
  y -= m <= 2;
  // An era is 400 years, which is 146097 days (400 * 365 + 97 leap days); subtracting 399 makes
  // the division round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // This is the day of the year counted from March 1: March 1 gives 0, and January 1 gives (153 *
  // 10 + 2) / 5 + 0 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The constant shifts the count so that DaysFromCivil(1970, 1, 1) is 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

// 1899-12-30 counted from 1970-01-01.
const int64_t kDateTimeEpoch = DaysFromCivil(1899, 12, 30);

}  // namespace

double CalendarToDateTime(const CalendarTime& time) {
  // kDateTimeEpoch is -25569, so 1970-01-01 gives 0 - (-25569) = 25569.
  const int64_t days = DaysFromCivil(time.year, time.month, time.day) - kDateTimeEpoch;
  const double fraction =
      (time.hour * 3600000.0 + time.minute * 60000.0 + time.second * 1000.0 + time.milliseconds) /
      kMsPerDay;
  // Before the epoch the fraction still counts forwards within the day, as the date-time
  // type defines it: -1.25 is 1899-12-29 06:00.
  return days >= 0 ? days + fraction : days - fraction;
}

CalendarTime DateTimeToCalendar(double value) {
  CalendarTime out;
  // Values that are not finite, or lie beyond three million days either way, give the default
  // CalendarTime.
  if (!std::isfinite(value) || std::fabs(value) > 3e6) return out;
  double whole = std::trunc(value);
  int64_t ms = static_cast<int64_t>(std::llround(std::fabs(value - whole) * kMsPerDay));
  int64_t days = static_cast<int64_t>(whole);
  // Rounding can reach a full day: 1.9999999999 rounds to 86400000 ms, which becomes 0 ms of day
  // 2.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    days += value >= 0 ? 1 : -1;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days + kDateTimeEpoch, &y, &m, &d);
  out.year = static_cast<uint16_t>(y);
  out.month = static_cast<uint16_t>(m);
  out.day = static_cast<uint16_t>(d);
  // 1970-01-01 was a Thursday.
  const int64_t weekday = ((days + kDateTimeEpoch) % 7 + 7 + 4) % 7;
  out.day_of_week = static_cast<uint16_t>(weekday);
  out.hour = static_cast<uint16_t>(ms / 3600000);
  out.minute = static_cast<uint16_t>(ms / 60000 % 60);
  out.second = static_cast<uint16_t>(ms / 1000 % 60);
  out.milliseconds = static_cast<uint16_t>(ms % 1000);
  return out;
}

double FileTimeToDateTime(SystemServices& system, uint64_t utc_file_time) {
  CalendarTime local;
  // When the system conversion fails, the result is 0, which is the epoch itself.
  if (!system.FileTimeToLocalCalendar(utc_file_time, &local)) return 0;
  return CalendarToDateTime(local);
}

std::string DateTimeText(SystemServices& system, double value) {
  const CalendarTime time = DateTimeToCalendar(value);
  return system.FormatShortDate(time) + " " + system.FormatLongTime(time);
}

}  // namespace trellium
