/*
 * Key tests for grids: Ctrl with Delete, and typing one printable character that is not a blank, a
 * digit or a dollar sign.
 */
#include "ui_gui/GridKeys.h"

#include <QKeyEvent>

namespace lhp {

bool JeCtrlDelete(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier);
}

bool PiseNecislici(const QKeyEvent* event)
{
    const QString typed = event->text();
    return typed.size() == 1 && typed.at(0).unicode() > ' ' && typed != QStringLiteral("$") &&
           (typed.at(0) < QLatin1Char('0') || typed.at(0) > QLatin1Char('9'));
}

} // namespace lhp
