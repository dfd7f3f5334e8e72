/*
 * Shows a table in a grid whose columns `SP_Probir::NastavSloupceProbirek` sets up when the table
 * is bound. Four buttons each replace all rows with a generated set, chosen by the numbers 1, 3, 4
 * and 5. Closing posts any pending row. The two checkboxes are created and laid out, but nothing
 * here reads or connects them.
 */
#include "codelists_gui/FSP_Probir.h"

#include "codelists_model/Table.h"
#include "codelists_model/editors/SP_Probir.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/DBGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lhp::codelists {

using namespace lhp::literals;

TFSP_Probir::TFSP_Probir(QWidget* parent) : TCodeListEditorForm(parent)
{
    setObjectName("FSP_Probir");
    setWindowTitle(qt::toQString("Probírky"_cz));
    Label1 = new QLabel(qt::toQString("Jsou uvedená procenta probírek. Změny se projeví po znovuspuštění programu."_cz), this);
    Label1->setObjectName("Label1");
    Ch_probZTab = new QCheckBox(qt::toQString("Používat  probírky z horní tabulky"_cz), this);
    Ch_probZTab->setObjectName("Ch_probZTab");
    Ch_ZasetrovatHodnotnePrimesy = new QCheckBox(qt::toQString("Šetřit hodnotné příměsy"_cz), this);
    Ch_ZasetrovatHodnotnePrimesy->setObjectName("Ch_ZasetrovatHodnotnePrimesy");
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    const std::pair<QPushButton**, std::string_view> buttons[] = {
        {&Button1, "Probírky dle vyhlášky 13 / 1978"_cz},
        {&Button3, "Probírky zakm.10 dle vyhl.13/1978, zakm 9 a nižší dle  84/1996"_cz},
        {&Button4, "Probírky SM dle vyhl.13/1978, ostatní dřeviny dle 84/1996"_cz},
        {&Button5, "Probírky dle vyhl.13/1978, loupané porosty dle 84/1996"_cz},
    };
    auto* buttonGrid = new QGridLayout;
    // The numbers skip 2; entry `i` becomes `Button<n>` and calls `Generate(n)`. For example, `i =
    // 2` gives `Button4`, grid row 1, column 0.
    const int numbers[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        *buttons[i].first = new QPushButton(qt::toQString(buttons[i].second), this);
        (*buttons[i].first)->setObjectName(QString("Button%1").arg(numbers[i]));
        const int n = numbers[i];
        // `n` is captured by value, so each button keeps its own number after the loop ends.
        connect(*buttons[i].first, &QPushButton::clicked, this, [this, n] { Generate(n); });
        buttonGrid->addWidget(*buttons[i].first, i / 2, i % 2);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Ch_probZTab);
    layout->addWidget(Ch_ZasetrovatHodnotnePrimesy);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttonGrid);
    resize(900, 520);
}

// Installs no cursor hook, so rebinding needs no restore step; a null table just clears the grid.
void TFSP_Probir::setTable(TTable* table)
{
    table_ = table;
    if (table_) SP_Probir::NastavSloupceProbirek(*table_);
    DBGrid1->setTable(table_);
    applyReadOnly();
}

// All rows are replaced by the generator's rows for that button number. A read-only form or a
// missing table does nothing, and failures are only reported.
void TFSP_Probir::Generate(int button)
{
    if (!table_ || isReadOnly()) return;
    try {
        SP_Probir::ReplaceRows(*table_, SP_Probir::GeneratorRows(button));
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

void TFSP_Probir::applyReadOnly()
{
    // The grid follows only the form's flag; the generator buttons are disabled also when the
    // table itself is read-only.
    const bool readOnly = isReadOnly() || (table_ && table_->GetReadOnly());
    DBGrid1->setReadOnly(isReadOnly());
    for (QPushButton* b : {Button1, Button3, Button4, Button5}) b->setEnabled(!readOnly);
}

void TFSP_Probir::closing() { postPending(table_); }

} // namespace lhp::codelists
