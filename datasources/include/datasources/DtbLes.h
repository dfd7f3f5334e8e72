#pragma once
// Reading the older Paradox layout (data-source kind 1) through its data module: the code-list manager bound to
// the module's code tables and the forest unit's header. The compartment reader is not built yet.
namespace lhp {
class TLHC;
}
namespace lhp::codelists {
class tciselnik;
}

namespace lhp::datasources {

class TOvr;

// Binds the manager's code-list properties of the older layout to the module's tables (weak references: nil
// once the module is freed); the manager's other properties keep what they had. Nothing is opened.
void NastavCiselnikyZOvr(codelists::tciselnik& manager, TOvr& module);

// The header from the current LHC.DB row: LHC_KOD, LHC_NAZ, LHP_OD, LHP_DO, ETAT_TO and ETAT_TV (both -1 when
// either cannot be read) and PUVOD_DAT (Puv_Dat unless it is empty or "0", then "PIM 97"). A table without
// Puv_Dat fails (FieldNotFound).
void NactiHlavickuLHC_db(TLHC& lhc, TOvr& module);

} // namespace lhp::datasources
