// Commands and checks of the flattened row that fill values from other values, normalise designations, resolve
// duplicate designations, add rows, move within the species rows, set the run-time switches and announce errors.
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "forest/Aritmetika.h"
#include "forest/LHCPrezCele.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest/TabulkyPorostu.h"
#include "framework/U_string.h"
#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// A null element counts as unmarked, so the optional elements of a row can be passed in directly.
bool modraRadku(TObecnyLesniPrvek* e, const char* vlastnost)
{
    return e != nullptr && ELesObec::JeModraBarva(e->BarvaProperty(vlastnost));
}

void zModreZluta(TObecnyLesniPrvek* e, const char* vlastnost)
{
    // After the blue mark turns yellow, checks that look for blue no longer treat the value as
    // typed.
    if (modraRadku(e, vlastnost)) e->NastavBarvuProperty(vlastnost, clYellow);
}

void pipniAOznam(const std::string& text) { mat1::BeepAndShowMessage(text); }

// A missing storey gives no rows, and only elements of the species kind are taken.
std::vector<TDrevina*> drevinyRadku(TEtaz* etaz)
{
    std::vector<TDrevina*> radky;
    if (etaz == nullptr) return radky;
    for (TElement* e : etaz->DrevinaMN()->Prvky())
        if (auto* d = as<TDrevina>(e)) radky.push_back(d);
    return radky;
}

// A name from a code list is in order when it is there and does not begin with "*".
int32_t jmenoVPoradku(TObecnyLesniPrvek* e, const char* vlastnost, int32_t prazdne)
{
    // prazdne is the answer for no element or an empty name. Only the HS check passes 1, so an
    // empty HS name counts as in order; every other check passes 0.
    if (e == nullptr) return prazdne;
    const std::string jmeno = e->GetPropertyValue(vlastnost);
    if (jmeno.empty()) return prazdne;
    return jmeno[0] != '*' ? 1 : 0;
}

// The first character of a designation; an empty one has none.
char prvniZnak(const std::string& text)
{
    // Blanks are removed before the first character is taken. An empty or blank text raises
    // ERangeError, so the normalising commands below fail on it.
    const std::string bez = mat1::RemoveBlanks(text);
    if (bez.empty()) throw ERangeError("Range check error");
    return bez[0];
}

bool otazka(const std::string& radek1, const std::string& radek2)
{
    QuestionForm form;
    form.Caption = "Dotaz";
    form.Label1 = radek1;
    form.Label2 = radek2;
    form.FocusAno = true;
    // Only the yes-or-no part of the answer is used.
    return notifier().askForm(form).Odpoved;
}

// The next designation letter: its character code plus one, the wrap letter back to the first; past code 255 the
// letter has no successor.
char dalsiZnak(char c, char posledni, char prvni)
{
    // The wrap letter is tested first: with bounds 'Z' and 'A', 'Z' gives 'A' and 'C' gives 'D'.
    // Any other character just steps by its code.
    const auto u = static_cast<unsigned char>(c);
    if (c == posledni) return prvni;
    if (u == 255) throw ERangeError("Range check error");
    return static_cast<char>(u + 1);
}

// Designations compare without surrounding spaces and in upper case, so " b " and "B" are the same
// key.
std::string klicOzn(const std::string& t) { return text::toUpper(U_string::TrimSpaces(t)); }

} // namespace

// ---- A. fill from other values -------------------------------------------------------------------------------------

void TLHCPrezCele::SetDoplnEtaz_PSDlePODIL_ET(bool value)
{
    (void)value;
    // Runs only when the share was typed (blue). The area is then derived, so a blue area mark
    // turns yellow. Share 40 on a 2.5 group gives round(100)/100 = 1.0.
    TEtaz* e = etaz();
    TPorostniSkupina* s = skupina();
    if (e == nullptr || s == nullptr || !modraRadku(e, "PODIL_ET")) return;
    zModreZluta(e, "ETAZ_PS");
    const double nova = num::roundHalfEven(e->PODIL_ET * s->GetPlocha()) / 100.0;
    // The edited flag follows only a real change, but stocks and reduced areas are recomputed
    // either way.
    if (nova != e->ETAZ_PS) e->BylEditovan = true;
    e->ETAZ_PS = nova;
    e->PrepocitejZasoby();
    s->SpoctiETAZ_PP();
}

void TLHCPrezCele::SetDoplnPODIL_ETdleETAZ_PS(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    TPorostniSkupina* s = skupina();
    if (e == nullptr || s == nullptr || !modraRadku(e, "ETAZ_PS")) return;
    // The share is the storey area as a percentage of the group, rounded ties to even: 0.75 of 3.0
    // gives 25.
    const int32_t novy = num::roundHalfEven(forest::podil(e->ETAZ_PS, s->GetPlocha()) * 100.0);
    zModreZluta(e, "PODIL_ET");
    if (novy != e->PODIL_ET) e->BylEditovan = true;
    e->PODIL_ET = novy;
    e->PrepocitejZasoby();
    s->SpoctiETAZ_PP();
}

void TLHCPrezCele::SetDoplnOznPSKdleEtazi(bool value)
{
    (void)value;
    TPorostniSkupina* s = skupina();
    if (s == nullptr) return;
    const std::string stary = s->PSK;
    // The designation is replaced by what GetPSKzEtazi3 returns; the edited flag follows only an
    // actual change.
    s->SetPSK(s->GetPSKzEtazi3());
    if (s->PSK != stary) s->BylEditovan = true;
}

void TLHCPrezCele::SetDoplnEtaz_PS(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    TPorostniSkupina* s = skupina();
    if (e == nullptr || s == nullptr) return;
    // Unlike the share-based fill, this copies the whole group area without looking at any colour
    // mark.
    const double plocha = s->GetPlocha();
    if (plocha != e->ETAZ_PS) e->BylEditovan = true;
    e->ETAZ_PS = plocha;
}

void TLHCPrezCele::SetDoplnEtazZPSK(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    TPorostniSkupina* s = skupina();
    // Only a three-character PSK that is also a valid storey designation is copied to the storey.
    if (e == nullptr || s == nullptr || s->PSK.size() != 3 || !mat1::IsValidEtaz(s->PSK)) return;
    const std::string stary = e->ETAZ;
    e->SetETAZ(s->PSK);
    if (e->ETAZ != stary) e->BylEditovan = true;
}

void TLHCPrezCele::SetDoplnSLT(bool value)
{
    (void)value;
    TPorostniSkupina* s = skupina();
    if (s == nullptr) return;
    // FSLT takes the first two characters of LT. A shorter LT is taken whole, since substr stops
    // at the end.
    const std::string slt = s->LT.substr(0, 2);
    if (slt != s->FSLT) s->BylEditovan = true;
    s->FSLT = slt;
}

void TLHCPrezCele::SetDoplnTerenniSkupinu(bool value)
{
    (void)value;
    TPorostniSkupina* s = skupina();
    if (s == nullptr) return;
    std::string skupinaTer = s->Terenni_skupina;
    // An empty terrain type clears the letter. Otherwise its digits pick a letter from one table
    // for the VerzeProSLPSedlin edition and another for the rest.
    if (s->TER_TYP.empty()) {
        skupinaTer.clear();
    } else {
        const int32_t k = mat1::DigitsToInt(s->TER_TYP);
        auto je = [k](std::initializer_list<int32_t> kody) {
            for (int32_t x : kody)
                if (x == k) return true;
            return false;
        };
        // In this edition a code outside the lists keeps the previous letter: 22 gives "S", but 14
        // leaves the old value.
        if (lhc().VerzeProSLPSedlin) {
            if (je({11, 21})) skupinaTer = "U";
            else if (je({12, 22, 32})) skupinaTer = "S";
            else if (je({13, 23, 31, 33})) skupinaTer = "F";
            else if (je({15, 16, 25, 26, 35, 36, 45, 46})) skupinaTer = "L";
            else if (je({29, 39, 49, 59, 69})) skupinaTer = "E";
            else if (je({41, 42, 43})) skupinaTer = "K";
        } else if (je({11, 12, 13})) {
            skupinaTer = "A";
        } else if (k == 14) {
            skupinaTer = "B";
        } else if (k == 15) {
            skupinaTer = "C";
        } else if (k >= 21 && k <= 25) {
            skupinaTer = "D";
        } else if (k >= 31 && k <= 35) {
            skupinaTer = "E";
        } else {
            // Outside the general table's codes the letter is cleared, so 23 gives "D" but 16
            // gives an empty letter.
            skupinaTer.clear();
        }
    }
    if (skupinaTer != s->Terenni_skupina) s->BylEditovan = true;
    s->Terenni_skupina = skupinaTer;
}

void TLHCPrezCele::SetM_Z_ZASOBYVypln4(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    // Method 4 is filled only where the value is 0 and not blue, so a typed 0 stays.
    if (e != nullptr && !modraRadku(e, "M_Z_ZASOBY") && e->M_Z_ZASOBY == 0) e->M_Z_ZASOBY = 4;
}

void TLHCPrezCele::SetHOSP_TVnaV(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    // A blank HOSP_TV that is not blue becomes "V".
    if (e != nullptr && !modraRadku(e, "HOSP_TV") && mat1::RemoveBlanks(e->HOSP_TV).empty()) e->HOSP_TV = "V";
}

void TLHCPrezCele::SetDoplnRok_zjisteni_zasoby(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    int rok = 0, mesic = 0, den = 0;
    // Only the year of the current clock's time is kept.
    date::decodeDate(currentClock().now(), rok, mesic, den);
    e->Rok_zjisteni_zasoby = rok;
}

void TLHCPrezCele::SetDoplnMZD(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e == nullptr) return;
    // A typed MZD is replaced only after the planner agrees. The mark is then reset to white, so
    // the value no longer counts as typed.
    if (modraRadku(e, "MZDs")) {
        if (!otazka(std::string("V etáži už je MZD zadáno ručně."_cz),
                    std::string("Mám jej zrušit a navrhnout dle RUR?"_cz)))
            return;
        e->NastavBarvuProperty("MZDs", clWhite);
    }
    // A required MZD takes GetMZDDleHS. Otherwise MZD is cleared through the text setter, and the
    // edited flag compares the text before and after.
    if (e->GetMusiBytMZD()) {
        const int32_t mzd = e->GetMZDDleHS();
        if (mzd != e->MZD) e->BylEditovan = true;
        e->MZD = mzd;
    } else {
        const std::string stary = e->GetMZDs();
        e->SetMZDs("");
        if (e->GetMZDs() != stary) e->BylEditovan = true;
    }
}

void TLHCPrezCele::SetNastavVedleDoEtaze(bool value)
{
    (void)value;
    if (TEtaz* e = etaz()) e->SetEtVedle("A");
}

// ---- B. fill from tables ---------------------------------------------------------------------------------------------

void TLHCPrezCele::SetPrvniMistoPSKDleDubrinDoPozn(bool value)
{
    (void)value;
    // Only a row with a stand group evaluates and stores the sign in that group's TxtNepis.
    if (TPorostniSkupina* s = lhc().PorostniSkupinaKdyzJe()) s->ZapisZnakDleRSH();
}

void TLHCPrezCele::SetDoplnKategorii(bool value)
{
    (void)value;
    // The row must have a stand, since p is used without a check.
    TPorost* p = porost();
    const forest::ForestSwitches& sw = forest::switches();
    auto smazVse = [p] {
        const std::vector<TElement*> radky = p->Kategorie1MN()->Prvky();
        // Rows are deleted from last to first, over a local copy of the list taken before any
        // deletion.
        for (auto it = radky.rbegin(); it != radky.rend(); ++it)
            if (auto* k = as<TKategorie1>(*it)) p->SmazKategorii1(k);
    };
    // With the separate-tables switch, the rows are deleted only when the current set, overlaps
    // included, differs from the table's, and the table then fills them. Otherwise the stand-table
    // text replaces the rows only when it differs.
    if (sw.DoplnovatKtgZvlOchrZeSamostTabulek) {
        if (p->Kategorie1MN()->GetKategorieVcetnePrekryvu() != p->KategorieZTabulky(sw.CelOddZahrn)) smazVse();
        p->DoplnKategorieZTabulky();
        if (sw.DoplnujTextyZKategPor) p->DoplnTextZPorKtg();
        return;
    }
    const std::string tabulka = p->GetKategorieVcetnePrekryvu_zTabulkyPorostu();
    if (p->Kategorie1MN()->GetKategorieVcetnePrekryvu() != tabulka) {
        smazVse();
        p->Kategorie1MN()->SetNovaKategorieVcetnePrekryvu(tabulka);
    }
    if (sw.DoplnujTextyZKategPor) p->DoplnTextyZKategorii();
}

void TLHCPrezCele::SetDoplnZvlSt(bool value)
{
    (void)value;
    TPorost* p = porost();
    const forest::ForestSwitches& sw = forest::switches();
    TZvlStMN* mn = p->ZvlStMN();
    auto smazVse = [p, mn] {
        const std::vector<TElement*> radky = mn->Prvky();
        for (auto it = radky.rbegin(); it != radky.rend(); ++it)
            if (auto* z = as<TZvlSt>(*it)) p->SmazZvlSt(z);
    };
    if (sw.DoplnovatKtgZvlOchrZeSamostTabulek) {
        if (mn->GetZvlStVcetnePrekryvu() != p->ZvlStZTabulky(sw.CelOddZahrn)) smazVse();
        p->DoplnZvlStZTabulky();
        if (sw.DoplnujTextyZKategPor) p->DoplnTextZPorZvl();
        return;
    }
    // A blank row the user is filling in stays: it is taken out of the list before the others go, so the
    // deletion neither frees it nor parks its stored row for deleting, and it comes back as the current row.
    TZvlSt* drzeny = nullptr;
    if (mn->PocetPrvku() > 0) {
        auto* z = as<TZvlSt>(mn->AktualniPrvekKdyzJe());
        if (z != nullptr && mat1::RemoveBlanks(z->ZVL_STATUT).empty()) drzeny = z;
    }
    const std::string tabulka = p->GetZvlStVcetnePrekryvu_zTabulkyPorostu();
    // Sets that differ only in blanks count as equal, so nothing is deleted and the held row stays
    // where it is.
    if (mat1::RemoveBlanks(mn->GetZvlStVcetnePrekryvu()) == mat1::RemoveBlanks(tabulka)) return;
    if (drzeny != nullptr) mn->ElementToRemove(drzeny);
    smazVse();
    // The current row is cleared after the deletions, so no deleted row stays current.
    mn->SetAktualniPrvek(nullptr);
    mn->SetNovaZvlStVcetnePrekryvu(tabulka);
    // The held row goes back only if building the new set did not already include it, and it
    // becomes current again.
    if (drzeny != nullptr && !mn->ObsahujePrvek(drzeny)) {
        mn->NextElement(drzeny);
        mn->SetAktualniPrvek(drzeny);
    }
}

void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_PSK(bool value)
{
    (void)value;
    // Each of these commands acts on one element kind of the row (group, non-forest, other land or
    // others) and does nothing when the row lacks it.
    if (TLesniPlosnyPrvek* e = lhc().PorostniSkupinaKdyzJe()) DoplnOchrPrir(*e, true);
}
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_BZL(bool value)
{
    (void)value;
    if (TLesniPlosnyPrvek* e = lhc().BezlesiKdyzJe()) DoplnOchrPrir(*e, true);
}
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_JP(bool value)
{
    (void)value;
    if (TLesniPlosnyPrvek* e = lhc().JinyPozemekKdyzJe()) DoplnOchrPrir(*e, true);
}
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_OST(bool value)
{
    (void)value;
    if (TLesniPlosnyPrvek* e = lhc().OstatniKdyzJe()) DoplnOchrPrir(*e, true);
}
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_DoPorostu(bool value)
{
    (void)value;
    if (TPorost* p = lhc().PorostKdyzJe()) p->DoplnKodyZTabulekVsem();
}
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_PSK(bool value)
{
    (void)value;
    // The note commands follow the same pattern with DoplnPoznamku, one command per element kind.
    if (TLesniPlosnyPrvek* e = lhc().PorostniSkupinaKdyzJe()) DoplnPoznamku(*e);
}
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_BZL(bool value)
{
    (void)value;
    if (TLesniPlosnyPrvek* e = lhc().BezlesiKdyzJe()) DoplnPoznamku(*e);
}
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_JP(bool value)
{
    (void)value;
    if (TLesniPlosnyPrvek* e = lhc().JinyPozemekKdyzJe()) DoplnPoznamku(*e);
}
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_OST(bool value)
{
    (void)value;
    if (TLesniPlosnyPrvek* e = lhc().OstatniKdyzJe()) DoplnPoznamku(*e);
}

// ---- J. normalise ------------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetUpravDIL(bool value)
{
    (void)value;
    TDilec* d = dilec();
    // Only the first non-blank character survives, in upper case, so " b2" becomes "B". An empty
    // DIL throws through prvniZnak.
    const std::string t = text::toUpper(std::string(1, prvniZnak(d->DIL)));
    if (t == d->DIL) return;
    d->SetDIL(t);
    d->BylEditovan = true;
}

void TLHCPrezCele::SetUpravPOR(bool value)
{
    (void)value;
    TPorost* p = porost();
    // A stand keeps a single lower-case letter, so "A" becomes "a"; DAN below is treated the same
    // way.
    const std::string t = text::toLower(std::string(1, prvniZnak(p->POR)));
    if (t == p->POR) return;
    p->SetPOR(t);
    p->BylEditovan = true;
}

void TLHCPrezCele::SetUpravDAN(bool value)
{
    (void)value;
    TPorostniSkupina* s = skupina();
    const std::string t = text::toLower(std::string(1, prvniZnak(s->DAN)));
    if (t == s->DAN) return;
    s->SetDAN(t);
    s->BylEditovan = true;
}

void TLHCPrezCele::SetUpravPSK(bool value)
{
    (void)value;
    TPorostniSkupina* s = skupina();
    // Group and storey designations both go through NormalizePSK, and unchanged text leaves the
    // edited flag alone.
    const std::string t = mat1::NormalizePSK(s->PSK);
    if (t == s->PSK) return;
    s->SetPSK(t);
    s->BylEditovan = true;
}

void TLHCPrezCele::SetUpravETAZ(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    const std::string t = mat1::NormalizePSK(e->ETAZ);
    if (t == e->ETAZ) return;
    e->SetETAZ(t);
    e->BylEditovan = true;
}

void TLHCPrezCele::SetUpravLT(bool value)
{
    (void)value;
    TPorostniSkupina* s = skupina();
    // Blanks are removed and letters raised. An LT already in that form is not marked edited.
    const std::string t = text::toUpper(mat1::RemoveBlanks(s->LT));
    if (t == s->LT) return;
    s->SetLT(t);
    s->BylEditovan = true;
}

void TLHCPrezCele::SetUpravDR_ZKR(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    // Stops on a storey without species rows. Otherwise the species from DrevinaVzdyN is
    // normalised from its raw code FDR_ZKR.
    if (e->DrevinaMN()->PocetPrvku() == 0) return;
    TDrevina* d = lhc().DrevinaVzdyN();
    const std::string t = mat1::DrZkrNormalized(d->FDR_ZKR);
    if (t == d->FDR_ZKR) return;
    d->SetDR_ZKR(t);
    d->BylEditovan = true;
}

void TLHCPrezCele::SetUpravGEN_KLAS(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    if (e->DrevinaMN()->PocetPrvku() == 0) return;
    TDrevina* d = lhc().DrevinaVzdyN();
    const std::string t = text::toUpper(d->FGEN_KLAS);
    if (t == d->FGEN_KLAS) return;
    // FGEN_KLAS is written directly rather than through a setter, unlike the codes around it.
    d->FGEN_KLAS = t;
    d->BylEditovan = true;
}

void TLHCPrezCele::SetUpravZAL_DR(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    // Stops on a storey without afforestation rows, as the species variant does.
    if (e->ZalesneniMN()->PocetPrvku() == 0) return;
    TZalesneni* z = lhc().ZalesneniVzdy();
    const std::string t = mat1::DrZkrNormalized(z->FZAL_DR);
    if (t == z->FZAL_DR) return;
    z->SetZAL_DR(t);
    z->BylEditovan = true;
}

void TLHCPrezCele::SetUpravPlochyZalesneni(bool value)
{
    (void)value;
    if (TEtaz* e = lhc().EtazKdyzJe()) e->UpravPlochyZalesneni();
}

void TLHCPrezCele::SetUpravProcentaZalesneni(bool value)
{
    (void)value;
    if (TEtaz* e = lhc().EtazKdyzJe()) e->UpravProcentaZalesneni();
}

// ---- D. duplicates ------------------------------------------------------------------------------------------------------

namespace {

// The designation advanced past every one its siblings hold; the empty text when the alphabet came round to the
// current one.
template <class Prvek, class Cti>
std::string volneOznaceni(const std::vector<Prvek*>& sourozenci, const std::string& aktualni, char posledni,
                          char prvni, Cti cti)
{
    // Counts siblings whose key matches t. The current element is among the siblings, so its own
    // designation counts once.
    auto pocet = [&](const std::string& t) {
        int n = 0;
        for (Prvek* p : sourozenci) n += klicOzn(cti(p)) == klicOzn(t);
        return n;
    };
    // A designation held by at most one sibling, the element itself, is already free and comes
    // back unchanged.
    if (pocet(aktualni) <= 1) return aktualni;
    // A duplicated empty designation has no first letter to step and raises ERangeError.
    if (aktualni.empty()) throw ERangeError("Range check error");
    std::string t = aktualni;
    // Only the first letter steps, wrapping from posledni to prvni, until no sibling holds it or
    // it returns to the start. With A, B, B and C present, B steps to C (taken) and then to D
    // (free).
    do {
        t[0] = dalsiZnak(t[0], posledni, prvni);
    } while (pocet(t) > 0 && t != aktualni);
    // Returning to the starting text means every letter was taken, which the empty string reports.
    return t == aktualni ? std::string() : t;
}

} // namespace

void TLHCPrezCele::SetDuplicitaDIL(bool value)
{
    (void)value;
    TOddeleni* o = oddeleni();
    TDilec* d = dilec();
    std::vector<TDilec*> dilce;
    for (TElement* e : o->DilecMN()->Prvky())
        if (auto* x = as<TDilec>(e)) dilce.push_back(x);
    const std::string stary = d->DIL;
    // Subcompartment letters cycle from A to Z; stand letters below cycle from a to z.
    const std::string t = volneOznaceni(dilce, stary, 'Z', 'A', [](TDilec* x) { return x->DIL; });
    // An unchanged result means there was no duplicate, so nothing is announced.
    if (t == stary) return;
    // A full alphabet renames the element to "-" instead.
    if (t.empty()) {
        pipniAOznam(std::string("Oddělení už obsahuje celou abecedu dílců. Přejmenovávám dílec na \"-\"."_cz));
        d->SetDIL("-");
        return;
    }
    pipniAOznam("Dilec \"" + stary + std::string("\" existuje. Přejmenuji stávající dílec na \""_cz) + t + "\"");
    d->SetDIL(t);
}

void TLHCPrezCele::SetDuplicitaPOR(bool value)
{
    (void)value;
    TDilec* d = dilec();
    TPorost* p = porost();
    std::vector<TPorost*> porosty;
    for (TElement* e : d->PorostMN()->Prvky())
        if (auto* x = as<TPorost>(e)) porosty.push_back(x);
    const std::string stary = p->POR;
    const std::string t = volneOznaceni(porosty, stary, 'z', 'a', [](TPorost* x) { return x->POR; });
    if (t == stary) return;
    if (t.empty()) {
        pipniAOznam(std::string("Oddělení už obsahuje celou abecedu porostů. Přejmenovávám porost na \"-\"."_cz));
        p->SetPOR("-");
        return;
    }
    pipniAOznam("Porost \"" + stary + std::string("\" existuje. Přejmenuji stávající porost na \""_cz) + t + "\"");
    p->SetPOR(t);
}

// ---- E. add, ask and cancel --------------------------------------------------------------------------------------------------

namespace {

// Returns the new afforestation row. It returns null when there is no storey, or when
// NovyNeboAktualniPrvek added nothing, which the unchanged count shows.
TZalesneni* pridejRadekZalesneni(TEtaz* e)
{
    if (e == nullptr) {
        pipniAOznam(std::string("Napřed přidej etáž"_cz));
        return nullptr;
    }
    TZalesneniMN* mn = e->ZalesneniMN();
    const int32_t n = mn->PocetPrvku();
    mn->NovyNeboAktualniPrvek("   ");
    if (mn->PocetPrvku() == n) {
        pipniAOznam(std::string("Prázdný řádek dřeviny zalesnění existuje. Zobrazuji existujicí dřevinný řádek."_cz));
        return nullptr;
    }
    auto* z = as<TZalesneni>(mn->AktualniPrvek());
    if (z == nullptr) return nullptr;
    // The row gets a blank species code, the storey's ZAL_DRUH and the storey's RId as Vazba
    // before its properties are built.
    z->FZAL_DR = "   ";
    z->ZAL_DRUH = e->GetZAL_DRUH();
    z->Vazba = e->RId;
    z->VytvorVlastnosti();
    return z;
}

} // namespace

void TLHCPrezCele::SetPridejZalesneni(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    if (TZalesneni* z = pridejRadekZalesneni(e)) {
        // The new row takes the percentage still missing to 100: with 70 assigned it gets 30,
        // marked aqua as a typed value.
        z->ZAL_DR_P = 100 - e->GetZastoupeniDrevinZal();
        z->NastavBarvuProperty("ZAL_DR_P", clAqua);
    }
}

void TLHCPrezCele::SetPridejZalesneniPL(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    if (TZalesneni* z = pridejRadekZalesneni(e)) {
        // The new row takes the storey's afforestation area minus what the list already sums to:
        // 1.2 minus 0.8 gives 0.4.
        z->ZAL_P = e->GetZAL_P_PIM() - e->ZalesneniMN()->GetPlochaZalesneni();
        z->NastavBarvuProperty("ZAL_P_st", clAqua);
    }
}

void TLHCPrezCele::SetPridejPoskozeni(bool value)
{
    (void)value;
    TDrevina* d = lhc().DrevinaKdyzJe();
    if (d == nullptr) {
        pipniAOznam(std::string("Napřed přidej dřevinu"_cz));
        return;
    }
    TPoskozeniMN* mn = d->PoskozeniMN();
    const int32_t n = mn->PocetPrvku();
    mn->NovyNeboAktualniPrvek("   ");
    // Only a newly added damage row is linked to the species by RId; an existing blank row is left
    // as it is.
    if (mn->PocetPrvku() != n)
        if (auto* p = as<TPoskozeni>(mn->AktualniPrvek())) p->Vazba = d->RId;
}

void TLHCPrezCele::SetPridejDrevinu(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    if (e == nullptr) {
        pipniAOznam(std::string("Napřed přidej etáž"_cz));
        return;
    }
    e->PridejPrazdnouDrevinu();
}

void TLHCPrezCele::SetZeptejSeAPridejDrevinu(bool value)
{
    if (otazka(std::string("Mám přidat další dřevinu ?"_cz), "")) SetPridejDrevinu(value);
}

// A stored damage row goes to the pending deletions so that the save removes it; a new one is freed.
void TLHCPrezCele::SetSmazPoskozeni0(bool value)
{
    (void)value;
    TDrevina* d = lhc().DrevinaKdyzJe();
    if (d == nullptr) return;
    for (TElement* e : d->PoskozeniMN()->Prvky())
        if (auto* p = as<TPoskozeni>(e); p != nullptr && p->POSKOZ_D == 0) d->SmazPoskozeni(p);
}

void TLHCPrezCele::SetZeptejZrusZasahy(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    if (e == nullptr) return;
    // The storey counts as free of interventions only when every thinning, felling and
    // afforestation value is empty or zero and there are no afforestation rows.
    const bool bezZasahu = e->TV_P < 0.001 && e->GetEtaz_TV() == 0 && e->TO_P < 0.001 && e->GetTO_NAL().empty() &&
                           e->GetTO_ZPUSOB().empty() && e->GetTO_DUVOD().empty() && e->GetEtaz_TO() == 0 &&
                           e->GetZAL_P_PIM() < 0.001 && e->ZalesneniMN()->PocetPrvku() == 0;
    // A storey free of interventions is cleared without asking; otherwise the planner must agree
    // first.
    if (!bezZasahu && !otazka(std::string("V etáži už je hospodářský zásah."_cz),
                              std::string("Mám jej zrušit a navrhnout dle RUR?"_cz)))
        return;
    e->ZrusTV();
    e->ZrusTO();
    e->ZrusZalesneni();
}

void TLHCPrezCele::SetZrusZalesneni(bool value)
{
    (void)value;
    if (TEtaz* e = lhc().EtazKdyzJe()) e->ZrusZalesneni();
}

// ---- F. species navigation --------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetNastavNaDalsiDrevinu(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    if (e == nullptr) return;
    TDrevinaMN* mn = e->DrevinaMN();
    const int32_t i = mn->PoradiAktualnihoPrvku();
    // Nothing changes on the last row. Positions are zero-based, as GetPosledniDrevina also
    // assumes.
    if (i + 1 < mn->PocetPrvku()) mn->SetAktualniPrvek(e->DrevinaPodleIndexu(i + 1));
}

void TLHCPrezCele::SetNastavNaPrvniDrevinu(bool value)
{
    (void)value;
    TEtaz* e = lhc().EtazKdyzJe();
    if (e != nullptr && e->DrevinaMN()->PocetPrvku() > 0) e->DrevinaMN()->SetAktualniPrvek(e->DrevinaPodleIndexu(0));
}

int32_t TLHCPrezCele::GetPosledniDrevina()
{
    TEtaz* e = lhc().EtazKdyzJe();
    if (e == nullptr) return 0;
    // Gives 1 when the current row is the last one: 3 rows with current position 2 give 1.
    return e->DrevinaMN()->PocetPrvku() == e->DrevinaMN()->PoradiAktualnihoPrvku() + 1 ? 1 : 0;
}

// ---- G. switches ---------------------------------------------------------------------------------------------------------------

void TLHCPrezCele::SetNastavProvadetExitDreviny(bool value) { (void)value; lhc(); forest::switches().ProvadetDrevinaExit = 1; }
// These commands change the shared forest switches rather than the row, so each setting holds for
// later rows until it is changed again.
void TLHCPrezCele::SetNastavNeProvadetExitDreviny(bool value) { (void)value; lhc(); forest::switches().ProvadetDrevinaExit = 0; }
void TLHCPrezCele::SetNastavZobrazovatPoskozeni(bool value) { (void)value; lhc(); forest::switches().ZobrazovatPoskozeni = true; }
void TLHCPrezCele::SetNastavNeZobrazovatPoskozeni(bool value) { (void)value; lhc(); forest::switches().ZobrazovatPoskozeni = false; }
void TLHCPrezCele::SetNastavNabizetZast100(bool value) { (void)value; lhc(); forest::switches().NabizetZast100 = true; }
void TLHCPrezCele::SetNastavNezobrazovatNMD_DTO(bool value) { (void)value; lhc(); forest::switches().NezobrazovatNMD_DTO = true; }
void TLHCPrezCele::SetZpusobVyplneniPovinnehoMZD(TZpusobVyplneniPovinnehoMZD value)
{
    // Unlike the switches above, this setting is stored on the LHC object as its byte value.
    lhc().ZpusobVyplneniPovinnehoMZD = static_cast<uint8_t>(value);
}
void TLHCPrezCele::SetObnovObrazovku(bool value) { (void)value; lhc(); }
int32_t TLHCPrezCele::GetProvadetDrevinaExit() { lhc(); return forest::switches().ProvadetDrevinaExit; }
// The boolean switch is reported as 1 or 0.
int32_t TLHCPrezCele::GetZobrazovatPoskozeni() { lhc(); return forest::switches().ZobrazovatPoskozeni ? 1 : 0; }

// ---- H. announcements -----------------------------------------------------------------------------------------------------------

#define LHP_OZVI_SE(Prikaz, Text)                                                                                    \
    void TLHCPrezCele::Set##Prikaz(bool value)                                                                      \
    {                                                                                                                \
        (void)value;                                                                                                 \
        lhc();                                                                                                       \
        pipniAOznam(std::string(Text##_cz));                                                                          \
    }
// Each macro line defines a Set command that ignores its value and only beeps and shows its fixed
// message.
LHP_OZVI_SE(OzviSeNaCiselnik, "Hodnota není v číselníku!")
LHP_OZVI_SE(OzviSeNaOznSkupiny, "Označení porostní skupiny není správné!")
LHP_OZVI_SE(OzviSeNaOznEtaze, "Označení etáže není správné!")
LHP_OZVI_SE(OzviSeNaLT, "Lesní typ není vyplněn správně!")
LHP_OZVI_SE(OzviSeHolinaAVek0, "Věk je roven 0 a etáž neni označena jako holina, nebo věk není roven 0 a etáž je označena jako holina.")
LHP_OZVI_SE(OzviSeZakmAVek0, "Pokud je věk je roven 0 a musí být zakmenění rovno 0, a naopak.")
LHP_OZVI_SE(OzviSeZakmVetsi, "Zakmenění příliš vysoké.")
LHP_OZVI_SE(OzviSeNaDR_ZKR, "Zkratka dřeviny je chybně.")
LHP_OZVI_SE(OzviSeNaZnovuDR_ZKR, "Zkratka dřeviny je chybně. Zadej ji znovu.")
LHP_OZVI_SE(OzviSeNaProcentaZalesneni, "Plocha zalesnění není rovna součtu plochy dřevin zalesnění.")
LHP_OZVI_SE(OzviSeNaStihlKoef, "Výška neodpovídá tloušťce.")
LHP_OZVI_SE(OzviSeNaVyskaAVek, "Výška neodpovídá věku.")
LHP_OZVI_SE(OzviSeEtazVyplnena, "Etáž vyplněna.")
LHP_OZVI_SE(OzviSeMZDNesmiByt, "MZD nesmí být vyplněno.")
LHP_OZVI_SE(OzviSeNaMZDzeZales, "Navržené dřeviny k zalesnění nedosahují procenta MZD.")
#undef LHP_OZVI_SE

void TLHCPrezCele::SetOzviSeNaBON_AvPoradku(bool value)
{
    (void)value;
    // Only a failed BON_A check is announced.
    if (!drevina()->BON_AvPoradku()) pipniAOznam(std::string("Absolutni bonita je chybně."_cz));
}

void TLHCPrezCele::SetOzviSeNaKonfliktBarev(bool value)
{
    (void)value;
    TDrevina* d = drevina();
    // A missing species still gives the message, with an empty code.
    pipniAOznam(std::string("Zásoba u dřeviny "_cz) + (d ? d->GetDR_ZKR() : std::string()) +
                std::string(" je zadána dvěma konfliktními způsoby. Změn tlačítkem $ modrou barvu jednoho z políček."_cz));
}

void TLHCPrezCele::SetOzviSeNaStejnouDR_ZKR(bool value)
{
    (void)value;
    TEtaz* e = etaz();
    const std::vector<TDrevina*> radky = drevinyRadku(e);
    if (radky.empty()) return;
    // The row's current species code is counted across the storey, and two or more occurrences
    // give the warning.
    const std::string kod = lhc().DrevinaVzdyN()->GetDR_ZKR();
    int n = 0;
    for (TDrevina* d : radky) n += d->GetDR_ZKR() == kod;
    if (n > 1) pipniAOznam(std::string("Etáž obsahuje dvakrát dřevinu \""_cz) + kod + "\".");
}

// ---- I. checks ----------------------------------------------------------------------------------------------------------------------

int32_t TLHCPrezCele::GetCisMAJ_KODvPoradku() { return jmenoVPoradku(porost(), "MAJ_NAZ", 0); }
// Each code-list check reads a name property of the row's stand, group, non-forest or storey. It
// gives 1 for a name not starting with '*' and 0 for a starred or missing one.
int32_t TLHCPrezCele::GetCisMAJ_DRUHvPoradku() { return jmenoVPoradku(porost(), "MAJ_DR_NAZ", 0); }
int32_t TLHCPrezCele::GetCisPAS_OHRvPoradku() { return jmenoVPoradku(porost(), "PAS_OHR_nazev", 0); }
int32_t TLHCPrezCele::GetCisOLHvPoradku() { return jmenoVPoradku(porost(), "OLH_nazev", 0); }
int32_t TLHCPrezCele::GetCisLES_OBLvPoradku() { return jmenoVPoradku(porost(), "LES_OBL_nazev", 0); }
int32_t TLHCPrezCele::GetCisSDR_PORvPoradku() { return jmenoVPoradku(porost(), "SDR_POR_nazev", 0); }
int32_t TLHCPrezCele::GetCisDRUH_POZvPoradku() { return jmenoVPoradku(porost(), "DRUH_POZ_nazev", 0); }
int32_t TLHCPrezCele::GetCisORG_UROVEN1vPoradku() { return jmenoVPoradku(porost(), "ORG_UROVEN1_nazev", 0); }
int32_t TLHCPrezCele::GetCisORG_UROVEN2vPoradku() { return jmenoVPoradku(porost(), "ORG_UROVEN2_nazev", 0); }
int32_t TLHCPrezCele::GetCisLES_URADvPoradku() { return jmenoVPoradku(skupina(), "LES_URAD_Nazev", 0); }
int32_t TLHCPrezCele::GetCisKU_KODvPoradku() { return jmenoVPoradku(skupina(), "NazevKatastru", 0); }
int32_t TLHCPrezCele::GetCisKVAL_PvPoradku() { return jmenoVPoradku(skupina(), "KVAL_P_nazev", 0); }
int32_t TLHCPrezCele::GetCisTER_TYPvPoradku() { return jmenoVPoradku(skupina(), "TER_TYP_Nazev", 0); }
int32_t TLHCPrezCele::GetCisPLT_PSKvPoradku() { return jmenoVPoradku(skupina(), "PLT_nazev", 0); }
int32_t TLHCPrezCele::GetCisHOSP_ZPvPoradku() { return jmenoVPoradku(skupina(), "HOSP_ZP_Nazev", 0); }
int32_t TLHCPrezCele::GetCisDANvPoradku() { return jmenoVPoradku(skupina(), "DAN_Nazev", 0); }
int32_t TLHCPrezCele::GetCisPOT_VLASTvPoradku() { return jmenoVPoradku(skupina(), "POT_VLAST_Nazev", 0); }
int32_t TLHCPrezCele::GetCisPLT_BZLvPoradku() { return jmenoVPoradku(bezlesi(), "PLT_nazev", 0); }
int32_t TLHCPrezCele::GetCisHSvPoradku() { return jmenoVPoradku(etaz(), "HS_nazev", 1); }
int32_t TLHCPrezCele::GetCisM_Z_ZASOBYvPoradku() { return jmenoVPoradku(etaz(), "M_Z_ZASOBY_nazev", 0); }
int32_t TLHCPrezCele::GetCisPRO_NALvPoradku() { return jmenoVPoradku(etaz(), "PRO_NAL_nazev", 0); }
int32_t TLHCPrezCele::GetCisTV_NALvPoradku() { return jmenoVPoradku(etaz(), "TV_NAL_nazev", 0); }
int32_t TLHCPrezCele::GetCisTO_NALvPoradku() { return jmenoVPoradku(etaz(), "TO_NAL_nazev", 0); }
int32_t TLHCPrezCele::GetCisZAL_DRUHvPoradku() { return jmenoVPoradku(etaz(), "ZAL_DRUH_nazev", 0); }
int32_t TLHCPrezCele::GetCisTO_ZPUSOBvPoradku() { return jmenoVPoradku(etaz(), "TO_ZPUSOB_nazev", 0); }
int32_t TLHCPrezCele::GetCisTO_DUVOD_nazevvPoradku() { return jmenoVPoradku(etaz(), "TO_DUVOD_nazev", 0); }
int32_t TLHCPrezCele::GetCisHOSP_TVvPoradku() { return jmenoVPoradku(etaz(), "HOSP_TV_nazev", 0); }

int32_t TLHCPrezCele::GetCisIMISEvPoradku()
{
    TDrevina* d = drevina();
    // No species or an empty IMISE is in order; only a filled code is checked against its name.
    if (d == nullptr || mat1::RemoveBlanks(d->GetIMISE()).empty()) return 1;
    return jmenoVPoradku(d, "IMISE_nazev", 0);
}

int32_t TLHCPrezCele::GetCisZVL_STATUTvPoradku()
{
    TPorost* p = porost();
    // No special-status row, or a blank ZVL_STATUT, counts as in order.
    if (p == nullptr || p->ZvlStMN()->PocetPrvku() == 0) return 1;
    TZvlSt* z = lhc().ZvlStVzdy();
    if (z == nullptr || mat1::RemoveBlanks(z->ZVL_STATUT).empty()) return 1;
    return jmenoVPoradku(z, "ZVL_STATUT_nazev", 0);
}

int32_t TLHCPrezCele::GetCisPOSKOZ_DvPoradku()
{
    TDrevina* d = drevina();
    if (d == nullptr || d->PoskozeniMN()->PocetPrvku() == 0) return 1;
    TPoskozeni* p = lhc().PoskozeniVzdy();
    // Damage code 0 counts as unfilled and is in order.
    if (p == nullptr || p->POSKOZ_D == 0) return 1;
    return jmenoVPoradku(p, "POSKOZ_D_nazev", 0);
}

// These three checks use the element's own test and need the row to have that element.
int32_t TLHCPrezCele::GetCisBZL_DRUHvPoradku() { return bezlesi()->GetBZL_DRUHVPoradku() ? 1 : 0; }
int32_t TLHCPrezCele::GetCisJP_DRUHvPoradku() { return jinyPozemek()->GetJP_DRUHVPoradku() ? 1 : 0; }
int32_t TLHCPrezCele::GetCisOP_DRUHvPoradku() { return ostatni()->GetOP_DRUHVPoradku() ? 1 : 0; }

int32_t TLHCPrezCele::GetOznSkupinyvPoradku() { return mat1::IsValidPSK(skupina()->PSK) ? 1 : 0; }
int32_t TLHCPrezCele::GetOznEtazevPoradku() { return mat1::IsValidEtaz(etaz()->ETAZ) ? 1 : 0; }
int32_t TLHCPrezCele::GetLTvPoradku() { return mat1::IsValidLT(skupina()->LT) ? 1 : 0; }

int32_t TLHCPrezCele::GetHolinaAVek0vPoradku()
{
    TEtaz* e = etaz();
    // A designation whose first two characters are " 0" requires age 0; any other designation
    // requires a positive age.
    if (e->ETAZ.substr(0, 2) == " 0") return e->VEK == 0 ? 1 : 0;
    return e->VEK > 0 ? 1 : 0;
}

int32_t TLHCPrezCele::GetVek0aZakmvPoradku()
{
    TEtaz* e = etaz();
    // Stocking and age must be zero together: ZAKM 0 needs VEK 0, and any other ZAKM needs VEK
    // above 0.
    return (e->ZAKM != 0 ? e->VEK > 0 : e->VEK == 0) ? 1 : 0;
}

int32_t TLHCPrezCele::GetDR_ZKRvPoradku()
{
    const std::vector<TDrevina*> radky = drevinyRadku(etaz());
    // A storey with no species, or with only one blank species row, passes; otherwise the row's
    // species code is checked.
    if (radky.empty() || (radky.size() == 1 && mat1::RemoveBlanks(radky[0]->FDR_ZKR).empty())) return 1;
    return lhc().DrevinaVzdyN()->GetDR_ZKRvPoradku() ? 1 : 0;
}

int32_t TLHCPrezCele::GetZAL_DRvPoradku()
{
    TEtaz* e = etaz();
    const std::vector<TElement*> radky = e->ZalesneniMN()->Prvky();
    if (radky.empty()) return 1;
    // A single afforestation row with a blank code passes, as for species above.
    if (radky.size() == 1)
        if (auto* z = as<TZalesneni>(radky[0]); z != nullptr && mat1::RemoveBlanks(z->FZAL_DR).empty()) return 1;
    return lhc().ZalesneniVzdyN()->GetZAL_DRvPoradku() ? 1 : 0;
}

int32_t TLHCPrezCele::GetBON_AvPoradku() { return drevina()->BON_AvPoradku() ? 1 : 0; }

int32_t TLHCPrezCele::GetVyskaAVekVPoradku()
{
    if (etaz()->DrevinaMN()->PocetPrvku() == 0) return 1;
    return lhc().DrevinaVzdyN()->GetVyskaAVekVPoradku() ? 1 : 0;
}

int32_t TLHCPrezCele::GetMusiBytMZDi() { return etaz()->GetMusiBytMZD() ? 1 : 0; }
int32_t TLHCPrezCele::GetMusiBytDTOi()
{
    TEtaz* e = etaz();
    // Both GetMusiBytDTO and GetHS_JdeDoSestavDTO must hold.
    return e->GetMusiBytDTO() && e->GetHS_JdeDoSestavDTO() ? 1 : 0;
}
int32_t TLHCPrezCele::GetJeToHolina()
{
    TEtaz* e = etaz();
    // Here a clearing is recognised by age 0 and no species rows, not by its designation as in
    // GetHolinaAVek0vPoradku.
    return e->VEK == 0 && e->DrevinaMN()->PocetPrvku() == 0 ? 1 : 0;
}
int32_t TLHCPrezCele::GetVyberny_LES() { return porost()->Vyb_Les == "A" ? 1 : 0; }

namespace {
int32_t kodZnackyDreviny(TDrevina* d, const char* vlastnost)
{
    // A row without a species gives -1.
    return d ? ELesObec::BarvaNaCislo(d->BarvaProperty(vlastnost)) : -1;
}
} // namespace

int32_t TLHCPrezCele::GetZAST_BAR() { return kodZnackyDreviny(drevinaKdyzJe(), "ZAST"); }
int32_t TLHCPrezCele::GetDR_ZAS_HA_BAR() { return kodZnackyDreviny(drevinaKdyzJe(), "DR_ZAS_HA"); }
int32_t TLHCPrezCele::GetDR_ZAS_CEL_BAR() { return kodZnackyDreviny(drevinaKdyzJe(), "DR_ZAS_CEL"); }
int32_t TLHCPrezCele::GetPOCET_KMENU_BAR() { return kodZnackyDreviny(drevinaKdyzJe(), "POCET_KMENU"); }
int32_t TLHCPrezCele::GetVYCETNI_ZAKLADNA_BAR() { return kodZnackyDreviny(drevinaKdyzJe(), "VYCETNI_ZAKLADNA"); }
int32_t TLHCPrezCele::GetBON_A_BAR() { return kodZnackyDreviny(drevinaKdyzJe(), "BON_A"); }

int32_t TLHCPrezCele::GetSediBarvaZasob_a_M_Z_ZASOBY()
{
    TEtaz* e = etaz();
    const char* znacka = nullptr;
    // The entry method picks the species property that must be blue, with methods 2 and 6 sharing
    // DR_ZAS_HA. An unknown method gives 1.
    switch (e->M_Z_ZASOBY) {
    case 1: znacka = "DR_ZAS_CEL"; break;
    case 2:
    case 6: znacka = "DR_ZAS_HA"; break;
    case 3: znacka = "VYCETNI_ZAKLADNA"; break;
    case 4: znacka = "ZAST"; break;
    case 5: znacka = "POCET_KMENU"; break;
    default: return 1;
    }
    // One species row without the blue mark gives 0. A storey without rows gives 1.
    for (TDrevina* d : drevinyRadku(e))
        if (!modraRadku(d, znacka)) return 0;
    return 1;
}

int32_t TLHCPrezCele::GetPredchZadZasob()
{
    TEtaz* e = etaz();
    if (e->DrevinaMN()->PocetPrvku() == 0) return 0;
    const int32_t i = e->DrevinaMN()->PoradiAktualnihoPrvku();
    // The first row has no predecessor and gives 0.
    if (i <= 0) return 0;
    TDrevina* d = e->DrevinaPodleIndexu(i - 1);
    static const char* const znacky[] = {"ZAST", "DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA"};
    // Returns the index of the previous row's first blue property in the order listed, so a ZAST
    // mark and no mark both give 0.
    for (int32_t k = 0; k < 5; ++k)
        if (modraRadku(d, znacky[k])) return k;
    return 0;
}

double TLHCPrezCele::GetStihlKoef() { return drevina()->GetStihlKoef(); }

} // namespace lhp
