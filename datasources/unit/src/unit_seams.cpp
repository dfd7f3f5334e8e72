#include "unit_seams.h"

#include "datasources/Dtbles98.h"
#include "forest_base/LesniMnozina.h"

namespace lhp::datasources::seams {

TLesniMnozina* novyTransforDleMajiteleMN()
{
    return new TLesniMnozina();
}

TOwnerEntity* zajistiCiselNebix(TOwnerEntity& unit)
{
    return as<TOwnerEntity>(unit.FindElementByName("CiselNebix"));
}

bool ulozOddeleniDavkou(TOddeleni& compartment, TOvr98& module, bool noMarks, mat1::StatusTarget* status)
{
    return UlozOddeleniDavkou(compartment, module, noMarks, status);
}

} // namespace lhp::datasources::seams
