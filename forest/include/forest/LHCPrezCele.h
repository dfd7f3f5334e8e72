#pragma once
// The flattened row: one short-lived element whose published properties ("columns") present the current position
// of a forest management unit (the unit's chain of current elements) as one flat record, read and written by name.
// Nothing is copied into the row: every access walks again from the unit, so a read may add "Vzdy" placeholders or
// change which element is current, exactly as the chain accessors do. Conditions and the cursor rules read it;
// command columns run an operation when written. The row is made by code, never by class name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "forest/LesniPrvky.h"

namespace lhp {

namespace codelists {
class Tmajetky;
}

// How the mandatory target species of a storey are filled.
enum class TZpusobVyplneniPovinnehoMZD : uint8_t { normalne, dlePelvy, dleDomsky2011 };
NBX_ENUM(TZpusobVyplneniPovinnehoMZD, "TZpusobVyplneniPovinnehoMZD", "normalne", "dlePelvy", "dleDomsky2011")

namespace prez {

// The element a column reaches.
enum class Uroven : uint8_t {
    oddeleni,
    dilec,
    porost,
    kategorie,  // the stand's category list
    skupina,
    etaz,
    drevina,    // read guarded, written unguarded
    poskozeni,  // guarded
    zalesneni,  // guarded
    jinyPozemek,
    ostatni,
    bezlesi,
    hlavicka,   // the unit itself
    majitel,    // the stand's owner row in the unit's code lists
    evidence,   // the current work record of the current storey
    kurovec,    // the month of the unit's bark-beetle balance that the column's name ends with
    nedodelano, // a column whose element comes later; reads its kind's empty value
};

enum class Typ : uint8_t { cele, desetinne, text, logicke };

// A column that presents one attribute of its level's element.
struct Sloupec {
    std::string_view jmeno;
    Uroven uroven;
    Typ typ;
    std::string_view cte;   // the attribute read (empty: none yet)
    std::string_view pise;  // the attribute written (empty: read-only column)
};

// Those columns in published order; the computed columns, commands and checks are not among them.
std::span<const Sloupec> sloupce();
// The class whose published attribute a level's columns name.
const ClassInfo& tridaUrovne(Uroven uroven);

} // namespace prez

class TLHCPrezCele : public TObecnyLesniPrvek {
    NBX_CLASS(TLHCPrezCele, TObecnyLesniPrvek, "LesPrvky")
public:
    TLHCPrezCele() = default;
    explicit TLHCPrezCele(TLHC* lhc) : lhc_(lhc) {}

    // The unit presented; none before one is given and after it was freed. The row owns nothing.
    TLHC* LHC() const { return lhc_.get(); }
    void SetLHC(TLHC* lhc) { lhc_ = lhc; }
    // The unit; a row without one raises EFrameworkError before anything is touched.
    TLHC& lhc() const;

    // The elements of the position. The plain ones make what is missing ("Vzdy"); the KdyzJe ones make the last
    // element current where none is and answer none as soon as a level is empty.
    TOddeleni* oddeleni();
    TDilec* dilec();
    TPorost* porost();
    TPorostniSkupina* skupina();
    TEtaz* etaz();
    TDrevina* drevina();
    TDrevina* drevinaKdyzJe();
    TPoskozeni* poskozeniKdyzJe();
    TZalesneni* zalesneniKdyzJe();
    TBezlesi* bezlesi();
    TJinyPozemek* jinyPozemek();
    TOstatni* ostatni();
    TLHC* hlavicka();
    // The owner row of the current stand (the last one of its kind and code); none when the unit has no code lists,
    // no owner list or no such owner.
    codelists::Tmajetky* majitel();

    // By name as the framework does, except that a text that is no whole number is refused for an Integer column
    // (reported, nothing written) instead of writing 0 into the tree.
    void SetPropertyValue(std::string_view name, std::string_view value) override;

    // A column of prez::sloupce() by its index, through the target attribute's published accessors. A guarded
    // level without an element reads the column's default. Writes resolve unguarded and mark nothing.
    void ctiSloupec(std::size_t index, PropValue& out);
    void pisSloupec(std::size_t index, const PropValue& in);

    // Computed columns
    std::string GetZkrUznDr();
    std::string GetOddDilPorPskEtMinus();
    std::string GetMAJ_NAZ1();
    std::string GetMAJ_NAZ2();
    std::string GetMAJ_NAZ3();
    // Whether the current stand holds the special status k.
    bool ExistujeZVL_ST(int32_t k);
    std::string GetPSK_CELEOZNACENI();
    int32_t GetMAJ_KOD_BAR();
    int32_t GetHOSP_ZP_BAR();
    int32_t GetETAZ_PS_BAR();
    int32_t GetMZDs_BAR();
    int32_t GetZAL_P_st_BAR();
    int32_t GetAlesponJednoZAL_P_st_BAR();
    int32_t GetPOSKOZ_R26();
    int32_t GetPOSKOZ_R26ZaEtaz();
    int32_t GetPOSKOZ_R26_17ZaEtaz();
    int32_t GetPOSKOZ_RZaEtaz();

    // Commands (written with any value) and checks (1 or 0 unless typed otherwise)
    void SetDoplnEtaz_PSDlePODIL_ET(bool value);
    void SetDoplnPODIL_ETdleETAZ_PS(bool value);
    void SetDoplnOznPSKdleEtazi(bool value);
    void SetDoplnEtaz_PS(bool value);
    void SetDoplnEtazZPSK(bool value);
    void SetDoplnSLT(bool value);
    void SetDoplnTerenniSkupinu(bool value);
    void SetM_Z_ZASOBYVypln4(bool value);
    void SetHOSP_TVnaV(bool value);
    void SetDoplnRok_zjisteni_zasoby(bool value);
    void SetDoplnMZD(bool value);
    void SetNastavVedleDoEtaze(bool value);
    void SetDoplnKategorii(bool value);
    void SetDoplnZvlSt(bool value);
    void SetDoplnOchrPrirDleKategPor_PSK(bool value);
    void SetDoplnOchrPrirDleKategPor_BZL(bool value);
    void SetDoplnOchrPrirDleKategPor_JP(bool value);
    void SetDoplnOchrPrirDleKategPor_OST(bool value);
    void SetDoplnOchrPrirDleKategPor_DoPorostu(bool value);
    void SetDoplnPoznamkuDleKategPor_PSK(bool value);
    void SetDoplnPoznamkuDleKategPor_BZL(bool value);
    void SetDoplnPoznamkuDleKategPor_JP(bool value);
    void SetDoplnPoznamkuDleKategPor_OST(bool value);
    void SetPrvniMistoPSKDleDubrinDoPozn(bool value);
    void SetUpravDIL(bool value);
    void SetUpravPOR(bool value);
    void SetUpravDAN(bool value);
    void SetUpravPSK(bool value);
    void SetUpravETAZ(bool value);
    void SetUpravLT(bool value);
    void SetUpravDR_ZKR(bool value);
    void SetUpravGEN_KLAS(bool value);
    void SetUpravZAL_DR(bool value);
    void SetUpravPlochyZalesneni(bool value);
    void SetUpravProcentaZalesneni(bool value);
    void SetDuplicitaDIL(bool value);
    void SetDuplicitaPOR(bool value);
    void SetPridejZalesneni(bool value);
    void SetPridejZalesneniPL(bool value);
    void SetPridejPoskozeni(bool value);
    void SetPridejDrevinu(bool value);
    void SetZeptejSeAPridejDrevinu(bool value);
    void SetZeptejZrusZasahy(bool value);
    void SetZrusZalesneni(bool value);
    void SetSmazPoskozeni0(bool value);
    void SetNastavNaDalsiDrevinu(bool value);
    void SetNastavNaPrvniDrevinu(bool value);
    void SetNastavProvadetExitDreviny(bool value);
    void SetNastavNeProvadetExitDreviny(bool value);
    void SetNastavZobrazovatPoskozeni(bool value);
    void SetNastavNeZobrazovatPoskozeni(bool value);
    void SetNastavNabizetZast100(bool value);
    void SetNastavNezobrazovatNMD_DTO(bool value);
    void SetZpusobVyplneniPovinnehoMZD(TZpusobVyplneniPovinnehoMZD value);
    void SetObnovObrazovku(bool value);
    void SetOzviSeNaCiselnik(bool value);
    void SetOzviSeNaOznSkupiny(bool value);
    void SetOzviSeNaOznEtaze(bool value);
    void SetOzviSeNaLT(bool value);
    void SetOzviSeHolinaAVek0(bool value);
    void SetOzviSeZakmAVek0(bool value);
    void SetOzviSeZakmVetsi(bool value);
    void SetOzviSeNaDR_ZKR(bool value);
    void SetOzviSeNaZnovuDR_ZKR(bool value);
    void SetOzviSeNaProcentaZalesneni(bool value);
    void SetOzviSeNaBON_AvPoradku(bool value);
    void SetOzviSeNaStihlKoef(bool value);
    void SetOzviSeNaVyskaAVek(bool value);
    void SetOzviSeNaKonfliktBarev(bool value);
    void SetOzviSeEtazVyplnena(bool value);
    void SetOzviSeMZDNesmiByt(bool value);
    void SetOzviSeNaMZDzeZales(bool value);
    void SetOzviSeNaStejnouDR_ZKR(bool value);
    int32_t GetCisMAJ_KODvPoradku();
    int32_t GetCisMAJ_DRUHvPoradku();
    int32_t GetCisPAS_OHRvPoradku();
    int32_t GetCisOLHvPoradku();
    int32_t GetCisLES_OBLvPoradku();
    int32_t GetCisSDR_PORvPoradku();
    int32_t GetCisDRUH_POZvPoradku();
    int32_t GetCisORG_UROVEN1vPoradku();
    int32_t GetCisORG_UROVEN2vPoradku();
    int32_t GetCisLES_URADvPoradku();
    int32_t GetCisKU_KODvPoradku();
    int32_t GetCisKVAL_PvPoradku();
    int32_t GetCisTER_TYPvPoradku();
    int32_t GetCisPLT_PSKvPoradku();
    int32_t GetCisHOSP_ZPvPoradku();
    int32_t GetCisDANvPoradku();
    int32_t GetCisPOT_VLASTvPoradku();
    int32_t GetCisPLT_BZLvPoradku();
    int32_t GetCisHSvPoradku();
    int32_t GetCisM_Z_ZASOBYvPoradku();
    int32_t GetCisPRO_NALvPoradku();
    int32_t GetCisTV_NALvPoradku();
    int32_t GetCisTO_NALvPoradku();
    int32_t GetCisZAL_DRUHvPoradku();
    int32_t GetCisTO_ZPUSOBvPoradku();
    int32_t GetCisTO_DUVOD_nazevvPoradku();
    int32_t GetCisHOSP_TVvPoradku();
    int32_t GetCisIMISEvPoradku();
    int32_t GetCisZVL_STATUTvPoradku();
    int32_t GetCisPOSKOZ_DvPoradku();
    int32_t GetCisBZL_DRUHvPoradku();
    int32_t GetCisJP_DRUHvPoradku();
    int32_t GetCisOP_DRUHvPoradku();
    int32_t GetOznSkupinyvPoradku();
    int32_t GetOznEtazevPoradku();
    int32_t GetLTvPoradku();
    int32_t GetHolinaAVek0vPoradku();
    int32_t GetVek0aZakmvPoradku();
    int32_t GetBON_AvPoradku();
    int32_t GetDR_ZKRvPoradku();
    int32_t GetZAL_DRvPoradku();
    int32_t GetVyskaAVekVPoradku();
    int32_t GetMusiBytMZDi();
    int32_t GetMusiBytDTOi();
    int32_t GetJeToHolina();
    int32_t GetVyberny_LES();
    int32_t GetPosledniDrevina();
    int32_t GetZAST_BAR();
    int32_t GetDR_ZAS_HA_BAR();
    int32_t GetDR_ZAS_CEL_BAR();
    int32_t GetPOCET_KMENU_BAR();
    int32_t GetVYCETNI_ZAKLADNA_BAR();
    int32_t GetBON_A_BAR();
    int32_t GetSediBarvaZasob_a_M_Z_ZASOBY();
    int32_t GetPredchZadZasob();
    double GetStihlKoef();
    int32_t GetProvadetDrevinaExit();
    int32_t GetZobrazovatPoskozeni();
    void SetVypoctiZasoby(bool value);
    void SetZasoba_z_TL_ST(bool value);
    void SetVypoctiVsechnyZasobyvEtazi(bool value);
    void SetVypoctiZastoupeni(bool value);
    int32_t GetKonfliktBarevVZasobach();
    void SetVypoctiBonA(bool value);
    void SetZeptejSeAVypoctiBonA(bool value);
    void SetZeptejSeAVypoctiVsechnyBonAvEtazi(bool value);
    void SetVypoctiParcialniPlochy(bool value);
    void SetVypoctiZakmeneni(bool value);
    void SetDopoctiTV(bool value);
    void SetDopoctiDRTV_Proc(bool value);
    void SetDopoctiTVHa_Proc(bool value);
    void SetDopoctiPoDR_ZAS_CEL(bool value);
    void SetDopoctiPoDR_ZAS_HA(bool value);
    void SetDopoctiPoPOCET_KMENU(bool value);
    void SetDopoctiPoVYCETNI_ZAKLADNA(bool value);
    void SetSpoctiZAL_P(bool value);
    void SetDopoctiZAL_DR_P(bool value);
    void SetNavrhniZalesneni(bool value);
    void SetSpoctiPLT_PSK(bool value);
    void SetSpoctiPLT_BZL(bool value);
    void SetSpoctiCIL_HS_PSK(bool value);
    void SetVypoctiObmytiObnDobu(bool value);
    void SetVypoctiHOSP_ZP(bool value);
    void SetNavrhniTO(bool value);
    void SetvypoctiDR_TOPoTBH(bool value);
    void SetNavrhniPror(bool value);
    void SetNavrhniTVJenPlochu(bool value);
    void SetNavrhniTVDleVyhl(bool value);
    void SetNavrhniTVDleVyhlPuv(bool value);
    void SetNavrhniTVPuv(bool value);
    void SetNavrhniJenKubikyTVTabul(bool value);
    void SetNavrhniJenKubikyTVTabulVyhledy(bool value);
    void SetNavrhniKubikyTVTabulVynechModre(bool value);
    void SetNavrhniZasahDleRUR(bool value);
    void SetVypoctiHospSoub(bool value);
    // The management set of the current storey from the RUR tables and the special conditions. False when none was
    // determined (the failure told once): the storey keeps the HS it had, and whatever is derived from the HS
    // (rotation, regeneration period, MZD) has nothing new to follow.
    bool UrciHospSoub();

private:
    WeakRef<TLHC> lhc_;
};

} // namespace lhp
