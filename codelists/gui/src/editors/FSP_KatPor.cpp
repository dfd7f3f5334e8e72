/*
 * Edits one table in a grid. Nine code-list combos above the grid write into the same cursor, and
 * a bottom panel holds action buttons. `setTable` binds the combos and grid and replaces the
 * cursor's `beforePost` hook with one that calls `SPKatPor::StoreRow` with the label of the grid's
 * selected column. The replaced hook is kept and put back by `detachRule`, which runs on
 * re-binding, on closing and in the destructor. Leaving a grid column whose text differs from the
 * text remembered on entry calls `SPKatPor::ReactToColumn`. Every action runs through `guarded`,
 * which reports exceptions as error messages.
 */
#include "codelists_gui/FSP_KatPor.h"

#include "codelists_model/Table.h"
#include "codelists_model/editors/SPKatPor.h"
#include "codelists_model/editors/Unahraj.h"
#include "datasources_picker/Sp_vyhso.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/DBGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

// `kind` serves both as the suffix of the code-list file name and as the combo's `Znacka`.
struct ComboSpec {
    const char* name;
    const char* label;
    const char* kind;
};
// Array order fixes the place in the grid: entry `i` goes to row `i/3` with its label in column
// `(i%3)*2`. For example, `CobPOKat` at index 3 lands in row 1, label column 0, combo column 1.
// The last entry is the one loaded differently.
constexpr ComboSpec kCombos[9] = {
    {"CobEVLKat", "EVL:", "EVL"}, {"CobNPRKat", "NPR:", "NPR"},    {"CobNPPKat", "NPP:", "NPP"},
    {"CobPOKat", "PO:", "PO"},    {"CobCHKOKat", "CHKO:", "CHKO"}, {"CobNPKat", "NP:", "NP"},
    {"CobPPKat", "PP:", "PP"},    {"CobPRKat", "PR:", "PR"},       {"CobSCHUKat", "SCHU:", "SCHU"},
};

// Labels built here wrap their text, so the long help sentences fit the panel width.
QLabel* textLabel(QWidget* parent, std::string_view text, const char* name)
{
    auto* label = new QLabel(qt::toQString(text), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(QWidget* parent, std::string_view caption, const char* name)
{
    auto* b = new QPushButton(qt::toQString(caption), parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TFSP_KatPor::TFSP_KatPor(QWidget* parent) : TCodeListEditorForm(parent)
{
    setObjectName("FSP_KatPor");
    setWindowTitle(qt::toQString("Kategorie porostů"_cz));

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* comboGrid = new QGridLayout(Panel1);
    comboGrid->setContentsMargins(4, 4, 4, 4);
    comboGrid->setVerticalSpacing(2);
    // Read once and shared by the eight file-based combos.
    const std::string programFolder = paths::programDir();
    for (int i = 0; i < 9; ++i) {
        const ComboSpec& spec = kCombos[i];
        auto* label = new QLabel(QString::fromLatin1(spec.label), Panel1);
        auto* combo = new TComboBoxCiselnikProTabulku(Panel1);
        combo->setObjectName(spec.name);
        combo->setFixedHeight(19);
        combo->setMaxVisibleItems(40);
        // The grid layout gives the combos their width; sizing them to their longest item would lay out every
        // item's text when the form is first shown.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        combo->sloupecTabulkyProVkl = "SpecOchr";
        combo->sloupecTabulkyProCelyNaz = "OchrJmeno";
        combo->sloupecTabulkyProZnacku = "OchrPrir";
        combo->Znacka = spec.kind;
        // A load failure is reported, and the combo is still placed and bound, holding whatever it
        // managed to load.
        try {
            // Indices 0–7 read `ciselnik\C_OCHR_<kind>.DB` under the program folder with
            // conversion mode 0. Index 8 (SCHU) reads `SPKatPor::CestaSCHUKatPor` with a name and
            // a code column and mode 3.
            if (i < 8) {
                combo->SetZpPrevodu(0);
                combo->NactiZTabulky(programFolder + "\\ciselnik\\C_OCHR_" + spec.kind + ".DB", "POPIS");
            } else {
                combo->SetZpPrevodu(3);
                combo->NactiZTabulkyIJinySloupec(SPKatPor::CestaSCHUKatPor, "SCHU_NAZEV", "SCHU_KOD");
            }
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
        combos[static_cast<size_t>(i)] = combo;
        comboGrid->addWidget(label, i / 3, (i % 3) * 2);
        comboGrid->addWidget(combo, i / 3, (i % 3) * 2 + 1);
        // Only the combo columns 1, 3 and 5 stretch; the label columns keep their natural width.
        comboGrid->setColumnStretch((i % 3) * 2 + 1, 1);
    }
    LabCis = textLabel(Panel1, "Číselníky tříděné dle čísla"_cz, "LabCis");
    ButAbec = button(Panel1, "Setřídit číselníky abecedně"_cz, "ButAbec");
    ButDleCisla = button(Panel1, "Setřídit číselníky dle čísla"_cz, "ButDleCisla");
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(LabCis);
    sortRow->addWidget(ButAbec);
    sortRow->addWidget(ButDleCisla);
    // Row 3 lies below the three combo rows, 0–2, and spans all six columns.
    comboGrid->addLayout(sortRow, 3, 0, 1, 6);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    auto* help = new QVBoxLayout;
    help->addWidget(textLabel(Panel2,
                              "Uvedete-li dílec bez vyplnění porostu, vztahuje se na všechny porosty dílce , vyjma "
                              "konkrétně uvedených. "_cz,
                              "Label10"));
    help->addWidget(textLabel(Panel2,
                              "Uvedete-li oddělění bez vyplnění porostu a dílce, bude doplněn do všech porostů a "
                              "dílců v oddělení , vyjma konkrétně uvedených. "_cz,
                              "Label11"));
    help->addWidget(textLabel(Panel2,
                              "Uvedete-li oddělění 0 bez vyplnění porostu a dílce, bude doplněn do všech porostů "
                              "LHC, které nejsou uvedny jinde  "_cz,
                              "Label12"));
    LabNepouziva = textLabel(Panel2,
                             "Tabulka kategpor se nepoužívá. Místo ní používají samostané tabulky  Ktg, zvlst a "
                             "ochr. prir. "_cz,
                             "LabNepouziva");
    LabZrusteZaskrtnuti = textLabel(
        Panel2, "Pokud chcete používat tuto  tabulku, zrušte zaškrtnutí v hlavičce a nastavení."_cz,
        "LabZrusteZaskrtnuti");
    help->addWidget(LabNepouziva);
    help->addWidget(LabZrusteZaskrtnuti);
    // Hidden until `setSideTablesUsed(true)` shows them.
    LabNepouziva->hide();
    LabZrusteZaskrtnuti->hide();
    ButDopln = button(Panel2, "Hromadně vyplnit ochrPrir a OchrJmeno dle zvl.st. a  spec. ochr."_cz, "ButDopln");
    Button1 = button(Panel2, "Kopíruj řádek tabulky"_cz, "Button1");
    ButPripoj = button(Panel2, "Připoj další kategpor"_cz, "ButPripoj");
    ButKopPorost = button(Panel2, "Kopiruj řádky téhož ozn.  Odd,Dil,Por"_cz, "ButKopPorost");
    ButKategPorDoPorKTG = button(Panel2, "Prevede kategorie a zvl.stat. do samostatných tabulek"_cz,
                                 "ButKategPorDoPorKTG");
    auto* actions = new QVBoxLayout;
    for (QPushButton* b : {ButDopln, Button1, ButPripoj, ButKopPorost, ButKategPorDoPorKTG}) actions->addWidget(b);
    actions->addStretch();
    auto* panel2Layout = new QHBoxLayout(Panel2);
    panel2Layout->addLayout(help, 1);
    panel2Layout->addLayout(actions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);
    resize(900, 640);

    connect(ButAbec, &QPushButton::clicked, this, [this] { ButAbecClick(); });
    connect(ButDleCisla, &QPushButton::clicked, this, [this] { ButDleCislaClick(); });
    connect(ButDopln, &QPushButton::clicked, this, [this] { ButDoplnClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ButKopPorost, &QPushButton::clicked, this, [this] { ButKopPorostClick(); });
    connect(ButPripoj, &QPushButton::clicked, this, [this] { ButPripojClick(); });
    connect(ButKategPorDoPorKTG, &QPushButton::clicked, this, [this] { ButKategPorDoPorKTGClick(); });
    // Entering a cell by click or by column change records its text, and `columnExited` compares
    // against that record.
    connect(DBGrid1, &TDBGrid::cellClicked, this, [this](int) { rememberCell(); });
    connect(DBGrid1, &TDBGrid::columnEntered, this, [this](int) { rememberCell(); });
    connect(DBGrid1, &TDBGrid::columnExited, this, [this](int column) { columnLeft(column); });
}

// Combos and grid let go of the cursor first; then the hook is restored, so the table keeps no
// lambda that refers to this form.
TFSP_KatPor::~TFSP_KatPor()
{
    for (TComboBoxCiselnikProTabulku* c : combos) c->Tabulka = nullptr;
    DBGrid1->setTable(nullptr);
    detachRule();
}

// `detachRule` must run before `table_` changes, or it would write the saved hook into the new
// table instead of the old one. The previous hook is replaced, not chained, while this form is
// attached. With a null table, combos and grid are unbound and no hook is installed.
void TFSP_KatPor::setTable(TTable* table)
{
    detachRule();
    table_ = table;
    for (TComboBoxCiselnikProTabulku* c : combos) c->Tabulka = table ? &table->cursor() : nullptr;
    if (table_) {
        tables::CursorHooks& hooks = table_->cursor().hooks();
        previousRule_ = hooks.beforePost;
        hooks.beforePost = [this](tables::Cursor&) {
            // The selected column is read at posting time, so `StoreRow` learns which column the
            // user was on when the row was posted.
            SPKatPor::StoreRow(*table_, labelOf(DBGrid1->selectedIndex()), manager());
        };
        ruleAttached_ = true;
    }
    DBGrid1->setTable(table_);
    applyReadOnly();
}

// Safe to call repeatedly: after the first call `ruleAttached_` is false and the saved hook is
// cleared, so a later call writes nothing.
void TFSP_KatPor::detachRule()
{
    if (ruleAttached_ && table_) table_->cursor().hooks().beforePost = std::move(previousRule_);
    ruleAttached_ = false;
    previousRule_ = nullptr;
}

// The two notices are shown when side tables are in use and hidden otherwise.
void TFSP_KatPor::setSideTablesUsed(bool used)
{
    LabNepouziva->setVisible(used);
    LabZrusteZaskrtnuti->setVisible(used);
}

// Display labels are set only on application-driven shows and before `applyDisplaySettings`, so
// the grid picks them up as headers.
void TFSP_KatPor::showEvent(QShowEvent* event)
{
    if (table_ && !event->spontaneous()) {
        table_->SetDisplayLabel("ODD", std::string("Oddělení"_cz));
        table_->SetDisplayLabel("DIL", std::string("Dílec"_cz));
        table_->SetDisplayLabel("POR", "Porost");
        table_->SetDisplayLabel("KATEGORIE", "Kategorie");
        table_->SetDisplayLabel("Org_Uroven2", std::string("Zvláštní statut"_cz));
        DBGrid1->applyDisplaySettings();
    }
    TCodeListEditorForm::showEvent(event);
}

// Treats `column` as a field index of the cursor. No table or an index outside `0..fieldCount()-1`
// gives an empty string; otherwise it gives the field's display label, e.g. "Dílec" for `DIL` once
// `showEvent` has set it.
std::string TFSP_KatPor::labelOf(int column) const
{
    if (!table_ || column < 0 || column >= table_->cursor().fieldCount()) return {};
    return table_->DisplayLabel(table_->cursor().field(column).name());
}

void TFSP_KatPor::rememberCell() { remembered_ = DBGrid1->cellText(DBGrid1->boundRow(), DBGrid1->selectedIndex()); }

// Only a text difference counts: editing a cell and typing the old value back triggers nothing. A
// read-only form or a missing table skips the reaction.
void TFSP_KatPor::columnLeft(int column)
{
    if (!table_ || isReadOnly()) return;
    if (DBGrid1->cellText(DBGrid1->boundRow(), column) == remembered_) return;
    guarded([&] { SPKatPor::ReactToColumn(*table_, labelOf(column), manager()); });
}

// Only `std::exception` is caught and shown; anything else propagates to the caller.
template <typename F>
void TFSP_KatPor::guarded(F action)
{
    try {
        action();
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

// Sorts only the eight file-based combos; the SCHU combo keeps its load order. The label then
// states the order now in use.
void TFSP_KatPor::ButAbecClick()
{
    for (int i = 0; i < 8; ++i) combos[static_cast<size_t>(i)]->TridPolozky(1, true);
    LabCis->setText(qt::toQString("Číselníky tříděné abecedně"_cz));
}

void TFSP_KatPor::ButDleCislaClick()
{
    for (int i = 0; i < 8; ++i) combos[static_cast<size_t>(i)]->TridPolozky(0, true);
    LabCis->setText(qt::toQString("Číselníky tříděné dle čísla"_cz));
}

void TFSP_KatPor::ButDoplnClick()
{
    if (table_ && !isReadOnly()) guarded([&] { SPKatPor::BulkFill(*table_, manager()); });
}

void TFSP_KatPor::Button1Click()
{
    if (table_ && !isReadOnly()) guarded([&] { SPKatPor::CopyRow(*table_); });
}

void TFSP_KatPor::ButKopPorostClick()
{
    if (table_ && !isReadOnly()) guarded([&] { SPKatPor::CopyStandRows(*table_); });
}

// Appends the rows of a table file the user picks. The picker's no-choice answer ends the action
// quietly. The chosen path is shown, then opened read-only in the same session as `table_`. The
// rows are appended inside a `BulkWriteScope`, and the last row is posted only when something was
// appended.
void TFSP_KatPor::ButPripojClick()
{
    if (!table_ || isReadOnly()) return;
    guarded([&] {
        const std::string chosen = datasources::Sp_vyhso::VyberSoubor(
            "c:\\", std::string("Najdi soubor KategPor ze kterého chceš načítat nastavení kontrol"_cz), "*.db", 1);
        if (chosen == "NicSeNevybralo") return;
        notifier().showMessage(MessageKind::Information, chosen);
        // Lives only inside the lambda, so an exception from `Open` or the append still destroys
        // it before `guarded` reports the error.
        TTable merge(table_->cursor().session());
        merge.SetName("TabPripoj");
        merge.SetTableName(chosen);
        merge.SetReadOnly(true);
        merge.Open();
        // The merged rows are stored as they come, whatever column of the grid is current.
        const SPKatPor::BulkWriteScope bulk;
        const bool appended = Unahraj::AppendTableRows(merge, *table_);
        merge.Close();
        if (appended) postPending(table_);
    });
}

void TFSP_KatPor::ButKategPorDoPorKTGClick()
{
    if (table_ && !isReadOnly()) guarded([&] { SPKatPor::ConvertToSideTables(*table_, SPKatPor::AdresarRURKatPor); });
}

// The grid follows only the form's flag. Combos and buttons are disabled also when the table
// itself is read-only.
void TFSP_KatPor::applyReadOnly()
{
    const bool readOnly = isReadOnly() || (table_ && table_->GetReadOnly());
    DBGrid1->setReadOnly(isReadOnly());
    for (TComboBoxCiselnikProTabulku* c : combos) c->setEnabled(!readOnly);
    for (QPushButton* b : {ButDopln, Button1, ButPripoj, ButKopPorost, ButKategPorDoPorKTG}) b->setEnabled(!readOnly);
}

// The pending row is posted while the form's hook is still attached, so it passes through
// `StoreRow` like any other row.
void TFSP_KatPor::closing()
{
    postPending(table_);
    detachRule();
}

} // namespace lhp::codelists
