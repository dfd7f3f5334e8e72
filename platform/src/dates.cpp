/*
 * Turns DateTime values into text and back, using patterns in which each run of a letter chooses a
 * field and its width. Formatting decodes the value through the date namespace and expands the
 * pattern. Parsing splits the text into numbers, checks their ranges and encodes them again,
 * taking the order of day, month and year from the global short date pattern. Every parse failure
 * goes through badDate, which throws EConvertError and quotes the whole original text.
 */
#include "platform/dates.h"

#include "platform/cz.h"
#include "platform/errors.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace lhp {

using namespace lhp::literals;

namespace {

// Strips only spaces, not tabs, from both ends.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

} // namespace

DateFormats& DateFormats::global()
{
    static DateFormats formats;
    return formats;
}

namespace {

// Pads on the left with zeros up to width but never cuts, so 2024 at width 2 stays "2024" and 5 at
// width 2 becomes "05".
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
    // A run is counted case-sensitively, so "Dd" makes two one-letter runs. Each run is matched
    // without case: d, m, h, n and s give two digits when doubled and one otherwise; y gives four
    // digits from three letters on and the year modulo 100 otherwise; any other character is
    // copied as often as it repeats. Example: 5 March 2024 with "dd.mm.yyyy" gives "05.03.2024",
    // and with "d.m.yy" gives "5.3.24". Minutes use n, because m is always the month.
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
    throw lhp::EConvertError("'" + std::string(text) + std::string("' není platné datum"_cz));
}

// Reads runs of one to six digits, each followed by exactly one separator from `separators`. An
// empty run, a longer run, any other character or a separator at the end fails, quoting `whole`.
// Empty text gives an empty vector. Example: "12.3.2024" with "./-" gives {12, 3, 2024}. Six
// digits always fit an int, so the from_chars result is not checked.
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
    // Needs an hour and a minute with an optional second. Parts come only from digit runs, so only
    // the upper bounds need checking. Milliseconds are always zero.
    if (parts.size() < 2 || parts.size() > 3 || parts[0] > 23 || parts[1] > 59 ||
        (parts.size() == 3 && parts[2] > 59)) {
        badDate(whole);
    }
    return date::encodeTime(parts[0], parts[1], parts.size() == 3 ? parts[2] : 0, 0);
}

} // namespace

std::string formatDate(DateTime value, std::string_view pattern)
{
    int y = 0, m = 0, d = 0;
    date::decodeDate(value, y, m, d);
    // Time fields are passed as zero, so time letters in a date pattern print zeros.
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
    // Appends the time only when the value has a fractional part. Example: 45000.5 gets a time of
    // 12:00, while 45000.0 prints the date alone.
    if (value - std::floor(value) != 0.0) {
        out += ' ';
        out += formatTime(value);
    }
    return out;
}

DateTime parseTime(std::string_view text)
{
    // The error message quotes the untrimmed text.
    const std::string_view t = trimBlanks(text);
    return timeFromParts(numbersIn(t, ":", text), text);
}

DateTime parseDateTime(std::string_view text)
{
    std::string_view t = trimBlanks(text);
    std::string_view timePart;
    // Everything before the first blank is the date, and the trimmed rest is the time.
    if (const size_t blank = t.find(' '); blank != std::string_view::npos) {
        timePart = trimBlanks(t.substr(blank + 1));
        t = t.substr(0, blank);
    }
    const std::vector<int> parts = numbersIn(t, "./-", text);
    // Only day.month.year with all three numbers is accepted.
    if (parts.size() != 3) {
        badDate(text);
    }
    // Order of day, month and year as the short date pattern gives them.
    int posD = 0, posM = 1, posY = 2, seen = 0;
    const std::string& pattern = DateFormats::global().shortDate;
    char last = 0;
    // The first three runs of d, m or y, in the order they appear, take positions 0, 1 and 2.
    // Because `last` holds the previous letter, "dd" counts once. A letter missing from the
    // pattern keeps its default position. Example: "yyyy-mm-dd" gives posY 0, posM 1, posD 2.
    for (char c : pattern) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lower == 'd' || lower == 'm' || lower == 'y') && lower != last && seen < 3) {
            (lower == 'd' ? posD : lower == 'm' ? posM : posY) = seen++;
        }
        last = lower;
    }
    const int year = parts[static_cast<size_t>(posY)];
    DateTime result = 0;
    // encodeDate rejects impossible dates such as 31.2., and the rethrow quotes the user's text
    // instead of the encoder's message.
    try {
        result = date::encodeDate(year, parts[static_cast<size_t>(posM)], parts[static_cast<size_t>(posD)]);
    } catch (const lhp::EConvertError&) {
        badDate(text);
    }
    if (!timePart.empty()) {
        const DateTime time = timeFromParts(numbersIn(timePart, ":", text), text);
        // Before the epoch, the time is subtracted so that the fraction's magnitude carries the
        // time, which is how decodeTime reads it. Example: day -1 at 12:00 gives -1.5.
        result = result < 0 ? result - time : result + time;
    }
    return result;
}

} // namespace lhp
