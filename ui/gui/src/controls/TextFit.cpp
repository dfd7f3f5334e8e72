#include "ui_gui/TextFit.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace lhp {

int textWidth(const QFont& font, const QString& text)
{
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(shown);
}

QFont fittedFont(const QFont& design, const QString& text, int room)
{
    QFont font = design;
    if (text.isEmpty() || font.pointSizeF() <= 0) return font;
    while (textWidth(font, text) > room && font.pointSizeF() - 0.5 >= kSmallestFittedPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // Shrinking that does not make the text whole only makes it unreadable (a long note in three-pixel letters).
    if (textWidth(font, text) > room && font.pointSizeF() < kReadablePoints)
        font.setPointSizeF(std::min(design.pointSizeF(), kReadablePoints));
    return font;
}

int captionRoom(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = QStyleOptionButton::None;
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return contents.width();
}

} // namespace lhp
