#include "ui_gui/DBGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cctype>

#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "ui_gui/GridKeys.h"

namespace lhp {

using namespace lhp::literals;

namespace {

void showTableError(const std::exception& e) { notifier().showMessage(MessageKind::Error, e.what()); }

bool isWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 128 || std::isalnum(u) || c == '_';
}

// The tables name a field by its stored name; the planner knows the column by its title. The last whole word is
// replaced: the refused text quoted at the front may hold the name too.
std::string namedByTitle(std::string message, const std::string& name, const std::string& title)
{
    if (name.empty()) return message;
    for (size_t at = message.rfind(name); at != std::string::npos; at = at == 0 ? std::string::npos : message.rfind(name, at - 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !isWordByte(message[at - 1])) && (end == message.size() || !isWordByte(message[end])))
            return message.replace(at, name.size(), "\"" + title + "\"");
    }
    return message;
}

} // namespace

// The rows of the bound table as the grid shows them. Rows other than the bound cursor's are read through a
// read-only cursor of the same table, session, order and range; an insert of the bound cursor shows as one more
// row.
class DBGridModel : public QAbstractTableModel, private tables::CursorObserver {
public:
    explicit DBGridModel(TDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}
    ~DBGridModel() override { bind(nullptr); }

    void bind(codelists::TTable* table)
    {
        beginResetModel();
        if (table_) table_->cursor().removeObserver(this);
        paint_.reset();
        table_ = table;
        if (table_) table_->cursor().addObserver(this);
        appended_ = false;
        snapshot();
        endResetModel();
    }

    tables::Cursor* bound() const { return table_ ? &table_->cursor() : nullptr; }

    // The grid row of the bound cursor's own row (its insert row while inserting); -1 without one.
    int boundRow() const
    {
        tables::Cursor* b = bound();
        if (!b || !b->active()) return -1;
        if (b->state() == tables::CursorState::Insert) return insertRow();
        return b->recNo();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return qt::toQString(text(index.row(), index.column()));
    }

    std::string text(int row, int column) const
    {
        tables::Cursor* b = bound();
        if (!b || !b->active() || row < 0 || column < 0 || column >= b->fieldCount()) return {};
        try {
            if (row == boundRow()) return b->field(column).asString();
            int viewRow = row;
            if (b->state() == tables::CursorState::Insert && row > insertRow()) --viewRow;
            tables::Cursor* p = paintCursor();
            if (!p || viewRow >= p->recordCount()) return {};
            int at = p->recNo();
            if (at < 0) {
                p->first();
                at = 0;
            }
            if (p->moveBy(viewRow - at) != viewRow - at) return {};
            return p->field(column).asString();
        } catch (const std::exception&) {
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        tables::Cursor* b = bound();
        if (!b || section < 0 || section >= b->fieldCount()) return {};
        return qt::toQString(table_->DisplayLabel(b->field(section).name()));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!grid_->isReadOnly()) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        tables::Cursor* b = bound();
        if (role != Qt::EditRole || !b || !b->active() || grid_->isReadOnly()) return false;
        if (index.row() != boundRow()) return false;
        try {
            if (b->state() == tables::CursorState::Browse) {
                if (b->isEmpty()) {
                    b->append();
                    appended_ = true;
                } else {
                    b->edit();
                }
            }
            b->field(index.column()).setString(qt::fromQString(value.toString()));
        } catch (const std::exception& e) {
            const std::string name = b->field(index.column()).name();
            grid_->refuse(index, namedByTitle(e.what(), name, table_->DisplayLabel(name)));
            return false;
        }
        return true;
    }

    void markAppended() { appended_ = true; }

    // Counts rows and columns anew; a layout change resets the model.
    void refreshShape()
    {
        const int rows = rows_;
        const int columns = columns_;
        const bool active = active_;
        tables::Cursor* b = bound();
        const bool nowActive = b && b->active();
        if (!nowActive) paint_.reset();
        if (!nowActive || (b && b->state() != tables::CursorState::Insert)) appended_ = false;
        if (nowActive != active || countRows() != rows || (nowActive ? b->fieldCount() : 0) != columns) {
            beginResetModel();
            snapshot();
            endResetModel();
        } else if (rows_ > 0 && columns_ > 0) {
            emit QAbstractTableModel::dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        }
        grid_->followBound();
    }

private:
    void rowChanged() override { refreshShape(); }
    void scrolled() override { refreshShape(); }
    void dataChanged() override { refreshShape(); }

    int insertRow() const
    {
        tables::Cursor* b = bound();
        const int count = b->recordCount();
        if (appended_) return count;
        return std::clamp(b->recNo(), 0, count);
    }

    int countRows() const
    {
        tables::Cursor* b = bound();
        if (!b || !b->active()) return 0;
        return b->recordCount() + (b->state() == tables::CursorState::Insert ? 1 : 0);
    }

    void snapshot()
    {
        tables::Cursor* b = bound();
        active_ = b && b->active();
        rows_ = countRows();
        columns_ = active_ ? b->fieldCount() : 0;
    }

    tables::Cursor* paintCursor() const
    {
        tables::Cursor* b = bound();
        if (!b || !b->active()) {
            paint_.reset();
            return nullptr;
        }
        if (!paint_) {
            auto p = std::make_unique<tables::Cursor>(b->session());
            p->setDatabaseName(b->databaseName());
            p->setTableName(b->tableName());
            p->setIndexFieldNames(b->indexFieldNames());
            p->setReadOnly(true);
            p->open();
            if (b->hasRange()) p->setRange(b->rangeLow(), b->rangeHigh());
            paint_ = std::move(p);
        }
        return paint_.get();
    }

    TDBGrid* grid_;
    codelists::TTable* table_ = nullptr;
    mutable std::unique_ptr<tables::Cursor> paint_;
    bool appended_ = false;
    bool active_ = false;
    int rows_ = 0;
    int columns_ = 0;
};

// The cell editor: Enter stores the typed text into the bound row and goes to the next column; Ctrl+Delete is the
// grid's (the row's deletion), not the editor's.
class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        grid_->openEditor_ = editor;
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            const int key = keyEvent->key();
            if (key == Qt::Key_Enter || key == Qt::Key_Return) {
                emit commitData(editor);
                // A refused text keeps the planner in its cell.
                const bool refused = grid_->hasRefusal();
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (!refused) grid_->enterPressed();
                return true;
            }
            if (JeCtrlDelete(keyEvent)) {
                grid_->deleteCurrentRow();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TDBGrid* grid_;
};

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<DBGridModel>(this))
{
    setModel(model_.get());
    setItemDelegate(new DBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12);
    // Titles wrap rather than run into their neighbours or end in an ellipsis.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    updateEditTriggers();
}

TDBGrid::~TDBGrid()
{
    // The model leaves the bound cursor's observers before the view goes.
    setModel(nullptr);
    model_.reset();
}

void TDBGrid::setTable(codelists::TTable* table)
{
    table_ = table;
    model_->bind(table);
    laidOutVersion_ = -1;
    applyDisplaySettings();
    updateEditTriggers();
    followBound();
}

void TDBGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateEditTriggers();
}

bool TDBGrid::isReadOnly() const { return readOnly_ || !table_ || table_->GetReadOnly(); }

void TDBGrid::updateEditTriggers()
{
    setEditTriggers(isReadOnly() ? QAbstractItemView::NoEditTriggers
                                 : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                       QAbstractItemView::EditKeyPressed);
}

int TDBGrid::selectedIndex() const
{
    if (model_->columnCount() == 0) return -1;
    const int c = currentIndex().column();
    return c < 0 ? 0 : c;
}

tables::Field* TDBGrid::selectedField() const
{
    const int c = selectedIndex();
    tables::Cursor* b = model_->bound();
    if (c < 0 || !b || !b->active() || c >= b->fieldCount()) return nullptr;
    return &b->field(c);
}

void TDBGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= model_->columnCount()) return;
    const int row = std::max(boundRow(), 0);
    setCurrentIndex(model_->index(row, column));
}

QString TDBGrid::cellText(int row, int column) const { return qt::toQString(model_->text(row, column)); }

int TDBGrid::boundRow() const { return model_->boundRow(); }

void TDBGrid::applyDisplaySettings()
{
    tables::Cursor* b = model_->bound();
    if (!table_ || !b || !b->active()) return;
    laidOutVersion_ = table_->DisplayVersion();
    laidOutColumns_ = b->fieldCount();
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A title wider than its column wraps at its blanks over as many lines as it needs, and the column is at least
    // as wide as the title's longest word: every title is read whole, none is cut or shortened. The title of the
    // current column is drawn bold, so the titles are measured bold.
    QHeaderView* header = horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics titles(bold);
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    int titleHeight = titles.height();
    for (int c = 0; c < b->fieldCount(); ++c) {
        const QString title = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int widestWord = 0;
        for (const QString& word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, titles.horizontalAdvance(word));
        const int width = std::max(table_->DisplayWidth(b->field(c).name()) * digit + 4, widestWord + margin);
        setColumnWidth(c, width);
        const QRect wrapped = titles.boundingRect(QRect(0, 0, width - margin, 1 << 16), Qt::TextWordWrap, title);
        titleHeight = std::max(titleHeight, wrapped.height());
    }
    header->setMinimumHeight(titleHeight + margin);
}

void TDBGrid::followBound()
{
    const int row = boundRow();
    if (row < 0 || row >= model_->rowCount()) return;
    const int column = currentIndex().isValid() ? currentIndex().column()
                                                : std::clamp(lastColumn_, 0, std::max(model_->columnCount() - 1, 0));
    if (currentIndex().row() == row && currentIndex().column() == column) return;
    following_ = true;
    setCurrentIndex(model_->index(row, column));
    following_ = false;
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The key or click whose focus change had a text refused goes on to move the current cell: the refused cell
    // stays current.
    if (!following_ && pinned_.isValid() && current != pinned_) {
        following_ = true;
        setCurrentIndex(pinned_);
        following_ = false;
        return;
    }
    if (current.isValid()) lastColumn_ = current.column();
    if (following_ || !current.isValid()) {
        QTableView::currentChanged(current, previous);
        return;
    }
    const bool columnChanged = previous.isValid() && previous.column() != current.column();
    // What the user typed into the cell being left belongs to the row being left: it is written before the row is
    // posted and the cursor moves on (after the move it would have no row to go to). A refused text keeps the
    // planner in its cell, where the refusal has put the current cell back.
    if (!commitOpenEditor()) return;
    if (columnChanged) emit columnExited(previous.column());
    tables::Cursor* b = model_->bound();
    const int from = boundRow();
    if (b && b->active() && from >= 0 && current.row() != from) {
        try {
            // Leaving an insert row at the end: the view row counts without it once it is posted or dropped.
            int target = current.row();
            if (b->state() == tables::CursorState::Insert && target > from) --target;
            b->checkBrowseMode();
            b->moveBy(target - b->recNo());
        } catch (const std::exception& e) {
            showTableError(e);
            following_ = true;
            setCurrentIndex(previous.isValid() ? model_->index(boundRow(), previous.column()) : QModelIndex());
            following_ = false;
            return;
        }
    }
    QTableView::currentChanged(current, previous);
    if (columnChanged) emit columnEntered(current.column());
    followBound();
}

bool TDBGrid::commitOpenEditor()
{
    QWidget* editor = openEditor_.data();
    if (!editor) return true;
    openEditor_.clear();
    commitData(editor);
    const bool refused = hasRefusal();
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

void TDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == openEditor_.data()) openEditor_.clear();
    // Tab after a refused text does not open the next cell: the planner stays in the refused one.
    QTableView::closeEditor(editor, hasRefusal() ? QAbstractItemDelegate::NoHint : hint);
    reportRefusal();
}

void TDBGrid::reportRefusal()
{
    if (!refusal_) return;
    const Refusal refusal = std::move(*refusal_);
    refusal_.reset();
    notifier().showMessage(MessageKind::Error, refusal.message);
    const QModelIndex cell = model_->index(refusal.row, refusal.column);
    if (cell.isValid() && currentIndex() != cell) {
        following_ = true;
        setCurrentIndex(cell);
        following_ = false;
    }
    // Until the event that led here has been handled.
    pinned_ = cell;
    QTimer::singleShot(0, this, [this] { pinned_ = QPersistentModelIndex(); });
    // The window gives the focus back to this grid when it is active again (at once where it already is).
    setFocus(Qt::OtherFocusReason);
}

bool TDBGrid::appendBelowLast()
{
    tables::Cursor* b = model_->bound();
    if (isReadOnly() || !b || !b->active() || !commitOpenEditor()) return false;
    // A new row nobody typed into stays the one empty row at the end.
    if (b->state() == tables::CursorState::Insert && !b->modified()) return false;
    try {
        // The row being typed is posted first: the next typing goes into a row of its own.
        b->checkBrowseMode();
        model_->markAppended();
        lastColumn_ = 0;
        b->append();
    } catch (const std::exception& e) {
        showTableError(e);
        return false;
    }
    return true;
}

void TDBGrid::deleteCurrentRow()
{
    tables::Cursor* b = model_->bound();
    if (!b || !b->active() || model_->rowCount() == 0 || boundRow() < 0) return;
    if (isReadOnly()) {
        notifier().showMessage(MessageKind::Information,
                               std::string("Tabulka je otevřena jen pro čtení, řádek nelze smazat."_cz));
        return;
    }
    // The typed text stays in the row should the answer be no.
    if (!commitOpenEditor()) return;
    QuestionForm question;
    question.Caption = std::string("Dotaz na smazání."_cz);
    question.Label1 = std::string("Smazat záznam?"_cz);
    if (!notifier().askForm(question).Odpoved) return;
    try {
        b->remove();
    } catch (const std::exception& e) {
        showTableError(e);
    }
}

void TDBGrid::enterPressed()
{
    const int c = currentIndex().column();
    if (c >= 0 && c + 1 < model_->columnCount()) setCurrentIndex(model_->index(currentIndex().row(), c + 1));
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted()) return;
    event->accept();
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        enterPressed();
        return;
    }
    if (JeCtrlDelete(event)) {
        deleteCurrentRow();
        return;
    }
    tables::Cursor* b = model_->bound();
    if (event->key() == Qt::Key_Down && b && b->active() && currentIndex().row() == model_->rowCount() - 1) {
        appendBelowLast();
        return;
    }
    // Typing into an empty table starts its first row.
    if (b && b->active() && model_->rowCount() == 0 && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        if (!appendBelowLast()) return;
        setCurrentIndex(model_->index(0, 0));
    }
    QTableView::keyPressEvent(event);
}

void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) emit cellClicked(index.column());
}

void TDBGrid::showEvent(QShowEvent* event)
{
    applyDisplaySettings();
    QTableView::showEvent(event);
}

void TDBGrid::paintEvent(QPaintEvent* event)
{
    tables::Cursor* b = model_->bound();
    if (table_ && b && b->active() &&
        (laidOutVersion_ != table_->DisplayVersion() || laidOutColumns_ != b->fieldCount()))
        applyDisplaySettings();
    QTableView::paintEvent(event);
}

} // namespace lhp
