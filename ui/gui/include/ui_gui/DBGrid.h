#pragma once
// The data grid over one table object: a column per field with the table's display settings, a row per row of
// the table's view. The rows are read through a read-only cursor of its own, so that painting never moves the
// bound cursor nor posts its pending change; the current row shows the bound cursor itself (its buffer while it
// edits). The grid follows the bound cursor, and a click or an arrow moves it; typing edits the current row,
// which is posted when the row is left; moving down from the last row posts it and appends an empty one; Ctrl+Delete
// deletes the current row after a question. A typed text the row cannot take is refused with a box that names the
// column by its title, and the refused cell keeps the focus.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <memory>
#include <optional>
#include <string>

class QKeyEvent;

namespace lhp::codelists {
class TTable;
}
namespace lhp::tables {
class Field;
}

namespace lhp {

class DBGridModel;

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    // Not owned: the owner unbinds it (nullptr) before the table object goes.
    void setTable(codelists::TTable* table);
    codelists::TTable* table() const { return table_; }
    // The grid's own switch; the grid is read-only also while its table is.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // The selected column (the field index), -1 without columns.
    int selectedIndex() const;
    tables::Field* selectedField() const;
    void setSelectedIndex(int column);
    // The text the grid shows in a cell ("" outside the rows).
    QString cellText(int row, int column) const;
    // Lays the columns out again from the table's display settings.
    void applyDisplaySettings();
    // The grid row of the bound cursor's row, -1 when it has none.
    int boundRow() const;
    // Ctrl+Delete: asks, then deletes the bound cursor's row (a row being inserted is dropped). A read-only grid
    // refuses with a message.
    void deleteCurrentRow();

signals:
    void cellClicked(int column);
    void columnEntered(int column);
    void columnExited(int column);
    // Before the grid handles the key; a receiver that accepts the event keeps the grid from handling it.
    void keyPressed(QKeyEvent* event);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class DBGridModel;
    friend class DBGridDelegate;
    void followBound();
    void enterPressed();
    bool appendBelowLast();
    void updateEditTriggers();
    // Writes the text of an open cell editor into its row and closes the editor.
    // false when the row refused the text (the refusal is then reported).
    bool commitOpenEditor();
    // A text the bound row refused while a cell editor was being committed: its cell and the box's text.
    struct Refusal {
        int row = 0;
        int column = 0;
        std::string message;
    };
    void refuse(const QModelIndex& index, std::string message) { refusal_ = Refusal{index.row(), index.column(), std::move(message)}; }
    bool hasRefusal() const { return refusal_.has_value(); }
    // Shows the refusal once the editor is closed, then puts the current cell and the focus back into the refused
    // cell: the box took the focus, and the editor that had it is gone.
    void reportRefusal();

    codelists::TTable* table_ = nullptr;
    std::unique_ptr<DBGridModel> model_;
    bool readOnly_ = false;
    bool following_ = false;
    int laidOutVersion_ = -1;
    int laidOutColumns_ = -1;
    QPointer<QWidget> openEditor_;
    std::optional<Refusal> refusal_;
    // The refused cell, kept current while the event that had its text refused is being handled.
    QPersistentModelIndex pinned_;
    // The column of the last current cell: a change of the row count resets the view's current cell, and the
    // grid puts it back in this column (a new row starts in the first).
    int lastColumn_ = 0;
};

} // namespace lhp
