/*
 * A Qt window that is the view of a TFProp: a class label, three action buttons, and three
 * two-column grids on tabs. A grid's index 0–2 equals its tab index and is the number passed back
 * in every call to the form. Button clicks, cell selection, activation by Enter or double-click,
 * mouse releases and resizes are all forwarded through form_, and the form drives the view back
 * through rowCount, setCell and the column-width accessors. The link ends either through
 * deleteWindow, which clears form_ before a deferred delete, or through a close, which notifies
 * the form and then reaches ViewDestroyed from the destructor.
 */
#include "framework_gui/PropertyWindow.h"
#include "framework_gui/WindowGeometry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/Messages.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Item data role holding a bool that is true when the cell's current text could not be converted
// without loss.
constexpr int kLossyRole = Qt::UserRole + 1;

// Items keep whether the user's text lost characters on its way to code page 1250.
class LossyItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Every change to the display or edit text recomputes the flag, whether it comes from setText
    // or from the user's editor. Other roles leave the flag as it was.
    void setData(int role, const QVariant& value) override
    {
        QTableWidgetItem::setData(role, value);
        if (role == Qt::EditRole || role == Qt::DisplayRole) {
            bool lossy = false;
            qt::fromQString(value.toString(), &lossy);
            QTableWidgetItem::setData(kLossyRole, lossy);
        }
    }
    // Needed for the grid's item prototype, so that items the grid creates itself (typing into an
    // empty cell) are LossyItems too.
    QTableWidgetItem* clone() const override { return new LossyItem(*this); }
};

} // namespace

PropertyWindow::PropertyWindow(TFProp& form) : QWidget(nullptr, Qt::Window), form_(&form)
{
    // Closing deletes the window, so the destructor runs after every user close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FProp");
    setWindowTitle(qt::toQString(kPropertyWindowCaption));
    resize(320, 400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName("Panel1");
    auto* row = new QHBoxLayout(top);
    lbClassName = new QLabel(top);
    lbClassName->setObjectName("lbClassName");
    row->addWidget(lbClassName, 1);
    const struct {
        QPushButton** button;
        const char* name;
        std::string_view caption;
        int32_t code;
    } buttons[] = {{&btZobraz, "btZobraz", "Zobraz", msg::ExplorerShow},
                   {&btExplore, "btExplore", "Model", msg::OpenExplorer},
                   {&btOwners, "btOwners", "Vlastníci"_cz, msg::OpenOwnersExplorer}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(qt::toQString(b.caption), top);
        (*b.button)->setObjectName(b.name);
        row->addWidget(*b.button);
        // Each button forwards only its message code. Once form_ is cleared, clicks do nothing.
        connect(*b.button, &QPushButton::clicked, this, [this, code = b.code] {
            if (TFProp* f = form_.get()) f->ButtonPressed(code);
        });
    }
    layout->addWidget(top);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    layout->addWidget(PageControl, 1);
    const struct {
        const char* tab;
        const char* grid;
        const char* caption;
    } tabs[] = {{"tsElementProperties", "sgElementProperties", "El.vlastnosti"},
                {"tsAscProperties", "sgAscProperties", "Vlastnosti"},
                {"tsMethods", "sgMethods", "Metody"}};
    // Tab i holds grids[i]; the form identifies grids by this index.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(tabs[i].tab);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        QTableWidget* grid = new QTableWidget(1, 2, page);
        grid->setObjectName(tabs[i].grid);
        // The grid takes ownership of the prototype and clones it for every item it creates.
        grid->setItemPrototype(new LossyItem());
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(20);
        grid->setColumnWidth(0, 151);
        grid->setColumnWidth(1, 145);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked);
        pageLayout->addWidget(grid);
        grids[i] = grid;
        PageControl->addTab(page, tabs[i].caption);
        // The filter is installed on both the grid and its viewport: key presses arrive at the
        // grid, while mouse events arrive at the viewport.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        connect(grid, &QTableWidget::currentCellChanged, this, [this, i](int r, int c) {
            // currentCellChanged reports row first; the form receives the column before the row. A
            // row of −1 (no current cell) is not reported.
            if (TFProp* f = form_.get(); f && r >= 0) f->CellSelected(i, c, r);
        });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, i](int r, int c) {
            if (TFProp* f = form_.get()) f->CellActivated(i, c, r);
        });
        // Enter in an open cell editor: the text is committed first, then the row applied.
        connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this, i, grid](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    // Only Enter in the editor gives SubmitModelCache. Tab, Escape and loss of
                    // focus close the editor without applying the row.
                    if (hint != QAbstractItemDelegate::SubmitModelCache) return;
                    if (TFProp* f = form_.get()) f->CellActivated(i, grid->currentColumn(), grid->currentRow());
                });
    }
    // Opens on the second tab rather than the first, which setFirstTab may disable.
    PageControl->setCurrentIndex(1);
}

PropertyWindow::~PropertyWindow()
{
    // Skipped after deleteWindow, which clears form_ first so the form is not told twice.
    if (TFProp* f = form_.get()) f->ViewDestroyed();
}

// Maps a grid or its viewport to the grid index, or −1 for any other object, such as a child the
// filter was not installed on.
int PropertyWindow::gridOf(const QObject* object) const
{
    for (int i = 0; i < 3; ++i)
        if (object == grids[i] || object == grids[i]->viewport()) return i;
    return -1;
}

bool PropertyWindow::eventFilter(QObject* watched, QEvent* event)
{
    const int i = gridOf(watched);
    // An open cell editor gets the keys itself: Enter reaching the grid means no cell is being edited.
    if (i >= 0 && event->type() == QEvent::KeyPress && watched == grids[i]) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (TFProp* f = form_.get()) f->CellActivated(i, grids[i]->currentColumn(), grids[i]->currentRow());
            // Consuming the key keeps the grid from handling Enter itself after the row has been
            // activated.
            return true;
        }
    }
    // Any mouse button release on a grid or its viewport, such as after a click or a drag, lets
    // the form refit the columns.
    if (i >= 0 && event->type() == QEvent::MouseButtonRelease) {
        if (TFProp* f = form_.get()) f->FitColumn();
    }
    return QWidget::eventFilter(watched, event);
}

int32_t PropertyWindow::rowCount(int grid) const { return grids[grid]->rowCount(); }
void PropertyWindow::setRowCount(int grid, int32_t rows) { grids[grid]->setRowCount(rows); }

std::string PropertyWindow::cell(int grid, int32_t column, int32_t row, bool* lossy) const
{
    const QTableWidgetItem* item = grids[grid]->item(row, column);
    // A cell that was never created reads as empty text with lossy set to false.
    if (lossy) *lossy = item && item->data(kLossyRole).toBool();
    return item ? qt::fromQString(item->text()) : std::string();
}

void PropertyWindow::setCell(int grid, int32_t column, int32_t row, const std::string& text)
{
    QTableWidget* table = grids[grid];
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new LossyItem();
        // The value column gets the default item flags, so it stays selectable and editable.
        if (column == 0) item->setFlags(Qt::ItemIsEnabled);  // the names are neither selected nor edited
        table->setItem(row, column, item);
    }
    // Goes through LossyItem::setData, so the lossy flag is refreshed here too.
    item->setText(qt::toQString(text));
}

void PropertyWindow::setFirstTab(const std::string& caption, bool enabled)
{
    // Only the first tab's caption and enabled state are changeable; the others stay fixed.
    PageControl->setTabText(0, qt::toQString(caption));
    PageControl->setTabEnabled(0, enabled);
}

// Equals the index of the active grid because the tabs were added in grid order.
int PropertyWindow::activeGrid() const { return PageControl->currentIndex(); }
void PropertyWindow::setLabel(const std::string& text) { lbClassName->setText(qt::toQString(text)); }
// The viewport's width, which excludes the frame and any vertical scroll bar.
int32_t PropertyWindow::clientWidth(int grid) const { return grids[grid]->viewport()->width(); }
int32_t PropertyWindow::columnWidth(int grid, int column) const { return grids[grid]->columnWidth(column); }
void PropertyWindow::setColumnWidth(int grid, int column, int32_t width) { grids[grid]->setColumnWidth(column, width); }
std::string PropertyWindow::caption() const { return qt::fromQString(windowTitle()); }
void PropertyWindow::setCaption(const std::string& text) { setWindowTitle(qt::toQString(text)); }

int32_t PropertyWindow::geometry(int part) const { return gui::windowGeometry(*this, part); }
void PropertyWindow::setGeometry(int part, int32_t value) { gui::setWindowGeometry(*this, part, value); }

void PropertyWindow::showWindow()
{
    show();
    raise();
}

void PropertyWindow::deleteWindow()
{
    // Cleared before the deferred delete so that pending signals, events and the destructor no
    // longer reach the form.
    form_ = nullptr;
    hide();
    deleteLater();
}

void PropertyWindow::closeEvent(QCloseEvent* event)
{
    // The form hears WindowClosing first. Accepting the close then deletes the window through
    // WA_DeleteOnClose, which leads to ViewDestroyed.
    if (TFProp* f = form_.get()) f->WindowClosing();
    event->accept();
}

void PropertyWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; the form is then asked to refit the columns on every resize.
    if (TFProp* f = form_.get()) f->FitColumn();
}

} // namespace lhp
