#pragma once
// Number reading and formatting with a configurable decimal separator; never the global C locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lhp {

struct FormatSettings {
    char decimalSeparator = ',';

    static FormatSettings& global();
};

// Overrides the global settings for a scope (tests).
class FormatSettingsOverride {
public:
    explicit FormatSettingsOverride(char decimalSeparator);
    ~FormatSettingsOverride();
    FormatSettingsOverride(const FormatSettingsOverride&) = delete;
    FormatSettingsOverride& operator=(const FormatSettingsOverride&) = delete;

private:
    FormatSettings saved_;
};

namespace num {

// Blanks around allowed, optional sign, digits with at most one `decimalSeparator`, optional exponent.
// No thousands separators, hex, inf or nan. nullopt when the text is not a number.
std::optional<double> parseFloat(std::string_view text, char decimalSeparator);
inline std::optional<double> parseFloat(std::string_view text)
{
    return parseFloat(text, FormatSettings::global().decimalSeparator);
}

// General float text: shortest with at most 15 significant digits; fixed for 1e-5 <= |x| < 1e15,
// otherwise mantissa "E" exponent ("1E20", "1,5E-7"); "0" for zero.
std::string formatFloat(double value, char decimalSeparator);
inline std::string formatFloat(double value) { return formatFloat(value, FormatSettings::global().decimalSeparator); }

// Fixed notation with `decimals` places, left-padded with blanks to `width` ("%*.*f").
std::string formatFixed(double value, int width, int decimals, char decimalSeparator);
inline std::string formatFixed(double value, int width, int decimals)
{
    return formatFixed(value, width, decimals, FormatSettings::global().decimalSeparator);
}

// Half to even (2.5 -> 2, 3.5 -> 4). NaN or out of range raises EInvalidOp.
int32_t roundHalfEven(double value);
int64_t roundHalfEven64(double value);
int64_t truncToInt64(double value);
int32_t truncToInt32(double value);

// The product of two 32-bit integers where the arithmetic is 32-bit by definition; a product outside the range
// raises EIntOverflow instead of wrapping.
int32_t mulInt32(int32_t a, int32_t b);

} // namespace num

// Dates: days since 1899-12-30, the time of day as the fraction.
using DateTime = double;
namespace date {
DateTime encodeDate(int year, int month, int day);   // raises EConvertError on an invalid date
DateTime encodeTime(int hour, int minute, int second, int millisecond);
void decodeDate(DateTime value, int& year, int& month, int& day);
void decodeTime(DateTime value, int& hour, int& minute, int& second, int& millisecond);
} // namespace date

} // namespace lhp
