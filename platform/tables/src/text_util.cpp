#include "text_util.h"

#include "platform/numbers.h"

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

} // namespace lhp::tables::detail
