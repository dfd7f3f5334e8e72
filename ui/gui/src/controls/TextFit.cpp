/*
 * Fits captions into controls. Text is measured without shortcut ampersands. A font is shrunk in
 * half-point steps down to a readable floor. A control's design font is kept in a dynamic
 * property, so each fit starts from it and not from the font left by an earlier fit. ElidingLabel
 * and ElidingButton draw text that does not fit with a trailing ellipsis, and their tooltip then
 * shows the whole text.
 */
#include "ui_gui/TextFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace lhp {

namespace {
constexpr const char* kDesignFontProperty = "lhpDesignFont";
}

int textWidth(const QFont& font, const QString& text)
{
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(shown);
}

QFont fittedFont(const QFont& design, const QString& text, int room)
{
    QFont font = design;
    // The design font is returned unchanged in three cases: the text is empty, the size is set in
    // pixels (pointSizeF is then not positive), or the text already fits.
    if (text.isEmpty() || font.pointSizeF() <= 0 || textWidth(font, text) <= room) return font;
    // Each step takes half a point off while the result stays at or above kReadablePoints. With a
    // floor of 7, a 9-point font tries 8.5, 8, 7.5 and 7, and returns the first size whose width
    // fits.
    while (font.pointSizeF() - 0.5 >= kReadablePoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        if (textWidth(font, text) <= room) return font;
    }
    // Fits at no readable size: the text keeps a readable one (made smaller it would only be harder to read).
    font.setPointSizeF(std::min(design.pointSizeF(), kReadablePoints));
    return font;
}

QFont designFont(QWidget& control)
{
    const QVariant kept = control.property(kDesignFontProperty);
    // Only the first call stores the control's font. Later calls return that stored font even
    // after a fitted font has been set on the control.
    if (kept.isValid()) return kept.value<QFont>();
    control.setProperty(kDesignFontProperty, control.font());
    return control.font();
}

void setDesignFont(QWidget& control, const QFont& font)
{
    // The property and the font are set together, so the next fit starts from the new design font.
    control.setProperty(kDesignFontProperty, font);
    control.setFont(font);
}

int captionRoom(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // Extra features are cleared, so the room measured is that of a plain push button's contents
    // rectangle.
    option.features = QStyleOptionButton::None;
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return contents.width();
}

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool ElidingLabel::elided() const
{
    // Word-wrapped and rich-text labels are never treated as elided and are drawn by QLabel.
    return !wordWrap() && textFormat() != Qt::RichText && textWidth(font(), text()) > contentsRect().width();
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    if (!elided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, box.width());
    painter.drawText(box, static_cast<int>(alignment()), shown);
}

namespace {
// Shows the whole text in the tooltip of a control that draws it elided (one with a tooltip of its own keeps it).
bool showWhole(QWidget& control, QEvent* event, bool elided, const QString& text)
{
    // Events other than a tooltip request, and controls that have a tooltip of their own, fall
    // through to the default handling.
    if (event->type() != QEvent::ToolTip || !control.toolTip().isEmpty()) return false;
    if (elided)
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, &control);
    else
        QToolTip::hideText();
    // The tooltip event is consumed in both branches, so an unelided control shows no empty
    // tooltip.
    return true;
}

QString withoutShortcut(QString caption) { return caption.remove(QLatin1Char('&')); }
} // namespace

bool ElidingLabel::event(QEvent* event) { return showWhole(*this, event, elided(), text()) || QLabel::event(event); }

ElidingButton::ElidingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

bool ElidingButton::elided() const { return textWidth(font(), text()) > captionRoom(*this); }

void ElidingButton::paintEvent(QPaintEvent* event)
{
    if (!elided()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The ampersand is removed before eliding, so it is neither counted in the width nor drawn as
    // a literal character.
    option.text = fontMetrics().elidedText(withoutShortcut(text()), Qt::ElideRight, captionRoom(*this));
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool ElidingButton::event(QEvent* event)
{
    return showWhole(*this, event, elided(), withoutShortcut(text())) || QPushButton::event(event);
}

} // namespace lhp
