#pragma once
// The owners of a forest unit with the stands that belong to them, the stands they hand to up to three forest
// managers, and the stands that change owner.
#include "forest_base/LesniMnozina.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::codelists {

// A stand, or stand group, that changes owner.
class TTransforDleMajitele : public TObecnyLesniPrvek {
    NBX_CLASS(TTransforDleMajitele, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string PSK;
    int32_t MAJ_DRUH = 0;
    std::string MAJ_KOD;
    int32_t TypZmeny = 0; // 0 unchanged, 1 newly introduced, 2 to be deleted

    // The change type as its text; an unknown text is reported and reads as unchanged.
    std::string GetZmena_nazev() const;
    void SetZmena_nazev(const std::string& text);
    std::string celeOzn() const;
    // ODD + 10000 in decimal (64-bit, never overflowing), then DIL and POR.
    std::string OddDilPor() const;
};

class TTransforDleMajiteleMN : public TLesniMnozina {
    NBX_CLASS(TTransforDleMajiteleMN, TLesniMnozina, "LesCisOr")
public:
    TTransforDleMajiteleMN();
};

// One stand, or stand group, of an owner.
class TMajPoPorostech : public TObecnyLesniPrvek {
    NBX_CLASS(TMajPoPorostech, TObecnyLesniPrvek, "LesCisOr")
public:
    int32_t MAJ_DRUH = 0;
    std::string MAJ_KOD;
    int32_t ODD = 0;
    std::string DIL;
    std::string POR;
    std::string PSKVsechny;
    int32_t JP1 = 0;
    int32_t KU_KOD = 0;
    std::string OLH;
    bool JeCely = false;

    const std::string& GetPSK() const { return psk_; }
    // Every blank removed.
    void SetPSK(const std::string& value);
    // ODD, DIL, POR and PSK run together.
    std::string ODD_DIL_POR() const;
    // ODD padded with "0" to 4, then DIL and POR.
    std::string ODD_DIL_PORtr() const;

private:
    std::string psk_;
};

class TMajPoPorostechMN : public TLesniMnozina {
    NBX_CLASS(TMajPoPorostechMN, TLesniMnozina, "LesCisOr")
public:
    TMajPoPorostechMN();
    // The last entry with that compartment number, exactly that DIL and POR, and a PSK equal once blanks are
    // removed from both; nil for a nil set.
    static TMajPoPorostech* FindStand(int32_t odd, std::string_view dil, std::string_view por,
                                      const TMajPoPorostechMN* set, std::string_view psk);
};

inline constexpr int kOwnerManagers = 3;

// An owner with its register data, its stands and the stands it hands to its forest managers.
class Tmajetky : public TObecnyLesniPrvek {
    NBX_CLASS(Tmajetky, TObecnyLesniPrvek, "LesCisOr")
public:
    Tmajetky();

    std::string OLH_C; // also published as ODB_SPR_C
    double LesniPoz = 0;
    double JinePoz = 0;
    std::string PSC_txt; // the post code as written
    std::string MAJ_KOD_C;
    std::string KU_KOD_C;
    std::string MAJ_NAZ_C;
    std::string MAJ_DRUH_C;
    std::string LV_C;
    std::string PARCIS_C;
    std::string PARPOD_C;
    std::string PARDIL_C;
    std::string PARVYM_C;
    std::string DRUH_POZ_C;
    std::string PUPFL_C;
    int32_t TEZB_VYP_C = 0;
    int32_t TEZB_MAX_C = 0;
    std::string RodneCis_C;
    std::string JmePrijm_C;
    std::string ICO_C;
    std::string ObchodJm_C;
    std::string Zastupce_C;
    int32_t PSC_C = 0;
    std::string AdrObec_C;
    std::string AdrUlice_C;
    std::string AdrCDomu_C;
    std::string Obec_C;
    std::string OSTATNI_C;
    int32_t KOD_C = 0;
    int32_t DOPLKOD_C = 0;
    std::string CISJEDN_C;
    std::string DATVYDANI_C;
    std::string UZIVATEL_C;
    std::string ZADATEL_C;
    std::string CISORG_C;
    std::string NAJDATE_C;
    std::string NAJPLAT_C;
    std::string CJ_ROZHOD_C;
    std::string NAHRADA_C;
    std::string POZN_C;
    std::string UZIV_C;
    std::string DOHODA_C;
    std::string CjOU_C;
    std::string LES_URAD_nazev_C1;
    std::string JmePrijmZpln_C;
    std::string PSCZpln_C;
    std::string EMailZpln_C;
    std::string ObecZpln_C;
    std::string TelefonZpln_C;
    std::string UliceZpln_C;
    std::string CDomuZpln_C;
    std::string FaxZpln_C;
    std::string VPred_C;
    std::string DnePred_C;
    std::string PrilohyPred_C;
    std::string ZastOU_C;
    int32_t TEZB_VYCH_C = 0;
    int32_t ZAS_CEL_C = 0;
    std::string PoznamkaDoMapy_C;
    std::string OLH1_C;
    std::string OLH2_C;
    std::string OLH3_C;

    // MAJ_KOD_C padded with "0" to 15; a written value is kept apart and read by nothing.
    std::string GetMAJ_KOD_C0() const;
    void SetMAJ_KOD_C0(const std::string& value) { kodC0_ = value; }
    // The name in two parts: the first 254 characters of a name of 255 or more, then the rest.
    std::string GetMAJ_NAZ_C1() const;
    void SetMAJ_NAZ_C1(const std::string& value) { MAJ_NAZ_C = value; }
    std::string GetMAJ_NAZ_C2() const;
    void SetMAJ_NAZ_C2(const std::string& value) { MAJ_NAZ_C += value; }
    // A name in the code of the dBASE owner files.
    void SetMAJ_NAZ_C_DBF(const std::string& value);
    // Rounded to 4 decimals, halves to even.
    double GetLesniPoz_C() const;
    double GetJinePoz_C() const;
    // The text as written, else PSC_C; "0" reads empty. Writing sets PSC_C from the digits before the first "@".
    std::string GetPSC_txt_C() const;
    void SetPSC_txt_C(const std::string& value);

    // The stand list: the first stand set that is not a manager's, made on first use.
    TMajPoPorostechMN* StandList();
    // The stands of manager n (1..3) by name: the first never makes the list, the second makes it when missing.
    TMajPoPorostechMN* FindOlhStandList(int n) const;
    TMajPoPorostechMN* OlhStandList(int n);

    // A blank and the stands' texts, or "příliš mnoho" above 100 stands.
    std::string GetNamePorostu();
    // A blank and the texts of manager n's stands; empty while that list does not exist.
    std::string GetNamePorostuOLH(int n) const;
    // Gives the named stands to manager n; a removal is refused, an invalid name stops it with nothing changed.
    void SetNamePorostuOLH(int n, const std::string& value);

private:
    std::string kodC0_;
    WeakRef<TMajPoPorostechMN> standList_;
};

class TmajetkyMN : public TLesniMnozina {
    NBX_CLASS(TmajetkyMN, TLesniMnozina, "LesCisOr")
public:
    TmajetkyMN();
    std::string TridenoPodle; // the sort key

    // The last owner whose kind and code, trimmed, equal the trimmed ones; nil when none.
    Tmajetky* FindOwner(std::string_view kind, std::string_view code) const;
    // Over all owners, the last stand with exactly these fields, and its owner; both nil when none. Owners
    // without a stand list get an empty one on the way.
    TMajPoPorostech* FindStandShare(int32_t odd, std::string_view dil, Tmajetky*& owner, std::string_view psk,
                                    std::string_view por) const;
};

} // namespace lhp::codelists
