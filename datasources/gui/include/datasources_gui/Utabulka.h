#pragma once
// The table window: a label over an editable grid of one table, shown modally when the data module asks the user
// to fill in a code table it has just created.
#include <QAbstractTableModel>
#include <QDialog>

#include <string>

class QLabel;
class QTableView;

namespace lhp::tables {
class Cursor;
}
namespace lhp::codelists {
class TTable;
}

namespace lhp::datasources {

// The rows of an open cursor, one column per field. Edits are posted through the cursor at once (each post writes
// on its own); the row after the last one is empty, and typing into it appends a row. A refused post is shown
// through the notifier and the row stays as it was.
class CursorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CursorTableModel(tables::Cursor& cursor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    bool moveTo(int row) const;

    tables::Cursor& cursor_;
};

class TTabulkaForm : public QDialog {
    Q_OBJECT
public:
    explicit TTabulkaForm(QWidget* parent = nullptr);

    // The grid shows and edits `cursor` (open) until the form is freed.
    void bind(tables::Cursor& cursor);

    QLabel* Label1;
    QTableView* DBGrid1;
};

// Shows the table window modally over `table` with `label` on top, then frees it. The program installs this as
// the data module's table filler.
void UkazTabulku(const std::string& label, codelists::TTable& table);

} // namespace lhp::datasources
