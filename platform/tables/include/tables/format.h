#pragma once
// Date and time texts of fields. Floats use the one FormatSettings of numbers.h; dates and times use the system's
// short date and long time forms of dates.h.
#include "platform/dates.h"
#include "platform/numbers.h"

#include <string>
#include <string_view>

namespace lhp::tables {

using lhp::DateFormats;
using lhp::formatDate;
using lhp::formatDateTime;
using lhp::formatTime;
using lhp::parseDateTime;
using lhp::parseTime;

// A timestamp's file value is milliseconds since 1899-12-30 00:00 on one straight time line. A DateTime
// counts its days back before that day while its fraction's magnitude stays the time of day (29.12.1899
// 6:00 is -1.25). Every conversion between the two goes through these.
DateTime dateTimeOfMillis(double millis);
double millisOfDateTime(DateTime value); // to the nearest millisecond

} // namespace lhp::tables
