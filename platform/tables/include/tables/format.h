#pragma once
// Date and time texts of fields. Floats use the one FormatSettings of numbers.h; dates and times use the system's
// short date and long time forms held here, beside it (d.m.yyyy and h:nn:ss unless set).
//
// Patterns: d, dd (day), m, mm (month), yy, yyyy (year), h, hh (hour), n, nn (minute), s, ss (second); any other
// character is copied.
#include "platform/numbers.h"

#include <string>
#include <string_view>

namespace lhp::tables {

struct DateFormats {
    std::string shortDate = "d.m.yyyy";
    std::string longTime = "h:nn:ss";

    static DateFormats& global();
};

std::string formatDate(DateTime value, std::string_view pattern);
std::string formatTime(DateTime value, std::string_view pattern);
inline std::string formatDate(DateTime value) { return formatDate(value, DateFormats::global().shortDate); }
inline std::string formatTime(DateTime value) { return formatTime(value, DateFormats::global().longTime); }
// The date, then a blank and the time unless the time of day is 0.
std::string formatDateTime(DateTime value);

// A timestamp's file value is milliseconds since 1899-12-30 00:00 on one straight time line. A DateTime
// counts its days back before that day while its fraction's magnitude stays the time of day (29.12.1899
// 6:00 is -1.25). Every conversion between the two goes through these.
DateTime dateTimeOfMillis(double millis);
double millisOfDateTime(DateTime value); // to the nearest millisecond

// Reads a date in the order of the short date pattern ("29.2.2024"; separators ".", "/" and "-"), optionally
// followed by a time "h:nn[:ss]". Throws lhp::EConvertError when the text is no valid date.
DateTime parseDateTime(std::string_view text);
// Reads "h:nn[:ss]" as the fraction of a day. Throws lhp::EConvertError.
DateTime parseTime(std::string_view text);

} // namespace lhp::tables
