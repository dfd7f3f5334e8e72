/*
 * Converts numbers and dates. It parses and formats floating-point text with a chosen decimal
 * separator, rounds and truncates to integers with range checks, and multiplies int32 values with
 * an overflow check. DateTime counts days from 1899-12-30 and holds the time as the fraction of a
 * day. FormatSettings::global holds the process-wide settings, and FormatSettingsOverride changes
 * the decimal separator for its lifetime. Failures raise EInvalidOp, EIntOverflow or
 * EConvertError, except parseFloat, which returns nullopt.
 */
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

// saved_ copies all the settings, so the destructor also undoes any other change made during the
// scope.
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
    // Only the sign of the result is used. Example: "1e400" gives 1 + 400 = 401, which counts as
    // an overflow. "0.001e-400" gives -2 - 400 = -402, which counts as an underflow.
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
            // The cap keeps the exponent from overflowing while staying far beyond any double's
            // range.
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (buf[i] - '0');
            }
            ++i;
        }
        if (neg) {
            exponent = -exponent;
        }
    }
    // A mantissa of all zeros has no significant digit and gives a result of at most 0, so it
    // reads as an underflow.
    return (intDigits > 0 ? intDigits : -leadingFracZeros) + exponent;
}

} // namespace

// Trims only spaces. The grammar is an optional sign, digits, an optional separator with digits,
// and an optional E or e with an optional sign and at least one digit. At least one mantissa digit
// is required, so "5." and ".5" pass while "." fails. Only the given separator is accepted, so '.'
// fails when it is ','.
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
    // One pass checks the grammar and notes where the parts lie.
    size_t i = b;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    // The significant digits are gathered on the way for the fast path below.
    // (With more than 19 digits the mantissa wraps; it is then not used.)
    uint64_t mantissa = 0;
    const size_t intBegin = i;
    while (i < e && isDigit(text[i])) {
        mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
        ++i;
    }
    const size_t intEnd = i;
    size_t fracBegin = i;
    size_t fracEnd = i;
    if (i < e && text[i] == decimalSeparator) {
        ++i;
        fracBegin = i;
        while (i < e && isDigit(text[i])) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(text[i] - '0');
            ++i;
        }
        fracEnd = i;
    }
    if (intEnd == intBegin && fracEnd == fracBegin) {
        return std::nullopt;
    }
    long long exponent = 0;
    size_t expBegin = i;
    if (i < e && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        const size_t expDigits = i;
        while (i < e && isDigit(text[i])) {
            // The cap stops the exponent from overflowing, and 100000 still lies beyond any
            // double's range.
            if (exponent < 100000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (i == expDigits) {
            return std::nullopt;
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i != e) {
        return std::nullopt;
    }

    // Fast path (exact): a mantissa up to 2^53 and a power of ten up to 22 are both exact doubles, so one
    // multiplication or division rounds correctly.
    const size_t digits = (intEnd - intBegin) + (fracEnd - fracBegin);
    // Example: "12.5e3" gives mantissa 125, one fraction digit and exponent 3, so scale is 2 and
    // the result is 125 × 100 = 12500.
    const long long scale = exponent - static_cast<long long>(fracEnd - fracBegin);
    // Nineteen digits always fit in uint64_t, so the first test proves the mantissa did not wrap.
    // Leading zeros count as digits here.
    if (digits <= 19 && mantissa <= (uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double value = static_cast<double>(mantissa);
        value = scale >= 0 ? value * kPow10[scale] : value / kPow10[-scale];
        // "-0" gives negative zero.
        return negative ? -value : value;
    }

    // General path: the normalised text ("0" before a leading separator, "." as separator) for from_chars.
    char small[72];
    std::string large;
    char* buf = small;
    // The rebuilt text drops the sign and is at most one character longer than the trimmed input
    // (the added leading '0'), so e - b + 2 always fits. Short input uses the stack array.
    if (e - b + 2 > sizeof small) {
        large.resize(e - b + 2);
        buf = large.data();
    }
    size_t k = 0;
    // ".5" becomes "0.5". "5." becomes "5", because a separator is written only when fraction
    // digits follow.
    if (intEnd == intBegin) {
        buf[k++] = '0';
    } else {
        text.copy(buf, intEnd - intBegin, intBegin);
        k = intEnd - intBegin;
    }
    if (fracEnd > fracBegin) {
        buf[k++] = '.';
        text.copy(buf + k, fracEnd - fracBegin, fracBegin);
        k += fracEnd - fracBegin;
    }
    if (expBegin < e) {
        buf[k++] = 'e';
        size_t j = expBegin + 1;
        // A '+' after the exponent letter is dropped, while '-' is copied along with the digits.
        if (text[j] == '+') {
            ++j;
        }
        text.copy(buf + k, e - j, j);
        k += e - j;
    }
    double value = 0.0;
    const auto result = std::from_chars(buf, buf + k, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small values alike as out of range, so the
        // magnitude decides which case applies.
        if (magnitudeOf(buf, k) > 0) {
            return std::nullopt; // overflow
        }
        value = 0.0; // underflow reads as zero
    } else if (result.ec != std::errc() || result.ptr != buf + k) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Writes 15 significant digits without trailing zeros. Plain notation is used for decimal
// exponents from -5 to 14, otherwise d.dddE followed by a signed exponent with no plus sign.
// Examples: 1234.5 gives "1234" + separator + "5", 0.00012 gives "0" + separator + "00012", and
// 1e20 gives "1E20".
std::string formatFloat(double value, char decimalSeparator)
{
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    // Negative zero also equals 0.0 and prints as "0".
    if (value == 0.0) {
        return "0";
    }
    // 15 significant digits: d.dddddddddddddde+XX
    char buf[40];
    // Scientific with 14 decimals needs at most 22 characters ("-d.dddddddddddddde-XXX"), so 40 is
    // enough.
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
    // Example: exponent 3 with digits "12345" puts intLen = 4 digits before the separator.
    // Exponent 5 with digits "12" pads to "120000".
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

// The width pads but never cuts, and a negative width pads on the right. Example: (3.14159, 8, 2,
// ',') gives "    3,14".
std::string formatFixed(double value, int width, int decimals, char decimalSeparator)
{
    if (decimals < 0) {
        decimals = 6; // printf: a negative precision is taken as omitted
    }
    if (decimals > 1000) {
        decimals = 1000;
    }
    // The largest finite double needs 309 integer digits, so 330 plus the number of decimals holds
    // any sign, point and fraction.
    std::string out(330 + static_cast<size_t>(decimals), '\0');
    const auto r = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
    out.resize(static_cast<size_t>(r.ptr - out.data()));
    for (char& c : out) {
        if (c == '.') {
            c = decimalSeparator;
        }
    }
    const bool leftAlign = width < 0;
    // The negation is done in long long so that the most negative int does not overflow.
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
    // nearbyint uses the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. NaN fails the range test and throws.
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw EInvalidOp();
    }
    return static_cast<int32_t>(r);
}

int64_t roundHalfEven64(double value)
{
    const double r = std::nearbyint(value);
    // The upper bound is exclusive because 2^63 is an exact double but not an int64_t. The int32
    // bound is inclusive because 2147483647 is exact.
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

int32_t mulInt32(int32_t a, int32_t b)
{
    int32_t product = 0;
    // A GCC and Clang builtin that reports whether the exact product fits in int32_t.
    if (__builtin_mul_overflow(a, b, &product)) {
        throw EIntOverflow("Integer overflow");
    }
    return product;
}

} // namespace num

namespace date {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Counts years from March so that a leap day falls at the end of the year. Example: (1970, 1,
    // 1) gives 0.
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

// Minus the 25569 days from 1899-12-30 to 1970-01-01, so 1899-12-30 encodes as 0 and 1970-01-01 as
// 25569.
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
    // Accepts years 1 to 9999 and checks the day against the month's length, counting leap years.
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
    // Example: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    return ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay;
}

void decodeDate(DateTime value, int& year, int& month, int& day)
{
    // Also rejects NaN, because every comparison with it is false.
    if (!(value > -1e9 && value < 1e9)) {
        throw EConvertError("Invalid date value");
    }
    // Truncates toward zero, so -1.5 stands for day -1 (1899-12-29), matching how parseDateTime
    // subtracts the time before the epoch.
    civilFromDays(static_cast<long long>(std::trunc(value)) + kEpochOffset, year, month, day);
}

void decodeTime(DateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    if (!(value > -1e9 && value < 1e9)) {
        throw EConvertError("Invalid date value");
    }
    // The time of day is the fraction's magnitude, also for dates before 1899-12-30.
    double ms = std::nearbyint(std::fabs(value - std::trunc(value)) * kMsPerDay);
    // A fraction that rounds up to a full day, such as 23:59:59.9996, is clamped to 23:59:59.999
    // so that the hour stays at 23 or below.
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
