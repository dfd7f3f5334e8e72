#include "text_util.h"

#include "platform/numbers.h"

#include <charconv>
#include <cmath>

namespace lhp::tables::detail {

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

std::optional<int64_t> readInteger(std::string_view text)
{
    std::string_view t = trimBlanks(text);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    int64_t out = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        return std::nullopt;
    }
    return out;
}

std::optional<double> readNumber(std::string_view text)
{
    std::optional<double> d = num::parseFloat(text);
    if (!d && FormatSettings::global().decimalSeparator != '.') {
        d = num::parseFloat(text, '.');
    }
    if (d && !std::isfinite(*d)) {
        return std::nullopt;
    }
    return d;
}

double decimalOf(std::string_view text)
{
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

} // namespace lhp::tables::detail
