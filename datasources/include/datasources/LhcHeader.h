#pragma once
// The LHC header row of the current layout: read into the unit's TLHC and written back.
namespace lhp {
class TLHC;
}

namespace lhp::datasources {

class TOvr98;

// Reads the table's current row. Without LHO the header reads "N"; Puv_Dat "" or "0" reads "PIM 98".
void NactiLHC_DB98(TLHC& lhc, TOvr98& module);
// Writes the current row (edited, or the pending insert) as one batch. A column the table lacks is skipped alone
// and reported once; every other column is still written.
void UlozLHC_DB98(TLHC& lhc, TOvr98& module);

} // namespace lhp::datasources
