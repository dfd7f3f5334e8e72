#pragma once
// The stand tree: the forest management unit (TLHC) and everything below it down to the damage rows, with the
// lists that hold each level. Every list is made on first use and appended as a child of its owner; the lists whose
// rows live in tables have a twin of the same class that parks removed rows until the writer deletes them.
//
// Published attributes: one table per class in forest/src/Tabulky.cpp. Stored entries are plain fields (model
// files and copies move the fields themselves); computed entries have Get/Set members.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <string>

#include "forest_base/ELesObec.h"
#include "forest_base/LesniMnozina.h"
#include "forest/Evidence.h"
#include "forest/Znacky.h"
#include "framework/TypeElements.h"

namespace lhp {

namespace codelists {
class TCiselNebix;
class TDubrinRSH;
}

// How the stock of a species row was entered.
enum class TZpZadZas : int32_t { dleZast, dleVsHA, dleVsCel, DleKmenu, DleKrZak, dleZastVolne, dleVyb_LesSedlin, dleNevim };
NBX_ENUM(TZpZadZas, "TZpZadZas", "dleZast", "dleVsHA", "dleVsCel", "DleKmenu", "DleKrZak", "dleZastVolne",
         "dleVyb_LesSedlin", "dleNevim")
// How the thinning volume of a species row was entered.
enum class TZpZadTV : int32_t { TVDleProc, TVDleHA, TVDleCEL };
NBX_ENUM(TZpZadTV, "TZpZadTV", "TVDleProc", "TVDleHA", "TVDleCEL")

// How many keys the key setters have refused so far. A setter that refuses leaves the element as it was and
// raises nothing; a window that wrote a key compares the count before and after to know its text was not taken.
uint64_t PocetOdmitnutychKlicu();

class TLHC;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TDrevina;
class TPoskozeni;
class TZalesneni;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
class TKategorie1;
class TZvlSt;
class TOrg_Uroven;
class TNasobny_LongInt;
class TNasobny_Vlastnik;
class TFPole;

// ---- lists ------------------------------------------------------------------------------------------------------

#define LHP_FOREST_LIST(L)                                                                                   \
    class L : public TLesniMnozina {                                                                         \
        NBX_CLASS(L, TLesniMnozina, "LesPrvky")                                                              \
    public:                                                                                                  \
        L();                                                                                                 \
    };
LHP_FOREST_LIST(TOddeleniMN)
LHP_FOREST_LIST(TDilecMN)
LHP_FOREST_LIST(TPoskozeniMN)
LHP_FOREST_LIST(TBezlesiMN)
LHP_FOREST_LIST(TJinyPozemekMN)
LHP_FOREST_LIST(TOstatniMN)
#undef LHP_FOREST_LIST

// The numbers of a multi-valued protection code.
class TNasobny_LongIntMN : public TLesniMnozina {
    NBX_CLASS(TNasobny_LongIntMN, TLesniMnozina, "LesPrvky")
public:
    TNasobny_LongIntMN();
    // "VymazVse" empties the list; any other text adds the number its digits make (0 without digits) unless the
    // list holds it.
    void PridejCislo(const std::string& text);
    bool ObsahujeCislo(const std::string& text);
};

// The owner (parcel) numbers of a plot.
class TNasobny_VlastnikMN : public TLesniMnozina {
    NBX_CLASS(TNasobny_VlastnikMN, TLesniMnozina, "LesPrvky")
public:
    TNasobny_VlastnikMN();
    // As the protection codes, but a text of blanks only adds nothing.
    void PridejCislo(const std::string& text);
};

class TPorostMN : public TLesniMnozina {
    NBX_CLASS(TPorostMN, TLesniMnozina, "LesPrvky")
public:
    TPorostMN();
    // The first stand letter from "a" that no stand of the list has (exact comparison), on past "z" when taken;
    // ERangeError past character 255.
    std::string PrvniVolnePOR();
    // Moves the new stand (POR "-") before `pred` and re-letters it and every stand after it, each taking the
    // letter of the one that followed; the last takes the next letter, asking whether to skip an "i" or "l". The
    // new stand ends current and every moved stand edited. Without a new stand, or with `pred` not another stand
    // of the list, nothing changes.
    void VlozPorostPred(TPorost* pred);
    // The last stand group, over the stands in order, whose note's take list ("také::2a,3b;") names the key;
    // `jedina` false when more than one does, `chyba` when a tested note broke the take-list rules.
    TPorostniSkupina* PorostniSkupinaDleTake(const std::string& klic, bool& jedina, bool& chyba);
};

// Keys pass through the stand-group normalisation.
class TPorostniSkupinaMN : public TLesniMnozina {
    NBX_CLASS(TPorostniSkupinaMN, TLesniMnozina, "LesPrvky")
public:
    TPorostniSkupinaMN();
    void NovyPrvek(const std::string& key) override;
    void SetJmenoAktualnihoPrvku(const std::string& key) override;
    void NovyNeboAktualniPrvek(const std::string& key) override;
};

// Keys pass through the storey normalisation.
class TEtazMN : public TLesniMnozina {
    NBX_CLASS(TEtazMN, TLesniMnozina, "LesPrvky")
public:
    TEtazMN();
    void NovyPrvek(const std::string& key) override;
    void SetJmenoAktualnihoPrvku(const std::string& key) override;
    void NovyNeboAktualniPrvek(const std::string& key) override;
};

// Every NovyPrvek makes a new level, duplicates included.
class TOrg_UrovenMN : public TLesniMnozina {
    NBX_CLASS(TOrg_UrovenMN, TLesniMnozina, "LesPrvky")
public:
    TOrg_UrovenMN();
    void NovyPrvek(const std::string& key) override;
};

class TDrevinaMN : public TLesniMnozina {
    NBX_CLASS(TDrevinaMN, TLesniMnozina, "LesPrvky")
public:
    TDrevinaMN();
    // Spreads the storey's area over its species by their shares; the largest takes what rounding left over.
    void RozpocitejPLOCHA_DREVINY();
    // Published attributes
    int32_t GetTV_jehlicnata();
    int32_t GetTO_jehlicnata();
    int32_t GetTV_listnata();
    int32_t GetTO_listnata();
};

class TZalesneniMN : public TLesniMnozina {
    NBX_CLASS(TZalesneniMN, TLesniMnozina, "LesPrvky")
public:
    TZalesneniMN();
    // The rows' shares from their areas (rounded); the largest share takes what rounding left over. Nothing when
    // the areas add up to at most 0.001.
    void RozpocitejZAL_DR_P();
    // Published attributes
    TZalesneni* GetZalesneni();
    double GetPlochaZalesneni();
    void SetPlochaZalesneni(double value);
    int32_t GetProcentoZalesneni();
    double GetPl_Listnata();
    double GetPl_Jehlicnata();
};

class TKategorie1MN : public TLesniMnozina {
    NBX_CLASS(TKategorie1MN, TLesniMnozina, "LesPrvky")
public:
    TKategorie1MN();
    bool ObsahujeKategorii(const std::string& kategorie);
    // Published attributes
    TKategorie1* GetKategorie1();
    int32_t GetKATEGORIEint();
    std::string GetKategorieVcetnePrekryvu();
    std::string GetKategorieVcetnePrekryvuSMezerama();
    void SetNovaKategorieVcetnePrekryvu(const std::string& value);
    void SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& value);
};

class TZvlStMN : public TLesniMnozina {
    NBX_CLASS(TZvlStMN, TLesniMnozina, "LesPrvky")
public:
    TZvlStMN();
    bool ObsahujeZvlSt(const std::string& statut);
    // Published attributes
    TZvlSt* GetZvlSt();
    std::string GetZvlStVcetnePrekryvu();
    void SetNovaZvlStVcetnePrekryvu(const std::string& value);
    void SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& value);
    void SetZvlStVcetnePrekryvuBezMazani(const std::string& value);
};

// ---- elements ---------------------------------------------------------------------------------------------------

class TLesniPrvek : public TObecnyLesniPrvek {
    NBX_CLASS(TLesniPrvek, TObecnyLesniPrvek, "LesPrvky")
public:
    TLesniPrvek();

    TKategorie1MN* Kategorie1MN();
    TKategorie1MN* SmazanyKategorie1MN();
    TZvlStMN* ZvlStMN();
    TZvlStMN* SmazanyZvlStMN();
    TOrg_UrovenMN* Org_UrovenMN();
    void SmazKategorii1(TKategorie1* child);
    void SmazZvlSt(TZvlSt* child);
    TKategorie1* Kategorie1PodleIndexu(int32_t index);
    TZvlSt* ZvlStPodleIndexu(int32_t index);
    TLHC* OwnerLHC();
    bool MaSmazany() override;
    // Whether one of the element's special statutes is the given one.
    bool MaZvlSt(const std::string& statut);
    // A new element (not stored, no owner) with the element's values and copies of its special-status and
    // category rows.
    TLesniPrvek* KopieSKategoriemi();

    // Published attributes
    bool JeNactenCely = false;
    int32_t KontrolaP0110 = 0;
    int32_t GetTezbyCelkem();
    int32_t GetTezbyVychovne();
    int32_t GetZasobaCelkem();
    int32_t GetHektarovaZasobaCelkem();
    int32_t GetSouseCelkem();
    std::string GetCisla_Tel();
    int32_t GetPOCET_KMENUCelkem();
    int32_t GetVYCETNI_ZAKLADNACelkem();
    int32_t GetTVybCelkem();
    int32_t GetTL8_16Celkem();
    int32_t GetTL16_24Celkem();
    int32_t GetTL24_36Celkem();
    int32_t GetTL36_52Celkem();
    int32_t GetTL52_72Celkem();
    int32_t GetTL72_plusCelkem();
    // The unit's code lists; none outside a unit that has them.
    codelists::TCiselNebix* GetciselNebix();

    // The management set of the regional-plan tables for a forest type, a species (as main or supporting) and a
    // category text. A missing table is shown; a type, row or cell not found is told in `zprava` with 0; a number
    // above 9999 gives 9999.
    int32_t HSzRUR(codelists::TCiselNebix* ciselnik, TEtaz* etaz, const std::string& lt, std::string& zprava,
                   bool podpurna, std::string drevina, const std::string& kategorie);

protected:
    // A mark list of the given names, then the nature-protection marks when asked.
    void vytvorZnacky(std::initializer_list<const char*> names, bool ochranaPrirody);

private:
    WeakRef<TKategorie1MN> kategorie1MN_, smazanyKategorie1MN_;
    WeakRef<TZvlStMN> zvlStMN_, smazanyZvlStMN_;
    WeakRef<TOrg_UrovenMN> org_UrovenMN_;
};

// The category list of an element, none for no element.
TKategorie1MN* Kategorie1MN(TLesniPrvek* element);

class TLesniSlozenyPrvek : public TLesniPrvek {
    NBX_CLASS(TLesniSlozenyPrvek, TLesniPrvek, "LesPrvky")
public:
    // Published attributes
    double GetPlochaPUPFL();
    double GetVymeraPUPFL();
};

class TLHC : public TLesniSlozenyPrvek {
    NBX_CLASS(TLHC, TLesniSlozenyPrvek, "LesPrvky")
public:
    TLHC();

    // Whether the unit holds a compartment of that number besides the ones in memory (set by the unit that owns
    // the LHC; the compartment key setter refuses such a number).
    std::function<bool(int32_t)> OddeleniExistuje;

    // The stored texts behind KU_DATUM and LHO.
    std::string FKU_DATUM;
    std::string FLHO;

    // 0 normalne, 1 dlePelvy, 2 dleDomsky2011
    uint8_t ZpusobVyplneniPovinnehoMZD = 2;

    TOddeleniMN* OddeleniMN();
    TOddeleni* Oddeleni();

    // The current position, made where missing ...
    TOddeleni* OddeleniVzdy();
    TOddeleni* OddeleniVzdyN();
    TDilec* DilecVzdy();
    TPorost* PorostVzdy();
    TPorostniSkupina* PorostniSkupinaVzdy();
    TZvlSt* ZvlStVzdy();
    TBezlesi* BezlesiVzdy();
    TJinyPozemek* JinyPozemekVzdy();
    TOstatni* OstatniVzdy();
    TEtaz* EtazVzdy();
    TDrevina* DrevinaVzdy();
    TDrevina* DrevinaVzdyN();
    TZalesneni* ZalesneniVzdy();
    TZalesneni* ZalesneniVzdyN();
    TPoskozeni* PoskozeniVzdy();
    // The current work record of EtazVzdy's list; a placeholder record when none is current.
    TRadekLHEvidence* RadekLHEvidenceVzdy();
    // ... or only where it is, none as soon as a level is empty.
    TOddeleni* OddeleniKdyzJe();
    TDilec* DilecKdyzJe();
    TPorost* PorostKdyzJe();
    TPorostniSkupina* PorostniSkupinaKdyzJe();
    TZvlSt* ZvlStKdyzJe();
    TKategorie1* Kategorie1KdyzJe();
    TBezlesi* BezlesiKdyzJe();
    TJinyPozemek* JinyPozemekKdyzJe();
    TOstatni* OstatniKdyzJe();
    TEtaz* EtazKdyzJe();
    TDrevina* DrevinaKdyzJe();
    TZalesneni* ZalesneniKdyzJe();
    TPoskozeni* PoskozeniKdyzJe();
    // Searches that change no current element.
    TPorost* PosledniPorost();
    TPorostniSkupina* PorostniSkupinaNeboPosledni();

    // The unit's forest-work evidence: none until one is given (the caller keeps it); no list reads as an empty one.
    TRadekLHEvidenceMN* RadekLHEvidenceMN() const { return radekLHEvidenceMN_.get(); }
    void SetRadekLHEvidenceMN(TRadekLHEvidenceMN* list) { radekLHEvidenceMN_ = list; }
    // The year of the bark-beetle balance: the calendar year of the first use unless one was set.
    int32_t RokEvidence();
    void SetRokEvidence(int32_t rok) { rokEvidence_ = rok; }
    // The balance of the unit's evidence for RokEvidence(); every month 0 without evidence.
    TMesicKurovceMN* MesiceKurovce();

    // Published attributes
    bool VerzeProPark1 = false;
    bool VerzeProSLPSedlin = false;
    bool VerzeProDubrin = false;
    bool ExportProZUR = false;
    bool VerzeProTarbin = false;
    double MVYCH_DO40 = 0.0;
    double VYCH_DO40 = 0.0;
    int32_t LHC_KOD = 0;
    int32_t LHC_KOD_ID = 0;
    int32_t ETAT_TO = 0;
    int32_t ETAT_TV = 0;
    int32_t ETAT = 0;
    int32_t ETAT_TVYB = 0;
    int32_t TEZ_PROC = 0;
    int32_t NOR_PAS = 0;
    int32_t LHC_PN_PRO = 0;
    int32_t LHC_IND = 0;
    int32_t LHC_IND_TV = 0;
    int32_t LHC_IND_TO = 0;
    int32_t LHC_MAX = 0;
    int32_t LHP_NEZDAR = 0;
    int32_t LHO_NEZDAR = 0;
    std::string LHC_NAZ;
    std::string LHP_OD;
    std::string LHP_DO;
    std::string LHO_OD;
    std::string LHO_DO;
    std::string PUVOD_DAT;
    std::string LHP_Z_OD;
    std::string LHP_Z_DO;
    std::string LHP_Z_PIM;
    std::string LHP_PIM;
    std::string LHP_LIC;
    std::string LHP_Z_LIC;
    std::string LHO_Z_OD;
    std::string LHO_Z_DO;
    std::string LHO_Z_PIM;
    std::string LHO_PIM;
    std::string LHO_LIC;
    std::string LHO_Z_LIC;
    int32_t GetLHC_KOD_XML();
    void SetLHC_KOD_XML(int32_t value);
    int32_t GetETAT_TO_XML();
    void SetETAT_TO_XML(int32_t value);
    int32_t GetETAT_TV_XML();
    void SetETAT_TV_XML(int32_t value);
    std::string GetMVYCH_DO40_XML();
    void SetMVYCH_DO40_XML(const std::string& value);
    std::string GetVYCH_DO40_XML();
    void SetVYCH_DO40_XML(const std::string& value);
    std::string GetKU_DATUM();
    void SetKU_DATUM(const std::string& value);
    std::string GetLHO();
    // Blanks removed and upper-cased: "A" stays "A", anything else is "N".
    void SetLHO(const std::string& value);
    std::string GetUHUL_KOD();
    void SetUHUL_KOD(const std::string& value);

private:
    WeakRef<TOddeleniMN> oddeleniMN_;
    std::string uhulKod_;  // held for scripts and exports, not stored
    WeakRef<TRadekLHEvidenceMN> radekLHEvidenceMN_;
    int32_t rokEvidence_ = 0;
    bool rokEvidenceZnam_ = false;
    std::unique_ptr<TRadekLHEvidenceMN> prazdnaEvidence_;
};

class TOddeleni : public TLesniSlozenyPrvek {
    NBX_CLASS(TOddeleni, TLesniSlozenyPrvek, "LesPrvky")
public:
    TOddeleni();

    TDilecMN* DilecMN();
    TDilecMN* SmazanyDilecMN();
    TDilec* Dilec();
    TDilec* DilecJmenem(const std::string& key);
    TDilec* DilecPodleIndexu(int32_t index);
    void SmazDilec(TDilec* child);
    bool MaSmazany() override;
    void NastavBylEditovanRekurz();
    // Before a save: the hand-entered marks of every storey, species and afforestation row become their stored
    // entry methods.
    void NastavZpZadDleBarev();
    // After a load: the stored entry methods become marks where a row has no hand-entered mark. True when a new
    // mark meets a competing hand-entered one.
    bool NastavBarvyDleZpZad();
    // NastavMenitDleBarev on every stand group of the compartment.
    void NastavMenitDleBarev();
    // The site type and the vegetation zone covering the largest area of all the compartment's groups.
    std::string SLTDlePlochy();
    int32_t LVSDlePlochy();
    // After a load: the first sub-compartment, each one's first stand and each stand's first group become current;
    // an empty sub-compartment gets a stand "-", an empty compartment a sub-compartment "-" with a stand "-", so a
    // loaded compartment always has a current stand to hang plots on.
    void NastavAktualniNaPrvni();
    // After a load: the entries numbered 0 leave the multi-valued protection-code lists of every stand.
    void VymazNuloveNasobneKody();
    // Every stand's owner-number lists emptied, before an area import fills them again.
    void VymazCisla_Tel();
    // The organisation levels of the first stand as one number: level 1 x 1,000,000 + level 2 x 1,000 + level 3
    // (level 1 alone for data from the older text records); 0 without such a stand. EIntOverflow beyond 32 bits.
    int32_t Id_z_Orgur();

    // Published attributes
    bool Ulozeno = false;
    int32_t ODD_ID = 0;
    int32_t ODD = 0;
    void SetODD(int32_t value);
    TDilecMN* GetDilecMN();
    TDilecMN* GetSmazanyDilecMN();
    TDilec* GetDilec();
    int32_t GetOwnerLHC_KOD();
    std::string GetOwnerLHC_NAZ();

private:
    WeakRef<TDilecMN> dilecMN_, smazanyDilecMN_;
};

class TDilec : public TLesniSlozenyPrvek {
    NBX_CLASS(TDilec, TLesniSlozenyPrvek, "LesPrvky")
public:
    TPorostMN* PorostMN();
    TPorostMN* SmazanyPorostMN();
    TPorost* Porost();
    TPorost* PorostJmenem(const std::string& key);
    TPorost* PorostPodleIndexu(int32_t index);
    void SmazPorost(TPorost* child);
    TOddeleni* OwnerOddeleni();
    bool MaSmazany() override;
    void NastavBylEditovanRekurz();
    void VytvorVlastnosti() override;
    // Joins the stand groups a list names ("1a/1b/1c") into the first of them, in the first stand that has a group
    // of the first name: the other groups' storeys are appended to it (each group's from its last), those groups
    // freed without a pending deletion, and its designation rebuilt from its storeys; with `prepocitat` its area and
    // stockings follow after each step. A list without "/" changes nothing; a name no group has is skipped, and so
    // is the first group named again.
    void SlucPorostniSkupiny(const std::string& seznam, bool prepocitat);

    // Published attributes
    std::string DIL;
    void SetDIL(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();

private:
    WeakRef<TPorostMN> porostMN_, smazanyPorostMN_;
};

class TPorost : public TLesniSlozenyPrvek {
    NBX_CLASS(TPorost, TLesniSlozenyPrvek, "LesPrvky")
public:
    TPorost();
    ~TPorost() override;

    TStringList* PorText() { return &porText_; }

    TPorostniSkupinaMN* PorostniSkupinaMN();
    TPorostniSkupinaMN* SmazanyPorostniSkupinaMN();
    TBezlesiMN* BezlesiMN();
    TBezlesiMN* SmazanyBezlesiMN();
    TJinyPozemekMN* JinyPozemekMN();
    TJinyPozemekMN* SmazanyJinyPozemekMN();
    TOstatniMN* OstatniMN();
    TOstatniMN* SmazanyOstatniMN();
    TPorostniSkupina* PorostniSkupina();
    TBezlesi* Bezlesi();
    TJinyPozemek* JinyPozemek();
    TOstatni* Ostatni();
    TPorostniSkupina* PorostniSkupinaPodleIndexu(int32_t index);
    TBezlesi* BezlesiPodleIndexu(int32_t index);
    TJinyPozemek* JinyPozemekPodleIndexu(int32_t index);
    TOstatni* OstatniPodleIndexu(int32_t index);
    void SmazPorostniSkupinu(TPorostniSkupina* child);
    void SmazBezlesi(TBezlesi* child);
    void SmazJinyPozemek(TJinyPozemek* child);
    void SmazOstatni(TOstatni* child);
    TDilec* OwnerDilec();
    TFPole* FPole();
    bool MaSmazany() override;
    // Whether the list is one of those holding the stand's deleted children until a save deletes their rows.
    bool JeSeznamSmazanych(const TElement* seznam) const;
    void NastavBylEditovanRekurz();
    void VytvorVlastnosti() override;
    // The site type and the vegetation zone covering the largest area of the stand's groups.
    std::string SLTDlePlochy();
    int32_t LVSDlePlochy();
    // OdstranNuloveKody on every stand group, non-forest, other-land and other-area plot of the stand.
    void OdstranNuloveKodyVsem();
    // The last stand group whose designation equals the text, both without blanks (case counts); none when none.
    TPorostniSkupina* PorostniSkupinaDlePSK(const std::string& psk);
    // Merges the notes of the stand's rows in the common category table into the stand text, each part once and
    // ended by ";".
    void DoplnTextyZKategorii();
    // The categories and special statutes the stand-keyed tables give ("10" for no category); `spojit` joins
    // every level's, else the most specific level's. The Dopln... members rebuild the stand's lists when the text
    // differs, or append the tables' texts to the stand text.
    std::string KategorieZTabulky(bool spojit);
    std::string ZvlStZTabulky(bool spojit);
    void DoplnKategorieZTabulky();
    void DoplnZvlStZTabulky();
    void DoplnTextZPorKtg();
    void DoplnTextZPorZvl();
    // The protection codes of every stand group and plot of the stand, asking as the fill commands do.
    void DoplnKodyZTabulekVsem();
    // A new stand (not stored, no owner) with the stand's values and text, copies of its statuses, categories,
    // stand groups with their storeys, and plots.
    TPorost* KopieSObsahem();
    // The owner-number lists of every stand group and plot emptied.
    void VymazCisla_Tel();

    // Published attributes
    int32_t KAT_SPEC = 0;
    int32_t MAJ_DRUH = 0;
    int32_t HIST_LHC = 0;
    int32_t DRUH_UZIV_ST = 0;
    int32_t PoradiAktualnihoKatastruZeSkupin = 0;
    int32_t CISLO_ZONY = 0;
    int32_t EVCISLO_ZONY = 0;
    int32_t BezPrir = 0;
    std::string MAJ_KOD;
    std::string SDR_POR;
    std::string DRUH_POZ;
    std::string OLH_98n;
    std::string HIST_ROZD;
    std::string HIST_LHPOD;
    std::string KATEG_ST;
    std::string TER_SK_POR_ST;
    std::string ZONACE;
    std::string PODZONA;
    std::string Vyb_Les;
    std::string POR;
    void SetPOR(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    int32_t GetPocetKatastruZeSkupin();
    double GetPOR_V();
    double GetPOR_P();
    std::string GetMAJ_NAZ();
    std::string GetMAJ_NAZ_xml();
    void SetMAJ_NAZ_xml(const std::string& value);
    std::string GetMAJ_DR_NAZ();
    std::string GetOLH_98();
    void SetOLH_98(const std::string& value);
    std::string GetZVL_STATUT_nazev();
    std::string GetPAS_OHR_nazev();
    std::string GetSDR_POR_nazev();
    std::string GetOlH_DleTb_Majetky();
    std::string GetKategorieVcetnePrekryvu_zTabulkyPorostu();
    std::string GetZvlStVcetnePrekryvu_zTabulkyPorostu();
    std::string GetTexty_Z_KategPor();
    std::string GetZVL_STATUT();
    void SetZVL_STATUT(const std::string& value);
    std::string GetZVL_STATUT_XML();
    void SetZVL_STATUT_XML(const std::string& value);
    std::string GetZVL_STATUTLom();
    std::string GetZVL_STATUTMezery();
    std::string GetZVL_STATUT2();
    void SetZVL_STATUT2(const std::string& value);
    std::string GetZVL_STATUT3();
    void SetZVL_STATUT3(const std::string& value);
    std::string GetVLASTNIK();
    void SetVLASTNIK(const std::string& value);
    int32_t GetCHKO_Z_POR();
    void SetCHKO_Z_POR(int32_t value);
    std::string GetOLH_LIC();
    std::string GetOLH_PRAV_TIT();
    std::string GetOLH_ID();
    std::string GetOLH_XML();
    void SetOLH_XML(const std::string& value);
    std::string GetORG_UROVEN1_nazev();
    std::string GetORG_UROVEN2_nazev();
    std::string GetORG_UROVEN3_nazev();
    std::string GetOLH_nazev();
    std::string GetDRUH_POZ_nazev();
    std::string GetLES_OBL_nazev();
    std::string GetLES_PODOBL_nazev();
    TStringList* GetPOR_TEXT();
    std::string GetPOR_TEXT_1Radek();
    std::string GetPOR_TEXT_Vse();
    void SetPOR_TEXT_Vse(const std::string& value);
    std::string GetPOR_TEXT_Xml();
    void SetPOR_TEXT_Xml(const std::string& value);
    std::string GetPOR_TEXT_Vse_BezZavin();
    std::string GetHlavniKATEGORIE();
    std::string GetHlavniZVL_STATUT();
    std::string GetCisHlKATEG();
    std::string GetORG_UROVEN1();
    void SetORG_UROVEN1(const std::string& value);
    std::string GetORG_UROVEN2();
    void SetORG_UROVEN2(const std::string& value);
    std::string GetORG_UROVEN3();
    void SetORG_UROVEN3(const std::string& value);
    std::string GetORG_UROVEN();
    void SetORG_UROVEN(const std::string& value);
    int32_t GetPocetSkupinBezlaJPaOst();
    int32_t GetNejvyssiPocetzBzlJPOst();
    std::string FPAS_OHR;
    std::string GetPAS_OHR();
    void SetPAS_OHR(const std::string& value);
    std::string GetPAS_OHR_XML();
    void SetPAS_OHR_XML(const std::string& value);
    std::string FLES_OBL;
    std::string GetLES_OBL();
    void SetLES_OBL(const std::string& value);
    std::string FLES_PODOBL;
    std::string GetLES_PODOBL();
    void SetLES_PODOBL(const std::string& value);
    std::string GetLES_PODOBL_XML();
    void SetLES_PODOBL_XML(const std::string& value);
    std::string GetLES_OBL_XML();
    void SetLES_OBL_XML(const std::string& value);
    void SetZVL_ST_Pridej(const std::string& value);
    void SetKU_KODpor(const std::string& value);
    void SetCIS_TELpor(const std::string& value);
    void SetPRIDPOZN(const std::string& value);

private:
    std::string nazevUrovne(int uroven, const std::string& kod);
    void klicPorostu(std::string& odd, std::string& dil);
    TStringList porText_;
    WeakRef<TPorostniSkupinaMN> porostniSkupinaMN_, smazanyPorostniSkupinaMN_;
    WeakRef<TBezlesiMN> bezlesiMN_, smazanyBezlesiMN_;
    WeakRef<TJinyPozemekMN> jinyPozemekMN_, smazanyJinyPozemekMN_;
    WeakRef<TOstatniMN> ostatniMN_, smazanyOstatniMN_;
    WeakRef<TFPole> fPole_;
};

class TLesniPlosnyPrvek : public TLesniPrvek {
    NBX_CLASS(TLesniPlosnyPrvek, TLesniPrvek, "LesPrvky")
public:
    TNasobny_VlastnikMN* CISLO_TELmn();
    TPorost* OwnerPorost();
    // Frees the entries numbered 0 of those protection-code lists that exist (a missing list is not made).
    void OdstranNuloveKody();
    // The codes of the kinds an area holds several of (EVL, NPR, NPP) become those of `zdroj`, as new rows of this
    // area's own lists. A copy made by KopieJakoNovy has its single codes already, not these.
    void PrevezmiKodyOchrany(TLesniPlosnyPrvek* zdroj);
    // Every protection code cleared: the three lists empty, the eight single codes 0.
    void VymazOchranuPrirody();
    // The natural-region forest type and the target management set of the plot's forest type in its stand's
    // natural region ("není čísel" and -11 without code lists).
    std::string SpoctenyPLT();
    int32_t SpoctenyCIL_HS();

    // From the per-stand tables (named by their code-list property, "Tb_PorPO" ...), keyed by the compartment,
    // sub-compartment, stand and the group's designation or the plot's number; rows with blank finer keys apply
    // to everything under the coarser ones, compartment 0 to the whole unit. A table that is missing or lacks a
    // column is announced once per operation and its kind left as it was. Each marks what it changed edited.
    // Whether a level has rows for the element; the column's texts of every level joined by "/".
    bool NajdiRadkyTabulkyPorostu(const std::string& tabulka);
    std::string HodnotyZeVsechUrovni(const std::string& tabulka, const std::string& sloupec);
    // The single codes from the most specific level that has rows (0 when none).
    void DoplnPO_KOD();
    void DoplnPP_KOD();
    void DoplnPR_KOD();
    void DoplnSCHU_KOD();
    void DoplnNP_KOD();
    void DoplnCHKO_KOD();
    // The code lists: every level's codes with `spojit`, else the most specific level's.
    void DoplnEVL_KOD(bool spojit);
    void DoplnNPP_KOD(bool spojit);
    void DoplnNPR_KOD(bool spojit);
    void DoplnOchrPrirZeSamostTabulek();
    // The tables' texts appended to the stand text or the group note, each once.
    void DoplnTextPO();
    void DoplnTextPP();
    void DoplnTextPR();
    void DoplnTextSCHU();
    void DoplnTextNP();
    void DoplnTextCHKO();
    void DoplnTextEVL(bool spojit);
    void DoplnTextNPP(bool spojit);
    void DoplnTextNPR(bool spojit);
    void DoplnTextyZeSamostTabulek();
    // From the common category table: the codes (asking before a protection text on screen is replaced when
    // `ask`) and the notes.
    void DoplnOchrPrirZKategPor(bool ask);
    void DoplnPoznamkuZKategPor();

    // Published attributes
    bool PouzivatPlochuJakoVymeru = false;
    double PlochaDleP0110 = 0.0;
    double VymeraDleP0110 = 0.0;
    double Plocha0 = 0.0;
    double StaraPlocha = 0.0;
    double Vymera = 0.0;
    int32_t KVAL_P = 0;
    int32_t POT_VLAST = 0;
    int32_t KAT_PAR_KOD = 0;
    int32_t LLES_URAD = 0;
    int32_t MAJ_DRUHtransf = 0;
    int32_t PO_KOD = 0;
    int32_t CHKO_KOD = 0;
    int32_t CHKO_Z_KOD = 0;
    int32_t NP_KOD = 0;
    int32_t NP_Z_KOD = 0;
    int32_t PP_KOD = 0;
    int32_t PR_KOD = 0;
    int32_t SCHU_KOD = 0;
    int32_t LVS = 0;
    std::string SKUPPARC;
    std::string MAJ_KODtransf;
    std::string Zona1;
    std::string PLT;
    std::string MNG_REZIM;
    std::string NPS_KOD_1;
    std::string LT;
    void SetLT(const std::string& value);
    TNasobny_LongIntMN* GetEVL_KODmn();
    TNasobny_LongIntMN* GetNPP_KODmn();
    TNasobny_LongIntMN* GetNPR_KODmn();
    double FPlocha = 0.0;
    double GetPlocha();
    void SetPlocha(double value);
    std::string GetKRAJ();
    std::string GetNazevKatastru();
    std::string GetLES_URAD_Nazev();
    std::string GetLES_URAD_NazevBezCisla();
    std::string GetKU_NAZ();
    int32_t GetLES_URAD();
    void SetLES_URAD(int32_t value);
    int32_t FKU_KOD = 0;
    int32_t GetKU_KOD();
    void SetKU_KOD(int32_t value);
    std::string GetKU_KOD_xml();
    void SetKU_KOD_xml(const std::string& value);
    int32_t GetORP();
    void SetORP(int32_t value);
    std::string GetSCHU_KOD_XML();
    void SetSCHU_KOD_XML(const std::string& value);
    std::string GetCISLO_TEL_XML();
    void SetCISLO_TEL_XML(const std::string& value);
    std::string GetCISLO_TEL_Lom();
    void SetCISLO_TEL_Lom(const std::string& value);
    std::string GetEVL_KOD();
    void SetEVL_KOD(const std::string& value);
    std::string GetEVL_KOD_XML();
    void SetEVL_KOD_XML(const std::string& value);
    std::string GetEVL_KODLom();
    void SetEVL_KODLom(const std::string& value);
    std::string GetNPP_KOD();
    void SetNPP_KOD(const std::string& value);
    std::string GetNPP_KOD_XML();
    void SetNPP_KOD_XML(const std::string& value);
    std::string GetNPP_KODLom();
    void SetNPP_KODLom(const std::string& value);
    std::string GetNPR_KOD();
    void SetNPR_KOD(const std::string& value);
    std::string GetNPR_KOD_XML();
    void SetNPR_KOD_XML(const std::string& value);
    std::string GetNPR_KODLom();
    void SetNPR_KODLom(const std::string& value);
    std::string GetOCHR_PRIR();
    void SetOCHR_PRIR(const std::string& value);
    std::string GetOCHR_PRIR_vlorina();
    std::string GetOCHR_PRIR_Nazvy();
    int32_t GetOCHR_PRIR_pocet_RadkuProTisk();
    std::string GetPR_Nazev_HEL();
    std::string GetPP_Nazev_HEL();
    std::string GetPO_Nazev_HEL();
    std::string GetNP_Z_KOD_HEL();
    std::string GetNP_Nazev_HEL();
    std::string GetCHKO_Z_KOD_HEL();
    std::string GetCHKO_Nazev_HEL();
    std::string GetSCHU_Nazev_HEL();
    std::string GetEVL_NazevMN_HEL();
    std::string GetNPP_NazevMN_HEL();
    std::string GetNPR_NazevMN_HEL();
    std::string GetChybaVOchrPrir();
    std::string FSLT;
    std::string GetSLT();
    void SetSLT(const std::string& value);
    std::string GetPLT_XML();
    int32_t GetLVS_XML();
    std::string GetKVAL_P_nazev();
    std::string GetPLT_nazev();
    std::string GetPR_Nazev();
    std::string GetPP_Nazev();
    std::string GetPO_Nazev();
    std::string GetNP_Z_Nazev();
    std::string GetNP_Nazev();
    std::string GetCHKO_Z_Nazev();
    std::string GetCHKO_Nazev();
    std::string GetSCHU_Nazev();
    std::string GetLVS_Nazev();
    void SetPridejCislo_TEL(const std::string& value);
    void SetLES_URAD_Z_KU_KOD(int32_t value);
    void SetNactiORPzKU(int32_t value);
    void SetNactiORPzKU6(int32_t value);

protected:
    // The area quality code and the stored area it selects; the previous area is kept in StaraPlocha.
    void prepocitejPlochu(int32_t kvalita);
    // The own site type, else the one of the stand's largest area, else of the compartment's.
    std::string sltNeboSouhrn();
    // The exchange texts of the area fields, shared by every plot class under its own names.
    std::string plochaXml();
    std::string plocha0Xml();
    std::string vymeraXml();
    void zapisPlochuXml(const std::string& value);
    void zapisPlochu0Xml(const std::string& value);
    void zapisVymeruXml(const std::string& value);

private:
    WeakRef<TNasobny_LongIntMN> evl_, npp_, npr_;
    WeakRef<TNasobny_VlastnikMN> cisloTel_;
};

class TPorostniSkupina : public TLesniPlosnyPrvek {
    NBX_CLASS(TPorostniSkupina, TLesniPlosnyPrvek, "LesPrvky")
public:
    TPorostniSkupina();

    TEtazMN* EtazMN();
    TEtazMN* SmazanyEtazMN();
    TEtaz* Etaz();
    TEtaz* EtazPodleIndexu(int32_t index);
    void SmazEtaz(TEtaz* child);
    // The area change with every storey's stock recomputed.
    void ZmenaPlochySVypoctem();
    // Which storey areas may follow an area change: those the planner did not type.
    void NastavMenitDleBarev();
    // The sign "0".."4" of the group against the row of the edition's management table that fits it.
    std::string ZnakDleRSH();
    std::string ZnakDleRSHRadku(codelists::TDubrinRSH* radek);
    // The sign written at the head of the note as "ZnakPSKDleDubrin=<sign>;".
    void ZapisZnakDleRSH();
    // After a change of the group's area (StaraPlocha the old one): storey areas, intervention areas and felled
    // and afforested areas follow, except what the planner typed.
    void PrepocitejPlochyEtazi();
    // The storeys' reduced areas, adding up to the group's area.
    void SpoctiETAZ_PP();
    void ZmenaPlochyBezVypoctu();
    // A new group (not stored, no owner) with the group's values and copies of its storeys with their rows.
    TPorostniSkupina* KopieSEtazemi();
    // After a merge: the group's area from its storeys' reduced areas, each storey's stocking over that area and
    // the storey areas, the original area and the measured area all that area.
    void PrepocitejPoSlouceni();
    // Whether the group's note carries a take list ("také::" or "take::", keys split by ",", ended by ";") that
    // names the key; a broken list is announced and sets `chyba`.
    bool JeVSeznamuTake(const std::string& klic, bool& chyba);
    bool MaSmazany() override;
    void NastavBylEditovanRekurz();
    void VytvorVlastnosti() override;

    // Published attributes
    double Proc_P0135 = 0.0;
    double ProcTO_P0135 = 0.0;
    double TO_P_P0135 = 0.0;
    int32_t PRIB_VZD = 0;
    int32_t CIL_HS = 0;
    int32_t Uzivatel = 0;
    int32_t HOSP_ZP = 0;
    int32_t SRAFA = 0;
    int32_t ZPUSOB_P0135 = 0;
    int32_t TYP_POR = 0;
    int32_t PocetCasti = 0;
    std::string PSK_Nactene;
    std::string HOSP_TVAR;
    std::string TER_TYP;
    std::string Terenni_skupina;
    std::string PSK_TEXT;
    std::string StareOzn;
    std::string Face;
    std::string BotanLok;
    std::string ZoolLok;
    std::string StupPrir;
    std::string TypManag;
    std::string PLT_PSK;
    std::string TxtNepis;
    std::string STP;
    std::string DIL_PLO;
    std::string ST_PR;
    std::string SP_MNG;
    std::string PSK;
    void SetPSK(const std::string& value);
    std::string DAN;
    void SetDAN(const std::string& value);
    std::string GetPSKzEtazi3();
    std::string GetPSKzEtaziProKont1();
    void SetPSK_P(double value);
    void SetPSK_P_PIM(double value);
    std::string GetPSK_P_XML();
    void SetPSK_P_XML(const std::string& value);
    std::string GetPSK_P0_XML();
    void SetPSK_P0_XML(const std::string& value);
    std::string GetPSK_V_XML();
    void SetPSK_V_XML(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    double GetPSK_PzEtaz_PP();
    std::string GetPSK_XML();
    std::string GetOzn();
    int32_t GetPocetRadkuProPlanPece();
    std::string GetPocetCastiSlovne();
    void SetPocetCastiSlovne(const std::string& value);
    std::string GetSLT();
    void SetSLT(const std::string& value);
    std::string GetSTAN_RADA();
    std::string GetTER_TYP_Nazev();
    std::string GetHOSP_ZP_Nazev();
    std::string GetDAN_Nazev();
    std::string GetPOT_VLAST_Nazev();
    std::string GetTypManag_Nazev();
    std::string GetMAJ_KOD();
    int32_t GetMAJ_DRUH();
    bool GetJePritomenNMD_DTO();
    std::string GetNMD_Text();
    std::string GetDTO_Text();
    std::string GetPoznamka_Text();
    int32_t GetCelZakmZEtazi();
    double GetSkup_TO_P();
    void SetSkup_TO_P(double value);
    double GetSkup_TV_P();
    void SetSkup_TV_P(double value);
    double GetSkup_PRO_P();
    void SetSkup_PRO_P(double value);
    double GetSkup_TV_PRO_P();
    void SetSkup_TV_PRO_P(double value);
    double GetSkup_PomRek_DomVyst();
    void SetSkup_PomRek_DomVyst(double value);
    double GetPl_Zasahu_P0135();
    void SetPl_Zasahu_P0135(double value);
    void SetPRIDPOZN(const std::string& value);
    void SetPSK_KVAL_Vypocet(int32_t value);
    void SetPSK_KVAL_BezVypoctu(int32_t value);

private:
    // Harvest-map areas of the intervention codes that have no published field.
    double plochaP0135B_ = 0.0, plochaP0135C_ = 0.0, plochaP0135D_ = 0.0, plochaP0135E_ = 0.0;
    double* poleZasahuP0135();
    WeakRef<TEtazMN> etazMN_, smazanyEtazMN_;
};

class TLesniPlosnyNeporostniPrvek : public TLesniPlosnyPrvek {
    NBX_CLASS(TLesniPlosnyNeporostniPrvek, TLesniPlosnyPrvek, "LesPrvky")
public:
    // Published attributes
    std::string VYUZITI;
    std::string INV_CIS;
    std::string GetMAJ_NAZ();
    std::string GetMAJ_KOD();
    int32_t GetMAJ_DRUH();
};

class TBezlesi : public TLesniPlosnyNeporostniPrvek {
    NBX_CLASS(TBezlesi, TLesniPlosnyNeporostniPrvek, "LesPrvky")
public:
    void VytvorVlastnosti() override;
    // Published attributes
    int32_t KVAL_P_BZL = 0;
    int32_t POT_VLAST_BZL = 0;
    int32_t KAT_PAR_KOD_BZL = 0;
    int32_t LVS_BZL = 0;
    std::string BZL_VYUZ;
    std::string BZL_MNG_REZIM;
    std::string BZL_DRUH;
    std::string SKUPPARC_BZL;
    std::string INV_CIS_BZL;
    std::string LT_BZL;
    std::string PLT_BZL;
    std::string MAJ_KODtransfBZL;
    int32_t BZL = 0;
    void SetBZL(int32_t value);
    std::string BZL_VYUZ1;
    void SetBZL_VYUZ1(const std::string& value);
    std::string GetBZL_P_XML();
    void SetBZL_P_XML(const std::string& value);
    std::string GetBZL_P0_XML();
    void SetBZL_P0_XML(const std::string& value);
    std::string GetBZL_V_XML();
    void SetBZL_V_XML(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    std::string GetNazevKatastru_BZL();
    std::string GetKU_NAZ_BZL();
    std::string GetLES_URAD_BZL_nazev();
    std::string GetBZL_P_st();
    void SetBZL_P_st(const std::string& value);
    std::string GetBZL_V_st();
    void SetBZL_V_st(const std::string& value);
    std::string GetOzn();
    int32_t GetKU_KOD_BZL();
    void SetKU_KOD_BZL(int32_t value);
    std::string GetCISLO_TEL_BZL();
    void SetCISLO_TEL_BZL(const std::string& value);
    std::string GetOCHR_PRIR_BZL();
    void SetOCHR_PRIR_BZL(const std::string& value);
    std::string GetSLT_BZL();
    void SetSLT_BZL(const std::string& value);
    std::string GetSLT_XML();
    void SetSLT_XML(const std::string& value);
    std::string GetBZL_DRUH_nazev();
    bool GetBZL_DRUHVPoradku();
    std::string GetKVAL_P_BZL_nazev();
    void SetBZL_KVAL_Vypocet(int32_t value);
};

class TJinyPozemek : public TLesniPlosnyNeporostniPrvek {
    NBX_CLASS(TJinyPozemek, TLesniPlosnyNeporostniPrvek, "LesPrvky")
public:
    void VytvorVlastnosti() override;
    // Published attributes
    int32_t KVAL_P_JP = 0;
    int32_t POT_VLAST_JP = 0;
    int32_t KAT_PAR_KOD_JP = 0;
    int32_t LVS_JP = 0;
    std::string JP_PUPFL;
    std::string JP_VYUZ;
    std::string JP_MNG_REZIM;
    std::string JP_DRUH;
    std::string DRUH_POZ;
    std::string DRUH_POZ_JP;
    std::string SKUPPARC_JP;
    std::string INV_CIS_JP;
    std::string MAJ_KODtransfJP;
    int32_t JP = 0;
    void SetJP(int32_t value);
    std::string GetJP_P_XML();
    void SetJP_P_XML(const std::string& value);
    std::string GetJP_P0_XML();
    void SetJP_P0_XML(const std::string& value);
    std::string GetJP_V_XML();
    void SetJP_V_XML(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    std::string GetMAJ_NAZ_JP();
    std::string GetKU_NAZ_JP();
    std::string GetNazevKatastru_JP();
    std::string GetLES_URAD_JP_nazev();
    std::string GetJP_P_st();
    void SetJP_P_st(const std::string& value);
    std::string GetJP_V_st();
    void SetJP_V_st(const std::string& value);
    std::string GetMAJ_KOD_JP();
    int32_t GetMAJ_DRUH_JP();
    int32_t GetKU_KOD_JP();
    void SetKU_KOD_JP(int32_t value);
    std::string GetOzn();
    std::string GetCISLO_TEL_JP();
    void SetCISLO_TEL_JP(const std::string& value);
    std::string GetOCHR_PRIR_JP();
    void SetOCHR_PRIR_JP(const std::string& value);
    std::string GetSLT_XML();
    void SetSLT_XML(const std::string& value);
    std::string GetJP_DRUH_nazev();
    bool GetJP_DRUHVPoradku();
    std::string GetKVAL_P_JP_nazev();
    std::string GetDRUH_POZ_JP_nazev();
    void SetJP_KVAL_Vypocet(int32_t value);
};

class TOstatni : public TLesniPlosnyNeporostniPrvek {
    NBX_CLASS(TOstatni, TLesniPlosnyNeporostniPrvek, "LesPrvky")
public:
    void VytvorVlastnosti() override;
    // Published attributes
    int32_t KVAL_P_OST = 0;
    int32_t POT_VLAST_OST = 0;
    int32_t KAT_PAR_KOD_OST = 0;
    std::string OST_VYUZ;
    std::string OP_VYUZ;
    std::string OP_DRUH;
    std::string DRUH_POZ;
    std::string DRUH_POZ_OST;
    std::string SKUPPARC_OST;
    std::string INV_CIS_OST;
    int32_t OST = 0;
    void SetOST(int32_t value);
    std::string GetOST_P_XML();
    void SetOST_P_XML(const std::string& value);
    std::string GetOST_P0_XML();
    void SetOST_P0_XML(const std::string& value);
    std::string GetOST_V_XML();
    void SetOST_V_XML(const std::string& value);
    std::string GetOP_P_XML();
    void SetOP_P_XML(const std::string& value);
    std::string GetOP_P0_XML();
    void SetOP_P0_XML(const std::string& value);
    std::string GetOP_V_XML();
    void SetOP_V_XML(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetCeleOznaceniKratce();
    std::string GetMAJ_NAZ_OST();
    std::string GetOST_P_st();
    void SetOST_P_st(const std::string& value);
    std::string GetOST_V_st();
    void SetOST_V_st(const std::string& value);
    std::string GetMAJ_KOD_OST();
    int32_t GetMAJ_DRUH_OST();
    int32_t GetKU_KOD_OST();
    void SetKU_KOD_OST(int32_t value);
    std::string GetOzn();
    std::string GetCISLO_TEL_OST();
    void SetCISLO_TEL_OST(const std::string& value);
    std::string GetOCHR_PRIR_OST();
    void SetOCHR_PRIR_OST(const std::string& value);
    std::string GetOP_DRUH_nazev();
    bool GetOP_DRUHVPoradku();
    void SetOST_KVAL_Vypocet(int32_t value);
};

class TEtaz : public TLesniPrvek {
    NBX_CLASS(TEtaz, TLesniPrvek, "LesPrvky")
public:
    TEtaz();

    TDrevinaMN* DrevinaMN();
    TDrevinaMN* SmazanyDrevinaMN();
    TZalesneniMN* ZalesneniMN();
    TZalesneniMN* SmazanyZalesneniMN();
    TDrevina* Drevina();
    TZalesneni* Zalesneni();
    TDrevina* DrevinaPodleIndexu(int32_t index);
    TZalesneni* ZalesneniPodleIndexu(int32_t index);
    void SmazDrevinu(TDrevina* child);
    void SmazZalesneni(TZalesneni* child);
    // Every species row's stock from what was entered, the shares where the stock was entered by volume, then the
    // thinning and felling volumes. Nothing for a storey below 0.001 ha.
    void PrepocitejZasoby();
    void PrepocitejTVDrevin();
    // 0 every row by share, 1 every row by volume, 2 both kinds.
    int32_t DruhZadaniZasob();
    // Every row's entry method from the storey's survey code; a code outside 1 to 6 leaves the methods.
    void NastavZpZadDleM_Z_ZASOBY();
    // The row that absorbs a difference of the shares to 100; none without species rows.
    TDrevina* DrevinaProDorovnani();
    // The shares from the stocks and brought to 100, after asking where a typed share or a large or negative
    // change is at stake.
    void DoplnZastoupeniDo100();
    // The storey's work records from the unit's evidence, made once as a child of the storey; the records stay in
    // the unit's list too.
    TRadekLHEvidenceMN* RadekLHEvidenceMN();
    TPorostniSkupina* OwnerPorostniSkupina();
    // The management set by the species vote: each species row (else afforestation row) votes with its share for
    // the set the tables give it as main and as supporting species.
    int32_t HSEtaze(std::string& zprava);
    int32_t HSEtazeDleKategorie(const std::string& kategorie, std::string& zprava);
    // Category texts of the stand tried in a fixed order; the message is that of the first text.
    int32_t HledejHSPostaru(std::string& zprava);
    int32_t HSDrevinyDleRUR(std::string& zprava, const std::string& drevina, bool podpurna);
    int32_t HSDrevinyDleKtgZvlSt(const std::string& drevina, bool podpurna, std::string& zprava);
    int32_t HSDrevinyDleSloupcu(const std::string& drevina, bool podpurna, std::string& zprava);
    void PridejPrazdnouDrevinu();
    // The felling volumes of the species rows after the felled area changed; methods 4 to 6 ask first.
    void PrepocitejTezbu();
    // Afforestation rows whose areas add up to the storey's area: the largest share takes what the shares lack
    // of 100. Rows whose shares add up to 100: the largest area takes what the areas lack of the storey's area.
    void UpravProcentaZalesneni();
    void UpravPlochyZalesneni();
    // A new storey (not stored, no owner) with the storey's values and copies of its species rows (with their
    // damage rows) and afforestation rows.
    TEtaz* KopieSDrevinami();
    // Cancelling a planned cleaning, thinning, regeneration felling or afforestation: the values go, the marks
    // become computed, the storey counts as edited.
    void ZrusPror();
    void ZrusTV();
    void ZrusTO();
    void ZrusZalesneni();
    // The regeneration-felling volume of every species row whose mark says computed, from its stock per hectare
    // and the storey's felled and selectively felled shares.
    void PrepocitejDR_TO();
    bool MaSmazany() override;
    void VytvorVlastnosti() override;

    // Published attributes
    bool ETAZ_PSMenit = false;
    bool PRO_PMenit = false;
    bool TV_PMenit = false;
    bool TO_PMenit = false;
    bool PlochaZalesneniMenit = false;
    double ETAZ_PP = 0.0;
    double ETAZ_PS = 0.0;
    double PRO_P = 0.0;
    double TV_P = 0.0;
    double TO_P = 0.0;
    double TBH_P = 0.0;
    double TVYB_P = 0.0;
    double Podil_TO_P = 0.0;
    int32_t MZD = 0;
    int32_t HS = 0;
    int32_t PODIL_ET = 0;
    int32_t OBMYTI = 0;
    int32_t OBN_DOBA = 0;
    int32_t POC_OBNOVY = 0;
    int32_t VEK = 0;
    int32_t ZAKM = 0;
    int32_t M_Z_ZASOBY = 0;
    int32_t KVAL_HS = 0;
    int32_t Rok_zjisteni_zasoby = 0;
    int32_t PRO_POC = 0;
    int32_t TV_POC = 0;
    int32_t ProcentoTBH = 0;
    int32_t Zap = 0;
    int32_t ZP_TEZ_ST = 0;
    int32_t TER_TYP_ST = 0;
    int32_t NALEH_ST = 0;
    std::string ETAZ_nactene;
    std::string HOSP_TV;
    std::string PRO_NAL;
    std::string TV_NAL;
    std::string TL_TR;
    std::string EKOL_HOD;
    std::string STR_VRS;
    std::string STROMOVA_VRSTVA;
    std::string TVYB_NAL;
    std::string ChybaHSDleRur;
    std::string ETAZ;
    void SetETAZ(const std::string& value);
    std::string EtVedle;
    void SetEtVedle(const std::string& value);
    void SetTV_P_PIM(double value);
    void SetTO_P_PIM(double value);
    int32_t GetPROC_HS();
    std::string GetCeleOznaceni();
    int32_t GetZastoupeniDrevin();
    int32_t GetZastoupeniDrevinZal();
    int32_t GetEtazZAS_CELzeZASTaZAKM();
    int32_t GetEtaz_POCET_KMENU();
    int32_t GetEtaz_VYCETNI_ZAKLADNA();
    int32_t GetEtaz_TVyb();
    int32_t GetEtaz_TL8_16();
    int32_t GetEtaz_TL16_24();
    int32_t GetEtaz_TL24_36();
    int32_t GetEtaz_TL36_52();
    int32_t GetEtaz_TL52_72();
    int32_t GetEtaz_TL72_plus();
    int32_t GetEtaz_ZAS_CELK();
    int32_t GetEtaz_ZAS_HA();
    int32_t GetEtaz_ZAS_CELKRozpocit();
    void SetEtaz_ZAS_CELKRozpocit(int32_t value);
    int32_t GetEtaz_ZAS_HARozpocit();
    void SetEtaz_ZAS_HARozpocit(int32_t value);
    int32_t GetEtaz_OBJ_SOUS();
    int32_t GetEtazN_ObjemHaTV();
    int32_t GetEtaz_TV();
    int32_t GetEtaz_TO();
    double GetRedukovanaPlochaT0();
    double GetRedukovanaPlochaEtDleZasoby();
    double GetPocitaneZakmeneniFlo();
    int32_t GetPocitaneZakmeneniInt();
    int32_t GetVekovyStupen();
    int32_t GetNejmensiTabulkovaZasoba();
    int32_t GetDruhVykonu();
    int32_t GetMZDDleHS();
    int32_t GetMZDzeZales();
    std::string GetHS_nazev();
    bool GetHS_JdeDoSestavDTO();
    std::string GetVsechnyMZDr();
    std::string GetETAZ_XML();
    void SetETAZ_XML(const std::string& value);
    std::string GetETAZ_PP_XML();
    void SetETAZ_PP_XML(const std::string& value);
    std::string GetETAZ_PS_XML();
    void SetETAZ_PS_XML(const std::string& value);
    int32_t GetZAKM_XML();
    void SetZAKM_XML(int32_t value);
    std::string GetPRO_P_XML();
    void SetPRO_P_XML(const std::string& value);
    std::string GetTV_P_XML();
    void SetTV_P_XML(const std::string& value);
    std::string GetTO_P_XML();
    void SetTO_P_XML(const std::string& value);
    std::string GetTVYB_P_XML();
    void SetTVYB_P_XML(const std::string& value);
    std::string FZAL_DRUH;
    std::string GetZAL_DRUH();
    void SetZAL_DRUH(const std::string& value);
    double GetZAL_P();
    void SetZAL_P(double value);
    std::string GetZAL_DRUH_ETAZ();
    double GetZAL_P_ETAZ();
    double FZAL_P_PIM = 0.0;
    double GetZAL_P_PIM();
    void SetZAL_P_PIM(double value);
    int32_t GetCIL_HSzHS();
    int32_t GetCIL_HSzHS_TVL();
    std::string GetPopisBonVekZakmZast();
    std::string GetPopisZast();
    int32_t GetIEtaze();
    std::string GetDrevinaSMaxZast();
    int32_t GetPocetRadkuDrevVcetnePoskozeni();
    int32_t GetPocetPoskozeniVEtazi();
    std::string GetETAZzkrPopis();
    std::string GetHOSP_TV_nazev();
    std::string GetM_Z_ZASOBY_nazev();
    std::string GetPRO_NAL_XML();
    void SetPRO_NAL_XML(const std::string& value);
    std::string GetPRO_NAL_HOSP();
    std::string GetPRO_NAL_nazev();
    std::string GetTV_NAL_XML();
    void SetTV_NAL_XML(const std::string& value);
    std::string GetTV_NAL_nazev();
    std::string GetTV_NAL_HOSP();
    std::string GetTO_NAL_XML();
    void SetTO_NAL_XML(const std::string& value);
    std::string GetTO_NAL_nazev();
    std::string GetTO_NAL_HOSP();
    std::string GetTO_DUVOD_nazev();
    std::string GetTO_ZPUSOB_nazev();
    std::string GetTO_ZPUSOB_JenomNazev();
    std::string GetPlanovanyZasah();
    std::string GetZalesneniDoPece();
    std::string GetNalehavostProPlanPece();
    int32_t GetPrumernaVyskaProPlanPece();
    std::string GetTVYB_NAL_nazev();
    std::string GetTVYB_NAL_XML();
    void SetTVYB_NAL_XML(const std::string& value);
    std::string GetTVYB_NAL_HOSP();
    std::string GetZAL_DRUH_xml();
    void SetZAL_DRUH_xml(const std::string& value);
    std::string GetZAL_P_xml();
    void SetZAL_P_xml(const std::string& value);
    std::string GetZAL_DRUH_nazev();
    std::string GetZAL_DRUH_JenomNazev();
    std::string GetZAL_DRUH_Vlorin();
    int32_t GetHSdleZODAraNas();
    int32_t GetHSdleZODAraNasStary();
    // HSdleZODAraNas; `nahlaseno` tells whether it showed (or stored) why it found no set.
    int32_t UrciHSdleZODAraNas(bool& nahlaseno);
    // Why no management set was found, shown with the storey's designation, or stored in ChybaHSDleRur when that
    // holds "ZAPIS CHYBU".
    void NahlasChybuHS(const std::string& zprava);
    std::string GetzasahDleRUR();
    int32_t GetMZDi();
    void SetMZDi(int32_t value);
    std::string GetMZDs();
    void SetMZDs(const std::string& value);
    std::string GetMZD_xml();
    bool GetJeHolina();
    bool GetMusiBytMZD();
    bool GetMusiBytDTO();
    bool GetJeIndex_vxyz();
    int32_t FM_TEZ_PROC = 0;
    int32_t GetM_TEZ_PROC();
    void SetM_TEZ_PROC(int32_t value);
    std::string FODVOZ_TEZ;
    std::string GetODVOZ_TEZ();
    void SetODVOZ_TEZ(const std::string& value);
    std::string GetODVOZ_TEZzHS();
    int32_t GetPRO_NALi();
    int32_t GetTV_NALi();
    bool GetExistujeJedinaProTO_P();
    bool GetExistujeJedinaProTV_P();
    std::string FTO_NAL;
    std::string GetTO_NAL();
    void SetTO_NAL(const std::string& value);
    std::string FTO_DUVOD;
    std::string GetTO_DUVOD();
    void SetTO_DUVOD(const std::string& value);
    std::string FTO_ZPUSOB;
    std::string GetTO_ZPUSOB();
    void SetTO_ZPUSOB(const std::string& value);
    void SetTO_NAL_P0135(const std::string& value);
    void SetTO_ZPUSOB_P0135(const std::string& value);
    void SetTO_P_ZAL(double value);

private:
    bool povolenaTezbaPod80();
    int32_t hsDleZODAraNasStary(bool& nahlaseno);
    void prepocitejTezbu(TPorostniSkupina* skupina);  // the group OwnerPorostniSkupina finds
    // The group OwnerPorostniSkupina finds and the stand its OwnerPorost finds, as last found while no owner list
    // changed and no object was destroyed (ownerChangeCount, destroyedObjectCount): the walk up through the sets
    // cost a storey's recomputation more than its arithmetic.
    struct Vlastnici {
        uint64_t zmenyVlastniku = 0;
        uint64_t zniceno = 0;
        bool platne = false;
        TPorostniSkupina* skupina = nullptr;
        TPorost* porost = nullptr;
    };
    const Vlastnici& vlastnici();
    Vlastnici vlastnici_;
public:
    // The species rows of DrevinaMN in its order, each with the storey OwnerEtaz finds from it, as last listed while
    // the set stayed the same, its entries and element class unchanged (VerzePrvku), no owner list changed and no
    // object was destroyed: listing a storey's rows, each row's class and owners scattered over the heap, cost its
    // recomputation more than the arithmetic.
    struct RadekDreviny {
        TDrevina* drevina;
        TEtaz* etaz;
    };
    const std::vector<RadekDreviny>& radkyDrevin();

private:
    struct RadkyDrevin {
        TDrevinaMN* mnozina = nullptr;
        ObjectHandle handle = 0;  // of the set, as drevinaMN_ named it
        const ClassInfo* trida = nullptr;
        uint64_t verze = 0, zmenyVlastniku = 0, zniceno = 0;
        bool platne = false;
        std::vector<RadekDreviny> radky;
    };
    RadkyDrevin radkyDrevin_;
    WeakRef<TRadekLHEvidenceMN> radekLHEvidenceMN_;
    WeakRef<TDrevinaMN> drevinaMN_, smazanyDrevinaMN_;
    WeakRef<TZalesneniMN> zalesneniMN_, smazanyZalesneniMN_;
};

class TDrevina : public TLesniPrvek {
    NBX_CLASS(TDrevina, TLesniPrvek, "LesPrvky")
public:
    TPoskozeniMN* PoskozeniMN();
    TPoskozeniMN* SmazanyPoskozeniMN();
    TPoskozeni* Poskozeni();
    TPoskozeni* PoskozeniPodleIndexu(int32_t index);
    void SmazPoskozeni(TPoskozeni* child);
    TEtaz* OwnerEtaz();
    // DR_ZAS_CEL as the sum of the diameter classes.
    void ZasobaZTloustkovychTrid();
    // The stock forms of the row from the one entered, each stored (and the row marked) only on a change.
    void PrepocitejZasobu();
    // The thinning volume forms from the one entered.
    void PrepocitejTV();
    // The basal area from the tables and from the stock.
    int32_t KruhovaZakladnaZTabulek();
    int32_t KruhovaZakladnaZeZasoby();
    // The percentage last proposed for an outlook age; not published, not stored.
    int32_t ProcentoTVVyhled = 0;
    bool MaSmazany() override;
    void VytvorVlastnosti() override;

    // Published attributes
    bool JedinaProTO_P = false;
    bool JedinaProTV_P = false;
    double Vi = 0.0;
    double PLOCHA_DREVINY = 0.0;
    int32_t PROC_SOUS = 0;
    int32_t METODA_ZJISTENI_PRIRUSTU = 0;
    int32_t POC_JEHL = 0;
    int32_t ROCNIKY_JEHLIC = 0;
    int32_t DR_TVYB = 0;
    int32_t Volny = 0;
    int32_t HK = 0;
    int32_t GEN_PUVOD = 0;
    int32_t RS_KLON = 0;
    std::string VYB_STR;
    std::string DR_PUVOD;
    std::string DR_KVAL;
    std::string DR_STAV_ZPRAC;
    std::string TV_STAV_ZPRAC;
    std::string TO_STAV_ZPRAC;
    std::string ZDR_REP;
    std::string GEN_PUVOD_OBLAST;
    int32_t BON_A = 0;
    void SetBON_A(int32_t value);
    void SetPOCET_KMENUed(int32_t value);
    void SetVYCETNI_ZAKLADNAed(double value);
    void SetPOCET_KMENU_PIM(int32_t value);
    void SetVYCETNI_ZAKLADNA_PIM(double value);
    TPoskozeniMN* GetPoskozeniMN();
    TPoskozeniMN* GetSmazanyPoskozeniMN();
    TPoskozeni* GetPoskozeni();
    int32_t GetDR_KOD();
    double GetHMOT();
    double GetHMOT_vratTab1();
    std::string FIMISE;
    std::string GetIMISE();
    void SetIMISE(const std::string& value);
    int32_t FBON_R = 0;
    int32_t GetBON_R();
    void SetBON_R(int32_t value);
    int32_t GetBON_RVyhl();
    void SetBON_RVyhl(int32_t value);
    bool GetDR_ZKRvPoradku();
    bool GetJehlicnaty();
    double GetRedukovanaPlochaDrDleZasoby();
    int32_t GetZastoupenizRedukPl();
    double GetRedukovanaPlochaDrevT0();
    int32_t GetVypoctenaTabulkovaZasoba();
    std::string GetCeleOznaceni();
    double GetStihlKoef();
    int32_t GetDR_ZAS_CELzeZASTaZAKM();
    int32_t GetSpocteneDR_TO();
    int32_t GetBON_AVypoctena();
    bool GetVyskaAVekVPoradku();
    std::string GetBON_A_XML();
    void SetBON_A_XML(const std::string& value);
    std::string GetHMOT_XML();
    std::string GetBON_R_XML();
    void SetBON_R_XML(const std::string& value);
    std::string GetPLOCHA_DREVINY_XML();
    void SetPLOCHA_DREVINY_XML(const std::string& value);
    std::string GetPoskozeni_Slovne_Prelamane();
    std::string GetPoskozeni_Ciselne_Prelamane();
    std::string GetPoskozeni_Ciselne_sMezerou();
    std::string GetGEN_PUVOD_OBLAST_ZKR();
    std::string GetGEN_PUVOD_NAZEV();
    int32_t FZAS_TAB_HA = 0;
    int32_t GetZAS_TAB_HA();
    void SetZAS_TAB_HA(int32_t value);
    int32_t FDR_ZAS_HA = 0;
    int32_t GetDR_ZAS_HA();
    void SetDR_ZAS_HA(int32_t value);
    int32_t FDR_ZAS_CEL = 0;
    int32_t GetDR_ZAS_CEL();
    void SetDR_ZAS_CEL(int32_t value);
    int32_t FN_ObjemHaTV = 0;
    int32_t GetN_ObjemHaTV();
    void SetN_ObjemHaTV(int32_t value);
    int32_t FDR_TV = 0;
    int32_t GetDR_TV();
    void SetDR_TV(int32_t value);
    int32_t GetPrumerTloustTV();
    int32_t GetPrumerTloustTVzeSpoctenehoProcentaTV();
    int32_t FDR_TO = 0;
    int32_t GetDR_TO();
    void SetDR_TO(int32_t value);
    // Beside the volumes: a storey's recomputation reads and writes these of every row, and the fewer lines of
    // memory a row spreads them over, the fewer it waits for.
    double VYCETNI_ZAKLADNA = 0.0;
    int32_t ZAST = 0;
    int32_t TLOUSTKA = 0;
    int32_t VYSKA = 0;
    int32_t POCET_KMENU = 0;
    int32_t N_ProcentoTV = 0;
    std::string ZPZADZAS;
    std::string ZpZadTO;
    std::string ZpZadTV;
    std::string FDR_ZKR;

private:
    // The stock and thinning marks as last read (see BarvyZnacekRadku).
    forest::BarvyZnacekRadku<5> barvyZasoby_;
    forest::BarvyZnacekRadku<2> barvyTV_;

public:
    void SetDR_ZAS_TABed(int32_t value);
    void SetDR_ZAS_HAed(int32_t value);
    void SetDR_ZAS_CELed(int32_t value);
    void SetDR_ZAS_HA_PIM(int32_t value);
    void SetDR_ZAS_CEL_PIM(int32_t value);
    bool GetMamodrouBarvuVZasobach();
    bool GetMamodrouBarvuVProbirkach();
    int32_t FTVyb = 0;
    int32_t GetTVyb();
    void SetTVyb(int32_t value);
    int32_t FTL8_16 = 0;
    int32_t GetTL8_16();
    void SetTL8_16(int32_t value);
    int32_t FTL16_24 = 0;
    int32_t GetTL16_24();
    void SetTL16_24(int32_t value);
    int32_t FTL24_36 = 0;
    int32_t GetTL24_36();
    void SetTL24_36(int32_t value);
    int32_t FTL36_52 = 0;
    int32_t GetTL36_52();
    void SetTL36_52(int32_t value);
    int32_t FTL52_72 = 0;
    int32_t GetTL52_72();
    void SetTL52_72(int32_t value);
    int32_t FTL72_plus = 0;
    int32_t GetTL72_plus();
    void SetTL72_plus(int32_t value);
    std::string FGEN_KLAS;
    std::string GetGEN_KLAS();
    void SetGEN_KLAS(const std::string& value);
    std::string GetGEN_KLAS_nazev();
    std::string GetDR_PUVOD_nazev();
    std::string GetIMISE_nazev();
    std::string GetDR_NAZ();
    std::string GetDR_ZKR_nazev();
    std::string GetNazev_nemecky();
    std::string GetZkratka_nebo_Nazev_nemecky();
    int32_t GetCislo_SLHP();
    int32_t GetVYB_STRInt();
    void SetVYB_STRInt(int32_t value);
    int32_t GetOBJ_SOUS();
    void SetOBJ_SOUS(int32_t value);
    int32_t GetPOCET_KMENUVypocteny();
    double GetVYCETNI_ZAKLADNATabul();
    int32_t GetKontrolniN_ObjemHaTV();
    int32_t GetVypoctenaDR_ZAS_HAzTabulek();
    int32_t GetKontrolniDR_ZAS_HADleETAZ_PS();
    int32_t GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS();
    int32_t GetKontrolniDR_ZAS_CEL();
    TZpZadZas GetZpZadZasT();
    void SetZpZadZasT(TZpZadZas value);
    TZpZadTV GetZpZadTVT();
    void SetZpZadTVT(TZpZadTV value);
    int32_t GetBeznyPrirTab();
    int32_t GetBeznyPrirSkut();
    int32_t GetCPPTab();
    int32_t GetCPPSkut();
    int32_t GetPMPTab();
    int32_t GetPMPSkut();
    int32_t GetDR_CPP();
    int32_t GetDR_PMP();
    int32_t GetDR_CBP();
    void SetDR_CBP(int32_t value);
    double GetRedukovanaPlocha();
    int32_t GetSpocteneN_ProcentoTV();
    int32_t GetSpocteneN_ObjemHaTV();
    int32_t GetSpocteneDR_TV();
    std::string GetDR_ZKR();
    void SetDR_ZKR(const std::string& value);

    // The felling volume that follows from the storey's felled share of the group, unless typed.
    void PrepocitejDR_TO();
    // A new species row (not stored, no owner) with the row's values and copies of its damage rows.
    TDrevina* KopieSPoskozenim();
    // Whether the absolute site class lies within the bounds of the species' group (an even number only).
    bool BON_AvPoradku();

private:
    friend class TEtaz;  // its stock recomputation finds the rows' storey and stand once for all its rows

    std::string orezanyKod() const;
    double zasobaHaZTabulek();
    void prirustkyZTabulky(int32_t& bezny, int32_t& pmp, int32_t& cpp);
    int32_t drCbp_ = 0;  // the increment a reader stored; 0 or less when none
    int32_t cti(int32_t stored) const;
    int32_t zapis(int32_t value) const;
    WeakRef<TPoskozeniMN> poskozeniMN_, smazanyPoskozeniMN_;

    // The stock and thinning computations of the row, given what the public ones find by walking up from the row:
    // its storey (OwnerEtaz, none possible), whether its stand is a selection forest, and the trimmed species code.
    std::string_view kodBezMezer() const;  // orezanyKod without the copy
    TZpZadZas zpZadZas(bool vyberovyLes);
    double zasobaHaZTabulek(const TEtaz* etaz, std::string_view kod);
    double redukovanaPlochaDleZasoby(const TEtaz* etaz);
    int32_t kruhovaZakladnaZTabulek(const TEtaz* etaz, std::string_view kod);
    int32_t kruhovaZakladnaZeZasoby(std::string_view kod);
    int32_t pocetKmenuVypocteny(std::string_view kod);
    void prepocitejTV(const TEtaz* etaz);
    void prepocitejDR_TO(TEtaz* etaz, TPorostniSkupina* skupina);  // OwnerEtaz's storey, its group or none
};

class TPoskozeni : public TLesniPrvek {
    NBX_CLASS(TPoskozeni, TLesniPrvek, "LesPrvky")
public:
    TDrevina* OwnerDrevina();
    void VytvorVlastnosti() override;
    // Published attributes
    int32_t POSKOZ_R = 0;
    int32_t POSKOZ_ST = 0;
    int32_t POSKOZ_D = 0;
    void SetPOSKOZ_D(int32_t value);
    int32_t GetPOSKOZ_R10();
    void SetPOSKOZ_R10(int32_t value);
    std::string GetCeleOznaceni();
    std::string GetPOSKOZ_D_xml();
    void SetPOSKOZ_D_xml(const std::string& value);
    std::string GetPOSKOZ_R_xml();
    void SetPOSKOZ_R_xml(const std::string& value);
    std::string GetPOSKOZ_D_nazev();
    std::string GetPOSKOZ_Slovne();
    std::string GetPOSKOZ_ciselne();
};

class TZalesneni : public TLesniPrvek {
    NBX_CLASS(TZalesneni, TLesniPrvek, "LesPrvky")
public:
    TEtaz* OwnerEtaz();
    void VytvorVlastnosti() override;
    // Published attributes
    int32_t ZAL_DR_P = 0;
    int32_t ZpZadZal = 0;
    std::string ZAL_DRUH;
    double ZAL_P = 0.0;
    void SetZAL_P(double value);
    bool GetJehlicnaty();
    std::string GetCeleOznaceni();
    bool GetZAL_DRvPoradku();
    bool GetZAL_DRjeMelioracni();
    std::string GetZAL_P_st();
    void SetZAL_P_st(const std::string& value);
    std::string GetZAL_DR_zkratka_nebo_nazev_nemecky();
    std::string FZAL_DR;
    std::string GetZAL_DR();
    void SetZAL_DR(const std::string& value);
};

class TKategorie1 : public TLesniPrvek {
    NBX_CLASS(TKategorie1, TLesniPrvek, "LesPrvky")
public:
    TPorost* OwnerPorost();
    void VytvorVlastnosti() override;
    // Published attributes
    std::string KATEGORIE;
    std::string GetCeleOznaceni();
    int32_t GetKAT_SPEC();
};

class TZvlSt : public TLesniPrvek {
    NBX_CLASS(TZvlSt, TLesniPrvek, "LesPrvky")
public:
    TPorost* OwnerPorost();
    void VytvorVlastnosti() override;
    // Published attributes
    bool Z_Porostu = false;
    std::string ZVL_STATUT;
    void SetZVL_STATUT(const std::string& value);
    std::string GetCeleOznaceni();
    std::string GetZVL_STATUT_nazev();
    std::string GetZVL_STATUT_nazevZkr();
    std::string GetZVL_STATUT_XML();
    std::string GetZVL_STATUT_P();
    int32_t GetCisloZvlStInduktDopredu();
};

class TOrg_Uroven : public TLesniPrvek {
    NBX_CLASS(TOrg_Uroven, TLesniPrvek, "LesPrvky")
public:
    TPorost* OwnerPorost();
    // Published attributes
    int32_t ORG_UROVEN = 0;
    std::string GetCeleOznaceni();
};

class TNasobny_LongInt : public TObecnyLesniPrvek {
    NBX_CLASS(TNasobny_LongInt, TObecnyLesniPrvek, "LesPrvky")
public:
    // Published attributes
    int32_t CISLO_LongInt = 0;
    void SetCISLO_LongInt(int32_t value);
};

class TNasobny_Vlastnik : public TObecnyLesniPrvek {
    NBX_CLASS(TNasobny_Vlastnik, TObecnyLesniPrvek, "LesPrvky")
public:
    // Published attributes
    int32_t CISLO_TEL = 0;
    void SetCISLO_TEL(int32_t value);
};

// Subclasses the model files and scripts create by name.
class TLHCMoje : public TLHC {
    NBX_CLASS(TLHCMoje, TLHC, "LesPrvky")
};
class TOddeleniMoje : public TOddeleni {
    NBX_CLASS(TOddeleniMoje, TOddeleni, "LesPrvky")
};
class TDilecMoje : public TDilec {
    NBX_CLASS(TDilecMoje, TDilec, "LesPrvky")
};
class TPorostMoje : public TPorost {
    NBX_CLASS(TPorostMoje, TPorost, "LesPrvky")
};
class TPorostniSkupinaMoje : public TPorostniSkupina {
    NBX_CLASS(TPorostniSkupinaMoje, TPorostniSkupina, "LesPrvky")
};

// ---- the cadastre rows of a stand -------------------------------------------------------------------------------

class TRadekPole : public TElement {
    NBX_CLASS(TRadekPole, TElement, "LesPrvky")
public:
    std::string Klasifikator() const { return klasifikator_; }
    // Longer than 30 characters: cut after a message.
    void SetKlasifikator(const std::string& value);
    double ProPlocha = 0.0;
    int32_t Soucet = 0;

private:
    std::string klasifikator_;
};

// Rows numbered from 1; 40 at first, one more whenever a later row is asked.
class TFPole : public TOwnerEntity {
    NBX_CLASS(TFPole, TOwnerEntity, "LesPrvky")
public:
    TFPole();
    TRadekPole* Radek(int32_t number);
    int32_t PocetRadku() const { return Count(); }
};

// Tree levels of the area import: 0 compartment, 1 sub-compartment, 2 stand, 3 stand group, 4 to 9 below a group,
// 10 other-land, 11 other-area and 12 non-forest plot.
namespace E_LesOdd {
// Whether level b is level a or lies inside it.
bool UrovenObsahuje(uint8_t a, uint8_t b);
} // namespace E_LesOdd

void registerForestClasses(TNebixClasses& registry);
void registerForestClasses();  // into the global registry, once per process
// Every class of the stand tree, the registered ones first in registration order.
std::vector<const ClassInfo*> forestClasses();
// How many of forestClasses() are registered.
inline constexpr std::size_t kRegisteredForestClasses = 30;

} // namespace lhp
