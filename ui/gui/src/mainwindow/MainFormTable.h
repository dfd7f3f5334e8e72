/*
 * Describes the main window's controls as constant tables that other code reads to build them.
 * kFields lists the one-cell fields, each tied to a level of the forest hierarchy and to a bound
 * property. kSelectors and kCombos lay combos over those fields and find them through the field's
 * name, while kEditors and kColumns attach to the set grids of kGrids through the grid's name. The
 * tables are joined only by these string names, so renaming a control means changing every row
 * that spells it. As inline variables, the arrays have one definition however many sources include
 * the header.
 */
#pragma once
// The main window's run-time controls, one row each, with their places at the design size (96 pixels per inch),
// bound properties, entry limits and code lists.
#include <string_view>

#include "forest_base/Vlastnosti.h"
#include "platform/cz.h"

namespace lhp::mainwindow {

using namespace lhp::literals;

// The level of the element a one-cell field shows.
enum class Uroven { Oddeleni, Dilec, Porost, Skupina, Etaz };

// One one-cell field: which level's element it reads, where it sits, which property it shows and
// how entry is limited. kFields fills it by aggregate initialization, so the member order here is
// the order of the values in every row; reordering or inserting members shifts all rows without a
// compile error wherever the types still fit.
struct FieldRow {
    // The control's name, which kSelectors and kCombos refer to with exactly this spelling, letter
    // case included: stGrm1DIL starts in lower case both here and in kSelectors.
    std::string_view name;
    // Follows the data, not the screen row: StGrm1STR_VRS sits at top 98 among the group fields,
    // yet it reads the Etaz level.
    Uroven level;
    std::string_view label;  // empty: none
    // Pixels at the design size. For example, StGrm1PSK at left 6 and width 104 reaches x 110, and
    // its selector CobMunPSK, at the same left and 120 wide, covers it.
    int top, left, width, height;
    // Need not repeat the control's suffix: StGrm1OLH binds OLH_98, StGrm1MZD binds MZDs,
    // StGrm1PSK_P binds PSK_P_PIM and StGrm1POR_TEXT binds POR_TEXT_Vse, so look properties up
    // here rather than deriving them from names.
    std::string_view property;
    // Besides positive counts, the table also holds 0 (StGrm1ZONACE, StGrm1SLT) and -1
    // (StGrm1POR_P, StGrm1OBMYTI).
    int pocetZnaku;
    // The table uses 'I', 'A', 'F' and a blank; every row with a nonzero desMista is an 'F' row.
    char typPolozky;
    // 2 on most 'F' rows, 4 on StGrm1PSK_V, and 0 on all other rows.
    int desMista;
    // Set independently of the limits beside it: StGrm1PSK_V has it with 8 characters and 4
    // decimals, and StGrm1POR_P has it with -1 and a blank type.
    bool float62;  // shown in the number format 6/2
    // When not empty, this names the kCombos row whose field points back to this control, for
    // example CobHS over StGrm1HS.
    std::string_view combo;  // the code-list combo laid over it, empty: none
};

// Rows run in blocks by level, in the order Uroven declares, starting with the three level keys
// ODD, DIL and POR. Every non-empty combo here matches one of the 27 kCombos rows.
inline const FieldRow kFields[] = {
    {"StGrm1ODD", Uroven::Oddeleni, "Oddělení"_cz, 12, 6, 35, 19, "ODD", 4, 'I', 0, false, ""},
    {"stGrm1DIL", Uroven::Dilec, "Dílec"_cz, 12, 58, 20, 19, "DIL", 1, 'A', 0, false, ""},
    {"StGrm1POR", Uroven::Porost, "Porost"_cz, 12, 94, 20, 19, "POR", 1, 'A', 0, false, ""},
    {"StGrm1POR_P", Uroven::Porost, "Pl. por."_cz, 12, 145, 59, 19, "POR_P", -1, ' ', 0, true, ""},
    {"StGrm1MAJ_KOD", Uroven::Porost, "Čís.maj."_cz, 12, 219, 59, 19, "MAJ_KOD", 8, 'I', 0, false, "CobMAJ_KOD"},
    {"StGrm1MAJ_DRUH", Uroven::Porost, "Dr.vl."_cz, 12, 300, 16, 19, "MAJ_DRUH", 1, 'I', 0, false, "CobMAJ_DRUH"},
    {"stGrm1KAT_SPEC", Uroven::Porost, "Sp.Ktg"_cz, 12, 435, 19, 19, "KAT_SPEC", 2, 'I', 0, false, ""},
    {"StGrm1PAS_OHR", Uroven::Porost, "Pás.ohr."_cz, 12, 525, 20, 19, "PAS_OHR", 1, 'A', 0, false, "CobPAS_OHR"},
    {"StGrm1ORG_UROVEN1", Uroven::Porost, "Správa"_cz, 12, 560, 25, 19, "ORG_UROVEN1", 3, 'I', 0, false, ""},
    {"StGrm1ORG_UROVEN2", Uroven::Porost, "Revír"_cz, 12, 593, 19, 19, "ORG_UROVEN2", 3, 'I', 0, false, ""},
    {"StGrm1Vyb_Les", Uroven::Porost, "Vyb. les"_cz, 12, 623, 19, 19, "Vyb_Les", 1, ' ', 0, false, ""},
    {"StGrm1POR_V", Uroven::Porost, "Vym.por."_cz, 43, 145, 40, 19, "POR_V", -1, ' ', 0, true, ""},
    {"StGrm1LES_OBL", Uroven::Porost, "Les.obl"_cz, 43, 190, 18, 19, "LES_OBL", 2, ' ', 0, false, "CobLES_OBL"},
    {"StGrm1LES_PODOBL", Uroven::Porost, "Podobl."_cz, 43, 227, 26, 19, "LES_PODOBL", 3, ' ', 0, false, "CobLES_PODOBL"},
    {"StGrm1OLH", Uroven::Porost, "Odb.hosp."_cz, 43, 275, 67, 19, "OLH_98", 9, 'I', 0, false, "CobOLH"},
    {"StGrm1KATEGORIE_ST", Uroven::Porost, "Ktg."_cz, 43, 432, 25, 19, "CisHlKATEG", -1, ' ', 0, false, ""},
    {"StGrm1SDR_POR", Uroven::Porost, "Sdr.por"_cz, 43, 518, 12, 19, "SDR_POR", 1, 'A', 0, false, "CobSDR_POR"},
    {"StGrm1DRUH_POZ", Uroven::Porost, "Dr.poz."_cz, 43, 550, 23, 19, "DRUH_POZ", 2, 'I', 0, false, "CobDRUH_POZ"},
    {"StGrm1ORG_UROVEN3", Uroven::Porost, "Les.ús."_cz, 43, 593, 19, 19, "ORG_UROVEN3", 3, 'I', 0, false, ""},
    {"StGrm1BezPrir", Uroven::Porost, "B.přir."_cz, 43, 623, 19, 19, "BezPrir", 3, 'I', 0, false, ""},
    {"StGrm1POR_TEXT", Uroven::Porost, "", 65, 6, 708, 22, "POR_TEXT_Vse", 1024, ' ', 0, false, ""},
    {"StGrm1ZONACE", Uroven::Porost, "Zonace"_cz, 129, 66, 21, 19, "ZONACE", 0, ' ', 0, false, ""},
    {"StGrm1CISLO_ZONY", Uroven::Porost, "Č. Zóny"_cz, 129, 103, 21, 19, "CISLO_ZONY", 0, ' ', 0, false, ""},
    {"StGrm1PSK", Uroven::Skupina, "Skupina"_cz, 98, 6, 104, 19, "PSK", 15, ' ', 0, false, ""},
    {"StGrm1PSK_P", Uroven::Skupina, "Pl.skup."_cz, 98, 137, 45, 19, "PSK_P_PIM", 6, 'F', 2, true, ""},
    {"StGrm1LT", Uroven::Skupina, "Les.typ."_cz, 98, 197, 43, 19, "LT", 4, ' ', 0, false, ""},
    {"StGrm1LVS", Uroven::Skupina, "LVS"_cz, 98, 245, 20, 19, "LVS", 2, 'I', 0, false, "CobLVS"},
    {"StGrm1TER_TYP", Uroven::Skupina, "Ter.typ."_cz, 98, 300, 20, 19, "TER_TYP", 2, 'I', 0, false, "CobTER_TYP"},
    {"StGrm1HOSP_ZP", Uroven::Skupina, "H.způsob"_cz, 98, 341, 16, 19, "HOSP_ZP", 1, 'I', 0, false, "CobHOSP_ZP"},
    {"StGrm1LES_URAD", Uroven::Skupina, "ORP"_cz, 98, 377, 55, 19, "LES_URAD", 6, 'I', 0, false, "CobLES_URAD"},
    {"StGrm1SKUPPARC", Uroven::Skupina, "Sk.parc"_cz, 98, 453, 51, 19, "SKUPPARC", 0, ' ', 0, false, ""},
    {"StGrm1KVAL_P", Uroven::Skupina, "Kv.p."_cz, 98, 511, 16, 19, "KVAL_P", 1, 'I', 0, false, "CobKVAL_P"},
    {"StGrm1KU_KOD", Uroven::Skupina, "K.ú."_cz, 98, 553, 67, 19, "KU_KOD", 9, 'I', 0, false, "CobKU_KOD"},
    {"StGrm1TypManag", Uroven::Skupina, "Typ.manag."_cz, 129, 60, 45, 19, "TypManag", 12, 'I', 0, false, "CobTypManag"},
    {"stGrm1Face", Uroven::Skupina, "Face"_cz, 129, 60, 11, 19, "Face", 1, ' ', 0, false, ""},
    {"stGrm1BotanLok", Uroven::Skupina, "Bot.lokal."_cz, 129, 73, 68, 19, "BotanLok", 10, ' ', 0, false, ""},
    {"StGrm1PSK_V", Uroven::Skupina, "Vým.skup."_cz, 129, 137, 45, 19, "PSK_V", 8, 'F', 4, true, ""},
    {"stGrm1StupPrir", Uroven::Skupina, "Stup.prir."_cz, 129, 143, 14, 19, "StupPrir", 3, ' ', 0, false, ""},
    {"stGrm1ZoologLok", Uroven::Skupina, "Zoolog.lokal."_cz, 129, 159, 68, 19, "ZoolLok", 10, ' ', 0, false, ""},
    {"StGrm1SLT", Uroven::Skupina, "SLT"_cz, 129, 198, 23, 19, "SLT", 0, ' ', 0, false, ""},
    {"StGrm1PLT", Uroven::Skupina, "Pods. LT"_cz, 129, 230, 40, 22, "PLT", 4, ' ', 0, false, "CobPLT"},
    {"StGrm1Terenni_skupina", Uroven::Skupina, "T.sk."_cz, 129, 300, 18, 19, "Terenni_skupina", 1, 'A', 0, false, ""},
    {"StGrm1Uzivatel", Uroven::Skupina, "Uživatel"_cz, 129, 326, 50, 19, "Uzivatel", 2, 'I', 0, false, ""},
    {"StGrm1POT_VLAST", Uroven::Skupina, "Potenc.vl."_cz, 129, 394, 19, 19, "POT_VLAST", 2, 'I', 0, false, "CobPOT_VLAST"},
    {"StGrm1DAN", Uroven::Skupina, "Osv.od daně"_cz, 129, 445, 16, 19, "DAN", 1, 'A', 0, false, "CobDAN"},
    {"StGrm1PRIB_VZD", Uroven::Skupina, "Př.vzdál."_cz, 129, 495, 25, 19, "PRIB_VZD", 2, 'I', 0, false, ""},
    {"StGrm1StareOzn", Uroven::Skupina, "Staré označení "_cz, 129, 522, 80, 19, "StareOzn", 24, ' ', 0, false, ""},
    {"StGrm1MNG_REZIM", Uroven::Skupina, "Mng.rež."_cz, 129, 605, 35, 19, "MNG_REZIM", 4, ' ', 0, false, ""},
    {"stGrm1Cil_HS", Uroven::Skupina, "Cíl HS"_cz, 130, 615, 19, 19, "Cil_HS", 3, 'I', 0, false, ""},
    {"StGrm1OCHR_PRIR", Uroven::Skupina, "Ochrana přírody:"_cz, 157, 6, 660, 22, "OCHR_PRIR", 255, ' ', 0, false, ""},
    {"StGrm1PSK_TEXT", Uroven::Skupina, "Text psk"_cz, 189, 6, 708, 22, "PSK_TEXT", 1023, ' ', 0, false, ""},
    {"StGrm1TxtNepis", Uroven::Skupina, "Interní poznámka ( nejde do XML, netiskne se do knihy )"_cz, 222, 6, 708, 22, "TxtNepis", 255, ' ', 0, false, ""},
    {"stGrm1TYP_POR", Uroven::Skupina, "TYP_POR"_cz, 449, 40, 50, 19, "TYP_POR", 6, ' ', 0, false, ""},
    {"stGrm1STP", Uroven::Skupina, "STP"_cz, 449, 130, 50, 19, "STP", 6, ' ', 0, false, ""},
    {"stGrm1DIL_PLO", Uroven::Skupina, "DIL_PLO"_cz, 449, 210, 50, 19, "DIL_PLO", 6, ' ', 0, false, ""},
    {"stGrm1ST_PR", Uroven::Skupina, "ST_PR"_cz, 449, 300, 50, 19, "ST_PR", 6, ' ', 0, false, ""},
    {"stGrm1SP_MNG", Uroven::Skupina, "SP_MNG"_cz, 449, 380, 50, 19, "SP_MNG", 6, ' ', 0, false, ""},
    {"StGrm1STR_VRS", Uroven::Etaz, "Str. vrst."_cz, 98, 663, 21, 19, "STR_VRS", 0, ' ', 0, false, ""},
    {"StGrm1ETAZ", Uroven::Etaz, "Etáž"_cz, 255, 6, 36, 19, "ETAZ", 3, ' ', 0, false, ""},
    {"StGrm1PODIL_ET", Uroven::Etaz, "Podíl et."_cz, 255, 60, 28, 19, "PODIL_ET", 3, 'I', 0, false, ""},
    {"StGrm1ETAZ_PS", Uroven::Etaz, "Pl.skut."_cz, 255, 90, 40, 19, "ETAZ_PS", 6, 'F', 2, true, ""},
    {"StGrm1HS", Uroven::Etaz, "HS"_cz, 255, 131, 36, 19, "HS", 4, 'I', 0, false, "CobHS"},
    {"StGrm1VEK", Uroven::Etaz, "Věk"_cz, 255, 186, 26, 19, "VEK", 3, 'I', 0, false, ""},
    {"StGrm1ZAKM", Uroven::Etaz, "Zakm."_cz, 255, 215, 21, 19, "ZAKM", 2, 'I', 0, false, ""},
    {"StGrm1M_Z_ZASOBY", Uroven::Etaz, "Zp.zj.zás."_cz, 255, 245, 16, 19, "M_Z_ZASOBY", 1, 'I', 0, false, "CobM_Z_ZASOBY"},
    {"StGrm1Rok_zjisteni_zasoby", Uroven::Etaz, "Rok"_cz, 255, 281, 21, 19, "Rok_zjisteni_zasoby", 4, 'I', 0, false, ""},
    {"StGrm1PRO_POC", Uroven::Etaz, "Nás.pr."_cz, 255, 308, 21, 19, "PRO_POC", 1, 'I', 0, false, ""},
    {"StGrm1PRO_NAL", Uroven::Etaz, "Nal.pror."_cz, 255, 338, 16, 19, "PRO_NAL", 1, 'I', 0, false, "CobPRO_NAL"},
    {"StGrm1TV_POC", Uroven::Etaz, "Nás.TV"_cz, 255, 380, 21, 19, "TV_POC", 1, 'I', 0, false, ""},
    {"StGrm1TV_NAL", Uroven::Etaz, "Nal.TV"_cz, 255, 409, 16, 19, "TV_NAL", 1, 'I', 0, false, "CobTV_NAL"},
    {"StGrm1TO_NAL", Uroven::Etaz, "Nal.TO"_cz, 255, 448, 16, 19, "TO_NAL", 1, 'I', 0, false, "CobTO_NAL"},
    {"StGrm1TO_ZPUSOB", Uroven::Etaz, "Způs.TO"_cz, 255, 487, 16, 19, "TO_ZPUSOB", 1, 'I', 0, false, "CobTO_ZPUSOB"},
    {"StGrm1TO_DUVOD", Uroven::Etaz, "Dův.TO"_cz, 255, 527, 16, 19, "TO_DUVOD", 1, 'I', 0, false, "CobTO_DUVOD"},
    {"StGrm1ZAL_DRUH", Uroven::Etaz, "Dr.zal."_cz, 255, 610, 16, 19, "ZAL_DRUH", 1, ' ', 0, false, "CobZAL_DRUH"},
    {"StGrm1MZD", Uroven::Etaz, "Mel.dr."_cz, 255, 662, 21, 19, "MZDs", 3, 'I', 0, false, ""},
    {"StGrm1HOSP_TV", Uroven::Etaz, "H.tvar"_cz, 286, 33, 16, 19, "HOSP_TV", 1, 'A', 0, false, "CobHOSP_TV"},
    {"StGrm1EtVedle", Uroven::Etaz, "Vedle"_cz, 286, 66, 16, 19, "EtVedle", 1, 'A', 0, false, ""},
    {"StGrm1ETAZ_PP", Uroven::Etaz, "Pl.parc."_cz, 286, 90, 40, 19, "ETAZ_PP", -1, 'F', 2, true, ""},
    {"StGrm1OBMYTI", Uroven::Etaz, "Obmýtí"_cz, 286, 130, 26, 19, "OBMYTI", -1, ' ', 0, false, ""},
    {"StGrm1OBN_DOBA", Uroven::Etaz, "Obn.d."_cz, 286, 161, 26, 19, "OBN_DOBA", -1, ' ', 0, false, ""},
    {"StGrm1Etaz_ZAS_HA", Uroven::Etaz, "Vs/ha"_cz, 286, 194, 32, 19, "Etaz_ZAS_HA", -1, ' ', 0, false, ""},
    {"StGrm1Etaz_ZAS_CELK", Uroven::Etaz, "VS"_cz, 286, 234, 40, 19, "Etaz_ZAS_CELK", -1, ' ', 0, false, ""},
    {"StGrm1KVAL_HS", Uroven::Etaz, "Kv.HS"_cz, 286, 278, 16, 19, "KVAL_HS", 2, 'I', 0, false, ""},
    {"StGrm1PRO_P", Uroven::Etaz, "Pl.pror."_cz, 286, 297, 40, 19, "PRO_P", 6, 'F', 2, true, ""},
    {"StGrm1TV_P", Uroven::Etaz, "Pl.TV"_cz, 286, 346, 40, 19, "TV_P_PIM", 6, 'F', 2, true, ""},
    {"StGrm1EtazN_ObjemHaTV", Uroven::Etaz, "TV/ha"_cz, 286, 387, 24, 19, "EtazN_ObjemHaTV", -1, ' ', 0, false, ""},
    {"StGrm1Etaz_TV", Uroven::Etaz, "TV"_cz, 286, 413, 32, 19, "Etaz_TV", -1, ' ', 0, false, ""},
    {"StGrm1TO_P", Uroven::Etaz, "Pl.TO"_cz, 286, 464, 47, 19, "TO_P_PIM", 6, 'F', 2, true, ""},
    {"StGrm1Etaz_TO", Uroven::Etaz, "Obj.TO"_cz, 286, 515, 40, 19, "Etaz_TO", -1, ' ', 0, false, ""},
    {"stGrm1ProcentoTBH", Uroven::Etaz, "% TBH"_cz, 286, 565, 22, 19, "ProcentoTBH", 3, 'I', 0, false, ""},
    {"StGrm1TBH_P", Uroven::Etaz, "Pl.TBH"_cz, 286, 592, 47, 19, "TBH_P_PIM", 6, 'F', 2, true, ""},
    {"StGrm1ZAL_P", Uroven::Etaz, "Pl.zal."_cz, 286, 643, 40, 19, "ZAL_P_PIM", 6, 'F', 2, true, ""},
    {"stGrm1TL_TR", Uroven::Etaz, "TL_TR"_cz, 449, 460, 50, 19, "TL_TR", 6, ' ', 0, false, ""},
    {"stGrm1ZAP", Uroven::Etaz, "ZAP"_cz, 449, 540, 50, 19, "ZAP", 6, ' ', 0, false, ""},
};

// The selectors of the levels (the compartment selector first) with their field and its label.
struct SelectorRow {
    // The selector's own name; the five rows go down the levels in Uroven order, one per level.
    std::string_view name;
    // The kFields name of the field the selector covers, spelled exactly as there.
    std::string_view field;
    // Each selector shares its field's left edge, starts one pixel higher and is wider: CobODD at
    // top 11 and 51 wide covers StGrm1ODD at top 12 and 35 wide. The three upper levels list 25
    // drop-down rows, the group level 12 and the etaz level 10.
    int top, left, width, height, dropDownRows;
};

// The first row is the compartment selector and the rest follow the levels downward, so code that
// treats row 0 specially depends on this order.
inline const SelectorRow kSelectors[] = {
    {"CobODD", "StGrm1ODD", 11, 6, 51, 21, 25},
    {"CobMunDIL", "stGrm1DIL", 11, 58, 35, 21, 25},
    {"CobMunPOR", "StGrm1POR", 11, 94, 36, 21, 25},
    {"CobMunPSK", "StGrm1PSK", 97, 6, 120, 21, 12},
    {"CobMunETAZ", "StGrm1ETAZ", 254, 6, 52, 21, 10},
};

// Code-list combos over the one-cell fields; an empty path is filled by the start.
struct ComboRow {
    // The name that FieldRow.combo refers to.
    std::string_view name;
    // The covered field, the same one whose combo member names this row.
    std::string_view field;
    // The modes present are 0, 2, 3 and 4. maxWidth is well above the covered field's width;
    // CobTV_NAL lists 420 over a 16-wide field, and CobM_Z_ZASOBY lists 85.
    int maxWidth, mode, dropDownRows;
    // A key column appears only on mode 3 rows (CobPAS_OHR, CobLVS, CobPLT), and CobMAJ_KOD is the
    // one mode 3 row without one. Every non-empty path starts with a backslash. Every row with an
    // empty path also has empty columns, including CobLES_URAD, whose mode is 0.
    std::string_view path, textColumn, keyColumn;
};

// One row for each kFields entry with a non-empty combo; adding a combo to a field means adding
// its row here under the same name.
inline const ComboRow kCombos[] = {
    {"CobPAS_OHR", "StGrm1PAS_OHR", 160, 3, 8, "\\ciselnik\\Cis_PAOH.DB", "POPIS", "KOD"},
    {"CobMAJ_DRUH", "StGrm1MAJ_DRUH", 200, 0, 25, "\\ciselnik\\Druh_VLA.DB", "POPIS", ""},
    {"CobMAJ_KOD", "StGrm1MAJ_KOD", 230, 3, 25, "", "", ""},
    {"CobDRUH_POZ", "StGrm1DRUH_POZ", 130, 0, 12, "\\ciselnik\\Druh_Poz.DB", "POPIS", ""},
    {"CobSDR_POR", "StGrm1SDR_POR", 130, 0, 8, "\\ciselnik\\SDR_POR.DB", "POPIS", ""},
    {"CobOLH", "StGrm1OLH", 200, 4, 18, "", "", ""},
    {"CobLES_PODOBL", "StGrm1LES_PODOBL", 230, 0, 18, "\\ciselnik\\Cis_PODOB.DB", "POPIS", ""},
    {"CobLES_OBL", "StGrm1LES_OBL", 230, 0, 18, "\\ciselnik\\Cis_LEOB.DB", "POPIS", ""},
    {"CobKU_KOD", "StGrm1KU_KOD", 200, 4, 12, "", "", ""},
    {"CobKVAL_P", "StGrm1KVAL_P", 200, 0, 12, "\\ciselnik\\KVAL_P.DB", "POPIS", ""},
    {"CobLES_URAD", "StGrm1LES_URAD", 200, 0, 12, "", "", ""},
    {"CobHOSP_ZP", "StGrm1HOSP_ZP", 130, 0, 12, "\\ciselnik\\ZPUSOB.DB", "POPIS", ""},
    {"CobTER_TYP", "StGrm1TER_TYP", 170, 0, 12, "\\ciselnik\\CIS_TETY.DB", "POPIS", ""},
    {"CobLVS", "StGrm1LVS", 170, 3, 12, "\\ciselnik\\CIS_LVS.DB", "POPIS", "KOD"},
    {"CobTypManag", "StGrm1TypManag", 220, 0, 12, "\\ciselnik\\CISMANAG.DB", "POPIS", ""},
    {"CobDAN", "StGrm1DAN", 140, 0, 12, "\\ciselnik\\Cis_Dan.DB", "POPIS", ""},
    {"CobPOT_VLAST", "StGrm1POT_VLAST", 200, 0, 10, "\\ciselnik\\POT_VLA.DB", "POPIS", ""},
    {"CobPLT", "StGrm1PLT", 170, 3, 12, "\\ciselnik\\Cis_PLT.DB", "POPIS", "KOD"},
    {"CobZAL_DRUH", "StGrm1ZAL_DRUH", 120, 0, 12, "\\ciselnik\\DRUH_ZAL.DB", "POPIS", ""},
    {"CobTO_DUVOD", "StGrm1TO_DUVOD", 210, 0, 12, "\\ciselnik\\DUV_TEZB.DB", "POPIS", ""},
    {"CobTO_ZPUSOB", "StGrm1TO_ZPUSOB", 190, 0, 12, "\\ciselnik\\Zp_TEZBY.DB", "POPIS", ""},
    {"CobTO_NAL", "StGrm1TO_NAL", 200, 0, 12, "\\ciselnik\\Cis_NaleKomb.DB", "POPIS", ""},
    {"CobTV_NAL", "StGrm1TV_NAL", 420, 0, 12, "\\ciselnik\\Cis_NaleKomb.DB", "POPIS", ""},
    {"CobPRO_NAL", "StGrm1PRO_NAL", 420, 0, 12, "\\ciselnik\\CIS_NALEKomb.DB", "POPIS", ""},
    {"CobM_Z_ZASOBY", "StGrm1M_Z_ZASOBY", 85, 0, 12, "\\ciselnik\\CIS_ZJZ.DB", "POPIS", ""},
    {"CobHS", "StGrm1HS", 60, 2, 12, "", "", ""},
    {"CobHOSP_TV", "StGrm1HOSP_TV", 100, 0, 12, "\\ciselnik\\TVAR.DB", "POPIS", ""},
};

// The in-place code-list editors of set-grid columns (hidden, 19 high, mode 3).
struct EditorRow {
    // The editor's name.
    std::string_view name;
    // The kGrids name of the set grid the editor serves.
    std::string_view grid;
    // The column property it edits, which is also listed for the same grid in kColumns.
    std::string_view column;
    // As in ComboRow. CobIMISE keys on KOD_ST rather than KOD, and CobZVL_STATUT has an empty path
    // and empty columns.
    std::string_view path, textColumn, keyColumn;
};

// stGrmDrevina has two editors here, for GEN_KLAS and IMISE; stGrmZvlSt and stGrmPoskozeni have
// one each.
inline const EditorRow kEditors[] = {
    {"CobZVL_STATUT", "stGrmZvlSt", "ZVL_STATUT", "", "", ""},
    {"CobGEN_KLAS", "stGrmDrevina", "GEN_KLAS", "\\ciselnik\\Gen_Klas.DB", "POPIS", "KOD"},
    {"CobIMISE", "stGrmDrevina", "IMISE", "\\ciselnik\\Imise.DB", "POPIS", "KOD_ST"},
    {"cobPOSKOZ_D", "stGrmPoskozeni", "POSKOZ_D", "\\ciselnik\\CIS_POSK.DB", "POPIS", "KOD"},
};

// One value for each grid: the six kGrids rows use the six values, each exactly once.
enum class TemplateList { Kategorie1, ZvlSt, NasobnyVlastnik, Drevina, Zalesneni, Poskozeni };

// One set grid, filled positionally like FieldRow, so its member order must match every row of
// kGrids.
struct GridRow {
    // The name that kColumns and kEditors refer to.
    std::string_view name;
    std::string_view label;  // empty: none
    // For example, stGrmPoskozeni is 104 wide at left -1; on a 710-wide panel it starts at 605 and
    // ends at 709.
    int top, left, width, height;  // left -1: the panel's width - 105
    // The list of templates for this grid's elements; no two grids share one.
    TemplateList list;
    // True only for the three grids at top 307.
    bool titleRow;
    // Only stGrmKategorie1 sets a height, 20.
    int defaultRowHeight;  // 0: the entry look's
    // True only for stGrmDrevina.
    bool rowsFitText;
    // False only for stGrmPoskozeni; its editor cobPOSKOZ_D belongs to this hidden grid.
    bool visible;
};

// The three small grids sit in the upper rows next to the fields, and the three at top 307 form a
// row below them.
inline const GridRow kGrids[] = {
    {"stGrmKategorie1", "Překryv kateg."_cz, 12, 365, 60, 52, TemplateList::Kategorie1, false, 20, false, true},
    {"stGrmZvlSt", "Zvl.stat."_cz, 12, 460, 50, 52, TemplateList::ZvlSt, false, 0, false, true},
    {"stGrmCISLO_TEL", "Čís.tel."_cz, 98, 643, 47, 52, TemplateList::NasobnyVlastnik, false, 0, false, true},
    {"stGrmDrevina", "", 307, 0, 604, 133, TemplateList::Drevina, true, 0, true, true},
    {"stGrmZalesneni", "", 307, 602, 99, 133, TemplateList::Zalesneni, true, 0, false, true},
    {"stGrmPoskozeni", "", 307, -1, 104, 133, TemplateList::Poskozeni, true, 0, false, false},
};

// The columns made visible, in the order of the element class's properties.
struct ColumnRow {
    // The kGrids name of the grid that owns the column; each grid's rows are kept together.
    std::string_view grid;
    // The element property shown, in property order within its grid, as the comment above the
    // struct requires.
    std::string_view property;
    // Some captions carry spaces, such as " Vs " and " N ", and stay as written.
    std::string_view caption;
    // The column width in pixels.
    int width;
    // A TPoziceTisku value; the table uses uprostred, naPravo and naLevo.
    TPoziceTisku position;
    // Same meaning as the like-named FieldRow members; ZAL_P_st is an 'F' column with 0 characters
    // and 2 decimals.
    int pocetZnaku;
    char typPolozky;
    int desMista;
    // All the false rows belong to stGrmDrevina: POC_JEHL, TVYB and the six TL columns from TL8_16
    // to TL72_plus.
    bool visible;  // false: kept invisible until an edition shows it
};

// stGrmDrevina takes most of the rows. Moving a row changes the column order, so a new column has
// to be placed where its property stands in the element class.
inline const ColumnRow kColumns[] = {
    {"stGrmKategorie1", "KATEGORIE", "Překryv"_cz, 35, TPoziceTisku::uprostred, 0, ' ', 0, true},
    {"stGrmZvlSt", "ZVL_STATUT", "Zvl.Stat."_cz, 25, TPoziceTisku::uprostred, 2, 'I', 0, true},
    {"stGrmCISLO_TEL", "CISLO_TEL", "Čís.tel."_cz, 25, TPoziceTisku::uprostred, 5, 'I', 0, true},
    {"stGrmDrevina", "DR_ZKR", "Dřev."_cz, 30, TPoziceTisku::uprostred, 3, 'A', 0, true},
    {"stGrmDrevina", "ZAST", "Zast."_cz, 23, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmDrevina", "TLOUSTKA", "D"_cz, 17, TPoziceTisku::uprostred, 2, 'I', 0, true},
    {"stGrmDrevina", "VYSKA", "H"_cz, 17, TPoziceTisku::uprostred, 2, 'I', 0, true},
    {"stGrmDrevina", "BON_A", "Bon"_cz, 20, TPoziceTisku::naPravo, 2, 'I', 0, true},
    {"stGrmDrevina", "ZAS_TAB_HA", "Vtab"_cz, 28, TPoziceTisku::naPravo, 4, 'I', 0, true},
    {"stGrmDrevina", "DR_ZAS_HA", "Vs/ha"_cz, 28, TPoziceTisku::naPravo, 4, 'I', 0, true},
    {"stGrmDrevina", "DR_ZAS_CEL", " Vs "_cz, 40, TPoziceTisku::naPravo, 5, 'I', 0, true},
    {"stGrmDrevina", "POCET_KMENU", " N "_cz, 32, TPoziceTisku::naPravo, 6, 'I', 0, true},
    {"stGrmDrevina", "VYCETNI_ZAKLADNA", "G"_cz, 19, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmDrevina", "GEN_KLAS", "Gn."_cz, 17, TPoziceTisku::uprostred, 1, 'A', 0, true},
    {"stGrmDrevina", "DR_PUVOD", "P"_cz, 10, TPoziceTisku::uprostred, 1, 'I', 0, true},
    {"stGrmDrevina", "IMISE", "Exh."_cz, 19, TPoziceTisku::uprostred, 3, ' ', 0, true},
    {"stGrmDrevina", "PROC_SOUS", "%S"_cz, 23, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmDrevina", "DR_KVAL", "Kv."_cz, 17, TPoziceTisku::uprostred, 2, 'I', 0, true},
    {"stGrmDrevina", "POC_JEHL", "jehlnevi"_cz, 12, TPoziceTisku::naPravo, 3, 'I', 0, false},
    {"stGrmDrevina", "N_ProcentoTV", "%"_cz, 23, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmDrevina", "N_ObjemHaTV", "TV/Ha"_cz, 28, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmDrevina", "DR_TV", "TV"_cz, 32, TPoziceTisku::naPravo, 4, 'I', 0, true},
    {"stGrmDrevina", "DR_TO", "TO"_cz, 40, TPoziceTisku::naPravo, 5, 'I', 0, true},
    {"stGrmDrevina", "Poskozeni_Ciselne_Prelamane", "Pošk."_cz, 35, TPoziceTisku::naLevo, 0, ' ', 0, true},
    {"stGrmDrevina", "TVYB", "TVyb"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "TL8_16", "8-16cm"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "TL16_24", "16-24cm"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "TL24_36", "24-36cm"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "TL36_52", "36-52cm"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "TL52_72", "52-72cm"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "TL72_plus", "72cm +"_cz, 40, TPoziceTisku::uprostred, 5, 'I', 0, false},
    {"stGrmDrevina", "GEN_PUVOD", "GP"_cz, 16, TPoziceTisku::naPravo, 1, 'I', 0, true},
    {"stGrmDrevina", "GEN_PUVOD_OBLAST", "GPO"_cz, 40, TPoziceTisku::naPravo, 30, ' ', 0, true},
    {"stGrmDrevina", "RS_KLON", "RS"_cz, 19, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmZalesneni", "ZAL_DR", "Dř.zal."_cz, 30, TPoziceTisku::uprostred, 3, 'A', 0, true},
    {"stGrmZalesneni", "ZAL_DR_P", "% zal."_cz, 23, TPoziceTisku::naPravo, 3, 'I', 0, true},
    {"stGrmZalesneni", "ZAL_P_st", "pl."_cz, 37, TPoziceTisku::naPravo, 0, 'F', 2, true},
    {"stGrmPoskozeni", "POSKOZ_D", "Posk."_cz, 30, TPoziceTisku::uprostred, 2, 'I', 0, true},
    {"stGrmPoskozeni", "POSKOZ_R", "%"_cz, 23, TPoziceTisku::naPravo, 3, 'I', 0, true},
};

} // namespace lhp::mainwindow
