#include "unit_seams.h"

#include "codelists_model/CiselNebix.h"
#include "forest_base/LesniMnozina.h"

namespace lhp::datasources::seams {

TLesniMnozina* novyTransforDleMajiteleMN()
{
    return new TLesniMnozina();
}

TOwnerEntity* zajistiCiselNebix(TOwnerEntity& unit)
{
    return &codelists::EnsureCiselNebix(unit);
}

bool ulozOddeleniDavkou(TOddeleni&, TOvr98&, bool, mat1::StatusTarget*)
{
    return false;
}

} // namespace lhp::datasources::seams
