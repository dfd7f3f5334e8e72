#pragma once
// Deleting the rows of the children a user removed from a compartment since its last save. Nothing is emptied
// here: the pending lists are emptied by VyprazdniSmazane only after the save that called this has committed.
#include "framework/reflect.h"

#include <string>
#include <vector>

namespace lhp {
class TOddeleni;
class TLesniMnozina;
} // namespace lhp

namespace lhp::datasources {

class TOvr98;

struct VysledekMazani {
    bool ok = true;                               // false: nothing of this save may be written
    std::vector<WeakRef<TLesniMnozina>> seznamy; // the pending lists processed
    std::vector<std::string> uzBylySmazany;       // labels of removed elements whose rows were already gone
};

// `TOvr98.VymazSmazane`. A removed element whose row is already gone counts as deleted (named in one warning);
// a row of its ID under another designation, or a parent that cannot be located while removals wait below it,
// makes the answer false. A compartment never stored answers true without locating anything.
VysledekMazani VymazSmazane(TOvr98& module, TOddeleni& compartment);

// Empties (frees the elements of) the processed pending lists.
void VyprazdniSmazane(const VysledekMazani& result);

} // namespace lhp::datasources
