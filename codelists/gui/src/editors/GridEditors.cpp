#include "codelists_gui/GridEditors.h"

#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform_qt/qstring_bridge.h"
#include "tables/write_batch.h"
#include "ui_gui/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lhp::codelists {

using namespace lhp::literals;

TSingleGridEditor::TSingleGridEditor(const char* name, std::string_view caption, QWidget* parent)
    : TCodeListEditorForm(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(qt::toQString(caption));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);
    resize(560, 360);
}

void TSingleGridEditor::setTable(TTable* table)
{
    table_ = table;
    DBGrid1->setTable(table);
}

void TSingleGridEditor::applyReadOnly() { DBGrid1->setReadOnly(isReadOnly()); }

void TSingleGridEditor::closing() { postPending(table_); }

TFSP_Majet::TFSP_Majet(QWidget* parent) : TSingleGridEditor("FSP_Majet", "Majetky", parent) {}

TS_OLH::TS_OLH(QWidget* parent) : TSingleGridEditor("S_OLH", "Odborní lesní hospodáři"_cz, parent) {}

void TS_OLH::showEvent(QShowEvent* event)
{
    TSingleGridEditor::showEvent(event);
    if (table_ && !table_->Active()) {
        try {
            table_->Open();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
        DBGrid1->setTable(table_);
    }
}

void TS_OLH::closing()
{
    postPending(table_);
    if (table_) tables::flush(table_->cursor().session());
}

TFSP_Katast::TFSP_Katast(QWidget* parent) : TSingleGridEditor("FSP_Katast", "Katastry", parent) {}

TFPLT_LT::TFPLT_LT(QWidget* parent) : TSingleGridEditor("FPLT_LT", "PLT dle lesních typů"_cz, parent) {}

TFSmlChrUz::TFSmlChrUz(QWidget* parent) : TSingleGridEditor("FSmlChrUz", "Smluvně chráněná území"_cz, parent) {}

TFSP_OrgUr::TFSP_OrgUr(QWidget* parent) : TCodeListEditorForm(parent)
{
    setObjectName("FSP_OrgUr");
    setWindowTitle(qt::toQString("Číselník správ a revírů"_cz));
    auto* row = new QHBoxLayout(this);
    const std::string_view captions[] = {"Číselník lesních správ [závodů]"_cz, "Číselník revírů"_cz,
                                         "Číselník les. úseků"_cz};
    TDBGrid** grids[] = {&DBGrid1, &DBGrid2, &DBGrid3};
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    for (int i = 0; i < 3; ++i) {
        auto* column = new QVBoxLayout;
        *labels[i] = new QLabel(qt::toQString(captions[i]), this);
        (*labels[i])->setObjectName(QString("Label%1").arg(i + 1));
        *grids[i] = new TDBGrid(this);
        (*grids[i])->setObjectName(QString("DBGrid%1").arg(i + 1));
        column->addWidget(*labels[i]);
        column->addWidget(*grids[i]);
        row->addLayout(column);
    }
    resize(900, 360);
}

void TFSP_OrgUr::setTables(TTable* level1, TTable* level2, TTable* level3)
{
    tables_[0] = level1;
    tables_[1] = level2;
    tables_[2] = level3;
    DBGrid1->setTable(level1);
    DBGrid2->setTable(level2);
    DBGrid3->setTable(level3);
}

void TFSP_OrgUr::applyReadOnly()
{
    for (TDBGrid* g : {DBGrid1, DBGrid2, DBGrid3}) g->setReadOnly(isReadOnly());
}

void TFSP_OrgUr::closing()
{
    for (TTable* t : tables_) postPending(t);
}

} // namespace lhp::codelists
