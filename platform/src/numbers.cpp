#include "platform/numbers.h"

#include "platform/errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace lhp {

FormatSettings& FormatSettings::global()
{
    static FormatSettings settings;
    return settings;
}

FormatSettingsOverride::FormatSettingsOverride(char decimalSeparator) : saved_(FormatSettings::global())
{
    FormatSettings::global().decimalSeparator = decimalSeparator;
}

FormatSettingsOverride::~FormatSettingsOverride()
{
    FormatSettings::global() = saved_;
}

namespace num {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal exponent of the first significant digit of a validated number text in `buf` ("123.4e5" -> 7), used only
// to tell an overflow from an underflow when from_chars reports "out of range". Saturates.
long long magnitudeOf(const char* buf, size_t n)
{
    size_t i = 0;
    long long intDigits = 0;
    long long leadingFracZeros = 0;
    bool seenNonZero = false;
    while (i < n && isDigit(buf[i])) {
        if (buf[i] != '0' || seenNonZero) {
            seenNonZero = true;
            ++intDigits;
        }
        ++i;
    }
    if (i < n && buf[i] == '.') {
        ++i;
        while (i < n && isDigit(buf[i])) {
            if (!seenNonZero) {
                if (buf[i] == '0') {
                    ++leadingFracZeros;
                } else {
                    seenNonZero = true;
                }
            }
            ++i;
        }
    }
    long long exponent = 0;
    if (i < n && buf[i] == 'e') {
        ++i;
        bool neg = false;
        if (i < n && buf[i] == '-') {
            neg = true;
            ++i;
        }
        while (i < n && isDigit(buf[i])) {
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (buf[i] - '0');
            }
            ++i;
        }
        if (neg) {
            exponent = -exponent;
        }
    }
    return (intDigits > 0 ? intDigits : -leadingFracZeros) + exponent;
}

} // namespace

std::optional<double> parseFloat(std::string_view text, char decimalSeparator)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == ' ') {
        ++b;
    }
    while (e > b && text[e - 1] == ' ') {
        --e;
    }
    if (b == e) {
        return std::nullopt;
    }
    // The normalised text is at most one character longer than the input ("0" before a leading separator).
    char small[72];
    std::string large;
    char* buf = small;
    if (e - b + 2 > sizeof small) {
        large.resize(e - b + 2);
        buf = large.data();
    }
    size_t k = 0;
    size_t i = b;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    size_t intDigits = 0;
    while (i < e && isDigit(text[i])) {
        buf[k++] = text[i++];
        ++intDigits;
    }
    size_t fracDigits = 0;
    if (i < e && text[i] == decimalSeparator) {
        ++i;
        if (intDigits == 0) {
            buf[k++] = '0';
        }
        buf[k++] = '.';
        while (i < e && isDigit(text[i])) {
            buf[k++] = text[i++];
            ++fracDigits;
        }
        if (fracDigits == 0) {
            --k; // "1," reads as "1"
        }
    }
    if (intDigits + fracDigits == 0) {
        return std::nullopt;
    }
    if (i < e && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        buf[k++] = 'e';
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-') {
                buf[k++] = '-';
            }
            ++i;
        }
        size_t expDigits = 0;
        while (i < e && isDigit(text[i])) {
            buf[k++] = text[i++];
            ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != e) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto result = std::from_chars(buf, buf + k, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitudeOf(buf, k) > 0) {
            return std::nullopt; // overflow
        }
        value = 0.0; // underflow reads as zero
    } else if (result.ec != std::errc() || result.ptr != buf + k) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string formatFloat(double value, char decimalSeparator)
{
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    if (value == 0.0) {
        return "0";
    }
    // 15 significant digits: d.dddddddddddddde+XX
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const bool negative = sci[0] == '-';
    const size_t mantStart = negative ? 1 : 0;
    const size_t ePos = sci.find('e');
    std::string digits;
    digits.reserve(15);
    for (size_t i = mantStart; i < ePos; ++i) {
        if (sci[i] != '.') {
            digits.push_back(sci[i]);
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

    std::string out;
    if (negative) {
        out.push_back('-');
    }
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const size_t intLen = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out.append(digits, 0, intLen);
                out.push_back(decimalSeparator);
                out.append(digits, intLen, std::string::npos);
            }
        } else {
            out.push_back('0');
            out.push_back(decimalSeparator);
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back(decimalSeparator);
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        out += std::to_string(exponent);
    }
    return out;
}

std::string formatFixed(double value, int width, int decimals, char decimalSeparator)
{
    if (decimals < 0) {
        decimals = 6; // printf: a negative precision is taken as omitted
    }
    if (decimals > 1000) {
        decimals = 1000;
    }
    std::string out(330 + static_cast<size_t>(decimals), '\0');
    const auto r = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
    out.resize(static_cast<size_t>(r.ptr - out.data()));
    for (char& c : out) {
        if (c == '.') {
            c = decimalSeparator;
        }
    }
    const bool leftAlign = width < 0;
    const size_t field = leftAlign ? static_cast<size_t>(-static_cast<long long>(width)) : static_cast<size_t>(width);
    if (out.size() < field) {
        if (leftAlign) {
            out.append(field - out.size(), ' ');
        } else {
            out.insert(0, field - out.size(), ' ');
        }
    }
    return out;
}

int32_t roundHalfEven(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw EInvalidOp();
    }
    return static_cast<int32_t>(r);
}

int64_t roundHalfEven64(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        throw EInvalidOp();
    }
    return static_cast<int64_t>(r);
}

int64_t truncToInt64(double value)
{
    const double t = std::trunc(value);
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
        throw EInvalidOp();
    }
    return static_cast<int64_t>(t);
}

int32_t truncToInt32(double value)
{
    const double t = std::trunc(value);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
        throw EInvalidOp();
    }
    return static_cast<int32_t>(t);
}

} // namespace num

namespace date {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr long long kEpochOffset = daysFromCivil(1899, 12, 30);

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

constexpr double kMsPerDay = 86400000.0;

} // namespace

DateTime encodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        throw EConvertError("Invalid argument to date encode");
    }
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                               kEpochOffset);
}

DateTime encodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw EConvertError("Invalid argument to time encode");
    }
    return ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay;
}

void decodeDate(DateTime value, int& year, int& month, int& day)
{
    if (!(value > -1e9 && value < 1e9)) {
        throw EConvertError("Invalid date value");
    }
    civilFromDays(static_cast<long long>(std::trunc(value)) + kEpochOffset, year, month, day);
}

void decodeTime(DateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    if (!(value > -1e9 && value < 1e9)) {
        throw EConvertError("Invalid date value");
    }
    // The time of day is the fraction's magnitude, also for dates before 1899-12-30.
    double ms = std::nearbyint(std::fabs(value - std::trunc(value)) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms = kMsPerDay - 1;
    }
    auto total = static_cast<long long>(ms);
    millisecond = static_cast<int>(total % 1000);
    total /= 1000;
    second = static_cast<int>(total % 60);
    total /= 60;
    minute = static_cast<int>(total % 60);
    hour = static_cast<int>(total / 60);
}

} // namespace date

} // namespace lhp
