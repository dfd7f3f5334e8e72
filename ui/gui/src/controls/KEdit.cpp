#include "ui_gui/KEdit.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QKeyEvent>

namespace lhp {

namespace {
bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }
} // namespace

TKEdit::TKEdit(QWidget* parent) : QLineEdit(parent) {}

void TKEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TKMaskEdit::TKMaskEdit(const QString& mask, QWidget* parent) : TKEdit(parent)
{
    if (!mask.isEmpty()) setInputMask(mask);
}

TKComboBox::TKComboBox(QWidget* parent) : QComboBox(parent) {}

bool TKComboBox::enterMovesOn(QKeyEvent* event)
{
    if (!isEnter(event) || view()->isVisible()) return false;
    focusNextPrevChild(true);
    event->accept();
    return true;
}

void TKComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!enterMovesOn(event)) QComboBox::keyPressEvent(event);
}

void TKComboBox::childEvent(QChildEvent* event)
{
    if (event->added())
        if (auto* edit = qobject_cast<QLineEdit*>(event->child())) edit->installEventFilter(this);
    QComboBox::childEvent(event);
}

bool TKComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && enterMovesOn(static_cast<QKeyEvent*>(event)))
        return true;
    return QComboBox::eventFilter(watched, event);
}

} // namespace lhp
