// A stand group's area changes: the storeys and their intervention areas follow the new area in proportion,
// except what the planner typed (aqua marks); the reduced storey areas are recomputed to add up to the group.
#include <memory>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "forest/Aritmetika.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/pump.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Rounds to hundredths, ties to even, on the scaled value: 0.125 scales to 12.5 and rounds to 12,
// giving 0.12. 0.375 scales to 37.5 and rounds to 38, giving 0.38.
double setinySkupiny(double value) { return static_cast<double>(num::roundHalfEven64(value * 100.0)) / 100.0; }

// A blue property marks a value the planner typed; the rescaling below leaves such values alone.
bool modraZnacka(TObecnyLesniPrvek* e, const char* vlastnost)
{
    return ELesObec::JeModraBarva(e->BarvaProperty(vlastnost));
}

// Takes only the elements of the storey list that are storeys, in list order; other kinds are
// skipped.
std::vector<TEtaz*> etazeVeSkupine(TPorostniSkupina* skup)
{
    std::vector<TEtaz*> etaze;
    for (TElement* e : skup->EtazMN()->Prvky()) {
        if (auto* etaz = as<TEtaz>(e)) etaze.push_back(etaz);
    }
    return etaze;
}

std::vector<TDrevina*> drevinyVEtazi(TEtaz* etaz)
{
    std::vector<TDrevina*> radky;
    for (TElement* e : etaz->DrevinaMN()->Prvky()) {
        if (auto* d = as<TDrevina>(e)) radky.push_back(d);
    }
    return radky;
}

// A typed felled area over rows whose volumes follow the area: the planner says whether the area may change.
void otazkaTypedFelledArea(TEtaz* etaz)
{
    // The question arises only when the felled area is blue and at least one species row has entry
    // method "3". Otherwise rows, marks and flags stay as they are.
    std::vector<TDrevina*> radky = drevinyVEtazi(etaz);
    bool zpusob3 = false;
    for (TDrevina* d : radky) zpusob3 = zpusob3 || d->ZpZadTO == "3";
    if (!modraZnacka(etaz, "TO_P_PIM") || !zpusob3) return;
    forest::ForestSwitches& s = forest::switches();
    // Once the planner answers for all, the stored answer is reused without a dialog. The flag
    // stays set in the shared switches, so later storeys and groups get the same answer.
    if (!s.OdpovedZmenaPlochyTOVsem) {
        QuestionForm form;
        form.Caption = std::string("Dotaz na změnu těž.plochy."_cz);
        form.Label1 = std::string("V etáži "_cz) + etaz->GetCeleOznaceni() +
                      std::string(" je plocha TO modrá, ale zpZadTO je 3."_cz);
        form.Label2 = std::string("Má se plocha to změnit?"_cz);
        form.ShowAnoVsem = true;
        form.ShowNeVsem = true;
        form.FocusAno = true;
        const QuestionAnswer a = notifier().askForm(form);
        s.OdpovedZmenaPlochyTO = a.Odpoved;
        s.OdpovedZmenaPlochyTOVsem = a.ProVsechny;
    }
    // Yes turns the area's blue mark yellow, sets every row to method "3" and lets step 6 rescale
    // the area. No sets every row to "2", marks each felling volume blue and keeps the area fixed.
    if (s.OdpovedZmenaPlochyTO) {
        etaz->NastavBarvuProperty("TO_P_PIM", clYellow);
        for (TDrevina* d : radky) d->ZpZadTO = "3";
        etaz->TO_PMenit = true;
    } else {
        for (TDrevina* d : radky) {
            d->ZpZadTO = "2";
            d->NastavBarvuProperty("DR_TO", clAqua);
        }
        etaz->TO_PMenit = false;
    }
}

}  // namespace

void TPorostniSkupina::PrepocitejPlochyEtazi()
{
    // The old area divides the proportional steps below, so an old area under 0.001 leaves the
    // group untouched and at most shows a notice. Answering No stops the notice for later groups.
    if (StaraPlocha < 0.001) {
        forest::ForestSwitches& s = forest::switches();
        if (s.HlasitNulovePlochy) {
            QuestionForm form;
            form.Caption = std::string("Oznámení nulové plochy."_cz);
            form.Label1 = std::string("U skupiny ") + GetCeleOznaceni() +
                          std::string(" je plocha skupiny rovna 0. Pravděpodobně chyba v P0110."_cz);
            form.Label2 = std::string("Má se tento fakt oznamovat i u dalších porostních skupin ?"_cz);
            form.FocusAno = true;
            s.HlasitNulovePlochy = notifier().askForm(form).Odpoved;
            messagePump().processPending();
        }
        return;
    }
    const double plocha = GetPlocha();
    const double stara = StaraPlocha;
    const std::vector<TEtaz*> etaze = etazeVeSkupine(this);
    for (TEtaz* e : etaze) {
        // 1. the storey area: a typed one stays and its share follows, else the share gives the area
        if (etaze.size() > 1) {
            if (modraZnacka(e, "ETAZ_PS")) {
                if (modraZnacka(e, "PODIL_ET")) e->NastavBarvuProperty("PODIL_ET", clYellow);
                // A typed storey area keeps its value and its share follows: 0.5 of a 2.0 group
                // gives share 25. A typed share loses its blue mark here, since it is now derived.
                e->PODIL_ET = num::roundHalfEven(e->ETAZ_PS / plocha * 100.0);
            } else {
                // An untyped area follows its share: share 40 of a 2.0 group gives round(80)/100 =
                // 0.8.
                e->ETAZ_PS = num::roundHalfEven(plocha * e->PODIL_ET) / 100.0;
            }
        } else if (!modraZnacka(e, "ETAZ_PS")) {
            // A single untyped storey takes the whole group area; a typed single storey keeps its
            // own.
            e->ETAZ_PS = plocha;
        }
        // 2.-3. cleaning and thinning in proportion
        if (e->PRO_PMenit) e->PRO_P = setinySkupiny(plocha * (e->PRO_P / stara));
        // Cleaning and thinning scale by new over old area: TV_P 0.5 with old 2.0 and new 3.0
        // gives 0.75. The Menit flags come from NastavMenitDleBarev, so they must be set before
        // this runs.
        if (e->TV_PMenit) e->TV_P = setinySkupiny(plocha * (e->TV_P / stara));
        // 4.-5. typed felling volumes keep their entry method; a typed felled area is asked about
        for (TDrevina* d : drevinyVEtazi(e)) {
            // A blue felling volume was typed, so its row moves to method "2". This runs before
            // the felled-area question, which looks for rows still at "3".
            if (modraZnacka(d, "DR_TO")) d->ZpZadTO = "2";
        }
        otazkaTypedFelledArea(e);
        // 6. the felled area keeps its first fraction of the group
        const double puvodniTO = e->TO_P;
        if (e->TO_PMenit) {
            // The fraction of the group is taken once, while it is still under 0.0001, then reused
            // on later changes. TO_P 0.4 at old area 2.0 gives 0.2; a new area of 3.0 then gives
            // 0.6.
            if (e->Podil_TO_P < 0.0001) e->Podil_TO_P = e->TO_P / stara;
            e->SetTO_P_PIM(setinySkupiny(plocha * e->Podil_TO_P));
        }
        // 7. afforestation on the felled area follows it; afforestation of the whole group follows the group
        if (e->PlochaZalesneniMenit) {
            TZalesneniMN* zal = e->ZalesneniMN();
            const double pz = zal->GetPlochaZalesneni();
            // Afforestation equal to the old felled area, to four decimals, is scaled by the
            // storey's current TO_P over that old area. Afforestation equal to the old group area
            // takes the new group area; any other value stays.
            if (mat1::SameToDecimals(4, pz, puvodniTO) && pz > 0.004) {
                // The 0.004 guard keeps a zero old felled area out of the division.
                if (puvodniTO > 0.004) zal->SetPlochaZalesneni(setinySkupiny(pz / puvodniTO * e->TO_P));
            } else if (mat1::SameToDecimals(4, pz, stara)) {
                zal->SetPlochaZalesneni(plocha);
            }
            e->SetZAL_P_PIM(zal->GetPlochaZalesneni());
        }
        // 8. the TBH area in proportion unless typed
        if (!modraZnacka(e, "TBH_P_PIM")) e->TBH_P = setinySkupiny(plocha * (e->TBH_P / stara));
    }
}

// Open storeys (clearings and storeys beside the others) count with their whole area; the stocked ones share
// the rest by stocking.
void TPorostniSkupina::SpoctiETAZ_PP()
{
    const double plocha = GetPlocha();
    const std::vector<TEtaz*> etaze = etazeVeSkupine(this);
    // A clearing, or a storey with EtVedle "A" once blanks are removed, is open. Its area counts
    // in full and is deducted from what the stocked storeys share.
    auto otevrena = [](TEtaz* e) { return e->GetJeHolina() || mat1::RemoveBlanks(e->EtVedle) == "A"; };
    double o = 0.0, w = 0.0;
    for (TEtaz* e : etaze) {
        if (otevrena(e)) {
            o += e->ETAZ_PS;
        } else {
            // The weight of a stocked storey is its stocking times its area.
            w += e->ZAKM * e->ETAZ_PS;
        }
    }
    double soucet = 0.0;
    TEtaz* nejvetsi = nullptr;
    for (TEtaz* e : etaze) {
        // With no stocked weight (w under 0.001) every storey keeps its own area, so nothing is
        // divided by zero.
        if (otevrena(e) || w < 0.001) {
            e->ETAZ_PP = e->ETAZ_PS;
        } else {
            // Example: group 3.0, open storeys 1.0, stocked A (ZAKM 10, area 1.0) and B (ZAKM 5,
            // area 1.0), so w = 15. A gets 1.0·2.0·10/15 = 1.33 and B gets 0.67.
            e->ETAZ_PP = setinySkupiny(e->ETAZ_PS * (plocha - o) * e->ZAKM / w);
        }
        soucet += e->ETAZ_PP;
        if (nejvetsi == nullptr || e->ETAZ_PP > nejvetsi->ETAZ_PP) nejvetsi = e;
    }
    // The rounding remainder goes to the storey with the largest reduced area, so all reduced
    // areas add up to the group area. Among equal largest, the first wins because the comparison
    // is strict.
    if (nejvetsi != nullptr) nejvetsi->ETAZ_PP += plocha - soucet;
    NastavBylEditovanRekurz();
}

// Rescales storey areas and reduced areas without recomputing stocks. ZmenaPlochySVypoctem does
// the same but also recomputes each storey's stocks between the two steps.
void TPorostniSkupina::ZmenaPlochyBezVypoctu()
{
    PrepocitejPlochyEtazi();
    SpoctiETAZ_PP();
}

// A new quality code chooses another stored area; a group never ends without area when it had one.
void TPorostniSkupina::SetPSK_KVAL_BezVypoctu(int32_t value)
{
    // A quality code that yields no area (under 0.001) is undone by restoring the previous area,
    // and nothing is rescaled. The computing variant below behaves the same but recomputes stocks.
    const double puvodni = GetPlocha();
    prepocitejPlochu(value);
    if (GetPlocha() < 0.001) {
        SetPSK_P(puvodni);
        return;
    }
    ZmenaPlochyBezVypoctu();
}

void TPorostniSkupina::SetPSK_KVAL_Vypocet(int32_t value)
{
    const double puvodni = GetPlocha();
    prepocitejPlochu(value);
    if (GetPlocha() < 0.001) {
        SetPSK_P(puvodni);
        return;
    }
    ZmenaPlochySVypoctem();
}

void TPorostniSkupina::ZmenaPlochySVypoctem()
{
    PrepocitejPlochyEtazi();
    // Stocks are recomputed after the storey areas change and before the reduced areas, which
    // SpoctiETAZ_PP derives from areas and stocking.
    for (TEtaz* e : etazeVeSkupine(this)) e->PrepocitejZasoby();
    SpoctiETAZ_PP();
}

void TPorostniSkupina::NastavMenitDleBarev()
{
    for (TEtaz* e : etazeVeSkupine(this)) {
        // Each flag is true when its property is not blue: an untyped value may be rescaled, a
        // typed one stays.
        e->ETAZ_PSMenit = !modraZnacka(e, "ETAZ_PS");
        e->PRO_PMenit = !modraZnacka(e, "PRO_P");
        e->TV_PMenit = !modraZnacka(e, "TV_P_PIM");
        e->TO_PMenit = !modraZnacka(e, "TO_P_PIM");
        e->PlochaZalesneniMenit = !modraZnacka(e, "ZAL_P_PIM");
    }
}

void TOddeleni::NastavMenitDleBarev()
{
    // Walks the subcompartments, stands and groups of this compartment and refreshes every group's
    // flags; elements of other kinds at any level are skipped.
    for (TElement* d : DilecMN()->Prvky())
        if (auto* dilec = as<TDilec>(d))
            for (TElement* p : dilec->PorostMN()->Prvky())
                if (auto* porost = as<TPorost>(p))
                    for (TElement* s : porost->PorostniSkupinaMN()->Prvky())
                        if (auto* skup = as<TPorostniSkupina>(s)) skup->NastavMenitDleBarev();
}

// The planner's area: a value of 0.001 or less is no area. The storeys follow the new area as far as they were
// not typed, then their stocks.
void TPorostniSkupina::SetPSK_P_PIM(double value)
{
    // The negated comparison also rejects NaN. The old area must be saved before the new one is
    // set, since PrepocitejPlochyEtazi divides by StaraPlocha.
    if (!(value > 0.001)) return;
    StaraPlocha = GetPlocha();
    SetPSK_P(value);
    // The flags must be refreshed from the colours before the rescaling reads them.
    NastavMenitDleBarev();
    ZmenaPlochySVypoctem();
}

void TEtaz::SetTV_P_PIM(double value)
{
    // An unchanged value does nothing, so no species row is recomputed or marked edited.
    if (value == TV_P) return;
    TV_P = value;
    for (TDrevina* d : drevinyVEtazi(this)) {
        d->PrepocitejTV();
        d->BylEditovan = true;
    }
}

// ---- the sign of the edition's management table ------------------------------------------------------------------

std::string TPorostniSkupina::ZnakDleRSH()
{
    codelists::TCiselNebix* c = GetciselNebix();
    codelists::TDubrinRSHMN* tabulka = c ? c->DubrinRSHMN() : nullptr;
    // The table row is found by CIL_HS, LT and the digits of TypManag. A missing code list, table
    // or row gives the message and the sign "0".
    codelists::TDubrinRSH* radek = tabulka ? tabulka->FindRow(CIL_HS, LT, mat1::DigitsToInt(TypManag)) : nullptr;
    if (radek == nullptr) {
        mat1::BeepAndShowMessage("nenasel Radek RSH");
        return "0";
    }
    return ZnakDleRSHRadku(radek);
}

std::string TPorostniSkupina::ZnakDleRSHRadku(codelists::TDubrinRSH* radek)
{
    // Each new species item is registered in podily through NextElement and kept in polozky for
    // lookup by code and for summing.
    std::unique_ptr<codelists::TKodPlochaZASTMN> podily(new codelists::TKodPlochaZASTMN());
    std::vector<codelists::TKodPlochaZAST*> polozky;
    for (TEtaz* e : etazeVeSkupine(this)) {
        for (TDrevina* d : drevinyVEtazi(e)) {
            const std::string kod = d->GetDR_ZKR();
            codelists::TKodPlochaZAST* polozka = nullptr;
            for (auto* p : polozky)
                if (p->Kod == kod) polozka = p;
            if (polozka == nullptr) {
                polozka = new codelists::TKodPlochaZAST();
                polozka->Kod = kod;
                podily->NextElement(polozka);
                polozky.push_back(polozka);
                // A species with GEN_KLAS "D" ends the evaluation with sign "4" as soon as it is
                // first met, before any share is computed.
                if (d->GetGEN_KLAS() == "D") return "4";
            }
            // A species' area is its storey area times its share: 40 % of a 1.5 storey adds 0.6.
            // The same code in several storeys accumulates.
            polozka->Plocha += e->ETAZ_PS * d->ZAST / 100.0;
        }
    }
    double soucet = 0.0;
    for (auto* p : polozky) soucet += p->Plocha;
    for (auto* p : polozky) p->ZastPl = forest::podil(p->Plocha, soucet) * 100.0;
    // The row's share marks are cleared first, so marks left from an earlier evaluation do not
    // count.
    radek->ClearShareFlags();
    bool povolena = false;
    for (auto* p : polozky) {
        radek->MarkShare(p->Kod, p->ZastPl);
        povolena = povolena || radek->IsAllowedSpecies(p->Kod);
    }
    // Sign "1" needs all main species at 75 % and at least one allowed species. Sign "2" needs all
    // main species at 50 %, and anything else gives "3".
    if (radek->AllMainAt75() && povolena) return "1";
    if (radek->AllMainAt50()) return "2";
    return "3";
}

void TPorostniSkupina::ZapisZnakDleRSH()
{
    const std::string znak = ZnakDleRSH();
    const std::string klic = "ZnakPSKDleDubrin=";
    // The sign is stored in TxtNepis as "ZnakPSKDleDubrin=<sign>;". Without the key, it is put in
    // front of the text. With the key, only the value up to the next ';' is replaced:
    // "a;ZnakPSKDleDubrin=2;b" with sign 1 becomes "a;ZnakPSKDleDubrin=1;b".
    const std::size_t k = TxtNepis.find(klic);
    if (k == std::string::npos) {
        TxtNepis = klic + znak + ";" + TxtNepis;
        return;
    }
    const std::string hlava = TxtNepis.substr(0, k);
    std::string ocas = TxtNepis.substr(k + klic.size());
    if (const std::size_t strednik = ocas.find(';'); strednik != std::string::npos) ocas.erase(0, strednik + 1);
    TxtNepis = hlava + klic + znak + ";" + ocas;
}

}  // namespace lhp
