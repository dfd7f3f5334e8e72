// Forest work records and their bark-beetle month balance, decision rows, known forest units, raster folders and
// map rectangles, with their published tables.
#include "forest/Evidence.h"

#include <array>
#include <string>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/LesniSeznam.h"
#include "forest/Aritmetika.h"
#include "forest/LesniPrvky.h"
#include "framework/Rectangles.h"
#include "framework/reflect_builder.h"
#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "framework/U_string.h"

namespace lhp {

using namespace lhp::literals;

namespace {

std::string cislo(int32_t value) { return std::to_string(value); }
// Pads the decimal text on the left with zeros to the given width, e.g. nulami(7, 3) gives "007";
// the fixed widths let the composite keys below sort as text in numeric order.
std::string nulami(int32_t value, int delka) { return mat1::PadLeft(cislo(value), delka, '0'); }

} // namespace

// ---- work records --------------------------------------------------------------------------------------------------

std::string TRadekLHEvidence::GetPSK() { return mat1::NormalizePSK(FPSK); }

// Takes the normalized stored storey. When that comes out empty, the storey is taken from FPSK up
// to its first '/' (all of it when there is none) and normalized the same way, e.g. an empty
// storey with PSK "X/Y" yields the normalized "X".
std::string TRadekLHEvidence::GetETAZ()
{
    std::string etaz = FETAZ;
    mat1::NormalizeEtaz(etaz);
    if (!etaz.empty()) return etaz;
    etaz = FPSK.substr(0, FPSK.find('/'));
    mat1::NormalizeEtaz(etaz);
    return etaz;
}

// Location key: ODD right-aligned in four characters with spaces (12 becomes "  12"), then DIL,
// POR, the normalized PSK and the storey, with no separators.
std::string TRadekLHEvidence::GetOddDilPorPskEt()
{
    return mat1::PadLeft(cislo(ODD), 4, ' ') + DIL + POR + GetPSK() + GetETAZ();
}

// The same key padded with '-' ("--12"), the form TEtaz::RadekLHEvidenceMN matches rows by. If
// building it throws, the row answers an empty key instead of failing whatever reads the property.
std::string TRadekLHEvidence::GetOddDilPorPskEtMinus()
{
    try {
        return mat1::PadLeft(cislo(ODD), 4, '-') + DIL + POR + GetPSK() + GetETAZ();
    } catch (const std::exception&) {
        return {};
    }
}

// Vykon goes in the thousands and PodVykon below, e.g. 111 and 5 give 111005. The product is
// formed in 64 bits before do32 narrows it.
int32_t TRadekLHEvidence::GetKod() { return forest::do32(static_cast<int64_t>(Vykon) * 1000 + PodVykon); }

// Sort key of activity then date, with widths 4, 3, 5, 3 and 3: Vykon 111 with PodVykon 5 begins
// "0111005", followed by the zero-padded year, month and day.
std::string TRadekLHEvidence::GetVykPodvykDat()
{
    return nulami(Vykon, 4) + nulami(PodVykon, 3) + nulami(Rok, 5) + nulami(Mesic, 3) + nulami(Den, 3);
}

std::string TRadekLHEvidence::GetRokMesicVykon() { return nulami(Rok, 5) + nulami(Mesic, 3) + nulami(Vykon, 4); }

// Entry time as one fixed-width digit string (5, 3, 3, 3, 3, 3), so comparing the texts orders
// rows by when they were entered.
std::string TRadekLHEvidence::GetCasZadani()
{
    return nulami(RokZadani, 5) + nulami(MesicZadani, 3) + nulami(DenZadani, 3) + nulami(ZadaniHodina, 3) +
           nulami(ZadaniMinuta, 3) + nulami(ZadaniVterina, 3);
}

namespace {

// The record list that owns the row, found by class through the owner chain; the getters below
// treat a null answer as a row outside any list.
TRadekLHEvidenceMN* sadaZaznamu(TRadekLHEvidence* radek)
{
    return static_cast<TRadekLHEvidenceMN*>(OwnerDleTridy(radek, &TRadekLHEvidenceMN::staticClassInfo()));
}

} // namespace

// The POPIS column of the list's activity table at the row's Kod; empty when the row has no list
// or the list has no table.
std::string TRadekLHEvidence::GetNazevCinnosti()
{
    TRadekLHEvidenceMN* sada = sadaZaznamu(this);
    if (sada == nullptr || sada->TabulkaCinnosti == nullptr) return {};
    return codelists::LookupValue(sada->TabulkaCinnosti, "Kod", cislo(GetKod()), false, "POPIS");
}

// Unlike the description, answers "*" when the list has no activity table, and empty only when
// there is no list.
std::string TRadekLHEvidence::GetSrafa()
{
    TRadekLHEvidenceMN* sada = sadaZaznamu(this);
    if (sada == nullptr) return {};
    if (sada->TabulkaCinnosti == nullptr) return "*";
    return codelists::LookupValue(sada->TabulkaCinnosti, "Kod", cislo(GetKod()), false, "SRAFA");
}

TMesicKurovceMN::TMesicKurovceMN()
{
    PredponaName = "Kurovec";
    TridaPrvku = &TMesicKurovce::staticClassInfo();
    // Thirteen months are made at once: index 0 carries the state before the year, and 1 to 12 the
    // months, so Mesic can cast any index from 0 to 12.
    for (int i = 0; i < 13; ++i) NextElement(new TMesicKurovce());
}

TMesicKurovce* TMesicKurovceMN::Mesic(int32_t index) { return static_cast<TMesicKurovce*>(GetElement(index)); }

TRadekLHEvidenceMN::TRadekLHEvidenceMN()
{
    PredponaName = "R_LHEVID";
    TridaPrvku = &TRadekLHEvidence::staticClassInfo();
}

TRadekLHEvidenceMN::~TRadekLHEvidenceMN() = default;

// Rebuilds the given year's balance on every call into one month list made on first use and kept,
// so a pointer returned earlier shows the latest year asked for. Rows with Vykon 111 and PodVykon
// 5 are decreases, rows with Vykon 700 are increases, and all other rows are ignored.
TMesicKurovceMN* TRadekLHEvidenceMN::MesiceKurovce(int32_t rok)
{
    if (!mesice_) mesice_ = std::make_unique<TMesicKurovceMN>();
    // Sums in 64 bits: a year's amounts may exceed what one month can hold, which is refused at the end.
    std::array<int64_t, 13> prirustek{}, ubytek{};
    int64_t pocatek = 0;
    for (TElement* e : Prvky()) {
        auto* r = as<TRadekLHEvidence>(e);
        if (r == nullptr) continue;
        const bool kurovec = r->Vykon == 111 && r->PodVykon == 5;
        const bool prirust = r->Vykon == 700;
        if (!kurovec && !prirust) continue;
        // Quantities are rounded half to even before summing, so 2.5 counts as 2 and 3.5 as 4.
        const int64_t m = num::roundHalfEven64(r->Mnozstvi);
        // Rows of earlier years fold into the opening state, with increases added and decreases
        // subtracted; rows of later years are skipped.
        if (r->Rok < rok) {
            pocatek += kurovec ? -m : m;
        } else if (r->Rok == rok) {
            int64_t mesic = r->Mesic;
            // A row dated after the 15th counts in the next month, except in December: month 3 day
            // 20 counts in month 4, while month 12 day 20 stays in 12.
            if (r->Den > 15 && mesic < 12) ++mesic;
            // A month outside the year is no month of the balance.
            if (mesic < 1 || mesic > 12) continue;
            (kurovec ? ubytek : prirustek)[static_cast<std::size_t>(mesic)] += m;
        }
    }
    mesice_->Rok = rok;
    // Month 0 keeps the opening state with zero increase and decrease. Each later month adds its
    // increase minus its decrease, e.g. an opening state of 10 and month 1 with +5 and -3 give 12.
    int64_t stav = pocatek;
    for (int32_t j = 0; j <= 12; ++j) {
        TMesicKurovce* mesic = mesice_->Mesic(j);
        if (j > 0) stav += prirustek[static_cast<std::size_t>(j)] - ubytek[static_cast<std::size_t>(j)];
        mesic->Prirustek = forest::do32(prirustek[static_cast<std::size_t>(j)]);
        mesic->Ubytek = forest::do32(ubytek[static_cast<std::size_t>(j)]);
        mesic->KonecnyStav = forest::do32(stav);
    }
    return mesice_.get();
}

// ---- decisions -----------------------------------------------------------------------------------------------------

std::string TRadekRozhodnuti::GetDruhRozh() { return FDruhRozh.empty() ? std::string("S") : FDruhRozh; }

// The kind ("S" when empty) followed by TypRozh, with blanks removed, e.g. an empty kind with type
// 3 gives "S3".
std::string TRadekRozhodnuti::GetJedinecnyTyp() { return mat1::RemoveBlanks(GetDruhRozh() + cislo(TypRozh)); }

// Looks up the Popis column of the code list's decision-type table, matched on JedinecnyTyp;
// answers the text "nil" when the owning code list or its type table is missing.
std::string TRadekRozhodnuti::GetTypRozh_nazev()
{
    auto* ciselnik = as<codelists::TCiselNebix>(ciselNebixOwnEnt());
    if (ciselnik == nullptr) return "nil";
    codelists::TTypRozhodnutiMN* typy = ciselnik->TypRozhodnutiMN();
    if (typy == nullptr) return "nil";
    return typy->HodnotaPodleHodnotyProperty("JedinecnyTyp", GetJedinecnyTyp(), "Popis");
}

// Keys like those of the work records, but with PSK as stored (not normalized) and without a
// storey.
std::string TRadekRozhodnuti::GetOddDilPorPsk() { return mat1::PadLeft(cislo(ODD), 4, ' ') + DIL + POR + PSK; }
std::string TRadekRozhodnuti::GetOddDilPorPskMinus() { return mat1::PadLeft(cislo(ODD), 4, '-') + DIL + POR + PSK; }

TRadekRozhodnutiMN::TRadekRozhodnutiMN()
{
    PredponaName = "R_ROZHOD";
    TridaPrvku = &TRadekRozhodnuti::staticClassInfo();
}

// ---- known forest units ----------------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kZelena = 0x008000, kZluta = 0x00FFFF, kSeda = 0xC0C0C0, kBila = 0xFFFFFF;

} // namespace

// Any stored colour other than the four named ones reads as "neznam".
std::string TpolozkaSeznamuCelku::GetColorStr_SC()
{
    switch (Barva) {
    case kZelena: return std::string("zelená"_cz);
    case kZluta: return std::string("žlutá"_cz);
    case kSeda: return std::string("šedá"_cz);
    case kBila: return std::string("bílá"_cz);
    default: return "neznam";
    }
}

// Text outside the four names leaves the colour white, so "neznam" written back from
// GetColorStr_SC is stored as white.
void TpolozkaSeznamuCelku::SetColorStr_SC(const std::string& value)
{
    Barva = kBila;
    if (value == "žlutá"_cz) Barva = kZluta;
    else if (value == "zelená"_cz) Barva = kZelena;
    else if (value == "bílá"_cz) Barva = kBila;
    else if (value == "šedá"_cz) Barva = kSeda;
}

TpolozkaSeznamuCelkuMN::TpolozkaSeznamuCelkuMN()
{
    PredponaName = "POL_LHC";
    TridaPrvku = &TpolozkaSeznamuCelku::staticClassInfo();
}

TpolozkaSeznamuCelkuMN::~TpolozkaSeznamuCelkuMN() = default;

namespace {

// Reads a section of kel.ini in the program folder into the holder on first use only. The flag is
// set before the reading, so a section that reads nothing, or a reading that throws, is not tried
// again; later calls return whatever the holder has.
codelists::TLesniStringListElement* sekceKelIni(std::unique_ptr<codelists::TLesniStringListElement>& drzeny,
                                                bool& cteno, const std::string& sekce)
{
    if (!cteno) {
        cteno = true;
        codelists::TLesniStringListElement* novy = nullptr;
        codelists::Lesrecur::ListFromIniSection(novy, paths::programDir() + "\\kel.ini", sekce);
        drzeny.reset(novy);
    }
    return drzeny.get();
}

} // namespace

codelists::TLesniStringListElement* TpolozkaSeznamuCelkuMN::GetNacitaneFormaty()
{
    return sekceKelIni(nacitaneFormaty_, nacitaneFormatyCteny_, "NacitaneFormaty");
}

codelists::TLesniStringListElement* TpolozkaSeznamuCelkuMN::GetProhledavaneDisky()
{
    return sekceKelIni(prohledavaneDisky_, prohledavaneDiskyCteny_, "ProhledavaneDisky");
}

// ---- raster folders and map rectangles --------------------------------------------------------------------------------

std::string TAdresarRastru::GetBarvaRastru()
{
    // Puts a '$' in front of a non-empty colour that lacks it and writes the result back into the
    // stored field, e.g. "abc" becomes "$abc"; an empty colour stays empty.
    if (!FBarvaRastru.empty() && FBarvaRastru[0] != '$') FBarvaRastru = "$" + FBarvaRastru;
    return FBarvaRastru;
}

TAdresarRastruMN::TAdresarRastruMN()
{
    PredponaName = "AdrRastr";
    TridaPrvku = &TAdresarRastru::staticClassInfo();
}

// Always answers a rectangle: the one kept, else the first TRectEntity among the elements, else a
// new one appended to the elements. Whichever is found is kept for later calls.
TRectEntity* TObdelniky::GetRecEnti()
{
    if (TRectEntity* drzeny = recEnti_.get()) return drzeny;
    for (int i = 0; i < Count(); ++i) {
        if (auto* r = as<TRectEntity>(GetElement(i))) {
            recEnti_ = r;
            return r;
        }
    }
    auto* novy = new TRectEntity();
    NextElement(novy);
    recEnti_ = novy;
    return novy;
}

TObdelnikyMN::TObdelnikyMN()
{
    PredponaName = "OBDEL";
    TridaPrvku = &TObdelniky::staticClassInfo();
}

// Joins the distinct string values with commas in first-seen order, skipping elements that are not
// strings. The leading comma makes ",value," match whole items only: values A, AB, A build
// ",A,AB," and return "A,AB". No list or no values gives an empty text.
std::string forest::DistinctNameList(TEntity* seznam)
{
    std::string r = ",";
    if (seznam != nullptr) {
        for (int i = 0; i < seznam->Count(); ++i) {
            auto* s = as<TStringEntity>(seznam->GetElement(i));
            if (s == nullptr) continue;
            const std::string polozka = std::string(s->Value) + ",";
            if (r.find("," + polozka) == std::string::npos) r += polozka;
        }
    }
    r.erase(0, 1);
    if (!r.empty()) r.pop_back();
    return r;
}

// ---- the evidence of a unit and of its storeys --------------------------------------------------------------------

int32_t TLHC::RokEvidence()
{
    // The year is read from the clock once and kept, so the unit keeps balancing the year it first
    // read for as long as it lives.
    if (!rokEvidenceZnam_) {
        int den = 0, mesic = 0;
        date::decodeDate(currentClock().now(), rokEvidence_, mesic, den);
        rokEvidenceZnam_ = true;
    }
    return rokEvidence_;
}

// A unit without evidence gets an empty record list, made once and kept, so its balance is all
// zeros rather than null.
TMesicKurovceMN* TLHC::MesiceKurovce()
{
    TRadekLHEvidenceMN* evidence = RadekLHEvidenceMN();
    if (evidence == nullptr) {
        if (!prazdnaEvidence_) prazdnaEvidence_ = std::make_unique<TRadekLHEvidenceMN>();
        evidence = prazdnaEvidence_.get();
    }
    return evidence->MesiceKurovce(RokEvidence());
}

// Built once per storey and kept, so rows added to the unit's evidence later do not appear here.
// The new list is appended to the storey's own elements before it is filled.
TRadekLHEvidenceMN* TEtaz::RadekLHEvidenceMN()
{
    if (TRadekLHEvidenceMN* list = radekLHEvidenceMN_.get()) return list;
    // Key in the dash-padded form of OddDilPorPskEtMinus; it stays empty when any owner up to the
    // one holding ODD is missing.
    std::string klic;
    TPorostniSkupina* skupina = OwnerPorostniSkupina();
    TPorost* porost = skupina ? skupina->OwnerPorost() : nullptr;
    TDilec* dilec = porost ? porost->OwnerDilec() : nullptr;
    TOddeleni* oddeleni = dilec ? dilec->OwnerOddeleni() : nullptr;
    if (oddeleni != nullptr)
        klic = mat1::PadLeft(std::to_string(oddeleni->ODD), 4, '-') + dilec->DIL + porost->POR + skupina->PSK + ETAZ;
    auto* list = new TRadekLHEvidenceMN();
    NextElement(list);
    radekLHEvidenceMN_ = list;
    TLHC* lhc = OwnerLHC();
    // Without a unit evidence list, the storey's list stays empty.
    TRadekLHEvidenceMN* celku = lhc ? lhc->RadekLHEvidenceMN() : nullptr;
    if (celku == nullptr) return list;
    // A linear pass: the unit's evidence need not be kept in key order.
    const std::string k = U_string::TrimSpaces(klic);
    for (TElement* e : celku->Prvky())
        if (U_string::TrimSpaces(e->GetPropertyValue("OddDilPorPskEtMinus")) == k) list->NextElement(e);
    list->SetAktualniPrvek(nullptr);
    list->TabulkaCinnosti = celku->TabulkaCinnosti;
    // The unit's current row becomes the storey's current row only when it belongs to this storey.
    // This check compares untrimmed keys, unlike the filter above.
    if (TElement* aktualni = celku->AktualniPrvek(); aktualni != nullptr && celku->PocetPrvku() > 0 &&
                                                    aktualni->GetPropertyValue("OddDilPorPskEtMinus") == klic)
        list->SetAktualniPrvek(aktualni);
    return list;
}

// The current record of the storey that EtazVzdy answers; null when there is no storey or when
// that element is not a work record.
TRadekLHEvidence* TLHC::RadekLHEvidenceVzdy()
{
    TEtaz* e = EtazVzdy();
    return e ? as<TRadekLHEvidence>(e->RadekLHEvidenceMN()->AktualniPrvekVzdy()) : nullptr;
}

// ---- published tables ----------------------------------------------------------------------------------------------

NBX_PROPERTIES(TRadekLHEvidence, p)
{
    using R = TRadekLHEvidence;
    p.field("ODD", &R::ODD);
    p.field("DIL", &R::DIL);
    p.field("POR", &R::POR);
    p.prop("PSK", &R::GetPSK, &R::SetPSK).raw(&R::FPSK);
    p.prop("ETAZ", &R::GetETAZ, &R::SetETAZ).raw(&R::FETAZ);
    p.field("MAJ_KOD", &R::MAJ_KOD);
    p.field("MAJ_DRUH", &R::MAJ_DRUH);
    p.field("Poznamka", &R::Poznamka);
    p.field("Plocha", &R::Plocha);
    p.field("Drevina", &R::Drevina);
    p.field("Mnozstvi", &R::Mnozstvi);
    p.field("DruhUkonu", &R::DruhUkonu);
    p.field("Vykon", &R::Vykon);
    p.field("PodVykon", &R::PodVykon);
    p.field("Rok", &R::Rok);
    p.field("Mesic", &R::Mesic);
    p.field("Den", &R::Den);
    p.field("JeMZD", &R::JeMZD);
    p.field("DruhPohybu", &R::DruhPohybu);
    p.field("CisloDokladu", &R::CisloDokladu);
    p.field("PrirustekHoliny", &R::PrirustekHoliny);
    p.field("RokZadani", &R::RokZadani);
    p.field("MesicZadani", &R::MesicZadani);
    p.field("DenZadani", &R::DenZadani);
    p.field("ZadaniHodina", &R::ZadaniHodina);
    p.field("ZadaniMinuta", &R::ZadaniMinuta);
    p.field("ZadaniVterina", &R::ZadaniVterina);
    // The derived keys, code and texts from here on are computed on read and not stored.
    p.readOnly("OddDilPorPskEt", &R::GetOddDilPorPskEt).stored(false);
    p.readOnly("OddDilPorPskEtMinus", &R::GetOddDilPorPskEtMinus).stored(false);
    p.readOnly("Kod", &R::GetKod).stored(false);
    p.readOnly("VykPodvykDat", &R::GetVykPodvykDat).stored(false);
    p.readOnly("RokMesicVykon", &R::GetRokMesicVykon).stored(false);
    p.readOnly("CasZadani", &R::GetCasZadani).stored(false);
    p.readOnly("NazevCinnosti", &R::GetNazevCinnosti).stored(false);
    p.readOnly("Srafa", &R::GetSrafa).stored(false);
}

NBX_PROPERTIES(TRadekLHEvidenceMN, p) { p.field("Druhtrideni", &TRadekLHEvidenceMN::Druhtrideni); }

NBX_PROPERTIES(TMesicKurovce, p)
{
    p.field("KonecnyStav", &TMesicKurovce::KonecnyStav);
    p.field("Prirustek", &TMesicKurovce::Prirustek);
    p.field("Ubytek", &TMesicKurovce::Ubytek);
}

NBX_PROPERTIES(TMesicKurovceMN, p) { (void)p; }

NBX_PROPERTIES(TRadekRozhodnuti, p)
{
    using R = TRadekRozhodnuti;
    p.field("ODD", &R::ODD);
    p.field("DIL", &R::DIL);
    p.field("POR", &R::POR);
    p.field("PSK", &R::PSK);
    p.field("MAJ_KOD", &R::MAJ_KOD);
    p.field("MAJ_DRUH", &R::MAJ_DRUH);
    p.field("CisJedn", &R::CisJedn);
    p.field("TypRozh", &R::TypRozh);
    // Readers get "S" for an empty kind through GetDruhRozh.
    p.prop("DruhRozh", &R::GetDruhRozh, &R::SetDruhRozh).raw(&R::FDruhRozh);
    p.field("Vec", &R::Vec);
    p.field("Zadatel", &R::Zadatel);
    p.field("Datum_Podani", &R::Datum_Podani);
    p.field("Datum_vydani", &R::Datum_vydani);
    p.field("Datum_Doruceni", &R::Datum_Doruceni);
    p.field("Datum_Odvolani", &R::Datum_Odvolani);
    p.field("Datum_Vyrizeni_Odvolani", &R::Datum_Vyrizeni_Odvolani);
    p.field("Datum_Pravni_moc", &R::Datum_Pravni_moc);
    p.field("Platnost_OD", &R::Platnost_OD);
    p.field("Platnost_DO", &R::Platnost_DO);
    p.field("Poznamka", &R::Poznamka);
    p.readOnly("JedinecnyTyp", &R::GetJedinecnyTyp).stored(false);
    p.readOnly("TypRozh_nazev", &R::GetTypRozh_nazev).stored(false);
    p.readOnly("OddDilPorPsk", &R::GetOddDilPorPsk).stored(false);
    p.readOnly("OddDilPorPskMinus", &R::GetOddDilPorPskMinus).stored(false);
}

NBX_PROPERTIES(TRadekRozhodnutiMN, p) { (void)p; }

NBX_PROPERTIES(TpolozkaSeznamuCelku, p)
{
    using R = TpolozkaSeznamuCelku;
    p.field("LHC_KOD_Sc", &R::LHC_KOD_Sc);
    p.field("LHC_KOD_ID_Sc", &R::LHC_KOD_ID_Sc);
    p.field("LHC_KOD_P0110_SC", &R::LHC_KOD_P0110_SC);
    p.field("VirtualScale_SC", &R::VirtualScale_SC);
    p.field("LHC_NAZ_Sc", &R::LHC_NAZ_Sc);
    p.field("LHP_OD_Sc", &R::LHP_OD_Sc);
    p.field("LHP_DO_Sc", &R::LHP_DO_Sc);
    p.field("adresarObecnychDat_Sc", &R::adresarObecnychDat_Sc);
    p.field("AdresarMapy_SC", &R::AdresarMapy_SC);
    p.field("AdresarRastru_SC", &R::AdresarRastru_SC);
    p.field("AdresarVrstevnic_SC", &R::AdresarVrstevnic_SC);
    p.field("TypDatLHP_St_SC", &R::TypDatLHP_St_SC);
    p.field("TypMapyLHP_St_SC", &R::TypMapyLHP_St_SC);
    p.field("AdresarPomDat_SC", &R::AdresarPomDat_SC);
    p.field("AdresarSpolecnychPomDat_SC", &R::AdresarSpolecnychPomDat_SC);
    p.field("Odkornene_SC1", &R::Odkornene_SC1);
    p.field("NasobneRastry_SC", &R::NasobneRastry_SC);
    p.field("ZobrazovatRastry_SC", &R::ZobrazovatRastry_SC);
    p.field("ZobrazovatRastryNahore_SC", &R::ZobrazovatRastryNahore_SC);
    p.field("ZobrazovatVrstevnice_SC", &R::ZobrazovatVrstevnice_SC);
    p.field("NacitatMapuCelLHC_SC", &R::NacitatMapuCelLHC_SC);
    p.field("NacitatVrstevnice_SC", &R::NacitatVrstevnice_SC);
    p.field("SouvisleZobrazeni_SC", &R::SouvisleZobrazeni_SC);
    p.field("Osnovy_SC", &R::Osnovy_SC);
    p.field("LHEvidence_SC", &R::LHEvidence_SC);
    p.field("Viditelny", &R::Viditelny);
    p.field("VychDo40_SC", &R::VychDo40_SC);
    p.field("RamcSmern_SC", &R::RamcSmern_SC);
    p.field("AdresaNeniSoucastiJmena_SC", &R::AdresaNeniSoucastiJmena_SC);
    // Text forms over the fields above; they are not stored themselves.
    p.prop("VychDo40Str_SC", &R::GetVychDo40Str_SC, &R::SetVychDo40Str_SC).stored(false);
    p.prop("RamcSmerStr_SC", &R::GetRamcSmerStr_SC, &R::SetRamcSmerStr_SC).stored(false);
    p.prop("AdresaNeniSoucastiJmenaStr_SC", &R::GetAdresaNeniSoucastiJmenaStr_SC,
           &R::SetAdresaNeniSoucastiJmenaStr_SC).stored(false);
    // The colour has no other published form, so its text is what model files keep.
    p.prop("ColorStr_SC", &R::GetColorStr_SC, &R::SetColorStr_SC);
    p.readOnly("LHC_KOD_nebo_P0110_KOD_SC", &R::GetLHC_KOD_nebo_P0110_KOD_SC).stored(false);
}

NBX_PROPERTIES(TpolozkaSeznamuCelkuMN, p)
{
    using R = TpolozkaSeznamuCelkuMN;
    p.field("AdresarPomDatu", &R::AdresarPomDatu);
    p.field("TriditLHC", &R::TriditLHC);
    p.field("AdresaMojeMapSQL", &R::AdresaMojeMapSQL);
    p.field("MistoRozhodnutiDokumenty", &R::MistoRozhodnutiDokumenty);
    // Read from kel.ini on first access and not stored.
    p.readOnly("NacitaneFormaty", &R::GetNacitaneFormaty).stored(false);
    p.readOnly("ProhledavaneDisky", &R::GetProhledavaneDisky).stored(false);
}

NBX_PROPERTIES(TAdresarRastru, p)
{
    p.field("adresarRastru", &TAdresarRastru::adresarRastru);
    p.prop("BarvaRastru", &TAdresarRastru::GetBarvaRastru, &TAdresarRastru::SetBarvaRastru)
        .raw(&TAdresarRastru::FBarvaRastru);
    p.field("VrstvaRastru", &TAdresarRastru::VrstvaRastru);
}

NBX_PROPERTIES(TAdresarRastruMN, p) { (void)p; }

NBX_PROPERTIES(TObdelniky, p)
{
    p.field("AdresarMapy1", &TObdelniky::AdresarMapy1);
    // Reading RecEnti creates a rectangle when there is none.
    p.readOnly("RecEnti", &TObdelniky::GetRecEnti).stored(false);
}

NBX_PROPERTIES(TObdelnikyMN, p) { (void)p; }

} // namespace lhp
