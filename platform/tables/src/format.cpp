#include "tables/format.h"

#include "text_util.h"

#include "platform/errors.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

DateFormats& DateFormats::global()
{
    static DateFormats formats;
    return formats;
}

namespace {

void appendNumber(std::string& out, int value, size_t width)
{
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

// Expands a pattern; `fields` maps a pattern letter to its value (year, month, day, hour, minute, second).
std::string expand(std::string_view pattern, int year, int month, int day, int hour, int minute, int second)
{
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        switch (lower) {
        case 'd':
            appendNumber(out, day, run >= 2 ? 2 : 1);
            break;
        case 'm':
            appendNumber(out, month, run >= 2 ? 2 : 1);
            break;
        case 'y':
            if (run >= 3) {
                appendNumber(out, year, 4);
            } else {
                appendNumber(out, year % 100, 2);
            }
            break;
        case 'h':
            appendNumber(out, hour, run >= 2 ? 2 : 1);
            break;
        case 'n':
            appendNumber(out, minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            appendNumber(out, second, run >= 2 ? 2 : 1);
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

[[noreturn]] void badDate(std::string_view text)
{
    throw lhp::EConvertError(message("'", text, "' není platné datum"_cz));
}

std::vector<int> numbersIn(std::string_view text, std::string_view separators, std::string_view whole)
{
    std::vector<int> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
        }
        if (j == i || j - i > 6) {
            badDate(whole);
        }
        int value = 0;
        std::from_chars(text.data() + i, text.data() + j, value);
        out.push_back(value);
        if (j == text.size()) {
            break;
        }
        if (separators.find(text[j]) == std::string_view::npos || j + 1 == text.size()) {
            badDate(whole);
        }
        i = j + 1;
    }
    return out;
}

DateTime timeFromParts(const std::vector<int>& parts, std::string_view whole)
{
    if (parts.size() < 2 || parts.size() > 3 || parts[0] > 23 || parts[1] > 59 ||
        (parts.size() == 3 && parts[2] > 59)) {
        badDate(whole);
    }
    return date::encodeTime(parts[0], parts[1], parts.size() == 3 ? parts[2] : 0, 0);
}

} // namespace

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

std::string formatDate(DateTime value, std::string_view pattern)
{
    int y = 0, m = 0, d = 0;
    date::decodeDate(value, y, m, d);
    return expand(pattern, y, m, d, 0, 0, 0);
}

std::string formatTime(DateTime value, std::string_view pattern)
{
    int h = 0, n = 0, s = 0, ms = 0;
    date::decodeTime(value, h, n, s, ms);
    return expand(pattern, 0, 0, 0, h, n, s);
}

std::string formatDateTime(DateTime value)
{
    std::string out = formatDate(value);
    if (value - std::floor(value) != 0.0) {
        out += ' ';
        out += formatTime(value);
    }
    return out;
}

DateTime parseTime(std::string_view text)
{
    const std::string_view t = detail::trimBlanks(text);
    return timeFromParts(numbersIn(t, ":", text), text);
}

DateTime parseDateTime(std::string_view text)
{
    std::string_view t = detail::trimBlanks(text);
    std::string_view timePart;
    if (const size_t blank = t.find(' '); blank != std::string_view::npos) {
        timePart = detail::trimBlanks(t.substr(blank + 1));
        t = t.substr(0, blank);
    }
    const std::vector<int> parts = numbersIn(t, "./-", text);
    if (parts.size() != 3) {
        badDate(text);
    }
    // Order of day, month and year as the short date pattern gives them.
    int posD = 0, posM = 1, posY = 2, seen = 0;
    const std::string& pattern = DateFormats::global().shortDate;
    char last = 0;
    for (char c : pattern) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lower == 'd' || lower == 'm' || lower == 'y') && lower != last && seen < 3) {
            (lower == 'd' ? posD : lower == 'm' ? posM : posY) = seen++;
        }
        last = lower;
    }
    const int year = parts[static_cast<size_t>(posY)];
    DateTime result = 0;
    try {
        result = date::encodeDate(year, parts[static_cast<size_t>(posM)], parts[static_cast<size_t>(posD)]);
    } catch (const lhp::EConvertError&) {
        badDate(text);
    }
    if (!timePart.empty()) {
        const DateTime time = timeFromParts(numbersIn(timePart, ":", text), text);
        result = result < 0 ? result - time : result + time;
    }
    return result;
}

} // namespace lhp::tables
