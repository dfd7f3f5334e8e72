/*
 * Splits and checks stand names and tests membership in lists. SplitStandName cuts a name into
 * odd, dil, por and psk. CheckStandName applies it, returns the message for the first broken rule,
 * or returns empty and normalizes psk. The list tests compare whole items, separated by commas or
 * by blanks.
 */
#include "codelists_model/LesCisOr.h"

#include "codelists/mat1.h"
#include "codelists/vrattab.h"
#include "platform/cz.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lhp::LesCisOr {

using namespace lhp::literals;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Runs of blanks leave no empty items: "12A1  3B " gives "12A1" and "3B".
std::vector<std::string_view> blankSeparated(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = std::min(text.find(' ', from), text.size());
        if (end > from) parts.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

} // namespace

// Blanks are removed from the list but not from code, so "1A, 2B" holds "2B". An empty or
// all-blank list holds nothing, while the empty middle item of "1,,2" matches an empty code.
bool IsInCommaList(std::string_view list, std::string_view code)
{
    std::string compact;
    compact.reserve(list.size());
    for (const char c : list) {
        if (c != ' ')
            compact.push_back(c);
    }
    if (compact.empty())
        return false;
    std::string_view rest = compact;
    for (;;) {
        const auto comma = rest.find(',');
        if (rest.substr(0, comma) == code)
            return true;
        if (comma == std::string_view::npos)
            return false;
        rest.remove_prefix(comma + 1);
    }
}

int32_t RegenerationPercent(int32_t age, int32_t rotation, int32_t regenerationPeriod)
{
    return vrattab::RegenFellingPercent(age, rotation, regenerationPeriod);
}

// Leading digits form odd and the next character is dil. After that, a digit starts psk, and
// anything else is por with the rest as psk: "12A3" gives odd 12, dil A, psk 3, and "12Ab4" gives
// odd 12, dil A, por b, psk 4.
StandName SplitStandName(std::string_view name)
{
    StandName parts;
    std::size_t i = 0;
    while (i < name.size() && isDigit(name[i])) ++i;
    parts.odd = name.substr(0, i);
    if (i < name.size()) parts.dil = name.substr(i++, 1);
    if (i < name.size()) {
        if (isDigit(name[i])) {
            parts.psk = name.substr(i);
        } else {
            parts.por = name.substr(i, 1);
            parts.psk = name.substr(i + 1);
        }
    }
    return parts;
}

// Rules are checked in order. A present psk must normalize to three characters: a blank or digit,
// then a digit, then a blank or lower-case letter.
std::string CheckStandName(std::string_view name, StandName& parts)
{
    parts = SplitStandName(name);
    const std::string quoted = "\"" + std::string(name) + "\"";
    const std::string standOrGroup = "Jmeno porostu nebo porostni skupiny " + quoted;
    if (parts.odd.empty()) return standOrGroup + std::string(" musí obsahovat císlo oddělení."_cz);
    if (parts.dil.empty()) return standOrGroup + std::string(" musí obsahovat označení dílce."_cz);
    if (parts.dil[0] >= 'a' && parts.dil[0] <= 'z')
        return standOrGroup + std::string(" musí být označení dílce velkým písmenem."_cz);
    if (parts.por.empty() && parts.psk.empty())
        return "V " + quoted + std::string(" musí být jméno porostu nebo porostni skupiny."_cz);
    if (!parts.por.empty() && !parts.psk.empty())
        return "V " + quoted + std::string(" je jméno porostu "_cz) + "\"" + parts.por + "\"" +
            std::string(" a zaroveň jméno por.skupiny \"\" Může být uvedeno buď jedno nebo druhé."_cz);
    if (!parts.psk.empty()) {
        const std::string normal = mat1::NormalizePSK(parts.psk);
        const bool valid = normal.size() == 3 && (normal[0] == ' ' || isDigit(normal[0])) && isDigit(normal[1]) &&
            (normal[2] == ' ' || (normal[2] >= 'a' && normal[2] <= 'z'));
        if (!valid)
            return "V " + quoted + std::string(" je jméno porostní skupiny  "_cz) + "\"" + parts.psk + "\"" +
                std::string(" uvedeno chybně. "_cz);
        parts.psk = normal;
    }
    return {};
}

// An empty old list gives false; duplicates in either list do not matter.
bool StandRemoved(std::string_view oldList, std::string_view newList)
{
    // Whole names are compared: a substring test would take "2A1" as still present beside "12A1".
    const std::vector<std::string_view> kept = blankSeparated(newList);
    for (const std::string_view name : blankSeparated(oldList))
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) return true;
    return false;
}

// "123" becomes twelve zeros followed by "123"; codes of 15 or more characters stay as they are.
std::string PadOwnerCode(std::string_view code)
{
    std::string out(code);
    if (out.size() < 15) out.insert(0, 15 - out.size(), '0');
    return out;
}

} // namespace lhp::LesCisOr
