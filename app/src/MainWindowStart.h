#pragma once
// The main window's start over the data module of the current Paradox layout: the data folder from --data or a
// folder dialog, the unit's header and first compartment, the first display; --grab saves the window and closes it.
namespace lhp {

void installMainWindowStart();
// Frees the loaded unit (after the main window is gone).
void releaseMainWindowUnit();

} // namespace lhp
