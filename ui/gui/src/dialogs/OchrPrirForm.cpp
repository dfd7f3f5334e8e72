/*
 * Builds the nature-protection dialog for one forest element (Prvek) of a unit (Celek). A
 * read-only row shows the current division, section and stand from the unit's header together with
 * the element's designation. Eight code fields are each paired with a code-list combo, and three
 * grids edit the element's EVL, NPR and NPP number lists, each with an in-place combo that is
 * hidden until a double-click. Obnov rebinds all of these and runs on each showing and after each
 * list change. Closing through closeEvent or reject passes through muzeZavrit, which drops zero
 * rows, saves the focused field and asks before closing over a reported error.
 */
#include "ui_gui/OchrPrirForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/OchranaPrirody.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/GridKeys.h"
#include "ui_gui/CodeListCombo.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// One code field with its caption, its combo name and its code table; rows with sorted set are
// re-sorted in Obnov, while the others keep their table order.
struct KodRow {
    const char* property;
    std::string_view caption;
    const char* combo;
    const char* table;  // beside the program; none: the contractually protected areas table
    bool sorted;
};
const KodRow kKody[] = {
    {"PO_KOD", "Ptačí oblast-PO"_cz, "CobPO_KOD", "\\ciselnik\\C_OCHR_PO.DB", true},
    {"CHKO_KOD", "Chráněná krajinná oblast-CHKO"_cz, "CobCHKO_KOD", "\\ciselnik\\C_OCHR_CHKO.DB", true},
    {"CHKO_Z_KOD", "Chráněná krajinná oblast - zóna  CHKO_Z"_cz, "CobCHKO_Z_KOD", "\\ciselnik\\C_OCHR_ZONY.DB", false},
    {"NP_KOD", "Národní park-NP"_cz, "CobNP_KOD", "\\ciselnik\\C_OCHR_NP.DB", true},
    {"NP_Z_KOD", "Národní park - zóna  - NP_Z"_cz, "CobNP_Z_KOD", "\\ciselnik\\C_OCHR_ZONY.DB", false},
    {"PP_KOD", "Přírodní památka - PP"_cz, "CobPP_KOD", "\\ciselnik\\C_OCHR_PP.DB", true},
    {"PR_KOD", "Přírodní rezervace - PR"_cz, "CobPR_KOD", "\\ciselnik\\C_OCHR_PR.DB", true},
    {"SCHU_KOD", "Smluvně chráněné území - SCHU"_cz, "CobSCHU_KOD", nullptr, true},
};

// One number-list grid: the element property it edits, the grid and combo names, and the caption
// of its single visible column.
struct SeznamRow {
    const char* property;
    const char* grid;
    const char* column;
    std::string_view caption;
    const char* combo;
    const char* table;
};
const SeznamRow kSeznamy[] = {
    {"EVL_KODmn", "stGrmEVL", "EVL", "Evropsky významná lokalita - EVL"_cz, "CobEVL", "\\ciselnik\\C_OCHR_EVL.DB"},
    {"NPR_KODmn", "stGrmNPR", "NPR", "Národní přírodní rezervace  - NPR"_cz, "CobNPR", "\\ciselnik\\C_OCHR_NPR.DB"},
    {"NPP_KODmn", "stGrmNPP", "NPP", "Národní přírodní památka - NPP"_cz, "CobNPP", "\\ciselnik\\C_OCHR_NPP.DB"},
};

struct HlavickaRow {
    const char* name;
    std::string_view label;
    int width;
};
// The read-only header fields with their widths.
const HlavickaRow kHlavicka[] = {
    {"ODD", "Oddělení"_cz, 35}, {"DIL", "Dílec"_cz, 19}, {"POR", "Porost"_cz, 20}, {"Ozn", "Označení"_cz, 80}};

QLabel* ochrLabel(QWidget* parent, std::string_view text, int left, int top)
{
    auto* l = new QLabel(qt::toQString(std::string(text)), parent);
    l->adjustSize();
    l->move(left, top);
    return l;
}

// Centres the label horizontally over w and keeps its y; for example, a 100-wide label over a
// field at x 8 that is 60 wide goes to 8 + (60 - 100) / 2 = -12, which callers then clamp to 2.
void centrujNa(QLabel* label, const QWidget* w)
{
    label->move(w->x() + (w->width() - label->width()) / 2, label->y());
}

} // namespace

TFOchrPrir::TFOchrPrir(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(qt::toQString("Ochrana přírody"_cz));
    resize(640, 430);

    int left = 8;
    for (std::size_t i = 0; i < std::size(kHlavicka); ++i) {
        QLabel* label = ochrLabel(this, kHlavicka[i].label, left, 4);
        auto* f = new TStringGridMujJednoPole(this);
        f->setBoundForm(this);
        f->setObjectName(QString::fromLatin1(kHlavicka[i].name));
        f->setGeometry(left, 20, kHlavicka[i].width, 19);
        f->Binding.JmenoProperty = kHlavicka[i].name;
        f->SetPouzeCteni(true);
        label->move(f->x(), label->y());
        hlavicka_[i] = f;
        components_ << f;
        // The next field starts after the wider of the field and its label, plus 12, so a label
        // that is wider than its field is not overlapped.
        left += std::max(kHlavicka[i].width, label->width()) + 12;
    }

    for (std::size_t i = 0; i < std::size(kKody); ++i) {
        const KodRow& row = kKody[i];
        // The first four codes go in the left column at x 8 and the rest at x 324, one every 46 px
        // from y 56; for example, i = 5 lands at (324, 102).
        const int x = i < 4 ? 8 : 324;
        const int top = 56 + static_cast<int>(i % 4) * 46;
        QLabel* label = ochrLabel(this, row.caption, x, top);
        auto* f = new TStringGridMujJednoPole(this);
        f->setBoundForm(this);
        f->setObjectName(QString::fromLatin1(row.property));
        f->setGeometry(x, top + 17, 60, 19);
        f->Binding.JmenoProperty = row.property;
        f->Binding.Rules.PocetZnaku = 6;
        f->Binding.Rules.TypPolozky = 'I';
        // The label is centred over the field here and again over the combo once the combo is
        // attached; the second placement is the one that stays.
        centrujNa(label, f);
        if (label->x() < 2) label->move(2, label->y());
        auto* c = new TComboBoxCiselnik(this);
        c->setBoundForm(this);
        c->setObjectName(QString::fromLatin1(row.combo));
        c->MaxWidth = 185;
        c->setMaxVisibleItems(12);
        if (row.table) {
            c->NactiZTabulky(paths::programDir() + row.table, "POPIS");
        } else {
            // Only the row without a table, SCHU, takes this branch; its items come from the
            // unit's own table, showing the name and keyed by the code.
            c->SetZpPrevodu(3);
            // A unit without the data set's code lists has no such table: the combo stays empty.
            if (!CestaSCHUOchrPrir().empty())
                c->NactiZTabulkyIJinySloupec(CestaSCHUOchrPrir(), "SCHU_NAZEV", "SCHU_KOD");
        }
        c->PripojKPoli(f);
        // The field lies above its combo: it shows the code and takes what is typed, and only the combo's
        // drop-down button shows beside it (the combo's own text would show a few letters of the item's name).
        f->raise();
        centrujNa(label, c);
        if (label->x() < 2) label->move(2, label->y());
        pole_[i] = f;
        comba_[i] = c;
        components_ << f << c;
    }

    for (std::size_t i = 0; i < std::size(kSeznamy); ++i) {
        const SeznamRow& row = kSeznamy[i];
        const int x = 8 + static_cast<int>(i) * 210;
        QLabel* label = ochrLabel(this, row.caption, x, 248);
        auto* g = new TStringGridMuj(this);
        g->setBoundForm(this);
        g->setObjectName(QString::fromLatin1(row.grid));
        g->NastavStylVstupu();
        g->setGeometry(x, 266, 100, 83);
        // The columns of the list class, all hidden but the number.
        TNasobny_LongIntMN templ;
        GridBinding& b = g->Binding;
        b.FObLesMN = &templ;
        b.VytvorSloupce();
        for (TElement* e : b.FSloupceMN()->Prvky()) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            col->Viditelny = col->JmenoProperty == "CISLO_LongInt";
            if (col->Viditelny) {
                // The code is the row's number: a letter would leave it 0, and leaving the list drops such rows.
                col->TypPolozky = 'I';
                col->PocetZnaku = 9;
                col->Sirka = 37;
                col->PoziceTisku = static_cast<TPoziceTisku>(2);
                col->Popis = row.column;
            }
        }
        b.NastavSloupce();
        b.FObLesMN = nullptr;
        g->MnozinaDoGridu();
        label->move(x, label->y());
        auto* c = new TComboBoxCiselnikProGrid(this);
        c->setBoundForm(this);
        c->setObjectName(QString::fromLatin1(row.combo));
        c->SetGrid(g);
        c->JmenoHlProperty = "CISLO_LongInt";
        // A placeholder geometry: ukazCombo positions the combo on its first showing.
        c->setGeometry(0, 0, 100, 19);
        c->NactiZTabulky(paths::programDir() + row.table, "POPIS");
        c->hide();
        seznamy_[i] = Seznam{g, c, row.property};
        components_ << g << c;
        // Called after seznamy_[i] is filled, because the hooks it installs read that entry.
        pripojSeznam(static_cast<int>(i));
    }

    auto* note = ochrLabel(this, "Číselniky u EVL,NPP a NPR se objeví po dvojitém kliknutí na příslušné políčko"_cz, 8, 360);
    note->setObjectName("LabPozn");
    butTrid_ = new QPushButton(this);
    butTrid_->setObjectName("ButTridCisOchr");
    butTrid_->setGeometry(8, 388, 200, 25);
    connect(butTrid_, &QPushButton::clicked, this, [this] { ButTridCisOchrClick(); });
    components_ << butTrid_;
}

TFOchrPrir::~TFOchrPrir()
{
    // The grids' leave handling must not run on a half-destroyed dialog.
    for (Seznam& s : seznamy_) s.grid->Hooks = GridHooks{};
}

// Returns null when Prvek is not a TLesniPlosnyPrvek. Index 0 gives EVL, 1 gives NPR and any other
// value gives NPP, matching the order of kSeznamy.
TNasobny_LongIntMN* TFOchrPrir::seznamPrvku(int index) const
{
    auto* p = as<TLesniPlosnyPrvek>(Prvek.get());
    if (!p) return nullptr;
    switch (index) {
    case 0: return p->GetEVL_KODmn();
    case 1: return p->GetNPR_KODmn();
    default: return p->GetNPP_KODmn();
    }
}

void TFOchrPrir::pripojSeznam(int index)
{
    TStringGridMuj* g = seznamy_[index].grid;
    // Entering an empty list adds one row of "0" so that there is a cell to type in; opustSeznam
    // removes it again if it is still 0 when the list is left.
    g->Hooks.enter = [this, g, index] {
        TNasobny_LongIntMN* list = seznamPrvku(index);
        if (!list || list->PocetPrvku() != 0) return;
        ExitHookPause pause(g->Hooks);
        list->PridejCislo("0");
        Obnov();
    };
    g->Hooks.key = [this, g, index](QKeyEvent* e) {
        TNasobny_LongIntMN* list = seznamPrvku(index);
        if (!list) return false;
        // Ctrl+Delete first writes the pending cell, then frees the current element only if it
        // belongs to this list, clearing the current pointer first so that the list never refers
        // to a freed element; the key is consumed.
        if (JeCtrlDelete(e)) {
            ExitHookPause pause(g->Hooks);
            g->ProvedExit();
            if (TElement* current = list->AktualniPrvek(); current && list->JePrvek(current)) {
                list->SetAktualniPrvek(nullptr);
                list->FreeElement(current);
            }
            Obnov();
            return true;
        }
        // A non-digit key in an editable grid is refused with a message and consumed.
        if (PiseNecislici(e) && !g->PouzeCteni()) {
            notifier().showMessage(MessageKind::Information, "Kód smí obsahovat jen číslice."_cz);
            return true;
        }
        // Down on the last row appends a "0" row; the hook returns false, so the key is not marked
        // as handled.
        if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && g->Row() == g->Binding.RowCount() - 1) {
            ExitHookPause pause(g->Hooks);
            g->ProvedExit();
            list->PridejCislo("0");
            Obnov();
        }
        return false;
    };
    // Only the number column opens the code-list combo.
    g->Hooks.doubleClick = [this, g, index] {
        TVlastnostiSloupcu* col = g->Binding.Column(g->Col());
        if (!col || col->JmenoProperty != "CISLO_LongInt") return;
        ExitHookPause pause(g->Hooks);
        ukazCombo(index);
    };
    g->Hooks.exit = [this, index] {
        // The in-place combo takes the focus from its grid: the row it writes into must stay.
        if (seznamy_[index].combo->isVisible()) return;
        opustSeznam(index);
    };
}

// Zero rows are collected first and freed afterwards, so Prvky is not changed while it is being
// walked. Returns true when at least one row was dropped, and then Obnov has already run.
bool TFOchrPrir::opustSeznam(int index)
{
    TStringGridMuj* g = seznamy_[index].grid;
    ExitHookPause pause(g->Hooks);
    TNasobny_LongIntMN* list = seznamPrvku(index);
    if (!list) return false;
    std::vector<TElement*> nuly;
    for (TElement* e : list->Prvky())
        if (auto* n = as<TNasobny_LongInt>(e); n && n->CISLO_LongInt == 0) nuly.push_back(e);
    for (TElement* e : nuly) {
        if (list->AktualniPrvek() == e) list->SetAktualniPrvek(nullptr);
        list->FreeElement(e);
    }
    if (!nuly.empty()) Obnov();
    return !nuly.empty();
}

void TFOchrPrir::ukazCombo(int index)
{
    TStringGridMuj* g = seznamy_[index].grid;
    TComboBoxCiselnikProGrid* c = seznamy_[index].combo;
    if (!c->isVisible()) {
        // On its first showing, the combo is placed just right of the current column, in dialog
        // coordinates below the grid's header row, and stretches to 50 px from the dialog's right
        // edge; later double-clicks only give it the focus.
        const int left = g->LevyOkrajSloupce(g->Col() + 1) + g->x();
        c->setGeometry(left, g->y() + g->RowHeight(0), width() - left - 50, 19);
        c->show();
        c->raise();
        c->showPopup();
    }
    c->setFocus(Qt::OtherFocusReason);
}

void TFOchrPrir::Obnov()
{
    // Key 1 is used when alphabetical sorting is on and 0 otherwise, and applies to the sorted
    // code combos and to all three list combos.
    const int klic = TriditAbecedneCiselnikyOchrPrir() ? 1 : 0;
    for (std::size_t i = 0; i < std::size(kKody); ++i)
        if (kKody[i].sorted) comba_[i]->TridPolozky(klic, true);
    for (Seznam& s : seznamy_) s.combo->TridPolozky(klic, true);
    butTrid_->setText(qt::toQString(TriditAbecedneCiselnikyOchrPrir() ? "Třídit číselniky číselně"_cz
                                                                       : "Třídit číselniky abecedně"_cz));

    datasources::TLesniCelek* u = Celek.get();
    TLHC* l = u ? u->GetLHC() : nullptr;
    // Slot 3 is the element itself; the division, section and stand come from the header only when
    // there is one, and otherwise stay null.
    TObecnyLesniPrvek* prvky[4] = {nullptr, nullptr, nullptr, Prvek.get()};
    if (l) {
        prvky[0] = l->OddeleniVzdyN();
        prvky[1] = l->DilecVzdy();
        prvky[2] = l->PorostVzdy();
    }
    for (std::size_t i = 0; i < hlavicka_.size(); ++i) {
        if (prvky[i]) prvky[i]->ZajistiVlastnosti();
        hlavicka_[i]->Binding.FObLesPrvek = prvky[i];
        hlavicka_[i]->NactiZElementu();
    }
    for (TStringGridMujJednoPole* f : pole_) {
        f->Binding.FObLesPrvek = Prvek.get();
        f->SetPouzeCteni(false);
        f->NactiZElementu();
    }
    for (std::size_t i = 0; i < seznamy_.size(); ++i) {
        TStringGridMuj* g = seznamy_[i].grid;
        // Hooks are paused while the grid is rebound and reloaded, so its enter and exit handling
        // does not fire.
        ExitHookPause pause(g->Hooks);
        g->Binding.FObLesMN = seznamPrvku(static_cast<int>(i));
        g->ObnovZMnoziny();
        g->SetPouzeCteni(false);
    }
}

void TFOchrPrir::ButTridCisOchrClick()
{
    // Flips the global setting and saves it; if the save fails, the error is shown, but Obnov
    // still applies the new order for this session.
    TriditAbecedneCiselnikyOchrPrir() = !TriditAbecedneCiselnikyOchrPrir();
    try {
        UlozTrideniOchrPrir();
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
    }
    Obnov();
}

void TFOchrPrir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Obnov();
}

bool TFOchrPrir::muzeZavrit()
{
    // Each combo is hidden first, because the exit hook skips its cleanup while the combo is
    // visible; zero rows are then dropped.
    for (int i = 0; i < static_cast<int>(seznamy_.size()); ++i) {
        seznamy_[i].combo->hide();
        opustSeznam(i);
    }
    QApplication::sendPostedEvents();
    // Only a field that belongs to this dialog is saved; the posted events are delivered first.
    if (auto* f = qobject_cast<TStringGridMujJednoPole*>(QApplication::focusWidget()); f && f->window() == this)
        f->UlozDoElementu();
    auto* p = as<TLesniPlosnyPrvek>(Prvek.get());
    // An empty error text means nothing is reported, and the dialog may close.
    const std::string chyba = p ? p->GetChybaVOchrPrir() : std::string();
    if (chyba.empty()) return true;
    QuestionForm q;
    q.Caption = "Chyba v údajích ochrany přírody"_cz;
    q.Label1 = chyba;
    q.Label2 = "Mám přesto zavřít formulář a uložit data s chybou ?"_cz;
    return notifier().askForm(q).Odpoved;
}

void TFOchrPrir::closeEvent(QCloseEvent* event)
{
    if (!zkontrolovano_ && !muzeZavrit()) {
        event->ignore();
        return;
    }
    // QDialog's close runs reject(): the check is not asked twice.
    zkontrolovano_ = true;
    QDialog::closeEvent(event);
    zkontrolovano_ = false;
}

void TFOchrPrir::reject()
{
    if (!zkontrolovano_ && !muzeZavrit()) return;
    // The previous value is restored, so a reject that closeEvent has already checked leaves that
    // caller's state as it was.
    const bool bylo = zkontrolovano_;
    zkontrolovano_ = true;
    QDialog::reject();
    zkontrolovano_ = bylo;
}

// Returns false only when the dialog could not be built, after showing the error; otherwise it
// returns true once the modal run ends, whatever the user chose.
bool OtevriOchranuPrirody(datasources::TLesniCelek* celek, TObecnyLesniPrvek* prvek, QWidget* parent)
{
    std::unique_ptr<TFOchrPrir> dialog;
    try {
        dialog = std::make_unique<TFOchrPrir>(parent);
    } catch (const EFrameworkError& e) {
        notifier().showMessage(MessageKind::Error, e.message());
        return false;
    }
    dialog->Celek = celek;
    dialog->Prvek = prvek;
    dialog->exec();
    return true;
}

} // namespace lhp
