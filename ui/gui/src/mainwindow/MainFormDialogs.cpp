// The main window's record dialogs: the commands that open them and the fields that open them on entering.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "codelists_model/Table.h"
#include "datasources/Ovr98.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "ui/CompartmentSwitch.h"
#include "ui/KopiePorostu.h"
#include "ui/LesniCelekStore.h"
#include "ui/OchranaPrirody.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/Bzl2000Form.h"
#include "ui_gui/DilPorPskForm.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/OchrPrirForm.h"
#include "ui_gui/SpPskTxtForm.h"

namespace lhp {

namespace {

// The RUR folder and the file name of the contractually protected areas table.
std::string cestaSchu(datasources::TLesniCelek& u)
{
    std::string name = u.Ovr98()["Tb_cisSchu"].GetTableName();
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name = name.substr(slash + 1);
    return u.GetRURNazev() + "\\" + name;
}

// The main window disabled while a copy switches the compartment.
class KopieOkno : public SwitchForm {
public:
    explicit KopieOkno(TMainForm* w) : w_(w) {}
    void Disable() override { w_->setEnabled(false); }
    void Enable() override { w_->setEnabled(true); }
    void Refresh() override { w_->ZobrazAktualni(); }

private:
    TMainForm* w_;
};

} // namespace

void TMainForm::Kopiruj(bool skupina)
{
    using namespace lhp::literals;
    if (skupina) ComboBox1Change();
    else ComboBox2Change();
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    if (!u || !l || !l->PorostKdyzJe() || (skupina && !l->PorostniSkupinaKdyzJe())) return;
    TFDilPorPsk dialog(this);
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
    dialog.Zkopiruj = [this, u](bool mode, const KopieCil& cil) {
        TLHC* l = lhc();
        if (!l) return false;
        LesniCelekStore store(u);
        KopieOkno okno(this);
        return ZkopirujPorostNeboSkupinu(*l, store, &okno, mode, cil);
    };
    dialog.EdDilKam->setFocus(Qt::OtherFocusReason);
    dialog.exec();
    if (dialog.Zkopirovano) ZobrazAktualni();
}

void TMainForm::attachDialogHandlers()
{
    if (TStringGridMujJednoPole* f = field("StGrm1OCHR_PRIR")) {
        f->Hooks.enter = [this, f] {
            if (f->LastFocusReason == Qt::ActiveWindowFocusReason || f->LastFocusReason == Qt::PopupFocusReason)
                return;
            OchranaPrirodySkupiny();
        };
    }
    auto texty = [this](bool vzdy) {
        if (!TextySkupiny(unit(), vzdy, this)) return;
        if (TStringGridMujJednoPole* f = field("StGrm1PSK_TEXT")) f->NactiZElementu();
    };
    connectButton("ButNMD_DTO", [texty] { texty(true); });
    connectButton("ButKopPSK", [this] { Kopiruj(true); });
    connectButton("ButKopPor", [this] { Kopiruj(false); });
    connectButton("ButBezl", [this] {
        QApplication::sendPostedEvents();
        datasources::TLesniCelek* u = unit();
        if (!u) return;
        if (u->MaOvr98()) CestaSCHUOchrPrir() = cestaSchu(*u);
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

void TMainForm::OchranaPrirodySkupiny()
{
    QApplication::sendPostedEvents();
    datasources::TLesniCelek* u = unit();
    TLHC* l = lhc();
    TPorostniSkupina* skupina = l ? l->PorostniSkupinaKdyzJe() : nullptr;
    if (!u || !skupina) return;
    NactiTrideniOchrPrir();
    if (u->MaOvr98()) CestaSCHUOchrPrir() = cestaSchu(*u);
    WeakRef<TPorostniSkupina> ref(skupina);
    const std::string pred = skupina->GetOCHR_PRIR();
    if (!OtevriOchranuPrirody(u, skupina, this)) return;
    if (TPorostniSkupina* s = ref.get(); s && s->GetOCHR_PRIR() != pred) s->BylEditovan = true;
    ZobrazAktualni();
}

} // namespace lhp
