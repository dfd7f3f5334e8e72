#pragma once
// The data module's upgrade clauses that the table engine's statement list lacks, byte for byte as the module
// writes them (markers and messages quote them). Each runs as added columns: only the ones a table lacks.
#include <string_view>

namespace lhp::datasources::statements {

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

} // namespace lhp::datasources::statements
