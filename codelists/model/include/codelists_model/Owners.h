#pragma once
// The owners of a forest unit with the stands that belong to them.
#include "forest_base/LesniMnozina.h"

#include <string>

namespace lhp::codelists {

class Tmajetky : public TObecnyLesniPrvek {
    NBX_CLASS(Tmajetky, TObecnyLesniPrvek, "LesCisOr")
};

class TmajetkyMN : public TLesniMnozina {
    NBX_CLASS(TmajetkyMN, TLesniMnozina, "LesCisOr")
public:
    TmajetkyMN();
    std::string TridenoPodle; // the sort key
};

} // namespace lhp::codelists
