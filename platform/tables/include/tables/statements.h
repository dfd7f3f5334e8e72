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

} // namespace lhp::tables::statements
