/*
 * Shows a watch window: column 0 of a ten-row grid holds property expressions, and UpdateWatches
 * fills column 1 with what a private TCommandLine returns for each. A double click on the grid's
 * viewport or in any open cell editor re-evaluates every row. A separate header view above the
 * grid, whose own headers are hidden, sets the column widths through fitColumns.
 */
#include "scripting_gui/WatchForm.h"

#include <QHeaderView>
#include <QEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform_qt/qstring_bridge.h"
#include "scripting/CommandLine.h"

namespace lhp {

namespace {
// Cell editors tell the window of double clicks.
class RefreshingDelegate : public QStyledItemDelegate {
public:
    // The filter object is not owned; a null editor is returned without a filter.
    RefreshingDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) editor->installEventFilter(filter_);
        return editor;
    }

private:
    QObject* filter_;
};
} // namespace

// The interpreter is created here and released by destroy in the destructor.
TWatchForm::TWatchForm(QWidget* parent) : QWidget(parent, Qt::Window), interpreter_(new TCommandLine())
{
    setObjectName("WatchForm");
    setWindowTitle(QString::fromUtf8("Sledování vlastností"));
    // Failing rows answer with a result line, never a box: the explorer refreshes on every selection change.
    interpreter_->SetByDDE(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Header = new QHeaderView(Qt::Horizontal, this);
    Header->setObjectName("Header");
    // The two-column model exists only to give the header its labels; it is parented to the
    // header.
    auto* sections = new QStandardItemModel(0, 2, Header);
    sections->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    Header->setModel(sections);
    Header->setSectionResizeMode(QHeaderView::Interactive);
    Header->setStretchLastSection(false);
    Header->setMinimumSectionSize(1);
    Header->resizeSection(0, 200);
    // Starting widths only; resizeEvent lays them onto the grid through fitColumns.
    Header->resizeSection(1, 44);
    layout->addWidget(Header);

    SG = new QTableWidget(10, 2, this);
    SG->setObjectName("SG");
    SG->horizontalHeader()->hide();
    SG->verticalHeader()->hide();
    SG->setShowGrid(true);
    SG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SG->horizontalHeader()->setMinimumSectionSize(1);
    SG->setColumnWidth(0, 200);
    SG->setColumnWidth(1, 200);
    SG->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::CurrentChanged |
                        QAbstractItemView::EditKeyPressed);
    layout->addWidget(SG);

    // Editing starts on every move to a cell, so a double click mostly lands in a cell editor: the viewport and
    // every editor report it.
    SG->setItemDelegate(new RefreshingDelegate(this, SG));
    SG->viewport()->installEventFilter(this);
    connect(Header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Only a change of the first section refits; a size that already matches the grid's column
        // is ignored.
        if (section == 0 && size != SG->columnWidth(0)) fitColumns();
    });
    resize(428, 217);
    show();
}

bool TWatchForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is never consumed, so the editor or viewport still handles the double click.
    if (event->type() == QEvent::MouseButtonDblClick) UpdateWatches();
    return QWidget::eventFilter(watched, event);
}

TWatchForm::~TWatchForm() { destroy(interpreter_); }

void TWatchForm::setActiveElement(TElement* element) { interpreter_->SetActiveElement(element); }

void TWatchForm::UpdateWatches()
{
    for (int row = 0; row < SG->rowCount(); ++row) {
        QTableWidgetItem* expression = SG->item(row, 0);
        QTableWidgetItem* value = SG->item(row, 1);
        // A row without a value item gets one so its result can be written.
        if (!value) {
            value = new QTableWidgetItem();
            SG->setItem(row, 1, value);
        }
        const QString text = expression ? expression->text() : QString();
        // Empty or missing expressions clear the value without running the interpreter.
        if (text.isEmpty()) {
            value->setText(QString());
            continue;
        }
        // Loaded lines are cleared so only this row's text is set up; an empty result list shows
        // as an empty value.
        interpreter_->Lines().clear();
        interpreter_->SetLine(qt::fromQString(text));
        interpreter_->Execute();
        value->setText(qt::toQString(interpreter_->FirstResult()));
    }
}

void TWatchForm::fitColumns()
{
    SG->setColumnWidth(0, Header->sectionSize(0));
    // Example: header sections of 200 and 228 give grid columns of 200 and 208.
    SG->setColumnWidth(1, Header->sectionSize(1) - 20);
}

void TWatchForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

std::unique_ptr<WatchWindow> createWatchForm() { return std::make_unique<TWatchForm>(); }

} // namespace lhp
