// Deep copies of stand-tree elements as new, not yet stored elements, the owner-number walks before an area import
// and the containment of tree levels.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forest/LesniPrvky.h"

namespace lhp {

namespace {

struct KopieDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
template <class T> using KopiePtr = std::unique_ptr<T, KopieDeleter>;

// The element's own values only (and the protection codes of an area); what a copy fails to make is destroyed
// with it.
template <class T> KopiePtr<T> kopieBezDeti(T* zdroj)
{
    TObecnyLesniPrvek* kopie = zdroj->KopieJakoNovy();
    auto* typova = as<T>(kopie);
    if (typova == nullptr) {
        if (kopie != nullptr) destroy(kopie);
        throw std::logic_error("KopieJakoNovy did not copy " + zdroj->GetName());
    }
    KopiePtr<T> vysledek(typova);
    // An area's copy is protected as its source is: the codes it holds several of live in lists, not in fields.
    if (auto* plocha = as<TLesniPlosnyPrvek>(typova)) plocha->PrevezmiKodyOchrany(as<TLesniPlosnyPrvek>(zdroj));
    return vysledek;
}

// Each element of the source list, in order, copied by `kopiruj` and added to the target list (so its last copy
// ends current).
template <class T, class F> void kopirujSeznam(TLesniMnozina* zdroj, TLesniMnozina* cil, F kopiruj)
{
    for (TElement* e : zdroj->Prvky()) {
        auto* prvek = as<T>(e);
        if (prvek == nullptr) continue;
        auto kopie = kopiruj(prvek);
        cil->NextElement(kopie.get());
        kopie.release();
    }
}

template <class T> KopiePtr<T> prostaKopie(T* zdroj) { return kopieBezDeti(zdroj); }

void vymazCisla(TLesniMnozina* seznam)
{
    for (TElement* e : seznam->Prvky()) {
        if (auto* p = as<TLesniPlosnyPrvek>(e)) p->CISLO_TELmn()->VymazVse();
    }
}

} // namespace

TDrevina* TDrevina::KopieSPoskozenim()
{
    KopiePtr<TDrevina> kopie = kopieBezDeti(this);
    kopirujSeznam<TPoskozeni>(PoskozeniMN(), kopie->PoskozeniMN(), prostaKopie<TPoskozeni>);
    return kopie.release();
}

TEtaz* TEtaz::KopieSDrevinami()
{
    KopiePtr<TEtaz> kopie = kopieBezDeti(this);
    kopirujSeznam<TDrevina>(DrevinaMN(), kopie->DrevinaMN(),
                            [](TDrevina* d) { return KopiePtr<TDrevina>(d->KopieSPoskozenim()); });
    kopirujSeznam<TZalesneni>(ZalesneniMN(), kopie->ZalesneniMN(), prostaKopie<TZalesneni>);
    return kopie.release();
}

TPorostniSkupina* TPorostniSkupina::KopieSEtazemi()
{
    KopiePtr<TPorostniSkupina> kopie = kopieBezDeti(this);
    kopirujSeznam<TEtaz>(EtazMN(), kopie->EtazMN(), [](TEtaz* e) { return KopiePtr<TEtaz>(e->KopieSDrevinami()); });
    return kopie.release();
}

TLesniPrvek* TLesniPrvek::KopieSKategoriemi()
{
    KopiePtr<TLesniPrvek> kopie = kopieBezDeti(this);
    kopirujSeznam<TZvlSt>(ZvlStMN(), kopie->ZvlStMN(), prostaKopie<TZvlSt>);
    kopirujSeznam<TKategorie1>(Kategorie1MN(), kopie->Kategorie1MN(), prostaKopie<TKategorie1>);
    return kopie.release();
}

TPorost* TPorost::KopieSObsahem()
{
    TLesniPrvek* zaklad = KopieSKategoriemi();
    KopiePtr<TPorost> kopie(as<TPorost>(zaklad));
    if (!kopie) {
        destroy(zaklad);
        throw std::logic_error("KopieSKategoriemi did not copy a stand");
    }
    // The stand's text lines are its own data, though the catalogue lists the text as computed.
    kopie->porText_.Lines = porText_.Lines;
    kopirujSeznam<TPorostniSkupina>(PorostniSkupinaMN(), kopie->PorostniSkupinaMN(), [](TPorostniSkupina* s) {
        return KopiePtr<TPorostniSkupina>(s->KopieSEtazemi());
    });
    kopirujSeznam<TBezlesi>(BezlesiMN(), kopie->BezlesiMN(), prostaKopie<TBezlesi>);
    kopirujSeznam<TJinyPozemek>(JinyPozemekMN(), kopie->JinyPozemekMN(), prostaKopie<TJinyPozemek>);
    kopirujSeznam<TOstatni>(OstatniMN(), kopie->OstatniMN(), prostaKopie<TOstatni>);
    return kopie.release();
}

void TPorost::VymazCisla_Tel()
{
    vymazCisla(PorostniSkupinaMN());
    vymazCisla(BezlesiMN());
    vymazCisla(JinyPozemekMN());
    vymazCisla(OstatniMN());
}

void TOddeleni::VymazCisla_Tel()
{
    for (TElement* d : DilecMN()->Prvky()) {
        auto* dilec = as<TDilec>(d);
        if (dilec == nullptr) continue;
        for (TElement* p : dilec->PorostMN()->Prvky()) {
            if (auto* porost = as<TPorost>(p)) porost->VymazCisla_Tel();
        }
    }
}

namespace E_LesOdd {

bool UrovenObsahuje(uint8_t a, uint8_t b)
{
    if (a == b) return true;
    switch (a) {
    case 0: return b >= 1;
    case 1: return b >= 2;
    case 2: return b >= 3;
    case 3: return b >= 4 && b <= 9;
    case 4:
    case 5: return b >= 6 && b <= 9;
    case 6: return b == 8;
    default: return false;
    }
}

} // namespace E_LesOdd

} // namespace lhp
