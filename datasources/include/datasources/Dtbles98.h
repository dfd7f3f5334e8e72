#pragma once
// Reading one compartment of the current layout into the stand tree: every row of the compartment's subtree,
// followed through the module's master-detail links (a child row's VAZBA is its parent's ID).
#include <string_view>

namespace lhp {
class TLHC;
class TOddeleni;
} // namespace lhp

namespace lhp::datasources {

class TOvr98;

struct NacteniOddeleni {
    TOddeleni* oddeleni = nullptr; // none when the compartment was not found or the unit refused it
    int preskoceneRadky = 0;               // rows skipped because their level already held that key
};

// The compartment of the current ODDELENI row, with its sub-compartments, stands with their non-forest
// plots (BZL, JP, OST), stand groups, storeys, species and their damages (a repeated damage kind is reported and
// left out). Each element takes its row's ID (RId), VAZBA and stored designation (Puvodni_oznaceni); its key goes
// through the element's key setter.
NacteniOddeleni NactiOddeleni_DB98(TLHC& lhc, TOvr98& module);

// The compartment by its number (blanks removed) under the unit's LHC row; none when there is no such row.
NacteniOddeleni NajdiANactiOddeleni_DB98(TLHC& lhc, TOvr98& module, std::string_view number);

} // namespace lhp::datasources
