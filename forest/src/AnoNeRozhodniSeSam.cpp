// The text forms of the print switch of a known forest unit.
#include "forest/AnoNeRozhodniSeSam.h"

#include "platform/text.h"

namespace lhp {

std::string AnoNeRozhodniSeSamNaText(TAnoNeRozhodniSeSam value)
{
    switch (value) {
    case TAnoNeRozhodniSeSam::Ano: return "tisknout";
    case TAnoNeRozhodniSeSam::Ne: return "netisknout";
    case TAnoNeRozhodniSeSam::RozhodniSeSam: break;
    }
    return "podle dat";
}

TAnoNeRozhodniSeSam TextNaAnoNeRozhodniSeSam(std::string_view text)
{
    const std::string t = text::toLowerAscii(text);
    if (t == "netisknout") return TAnoNeRozhodniSeSam::Ne;
    if (t == "tisknout") return TAnoNeRozhodniSeSam::Ano;
    return TAnoNeRozhodniSeSam::RozhodniSeSam;
}

} // namespace lhp
