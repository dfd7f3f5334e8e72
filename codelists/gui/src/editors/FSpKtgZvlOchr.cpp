/*
 * Edits up to eleven tables, each in its own grid on a tab, with nine code-list combos bound to
 * the cursors of selected tables. `setTables` binds the grids, saves each table's `beforePost`
 * hook and replaces it with one that calls `SpKtgZvlOchr::StoreRow` for that table. `restoreRules`
 * puts the saved hooks back and is guarded, so closing and the destructor can both call it.
 * `closing` posts pending rows table by table in `kCloseOrder` before restoring.
 */
#include "codelists_gui/FSpKtgZvlOchr.h"

#include "codelists_model/Table.h"
#include "codelists_model/editors/SPKatPor.h"
#include "codelists_model/editors/SpKtgZvlOchr.h"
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
#include <QTabWidget>
#include <QVBoxLayout>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

struct Page {
    std::string_view caption;
    const char* grid;
};
// The index here is the tab index and also the index into the array given to `setTables`.
const Page kPageList[TFSpKtgZvlOchr::kPages] = {
    {"Kategorie", "DBG_PorKTG"},
    {"Zvláštní statut"_cz, "DBG_PorZvl"},
    {"Ptačí oblast"_cz, "DBG_PorPO"},
    {"Evropsky významná lokalita"_cz, "DBG_PorEVL"},
    {"Národní park"_cz, "DBG_PorNP"},
    {"CHKO", "DBG_PorCHKO"},
    {"Národní přírodní památka"_cz, "DBG_PorNPP"},
    {"Národní přírodní rezervace"_cz, "DBG_PorNPR"},
    {"Přírodní památka"_cz, "DBG_PorPP"},
    {"Přírodní rezervace"_cz, "DBG_PorPR"},
    {"Smluvně chráněné území"_cz, "DBG_PorSCHU"},
};

// `page` is the index of the table whose cursor the combo edits, and `codeColumn` is the column it
// writes the chosen code into.
struct ComboSpec {
    const char* name;
    const char* label;
    const char* kind;
    const char* codeColumn;
    int page;
};
// For example, `CobNPRKat` has page 7 and so edits the table shown on the seventh-index tab, the
// one whose grid is `DBG_PorNPR`.
constexpr ComboSpec kCombos[9] = {
    {"CobEVLKat", "EVL:", "EVL", "EVL_KOD", 3},     {"CobNPRKat", "NPR:", "NPR", "NPR_KOD", 7},
    {"CobNPPKat", "NPP:", "NPP", "NPP_KOD", 6},     {"CobPOKat", "PO:", "PO", "PO_KOD", 2},
    {"CobCHKOKat", "CHKO:", "CHKO", "CHKO_KOD", 5}, {"CobNPKat", "NP:", "NP", "NP_KOD", 4},
    {"CobPPKat", "PP:", "PP", "PP_KOD", 8},         {"CobPRKat", "PR:", "PR", "PR_KOD", 9},
    {"CobSCHUKat", "SCHU:", "SCHU", "SCHU_KOD", 10},
};

// The order pending rows are posted in when the form closes.
constexpr int kCloseOrder[TFSpKtgZvlOchr::kPages] = {6, 0, 7, 1, 8, 9, 2, 3, 4, 5, 10};

} // namespace

TFSpKtgZvlOchr::TFSpKtgZvlOchr(QWidget* parent) : TCodeListEditorForm(parent)
{
    setObjectName("FSpKtgZvlOchr");
    setWindowTitle(qt::toQString("Kategorie, zvláštní statut a ochrana přírody porostů"_cz));
    auto* top = new QWidget(this);
    top->setObjectName("Panel1");
    auto* comboGrid = new QGridLayout(top);
    comboGrid->setVerticalSpacing(2);
    const std::string programFolder = paths::programDir();
    for (int i = 0; i < 9; ++i) {
        const ComboSpec& spec = kCombos[i];
        auto* combo = new TComboBoxCiselnikProTabulku(top);
        combo->setObjectName(spec.name);
        combo->setFixedHeight(19);
        combo->setMaxVisibleItems(40);
        // The grid layout gives the combos their width; sizing them to their longest item would lay out every
        // item's text when the form is first shown.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        combo->sloupecTabulkyProVkl = spec.codeColumn;
        combo->sloupecTabulkyProCelyNaz = "NAZEV";
        try {
            // The first eight combos load `ciselnik\C_OCHR_<kind>.DB` with mode 0. The SCHU combo
            // loads `SPKatPor::CestaSCHUKtgZvlOchr` with mode 3, and a load failure is reported
            // while the combo stays in place.
            if (i < 8) {
                combo->SetZpPrevodu(0);
                combo->NactiZTabulky(programFolder + "\\ciselnik\\C_OCHR_" + spec.kind + ".DB", "POPIS");
            } else {
                combo->SetZpPrevodu(3);
                combo->NactiZTabulkyIJinySloupec(SPKatPor::CestaSCHUKtgZvlOchr, "SCHU_NAZEV", "SCHU_KOD");
            }
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
        combos[static_cast<size_t>(i)] = combo;
        comboGrid->addWidget(new QLabel(QString::fromLatin1(spec.label), top), i / 3, (i % 3) * 2);
        comboGrid->addWidget(combo, i / 3, (i % 3) * 2 + 1);
        comboGrid->setColumnStretch((i % 3) * 2 + 1, 1);
    }
    LabCis = new QLabel(qt::toQString("Číselníky tříděné dle čísla"_cz), top);
    LabCis->setObjectName("LabCis");
    ButAbec = new QPushButton(qt::toQString("Setřídit číselníky abecedně"_cz), top);
    ButAbec->setObjectName("ButAbec");
    ButDleCisla = new QPushButton(qt::toQString("Setřídit číselníky dle čísla"_cz), top);
    ButDleCisla->setObjectName("ButDleCisla");
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(LabCis);
    sortRow->addWidget(ButAbec);
    sortRow->addWidget(ButDleCisla);
    comboGrid->addLayout(sortRow, 3, 0, 1, 6);
    LabNotice1 = new QLabel(
        qt::toQString("Pokud chcete používat tyto  formuláře, zrušte zaškrtnutí v hlavičce a nastavení."_cz), top);
    LabNotice1->setObjectName("LabNotice1");
    LabNotice2 = new QLabel(qt::toQString("Formuláře samostaných tabulek  Ktg, zvlst a ochr. prir.  se nepoužívají. "
                                          "Místo nich se používá Kategpor. "_cz),
                            top);
    LabNotice2->setObjectName("LabNotice2");
    comboGrid->addWidget(LabNotice1, 4, 0, 1, 6);
    comboGrid->addWidget(LabNotice2, 5, 0, 1, 6);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // One grid per tab, created before any table is bound, so `setTables` can bind by index.
    for (int p = 0; p < kPages; ++p) {
        auto* grid = new TDBGrid(PageControl1);
        grid->setObjectName(kPageList[p].grid);
        grids[static_cast<size_t>(p)] = grid;
        PageControl1->addTab(grid, qt::toQString(kPageList[p].caption));
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(PageControl1, 1);
    resize(900, 600);

    connect(ButAbec, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 8; ++i) combos[static_cast<size_t>(i)]->TridPolozky(1, true);
        LabCis->setText(qt::toQString("Číselníky tříděné abecedně"_cz));
    });
    connect(ButDleCisla, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 8; ++i) combos[static_cast<size_t>(i)]->TridPolozky(0, true);
        LabCis->setText(qt::toQString("Číselníky tříděné dle čísla"_cz));
    });
}

// Combos and grids let go of their cursors before the hooks are restored.
TFSpKtgZvlOchr::~TFSpKtgZvlOchr()
{
    for (TComboBoxCiselnikProTabulku* c : combos) c->Tabulka = nullptr;
    for (TDBGrid* g : grids) g->setTable(nullptr);
    restoreRules();
}

// The old tables get their hooks back before `tables_` is overwritten. Each new hook captures its
// own table pointer, not an index. Null entries get an empty grid and no hook, and combos on such
// a page are unbound.
void TFSpKtgZvlOchr::setTables(const std::array<TTable*, kPages>& tables)
{
    restoreRules();
    tables_ = tables;
    for (int p = 0; p < kPages; ++p) {
        TTable* t = tables_[static_cast<size_t>(p)];
        grids[static_cast<size_t>(p)]->setTable(t);
        if (!t) continue;
        tables::CursorHooks& hooks = t->cursor().hooks();
        ownRules_[static_cast<size_t>(p)] = hooks.beforePost;
        hooks.beforePost = [this, t](tables::Cursor&) { SpKtgZvlOchr::StoreRow(*t, manager()); };
    }
    attached_ = true;
    for (int i = 0; i < 9; ++i) {
        TTable* t = tables_[static_cast<size_t>(kCombos[i].page)];
        combos[static_cast<size_t>(i)]->Tabulka = t ? &t->cursor() : nullptr;
    }
    PageControl1->setCurrentIndex(0);
    applyReadOnly();
}

// The `attached_` guard keeps a second call, as when the destructor runs after `closing`, from
// writing the emptied saved hooks over the tables' hooks.
void TFSpKtgZvlOchr::restoreRules()
{
    if (!attached_) return;
    for (int p = 0; p < kPages; ++p)
        if (TTable* t = tables_[static_cast<size_t>(p)])
            t->cursor().hooks().beforePost = std::move(ownRules_[static_cast<size_t>(p)]);
    ownRules_ = {};
    attached_ = false;
}

// The notices are shown when side tables are not in use and hidden when they are.
void TFSpKtgZvlOchr::setSideTablesUsed(bool used)
{
    LabNotice1->setVisible(!used);
    LabNotice2->setVisible(!used);
}

// Grids and combos follow only the form's flag; the tables' own read-only state is not consulted
// here.
void TFSpKtgZvlOchr::applyReadOnly()
{
    for (TDBGrid* g : grids) g->setReadOnly(isReadOnly());
    for (TComboBoxCiselnikProTabulku* c : combos) c->setEnabled(!isReadOnly());
}

// Each pending row passes through the form's `StoreRow` hook, because the hooks are restored only
// after every table has been posted.
void TFSpKtgZvlOchr::closing()
{
    for (int p : kCloseOrder) postPending(tables_[static_cast<size_t>(p)]);
    restoreRules();
}

} // namespace lhp::codelists
