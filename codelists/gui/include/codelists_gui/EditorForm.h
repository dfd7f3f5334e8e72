#pragma once
// What every code-list editor form shares: a read-only switch, the code-list manager it looks names up in, and
// pending rows posted when it closes with each failure shown (the form still closes).
#include <QDialog>

#include <string>
#include <string_view>

namespace lhp::codelists {
class TTable;
class tciselnik;

class TCodeListEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TCodeListEditorForm(QWidget* parent = nullptr);

    // Read-only: grids take no typing and every control that writes is disabled.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Not owned; held until the form goes.
    void setManager(tciselnik* manager) { manager_ = manager; }
    tciselnik* manager() const { return manager_; }

    void done(int result) override;

protected:
    // Applies the switch to the form's controls.
    virtual void applyReadOnly() {}
    // Runs once as the form closes, before it hides.
    virtual void closing() {}
    // Posts the table's pending row (one nobody typed into is dropped); a failure is shown and the row dropped.
    static void postPending(TTable* table);

private:
    bool readOnly_ = false;
    bool closed_ = false;
    tciselnik* manager_ = nullptr;
};

} // namespace lhp::codelists
