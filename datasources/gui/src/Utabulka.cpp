/*
 * Builds the table window as a label over a grid and runs it modally over one table.
 */
#include "datasources_gui/Utabulka.h"

#include "codelists_model/Table.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/DBGrid.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace lhp::datasources {

TTabulkaForm::TTabulkaForm(QWidget* parent) : codelists::TCodeListEditorForm(parent)
{
    setWindowTitle(QStringLiteral("Tabulka"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1);
    resize(480, 320);
}

// The grid leaves the table's observers before the table may go.
TTabulkaForm::~TTabulkaForm() { DBGrid1->setTable(nullptr); }

void TTabulkaForm::bind(codelists::TTable& table)
{
    table_ = &table;
    DBGrid1->setTable(&table);
}

// Pending edits go to the table given to bind. Before bind, table_ is null.
void TTabulkaForm::closing() { postPending(table_); }

void UkazTabulku(const std::string& label, codelists::TTable& table)
{
    // The form lives on the stack, parented to the active window. exec runs until the user closes
    // the window, and the form is freed when UkazTabulku returns.
    TTabulkaForm form(QApplication::activeWindow());
    form.Label1->setText(qt::toQString(label));
    form.bind(table);
    form.exec();
}

} // namespace lhp::datasources
