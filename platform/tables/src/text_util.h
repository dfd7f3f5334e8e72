#pragma once
// Small text helpers shared by the engine's sources.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cz.h"

namespace lhp::tables::detail {

// A message joined from CP1250 pieces; the Czech pieces are _cz literals (string views).
template <class... Pieces>
std::string message(const Pieces&... pieces)
{
    std::string out;
    (out.append(std::string_view(pieces)), ...);
    return out;
}

// What the system error `error` (an errno value) means, in Czech.
std::string systemErrorText(int error);

// Without blanks at either end.
std::string_view trimBlanks(std::string_view s);
// A decimal integer with blanks around and an optional sign; nullopt otherwise.
std::optional<int64_t> readInteger(std::string_view text);
// A number with the FormatSettings decimal separator, else with '.'; nullopt otherwise (also for NaN/infinity).
std::optional<double> readNumber(std::string_view text);
// The number of a BCD value (decimal text with '.', as the codec stores it).
double decimalOf(std::string_view text);
// A number's exact decimal text as the codec stores BCD values: '.', exactly `decimals` places (rounded half
// to even when the text has more), no sign on zero. Takes what readNumber takes; nullopt otherwise.
std::optional<std::string> exactDecimal(std::string_view text, int decimals);
// <0, 0, >0 as BCD text a is below, equal to or above b, exactly (texts of the codec's form; the places
// after the '.' may differ in number).
int compareDecimal(std::string_view a, std::string_view b);
// A stored BCD text as the user reads it: the FormatSettings separator, no trailing zeros after it.
std::string shownDecimal(std::string_view text);

} // namespace lhp::tables::detail
