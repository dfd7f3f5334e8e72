#pragma once
// The main window's start over the loaded unit: the data folder from --data or a folder dialog, the unit's header
// and first compartment, the first display; --grab saves the window and closes it.
namespace lhp {

// Installs the program's choice of the data folder and the main window's start.
void installMainWindowStart();

// The start ended on an error and closed the window without opening data; the program's exit code says so.
bool mainWindowStartFailed();

} // namespace lhp
