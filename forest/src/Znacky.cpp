#include "forest/Znacky.h"

#include "forest_base/Vlastnosti.h"

namespace lhp::forest {

std::array<TColor, 8> barvyZnacek(TObecnyLesniPrvek& prvek, std::initializer_list<std::string_view> vlastnosti)
{
    std::array<TColor, 8> barvy;
    barvy.fill(cl3DLight);
    TVlastnostiMN* seznam = prvek.SeznamVlastnosti();
    if (seznam == nullptr || seznam->Items() == nullptr) return barvy;
    std::size_t i = 0;
    for (std::string_view v : vlastnosti) {
        if (i == barvy.size()) break;
        if (auto* znacka = as<TVlastnosti>(seznam->FindElementByNameParts({seznam->PredponaName, " ", v})))
            barvy[i] = znacka->UklBarva;
        ++i;
    }
    return barvy;
}

} // namespace lhp::forest
