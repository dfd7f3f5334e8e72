#pragma once
// Internal: the few U_string routines that the element model uses, until the foundation's
// U_string lands; then these forward to it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numbers.h"

namespace lhp::detail {

// ValInt with its stop position: `whole` is true when the text was read to its end with at least one digit.
inline int32_t valIntWhole(std::string_view s, bool& whole)
{
    whole = false;
    if (s.empty()) return 0;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    int64_t value = 0;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= base) break;
        const int64_t next = value * base + d;
        if (next > (negative ? 2147483648LL : 2147483647LL)) break;
        value = next;
        digits = true;
    }
    if (i == s.size() && digits) {
        whole = true;
        return static_cast<int32_t>(negative ? -value : value);
    }
    return static_cast<int32_t>(value > 2147483647LL ? 0 : value);
}

inline int32_t valInt(std::string_view s)
{
    bool whole;
    return valIntWhole(s, whole);
}

inline double strToFloatAny(std::string_view s)
{
    std::string t(s.substr(0, 63));
    if (auto v = num::parseFloat(t)) return *v;
    const auto p = t.find_first_of(".,");
    if (p == std::string::npos) return 0;
    t[p] = t[p] == '.' ? ',' : '.';
    if (auto v = num::parseFloat(t)) return *v;
    return 0;
}

inline bool textToBool(std::string_view s) { return !s.empty() && (s[0] == 'T' || s[0] == 't'); }

inline std::string trimSpaces(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\0')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
    return std::string(s.substr(b, e - b));
}

// NextTrimmedToken: 1-based positions; delimiter 0 at the end (next position = length + 2).
inline std::string nextTrimmedToken(std::string_view text, std::string_view delimiters, int start, int& next,
                                    char& delimiter)
{
    delimiter = 0;
    if (text.empty()) {
        next = start;
        return {};
    }
    const int n = static_cast<int>(text.size());
    int i = start < 1 ? 1 : start;
    for (; i <= n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>(i - 1)]);
        if (c >= 32 && c <= 127 && delimiters.find(static_cast<char>(c)) != std::string_view::npos) {
            delimiter = static_cast<char>(c);
            break;
        }
    }
    const int from = start < 1 ? 1 : start;
    std::string token = from <= n ? trimSpaces(text.substr(static_cast<std::size_t>(from - 1),
                                                           static_cast<std::size_t>(i - from)))
                                  : std::string();
    next = delimiter ? i + 1 : n + 2;
    return token;
}

} // namespace lhp::detail
