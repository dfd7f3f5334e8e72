#include "text_util.h"

#include "platform/numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

namespace lhp::tables::detail {

using namespace lhp::literals;

std::string systemErrorText(int error)
{
    switch (error) {
    case ENOENT: return message("soubor nebo složka neexistuje"_cz);
    case EACCES:
    case EPERM: return message("přístup odepřen"_cz);
    case EROFS: return message("disk je jen pro čtení"_cz);
    case ENOSPC: return message("na disku není dost místa"_cz);
    case EDQUOT: return message("překročena disková kvóta"_cz);
    case EEXIST: return message("soubor už existuje"_cz);
    case EIO: return message("chyba čtení nebo zápisu na disk"_cz);
    case EBUSY: return message("soubor je používán"_cz);
    case ENOTDIR: return message("část cesty není složka"_cz);
    case EISDIR: return message("je to složka"_cz);
    case EMFILE:
    case ENFILE: return message("příliš mnoho otevřených souborů"_cz);
    case ENAMETOOLONG: return message("název je příliš dlouhý"_cz);
    case ENOTEMPTY: return message("složka není prázdná"_cz);
    case EXDEV: return message("soubory leží na různých discích"_cz);
    case ENOLCK: return message("zámek nelze získat"_cz);
    default: return message("systémová chyba "_cz, std::to_string(error));
    }
}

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

std::optional<std::string> exactDecimal(std::string_view text, int decimals)
{
    const std::string_view t = trimBlanks(text);
    const char separator = FormatSettings::global().decimalSeparator;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i++] == '-';
    }
    std::string digits;
    long long point = -1; // digits before the separator
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits += t[i];
        } else if ((t[i] == separator || t[i] == '.') && point < 0) {
            point = static_cast<long long>(digits.size());
        } else {
            break;
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    if (point < 0) {
        point = static_cast<long long>(digits.size());
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool down = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            down = t[i++] == '-';
        }
        const size_t start = i;
        long long exponent = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            exponent = std::min(exponent * 10 + (t[i] - '0'), 100000LL);
        }
        if (i == start) {
            return std::nullopt;
        }
        point += down ? -exponent : exponent;
    }
    if (i != t.size()) {
        return std::nullopt;
    }
    // Beyond what a double holds, as readNumber refuses it.
    if (point > 400 && digits.find_first_not_of('0') != std::string::npos) {
        return std::nullopt;
    }
    // Digits that start past one place after the decimals round to zero.
    if (point < -(decimals + 1)) {
        digits = "0";
        point = 1;
    }
    point = std::min<long long>(point, static_cast<long long>(digits.size()) + 400);
    std::string whole;
    std::string fraction;
    if (point <= 0) {
        fraction = std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= static_cast<long long>(digits.size())) {
        whole = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<size_t>(point));
        fraction = digits.substr(static_cast<size_t>(point));
    }
    const size_t places = static_cast<size_t>(decimals);
    if (fraction.size() > places) {
        const std::string rest = fraction.substr(places);
        fraction.resize(places);
        bool up = rest[0] > '5';
        if (rest[0] == '5') {
            const bool beyondHalf = rest.find_first_not_of('0', 1) != std::string::npos;
            const char last = !fraction.empty() ? fraction.back() : (!whole.empty() ? whole.back() : '0');
            up = beyondHalf || (last - '0') % 2 == 1;
        }
        if (up) {
            std::string all = whole + fraction;
            size_t k = all.size();
            while (k > 0 && all[k - 1] == '9') {
                all[--k] = '0';
            }
            if (k == 0) {
                all.insert(all.begin(), '1');
            } else {
                ++all[k - 1];
            }
            whole = all.substr(0, all.size() - places);
            fraction = all.substr(all.size() - places);
        }
    }
    fraction.resize(places, '0');
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty()) {
        whole = "0";
    }
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += whole;
    if (places > 0) {
        out += '.';
        out += fraction;
    }
    return out;
}

namespace {

struct DecimalParts {
    bool negative = false;
    std::string_view whole;    // without leading zeros
    std::string_view fraction; // without trailing zeros
};

DecimalParts decimalParts(std::string_view text)
{
    DecimalParts p;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        p.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    p.whole = text.substr(0, point);
    p.fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    p.whole.remove_prefix(std::min(p.whole.find_first_not_of('0'), p.whole.size()));
    p.fraction.remove_suffix(p.fraction.size() - std::min(p.fraction.find_last_not_of('0') + 1, p.fraction.size()));
    if (p.whole.empty() && p.fraction.empty()) {
        p.negative = false;
    }
    return p;
}

} // namespace

int compareDecimal(std::string_view a, std::string_view b)
{
    const DecimalParts x = decimalParts(a);
    const DecimalParts y = decimalParts(b);
    if (x.negative != y.negative) {
        return x.negative ? -1 : 1;
    }
    int c = 0;
    if (x.whole.size() != y.whole.size()) {
        c = x.whole.size() < y.whole.size() ? -1 : 1;
    } else if (const int w = x.whole.compare(y.whole); w != 0) {
        c = w < 0 ? -1 : 1;
    } else if (const int f = x.fraction.compare(y.fraction); f != 0) {
        c = f < 0 ? -1 : 1;
    }
    return x.negative ? -c : c;
}

std::string shownDecimal(std::string_view text)
{
    std::string out(text);
    if (const size_t point = out.find('.'); point != std::string::npos) {
        out.erase(std::max(out.find_last_not_of('0') + 1, point));
        if (out.size() == point + 1) {
            out.pop_back();
        } else {
            out[point] = FormatSettings::global().decimalSeparator;
        }
    }
    return out;
}

} // namespace lhp::tables::detail
