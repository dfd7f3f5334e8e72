#pragma once
// Several marks of one element read together: the computations ask for the same handful of marks of every row,
// and each row's mark list remembers where it found them while it stays unchanged.
#include <array>

#include "forest_base/ELesObec.h"

namespace lhp::forest {

// The colours of the marks of up to six properties, as BarvaProperty reads each (the first mark of that name;
// cl3DLight where there is none or the element keeps no marks). Unlike BarvaProperty it leaves the list's current
// mark where it was. `vlastnosti` is a static of the caller.
std::array<TColor, NameList::kMax> barvyZnacek(TObecnyLesniPrvek& prvek, const NameList& vlastnosti);
// The same of the element's mark list (none: no marks).
std::array<TColor, NameList::kMax> barvyZnacek(TVlastnostiMN* seznam, const NameList& vlastnosti);

} // namespace lhp::forest
