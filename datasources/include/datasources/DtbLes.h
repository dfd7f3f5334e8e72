#pragma once
// Reading the older Paradox layout (data-source kind 1) through its data module: the code-list manager bound to
// the module's code tables, the forest unit's header and one compartment with everything below it. Everything
// is read with the without-bark switch off, so stored volumes do not depend on it.
#include <string_view>

namespace lhp {
class TLHC;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TDrevina;
class TZalesneni;
class TPoskozeni;
class TKategorie1;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
namespace mat1 {
class StatusTarget;
}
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

// The compartment of that number under the current LHC row, read whole: its row's number in decimal must equal
// the text exactly ("05" is no compartment). None when there is no such row; nothing is reported then.
TOddeleni* NajdiANactiOddeleni_db(std::string_view number, TOvr& module);

// A new compartment from the current ODDELENI row with everything below it; the caller owns it. None when the
// table has no current row. A repeated designation is reported (a repeated sub-compartment letter and other area
// number silently) and its row left out with everything under it; a repeated non-forest number
// takes the next free letter up to the last byte. Other land and other areas hang under the first stand of the
// first sub-compartment. The status box may be none.
TOddeleni* NactiOddeleni_db(TOvr& module, mat1::StatusTarget* status = nullptr);

// The current row of each level's table into the element.
void NactiPolozkyOddeleni_db(TOddeleni& odd, TOvr& module);
void NactiPolozkyDilce_db(TDilec& dil, TOvr& module);
void NactiPolozkyPorostu_db(TPorost& porost, TOvr& module);
void NactiPolozkySkupiny_db(TPorostniSkupina& skupina, TOvr& module);
void NactiPolozkyEtaze_db(TEtaz& etaz, TOvr& module);
void NactiPolozkyDreviny_db(TDrevina& drevina, TOvr& module);
void NactiPolozkyZalesneni_db(TZalesneni& zalesneni, TOvr& module);
void NactiPolozkyPoskozeni_db(TPoskozeni& poskozeni, TOvr& module);
void NactiPolozkyKategorie_db(TKategorie1& kategorie, TOvr& module);
void NactiPolozkyBezlesi_db(TBezlesi& bezlesi, TOvr& module);
void NactiPolozkyJinehoPozemku_db(TJinyPozemek& pozemek, TOvr& module);
void NactiPolozkyOstatni_db(TOstatni& ostatni, TOvr& module);

} // namespace lhp::datasources
