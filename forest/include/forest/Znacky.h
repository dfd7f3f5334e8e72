#pragma once
// Several marks of one element read together: the computations ask for the same handful of marks of every row,
// and each row's mark list remembers where it found them while it stays unchanged.
#include <algorithm>
#include <array>
#include <cstdint>

#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"

namespace lhp::forest {

// The colours of the marks of up to six properties, as BarvaProperty reads each (the first mark of that name;
// cl3DLight where there is none or the element keeps no marks). Unlike BarvaProperty it leaves the list's current
// mark where it was. `vlastnosti` is a static of the caller.
std::array<TColor, NameList::kMax> barvyZnacek(TObecnyLesniPrvek& prvek, const NameList& vlastnosti);
// The same of the element's mark list (none: no marks).
std::array<TColor, NameList::kMax> barvyZnacek(TVlastnostiMN* seznam, const NameList& vlastnosti);

// What barvyZnacek read of one element's mark list for one name list of N names, kept with the element: the marks
// of every row are scattered over the heap, and reading them again for each recomputation of a storey cost more
// than the arithmetic. Read again when any mark list may answer otherwise (TVlastnostiMN::StavZnacek) or the
// element took another mark list.
template <std::size_t N> class BarvyZnacekRadku {
    static_assert(N <= NameList::kMax);

public:
    // The colours of `vlastnosti` (a static of the caller, of N names) of the marks of `prvek`, the element that
    // keeps this; none where it keeps no mark list (SeznamVlastnosti).
    const std::array<TColor, N>* barvy(TObecnyLesniPrvek& prvek, const NameList& vlastnosti)
    {
        const ObjectHandle seznam = prvek.VlastnostiMN.handle();
        if (seznam != 0 && seznam == seznam_ && jmena_ == vlastnosti.id() && stav_ == TVlastnostiMN::StavZnacek())
            return &barvy_;
        // The state before the reading: were the reading to change a mark, the next question reads again.
        const uint64_t stav = TVlastnostiMN::StavZnacek();
        TVlastnostiMN* list = prvek.SeznamVlastnosti();
        if (list == nullptr) {
            seznam_ = 0;
            return nullptr;
        }
        const auto precteno = barvyZnacek(list, vlastnosti);
        std::copy(precteno.begin(), precteno.begin() + N, barvy_.begin());
        seznam_ = prvek.VlastnostiMN.handle();
        jmena_ = vlastnosti.id();
        stav_ = stav;
        return &barvy_;
    }

private:
    uint64_t stav_ = 0;
    ObjectHandle seznam_ = 0;  // 0: nothing kept
    uint32_t jmena_ = 0;
    std::array<TColor, N> barvy_{};
};

} // namespace lhp::forest
