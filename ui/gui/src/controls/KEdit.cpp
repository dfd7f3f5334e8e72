/*
 * Provides a line edit and a combo box that move focus to the next widget on Enter. It also
 * provides DataFieldLink, which ties a widget to one named field of a tables::Cursor. It reads the
 * field as text and writes edits back by putting the cursor in edit state and posting. TKDBEdit
 * and TKDBComboBox each own a link: SetDataField binds it and loads the text, the link's changed
 * callback reloads it, and finishing an edit writes it back and reloads.
 */
#include "ui_gui/KEdit.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QKeyEvent>

#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"

namespace lhp {

namespace {
bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }
} // namespace

TKEdit::TKEdit(QWidget* parent) : QLineEdit(parent) {}

void TKEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter or Return moves focus forward and is consumed, so it does not reach a parent dialog.
    if (isEnter(event)) {
        focusNextPrevChild(true);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TKMaskEdit::TKMaskEdit(const QString& mask, QWidget* parent) : TKEdit(parent)
{
    // An empty mask leaves the edit without an input mask.
    if (!mask.isEmpty()) setInputMask(mask);
}

TKComboBox::TKComboBox(QWidget* parent) : QComboBox(parent) {}

bool TKComboBox::enterMovesOn(QKeyEvent* event)
{
    // While the popup list is open, Enter stays with the combo to pick an item.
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
    // The line edit of an editable combo is a child; the filter lets Enter typed in it move the
    // focus too.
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

DataFieldLink::~DataFieldLink()
{
    // Unregisters so the cursor keeps no pointer to a destroyed link.
    if (cursor_) cursor_->removeObserver(this);
}

void DataFieldLink::bind(tables::Cursor* cursor, std::string field)
{
    // Rebinding first leaves the old cursor; a null cursor leaves the link unbound.
    if (cursor_) cursor_->removeObserver(this);
    cursor_ = cursor;
    field_ = std::move(field);
    if (cursor_) cursor_->addObserver(this);
}

std::string DataFieldLink::text() const
{
    // No cursor, an inactive or empty one, or an unknown field all read as an empty string.
    if (!cursor_ || !cursor_->active() || cursor_->isEmpty()) return {};
    const tables::Field* f = cursor_->findField(field_);
    return f ? f->asString() : std::string();
}

bool DataFieldLink::write(const std::string& text)
{
    // Text equal to the stored value returns false without touching the cursor.
    if (!cursor_ || !cursor_->active() || text == this->text()) return false;
    writing_ = true;
    try {
        // Only a browsing cursor is switched to edit; a cursor already editing or inserting keeps
        // its pending row and posts it.
        if (cursor_->state() == tables::CursorState::Browse) cursor_->edit();
        cursor_->fieldByName(field_).setString(text);
        cursor_->post();
    } catch (const std::exception& e) {
        // On failure, a pending edit or insert is cancelled, the error is shown and false is
        // returned.
        if (cursor_->state() == tables::CursorState::Edit || cursor_->state() == tables::CursorState::Insert)
            cursor_->cancel();
        writing_ = false;
        notifier().showMessage(MessageKind::Error, e.what());
        return false;
    }
    writing_ = false;
    return true;
}

TKDBEdit::TKDBEdit(QWidget* parent) : TKEdit(parent)
{
    link_.changed = [this] {
        // A cursor change reloads the text unless the user is focused here with unsaved typing.
        if (!hasFocus() || !isModified()) NactiZPole();
    };
    connect(this, &QLineEdit::editingFinished, this, &TKDBEdit::finished);
}

void TKDBEdit::SetDataField(tables::Cursor* cursor, std::string field)
{
    link_.bind(cursor, std::move(field));
    NactiZPole();
}

void TKDBEdit::NactiZPole()
{
    setText(qt::toQString(link_.text()));
    setModified(false);
}

void TKDBEdit::finished()
{
    // After the write the field is reloaded, so the edit shows the stored value, or the old one if
    // the write failed.
    if (!isModified()) return;
    link_.write(qt::fromQString(text()));
    NactiZPole();
}

TKDBComboBox::TKDBComboBox(QWidget* parent) : TKComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    link_.changed = [this] {
        // The combo reloads only while it is not focused.
        if (!hasFocus()) NactiZPole();
    };
    // Picking from the list and finishing typing both write; an unchanged text makes the second
    // write a no-op.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TKDBComboBox::finished);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &TKDBComboBox::finished);
}

void TKDBComboBox::SetDataField(tables::Cursor* cursor, std::string field)
{
    link_.bind(cursor, std::move(field));
    NactiZPole();
}

void TKDBComboBox::NactiZPole()
{
    const QSignalBlocker quiet(this);
    setEditText(qt::toQString(link_.text()));
}

void TKDBComboBox::finished()
{
    link_.write(qt::fromQString(currentText()));
    NactiZPole();
}

} // namespace lhp
