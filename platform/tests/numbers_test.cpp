/*
 * Tests the platform's number and date helpers. A global decimal separator, which a scoped
 * override can replace, drives strict float parsing and general or fixed formatting. Rounding and
 * truncation throw EInvalidOp when the result cannot be represented. Dates are serial day numbers
 * counted from 1899-12-30, and the file also checks error messages, the exception class hierarchy
 * and an overflow-checked 32-bit multiply. Parsing is checked against fixed grammar cases and then
 * against std::from_chars, the correctly rounded reference, on thousands of random texts.
 */
#include "platform/errors.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <limits>

using namespace lhp;

// The default global separator is ',', and leaving the override's scope must bring it back for
// both parsing and formatting.
TEST(FormatSettings, DefaultCommaAndScopedOverride)
{
    EXPECT_EQ(FormatSettings::global().decimalSeparator, ',');
    {
        // The override lasts only as long as this object; its destructor restores ',' before the
        // checks after the block run.
        FormatSettingsOverride dot('.');
        EXPECT_EQ(FormatSettings::global().decimalSeparator, '.');
        EXPECT_EQ(num::formatFloat(1.5), "1.5");
        // Parsing and formatting without a separator argument read the global setting, so under
        // '.' the comma text "1,5" is rejected rather than read.
        EXPECT_EQ(num::parseFloat("1.5"), 1.5);
        EXPECT_EQ(num::parseFloat("1,5"), std::nullopt);
    }
    EXPECT_EQ(FormatSettings::global().decimalSeparator, ',');
    // formatFloat also sees the restored comma, so the restore reaches the formatter and not just
    // the setting.
    EXPECT_EQ(num::formatFloat(1.5), "1,5");
}

TEST(ParseFloat, Grammar)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The grammar: only spaces may surround the number (a tab is rejected). At most one sign is
    // allowed. Digits may be missing on one side of the separator but not on both. An exponent
    // needs digits and may not be separated by a space. Underflow gives a zero that keeps its
    // sign, while overflow (1e400), hex, inf, nan and the other separator give no value.
    const Case cases[] = {
        {"1,5", 1.5},       {"  -1,5  ", -1.5}, {"+2", 2.0},         {"1,", 1.0},        {",5", 0.5},
        {"1E3", 1000.0},    {"1,5e-2", 0.015},  {"-2,5E+1", -25.0},  {"007", 7.0},       {"0", 0.0},
        {"1e-400", 0.0},    {"-1e-400", -0.0},  {"", {}},            {"   ", {}},         {",", {}},
        {"-", {}},          {"1.5", {}},        {"1,2,3", {}},       {"1 000", {}},      {"1e", {}},
        {"1e+", {}},        {"0x10", {}},       {"inf", {}},         {"nan", {}},        {"1e400", {}},
        {"\t1", {}},        {"1,5x", {}},       {"--1", {}},         {"E5", {}},         {"1,5 e3", {}},
    };
    for (const auto& c : cases) {
        const auto got = num::parseFloat(c.text, ',');
        // ASSERT stops at the first mismatch in presence, so *c.value below is only read when an
        // expected value exists.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(*got, *c.value) << c.text;
            // -0.0 == 0.0 compares true, so only signbit tells whether "-1e-400" kept its sign.
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << c.text;
        }
    }
    EXPECT_EQ(num::parseFloat("1.5", '.'), 1.5);
    EXPECT_EQ(num::parseFloat("1,5", '.'), std::nullopt);
    EXPECT_EQ(num::parseFloat("0,1", ','), 0.1); // correctly rounded, like the literal
    // Long texts (beyond the small buffer) are read whole.
    EXPECT_EQ(num::parseFloat(std::string(100, '0') + "1,25", ','), 1.25);
}

TEST(FormatFloat, GeneralTextUnderBothSeparators)
{
    struct Case {
        double value;
        const char* comma;
        const char* dot;
    };
    // General format keeps at most 15 significant digits and uses plain notation when 1e-5 <= |x|
    // < 1e15 after rounding; otherwise it uses 'E' with no '+' and no padded exponent. Rounding to
    // 15 digits hides 0.1 + 0.2's binary error, and 2/3*1e5 shows 5 + 10 digits. -0.0 prints as
    // "0", and the non-finite values print in capitals.
    const Case cases[] = {
        {1.5, "1,5", "1.5"},
        {0.1, "0,1", "0.1"},
        {0.1 + 0.2, "0,3", "0.3"},
        {1e15, "1E15", "1E15"},
        {1.5e-7, "1,5E-7", "1.5E-7"},
        {-2.5, "-2,5", "-2.5"},
        {0.0, "0", "0"},
        {-0.0, "0", "0"},
        {100.0, "100", "100"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {999999999999999.9, "1E15", "1E15"},  // rounds to 15 digits first
        {1e-5, "0,00001", "0.00001"},
        {9.99e-6, "9,99E-6", "9.99E-6"},
        {1e20, "1E20", "1E20"},
        {-1.25e100, "-1,25E100", "-1.25E100"},
        {1.0 / 3.0, "0,333333333333333", "0.333333333333333"},
        {2.0 / 3.0 * 1e5, "66666,6666666667", "66666.6666666667"},
        {std::numeric_limits<double>::infinity(), "INF", "INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const auto& c : cases) {
        // The streamed message names the expected text, so a failure shows which case broke.
        EXPECT_EQ(num::formatFloat(c.value, ','), c.comma) << c.comma;
        EXPECT_EQ(num::formatFloat(c.value, '.'), c.dot) << c.dot;
    }
}

// formatFixed takes value, field width, decimals and separator. It pads on the left to the width,
// rounds the exact binary value, and never truncates a text longer than the width.
TEST(FormatFixed, PrintfLikeFieldWithSeparator)
{
    EXPECT_EQ(num::formatFixed(3.14159, 8, 2, ','), "    3,14");
    EXPECT_EQ(num::formatFixed(3.14159, 8, 2, '.'), "    3.14");
    EXPECT_EQ(num::formatFixed(-3.14159, 1, 3, ','), "-3,142");
    EXPECT_EQ(num::formatFixed(2.5, 0, 0, ','), "2");       // ties to even on the exact binary value
    EXPECT_EQ(num::formatFixed(0.125, 0, 2, ','), "0,12");  // 0.125 is exact: tie, even
    EXPECT_EQ(num::formatFixed(0.135, 0, 2, ','), "0,14");  // 0.135 is slightly above in binary
    EXPECT_EQ(num::formatFixed(1.0, -6, 1, ','), "1,0   "); // negative width left-aligns
    // A negative decimals count falls back to six places, as printf's default does.
    EXPECT_EQ(num::formatFixed(1.0, 0, -1, ','), "1,000000");
    // 1e300 prints in full: 301 integer digits, the separator and 2 decimals give 304 characters.
    EXPECT_EQ(num::formatFixed(1e300, 0, 2, ',').size(), 304u);
}

TEST(Rounding, HalfToEvenAndCheckedConversions)
{
    // Exact halves go to the even neighbour on both signs (-0.5 gives 0), and the int32 limits
    // themselves convert exactly.
    const std::pair<double, int32_t> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {2.4999, 2}, {2.5001, 3},
        {2147483647.0, 2147483647}, {-2147483648.0, -2147483647 - 1}, {2147483647.4, 2147483647},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(num::roundHalfEven(in), out) << in;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Besides the non-finite values, inputs whose rounded result leaves int32 throw: 2147483647.5
    // is a tie that rounds to the even 2147483648, and -2147483648.6 rounds to -2147483649.
    for (double bad : {nan, inf, -inf, 3e9, 2147483647.5, -2147483648.6}) {
        EXPECT_THROW(num::roundHalfEven(bad), EInvalidOp) << bad;
    }
    // 4.5e15 is below 2^52, where doubles are 0.5 apart, so 4.5e15 + 0.5 is an exact tie; it
    // rounds to the even 4500000000000000.
    EXPECT_EQ(num::roundHalfEven64(4.5e15 + 0.5), 4500000000000000);
    // 9.3e18 is above the int64 maximum of about 9.22e18.
    EXPECT_THROW(num::roundHalfEven64(9.3e18), EInvalidOp);
    EXPECT_THROW(num::roundHalfEven64(nan), EInvalidOp);

    // Truncation goes toward zero, so -2.9 gives -2, and a fraction above the maximum still fits.
    EXPECT_EQ(num::truncToInt32(-2.9), -2);
    EXPECT_EQ(num::truncToInt32(2147483647.9), 2147483647);
    EXPECT_THROW(num::truncToInt32(2147483648.0), EInvalidOp);
    EXPECT_THROW(num::truncToInt32(nan), EInvalidOp);
    // -2^63 is an exact double and the int64 minimum, so it converts; +2^63 is one past the
    // maximum and throws.
    EXPECT_EQ(num::truncToInt64(-9.223372036854775808e18), std::numeric_limits<int64_t>::min());
    EXPECT_THROW(num::truncToInt64(9.223372036854775808e18), EInvalidOp);
    EXPECT_THROW(num::truncToInt64(-inf), EInvalidOp);
}

TEST(DateTimeValue, EncodeDecode)
{
    struct Case {
        int y, m, d;
        double serial;
    };
    // Serial 0 is 1899-12-30, so 1900-01-01 is 2 and earlier days are negative; the cases span
    // years 1 to 9999 and a leap day.
    const Case cases[] = {
        {1899, 12, 30, 0.0}, {1899, 12, 29, -1.0}, {1900, 1, 1, 2.0},     {2000, 1, 1, 36526.0},
        {2000, 2, 29, 36585.0}, {2024, 3, 1, 45352.0}, {1, 1, 1, -693593.0}, {9999, 12, 31, 2958465.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date::encodeDate(c.y, c.m, c.d), c.serial);
        int y = 0, m = 0, d = 0;
        // Before the epoch the time runs away from zero: -1.75 is 1899-12-29 18:00.
        date::decodeDate(c.serial < 0 ? c.serial - 0.75 : c.serial + 0.75, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
    // Impossible dates throw EConvertError: Feb 29 in a common year, month 13, and year 0.
    EXPECT_THROW(date::encodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(date::encodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(date::encodeDate(0, 1, 1), EConvertError);

    // The time is the fraction of a day, so 6:00 is 0.25.
    EXPECT_DOUBLE_EQ(date::encodeTime(6, 0, 0, 0), 0.25);
    int h = 0, mi = 0, s = 0, ms = 0;
    // decodeTime ignores the whole-day part and reads only the fraction added to day 36526.
    date::decodeTime(36526.0 + date::encodeTime(13, 45, 30, 250), h, mi, s, ms);
    EXPECT_EQ(std::tie(h, mi, s, ms), std::make_tuple(13, 45, 30, 250));
    date::decodeTime(-1.25, h, mi, s, ms); // before the epoch the fraction's magnitude is the time
    EXPECT_EQ(std::tie(h, mi, s, ms), std::make_tuple(6, 0, 0, 0));
    EXPECT_THROW(date::encodeTime(24, 0, 0, 0), EConvertError);
    // A NaN serial has no time to decode and throws rather than giving garbage fields.
    EXPECT_THROW(date::decodeTime(std::numeric_limits<double>::quiet_NaN(), h, mi, s, ms), EConvertError);
}

TEST(Errors, MessagesAndHierarchy)
{
    // what() appends the offending index in parentheses.
    EXPECT_STREQ(EListError::indexOutOfBounds(5).what(), "List index out of bounds (5)");
    EXPECT_EQ(EReadError::invalidPropertyValue().message(), "Invalid property value");
    EXPECT_EQ(EReadError::streamReadError().message(), "Stream read error");
    // Catching through the EFrameworkError base shows that SyntaxExcept derives from it and keeps
    // both its message and Position.
    try {
        throw SyntaxExcept("Chybi zavorka", 7);
    } catch (const EFrameworkError& e) {
        EXPECT_EQ(e.message(), "Chybi zavorka");
        EXPECT_EQ(dynamic_cast<const SyntaxExcept&>(e).Position, 7);
    }
    // EBadStreamName is caught as its base EBadStream.
    EXPECT_THROW(throw EBadStreamName("x"), EBadStream);
    static_assert(std::is_base_of_v<std::exception, EFrameworkError>);
    static_assert(std::is_nothrow_destructible_v<EFCreateError>);
}

TEST(ParseFloat, AgreesWithCorrectlyRoundedReadingOnRandomTexts)
{
    // Exact fast path and general path must both give the correctly rounded value that std::from_chars gives.
    std::mt19937_64 rng(20240301);
    std::uniform_int_distribution<int> digitCount(1, 24);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int n = 0; n < 20000; ++n) {
        std::string intPart, fracPart;
        // Halving the 1..24 draw gives 0..12 digits per part, so either part may be empty; when
        // both are empty the integer part becomes "0".
        for (int k = digitCount(rng) / 2; k > 0; --k) {
            intPart.push_back(static_cast<char>('0' + digit(rng)));
        }
        for (int k = digitCount(rng) / 2; k > 0; --k) {
            fracPart.push_back(static_cast<char>('0' + digit(rng)));
        }
        if (intPart.empty() && fracPart.empty()) {
            intPart = "0";
        }
        // The reference text uses '.' and 'e', the forms std::from_chars reads.
        std::string dotted = intPart + (fracPart.empty() ? "" : "." + fracPart);
        if (coin(rng) == 0) {
            dotted += "e" + std::to_string(exponent(rng));
        }
        // A text made only of a fraction gets a leading "0" so it starts with a digit.
        if (dotted[0] == '.') {
            dotted.insert(0, "0");
        }
        double expected = 0;
        // The result is not checked: up to 24 digits with exponents of ±30 stay within double
        // range.
        std::from_chars(dotted.data(), dotted.data() + dotted.size(), expected);
        std::string comma = dotted;
        // The exponent uses 'e', so the text has at most one '.', and swapping it gives the comma
        // form.
        if (auto p = comma.find('.'); p != std::string::npos) {
            comma[p] = ',';
        }
        ASSERT_EQ(num::parseFloat(comma, ','), expected) << comma;
        // The '-' prefix checks negation and the '.' separator in the same parse.
        ASSERT_EQ(num::parseFloat("-" + dotted, '.'), -expected) << dotted;
    }
    // Shortest texts of random doubles read back to the same double.
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int n = 0; n < 20000; ++n) {
        // Multiplying by 10^±30 spreads the values over roughly 1e-30 to 1e36.
        const double v = any(rng) * std::pow(10.0, exponent(rng));
        char buf[64];
        // std::to_chars without a format gives the shortest text that reads back to v, sometimes
        // in exponent form.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(num::parseFloat(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), '.'), v);
    }
}

// mulInt32 either returns the exact product or throws EIntOverflow.
TEST(MulInt32, ProductsAtTheEdgesOfTheRange)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // 46340² = 2147395600 fits and 46341² = 2147488281 does not. -65536 * 32768 is exactly -2^31
    // and fits, but 65536 * 32768 and kMin * -1 would be +2^31 and overflow.
    const struct {
        int32_t a, b;
        bool fits;
        int32_t product;
    } cases[] = {
        {46340, 46340, true, 2147395600}, {46341, 46341, false, 0}, {kMax, 1, true, kMax}, {kMax, -1, true, -kMax},
        {kMin, 1, true, kMin},            {kMin, -1, false, 0},     {-65536, 32768, true, kMin},
        {65536, 32768, false, 0},         {0, kMin, true, 0},       {-3, 7, true, -21},
    };
    for (const auto& c : cases) {
        if (c.fits) {
            EXPECT_EQ(num::mulInt32(c.a, c.b), c.product) << c.a << " * " << c.b;
        } else {
            EXPECT_THROW(num::mulInt32(c.a, c.b), EIntOverflow) << c.a << " * " << c.b;
        }
    }
}
