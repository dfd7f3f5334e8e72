#pragma once
// Several marks of one element read in a single pass over its mark list: the computations ask for a handful of
// marks per row, and finding each by name on its own walks the list every time.
#include <array>
#include <initializer_list>
#include <string_view>

#include "forest_base/ELesObec.h"

namespace lhp::forest {

// The colours of the marks of up to eight properties, as BarvaProperty reads each (the first mark of that name;
// cl3DLight where there is none or the element keeps no marks). Unlike BarvaProperty it leaves the list's current
// mark where it was.
std::array<TColor, 8> barvyZnacek(TObecnyLesniPrvek& prvek, std::initializer_list<std::string_view> vlastnosti);

} // namespace lhp::forest
