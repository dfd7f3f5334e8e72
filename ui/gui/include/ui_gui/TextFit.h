#pragma once
// Text that must be read: a value or caption is drawn in its control's font, made smaller half a point at a time
// where the control is too narrow for it, but never below a readable size. A text that does not fit even at that
// size keeps it: its control scrolls it, wraps it, or draws it elided with the whole text in a tooltip.
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

class QWidget;

namespace lhp {

// No text is made smaller than this (points): not by fitting it to its control, not by scaling its window down.
inline constexpr double kReadablePoints = 7.0;

// `design` or, when `text` does not fit `room` pixels in it, the largest font half a point smaller at a time in
// which it does, down to kReadablePoints; a text that fits at no readable size is given kReadablePoints (or the
// design size, when that is smaller) and the caller shows the rest some other way.
QFont fittedFont(const QFont& design, const QString& text, int room);

// The font a control was designed with, before fitting made it smaller: its font when first asked.
QFont designFont(QWidget& control);
// Gives a control a new design font (its window was scaled): it draws in it until fitting makes it smaller.
void setDesignFont(QWidget& control, const QFont& font);

// The pixels a push button gives its caption.
int captionRoom(const QPushButton& button);

// The width of `text` in `font` (the first line's, "&" shortcuts not drawn).
int textWidth(const QFont& font, const QString& text);

// A one-line caption that is read whole or not cut unseen: where its box is too narrow for the text it draws the
// text elided, and its tooltip shows the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text, QWidget* parent = nullptr);
    // The box is too narrow for the text: it is drawn elided.
    bool elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// A push button whose caption is read whole or not cut unseen: where the button is too narrow for its caption it
// draws the caption elided, and its tooltip shows the whole caption.
class ElidingButton : public QPushButton {
    Q_OBJECT
public:
    explicit ElidingButton(const QString& caption, QWidget* parent = nullptr);
    // The button is too narrow for its caption: it is drawn elided.
    bool elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace lhp
