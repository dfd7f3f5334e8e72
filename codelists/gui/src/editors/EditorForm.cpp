#include "codelists_gui/EditorForm.h"

#include "codelists_model/Table.h"
#include "platform/notifier.h"
#include "tables/cursor.h"

namespace lhp::codelists {

TCodeListEditorForm::TCodeListEditorForm(QWidget* parent) : QDialog(parent) {}

void TCodeListEditorForm::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    applyReadOnly();
}

void TCodeListEditorForm::done(int result)
{
    if (!closed_) {
        closed_ = true;
        closing();
    }
    QDialog::done(result);
}

void TCodeListEditorForm::postPending(TTable* table)
{
    if (!table || !table->Active()) return;
    tables::Cursor& c = table->cursor();
    if (c.state() != tables::CursorState::Edit && c.state() != tables::CursorState::Insert) return;
    // The empty row a Down below the last row left untouched is no row of the table.
    if (!c.modified()) {
        c.cancel();
        return;
    }
    try {
        c.post();
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
        c.cancel();
    }
}

} // namespace lhp::codelists
