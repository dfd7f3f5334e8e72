/*
 * Shows three grids for the current stand's BezlesiMN, JinyPozemekMN and OstatniMN rows, under
 * read-only header fields. The constructor builds each grid's columns from the tables kBezlesi,
 * kJinyPozemek and kOstatni, and pairs each grid with a hidden code-list combo. pripoj then wires
 * the grid hooks, which index the kSeznamy, mrizky_ and seznam() lists by the same number 0 to 2.
 * Obnov rebinds the header fields and grids on each show and after each change. opust deletes rows
 * still numbered 0 when a grid is left and when the dialog closes. ExitHookPause keeps a grid's
 * exit hook from firing during these programmatic changes.
 */
#include "ui_gui/Bzl2000Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/OchranaPrirody.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/GridKeys.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/OchrPrirForm.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Describes one grid column: the row property it shows, its caption, its width, its print
// alignment (cast to TPoziceTisku) and whether it starts visible.
struct BzlSloupec {
    const char* property;
    std::string_view caption;
    int width;
    int align;
    bool visible = true;
};

// The first entry is the row's number column; bzlSloupce gives it integer type. The management
// column starts hidden under the caption "Mng.r.Nevid", which Obnov looks for when it shows the
// column.
const BzlSloupec kBezlesi[] = {
    {"BZL", "Bezlesí"_cz, 37, 2},          {"MAJ_KOD_BZL", "Majitel", 55, 2},
    {"MAJ_DRUH_BZL", "Dr.m.", 30, 2},      {"KU_KOD_BZL", "Katastr.území"_cz, 70, 1},
    {"LES_URAD_BZL", "L.úř."_cz, 40, 1},   {"BZL_P_st", "Plocha", 45, 1},
    {"BZL_V_st", "Výměra"_cz, 45, 1},      {"KVAL_P_BZL", "Kv.", 17, 2},
    {"BZL_VYUZ", "Způsob využití"_cz, 150, 0}, {"BZL_DRUH", "Dr.b.", 30, 2},
    {"POT_VLAST_BZL", "Pot.Vl.", 32, 2},   {"SKUPPARC_BZL", "Sk.parc.", 45, 2},
    {"INV_CIS_BZL", "Inv.čís."_cz, 45, 2}, {"CISLO_TEL_BZL", "Čísl.tel."_cz, 45, 2},
    {"LT_BZL", "LT", 35, 2},               {"PLT_BZL", "PLT", 35, 2},
    {"SLT_BZL", "SLT", 35, 2},             {"LVS_BZL", "LVS", 35, 2},
    {"BZL_MNG_REZIM", "Mng.r.Nevid", 35, 2, false}, {"OCHR_PRIR_BZL", "Ochrana přírody"_cz, 145, 2},
};
const BzlSloupec kJinyPozemek[] = {
    {"JP", "Jiné"_cz, 37, 2},             {"MAJ_KOD_JP", "Majitel", 48, 2},
    {"MAJ_DRUH_JP", "Dr.m.", 27, 2},      {"KU_KOD_JP", "Katastr.území"_cz, 68, 1},
    {"LES_URAD_JP", "L.úř."_cz, 34, 1},   {"JP_P_st", "Plocha", 40, 1},
    {"JP_V_st", "Výměra"_cz, 40, 1},      {"KVAL_P_JP", "Kv.", 17, 2},
    {"JP_VYUZ", "Způsob využití"_cz, 150, 0}, {"JP_DRUH", "Dr.j.", 26, 2},
    {"POT_VLAST_JP", "Pot.Vl.", 32, 2},   {"SKUPPARC_JP", "Sk.parc.", 38, 2},
    {"DRUH_POZ_JP", "Dr.poz.", 34, 2},    {"INV_CIS_JP", "Inv.čís."_cz, 45, 2},
    {"CISLO_TEL_JP", "Čísl.tel."_cz, 45, 2}, {"LVS_JP", "LVS", 35, 2},
    {"JP_MNG_REZIM", "Mng.r.Nevid", 35, 2, false}, {"OCHR_PRIR_JP", "Ochrana přírody"_cz, 145, 2},
};
const BzlSloupec kOstatni[] = {
    {"OST", "Ostat.", 37, 2},             {"MAJ_KOD_OST", "Majitel", 48, 2},
    {"MAJ_DRUH_OST", "Dr.m.", 27, 2},     {"KU_KOD_OST", "Katastr.území"_cz, 68, 1},
    {"LES_URAD_OST", "L.úř."_cz, 34, 1},  {"OST_P_st", "Plocha", 40, 1},
    {"OST_V_st", "Výměra"_cz, 40, 1},     {"KVAL_P_OST", "Kv.", 17, 2},
    {"OST_VYUZ", "Způsob využití"_cz, 150, 0}, {"OP_DRUH", "Dr.o.", 26, 2},
    {"POT_VLAST_OST", "Pot.Vl.", 32, 2},  {"SKUPPARC_OST", "Sk.parc.", 38, 2},
    {"DRUH_POZ_OST", "Dr.poz.", 34, 2},   {"CISLO_TEL_OST", "Čísl.tel."_cz, 45, 2},
    {"OCHR_PRIR_OST", "Ochrana přírody"_cz, 145, 2},
};

// Holds the names and messages for one list. The entry at index i serves mrizky_[i] and seznam(i).
struct BzlSeznam {
    const char* panel;
    const char* grid;
    const char* combo;
    const char* kind;
    const char* table;
    const char* number;
    const char* nature;
    const char* mng;  // the management column, none for other areas
    std::string_view exists;
    std::string_view question;
    std::string_view digitsOnly;  // the number cell refuses a key
    std::string_view dropped;     // a row left without a number held typed values
};
const BzlSeznam kSeznamy[] = {
    {"PBezlesi", "stGrmBezlesi", "CobBZL_DRUH", "BZL_DRUH", "\\ciselnik\\CIS_BEZL.DB", "BZL", "OCHR_PRIR_BZL",
     "BZL_MNG_REZIM", "Bezlesi \"0\" existuje. Zobrazuji existujicí bezlesi."_cz,
     "Mám opravdu smazat řádek bezlesí ?"_cz, "Číslo bezlesí smí obsahovat jen číslice."_cz,
     "Řádek bezlesí bez čísla nelze uložit, byl vypuštěn."_cz},
    {"PJinePoz", "stGrmJinyPozemek", "CobJP_DRUH", "JP_DRUH", "\\ciselnik\\CIS_JINE.DB", "JP", "OCHR_PRIR_JP",
     "JP_MNG_REZIM", "Jiný pozemek \"0\" existuje. Zobrazuji existujicí jiný pozemek."_cz,
     "Mám opravdu smazat řádek jiného pozemku ?"_cz, "Číslo jiného pozemku smí obsahovat jen číslice."_cz,
     "Řádek jiného pozemku bez čísla nelze uložit, byl vypuštěn."_cz},
    {"POstatni", "stGrmOstatni", "CobOP_DRUH", "OP_DRUH", "\\ciselnik\\CIS_OST.DB", "OST", "OCHR_PRIR_OST", nullptr,
     "Ostatní pozemek \"0\" existuje. Zobrazuji existujicí ostatní pozemek."_cz,
     "Mám opravdu smazat řádek ostatního pozemku ?"_cz, "Číslo ostatního pozemku smí obsahovat jen číslice."_cz,
     "Řádek ostatního pozemku bez čísla nelze uložit, byl vypuštěn."_cz},
};

// Builds a grid's columns from a throwaway template set of the right row class. Listed columns
// come first and get their caption, width and alignment; all other columns stay hidden.
template <std::size_t N>
void bzlSloupce(TStringGridMuj* g, TLesniMnozina* templ, const BzlSloupec (&cols)[N])
{
    GridBinding& b = g->Binding;
    // The template set only lends its row class, so that VytvorSloupce can create one column per
    // published property. It is detached again below because the template is a local of the
    // caller.
    b.FObLesMN = templ;
    b.VytvorSloupce();
    TVlastnostiSloupcuMN* layout = b.FSloupceMN();
    const std::vector<TElement*> was = layout->Prvky();
    // Every column is hidden first, so that a property missing from the list stays out of view.
    for (TElement* e : was) static_cast<TVlastnostiSloupcu*>(e)->Viditelny = false;
    // The listed columns in the order of the list; a property the row class does not publish has no column.
    std::vector<TElement*> order;
    for (const BzlSloupec& c : cols) {
        for (TElement* e : was) {
            auto* col = static_cast<TVlastnostiSloupcu*>(e);
            if (!text::sameText(col->JmenoProperty, c.property)) continue;
            col->Popis = std::string(c.caption);
            col->Sirka = c.width;
            col->PoziceTisku = static_cast<TPoziceTisku>(c.align);
            col->Viditelny = c.visible;
            // The row's number is its key, a whole number of the table's long column: a letter would leave the
            // row numbered 0, which leaving the grid drops.
            if (&c == &cols[0]) {
                // Type 'I' with 9 characters makes the number cell take an integer of at most nine
                // digits.
                col->TypPolozky = 'I';
                col->PocetZnaku = 9;
            }
            order.push_back(e);
            break;
        }
    }
    // Unlisted columns are kept, still hidden, after the listed ones.
    for (TElement* e : was)
        if (std::find(order.begin(), order.end(), e) == order.end()) order.push_back(e);
    // Writes the new order back into the layout position by position before NastavSloupce applies
    // it.
    for (std::size_t i = 0; i < order.size(); ++i) layout->PutElement(static_cast<int>(i), order[i]);
    b.NastavSloupce();
    b.FObLesMN = nullptr;
    g->MnozinaDoGridu();
}

// Returns -1 for any other element type, so only the three row kinds can count as unnumbered (0)
// in opust.
int32_t cisloRadku(TElement* e)
{
    if (auto* b = as<TBezlesi>(e)) return b->BZL;
    if (auto* j = as<TJinyPozemek>(e)) return j->JP;
    if (auto* o = as<TOstatni>(e)) return o->OST;
    return -1;
}

} // namespace

TFBzl2000::TFBzl2000(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(qt::toQString("Bezlesí, jiné pozemky, ostatní "_cz));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel1 = new QWidget(this);
    panel1->setObjectName("Panel1");
    panel1->setFixedHeight(41);
    layout->addWidget(panel1);
    static constexpr struct {
        const char* name;
        std::string_view label;
        int width;
    } kHlavicka[] = {{"ODD", "Oddělení"_cz, 35}, {"DIL", "Dílec"_cz, 19}, {"POR", "Porost"_cz, 20}};
    // Each header field starts 12 pixels after the wider of the previous field and its label. For
    // example, with a 50-pixel label over the 35-pixel ODD field, DIL starts at 8 + 50 + 12 = 70.
    int left = 8;
    for (std::size_t i = 0; i < std::size(kHlavicka); ++i) {
        auto* l = new QLabel(qt::toQString(std::string(kHlavicka[i].label)), panel1);
        l->adjustSize();
        auto* f = new TStringGridMujJednoPole(panel1);
        f->setBoundForm(this);
        f->setObjectName(QString::fromLatin1(kHlavicka[i].name));
        f->setGeometry(left, 18, kHlavicka[i].width, 19);
        f->Binding.JmenoProperty = kHlavicka[i].name;
        f->SetPouzeCteni(true);
        l->move(f->x(), 2);
        hlavicka_[i] = f;
        components_ << f;
        left += std::max(kHlavicka[i].width, l->width()) + 12;
    }
    // The middle panel has no fixed height and takes the layout's stretch; the other two panels
    // keep fixed heights.
    const int heights[] = {120, 0, 97};
    for (int i = 0; i < 3; ++i) {
        const BzlSeznam& s = kSeznamy[i];
        auto* panel = new QWidget(this);
        panel->setObjectName(s.panel);
        if (heights[i] > 0) panel->setFixedHeight(heights[i]);
        layout->addWidget(panel, heights[i] > 0 ? 0 : 1);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(0, 0, 0, 0);
        auto* g = new TStringGridMuj(panel);
        g->setBoundForm(this);
        g->setObjectName(s.grid);
        g->NastavStylVstupu();
        inner->addWidget(g);
        if (i == 0) {
            TBezlesiMN templ;
            bzlSloupce(g, &templ, kBezlesi);
        } else if (i == 1) {
            TJinyPozemekMN templ;
            bzlSloupce(g, &templ, kJinyPozemek);
        } else {
            TOstatniMN templ;
            bzlSloupce(g, &templ, kOstatni);
        }
        auto* c = new TComboBoxCiselnikProGrid(panel);
        c->setBoundForm(this);
        c->setObjectName(s.combo);
        c->SetZpPrevodu(3);
        c->SetGrid(g);
        c->JmenoHlProperty = s.kind;
        c->setGeometry(0, 0, 100, 19);
        c->NactiZTabulkyIJinySloupec(paths::programDir() + s.table, "POPIS", "KOD");
        // The combo stays hidden until a double click on the kind column places and opens it.
        c->hide();
        mrizky_[i] = Mrizka{panel, g, c};
        components_ << g << c;
        // Hooks are wired only after mrizky_[i] is filled, because they read the grid and combo
        // from it.
        pripoj(i);
    }
}

TFBzl2000::~TFBzl2000()
{
    // The hooks capture this, so they are cleared before the dialog's members go away.
    for (Mrizka& m : mrizky_) m.grid->Hooks = GridHooks{};
}

TPorost* TFBzl2000::porost() const
{
    datasources::TLesniCelek* u = Celek.get();
    TLHC* l = u ? u->GetLHC() : nullptr;
    return l ? l->PorostKdyzJe() : nullptr;
}

TLesniMnozina* TFBzl2000::seznam(int list) const
{
    TPorost* p = porost();
    if (!p) return nullptr;
    if (list == 0) return p->BezlesiMN();
    if (list == 1) return p->JinyPozemekMN();
    // Any list number other than 0 or 1 gives OstatniMN.
    return p->OstatniMN();
}

bool TFBzl2000::jeOchrana(int list, int column) const
{
    TVlastnostiSloupcu* col = mrizky_[list].grid->Binding.Column(column);
    return col && text::sameText(col->JmenoProperty, kSeznamy[list].nature);
}

void TFBzl2000::ochranaRadku(int list, int row)
{
    TStringGridMuj* g = mrizky_[list].grid;
    TLesniMnozina* set = seznam(list);
    auto* prvek = as<TLesniPlosnyPrvek>(g->Binding.RowElement(row));
    // dialogBezi_ stops the second of the two hooks that one click fires (enter and selectCell)
    // from opening the dialog again.
    if (!set || !prvek || dialogBezi_) return;
    dialogBezi_ = true;
    set->SetAktualniPrvek(prvek);
    {
        ExitHookPause pause(g->Hooks);
        // selectCell is taken out while the dialog runs, so that refocusing or reselecting the
        // grid afterwards does not reopen the dialog. It is put back once Obnov has rebuilt the
        // grid.
        auto select = std::move(g->Hooks.selectCell);
        g->Hooks.selectCell = nullptr;
        // The row is held weakly because the dialog may delete it; the edited mark is set only if
        // the row survives.
        WeakRef<TLesniPlosnyPrvek> ref(prvek);
        const std::string pred = TextOchranyPrirody(prvek);
        OtevriOchranuPrirody(Celek.get(), prvek, this);
        // A land row is written by the save only when marked edited: a changed protection must be marked.
        if (TLesniPlosnyPrvek* p = ref.get(); p && TextOchranyPrirody(p) != pred) p->BylEditovan = true;
        Obnov();
        g->Hooks.selectCell = std::move(select);
    }
    // Focus and selection of one click arrive together: the action has had its dialog.
    QTimer::singleShot(0, this, [this] { dialogBezi_ = false; });
}

void TFBzl2000::PridejRadek(int list)
{
    TPorost* p = porost();
    if (!p) {
        notifier().showMessage(MessageKind::Information, "Napřed přidej porost."_cz);
        return;
    }
    TLesniMnozina* set = seznam(list);
    // NovyNeboAktualniPrvek("0") either adds a row or selects an existing row "0"; only a rise in
    // the count shows that a row was added.
    const int32_t pred = set->PocetPrvku();
    set->NovyNeboAktualniPrvek("0");
    if (set->PocetPrvku() > pred) {
        TElement* row = set->AktualniPrvek();
        if (auto* b = as<TBezlesi>(row)) b->BZL = 0;
        if (auto* j = as<TJinyPozemek>(row)) j->JP = 0;
        if (auto* o = as<TOstatni>(row)) o->OST = 0;
        // The new row is linked to the stand through the stand's RId.
        if (auto* e = as<TObecnyLesniPrvek>(row)) e->Vazba = p->RId;
    } else {
        notifier().showMessage(MessageKind::Information, kSeznamy[list].exists);
    }
}

void TFBzl2000::pripoj(int list)
{
    TStringGridMuj* g = mrizky_[list].grid;
    g->Hooks.enter = [this, g, list] {
        // Focus that comes back from window activation or from a closed popup triggers nothing.
        if (g->LastFocusReason == Qt::ActiveWindowFocusReason || g->LastFocusReason == Qt::PopupFocusReason) return;
        TLesniMnozina* set = seznam(list);
        // In a non-empty list, entering only opens the protection dialog when on that column. An
        // empty list gets its first row instead.
        if (set && set->PocetPrvku() > 0) {
            if (jeOchrana(list, g->Col())) ochranaRadku(list, g->Row());
            return;
        }
        ExitHookPause pause(g->Hooks);
        PridejRadek(list);
        Obnov();
    };
    g->Hooks.selectCell = [this, list](int column, int row) {
        if (jeOchrana(list, column)) ochranaRadku(list, row);
        return true;
    };
    g->Hooks.key = [this, g, list](QKeyEvent* e) {
        TPorost* p = porost();
        TLesniMnozina* set = seznam(list);
        if (!p || !set) return false;
        // Ctrl+Delete first runs the grid's exit with the hooks paused, then asks before deleting
        // the LHC's current row of this list's kind.
        if (JeCtrlDelete(e)) {
            ExitHookPause pause(g->Hooks);
            g->ProvedExit();
            QuestionForm q;
            q.Caption = "Ověření příkazu"_cz;
            q.Label1 = std::string(kSeznamy[list].question);
            if (notifier().askForm(q).Odpoved) {
                datasources::TLesniCelek* u = Celek.get();
                TLHC* l = u ? u->GetLHC() : nullptr;
                if (list == 0) { if (TBezlesi* r = l->BezlesiKdyzJe()) p->SmazBezlesi(r); }
                else if (list == 1) { if (TJinyPozemek* r = l->JinyPozemekKdyzJe()) p->SmazJinyPozemek(r); }
                else if (TOstatni* r = l->OstatniKdyzJe()) p->SmazOstatni(r);
                Obnov();
            }
            return true;
        }
        if (TVlastnostiSloupcu* col = g->Binding.Column(g->Col());
            col && text::sameText(col->JmenoProperty, kSeznamy[list].number) && !g->PouzeCteni()) {
            if (PiseNecislici(e)) {
                notifier().showMessage(MessageKind::Information, kSeznamy[list].digitsOnly);
                return true;
            }
        }
        // Down on the last row appends a new row. The key still returns false, so the grid moves
        // onto that row.
        if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && g->Row() == g->Binding.RowCount() - 1) {
            ExitHookPause pause(g->Hooks);
            g->ProvedExit();
            PridejRadek(list);
            Obnov();
        }
        return false;
    };
    // A double click on the kind column opens the code-list combo for the current row.
    g->Hooks.doubleClick = [this, g, list] {
        TVlastnostiSloupcu* col = g->Binding.Column(g->Col());
        if (!col || !text::sameText(col->JmenoProperty, kSeznamy[list].kind)) return;
        ExitHookPause pause(g->Hooks);
        datasources::TLesniCelek* u = Celek.get();
        TLHC* l = u ? u->GetLHC() : nullptr;
        if (!l) return;
        bool cleared = false;
        if (list == 0) {
            // A kind that GetBZL_DRUHVPoradku (and its two counterparts) reject is cleared, and
            // the grid is reloaded before the combo opens.
            if (TBezlesi* r = l->BezlesiVzdy(); r && !r->GetBZL_DRUHVPoradku()) r->BZL_DRUH.clear(), cleared = true;
        } else if (list == 1) {
            if (TJinyPozemek* r = l->JinyPozemekVzdy(); r && !r->GetJP_DRUHVPoradku()) r->JP_DRUH.clear(), cleared = true;
        } else if (TOstatni* r = l->OstatniVzdy(); r && !r->GetOP_DRUHVPoradku()) {
            r->OP_DRUH.clear();
            cleared = true;
        }
        if (cleared) g->ObnovZMnoziny();
        TComboBoxCiselnikProGrid* c = mrizky_[list].combo;
        if (!c->isVisible()) {
            // The combo is placed at the left edge of the next column, one row down, and reaches
            // to 5 pixels short of the panel's right edge.
            const int left = g->LevyOkrajSloupce(g->Col() + 1) + g->x();
            c->setGeometry(left, g->y() + g->RowHeight(0), mrizky_[list].panel->width() - left - 5, 19);
            c->show();
            c->raise();
            c->showPopup();
        }
        c->setFocus(Qt::OtherFocusReason);
    };
    g->Hooks.exit = [this, list] {
        // A visible combo writes into the current row, so leaving the grid then must not drop that
        // row.
        if (mrizky_[list].combo->isVisible()) return;  // the kind combo writes into the current row
        opust(list);
    };
}

void TFBzl2000::opust(int list)
{
    TStringGridMuj* g = mrizky_[list].grid;
    ExitHookPause pause(g->Hooks);
    if (jeOchrana(list, g->Col())) g->setCurrentColumn(1);
    TPorost* p = porost();
    TLesniMnozina* set = seznam(list);
    if (!p || !set) return;
    // Rows are held weakly because each deletion through the stand may free rows collected
    // earlier; a freed row is skipped.
    std::vector<WeakRef<TElement>> nuly;
    bool psano = false;
    for (TElement* e : set->Prvky())
        if (cisloRadku(e) == 0) {
            nuly.emplace_back(e);
            // The message is shown only if a row numbered 0 was edited; untouched empty rows go
            // without a word.
            if (auto* o = as<TObecnyLesniPrvek>(e); o && o->BylEditovan) psano = true;
        }
    // A row the planner typed into does not go without a word.
    if (psano) notifier().showMessage(MessageKind::Information, kSeznamy[list].dropped);
    // Through the stand's deletion: a stored row leaves the table with the next save.
    for (const WeakRef<TElement>& ref : nuly) {
        TElement* e = ref.get();
        if (!e) continue;
        // The current pointer is cleared before the row is deleted, so the set does not keep
        // pointing at it.
        if (set->AktualniPrvek() == e) set->SetAktualniPrvek(nullptr);
        if (auto* b = as<TBezlesi>(e)) p->SmazBezlesi(b);
        else if (auto* j = as<TJinyPozemek>(e)) p->SmazJinyPozemek(j);
        else if (auto* o = as<TOstatni>(e)) p->SmazOstatni(o);
    }
    // The grids are rebuilt only when a row was actually deleted.
    if (!nuly.empty()) Obnov();
}

void TFBzl2000::Obnov()
{
    datasources::TLesniCelek* u = Celek.get();
    TLHC* l = u ? u->GetLHC() : nullptr;
    if (!l) return;
    // The header fields, in the order of kHlavicka, are bound to OddeleniVzdyN, DilecVzdy and
    // PorostVzdy.
    TObecnyLesniPrvek* prvky[3] = {l->OddeleniVzdyN(), l->DilecVzdy(), l->PorostVzdy()};
    for (std::size_t i = 0; i < hlavicka_.size(); ++i) {
        if (prvky[i]) prvky[i]->ZajistiVlastnosti();
        hlavicka_[i]->Binding.FObLesPrvek = prvky[i];
        hlavicka_[i]->NactiZElementu();
    }
    for (int i = 0; i < 3; ++i) {
        TStringGridMuj* g = mrizky_[i].grid;
        ExitHookPause pause(g->Hooks);
        g->Binding.FObLesMN = seznam(i);
        g->ObnovZMnoziny();
        // With VerzeProPark1, the hidden management column is shown once. It is found by its
        // placeholder caption, which is renamed, so later calls skip it.
        if (kSeznamy[i].mng && l->VerzeProPark1) {
            for (TElement* e : g->Binding.FSloupceMN()->Prvky()) {
                auto* col = static_cast<TVlastnostiSloupcu*>(e);
                if (text::sameText(col->JmenoProperty, kSeznamy[i].mng) && col->Popis == "Mng.r.Nevid") {
                    col->Popis = "Mng.r.";
                    col->Viditelny = true;
                    g->Binding.NastavSloupce();
                    g->ObnovZMnoziny();
                }
            }
        }
        g->SetPouzeCteni(false);
    }
}

void TFBzl2000::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Rebinding on each show picks up whatever stand is current in Celek.
    Obnov();
}

void TFBzl2000::done(int result)
{
    for (int i = 0; i < 3; ++i) {
        // Each combo is hidden before opust, so that no open combo is left writing into a row
        // being dropped.
        mrizky_[i].combo->hide();
        opust(i);
    }
    // Posted events are delivered while the dialog and its grids still exist.
    QApplication::sendPostedEvents();
    QDialog::done(result);
}

void BezlesiJinePozemkyOstatni(datasources::TLesniCelek* celek, QWidget* parent)
{
    TFBzl2000 dialog(parent);
    // Celek must be set before exec, because showEvent calls Obnov, which reads it.
    dialog.Celek = celek;
    dialog.exec();
}

} // namespace lhp
