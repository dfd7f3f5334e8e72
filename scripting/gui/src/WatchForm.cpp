#include "scripting_gui/WatchForm.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform_qt/qstring_bridge.h"
#include "scripting/CommandLine.h"

namespace lhp {

TWatchForm::TWatchForm(QWidget* parent) : QWidget(parent, Qt::Window), interpreter_(new TCommandLine())
{
    setObjectName("WatchForm");
    setWindowTitle(QStringLiteral("WatchForm"));
    // Failing rows answer with a result line, never a box: the explorer refreshes on every selection change.
    interpreter_->SetByDDE(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Header = new QHeaderView(Qt::Horizontal, this);
    Header->setObjectName("Header");
    auto* sections = new QStandardItemModel(0, 2, Header);
    sections->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    Header->setModel(sections);
    Header->setSectionResizeMode(QHeaderView::Interactive);
    Header->setStretchLastSection(false);
    Header->resizeSection(0, 200);
    Header->resizeSection(1, 44);
    layout->addWidget(Header);

    SG = new QTableWidget(10, 2, this);
    SG->setObjectName("SG");
    SG->horizontalHeader()->hide();
    SG->verticalHeader()->hide();
    SG->setShowGrid(true);
    SG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SG->setColumnWidth(0, 200);
    SG->setColumnWidth(1, 200);
    SG->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::CurrentChanged |
                        QAbstractItemView::EditKeyPressed);
    layout->addWidget(SG);

    connect(SG, &QTableWidget::cellDoubleClicked, this, [this](int, int) { UpdateWatches(); });
    connect(Header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section == 0 && size != SG->columnWidth(0)) fitColumns();
    });
    resize(428, 217);
    show();
}

TWatchForm::~TWatchForm() { destroy(interpreter_); }

void TWatchForm::setActiveElement(TElement* element) { interpreter_->SetActiveElement(element); }

void TWatchForm::UpdateWatches()
{
    for (int row = 0; row < SG->rowCount(); ++row) {
        QTableWidgetItem* expression = SG->item(row, 0);
        QTableWidgetItem* value = SG->item(row, 1);
        if (!value) {
            value = new QTableWidgetItem();
            SG->setItem(row, 1, value);
        }
        const QString text = expression ? expression->text() : QString();
        if (text.isEmpty()) {
            value->setText(QString());
            continue;
        }
        interpreter_->Lines().clear();
        interpreter_->SetLine(qt::fromQString(text));
        interpreter_->Execute();
        value->setText(qt::toQString(interpreter_->FirstResult()));
    }
}

void TWatchForm::fitColumns()
{
    SG->setColumnWidth(0, Header->sectionSize(0));
    SG->setColumnWidth(1, Header->sectionSize(1) - 20);
}

void TWatchForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

std::unique_ptr<WatchWindow> createWatchForm() { return std::make_unique<TWatchForm>(); }

} // namespace lhp
