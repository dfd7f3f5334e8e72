// The main window's record dialogs: the commands that open them and the fields that open them on entering.
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "forest/Prepinace.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"

#include "codelists_model/Table.h"
#include "datasources/Ovr98.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/CompartmentSwitch.h"
#include "ui/HlavickaNastaveni.h"
#include "ui/KopiePorostu.h"
#include "ui/LesniCelekStore.h"
#include "ui/OchranaPrirody.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/Bzl2000Form.h"
#include "ui_gui/DilPorPskForm.h"
#include "ui_gui/Hla2000Form.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/OchrPrirForm.h"
#include "ui_gui/SpPskTxtForm.h"

namespace lhp {

namespace {

// The RUR folder and the file name of the contractually protected areas table.
std::string cestaSchu(datasources::TLesniCelek& u)
{
    // Takes the file name of the Tb_cisSchu table without any folder part, cutting after the last
    // slash or backslash, and puts it behind the RUR name with a backslash; for example
    // "data\schu.dbf" in unit "RUR1" gives "RUR1\schu.dbf", and a name with no slash is kept
    // whole.
    std::string name = u.Ovr98()["Tb_cisSchu"].GetTableName();
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name = name.substr(slash + 1);
    return u.GetRURNazev() + "\\" + name;
}

// The main window disabled while a copy switches the compartment.
class KopieOkno : public SwitchForm {
public:
    // Holds the main window without owning it; one instance lives only for a single copy call,
    // where Disable and Enable toggle the whole window and Refresh redisplays the current record.
    explicit KopieOkno(TMainForm* w) : w_(w) {}
    void Disable() override { w_->setEnabled(false); }
    void Enable() override { w_->setEnabled(true); }
    void Refresh() override { w_->ZobrazAktualni(); }

private:
    TMainForm* w_;
};

} // namespace

// The matching combo change handler runs before the current records are read. The method returns
// silently unless a unit, an LHC and a stand exist, and for a group copy also a stand group.
void TMainForm::Kopiruj(bool skupina)
{
    using namespace lhp::literals;
    if (skupina) ComboBox1Change();
    else ComboBox2Change();
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l || !l->PorostKdyzJe() || (skupina && !l->PorostniSkupinaKdyzJe())) return;
    TFDilPorPsk dialog(this);
    // Source and target fields start with the same identifiers, the compartment number turned to
    // text; a stand copy gives the group entry an empty string.
    const std::string zdroj[4] = {std::to_string(l->OddeleniKdyzJe()->ODD), l->DilecKdyzJe()->DIL, l->PorostKdyzJe()->POR,
                                  skupina ? l->PorostniSkupinaKdyzJe()->PSK : std::string()};
    QLineEdit* odkud[4] = {dialog.EdOdd, dialog.EdDil, dialog.EdPor, dialog.EdPSK};
    QLineEdit* kam[4] = {dialog.EdOddKam, dialog.EdDilKam, dialog.EdPorKam, dialog.EdPSKKam};
    for (int i = 0; i < 4; ++i) {
        odkud[i]->setText(qt::toQString(zdroj[i]));
        kam[i]->setText(qt::toQString(zdroj[i]));
    }
    if (!skupina) {
        dialog.setWindowTitle(qt::toQString("Kopírování porostu"_cz));
        for (QWidget* w : std::initializer_list<QWidget*>{dialog.EdPSK, dialog.Label3, dialog.EdPSKKam, dialog.Label8})
            w->hide();
    }
    // The current LHC is fetched again at copy time rather than captured, and the copy reports
    // false when there is none; the store and the window switch are fresh locals for each attempt.
    dialog.Zkopiruj = [this, u](bool mode, const KopieCil& cil) {
        TLHC* l = lhc();
        if (!l) return false;
        LesniCelekStore store(u);
        KopieOkno okno(this);
        return ZkopirujPorostNeboSkupinu(*l, store, &okno, mode, cil);
    };
    dialog.EdDilKam->setFocus(Qt::OtherFocusReason);
    dialog.exec();
    // Redisplays only when the dialog reports that a copy was made.
    if (dialog.Zkopirovano) ZobrazAktualni();
}

// Prefills the header and settings dialog from the main window and forest switches, runs it,
// writes every control back into the switches, and then settles whether an edited LHC header is
// saved, reloaded or left unsaved.
void TMainForm::HlavickaANastaveni()
{
    using namespace lhp::literals;
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l) return;
    MainWindowSwitches& sw = Switches();
    forest::ForestSwitches& fs = forest::switches();
    {
        TFHla2000 d(sw, this);
        d.Celek = u;
        // Nastavuje is true only while the controls are being prefilled and is cleared before the
        // dialog runs.
        d.Nastavuje = true;
        (scaleOnResize() ? d.RadButDelatScaleBy : d.RadButNeDelatScaleby)->setChecked(true);
        QRadioButton* ku[] = {d.RadButKUDleDat, d.RadButKU6, d.RadButKU9};
        // A negative index from KatastrIndex leaves no cadastre button checked, as does a loading
        // depth outside 0 to 3 below.
        if (const int k = KatastrIndex(fs.KatastrMode); k >= 0) ku[k]->setChecked(true);
        d.ComboMZD->setEditText(qt::toQString(TextZpusobuMZD(l->ZpusobVyplneniPovinnehoMZD)));
        QRadioButton* plochy[] = {d.RadButNactOdd, d.RadButNactDil, d.RadButNactPor, d.RadButNactPsk};
        if (sw.HloubkaNacitaniPloch >= 0 && sw.HloubkaNacitaniPloch < 4) plochy[sw.HloubkaNacitaniPloch]->setChecked(true);
        // The compartment button is the default; each set switch after it checks its own button in
        // turn.
        d.RadButOdd->setChecked(true);
        if (sw.PoDilci) d.RadButDil->setChecked(true);
        if (sw.PoPorostu) d.RadButPor->setChecked(true);
        if (sw.PoSkupine) d.RadButPSK->setChecked(true);
        if (sw.JenTlacit) d.RadButTlac->setChecked(true);
        for (const PrepinacHlavicky& p : PrepinaceHlavicky(sw))
            if (auto it = d.Zaskrtavatka.find(p.control); it != d.Zaskrtavatka.end()) it->second->setChecked(*p.hodnota);
        d.Ch_BezKury->setChecked(fs.ObjemyBezKury);
        d.RadButOddNaraz->setChecked(true);
        d.Nastavuje = false;
        d.exec();
        // Pending events are delivered before the results are read.
        QApplication::sendPostedEvents();
        // A failure to write the window size is only reported; the remaining settings are still
        // taken over.
        if (d.UlozitVelikostOkna) {
            try {
                IniFile kel(paths::programDir() + "\\kel.ini");
                kel.writeString("monitor", "SirkaHlavnihoFormulare", std::to_string(width()));
                kel.writeString("monitor", "VyskaHlavnihoFormulare", std::to_string(height()));
            } catch (const EFrameworkError& e) {
                notifier().showMessage(MessageKind::Error, e.message());
            }
        }
        // Mirrors the prefill loop, so a switch whose control is not in Zaskrtavatka stays
        // unchanged.
        for (const PrepinacHlavicky& p : PrepinaceHlavicky(sw))
            if (auto it = d.Zaskrtavatka.find(p.control); it != d.Zaskrtavatka.end()) *p.hodnota = it->second->isChecked();
        sw.PoOddeleni = d.RadButOdd->isChecked();
        sw.PoDilci = d.RadButDil->isChecked();
        sw.PoPorostu = d.RadButPor->isChecked();
        sw.PoSkupine = d.RadButPSK->isChecked();
        sw.JenTlacit = d.RadButTlac->isChecked();
        setSaveSwitch(sw.UkladatNaDiskPo());
        uiSettings().PtatSeNaUkladani = sw.PtatSeNaUkladani;
        // Text that ZpusobMZD does not recognise leaves the LHC's mode as it was.
        if (const auto z = ZpusobMZD(qt::fromQString(d.ComboMZD->currentText()))) l->ZpusobVyplneniPovinnehoMZD = *z;
        // With no button checked the depth stays as it was; otherwise the last checked index wins.
        for (int i = 0; i < 4; ++i)
            if (plochy[i]->isChecked()) sw.HloubkaNacitaniPloch = i;
        for (int i = 0; i < 3; ++i)
            if (ku[i]->isChecked()) fs.KatastrMode = KatastrText(i);
        setScaleOnResize(d.RadButDelatScaleBy->isChecked());
    }
    QApplication::sendPostedEvents();
    // Read-only data skip the save question entirely.
    if (l->BylEditovan && dataJenProCteni_) {
        // Data that cannot be saved are not offered for saving: the edit stays for the computations, and the
        // planner hears once why it is not stored.
        notifier().showMessage(MessageKind::Warning, std::string("Hlavička LHC se neuloží: "_cz) + duvodJenProCteni_);
        l->BylEditovan = false;
    } else if (l->BylEditovan) {
        QuestionForm q;
        q.Caption = "Dotaz na uložení."_cz;
        q.Label1 = "V hlavičce LHC byly provedeny změny ."_cz;
        q.Label2 = "Mají se změny uložit ?"_cz;
        q.FocusAno = true;
        bool ulozeno = true;
        try {
            // Yes saves the header; No reloads it, dropping the edits.
            if (notifier().askForm(q).Odpoved) u->UlozHlavickuLHC();
            else u->NactiHlavickuLHC();
        } catch (const EFrameworkError& e) {
            // The edit stays marked, so that the question comes again.
            notifier().showMessage(MessageKind::Error, e.message());
            ulozeno = false;
        }
        // The LHC is fetched again after the save or reload, and its flag is cleared only when
        // that step did not throw.
        if (TLHC* now = lhc(); now && ulozeno) now->BylEditovan = false;
    }
    Repaint();
}

// Both field enter hooks ignore focus that arrives through window activation or a popup, so only a
// real move into the field opens its dialog.
void TMainForm::attachDialogHandlers()
{
    if (TStringGridMujJednoPole* f = field("StGrm1OCHR_PRIR")) {
        f->Hooks.enter = [this, f] {
            if (f->LastFocusReason == Qt::ActiveWindowFocusReason || f->LastFocusReason == Qt::PopupFocusReason)
                return;
            OchranaPrirodySkupiny();
        };
    }
    // The button always opens the group texts with vzdy true, while entering the field passes
    // false; the text field reloads from its element only when TextySkupiny returns true.
    auto texty = [this](bool vzdy) {
        if (!TextySkupiny(unit(), vzdy, this)) return;
        if (TStringGridMujJednoPole* f = field("StGrm1PSK_TEXT")) f->NactiZElementu();
    };
    connectButton("ButNMD_DTO", [texty] { texty(true); });
    connectButton("ButKopPSK", [this] { Kopiruj(true); });
    connectButton("ButHlavLHC", [this] { HlavickaANastaveni(); });
    connectButton("ButKopPor", [this] { Kopiruj(false); });
    connectButton("ButBezl", [this] {
        QApplication::sendPostedEvents();
        datasources::TLesniCelek* u = unit();
        if (!u) return;
        // The contractual protection path is set before the dialog opens, empty when the unit has
        // no Ovr98.
        CestaSCHUOchrPrir() = u->MaOvr98() ? cestaSchu(*u) : std::string();
        BezlesiJinePozemkyOstatni(u, this);
        QApplication::sendPostedEvents();
    });
    if (TStringGridMujJednoPole* f = field("StGrm1PSK_TEXT")) {
        f->Hooks.enter = [f, texty] {
            if (f->LastFocusReason == Qt::ActiveWindowFocusReason || f->LastFocusReason == Qt::PopupFocusReason)
                return;
            texty(false);
        };
    }
}

// Opens the nature protection dialog for the current stand group and marks the group edited only
// when its OCHR_PRIR text changed.
void TMainForm::OchranaPrirodySkupiny()
{
    QApplication::sendPostedEvents();
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    TPorostniSkupina* skupina = l ? l->PorostniSkupinaKdyzJe() : nullptr;
    if (!u || !skupina) return;
    NactiTrideniOchrPrir();
    CestaSCHUOchrPrir() = u->MaOvr98() ? cestaSchu(*u) : std::string();
    // A weak reference is kept so that a group gone after the dialog is skipped; the text from
    // before is compared with the one after, and a dialog returning false ends the method without
    // redisplay.
    WeakRef<TPorostniSkupina> ref(skupina);
    const std::string pred = skupina->GetOCHR_PRIR();
    if (!OtevriOchranuPrirody(u, skupina, this)) return;
    if (TPorostniSkupina* s = ref.get(); s && s->GetOCHR_PRIR() != pred) s->BylEditovan = true;
    ZobrazAktualni();
}

} // namespace lhp
