/*
 * Reads the colour of each named mark in an element's property list into an array laid out like
 * the name list; cl3DLight fills any slot whose mark is missing and every slot when there is no
 * list.
 */
#include "forest/Znacky.h"

namespace lhp::forest {

std::array<TColor, NameList::kMax> barvyZnacek(TObecnyLesniPrvek& prvek, const NameList& vlastnosti)
{
    return barvyZnacek(prvek.SeznamVlastnosti(), vlastnosti);
}

std::array<TColor, NameList::kMax> barvyZnacek(TVlastnostiMN* seznam, const NameList& vlastnosti)
{
    std::array<TColor, NameList::kMax> barvy;
    barvy.fill(cl3DLight);
    if (seznam == nullptr || seznam->Items() == nullptr) return barvy;
    TElement* znacky[NameList::kMax] = {};
    seznam->FindElementsByName({seznam->PredponaName, " "}, vlastnosti, znacky, &TVlastnosti::staticClassInfo());
    for (std::size_t i = 0; i < vlastnosti.size(); ++i)
        if (znacky[i] != nullptr) barvy[i] = static_cast<TVlastnosti*>(znacky[i])->GetUklBarva();
    return barvy;
}

} // namespace lhp::forest
