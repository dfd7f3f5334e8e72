#pragma once
// Text that must be read whole: a value or caption is drawn in its control's font, made smaller step by step where
// the control is too narrow for it, never clipped.
#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace lhp {

// The smallest size a fitted font is made (points).
inline constexpr double kSmallestFittedPoints = 3.0;
// A text that would not fit even at the smallest size is not shrunk below this readable size: its control scrolls
// it instead.
inline constexpr double kReadablePoints = 6.0;

// `design` or, when `text` does not fit `room` pixels in it, the largest font half a point smaller at a time in
// which it does (down to kSmallestFittedPoints); a text that fits at no such size keeps a readable size.
QFont fittedFont(const QFont& design, const QString& text, int room);

// The pixels a push button gives its caption.
int captionRoom(const QPushButton& button);

// The width of `text` in `font` (the first line's, "&" shortcuts not drawn).
int textWidth(const QFont& font, const QString& text);

} // namespace lhp
