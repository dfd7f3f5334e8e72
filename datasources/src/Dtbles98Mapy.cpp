/*
 * Constant tables that map each table's columns to element properties. Each Sloupec row gives the
 * column, the property, how the value is read and written, a conversion, the twin column and the
 * mark names used when reading and when writing, plus flags for edition, plot, optional and
 * write-only rows. Helpers F, A, K and Twin build the common row shapes. kMapy pairs a table file
 * and element class with a row list, and kNepouzite lists columns the rows leave out, with
 * reasons. The accessors return spans over these arrays, and dosad turns '%' in a name into the
 * plot before a column is looked up.
 */
#include "datasources/Dtbles98Mapy.h"

#include <array>

namespace lhp::datasources::mapy {

namespace {

using C = Cteni;
using Z = Zapis;
using P = Prevod;

// Short flag names for the rows below; flags combine with |, as OPT | DUB, and nactiSloupce passes
// over a missing OPT column instead of failing.
constexpr uint16_t OPT = Volitelny, ZA = EdiceZeverirAvar, SLP = EdiceSLPSedlin, DUB = EdiceDUBRIN,
                   TP = EdiceTarbinPark;

// A plain column: the stored field both ways, its twin carrying the mark of the same property.
constexpr Sloupec F(std::string_view col, std::string_view prop, std::string_view twin = "", uint16_t flags = 0,
                    P conv = P::Zadny)
{
    // With a twin, the read and write marks are both the property name, so F("HS", "HS", "HS_br")
    // reads twin HS_br into mark HS; without one both marks are empty and nactiZnacky passes the
    // row by.
    return {col, prop, C::Pole, Z::Pole, conv, twin, twin.empty() ? "" : prop, twin.empty() ? "" : prop, flags};
}
// Through the setter and the getter.
constexpr Sloupec A(std::string_view col, std::string_view prop, std::string_view twin = "", uint16_t flags = 0,
                    P conv = P::Zadny)
{
    // Reading goes through the property's ordinary writer even where a raw one exists, and writing
    // takes the getter's value.
    return {col, prop, C::Setter, Z::Getter, conv, twin, twin.empty() ? "" : prop, twin.empty() ? "" : prop, flags};
}
// A twin whose column the readers handle in code (keys and specials).
constexpr Sloupec K(std::string_view col, std::string_view prop, std::string_view twin, std::string_view mark)
{
    // Zvlastni both ways, so nactiSloupce and vynulujSloupce skip the value, while nactiZnacky
    // still reads the twin into the mark unless the mark is empty.
    return {col, prop, C::Zvlastni, Z::Zvlastni, P::Zadny, twin, mark, mark, 0};
}
constexpr Sloupec Twin(std::string_view twin, std::string_view mark, uint16_t flags = 0)
{
    // No column or property, and JenDvojce is always added to the given flags, so only the mark
    // readers touch the row: Twin("ZAL_P_PIM_br", "ZAL_P_PIM") reads that twin into mark
    // ZAL_P_PIM.
    return {"", "", C::Zadne, Z::Zadny, P::Zadny, twin, mark, mark, static_cast<uint16_t>(flags | JenDvojce)};
}

// ODDELENI.DB and DILEC.DB hold a key row alone, so nactiSloupce reads nothing from them and
// nactiZnacky only the key's twin.
constexpr std::array kOddeleni{K("ODD", "ODD", "ODD_br", "ODD")};
constexpr std::array kDilec{K("DIL", "DIL", "DIL_br", "DIL")};

// Edition rows such as Vyb_Les, flagged SLP, are read only when the module is built for that
// edition. The ORG_UROVEN rows have no property, so only their twins are read, into marks of the
// same names.
constexpr std::array kPorost{
    F("MAJ_KOD", "MAJ_KOD", "MAJ_KOD_br"),
    F("MAJ_DRUH", "MAJ_DRUH", "MAJ_DRUH_br"),
    K("POR", "POR", "POR_br", "POR"),
    // Not read (the categories come from PREKRYV); written from the category list's KATEGORIEint, the main
    // category as a number, which the stand shows and marks as CisHlKATEG.
    Sloupec{"KATEGORIE", "", C::Zadne, Z::Zvlastni, P::Zadny, "KATEGORIE_br", "CisHlKATEG", "CisHlKATEG", 0},
    Sloupec{"PAS_OHR", "PAS_OHR", C::Pole, Z::Getter, P::Zadny, "PAS_OHR_br", "PAS_OHR", "PAS_OHR", 0},
    A("LES_OBL", "LES_OBL", "LES_OBL_br", 0),
    A("LES_PODOBL", "LES_PODOBL", "LES_PODOBL_br", 0),
    F("KAT_SPEC", "KAT_SPEC", "KAT_SPEC_br"),
    A("ZVL_STATUS", "ZVL_STATUT", "ZVL_STATUT_br", 0, P::BezMezer),
    F("Vyb_Les", "Vyb_Les", "", SLP),
    F("BezPrir", "BezPrir", "", SLP),
    K("ORG_UROVEN1", "", "ORG_UROVEN1_br", "ORG_UROVEN1"),
    K("ORG_UROVEN2", "", "ORG_UROVEN2_br", "ORG_UROVEN2"),
    K("ORG_UROVEN3", "", "ORG_UROVEN3_br", "ORG_UROVEN3"),
    F("SDR_POR", "SDR_POR", "SDR_POR_br"),
    F("DRUH_POZ", "DRUH_POZ", "DRUH_POZ_br"),
    // Read as text into one property, written from another as its digits; the stand marks it as OLH_98.
    Sloupec{"OLH", "OLH_98n", C::Pole, Z::Zadny, P::Zadny, "OLH_br", "OLH_98", "OLH_98", 0},
    Sloupec{"OLH", "OLH_98", C::Zadne, Z::Getter, P::CislaJakoInt, "", "", "", JenZapis},
    F("ZONACE", "ZONACE", "", ZA),
    F("CISLO_ZONY", "CISLO_ZONY", "", ZA),
};

// Plot restrictions, tested by radekPlati against the plots "BZL", "JP" and "OST".
constexpr uint16_t BZ = JenBZL, JP = JenJP, OS = JenOST;

// Serves BEZLESI, JINE_POZ and OST_POZ alike; '%' becomes the plot, so with plot "OST" column
// "%_P" becomes OST_P and mark "%_P_st" becomes OST_P_st. DRUH_POZ has three rows: JP reads it
// plainly and writes it through a separate write-only row with CislaJakoText0, OST reads and
// writes it plainly, and non-forest land has none. MAJ_KOD and MAJ_DRUH are Zvlastni on read, so
// only their twins reach the element when reading.
constexpr std::array kPlocha{
    K("%", "%", "%_br", "%"),
    F("JP_PUPFL", "JP_PUPFL", "", JP),
    Sloupec{"MAJ_KOD", "MAJ_KOD", C::Zvlastni, Z::Getter, P::Zadny, "MAJ_KOD_br", "MAJ_KOD_%", "MAJ_KOD_%", 0},
    Sloupec{"MAJ_DRUH", "MAJ_DRUH", C::Zvlastni, Z::Getter, P::Zadny, "MAJ_DRUH_br", "MAJ_DRUH_%", "MAJ_DRUH_%", 0},
    Sloupec{"KU_KOD", "KU_KOD", C::Setter, Z::Getter, P::Zadny, "KU_KOD_br", "KU_KOD_%", "KU_KOD_%", 0},
    Sloupec{"LES_URAD", "LLES_URAD", C::Pole, Z::Pole, P::Zadny, "LES_URAD_br", "LES_URAD_%", "LES_URAD_%", 0},
    Sloupec{"%_P0", "Plocha0", C::Pole, Z::Pole, P::RoundTo6, "", "", "", 0},
    Sloupec{"%_P", "Plocha", C::Pole, Z::Getter, P::RoundTo6, "%_P_br", "%_P_st", "%_P_st", 0},
    Sloupec{"%_V", "Vymera", C::Pole, Z::Pole, P::RoundTo6, "%_V_br", "%_V_st", "%_V_st", 0},
    Sloupec{"KVAL_P", "KVAL_P", C::Pole, Z::Pole, P::Zadny, "KVAL_P_br", "KVAL_P_%", "KVAL_P_%", 0},
    F("%_VYUZ", "%_VYUZ", "%_VYUZ_br"),
    Sloupec{"DRUH_POZ", "DRUH_POZ", C::Pole, Z::Pole, P::Zadny, "DRUH_POZ_br", "DRUH_POZ_%", "DRUH_POZ_%", JP},
    Sloupec{"DRUH_POZ", "DRUH_POZ", C::Pole, Z::Pole, P::CislaJakoText0, "DRUH_POZ_br", "DRUH_POZ_%", "DRUH_POZ_%",
            JP | JenZapis},
    Sloupec{"DRUH_POZ", "DRUH_POZ", C::Pole, Z::Pole, P::Zadny, "DRUH_POZ_br", "DRUH_POZ_%", "DRUH_POZ_%", OS},
    Sloupec{"POT_VLAST", "POT_VLAST", C::Pole, Z::Pole, P::Zadny, "POT_VLAST_br", "POT_VLAST_%", "POT_VLAST_%", 0},
    Sloupec{"SKUPPARC", "SKUPPARC", C::Pole, Z::Pole, P::Zadny, "SKUPPARC_br", "SKUPPARC_%", "SKUPPARC_%", 0},
    F("%_DRUH", "%_DRUH", "%_DRUH_br", BZ | JP),
    Sloupec{"VYUZITI", "VYUZITI", C::Pole, Z::Pole, P::Zadny, "VYUZITI_br", "OP_DRUH", "OP_DRUH", OS},
    Sloupec{"INV_CIS", "INV_CIS", C::Pole, Z::Pole, P::Zadny, "INV_CIS_br", "INV_CIS_%", "INV_CIS_%", 0},
    A("CISLO_TEL", "CISLO_TEL_Lom", "", OPT),
};

// Site and protection columns of PS and the plots; which plot reads and writes which is the member's rule.
constexpr std::array kStanoviste{
    F("LVS", "LVS", "LVS_br", OPT),
    A("LT", "LT", "LT_br", OPT),
    Sloupec{"SLT", "SLT", C::Pole, Z::Getter, P::Zadny, "SLT_br", "SLT", "SLT", OPT},
    F("PLT", "PLT", "PLT_br", OPT),
    A("EVL_KOD", "EVL_KOD", "EVL_KOD_br", OPT),
    A("NPP_KOD", "NPP_KOD", "NPP_KOD_br", OPT),
    A("NPR_KOD", "NPR_KOD", "NPR_KOD_br", OPT),
    F("PO_KOD", "PO_KOD", "PO_KOD_br", OPT),
    F("CHKO_KOD", "CHKO_KOD", "CHKO_KOD_br", OPT),
    F("CHKO_Z_KOD", "CHKO_Z_KOD", "CHKO_Z_KOD_br", OPT),
    F("NP_KOD", "NP_KOD", "NP_KOD_br", OPT),
    F("NP_Z_KOD", "NP_Z_KOD", "NP_Z_KOD_br", OPT),
    F("PP_KOD", "PP_KOD", "PP_KOD_br", OPT),
    F("PR_KOD", "PR_KOD", "PR_KOD_br", OPT),
    F("SCHU_KOD", "SCHU_KOD", "SCHU_KOD_br", OPT),
    F("MNG_REZIM", "MNG_REZIM", "MNG_REZIM_br", OPT),
};

// PSK_P reads its twin into mark PSK_P but writes it from PSK_P_PIM. PskP0 rounds like RoundTo6
// when reading, as nastavZPole shows, and TER_TYP turns a stored "0" into "". TypManag, flagged
// DUB and TP, is read under either edition, the ZA rows only under ZeverirAvar. HOSP_TVAR has no
// twin, matching the HOSP_TVAR_br entry of kNepouzite.
constexpr std::array kSkupina{
    K("PSK", "PSK", "PSK_br", "PSK"),
    Sloupec{"LES_URAD", "LLES_URAD", C::Pole, Z::Pole, P::Zadny, "LES_URAD_br", "LES_URAD", "LES_URAD", 0},
    A("KU_KOD", "KU_KOD", "KU_KOD_br", 0),
    F("PRIB_VZD", "PRIB_VZD", "PRIB_VZD_br"),
    F("CIL_HS", "CIL_HS", "CIL_HS_br", OPT),
    F("HOSP_TVAR", "HOSP_TVAR"),
    F("TER_TYP", "TER_TYP", "TER_TYP_br", 0, P::TerTyp),
    F("Terenni_skupina", "Terenni_skupina", "Terenni_skupina_br"),
    F("Uzivatel", "Uzivatel", "Uzivatel_br"),
    F("HOSP_ZP", "HOSP_ZP", "HOSP_ZP_br"),
    // The twin is read into the marks of PSK_P and PSK_P_PIM (the second in code) and written from PSK_P_PIM.
    Sloupec{"PSK_P", "PSK_P", C::Setter, Z::Getter, P::RoundTo6, "PSK_P_br", "PSK_P", "PSK_P_PIM", 0},
    // Read rounded to 6 decimals, written rounded to cents.
    Sloupec{"PSK_P0", "PSK_P0", C::Pole, Z::Pole, P::PskP0, "", "", "", 0},
    F("PSK_V", "PSK_V", "PSK_V_br", 0, P::RoundTo6),
    F("KVAL_P", "KVAL_P", "KVAL_P_br"),
    F("POT_VLAST", "POT_VLAST", "POT_VLAST_br"),
    F("SKUPPARC", "SKUPPARC", "SKUPPARC_br"),
    Sloupec{"DAN", "DAN", C::Setter, Z::Pole, P::Zadny, "DAN_br", "DAN", "DAN", 0},
    F("PocCasti", "PocetCasti"),
    F("TXTNEPIS", "TxtNepis", "TXTNEPIS_br"),
    F("StareOzn", "StareOzn", "StareOzn_br", OPT),
    A("CISLO_TEL", "CISLO_TEL_XML", "", OPT, P::NulaPrazdna),
    F("Face", "Face", "", OPT | DUB),
    F("BotanLok", "BotanLok", "", OPT | DUB),
    F("ZoolLok", "ZoolLok", "", OPT | DUB),
    F("StupPrir", "StupPrir", "", OPT | DUB),
    F("TypManag", "TypManag", "", OPT | DUB | TP),
    F("TYP_POR", "TYP_POR", "", OPT | ZA),
    F("STP", "STP", "", OPT | ZA),
    F("DIL_PLO", "DIL_PLO", "", OPT | ZA),
    F("ST_PR", "ST_PR", "", OPT | ZA),
    F("SP_MNG", "SP_MNG", "", OPT | ZA),
};

// PODIL_ET and EtVedle carry JenSoucasnaEtaz, so neither value nor mark is read under the old
// storey layout. PROC_HS is write-only. RokOkno turns a stored Rok_zjisteni_zasoby of 97 into 1997
// and 5 into 2005, while a NULL column is kept out of the window. ZAKM_ET is a K row, so its value
// never passes through nactiSloupce.
constexpr std::array kEtaz{
    K("ETAZ", "ETAZ", "ETAZ_br", "ETAZ"),
    F("HS", "HS", "HS_br"),
    F("ETAZ_PP", "ETAZ_PP", "ETAZ_PP_br", 0, P::RoundTo6),
    F("ETAZ_PS", "ETAZ_PS", "ETAZ_PS_br", 0, P::RoundTo6),
    F("PODIL_ET", "PODIL_ET", "PODIL_ET_br", OPT | JenSoucasnaEtaz),
    F("OBMYTI", "OBMYTI", "OBMYTI_br"),
    F("OBN_DOBA", "OBN_DOBA", "OBN_DOBA_br"),
    F("POC_OBNOVY", "POC_OBNOVY"),
    Sloupec{"PROC_HS", "PROC_HS", C::Zadne, Z::Getter, P::Zadny, "", "", "", JenZapis},
    F("VEK", "VEK", "VEK_br"),
    // ZAKM_ET, or ZAKM and ZAKM_br in the older storey layout: the storey member's own rule.
    K("ZAKM_ET", "ZAKM", "ZAKM_ET_br", "ZAKM"),
    F("Metoda_zjisteni_zasoby", "M_Z_ZASOBY", "Metoda_zjisteni_zasoby_br"),
    F("KVAL_HS", "KVAL_HS", "KVAL_HS_br"),
    F("Rok_zjisteni_zasoby", "Rok_zjisteni_zasoby", "Rok_zjisteni_zasoby_br", 0, P::RokOkno),
    A("MZD", "MZDs", "MZD_br", 0),
    F("HOSP_TV", "HOSP_TV", "HOSP_TV_br"),
    Sloupec{"EtVedle", "EtVedle", C::Setter, Z::Pole, P::Zadny, "EtVedle_br", "EtVedle", "EtVedle", JenSoucasnaEtaz},
    Sloupec{"TO_ZPUSOB", "TO_ZPUSOB", C::Pole, Z::Getter, P::Zadny, "TO_ZPUSOB_br", "TO_ZPUSOB", "TO_ZPUSOB", 0},
    Twin("ZAL_P_PIM_br", "ZAL_P_PIM"),
    Sloupec{"TBH_P", "TBH_P", C::Pole, Z::Pole, P::Zadny, "TBH_P_br", "TBH_P_PIM", "TBH_P_PIM", OPT},
    F("ProcentoTBH", "ProcentoTBH", "ProcentoTBH_br", OPT),
    F("STR_VRS", "STR_VRS", "", OPT | ZA),
    F("TL_TR", "TL_TR", "", OPT | ZA),
    F("ZAP", "Zap", "", OPT | ZA),
};

// HMOT is write-only and optional; BON_R, Vi, PLOCHA_DREVINY and POC_JEHL have no twin, each
// matching a kNepouzite entry. TVyb and the TL rows are read through the setter, only in the SLP
// edition. STAV_ZPRAC reads into DR_STAV_ZPRAC but is written specially.
constexpr std::array kDrevina{
    K("DR_ZKR", "DR_ZKR", "DR_ZKR_br", "DR_ZKR"),
    F("ZAST", "ZAST", "ZAST_br"),
    F("TLOUSTKA", "TLOUSTKA", "TLOUSTKA_br"),
    F("VYSKA", "VYSKA", "VYSKA_br"),
    Sloupec{"BON_A", "BON_A", C::Setter, Z::Pole, P::Zadny, "BON_A_br", "BON_A", "BON_A", 0},
    A("ZAS_TAB_HA", "ZAS_TAB_HA", "ZAS_TAB_HA_br"),
    // Volumes: the bark correction after reading, the switch cleared around writing.
    A("DR_ZAS_HA", "DR_ZAS_HA", "DR_ZAS_HA_br"),
    A("DR_ZAS_CELK", "DR_ZAS_CEL", "DR_ZAS_CELK_br"),
    F("POCET_KMENU", "POCET_KMENU", "POCET_KMENU_br"),
    F("VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA_br", 0, P::RoundTo6),
    Sloupec{"GEN_KLAS", "GEN_KLAS", C::Pole, Z::Getter, P::Zadny, "GEN_KLAS_br", "GEN_KLAS", "GEN_KLAS", 0},
    F("VYB_STR", "VYB_STR", "VYB_STR_br"),
    F("PUVOD_DR", "DR_PUVOD", "PUVOD_DR_br"),
    A("IMISE", "IMISE", "IMISE_br", 0, P::Imise),
    F("PROC_SOUS", "PROC_SOUS", "PROC_SOUS_br"),
    F("DR_KVAL", "DR_KVAL", "DR_KVAL_br"),
    Sloupec{"BON_R", "BON_R", C::Pole, Z::Getter, P::Zadny, "", "", "", 0},
    F("Vi", "Vi", "", 0, P::RoundTo6),
    F("METODA_ZJISTENI_PRIRUSTU", "METODA_ZJISTENI_PRIRUSTU"),
    Sloupec{"DR_CBP", "DR_CBP", C::Pole, Z::Getter, P::Zadny, "", "", "", 0},
    F("PLOCHA_DREVINY", "PLOCHA_DREVINY", "", 0, P::RoundTo6),
    F("ZPZADZAS", "ZPZADZAS"),
    // Always written empty: the volumes are stored with bark.
    Sloupec{"STAV_ZPRAC", "DR_STAV_ZPRAC", C::Pole, Z::Zvlastni, P::Zadny, "", "", "", 0},
    F("GEN_PUVOD", "GEN_PUVOD", "GEN_PUVOD_br"),
    F("GEN_PUVOD_OBLAST", "GEN_PUVOD_OBLAST", "GEN_PUVOD_OBLAST_br"),
    F("RS_KLON", "RS_KLON", "RS_KLON_br"),
    A("TVyb", "TVyb", "", SLP),
    A("TL8_16", "TL8_16", "", SLP),
    A("TL16_24", "TL16_24", "", SLP),
    A("TL24_36", "TL24_36", "", SLP),
    A("TL36_52", "TL36_52", "", SLP),
    A("TL52_72", "TL52_72", "", SLP),
    A("TL72_plus", "TL72_plus", "", SLP),
    Sloupec{"HMOT", "HMOT", C::Zadne, Z::Getter, P::Zadny, "", "", "", OPT | JenZapis},
    F("POC_JEHL", "POC_JEHL"),
};

// The kind is a key row; Stupen_poskozeni reads into POSKOZ_R, with its twin as mark POSKOZ_R.
constexpr std::array kPoskozeni{
    K("Druh_poskozeni", "POSKOZ_D", "Druh_poskozeni_br", "POSKOZ_D"),
    F("Stupen_poskozeni", "POSKOZ_R", "Stupen_poskozeni_br"),
};

// The same NAVRH.DB columns feed other lists below: here N_Plocha reads through the setter into
// ZAL_P, and ZpZadTV into ZpZadZal.
constexpr std::array kZalesneni{
    // The kind twin carries the owning storey's mark ZAL_DRUH: the member's own rule.
    K("N_Druh_vykonu", "ZAL_DRUH", "N_Druh_vykonu_br", ""),
    // The row's area is marked as ZAL_P_st, the area the row stores.
    Sloupec{"N_Plocha", "ZAL_P", C::Setter, Z::Pole, P::RoundTo6, "N_Plocha_br", "ZAL_P_st", "ZAL_P_st", 0},
    A("N_Zkratka_dreviny", "ZAL_DR", "N_Zkratka_dreviny_br"),
    F("N_Procento", "ZAL_DR_P", "N_Procento_br"),
    F("ZpZadTV", "ZpZadZal", "", 0, P::CislaJakoInt),
};

// The storey's own proposal rows: the first row of the kind's view.
constexpr std::array kEtazProrezavka{
    Sloupec{"N_Plocha", "PRO_P", C::Pole, Z::Pole, P::RoundTo6, "N_Plocha_br", "PRO_P", "PRO_P", 0},
    F("N_Nalehavost", "PRO_NAL", "N_Nalehavost_br", 0, P::Orizni),
    F("Pocet_Zasahu", "PRO_POC", "Pocet_Zasahu_br"),
};
// Same columns as kEtazProrezavka and kEtazObnova with other properties, so the list used decides
// whether N_Plocha lands in PRO_P, TV_P or TO_P; here its twin is read into mark TV_P_PIM.
constexpr std::array kEtazVychova{
    Sloupec{"N_Plocha", "TV_P", C::Pole, Z::Pole, P::RoundTo6, "N_Plocha_br", "TV_P_PIM", "TV_P_PIM", 0},
    F("N_Nalehavost", "TV_NAL", "N_Nalehavost_br", 0, P::Orizni),
    F("Pocet_Zasahu", "TV_POC", "Pocet_Zasahu_br"),
};
// Duvod takes the place of Pocet_Zasahu, and N_Nalehavost takes BezMezer instead of Orizni.
constexpr std::array kEtazObnova{
    Sloupec{"N_Plocha", "TO_P", C::Pole, Z::Pole, P::RoundTo6, "N_Plocha_br", "TO_P_PIM", "TO_P_PIM", 0},
    F("N_Nalehavost", "TO_NAL", "N_Nalehavost_br", 0, P::BezMezer),
    F("Duvod", "TO_DUVOD", "Duvod_br"),
};
// The species' own tending and regeneration rows.
constexpr std::array kDrevinaVychova{
    A("N_Objem", "DR_TV", "N_Objem_br"),
    F("N_Procento", "N_ProcentoTV", "N_Procento_br"),
    A("N_ObjemHa", "N_ObjemHaTV", "N_ObjemHa_br"),
    F("ZpZadTV", "ZpZadTV"),
    Sloupec{"STAV_ZPRAC", "TV_STAV_ZPRAC", C::Pole, Z::Zvlastni, P::Zadny, "", "", "", 0},
};
// Reads N_Objem into DR_TO and ZpZadTV into ZpZadTO; STAV_ZPRAC is read into TO_STAV_ZPRAC and
// written specially, as in kDrevinaVychova.
constexpr std::array kDrevinaObnova{
    A("N_Objem", "DR_TO", "N_Objem_br"),
    F("ZpZadTV", "ZpZadTO"),
    Sloupec{"STAV_ZPRAC", "TO_STAV_ZPRAC", C::Pole, Z::Zvlastni, P::Zadny, "", "", "", 0},
};

// Read Zvlastni with an empty read mark, so neither nactiSloupce nor nactiZnacky touches the row
// when reading.
constexpr std::array kKategorie{
    // The reader reads no twin; the writer writes it.
    Sloupec{"KTG_STR", "KATEGORIE", C::Zvlastni, Z::Zvlastni, P::Zadny, "KTG_STR_br", "", "KATEGORIE", 0},
};

// Two rows for ZVL_STATUT: the ZVL_STATUT column, special both ways, and IZVL_STAT, optional and
// write-only, so the readers here take only the ZVL_STATUT_BR twin.
constexpr std::array kZvlSt{
    Sloupec{"ZVL_STATUT", "ZVL_STATUT", C::Zvlastni, Z::Zvlastni, P::Zadny, "ZVL_STATUT_BR", "ZVL_STATUT",
            "ZVL_STATUT", 0},
    Sloupec{"IZVL_STAT", "ZVL_STATUT", C::Zadne, Z::Zvlastni, P::CislaJakoInt, "", "", "", OPT | JenZapis},
};

constexpr std::array kMapy{
    Mapa{"ODDELENI.DB", "TOddeleni", kOddeleni},
    Mapa{"DILEC.DB", "TDilec", kDilec},
    Mapa{"POROST.DB", "TPorost", kPorost},
    Mapa{"BEZLESI.DB", "TBezlesi", kPlocha},
    Mapa{"JINE_POZ.DB", "TJinyPozemek", kPlocha},
    Mapa{"OST_POZ.DB", "TOstatni", kPlocha},
    Mapa{"PS.DB", "TPorostniSkupina", kSkupina},
    Mapa{"PS.DB", "TPorostniSkupina", kStanoviste},
    Mapa{"BEZLESI.DB", "TBezlesi", kStanoviste},
    Mapa{"JINE_POZ.DB", "TJinyPozemek", kStanoviste},
    Mapa{"OST_POZ.DB", "TOstatni", kStanoviste},
    Mapa{"ETAZ.DB", "TEtaz", kEtaz},
    Mapa{"DREVINA.DB", "TDrevina", kDrevina},
    Mapa{"POSKOZ.DB", "TPoskozeni", kPoskozeni},
    Mapa{"NAVRH.DB", "TZalesneni", kZalesneni},
    Mapa{"NAVRH.DB", "TEtaz", kEtazProrezavka},
    Mapa{"NAVRH.DB", "TEtaz", kEtazVychova},
    Mapa{"NAVRH.DB", "TEtaz", kEtazObnova},
    Mapa{"NAVRH.DB", "TDrevina", kDrevinaVychova},
    Mapa{"NAVRH.DB", "TDrevina", kDrevinaObnova},
    Mapa{"PREKRYV.DB", "TKategorie1", kKategorie},
    Mapa{"ZvlSt.DB", "TZvlSt", kZvlSt},
};

// Columns the tables leave out, each with the reason. They account for twins absent from the rows:
// ETAZ.DB's POC_OBNOVY row has no twin, and POC_OBNOVY_br is listed here.
constexpr std::array kNepouzite{
    Nepouzity{"BEZLESI.DB", "DRUH_POZ_br", "non-forest land has no land kind of its own"},
    Nepouzity{"BEZLESI.DB", "Vyuziti", "kept for older data sets; nothing reads or writes it"},
    Nepouzity{"BEZLESI.DB", "VYUZITI_br", "kept for older data sets; nothing reads or writes it"},
    Nepouzity{"JINE_POZ.DB", "Vyuziti", "kept for older data sets; nothing reads or writes it"},
    Nepouzity{"JINE_POZ.DB", "VYUZITI_br", "kept for older data sets; nothing reads or writes it"},
    Nepouzity{"JINE_POZ.DB", "Kategorie", "categories of other land are not kept in the stand tree"},
    Nepouzity{"PS.DB", "MAJ_KOD_br", "the owner belongs to the stand"},
    Nepouzity{"PS.DB", "OLH_br", "the forest manager belongs to the stand"},
    Nepouzity{"ETAZ.DB", "HOSP_ZP_br", "the management method belongs to the stand group"},
    Nepouzity{"DREVINA.DB", "STAV_ZPRAC_br", "the processing state is always written empty"},
    Nepouzity{"NAVRH.DB", "Druh_br", "proposal kinds carry no mark"},
    // Twins of values their element keeps no mark of: nothing reads them, the writers leave their stored bytes.
    Nepouzity{"POROST.DB", "KTG_STR_br", "the stand keeps no mark of its category text; PREKRYV holds the categories'"},
    Nepouzity{"BEZLESI.DB", "BZL_P0_br", "non-forest land keeps no mark of its original area"},
    Nepouzity{"JINE_POZ.DB", "JP_P0_br", "other land keeps no mark of its original area"},
    Nepouzity{"OST_POZ.DB", "OST_P0_br", "other areas keep no mark of their original area"},
    Nepouzity{"JINE_POZ.DB", "JP_PUPFL_br", "other land keeps no mark of JP_PUPFL"},
    Nepouzity{"PS.DB", "HOSP_TVAR_br", "the stand group keeps no mark of HOSP_TVAR"},
    Nepouzity{"PS.DB", "PSK_P0_br", "the stand group keeps no mark of its original area"},
    Nepouzity{"ETAZ.DB", "POC_OBNOVY_br", "the storey keeps no mark of POC_OBNOVY"},
    Nepouzity{"ETAZ.DB", "PROC_HS_br", "the storey keeps no mark of PROC_HS"},
    Nepouzity{"ETAZ.DB", "EKOL_HOD_br", "the storey keeps no mark of EKOL_HOD"},
    Nepouzity{"DREVINA.DB", "BON_R_br", "the species keeps no mark of BON_R"},
    Nepouzity{"DREVINA.DB", "Vi_br", "the species keeps no mark of Vi"},
    Nepouzity{"DREVINA.DB", "PLOCHA_DREVINY_br", "the species keeps no mark of PLOCHA_DREVINY"},
    Nepouzity{"DREVINA.DB", "POC_JEHL_br", "the species keeps no mark of POC_JEHL"},
    Nepouzity{"ETAZ.DB", "ZAKM_br", "the older storey layout's twin of ZAKM: the storey member's own rule"},
};

} // namespace

// Each accessor returns a span over a static constexpr array, valid for the whole run, with the
// rows in table order.
std::span<const Sloupec> oddeleni() { return kOddeleni; }
std::span<const Sloupec> dilec() { return kDilec; }
std::span<const Sloupec> porost() { return kPorost; }
std::span<const Sloupec> plocha() { return kPlocha; }
std::span<const Sloupec> stanoviste() { return kStanoviste; }
std::span<const Sloupec> skupina() { return kSkupina; }
std::span<const Sloupec> etaz() { return kEtaz; }
std::span<const Sloupec> drevina() { return kDrevina; }
std::span<const Sloupec> poskozeni() { return kPoskozeni; }
std::span<const Sloupec> zalesneni() { return kZalesneni; }
std::span<const Sloupec> kategorie() { return kKategorie; }
std::span<const Sloupec> etazProrezavka() { return kEtazProrezavka; }
std::span<const Sloupec> etazVychova() { return kEtazVychova; }
std::span<const Sloupec> etazObnova() { return kEtazObnova; }
std::span<const Sloupec> drevinaVychova() { return kDrevinaVychova; }
std::span<const Sloupec> drevinaObnova() { return kDrevinaObnova; }
std::span<const Sloupec> zvlSt() { return kZvlSt; }
std::span<const Mapa> vsechnyMapy() { return kMapy; }
std::span<const Nepouzity> nepouzite() { return kNepouzite; }

// Each '%' becomes the whole plot, so "%_P_br" with plot "BZL" gives "BZL_P_br"; an empty plot
// deletes it, "%_P" giving "_P". Names without '%' come back unchanged.
std::string dosad(std::string_view text, std::string_view plot)
{
    std::string out;
    for (char ch : text) {
        if (ch == '%')
            out += plot;
        else
            out += ch;
    }
    return out;
}

} // namespace lhp::datasources::mapy
