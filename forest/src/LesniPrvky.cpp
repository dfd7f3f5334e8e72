/*
 * Implements the in-memory tree of forest records, from the unit (TLHC) down through compartment,
 * sub-compartment, stand, stand group, storey and species to the damage and afforestation rows.
 * Each level reaches its children through a list that is created on first access and appended as
 * the owner's child. Many lists have a parked twin that takes removed children whose stored row
 * the writer must still delete. Key setters check a new key against the other elements of the
 * owning set, count and announce each refusal, and then rename the element from the set's prefix
 * and the key. The file also computes sums and area shares over child rows, builds each class's
 * list of property marks, and ends with the class table used for registration.
 */
#include "forest/LesniPrvky.h"

#include <algorithm>
#include <utility>

#include "codelists/bonita.h"
#include "codelists/lescisel.h"
#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "forest/BlokyMapy.h"
#include "forest/KolonkaDotazu.h"
#include "forest/LHCPrezCele.h"
#include "forest/Prepinace.h"
#include "forest_base/Vlastnosti.h"
#include "framework/E_Class.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Trims only the blank character at both ends, so tabs and other whitespace stay. An empty or
// all-blank string gives an empty result, and "  4a " gives "4a".
std::string orez(std::string_view s)
{
    // When a first non-blank exists, a last non-blank exists too, so the length find_last_not_of -
    // b + 1 is at least 1.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The list held in `ref`, made and appended as the owner's child when there is none (also after it was freed).
template <class L> L* seznam(TEntity* owner, WeakRef<L>& ref)
{
    // The reference is weak, so a list freed elsewhere reads as null here and a fresh one replaces
    // it. The new list is appended to the owner before `ref` is pointed at it.
    if (L* list = ref.get()) return list;
    auto* list = new L();
    owner->NextElement(list);
    ref = list;
    return list;
}

// A null list gives null, so callers can chain a list accessor that may fail without checking it
// first.
template <class T> T* aktualni(TLesniMnozina* list) { return list ? as<T>(list->AktualniPrvek()) : nullptr; }

// Element i of the list's own elements (children of its element class), cast checked.
template <class T> T* podleIndexu(TLesniMnozina* list, int32_t index)
{
    // The elements are taken once, so the bounds test and the access see the same sequence. For
    // three elements, index 3 or -1 throws EListError and index 2 returns the last one.
    const auto prvky = list->Prvky();
    if (index < 0 || index >= static_cast<int32_t>(prvky.size())) throw EListError::indexOutOfBounds(index);
    return as<T>(prvky[static_cast<std::size_t>(index)]);
}

// Reports a parked child without creating the parked list. A list that was never made or has been
// freed counts as holding nothing.
template <class L> bool drziPrvek(const WeakRef<L>& ref)
{
    const L* list = ref.get();
    return list && list->PocetPrvku() > 0;
}

// The name an element takes for a key: the prefix of its nearest owning set, a blank and the key; without a set
// the fixed prefix when there is one, else the name stays.
void prejmenuj(TElement* element, const std::string& key, std::string_view fixedPrefix)
{
    // The nearest owner whose class is TLesniMnozina is found by walking up the owner chain, which
    // may pass through owners of other classes.
    auto* set = as<TLesniMnozina>(OwnerDleTridy(element, &TLesniMnozina::staticClassInfo()));
    if (set) {
        // A key written again names the element as it is named: no name is put together for it.
        const std::string_view prefix = set->PredponaName;
        // Example: prefix "DIL" and key "2a" give the expected name "DIL 2a", six characters long.
        // An element already named exactly that is left alone.
        if (const auto name = element->NameText(); name && name->size() == prefix.size() + 1 + key.size() &&
                                                   name->starts_with(prefix) && (*name)[prefix.size()] == ' ' &&
                                                   name->ends_with(key))
            return;
        // The blank between the prefix and the key is added here. The fixed prefix below must
        // bring its own blank, as "DIL " and "POR " do.
        element->SetName(set->PredponaName + " " + key);
    } else if (!fixedPrefix.empty())
        element->SetName(std::string(fixedPrefix) + key);
}

// Counts refusals for the whole process and is never reset in this file; PocetOdmitnutychKlicu
// reads it.
uint64_t odmitnuteKlice = 0;

// Every refusal of a key setter: counted (see PocetOdmitnutychKlicu), then announced.
void odmitniKlic(std::string_view message)
{
    ++odmitnuteKlice;
    mat1::BeepAndShowMessage(message);
}

// The key check of the setters that rename. A renamed element may not take the key another element of its set
// holds (the older one could no longer be reached by its name, and both rows would be written under one key), nor
// an empty key where the key must name the element; a refused key is announced and leaves the element as it was.
// An element's first key (a reader's or a command's, on an element just named by its set, which already refused a
// second element of that name) is not checked, nor its own key written again (a grid writes back every cell).
enum class PrazdnyKlic { Odmitnout, Povolit };

// The checks run in a fixed order: the skip flag, then the empty test, then the duplicate scan.
// `ukazany` is only the key text shown in the message, and `stejny` decides whether a sibling of
// the same class holds the same key.
template <class T, class Same>
bool klicPrijat(T* self, bool bezKontroly, bool prazdny, PrazdnyKlic prazdnyKlic, const std::string& ukazany,
                Same stejny)
{
    // Skipping ends the check before the empty test, so a first key or an unchanged key is
    // accepted even when it is empty.
    if (bezKontroly) return true;
    if (prazdny && prazdnyKlic == PrazdnyKlic::Odmitnout) {
        odmitniKlic("Označení nesmí být prázdné. Stávající označení zůstává."_cz);
        return false;
    }
    // An element with no owning set has no siblings to clash with, so any non-refused key is
    // accepted.
    auto* set = as<TLesniMnozina>(OwnerDleTridy(self, &TLesniMnozina::staticClassInfo()));
    if (!set) return true;
    // The scan is linear over the set's elements. Elements of other classes fail the cast and are
    // skipped, and the element itself is never compared with itself.
    for (TElement* e : set->Prvky())
        if (auto* other = as<T>(e); other && other != self && stejny(*other)) {
            odmitniKlic(std::string("Označení \""_cz) + ukazany +
                                     std::string("\" už existuje. Stávající označení zůstává."_cz));
            return false;
        }
    return true;
}

// Text keys compare without their outer blanks and without regard to case.
template <class T>
bool textovyKlicPrijat(T* self, const std::string& soucasny, const std::string& novy, PrazdnyKlic prazdnyKlic,
                       std::string (*klic)(T&))
{
    // The check is skipped when the current key is empty (first key) or when the new text is
    // byte-equal to it. Emptiness is judged after trimming, so "   " counts as empty where an
    // empty key is refused. Keys are compared trimmed and case-insensitively: with a sibling
    // holding "1a", the key " 1A" is refused, and the message shows "1A".
    return klicPrijat(self, soucasny.empty() || soucasny == novy, orez(novy).empty(), prazdnyKlic, orez(novy),
                      [&](T& other) { return text::sameText(orez(klic(other)), orez(novy)); });
}

template <class T>
bool ciselnyKlicPrijat(T* self, int32_t soucasny, int32_t novy, PrazdnyKlic prazdnyKlic, int32_t (*klic)(T&))
{
    // Zero plays the role of the empty key. A current 0 marks the first key, which is not checked,
    // and a new 0 is the empty key. Example: changing 5 to 7 while a sibling holds 7 is refused,
    // and the element keeps 5.
    return klicPrijat(self, soucasny == 0 || soucasny == novy, novy == 0, prazdnyKlic, std::to_string(novy),
                      [&](T& other) { return klic(other) == novy; });
}

// Removes a child of `live`: freed when the owner was never stored or has no row, else detached and parked.
template <class F> void smazDite(TLesniPrvek* owner, TLesniMnozina* live, F parked, TElement* child)
{
    // A child that is not in the working list stays where it is: parking it would delete a row that another
    // list still shows.
    if (!child || !live || !live->JePrvek(child) || live->IndexOf(child) < 0) return;
    // An owner without a row of its own has nothing for the writer to delete below it.
    if (owner->BylNoveVytvoren() || owner->RId == -1) {
        // Freeing the child also frees whatever it owns, since nothing of it was ever stored.
        live->FreeElement(child);
        return;
    }
    // The child is taken out of the working list before it joins the parked list. The parked list
    // is asked for only here, so an owner with nothing to park never creates one.
    live->ElementToRemove(child);
    parked()->NextElement(child);
}

// Returns the nearest owner of class T found through the owner chain, or null when there is none
// or the cast fails.
template <class T> T* vlastnik(TElement* element) { return as<T>(OwnerDleTridy(element, &T::staticClassInfo())); }

} // namespace

// Reads the counter that odmitniKlic increments.
uint64_t PocetOdmitnutychKlicu() { return odmitnuteKlice; }

// ---- lists ------------------------------------------------------------------------------------------------------

#define LHP_LIST_CTOR(L, E, P)                                                                                   \
    L::L()                                                                                                       \
    {                                                                                                            \
        TridaPrvku = &E::staticClassInfo();                                                                      \
        PredponaName = P;                                                                                        \
    }
// Each list records the class of its own elements and its name prefix. Prvky, prejmenuj and the
// key checks depend on both.
LHP_LIST_CTOR(TOddeleniMN, TOddeleni, "ODD")
LHP_LIST_CTOR(TDilecMN, TDilec, "DIL")
LHP_LIST_CTOR(TPorostMN, TPorost, "POR")
LHP_LIST_CTOR(TPorostniSkupinaMN, TPorostniSkupina, "SKUP")
LHP_LIST_CTOR(TEtazMN, TEtaz, "ETAZ")
LHP_LIST_CTOR(TDrevinaMN, TDrevina, "DREV")
LHP_LIST_CTOR(TPoskozeniMN, TPoskozeni, "POSK")
LHP_LIST_CTOR(TZalesneniMN, TZalesneni, "ZAL")
LHP_LIST_CTOR(TBezlesiMN, TBezlesi, "BZL")
LHP_LIST_CTOR(TJinyPozemekMN, TJinyPozemek, "JINE")
LHP_LIST_CTOR(TOstatniMN, TOstatni, "OST")
LHP_LIST_CTOR(TKategorie1MN, TKategorie1, "KTG")
LHP_LIST_CTOR(TZvlStMN, TZvlSt, "ZVLST")
LHP_LIST_CTOR(TOrg_UrovenMN, TOrg_Uroven, "ORGU")
LHP_LIST_CTOR(TNasobny_LongIntMN, TNasobny_LongInt, "NasLongInt")
LHP_LIST_CTOR(TNasobny_VlastnikMN, TNasobny_Vlastnik, "NasVlast")
#undef LHP_LIST_CTOR

void TEtazMN::NovyPrvek(const std::string& key)
{
    // NormalizeEtaz changes its argument in place, so it works on a copy of the caller's key.
    std::string k = key;
    mat1::NormalizeEtaz(k);
    TLesniMnozina::NovyPrvek(k);
}

void TEtazMN::SetJmenoAktualnihoPrvku(const std::string& key)
{
    std::string k = key;
    mat1::NormalizeEtaz(k);
    TLesniMnozina::SetJmenoAktualnihoPrvku(k);
}

void TEtazMN::NovyNeboAktualniPrvek(const std::string& key)
{
    // The key is normalised once for both the look-up and the new element.
    std::string k = key;
    mat1::NormalizeEtaz(k);
    TLesniMnozina::SetJmenoAktualnihoPrvku(k);
    // Runs only when the normalised key selected nothing, and creates the element under that same
    // normalised key, so the next look-up finds it.
    if (!AktualniPrvek()) NovyPrvekNenalezeny(k);
}

// NormalizePSK returns the normalised key, so no copy is needed here, unlike the storey list.
void TPorostniSkupinaMN::NovyPrvek(const std::string& key) { TLesniMnozina::NovyPrvek(mat1::NormalizePSK(key)); }

void TPorostniSkupinaMN::NovyNeboAktualniPrvek(const std::string& key)
{
    // The look-up and the new element use the same normalised key.
    const std::string k = mat1::NormalizePSK(key);
    TLesniMnozina::SetJmenoAktualnihoPrvku(k);
    if (!AktualniPrvek()) NovyPrvekNenalezeny(k);
}

void TPorostniSkupinaMN::SetJmenoAktualnihoPrvku(const std::string& key)
{
    TLesniMnozina::SetJmenoAktualnihoPrvku(mat1::NormalizePSK(key));
}

// The element is named here, before it is appended. If the list does not keep it after
// NextElement, it is destroyed here.
void TOrg_UrovenMN::NovyPrvek(const std::string& key)
{
    auto* element = new TOrg_Uroven();
    element->SetName(PredponaName + " " + key);
    NextElement(element);
    if (!ObsahujePrvek(element)) destroy(element);
}

TZalesneni* TZalesneniMN::GetZalesneni() { return aktualni<TZalesneni>(this); }

namespace {

// Sums a value over the rows of a list whose species is (or is not) a conifer.
template <typename Row, typename T, typename List, typename Value>
T soucetDleJehlicnatosti(List* list, bool jehlicnate, Value value)
{
    // A list with no Items gives the zero value of T. Children that are not Row, such as nested
    // lists, fail the cast and add nothing.
    T sum{};
    if (const auto* items = list->Items())
        for (TElement* child : *items)
            if (auto* row = as<Row>(child); row && row->GetJehlicnaty() == jehlicnate) sum += value(*row);
    return sum;
}

}  // namespace

// Spreads the owning storey's ETAZ_PP over its species rows by share. Each row gets
// roundHalfEven(ETAZ_PP × ZAST) / 100, and the rounding remainder goes to the largest row, so the
// rows add up to ETAZ_PP. Example: ETAZ_PP 1.5 and shares 33, 33, 34 give 0.50, 0.50 and 0.51, a
// sum of 1.51. The 0.51 row takes the -0.01 and ends at 0.50.
void TDrevinaMN::RozpocitejPLOCHA_DREVINY()
{
    // Without an owning storey or without species rows, no area is touched.
    auto* etaz = as<TEtaz>(OwnerDleTridy(this, &TEtaz::staticClassInfo()));
    if (!etaz) return;
    std::vector<TDrevina*> rows;
    for (TElement* e : Prvky())
        if (auto* d = as<TDrevina>(e)) rows.push_back(d);
    if (rows.empty()) return;
    double sum = 0;
    TDrevina* largest = rows.front();
    for (TDrevina* d : rows) {
        d->PLOCHA_DREVINY = num::roundHalfEven(etaz->ETAZ_PP * d->ZAST) / 100.0;
        sum += d->PLOCHA_DREVINY;
        // The comparison is strict, so among rows of equal largest area the earliest one takes the
        // remainder.
        if (d->PLOCHA_DREVINY > largest->PLOCHA_DREVINY) largest = d;
    }
    largest->PLOCHA_DREVINY += etaz->ETAZ_PP - sum;
}

// Sums the volume getter, not the stored field, so the values follow the bark switch. The same
// holds for the three sums below.
int32_t TDrevinaMN::GetTV_jehlicnata()
{
    return soucetDleJehlicnatosti<TDrevina, int32_t>(this, true, [](TDrevina& r) { return r.GetDR_TV(); });
}
int32_t TDrevinaMN::GetTO_jehlicnata()
{
    return soucetDleJehlicnatosti<TDrevina, int32_t>(this, true, [](TDrevina& r) { return r.GetDR_TO(); });
}
int32_t TDrevinaMN::GetTV_listnata()
{
    return soucetDleJehlicnatosti<TDrevina, int32_t>(this, false, [](TDrevina& r) { return r.GetDR_TV(); });
}
int32_t TDrevinaMN::GetTO_listnata()
{
    return soucetDleJehlicnatosti<TDrevina, int32_t>(this, false, [](TDrevina& r) { return r.GetDR_TO(); });
}
// The afforestation shares are summed by property name and rounded half to even.
int32_t TZalesneniMN::GetProcentoZalesneni() { return num::roundHalfEven(SoucetProperty("ZAL_DR_P")); }
double TZalesneniMN::GetPl_Jehlicnata()
{
    return soucetDleJehlicnatosti<TZalesneni, double>(this, true, [](TZalesneni& r) { return r.ZAL_P; });
}
double TZalesneniMN::GetPl_Listnata()
{
    return soucetDleJehlicnatosti<TZalesneni, double>(this, false, [](TZalesneni& r) { return r.ZAL_P; });
}
TKategorie1* TKategorie1MN::GetKategorie1() { return aktualni<TKategorie1>(this); }
TZvlSt* TZvlStMN::GetZvlSt() { return aktualni<TZvlSt>(this); }

// ---- TLesniPrvek ------------------------------------------------------------------------------------------------

TLesniPrvek::TLesniPrvek()
{
    // RId -1 marks an element with no stored row. smazDite and TEtaz::SmazDrevinu test it to
    // decide between freeing and parking a child.
    RId = -1;
    Puvodni_oznaceni = std::string(kNovyKlic);
    JeNactenCely = true;
}

TKategorie1MN* TLesniPrvek::Kategorie1MN() { return seznam(this, kategorie1MN_); }
TKategorie1MN* TLesniPrvek::SmazanyKategorie1MN() { return seznam(this, smazanyKategorie1MN_); }
TZvlStMN* TLesniPrvek::ZvlStMN() { return seznam(this, zvlStMN_); }
TZvlStMN* TLesniPrvek::SmazanyZvlStMN() { return seznam(this, smazanyZvlStMN_); }
TOrg_UrovenMN* TLesniPrvek::Org_UrovenMN() { return seznam(this, org_UrovenMN_); }

// A null element gives null instead of calling through it.
TKategorie1MN* Kategorie1MN(TLesniPrvek* element) { return element ? element->Kategorie1MN() : nullptr; }

void TLesniPrvek::SmazKategorii1(TKategorie1* child)
{
    smazDite(this, Kategorie1MN(), [this] { return SmazanyKategorie1MN(); }, child);
}
void TLesniPrvek::SmazZvlSt(TZvlSt* child)
{
    smazDite(this, ZvlStMN(), [this] { return SmazanyZvlStMN(); }, child);
}
// Throws EListError for an index outside the list's own elements.
TKategorie1* TLesniPrvek::Kategorie1PodleIndexu(int32_t i) { return podleIndexu<TKategorie1>(Kategorie1MN(), i); }
TZvlSt* TLesniPrvek::ZvlStPodleIndexu(int32_t i) { return podleIndexu<TZvlSt>(ZvlStMN(), i); }
TLHC* TLesniPrvek::OwnerLHC() { return vlastnik<TLHC>(this); }

// drziPrvek reads the weak references only, so asking this question creates no parked list.
bool TLesniPrvek::MaSmazany()
{
    return TObecnyLesniPrvek::MaSmazany() || drziPrvek(smazanyKategorie1MN_) || drziPrvek(smazanyZvlStMN_);
}

// The result is null when the owned entity is not a TCiselNebix.
codelists::TCiselNebix* TLesniPrvek::GetciselNebix() { return as<codelists::TCiselNebix>(ciselNebixOwnEnt()); }

// ---- TLHC -------------------------------------------------------------------------------------------------------

TLHC::TLHC() { ExportProZUR = false; }

std::string TLHC::GetKU_DATUM() { return FKU_DATUM; }
void TLHC::SetKU_DATUM(const std::string& value) { FKU_DATUM = value; }
std::string TLHC::GetLHO() { return FLHO; }
void TLHC::SetLHO(const std::string& value)
{
    // Blanks are removed and the value is upper-cased before the test: "a" and " A " store "A",
    // and anything else, including an empty value, stores "N".
    FLHO = text::toUpper(mat1::RemoveBlanks(value)) == "A" ? "A" : "N";
}

// Made like seznam does it, but NechavatJenJedenPrvek is set before the list is appended, so the
// list has the setting from the moment it joins the unit.
TOddeleniMN* TLHC::OddeleniMN()
{
    if (TOddeleniMN* list = oddeleniMN_.get()) return list;
    auto* list = new TOddeleniMN();
    list->NechavatJenJedenPrvek = true;
    NextElement(list);
    oddeleniMN_ = list;
    return list;
}
TOddeleni* TLHC::Oddeleni() { return aktualni<TOddeleni>(OddeleniMN()); }

// The Vzdy accessors ask each list for AktualniPrvekVzdy, and the N variants for
// AktualniPrvekVzdyN; what either picks is decided by the list.
TOddeleni* TLHC::OddeleniVzdy() { return as<TOddeleni>(OddeleniMN()->AktualniPrvekVzdy()); }
TOddeleni* TLHC::OddeleniVzdyN() { return as<TOddeleni>(OddeleniMN()->AktualniPrvekVzdyN()); }
// Each deeper accessor builds on the level above and returns null as soon as a level yields
// nothing or yields an element of another class.
TDilec* TLHC::DilecVzdy()
{
    TOddeleni* o = OddeleniVzdy();
    return o ? as<TDilec>(o->DilecMN()->AktualniPrvekVzdy()) : nullptr;
}
TPorost* TLHC::PorostVzdy()
{
    TDilec* d = DilecVzdy();
    return d ? as<TPorost>(d->PorostMN()->AktualniPrvekVzdy()) : nullptr;
}
TPorostniSkupina* TLHC::PorostniSkupinaVzdy()
{
    TPorost* p = PorostVzdy();
    return p ? as<TPorostniSkupina>(p->PorostniSkupinaMN()->AktualniPrvekVzdy()) : nullptr;
}
TZvlSt* TLHC::ZvlStVzdy()
{
    TPorost* p = PorostVzdy();
    return p ? as<TZvlSt>(p->ZvlStMN()->AktualniPrvekVzdy()) : nullptr;
}
TBezlesi* TLHC::BezlesiVzdy()
{
    TPorost* p = PorostVzdy();
    return p ? as<TBezlesi>(p->BezlesiMN()->AktualniPrvekVzdy()) : nullptr;
}
TJinyPozemek* TLHC::JinyPozemekVzdy()
{
    TPorost* p = PorostVzdy();
    return p ? as<TJinyPozemek>(p->JinyPozemekMN()->AktualniPrvekVzdy()) : nullptr;
}
TOstatni* TLHC::OstatniVzdy()
{
    TPorost* p = PorostVzdy();
    return p ? as<TOstatni>(p->OstatniMN()->AktualniPrvekVzdy()) : nullptr;
}
// A storey is reached through the stand group, not directly from the stand.
TEtaz* TLHC::EtazVzdy()
{
    TPorostniSkupina* s = PorostniSkupinaVzdy();
    return s ? as<TEtaz>(s->EtazMN()->AktualniPrvekVzdy()) : nullptr;
}
TDrevina* TLHC::DrevinaVzdy()
{
    TEtaz* e = EtazVzdy();
    return e ? as<TDrevina>(e->DrevinaMN()->AktualniPrvekVzdy()) : nullptr;
}
// Only the last level uses the N variant; the levels above use the ordinary Vzdy choice.
TDrevina* TLHC::DrevinaVzdyN()
{
    TEtaz* e = EtazVzdy();
    return e ? as<TDrevina>(e->DrevinaMN()->AktualniPrvekVzdyN()) : nullptr;
}
TZalesneni* TLHC::ZalesneniVzdy()
{
    TEtaz* e = EtazVzdy();
    return e ? as<TZalesneni>(e->ZalesneniMN()->AktualniPrvekVzdy()) : nullptr;
}
TZalesneni* TLHC::ZalesneniVzdyN()
{
    TEtaz* e = EtazVzdy();
    return e ? as<TZalesneni>(e->ZalesneniMN()->AktualniPrvekVzdyN()) : nullptr;
}
TPoskozeni* TLHC::PoskozeniVzdy()
{
    TDrevina* d = DrevinaVzdy();
    return d ? as<TPoskozeni>(d->PoskozeniMN()->AktualniPrvekVzdy()) : nullptr;
}

// The KdyzJe chain follows the same route as the Vzdy chain, using the lists' AktualniPrvekKdyzJe
// instead.
TOddeleni* TLHC::OddeleniKdyzJe() { return as<TOddeleni>(OddeleniMN()->AktualniPrvekKdyzJe()); }
TDilec* TLHC::DilecKdyzJe()
{
    TOddeleni* o = OddeleniKdyzJe();
    return o ? as<TDilec>(o->DilecMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TPorost* TLHC::PorostKdyzJe()
{
    TDilec* d = DilecKdyzJe();
    return d ? as<TPorost>(d->PorostMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TPorostniSkupina* TLHC::PorostniSkupinaKdyzJe()
{
    TPorost* p = PorostKdyzJe();
    return p ? as<TPorostniSkupina>(p->PorostniSkupinaMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TZvlSt* TLHC::ZvlStKdyzJe()
{
    TPorost* p = PorostKdyzJe();
    return p ? as<TZvlSt>(p->ZvlStMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TKategorie1* TLHC::Kategorie1KdyzJe()
{
    TPorost* p = PorostKdyzJe();
    return p ? as<TKategorie1>(p->Kategorie1MN()->AktualniPrvekKdyzJe()) : nullptr;
}
TBezlesi* TLHC::BezlesiKdyzJe()
{
    TPorost* p = PorostKdyzJe();
    return p ? as<TBezlesi>(p->BezlesiMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TJinyPozemek* TLHC::JinyPozemekKdyzJe()
{
    TPorost* p = PorostKdyzJe();
    return p ? as<TJinyPozemek>(p->JinyPozemekMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TOstatni* TLHC::OstatniKdyzJe()
{
    TPorost* p = PorostKdyzJe();
    return p ? as<TOstatni>(p->OstatniMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TEtaz* TLHC::EtazKdyzJe()
{
    TPorostniSkupina* s = PorostniSkupinaKdyzJe();
    return s ? as<TEtaz>(s->EtazMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TDrevina* TLHC::DrevinaKdyzJe()
{
    TEtaz* e = EtazKdyzJe();
    return e ? as<TDrevina>(e->DrevinaMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TZalesneni* TLHC::ZalesneniKdyzJe()
{
    TEtaz* e = EtazKdyzJe();
    return e ? as<TZalesneni>(e->ZalesneniMN()->AktualniPrvekKdyzJe()) : nullptr;
}
TPoskozeni* TLHC::PoskozeniKdyzJe()
{
    TDrevina* d = DrevinaKdyzJe();
    return d ? as<TPoskozeni>(d->PoskozeniMN()->AktualniPrvekKdyzJe()) : nullptr;
}

// Ignores the current sub-compartment. It scans the current compartment's sub-compartments from
// last to first and returns the last stand of the first one that has any stands. Example: A holds
// stands 1 and 2 and B holds none, so the result is stand 2 of A.
TPorost* TLHC::PosledniPorost()
{
    TOddeleni* o = OddeleniKdyzJe();
    if (!o) return nullptr;
    const auto dilce = o->DilecMN()->Prvky();
    for (auto it = dilce.rbegin(); it != dilce.rend(); ++it) {
        auto* d = as<TDilec>(*it);
        if (!d) continue;
        const auto porosty = d->PorostMN()->Prvky();
        // The last element is cast without skipping, so a non-stand in last place gives null
        // instead of an earlier stand.
        if (!porosty.empty()) return as<TPorost>(porosty.back());
    }
    return nullptr;
}

// Tries three sources in order: the current stand group, then the last group of the current stand,
// then the last group found by scanning every sub-compartment and stand of the compartment
// backwards. Without a current compartment the result is null, even before the first step.
TPorostniSkupina* TLHC::PorostniSkupinaNeboPosledni()
{
    TOddeleni* o = OddeleniKdyzJe();
    if (!o) return nullptr;
    if (TPorostniSkupina* s = PorostniSkupinaKdyzJe()) return s;
    if (TPorost* p = PorostKdyzJe()) {
        const auto skupiny = p->PorostniSkupinaMN()->Prvky();
        if (!skupiny.empty()) return as<TPorostniSkupina>(skupiny.back());
    }
    const auto dilce = o->DilecMN()->Prvky();
    for (auto d = dilce.rbegin(); d != dilce.rend(); ++d) {
        auto* dilec = as<TDilec>(*d);
        if (!dilec) continue;
        const auto porosty = dilec->PorostMN()->Prvky();
        for (auto p = porosty.rbegin(); p != porosty.rend(); ++p) {
            auto* porost = as<TPorost>(*p);
            if (!porost) continue;
            const auto skupiny = porost->PorostniSkupinaMN()->Prvky();
            if (!skupiny.empty()) return as<TPorostniSkupina>(skupiny.back());
        }
    }
    return nullptr;
}

// ---- TOddeleni --------------------------------------------------------------------------------------------------

TOddeleni::TOddeleni() { Puvodni_oznaceni = "-1"; }

// Unlike the other list accessors, any exception while creating the list is caught. An error
// message then names the step the code had reached, and the accessor returns null, which Dilec
// copes with through aktualni.
TDilecMN* TOddeleni::DilecMN()
{
    if (TDilecMN* list = dilecMN_.get()) return list;
    std::string krok = "1";
    try {
        auto* list = new TDilecMN();
        krok = "2";
        NextElement(list);
        krok = "3";
        dilecMN_ = list;
        krok = "6";
        return list;
    } catch (...) {
        notifier().showMessage(MessageKind::Error, std::string("Chyba v dílecMN \""_cz) + krok + "\"");
        return nullptr;
    }
}
TDilecMN* TOddeleni::SmazanyDilecMN() { return seznam(this, smazanyDilecMN_); }
TDilec* TOddeleni::Dilec() { return aktualni<TDilec>(DilecMN()); }
TDilecMN* TOddeleni::GetDilecMN() { return DilecMN(); }
TDilecMN* TOddeleni::GetSmazanyDilecMN() { return SmazanyDilecMN(); }
TDilec* TOddeleni::GetDilec() { return Dilec(); }

namespace {
// Selects the key, takes the answer and selects the remembered key again (by key, so with no current element
// before there is none after).
template <class T> T* podleKlice(TLesniMnozina* list, const std::string& key)
{
    // Selecting by key moves the list's current element, so the key of the element current before
    // is selected again afterwards. In between, the current element is whatever the looked-up key
    // selects.
    if (!list) return nullptr;
    std::string kept = "Ahoj";
    if (auto* current = as<TObecnyLesniPrvek>(list->AktualniPrvek())) kept = list->JmenoAktualnihoPrvku();
    list->SetJmenoAktualnihoPrvku(key);
    T* found = as<T>(list->AktualniPrvek());
    list->SetJmenoAktualnihoPrvku(kept);
    return found;
}
} // namespace

TDilec* TOddeleni::DilecJmenem(const std::string& key) { return podleKlice<TDilec>(DilecMN(), key); }
TDilec* TOddeleni::DilecPodleIndexu(int32_t i) { return podleIndexu<TDilec>(DilecMN(), i); }
void TOddeleni::SmazDilec(TDilec* child)
{
    smazDite(this, DilecMN(), [this] { return SmazanyDilecMN(); }, child);
}
bool TOddeleni::MaSmazany() { return TLesniSlozenyPrvek::MaSmazany() || drziPrvek(smazanyDilecMN_); }

// Without an owning unit the code is 0, and the name below is empty.
int32_t TOddeleni::GetOwnerLHC_KOD()
{
    TLHC* lhc = OwnerLHC();
    return lhc ? lhc->LHC_KOD : 0;
}
std::string TOddeleni::GetOwnerLHC_NAZ()
{
    TLHC* lhc = OwnerLHC();
    return lhc ? lhc->LHC_NAZ : std::string();
}

void TOddeleni::SetODD(int32_t value)
{
    // The unit's other compartments are not in memory: its list of compartment numbers answers for them.
    TLHC* lhc = ODD != 0 && value != ODD ? OwnerLHC() : nullptr;
    // OddeleniExistuje is called only when it is set, and only when an already-set number is being
    // changed. Its refusal is counted and announced like every other refused key.
    if (lhc && lhc->OddeleniExistuje && lhc->OddeleniExistuje(value)) {
        odmitniKlic(std::string("Označení \""_cz) + std::to_string(value) +
                                 std::string("\" už existuje. Stávající označení zůstává."_cz));
        return;
    }
    // Siblings held in memory are checked as well, and 0 is refused as an empty number.
    if (!ciselnyKlicPrijat<TOddeleni>(this, ODD, value, PrazdnyKlic::Odmitnout, [](TOddeleni& o) { return o.ODD; }))
        return;
    ODD = value;
    // No fixed prefix is passed, so a compartment outside any set keeps its name.
    prejmenuj(this, std::to_string(value), {});
}

// The recursion goes only through the sub-compartments' own NastavBylEditovanRekurz; each level
// marks itself first.
void TOddeleni::NastavBylEditovanRekurz()
{
    BylEditovan = true;
    for (TElement* e : DilecMN()->Prvky())
        if (auto* d = as<TDilec>(e)) d->NastavBylEditovanRekurz();
}

// Makes every level that must have a first element have one. An empty compartment gets a
// sub-compartment "-", and every sub-compartment without stands gets a stand "-". Then the first
// stand, the first stand group of each stand, and finally the first sub-compartment are made
// current.
void TOddeleni::NastavAktualniNaPrvni()
{
    TDilecMN* dilce = DilecMN();
    if (dilce->Prvky().empty()) {
        dilce->NovyPrvek("-");
        // The new element is taken as the current one of its list. Its key is set through SetDIL,
        // which also renames it.
        if (auto* d = as<TDilec>(dilce->AktualniPrvek())) d->SetDIL("-");
    }
    for (TElement* e : dilce->Prvky()) {
        auto* d = as<TDilec>(e);
        if (!d) continue;
        TPorostMN* porosty = d->PorostMN();
        if (porosty->Prvky().empty()) {
            porosty->NovyPrvek("-");
            if (auto* p = as<TPorost>(porosty->AktualniPrvek())) p->SetPOR("-");
        }
        // The stands are read again after any insert, so the new "-" stand is the first one made
        // current.
        const auto prvniPorost = porosty->Prvky();
        if (!prvniPorost.empty()) porosty->SetAktualniPrvek(prvniPorost.front());
        for (TElement* pe : prvniPorost) {
            auto* p = as<TPorost>(pe);
            if (!p) continue;
            const auto skupiny = p->PorostniSkupinaMN()->Prvky();
            if (!skupiny.empty()) p->PorostniSkupinaMN()->SetAktualniPrvek(skupiny.front());
        }
    }
    const auto prvniDilec = dilce->Prvky();
    if (!prvniDilec.empty()) dilce->SetAktualniPrvek(prvniDilec.front());
}

// Clears only the stands reached through this compartment's sub-compartments.
void TOddeleni::VymazNuloveNasobneKody()
{
    for (TElement* d : DilecMN()->Prvky())
        if (auto* dilec = as<TDilec>(d))
            for (TElement* p : dilec->PorostMN()->Prvky())
                if (auto* porost = as<TPorost>(p)) porost->OdstranNuloveKodyVsem();
}

// ---- TDilec -----------------------------------------------------------------------------------------------------

TPorostMN* TDilec::PorostMN() { return seznam(this, porostMN_); }
TPorostMN* TDilec::SmazanyPorostMN() { return seznam(this, smazanyPorostMN_); }
TPorost* TDilec::Porost() { return aktualni<TPorost>(PorostMN()); }
TPorost* TDilec::PorostJmenem(const std::string& key) { return podleKlice<TPorost>(PorostMN(), key); }
TPorost* TDilec::PorostPodleIndexu(int32_t i) { return podleIndexu<TPorost>(PorostMN(), i); }
void TDilec::SmazPorost(TPorost* child)
{
    smazDite(this, PorostMN(), [this] { return SmazanyPorostMN(); }, child);
}
TOddeleni* TDilec::OwnerOddeleni() { return vlastnik<TOddeleni>(this); }
bool TDilec::MaSmazany() { return TLesniSlozenyPrvek::MaSmazany() || drziPrvek(smazanyPorostMN_); }

// The key must not be empty and must not repeat a sibling's key. An element outside any set is
// named with the fixed "DIL " prefix, for example "DIL 3".
void TDilec::SetDIL(const std::string& value)
{
    if (!textovyKlicPrijat<TDilec>(this, DIL, value, PrazdnyKlic::Odmitnout, [](TDilec& d) { return d.DIL; })) return;
    DIL = value;
    prejmenuj(this, value, "DIL ");
}

void TDilec::NastavBylEditovanRekurz()
{
    BylEditovan = true;
    for (TElement* e : PorostMN()->Prvky())
        if (auto* p = as<TPorost>(e)) p->NastavBylEditovanRekurz();
}

// ---- TPorost ----------------------------------------------------------------------------------------------------

TPorost::TPorost() = default;
TPorost::~TPorost() = default;  // the stand texts are a member

TPorostniSkupinaMN* TPorost::PorostniSkupinaMN() { return seznam(this, porostniSkupinaMN_); }
TPorostniSkupinaMN* TPorost::SmazanyPorostniSkupinaMN() { return seznam(this, smazanyPorostniSkupinaMN_); }
TBezlesiMN* TPorost::BezlesiMN() { return seznam(this, bezlesiMN_); }
TBezlesiMN* TPorost::SmazanyBezlesiMN() { return seznam(this, smazanyBezlesiMN_); }
TJinyPozemekMN* TPorost::JinyPozemekMN() { return seznam(this, jinyPozemekMN_); }
TJinyPozemekMN* TPorost::SmazanyJinyPozemekMN() { return seznam(this, smazanyJinyPozemekMN_); }
TOstatniMN* TPorost::OstatniMN() { return seznam(this, ostatniMN_); }
TOstatniMN* TPorost::SmazanyOstatniMN() { return seznam(this, smazanyOstatniMN_); }
TPorostniSkupina* TPorost::PorostniSkupina() { return aktualni<TPorostniSkupina>(PorostniSkupinaMN()); }
TBezlesi* TPorost::Bezlesi() { return aktualni<TBezlesi>(BezlesiMN()); }
TJinyPozemek* TPorost::JinyPozemek() { return aktualni<TJinyPozemek>(JinyPozemekMN()); }
TOstatni* TPorost::Ostatni() { return aktualni<TOstatni>(OstatniMN()); }
TPorostniSkupina* TPorost::PorostniSkupinaPodleIndexu(int32_t i)
{
    return podleIndexu<TPorostniSkupina>(PorostniSkupinaMN(), i);
}
TBezlesi* TPorost::BezlesiPodleIndexu(int32_t i) { return podleIndexu<TBezlesi>(BezlesiMN(), i); }
TJinyPozemek* TPorost::JinyPozemekPodleIndexu(int32_t i) { return podleIndexu<TJinyPozemek>(JinyPozemekMN(), i); }
TOstatni* TPorost::OstatniPodleIndexu(int32_t i) { return podleIndexu<TOstatni>(OstatniMN(), i); }
void TPorost::SmazPorostniSkupinu(TPorostniSkupina* child)
{
    smazDite(this, PorostniSkupinaMN(), [this] { return SmazanyPorostniSkupinaMN(); }, child);
}
void TPorost::SmazBezlesi(TBezlesi* child)
{
    smazDite(this, BezlesiMN(), [this] { return SmazanyBezlesiMN(); }, child);
}
void TPorost::SmazJinyPozemek(TJinyPozemek* child)
{
    smazDite(this, JinyPozemekMN(), [this] { return SmazanyJinyPozemekMN(); }, child);
}
void TPorost::SmazOstatni(TOstatni* child)
{
    smazDite(this, OstatniMN(), [this] { return SmazanyOstatniMN(); }, child);
}
TDilec* TPorost::OwnerDilec() { return vlastnik<TDilec>(this); }
bool TPorost::MaSmazany()
{
    return TLesniSlozenyPrvek::MaSmazany() || drziPrvek(smazanyPorostniSkupinaMN_) || drziPrvek(smazanyBezlesiMN_) ||
           drziPrvek(smazanyJinyPozemekMN_) || drziPrvek(smazanyOstatniMN_);
}
// A null pointer is never a parked list. The comparison is by identity against the four parked
// lists and creates none of them.
bool TPorost::JeSeznamSmazanych(const TElement* seznam) const
{
    return seznam && (seznam == smazanyPorostniSkupinaMN_.get() || seznam == smazanyBezlesiMN_.get() ||
                      seznam == smazanyJinyPozemekMN_.get() || seznam == smazanyOstatniMN_.get());
}
// Returns the address of the stand's own member, which is valid only as long as the stand exists.
TStringList* TPorost::GetPOR_TEXT() { return &porText_; }

TFPole* TPorost::FPole() { return seznam(this, fPole_); }

// A blank key returns before the check, so unlike SetDIL it is neither counted nor announced as a
// refusal.
void TPorost::SetPOR(const std::string& value)
{
    if (orez(value).empty()) return;
    if (!textovyKlicPrijat<TPorost>(this, POR, value, PrazdnyKlic::Odmitnout, [](TPorost& p) { return p.POR; }))
        return;
    POR = value;
    prejmenuj(this, value, "POR ");
}

// Stand groups recurse through their own method. The other three plot lists mark only their direct
// elements.
void TPorost::NastavBylEditovanRekurz()
{
    BylEditovan = true;
    for (TElement* e : PorostniSkupinaMN()->Prvky())
        if (auto* s = as<TPorostniSkupina>(e)) s->NastavBylEditovanRekurz();
    for (TLesniMnozina* list : {static_cast<TLesniMnozina*>(BezlesiMN()), static_cast<TLesniMnozina*>(JinyPozemekMN()),
                                static_cast<TLesniMnozina*>(OstatniMN())})
        for (TElement* e : list->Prvky())
            if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
}

// Every list passed here is created if it is missing, including for stands that never had one.
void TPorost::OdstranNuloveKodyVsem()
{
    for (TLesniMnozina* list :
         {static_cast<TLesniMnozina*>(PorostniSkupinaMN()), static_cast<TLesniMnozina*>(BezlesiMN()),
          static_cast<TLesniMnozina*>(JinyPozemekMN()), static_cast<TLesniMnozina*>(OstatniMN())})
        for (TElement* e : list->Prvky())
            if (auto* plocha = as<TLesniPlosnyPrvek>(e)) plocha->OdstranNuloveKody();
}

// ---- TLesniPlosnyPrvek ------------------------------------------------------------------------------------------

TNasobny_LongIntMN* TLesniPlosnyPrvek::GetEVL_KODmn() { return seznam(this, evl_); }
TNasobny_LongIntMN* TLesniPlosnyPrvek::GetNPP_KODmn() { return seznam(this, npp_); }
TNasobny_LongIntMN* TLesniPlosnyPrvek::GetNPR_KODmn() { return seznam(this, npr_); }
TNasobny_VlastnikMN* TLesniPlosnyPrvek::CISLO_TELmn() { return seznam(this, cisloTel_); }

void TLesniPlosnyPrvek::OdstranNuloveKody()
{
    // Reads the weak references directly, so lists that were never created are skipped and the
    // clean-up creates none.
    for (TNasobny_LongIntMN* list : {evl_.get(), npp_.get(), npr_.get()}) {
        if (!list) continue;
        for (TElement* e : list->Prvky())
            if (auto* kod = as<TNasobny_LongInt>(e); kod && kod->CISLO_LongInt == 0) list->FreeElement(kod);
    }
}
// Replaces this element's EVL, NPR and NPP codes with copies of the source's, pair by pair. Each
// target list is emptied first, and each code is added back through PridejCislo as its decimal
// text. A null source or the element itself is ignored, and the accessors create any missing list
// on either side.
void TLesniPlosnyPrvek::PrevezmiKodyOchrany(TLesniPlosnyPrvek* zdroj)
{
    if (!zdroj || zdroj == this) return;
    const std::pair<TNasobny_LongIntMN*, TNasobny_LongIntMN*> seznamy[] = {
        {zdroj->GetEVL_KODmn(), GetEVL_KODmn()},
        {zdroj->GetNPR_KODmn(), GetNPR_KODmn()},
        {zdroj->GetNPP_KODmn(), GetNPP_KODmn()},
    };
    for (const auto& [odkud, kam] : seznamy) {
        kam->VymazVse();
        for (TElement* e : odkud->Prvky())
            if (auto* kod = as<TNasobny_LongInt>(e)) kam->PridejCislo(std::to_string(kod->CISLO_LongInt));
    }
}
TPorost* TLesniPlosnyPrvek::OwnerPorost() { return vlastnik<TPorost>(this); }

double TLesniPlosnyPrvek::GetPlocha()
{
    // The value taken is Vymera when PouzivatPlochuJakoVymeru is set, else FPlocha, passed through
    // RoundToPow10 with power -2. FPlocha itself stays as it was set.
    return mat1::RoundToPow10(-2, PouzivatPlochuJakoVymeru ? Vymera : FPlocha);
}
void TLesniPlosnyPrvek::SetPlocha(double value) { FPlocha = value; }
// Only ASCII letters are upper-cased.
void TLesniPlosnyPrvek::SetLT(const std::string& value) { LT = text::toUpperAscii(value); }

// ---- TPorostniSkupina -------------------------------------------------------------------------------------------

TPorostniSkupina::TPorostniSkupina() { FPlocha = 1.0; }

TEtazMN* TPorostniSkupina::EtazMN() { return seznam(this, etazMN_); }
// Sums the ETAZ_PP property of the storeys by name.
double TPorostniSkupina::GetPSK_PzEtaz_PP() { return EtazMN()->SoucetProperty("ETAZ_PP"); }

// Lists the storey keys in reverse list order joined by "/", each with at most one trailing blank
// dropped. Example: keys "1" then "2 " give "2/1". An empty key adds nothing, but the "/" before
// it is still written once the result is not empty.
std::string TPorostniSkupina::GetPSKzEtaziProKont1()
{
    std::string result;
    if (const auto* items = EtazMN()->Items())
        for (auto it = items->rbegin(); it != items->rend(); ++it) {
            auto* etaz = as<TEtaz>(*it);
            if (!etaz) continue;
            std::string key = etaz->ETAZ;
            if (!key.empty() && key.back() == ' ') key.pop_back();
            if (!result.empty()) result += '/';
            result += key;
        }
    return result;
}

// A repeated descending selection: each pass takes the greatest key below the one taken before, so
// every distinct key appears once, largest first. Example: keys "1", "3", "2", "1" give "3/2/1".
// Each pass walks all storeys again.
std::string TPorostniSkupina::GetPSKzEtazi3()
{
    // Byte order (std::string compares as unsigned char); keys from "ZZZ" up and blank keys are left out.
    std::string result;
    std::string previous = "ZZZ";
    for (;;) {
        const std::string* best = nullptr;
        if (const auto* items = EtazMN()->Items())
            for (TElement* child : *items)
                if (auto* etaz = as<TEtaz>(child); etaz && etaz->ETAZ < previous && etaz->ETAZ > "   " &&
                                                   (!best || etaz->ETAZ > *best))
                    best = &etaz->ETAZ;
        if (!best) return result;
        if (!result.empty()) result += '/';
        result += *best;
        previous = *best;
    }
}
TEtazMN* TPorostniSkupina::SmazanyEtazMN() { return seznam(this, smazanyEtazMN_); }
TEtaz* TPorostniSkupina::Etaz() { return aktualni<TEtaz>(EtazMN()); }
TEtaz* TPorostniSkupina::EtazPodleIndexu(int32_t i) { return podleIndexu<TEtaz>(EtazMN(), i); }
void TPorostniSkupina::SmazEtaz(TEtaz* child)
{
    smazDite(this, EtazMN(), [this] { return SmazanyEtazMN(); }, child);
}
bool TPorostniSkupina::MaSmazany() { return TLesniPlosnyPrvek::MaSmazany() || drziPrvek(smazanyEtazMN_); }

// The key is normalised first. An element with no owning set takes it and the "SKUP " name without
// any check. Inside a set, an empty key is refused only when it replaces a non-empty one. The
// duplicate test runs whenever the key changes, including for the first key, unlike
// textovyKlicPrijat.
void TPorostniSkupina::SetPSK(const std::string& value)
{
    const std::string v = mat1::NormalizePSK(value);
    auto* set = as<TLesniMnozina>(OwnerDleTridy(this, &TLesniMnozina::staticClassInfo()));
    if (!set) {
        PSK = v;
        SetName("SKUP " + v);
        return;
    }
    if (v != PSK && !PSK.empty() && orez(v).empty()) {
        odmitniKlic("Označení nesmí být prázdné. Stávající označení zůstává."_cz);
        return;
    }
    // Duplicates are found by the set through the PSK property value and not through the sibling
    // scan of klicPrijat.
    if (v != PSK && set->ExistujePodleHodnotyProperty("PSK", v)) {
        odmitniKlic(std::string("Porostní skupina \""_cz) + v +
                                 std::string("\" už existuje. Stávající skupina nebude přejmenována."_cz));
        return;
    }
    PSK = v;
    // The name is set each time, even when key and name are unchanged.
    SetName(set->PredponaName + " " + v);
}

void TPorostniSkupina::SetDAN(const std::string& value) { DAN = text::toUpperAscii(value); }

// An area of 0.001 ha or less is no area: the value is ignored.
void TPorostniSkupina::SetPSK_P(double value)
{
    // Example: 0.001 is ignored and FPlocha keeps its value, while 0.0011 is stored.
    if (value > 0.001) FPlocha = value;
}

// Marks the whole subtree below the group by hand: storeys, their species and damage rows, and
// their afforestation rows.
void TPorostniSkupina::NastavBylEditovanRekurz()
{
    BylEditovan = true;
    for (TElement* e : EtazMN()->Prvky()) {
        auto* etaz = as<TEtaz>(e);
        if (!etaz) continue;
        etaz->BylEditovan = true;
        for (TElement* d : etaz->DrevinaMN()->Prvky()) {
            auto* drevina = as<TDrevina>(d);
            if (!drevina) continue;
            drevina->BylEditovan = true;
            for (TElement* p : drevina->PoskozeniMN()->Prvky())
                if (auto* f = as<TObecnyLesniPrvek>(p)) f->BylEditovan = true;
        }
        for (TElement* z : etaz->ZalesneniMN()->Prvky())
            if (auto* f = as<TObecnyLesniPrvek>(z)) f->BylEditovan = true;
    }
}

// ---- plots ------------------------------------------------------------------------------------------------------

void TBezlesi::SetBZL(int32_t value)
{
    // A plot number of 0 is refused as empty, as is any number another plot of the same set holds.
    if (!ciselnyKlicPrijat<TBezlesi>(this, BZL, value, PrazdnyKlic::Odmitnout, [](TBezlesi& p) { return p.BZL; }))
        return;
    BZL = value;
    // Without a fixed prefix, a plot outside any set keeps its name.
    prejmenuj(this, std::to_string(value), {});
}
void TJinyPozemek::SetJP(int32_t value)
{
    if (!ciselnyKlicPrijat<TJinyPozemek>(this, JP, value, PrazdnyKlic::Odmitnout, [](TJinyPozemek& p) { return p.JP; }))
        return;
    JP = value;
    prejmenuj(this, std::to_string(value), {});
}
void TOstatni::SetOST(int32_t value)
{
    if (!ciselnyKlicPrijat<TOstatni>(this, OST, value, PrazdnyKlic::Odmitnout, [](TOstatni& p) { return p.OST; }))
        return;
    OST = value;
    prejmenuj(this, std::to_string(value), {});
}

// ---- TEtaz ------------------------------------------------------------------------------------------------------

TEtaz::TEtaz()
{
    FM_TEZ_PROC = -1;
    FZAL_DRUH = "-";
    PODIL_ET = 100;
}

TDrevinaMN* TEtaz::DrevinaMN()
{
    if (TDrevinaMN* list = drevinaMN_.get()) return list;
    // A list read from a model file: the first unnamed species list that is not the parked twin.
    if (const auto* items = Items())
        for (TElement* child : *items) {
            auto* list = as<TDrevinaMN>(child);
            // The list must be a TDrevinaMN, must not be the parked twin, and must be named
            // "TDrevinaMN" regardless of case. Any other list of that class is passed over, and
            // the first match is remembered in the weak reference.
            if (!list || list == smazanyDrevinaMN_.get() || !text::sameText(child->GetName(), "TDrevinaMN")) continue;
            drevinaMN_ = list;
            return list;
        }
    // Reached only when no matching child exists; it creates and appends a new list.
    return seznam(this, drevinaMN_);
}
TDrevinaMN* TEtaz::SmazanyDrevinaMN() { return seznam(this, smazanyDrevinaMN_); }
TZalesneniMN* TEtaz::ZalesneniMN() { return seznam(this, zalesneniMN_); }
TZalesneniMN* TEtaz::SmazanyZalesneniMN() { return seznam(this, smazanyZalesneniMN_); }
TDrevina* TEtaz::Drevina() { return aktualni<TDrevina>(DrevinaMN()); }
TZalesneni* TEtaz::Zalesneni() { return aktualni<TZalesneni>(ZalesneniMN()); }
TDrevina* TEtaz::DrevinaPodleIndexu(int32_t i) { return podleIndexu<TDrevina>(DrevinaMN(), i); }
TZalesneni* TEtaz::ZalesneniPodleIndexu(int32_t i) { return podleIndexu<TZalesneni>(ZalesneniMN(), i); }
void TEtaz::SmazDrevinu(TDrevina* child)
{
    TDrevinaMN* live = DrevinaMN();
    // Repeats smazDite's own membership test so the storey is flagged only when a child is really
    // removed.
    if (!child || !live->JePrvek(child) || live->IndexOf(child) < 0) return;
    // Computed before the removal with the same test smazDite uses. The storey is marked edited
    // only when the child was parked, since only then does a stored row change.
    const bool parks = !(BylNoveVytvoren() || RId == -1);
    smazDite(this, live, [this] { return SmazanyDrevinaMN(); }, child);
    if (parks) BylEditovan = true;
}
void TEtaz::SmazZalesneni(TZalesneni* child)
{
    smazDite(this, ZalesneniMN(), [this] { return SmazanyZalesneniMN(); }, child);
}
TPorostniSkupina* TEtaz::OwnerPorostniSkupina() { return vlastnik<TPorostniSkupina>(this); }
bool TEtaz::MaSmazany()
{
    return TLesniPrvek::MaSmazany() || drziPrvek(smazanyZalesneniMN_) || drziPrvek(smazanyDrevinaMN_);
}

// The key is normalised before the check, so the duplicate test and the stored key agree.
void TEtaz::SetETAZ(const std::string& value)
{
    std::string v = value;
    mat1::NormalizeEtaz(v);
    if (!textovyKlicPrijat<TEtaz>(this, ETAZ, v, PrazdnyKlic::Odmitnout, [](TEtaz& e) { return e.ETAZ; })) return;
    ETAZ = v;
    prejmenuj(this, v, {});
}

// Sums the ZAST shares and rounds half to even.
int32_t TEtaz::GetZastoupeniDrevin() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("ZAST")); }
int32_t TEtaz::GetNejmensiTabulkovaZasoba()
{
    int32_t smallest = 9999;  // also what a row at or above it leaves: counted as none
    if (const auto* items = DrevinaMN()->Items())
        for (TElement* child : *items)
            if (auto* row = as<TDrevina>(child)) smallest = std::min(smallest, row->GetZAS_TAB_HA());
    return smallest == 9999 ? 0 : smallest;
}
int32_t TEtaz::GetEtaz_POCET_KMENU() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("POCET_KMENU")); }
int32_t TEtaz::GetEtaz_VYCETNI_ZAKLADNA()
{
    return num::roundHalfEven(DrevinaMN()->SoucetProperty("VYCETNI_ZAKLADNA"));
}
int32_t TEtaz::GetEtaz_TVyb() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TVyb")); }
int32_t TEtaz::GetEtaz_TL8_16() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TL8_16")); }
int32_t TEtaz::GetEtaz_TL16_24() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TL16_24")); }
int32_t TEtaz::GetEtaz_TL24_36() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TL24_36")); }
int32_t TEtaz::GetEtaz_TL36_52() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TL36_52")); }
int32_t TEtaz::GetEtaz_TL52_72() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TL52_72")); }
int32_t TEtaz::GetEtaz_TL72_plus() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("TL72_plus")); }
int32_t TEtaz::GetEtaz_ZAS_CELK() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("DR_ZAS_CEL")); }
int32_t TEtaz::GetEtaz_ZAS_HA() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("DR_ZAS_HA")); }
int32_t TEtaz::GetEtazN_ObjemHaTV() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("N_ObjemHaTV")); }
int32_t TEtaz::GetEtaz_TV() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("DR_TV")); }
int32_t TEtaz::GetEtaz_TO() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("DR_TO")); }
int32_t TEtaz::GetZastoupeniDrevinZal() { return num::roundHalfEven(ZalesneniMN()->SoucetProperty("ZAL_DR_P")); }
// Ages 1-10 are class 1, 11-20 class 2; an unknown age (0) is class 0.
int32_t TEtaz::GetVekovyStupen() { return (VEK + 9) / 10; }
// The tests run in order and the first that holds wins. Example: with felling volumes TO 20 and TV
// 30, TV_P 1.2 and PRO_P 0.5, the difference 0.7 exceeds 0.005, so the result is 11.
int32_t TEtaz::GetDruhVykonu()
{
    if (GetEtaz_TO() > GetEtaz_TV()) return 10;  // regeneration felling
    if (TV_P - PRO_P > 0.005) return 11;         // tending felling beyond the cleaning
    if (PRO_P > 0.005) return 12;                // cleaning only
    return 0;
}

// Adds or shows the storey's one species row keyed by three blanks. If the list's count is
// unchanged, an existing empty row was selected, and it is announced and left current.
void TEtaz::PridejPrazdnouDrevinu()
{
    TDrevinaMN* list = DrevinaMN();
    const int32_t n = list->PocetPrvku();
    list->NovyNeboAktualniPrvek("   ");
    if (list->PocetPrvku() == n) {
        mat1::BeepAndShowMessage("Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek."_cz);
        return;
    }
    auto* row = as<TDrevina>(list->AktualniPrvek());
    if (!row) return;
    row->SetDR_ZKR("   ");
    // Vazba takes the storey's stored row id, which is -1 for a storey never stored.
    row->Vazba = RId;
    if (forest::switches().NabizetZast100) {
        // The sum is taken after the row was added, so it includes the new row's own starting
        // share. The marks are then created so ZAST can be coloured.
        row->ZAST = 100 - GetZastoupeniDrevin();
        row->VytvorVlastnosti();
        row->NastavBarvuProperty("ZAST", clAqua);
    }
}

// ---- TDrevina ---------------------------------------------------------------------------------------------------

TPoskozeniMN* TDrevina::PoskozeniMN() { return seznam(this, poskozeniMN_); }
TPoskozeniMN* TDrevina::SmazanyPoskozeniMN() { return seznam(this, smazanyPoskozeniMN_); }
TPoskozeni* TDrevina::Poskozeni() { return aktualni<TPoskozeni>(PoskozeniMN()); }
TPoskozeniMN* TDrevina::GetPoskozeniMN() { return PoskozeniMN(); }
TPoskozeniMN* TDrevina::GetSmazanyPoskozeniMN() { return SmazanyPoskozeniMN(); }
TPoskozeni* TDrevina::GetPoskozeni() { return Poskozeni(); }
TPoskozeni* TDrevina::PoskozeniPodleIndexu(int32_t i) { return podleIndexu<TPoskozeni>(PoskozeniMN(), i); }
void TDrevina::SmazPoskozeni(TPoskozeni* child)
{
    smazDite(this, PoskozeniMN(), [this] { return SmazanyPoskozeniMN(); }, child);
}
TEtaz* TDrevina::OwnerEtaz() { return vlastnik<TEtaz>(this); }
bool TDrevina::MaSmazany() { return TLesniPrvek::MaSmazany() || drziPrvek(smazanyPoskozeniMN_); }

// Volumes are stored with bark; with ObjemyBezKury they are shown and typed without.
int32_t TDrevina::cti(int32_t stored) const
{
    // The switch is read at every call, so changing it changes what is shown and typed without
    // touching the stored values.
    return forest::switches().ObjemyBezKury ? Lescisel::WithoutBarkInt(stored, FDR_ZKR) : stored;
}
int32_t TDrevina::zapis(int32_t value) const
{
    return forest::switches().ObjemyBezKury ? Lescisel::WithBarkInt(value, FDR_ZKR) : value;
}

// Each volume's F field holds the with-bark value. The getter converts it through cti and the
// setter through zapis, using the current species code.
#define LHP_VOLUME(N)                                                                                             \
    int32_t TDrevina::Get##N() { return cti(F##N); }                                                             \
    void TDrevina::Set##N(int32_t value) { F##N = zapis(value); }
LHP_VOLUME(ZAS_TAB_HA)
LHP_VOLUME(DR_ZAS_HA)
LHP_VOLUME(DR_ZAS_CEL)
LHP_VOLUME(DR_TO)
LHP_VOLUME(DR_TV)
LHP_VOLUME(N_ObjemHaTV)
LHP_VOLUME(TVyb)
LHP_VOLUME(TL8_16)
LHP_VOLUME(TL16_24)
LHP_VOLUME(TL24_36)
LHP_VOLUME(TL36_52)
LHP_VOLUME(TL52_72)
LHP_VOLUME(TL72_plus)
#undef LHP_VOLUME

std::string TDrevina::orezanyKod() const { return orez(FDR_ZKR); }
// Returns a view into FDR_ZKR, valid only until the code is set again.
std::string_view TDrevina::kodBezMezer() const
{
    std::string_view s = FDR_ZKR;
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
bool TDrevina::GetJehlicnaty() { return Lescisel::IsConifer(FDR_ZKR); }
// A thickness of zero or less gives 1.0 instead of dividing. Example: VYSKA 24 and TLOUSTKA 30
// give 0.8.
double TDrevina::GetStihlKoef() { return TLOUSTKA > 0 ? static_cast<double>(VYSKA) / TLOUSTKA : 1.0; }

std::string TDrevina::GetDR_ZKR()
{
    // With PROC_SOUS at 100, the stored code is replaced on reading by one of two fixed codes
    // chosen by the conifer test.
    if (PROC_SOUS == 100) return GetJehlicnaty() ? "SOJ" : "SOL";
    return orez(FDR_ZKR);
}

void TDrevina::SetDR_ZKR(const std::string& value)
{
    std::string v = value;
    // The code is normalised before the check, so the duplicate test, the conversion below and the
    // stored code all use the same text.
    mat1::NormalizeDrZkr(v);
    // Three blanks are the storey's one empty species row.
    if (!textovyKlicPrijat<TDrevina>(this, FDR_ZKR, v, PrazdnyKlic::Povolit, [](TDrevina& d) { return d.FDR_ZKR; }))
        return;
    // Volumes typed without bark before the species was known were stored with the factor of a row without
    // species; keep what they show once the species and its own factor are known.
    if (forest::switches().ObjemyBezKury && FDR_ZKR.empty() && FDR_ZAS_CEL > 0)
        for (int32_t* s : {&FDR_ZAS_CEL, &FZAS_TAB_HA, &FDR_ZAS_HA, &FDR_TV, &FDR_TO})
            *s = Lescisel::WithBarkInt(Lescisel::WithoutBarkInt(*s, ""), v);
    // Stored only after the conversion, whose test needs the old code to still be empty.
    FDR_ZKR = v;
    prejmenuj(this, v, {});
}

// Compares in the shown units, so typing the displayed value again sets nothing and marks nothing
// edited. The other "ed" setters below work the same way.
void TDrevina::SetDR_ZAS_TABed(int32_t value)
{
    if (value == GetZAS_TAB_HA()) return;
    SetZAS_TAB_HA(value);
    BylEditovan = true;
}
void TDrevina::SetDR_ZAS_HAed(int32_t value)
{
    if (value == GetDR_ZAS_HA()) return;
    SetDR_ZAS_HA(value);
    BylEditovan = true;
}
void TDrevina::SetDR_ZAS_CELed(int32_t value)
{
    if (value == GetDR_ZAS_CEL()) return;
    SetDR_ZAS_CEL(value);
    BylEditovan = true;
}
void TDrevina::SetPOCET_KMENUed(int32_t value)
{
    if (value == POCET_KMENU) return;
    POCET_KMENU = value;
    BylEditovan = true;
}
void TDrevina::SetVYCETNI_ZAKLADNAed(double value)
{
    // The comparison is exact, so any change in the double marks the row as edited.
    if (value == VYCETNI_ZAKLADNA) return;
    VYCETNI_ZAKLADNA = value;
    BylEditovan = true;
}
// The PIM setters store without comparing and without marking the row edited.
void TDrevina::SetDR_ZAS_HA_PIM(int32_t value) { SetDR_ZAS_HA(value); }
void TDrevina::SetDR_ZAS_CEL_PIM(int32_t value) { SetDR_ZAS_CEL(value); }
void TDrevina::SetPOCET_KMENU_PIM(int32_t value) { POCET_KMENU = value; }
void TDrevina::SetVYCETNI_ZAKLADNA_PIM(double value) { VYCETNI_ZAKLADNA = value; }

int32_t TDrevina::GetBON_AVypoctena()
{
    TEtaz* etaz = OwnerEtaz();
    double best = 1e9;
    // Without an owning storey the age passed is 0. The fit quality returned in `best` is
    // discarded here.
    return bonita::SiteIndexOfStand(FDR_ZKR, etaz ? etaz->VEK : 0, VYSKA, best);
}

bool TDrevina::GetVyskaAVekVPoradku()
{
    TEtaz* etaz = OwnerEtaz();
    // No curve fitted (an unknown species, a young storey) leaves `best` untouched: not in order.
    double best = 1e9;
    bonita::SiteIndexOfStand(FDR_ZKR, etaz ? etaz->VEK : 0, VYSKA, best);
    // Only a fit quality below 2.0 counts as in order; the 1e9 seed fails that test.
    return best < 2.0;
}

// ---- small rows -------------------------------------------------------------------------------------------------

TDrevina* TPoskozeni::OwnerDrevina() { return vlastnik<TDrevina>(this); }
void TPoskozeni::SetPOSKOZ_D(int32_t value)
{
    // A damage code of 0 is refused, as is a code another damage row of the same set holds.
    if (!ciselnyKlicPrijat<TPoskozeni>(this, POSKOZ_D, value, PrazdnyKlic::Odmitnout,
                                       [](TPoskozeni& p) { return p.POSKOZ_D; }))
        return;
    POSKOZ_D = value;
    prejmenuj(this, std::to_string(value), {});
}

TEtaz* TZalesneni::OwnerEtaz() { return vlastnik<TEtaz>(this); }
// Returned trimmed, while the stored code keeps the form NormalizeDrZkr gave it.
std::string TZalesneni::GetZAL_DR() { return orez(FZAL_DR); }
void TZalesneni::SetZAL_DR(const std::string& value)
{
    std::string v = value;
    mat1::NormalizeDrZkr(v);
    // Empty codes are allowed here, unlike SetETAZ. Comparison is trimmed and case-insensitive.
    if (!textovyKlicPrijat<TZalesneni>(this, FZAL_DR, v, PrazdnyKlic::Povolit,
                                       [](TZalesneni& z) { return z.FZAL_DR; }))
        return;
    FZAL_DR = v;
    prejmenuj(this, v, {});
}
bool TZalesneni::GetJehlicnaty() { return Lescisel::IsConifer(FZAL_DR); }

TPorost* TKategorie1::OwnerPorost() { return vlastnik<TPorost>(this); }
TPorost* TZvlSt::OwnerPorost() { return vlastnik<TPorost>(this); }
TPorost* TOrg_Uroven::OwnerPorost() { return vlastnik<TPorost>(this); }

void TZvlSt::SetZVL_STATUT(const std::string& value)
{
    // The value is checked and stored as given, without normalisation.
    if (!textovyKlicPrijat<TZvlSt>(this, ZVL_STATUT, value, PrazdnyKlic::Odmitnout,
                                   [](TZvlSt& z) { return z.ZVL_STATUT; }))
        return;
    // prejmenuj uses only the key passed in, so renaming before the field is stored gives the same
    // name.
    prejmenuj(this, value, {});
    ZVL_STATUT = value;
}
void TNasobny_LongInt::SetCISLO_LongInt(int32_t value)
{
    // A code set to 0 is cleared (the zero codes are removed before a save): not refused.
    if (!ciselnyKlicPrijat<TNasobny_LongInt>(this, CISLO_LongInt, value, PrazdnyKlic::Povolit,
                                             [](TNasobny_LongInt& n) { return n.CISLO_LongInt; }))
        return;
    prejmenuj(this, std::to_string(value), {});
    CISLO_LongInt = value;
}
void TNasobny_Vlastnik::SetCISLO_TEL(int32_t value)
{
    // Povolit lets 0 through, and a first value (current 0) is not checked at all.
    if (!ciselnyKlicPrijat<TNasobny_Vlastnik>(this, CISLO_TEL, value, PrazdnyKlic::Povolit,
                                              [](TNasobny_Vlastnik& n) { return n.CISLO_TEL; }))
        return;
    prejmenuj(this, std::to_string(value), {});
    CISLO_TEL = value;
}

// ---- cadastre rows ----------------------------------------------------------------------------------------------

void TRadekPole::SetKlasifikator(const std::string& value)
{
    // Counts bytes. A value of 35 bytes keeps its first 30 and shows an information message; 30
    // bytes or fewer are stored unchanged.
    if (value.size() > 30) {
        notifier().showMessage(MessageKind::Information, "Pozor uřezávám Klasifikátor"_cz);
        klasifikator_ = value.substr(0, 30);
        return;
    }
    klasifikator_ = value;
}

TFPole::TFPole()
{
    // Forty empty rows exist from construction, so Radek up to 40 never appends.
    for (int i = 0; i < 40; ++i) NextElement(new TRadekPole());
}

// Row numbers are 1-based. A number beyond the count appends empty rows until it exists; for
// example, 45 with 40 rows appends five. A number below 1 throws EListError.
TRadekPole* TFPole::Radek(int32_t number)
{
    if (number < 1) throw EListError::indexOutOfBounds(number);
    while (Count() < number) NextElement(new TRadekPole());
    return as<TRadekPole>(GetElement(number - 1));
}

} // namespace lhp

// ---- marks ------------------------------------------------------------------------------------------------------

namespace lhp {

// Existing marks only trigger a warning; a new list then replaces them. Every name becomes one
// element of the new list before the list is attached. With ochranaPrirody, DoplnOchranuPrirody
// runs after the list is in place.
void TLesniPrvek::vytvorZnacky(std::initializer_list<const char*> names, bool ochranaPrirody)
{
    if (VlastnostiMN.get()) notifier().showMessage(MessageKind::Information, "Pozor, Vlastnosti už jsou vytvořené"_cz);
    auto* list = new TVlastnostiMN();
    for (const char* name : names) list->NovyPrvek(name);
    pripojSeznamVlastnosti(list);
    VlastnostiMN = list;
    if (ochranaPrirody) DoplnOchranuPrirody();
}

void TDrevina::VytvorVlastnosti()
{
    // The names are the row's property names in display order. Marks for them can be coloured
    // later, as PridejPrazdnouDrevinu does for ZAST.
    vytvorZnacky({"DR_ZKR", "ZAST", "TLOUSTKA", "VYSKA", "BON_A", "ZAS_TAB_HA", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU",
                  "VYCETNI_ZAKLADNA", "GEN_KLAS", "DR_PUVOD", "IMISE", "PROC_SOUS", "DR_KVAL", "VYB_STR",
                  "N_ProcentoTV", "N_ObjemHaTV", "DR_TV", "DR_TO", "Poskozeni_Ciselne_Prelamane", "GEN_PUVOD",
                  "GEN_PUVOD_OBLAST", "RS_KLON"},
                 false);
}

void TEtaz::VytvorVlastnosti()
{
    vytvorZnacky({"ETAZ", "ETAZ_PS", "MZDi", "ZAL_DRUH", "TO_DUVOD", "TO_ZPUSOB", "TO_NAL", "TV_NAL", "TV_POC",
                  "PRO_NAL", "PRO_POC", "Rok_zjisteni_zasoby", "M_Z_ZASOBY", "KVAL_HS", "ZAKM", "VEK", "HS", "ETAZ_PP",
                  "PODIL_ET", "OBMYTI", "OBN_DOBA", "Etaz_ZAS_HA", "Etaz_ZAS_CELK", "PRO_P", "TV_P_PIM", "TO_P_PIM",
                  "TBH_P_PIM", "ProcentoTBH", "EtazN_ObjemHaTV", "Etaz_TV", "Etaz_TO", "ZAL_P", "HOSP_TV", "EtVedle",
                  "ZAL_P_PIM", "MZDs"},
                 false);
}

void TPorostniSkupina::VytvorVlastnosti()
{
    // Stand groups are one of the four classes that also get the nature-protection marks, together
    // with the three plot classes below.
    vytvorZnacky({"PSK", "PSK_P", "PSK_P_PIM", "KU_KOD", "KVAL_P", "SKUPPARC", "LES_URAD", "HOSP_ZP", "TER_TYP", "LT",
                  "PSK_V", "PRIB_VZD", "CIL_HS", "StareOzn", "DAN", "POT_VLAST", "Uzivatel", "Terenni_skupina", "SLT",
                  "PSK_TEXT", "Face", "BotanLok", "ZoolLok", "StupPrir", "TypManag", "PLT", "TxtNepis", "LVS"},
                 true);
}

void TPorost::VytvorVlastnosti()
{
    vytvorZnacky({"POR", "POR_P", "ORG_UROVEN2", "ORG_UROVEN1", "PAS_OHR", "ZVL_STATUT", "KAT_SPEC", "MAJ_DRUH",
                  "MAJ_KOD", "POR_V", "ORG_UROVEN3", "DRUH_POZ", "SDR_POR", "OLH_98", "LES_OBL", "LES_PODOBL",
                  "CisHlKATEG", "POR_TEXT_Vse"},
                 false);
}

void TDilec::VytvorVlastnosti() { vytvorZnacky({"DIL"}, false); }
void TKategorie1::VytvorVlastnosti() { vytvorZnacky({"KATEGORIE"}, false); }
void TZvlSt::VytvorVlastnosti() { vytvorZnacky({"ZVL_STATUT"}, false); }
void TZalesneni::VytvorVlastnosti() { vytvorZnacky({"ZAL_DR", "ZAL_DR_P", "ZAL_P_st"}, false); }
void TPoskozeni::VytvorVlastnosti() { vytvorZnacky({"POSKOZ_D", "POSKOZ_R"}, false); }

void TBezlesi::VytvorVlastnosti()
{
    vytvorZnacky({"BZL", "MAJ_KOD_BZL", "MAJ_DRUH_BZL", "KU_KOD_BZL", "LES_URAD_BZL", "BZL_P_st", "BZL_V_st",
                  "KVAL_P_BZL", "BZL_VYUZ", "BZL_DRUH", "POT_VLAST_BZL", "SKUPPARC_BZL", "INV_CIS_BZL", "LT_BZL",
                  "SLT_BZL", "PLT_BZL", "LVS_BZL"},
                 true);
}

void TJinyPozemek::VytvorVlastnosti()
{
    vytvorZnacky({"JP", "MAJ_KOD_JP", "MAJ_DRUH_JP", "KU_KOD_JP", "LES_URAD_JP", "JP_P_st", "JP_V_st", "KVAL_P_JP",
                  "JP_VYUZ", "JP_DRUH", "POT_VLAST_JP", "SKUPPARC_JP", "DRUH_POZ_JP", "INV_CIS_JP", "LVS_JP"},
                 true);
}

void TOstatni::VytvorVlastnosti()
{
    vytvorZnacky({"OST", "MAJ_KOD_OST", "MAJ_DRUH_OST", "KU_KOD_OST", "LES_URAD_OST", "OST_P_st", "OST_V_st",
                  "KVAL_P_OST", "OST_VYUZ", "POT_VLAST_OST", "SKUPPARC_OST", "DRUH_POZ_OST", "OP_DRUH", "INV_CIS_OST"},
                 true);
}

// ---- registration -----------------------------------------------------------------------------------------------

std::vector<const ClassInfo*> forestClasses()
{
    // The order matters: the first kRegisteredForestClasses entries are the ones
    // registerForestClasses hands to the registry, and the entries after them are listed but not
    // registered.
    return {&TEtaz::staticClassInfo(), &TDrevina::staticClassInfo(), &TDrevinaMN::staticClassInfo(),
            &TPoskozeni::staticClassInfo(), &TZalesneniMN::staticClassInfo(), &TZalesneni::staticClassInfo(),
            &TPorostniSkupinaMoje::staticClassInfo(), &TZvlSt::staticClassInfo(), &TKategorie1::staticClassInfo(),
            &TDilecMoje::staticClassInfo(), &TPorostMoje::staticClassInfo(), &TOddeleniMoje::staticClassInfo(),
            &TLHCMoje::staticClassInfo(), &TBezlesi::staticClassInfo(), &TJinyPozemek::staticClassInfo(),
            &TOstatni::staticClassInfo(),
            // work records, decisions, map-block links, known units with rasters and rectangles
            &TRadekLHEvidence::staticClassInfo(), &TRadekLHEvidenceMN::staticClassInfo(),
            &TRadekRozhodnuti::staticClassInfo(), &TRadekRozhodnutiMN::staticClassInfo(),
            &TOddDilPorSkABlokMapy::staticClassInfo(), &TOddDilPorSkABlokMapyMN::staticClassInfo(),
            &TObdelniky::staticClassInfo(), &TObdelnikyMN::staticClassInfo(),
            &TpolozkaSeznamuCelkuMN::staticClassInfo(), &TpolozkaSeznamuCelku::staticClassInfo(),
            &TAdresarRastru::staticClassInfo(), &TAdresarRastruMN::staticClassInfo(),
            &TKolonkaDotazu::staticClassInfo(), &TKolonkaDotazuMN::staticClassInfo(),
            // not registered
            &TLesniPrvek::staticClassInfo(), &TLesniSlozenyPrvek::staticClassInfo(), &TLHC::staticClassInfo(),
            &TOddeleni::staticClassInfo(), &TDilec::staticClassInfo(), &TPorost::staticClassInfo(),
            &TLesniPlosnyPrvek::staticClassInfo(), &TPorostniSkupina::staticClassInfo(),
            &TLesniPlosnyNeporostniPrvek::staticClassInfo(), &TOrg_Uroven::staticClassInfo(),
            &TNasobny_LongInt::staticClassInfo(), &TNasobny_Vlastnik::staticClassInfo(),
            &TKategorie1MN::staticClassInfo(), &TZvlStMN::staticClassInfo(), &TOddeleniMN::staticClassInfo(),
            &TDilecMN::staticClassInfo(), &TPorostMN::staticClassInfo(), &TPorostniSkupinaMN::staticClassInfo(),
            &TEtazMN::staticClassInfo(), &TPoskozeniMN::staticClassInfo(), &TBezlesiMN::staticClassInfo(),
            &TJinyPozemekMN::staticClassInfo(), &TOstatniMN::staticClassInfo(), &TOrg_UrovenMN::staticClassInfo(),
            &TNasobny_LongIntMN::staticClassInfo(), &TNasobny_VlastnikMN::staticClassInfo(),
            &TLHCPrezCele::staticClassInfo(), &TMesicKurovce::staticClassInfo(),
            &TMesicKurovceMN::staticClassInfo()};
}

void registerForestClasses(TNebixClasses& registry)
{
    const auto all = forestClasses();
    // Only the leading part of the table is added, in table order.
    for (std::size_t i = 0; i < kRegisteredForestClasses; ++i) registry.AddClass(all[i]);
}

void registerForestClasses()
{
    // The flag is set before registering, so later calls return at once, including after a first
    // call that threw.
    static bool done = false;
    if (done) return;
    done = true;
    registerForestClasses(E_Class::GlobalRegistry());
}

} // namespace lhp
