#pragma once
// The few operations the unit reaches in neighbouring code through one function each.
#include "framework/Elements.h"

namespace lhp {
class TOddeleni;
namespace mat1 {
class StatusTarget;
}
} // namespace lhp

namespace lhp::datasources {
class TOvr98;
}

namespace lhp::datasources::seams {

// The unit's child "CiselNebix" with its decision types, made on first use.
TOwnerEntity* zajistiCiselNebix(TOwnerEntity& unit);
// Saves the compartment's changes and removals as one batch; the writer's answer.
bool ulozOddeleniDavkou(TOddeleni& compartment, TOvr98& module, bool noMarks, mat1::StatusTarget* status);

} // namespace lhp::datasources::seams
