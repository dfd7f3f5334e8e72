/*
 * Holds the fixed catalogue of table layouts for three folders, plus an older layout set and a
 * list of INI defaults. All of it is constexpr or const static arrays, built with small column
 * builders and shared key lists. Each Table entry pairs a file name and folder with its key column
 * names, its columns and a trailing string. Callers read the lists through tables() and
 * olderLayoutTables(), and look up a current-layout entry by file name with find(). columns()
 * turns an entry into a flat ColumnSpec list: key columns first, plus a Long "_br" column for each
 * column flagged kTwin. Nothing here is written after start-up, so the functions can be called in
 * any order.
 */
#include "tables/catalogue.h"

#include "tables/errors.h"

#include "text_util.h"

#include "platform/text.h"

#include <array>

namespace lhp::tables::catalogue {

using namespace lhp::literals;

namespace {

using T = FieldType;

// Builders for Column, filled in the order name, type, width, flags. A is the only one that takes
// a width; I, N, S and D set width 0 with the Long, Number, Short and Date types. Flags default to
// 0.
constexpr Column A(std::string_view n, uint8_t w, uint16_t f = 0)
{
    return {n, T::Alpha, w, f};
}
constexpr Column I(std::string_view n, uint16_t f = 0)
{
    return {n, T::Long, 0, f};
}
constexpr Column N(std::string_view n, uint16_t f = 0)
{
    return {n, T::Number, 0, f};
}
constexpr Column S(std::string_view n, uint16_t f = 0)
{
    return {n, T::Short, 0, f};
}
constexpr Column D(std::string_view n, uint16_t f = 0)
{
    return {n, T::Date, 0, f};
}

// Short aliases of the header's flag constants, combined with | in the arrays below, so O | BR
// sets both bits. columns() reads only kTwin (BR); the other bits pass through this file
// untouched.
constexpr uint16_t G = kGiven, O = kOlder, OPT = kOptional, BR = kTwin, ZA = kZeverirAvar, SLP = kSLPSedlin,
                   DUB = kDUBRIN, TP = kTarbinPark, UP = kUpgrade;

// ZDROJ -------------------------------------------------------------------------------------------------------
constexpr std::array kLhc{
    I("ID"), I("LHC_KOD"), A("LHC_NAZ", 40, O), A("LHP_OD", 12), A("LHP_DO", 12), A("Puv_Dat", 20),
    I("ETAT_TO"), I("ETAT_TV"), I("ETAT"), I("ETAT_TVYB"), A("LHP_Z_OD", 12), A("LHP_Z_DO", 12),
    A("LHP_Z_PIM", 30), A("LHP_PIM", 30), I("TEZ_PROC"), I("NOR_PAS"), I("LHC_PN_PRO"), I("LHC_IND"),
    I("LHC_MAX"), A("LHP_LIC", 30), A("LHP_Z_LIC", 30), I("LHP_NEZDAR"), N("MVYCH_DO40"), D("KU_DATUM", G),
    I("LHC_IND_TV"), I("LHC_IND_TO"), I("LHC_KOD_ID", G), A("LHO", 1, G | UP),
};
// Empty key. The key loop in columns() then adds nothing and the size check compares 0 with 0, so
// the columns come out in declared order. LHC.DB and Probir.DB use it.
constexpr std::array<std::string_view, 0> kNoKey{};

// Keyed by Tabulka alone, so ID follows it as an ordinary column. Both layout lists use this array
// unchanged, and neither column carries BR.
constexpr std::array kId{A("Tabulka", 8, G), N("ID", G)};
constexpr std::array<std::string_view, 1> kIdKey{"Tabulka"};

// Worked example for columns(). The key is VAZBA, ODD, ID, and only ODD is flagged BR. The output
// is VAZBA, ODD, ID, then ODD_br (Long, width 0), and no non-key columns remain.
constexpr std::array kOddeleni{I("VAZBA"), I("ODD", BR), I("ID")};
constexpr std::array<std::string_view, 3> kOddeleniKey{"VAZBA", "ODD", "ID"};
// Same shape as kOddeleni, but DIL is a one-letter Alpha, so columns() gives VAZBA, DIL, ID,
// DIL_br.
constexpr std::array kDilec{I("VAZBA"), A("DIL", 1, O | BR), I("ID")};
constexpr std::array<std::string_view, 3> kDilecKey{"VAZBA", "DIL", "ID"};

// The key columns VAZBA, POR, ID come first in columns(), then POR_br, then the rest in declared
// order, each BR column followed by its own _br. ZVL_STATUT_br and KTG_STR_br are plain declared
// columns, not generated twins.
constexpr std::array kPorost{
    I("VAZBA"), A("POR", 1, O | BR), I("ID"), A("MAJ_KOD", 12, BR), I("MAJ_DRUH", BR), I("KATEGORIE", BR),
    A("PAS_OHR", 1, O | BR), A("LES_OBL", 3, O | BR), A("LES_PODOBL", 4, G | BR), I("KAT_SPEC", BR),
    I("ORG_UROVEN1", BR), I("ORG_UROVEN2", BR), I("ORG_UROVEN3", BR), A("SDR_POR", 1, O | BR),
    A("DRUH_POZ", 3, BR), I("OLH", BR), A("ZVL_STATUS", 40), I("ZVL_STATUT_br"), I("KTG_STR_br"),
    A("Vyb_Les", 1, G | SLP), I("BezPrir", G | SLP), A("ZONACE", 3, G | ZA), I("CISLO_ZONY", G | ZA),
};
constexpr std::array<std::string_view, 3> kPorostKey{"VAZBA", "POR", "ID"};

// Both POR_POZN.DB and PS_POZN.DB use this array.
constexpr std::array kPozn{I("VAZBA"), I("ID"), A("Poznamka", 255, G), I("Poznamka_br")};
// Two-name key shared by the note, overlap, ZvlSt and species tables in the current list, and by
// their counterparts in the older list.
constexpr std::array<std::string_view, 2> kVazbaId{"VAZBA", "ID"};

constexpr std::array kPrekryv{I("VAZBA"), I("ID"), A("KTG_STR", 4, O), I("KTG_STR_br")};

// Unlike its neighbours, VAZBA and ID are Number here rather than Long, and every column carries
// G.
constexpr std::array kZvlSt{N("VAZBA", G), N("ID", G), A("ZVL_STATUT", 4, G), I("ZVL_STATUT_BR", G),
                            I("IZVL_STAT", G | UP)};

// The site set of the non-forest and stand-group tables.
#define LHP_SITE_HEAD I("LVS", OPT | BR), A("LT", 5, G | OPT | BR)
// Pasted into kBezlesi and kPs only; kJinePoz and kOstPoz leave this group out.
#define LHP_SITE_SLT_PLT A("SLT", 3, G | OPT | BR), A("PLT", 5, G | OPT | BR)
// Eleven code columns, all flagged BR, so columns() expands each use of this group into 22
// entries. It appears in kBezlesi, kJinePoz, kOstPoz and kPs.
#define LHP_SITE_CODES                                                                                              \
    A("EVL_KOD", 25, G | OPT | BR), A("NPP_KOD", 25, G | OPT | BR), A("NPR_KOD", 25, G | OPT | BR),               \
        I("PO_KOD", G | OPT | BR), I("CHKO_KOD", G | OPT | BR), I("CHKO_Z_KOD", G | OPT | BR),                     \
        I("NP_KOD", G | OPT | BR), I("NP_Z_KOD", G | OPT | BR), I("PP_KOD", G | OPT | BR),                         \
        I("PR_KOD", G | OPT | BR), I("SCHU_KOD", G | OPT | BR)
// The only site column that also carries ZA. It is pasted after the codes group in kBezlesi,
// kJinePoz and kPs, but not kOstPoz.
#define LHP_SITE_MNG A("MNG_REZIM", 4, G | OPT | BR | ZA)

// Its tail is the four shared site groups, so the output of columns() follows the macro order
// after Vyuziti, VYUZITI_br, DRUH_POZ_br and CISLO_TEL.
constexpr std::array kBezlesi{
    I("VAZBA"), I("BZL", BR), I("ID"), A("MAJ_KOD", 12, BR), I("MAJ_DRUH", BR), I("KU_KOD", BR),
    I("LES_URAD", BR), N("BZL_P0", BR), N("BZL_P", BR), N("BZL_V", BR), I("KVAL_P", BR),
    A("BZL_VYUZ", 70, G | BR), I("POT_VLAST", BR), A("SKUPPARC", 8, O | BR), A("BZL_DRUH", 3, BR),
    A("INV_CIS", 6, G | BR), A("Vyuziti", 2, G), I("VYUZITI_br"), I("DRUH_POZ_br"), A("CISLO_TEL", 80, G | OPT),
    LHP_SITE_HEAD, LHP_SITE_SLT_PLT, LHP_SITE_CODES, LHP_SITE_MNG,
};
constexpr std::array<std::string_view, 3> kBezlesiKey{"VAZBA", "BZL", "ID"};

// Like kBezlesi with JP_ names, plus JP_PUPFL, DRUH_POZ and Kategorie, and without the SLT/PLT
// group.
constexpr std::array kJinePoz{
    I("VAZBA"), I("JP", BR), I("ID"), A("MAJ_KOD", 12, BR), I("MAJ_DRUH", BR), I("KU_KOD", BR),
    I("LES_URAD", BR), N("JP_P0", BR), N("JP_P", BR), N("JP_V", BR), I("KVAL_P", BR),
    A("JP_VYUZ", 70, G | BR), I("POT_VLAST", BR), A("SKUPPARC", 8, O | BR), A("JP_DRUH", 3, BR),
    A("INV_CIS", 6, G | BR), A("Vyuziti", 2, G), I("VYUZITI_br"), A("JP_PUPFL", 1, O | BR), A("DRUH_POZ", 3, BR),
    A("Kategorie", 14, G | OPT), A("CISLO_TEL", 80, G | OPT), LHP_SITE_HEAD, LHP_SITE_CODES, LHP_SITE_MNG,
};
constexpr std::array<std::string_view, 3> kJinePozKey{"VAZBA", "JP", "ID"};

// The shortest of the three: no site head, no SLT/PLT and no management column. Its VYUZITI is
// flagged BR and so gains a generated VYUZITI_br, whereas kBezlesi and kJinePoz declare VYUZITI_br
// as a separate plain column.
constexpr std::array kOstPoz{
    I("VAZBA"), I("OST", BR), I("ID"), A("MAJ_KOD", 12, BR), I("MAJ_DRUH", BR), I("KU_KOD", BR),
    I("LES_URAD", BR), N("OST_P0", BR), N("OST_P", BR), N("OST_V", BR), I("KVAL_P", BR),
    A("OST_VYUZ", 70, G | BR), I("POT_VLAST", BR), A("SKUPPARC", 8, O | BR), A("DRUH_POZ", 3, BR),
    A("INV_CIS", 6, G | BR), A("VYUZITI", 2, G | BR), A("CISLO_TEL", 80, G | OPT), LHP_SITE_CODES,
};
constexpr std::array<std::string_view, 3> kOstPozKey{"VAZBA", "OST", "ID"};

// The widest table here. Its key column PSK is a 12-wide Alpha. The columns after the site groups
// carry the DUB, TP and ZA bits, which columns() copies through without effect on the output.
constexpr std::array kPs{
    I("VAZBA"), A("PSK", 12, O | BR), I("ID"), I("LES_URAD", BR), I("KU_KOD", BR), I("PRIB_VZD", BR),
    I("CIL_HS", G | OPT | BR | UP), A("HOSP_TVAR", 1, O | BR), A("TER_TYP", 2, BR), A("Terenni_skupina", 1, O | BR),
    I("Uzivatel", BR), I("HOSP_ZP", BR), N("PSK_P", BR), N("PSK_P0", BR), N("PSK_V", BR), I("KVAL_P", BR),
    I("POT_VLAST", BR), A("SKUPPARC", 8, O | BR), A("DAN", 1, O | BR), A("TXTNEPIS", 255, G | BR | UP),
    A("StareOzn", 25, G | OPT | BR | UP), I("PocCasti", G | UP), A("CISLO_TEL", 80, G | OPT | UP), I("MAJ_KOD_br"),
    I("OLH_br"), LHP_SITE_HEAD, LHP_SITE_SLT_PLT, LHP_SITE_CODES, LHP_SITE_MNG,
    A("FACE", 1, G | DUB | UP), A("BOTANLOK", 10, G | DUB), A("ZOOLLOK", 10, G | DUB), A("StupPrir", 3, G | DUB),
    A("TYPMANAG", 12, G | DUB | TP), I("TYP_POR", G | ZA | UP), A("STP", 3, G | ZA | UP), A("DIL_PLO", 3, G | ZA | UP),
    A("ST_PR", 4, G | ZA | UP), A("SP_MNG", 4, G | ZA | UP), A("PrirStan", 10, G | ZA | UP), A("Biotop", 10, G | ZA),
    A("RSO", 6, G | ZA), A("Revize", 10, G | ZA), A("Prioritni", 4, G | ZA), I("Rok_Sum", G | ZA),
    A("StupPriroz", 3, G | ZA), A("KodLokDruh", 10, G | ZA),
};
constexpr std::array<std::string_view, 3> kPsKey{"VAZBA", "PSK", "ID"};

// Keyed by VAZBA, ETAZ, ID, with ETAZ flagged BR. columns() therefore places ETAZ_br right after
// ID and ahead of HS, with HS_br following HS.
constexpr std::array kEtaz{
    I("VAZBA"), A("ETAZ", 3, O | BR), I("ID"), I("HS", BR), N("ETAZ_PP", BR), N("ETAZ_PS", BR), I("PODIL_ET", BR),
    I("OBMYTI", BR), I("OBN_DOBA", BR), I("POC_OBNOVY", BR), I("PROC_HS", G | BR | UP), I("VEK", BR),
    I("ZAKM_ET", BR), I("Metoda_zjisteni_zasoby", BR), I("KVAL_HS", G | BR), I("Rok_zjisteni_zasoby", BR),
    A("MZD", 4, BR), A("HOSP_TV", 1, O | BR), A("EtVedle", 1, G | BR | UP), A("TO_ZPUSOB", 2, BR),
    N("TBH_P", G | BR | UP), I("ProcentoTBH", G | BR | UP), I("EKOL_HOD_br"), I("ZAL_P_PIM_br"), I("HOSP_ZP_br"),
    I("ZAKM_br", UP), // the colour upgrade adds it under the older column's name
    A("STR_VRS", 3, G | ZA), A("TL_TR", 5, G | ZA | UP), I("ZAP", G | ZA | UP),
};
constexpr std::array<std::string_view, 3> kEtazKey{"VAZBA", "ETAZ", "ID"};

// Keyed only by VAZBA and ID through kVazbaId. DR_ZKR is flagged BR but is not a key, so its
// DR_ZKR_br follows it in place instead of sitting after the keys.
constexpr std::array kDrevina{
    I("VAZBA"), I("ID"), A("DR_ZKR", 3, O | BR), I("ZAST", BR), I("TLOUSTKA", BR), I("VYSKA", BR), I("BON_A", BR),
    I("ZAS_TAB_HA", BR), I("DR_ZAS_HA", BR), I("DR_ZAS_CELK", BR), I("POCET_KMENU", BR),
    N("VYCETNI_ZAKLADNA", BR), A("GEN_KLAS", 1, BR), A("VYB_STR", 1, BR), A("PUVOD_DR", 1, O | BR),
    A("IMISE", 2, O | BR), I("PROC_SOUS", BR), A("DR_KVAL", 2, BR), I("BON_R", BR), N("Vi", BR),
    N("PLOCHA_DREVINY", BR), A("STAV_ZPRAC", 2, BR), I("GEN_PUVOD", G | BR), A("GEN_PUVOD_OBLAST", 10, G | BR),
    I("RS_KLON", G | BR), I("POC_JEHL", BR), I("METODA_ZJISTENI_PRIRUSTU"), I("DR_CBP"), A("ZPZADZAS", 1, O),
    N("HMOT", OPT), I("TVyb", G | SLP), I("TL8_16", G | SLP), I("TL16_24", G | SLP), I("TL24_36", G | SLP),
    I("TL36_52", G | SLP), I("TL52_72", G | SLP), I("TL72_plus", G | SLP),
};

// The key omits ID. columns() gives VAZBA, Druh_poskozeni, Druh_poskozeni_br, then ID,
// Stupen_poskozeni, Stupen_poskozeni_br.
constexpr std::array kPoskoz{I("VAZBA"), I("Druh_poskozeni", BR), I("ID"), I("Stupen_poskozeni", BR)};
constexpr std::array<std::string_view, 2> kPoskozKey{"VAZBA", "Druh_poskozeni"};

// Spelled Vazba rather than VAZBA. kNavrhKey uses the same spelling, so the key lookup finds it
// exactly as written.
constexpr std::array kNavrh{
    I("Vazba"), I("N_Druh_vykonu", BR), I("ID"), A("N_Zkratka_dreviny", 3, O | BR), N("N_Plocha", BR),
    A("N_Nalehavost", 2, BR), I("Pocet_Zasahu", BR), I("N_Procento", BR), I("N_Objem", BR), I("N_ObjemHa", BR),
    A("Duvod", 2, BR), A("ZpZadTV", 1, O), A("STAV_ZPRAC", 2), I("Druh_br", UP), // twin only, from the colour upgrade
};
constexpr std::array<std::string_view, 3> kNavrhKey{"Vazba", "N_Druh_vykonu", "ID"};

// RUR ---------------------------------------------------------------------------------------------------------
constexpr std::array kTabHs{
    S("CISLO_HS", G), A("NAZEV_HS", 30, G), N("OBMYTI", G), N("OBN_DOBA", G), N("POC_OBNOVY", G), I("POC_PROR"),
    I("POC_MYTKLID"), I("POD_MEL_DR"), A("ODVOZ_TEZ", 1, G | UP), A("SEST_DTO", 2, G | UP),
    A("PovTezPod80", 1, G | UP),
};
constexpr std::array<std::string_view, 1> kTabHsKey{"CISLO_HS"};
// Keyed by MAJ_KOD. The same array serves both layout lists, and it has no flags.
constexpr std::array kMajetky{A("MAJ_KOD", 12), A("MAJ_NAZ", 60), A("OLH", 3)};
constexpr std::array<std::string_view, 1> kMajKey{"MAJ_KOD"};
constexpr std::array kKatastry{I("KOD"), A("POPIS", 40), I("ORP", G | UP)};
// Also serves OLH and all three ORGUR tables. Every array used with this key starts with a KOD
// column, Long or Alpha.
constexpr std::array<std::string_view, 1> kKodKey{"KOD"};
constexpr std::array kOlh{A("KOD", 3), A("POPIS", 40), A("OLH_LIC", 20), A("OLH_ID", 10, G | UP),
                          I("OLH_PRAV_TIT", G | UP)};
// ORGUR1.DB and ORGUR2.DB use this array in both layout lists.
constexpr std::array kOrgur12{I("KOD"), A("POPIS", 40)};
constexpr std::array kOrgur3{I("KOD", G), A("POPIS", 20, G)};
// Ten Mel_DR slots plus MZD and LT, all flagged G.
constexpr std::array kMelDrev{
    N("Cislo_HS", G), A("Mel_DR1", 3, G), A("Mel_DR2", 3, G), A("Mel_DR3", 3, G), A("Mel_DR4", 3, G),
    A("Mel_DR5", 3, G), A("Mel_DR6", 3, G), A("Mel_DR7", 3, G), A("Mel_DR8", 3, G), A("Mel_DR9", 3, G),
    A("Mel_DR10", 3, G), S("MZD", G), A("LT", 80, G),
};
// Takes Cislo_HS and only the first of the ten Mel_DR slots, so columns() emits Cislo_HS, Mel_DR1,
// then Mel_DR2 onward.
constexpr std::array<std::string_view, 2> kMelDrevKey{"Cislo_HS", "Mel_DR1"};
// ODD, DIL and POR are Alpha here, unlike the Long ODD of ODDELENI. The G | UP columns at the end
// are absent from kKategpor97.
constexpr std::array kKategpor{
    A("ODD", 4), A("DIL", 1), A("POR", 1), I("ID"), A("KATEGORIE", 4), A("Org_Uroven2", 20), A("Poznamka", 100),
    I("SpecOchr", G | UP), A("PskBzlJp", 12, G | UP), I("ZONA", G | UP), A("OchrPrir", 4, G | UP),
    A("OchrJmeno", 100, G | UP),
};
constexpr std::array<std::string_view, 4> kKategporKey{"ODD", "DIL", "POR", "ID"};

// Five-column head shared by the nine Por* code tables. Each table adds its own Number code
// column, then NAZEV and TEXT.
#define LHP_POR_HEAD I("ODDELENI", G), A("DILEC", 1, G), A("POROST", 1, G), A("PSKBzlJP", 12, G), I("ID", G)
// Key of the nine Por* tables. None of their columns carries BR, so columns() adds no twins for
// them.
constexpr std::array<std::string_view, 5> kPorKey{"ODDELENI", "DILEC", "POROST", "PSKBzlJp", "ID"};
constexpr std::array kPorPP{LHP_POR_HEAD, N("PP_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorPR{LHP_POR_HEAD, N("PR_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorNPR{LHP_POR_HEAD, N("NPR_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorNPP{LHP_POR_HEAD, N("NPP_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorEVL{LHP_POR_HEAD, N("EVL_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorSCHU{LHP_POR_HEAD, N("SCHU_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorPO{LHP_POR_HEAD, N("PO_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
// CHKO and NP each add a Long Z_KOD column after the code and before NAZEV.
constexpr std::array kPorCHKO{LHP_POR_HEAD, N("CHKO_KOD", G), I("CHKO_Z_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
constexpr std::array kPorNP{LHP_POR_HEAD, N("NP_KOD", G), I("NP_Z_KOD", G), A("NAZEV", 30, G), A("TEXT", 50, G)};
// Has no PSKBzlJP column, which is why it takes the four-name kPorZvlKey instead of kPorKey.
constexpr std::array kPorZvl{I("ODDELENI", G), A("DILEC", 1, G), A("POROST", 1, G), I("ID", G), N("ZVL_KOD", G),
                             A("TEXT", 50, G)};
constexpr std::array kPorKtg{I("ODDELENI", G), A("DILEC", 1, G), A("POROST", 1, G), I("ID", G), A("KTG", 4, G),
                             A("TEXT", 50, G)};
// PorZvl.DB, PorKtg.DB and ZvlStPOR.DB use this key; ZvlStPOR also reuses the kPorZvl columns.
constexpr std::array<std::string_view, 4> kPorZvlKey{"ODDELENI", "DILEC", "POROST", "ID"};
constexpr std::array kCisSchu{N("SCHU_KOD", G), A("SCHU_NAZEV", 50, G), A("SCHU_SML", 50, G), A("SCHU_POPIS", 255, G)};
constexpr std::array<std::string_view, 1> kCisSchuKey{"SCHU_KOD"};
// Listed with kNoKey, so columns() emits all 21 columns in declared order: DREVINA, PODMINKA, then
// procTV1 to procTV19.
constexpr std::array kProbir{
    A("DREVINA", 250, G), A("PODMINKA", 250, G), I("procTV1", G), I("procTV2", G), I("procTV3", G),
    I("procTV4", G), I("procTV5", G), I("procTV6", G), I("procTV7", G), I("procTV8", G), I("procTV9", G),
    I("procTV10", G), I("procTV11", G), I("procTV12", G), I("procTV13", G), I("procTV14", G), I("procTV15", G),
    I("procTV16", G), I("procTV17", G), I("procTV18", G), I("procTV19", G),
};

// CISELNIK ----------------------------------------------------------------------------------------------------
constexpr std::array kCode{A("Kod", 10), A("POPIS", 40)};
// Key of most code lists. Each array paired with it in kTables starts with a Kod column, whose
// type and width vary by list.
constexpr std::array<std::string_view, 1> kCodeKey{"Kod"};
// The code lists whose code the data module gives a type of its own: a number, or a text of a few letters.
constexpr std::array kCodeFloat15{N("Kod"), A("POPIS", 15)};
// These variants differ only in Kod's type or width and POPIS's width. Each code list's entry in
// kTables picks one of them.
constexpr std::array kCodeShort30{S("Kod"), A("POPIS", 30)};
constexpr std::array kCodeShort40{S("Kod"), A("POPIS", 40)};
constexpr std::array kCodeChar1_15{A("Kod", 1), A("POPIS", 15)};
constexpr std::array kCodeChar1_28{A("Kod", 1), A("POPIS", 28)};
constexpr std::array kCodeChar1_30{A("Kod", 1), A("POPIS", 30)};
constexpr std::array kCodeChar1_40{A("Kod", 1), A("POPIS", 40)};
constexpr std::array kCodeChar2_30{A("Kod", 2), A("POPIS", 30)};
constexpr std::array kCodeChar3_30{A("Kod", 3), A("POPIS", 30)};
constexpr std::array kCodeChar3_40{A("Kod", 3), A("POPIS", 40)};
// Code list with a third KATEGOR column after POPIS.
constexpr std::array kKategori{A("Kod", 3), A("POPIS", 45), A("KATEGOR", 19)};
// The damage-by-emission code list is keyed for the species grid by its stage column.
constexpr std::array kImise{A("Kod", 2), A("POPIS", 40), A("KOD_ST", 10)};
// All C_OCHR_* lists use this layout except C_OCHR_ZONY, which takes plain kCode.
constexpr std::array kOchrana{A("Kod", 10), A("POPIS", 40), I("ID"), A("NAZEV", 60)};
constexpr std::array kOrp{A("Kod", 10), A("POPIS", 40), A("KN", 10)};
// Layout of KU.DB, keyed by KODKU6; KU6.DB uses plain kCode instead.
constexpr std::array kKu{I("KODKU6"), I("KODOB")};
constexpr std::array<std::string_view, 1> kKuKey{"KODKU6"};
constexpr std::array kObce{I("KODOB"), I("CISORP")};
constexpr std::array<std::string_view, 1> kObceKey{"KODOB"};
constexpr std::array kKuOrpKraj{I("KU_KOD"), I("ORP")};
constexpr std::array<std::string_view, 1> kKuOrpKrajKey{"KU_KOD"};
// Two-column key LT and PLO; PLT and CIHO follow as ordinary columns.
constexpr std::array kPltLt{A("LT", 5), A("PLO", 4), A("PLT", 5), A("CIHO", 5)};
constexpr std::array<std::string_view, 2> kPltLtKey{"LT", "PLO"};
constexpr std::array kCisDrev{A("CKOD", 3, G), A("POPIS_CS", 30, G), S("NKOD", G), A("POPIS_INT", 30, G),
                              S("CISLO_SLHP", G), A("POP_NEMEC", 30, G), A("KOD_NEM", 4, G)};
constexpr std::array<std::string_view, 1> kCisDrevKey{"CKOD"};
constexpr std::array kRustTab{A("DRUH", 3), I("BON_A"), I("VEK1"), I("VEK2"), I("BEZNPRIR"), I("Z_HR_H"),
                              I("CELKPROD")};
// Four-name key. columns() emits DRUH, BON_A, VEK1, VEK2 in this order, then BEZNPRIR, Z_HR_H and
// CELKPROD.
constexpr std::array<std::string_view, 4> kRustTabKey{"DRUH", "BON_A", "VEK1", "VEK2"};
constexpr std::array kCisDokum{A("Typ_Dokum", 10), A("Kod", 10), A("Popis", 40)};
constexpr std::array<std::string_view, 2> kCisDokumKey{"Typ_Dokum", "Kod"};
// The unit list is looked up by the unit and a one-letter A, empty for the unit itself.
constexpr std::array kSezLhc{I("LHC_KOD"), A("A", 1), A("LHP_OD", 12), A("LHP_DO", 12), A("LHC_NAZ", 40)};
constexpr std::array<std::string_view, 2> kSezLhcKey{"LHC_KOD", "A"};

#undef LHP_SITE_HEAD
#undef LHP_SITE_SLT_PLT
#undef LHP_SITE_CODES
#undef LHP_SITE_MNG
#undef LHP_POR_HEAD

// Short aliases for the three folders, used by both table lists. folderName() maps them to ZDROJ,
// RUR and CISELNIK.
constexpr Folder Z = Folder::Zdroj, R = Folder::Rur, C = Folder::Ciselnik;

// Current layout list. Each entry is file name, folder, key names, columns and a trailing string.
// Several arrays are shared: kPozn by both note tables, kPorZvl by PorZvl and ZvlStPOR, and kCode
// with kCodeKey by many code lists. find() scans this array in order and returns the first match.
const Table kTables[] = {
    {"LHC.DB", Z, kNoKey, kLhc, ""},
    {"ID.DB", Z, kIdKey, kId, ""},
    {"ODDELENI.DB", Z, kOddeleniKey, kOddeleni, ""},
    {"DILEC.DB", Z, kDilecKey, kDilec, ""},
    {"POROST.DB", Z, kPorostKey, kPorost, ""},
    {"POR_POZN.DB", Z, kVazbaId, kPozn, ""},
    {"PS_POZN.DB", Z, kVazbaId, kPozn, ""},
    {"PREKRYV.DB", Z, kVazbaId, kPrekryv, ""},
    {"ZvlSt.DB", Z, kVazbaId, kZvlSt, "ccc"},
    {"BEZLESI.DB", Z, kBezlesiKey, kBezlesi, ""},
    {"JINE_POZ.DB", Z, kJinePozKey, kJinePoz, ""},
    {"OST_POZ.DB", Z, kOstPozKey, kOstPoz, ""},
    {"PS.DB", Z, kPsKey, kPs, ""},
    {"ETAZ.DB", Z, kEtazKey, kEtaz, ""},
    {"DREVINA.DB", Z, kVazbaId, kDrevina, ""},
    {"POSKOZ.DB", Z, kPoskozKey, kPoskoz, ""},
    {"NAVRH.DB", Z, kNavrhKey, kNavrh, ""},

    {"TAB_HS.DB", R, kTabHsKey, kTabHs, ""},
    {"MAJETKY.DB", R, kMajKey, kMajetky, ""},
    {"KATASTRY.DB", R, kKodKey, kKatastry, ""},
    {"OLH.DB", R, kKodKey, kOlh, ""},
    {"ORGUR1.DB", R, kKodKey, kOrgur12, ""},
    {"ORGUR2.DB", R, kKodKey, kOrgur12, ""},
    {"ORGUR3.DB", R, kKodKey, kOrgur3, "AAA"},
    {"MEL_DREV.DB", R, kMelDrevKey, kMelDrev, ""},
    {"KATEGPOR.DB", R, kKategporKey, kKategpor, ""},
    {"PorPO.DB", R, kPorKey, kPorPO, "ccc"},
    {"PorPP.DB", R, kPorKey, kPorPP, "ccc"},
    {"PorPR.DB", R, kPorKey, kPorPR, "ccc"},
    {"PorNPP.DB", R, kPorKey, kPorNPP, "ccc"},
    {"PorNPR.DB", R, kPorKey, kPorNPR, "ccc"},
    {"PorEVL.DB", R, kPorKey, kPorEVL, "ccc"},
    {"PorSCHU.DB", R, kPorKey, kPorSCHU, "ccc"},
    {"PorCHKO.DB", R, kPorKey, kPorCHKO, "ccc"},
    {"PorNP.DB", R, kPorKey, kPorNP, "ccc"},
    {"PorZvl.DB", R, kPorZvlKey, kPorZvl, "ccc"},
    {"PorKtg.DB", R, kPorZvlKey, kPorKtg, "ccc"},
    {"ZvlStPOR.DB", R, kPorZvlKey, kPorZvl, ""},
    {"CisSCHU.db", R, kCisSchuKey, kCisSchu, "ccc"},
    {"Probir.DB", R, kNoKey, kProbir, ""},

    {"ZPUSOB.DB", C, kCodeKey, kCodeFloat15, ""},
    {"CIS_ZJZ.DB", C, kCodeKey, kCodeShort30, ""},
    {"ZVL_STAT.DB", C, kCodeKey, kCodeShort40, ""},
    {"DRUH_VLA.DB", C, kCodeKey, kCodeShort40, ""},
    {"CIS_PAOH.DB", C, kCodeKey, kCodeChar1_30, ""},
    {"CIS_LEOB.DB", C, kCodeKey, kCodeChar3_40, ""},
    {"CISLOB99.DB", C, kCodeKey, kCode, ""},
    {"SDR_POR.DB", C, kCodeKey, kCodeChar1_28, ""},
    {"DRUH_POZ.DB", C, kCodeKey, kCodeShort30, ""},
    {"POT_VLA.DB", C, kCodeKey, kCodeShort30, ""},
    {"CIS_LT.DB", C, kCodeKey, kCodeChar3_30, ""},
    {"Cis_SLT.DB", C, kCodeKey, kCodeChar2_30, ""},
    {"CIS_TETY.DB", C, kCodeKey, kCodeShort30, ""},
    {"CIS_LDU.DB", C, kCodeKey, kCodeShort30, ""},
    {"KVAL_P.DB", C, kCodeKey, kCodeShort40, ""},
    {"DUV_TEZB.DB", C, kCodeKey, kCodeShort40, ""},
    {"DRUH_ZAL.DB", C, kCodeKey, kCodeShort40, ""},
    {"CIS_DAN.DB", C, kCodeKey, kCodeChar1_40, ""},
    {"TVAR.DB", C, kCodeKey, kCodeChar1_15, ""},
    {"CIS_NALEKomb.DB", C, kCodeKey, kCodeShort30, ""},
    {"GEN_KLAS.DB", C, kCodeKey, kCodeChar1_40, ""},
    {"IMISE.DB", C, kCodeKey, kImise, ""},
    {"IMISE99.DB", C, kCodeKey, kCode, ""},
    {"PUVOD_DR.DB", C, kCodeKey, kCodeShort40, ""},
    {"CISPOSK1.DB", C, kCodeKey, kCodeShort30, ""},
    {"KATEGORI.DB", C, kCodeKey, kKategori, ""},
    {"CIS_DREV.DB", C, kCisDrevKey, kCisDrev, ""},
    {"Cis_jine.DB", C, kCodeKey, kCodeChar3_40, ""},
    {"CIS_BEZL.DB", C, kCodeKey, kCodeChar3_40, ""},
    {"ZP_TEZBY.DB", C, kCodeKey, kCode, ""},
    {"ODV_TEZ.DB", C, kCodeKey, kCode, ""},
    {"RustTab.DB", C, kRustTabKey, kRustTab, ""},
    {"CisLeOb99.db", C, kCodeKey, kCode, ""},
    {"Cis_Podob.db", C, kCodeKey, kCode, ""},
    {"Cis_nale.db", C, kCodeKey, kCode, ""},
    {"Biotop.DB", C, kCodeKey, kCode, ""},
    {"CIS_PLT.DB", C, kCodeKey, kCode, ""},
    {"C_OCHR_EVL.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_ZONY.DB", C, kCodeKey, kCode, ""},
    {"C_OCHR_PO.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_CHKO.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_NP.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_NPP.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_NPR.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_PP.DB", C, kCodeKey, kOchrana, ""},
    {"C_OCHR_PR.DB", C, kCodeKey, kOchrana, ""},
    {"CIS_Gen_PUV.DB", C, kCodeKey, kCode, ""},
    {"CIS_LVS.DB", C, kCodeKey, kCode, ""},
    {"CISManag.DB", C, kCodeKey, kCode, ""},
    {"technTyp.DB", C, kCodeKey, kCodeShort30, ""},
    {"ORP.DB", C, kCodeKey, kOrp, ""},
    {"Obce.db", C, kObceKey, kObce, ""},
    {"9_6_WIN.db", C, kCodeKey, kCode, ""},
    {"KuOrpKraj.DB", C, kKuOrpKrajKey, kKuOrpKraj, ""},
    {"KU6.DB", C, kCodeKey, kCode, ""},
    {"KU.DB", C, kKuKey, kKu, ""},
    {"Cis_ost.db", C, kCodeKey, kCode, ""},
    {"Cis_Posk.DB", C, kCodeKey, kCode, ""},
    {"PLT_LT.DB", C, kPltLtKey, kPltLt, ""},
    {"CisDokum.DB", C, kCisDokumKey, kCisDokum, ""},
    {"SEZLHC00.DB", C, kSezLhcKey, kSezLhc, "A"},
};

// "CHYB" (missing) and "NE" switches are written "NE"; the others keep their default.
constexpr IniEntry kRurIni[] = {
    {"VerzeProZeverirAvar", "NE"},
    {"VerzeProSLPSedlin", "NE"},
    {"VerzeProDUBRIN", "NE"},
    {"Katastr6mist9Mist", "dleDat"},
    {"VerzeProTarbinPark", "NE"},
    {"ODVOZ_TEZzHS", "NE"},
    {"VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt", "NE"},
    {"ZpusobVyplneniPovinnehoMZD", "dleDomsky2011"},
    {"ZasetrovatHodnotnePrimesy", "NE"},
    {"PocitatHSdleZODAraPostaru", "ANO"},
    {"triditKategoriePredHSdleZODARA", "NE"},
    {"DoplnovatKtgZvlOchrZeSamostTabulek", "ANO"},
    {"CelOddZahrn", "NE"},
    {"CiselnikZvlStBezOchrPrir", "ANO"},
};

} // namespace

namespace {

// The older layout ---------------------------------------------------------------------------------------------
// Its own types where it declares them (number N, short S, long I, alpha(n)); the others as in the current layout.
// ID and VAZBA are numbers. No "_br" twins, no upgrade columns.
constexpr std::array kLhc97{
    N("LHC_KOD"), N("ID"), A("LHC_NAZ", 40), A("LHP_OD", 12), A("LHP_DO", 12), I("ETAT_TO"), I("ETAT_TV"),
    A("Puv_Dat", 20),
};
// ODD is Short here, and ID is left out of kOddeleni97Key. columns() therefore emits VAZBA, ODD,
// then ID.
constexpr std::array kOddeleni97{N("VAZBA"), S("ODD"), N("ID")};
constexpr std::array<std::string_view, 2> kOddeleni97Key{"VAZBA", "ODD"};
// Paired with the current kDilecKey; all three key names are present among its columns.
constexpr std::array kDilec97{N("VAZBA"), A("DIL", 1), N("ID")};
// Paired with the current kPorostKey. ZVL_STATUS and MAJ_KOD are Number here but Alpha in kPorost.
constexpr std::array kPorost97{
    N("VAZBA"), A("POR", 1), N("ID"), A("PAS_OHR", 1), A("LES_OBL", 3), N("KAT_SPEC"), N("ZVL_STATUS"),
    N("MAJ_KOD"), N("MAJ_DRUH"), N("ORG_UROVEN1"), N("ORG_UROVEN2"), A("SDR_POR", 1), N("DRUH_POZ"), A("OLH", 3),
    S("KATEGORIE"), A("Ktg_str", 4),
};
// Both older note tables use this array.
constexpr std::array kPozn97{N("VAZBA"), N("ID"), A("POZNAMKA", 255)};
constexpr std::array kPrekryv97{N("VAZBA"), N("ID"), A("Ktg_str", 4)};
constexpr std::array kBezlesi97{
    N("VAZBA"), N("BZL"), N("ID"), N("KU_KOD"), N("LES_URAD"), N("BZL_P0"), N("BZL_P"), N("BZL_V"), N("KVAL_P"),
    A("BZL_VYUZ", 30), N("POT_VLAST"), A("SKUPPARC", 8), A("Vyuziti", 2), A("MAJ_KOD", 12), I("MAJ_DRUH"),
};
// LT and SLT are narrower than in the current site groups: 3 and 2 against 5 and 3.
constexpr std::array kPs97{
    N("VAZBA"), A("PSK", 12), N("ID"), I("KU_KOD"), I("LES_URAD"), A("LT", 3), A("SLT", 2), S("PRIB_VZD"),
    A("HOSP_TVAR", 1), S("TER_TYP"), A("Terenni_skupina", 1), N("Uzivatel"), N("HOSP_ZP"), N("PSK_P"),
    N("PSK_P0"), N("PSK_V"), N("KVAL_P"), N("POT_VLAST"), A("SKUPPARC", 8), A("DAN", 1), A("MAJ_KOD", 12), I("OLH"),
};
// Carries a Short ZAKM column, where the current kEtaz has ZAKM_ET and ZAKM_br instead.
constexpr std::array kEtaz97{
    N("VAZBA"), A("ETAZ", 3), N("ID"), S("HS"), N("ETAZ_PP"), N("ETAZ_PS"), S("OBMYTI"), S("OBN_DOBA"),
    S("POC_OBNOVY"), S("VEK"), S("ZAKM"), S("Metoda_zjisteni_zasoby"), S("Rok_zjisteni_zasoby"), S("MZD"),
    A("HOSP_TV", 1), S("HOSP_ZP"),
};
// Has a Short Druh column; the current kNavrh has a Long Druh_br in its place.
constexpr std::array kNavrh97{
    N("Vazba"), S("N_Druh_vykonu"), N("ID"), A("N_Zkratka_dreviny", 3), S("N_Nalehavost"), N("N_Objem"),
    N("N_Plocha"), N("N_Procento"), N("N_ObjemHa"), S("Pocet_Zasahu"), S("Duvod"), S("Druh"), A("ZpZadTV", 1),
};
// Keyed by VAZBA and ID through the shared kVazbaId, like the current species table.
constexpr std::array kDrevina97{
    N("VAZBA"), N("ID"), A("DR_ZKR", 3), S("ZAST"), S("TLOUSTKA"), S("VYSKA"), S("BON_A"), S("ZAS_TAB_HA"),
    S("DR_ZAS_HA"), N("DR_ZAS_CELK"), I("POCET_KMENU"), N("VYCETNI_ZAKLADNA"), A("GEN_KLAS", 1), A("VYB_STR", 1),
    A("PUVOD_DR", 1), A("IMISE", 2), S("PROC_SOUS"), S("DR_KVAL"), S("BON_R"), N("Vi"),
    S("METODA_ZJISTENI_PRIRUSTU"), S("DR_CBP"), N("PLOCHA_DREVINY"), A("ZPZADZAS", 1),
};
// Has no ID column, and its key is Vazba and Druh_poskozeni. columns() therefore emits the three
// columns in their declared order.
constexpr std::array kPoskoz97{N("Vazba"), S("Druh_poskozeni"), S("Stupen_poskozeni")};
constexpr std::array<std::string_view, 2> kPoskoz97Key{"Vazba", "Druh_poskozeni"};
constexpr std::array kJinePoz97{
    N("VAZBA"), N("JP"), N("ID"), A("JP_PUPFL", 1), N("KU_KOD"), N("LES_URAD"), N("JP_P0"), N("JP_P"), N("JP_V"),
    I("KVAL_P"), N("DRUH_POZ"), A("JP_VYUZ", 30), I("POT_VLAST"), A("SKUPPARC", 8), A("Vyuziti", 2),
    A("Kategorie", 14), A("MAJ_KOD", 12), I("MAJ_DRUH"),
};
constexpr std::array kOstPoz97{
    N("VAZBA"), N("OST"), N("ID"), N("KU_KOD"), N("LES_URAD"), N("OST_P0"), N("OST_P"), N("OST_V"), I("KVAL_P"),
    N("DRUH_POZ"), A("OST_VYUZ", 30), I("POT_VLAST"), A("SKUPPARC", 8), A("Vyuziti", 2), A("MAJ_KOD", 12),
    I("MAJ_DRUH"),
};
// Six columns. It lacks POC_PROR, POC_MYTKLID and the G | UP columns of kTabHs.
constexpr std::array kTabHs97{S("CISLO_HS"), A("NAZEV_HS", 30), N("OBMYTI"), N("OBN_DOBA"), N("POC_OBNOVY"),
                              I("POD_MEL_DR")};
constexpr std::array kKategpor97{A("ODD", 4), A("DIL", 1), A("POR", 1), I("ID"), A("KATEGORIE", 4),
                                 A("Org_Uroven2", 20), A("Poznamka", 100)};
constexpr std::array kOlh97{A("KOD", 3), A("POPIS", 40), A("OLH_LIC", 20)};
constexpr std::array kKatastry97{I("KOD"), A("POPIS", 40)};

// Older layout list, reached only through olderLayoutTables(); find() never searches it. No column
// in the arrays it uses carries kTwin, so columns() adds no _br entries for these tables. Every
// trailing string is empty.
const Table kOlderTables[] = {
    {"LHC.DB", Z, kNoKey, kLhc97, ""},
    {"ID.DB", Z, kIdKey, kId, ""},
    {"ODDELENI.DB", Z, kOddeleni97Key, kOddeleni97, ""},
    {"DILEC.DB", Z, kDilecKey, kDilec97, ""},
    {"POROST.DB", Z, kPorostKey, kPorost97, ""},
    {"POR_POZN.DB", Z, kVazbaId, kPozn97, ""},
    {"PS_POZN.DB", Z, kVazbaId, kPozn97, ""},
    {"PREKRYV.DB", Z, kVazbaId, kPrekryv97, ""},
    {"BEZLESI.DB", Z, kBezlesiKey, kBezlesi97, ""},
    {"JINE_POZ.DB", Z, kJinePozKey, kJinePoz97, ""},
    {"OST_POZ.DB", Z, kOstPozKey, kOstPoz97, ""},
    {"PS.DB", Z, kPsKey, kPs97, ""},
    {"ETAZ.DB", Z, kEtazKey, kEtaz97, ""},
    {"DREVINA.DB", Z, kVazbaId, kDrevina97, ""},
    {"POSKOZ.DB", Z, kPoskoz97Key, kPoskoz97, ""},
    {"NAVRH.DB", Z, kNavrhKey, kNavrh97, ""},

    {"TAB_HS.DB", R, kTabHsKey, kTabHs97, ""},
    {"KATEGPOR.DB", R, kKategporKey, kKategpor97, ""},
    {"OLH.DB", R, kKodKey, kOlh97, ""},
    {"ORGUR1.DB", R, kKodKey, kOrgur12, ""},
    {"ORGUR2.DB", R, kKodKey, kOrgur12, ""},
    {"MEL_DREV.DB", R, kMelDrevKey, kMelDrev, ""},
    {"MAJETKY.DB", R, kMajKey, kMajetky, ""},
    {"KATASTRY.DB", R, kKodKey, kKatastry97, ""},

    // The one code list only the older layout's module opens, beside the program's others.
    {"CIS_NALE.DB", C, kCodeKey, kCode, ""},
};

} // namespace

// Returns a span over the static current list. The span stays valid for the program's lifetime.
std::span<const Table> tables()
{
    return kTables;
}

// Returns a span over the static older list, with the same lifetime as tables().
std::span<const Table> olderLayoutTables()
{
    return kOlderTables;
}

// Scans kTables linearly, comparing file names with text::sameTextAscii. It returns the address of
// the first entry that compares equal, or nullptr when none does.
const Table* find(std::string_view file)
{
    for (const Table& t : kTables) {
        if (text::sameTextAscii(t.file, file)) {
            return &t;
        }
    }
    return nullptr;
}

// The trailing return gives an empty view for any value outside the three enumerators, which the
// switch alone does not cover.
std::string_view folderName(Folder folder)
{
    switch (folder) {
    case Folder::Zdroj: return "ZDROJ";
    case Folder::Rur: return "RUR";
    case Folder::Ciselnik: return "CISELNIK";
    }
    return "";
}

// Builds the flat list in three passes: key columns in key order, then the _br twins of key
// columns flagged kTwin, then every non-key column in declared order, each flagged one followed at
// once by its Long width-0 _br twin. Flags other than kTwin do not change the result.
std::vector<ColumnSpec> columns(const Table& table)
{
    std::vector<ColumnSpec> out;
    std::vector<ColumnSpec> keyTwins;
    // Name test against the key, used in the third pass to skip columns the first pass already
    // emitted.
    auto isKey = [&](std::string_view name) {
        for (std::string_view k : table.key) {
            if (text::sameTextAscii(k, name)) {
                return true;
            }
        }
        return false;
    };
    // The key drives the outer loop, so the output follows key order even where the table declares
    // its key columns in another order.
    for (std::string_view k : table.key) {
        for (const Column& c : table.columns) {
            if (text::sameTextAscii(c.name, k)) {
                out.push_back({std::string(c.name), c.type, c.width});
                // Twins of key columns are held back in keyTwins so that all key columns stay
                // together at the front of the list.
                if (c.flags & kTwin) {
                    keyTwins.push_back({std::string(c.name) + "_br", FieldType::Long, 0});
                }
            }
        }
    }
    // Fires when a key name matches no column, or matches more than one, since each match appends
    // to out. For example, a three-name key with one missing leaves out.size() at 2. The error
    // names the table file.
    if (out.size() != table.key.size()) {
        throw TableError(ErrorKind::FieldNotFound, std::string(table.file), "",
                         detail::message(table.file, ": klíčové pole chybí mezi sloupci"_cz));
    }
    // Key twins go after the last key column and before any non-key column. For kEtaz this gives
    // VAZBA, ETAZ, ID, ETAZ_br, HS, HS_br, and so on.
    out.insert(out.end(), keyTwins.begin(), keyTwins.end());
    for (const Column& c : table.columns) {
        if (isKey(c.name)) {
            continue;
        }
        out.push_back({std::string(c.name), c.type, c.width});
        if (c.flags & kTwin) {
            out.push_back({std::string(c.name) + "_br", FieldType::Long, 0});
        }
    }
    return out;
}

// Returns a span over the static kRurIni array, so it never dangles.
std::span<const IniEntry> rurIniDefaults()
{
    return kRurIni;
}

} // namespace lhp::tables::catalogue
