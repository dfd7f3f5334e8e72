#pragma once
// Where the program's windows open. One rule for every top-level window, applied as it is shown: a window its code
// did not place (a question, a box, a dialog, a tool window) opens centred over the window it was opened from; every
// window, placed or not, then lies wholly inside the free area of its screen (made no larger than that area, never
// below its minimum size). Menus, drop-down lists and tooltips place themselves.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace lhp::qt {

// Applies the rule to every window the application shows from now on; once per application (more calls change
// nothing). Needs a QApplication.
void installWindowPlacement();

// The rule itself, for a window that is being shown (the filter calls it; a caller that shows a window in its own
// way may too). A window whose frame is not known yet is given the frame of the window it opens over, else one of
// an ordinary title bar.
void placeWindow(QWidget& window);

// The frame rectangle the rule gives a window: `frame` (the window with its frame) centred on `centre` when given,
// then no larger than `available` (but not below `minimum`, a frame size too) and moved to lie inside it; a window
// larger than the area in spite of that keeps its top left corner (and so its title bar) in the area.
QRect placedFrame(QRect frame, const QRect& available, std::optional<QPoint> centre, QSize minimum = QSize());

} // namespace lhp::qt
