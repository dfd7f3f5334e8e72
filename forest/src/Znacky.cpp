#include "forest/Znacky.h"

#include <string>
#include <vector>

#include "forest_base/Vlastnosti.h"
#include "platform/text.h"

namespace lhp::forest {

std::array<TColor, 8> barvyZnacek(TObecnyLesniPrvek& prvek, std::initializer_list<std::string_view> vlastnosti)
{
    std::array<TColor, 8> barvy;
    barvy.fill(cl3DLight);
    TVlastnostiMN* seznam = prvek.SeznamVlastnosti();
    if (seznam == nullptr || seznam->Items() == nullptr) return barvy;
    std::vector<std::string> jmena;
    for (std::string_view v : vlastnosti) jmena.push_back(seznam->PredponaName + " " + text::toUpperAscii(v));
    std::array<bool, 8> nalezene{};
    std::size_t zbyva = jmena.size();
    for (TElement* e : *seznam->Items()) {
        if (e == nullptr) continue;
        const std::string jmeno = e->GetName();
        for (std::size_t i = 0; i < jmena.size(); ++i) {
            if (nalezene[i] || jmeno.size() != jmena[i].size() || !text::sameText(jmeno, jmena[i])) continue;
            nalezene[i] = true;
            --zbyva;
            if (auto* znacka = as<TVlastnosti>(e)) barvy[i] = znacka->UklBarva;
        }
        if (zbyva == 0) break;
    }
    return barvy;
}

} // namespace lhp::forest
