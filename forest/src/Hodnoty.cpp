// Value-level operations of storeys and species rows: the afforestation kind and area of a storey and their
// spreading over its afforestation rows, the spreading of a storey's stock over its species by shares, the
// tolerant harvest-code setters of the GIS harvest table, and the small derived values (descriptions, counts,
// thinning diameter, target management set).
#include <string>
#include <vector>

#include "codelists/bonita.h"
#include "codelists/ctipreh.h"
#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/numbers.h"

namespace lhp {

using namespace lhp::literals;

namespace {

std::vector<TDrevina*> drevinyEtaze(TEtaz* etaz)
{
    std::vector<TDrevina*> radky;
    for (TElement* e : etaz->DrevinaMN()->Prvky()) {
        if (auto* d = as<TDrevina>(e)) radky.push_back(d);
    }
    return radky;
}

// A per-hectare volume from a total over the storey's area; a storey without area has none.
int32_t naHektar(int32_t celkem, double plocha) { return plocha > 0.0 ? num::roundHalfEven(celkem / plocha) : 0; }

// The harvest table sends one code per matching row; a text without a non-zero number carries no code.
void kodZeSklizne(std::string& pole, const std::string& value, bool mensiVyhrava)
{
    const int32_t novy = mat1::DigitsToInt(value);
    if (novy <= 0) return;
    const int32_t stary = mat1::DigitsToInt(pole);
    if (stary <= 0 || (mensiVyhrava ? novy < stary : novy > stary)) pole = mat1::RemoveBlanks(value);
}

std::string popisZast(TEtaz* etaz)
{
    std::string t;
    for (TDrevina* d : drevinyEtaze(etaz)) t += d->GetDR_ZKR() + std::to_string(d->ZAST) + ", ";
    if (t.size() >= 2) t.resize(t.size() - 2);
    return t;
}

}  // namespace

// ---- afforestation of a storey ---------------------------------------------------------------------------------

// The storey's own kind wins when it holds a number; otherwise the rows say what is planted.
std::string TEtaz::GetZAL_DRUH()
{
    const std::vector<TElement*> radky = ZalesneniMN()->Prvky();
    if (radky.empty() || mat1::DigitsToInt(FZAL_DRUH) > 0) return FZAL_DRUH;
    return as<TZalesneni>(radky[0])->ZAL_DRUH;
}
void TEtaz::SetZAL_DRUH(const std::string& value)
{
    FZAL_DRUH = value;
    for (TElement* e : ZalesneniMN()->Prvky()) {
        auto* r = as<TZalesneni>(e);
        if (r == nullptr) continue;
        if (r->ZAL_DRUH != value) r->BylEditovan = true;
        r->ZAL_DRUH = value;
    }
}
std::string TEtaz::GetZAL_DRUH_ETAZ() { return GetZAL_DRUH(); }
double TEtaz::GetZAL_P() { return ZalesneniMN()->SoucetProperty("ZAL_P"); }
void TEtaz::SetZAL_P(double value) { ZalesneniMN()->SetPlochaZalesneni(value); }
double TEtaz::GetZAL_P_ETAZ() { return GetZAL_P(); }
double TEtaz::GetZAL_P_PIM() { return FZAL_P_PIM > 0.001 ? FZAL_P_PIM : GetZAL_P(); }

// Shares short of 100 give each row its part of the area; shares of exactly 100 let the list spread it so the
// rows add up.
void TEtaz::SetZAL_P_PIM(double value)
{
    FZAL_P_PIM = value;
    const int32_t podily = GetZastoupeniDrevinZal();
    if (podily == 0) return;
    if (podily < 100) {
        for (TElement* e : ZalesneniMN()->Prvky()) {
            auto* r = as<TZalesneni>(e);
            if (r == nullptr) continue;
            const double nova = num::roundHalfEven(value * r->ZAL_DR_P) / 100.0;
            if (!mat1::SameToDecimals(3, nova, r->ZAL_P)) r->BylEditovan = true;
            r->ZAL_P = nova;
        }
    } else if (podily == 100) {
        SetZAL_P(value);
    }
}

// ---- spreading a storey's stock over its species ---------------------------------------------------------------

int32_t TEtaz::GetEtaz_ZAS_CELKRozpocit() { return GetEtaz_ZAS_CELK(); }
void TEtaz::SetEtaz_ZAS_CELKRozpocit(int32_t value)
{
    const std::vector<TDrevina*> radky = drevinyEtaze(this);
    if (radky.empty()) return;
    for (TDrevina* d : radky) {
        d->SetDR_ZAS_CEL(num::roundHalfEven(value * d->ZAST / 100.0));
        d->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
        d->NastavBarvuProperty("DR_ZAS_HA", clInfoBk);
        d->SetDR_ZAS_HA(naHektar(d->GetDR_ZAS_CEL(), ETAZ_PS));
    }
    auto* nejvetsi = as<TDrevina>(DrevinaMN()->PrvekSMaxHodnotouProperty("ZAST"));
    if (nejvetsi == nullptr) return;
    nejvetsi->SetDR_ZAS_CEL(nejvetsi->GetDR_ZAS_CEL() - GetEtaz_ZAS_CELK() + value);
    nejvetsi->SetDR_ZAS_HA(naHektar(nejvetsi->GetDR_ZAS_CEL(), ETAZ_PS));
    if (nejvetsi->GetDR_ZAS_CEL() < 0) nejvetsi->SetDR_ZAS_CEL(0);
}

int32_t TEtaz::GetEtaz_ZAS_HARozpocit() { return GetEtaz_ZAS_HA(); }
void TEtaz::SetEtaz_ZAS_HARozpocit(int32_t value)
{
    const std::vector<TDrevina*> radky = drevinyEtaze(this);
    if (radky.empty()) return;
    for (TDrevina* d : radky) {
        d->SetDR_ZAS_HA(num::roundHalfEven(value * d->ZAST / 100.0));
        d->NastavBarvuProperty("DR_ZAS_HA", clAqua);
        d->NastavBarvuProperty("DR_ZAS_CEL", clInfoBk);
        d->SetDR_ZAS_CEL(num::roundHalfEven(d->GetDR_ZAS_HA() * ETAZ_PS));
    }
    auto* nejvetsi = as<TDrevina>(DrevinaMN()->PrvekSMaxHodnotouProperty("ZAST"));
    if (nejvetsi == nullptr) return;
    nejvetsi->SetDR_ZAS_HA(nejvetsi->GetDR_ZAS_HA() - GetEtaz_ZAS_HA() + value);
    nejvetsi->SetDR_ZAS_CEL(num::roundHalfEven(nejvetsi->GetDR_ZAS_HA() * ETAZ_PS));
    if (nejvetsi->GetDR_ZAS_HA() < 0) nejvetsi->SetDR_ZAS_HA(0);
}

// ---- harvest codes from the GIS harvest table ------------------------------------------------------------------

// Of several harvest rows the most urgent one and the most intensive method win.
void TEtaz::SetTO_NAL_P0135(const std::string& value) { kodZeSklizne(FTO_NAL, value, true); }
void TEtaz::SetTO_ZPUSOB_P0135(const std::string& value) { kodZeSklizne(FTO_ZPUSOB, value, false); }

// ---- small derived values --------------------------------------------------------------------------------------

int32_t TEtaz::GetIEtaze()
{
    TPorostniSkupina* skup = OwnerPorostniSkupina();
    if (skup == nullptr) return -1;
    const std::vector<TElement*> etaze = skup->EtazMN()->Prvky();
    for (std::size_t i = 0; i < etaze.size(); ++i) {
        if (etaze[i] == this) return static_cast<int32_t>(i);
    }
    return -1;
}

std::string TEtaz::GetDrevinaSMaxZast()
{
    if (auto* d = as<TDrevina>(DrevinaMN()->PrvekSMaxHodnotouProperty("ZAST"))) return d->GetDR_ZKR();
    if (auto* z = as<TZalesneni>(ZalesneniMN()->PrvekSMaxHodnotouProperty("ZAL_DR_P"))) return z->GetZAL_DR();
    return "xxx";
}

std::string TEtaz::GetzasahDleRUR()
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    return nebix != nullptr ? nebix->InterventionByRur(HS, VEK) : std::string("neni CiselNebix");
}

int32_t TEtaz::GetCIL_HSzHS() { return bonita::TargetHsFromHs(HS); }
int32_t TEtaz::GetCIL_HSzHS_TVL() { return HS / 10; }
std::string TEtaz::GetPopisZast() { return popisZast(this); }

// Without a current species row the site class reads 0.
std::string TEtaz::GetPopisBonVekZakmZast()
{
    auto* aktualni = as<TDrevina>(DrevinaMN()->AktualniPrvek());
    const int32_t bonA = aktualni != nullptr ? aktualni->BON_A : 0;
    return std::to_string(bonA) + " " + std::to_string(VEK) + " " + std::to_string(ZAKM) + " " + popisZast(this);
}

std::string TEtaz::GetETAZzkrPopis()
{
    std::string t = "V" + std::to_string(VEK) + "Z" + std::to_string(ZAKM) + " ";
    for (TDrevina* d : drevinyEtaze(this)) {
        t += " " + d->GetDR_ZKR() + " " + std::to_string(d->ZAST) + "%D" + std::to_string(d->TLOUSTKA) + "H" +
             std::to_string(d->VYSKA);
    }
    return t;
}

int32_t TEtaz::GetPocetPoskozeniVEtazi()
{
    int32_t pocet = 0;
    for (TDrevina* d : drevinyEtaze(this)) pocet += d->PoskozeniMN()->PocetPrvku();
    return pocet;
}

// A species row with several damage rows takes one line per damage row.
int32_t TEtaz::GetPocetRadkuDrevVcetnePoskozeni()
{
    int32_t pocet = 0;
    for (TDrevina* d : drevinyEtaze(this)) {
        const int32_t poskozeni = d->PoskozeniMN()->PocetPrvku();
        pocet += poskozeni > 1 ? poskozeni : 1;
    }
    return pocet;
}

int32_t TPorostniSkupina::GetPocetRadkuProPlanPece()
{
    int32_t pocet = 0;
    for (TElement* e : EtazMN()->Prvky()) {
        auto* etaz = as<TEtaz>(e);
        if (etaz == nullptr) continue;
        const int32_t drevin = etaz->DrevinaMN()->PocetPrvku();
        pocet += drevin == 0 ? 2 : drevin + 1;
    }
    return pocet;
}

std::string TPorostniSkupina::GetPocetCastiSlovne()
{
    if (PocetCasti <= 1) return {};
    return std::to_string(PocetCasti) + (PocetCasti <= 4 ? std::string(" části."_cz) : std::string(" částí."_cz));
}
void TPorostniSkupina::SetPocetCastiSlovne(const std::string& value) { (void)value; }

// The mean diameter of the thinned trees grows with the thinned share of the stock.
int32_t TDrevina::GetPrumerTloustTV()
{
    const int32_t zasoba = GetDR_ZAS_CEL();
    const int32_t tv = GetDR_TV();
    if (zasoba == 0 || tv == 0) return 0;
    return num::roundHalfEven((static_cast<double>(tv) / zasoba * 0.3 + 0.7) * TLOUSTKA);
}

bool TDrevina::GetMamodrouBarvuVZasobach()
{
    for (const char* p : {"ZAST", "DR_ZAS_CEL", "DR_ZAS_HA", "POCET_KMENU", "VYCETNI_ZAKLADNA"}) {
        if (ELesObec::JeModraBarva(BarvaProperty(p))) return true;
    }
    return false;
}

// The thinning counterpart: a typed thinning volume, percentage or per-hectare thinning.
bool TDrevina::GetMamodrouBarvuVProbirkach()
{
    for (const char* p : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"}) {
        if (ELesObec::JeModraBarva(BarvaProperty(p))) return true;
    }
    return false;
}

}  // namespace lhp

namespace lhp {

// ---- decree thinning percentage of a species row ---------------------------------------------------------------

int32_t TDrevina::GetSpocteneN_ProcentoTV()
{
    TEtaz* etaz = OwnerEtaz();
    TPorostniSkupina* skup = etaz != nullptr ? etaz->OwnerPorostniSkupina() : nullptr;
    const std::string lt = skup != nullptr ? skup->LT : std::string();
    const char kategorie = lt.size() >= 2 ? lt[1] : ' ';
    return ctipreh::ThinningPercent(orezanyKod(), etaz != nullptr ? etaz->ZAKM : 0, etaz != nullptr ? etaz->VEK : 0,
                                    forest::switches().ZasetrovatHodnotnePrimesy, kategorie, BON_A, 100 - ZAST, ZAST);
}
int32_t TDrevina::GetSpocteneN_ObjemHaTV()
{
    return num::roundHalfEven(static_cast<double>(num::mulInt32(GetSpocteneN_ProcentoTV(), GetDR_ZAS_HA())) / 100.0);
}
int32_t TDrevina::GetSpocteneDR_TV()
{
    return num::roundHalfEven(static_cast<double>(num::mulInt32(GetSpocteneN_ProcentoTV(), GetDR_ZAS_CEL())) / 100.0);
}
int32_t TDrevina::GetPrumerTloustTVzeSpoctenehoProcentaTV()
{
    const int32_t procento = GetSpocteneN_ProcentoTV();
    if (GetDR_ZAS_CEL() == 0 || procento == 0) return 0;
    return num::roundHalfEven((procento / 100.0 * 0.3 + 0.7) * TLOUSTKA);
}

}  // namespace lhp

// ---- afforestation shares and areas made to add up -------------------------------------------------------------

namespace lhp {

namespace {

std::vector<TZalesneni*> radkyZalesneni(TEtaz* etaz)
{
    std::vector<TZalesneni*> radky;
    for (TElement* e : etaz->ZalesneniMN()->Prvky()) {
        if (auto* z = as<TZalesneni>(e)) radky.push_back(z);
    }
    return radky;
}

// The first of equal maxima, as the planner reads the rows top down.
template <class V> TZalesneni* nejvetsiZalesneni(const std::vector<TZalesneni*>& radky, V TZalesneni::*pole)
{
    TZalesneni* nej = nullptr;
    for (TZalesneni* z : radky) {
        if (nej == nullptr || z->*pole > nej->*pole) nej = z;
    }
    return nej;
}

} // namespace

void TEtaz::UpravProcentaZalesneni()
{
    const std::vector<TZalesneni*> radky = radkyZalesneni(this);
    if (radky.empty()) return;
    double plocha = 0.0;
    int32_t podily = 0;
    for (TZalesneni* z : radky) {
        plocha += z->ZAL_P;
        podily += z->ZAL_DR_P;
    }
    if (!mat1::SameToDecimals(3, plocha, GetZAL_P_PIM())) return;
    TZalesneni* nej = nejvetsiZalesneni(radky, &TZalesneni::ZAL_DR_P);
    nej->ZAL_DR_P += 100 - podily;
    nej->BylEditovan = true;
}

void TEtaz::UpravPlochyZalesneni()
{
    const std::vector<TZalesneni*> radky = radkyZalesneni(this);
    if (radky.empty()) return;
    double plocha = 0.0;
    int32_t podily = 0;
    for (TZalesneni* z : radky) {
        plocha += z->ZAL_P;
        podily += z->ZAL_DR_P;
    }
    const double pim = GetZAL_P_PIM();
    if (podily != 100 || mat1::SameToDecimals(3, plocha, pim)) return;
    TZalesneni* nej = nejvetsiZalesneni(radky, &TZalesneni::ZAL_P);
    nej->ZAL_P = pim - plocha + nej->ZAL_P;
    nej->BylEditovan = true;
}

// ---- cancelling planned interventions --------------------------------------------------------------------------

void TEtaz::ZrusPror()
{
    PRO_P = 0.0;
    PRO_NAL.clear();
    PRO_POC = 0;
    for (const char* m : {"PRO_P", "PRO_POC", "PRO_NAL"}) NastavBarvuProperty(m, clInfoBk);
    BylEditovan = true;
}

void TEtaz::ZrusTV()
{
    TV_P = 0.0;
    TV_NAL.clear();
    TV_POC = 0;
    for (const char* m : {"TV_P_PIM", "TV_POC", "TV_NAL"}) NastavBarvuProperty(m, clInfoBk);
    for (TDrevina* d : drevinyEtaze(this)) {
        d->BylEditovan = true;
        d->SetDR_TV(0);
        d->N_ProcentoTV = 0;
        d->SetN_ObjemHaTV(0);
        for (const char* m : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV"}) d->NastavBarvuProperty(m, clInfoBk);
    }
    BylEditovan = true;
}

void TEtaz::ZrusTO()
{
    TO_P = 0.0;
    FTO_NAL.clear();
    FTO_DUVOD.clear();
    FTO_ZPUSOB.clear();
    // The reason's mark stays: the planner may still want to see why a felling had been planned.
    for (const char* m : {"TO_P_PIM", "TO_ZPUSOB", "TO_NAL"}) NastavBarvuProperty(m, clInfoBk);
    for (TDrevina* d : drevinyEtaze(this)) {
        if (d->GetDR_TO() != 0) d->BylEditovan = true;
        d->SetDR_TO(0);
        d->NastavBarvuProperty("DR_TO", clInfoBk);
    }
    BylEditovan = true;
}

void TEtaz::ZrusZalesneni()
{
    // Last first, each through the deletion rule, so a stored storey's rows wait for the writer to delete them.
    for (;;) {
        const std::vector<TZalesneni*> radky = radkyZalesneni(this);
        if (radky.empty()) break;
        const std::size_t pred = radky.size();
        SmazZalesneni(radky.back());
        if (radkyZalesneni(this).size() >= pred) break;  // a row the rule keeps would loop for ever
    }
    SetZAL_P_PIM(0.0);
    SetZAL_DRUH("-");
    for (const char* m : {"ZAL_P_PIM", "ZAL_DRUH"}) NastavBarvuProperty(m, clInfoBk);
    BylEditovan = true;
}

void TEtaz::PrepocitejDR_TO()
{
    for (TDrevina* d : drevinyEtaze(this)) {
        if (ELesObec::JeVypoctenaBarva(d->BarvaProperty("DR_TO"))) {
            const double zasobaHa = d->GetDR_ZAS_HA();
            d->SetDR_TO(num::roundHalfEven(zasobaHa * TO_P + zasobaHa * TBH_P * ProcentoTBH / 100.0));
        }
        d->BylEditovan = true;
    }
}

} // namespace lhp
