#pragma once
// Date and time texts: the system's short date and long time forms (d.m.yyyy and h:nn:ss unless set), and the
// reading of dates and times typed by the user.
//
// Patterns: d, dd (day), m, mm (month), yy, yyyy (year), h, hh (hour), n, nn (minute), s, ss (second); any other
// character is copied.
#include "platform/numbers.h"

#include <string>
#include <string_view>

namespace lhp {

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

// Reads a date in the order of the short date pattern ("29.2.2024"; separators ".", "/" and "-"), optionally
// followed by a time "h:nn[:ss]". Throws lhp::EConvertError when the text is no valid date.
DateTime parseDateTime(std::string_view text);
// Reads "h:nn[:ss]" as the fraction of a day. Throws lhp::EConvertError.
DateTime parseTime(std::string_view text);

} // namespace lhp
