// Interventions of storeys and stand groups: the felled-area setters with their effect on the afforestation and
// the felling volumes, the group sums of the intervention areas and the harvest-map setters, the felling
// percentage and haul code of a storey, the urgency numbers, the one-row checks of felled and thinned areas, the
// reduced area of a species row, the plot counts of a stand and the increments of species rows from the growth
// table.
#include <algorithm>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Lookups.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/numbers.h"

namespace lhp {

using namespace lhp::literals;

namespace {

double naSetinySudo(double value) { return static_cast<double>(num::roundHalfEven64(value * 100.0)) / 100.0; }

std::vector<TEtaz*> etazeSkupiny(TPorostniSkupina* skup)
{
    std::vector<TEtaz*> etaze;
    for (TElement* e : skup->EtazMN()->Prvky()) {
        if (auto* etaz = as<TEtaz>(e)) etaze.push_back(etaz);
    }
    return etaze;
}

double soucetEtazi(TPorostniSkupina* skup, double TEtaz::*pole)
{
    double soucet = 0.0;
    for (TEtaz* etaz : etazeSkupiny(skup)) soucet += etaz->*pole;
    return soucet;
}

void oznam(const std::string& text) { notifier().showMessage(MessageKind::Information, text); }

// An urgency code as a number: blanks dropped, empty is 0, anything else must be an integer.
int32_t nalehavost(const std::string& kod)
{
    const std::string t = mat1::RemoveBlanks(kod);
    if (t.empty()) return 0;
    const U_string::ValIntResult r = U_string::ValIntEx(t);
    if (!r.whole) throw EConvertError("'" + t + "' is not a valid integer value");
    return r.value;
}

bool jedinaNaRadku(TEtaz* etaz, bool TDrevina::*priznak, std::string_view konec)
{
    bool uz = false;
    for (TElement* e : etaz->DrevinaMN()->Prvky()) {
        auto* d = as<TDrevina>(e);
        if (d == nullptr || !(d->*priznak)) continue;
        if (uz) oznam(std::string("Pozor v etáži \""_cz) + etaz->GetCeleOznaceni() + "\"" + std::string(konec));
        uz = true;
    }
    return uz;
}

codelists::TCisHs* hospodarskySoubor(TEtaz* etaz)
{
    codelists::TCiselNebix* nebix = etaz->GetciselNebix();
    codelists::TCisHsMN* sady = nebix != nullptr ? nebix->CisHsMN() : nullptr;
    if (sady == nullptr) return nullptr;
    for (TElement* e : sady->Prvky()) {
        auto* hs = as<codelists::TCisHs>(e);
        if (hs != nullptr && hs->CISLO_HS == etaz->HS) {
            sady->SetAktualniPrvek(hs);
            return hs;
        }
    }
    return nullptr;
}

// Protected stands haul with care ("I"); the rest by the default ("D").
bool odvozSOhledem(TEtaz* etaz)
{
    TPorostniSkupina* skup = etaz->OwnerPorostniSkupina();
    TPorost* por = skup != nullptr ? skup->OwnerPorost() : nullptr;
    if (por != nullptr) {
        for (TElement* e : por->Kategorie1MN()->Prvky()) {
            if (mat1::RemoveBlanks(as<TKategorie1>(e)->KATEGORIE).rfind("21", 0) == 0) return true;
        }
        TLHC* lhc = por->OwnerLHC();
        const bool tarbin = lhc != nullptr && lhc->VerzeProTarbin;
        for (TElement* e : por->ZvlStMN()->Prvky()) {
            const int32_t statut = mat1::DigitsToInt(mat1::RemoveBlanks(as<TZvlSt>(e)->ZVL_STATUT));
            if (statut == 6 || statut == 10 || statut == 11 || (statut == 2 && !tarbin)) return true;
        }
    }
    if (skup != nullptr) {
        for (TElement* e : skup->GetNPR_KODmn()->Prvky()) {
            if (as<TNasobny_LongInt>(e)->CISLO_LongInt != 0) return true;
        }
        if (skup->PR_KOD > 0 || skup->CHKO_Z_KOD == 1 || skup->NP_Z_KOD == 1) return true;
    }
    return false;
}

}  // namespace

// ---- felled and afforested areas of a storey -------------------------------------------------------------------

// A new felled area carries the afforestation planned on it and the computed felling volumes along.
void TEtaz::SetTO_P_PIM(double value)
{
    if (value == TO_P) return;
    const double predchozi = TO_P;
    TZalesneniMN* zal = ZalesneniMN();
    if (mat1::RemoveBlanks(GetZAL_DRUH()) == "3" && ELesObec::JeVypoctenaBarva(BarvaProperty("ZAL_P_PIM"))) {
        const double plochaZal = zal->GetPlochaZalesneni();
        if (plochaZal > 0.004) {
            zal->SetPlochaZalesneni(predchozi <= 0.004 ? value : naSetinySudo(value * (plochaZal / predchozi)));
        }
        SetZAL_P_PIM(zal->GetPlochaZalesneni());
    }
    TPorostniSkupina* skup = OwnerPorostniSkupina();
    const double plocha = skup != nullptr ? skup->GetPlocha() : 0.0;
    for (TElement* e : DrevinaMN()->Prvky()) {
        auto* d = as<TDrevina>(e);
        if (d == nullptr || !ELesObec::JeVypoctenaBarva(d->BarvaProperty("DR_TO"))) continue;
        if (mat1::SameToDecimals(3, plocha, value)) {
            d->SetDR_TO(d->GetDR_ZAS_CEL());
        } else {
            const double ha = d->GetDR_ZAS_HA();
            d->SetDR_TO(num::roundHalfEven(ha * value + ha * TBH_P * ProcentoTBH / 100.0));
        }
        if (d->GetDR_ZAS_CEL() < d->GetDR_TO() && value < plocha + 0.01) d->SetDR_TO(d->GetDR_ZAS_CEL());
        d->BylEditovan = true;
    }
    TO_P = value;
}

void TEtaz::SetTO_P_ZAL(double value)
{
    TZalesneniMN* zal = ZalesneniMN();
    if (mat1::SameToDecimals(3, zal->GetPlochaZalesneni(), TO_P)) zal->SetPlochaZalesneni(value);
    TO_P = value;
}

// ---- felling percentage, haul code, urgencies, one-row checks --------------------------------------------------

int32_t TEtaz::GetM_TEZ_PROC() { return FM_TEZ_PROC == -1 ? GetPROC_HS() : FM_TEZ_PROC; }
void TEtaz::SetM_TEZ_PROC(int32_t value) { FM_TEZ_PROC = value; }

// The stored code is kept for the writers; what reads back is derived.
std::string TEtaz::GetODVOZ_TEZ()
{
    if (forest::switches().ODVOZ_TEZzHS) return GetODVOZ_TEZzHS();
    return odvozSOhledem(this) ? "I" : "D";
}
void TEtaz::SetODVOZ_TEZ(const std::string& value) { FODVOZ_TEZ = value; }
std::string TEtaz::GetODVOZ_TEZzHS()
{
    codelists::TCisHs* hs = hospodarskySoubor(this);
    return hs != nullptr ? hs->ODVOZ_TEZ : std::string("D");
}

int32_t TEtaz::GetPRO_NALi() { return nalehavost(PRO_NAL); }
int32_t TEtaz::GetTV_NALi() { return nalehavost(TV_NAL); }
bool TEtaz::GetExistujeJedinaProTO_P()
{
    return jedinaNaRadku(this, &TDrevina::JedinaProTO_P, " je TO_P zapsána u dvou dřevin"_cz);
}
bool TEtaz::GetExistujeJedinaProTV_P()
{
    return jedinaNaRadku(this, &TDrevina::JedinaProTV_P, " je TV_P zapsána u dvou dřevin"_cz);
}

double TDrevina::GetRedukovanaPlocha()
{
    TEtaz* etaz = OwnerEtaz();
    if (etaz == nullptr) return 0.0;
    return etaz->ZAKM / 10.0 * etaz->ETAZ_PP * ZAST / 100.0;
}

// ---- group sums and the harvest-map setters --------------------------------------------------------------------

double TPorostniSkupina::GetSkup_TO_P() { return soucetEtazi(this, &TEtaz::TO_P); }
double TPorostniSkupina::GetSkup_TV_P() { return soucetEtazi(this, &TEtaz::TV_P); }
double TPorostniSkupina::GetSkup_PRO_P() { return soucetEtazi(this, &TEtaz::PRO_P); }
double TPorostniSkupina::GetSkup_TV_PRO_P() { return GetSkup_TV_P() + GetSkup_PRO_P(); }
double TPorostniSkupina::GetSkup_PomRek_DomVyst() { return 0.0; }
int32_t TPorostniSkupina::GetCelZakmZEtazi() { return num::roundHalfEven(EtazMN()->SoucetProperty("ZAKM")); }

// Cleaning from the harvest map goes to the one storey planned for it; anything else is reported, not guessed.
// The thinned area of the harvest map goes to the one storey thinned in the plan, whose thinning volumes follow.
void TPorostniSkupina::SetSkup_TV_P(double value)
{
    if (GetSkup_TV_P() <= 0.001) {
        oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
              std::string(" neni v Pimu předmýtní těžba. Ale v těžební mapě je."_cz));
        return;
    }
    TEtaz* cil = nullptr;
    for (TEtaz* etaz : etazeSkupiny(this)) {
        if (etaz->TV_P <= 0.001) continue;
        if (cil != nullptr) {
            oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
                  std::string(" je předmýtní těžba ve více etážích. To neumím načíst."_cz));
            return;
        }
        cil = etaz;
    }
    if (cil == nullptr) return;  // thinning spread thinner than 0.001 per storey: nothing to target
    cil->TV_P = value;
    cil->PrepocitejTVDrevin();
}

void TPorostniSkupina::SetSkup_PRO_P(double value)
{
    if (GetSkup_PRO_P() <= 0.001) {
        oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
              std::string(" neni v Pimu prořezávka. Ale v těžební mapě je."_cz));
        return;
    }
    TEtaz* cil = nullptr;
    for (TEtaz* etaz : etazeSkupiny(this)) {
        if (etaz->PRO_P <= 0.001) continue;
        if (cil != nullptr) {
            oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
                  std::string(" je prořezávka ve více etážích. To neumím načíst."_cz));
            return;
        }
        cil = etaz;
    }
    if (cil != nullptr) cil->PRO_P = value;
}
void TPorostniSkupina::SetSkup_TV_PRO_P(double value)
{
    (void)value;
    oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
          std::string(" je kombinovaný zásah prořezávka - probírka. To neumím načíst."_cz));
}
void TPorostniSkupina::SetSkup_PomRek_DomVyst(double value)
{
    (void)value;
    oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
          std::string(" je pomístná rekonstrukce nebo domýcení výstavků. To neumím načíst."_cz));
}

double* TPorostniSkupina::poleZasahuP0135()
{
    switch (ZPUSOB_P0135) {
    case 1: case 31002: case 31003: case 31005: case 31020: case 31030: case 31050: case 31051: case 31052:
    case 31053: case 31054: case 31102: case 31103: case 31105: case 31107: case 31202: case 31203: case 31205:
        return &TO_P_P0135;
    case 31004: case 31014: case 31041: case 31104: case 31110:
        return &plochaP0135B_;
    case 31006: case 31106: case 31109:
        return &plochaP0135C_;
    case 31046:
        return &plochaP0135D_;
    case 31108: case 31320: case 31330: case 31350:
        return &plochaP0135E_;
    default:
        return nullptr;
    }
}
double TPorostniSkupina::GetPl_Zasahu_P0135()
{
    double* pole = poleZasahuP0135();
    return pole != nullptr ? *pole : 0.0;
}
void TPorostniSkupina::SetPl_Zasahu_P0135(double value)
{
    if (double* pole = poleZasahuP0135()) *pole = value;
}

// ---- plot counts of a stand ------------------------------------------------------------------------------------

int32_t TPorost::GetPocetSkupinBezlaJPaOst()
{
    return PorostniSkupinaMN()->PocetPrvku() + BezlesiMN()->PocetPrvku() + JinyPozemekMN()->PocetPrvku() +
           OstatniMN()->PocetPrvku();
}
int32_t TPorost::GetNejvyssiPocetzBzlJPOst()
{
    return std::max({BezlesiMN()->PocetPrvku(), JinyPozemekMN()->PocetPrvku(), OstatniMN()->PocetPrvku()});
}

}  // namespace lhp

namespace lhp {

// ---- increments of a species row -------------------------------------------------------------------------------

// The growth table's current increment at the storey's age, and the stock increment and total production per
// year at its rotation; all 0 without the code lists.
void TDrevina::prirustkyZTabulky(int32_t& bezny, int32_t& pmp, int32_t& cpp)
{
    bezny = pmp = cpp = 0;
    codelists::tciselnik* c = codelists::ciselnikOf(*this);
    const int slot = codelists::tableSlot("Tb_RustTab");
    if (c == nullptr || slot < 0) return;
    TEtaz* etaz = OwnerEtaz();
    Lescisel::GrowthTableValues(c->Table(slot), FDR_ZKR, etaz != nullptr ? etaz->VEK : 0, BON_A,
                                etaz != nullptr ? etaz->OBMYTI : 0, forest::switches().ObjemyBezKury, bezny, pmp, cpp);
}
int32_t TDrevina::GetBeznyPrirTab()
{
    int32_t bezny, pmp, cpp;
    prirustkyZTabulky(bezny, pmp, cpp);
    return bezny;
}
int32_t TDrevina::GetPMPTab()
{
    int32_t bezny, pmp, cpp;
    prirustkyZTabulky(bezny, pmp, cpp);
    return pmp;
}
int32_t TDrevina::GetCPPTab()
{
    int32_t bezny, pmp, cpp;
    prirustkyZTabulky(bezny, pmp, cpp);
    return cpp;
}

// The table values hold for full stocking; the row's reduced area scales them to the stand as it is.
int32_t TDrevina::GetBeznyPrirSkut()
{
    if (GetDR_ZAS_CEL() <= 0) return 0;
    return num::roundHalfEven(GetBeznyPrirTab() * GetRedukovanaPlocha());
}
int32_t TDrevina::GetCPPSkut() { return num::roundHalfEven(GetCPPTab() * GetRedukovanaPlocha()); }
int32_t TDrevina::GetPMPSkut() { return num::roundHalfEven(GetPMPTab() * GetRedukovanaPlocha()); }
int32_t TDrevina::GetDR_CPP() { return GetCPPSkut(); }
int32_t TDrevina::GetDR_PMP() { return GetPMPSkut(); }

// A stored increment wins over the table's; no row grows more than 999 m3 a year.
int32_t TDrevina::GetDR_CBP()
{
    const int32_t cbp = drCbp_ >= 1 ? drCbp_ : GetBeznyPrirSkut();
    if (cbp > 999) {
        notifier().showMessage(MessageKind::Warning, std::string("Ve dřevině "_cz) + GetCeleOznaceni() +
                                                         std::string(" příliš velký CBP."_cz));
        return 999;
    }
    return cbp;
}
void TDrevina::SetDR_CBP(int32_t value) { drCbp_ = value; }

}  // namespace lhp

namespace lhp {

// ---- felling volumes after a change of the felled area ---------------------------------------------------------

namespace {

bool jeModra(TObecnyLesniPrvek* e, const char* vlastnost)
{
    return ELesObec::JeModraBarva(e->BarvaProperty(vlastnost));
}

// Whether `text` with its blanks removed is the one character `znak`, without building that text.
bool jenZnakBezMezer(std::string_view text, char znak)
{
    bool nalezen = false;
    for (char c : text) {
        if (c == ' ') continue;
        if (c != znak || nalezen) return false;
        nalezen = true;
    }
    return nalezen;
}

// Methods 4 to 6 fell only part of a stand; the planner decides whether volumes are computed for them. `zpusob` is
// the storey's stored method text (TO_ZPUSOB reads "0" as none, and a method as its text without blanks).
bool smiPocitatZpusob(TEtaz* etaz, std::string_view ulozeny)
{
    forest::ForestSwitches& s = forest::switches();
    const bool nula = ulozeny == "0";
    char kod = 0;
    for (char c : {'4', '5', '6'})
        if (!nula && jenZnakBezMezer(ulozeny, c)) kod = c;
    uint8_t* stav = kod == '4' ? &s.StavDotazuZpusob4 : kod == '5' ? &s.StavDotazuZpusob5
                  : kod == '6' ? &s.StavDotazuZpusob6 : nullptr;
    if (stav == nullptr) return true;
    if (*stav == 0 || *stav == 1) {
        QuestionForm form;
        form.Caption = std::string("Dotaz na výpočet kubíků těžby ."_cz);
        form.Label1 = std::string("Etaž :"_cz) + etaz->GetCeleOznaceni();
        form.Label2 = std::string("Mají se vypočítat kubíky těžby je-li způsob těžby "_cz) + std::string(1, kod) + "?";
        form.ShowAnoVsem = true;
        form.ShowNeVsem = true;
        form.FocusAno = true;
        const QuestionAnswer a = notifier().askForm(form);
        *stav = a.Odpoved ? (a.ProVsechny ? 2 : 0) : (a.ProVsechny ? 3 : 1);
    }
    return *stav == 0 || *stav == 2;
}

}  // namespace

void TEtaz::PrepocitejTezbu() { prepocitejTezbu(OwnerPorostniSkupina()); }

void TEtaz::prepocitejTezbu(TPorostniSkupina* skup)
{
    forest::BarkSwitchOff bezPrepinace;
    if (!smiPocitatZpusob(this, FTO_ZPUSOB)) return;
    DrevinaMN();  // made where missing, whether or not there is anything to write
    const bool celaPlocha = skup != nullptr && mat1::SameToDecimals(2, skup->GetPlocha(), TO_P);
    if (!celaPlocha && !(TO_P > 0.004)) return;  // nothing to write: the rows need not be listed
    // Listed after the question above, which lets the planner act meanwhile.
    const std::vector<RadekDreviny>& radky = radkyDrevin();
    if (celaPlocha) {
        for (const RadekDreviny& r : radky)
            if (!jeModra(r.drevina, "DR_TO")) r.drevina->SetDR_TO(r.drevina->GetDR_ZAS_CEL());
    }
    if (TO_P > 0.004) {
        for (const RadekDreviny& r : radky)
            r.drevina->prepocitejDR_TO(r.etaz, r.etaz == this ? skup : nullptr);
    }
}

// A row without marks keeps its volume unless its entry method says the volume follows the area.
void TDrevina::PrepocitejDR_TO()
{
    forest::BarkSwitchOff bezPrepinace;
    prepocitejDR_TO(OwnerEtaz(), nullptr);
}

// `etaz` is the storey OwnerEtaz finds; `skupina` the group its OwnerPorostniSkupina finds, where the caller has it.
void TDrevina::prepocitejDR_TO(TEtaz* etaz, TPorostniSkupina* skupina)
{
    const TColor barva = BarvaProperty("DR_TO");
    const bool bezZnacky = barva == cl3DLight;  // no mark list or no such mark
    const bool modra = ELesObec::JeModraBarva(barva);
    if (!jenZnakBezMezer(ZpZadTO, '3') && !jenZnakBezMezer(ZpZadTO, '1') && (modra || bezZnacky)) return;
    TPorostniSkupina* skup = skupina ? skupina : etaz != nullptr ? etaz->OwnerPorostniSkupina() : nullptr;
    const double plocha = skup != nullptr ? skup->GetPlocha() : 0.0;
    if (plocha <= 0.0) return;  // a group without area gives no share
    const int32_t v = num::roundHalfEven(etaz->TO_P * (GetDR_ZAS_CEL() / plocha));
    if (v != GetDR_TO() && !modra) {
        SetDR_TO(v);
        BylEditovan = true;
    }
}

// The felled area from the harvest map goes to the storeys already felled, else to the oldest storey.
void TPorostniSkupina::SetSkup_TO_P(double value)
{
    const std::vector<TEtaz*> etaze = etazeSkupiny(this);
    if (GetSkup_TO_P() <= 0.001) {
        if (etaze.empty()) return;
        TEtaz* nejstarsi = etaze[0];
        for (TEtaz* e : etaze) {
            if (e->VEK > nejstarsi->VEK) nejstarsi = e;
        }
        nejstarsi->SetTO_P_ZAL(value);
        nejstarsi->PrepocitejTezbu();
        return;
    }
    TEtaz* cil = nullptr;
    for (TEtaz* e : etaze) {
        if (e->TO_P <= 0.001) continue;
        if (cil == nullptr) {
            cil = e;
            continue;
        }
        oznam(std::string(" Ve skupině "_cz) + GetCeleOznaceni() +
              std::string(" je mytní těžba ve více etážích. Bude načtena do všech etáží, kde je nenulová plocha TO."_cz));
        e->TO_P = value;
        e->PrepocitejTezbu();
    }
    if (cil == nullptr) return;  // felled area spread thinner than 0.001 per storey: nothing to target
    cil->SetTO_P_ZAL(value);
    cil->PrepocitejTezbu();
}

}  // namespace lhp
