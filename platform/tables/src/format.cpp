/*
 * Converts between milliseconds on the file's time line and DateTime values, whose integer part
 * counts days and whose fraction's size is the time of day, also before day zero.
 */
#include "tables/format.h"

#include <cmath>

namespace lhp::tables {

DateTime dateTimeOfMillis(double millis)
{
    constexpr double kMsPerDay = 86400000.0;
    if (!std::isfinite(millis)) {
        return millis / kMsPerDay;
    }
    double day = std::floor(millis / kMsPerDay);
    double rest = millis - day * kMsPerDay;
    if (rest < 0) {
        day -= 1;
        rest += kMsPerDay;
    } else if (rest >= kMsPerDay) {
        day += 1;
        rest -= kMsPerDay;
    }
    // For example, -43200000 ms gives day -1 with 43200000 ms left over, so the result is -1.5.
    return day < 0 ? day - rest / kMsPerDay : day + rest / kMsPerDay;
}

double millisOfDateTime(DateTime value)
{
    constexpr double kMsPerDay = 86400000.0;
    if (!std::isfinite(value)) {
        return value * kMsPerDay;
    }
    // The day as decodeDate reads it, the time of day as decodeTime does.
    const double day = std::trunc(value);
    return day * kMsPerDay + std::round(std::fabs(value - day) * kMsPerDay);
}

} // namespace lhp::tables
