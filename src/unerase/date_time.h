// Date-time values as the windows show them: days since 1899-12-30, the fraction the time of day.
#pragma once

#include <string>

#include "platform/system_services.h"

namespace trellium {

// Calendar fields (local time) to the date-time value.
double CalendarToDateTime(const CalendarTime& time);
// The date-time value back to calendar fields, to the nearest millisecond.
CalendarTime DateTimeToCalendar(double value);

// A UTC file time (100 ns intervals since 1601) as local date-time; 0 when the time cannot be
// converted (out of the calendar's range).
double FileTimeToDateTime(SystemServices& system, uint64_t utc_file_time);

// The user's short date, a blank, and the user's long time: "3/14/2021 1:05:09 PM".
std::string DateTimeText(SystemServices& system, double value);

}  // namespace trellium
