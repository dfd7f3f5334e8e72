#pragma once
// Two routines of the current layout's store beside the stand tree: the code lists of a data set's RUR folder read
// into the unit's code-list container, and the joining of stand groups that a GIS area table lists per stand.
#include <string>
#include <string_view>

namespace lhp {
class TOddeleni;
}
namespace lhp::codelists {
class TCiselNebix;
}

namespace lhp::datasources {

class TOvr98;

// Fills the container from the tables of the module's RUR folder, in this order: forest districts (OLH) and
// management sets (TAB_HS) only while their set is empty (a missing set is made and appended first);
// soil-improving species (MEL_DREV, then expanded to one row per species and forest type); protected areas
// (CisSCHU, plus the "Není SCHU" row while no area has code 0); organisation levels 1 and 2; level 3, the thinning
// table and the regeneration table only when their file is in the folder. The sets read on every call are emptied
// first, so a second call replaces what the first one read.
//
// Every table is read through a read-only cursor of its own (the module's tables stay as they are), except the
// regeneration table, which is the module's own. A writable module first gives TAB_HS the column SEST_DTO when it
// lacks it (a failure is ignored). Errors of level 3 and of the thinning table end only that table. Any other
// error ends the routine and reaches the caller, the sets keeping what they got - except on a module that writes
// nothing: there a missing SEST_DTO or ODVOZ_TEZ reads as the empty text and a table the folder lacks is skipped,
// so an older or read-only data set still gets the code lists it has.
void NactiCiselNebix_DB98(codelists::TCiselNebix& container, TOvr98& module);

// Leading and trailing blanks removed, runs of blanks made single, then every blank replaced ("1A2 3B4" with "$"
// gives "1A2$3B4").
std::string MezeryNaText(std::string_view text, std::string_view replacement);
// Every occurrence of the character replaced.
std::string ZnakNaText(std::string_view text, char character, std::string_view replacement);

// The lines of the statement the stand-group merge stands for, kept for its messages (the engine runs a typed
// selection): "select * from '<path>'", "where ODDELENI=<ODD>and POROST='<DIL>'" (DILEC on the second try),
// "order by SKUPINA".
inline constexpr std::string_view kP0110Select = "select * from '";
inline constexpr std::string_view kP0110Where = "where ODDELENI=";
inline constexpr std::string_view kP0110Porost = "and POROST=";
inline constexpr std::string_view kP0110Dilec = "and DILEC=";
inline constexpr std::string_view kP0110Order = "order by SKUPINA";

// Joins the stand groups a GIS area table (dBASE, named by its full path) lists for the compartment: for every
// sub-compartment, the rows of ODDELENI = the compartment number and POROST = its designation (by DILEC when none
// has POROST so), ordered by SKUPINA; each row's Skupina ("1a/1b") joins those groups into the first (no
// recomputation). Errors of the table (missing file or column) reach the caller.
void SlucSkupinyPodleP0110(const std::string& tablePath, TOddeleni& compartment);

} // namespace lhp::datasources
