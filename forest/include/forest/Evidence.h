#pragma once
// The small element lists beside the stand tree: forest work records with the bark-beetle month balance computed
// from them, decision rows, known forest units, raster folders and map rectangles. Model files and scripts create
// them by name and read them through their published attributes.
#include <cstdint>
#include <memory>
#include <string>

#include "forest/AnoNeRozhodniSeSam.h"
#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"

namespace lhp {

class TRectEntity;
class TEntity;
namespace codelists {
class TTable;
class TLesniStringListElement;
}

// Order of a work-record list.
enum class TtrideniEvidence : int32_t { EvDlePSK, EvDleDatumu, EvDleCasuZadani };
NBX_ENUM(TtrideniEvidence, "TtrideniEvidence", "EvDlePSK", "EvDleDatumu", "EvDleCasuZadani")


// ---- forest work records ----------------------------------------------------------------------------------------

class TRadekLHEvidence : public TObecnyLesniPrvek {
    NBX_CLASS(TRadekLHEvidence, TObecnyLesniPrvek, "LesPrvky")
public:
    int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string FPSK;
    std::string FETAZ;
    std::string MAJ_KOD;
    int32_t MAJ_DRUH = 0;
    std::string Poznamka;
    double Plocha = 0.0;
    std::string Drevina;
    double Mnozstvi = 0.0;
    std::string DruhUkonu;
    int32_t Vykon = 0;
    int32_t PodVykon = 0;
    int32_t Rok = 0;
    int32_t Mesic = 0;
    int32_t Den = 0;
    std::string JeMZD;
    int32_t DruhPohybu = 0;
    int32_t CisloDokladu = 0;
    int32_t PrirustekHoliny = 0;
    int32_t RokZadani = 0;
    int32_t MesicZadani = 0;
    int32_t DenZadani = 0;
    int32_t ZadaniHodina = 0;
    int32_t ZadaniMinuta = 0;
    int32_t ZadaniVterina = 0;

    std::string GetPSK();
    void SetPSK(const std::string& value) { FPSK = value; }
    std::string GetETAZ();
    void SetETAZ(const std::string& value) { FETAZ = value; }
    std::string GetOddDilPorPskEt();
    std::string GetOddDilPorPskEtMinus();
    // Vykon x 1000 + PodVykon; outside 32 bits raises EIntOverflow.
    int32_t GetKod();
    std::string GetVykPodvykDat();
    std::string GetRokMesicVykon();
    std::string GetCasZadani();
    std::string GetNazevCinnosti();
    std::string GetSrafa();
};

class TMesicKurovce : public TObecnyLesniPrvek {
    NBX_CLASS(TMesicKurovce, TObecnyLesniPrvek, "LesPrvky")
public:
    int32_t KonecnyStav = 0;
    int32_t Prirustek = 0;
    int32_t Ubytek = 0;
};

// Thirteen months: 0 is the state carried over from earlier years, 1 to 12 the months of the year.
class TMesicKurovceMN : public TLesniMnozina {
    NBX_CLASS(TMesicKurovceMN, TLesniMnozina, "LesPrvky")
public:
    TMesicKurovceMN();
    TMesicKurovce* Mesic(int32_t index);
    int32_t Rok = 0;
};

class TRadekLHEvidenceMN : public TLesniMnozina {
    NBX_CLASS(TRadekLHEvidenceMN, TLesniMnozina, "LesPrvky")
public:
    TRadekLHEvidenceMN();
    ~TRadekLHEvidenceMN() override;

    TtrideniEvidence Druhtrideni = TtrideniEvidence::EvDlePSK;
    // The work-type table (Kod, POPIS, SRAFA) the unit hands to its lists; none by default.
    codelists::TTable* TabulkaCinnosti = nullptr;

    // The balance of the records as they are now, for the year: computed afresh on every call (records added or
    // changed since the last call count), always the same object.
    TMesicKurovceMN* MesiceKurovce(int32_t rok);

private:
    std::unique_ptr<TMesicKurovceMN> mesice_;
};

// ---- decisions ---------------------------------------------------------------------------------------------------

class TRadekRozhodnuti : public TObecnyLesniPrvek {
    NBX_CLASS(TRadekRozhodnuti, TObecnyLesniPrvek, "LesPrvky")
public:
    int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string PSK;
    std::string MAJ_KOD;
    int32_t MAJ_DRUH = 0;
    std::string CisJedn;
    int32_t TypRozh = 0;
    std::string FDruhRozh;
    std::string Vec;
    std::string Zadatel;
    std::string Datum_Podani;
    std::string Datum_vydani;
    std::string Datum_Doruceni;
    std::string Datum_Odvolani;
    std::string Datum_Vyrizeni_Odvolani;
    std::string Datum_Pravni_moc;
    std::string Platnost_OD;
    std::string Platnost_DO;
    std::string Poznamka;

    std::string GetDruhRozh();
    void SetDruhRozh(const std::string& value) { FDruhRozh = value; }
    std::string GetJedinecnyTyp();
    std::string GetTypRozh_nazev();
    std::string GetOddDilPorPsk();
    std::string GetOddDilPorPskMinus();
};

class TRadekRozhodnutiMN : public TLesniMnozina {
    NBX_CLASS(TRadekRozhodnutiMN, TLesniMnozina, "LesPrvky")
public:
    TRadekRozhodnutiMN();
};

// ---- known forest units -------------------------------------------------------------------------------------------

class TpolozkaSeznamuCelku : public TObecnyLesniPrvek {
    NBX_CLASS(TpolozkaSeznamuCelku, TObecnyLesniPrvek, "LesPrvky")
public:
    int32_t LHC_KOD_Sc = 0;
    int32_t LHC_KOD_ID_Sc = 0;
    int32_t LHC_KOD_P0110_SC = 0;
    int32_t VirtualScale_SC = 0;
    std::string LHC_NAZ_Sc;
    std::string LHP_OD_Sc;
    std::string LHP_DO_Sc;
    std::string adresarObecnychDat_Sc;
    std::string AdresarMapy_SC;
    std::string AdresarRastru_SC;
    std::string AdresarVrstevnic_SC;
    std::string TypDatLHP_St_SC;
    std::string TypMapyLHP_St_SC;
    std::string AdresarPomDat_SC;
    std::string AdresarSpolecnychPomDat_SC;
    std::string Odkornene_SC1;
    bool NasobneRastry_SC = false;
    bool ZobrazovatRastry_SC = false;
    bool ZobrazovatRastryNahore_SC = false;
    bool ZobrazovatVrstevnice_SC = false;
    bool NacitatMapuCelLHC_SC = false;
    bool NacitatVrstevnice_SC = false;
    bool SouvisleZobrazeni_SC = false;
    bool Osnovy_SC = false;
    bool LHEvidence_SC = false;
    bool Viditelny = false;
    TAnoNeRozhodniSeSam VychDo40_SC = TAnoNeRozhodniSeSam::Ano;
    TAnoNeRozhodniSeSam RamcSmern_SC = TAnoNeRozhodniSeSam::Ano;
    TAnoNeRozhodniSeSam AdresaNeniSoucastiJmena_SC = TAnoNeRozhodniSeSam::Ano;
    // Red, green and blue in the low three bytes.
    uint32_t Barva = 0;

    std::string GetVychDo40Str_SC() { return AnoNeRozhodniSeSamNaText(VychDo40_SC); }
    void SetVychDo40Str_SC(const std::string& v) { VychDo40_SC = TextNaAnoNeRozhodniSeSam(v); }
    std::string GetRamcSmerStr_SC() { return AnoNeRozhodniSeSamNaText(RamcSmern_SC); }
    void SetRamcSmerStr_SC(const std::string& v) { RamcSmern_SC = TextNaAnoNeRozhodniSeSam(v); }
    std::string GetAdresaNeniSoucastiJmenaStr_SC() { return AnoNeRozhodniSeSamNaText(AdresaNeniSoucastiJmena_SC); }
    void SetAdresaNeniSoucastiJmenaStr_SC(const std::string& v) { AdresaNeniSoucastiJmena_SC = TextNaAnoNeRozhodniSeSam(v); }
    std::string GetColorStr_SC();
    void SetColorStr_SC(const std::string& value);
    int32_t GetLHC_KOD_nebo_P0110_KOD_SC() { return LHC_KOD_P0110_SC != 0 ? LHC_KOD_P0110_SC : LHC_KOD_Sc; }
};

class TpolozkaSeznamuCelkuMN : public TLesniMnozina {
    NBX_CLASS(TpolozkaSeznamuCelkuMN, TLesniMnozina, "LesPrvky")
public:
    TpolozkaSeznamuCelkuMN();
    ~TpolozkaSeznamuCelkuMN() override;

    std::string AdresarPomDatu;
    std::string TriditLHC;
    std::string AdresaMojeMapSQL;
    // KontrolovatSdileni is the forest set's own.
    bool MistoRozhodnutiDokumenty = false;
    // The sections of the program folder's kel.ini, read once per set.
    codelists::TLesniStringListElement* GetNacitaneFormaty();
    codelists::TLesniStringListElement* GetProhledavaneDisky();

private:
    std::unique_ptr<codelists::TLesniStringListElement> nacitaneFormaty_, prohledavaneDisky_;
    bool nacitaneFormatyCteny_ = false, prohledavaneDiskyCteny_ = false;
};

// ---- raster folders and map rectangles -----------------------------------------------------------------------------

class TAdresarRastru : public TObecnyLesniPrvek {
    NBX_CLASS(TAdresarRastru, TObecnyLesniPrvek, "LesPrvky")
public:
    std::string adresarRastru;
    std::string FBarvaRastru;
    std::string VrstvaRastru;
    // A colour without its "$" gets one, written back into the stored text.
    std::string GetBarvaRastru();
    void SetBarvaRastru(const std::string& value) { FBarvaRastru = value; }
};

class TAdresarRastruMN : public TLesniMnozina {
    NBX_CLASS(TAdresarRastruMN, TLesniMnozina, "LesPrvky")
public:
    TAdresarRastruMN();
};

class TObdelniky : public TObecnyLesniPrvek {
    NBX_CLASS(TObdelniky, TObecnyLesniPrvek, "LesPrvky")
public:
    std::string AdresarMapy1;
    TRectEntity* GetRecEnti();

private:
    WeakRef<TRectEntity> recEnti_;
};

class TObdelnikyMN : public TLesniMnozina {
    NBX_CLASS(TObdelnikyMN, TLesniMnozina, "LesPrvky")
public:
    TObdelnikyMN();
};

namespace forest {
// The distinct Value texts of a list of string entities, in first-seen order, joined by ",".
std::string DistinctNameList(TEntity* seznam);
} // namespace forest

} // namespace lhp
