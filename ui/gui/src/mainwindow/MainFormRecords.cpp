// Adding, deleting and renumbering records from the main window, the handlers of its key fields and child grids,
// and its command buttons and actions popup.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <optional>

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "datasources/Ovr98.h"
#include "datasources_gis/NactiPlochy.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LHCPrezCele.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest/Probirky.h"
#include "framework/Messages.h"
#include "framework/U_props.h"
#include "framework/World.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/EKursor.h"
#include "ui/LesniCelekStore.h"
#include "ui/MainWindowRecords.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/GridKeys.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/Dialogs.h"
#include "ui_gui/MainForm.h"

namespace lhp {

using namespace lhp::literals;
namespace z = zaznamy;

namespace {

// Pairs a grid control's name with the kind of rows it holds; attachGrid receives the position in
// kMrizky and reads the kind back from it.
struct MrizkaRow {
    const char* name;
    z::Mrizka mrizka;
};
constexpr MrizkaRow kMrizky[] = {
    {"stGrmDrevina", z::Mrizka::Drevina},     {"stGrmPoskozeni", z::Mrizka::Poskozeni},
    {"stGrmZalesneni", z::Mrizka::Zalesneni}, {"stGrmKategorie1", z::Mrizka::Kategorie},
    {"stGrmZvlSt", z::Mrizka::ZvlSt},         {"stGrmCISLO_TEL", z::Mrizka::CisloTel},
};

// The key fields; level 0 is the compartment.
constexpr const char* kKlicovaPole[] = {"StGrm1ODD", "stGrm1DIL", "StGrm1POR", "StGrm1PSK", "StGrm1ETAZ"};

// The species rows' leave rules are off while a deletion of a row is asked about, and on again however it ends.
class DrevinaExitVypnut {
public:
    // The switch is set to 0 on construction and to 1 on destruction, so an exception or early
    // return in the asking code still turns the rules back on; it is set to 1 rather than to the
    // value it had before.
    DrevinaExitVypnut() { forest::switches().ProvadetDrevinaExit = 0; }
    ~DrevinaExitVypnut() { forest::switches().ProvadetDrevinaExit = 1; }
    // Copying is deleted so that only one object restores the switch.
    DrevinaExitVypnut(const DrevinaExitVypnut&) = delete;
    DrevinaExitVypnut& operator=(const DrevinaExitVypnut&) = delete;
};

// The window disabled for a scope.
class OknoZakazano {
public:
    // The widget is not owned; the destructor enables it again whatever its state was before.
    explicit OknoZakazano(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~OknoZakazano() { w_->setEnabled(true); }
    OknoZakazano(const OknoZakazano&) = delete;
    OknoZakazano& operator=(const OknoZakazano&) = delete;

private:
    QWidget* w_;
};

// The number is left-padded with blanks to width 3 (7 gives "  7"), the form in which compartment
// numbers are kept in the unit's list and shown in the selector.
std::string entryOf(int32_t number) { return mat1::PadLeft(std::to_string(number), 3, ' '); }

// The compartment list kept in ascending order of the numbers.
void vlozDoSeznamu(std::vector<std::string>& list, const std::string& entry)
{
    // A duplicate entry is ignored, so each number appears at most once.
    if (std::find(list.begin(), list.end(), entry) != list.end()) return;
    const int n = mat1::DigitsToInt(entry);
    // The entry goes before the first entry with a larger number, or at the end when there is
    // none. For example, inserting "  5" into {"  2", " 10"} stops at " 10" and gives {"  2", "
    // 5", " 10"}.
    auto at = std::find_if(list.begin(), list.end(), [n](const std::string& e) { return mat1::DigitsToInt(e) > n; });
    list.insert(at, entry);
}

} // namespace

// A name that does not resolve to a push button is skipped silently. Earlier connections from this
// form are removed first, so attaching the handlers again does not make one click run twice.
void TMainForm::connectButton(const char* name, std::function<void()> run)
{
    auto* b = qobject_cast<QPushButton*>(control(name));
    if (!b) return;
    b->disconnect(this);
    connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
}

void TMainForm::zamer(const char* name)
{
    // Hidden or disabled controls are left alone, so a focus request for them does nothing.
    if (QWidget* w = control(name); w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// Returns true when the command ran. Otherwise the action's caption goes to bezCelku and false
// comes back, and callers use that to skip their follow-up commands.
bool TMainForm::spustPrikaz(const std::string& property, const std::string& name)
{
    if (EKursor::ProvedPrikaz(property)) return true;
    bezCelku(name);
    return false;
}

void TMainForm::attachRecordHandlers()
{
    // The "Pr" buttons.
    // The add buttons down to the stand group pass the focus through the stand-group text field, which would open
    // the texts dialog: they skip its next opening. The storey's button leaves the switch as it is.
    connectButton("ButPrOdd", [this] {
        forest::switches().NezobrazovatNMD_DTO = true;
        // PridejOddeleni saves the current compartment first and may refuse; the repaint and focus
        // happen either way.
        PridejOddeleni();
        Repaint();
        zamer("StGrm1ODD");
    });
    // Levels 1 to 4 index kKlicovaPole in pridejPr, which also picks the field that receives the
    // focus afterwards.
    connectButton("ButPrDil", [this] { pridejPr(1); });
    connectButton("ButPrPor", [this] { pridejPr(2); });
    connectButton("ButPrPSK", [this] { pridejPr(3); });
    connectButton("ButPrEtaz", [this] { pridejPr(4); });

    // The loop index is the level: position 0 of kKlicovaPole is the compartment, and
    // attachKeyField treats it apart from the others.
    for (int level = 0; level < 5; ++level) attachKeyField(kKlicovaPole[level], level);
    for (int i = 0; i < static_cast<int>(std::size(kMrizky)); ++i) attachGrid(kMrizky[i].name, i);
    // A cell selection in the species grid goes to UkazPoskozeni, which returns true for every
    // column except the damage column.
    if (TStringGridMuj* g = grid("stGrmDrevina"))
        g->Hooks.selectCell = [this](int column, int row) { return UkazPoskozeni(column, row); };

    // The command buttons.
    connectButton("ButUlOdd", [this] { ButUlOddClick(); });
    // The index passed to prepniNavrh selects a row of its kNavrhy table, so these four buttons
    // must stay in that table's order.
    connectButton("ButPror", [this] { prepniNavrh(0); });
    connectButton("ButTV", [this] { prepniNavrh(1); });
    connectButton("ButTO", [this] { prepniNavrh(2); });
    connectButton("ButZales", [this] { prepniNavrh(3); });
    connectButton("Button8", [this] { PrepniBarvuPosledniho(); });
    // The unit is added to the world's object model when IndexOf does not find it, before the
    // explorer message names it. With svet set, the world itself is sent instead of the unit.
    auto explorer = [this](bool svet) {
        datasources::TLesniCelek* u = unit();
        if (!WCSWorld || !u) return;
        TObjectModel* model = WCSWorld->ObjectModel();
        if (model && model->IndexOf(u) < 0) model->NextElement(u);
        WCSWorld->PostMessage(msg::OpenExplorer, WCSWorld->MainTool(), svet ? static_cast<TElement*>(WCSWorld) : u);
    };
    connectButton("ButNebix", [explorer] { explorer(false); });
    connectButton("ButSvet", [explorer] { explorer(true); });
    connectButton("ButCoJeNov", [this] {
        TFSpCoJeNov dialog(this);
        dialog.exec();
    });
    // The areas and items of the current compartment from the GIS tables, to the depth the settings give.
    connectButton("ButNacPlochy", [this] {
        datasources::TLesniCelek* celek = unit();
        TOddeleni* odd = lhc() ? lhc()->OddeleniKdyzJe() : nullptr;
        if (!celek || !odd) return;
        // Nothing is loaded unless both a unit and a current compartment exist; the depth comes
        // from the user's switches.
        datasources::UPrevod::NactiPlochyZP0110(*celek, *odd, Switches().HloubkaNacitaniPloch);
        ZobrazAktualni();
    });
    // The thinning percentage of the current species row at a storey age of 35.
    connectButton("Button9", [this] {
        TLHC* l = lhc();
        TDrevina* d = l ? l->DrevinaKdyzJe() : nullptr;
        if (!d) return;
        // The age 35 is fixed in this call; the result is shown as a plain integer string.
        notifier().showMessage(MessageKind::Information, std::to_string(forest::ProcentoTVProVek(*d, 35)));
    });
    connectButton("Button6", [this] {
        TLHC* l = lhc();
        TDrevina* d = l ? l->DrevinaKdyzJe() : nullptr;
        if (!d) return;
        notifier().showMessage(MessageKind::Information, d->GetCeleOznaceni() + " " + d->ZPZADZAS);
        // The value 6 has no second box.
        if (static_cast<int>(d->GetZpZadZasT()) != 6)
            notifier().showMessage(MessageKind::Information, U_props::GetPropValueByName(d, "ZpZadZasT"));
    });
    // Each element is handled on its own: a missing compartment or stand is skipped, and the other
    // one still gets its marks. ZajistiVlastnosti runs on an element before its marks are set.
    connectButton("ButBarvy", [this] {
        TLHC* l = lhc();
        if (TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr) {
            odd->ZajistiVlastnosti();
            odd->NastavChybuProperty("ODD", 54);
        }
        if (TPorost* por = l ? l->PorostKdyzJe() : nullptr) {
            por->ZajistiVlastnosti();
            por->NastavChybuProperty("LES_OBL", 55);
            por->NastavChybuProperty("MAJ_KOD", 56);
            por->NastavChybuProperty("SDR_POR", 59);
            por->NastavBarvuProperty("LES_OBL", clYellow);
            por->NastavBarvuProperty("PAS_OHR", clAqua);
        }
        Repaint();
    });

    // The actions popup: at the window's frame position plus the button's place, 20 below its bottom.
    auto* akce = qobject_cast<QPushButton*>(control("ButAkce"));
    if (akce) {
        // Any earlier connection from this form is removed first, as in connectButton.
        akce->disconnect(this);
        // The popup opens at the point popupMenu1Point gives; for example, a window at (100, 50)
        // and a button at (300, 40) inside it, 25 high, give (400, 135).
        connect(akce, &QPushButton::clicked, this, [this] { popupMenu1_->popup(popupMenu1Point()); });
    }
    // Actions are bound by their position in the popup. item ignores a position beyond the menu's
    // size, so a shorter menu leaves its later entries unconnected.
    const QList<QAction*> items = popupMenu1_->actions();
    auto item = [&](int i, std::function<void()> run) {
        if (i >= items.size()) return;
        items[i]->disconnect(this);
        connect(items[i], &QAction::triggered, this, [run = std::move(run)] { run(); });
    };
    // The caption is read once, when the handlers are attached, and captured by value for
    // spustPrikaz's report; a caption changed later is not seen.
    auto caption = [&](int i) { return i < items.size() ? qt::fromQString(items[i]->text()) : std::string(); };
    item(0, [this, name = caption(0)] {
        // The stocking level is computed only after the volumes command succeeded, because it
        // relies on their result.
        if (spustPrikaz("VypoctiVsechnyZasobyvEtazi", name)) EKursor::ProvedPrikaz("VypoctiZakmeneni");
        Repaint();
    });
    item(1, [this, name = caption(1)] {
        spustPrikaz("ZeptejSeAVypoctiVsechnyBonAvEtazi", name);
        Repaint();
    });
    item(2, [this, name = caption(2)] {
        // The special-status and protection fill-ins run only when the category fill-in itself
        // ran.
        if (spustPrikaz("DoplnKategorii", name)) {
            EKursor::ProvedPrikaz("DoplnZvlSt");
            EKursor::ProvedPrikaz("DoplnOchrPrirDleKategPor_DoPorostu");
        }
        Repaint();
    });
    item(3, [this, name = caption(3)] {
        TLHC* l = lhc();
        if (!l) {
            bezCelku(name);
            return;
        }
        // Rotation, regeneration period and MZD follow the set: when none was determined, all stay as stored.
        TLHCPrezCele radek(l);
        // When no set is determined the action ends without a repaint.
        if (!radek.UrciHospSoub()) return;
        radek.SetVypoctiObmytiObnDobu(true);
        radek.SetDoplnMZD(true);
        // The bound fields are reloaded from their elements so that the values just computed are
        // shown.
        for (const char* f : {"StGrm1HS", "StGrm1OBMYTI", "StGrm1OBN_DOBA", "StGrm1MZD"})
            if (TStringGridMujJednoPole* pole = field(f)) pole->NactiZElementu();
        if (TStringGridMujJednoPole* hs = field("StGrm1HS"))
            if (TObecnyLesniPrvek* e = hs->Binding.element()) e->BylEditovan = true;
    });
    item(4, [this, name = caption(4)] {
        spustPrikaz("NavrhniZasahDleRUR", name);
        Repaint();
    });
    item(5, [this] {
        datasources::TLesniCelek* u = unit();
        if (!u || !u->MaOvr98()) return;
        // An exception from the adjustment is shown as an error rather than leaving the handler.
        try {
            u->Ovr98().UpravIDvOddeleni();
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, e.what());
        }
    });
    item(6, [this] { VlozPorost(); });
    // Entry 8 is bound before entry 7; each is bound to its own position, so the order of these
    // calls has no effect.
    item(8, [this] {
        std::string table = LHP_DUBRIN_TABLE;
        // The configured table path is turned into backslash form and joined to the program folder
        // with a backslash.
        std::replace(table.begin(), table.end(), '/', '\\');
        VygenerujData(paths::programDir() + "\\" + table);
    });
    item(7, [this, name = caption(7)] {
        // The note field is reloaded and marked as edited only when the command ran.
        if (!spustPrikaz("PrvniMistoPSKDleDubrinDoPozn", name)) return;
        if (TStringGridMujJednoPole* f = field("StGrm1TxtNepis")) {
            f->NactiZElementu();
            if (TObecnyLesniPrvek* e = f->Binding.element()) e->BylEditovan = true;
        }
    });
}

// Adds a stand after the current one. A new stand labelled "-" is then placed before the stand
// that was current, so it sits among the stands in letter order.
void TMainForm::VlozPorost()
{
    TLHC* l = lhc();
    TPorost* remembered = l ? l->PorostKdyzJe() : nullptr;
    TDilec* dil = l ? l->DilecKdyzJe() : nullptr;
    if (dil) {
        // the new stand goes between letters in order: an unsorted list is sorted first
        const std::vector<TElement*> stands = dil->PorostMN()->Prvky();
        // Only adjacent pairs are compared, and the first pair out of order triggers one sort by
        // POR as strings. For example, "a", "c", "b" is sorted, while "a", "b", "c" is left as it
        // is.
        for (size_t i = 1; i < stands.size(); ++i) {
            if (as<TPorost>(stands[i - 1])->POR > as<TPorost>(stands[i])->POR) {
                dil->PorostMN()->SetridPodleProperty("POR", true);
                break;
            }
        }
    }
    // The current objects are read again after ComboBox2Change rather than reusing the pointers
    // taken above.
    ComboBox2Change();
    if ((l = lhc())) {
        const z::KopieSkupiny kopie{switches_.nesklepOchrPrir, switches_.nesklepStOzn};
        z::PridejPorost(*l, kopie);
        TDilec* now = l->DilecKdyzJe();
        TPorost* added = l->PorostKdyzJe();
        // No move happens when no stand was current before, or when the added stand is that same
        // one.
        if (now && added && added->POR == "-" && remembered && remembered != added) {
            now->PorostMN()->VlozPorostPred(remembered);
        }
    }
    ZobrazAktualni();
    zamer("StGrm1POR");
}

// Fills the current compartment from a table row by row and adds a further compartment whenever
// the compartment number in the rows changes. Each added compartment starts as 0 and is renumbered
// by step 1 of the next pass.
void TMainForm::VygenerujData(const std::string& table)
{
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l || !l->OddeleniKdyzJe()) return;
    // No question while it runs; the user's switch back however it ends.
    struct BezDotazu {
        bool kept = uiSettings().PtatSeNaUkladani;
        BezDotazu() { uiSettings().PtatSeNaUkladani = false; }
        ~BezDotazu() { uiSettings().PtatSeNaUkladani = kept; }
    } bezDotazu;
    const z::KopieSkupiny kopie{switches_.nesklepOchrPrir, switches_.nesklepStOzn};
    // Keeps only the digit characters, so "Z-12a" becomes "12" and then 12.
    auto digits = [](const std::string& s) {
        std::string d;
        for (char c : s)
            if (c >= '0' && c <= '9') d += c;
        return mat1::DigitsToInt(d);
    };
    try {
        // The cursor is opened read-only. An exception from opening it or from looking up a column
        // is caught below, which ends the run.
        tables::Cursor c(codelists::context().session());
        c.setTableName(table);
        c.setReadOnly(true);
        c.open();
        tables::Field& fOdd = c.fieldByName("ODDELENI");
        tables::Field& fDil = c.fieldByName("DILEC");
        tables::Field& fPor = c.fieldByName("POROST");
        tables::Field& fKats = c.fieldByName("KATS");
        tables::Field& fTvl = c.fieldByName("TVL");
        tables::Field& fMng = c.fieldByName("MANAGEMENT");
        tables::Field& fZona = c.fieldByName("ZONA");
        std::vector<std::string>& list = u->SeznamOddeleni().Lines;
        // There is no increment in the for statement: the cursor moves on in step 4, after the row
        // has been applied.
        for (c.first(); !c.eof();) {
            TOddeleni* odd = l->OddeleniKdyzJe();
            // The run also ends when no compartment is current; the final "hotovo" message is
            // still shown in that case.
            if (!odd) break;
            // 1.
            const int32_t cislo = mat1::DigitsToInt(mat1::RemoveBlanks(fOdd.asString()));
            // The entry is rewritten in place in the list, keeping its position, and the name is
            // rebuilt as the set's prefix plus the number.
            if (cislo != odd->ODD) {
                const std::string was = entryOf(odd->ODD);
                for (std::string& entry : list)
                    if (entry == was) entry = entryOf(cislo);
                odd->ODD = cislo;
                odd->SetName(l->OddeleniMN()->PredponaName + " " + std::to_string(cislo));
                odd->BylEditovan = true;
            }
            // 2.
            const std::string dilec = mat1::RemoveBlanks(fDil.asString());
            // A sub-compartment still labelled "-" takes the row's label. Any other label leads to
            // a new sub-compartment with the row's label instead of renaming the one already
            // filled.
            if (TDilec* dil = l->DilecKdyzJe(); dil && dilec != dil->DIL) {
                if (dil->DIL != "-") {
                    z::PridejDilec(*l, dilec, kopie);
                } else {
                    dil->SetDIL(dilec);
                    dil->BylEditovan = true;
                }
            }
            // 3.
            const std::string porost = mat1::RemoveBlanks(fPor.asString());
            if (TPorost* por = l->PorostKdyzJe(); por && porost != por->POR) {
                // A stand labelled "-" is filled in place; otherwise a new stand is added, and the
                // pointer is read again because the current stand has changed.
                if (por->POR != "-") z::PridejPorost(*l, kopie);
                if ((por = l->PorostKdyzJe())) {
                    por->SetPOR(porost);
                    por->BylEditovan = true;
                    std::string kats = fKats.asString();
                    // Commas become slashes before the blanks are removed, so "A, B" ends up as
                    // "A/B".
                    std::replace(kats.begin(), kats.end(), ',', '/');
                    por->Kategorie1MN()->SetNovaKategorieVcetnePrekryvu(mat1::RemoveBlanks(kats));
                    // Every category element, including those created by the overlap rule, is
                    // marked as edited so that all of them are saved.
                    for (TElement* e : por->Kategorie1MN()->Prvky())
                        if (auto* k = as<TObecnyLesniPrvek>(e)) k->BylEditovan = true;
                    if (TPorostniSkupina* psk = l->PorostniSkupinaKdyzJe()) {
                        psk->BylEditovan = true;
                        // The stand group gets fixed values; the target set and the zone keep only
                        // the digits of their columns.
                        psk->SetPSK("99 ");
                        psk->CIL_HS = digits(fTvl.asString());
                        psk->TypManag = fMng.asString();
                        psk->NP_KOD = 66;
                        psk->NP_Z_KOD = digits(fZona.asString());
                    }
                }
            }
            // 4. The next row of another compartment: a compartment is added (the current one saved first); when
            // none could be added the rest would go into this one, so the run stops.
            c.next();
            if (c.eof()) break;
            const int32_t dalsi = mat1::DigitsToInt(mat1::RemoveBlanks(fOdd.asString()));
            // Rows are grouped by order, not by number: a number that comes back after a different
            // one starts another new compartment 0. A refusal from PridejOddeleni also stops the
            // run, because the remaining rows would otherwise be written into this compartment.
            if (l->OddeleniKdyzJe() && dalsi != l->OddeleniKdyzJe()->ODD && !PridejOddeleni()) {
                Repaint();
                return;
            }
        }
    } catch (const std::exception& e) {
        // After an exception the run stops with the error shown. Changes made up to that point
        // stay, and "hotovo" is not shown.
        notifier().showMessage(MessageKind::Error, e.what());
        Repaint();
        return;
    }
    Repaint();
    notifier().showMessage(MessageKind::Information, "hotovo");
}

void TMainForm::pridejPr(int level)
{
    TLHC* l = lhc();
    // Levels 1 to 3 skip the next texts dialog, as the compartment button does; the storey, level
    // 4, leaves the switch as it is.
    if (level <= 3) forest::switches().NezobrazovatNMD_DTO = true;
    const z::KopieSkupiny kopie{switches_.nesklepOchrPrir, switches_.nesklepStOzn};
    switch (level) {
    case 1:
        // Each combo handler runs before the add, and the current objects are read again
        // afterwards. A level outside 1 to 3 adds a storey using the pointer read at the start.
        ComboBox3Change();
        if ((l = lhc())) z::PridejDilec(*l, "-", kopie);
        break;
    case 2:
        ComboBox2Change();
        if ((l = lhc())) z::PridejPorost(*l, kopie);
        break;
    case 3:
        ComboBox1Change();
        if ((l = lhc())) z::PridejSkupinu(*l, kopie);
        break;
    default:
        if (l) z::PridejEtaz(*l);
        break;
    }
    ZobrazAktualni();
    // level must lie within kKlicovaPole; the buttons pass 1 to 4.
    zamer(kKlicovaPole[level]);
}

void TMainForm::attachKeyField(const char* name, int level)
{
    TStringGridMujJednoPole* f = field(name);
    if (!f) return;
    // Only the compartment field records the text on entry and renumbers on exit; the other key
    // fields get only the delete key.
    if (level == 0) {
        // The number reaches the compartment only through the renumbering, which writes its row first.
        f->UkladatDoElementu = false;
        // The trimmed text on entry is what PrecislujOddeleni compares against, so leaving the
        // field with the same number does nothing.
        f->Hooks.enter = [this, f] { oddPriVstupu_ = mat1::RemoveBlanks(qt::fromQString(f->text())); };
        f->Hooks.exit = [this, f] {
            // PrecislujOddeleni runs under an ExitHookPause on the field's own hooks.
            ExitHookPause pause(f->Hooks);
            PrecislujOddeleni();
        };
    }
    // Only Ctrl+Delete, as JeCtrlDelete tests it, is handled. A false return passes the key on;
    // true keeps it.
    f->Hooks.key = [this, f, level](QKeyEvent* e) {
        if (!JeCtrlDelete(e)) return false;
        ExitHookPause pause(f->Hooks);
        TLHC* l = lhc();
        // Without a current set of objects the key is kept, except in the stand-group field, which
        // passes it on.
        if (!l) return level != 3;
        if (level == 0) {
            TOddeleni* odd = l->OddeleniKdyzJe();
            if (!odd) return true;
            QuestionForm q;
            q.Caption = "Ověření příkazu"_cz;
            q.Label1 = "Mám opravdu smazat celé oddělení?"_cz;
            if (notifier().askForm(q).Odpoved) {
                OdeberOddeleni(*odd);
                ZobrazAktualni();
                // The recorded text is refreshed to whatever is now shown, so leaving the field
                // does not take the shown number for a typed one and renumber.
                oddPriVstupu_ = mat1::RemoveBlanks(qt::fromQString(f->text()));
            }
            return true;
        }
        // The position is level - 1: level 1 deletes a sub-compartment, 2 a stand, 3 a stand
        // group, 4 a storey.
        static constexpr z::Klic kKlice[] = {z::Klic::Dilec, z::Klic::Porost, z::Klic::Skupina, z::Klic::Etaz};
        const bool smazano = z::SmazZaznam(*l, kKlice[level - 1]);
        if (smazano) ZobrazAktualni();
        // The stand group's field passes the key on unless a group was deleted.
        return level != 3 || smazano;
    };
}

void TMainForm::attachGrid(const char* name, int index)
{
    TStringGridMuj* g = grid(name);
    if (!g) return;
    const z::Mrizka mrizka = kMrizky[index].mrizka;
    // The flag blocks a nested call: the display refresh and setFocus below can enter the grid
    // again while the row is being added. A row is added only when the grid has a bound set and
    // that set is empty.
    g->Hooks.enter = [this, g, mrizka] {
        if (vstupMrizky_) return;
        TLesniMnozina* set = g->Binding.FObLesMN.get();
        TLHC* l = lhc();
        if (!set || !l || set->PocetPrvku() != 0) return;
        vstupMrizky_ = true;
        ExitHookPause pause(g->Hooks);
        z::PridejRadek(*l, mrizka);
        ZobrazAktualni();
        if (mrizka == z::Mrizka::Drevina) g->setFocus(Qt::OtherFocusReason);
        vstupMrizky_ = false;
    };
    g->Hooks.key = [this, g, mrizka](QKeyEvent* e) {
        TLHC* l = lhc();
        if (!l || !g->Binding.FObLesMN.get()) return false;
        // The grid's edit is ended with ProvedExit before the row is deleted. For the species grid
        // this happens with the leave rules off, and the optional restores them when the lambda
        // returns.
        if (JeCtrlDelete(e)) {
            ExitHookPause pause(g->Hooks);
            std::optional<DrevinaExitVypnut> vypnuto;
            if (mrizka == z::Mrizka::Drevina) vypnuto.emplace();
            g->ProvedExit();
            if (z::SmazRadek(*l, mrizka)) ZobrazAktualni();
            return true;
        }
        // Down with no modifiers on the last row appends a row. The key is still passed on,
        // because false is returned.
        if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && g->Row() == g->Binding.RowCount() - 1) {
            ExitHookPause pause(g->Hooks);
            g->ProvedExit();
            z::PridejRadek(*l, mrizka);
            ZobrazAktualni();
            if (mrizka == z::Mrizka::Poskozeni) {
                // The damage grid's height is adjusted after the new row and then repainted.
                UpravVyskuPoskozeni();
                g->update();
            }
        }
        return false;
    };
    g->Hooks.exit = [this, g, mrizka] {
        ExitHookPause pause(g->Hooks);
        TLHC* l = lhc();
        if (mrizka == z::Mrizka::ZvlSt) {
            QWidget* editor = control("CobZVL_STATUT");
            // When the special-status combo editor is showing, focus has moved to it from this
            // grid, so the empty-row clean-up is skipped.
            if (editor && editor->isVisible()) return;
        }
        // Empty rows are removed only when there is a current set of objects and the grid is
        // bound; the display is refreshed only when rows were removed.
        const bool odebrano = l && g->Binding.FObLesMN.get() && z::OdeberPrazdneRadky(*l, mrizka);
        if (mrizka == z::Mrizka::Poskozeni) {
            // Leaving the damage rows puts them away until they are called again.
            forest::switches().ZobrazovatPoskozeni = false;
            // The grid and the species grid are refreshed while the set is still bound. The grid
            // is then refreshed a second time after the binding is dropped.
            g->ObnovZMnoziny();
            if (TStringGridMuj* species = grid("stGrmDrevina")) species->ObnovZMnoziny();
            g->hide();
            g->Binding.FObLesMN = nullptr;
            g->ObnovZMnoziny();
        }
        if (odebrano) ZobrazAktualni();
    };
    if (mrizka == z::Mrizka::Drevina || mrizka == z::Mrizka::ZvlSt || mrizka == z::Mrizka::Poskozeni) {
        // Double-click editors exist only for the species, special-status and damage grids; each
        // opens only for its own column.
        g->Hooks.doubleClick = [this, g, mrizka] {
            TVlastnostiSloupcu* col = g->Binding.Column(g->Col());
            if (!col) return;
            const QRect cell = g->CellRect(g->Col(), g->Row());
            const int x = g->LastPressX();
            // In the species grid, a press whose x lies outside the current cell's horizontal span
            // is ignored.
            if (mrizka == z::Mrizka::Drevina && (x < cell.left() || x > cell.right())) return;
            const std::string& p = col->JmenoProperty;
            if (mrizka == z::Mrizka::Drevina && p == "GEN_KLAS") UkazCobGEN_KLAS();
            if (mrizka == z::Mrizka::Drevina && p == "IMISE") UkazCobIMISE();
            if (mrizka == z::Mrizka::ZvlSt && p == "ZVL_STATUT") UkazCobZVL_STATUT();
            if (mrizka == z::Mrizka::Poskozeni && p == "POSKOZ_D") UkazCobPOSKOZ_D();
        };
    }
}

// Opens the damage grid for the species row when its damage column is selected. true is returned
// for any other column or when either grid is missing, and false once the selection has been
// handled here.
bool TMainForm::UkazPoskozeni(int column, int row)
{
    TStringGridMuj* species = grid("stGrmDrevina");
    TStringGridMuj* damage = grid("stGrmPoskozeni");
    if (!species || !damage) return true;
    TVlastnostiSloupcu* col = species->Binding.Column(column);
    if (!col || col->JmenoProperty != "Poskozeni_Ciselne_Prelamane") return true;
    TLesniMnozina* set = species->Binding.FObLesMN.get();
    TObecnyLesniPrvek* element = species->Binding.RowElement(row);
    // The clicked row becomes the current species before anything is shown, so the damage rows
    // belong to that species.
    if (set && element) set->SetAktualniPrvek(element);
    if (damage->isVisible()) {
        damage->setFocus(Qt::OtherFocusReason);
        return false;
    }
    TLHC* l = lhc();
    TDrevina* drevina = l ? l->DrevinaKdyzJe() : nullptr;
    // A species with a blank code gets no damage grid: the row selection is restored and the grid
    // repainted.
    if (!drevina || mat1::RemoveBlanks(drevina->GetDR_ZKR()).empty()) {
        species->selectCurrentElementRow();
        species->update();
        return false;
    }
    // The display lays the grid over the row while the switch is on.
    forest::switches().ZobrazovatPoskozeni = true;
    ZobrazAktualni();
    damage->show();
    damage->setFocus(Qt::OtherFocusReason);
    damage->update();
    return false;
}

// Places the named editor just right of the current column, one row height below the grid's top. A
// visible editor is only focused again, without moving it.
void TMainForm::ukazEditor(const char* name, const char* gridName, bool thirdOfGrid)
{
    QWidget* editor = control(name);
    TStringGridMuj* g = grid(gridName);
    if (!editor || !g) return;
    if (!editor->isVisible()) {
        const int left = g->x() + g->LevyOkrajSloupce(g->Col() + 1);
        // For example, a grid at x 10 whose next column starts at 200 gives a left edge of 210; on
        // a 600-wide panel, the full-width case gives 600 - 210 - 5 = 385.
        const int width = thirdOfGrid ? g->width() / 3 : panel_->width() - left - 5;
        editor->setGeometry(left, g->y() + g->RowHeight(0), width, editor->height());
        editor->show();
        // A combo box opens its list at once, so one double-click both places the editor and shows
        // the choices.
        if (auto* box = qobject_cast<QComboBox*>(editor)) box->showPopup();
    }
    editor->setFocus(Qt::OtherFocusReason);
}

void TMainForm::UkazCobGEN_KLAS() { ukazEditor("CobGEN_KLAS", "stGrmDrevina", true); }
void TMainForm::UkazCobIMISE() { ukazEditor("CobIMISE", "stGrmDrevina", true); }
void TMainForm::UkazCobZVL_STATUT() { ukazEditor("CobZVL_STATUT", "stGrmZvlSt", false); }
void TMainForm::UkazCobPOSKOZ_D()
{
    TStringGridMuj* g = grid("stGrmPoskozeni");
    if (!g) return;
    // The damage grid's exit hook hides the grid and drops its set, and the move of focus to the
    // editor happens here under that hook's pause.
    ExitHookPause pause(g->Hooks);
    ukazEditor("cobPOSKOZ_D", "stGrmPoskozeni", false);
}

bool TMainForm::UlozAktualniOddeleni()
{
    datasources::TLesniCelek* u = unit();
    if (!u) return false;
    // false without a unit; otherwise the store's result for the current compartment.
    return LesniCelekStore(u).SaveCurrent();
}

QPoint TMainForm::popupMenu1Point() const
{
    QWidget* b = control("ButAkce");
    // Without the button, the window's own position is used.
    if (!b) return pos();
    const QPoint inWindow = b->mapTo(this, QPoint(0, 0));
    return QPoint(pos().x() + inWindow.x(), pos().y() + inWindow.y() + b->height() + 20);
}

void TMainForm::ButUlOddClick()
{
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    // Read-only data are reported with the reason and not saved, even when no compartment is
    // current.
    if (dataJenProCteni_) {
        notifier().showMessage(MessageKind::Warning, std::string("Oddělení se neuloží: "_cz) + duvodJenProCteni_);
        return;
    }
    // A missing compartment shows the same error message as a failed save. The edit marks are
    // cleared only after a successful save.
    if (odd && UlozAktualniOddeleni()) {
        odd->ZrusBylEditovanRekurz();
        notifier().showMessage(MessageKind::Information, "Oddělení uloženo."_cz);
    } else {
        notifier().showMessage(MessageKind::Warning, "Chyba v uložení."_cz);
    }
}

// Toggles a proposal on the current storey: with none present it runs the proposing command and
// focuses its first field; with one present it cancels it and leaves the focus where it is.
void TMainForm::prepniNavrh(int which)
{
    struct Navrh {
        const char* button;
        const char* command;
        const char* focus;
    };
    static constexpr Navrh kNavrhy[] = {{"Pror", "NavrhniPror", "StGrm1PRO_POC"},
                                        {"TV", "NavrhniTVDleVyhl", "StGrm1TV_POC"},
                                        {"TO", "NavrhniTO", "StGrm1TO_NAL"},
                                        {"Zales", "NavrhniZalesneni", "StGrm1ZAL_DRUH"}};
    const Navrh& n = kNavrhy[which];
    TLHC* l = lhc();
    TEtaz* etaz = l ? l->EtazKdyzJe() : nullptr;
    bool zamerit = true;
    if (etaz) {
        const auto prazdne = [](const std::string& s) { return mat1::RemoveBlanks(s).empty(); };
        bool bezNavrhu = false;
        switch (which) {
        // Amounts below 0.001 count as none, so a stored 0.0004 still counts as no proposal.
        case 0: bezNavrhu = etaz->PRO_P < 0.001; break;
        case 1: bezNavrhu = etaz->TV_P < 0.001 && etaz->GetEtaz_TV() == 0; break;
        case 2:
            // Tending counts as absent only when the amount is below that limit, the three text
            // values are blank and the storey mark is 0.
            bezNavrhu = etaz->TO_P < 0.001 && prazdne(etaz->GetTO_NAL()) && prazdne(etaz->GetTO_ZPUSOB()) &&
                        prazdne(etaz->GetTO_DUVOD()) && etaz->GetEtaz_TO() == 0;
            break;
        default: bezNavrhu = etaz->GetZAL_P_PIM() < 0.001 && etaz->ZalesneniMN()->PocetPrvku() == 0; break;
        }
        if (bezNavrhu) {
            spustPrikaz(n.command, n.button);
        } else {
            switch (which) {
            case 0: etaz->ZrusPror(); break;
            case 1: etaz->ZrusTV(); break;
            case 2: etaz->ZrusTO(); break;
            default: etaz->ZrusZalesneni(); break;
            }
            zamerit = false;
        }
    }
    // Without a current storey only the refresh and the focus move happen.
    ZobrazAktualni();
    if (zamerit) zamer(n.focus);
}

void TMainForm::PrepniBarvuPosledniho()
{
    // The buttons take no focus: a bound control that still has it is the one the user was in last.
    QWidget* last = lastLeftControl();
    if (QWidget* focused = QApplication::focusWidget();
        focused && focused->window() == this &&
        (qobject_cast<TStringGridMuj*>(focused) || qobject_cast<TStringGridMujJednoPole*>(focused)))
        last = focused;
    auto prepni = [](TObecnyLesniPrvek* e, const std::string& property) {
        e->ZajistiVlastnosti();
        // Aqua turns to yellow, and any other colour, yellow included, turns to aqua.
        e->NastavBarvuProperty(property, e->BarvaProperty(property) == clAqua ? clYellow : clAqua);
        e->BylEditovan = true;
    };
    if (auto* g = qobject_cast<TStringGridMuj*>(last)) {
        TVlastnostiSloupcu* col = g->Binding.Column(g->Col());
        TObecnyLesniPrvek* e = g->Binding.RowElement(g->Row());
        if (!col || !e) return;
        prepni(e, col->JmenoProperty);
        // A grid is refreshed from its set; a single field is reloaded and hidden and shown again
        // so that the new colour is drawn.
        g->ObnovZMnoziny();
        return;
    }
    if (auto* f = qobject_cast<TStringGridMujJednoPole*>(last)) {
        TObecnyLesniPrvek* e = f->Binding.element();
        if (!e) return;
        prepni(e, f->Binding.JmenoProperty);
        f->NactiZElementu();
        f->hide();
        f->show();
    }
}

// Adds compartment 0 after saving the current compartment. Returns false when nothing was added,
// and true once it was added, even when saving the new one failed.
bool TMainForm::PridejOddeleni()
{
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l) return false;
    TOddeleni* current = l->OddeleniKdyzJe();
    // 1. The current compartment's changes are saved first; a failed save keeps them and adds nothing. Data that
    // cannot be saved are not offered for saving.
    if (current && !dataJenProCteni_ && (current->BylEditovanNeboNoveVytvorenRekurz() || current->MaSmazanyRekurz())) {
        bool ulozit = true;
        if (uiSettings().PtatSeNaUkladani) {
            QuestionForm q;
            q.Caption = "Dotaz na uložení."_cz;
            q.Label1 =
                std::string("V oddělení "_cz) + std::to_string(current->ODD) + std::string(" byly provedeny změny ."_cz);
            q.Label2 = "Mají se změny uložit ?"_cz;
            q.FocusAno = true;
            ulozit = notifier().askForm(q).Odpoved;
        }
        if (ulozit && !UlozAktualniOddeleni()) {
            notifier().showMessage(MessageKind::Warning, "Přidané oddělení nelze uložit"_cz);
            return false;
        }
        if (ulozit) current->ZrusBylEditovanRekurz();
    }
    // 2.
    std::vector<std::string>& list = u->SeznamOddeleni().Lines;
    const std::string nula = entryOf(0);
    // Only one compartment 0 may exist at a time; the selector is put back on it without signals.
    // The check applies only when a compartment is current.
    if (current && std::find(list.begin(), list.end(), nula) != list.end()) {
        notifier().showMessage(MessageKind::Information, "Oddělení 0 už existuje. Napřed vyplň stávající oddělení."_cz);
        if (cobODD_) {
            const QSignalBlocker quiet(cobODD_);
            cobODD_->setCurrentIndex(cobODD_->findText(qt::toQString(nula)));
        }
        return false;
    }
    // 3.
    auto* odd = new TOddeleni();
    // The new compartment starts as number 0 and name "0", with RId -1 and a former designation of
    // "-1".
    odd->ZajistiVlastnosti();
    odd->ODD = 0;
    odd->SetName("0");
    odd->RId = -1;
    odd->Puvodni_oznaceni = "-1";
    const z::KopieSkupiny kopie{switches_.nesklepOchrPrir, switches_.nesklepStOzn};
    // 4. The new compartment takes over a copy of the current one's last levels, made there as a sub-compartment
    // "+" and moved across.
    TDilec* prevzaty = nullptr;
    if (current) {
        // The copy is recognised by the sub-compartment count rising, for example from 4 to 5. It
        // is taken as the set's current element and removed from the old compartment.
        const int32_t before = current->DilecMN()->PocetPrvku();
        if (z::PridejDilec(*l, "+", kopie) && current->DilecMN()->PocetPrvku() > before) {
            prevzaty = as<TDilec>(current->DilecMN()->AktualniPrvek());
            if (prevzaty) current->DilecMN()->ElementToRemove(prevzaty);
        }
    }
    l->OddeleniMN()->NextElement(odd);
    vlozDoSeznamu(list, nula);
    if (prevzaty) {
        // The moved copy is relabelled "-" and bound to the new compartment's ID before it joins
        // that compartment's sub-compartments.
        prevzaty->SetName("-");
        prevzaty->DIL = "-";
        prevzaty->Vazba = odd->ODD_ID;
        odd->DilecMN()->NextElement(prevzaty);
    } else {
        // Without a copy, an empty "-" sub-compartment is added instead.
        z::PridejDilec(*l, "-", kopie);
    }
    // 5.
    listCompartments();
    if (cobODD_) {
        // The blocker keeps the selector's change handler from running while it moves to 0.
        const QSignalBlocker quiet(cobODD_);
        cobODD_->setCurrentIndex(cobODD_->findText(qt::toQString(nula)));
    }
    // 6. A new compartment whose save failed stays current and new.
    if (!UlozAktualniOddeleni()) {
        notifier().showMessage(MessageKind::Warning, "Přidané oddělení 0 nelze uložit"_cz);
        return true;
    }
    // 7. Read again as stored; a read that finds nothing keeps the saved one.
    OknoZakazano zakazano(this);
    // The window stays disabled until the function returns. The read replaces the object in the
    // set, with colours set by management type and each level positioned on its first element.
    if (TOddeleni* loaded = u->NactiOddeleni(0)) {
        loaded->NastavBarvyDleZpZad();
        l->OddeleniMN()->NextElement(loaded);
        loaded->DilecMN()->NastavNaPrvniRekurz();
    } else {
        // With nothing read back, the saved object stays and its edit marks are cleared.
        odd->ZrusBylEditovanRekurz();
    }
    return true;
}

// Applies the number typed in the compartment field when that field is left. It keeps or restores
// the old number, renumbers the stored row, or shows a compartment already in the list.
void TMainForm::PrecislujOddeleni()
{
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    TStringGridMujJednoPole* f = field("StGrm1ODD");
    if (!u || !odd || !f) return;
    const std::string typed = mat1::RemoveBlanks(qt::fromQString(f->text()));
    // The field was left with the same text it had on entry, so there is nothing to do.
    if (typed == oddPriVstupu_) return;
    const bool cislo =
        !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Digits only, at most 9 of them, so the value fits a 32-bit int: 999999999 is below 2^31.
    if (!cislo || typed.size() > 9) {
        notifier().showMessage(MessageKind::Warning, "Nelze nastavit oddeleni " + typed + ".");
        ZobrazAktualni();
        f->NactiZElementu();
        return;
    }
    const int32_t nove = mat1::DigitsToInt(typed);
    const std::string stare = entryOf(odd->ODD);
    const std::string noveEntry = entryOf(nove);
    std::vector<std::string>& list = u->SeznamOddeleni().Lines;
    // The same number in another form, such as "007" for 7 (both give "  7"), only redisplays the
    // field and records the text.
    if (noveEntry == stare) {
        ZobrazAktualni();
        f->NactiZElementu();
        oddPriVstupu_ = typed;
        return;
    }
    const bool uvedene = std::find(list.begin(), list.end(), noveEntry) != list.end();
    // The window is disabled only while the compartment is read; the message and the move to it
    // come after it is enabled again.
    auto zobrazUvedene = [&] {
        TOddeleni* loaded = nullptr;
        {
            OknoZakazano zakazano(this);
            loaded = u->NactiOddeleni(nove);
        }
        if (loaded) {
            if (loaded->NastavBarvyDleZpZad()) notifier().showMessage(MessageKind::Warning, "Konflikt v barvách"_cz);
            l->OddeleniMN()->NextElement(loaded);
            loaded->DilecMN()->NastavNaPrvniRekurz();
        } else {
            notifier().showMessage(MessageKind::Warning, std::string("Nemohu načíst oddělění "_cz) + noveEntry + ".");
        }
    };
    if (dataJenProCteni_ && !uvedene) {
        // The renumbering is a write of its own: data that cannot be saved keep the number, and say why.
        notifier().showMessage(MessageKind::Warning,
                               "Nelze nastavit oddeleni " + std::to_string(odd->ODD) + ": " + duvodJenProCteni_);
        ZobrazAktualni();
        f->NactiZElementu();
        return;
    }
    if (dataJenProCteni_) {
        // Nothing is offered for saving: the listed compartment is shown as a move to it would show it, and an
        // edit of this one is said once not to be stored.
        if (odd->BylEditovanNeboNoveVytvorenRekurz() || odd->MaSmazanyRekurz())
            notifier().showMessage(MessageKind::Warning, std::string("Oddělení se neuloží: "_cz) + duvodJenProCteni_);
        notifier().showMessage(MessageKind::Information, std::string("Oddělení "_cz) + noveEntry +
                                                             std::string(" již je v seznamu. Zobrazuji stávající oddělení."_cz));
        zobrazUvedene();
        ZobrazAktualni();
        f->NactiZElementu();
        oddPriVstupu_ = mat1::RemoveBlanks(qt::fromQString(f->text()));
        return;
    }
    if (!uvedene) {
        // The number typed is entered by hand: its mark goes into the row with it (typing marks nothing here, so
        // that a number typed back to the shown one is no edit).
        std::optional<TColor> znacka;
        // With colours off the mark is not set, and nothing needs restoring on failure.
        if (!u->BezBarev) {
            odd->ZajistiVlastnosti();
            znacka = odd->BarvaProperty("ODD");
            odd->NastavBarvuProperty("ODD", clAqua);
        }
        // The row first: the list, the selector, the name and the number change only after it was written.
        if (u->PrecislujOddeleni(*odd, nove)) {
            odd->ODD = nove;
            odd->SetName(l->OddeleniMN()->PredponaName + " " + std::to_string(nove));
            odd->Puvodni_oznaceni = std::to_string(nove);
            // The old entry is removed and the new one inserted in order, so the list stays sorted
            // by number.
            list.erase(std::remove(list.begin(), list.end(), stare), list.end());
            vlozDoSeznamu(list, noveEntry);
            listCompartments();
            oddPriVstupu_ = typed;
        } else {
            // A failed write gives the ODD property its previous colour back, and the old number
            // stays.
            if (znacka) odd->NastavBarvuProperty("ODD", *znacka);
            notifier().showMessage(MessageKind::Warning, "Nelze nastavit oddeleni " + std::to_string(odd->ODD) + ".");
        }
        ZobrazAktualni();
        f->NactiZElementu();
        return;
    }
    // 3. A listed number: this compartment is saved under its own number and that one shown.
    bool ulozit = true;
    if (uiSettings().PtatSeNaUkladani) {
        QuestionForm q;
        q.Caption = "Dotaz na uložení."_cz;
        q.Label1 = std::string("V oddělení "_cz) + std::to_string(odd->ODD) + std::string(" byly provedeny změny ."_cz);
        q.Label2 = "Mají se změny uložit ?"_cz;
        q.FocusAno = true;
        ulozit = notifier().askForm(q).Odpoved;
    }
    // When the user declines, nothing is saved or shown. The field is reloaded, so it returns to
    // the current number.
    if (ulozit) {
        if (UlozAktualniOddeleni()) {
            odd->ZrusBylEditovanRekurz();
            notifier().showMessage(MessageKind::Information,
                                   std::string("Oddělení "_cz) + noveEntry +
                                       std::string(" již je v seznamu. Zobrazuji stávající oddělení."_cz));
            zobrazUvedene();
        } else {
            notifier().showMessage(MessageKind::Warning,
                                   std::string("Oddělení "_cz) + noveEntry +
                                       std::string(" již je v seznamu a zároveň nemohu uložit oddělení "_cz) +
                                       std::to_string(odd->ODD) + ".");
        }
    }
    ZobrazAktualni();
    f->NactiZElementu();
    // The text recorded for the next exit is whatever the field shows now, whichever way the
    // renumbering went.
    oddPriVstupu_ = mat1::RemoveBlanks(qt::fromQString(f->text()));
}

} // namespace lhp
