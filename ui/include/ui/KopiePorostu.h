#pragma once
// Copying the current stand group, or the current stand with everything in it, to another compartment,
// sub-compartment and stand of the unit; missing sub-compartments and stands on the way are made as copies.
#include <string>

namespace lhp {

class TLHC;
class CompartmentStore;
class SwitchForm;

struct KopieCil {
    std::string odd;
    std::string dil;
    std::string por;
    std::string psk;  // stand-group mode only
};

// Stand-group mode (`skupina`) or stand mode. Refusals are shown as messages and return false; true when the copy
// was added and made current. A compartment switch, or a sub-compartment or stand created on the way, stays even
// when the last step refuses.
bool ZkopirujPorostNeboSkupinu(TLHC& lhc, CompartmentStore& store, SwitchForm* form, bool skupina,
                               const KopieCil& cil);

} // namespace lhp
