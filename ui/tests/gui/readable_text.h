#pragma once
// What a reader sees of a font: the whole pixels it is drawn in (QFontInfo), against those of the readable size.
#include <QFont>
#include <QFontInfo>

#include "ui_gui/BoundField.h"
#include "ui_gui/TextFit.h"

namespace lhp::test {

// The font is drawn no smaller than its family at the readable size is.
inline bool drawnReadable(const QFont& font)
{
    QFont readable = font;
    readable.setPointSizeF(kReadablePoints);
    return QFontInfo(font).pixelSize() >= QFontInfo(readable).pixelSize();
}

// The size the font is drawn in, in points.
inline double drawnPoints(const QFont& font) { return QFontInfo(font).pointSizeF(); }

// The field shows its value whole in the font it draws it in, or draws it at a readable size (it scrolls) and its
// tooltip shows it whole.
inline bool fieldReadsWhole(const TStringGridMujJednoPole& field)
{
    if (!drawnReadable(field.font())) return false;
    return textWidth(field.font(), field.text()) <= field.TextRoom() ? field.toolTip().isEmpty()
                                                                      : field.toolTip() == field.text();
}

} // namespace lhp::test
