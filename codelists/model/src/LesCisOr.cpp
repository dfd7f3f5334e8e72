#include "codelists_model/LesCisOr.h"

#include "codelists/vrattab.h"

#include <string>

namespace lhp::LesCisOr {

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

} // namespace lhp::LesCisOr
