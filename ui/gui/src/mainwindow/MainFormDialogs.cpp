// The main window's record dialogs: the commands that open them and the fields that open them on entering.
#include <QApplication>

#include "codelists_model/Table.h"
#include "datasources/Ovr98.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "ui/OchranaPrirody.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/Bzl2000Form.h"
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

} // namespace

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
