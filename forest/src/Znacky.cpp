#include "forest/Znacky.h"

#include "forest_base/Vlastnosti.h"

namespace lhp::forest {

std::array<TColor, NameList::kMax> barvyZnacek(TObecnyLesniPrvek& prvek, const NameList& vlastnosti)
{
    std::array<TColor, NameList::kMax> barvy;
    barvy.fill(cl3DLight);
    TVlastnostiMN* seznam = prvek.SeznamVlastnosti();
    if (seznam == nullptr || seznam->Items() == nullptr) return barvy;
    TElement* znacky[NameList::kMax] = {};
    seznam->FindElementsByName({seznam->PredponaName, " "}, vlastnosti, znacky);
    for (std::size_t i = 0; i < vlastnosti.size(); ++i)
        if (auto* znacka = as<TVlastnosti>(znacky[i])) barvy[i] = znacka->UklBarva;
    return barvy;
}

} // namespace lhp::forest
