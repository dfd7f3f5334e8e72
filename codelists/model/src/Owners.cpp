#include "codelists_model/Owners.h"

#include "framework/reflect_builder.h"

namespace lhp::codelists {

TmajetkyMN::TmajetkyMN()
{
    TridaPrvku = &Tmajetky::staticClassInfo();
    PredponaName = "CiMaj";
}

NBX_PROPERTIES(Tmajetky, p) {}
NBX_PROPERTIES(TmajetkyMN, p) { p.field("TridenoPodle", &TmajetkyMN::TridenoPodle); }

} // namespace lhp::codelists
