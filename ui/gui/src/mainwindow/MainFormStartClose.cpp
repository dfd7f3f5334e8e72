// The window's parts of the start and close sequences: the switches, the return to the last position, and the
// close with the switches, the sharing entry, the position and the save question written back.
#include <QApplication>
#include <QCloseEvent>

#include <functional>

#include "codelists/mat1.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "ui/CompartmentSwitch.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/MainForm.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The element of a list whose key property equals `key`, blanks ignored; none when no element has it.
template <class T, class Get>
T* byKey(TLesniMnozina* list, const std::string& key, Get get)
{
    for (TElement* e : list->Prvky())
        if (auto* t = as<T>(e); t && mat1::RemoveBlanks(get(t)) == mat1::RemoveBlanks(key)) return t;
    return nullptr;
}

} // namespace

void TMainForm::NactiPrepinace()
{
    const IniFile kel(paths::programDir() + "\\kel.ini");
    switches_.read(kel);
    uiSettings().PtatSeNaUkladani = switches_.PtatSeNaUkladani;
    uiSettings().UkladatJenTlacitkem = switches_.JenTlacit;
    setSaveSwitch(switches_.UkladatNaDiskPo());
}

void TMainForm::NavratNaPosledniPozici(const LastPosition& position)
{
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    if (!odd) return;
    TLesniMnozina* subs = odd->DilecMN();
    subs->SetAktualniPrvek(byKey<TDilec>(subs, position.Dilec, [](TDilec* d) { return d->DIL; }));
    TDilec* dil = l->DilecKdyzJe();
    if (!dil) return;
    TLesniMnozina* stands = dil->PorostMN();
    stands->SetAktualniPrvek(byKey<TPorost>(stands, position.Porost, [](TPorost* p) { return p->POR; }));
    TPorost* por = l->PorostKdyzJe();
    if (!por) return;
    TLesniMnozina* groups = por->PorostniSkupinaMN();
    groups->SetAktualniPrvek(
        byKey<TPorostniSkupina>(groups, position.Skupina, [](TPorostniSkupina* s) { return s->PSK; }));
}

bool TMainForm::FormClose()
{
    datasources::TLesniCelek* u = unit();
    if (!closeHandling_ || !u) return true;
    // A step that fails is reported and the close goes on: the compartment's changes are still to be saved.
    auto krok = [](const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (const EFrameworkError& e) {
            notifier().showMessage(MessageKind::Error, e.message());
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error,
                                   std::string("Při ukončení programu nastala chyba: "_cz) + e.what());
        }
        return false;
    };
    // 1-4. The switches.
    if (!nastaveniJenProCteni_) krok([this] {
        IniFile kel(paths::programDir() + "\\kel.ini");
        switches_.PtatSeNaUkladani = uiSettings().PtatSeNaUkladani;
        switches_.write(kel);
    });
    // 5. The sharing entry.
    const std::string sharingFile = u->adresarObecnychDatLHP + "\\Sdileni.ini";
    if (switches_.KontrolaSdileni() && !dataJenProCteni_)
        krok([&] { IniFile(sharingFile).writeString("Sdileno", "Prihlasen", "NENI"); });
    // 6. The position, empty for a missing level; kept in the RUR folder, which the text kinds have not.
    TLHC* l = u->GetLHC();
    TOddeleni* odd = l->OddeleniKdyzJe();
    if (!u->GetRURNazev().empty()) krok([&] {
        TDilec* dil = odd ? l->DilecKdyzJe() : nullptr;
        TPorost* por = dil ? l->PorostKdyzJe() : nullptr;
        TPorostniSkupina* psk = por ? l->PorostniSkupinaKdyzJe() : nullptr;
        LastPosition position;
        position.Oddeleni = odd ? std::to_string(odd->ODD) : std::string();
        position.Dilec = dil ? dil->DIL : std::string();
        position.Porost = por ? por->POR : std::string();
        position.Skupina = psk ? psk->PSK : std::string();
        position.write(u->GetRURNazev(), u->adresarObecnychDatLHP);
    });
    // 7. A value still being edited reaches its element.
    krok([] {
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<TStringGridMujJednoPole*>(focused) || qobject_cast<TStringGridMuj*>(focused))
            focused->clearFocus();
    });
    // 8. The save question. A question or save that fails counts as a failed save: the changes are not given up
    // without the user's word.
    if (!odd || !(odd->BylEditovanNeboNoveVytvorenRekurz() || odd->MaSmazanyRekurz())) return true;
    const std::string number = std::to_string(odd->ODD);
    U_ZobrComb::SaveResult result = U_ZobrComb::SaveResult::Failed;
    krok([&] { result = UlozOddeleniPriOdchodu(OdchodZOddeleni::Zavreni); });
    if (result != U_ZobrComb::SaveResult::Failed) return true;
    // The work is not lost by closing: the user may keep the window open.
    bool konec = true;
    krok([&] {
        QuestionForm q;
        q.Caption = "Dotaz na uložení."_cz;
        q.Label1 = std::string("Oddělení "_cz) + number + std::string(" se neuložilo."_cz);
        q.Label2 = "Ukončit program bez uložení ?"_cz;
        q.FocusAno = false;
        konec = notifier().askForm(q).Odpoved;
    });
    if (konec) return true;
    if (switches_.KontrolaSdileni() && !dataJenProCteni_)
        krok([&] {
            IniFile(sharingFile)
                .writeString("Sdileno", "Prihlasen", sharingEntry(currentClock().now(), switches_.JmenoProSdileni));
        });
    return false;
}

} // namespace lhp
