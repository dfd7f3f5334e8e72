/*
 * Passes two calls through to neighbouring code: one answers the unit's CiselNebix child, made on
 * first use, and one saves a compartment as one batch.
 */
#include "unit_seams.h"

#include "codelists_model/CiselNebix.h"
#include "datasources/Dtbles98.h"

namespace lhp::datasources::seams {

TOwnerEntity* zajistiCiselNebix(TOwnerEntity& unit)
{
    return &codelists::EnsureCiselNebix(unit);
}

bool ulozOddeleniDavkou(TOddeleni& compartment, TOvr98& module, bool noMarks, mat1::StatusTarget* status)
{
    return UlozOddeleniDavkou(compartment, module, noMarks, status);
}

} // namespace lhp::datasources::seams
