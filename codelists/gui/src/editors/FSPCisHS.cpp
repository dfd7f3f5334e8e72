/*
 * Edits the in-memory list of management sets taken from `lists_` in one string grid. Only the
 * columns named in `kMeasureColumns` are shown. The constructor builds the grid's columns from an
 * empty temporary set. Each application-driven show then binds the grid to `lists_->CisHsMN()`.
 * Add, copy and remove set the `added_` and `removed_` flags, and removing a set also takes its
 * number out of the overview matrix. When the dialog closes, `closing` copies the grid back into
 * the set, asks whether to save if anything changed, and writes the tables to `rurFolder_`;
 * answering no sets `reload_` instead.
 */
#include "codelists_gui/FSPCisHS.h"

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "codelists_model/RurPom.h"
#include "codelists_model/TabHs.h"
#include "forest_base/Vlastnosti.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/BoundGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace lhp::codelists {

using namespace lhp::literals;

namespace SP_PHSW {

namespace {
// One visible grid column: the set property it shows, its caption and the width given to `Sirka`.
struct MeasureColumn {
    const char* property;
    std::string_view caption;
    int width;
};
// A column whose property is not listed here stays hidden; a listed one gets its caption, width
// and centred print position from the matching entry.
const MeasureColumn kMeasureColumns[] = {
    {"CISLO_HS", "Číslo@$&HS"_cz, 49},
    {"NAZEV_HS", "Název@$&hosp.souboru"_cz, 280},
    {"HOSP_ZP", "Hosp.@$&způs."_cz, 49},
    {"OBMYTI", "Obmýtí"_cz, 63},
    {"OBN_DOBA", "Obnovní@$&doba"_cz, 63},
    {"PovolenaTezbaPod80DleObmyti", "Povol.tezba@$& pod 80@$&dle obmýtí"_cz, 77},
    {"JdeDoSestavDTO", "Jde do@$&sestav DTO"_cz, 70},
    {"MZD", "MZD@$&%"_cz, 63},
    {"POC_PROR", "Počátek@$&prořez."_cz, 63},
    {"POC_PROB", "Počátek@$&probír."_cz, 63},
    {"POC_MYTKLID", "Počátek@$&mýtního@$&klidu"_cz, 63},
    {"ODVOZ_TEZ", "Odvození@$&těžeb"_cz, 63},
};
} // namespace

// Gives the grid its column list before any real data exists. The binding briefly points at an
// empty set so that `VytvorSloupce` has a set to take the columns from. `FObLesMN` must be set
// before `VytvorSloupce` and cleared before `empty` destroys the set. Otherwise the grid would
// keep a pointer to freed memory until `refreshFromLists` rebinds it.
void SetupHSMeasuresGrid(TStringGridMuj& grid)
{
    grid.setObjectName("StGrmHSZasahRur");
    grid.NastavStylPrehledu();
    grid.FVyskaRadkuDleTextu = true;
    grid.FZvyrazneni = 1;
    // The set is released through `lhp::destroy`, not a plain delete, when `empty` leaves scope.
    std::unique_ptr<TCisHsMN, void (*)(TCisHsMN*)> empty(new TCisHsMN, [](TCisHsMN* s) { ::lhp::destroy(s); });
    GridBinding& b = grid.Binding;
    b.FObLesMN = empty.get();
    b.VytvorSloupce();
    // Every column starts hidden, and only a name match against `kMeasureColumns` under
    // `text::sameText` makes it visible again.
    for (TElement* e : b.FSloupceMN()->Prvky()) {
        auto* col = static_cast<TVlastnostiSloupcu*>(e);
        col->Viditelny = false;
        for (const MeasureColumn& m : kMeasureColumns) {
            if (!text::sameText(col->JmenoProperty, m.property)) continue;
            col->Popis = std::string(m.caption);
            col->Sirka = m.width;
            col->PoziceTisku = TPoziceTisku::uprostred;
            col->Viditelny = true;
        }
    }
    b.NastavSloupce();
    // Cleared while `empty` is still alive; the grid is then filled from no set at all until the
    // first show binds the real one.
    b.FObLesMN = nullptr;
    grid.MnozinaDoGridu();
}

} // namespace SP_PHSW

TFSPCisHS::TFSPCisHS(QWidget* parent) : TCodeListEditorForm(parent)
{
    setObjectName("FSPCisHS");
    setWindowTitle(qt::toQString("Číselník hospodářských zásahů"_cz));
    GroupBox1 = new QGroupBox(qt::toQString("Pěstební a těžěbní zásahy v hospodářských souborech"_cz), this);
    GroupBox1->setObjectName("GroupBox1");
    StGrmHSZasahRur = new TStringGridMuj(GroupBox1);
    SP_PHSW::SetupHSMeasuresGrid(*StGrmHSZasahRur);
    auto* inBox = new QVBoxLayout(GroupBox1);
    inBox->addWidget(StGrmHSZasahRur);
    ButPridej = new QPushButton(qt::toQString("Přidej řádek"_cz), this);
    ButPridej->setObjectName("ButPridej");
    ButZkopiruj = new QPushButton(qt::toQString("Zkopíruj řádek"_cz), this);
    ButZkopiruj->setObjectName("ButZkopiruj");
    ButUber = new QPushButton(qt::toQString("Uber řádek"_cz), this);
    ButUber->setObjectName("ButUber");
    auto* bar = new QHBoxLayout;
    bar->addWidget(ButPridej);
    bar->addWidget(ButZkopiruj);
    bar->addWidget(ButUber);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(bar);
    resize(1000, 520);
    // A row added here counts as a change even where the set does not mark its new element as new: closing
    // without the question would leave it unsaved in memory.
    connect(ButPridej, &QPushButton::clicked, this, [this] {
        StGrmHSZasahRur->PridejRadek();
        added_ = true;
    });
    connect(ButZkopiruj, &QPushButton::clicked, this, [this] {
        StGrmHSZasahRur->ZkopirujRadek();
        added_ = true;
    });
    // Removal goes through `UberRadekClick` because it must also update the overview matrix, not
    // just the grid.
    connect(ButUber, &QPushButton::clicked, this, [this] { UberRadekClick(); });
}

// Rebinds the grid to the set currently held by `lists_` on each call, so a replaced set is picked
// up. Without `lists_`, the grid keeps what it had.
void TFSPCisHS::refreshFromLists()
{
    if (!lists_) return;
    StGrmHSZasahRur->Binding.FObLesMN = lists_->CisHsMN();
    StGrmHSZasahRur->MnozinaDoGridu();
}

void TFSPCisHS::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example restoring a minimised
    // window. Only a show the application asked for reloads the grid, so unsaved grid edits
    // survive the user switching windows.
    if (!event->spontaneous()) refreshFromLists();
    TCodeListEditorForm::showEvent(event);
}

// Works on the grid's current row. A row whose element is not a `TCisHs` is left alone. The set's
// `CISLO_HS` is removed from the overview and the overview's first column refilled before the grid
// row goes, so the overview never keeps a number for a set that no longer exists.
void TFSPCisHS::UberRadekClick()
{
    if (!lists_ || isReadOnly()) return;
    TObecnyLesniPrvek* element = StGrmHSZasahRur->Binding.RowElement(StGrmHSZasahRur->Row());
    auto* set = dynamic_cast<TCisHs*>(element);
    if (!set) return;
    if (THospSoubRurMN* overview = lists_->HospSoubRurMN()) {
        URur::RemoveHsFromOverview(set->CISLO_HS, *overview);
        URur::FillFirstOverviewColumn(*overview);
    }
    StGrmHSZasahRur->UberRadek();
    removed_ = true;
}

// Grid and all three buttons follow the form's read-only flag only.
void TFSPCisHS::applyReadOnly()
{
    StGrmHSZasahRur->SetPouzeCteni(isReadOnly());
    for (QPushButton* b : {ButPridej, ButZkopiruj, ButUber}) b->setEnabled(!isReadOnly());
}

// Runs once, from `done`. `reload_` is cleared first, so only a declined question leaves it true.
// The grid is written back to the set before the change test, so cell edits are seen by
// `BylEditovanNeboNoveVytvorenRekurz`. Without `lists_`, nothing is written or asked.
void TFSPCisHS::closing()
{
    reload_ = false;
    if (!lists_) return;
    StGrmHSZasahRur->Binding.GridDoMnoziny();
    TCisHsMN* sets = lists_->CisHsMN();
    const bool changed = removed_ || added_ || (sets && sets->BylEditovanNeboNoveVytvorenRekurz());
    if (!changed) return;
    QuestionForm q;
    q.Caption = std::string("Dotaz na uložení."_cz);
    q.Label1 = std::string("V číselníku hospodářských zásahů byly provedeny změny."_cz);
    q.Label2 = std::string("Mají se změny uložit ?"_cz);
    q.FocusAno = true;
    // Answering no keeps the edits out of the files and sets `reload_` so the caller can tell the
    // in-memory set differs from disk.
    if (!notifier().askForm(q).Odpoved) {
        reload_ = true;
        return;
    }
    try {
        // Written in order: the tables, then the auxiliary file, then the table for the manager
        // only when `manager()` returns one. An exception skips the remaining writes and is only
        // reported; the dialog still closes.
        lists_->SaveRurTables(rurFolder_);
        URur::WriteRurPom(*lists_, rurFolder_);
        if (tciselnik* m = manager()) URur::WriteTabHS(*lists_, *m);
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

} // namespace lhp::codelists
