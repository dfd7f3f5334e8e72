#pragma once
// The local SQL statements of the data module, kept as the texts they have always had: step markers and logs
// quote them, so they stay byte-exact (double blanks and a trailing blank included). The engine runs them as
// typed calls (schema.h); addColumnsFromStatement() takes the ADD clauses of these very texts, so text and
// change cannot drift apart. "<path>" parts are composed at the call: "ALTER TABLE '" + path + <tail>.
#include <string>
#include <string_view>

namespace lhp::tables::statements {

// Data-set creation: the RUR code lists.
inline constexpr std::string_view kKatastryAddOrp = "ALTER TABLE KATASTRY ADD ORP INTEGER";
inline constexpr std::string_view kTabHsAddSestDto = "ALTER TABLE TAB_HS ADD SEST_DTO CHAR(2)";
inline constexpr std::string_view kTabHsAddOdvozTez = "ALTER TABLE TAB_HS ADD ODVOZ_TEZ CHAR(1)";
inline constexpr std::string_view kTabHsAddPovTezPod80 = "ALTER TABLE TAB_HS ADD PovTezPod80 CHAR(1)";

// Upgrades of the data tables.
inline constexpr std::string_view kPsAddCisloTel = "ALTER TABLE PS ADD CISLO_TEL CHAR(80)";
inline constexpr std::string_view kPsAddTxtNepis = "ALTER TABLE PS ADD TXTNEPIS CHAR(255) "; // trailing blank
inline constexpr std::string_view kPsAddTxtNepisBr = "ALTER TABLE PS ADD TXTNEPIS_br INTEGER";
inline constexpr std::string_view kPsAddPocCasti = "ALTER TABLE PS ADD PocCasti INTEGER";
inline constexpr std::string_view kEtazAddProcHs = "ALTER TABLE ETAZ\r\nADD PROC_HS INTEGER"; // two lines
inline constexpr std::string_view kZvlStAddIzvlStat = "ALTER TABLE ZvlSt ADD IZVL_STAT integer";

// The older module's statements.
inline constexpr std::string_view kBezlesiAddVyuziti = "ALTER TABLE BEZLESI  ADD Vyuziti CHAR(2)"; // two blanks
inline constexpr std::string_view kJinePozAddVyuziti = "ALTER TABLE JINE_POZ ADD Vyuziti CHAR(2)";
inline constexpr std::string_view kJinePozAddKategorie = "ALTER TABLE JINE_POZ ADD Kategorie CHAR(14)";
inline constexpr std::string_view kOstPozAddVyuziti = "ALTER TABLE OST_POZ  ADD Vyuziti CHAR(2)"; // two blanks

// Tails after "ALTER TABLE '" + <path>.
inline constexpr std::string_view kLhcAddLho = "' ADD LHO CHAR(1)";
inline constexpr std::string_view kKategporAddSpecOchr = "' ADD SpecOchr INTEGER, ADD PskBzlJp CHAR(12)";
inline constexpr std::string_view kKategporAddZona = "' ADD ZONA INTEGER";
inline constexpr std::string_view kKategporAddOchrPrir = "' ADD OchrPrir CHAR(4), ADD OchrJmeno CHAR(100)";
inline constexpr std::string_view kOlhAddOlhId = "' ADD OLH_ID CHAR(10), ADD OLH_PRAV_TIT INTEGER";

// Widening a text column to 70 through a helper column (also JP_VYUZ, OST_VYUZ): tails after "ALTER TABLE '" +
// <path>; the engine runs setTextWidth(column, 70), which gives the same result.
inline constexpr std::string_view kWidenAddHelper = "' add BZL_VYUZ_pom char(70)";
inline constexpr std::string_view kWidenCopyToHelper = "' SET BZL_VYUZ_pom = BZL_VYUZ";
inline constexpr std::string_view kWidenDrop = "' drop column BZL_VYUZ";
inline constexpr std::string_view kWidenAddWide = "' add column BZL_VYUZ char(70)";
inline constexpr std::string_view kWidenCopyBack = "' SET BZL_VYUZ = BZL_VYUZ_pom";
inline constexpr std::string_view kWidenDropHelper = "' drop column BZL_VYUZ_pom";

// UPDATE '<path>' / set STR_VRS=EKOL_HOD: copyColumn(STR_VRS, EKOL_HOD).
inline constexpr std::string_view kUpdateHead = "update '";
inline constexpr std::string_view kSetStrVrs = "set STR_VRS=EKOL_HOD";

// Working-copy upgrades whose clauses the data module names but does not spell: "ADD <name> <type>" joined by
// ", " (the project's rendering). Types are written as the module writes them. Tails after "ALTER TABLE '" +
// <path>; each tail's table is named in the comment.
inline constexpr std::string_view kPsAddStareOzn = "' ADD StareOzn CHAR(25), ADD StareOzn_br INTEGER"; // PS (project's rendering)
inline constexpr std::string_view kPsAddCilHs = "' ADD CIL_HS INTEGER, ADD CIL_HS_br INTEGER"; // PS (project's rendering)
inline constexpr std::string_view kEtazAddTbhP = "' ADD TBH_P FLOAT"; // ETAZ (project's rendering)
inline constexpr std::string_view kEtazAddTbhPBr = "' ADD TBH_P_br integer"; // ETAZ (project's rendering)
inline constexpr std::string_view kEtazAddProcentoTbh = "' ADD ProcentoTBH integer"; // ETAZ (project's rendering)
inline constexpr std::string_view kEtazAddProcentoTbhBr = "' ADD ProcentoTBH_br integer"; // ETAZ (project's rendering)
inline constexpr std::string_view kPsAddFace = "' ADD FACE CHAR(1), ADD BOTANLOK CHAR(10), ADD ZOOLLOK CHAR(10), ADD StupPrir CHAR(3), ADD TYPMANAG char(12)"; // PS (project's rendering)
inline constexpr std::string_view kPsAddPrirStan = "' ADD PrirStan CHAR(10), ADD Biotop CHAR(10), ADD RSO CHAR(6), ADD Revize CHAR(10), ADD Prioritni CHAR(4), ADD Rok_Sum INTEGER, ADD StupPriroz CHAR(3)"; // PS (project's rendering)
inline constexpr std::string_view kPsAddKodLokDruh = "' ADD KodLokDruh CHAR(10)"; // PS (project's rendering)
inline constexpr std::string_view kEtazAddTlTr = "' ADD TL_TR CHAR(5)"; // ETAZ (project's rendering)
inline constexpr std::string_view kEtazAddZap = "' ADD ZAP INTEGER"; // ETAZ (project's rendering)
inline constexpr std::string_view kPsAddTypPor = "' ADD TYP_POR INTEGER"; // PS (project's rendering)
inline constexpr std::string_view kPsAddStp = "' ADD STP CHAR(3)"; // PS (project's rendering)
inline constexpr std::string_view kPsAddDilPlo = "' ADD DIL_PLO CHAR(3)"; // PS (project's rendering)
inline constexpr std::string_view kPsAddStPr = "' ADD ST_PR CHAR(4)"; // PS (project's rendering)
inline constexpr std::string_view kPsAddSpMng = "' ADD SP_MNG CHAR(4)"; // PS (project's rendering)
inline constexpr std::string_view kAddPltSet = "' ADD PLT CHAR(5), ADD EVL_KOD CHAR(25), ADD PO_KOD INTEGER, ADD CHKO_KOD INTEGER, ADD CHKO_Z_KOD INTEGER, ADD NP_KOD INTEGER, ADD NP_Z_KOD INTEGER, ADD NPP_KOD CHAR(25), ADD NPR_KOD CHAR(25), ADD PP_KOD INTEGER, ADD PR_KOD INTEGER, ADD SCHU_KOD INTEGER, ADD PLT_BR INTEGER, ADD EVL_KOD_BR INTEGER, ADD PO_KOD_BR INTEGER, ADD CHKO_KOD_BR INTEGER, ADD CHKO_Z_KOD_BR INTEGER, ADD NP_KOD_BR INTEGER, ADD NP_Z_KOD_BR INTEGER, ADD NPP_KOD_BR INTEGER, ADD NPR_KOD_BR INTEGER, ADD PP_KOD_BR INTEGER, ADD PR_KOD_BR INTEGER, ADD SCHU_KOD_BR INTEGER"; // PS (project's rendering)
inline constexpr std::string_view kAddEvlSet = "' ADD EVL_KOD CHAR(25), ADD PO_KOD INTEGER, ADD CHKO_KOD INTEGER, ADD CHKO_Z_KOD INTEGER, ADD NP_KOD INTEGER, ADD NP_Z_KOD INTEGER, ADD NPP_KOD CHAR(25), ADD NPR_KOD CHAR(25), ADD PP_KOD INTEGER, ADD PR_KOD INTEGER, ADD SCHU_KOD INTEGER, ADD EVL_KOD_BR INTEGER, ADD PO_KOD_BR INTEGER, ADD CHKO_KOD_BR INTEGER, ADD CHKO_Z_KOD_BR INTEGER, ADD NP_KOD_BR INTEGER, ADD NP_Z_KOD_BR INTEGER, ADD NPP_KOD_BR INTEGER, ADD NPR_KOD_BR INTEGER, ADD PP_KOD_BR INTEGER, ADD PR_KOD_BR INTEGER, ADD SCHU_KOD_BR INTEGER"; // JINE_POZ (project's rendering)
inline constexpr std::string_view kAddLtSet = "' ADD LT CHAR(5), ADD LT_BR integer"; // BEZLESI (project's rendering)
inline constexpr std::string_view kAddSltSet = "' ADD SLT CHAR(3), ADD SLT_BR integer"; // BEZLESI (project's rendering)
inline constexpr std::string_view kAddLvsSetOfJinePoz = "' ADD LVS INTEGER, ADD LVS_BR INTEGER"; // JINE_POZ (project's rendering)
inline constexpr std::string_view kOddeleniAddBarvy = "' ADD ODD_br INTEGER"; // ODDELENI (project's rendering)
inline constexpr std::string_view kDilecAddBarvy = "' ADD DIL_br INTEGER"; // DILEC (project's rendering)
inline constexpr std::string_view kPorostAddBarvy = "' ADD POR_br INTEGER, ADD KATEGORIE_br INTEGER, ADD PAS_OHR_br INTEGER, ADD LES_OBL_br INTEGER, ADD KAT_SPEC_br INTEGER, ADD ZVL_STATUT_br INTEGER, ADD MAJ_KOD_br INTEGER, ADD OLH_br INTEGER, ADD MAJ_DRUH_br INTEGER, ADD KTG_STR_br INTEGER, ADD ORG_UROVEN1_br INTEGER, ADD ORG_UROVEN2_br INTEGER, ADD ORG_UROVEN3_br INTEGER, ADD SDR_POR_br INTEGER, ADD DRUH_POZ_br INTEGER"; // POROST (project's rendering)
inline constexpr std::string_view kBezlesiAddBarvy = "' ADD BZL_br INTEGER, ADD MAJ_KOD_br INTEGER, ADD MAJ_DRUH_br INTEGER, ADD KU_KOD_br INTEGER, ADD LES_URAD_br INTEGER, ADD BZL_P0_br INTEGER, ADD BZL_P_br INTEGER, ADD BZL_V_br INTEGER, ADD KVAL_P_br INTEGER, ADD DRUH_POZ_br INTEGER, ADD BZL_VYUZ_br INTEGER, ADD POT_VLAST_br INTEGER, ADD SKUPPARC_br INTEGER, ADD BZL_DRUH_br INTEGER, ADD VYUZITI_br INTEGER"; // BEZLESI (project's rendering)
inline constexpr std::string_view kOstPozAddBarvy = "' ADD OST_br INTEGER, ADD MAJ_KOD_br INTEGER, ADD MAJ_DRUH_br INTEGER, ADD KU_KOD_br INTEGER, ADD LES_URAD_br INTEGER, ADD OST_P0_br INTEGER, ADD OST_P_br INTEGER, ADD OST_V_br INTEGER, ADD KVAL_P_br INTEGER, ADD DRUH_POZ_br INTEGER, ADD OST_VYUZ_br INTEGER, ADD POT_VLAST_br INTEGER, ADD SKUPPARC_br INTEGER, ADD VYUZITI_br INTEGER"; // OST_POZ (project's rendering)
inline constexpr std::string_view kJinePozAddBarvy = "' ADD JP_br INTEGER, ADD JP_PUPFL_br INTEGER, ADD MAJ_KOD_br INTEGER, ADD MAJ_DRUH_br INTEGER, ADD KU_KOD_br INTEGER, ADD LES_URAD_br INTEGER, ADD JP_P0_br INTEGER, ADD JP_P_br INTEGER, ADD JP_V_br INTEGER, ADD KVAL_P_br INTEGER, ADD DRUH_POZ_br INTEGER, ADD JP_VYUZ_br INTEGER, ADD POT_VLAST_br INTEGER, ADD SKUPPARC_br INTEGER, ADD JP_DRUH_br INTEGER, ADD VYUZITI_br INTEGER"; // JINE_POZ (project's rendering)
inline constexpr std::string_view kPsAddBarvy = "' ADD PSK_br INTEGER, ADD PSK_P_br INTEGER, ADD MAJ_KOD_br INTEGER, ADD KU_KOD_br INTEGER, ADD LES_URAD_br INTEGER, ADD LT_br INTEGER, ADD SLT_br INTEGER, ADD PRIB_VZD_br INTEGER, ADD HOSP_TVAR_br INTEGER, ADD HOSP_ZP_br INTEGER, ADD TER_TYP_br INTEGER, ADD Terenni_skupina_br INTEGER, ADD Uzivatel_br INTEGER, ADD OLH_br INTEGER, ADD PSK_P0_br INTEGER, ADD PSK_V_br INTEGER, ADD KVAL_P_br INTEGER, ADD POT_VLAST_br INTEGER, ADD SKUPPARC_br INTEGER, ADD DAN_br INTEGER"; // PS (project's rendering)
inline constexpr std::string_view kEtazAddBarvy = "' ADD ETAZ_br INTEGER, ADD HS_br INTEGER, ADD ETAZ_PP_br INTEGER, ADD ETAZ_PS_br INTEGER, ADD OBMYTI_br INTEGER, ADD OBN_DOBA_br INTEGER, ADD POC_OBNOVY_br INTEGER, ADD HOSP_ZP_br INTEGER, ADD VEK_br INTEGER, ADD ZAKM_br INTEGER, ADD Metoda_zjisteni_zasoby_br INTEGER, ADD Rok_zjisteni_zasoby_br INTEGER, ADD MZD_br INTEGER, ADD TO_ZPUSOB_br INTEGER, ADD HOSP_TV_br INTEGER, ADD EKOL_HOD_br INTEGER, ADD PROC_HS_br INTEGER, ADD ZAL_P_PIM_br INTEGER"; // ETAZ (project's rendering)
inline constexpr std::string_view kDrevinaAddBarvy = "' ADD DR_ZKR_br INTEGER, ADD ZAST_br INTEGER, ADD VYSKA_br INTEGER, ADD TLOUSTKA_br INTEGER, ADD Vi_br INTEGER, ADD ZAS_TAB_HA_br INTEGER, ADD DR_ZAS_HA_br INTEGER, ADD DR_ZAS_CELK_br INTEGER, ADD POCET_KMENU_br INTEGER, ADD VYCETNI_ZAKLADNA_br INTEGER, ADD BON_A_br INTEGER, ADD BON_R_br INTEGER, ADD GEN_KLAS_br INTEGER, ADD PLOCHA_DREVINY_br INTEGER, ADD IMISE_br INTEGER, ADD DR_KVAL_br INTEGER, ADD PROC_SOUS_br INTEGER, ADD VYB_STR_br INTEGER, ADD PUVOD_DR_br INTEGER, ADD POC_JEHL_br INTEGER, ADD STAV_ZPRAC_br INTEGER"; // DREVINA (project's rendering)
inline constexpr std::string_view kNavrhAddBarvy = "' ADD N_Druh_vykonu_br INTEGER, ADD N_Zkratka_dreviny_br INTEGER, ADD N_Nalehavost_br INTEGER, ADD N_Objem_br INTEGER, ADD N_Plocha_br INTEGER, ADD N_Procento_br INTEGER, ADD N_ObjemHa_br INTEGER, ADD Pocet_Zasahu_br INTEGER, ADD Duvod_br INTEGER, ADD Druh_br INTEGER"; // NAVRH (project's rendering)
inline constexpr std::string_view kPoskozAddBarvy = "' ADD Druh_poskozeni_br INTEGER, ADD Stupen_poskozeni_br INTEGER"; // POSKOZ (project's rendering)
inline constexpr std::string_view kPrekryvAddBarvy = "' ADD Ktg_str_br INTEGER"; // PREKRYV (project's rendering)
inline constexpr std::string_view kZvlStAddBarvy = "' ADD ZVL_STATUT_br INTEGER"; // ZvlSt (project's rendering)
inline constexpr std::string_view kPorPoznAddBarvy = "' ADD POZNAMKA_br INTEGER"; // POR_POZN (project's rendering)
inline constexpr std::string_view kPsPoznAddBarvy = "' ADD Poznamka_br INTEGER"; // PS_POZN (project's rendering)

// Given texts of the same upgrades.
inline constexpr std::string_view kEtazAddProcHsCopy = "' ADD PROC_HS INTEGER "; // ETAZ, trailing blank
inline constexpr std::string_view kAddLvsSet = "' ADD LVS INTEGER , ADD LVS_BR INTEGER"; // PS, BEZLESI

// The data module's own upgrade clauses, run as added columns (only the ones a table lacks).
inline constexpr std::string_view kMngRezim = "'  ADD MNG_REZIM CHAR(4), ADD MNG_REZIM_br INTEGER"; // two blanks
inline constexpr std::string_view kKvalHs = "ADD KVAL_HS INTEGER";
inline constexpr std::string_view kKvalHsBr = "ADD KVAL_HS_BR INTEGER";
inline constexpr std::string_view kEtVedle = "ADD EtVedle CHAR(1)";
inline constexpr std::string_view kEtVedleBr = "ADD EtVedle_BR INTEGER";
inline constexpr std::string_view kEtVedleMarker = "ADD EtVedle INTEGER"; // what the step's marker names
inline constexpr std::string_view kTypManag = "ADD TYPMANAG char(12)";
inline constexpr std::string_view kStrVrs = "ADD STR_VRS char(3)";
inline constexpr std::string_view kZonace = "ADD ZONACE CHAR(3),";
inline constexpr std::string_view kCisloZony = "ADD CISLO_ZONY INTEGER";
inline constexpr std::string_view kGenPuvod = " ADD GEN_PUVOD INTEGER , ADD GEN_PUVOD_OBLAST CHAR(10) , ADD RS_KLON INTEGER , ";
inline constexpr std::string_view kGenPuvodBr =
    " ADD GEN_PUVOD_br INTEGER , ADD GEN_PUVOD_OBLAST_br INTEGER , ADD RS_KLON_br INTEGER ";
inline constexpr std::string_view kLhcKuDatum =
    "ADD LHC_KOD_ID INTEGER, ADD KU_DATUM DATE, ADD LHC_IND_TV INTEGER, ADD LHC_IND_TO INTEGER";
inline constexpr std::string_view kLesPodobl = "ADD LES_PODOBL CHAR(4), ADD LES_PODOBL_br INTEGER ";
inline constexpr std::string_view kCisloTel = "' ADD CISLO_TEL CHAR(80)";
inline constexpr std::string_view kVyuziti = "'  ADD Vyuziti CHAR(2)"; // two blanks
inline constexpr std::string_view kInvCis = "'  ADD INV_CIS CHAR(6), ADD INV_CIS_br INTEGER"; // two blanks
inline constexpr std::string_view kJineVyuziti = "' ADD Vyuziti CHAR(2)";
inline constexpr std::string_view kJineKategorie = "' ADD Kategorie CHAR(14)";
inline constexpr std::string_view kProcHs = "ADD PROC_HS INTEGER";
// The project's rendering of the SLP edition's colour step.
inline constexpr std::string_view kPorostAddVybLes = "' ADD Vyb_Les CHAR(1), ADD BezPrir INTEGER";
inline constexpr std::string_view kDrevinaAddTVyb =
    "' ADD TVyb INTEGER, ADD TL8_16 INTEGER, ADD TL16_24 INTEGER, ADD TL24_36 INTEGER, ADD TL36_52 INTEGER, "
    "ADD TL52_72 INTEGER, ADD TL72_plus INTEGER";

// Every tail above with its table, for the tests and the upgrade code that walks them.
struct UpgradeTail {
    std::string_view table;
    std::string_view tail;
};
inline constexpr UpgradeTail kUpgradeTails[] = {
    {"PS", kPsAddStareOzn},
    {"PS", kPsAddCilHs},
    {"ETAZ", kEtazAddTbhP},
    {"ETAZ", kEtazAddTbhPBr},
    {"ETAZ", kEtazAddProcentoTbh},
    {"ETAZ", kEtazAddProcentoTbhBr},
    {"PS", kPsAddFace},
    {"PS", kPsAddPrirStan},
    {"PS", kPsAddKodLokDruh},
    {"ETAZ", kEtazAddTlTr},
    {"ETAZ", kEtazAddZap},
    {"PS", kPsAddTypPor},
    {"PS", kPsAddStp},
    {"PS", kPsAddDilPlo},
    {"PS", kPsAddStPr},
    {"PS", kPsAddSpMng},
    {"PS", kAddPltSet},
    {"JINE_POZ", kAddEvlSet},
    {"BEZLESI", kAddLtSet},
    {"BEZLESI", kAddSltSet},
    {"JINE_POZ", kAddLvsSetOfJinePoz},
    {"ODDELENI", kOddeleniAddBarvy},
    {"DILEC", kDilecAddBarvy},
    {"POROST", kPorostAddBarvy},
    {"BEZLESI", kBezlesiAddBarvy},
    {"OST_POZ", kOstPozAddBarvy},
    {"JINE_POZ", kJinePozAddBarvy},
    {"PS", kPsAddBarvy},
    {"ETAZ", kEtazAddBarvy},
    {"DREVINA", kDrevinaAddBarvy},
    {"NAVRH", kNavrhAddBarvy},
    {"POSKOZ", kPoskozAddBarvy},
    {"PREKRYV", kPrekryvAddBarvy},
    {"ZvlSt", kZvlStAddBarvy},
    {"POR_POZN", kPorPoznAddBarvy},
    {"PS_POZN", kPsPoznAddBarvy},
    {"ETAZ", kEtazAddProcHsCopy},
    {"PS", kAddLvsSet},
};

// "ALTER TABLE " + the table name up to its first "." + " ADD " + column + " " + type: one column added by name.
inline std::string alterAddOne(std::string_view tableName, std::string_view column, std::string_view type)
{
    const size_t dot = tableName.find('.');
    return "ALTER TABLE " + std::string(tableName.substr(0, dot)) + " ADD " + std::string(column) + " " +
           std::string(type);
}

// "ALTER TABLE '" + path + tail.
inline std::string alterPath(std::string_view path, std::string_view tail)
{
    return "ALTER TABLE '" + std::string(path) + std::string(tail);
}

// Every statement the data module's upgrades and its creation run that adds columns, with the table (file stem) it
// runs on; a statement shared by several tables is listed once per table. The module's upgrades and the older-layout
// generator both go by it: what a clause adds is what an older data set lacks. The widening texts add no column
// that stays and are not listed.
struct ModuleUpgrade {
    std::string_view table;
    std::string_view statement;
};
inline constexpr ModuleUpgrade kModuleUpgrades[] = {
    // Creation: the RUR code lists.
    {"KATASTRY", kKatastryAddOrp},
    {"TAB_HS", kTabHsAddOdvozTez},
    {"TAB_HS", kTabHsAddSestDto},
    // The data-table upgrade, in its order.
    {"PS", kPsAddCisloTel},
    {"PS", kPsAddTxtNepis},
    {"PS", kPsAddTxtNepisBr},
    {"PS", kPsAddPocCasti},
    {"PS", kMngRezim},
    {"ETAZ", kProcHs},
    {"ETAZ", kEtazAddProcHs},
    {"ETAZ", kEtazAddTbhP},
    {"ETAZ", kEtazAddTbhPBr},
    {"ETAZ", kEtazAddProcentoTbh},
    {"ETAZ", kEtazAddProcentoTbhBr},
    {"ETAZ", kKvalHs},
    {"ETAZ", kKvalHsBr},
    {"ETAZ", kEtVedle},
    {"ETAZ", kEtVedleBr},
    {"PS", kTypManag},
    {"ETAZ", kStrVrs},
    {"POROST", kZonace},
    {"POROST", kCisloZony},
    {"DREVINA", kGenPuvod},
    {"DREVINA", kGenPuvodBr},
    {"LHC", kLhcKuDatum},
    {"POROST", kLesPodobl},
    {"ZvlSt", kZvlStAddIzvlStat},
    {"BEZLESI", kCisloTel},
    {"BEZLESI", kVyuziti},
    {"BEZLESI", kInvCis},
    {"BEZLESI", kMngRezim},
    {"JINE_POZ", kJineVyuziti},
    {"JINE_POZ", kJineKategorie},
    {"JINE_POZ", kCisloTel},
    {"JINE_POZ", kVyuziti},
    {"JINE_POZ", kInvCis},
    {"JINE_POZ", kMngRezim},
    {"OST_POZ", kCisloTel},
    {"OST_POZ", kVyuziti},
    {"OST_POZ", kInvCis},
    {"PS", kAddLvsSet},
    {"PS", kAddPltSet},
    {"BEZLESI", kAddLvsSet},
    {"BEZLESI", kAddPltSet},
    {"BEZLESI", kAddLtSet},
    {"BEZLESI", kAddSltSet},
    {"JINE_POZ", kAddLvsSetOfJinePoz},
    {"JINE_POZ", kAddEvlSet},
    {"JINE_POZ", kAddLtSet},
    {"OST_POZ", kAddEvlSet},
    // The start-up upgrades.
    {"PS", kPsAddStareOzn},
    {"PS", kPsAddCilHs},
    {"PS", kPsAddFace},
    {"PS", kPsAddPrirStan},
    {"PS", kPsAddKodLokDruh},
    // The colour twins.
    {"ODDELENI", kOddeleniAddBarvy},
    {"DILEC", kDilecAddBarvy},
    {"POROST", kPorostAddVybLes},
    {"DREVINA", kDrevinaAddTVyb},
    {"POROST", kPorostAddBarvy},
    {"BEZLESI", kBezlesiAddBarvy},
    {"OST_POZ", kOstPozAddBarvy},
    {"JINE_POZ", kJinePozAddBarvy},
    {"PS", kPsAddBarvy},
    {"ETAZ", kEtazAddBarvy},
    {"DREVINA", kDrevinaAddBarvy},
    {"NAVRH", kNavrhAddBarvy},
    {"POSKOZ", kPoskozAddBarvy},
    {"PREKRYV", kPrekryvAddBarvy},
    {"ZvlSt", kZvlStAddBarvy},
    {"POR_POZN", kPorPoznAddBarvy},
    {"PS_POZN", kPsPoznAddBarvy},
    // What the writers once added during a save, now added when the module opens.
    {"ETAZ", kEtazAddProcHsCopy},
    {"ETAZ", kEtazAddTlTr},
    {"ETAZ", kEtazAddZap},
    {"PS", kPsAddTypPor},
    {"PS", kPsAddStp},
    {"PS", kPsAddDilPlo},
    {"PS", kPsAddStPr},
    {"PS", kPsAddSpMng},
    {"LHC", kLhcAddLho},
};

} // namespace lhp::tables::statements
