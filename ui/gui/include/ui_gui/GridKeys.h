#pragma once
// What a key means to the grids, asked alike by the grids themselves and by the windows whose key hooks see it
// first.
class QKeyEvent;

namespace lhp {

// Ctrl+Delete: the current row's deletion.
bool JeCtrlDelete(const QKeyEvent* event);

// A key that types one character a whole-number cell cannot hold: anything printable but a digit, except "$" (the
// grid's key that marks a value as the planner's).
bool PiseNecislici(const QKeyEvent* event);

} // namespace lhp
