// Values computed on reading from the rows below an element or from its own fields: subtree totals, stand and
// forest-land areas, the reduced areas and stocking of storeys and species rows, and the exchange texts of plot
// areas. Every value of a row is read through its published getter, so with ObjemyBezKury on the volumes add up
// as the user sees them.
#include <cstdio>
#include <string>

#include "codelists/bonita.h"
#include "codelists/lescisel.h"
#include "codelists/mat1.h"
#include "codelists/vrattab.h"
#include "codelists_model/Context.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"

namespace lhp {

using namespace lhp::literals;

namespace {

double naSetiny(double value) { return static_cast<double>(num::roundHalfEven64(value * 100.0)) / 100.0; }

// printf-style fixed text with a decimal point whatever the system's separator.
std::string sTeckou(double value, int decimals) { return num::formatFixed(value, 0, decimals, '.'); }

double zTextu(const std::string& value) { return U_string::StrToFloatAny(mat1::RemoveBlanks(value)); }

// Stand groups of every list of a stand and of composite elements met there. A deleted group is no longer part of
// its stand, though its row waits in a list of the stand for the next save to delete it.
double plochaSkupin(TOwnerEntity* owner, bool vymera, double soucet)
{
    auto* porost = as<TPorost>(owner);
    for (int32_t i = 0; i < owner->Count(); ++i) {
        auto* seznam = as<TLesniMnozina>(owner->GetElement(i));
        if (seznam == nullptr || (porost && porost->JeSeznamSmazanych(seznam))) continue;
        for (TElement* e : seznam->Prvky()) {
            if (auto* skup = as<TPorostniSkupina>(e)) {
                soucet = naSetiny(soucet) + (vymera ? skup->Vymera : skup->GetPlocha());
            } else if (auto* slozeny = as<TLesniSlozenyPrvek>(e)) {
                soucet = plochaSkupin(slozeny, vymera, soucet);
            }
        }
    }
    return soucet;
}

// Forest land: stand groups, non-forest and other-land plots; other-area plots do not count.
double plochaPUPFLPrvku(TElement* e, bool vymera)
{
    if (as<TPorostniSkupina>(e) != nullptr || as<TBezlesi>(e) != nullptr || as<TJinyPozemek>(e) != nullptr) {
        auto* plosny = as<TLesniPlosnyPrvek>(e);
        return vymera ? plosny->Vymera : plosny->GetPlocha();
    }
    if (auto* slozeny = as<TLesniSlozenyPrvek>(e)) {
        return vymera ? slozeny->GetVymeraPUPFL() : slozeny->GetPlochaPUPFL();
    }
    return 0.0;
}

double plochaPUPFL(TLesniSlozenyPrvek* owner, bool vymera)
{
    double soucet = 0.0;
    for (int32_t i = 0; i < owner->Count(); ++i) {
        TElement* child = owner->GetElement(i);
        if (auto* seznam = as<TLesniMnozina>(child)) {
            for (TElement* e : seznam->Prvky()) soucet += plochaPUPFLPrvku(e, vymera);
        } else {
            soucet += plochaPUPFLPrvku(child, vymera);
        }
    }
    return soucet;
}

}  // namespace

// ---- subtree totals --------------------------------------------------------------------------------------------

int32_t TLesniPrvek::GetTezbyCelkem() { return SumaPodleProperty("Etaz_TO") + SumaPodleProperty("Etaz_TV"); }
int32_t TLesniPrvek::GetTezbyVychovne() { return SumaPodleProperty("Etaz_TV"); }
int32_t TLesniPrvek::GetZasobaCelkem() { return SumaPodleProperty("Etaz_ZAS_CELK"); }
int32_t TLesniPrvek::GetHektarovaZasobaCelkem() { return SumaPodleProperty("Etaz_ZAS_HA"); }
int32_t TLesniPrvek::GetSouseCelkem() { return SumaPodleProperty("Etaz_OBJ_SOUS"); }
std::string TLesniPrvek::GetCisla_Tel() { return RetezecPodleProperty("CISLO_TEL", ", "); }
int32_t TLesniPrvek::GetPOCET_KMENUCelkem() { return SumaPodleProperty("Etaz_POCET_KMENU"); }
int32_t TLesniPrvek::GetVYCETNI_ZAKLADNACelkem() { return SumaPodleProperty("Etaz_VYCETNI_ZAKLADNA"); }
int32_t TLesniPrvek::GetTVybCelkem() { return SumaPodleProperty("Etaz_TVyb"); }
int32_t TLesniPrvek::GetTL8_16Celkem() { return SumaPodleProperty("Etaz_TL8_16"); }
int32_t TLesniPrvek::GetTL16_24Celkem() { return SumaPodleProperty("Etaz_TL16_24"); }
int32_t TLesniPrvek::GetTL24_36Celkem() { return SumaPodleProperty("Etaz_TL24_36"); }
int32_t TLesniPrvek::GetTL36_52Celkem() { return SumaPodleProperty("Etaz_TL36_52"); }
int32_t TLesniPrvek::GetTL52_72Celkem() { return SumaPodleProperty("Etaz_TL52_72"); }
int32_t TLesniPrvek::GetTL72_plusCelkem() { return SumaPodleProperty("Etaz_TL72_plus"); }

// ---- areas -----------------------------------------------------------------------------------------------------

double TLesniSlozenyPrvek::GetPlochaPUPFL() { return plochaPUPFL(this, false); }
double TLesniSlozenyPrvek::GetVymeraPUPFL() { return plochaPUPFL(this, true); }

double TPorost::GetPOR_P() { return plochaSkupin(this, false, 0.0); }
double TPorost::GetPOR_V() { return plochaSkupin(this, true, 0.0); }

int32_t TPorost::GetPocetKatastruZeSkupin()
{
    TFPole* pole = FPole();
    int32_t pouzito = 0;
    for (TElement* e : PorostniSkupinaMN()->Prvky()) {
        auto* skup = as<TPorostniSkupina>(e);
        if (skup == nullptr) continue;
        const std::string ku = std::to_string(skup->GetKU_KOD());
        int32_t radek = 1;
        while (radek <= pouzito && pole->Radek(radek)->Klasifikator() != ku) ++radek;
        TRadekPole* r = pole->Radek(radek);
        if (radek > pouzito) {
            pouzito = radek;
            r->SetKlasifikator(ku);
            r->ProPlocha = skup->GetPlocha();
        } else {
            r->ProPlocha += skup->GetPlocha();
        }
    }
    return pouzito;
}

// Exchange texts of plot areas: a point as the separator whatever the system's; written blanks are dropped.
std::string TLesniPlosnyPrvek::plochaXml() { return sTeckou(naSetiny(PouzivatPlochuJakoVymeru ? Vymera : FPlocha), 2); }
std::string TLesniPlosnyPrvek::plocha0Xml() { return sTeckou(naSetiny(Plocha0), 4); }
std::string TLesniPlosnyPrvek::vymeraXml() { return sTeckou(naSetiny(Vymera), 4); }
void TLesniPlosnyPrvek::zapisPlochuXml(const std::string& value) { FPlocha = zTextu(value); }
void TLesniPlosnyPrvek::zapisPlochu0Xml(const std::string& value) { Plocha0 = zTextu(value); }
void TLesniPlosnyPrvek::zapisVymeruXml(const std::string& value) { Vymera = zTextu(value); }

#define LHP_AREA_XML(C, P, P0, V)                                                                                 \
    std::string C::Get##P() { return plochaXml(); }                                                              \
    void C::Set##P(const std::string& value) { zapisPlochuXml(value); }                                          \
    std::string C::Get##P0() { return plocha0Xml(); }                                                            \
    void C::Set##P0(const std::string& value) { zapisPlochu0Xml(value); }                                        \
    std::string C::Get##V() { return vymeraXml(); }                                                              \
    void C::Set##V(const std::string& value) { zapisVymeruXml(value); }
LHP_AREA_XML(TPorostniSkupina, PSK_P_XML, PSK_P0_XML, PSK_V_XML)
LHP_AREA_XML(TBezlesi, BZL_P_XML, BZL_P0_XML, BZL_V_XML)
LHP_AREA_XML(TJinyPozemek, JP_P_XML, JP_P0_XML, JP_V_XML)
LHP_AREA_XML(TOstatni, OST_P_XML, OST_P0_XML, OST_V_XML)
LHP_AREA_XML(TOstatni, OP_P_XML, OP_P0_XML, OP_V_XML)
#undef LHP_AREA_XML

// ---- storeys ---------------------------------------------------------------------------------------------------

int32_t TEtaz::GetEtaz_OBJ_SOUS() { return num::roundHalfEven(DrevinaMN()->SoucetProperty("OBJ_SOUS")); }
int32_t TEtaz::GetEtazZAS_CELzeZASTaZAKM()
{
    return num::roundHalfEven(DrevinaMN()->SoucetProperty("DR_ZAS_CELzeZASTaZAKM"));
}
double TEtaz::GetRedukovanaPlochaT0() { return DrevinaMN()->SoucetProperty("RedukovanaPlochaDrevT0"); }
double TEtaz::GetRedukovanaPlochaEtDleZasoby() { return DrevinaMN()->SoucetProperty("RedukovanaPlochaDrDleZasoby"); }
double TEtaz::GetPocitaneZakmeneniFlo()
{
    if (ETAZ_PS < 0.005) return 0.0;
    return GetRedukovanaPlochaEtDleZasoby() / ETAZ_PS * 10.0;
}
int32_t TEtaz::GetPocitaneZakmeneniInt() { return num::roundHalfEven(GetPocitaneZakmeneniFlo()); }
int32_t TEtaz::GetPROC_HS() { return vrattab::RegenFellingPercent(VEK, OBMYTI, OBN_DOBA); }

// ---- species rows ----------------------------------------------------------------------------------------------

// The reduced areas compare stored (with-bark) volumes with each other, so the display switch is off meanwhile.
double TDrevina::GetRedukovanaPlochaDrDleZasoby()
{
    return redukovanaPlochaDleZasoby(FZAS_TAB_HA <= 0.1 ? OwnerEtaz() : nullptr);
}
double TDrevina::redukovanaPlochaDleZasoby(const TEtaz* etaz)
{
    // The stored fields are the with-bark volumes, whatever the switch shows.
    if (FZAS_TAB_HA <= 0.1) return etaz != nullptr ? etaz->ETAZ_PP * ZAST / 100.0 : 0.0;
    return static_cast<double>(FDR_ZAS_CEL) / FZAS_TAB_HA;
}

double TDrevina::GetRedukovanaPlochaDrevT0()
{
    forest::BarkSwitchOff bezPrepinace;
    if (GetZAS_TAB_HA() <= 0.1) return 0.0;
    return static_cast<double>(GetDR_TO()) / GetZAS_TAB_HA();
}

int32_t TDrevina::GetZastoupenizRedukPl()
{
    TEtaz* etaz = OwnerEtaz();
    const double d = etaz != nullptr ? etaz->ZAKM * etaz->ETAZ_PS / 10.0 : 0.0;
    if (d <= 0.0001) return 0;
    return num::roundHalfEven(GetRedukovanaPlochaDrDleZasoby() * 100.0 / d);
}

int32_t TDrevina::GetDR_ZAS_CELzeZASTaZAKM()
{
    TEtaz* etaz = OwnerEtaz();
    if (etaz == nullptr) return 0;
    return num::roundHalfEven(GetZAS_TAB_HA() * (ZAST / 100.0) * (etaz->ZAKM / 10.0) * etaz->ETAZ_PS);
}

int32_t TDrevina::GetSpocteneDR_TO()
{
    TEtaz* etaz = OwnerEtaz();
    if (etaz == nullptr) return 0;
    return num::roundHalfEven(etaz->GetPROC_HS() * GetDR_ZAS_CEL() / 100.0);
}

int32_t TDrevina::GetVypoctenaTabulkovaZasoba()
{
    double v = 0, v1 = 0, g = 0, s = 0;
    vrattab::TableVolumes(orezanyKod(), TLOUSTKA, VYSKA, v, v1, g, s);
    return num::roundHalfEven(s);
}

double TDrevina::GetHMOT_vratTab1()
{
    double v = 0, v1 = 0, g = 0, s = 0;
    vrattab::TableVolumes(orezanyKod(), TLOUSTKA, VYSKA, v, v1, g, s);
    return v;
}

// The salvage volume is kept as a share of the row's stock.
int32_t TDrevina::GetOBJ_SOUS() { return num::roundHalfEven(GetDR_ZAS_CEL() * PROC_SOUS / 100.0); }
void TDrevina::SetOBJ_SOUS(int32_t value)
{
    const int32_t zasoba = GetDR_ZAS_CEL();
    PROC_SOUS = zasoba == 0 ? 0 : num::roundHalfEven(static_cast<double>(value) / zasoba * 100.0);
}

// A stored "01" is the two-digit form of "0/1"; the getter also cleans the stored text of blanks.
std::string TDrevina::GetIMISE()
{
    FIMISE = mat1::RemoveBlanks(FIMISE);
    if (FIMISE == "01") return "0/1";
    if (FIMISE.empty()) return "0";
    return FIMISE;
}
void TDrevina::SetIMISE(const std::string& value) { FIMISE = mat1::RemoveBlanks(value) == "0/1" ? "01" : value; }

// A value 1-9 is a relative site class; anything else is the absolute site index itself.
void TDrevina::SetBON_A(int32_t value)
{
    if (value >= 1 && value <= 9) {
        SetBON_RVyhl(value);
    } else {
        BON_A = value;
    }
}

void TDrevina::SetBON_RVyhl(int32_t value)
{
    const std::string kod = orezanyKod();
    if (value < 0 || value > 9 || kod.size() >= 5) {
        BON_A = 0;
        return;
    }
    const double bonA = bonita::AbsoluteSiteIndex(bonita::SpeciesGroupOfCode(kod), value);
    BON_A = bonA >= 0.0 && bonA < 1.0e6 ? num::roundHalfEven(bonA) : 0;
}

int32_t TDrevina::GetBON_RVyhl()
{
    const std::string kod = orezanyKod();
    const uint8_t skupina = bonita::SpeciesGroupOfCode(kod);
    if (skupina >= 13 || BON_A < 10 || BON_A > 50 || kod.size() >= 5) return 0;
    return num::roundHalfEven(bonita::RelativeSiteClass(skupina, BON_A));
}

// Absolute site classes are even; each species group has its own range, and the groups without a table accept
// only "none" (0).
bool TDrevina::BON_AvPoradku()
{
    static constexpr int32_t kNejnizsi[13] = {14, 12, 14, 18, 12, 16, 18, 12, 16, 16, 10, 10, 26};
    static constexpr int32_t kNejvyssi[13] = {38, 34, 40, 40, 34, 38, 34, 30, 30, 30, 22, 24, 40};
    if (BON_A % 2 != 0) return false;
    const uint8_t skupina = bonita::SpeciesGroupOfCode(orezanyKod());
    if (skupina >= 13) return BON_A == 0;
    return BON_A >= kNejnizsi[skupina] && BON_A <= kNejvyssi[skupina];
}

// The relative class of the table; the value a reader writes is kept apart and never read back here.
void TDrevina::SetBON_R(int32_t value) { FBON_R = value; }
int32_t TDrevina::GetBON_R()
{
    TEtaz* etaz = OwnerEtaz();
    return Lescisel::RelativeSiteClassTab(orezanyKod(), etaz != nullptr ? etaz->VEK : 0, BON_A);
}

// ---- damage rows -----------------------------------------------------------------------------------------------

int32_t TPoskozeni::GetPOSKOZ_R10()
{
    const int32_t r10 = num::roundHalfEven(POSKOZ_R / 10.0);
    return r10 == 0 ? 1 : r10;
}
void TPoskozeni::SetPOSKOZ_R10(int32_t value) { POSKOZ_R = value * 10; }

// ---- afforestation rows ----------------------------------------------------------------------------------------

double TZalesneniMN::GetPlochaZalesneni() { return SoucetProperty("ZAL_P"); }

// Each row takes its share of the area; the row of the largest share absorbs the rounding so the rows add up.
void TZalesneniMN::SetPlochaZalesneni(double value)
{
    const double plocha = naSetiny(value);
    TZalesneni* nejvetsi = nullptr;
    double soucet = 0.0;
    for (TElement* e : Prvky()) {
        auto* r = as<TZalesneni>(e);
        if (r == nullptr) continue;
        const double nova = num::roundHalfEven(plocha * r->ZAL_DR_P) / 100.0;
        if (!mat1::SameToDecimals(3, nova, r->ZAL_P)) r->BylEditovan = true;
        r->ZAL_P = nova;
        soucet += nova;
        if (nejvetsi == nullptr || r->ZAL_DR_P > nejvetsi->ZAL_DR_P) nejvetsi = r;
    }
    if (nejvetsi != nullptr) nejvetsi->ZAL_P = plocha + nejvetsi->ZAL_P - soucet;
}

}  // namespace lhp

namespace lhp {

// ---- mean stem volume ------------------------------------------------------------------------------------------

// From the species' volume table at the storey's age; shown without bark under the switch.
double TDrevina::GetHMOT()
{
    TEtaz* etaz = OwnerEtaz();
    int status = 0;
    const std::string kod = orezanyKod();
    const double objem = codelists::context().ult().UltVolume(kod, etaz != nullptr ? etaz->VEK : 0, status,
                                                              TLOUSTKA, VYSKA);
    const double hmot = naSetiny(objem);
    return forest::switches().ObjemyBezKury ? Lescisel::WithoutBark(kod, hmot) : hmot;
}
std::string TDrevina::GetHMOT_XML() { return sTeckou(GetHMOT(), 2); }

// ---- area quality of a plot ------------------------------------------------------------------------------------

// The quality code tells which stored area counts: the mapped one above 1, else the measured one.
void TLesniPlosnyPrvek::prepocitejPlochu(int32_t kvalita)
{
    KVAL_P = kvalita;
    StaraPlocha = GetPlocha();
    FPlocha = mat1::RoundToPow10(-2, KVAL_P > 1 ? Plocha0 : Vymera);
}
void TBezlesi::SetBZL_KVAL_Vypocet(int32_t value) { prepocitejPlochu(value); }
void TJinyPozemek::SetJP_KVAL_Vypocet(int32_t value) { prepocitejPlochu(value); }
void TOstatni::SetOST_KVAL_Vypocet(int32_t value) { prepocitejPlochu(value); }

// The second use of a non-forest plot's field is an export alias; what is written there is dropped.
void TBezlesi::SetBZL_VYUZ1(const std::string& value) { (void)value; }

void TZalesneni::SetZAL_P(double value) { ZAL_P = value; }

}  // namespace lhp

namespace lhp {

// ---- stock of a species row from the yield tables and by its entry method --------------------------------------

namespace {

double skalovanaZasoba(std::string_view kod, int32_t tloustka, int32_t vyska)
{
    double v = 0, v1 = 0, g = 0, s = 0;
    vrattab::TableVolumes(kod, tloustka, vyska, v, v1, g, s);
    return s;
}

}  // namespace

double TDrevina::zasobaHaZTabulek() { return zasobaHaZTabulek(OwnerEtaz(), kodBezMezer()); }
double TDrevina::zasobaHaZTabulek(const TEtaz* etaz, std::string_view kod)
{
    const int32_t zakm = etaz != nullptr ? etaz->ZAKM : 0;
    return zakm / 10.0 * (ZAST / 100.0 * skalovanaZasoba(kod, TLOUSTKA, VYSKA));
}
int32_t TDrevina::GetVypoctenaDR_ZAS_HAzTabulek() { return num::roundHalfEven(zasobaHaZTabulek()); }
int32_t TDrevina::GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS()
{
    TEtaz* etaz = OwnerEtaz();
    return num::roundHalfEven((etaz != nullptr ? etaz->ETAZ_PS : 0.0) * zasobaHaZTabulek(etaz, kodBezMezer()));
}

// The stock as its stored entry method says it was entered; an unknown method falls back to the tables.
int32_t TDrevina::GetKontrolniDR_ZAS_HADleETAZ_PS()
{
    const std::string zp = mat1::RemoveBlanks(ZPZADZAS);
    try {
        if (zp.empty() || zp == "0") return GetVypoctenaDR_ZAS_HAzTabulek();
        if (zp == "1" || zp == "4" || zp == "6") return GetDR_ZAS_HA();
        if (zp == "2" || zp == "3") {
            TEtaz* etaz = OwnerEtaz();
            return num::roundHalfEven(GetDR_ZAS_CEL() / (etaz != nullptr ? etaz->ETAZ_PS : 0.0));
        }
    } catch (const std::exception&) {
    }
    notifier().showMessage(MessageKind::Warning,
                           GetCeleOznaceni() + std::string("Chybný zp.zad.zas.-Počítám DR_ZAS_HA z tabulek."_cz));
    return GetVypoctenaDR_ZAS_HAzTabulek();
}
int32_t TDrevina::GetKontrolniDR_ZAS_CEL()
{
    const std::string zp = mat1::RemoveBlanks(ZPZADZAS);
    try {
        if (zp.empty() || zp == "0") return GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
        if (zp == "1" || zp == "4") {
            TEtaz* etaz = OwnerEtaz();
            return num::roundHalfEven((etaz != nullptr ? etaz->ETAZ_PS : 0.0) * GetDR_ZAS_HA());
        }
        if (zp == "2" || zp == "3") return GetDR_ZAS_CEL();
    } catch (const std::exception&) {
    }
    notifier().showMessage(MessageKind::Warning,
                           GetCeleOznaceni() + std::string("Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek."_cz));
    return GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
}

// Stems from the stored (with-bark) stock and the table's tree volume.
int32_t TDrevina::GetPOCET_KMENUVypocteny() { return pocetKmenuVypocteny(kodBezMezer()); }
int32_t TDrevina::pocetKmenuVypocteny(std::string_view kod)
{
    double v = 0, v1 = 0, g = 0, s = 0;
    vrattab::TableVolumes(kod, TLOUSTKA, VYSKA, v, v1, g, s);
    if (v <= 0.0001) return 0;
    return num::roundHalfEven(FDR_ZAS_CEL / v);  // the stored (with-bark) stock, whatever the switch shows
}
double TDrevina::GetVYCETNI_ZAKLADNATabul() { return vrattab::TableBasalAreaHa(kodBezMezer(), TLOUSTKA, VYSKA); }

int32_t TDrevina::GetKontrolniN_ObjemHaTV()
{
    const std::string zp = mat1::RemoveBlanks(ZpZadTV);
    if (zp == "1") return num::roundHalfEven(GetDR_ZAS_HA() / 100.0 * N_ProcentoTV);
    if (zp == "3") {
        TEtaz* etaz = OwnerEtaz();
        const double tvP = etaz != nullptr ? etaz->TV_P : 0.0;
        return tvP < 0.001 ? 0 : num::roundHalfEven(GetDR_TV() / tvP);
    }
    return GetN_ObjemHaTV();
}

}  // namespace lhp
