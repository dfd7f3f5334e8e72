// The display of the current record: every control bound to the element or list of its level in the current
// chain, the edition rules of the unit, the caption.
#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "codelists/mat1.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "mainwindow/MainFormTable.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/CodeListCombo.h"
#include "ui_gui/MainForm.h"
#include "ui/CompartmentSwitch.h"
#include "ui/LesniCelekStore.h"
#include "ui_gui/NameCombo.h"
#include "ui_gui/UiNotifier.h"

namespace lhp {

using namespace lhp::literals;
using namespace lhp::mainwindow;

namespace {
// The stand group's fields (with their labels) that make way for "Porost neobsahuje žádnou skupinu.".
constexpr const char* kSkupinaChybi[] = {"StGrm1PSK", "StGrm1PSK_P", "StGrm1LT"};
} // namespace

void TMainForm::setUnit(datasources::TLesniCelek* unit)
{
    unit_ = unit;
    if (cobODD_) cobODD_->LesniCelek(nullptr);
    store_ = std::make_unique<LesniCelekStore>(unit);
    listCompartments();
}

void TMainForm::Repaint()
{
    repaint();
    if (DisplayMode() != 1) ZobrazAktualni();
}

void TMainForm::ZobrazAktualni()
{
    // Not re-entrant: a refresh asked for while the display runs (a posted rule action processed inside a grid's
    // reload) runs one more pass after this one.
    if (displaying_) {
        displayAgain_ = true;
        return;
    }
    displaying_ = true;
    do {
        displayAgain_ = false;
        try {
            runDisplay();
        } catch (...) {
            displaying_ = false;
            throw;
        }
    } while (displayAgain_);
    displaying_ = false;
}

void TMainForm::bindField(const char* name, TObecnyLesniPrvek* element)
{
    TStringGridMujJednoPole* f = field(name);
    if (!f) return;
    f->Binding.FObLesPrvek = element;
    f->SetPouzeCteni(false);
}

void TMainForm::bindGrid(const char* name, TLesniMnozina* set)
{
    TStringGridMuj* g = grid(name);
    if (!g) return;
    g->Binding.FObLesMN = set;
    g->ObnovZMnoziny();
}

void TMainForm::attachDerivedRefresh()
{
    auto wrap = [this](GridHooks& hooks) {
        hooks.exit = [this, previous = std::move(hooks.exit)] {
            if (previous) previous();
            ObnovOdvozene();
        };
    };
    for (const std::string& name : gridNames_)
        if (TStringGridMuj* g = grid(name)) wrap(g->Hooks);
}

void TMainForm::valueStored(QWidget* control)
{
    (void)control;
    ObnovOdvozene();
}

void TMainForm::ObnovOdvozene()
{
    // A sum or area is computed as it is read: what the window shows of it is only as fresh as its last reading.
    QWidget* focus = QApplication::focusWidget();
    for (const std::string& name : fieldNames_) {
        TStringGridMujJednoPole* f = field(name);
        if (!f || !f->Binding.element() || f->FZmeneno) continue;
        if (f->text() == qt::toQString(mat1::MarkersToLineBreaks(f->Binding.StringProperty()))) continue;
        // The field the cursor has just entered keeps its text selected for the typing to replace it.
        const bool selected = f == focus && f->hasSelectedText() && f->selectedText() == f->text();
        f->NactiZElementu();
        if (selected) f->selectAll();
    }
}

void TMainForm::listIn(const char* selector, TLesniMnozina* set)
{
    if (TComboBoxMujName* box = nameSelector(selector)) box->SetObLesMN(set);
}

bool TMainForm::keepsHidden(const QWidget* control) const
{
    if (!bezSkupiny_ || !control) return false;
    if (control == this->control("CobMunPSK")) return true;
    for (const char* name : kSkupinaChybi)
        if (control == this->control(name)) return true;
    return false;
}

void TMainForm::setVisibleIf(const char* name, bool visible)
{
    if (QWidget* w = control(name)) w->setVisible(visible);
}

void TMainForm::showControl(const char* name, bool visible)
{
    if (QWidget* w = control(name)) w->setVisible(visible);
    if (QLabel* l = label(name)) l->setVisible(visible);
}

void TMainForm::listCompartments()
{
    if (!cobODD_) return;
    cobODD_->UlozitPredPrepnutim = !uiSettings().UkladatJenTlacitkem;
    cobODD_->LesniCelek(unit_.get() ? store_.get() : nullptr);
}

std::string TMainForm::ProgramTitle() { return lhp::ProgramTitle(); }

void TMainForm::runDisplay()
{
    datasources::TLesniCelek* unit = unit_.get();
    TLHC* lhc = unit ? unit->GetLHC() : nullptr;

    // 1. Caption.
    std::string caption = ProgramTitle();
    if (lhc) {
        const std::string major = ProgramTitle() + " ";
        if (lhc->VerzeProSLPSedlin) caption = major + "SLP Sedlin";
        if (lhc->VerzeProDubrin) caption = major + "DUBRIN";
        if (lhc->VerzeProPark1) caption = major + "VLORIN";
        if (lhc->VerzeProTarbin) caption = major + "Tarbin Park";
    }
    if (unit) caption += " " + unit->adresarObecnychDatLHP;
    if (unit && dataJenProCteni_) caption += " [jen pro čtení]"_cz;
    setWindowTitle(qt::toQString(caption));

    TOddeleni* odd = lhc ? lhc->OddeleniKdyzJe() : nullptr;
    TDilec* dil = lhc && odd ? lhc->DilecKdyzJe() : nullptr;
    TPorost* por = lhc && dil ? lhc->PorostKdyzJe() : nullptr;
    TPorostniSkupina* psk = lhc && por ? lhc->PorostniSkupinaKdyzJe() : nullptr;
    TEtaz* etaz = lhc && psk ? lhc->EtazKdyzJe() : nullptr;
    TDrevina* drevina = lhc && etaz ? lhc->DrevinaKdyzJe() : nullptr;
    const bool park = lhc && lhc->VerzeProPark1;
    const bool sedlin = lhc && lhc->VerzeProSLPSedlin;
    const bool dubrin = lhc && lhc->VerzeProDubrin;
    const bool tarbin = lhc && lhc->VerzeProTarbin;

    // 2. Property marks.
    for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{odd, dil, por, psk, etaz})
        if (e) e->ZajistiVlastnosti();

    // 3, 4. Compartment and sub-compartment. The number shown is the one a renumbering starts from, also when the
    // field keeps the focus while another compartment comes.
    bindField("StGrm1ODD", odd);
    oddPriVstupu_ = odd ? std::to_string(odd->ODD) : std::string();
    if (cobODD_) {
        if (cobODD_->Celek() != store_.get()) listCompartments();
        if (odd) {
            const QSignalBlocker quiet(cobODD_);
            cobODD_->setCurrentIndex(cobODD_->findText(qt::toQString(mat1::PadLeft(std::to_string(odd->ODD), 3, ' '))));
        }
    }
    listIn("CobMunDIL", odd ? odd->DilecMN() : nullptr);
    bindField("stGrm1DIL", dil);
    listIn("CobMunPOR", dil ? dil->PorostMN() : nullptr);

    // 5. Set grids of the stand and the stand group.
    bindGrid("stGrmKategorie1", por ? por->Kategorie1MN() : nullptr);
    bindGrid("stGrmZvlSt", por ? por->ZvlStMN() : nullptr);
    bindGrid("stGrmCISLO_TEL", psk ? psk->CISLO_TELmn() : nullptr);
    showControl("stGrmCISLO_TEL", !park);

    // 6. Selectors of the stand groups and storeys.
    listIn("CobMunPSK", por ? por->PorostniSkupinaMN() : nullptr);
    listIn("CobMunETAZ", psk ? psk->EtazMN() : nullptr);

    // 7-9. Species, afforestation, damages.
    bindGrid("stGrmDrevina", etaz ? etaz->DrevinaMN() : nullptr);
    bindGrid("stGrmZalesneni", etaz ? etaz->ZalesneniMN() : nullptr);
    bindGrid("stGrmPoskozeni", drevina ? drevina->PoskozeniMN() : nullptr);
    umistiPoskozeni(drevina, dubrin);

    // 10. The stand's first fields.
    for (const char* name : {"StGrm1POR", "StGrm1MAJ_KOD", "StGrm1MAJ_DRUH", "stGrm1KAT_SPEC", "StGrm1PAS_OHR"})
        bindField(name, por);

    // 11. Organisation levels: without a stand the fields of the later levels are bound to none (read-only), so
    // that no control keeps an element of an earlier position.
    if (!por) {
        for (const FieldRow& row : kFields) {
            if (row.level == Uroven::Porost || row.level == Uroven::Skupina || row.level == Uroven::Etaz) {
                if (TStringGridMujJednoPole* f = field(std::string(row.name))) {
                    f->Binding.FObLesPrvek = nullptr;
                    f->SetPouzeCteni(true);
                }
            }
        }
        for (const char* name : {"stGrmCISLO_TEL", "stGrmDrevina", "stGrmZalesneni"}) bindGrid(name, nullptr);
        return;
    }
    for (const char* name : {"StGrm1ORG_UROVEN1", "StGrm1ORG_UROVEN2", "StGrm1ORG_UROVEN3"}) bindField(name, por);

    // 12, 13. The rest of the stand.
    showControl("StGrm1Vyb_Les", sedlin);
    showControl("StGrm1BezPrir", sedlin);
    if (sedlin) {
        bindField("StGrm1Vyb_Les", por);
        bindField("StGrm1BezPrir", por);
    }
    for (const char* name : {"StGrm1LES_OBL", "StGrm1LES_PODOBL", "StGrm1OLH", "StGrm1KATEGORIE_ST", "StGrm1SDR_POR",
                             "StGrm1DRUH_POZ", "StGrm1POR_TEXT", "StGrm1POR_P", "StGrm1POR_V"})
        bindField(name, por);
    showControl("StGrm1ZONACE", park);
    showControl("StGrm1CISLO_ZONY", park);
    if (park) {
        bindField("StGrm1ZONACE", por);
        bindField("StGrm1CISLO_ZONY", por);
    }

    // 14. Stand groups present or not.
    bezSkupiny_ = psk == nullptr;
    setVisibleIf("LZadnaSkupina", bezSkupiny_);
    for (const char* name : kSkupinaChybi) showControl(name, !bezSkupiny_);
    setVisibleIf("CobMunPSK", !bezSkupiny_);

    // 15. The stand group's fields with the edition rules.
    static constexpr const char* kParkGroup[] = {"stGrm1TYP_POR", "stGrm1STP", "stGrm1DIL_PLO", "stGrm1SP_MNG",
                                                 "stGrm1ST_PR"};
    static constexpr const char* kDubrinGroup[] = {"stGrm1Face", "stGrm1BotanLok", "stGrm1ZoologLok",
                                                   "stGrm1StupPrir"};
    for (const FieldRow& row : kFields) {
        if (row.level != Uroven::Skupina) continue;
        const std::string name(row.name);
        bindField(name.c_str(), psk);
    }
    showControl("StGrm1MNG_REZIM", park);
    for (const char* name : kParkGroup) showControl(name, park);
    if (QLabel* l = label("stGrm1TL_TR")) l->setVisible(park);
    if (QLabel* l = label("stGrm1ZAP")) l->setVisible(park);
    for (const char* name : kDubrinGroup) showControl(name, dubrin);
    // A code-list combo shows its field again when it is hidden (its list closes): the combo goes first.
    setVisibleIf("CobTypManag", dubrin || tarbin);
    showControl("StGrm1TypManag", dubrin || tarbin);
    if (dubrin) {
        setVisibleIf("CobPLT", false);
        showControl("StGrm1PLT", false);
    }
    showControl("stGrm1Cil_HS", true);

    // 16. The storey's fields.
    if (TStringGridMujJednoPole* f = field("StGrm1Etaz_ZAS_HA")) {
        f->Binding.JmenoProperty = "Etaz_ZAS_HARozpocit";
        f->Binding.Rules.PocetZnaku = 4;
    }
    if (TStringGridMujJednoPole* f = field("StGrm1Etaz_ZAS_CELK")) {
        f->Binding.JmenoProperty = "Etaz_ZAS_CELKRozpocit";
        f->Binding.Rules.PocetZnaku = 5;
    }
    for (const FieldRow& row : kFields) {
        if (row.level != Uroven::Etaz) continue;
        const std::string name(row.name);
        bindField(name.c_str(), etaz);
    }
    for (const char* name : {"StGrm1STR_VRS", "stGrm1TL_TR", "stGrm1ZAP"}) showControl(name, park);
    QLabel* hsLabel = label("StGrm1HS");
    if (park && hsLabel) hsLabel->setText(QStringLiteral("TVL"));
    if (dubrin) {
        setVisibleIf("CobM_Z_ZASOBY", false);
        for (const char* name : {"StGrm1VEK", "StGrm1OBMYTI", "StGrm1OBN_DOBA", "StGrm1M_Z_ZASOBY", "StGrm1ZAKM",
                                 "StGrm1EtazN_ObjemHaTV", "StGrm1Etaz_TV", "StGrm1Etaz_TO"})
            showControl(name, false);
        if (hsLabel) hsLabel->setText(QStringLiteral("VTVL(HS)"));
        if (QLabel* cil = label("stGrm1Cil_HS")) cil->setText(QStringLiteral("TVL"));
    }

    // 17. Everything enabled, "Odkorněno" hidden.
    for (const std::string& name : fieldNames_) control(name)->setEnabled(true);
    for (const std::string& name : gridNames_) control(name)->setEnabled(true);
    // (every name in these lists was built)
    setVisibleIf("L_Odkor", false);
    // The edition rules move and relabel controls: what now sits side by side still reads whole.
    displayed_ = true;
    fitTexts();
}

// The damage grid lies over the species grid, its title row above the current species row, across the damage
// column and the column before it (in the Dubrin edition the three before it).
void TMainForm::umistiPoskozeni(TDrevina* drevina, bool dubrin)
{
    TStringGridMuj* damage = grid("stGrmPoskozeni");
    TStringGridMuj* species = grid("stGrmDrevina");
    if (!damage || !species) return;
    QWidget* editor = control("cobPOSKOZ_D");
    if (!forest::switches().ZobrazovatPoskozeni && !(editor && !editor->isHidden())) {
        damage->hide();
        return;
    }
    // Over a species row without a code the grid stays where and as it was.
    const std::string code = drevina ? drevina->GetDR_ZKR() : std::string();
    if (std::all_of(code.begin(), code.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) return;
    const int k = species->Binding.SloupecDleProperty("Poskozeni_Ciselne_Prelamane");
    const int r = species->Binding.RadekAktualnihoPrvku();
    // The damage column is never the first; a grid without it (or without the row) has nothing to lie over.
    if (k < 1 || r < 1) return;
    damage->Binding.FObLesMN = drevina->PoskozeniMN();
    damage->ObnovZMnoziny();
    const std::vector<int> widths = species->Binding.ColumnWidths();
    int width = 0;
    for (int c = std::max(0, k - (dubrin ? 3 : 1)); c <= k; ++c) width += widths[static_cast<std::size_t>(c)];
    const int top = species->y() + species->HorniOkrajRadku(r) - species->RowHeight(0) +
                    species->HorniOkrajRadku(1) - species->HorniOkrajRadku(species->TopRow());
    damage->setGeometry(species->x() + species->LevyOkrajSloupce(k - 1), top, width, damage->height());
    UpravVyskuPoskozeni();
    if (drevina->PoskozeniMN()->PocetPrvku() == 0) {
        PridejPoskozeni();
        damage->ObnovZMnoziny();
    }
    damage->show();
    damage->update();
}

void TMainForm::OdeberOddeleni(TOddeleni& compartment)
{
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l) return;
    const std::string number = std::to_string(compartment.ODD);
    if (!u->SmazOddeleni(compartment)) {
        notifier().showMessage(MessageKind::Warning, "Oddělení nejde smazat."_cz);
        return;
    }
    std::vector<std::string>& list = u->SeznamOddeleni().Lines;
    const auto it = std::find(list.begin(), list.end(), mat1::PadLeft(number, 3, ' '));
    const std::size_t index = it == list.end() ? 0 : static_cast<std::size_t>(it - list.begin());
    if (it != list.end()) list.erase(it);
    listCompartments();
    auto dropCurrent = [l] {
        TLesniMnozina* compartments = l->OddeleniMN();
        if (TElement* current = compartments->AktualniPrvek()) compartments->FreeElement(current);
        compartments->SetAktualniPrvek(nullptr);
    };
    if (list.empty()) {
        dropCurrent();
        return;
    }
    const std::string entry = list[std::min(index, list.size() - 1)];
    TOddeleni* loaded = u->NactiOddeleni(mat1::DigitsToInt(entry));
    if (!loaded) {
        notifier().showMessage(MessageKind::Warning, std::string("Nemohu načíst oddělění "_cz) + entry + ".");
        dropCurrent();
        return;
    }
    // The list keeps one compartment: the loaded one replaces the deleted one and becomes current.
    l->OddeleniMN()->NextElement(loaded);
    loaded->DilecMN()->NastavNaPrvniRekurz();
}

void TMainForm::UpravVyskuPoskozeni()
{
    TStringGridMuj* damage = grid("stGrmPoskozeni");
    TStringGridMuj* species = grid("stGrmDrevina");
    if (!damage || !species) return;
    const int rows = std::max(damage->Binding.RowCount() - 1, 1);
    damage->resize(damage->width(), (damage->DefaultRowHeight + 1) * rows + damage->RowHeight(0) + 5);
    const int below = damage->geometry().bottom() - species->geometry().bottom();
    if (below > 0) damage->move(damage->x(), damage->y() - below);
}

void TMainForm::PridejPoskozeni()
{
    TLHC* l = lhc();
    TDrevina* drevina = l ? l->DrevinaKdyzJe() : nullptr;
    if (!drevina) {
        notifier().showMessage(MessageKind::Information, "Napřed přidej drevinu"_cz);
        return;
    }
    TPoskozeniMN* list = drevina->PoskozeniMN();
    const int32_t before = list->PocetPrvku();
    list->NovyNeboAktualniPrvek("0");
    if (list->PocetPrvku() == before) {
        notifier().showMessage(MessageKind::Information,
                               "Prázdný řádek poškození existuje. Zobrazuji existujicí řádek poškození."_cz);
        return;
    }
    auto* row = as<TPoskozeni>(list->AktualniPrvek());
    if (!row) return;
    row->SetPOSKOZ_D(0);
    row->Vazba = drevina->RId;
}

} // namespace lhp
