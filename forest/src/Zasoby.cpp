// Recomputation of the stock forms of a species row and of a whole storey from what the planner entered, the
// thinning volumes, and the bringing of a storey's shares to 100. The arithmetic runs on the stored (with-bark)
// volumes: each entry point holds the bark switch off for its whole run.
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "forest/Aritmetika.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "forest/Znacky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The set's elements that are species rows, in one pass over the list (Prvky would copy it first).
std::vector<TDrevina*> radkyEtaze(TEtaz* etaz)
{
    std::vector<TDrevina*> radky;
    const TDrevinaMN* mnozina = etaz->DrevinaMN();
    if (const auto* items = mnozina->Items()) {
        radky.reserve(items->size());
        for (TElement* e : *items)
            if (mnozina->JePrvek(e))
                if (auto* d = as<TDrevina>(e)) radky.push_back(d);
    }
    return radky;
}

bool modra(TObecnyLesniPrvek* e, const char* vlastnost) { return ELesObec::JeModraBarva(e->BarvaProperty(vlastnost)); }

void zeZelene(TObecnyLesniPrvek* e, const char* vlastnost)
{
    if (modra(e, vlastnost)) e->NastavBarvuProperty(vlastnost, clYellow);
}

int32_t zaokrouhli(double x) { return num::roundHalfEven(x); }

bool vyberny(TEtaz* etaz)
{
    TPorostniSkupina* s = etaz->OwnerPorostniSkupina();
    TPorost* p = s ? s->OwnerPorost() : nullptr;
    return p != nullptr && p->Vyb_Les == "A";
}

// The storey's sums over its rows, taken from the rows themselves rather than through their published texts.
double redukovanaPlocha(const std::vector<TDrevina*>& radky)
{
    double s = 0.0;
    for (TDrevina* d : radky) s += d->GetRedukovanaPlochaDrDleZasoby();
    return s;
}

int32_t soucetZastoupeni(const std::vector<TDrevina*>& radky)
{
    int64_t s = 0;
    for (TDrevina* d : radky) s += d->ZAST;
    return forest::do32(s);
}

// The first row of the largest share.
TDrevina* nejvetsiZastoupeni(const std::vector<TDrevina*>& radky)
{
    TDrevina* max = nullptr;
    for (TDrevina* d : radky)
        if (max == nullptr || d->ZAST > max->ZAST) max = d;
    return max;
}

int32_t druhZadani(const std::vector<TZpZadZas>& zpusoby)
{
    bool objemem = false, podilem = false;
    for (TZpZadZas z : zpusoby) (z != TZpZadZas::dleZast && z != TZpZadZas::dleZastVolne ? objemem : podilem) = true;
    if (objemem && podilem) return 2;
    return objemem ? 1 : 0;
}

double plochaEtaze(TDrevina* d)
{
    TEtaz* etaz = d->OwnerEtaz();
    return etaz ? etaz->ETAZ_PS : 0.0;
}

} // namespace

// ---- one species row --------------------------------------------------------------------------------------------

void TDrevina::ZasobaZTloustkovychTrid()
{
    int64_t soucet = 0;
    for (int32_t v : {GetTL8_16(), GetTL16_24(), GetTL24_36(), GetTL36_52(), GetTL52_72(), GetTL72_plus()})
        soucet = forest::soucet32(soucet, v);
    SetDR_ZAS_CEL(forest::do32(soucet));
}

int32_t TDrevina::KruhovaZakladnaZTabulek()
{
    TEtaz* etaz = OwnerEtaz();
    const int32_t zakm = etaz ? etaz->ZAKM : 0;
    return zaokrouhli(GetVYCETNI_ZAKLADNATabul() * zakm / 10.0 * ZAST / 100.0);
}

int32_t TDrevina::KruhovaZakladnaZeZasoby()
{
    if (GetZAS_TAB_HA() <= 0) return 0;
    return zaokrouhli(static_cast<double>(GetDR_ZAS_HA()) / GetZAS_TAB_HA() * GetVYCETNI_ZAKLADNATabul());
}

void TDrevina::PrepocitejZasobu()
{
    forest::BarkSwitchOff bezKury;
    SetDR_ZAS_TABed(GetVypoctenaTabulkovaZasoba());
    const double plocha = plochaEtaze(this);
    switch (GetZpZadZasT()) {
    case TZpZadZas::dleZast:
    case TZpZadZas::dleZastVolne:
        SetDR_ZAS_HAed(GetVypoctenaDR_ZAS_HAzTabulek());
        SetDR_ZAS_CELed(GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
        SetPOCET_KMENUed(GetPOCET_KMENUVypocteny());
        SetVYCETNI_ZAKLADNAed(KruhovaZakladnaZTabulek());
        break;
    case TZpZadZas::dleVsHA:
        SetDR_ZAS_CELed(zaokrouhli(GetDR_ZAS_HA() * plocha));
        SetPOCET_KMENUed(GetPOCET_KMENUVypocteny());
        SetVYCETNI_ZAKLADNAed(KruhovaZakladnaZeZasoby());
        break;
    case TZpZadZas::dleVsCel:
        if (plocha > 0.00001) {
            SetDR_ZAS_HAed(zaokrouhli(GetDR_ZAS_CEL() / plocha));
            SetVYCETNI_ZAKLADNAed(KruhovaZakladnaZeZasoby());
        }
        SetPOCET_KMENUed(GetPOCET_KMENUVypocteny());
        break;
    case TZpZadZas::DleKmenu:
        SetDR_ZAS_CELed(zaokrouhli(GetHMOT() * POCET_KMENU));
        if (plocha > 0.00001) {
            SetDR_ZAS_HAed(zaokrouhli(GetDR_ZAS_CEL() / plocha));
            SetVYCETNI_ZAKLADNAed(KruhovaZakladnaZeZasoby());
        }
        break;
    case TZpZadZas::DleKrZak: {
        const double tabulkova = GetVYCETNI_ZAKLADNATabul();
        if (tabulkova > 0.0001) {
            SetDR_ZAS_HAed(zaokrouhli(VYCETNI_ZAKLADNA / tabulkova * GetZAS_TAB_HA()));
            SetDR_ZAS_CELed(zaokrouhli(GetDR_ZAS_HA() * plocha));
            SetPOCET_KMENUed(GetPOCET_KMENUVypocteny());
        }
        break;
    }
    case TZpZadZas::dleVyb_LesSedlin:
        SetDR_ZAS_HAed(plocha <= 0.00001 ? GetDR_ZAS_CEL() : zaokrouhli(GetDR_ZAS_CEL() / plocha));
        break;
    case TZpZadZas::dleNevim: break;
    }
}

void TDrevina::PrepocitejTV()
{
    forest::BarkSwitchOff bezKury;
    static const NameList znacky{"N_ObjemHaTV", "DR_TV"};
    const auto barvy = forest::barvyZnacek(*this, znacky);
    TZpZadTV zpusob = TZpZadTV::TVDleProc;
    if (ELesObec::JeModraBarva(barvy[0])) zpusob = TZpZadTV::TVDleHA;
    if (ELesObec::JeModraBarva(barvy[1])) zpusob = TZpZadTV::TVDleCEL;
    SetZpZadTVT(zpusob);
    TEtaz* etaz = OwnerEtaz();
    const double tvP = etaz ? etaz->TV_P : 0.0;
    const int32_t staryObjemHa = GetN_ObjemHaTV(), staryTV = GetDR_TV(), stareProcento = N_ProcentoTV;
    auto procentoZObjemu = [&] {
        return GetDR_ZAS_HA() <= 0 ? 0 : zaokrouhli(static_cast<double>(GetN_ObjemHaTV()) / GetDR_ZAS_HA() * 100.0);
    };
    switch (zpusob) {
    case TZpZadTV::TVDleProc:
        SetN_ObjemHaTV(zaokrouhli(num::mulInt32(GetDR_ZAS_HA(), N_ProcentoTV) / 100.0));
        SetDR_TV(zaokrouhli(GetN_ObjemHaTV() * tvP));
        if (GetDR_TV() != staryTV || GetN_ObjemHaTV() != staryObjemHa) BylEditovan = true;
        break;
    case TZpZadTV::TVDleHA:
        N_ProcentoTV = procentoZObjemu();
        SetDR_TV(zaokrouhli(GetN_ObjemHaTV() * tvP));
        if (GetDR_TV() != staryTV || N_ProcentoTV != stareProcento) BylEditovan = true;
        break;
    case TZpZadTV::TVDleCEL:
        SetN_ObjemHaTV(tvP <= 0.001 ? 0 : zaokrouhli(GetDR_TV() / tvP));
        N_ProcentoTV = procentoZObjemu();
        if (GetN_ObjemHaTV() != staryObjemHa || N_ProcentoTV != stareProcento) BylEditovan = true;
        break;
    }
}

// ---- a storey ---------------------------------------------------------------------------------------------------

void TEtaz::PrepocitejTVDrevin()
{
    forest::BarkSwitchOff bezKury;
    for (TDrevina* d : radkyEtaze(this)) d->PrepocitejTV();
}

int32_t TEtaz::DruhZadaniZasob()
{
    std::vector<TZpZadZas> zpusoby;
    for (TDrevina* d : radkyEtaze(this)) zpusoby.push_back(d->GetZpZadZasT());
    return druhZadani(zpusoby);
}

void TEtaz::NastavZpZadDleM_Z_ZASOBY()
{
    TZpZadZas zpusob;
    switch (M_Z_ZASOBY) {
    case 1: zpusob = TZpZadZas::dleVsCel; break;
    case 2:
    case 6: zpusob = TZpZadZas::dleVsHA; break;
    case 3: zpusob = TZpZadZas::DleKrZak; break;
    case 4: zpusob = TZpZadZas::dleZast; break;
    case 5: zpusob = TZpZadZas::DleKmenu; break;
    default: return;  // no method of the survey code: the rows keep theirs
    }
    for (TDrevina* d : radkyEtaze(this)) d->SetZpZadZasT(zpusob);
}

TDrevina* TEtaz::DrevinaProDorovnani()
{
    const std::vector<TDrevina*> radky = radkyEtaze(this);
    auto nejvetsi = [&](auto vyhovuje) -> TDrevina* {
        TDrevina* vysledek = nullptr;
        int32_t max = -9999999;
        for (TDrevina* d : radky)
            if (vyhovuje(d) && d->ZAST > max) {
                max = d->ZAST;
                vysledek = d;
            }
        return vysledek;
    };
    if (TDrevina* d = nejvetsi([](TDrevina* d) { return d->GetZpZadZasT() == TZpZadZas::dleZastVolne; })) return d;
    if (TDrevina* d = nejvetsi([](TDrevina* d) { return d->GetZpZadZasT() == TZpZadZas::dleZast; })) return d;
    return nejvetsi([](TDrevina*) { return true; });
}

void TEtaz::PrepocitejZasoby()
{
    forest::BarkSwitchOff bezKury;
    if (ETAZ_PS < 0.001) return;
    const std::vector<TDrevina*> radky = radkyEtaze(this);
    // Each row's method is read once (marks by name are the costly part); only the survey code may change them.
    std::vector<TZpZadZas> zpusoby;
    zpusoby.reserve(radky.size());
    for (TDrevina* d : radky) zpusoby.push_back(d->GetZpZadZasT());
    int32_t k = druhZadani(zpusoby);
    if (k == 2 && M_Z_ZASOBY != 4) {
        NastavZpZadDleM_Z_ZASOBY();
        for (std::size_t i = 0; i < radky.size(); ++i) zpusoby[i] = radky[i]->GetZpZadZasT();
        k = 1;
    }
    const bool vyb = vyberny(this);
    for (std::size_t i = 0; i < radky.size(); ++i) {
        TDrevina* d = radky[i];
        d->BylEditovan = true;
        if (vyb) {
            try {
                d->SetDR_ZAS_HA(ETAZ_PS <= 0.00001 ? d->GetDR_ZAS_CEL() : zaokrouhli(d->GetDR_ZAS_CEL() / ETAZ_PS));
            } catch (const std::exception&) {
            }
        }
        switch (zpusoby[i]) {
        case TZpZadZas::dleZast:
        case TZpZadZas::dleZastVolne:
            d->SetDR_ZAS_HA(d->GetVypoctenaDR_ZAS_HAzTabulek());
            d->SetDR_ZAS_CEL(d->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
            d->POCET_KMENU = d->GetPOCET_KMENUVypocteny();
            d->VYCETNI_ZAKLADNA = d->KruhovaZakladnaZTabulek();
            break;
        case TZpZadZas::dleVsHA:
        case TZpZadZas::dleNevim:
            d->SetDR_ZAS_CEL(zaokrouhli(d->GetDR_ZAS_HA() * ETAZ_PS));
            d->POCET_KMENU = d->GetPOCET_KMENUVypocteny();
            d->VYCETNI_ZAKLADNA = d->KruhovaZakladnaZeZasoby();
            break;
        case TZpZadZas::dleVsCel:
            d->SetDR_ZAS_HA(zaokrouhli(d->GetDR_ZAS_CEL() / ETAZ_PS));
            d->POCET_KMENU = d->GetPOCET_KMENUVypocteny();
            d->VYCETNI_ZAKLADNA = d->KruhovaZakladnaZeZasoby();
            break;
        case TZpZadZas::DleKmenu:
            d->SetDR_ZAS_CEL(zaokrouhli(d->GetHMOT() * d->POCET_KMENU));
            d->SetDR_ZAS_HA(zaokrouhli(d->GetDR_ZAS_CEL() / ETAZ_PS));
            d->VYCETNI_ZAKLADNA = d->KruhovaZakladnaZeZasoby();
            break;
        case TZpZadZas::DleKrZak: {
            const double tabulkova = d->GetVYCETNI_ZAKLADNATabul();
            d->SetDR_ZAS_HA(tabulkova > 0 ? zaokrouhli(d->VYCETNI_ZAKLADNA / tabulkova * d->GetZAS_TAB_HA()) : 0);
            d->SetDR_ZAS_CEL(zaokrouhli(d->GetDR_ZAS_HA() * ETAZ_PS));
            d->POCET_KMENU = d->GetPOCET_KMENUVypocteny();
            break;
        }
        case TZpZadZas::dleVyb_LesSedlin: break;
        }
    }

    const double s = redukovanaPlocha(radky);
    if (k == 1) {
        if (s >= 0.003) {
            ZAKM = zaokrouhli(s / ETAZ_PS * 10.0);
            for (TDrevina* d : radky) d->ZAST = zaokrouhli(d->GetRedukovanaPlochaDrDleZasoby() / s * 100.0);
        }
        if (TDrevina* d = nejvetsiZastoupeni(radky))
            d->ZAST = forest::do32(static_cast<int64_t>(d->ZAST) - soucetZastoupeni(radky) + 100);
    } else if (k == 2) {
        for (std::size_t i = 0; i < radky.size(); ++i) {
            TDrevina* d = radky[i];
            const TZpZadZas z = zpusoby[i];
            if (z == TZpZadZas::dleZast || z == TZpZadZas::dleZastVolne) continue;
            if (s <= 0.001)
                mat1::BeepAndShowMessage(std::string("V etáži "_cz) + d->GetCeleOznaceni() +
                                         std::string(" je zpusob zjištění zasob různý od 0, ale SumaZasoby =0"_cz));
            else
                d->ZAST = zaokrouhli(d->GetRedukovanaPlochaDrDleZasoby() / s * 100.0);
        }
        if (soucetZastoupeni(radky) != 100) {
            if (TDrevina* d = DrevinaProDorovnani()) {
                d->ZAST = forest::do32(static_cast<int64_t>(d->ZAST) - soucetZastoupeni(radky) + 100);
                d->SetDR_ZAS_HA(d->GetVypoctenaDR_ZAS_HAzTabulek());
                d->SetDR_ZAS_CEL(d->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
                d->POCET_KMENU = d->GetPOCET_KMENUVypocteny();
                d->VYCETNI_ZAKLADNA = d->KruhovaZakladnaZTabulek();
            }
        }
    }
    PrepocitejTVDrevin();
    PrepocitejTezbu();
}

void TEtaz::DoplnZastoupeniDo100()
{
    const std::vector<TDrevina*> radky = radkyEtaze(this);
    if (radky.empty()) return;
    if (radky.size() == 1 && mat1::RemoveBlanks(radky[0]->GetDR_ZKR()).empty()) return;
    const double s = redukovanaPlocha(radky);
    for (TDrevina* d : radky) {
        d->Volny = d->ZAST;
        if (!modra(d, "ZAST") && s > 0.00001) d->ZAST = zaokrouhli(d->GetRedukovanaPlochaDrDleZasoby() / s * 100.0);
    }
    const int32_t soucet = soucetZastoupeni(radky);
    if (soucet != 100) {
        TDrevina* d = DrevinaProDorovnani();
        const int32_t nove = forest::do32(static_cast<int64_t>(d->ZAST) - soucet + 100);
        std::string radek1;
        if (modra(d, "ZAST"))
            radek1 = std::string("U dřeviny "_cz) + d->GetDR_ZKR() +
                     std::string(" se bude měnit zastoupení, přestože byla zadána ručně."_cz);
        if (soucet - 100 > 50 || soucet - 100 < -50)
            radek1 = std::string("Součet zastoupení jednotlivých dřevin je roven "_cz) + std::to_string(soucet) +
                     std::string(", a měl by být 100"_cz);
        if (nove < 0)
            radek1 = std::string("Po přepočtu bude zastoupení dřeviny "_cz) + d->GetDR_ZKR() +
                     std::string(" záporné."_cz);
        if (!radek1.empty()) {
            QuestionForm form;
            form.Caption = std::string("Dotaz na změnu zastoupení."_cz);
            form.Label1 = radek1;
            form.Label2 = std::string("Má se zastoupení přesto změnit?"_cz);
            form.FocusAno = true;
            if (!notifier().askForm(form).Odpoved) {
                for (TDrevina* r : radky) r->ZAST = r->Volny;
                return;
            }
        }
        d->ZAST = nove;
        d->BylEditovan = true;
        zeZelene(d, "ZAST");
    }
    for (TDrevina* d : radky) {
        if (d->ZAST == d->Volny) continue;
        d->BylEditovan = true;
        zeZelene(d, "ZAST");
    }
}

} // namespace lhp
