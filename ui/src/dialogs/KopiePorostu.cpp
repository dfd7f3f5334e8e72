/*
 * Copies the current stand, or with skupina the current stand group, to a target given as
 * compartment, dílec, stand and group designations. It checks the target, builds detached copies
 * owned by unique_ptr with a deleter that calls destroy, and switches to the target compartment
 * when that differs. It then finds or creates the target dílec and stand, links each copy to its
 * parent through Vazba = RId and inserts it with NextElement. Copies never released into a set are
 * destroyed when the function returns, and each refusal or creation is reported by a message.
 */
#include "ui/KopiePorostu.h"

#include <memory>

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "ui/CompartmentSwitch.h"

namespace lhp {

using namespace lhp::literals;

namespace {

struct KopieDestroy {
    // Copies are released with destroy rather than delete.
    void operator()(TElement* e) const { destroy(e); }
};
template <class T>
using Kopie = std::unique_ptr<T, KopieDestroy>;

// Designations are compared with blanks removed and in upper case.
std::string klic(std::string_view s) { return text::toUpper(mat1::RemoveBlanks(s)); }
bool stejne(std::string_view a, std::string_view b) { return klic(a) == klic(b); }

void zprava(std::string_view text) { notifier().showMessage(MessageKind::Information, text); }

template <class T, class Get>
T* najdi(TLesniMnozina* set, const std::string& key, Get get)
{
    if (!set) return nullptr;
    for (TElement* e : set->Prvky())
        if (auto* t = as<T>(e); t && stejne(get(*t), key)) return t;
    return nullptr;
}

} // namespace

bool ZkopirujPorostNeboSkupinu(TLHC& lhc, CompartmentStore& store, SwitchForm* form, bool skupina,
                               const KopieCil& cil)
{
    TOddeleni* odd = lhc.OddeleniKdyzJe();
    TDilec* dil = lhc.DilecKdyzJe();
    TPorost* por = lhc.PorostKdyzJe();
    TPorostniSkupina* psk = skupina ? lhc.PorostniSkupinaKdyzJe() : nullptr;
    if (!odd || !dil || !por || (skupina && !psk)) return false;
    // A field a wrong character emptied is no target: elements with an empty designation would be stored.
    if (klic(cil.odd).empty() || klic(cil.dil).empty() || klic(cil.por).empty() || (skupina && klic(cil.psk).empty())) {
        zprava("Cílové označení není úplně vyplněno."_cz);
        return false;
    }
    // The target names the same place when compartment, dílec and stand all match after blank
    // removal and upper-casing.
    const bool tataMista = stejne(cil.odd, std::to_string(odd->ODD)) && stejne(cil.dil, dil->DIL) &&
                           stejne(cil.por, por->POR);
    if (skupina && tataMista && stejne(cil.psk, psk->PSK)) {
        zprava("Zdrojová porostní skupina(odkud) nesmí být totožná s cílovou(kam) porostní skupinou."_cz);
        return false;
    }
    if (!skupina && tataMista) {
        zprava("Zdrojový porost(odkud) nesmí být totožný s cílovým(kam) porostem."_cz);
        return false;
    }

    const std::string cilDil = mat1::RemoveBlanks(cil.dil);
    const std::string cilPor = mat1::RemoveBlanks(cil.por);
    // The group designation is normalised by NormalizePSK after its blanks are removed.
    const std::string cilPsk = mat1::NormalizePSK(mat1::RemoveBlanks(cil.psk));
    // The dílec copy is always made; when the target dílec already exists, it is destroyed on
    // return.
    Kopie<TDilec> kopieDil(as<TDilec>(dil->KopieJakoNovy()));
    Kopie<TPorost> kopiePor;
    Kopie<TPorostniSkupina> kopiePsk;
    if (!kopieDil) return false;
    kopieDil->SetDIL(cilDil);
    if (skupina) {
        kopiePor.reset(as<TPorost>(por->KopieSKategoriemi()));
        kopiePsk.reset(psk->KopieSEtazemi());
        if (!kopiePor || !kopiePsk) return false;
        kopiePsk->SetPSK(cilPsk);
        // When the copied group has exactly one TEtaz, that element takes the group's new
        // designation too.
        if (kopiePsk->EtazMN()->PocetPrvku() == 1)
            if (auto* etaz = as<TEtaz>(kopiePsk->EtazMN()->Prvky().front())) etaz->SetETAZ(cilPsk);
    } else {
        kopiePor.reset(por->KopieSObsahem());
        if (!kopiePor) return false;
    }
    kopiePor->SetPOR(cilPor);

    if (mat1::RemoveBlanks(cil.odd) != std::to_string(odd->ODD))
        U_ZobrComb::PrepniOddeleniSDotazem(form, store, mat1::RemoveBlanks(cil.odd), true);
    // The current compartment is read again, since the switch call changes which one is current.
    odd = lhc.OddeleniKdyzJe();
    if (!odd) return false;
    const std::string jmenoOdd = std::to_string(odd->ODD);

    TDilec* cilovyDil = najdi<TDilec>(odd->DilecMN(), cilDil, [](TDilec& d) { return d.DIL; });
    if (cilovyDil) {
        odd->DilecMN()->SetAktualniPrvek(cilovyDil);
    } else {
        zprava(std::string("Dílec "_cz) + jmenoOdd + " " + cilDil + std::string(" neexistuje, vytvořím nový."_cz));
        kopieDil->Vazba = odd->RId;
        // release hands ownership to the set, so the unique_ptr no longer destroys the copy.
        cilovyDil = kopieDil.release();
        odd->DilecMN()->NextElement(cilovyDil);
        odd->DilecMN()->SetAktualniPrvek(cilovyDil);
    }

    TPorost* cilovyPor = najdi<TPorost>(cilovyDil->PorostMN(), cilPor, [](TPorost& p) { return p.POR; });
    if (!skupina) {
        if (cilovyPor) {
            zprava(std::string("Porost "_cz) + jmenoOdd + " " + cilDil + " " + cilPor + std::string(" již existuje."_cz));
            // When copying a stand, an existing target stand refuses the copy, and both copies are
            // destroyed.
            return false;
        }
        kopiePor->Vazba = cilovyDil->RId;
        TPorost* novy = kopiePor.release();
        cilovyDil->PorostMN()->NextElement(novy);
        cilovyDil->PorostMN()->SetAktualniPrvek(novy);
        return true;
    }
    // When copying a group, an existing stand is reused, and the stand copy with its categories is
    // inserted only when the stand is missing.
    if (cilovyPor) {
        cilovyDil->PorostMN()->SetAktualniPrvek(cilovyPor);
    } else {
        zprava(std::string("Porost "_cz) + jmenoOdd + " " + cilDil + " " + cilPor + std::string(" neexistuje, vytvořím nový."_cz));
        kopiePor->Vazba = cilovyDil->RId;
        cilovyPor = kopiePor.release();
        cilovyDil->PorostMN()->NextElement(cilovyPor);
        cilovyDil->PorostMN()->SetAktualniPrvek(cilovyPor);
    }
    // An existing group refuses the copy, but a dílec or stand created above stays in its set.
    if (najdi<TPorostniSkupina>(cilovyPor->PorostniSkupinaMN(), cilPsk, [](TPorostniSkupina& s) { return s.PSK; })) {
        zprava(std::string("Porostní skupina "_cz) + jmenoOdd + " " + cilDil + " " + cilPor + " " + mat1::RemoveBlanks(cil.psk) + std::string(" již existuje."_cz));
        return false;
    }
    kopiePsk->Vazba = cilovyPor->RId;
    TPorostniSkupina* nova = kopiePsk.release();
    cilovyPor->PorostniSkupinaMN()->NextElement(nova);
    cilovyPor->PorostniSkupinaMN()->SetAktualniPrvek(nova);
    return true;
}

} // namespace lhp
