// Recomputation of the stock forms of a species row and of a whole storey from what the planner entered, the
// thinning volumes, and the bringing of a storey's shares to 100. The arithmetic runs on the stored (with-bark)
// volumes: each entry point holds the bark switch off for its whole run.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists/vrattab.h"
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

// A storey's rows with what their computations would find by walking up from each: its storey (OwnerEtaz) and
// whether its stand is a selection forest. Walking up from every row for every value cost more than the
// arithmetic; a row that only its set owns belongs to the set's storey, as OwnerEtaz finds it, and any other row
// walks as before.
class RadkyEtaze {
public:
    // The rows of the storey's set; `vyberovyLesEtaze` tells whether the storey's own stand is a selection forest.
    RadkyEtaze(TEtaz* etaz, bool vyberovyLesEtaze) : RadkyEtaze(etaz, etaz->radkyDrevin(), vyberovyLesEtaze) {}
    // `seznam` is the storey's radkyDrevin.
    RadkyEtaze(TEtaz* etaz, const std::vector<TEtaz::RadekDreviny>& seznam, bool vyberovyLesEtaze)
    {
        if (seznam.size() > kNaZasobniku) {
            halda_.resize(seznam.size());
            radky_ = halda_.data();
        }
        // A row of another storey (held by more than one list) asks its own stand, once for a run of such rows.
        TEtaz* posledni = etaz;
        bool vyberovyLesPosledni = vyberovyLesEtaze;
        for (const TEtaz::RadekDreviny& s : seznam) {
            if (s.etaz != posledni) {
                posledni = s.etaz;
                vyberovyLesPosledni = posledni != nullptr && vyberovyLes(posledni);
            }
            Radek& r = radky_[pocet_++];
            r.d = s.drevina;
            r.etaz = s.etaz;
            r.vyberovyLes = vyberovyLesPosledni;
        }
    }
    RadkyEtaze(const RadkyEtaze&) = delete;
    RadkyEtaze& operator=(const RadkyEtaze&) = delete;

    struct Radek {
        TDrevina* d = nullptr;
        TEtaz* etaz = nullptr;
        bool vyberovyLes = false;
        TZpZadZas zpusob = TZpZadZas::dleNevim;
    };
    std::span<Radek> radky() { return {radky_, pocet_}; }

    static bool vyberovyLes(TEtaz* etaz) { return vyberovyLes(etaz->OwnerPorostniSkupina()); }
    static bool vyberovyLes(TPorostniSkupina* skupina)
    {
        TPorost* p = skupina ? skupina->OwnerPorost() : nullptr;
        return p != nullptr && p->Vyb_Les == "A";
    }

private:
    static constexpr std::size_t kNaZasobniku = 24;  // a storey has a handful of rows
    std::array<Radek, kNaZasobniku> zasobnik_;
    std::vector<Radek> halda_;
    Radek* radky_ = zasobnik_.data();
    std::size_t pocet_ = 0;
};

bool modra(TObecnyLesniPrvek* e, const char* vlastnost) { return ELesObec::JeModraBarva(e->BarvaProperty(vlastnost)); }

void zeZelene(TObecnyLesniPrvek* e, const char* vlastnost)
{
    if (modra(e, vlastnost)) e->NastavBarvuProperty(vlastnost, clYellow);
}

int32_t zaokrouhli(double x) { return num::roundHalfEven(x); }

// The storey's sums over its rows, taken from the rows themselves rather than through their published texts.
double redukovanaPlocha(const std::vector<TDrevina*>& radky)
{
    double s = 0.0;
    for (TDrevina* d : radky) s += d->GetRedukovanaPlochaDrDleZasoby();
    return s;
}

int32_t soucetZastoupeni(std::span<TDrevina* const> radky)
{
    int64_t s = 0;
    for (TDrevina* d : radky) s += d->ZAST;
    return forest::do32(s);
}

// The first row of the largest share.
TDrevina* nejvetsiZastoupeni(std::span<TDrevina* const> radky)
{
    TDrevina* max = nullptr;
    for (TDrevina* d : radky)
        if (max == nullptr || d->ZAST > max->ZAST) max = d;
    return max;
}

bool podilem(TZpZadZas z) { return z == TZpZadZas::dleZast || z == TZpZadZas::dleZastVolne; }

// 2 where some rows were entered by a volume and some by their share, 1 where only by a volume, else 0.
int32_t druhZadani(bool objemem, bool podilem)
{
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

int32_t TDrevina::KruhovaZakladnaZTabulek() { return kruhovaZakladnaZTabulek(OwnerEtaz(), kodBezMezer()); }
int32_t TDrevina::kruhovaZakladnaZTabulek(const TEtaz* etaz, std::string_view kod)
{
    const int32_t zakm = etaz ? etaz->ZAKM : 0;
    return zaokrouhli(vrattab::TableBasalAreaHa(kod, TLOUSTKA, VYSKA) * zakm / 10.0 * ZAST / 100.0);
}

int32_t TDrevina::KruhovaZakladnaZeZasoby() { return kruhovaZakladnaZeZasoby(kodBezMezer()); }
int32_t TDrevina::kruhovaZakladnaZeZasoby(std::string_view kod)
{
    if (GetZAS_TAB_HA() <= 0) return 0;
    return zaokrouhli(static_cast<double>(GetDR_ZAS_HA()) / GetZAS_TAB_HA() *
                      vrattab::TableBasalAreaHa(kod, TLOUSTKA, VYSKA));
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
    prepocitejTV(OwnerEtaz());
}

// Under the caller's BarkSwitchOff: the stored volumes are the ones read and written, so the fields are used as
// they are rather than through the bark conversion of every getter and setter.
void TDrevina::prepocitejTV(const TEtaz* etaz)
{
    static const NameList znacky{"N_ObjemHaTV", "DR_TV"};
    TZpZadTV zpusob = TZpZadTV::TVDleProc;
    if (const auto* barvy = barvyTV_.barvy(*this, znacky)) {  // a row without marks: by the percentage
        if (ELesObec::JeModraBarva((*barvy)[0])) zpusob = TZpZadTV::TVDleHA;
        if (ELesObec::JeModraBarva((*barvy)[1])) zpusob = TZpZadTV::TVDleCEL;
    }
    SetZpZadTVT(zpusob);
    const double tvP = etaz ? etaz->TV_P : 0.0;
    const int32_t staryObjemHa = FN_ObjemHaTV, staryTV = FDR_TV, stareProcento = N_ProcentoTV;
    auto procentoZObjemu = [&] {
        return FDR_ZAS_HA <= 0 ? 0 : zaokrouhli(static_cast<double>(FN_ObjemHaTV) / FDR_ZAS_HA * 100.0);
    };
    switch (zpusob) {
    case TZpZadTV::TVDleProc:
        FN_ObjemHaTV = zaokrouhli(num::mulInt32(FDR_ZAS_HA, N_ProcentoTV) / 100.0);
        FDR_TV = zaokrouhli(FN_ObjemHaTV * tvP);
        if (FDR_TV != staryTV || FN_ObjemHaTV != staryObjemHa) BylEditovan = true;
        break;
    case TZpZadTV::TVDleHA:
        N_ProcentoTV = procentoZObjemu();
        FDR_TV = zaokrouhli(FN_ObjemHaTV * tvP);
        if (FDR_TV != staryTV || N_ProcentoTV != stareProcento) BylEditovan = true;
        break;
    case TZpZadTV::TVDleCEL:
        FN_ObjemHaTV = tvP <= 0.001 ? 0 : zaokrouhli(FDR_TV / tvP);
        N_ProcentoTV = procentoZObjemu();
        if (FN_ObjemHaTV != staryObjemHa || N_ProcentoTV != stareProcento) BylEditovan = true;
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
    bool objemem = false, sdilem = false;
    for (TDrevina* d : radkyEtaze(this)) (podilem(d->GetZpZadZasT()) ? sdilem : objemem) = true;
    return druhZadani(objemem, sdilem);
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

const TEtaz::Vlastnici& TEtaz::vlastnici()
{
    const uint64_t zmeny = ownerChangeCount(), zniceno = destroyedObjectCount();
    if (vlastnici_.platne && vlastnici_.zmenyVlastniku == zmeny && vlastnici_.zniceno == zniceno) return vlastnici_;
    vlastnici_.skupina = OwnerPorostniSkupina();
    vlastnici_.porost = vlastnici_.skupina ? vlastnici_.skupina->OwnerPorost() : nullptr;
    vlastnici_.zmenyVlastniku = zmeny;
    vlastnici_.zniceno = zniceno;
    vlastnici_.platne = true;
    return vlastnici_;
}

const std::vector<TEtaz::RadekDreviny>& TEtaz::radkyDrevin()
{
    RadkyDrevin& c = radkyDrevin_;
    const uint64_t zmeny = ownerChangeCount(), zniceno = destroyedObjectCount();
    // While no object was destroyed, the set the reference named is the one it names (handles are never reused).
    TDrevinaMN* mnozina =
        c.platne && c.zniceno == zniceno && c.handle == drevinaMN_.handle() ? c.mnozina : DrevinaMN();
    if (c.platne && c.mnozina == mnozina && c.trida == mnozina->TridaPrvku && c.verze == mnozina->VerzePrvku() &&
        c.zmenyVlastniku == zmeny && c.zniceno == zniceno)
        return c.radky;
    c.radky.clear();
    if (const auto* items = mnozina->Items()) {
        // A row that only its set owns belongs to the set's first storey owner, as OwnerEtaz would find by walking
        // up from it; any other row walks.
        TEtaz* etazMnoziny = nullptr;
        for (int i = 0; i < mnozina->OwnersCount() && etazMnoziny == nullptr; ++i)
            etazMnoziny = as<TEtaz>(mnozina->GetOwner(i));
        const bool jenDreviny = mnozina->TridaPrvku == &TDrevina::staticClassInfo();  // no second class test
        c.radky.reserve(items->size());
        for (TElement* e : *items) {
            if (!mnozina->JePrvek(e)) continue;
            auto* d = jenDreviny ? static_cast<TDrevina*>(e) : as<TDrevina>(e);
            if (d == nullptr) continue;
            const bool jenMnoziny = etazMnoziny != nullptr && d->OwnersCount() == 1 && d->GetOwner(0) == mnozina;
            c.radky.push_back({d, jenMnoziny ? etazMnoziny : d->OwnerEtaz()});
        }
    }
    c.mnozina = mnozina;
    c.handle = drevinaMN_.handle();
    c.trida = mnozina->TridaPrvku;
    c.verze = mnozina->VerzePrvku();
    c.zmenyVlastniku = zmeny;
    c.zniceno = zniceno;
    c.platne = true;
    return c.radky;
}

void TEtaz::PrepocitejZasoby()
{
    forest::BarkSwitchOff bezKury;  // the rows' stored volumes are read and written as they are
    if (ETAZ_PS < 0.001) return;
    const Vlastnici& vlastnici = this->vlastnici();
    TPorostniSkupina* skupina = vlastnici.skupina;
    // The group's area is wanted at the end (the felling step) and the stand's kind at once; both are asked for
    // now, to arrive while the rows are listed.
    if (skupina != nullptr) __builtin_prefetch(&skupina->FPlocha);
    if (vlastnici.porost != nullptr) __builtin_prefetch(&vlastnici.porost->Vyb_Les);
    const std::vector<RadekDreviny>& seznamRadku = radkyDrevin();
    // The rows lie scattered over the heap, and the steps below wait on each row's fields in turn: they are all
    // asked for at once, so that the waits overlap.
    for (const RadekDreviny& r : seznamRadku) {
        const TDrevina* d = r.drevina;
        __builtin_prefetch(&d->VlastnostiMN);
        __builtin_prefetch(&d->barvyZasoby_);
        __builtin_prefetch(&d->barvyTV_);
        __builtin_prefetch(&d->ZAST);
        __builtin_prefetch(&d->VYCETNI_ZAKLADNA);
        __builtin_prefetch(&d->ZPZADZAS);
        __builtin_prefetch(&d->ZpZadTO);
        __builtin_prefetch(&d->FDR_ZAS_HA);
        __builtin_prefetch(&d->FDR_TO);
        __builtin_prefetch(&d->FDR_ZKR);
    }
    const bool vyb = vlastnici.porost != nullptr && vlastnici.porost->Vyb_Les == "A";
    RadkyEtaze seznam(this, seznamRadku, vyb);
    const std::span<RadkyEtaze::Radek> radky = seznam.radky();
    std::array<TDrevina*, 24> naZasobniku;
    std::vector<TDrevina*> naHalde;
    std::span<TDrevina*> dreviny(naZasobniku.data(), radky.size());
    if (radky.size() > naZasobniku.size()) {
        naHalde.resize(radky.size());
        dreviny = naHalde;
    }
    for (std::size_t i = 0; i < radky.size(); ++i) dreviny[i] = radky[i].d;
    // Each row's method is read once (marks by name are the costly part); only the survey code may change them.
    bool objemem = false, sdilem = false;
    for (RadkyEtaze::Radek& r : radky) {
        r.zpusob = r.d->zpZadZas(r.vyberovyLes);
        (podilem(r.zpusob) ? sdilem : objemem) = true;
    }
    int32_t k = druhZadani(objemem, sdilem);
    if (k == 2 && M_Z_ZASOBY != 4) {
        NastavZpZadDleM_Z_ZASOBY();
        for (RadkyEtaze::Radek& r : radky) r.zpusob = r.d->zpZadZas(r.vyberovyLes);
        k = 1;
    }
    for (RadkyEtaze::Radek& r : radky) {
        TDrevina* d = r.d;
        const std::string_view kod = d->kodBezMezer();
        d->BylEditovan = true;
        if (vyb) {
            try {
                d->FDR_ZAS_HA = ETAZ_PS <= 0.00001 ? d->FDR_ZAS_CEL : zaokrouhli(d->FDR_ZAS_CEL / ETAZ_PS);
            } catch (const std::exception&) {
            }
        }
        switch (r.zpusob) {
        case TZpZadZas::dleZast:
        case TZpZadZas::dleZastVolne:
            d->FDR_ZAS_HA = zaokrouhli(d->zasobaHaZTabulek(r.etaz, kod));
            d->FDR_ZAS_CEL = zaokrouhli((r.etaz ? r.etaz->ETAZ_PS : 0.0) * d->zasobaHaZTabulek(r.etaz, kod));
            d->POCET_KMENU = d->pocetKmenuVypocteny(kod);
            d->VYCETNI_ZAKLADNA = d->kruhovaZakladnaZTabulek(r.etaz, kod);
            break;
        case TZpZadZas::dleVsHA:
        case TZpZadZas::dleNevim:
            d->FDR_ZAS_CEL = zaokrouhli(d->FDR_ZAS_HA * ETAZ_PS);
            d->POCET_KMENU = d->pocetKmenuVypocteny(kod);
            d->VYCETNI_ZAKLADNA = d->kruhovaZakladnaZeZasoby(kod);
            break;
        case TZpZadZas::dleVsCel:
            d->FDR_ZAS_HA = zaokrouhli(d->FDR_ZAS_CEL / ETAZ_PS);
            d->POCET_KMENU = d->pocetKmenuVypocteny(kod);
            d->VYCETNI_ZAKLADNA = d->kruhovaZakladnaZeZasoby(kod);
            break;
        case TZpZadZas::DleKmenu:
            d->FDR_ZAS_CEL = zaokrouhli(d->GetHMOT() * d->POCET_KMENU);
            d->FDR_ZAS_HA = zaokrouhli(d->FDR_ZAS_CEL / ETAZ_PS);
            d->VYCETNI_ZAKLADNA = d->kruhovaZakladnaZeZasoby(kod);
            break;
        case TZpZadZas::DleKrZak: {
            const double tabulkova = vrattab::TableBasalAreaHa(kod, d->TLOUSTKA, d->VYSKA);
            d->FDR_ZAS_HA = tabulkova > 0 ? zaokrouhli(d->VYCETNI_ZAKLADNA / tabulkova * d->FZAS_TAB_HA) : 0;
            d->FDR_ZAS_CEL = zaokrouhli(d->FDR_ZAS_HA * ETAZ_PS);
            d->POCET_KMENU = d->pocetKmenuVypocteny(kod);
            break;
        }
        case TZpZadZas::dleVyb_LesSedlin: break;
        }
    }

    auto redukovanaPlocha = [&] {
        double s = 0.0;
        for (const RadkyEtaze::Radek& r : radky) s += r.d->redukovanaPlochaDleZasoby(r.etaz);
        return s;
    };
    const double s = redukovanaPlocha();
    bool zprava = false;
    if (k == 1) {
        if (s >= 0.003) {
            ZAKM = zaokrouhli(s / ETAZ_PS * 10.0);
            for (const RadkyEtaze::Radek& r : radky)
                r.d->ZAST = zaokrouhli(r.d->redukovanaPlochaDleZasoby(r.etaz) / s * 100.0);
        }
        if (TDrevina* d = nejvetsiZastoupeni(dreviny))
            d->ZAST = forest::do32(static_cast<int64_t>(d->ZAST) - soucetZastoupeni(dreviny) + 100);
    } else if (k == 2) {
        for (const RadkyEtaze::Radek& r : radky) {
            TDrevina* d = r.d;
            if (podilem(r.zpusob)) continue;
            if (s <= 0.001) {
                zprava = true;
                mat1::BeepAndShowMessage(std::string("V etáži "_cz) + d->GetCeleOznaceni() +
                                         std::string(" je zpusob zjištění zasob různý od 0, ale SumaZasoby =0"_cz));
            } else {
                d->ZAST = zaokrouhli(d->redukovanaPlochaDleZasoby(r.etaz) / s * 100.0);
            }
        }
        if (soucetZastoupeni(dreviny) != 100) {
            if (TDrevina* d = DrevinaProDorovnani()) {
                d->ZAST = forest::do32(static_cast<int64_t>(d->ZAST) - soucetZastoupeni(dreviny) + 100);
                d->FDR_ZAS_HA = d->GetVypoctenaDR_ZAS_HAzTabulek();
                d->FDR_ZAS_CEL = d->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
                d->POCET_KMENU = d->GetPOCET_KMENUVypocteny();
                d->VYCETNI_ZAKLADNA = d->KruhovaZakladnaZTabulek();
            }
        }
    }
    // The thinning forms of every row as PrepocitejTVDrevin computes them, over the rows the set has now: a
    // message lets the planner act meanwhile.
    if (zprava) {
        for (const RadkyEtaze::Radek& r : RadkyEtaze(this, vyb).radky()) r.d->prepocitejTV(r.etaz);
    } else {
        for (const RadkyEtaze::Radek& r : radky) r.d->prepocitejTV(r.etaz);
    }
    prepocitejTezbu(zprava ? OwnerPorostniSkupina() : skupina);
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
