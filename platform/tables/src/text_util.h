#pragma once
// Small text helpers shared by the engine's sources.
#include <cstdint>
#include <optional>
#include <string_view>

namespace lhp::tables::detail {

// Without blanks at either end.
std::string_view trimBlanks(std::string_view s);
// A decimal integer with blanks around and an optional sign; nullopt otherwise.
std::optional<int64_t> readInteger(std::string_view text);
// A number with the FormatSettings decimal separator, else with '.'; nullopt otherwise (also for NaN/infinity).
std::optional<double> readNumber(std::string_view text);
// The number of a BCD value (decimal text with '.', as the codec stores it).
double decimalOf(std::string_view text);

} // namespace lhp::tables::detail
