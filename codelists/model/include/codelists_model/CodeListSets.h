#pragma once
// Code lists kept as forest sets: codes with descriptions, organisational units, decision types, pick-list
// texts, forest managers and the management sets with their measures.
#include "forest_base/LesniMnozina.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::codelists {

class TKodPopis : public TObecnyLesniPrvek {
    NBX_CLASS(TKodPopis, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string Kod;
    std::string Popis;
};

class TKodPopisMN : public TLesniMnozina {
    NBX_CLASS(TKodPopisMN, TLesniMnozina, "LesCisOr")
public:
    TKodPopisMN();
};

class TOrgUr : public TKodPopis {
    NBX_CLASS(TOrgUr, TKodPopis, "LesCisOr")
};

class TOrgUrMN : public TKodPopisMN {
    NBX_CLASS(TOrgUrMN, TKodPopisMN, "LesCisOr")
public:
    TOrgUrMN();
};

class TKodPlocha : public TObecnyLesniPrvek {
    NBX_CLASS(TKodPlocha, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string Kod;
    double Plocha = 0;
};

// A contractually protected area.
class TKodPlochaZAST : public TKodPlocha {
    NBX_CLASS(TKodPlochaZAST, TKodPlocha, "LesCisOr")
public:
    double ZastPl = 0;
};

class TKodPlochaZASTMN : public TLesniMnozina {
    NBX_CLASS(TKodPlochaZASTMN, TLesniMnozina, "LesCisOr")
public:
    TKodPlochaZASTMN();
};

class TCisSCHU : public TObecnyLesniPrvek {
    NBX_CLASS(TCisSCHU, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t SCHU_KOD = 0;
    std::string SCHU_NAZEV;
    std::string SCHU_SML;
    std::string SCHU_POPIS;
};

class TCisSCHUMN : public TLesniMnozina {
    NBX_CLASS(TCisSCHUMN, TLesniMnozina, "LesCisOr")
public:
    TCisSCHUMN();
};

// A special management-set rule of the regional plan.
class TSpecPodHSRur : public TObecnyLesniPrvek {
    NBX_CLASS(TSpecPodHSRur, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string UrciHS;
    std::string PodminHS;
    int32_t ZastoupHS = 0;
    std::string MinZastoupHS;
};

class TSpecPodHSRurMN : public TLesniMnozina {
    NBX_CLASS(TSpecPodHSRurMN, TLesniMnozina, "LesCisOr")
public:
    TSpecPodHSRurMN();
};

inline constexpr int kThinningColumns = 19;

// Thinning percentages of the regional plan: column k holds the age 5k + 5.
class TProbirkaRur : public TObecnyLesniPrvek {
    NBX_CLASS(TProbirkaRur, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string Drevina;
    std::string Podminka;
    std::array<int32_t, kThinningColumns> ProcTV{}; // ProcTV1 .. ProcTV19

    template <int K> int32_t GetProcTV() const { return ProcTV[K - 1]; }
    template <int K> void SetProcTV(int32_t value) { ProcTV[K - 1] = value; }

    // Column k of ProcTV1 .. ProcTV19, k held to 1..19.
    int32_t ProcTVColumn(int64_t k) const;
    // The percentage for an age, interpolated between the 5-year columns; halves round to even.
    int32_t ProcTVForAge(int32_t age) const;
    bool HasSpecies(std::string_view species) const;
};

class TProbirkaRurMN : public TLesniMnozina {
    NBX_CLASS(TProbirkaRurMN, TLesniMnozina, "LesCisOr")
public:
    TProbirkaRurMN();
};

// A numbered row of the regional plan's species-and-category table, with its protected-area codes.
class TDrKtgRur : public TObecnyLesniPrvek {
    NBX_CLASS(TDrKtgRur, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t CisRadku = 0;
    std::string Ktg_ZvlSt;
    std::string KtgRur;
    std::string ZvlStRUR;
    std::string EVLphs;
    std::string POphs;
    std::string CHKOphs;
    std::string CHKO_Zphs;
    std::string NPphs;
    std::string NP_Zphs;
    std::string NPPphs;
    std::string NPRphs;
    std::string PPphs;
    std::string PRphs;
    std::string SCHUphs;
    std::string ZkrDrev;
    std::string DrevPodpur;
    std::string SpecPodminka;

    // Blanks removed and upper-cased; accepted when empty, "V" or digits only, else the message naming the code.
    static bool CheckCodeOrV(std::string& value, std::string_view name);
    // As above, then "\" read as "/", one leading and one trailing "/" dropped; accepted when "V" or digits and "/" with at least one digit.
    static bool CheckCodeListOrV(std::string& value, std::string_view name);

    // A rejected value leaves the code as it was.
    void SetEVLphs(const std::string& v) { setChecked(EVLphs, v, "EVL", true); }
    void SetPOphs(const std::string& v) { setChecked(POphs, v, "PO", false); }
    void SetCHKOphs(const std::string& v) { setChecked(CHKOphs, v, "CHKO", false); }
    void SetCHKO_Zphs(const std::string& v) { setChecked(CHKO_Zphs, v, "CHKO_Z", false); }
    void SetNPphs(const std::string& v) { setChecked(NPphs, v, "NP", false); }
    void SetNP_Zphs(const std::string& v) { setChecked(NP_Zphs, v, "NP_Z", false); }
    void SetNPPphs(const std::string& v) { setChecked(NPPphs, v, "NPP", true); }
    void SetNPRphs(const std::string& v) { setChecked(NPRphs, v, "NPR", true); }
    void SetPPphs(const std::string& v) { setChecked(PPphs, v, "PP", false); }
    void SetPRphs(const std::string& v) { setChecked(PRphs, v, "PR", false); }
    void SetSCHUphs(const std::string& v) { setChecked(SCHUphs, v, "SCHU", false); }

    // Over DrevPodpur when supporting, else over ZkrDrev.
    bool HasSpecies(std::string_view species, bool supporting) const;
    bool HasCategory(std::string_view category) const;

private:
    static void setChecked(std::string& field, std::string value, std::string_view name, bool list);
};

class TDrKtgRurMN : public TLesniMnozina {
    NBX_CLASS(TDrKtgRurMN, TLesniMnozina, "LesCisOr")
public:
    TDrKtgRurMN();
    // Categories and special statutes taken together: 3 for true, 2 for false; any value but 2 reads true.
    int32_t iKTGaZvlStDohromady = 3;
    bool GetKTGaZvlStDohromady() const { return iKTGaZvlStDohromady != 2; }
    void SetKTGaZvlStDohromady(bool value) { iKTGaZvlStDohromady = value ? 3 : 2; }
};

// A guideline row of the national-park edition: forest types, management values, main species with their
// required shares and the share flags a stand reached, and the allowed species. Never stored in model files.
class TDubrinRSH : public TObecnyLesniPrvek {
    NBX_CLASS(TDubrinRSH, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t TVL = 0;
    std::array<std::string, 10> SLT_LT;
    std::array<int32_t, 3> MNG{};
    std::array<std::string, 4> HL_DR;
    std::array<int32_t, 4> ZAST_DR{};
    std::array<bool, 4> Share50{};
    std::array<bool, 4> Share75{};
    std::array<std::string, 7> V_DR;

    // For each main species equal to the species (blanks removed): share / ZAST_DR above 0.749 sets its 75 %
    // flag, above 0.499 its 50 % flag; flags are never cleared here. A main species without a share is skipped.
    void MarkShare(std::string_view species, double share);
    bool IsAllowedSpecies(std::string_view species) const;
    // True unless a main species with a non-blank code lacks the flag.
    bool AllMainAt75() const;
    bool AllMainAt50() const;
    void ClearShareFlags();
};

class TTable;

class TDubrinRSHMN : public TLesniMnozina {
    NBX_CLASS(TDubrinRSHMN, TLesniMnozina, "LesCisOr")
public:
    TDubrinRSHMN();
    // One row per record of the dataset, appended; the dataset is closed afterwards.
    void LoadFromDataSet(TTable& dataset);
    // The last row of the TVL whose MNG values are all 0 or include the value, and which has a code whose first
    // two characters equal the forest type's (the whole type when shorter than 3); nil when none.
    TDubrinRSH* FindRow(int32_t tvl, std::string_view forestType, int32_t value) const;
};

// One row of soil-improving species of a management set.
class TMZDHospSoub : public TObecnyLesniPrvek {
    NBX_CLASS(TMZDHospSoub, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t CISLO_HS = 0;
    int32_t MZD = 0;
    std::string DR_ZKR;
    std::string LT_SLT;
    // CISLO_HS padded with "0" to 5, then LT_SLT padded with blanks to 3; longer texts are never cut.
    std::string CISLOHS_LTSLT() const;
};

class TMZDHospSoubMN : public TLesniMnozina {
    NBX_CLASS(TMZDHospSoubMN, TLesniMnozina, "LesCisOr")
public:
    TMZDHospSoubMN();
    // Replaces every row whose DR_ZKR or LT_SLT lists several parts separated by "$" by one row per species
    // part and forest-type part, named "<row>_<species>_<type>"; pending messages are processed along the way.
    void ExpandLists();
};

class TTypRozhodnuti : public TObecnyLesniPrvek {
    NBX_CLASS(TTypRozhodnuti, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string Typ_Dokum;
    std::string Kod;
    std::string Popis;
    // Typ_Dokum followed by Kod, without any blank.
    std::string JedinecnyTyp() const;
};

class TTypRozhodnutiMN : public TLesniMnozina {
    NBX_CLASS(TTypRozhodnutiMN, TLesniMnozina, "LesCisOr")
public:
    TTypRozhodnutiMN();
};

class TVybText : public TObecnyLesniPrvek {
    NBX_CLASS(TVybText, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string VybTxt;
};

class TVybTextMN : public TLesniMnozina {
    NBX_CLASS(TVybTextMN, TLesniMnozina, "LesCisOr")
public:
    TVybTextMN();
};

// The three pick-list text sets of a unit: notes, NMD and DTO. A set whose file was missing at load stays nil.
class TPoznNmdDto : public TObecnyLesniPrvek {
    NBX_CLASS(TPoznNmdDto, TObecnyLesniPrvek, "LesCisOr")
public:
    TPoznNmdDto();

    TVybTextMN* Poznamky() const { return sets_[0].get(); }
    TVybTextMN* Nmd() const { return sets_[1].get(); }
    TVybTextMN* Dto() const { return sets_[2].get(); }

    // "\VybPozn.Nbx", "\VybNMD.Nbx", "\VybDTO.Nbx" after the folder, one backup each; a nil set touches
    // nothing of its file.
    void SaveToFolder(const std::string& folder);
    // Frees the three; without "\VybPozn.Nbx" three empty sets, otherwise all three files read (a missing one
    // reported and left nil).
    void LoadFromFolder(const std::string& folder);

private:
    std::array<WeakRef<TVybTextMN>, 3> sets_;
};

// The unit's child "PoznNmdDto", made and appended on first use.
TPoznNmdDto& EnsurePoznNmdDto(TOwnerEntity& unit);

// A forest manager.
class TOLH : public TObecnyLesniPrvek {
    NBX_CLASS(TOLH, TObecnyLesniPrvek, "LesCisOr")
public:
    std::string KOD;
    std::string JMENO;
    std::string OKR_URAD;
    std::string CIS_LIC;
};

class TOLHMN : public TLesniMnozina {
    NBX_CLASS(TOLHMN, TLesniMnozina, "LesCisOr")
public:
    TOLHMN();
};

// A management set with its measures.
class TCisHs : public TObecnyLesniPrvek {
    NBX_CLASS(TCisHs, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t CISLO_HS = 0;
    std::string NAZEV_HS;
    int32_t HOSP_ZP = 0;
    int32_t OBMYTI = 0;
    int32_t OBN_DOBA = 0;
    std::string PovolenaTezbaPod80DleObmyti = "A";
    int32_t MZD = 0;
    int32_t POC_PROR = 0;
    int32_t POC_PROB = 0;
    int32_t POC_MYTKLID = 0;
    std::string ODVOZ_TEZ;

    // ((OBMYTI - OBN_DOBA div 2) div 10) * 10 + 1, computed in 64 bits and held to the 32-bit range.
    int32_t POC_OBNOVY() const;
    // The measure code for an age: "t" and the regeneration percentage, "o", "v10" or "p1".
    std::string InterventionForAge(int32_t age) const;
    const std::string& GetJdeDoSestavDTO() const { return jdeDoSestavDTO_; }
    // Blanks removed and upper-cased: "N" when it starts with N, else "A" (an empty value too).
    void SetJdeDoSestavDTO(const std::string& value);

private:
    std::string jdeDoSestavDTO_;
};

class TCisHsMN : public TLesniMnozina {
    NBX_CLASS(TCisHsMN, TLesniMnozina, "LesCisOr")
public:
    TCisHsMN();
    // The CISLO_HS of the sets whose JdeDoSestavDTO is exactly "N", joined by ",".
    std::string HScoNejdouDoSestavDTO() const;
};

} // namespace lhp::codelists
