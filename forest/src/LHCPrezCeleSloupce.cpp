// The columns of the flattened row: one line per column that presents an attribute, by level in published order,
// then the published table of the row (these columns, the computed ones, the commands and the checks). No column is
// stored: the row is never in a model file.
#include "forest/LHCPrezCele.h"

#include <array>
#include <string>
#include <utility>

#include "framework/reflect_builder.h"

namespace lhp {

namespace {

using U = prez::Uroven;
using T = prez::Typ;

// name, level, type, attribute read, attribute written ("" for a read-only column)
constexpr prez::Sloupec kSloupce[] = {
    {"ODD", U::oddeleni, T::cele, "ODD", "ODD"},
    {"ODDEL", U::oddeleni, T::cele, "ODD", "ODD"},
    {"ODD_ID", U::oddeleni, T::cele, "ODD_ID", "ODD_ID"},
    {"DIL", U::dilec, T::text, "DIL", "DIL"},
    {"KAT_SPEC", U::porost, T::cele, "KAT_SPEC", "KAT_SPEC"},
    {"MAJ_DRUH", U::porost, T::cele, "MAJ_DRUH", "MAJ_DRUH"},
    {"HIST_LHC", U::porost, T::cele, "HIST_LHC", "HIST_LHC"},
    {"DRUH_UZIV_ST", U::porost, T::cele, "DRUH_UZIV_ST", "DRUH_UZIV_ST"},
    {"POR", U::porost, T::text, "POR", "POR"},
    {"PAS_OHR", U::porost, T::text, "PAS_OHR", "PAS_OHR"},
    {"LES_OBL", U::porost, T::text, "LES_OBL", "LES_OBL"},
    {"ZVL_STATUT", U::porost, T::text, "ZVL_STATUT", "ZVL_STATUT"},
    {"ZVL_STATUT_XML", U::porost, T::text, "ZVL_STATUT_XML", "ZVL_STATUT_XML"},
    {"MAJ_KOD", U::porost, T::text, "MAJ_KOD", "MAJ_KOD"},
    {"SDR_POR", U::porost, T::text, "SDR_POR", "SDR_POR"},
    {"DRUH_POZ", U::porost, T::text, "DRUH_POZ", "DRUH_POZ"},
    {"OLH", U::porost, T::text, "OLH_98", "OLH_98n"},
    {"POR_TEXT_string", U::porost, T::text, "POR_TEXT_Vse", "POR_TEXT_Vse"},
    {"HIST_ROZD", U::porost, T::text, "HIST_ROZD", "HIST_ROZD"},
    {"HIST_LHPOD", U::porost, T::text, "HIST_LHPOD", "HIST_LHPOD"},
    {"KATEG_ST", U::porost, T::text, "KATEG_ST", "KATEG_ST"},
    {"KategorieVcetnePrekryvu", U::kategorie, T::text, "KategorieVcetnePrekryvu", "NovaKategorieVcetnePrekryvu"},
    {"TER_SK_POR_ST", U::porost, T::text, "TER_SK_POR_ST", "TER_SK_POR_ST"},
    {"ORG_UROVEN1", U::porost, T::text, "ORG_UROVEN1", "ORG_UROVEN1"},
    {"ORG_UROVEN2", U::porost, T::text, "ORG_UROVEN2", "ORG_UROVEN2"},
    {"ORG_UROVEN3", U::porost, T::text, "ORG_UROVEN3", "ORG_UROVEN3"},
    {"POR_P", U::porost, T::desetinne, "POR_P", ""},
    {"POR_V", U::porost, T::desetinne, "POR_V", ""},
    {"MAJ_NAZ", U::porost, T::text, "MAJ_NAZ", ""},
    {"HlavniKATEGORIE", U::porost, T::text, "HlavniKATEGORIE", ""},
    {"ORG_UROVEN1_nazev", U::porost, T::text, "ORG_UROVEN1_nazev", ""},
    {"ORG_UROVEN2_nazev", U::porost, T::text, "ORG_UROVEN2_nazev", ""},
    {"OLH_nazev", U::porost, T::text, "OLH_nazev", ""},
    {"DRUH_POZ_nazev", U::porost, T::text, "DRUH_POZ_nazev", ""},
    {"LES_OBL_nazev", U::porost, T::text, "LES_OBL_nazev", ""},
    {"ZVL_STATUT_nazev", U::porost, T::text, "ZVL_STATUT_nazev", ""},
    {"PRIB_VZD", U::skupina, T::cele, "PRIB_VZD", "PRIB_VZD"},
    {"Uzivatel", U::skupina, T::cele, "Uzivatel", "Uzivatel"},
    {"HOSP_ZP", U::skupina, T::cele, "HOSP_ZP", "HOSP_ZP"},
    {"KVAL_P", U::skupina, T::cele, "KVAL_P", "KVAL_P"},
    {"KAT_PAR_KOD", U::skupina, T::cele, "KAT_PAR_KOD", "KAT_PAR_KOD"},
    {"LES_URAD", U::skupina, T::cele, "LES_URAD", "LES_URAD"},
    {"KU_KOD", U::skupina, T::cele, "KU_KOD", "KU_KOD"},
    {"PO_KOD", U::skupina, T::cele, "PO_KOD", "PO_KOD"},
    {"CHKO_KOD", U::skupina, T::cele, "CHKO_KOD", "CHKO_KOD"},
    {"CHKO_Z_KOD", U::skupina, T::cele, "CHKO_Z_KOD", "CHKO_Z_KOD"},
    {"NP_KOD", U::skupina, T::cele, "NP_KOD", "NP_KOD"},
    {"NP_Z_KOD", U::skupina, T::cele, "NP_Z_KOD", "NP_Z_KOD"},
    {"PP_KOD", U::skupina, T::cele, "PP_KOD", "PP_KOD"},
    {"PR_KOD", U::skupina, T::cele, "PR_KOD", "PR_KOD"},
    {"SCHU_KOD", U::skupina, T::cele, "SCHU_KOD", "SCHU_KOD"},
    {"PSK_P", U::skupina, T::desetinne, "PSK_P", "PSK_P"},
    {"PSK_P0", U::skupina, T::desetinne, "PSK_P0", "PSK_P0"},
    {"PSK_V", U::skupina, T::desetinne, "PSK_V", "PSK_V"},
    {"PSK", U::skupina, T::text, "PSK", "PSK"},
    {"PSK_XML", U::skupina, T::text, "PSK_XML", "PSK"},
    {"LT", U::skupina, T::text, "LT", "LT"},
    {"SLT", U::skupina, T::text, "SLT", "SLT"},
    {"HOSP_TVAR", U::skupina, T::text, "HOSP_TVAR", "HOSP_TVAR"},
    {"TER_TYP", U::skupina, T::text, "TER_TYP", "TER_TYP"},
    {"Terenni_skupina", U::skupina, T::text, "Terenni_skupina", "Terenni_skupina"},
    {"DAN", U::skupina, T::text, "DAN", "DAN"},
    {"PSK_TEXT", U::skupina, T::text, "PSK_TEXT", "PSK_TEXT"},
    {"SKUPPARC", U::skupina, T::text, "SKUPPARC", "SKUPPARC"},
    {"EVL_KOD", U::skupina, T::text, "EVL_KOD", "EVL_KOD"},
    {"NPP_KOD", U::skupina, T::text, "NPP_KOD", "NPP_KOD"},
    {"NPR_KOD", U::skupina, T::text, "NPR_KOD", "NPR_KOD"},
    {"STAN_RADA", U::skupina, T::text, "STAN_RADA", ""},
    {"TER_TYP_Nazev", U::skupina, T::text, "TER_TYP_Nazev", ""},
    {"HOSP_ZP_Nazev", U::skupina, T::text, "HOSP_ZP_Nazev", ""},
    {"DAN_Nazev", U::skupina, T::text, "DAN_Nazev", ""},
    {"Kraj", U::skupina, T::text, "KRAJ", ""},
    {"LES_URAD_Nazev", U::skupina, T::text, "LES_URAD_Nazev", ""},
    {"LES_URAD_NazevBezCis", U::skupina, T::text, "LES_URAD_NazevBezCisla", ""},
    {"KU_NAZ", U::skupina, T::text, "KU_NAZ", ""},
    {"KVAL_P_nazev", U::skupina, T::text, "KVAL_P_nazev", ""},
    {"NMD_Text", U::skupina, T::text, "NMD_Text", ""},
    {"DTO_Text", U::skupina, T::text, "DTO_Text", ""},
    {"HS", U::etaz, T::cele, "HS", "HS"},
    {"OBMYTI", U::etaz, T::cele, "OBMYTI", "OBMYTI"},
    {"OBN_DOBA", U::etaz, T::cele, "OBN_DOBA", "OBN_DOBA"},
    {"POC_OBNOVY", U::etaz, T::cele, "POC_OBNOVY", "POC_OBNOVY"},
    {"VEK", U::etaz, T::cele, "VEK", "VEK"},
    {"ZAKM", U::etaz, T::cele, "ZAKM", "ZAKM"},
    {"M_Z_ZASOBY", U::etaz, T::cele, "M_Z_ZASOBY", "M_Z_ZASOBY"},
    {"KVAL_HS", U::etaz, T::cele, "KVAL_HS", "KVAL_HS"},
    {"Rok_zjisteni_zasoby", U::etaz, T::cele, "Rok_zjisteni_zasoby", "Rok_zjisteni_zasoby"},
    {"MZDi", U::etaz, T::cele, "MZDi", "MZDi"},
    {"PRO_POC", U::etaz, T::cele, "PRO_POC", "PRO_POC"},
    {"TV_POC", U::etaz, T::cele, "TV_POC", "TV_POC"},
    {"ZP_TEZ_ST", U::etaz, T::cele, "ZP_TEZ_ST", "ZP_TEZ_ST"},
    {"TER_TYP_ST", U::etaz, T::cele, "TER_TYP_ST", "TER_TYP_ST"},
    {"NALEH_ST", U::etaz, T::cele, "NALEH_ST", "NALEH_ST"},
    {"ETAZ_PP", U::etaz, T::desetinne, "ETAZ_PP", "ETAZ_PP"},
    {"ETAZ_PS", U::etaz, T::desetinne, "ETAZ_PS", "ETAZ_PS"},
    {"PRO_P", U::etaz, T::desetinne, "PRO_P", "PRO_P"},
    {"TV_P", U::etaz, T::desetinne, "TV_P", "TV_P"},
    {"TO_P", U::etaz, T::desetinne, "TO_P", "TO_P"},
    {"TVYB_P", U::etaz, T::desetinne, "TVYB_P", "TVYB_P"},
    {"ZAL_P_ETAZ", U::etaz, T::desetinne, "ZAL_P_ETAZ", "ZAL_P"},
    {"ZAL_P_PIM", U::etaz, T::desetinne, "ZAL_P_PIM", "ZAL_P_PIM"},
    {"ETAZ", U::etaz, T::text, "ETAZ", "ETAZ"},
    {"MZDs", U::etaz, T::text, "MZDs", "MZDs"},
    {"HOSP_TV", U::etaz, T::text, "HOSP_TV", "HOSP_TV"},
    {"PRO_NAL", U::etaz, T::text, "PRO_NAL", "PRO_NAL"},
    {"TV_NAL", U::etaz, T::text, "TV_NAL", "TV_NAL"},
    {"TO_NAL", U::etaz, T::text, "TO_NAL", "TO_NAL"},
    {"TO_DUVOD", U::etaz, T::text, "TO_DUVOD", "TO_DUVOD"},
    {"TO_ZPUSOB", U::etaz, T::text, "TO_ZPUSOB", "TO_ZPUSOB"},
    {"EKOL_HOD", U::etaz, T::text, "EKOL_HOD", "EKOL_HOD"},
    {"TVYB_NAL", U::etaz, T::text, "TVYB_NAL", "TVYB_NAL"},
    {"ETAZ_PSMenit", U::etaz, T::logicke, "ETAZ_PSMenit", "ETAZ_PSMenit"},
    {"PRO_PMenit", U::etaz, T::logicke, "PRO_PMenit", "PRO_PMenit"},
    {"TV_PMenit", U::etaz, T::logicke, "TV_PMenit", "TV_PMenit"},
    {"TO_PMenit", U::etaz, T::logicke, "TO_PMenit", "TO_PMenit"},
    {"PROC_HS", U::etaz, T::cele, "PROC_HS", ""},
    {"MZD", U::etaz, T::cele, "MZD", ""},
    {"PRO_NALi", U::etaz, T::cele, "PRO_NALi", ""},
    {"TV_NALi", U::etaz, T::cele, "TV_NALi", ""},
    {"ProcentoTODleObmObn", U::etaz, T::cele, "PROC_HS", ""},
    {"MZDDleHS", U::etaz, T::cele, "MZDDleHS", ""},
    {"MZDzeZales", U::etaz, T::cele, "MZDzeZales", ""},
    {"ZastoupeniDrevin", U::etaz, T::cele, "ZastoupeniDrevin", ""},
    {"ZastoupeniDrevinZal", U::etaz, T::cele, "ZastoupeniDrevinZal", ""},
    {"Etaz_ZAS_CELK", U::etaz, T::cele, "Etaz_ZAS_CELK", ""},
    {"Etaz_ZAS_HA", U::etaz, T::cele, "Etaz_ZAS_HA", ""},
    {"Etaz_OBJ_SOUS", U::etaz, T::cele, "Etaz_OBJ_SOUS", ""},
    {"EtazN_ObjemHaTV", U::etaz, T::cele, "EtazN_ObjemHaTV", ""},
    {"Etaz_TV", U::etaz, T::cele, "Etaz_TV", ""},
    {"Etaz_TO", U::etaz, T::cele, "Etaz_TO", ""},
    {"PocitaneZakmeneniInt", U::etaz, T::cele, "PocitaneZakmeneniInt", ""},
    {"VekovyStupen", U::etaz, T::cele, "VekovyStupen", ""},
    {"NejmensiTabulkovaZasoba", U::etaz, T::cele, "NejmensiTabulkovaZasoba", ""},
    {"DruhVykonu", U::etaz, T::cele, "DruhVykonu", ""},
    {"IEtaze", U::etaz, T::cele, "IEtaze", ""},
    {"RedukovanaPlochaEtDleZasoby", U::etaz, T::desetinne, "RedukovanaPlochaEtDleZasoby", ""},
    {"PocitaneZakmeneniFlo", U::etaz, T::desetinne, "PocitaneZakmeneniFlo", ""},
    {"ODVOZ_TEZ", U::etaz, T::text, "ODVOZ_TEZ", ""},
    {"ZAL_DRUH_ETAZ", U::etaz, T::text, "ZAL_DRUH_ETAZ", ""},
    {"zasahDleRUR", U::etaz, T::text, "zasahDleRUR", ""},
    {"VsechnyMZDr", U::etaz, T::text, "VsechnyMZDr", ""},
    {"MusiBytMZD", U::etaz, T::logicke, "MusiBytMZD", ""},
    {"JeIndex_vxyz", U::etaz, T::logicke, "JeIndex_vxyz", ""},
    {"ZAST", U::drevina, T::cele, "ZAST", "ZAST"},
    {"TLOUSTKA", U::drevina, T::cele, "TLOUSTKA", "TLOUSTKA"},
    {"VYSKA", U::drevina, T::cele, "VYSKA", "VYSKA"},
    {"BON_A", U::drevina, T::cele, "BON_A", "BON_A"},
    {"ZAS_TAB_HA", U::drevina, T::cele, "ZAS_TAB_HA", "ZAS_TAB_HA"},
    {"DR_ZAS_HA", U::drevina, T::cele, "DR_ZAS_HA", "DR_ZAS_HA"},
    {"DR_ZAS_CEL", U::drevina, T::cele, "DR_ZAS_CEL", "DR_ZAS_CEL"},
    {"POCET_KMENU", U::drevina, T::cele, "POCET_KMENU", "POCET_KMENU"},
    {"VYB_STRInt", U::drevina, T::cele, "VYB_STRInt", "VYB_STRInt"},
    {"PROC_SOUS", U::drevina, T::cele, "PROC_SOUS", "PROC_SOUS"},
    {"OBJ_SOUS", U::drevina, T::cele, "OBJ_SOUS", "OBJ_SOUS"},
    {"BON_R", U::drevina, T::cele, "BON_R", "BON_R"},
    {"BON_RVyhl", U::drevina, T::cele, "BON_RVyhl", "BON_RVyhl"},
    {"METODA_ZJISTENI_PRIRUSTU", U::drevina, T::cele, "METODA_ZJISTENI_PRIRUSTU", "METODA_ZJISTENI_PRIRUSTU"},
    {"DR_CBP", U::drevina, T::cele, "DR_CBP", "DR_CBP"},
    {"POC_JEHL", U::drevina, T::cele, "POC_JEHL", "POC_JEHL"},
    {"N_ProcentoTV", U::drevina, T::cele, "N_ProcentoTV", "N_ProcentoTV"},
    {"N_ObjemHaTV", U::drevina, T::cele, "N_ObjemHaTV", "N_ObjemHaTV"},
    {"DR_TV", U::drevina, T::cele, "DR_TV", "DR_TV"},
    {"DR_TO", U::drevina, T::cele, "DR_TO", "DR_TO"},
    {"DR_TVYB", U::drevina, T::cele, "DR_TVYB", "DR_TVYB"},
    {"VYCETNI_ZAKLADNA", U::drevina, T::desetinne, "VYCETNI_ZAKLADNA", "VYCETNI_ZAKLADNA"},
    {"Vi", U::drevina, T::desetinne, "Vi", "Vi"},
    {"DR_ZKR", U::drevina, T::text, "DR_ZKR", "DR_ZKR"},
    {"GEN_KLAS", U::drevina, T::text, "GEN_KLAS", "GEN_KLAS"},
    {"VYB_STR", U::drevina, T::text, "VYB_STR", "VYB_STR"},
    {"DR_PUVOD", U::drevina, T::text, "DR_PUVOD", "DR_PUVOD"},
    {"IMISE", U::drevina, T::text, "IMISE", "IMISE"},
    {"DR_KVAL", U::drevina, T::text, "DR_KVAL", "DR_KVAL"},
    {"ZPZADZAS", U::drevina, T::text, "ZPZADZAS", "ZPZADZAS"},
    {"DR_STAV_ZPRAC", U::drevina, T::text, "DR_STAV_ZPRAC", "DR_STAV_ZPRAC"},
    {"ZpZadTV", U::drevina, T::text, "ZpZadTV", "ZpZadTV"},
    {"TV_STAV_ZPRAC", U::drevina, T::text, "TV_STAV_ZPRAC", "TV_STAV_ZPRAC"},
    {"ZpZadTO", U::drevina, T::text, "ZpZadTO", "ZpZadTO"},
    {"TO_STAV_ZPRAC", U::drevina, T::text, "TO_STAV_ZPRAC", "TO_STAV_ZPRAC"},
    {"DR_KOD", U::drevina, T::cele, "DR_KOD", ""},
    {"POCET_KMENUVypocteny", U::drevina, T::cele, "POCET_KMENUVypocteny", ""},
    {"KontrolniN_ObjemHaTV", U::drevina, T::cele, "KontrolniN_ObjemHaTV", ""},
    {"VypoctenaTabulkovaZasoba", U::drevina, T::cele, "VypoctenaTabulkovaZasoba", ""},
    {"VypoctenaDR_ZAS_HAzTabulek", U::drevina, T::cele, "VypoctenaDR_ZAS_HAzTabulek", ""},
    {"KontrolniDR_ZAS_HA", U::drevina, T::cele, "KontrolniDR_ZAS_HADleETAZ_PS", ""},
    {"VypoctenaDR_ZAS_CELzTabulek", U::drevina, T::cele, "VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS", ""},
    {"KontrolniDR_ZAS_CEL", U::drevina, T::cele, "KontrolniDR_ZAS_CEL", ""},
    {"VYCETNI_ZAKLADNATabul", U::drevina, T::desetinne, "VYCETNI_ZAKLADNATabul", ""},
    {"HMOT", U::drevina, T::desetinne, "HMOT", ""},
    {"PLOCHA_DREVINY", U::drevina, T::desetinne, "PLOCHA_DREVINY", ""},
    {"RedukovanaPlochaDrDleZasoby", U::drevina, T::desetinne, "RedukovanaPlochaDrDleZasoby", ""},
    {"DR_PUVOD_nazev", U::drevina, T::text, "DR_PUVOD_nazev", ""},
    {"Jehlicnaty", U::drevina, T::logicke, "Jehlicnaty", ""},
    {"POSKOZ_D", U::poskozeni, T::cele, "POSKOZ_D", ""},
    {"POSKOZ_R", U::poskozeni, T::cele, "POSKOZ_R", ""},
    {"POSKOZ_ST", U::poskozeni, T::cele, "POSKOZ_ST", ""},
    {"POSKOZ_R10", U::poskozeni, T::cele, "POSKOZ_R10", ""},
    {"ZAL_DR_P", U::zalesneni, T::cele, "ZAL_DR_P", ""},
    {"ZAL_P", U::zalesneni, T::desetinne, "ZAL_P", ""},
    {"ZAL_DRUH", U::zalesneni, T::text, "ZAL_DRUH", ""},
    {"ZAL_DR", U::zalesneni, T::text, "ZAL_DR", ""},
    {"ZAL_P_st", U::zalesneni, T::text, "ZAL_P_st", ""},
    {"Jehlicnaty_ZAL", U::zalesneni, T::logicke, "Jehlicnaty_ZAL", ""},
    {"JP", U::jinyPozemek, T::cele, "JP", ""},
    {"MAJ_DRUH_JP", U::jinyPozemek, T::cele, "MAJ_DRUH_JP", ""},
    {"LES_URAD_JP", U::jinyPozemek, T::cele, "LES_URAD_JP", ""},
    {"KU_KOD_JP", U::jinyPozemek, T::cele, "KU_KOD_JP", ""},
    {"KVAL_P_JP", U::jinyPozemek, T::cele, "KVAL_P_JP", ""},
    {"KAT_PAR_KOD_JP", U::jinyPozemek, T::cele, "KAT_PAR_KOD_JP", ""},
    {"JP_P0", U::jinyPozemek, T::desetinne, "JP_P0", ""},
    {"JP_P", U::jinyPozemek, T::desetinne, "JP_P", ""},
    {"JP_V", U::jinyPozemek, T::desetinne, "JP_V", ""},
    {"JP_PUPFL", U::jinyPozemek, T::text, "JP_PUPFL", ""},
    {"JP_P_st", U::jinyPozemek, T::text, "JP_P_st", ""},
    {"JP_V_st", U::jinyPozemek, T::text, "JP_V_st", ""},
    {"DRUH_POZ_JP", U::jinyPozemek, T::text, "DRUH_POZ_JP", ""},
    {"JP_VYUZ", U::jinyPozemek, T::text, "JP_VYUZ", ""},
    {"JP_DRUH", U::jinyPozemek, T::text, "JP_DRUH", ""},
    {"MAJ_KOD_JP", U::jinyPozemek, T::text, "MAJ_KOD_JP", ""},
    {"MAJ_NAZ_JP", U::jinyPozemek, T::text, "MAJ_NAZ_JP", ""},
    {"LES_URAD_JP_Nazev", U::jinyPozemek, T::text, "LES_URAD_JP_nazev", ""},
    {"KU_NAZ_JP", U::jinyPozemek, T::text, "KU_NAZ_JP", ""},
    {"SKUPPARC_JP", U::jinyPozemek, T::text, "SKUPPARC_JP", ""},
    {"BZL", U::bezlesi, T::cele, "BZL", ""},
    {"LES_URAD_BZL", U::bezlesi, T::cele, "LES_URAD_BZL", ""},
    {"KU_KOD_BZL", U::bezlesi, T::cele, "KU_KOD_BZL", ""},
    {"KVAL_P_BZL", U::bezlesi, T::cele, "KVAL_P_BZL", ""},
    {"KAT_PAR_KOD_BZL", U::bezlesi, T::cele, "KAT_PAR_KOD_BZL", ""},
    {"BZL_P0", U::bezlesi, T::desetinne, "BZL_P0", ""},
    {"BZL_P", U::bezlesi, T::desetinne, "BZL_P", ""},
    {"BZL_V", U::bezlesi, T::desetinne, "BZL_V", ""},
    {"BZL_P_st", U::bezlesi, T::text, "BZL_P_st", ""},
    {"BZL_V_st", U::bezlesi, T::text, "BZL_V_st", ""},
    {"BZL_VYUZ", U::bezlesi, T::text, "BZL_VYUZ", ""},
    {"BZL_DRUH", U::bezlesi, T::text, "BZL_DRUH", ""},
    {"LES_URAD_BZL_nazev", U::bezlesi, T::text, "LES_URAD_BZL_nazev", ""},
    {"KU_NAZ_BZL", U::bezlesi, T::text, "KU_NAZ_BZL", ""},
    {"SKUPPARC_BZL", U::bezlesi, T::text, "SKUPPARC_BZL", ""},
    {"OST", U::ostatni, T::cele, "OST", ""},
    {"LES_URAD_OST", U::ostatni, T::cele, "LES_URAD_OST", ""},
    {"KU_KOD_OST", U::ostatni, T::cele, "KU_KOD_OST", ""},
    {"KVAL_P_OST", U::ostatni, T::cele, "KVAL_P_OST", ""},
    {"POT_VLAST_OST", U::ostatni, T::cele, "POT_VLAST_OST", ""},
    {"OP", U::ostatni, T::cele, "OP", ""},
    {"OST_P0", U::ostatni, T::desetinne, "OST_P0", ""},
    {"OST_P", U::ostatni, T::desetinne, "OST_P", ""},
    {"OST_V", U::ostatni, T::desetinne, "OST_V", ""},
    {"OST_P_st", U::ostatni, T::text, "OST_P_st", ""},
    {"OST_V_st", U::ostatni, T::text, "OST_V_st", ""},
    {"OST_VYUZ", U::ostatni, T::text, "OST_VYUZ", ""},
    {"OP_DRUH", U::ostatni, T::text, "OP_DRUH", ""},
    {"DRUH_POZ_OST", U::ostatni, T::text, "DRUH_POZ_OST", ""},
    {"SKUPPARC_OST", U::ostatni, T::text, "SKUPPARC_OST", ""},
    {"OP_P_XML", U::ostatni, T::text, "OP_P_XML", ""},
    {"OP_P0_XML", U::ostatni, T::text, "OP_P0_XML", ""},
    {"OP_V_XML", U::ostatni, T::text, "OP_V_XML", ""},
    {"OP_VYUZ", U::ostatni, T::text, "OP_VYUZ", ""},
    {"LHC_KOD", U::hlavicka, T::cele, "LHC_KOD", ""},
    {"LHC_KOD_ID", U::hlavicka, T::cele, "LHC_KOD_ID", ""},
    {"ETAT_TO", U::hlavicka, T::cele, "ETAT_TO", ""},
    {"ETAT_TV", U::hlavicka, T::cele, "ETAT_TV", ""},
    {"ETAT_TO_XML", U::hlavicka, T::cele, "ETAT_TO_XML", ""},
    {"ETAT_TV_XML", U::hlavicka, T::cele, "ETAT_TV_XML", ""},
    {"ETAT", U::hlavicka, T::cele, "ETAT", ""},
    {"TEZ_PROC", U::hlavicka, T::cele, "TEZ_PROC", ""},
    {"NOR_PAS", U::hlavicka, T::cele, "NOR_PAS", ""},
    {"LHC_PN_PRO", U::hlavicka, T::cele, "LHC_PN_PRO", ""},
    {"LHC_IND", U::hlavicka, T::cele, "LHC_IND", ""},
    {"LHC_IND_TV", U::hlavicka, T::cele, "LHC_IND_TV", ""},
    {"LHC_IND_TO", U::hlavicka, T::cele, "LHC_IND_TO", ""},
    {"LHC_MAX", U::hlavicka, T::cele, "LHC_MAX", ""},
    {"MVYCH_DO40", U::hlavicka, T::desetinne, "MVYCH_DO40", ""},
    {"VYCH_DO40", U::hlavicka, T::desetinne, "VYCH_DO40", ""},
    {"LHC_NAZ", U::hlavicka, T::text, "LHC_NAZ", ""},
    {"LHP_OD", U::hlavicka, T::text, "LHP_OD", ""},
    {"LHP_DO", U::hlavicka, T::text, "LHP_DO", ""},
    {"UHUL_KOD", U::hlavicka, T::text, "UHUL_KOD", ""},
    {"PUVOD_DAT", U::hlavicka, T::text, "PUVOD_DAT", ""},
    {"LHP_Z_OD", U::hlavicka, T::text, "LHP_Z_OD", ""},
    {"LHP_Z_DO", U::hlavicka, T::text, "LHP_Z_DO", ""},
    {"LHP_Z_PIM", U::hlavicka, T::text, "LHP_Z_PIM", ""},
    {"LHP_PIM", U::hlavicka, T::text, "LHP_PIM", ""},
    {"LHP_LIC", U::hlavicka, T::text, "LHP_LIC", ""},
    {"LHP_Z_LIC", U::hlavicka, T::text, "LHP_Z_LIC", ""},
    {"MVYCH_DO40_XML", U::hlavicka, T::text, "MVYCH_DO40_XML", ""},
    {"VYCH_DO40_XML", U::hlavicka, T::text, "VYCH_DO40_XML", ""},
    {"LHO_OD", U::hlavicka, T::text, "LHP_OD", ""},
    {"LHO_DO", U::hlavicka, T::text, "LHP_DO", ""},
    {"LHO_PIM", U::hlavicka, T::text, "LHP_PIM", ""},
    {"LHO_Z_OD", U::hlavicka, T::text, "LHP_Z_OD", ""},
    {"LHO_Z_DO", U::hlavicka, T::text, "LHP_Z_DO", ""},
    {"LHO_Z_PIM", U::hlavicka, T::text, "LHP_Z_PIM", ""},
    {"LHO_LIC", U::hlavicka, T::text, "LHP_LIC", ""},
    {"LHO_Z_LIC", U::hlavicka, T::text, "LHP_Z_LIC", ""},
    {"CisloDokladu", U::evidence, T::cele, "CisloDokladu", ""},
    {"DruhUkonu", U::evidence, T::text, "DruhUkonu", ""},
    {"DruhPohybu", U::evidence, T::cele, "DruhPohybu", ""},
    {"Vykon", U::evidence, T::cele, "Vykon", ""},
    {"PodVykon", U::evidence, T::cele, "PodVykon", ""},
    {"Rok_EV", U::evidence, T::cele, "Rok", ""},
    {"Mesic_EV", U::evidence, T::cele, "Mesic", ""},
    {"Drevina_EV", U::evidence, T::text, "Drevina", ""},
    {"Plocha_EV", U::evidence, T::desetinne, "Plocha", ""},
    {"Mnozstvi_EV", U::evidence, T::desetinne, "Mnozstvi", ""},
    {"Poznamka_EV", U::evidence, T::text, "Poznamka", ""},
    {"PrirustekHoliny", U::evidence, T::cele, "PrirustekHoliny", ""},
    {"Kod_EV", U::evidence, T::cele, "Kod", ""},
    {"NazevCinnosti", U::evidence, T::text, "NazevCinnosti", ""},
    {"Srafa_EV", U::evidence, T::text, "Srafa", ""},
    {"JeMZD_EV", U::evidence, T::text, "JeMZD", ""},
    {"KonStavKurovce0", U::kurovec, T::cele, "KonecnyStav", ""},
    {"PrirustekKurovce1", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce2", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce3", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce4", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce5", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce6", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce7", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce8", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce9", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce10", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce11", U::kurovec, T::cele, "Prirustek", ""},
    {"PrirustekKurovce12", U::kurovec, T::cele, "Prirustek", ""},
    {"UbytekKurovce1", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce2", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce3", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce4", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce5", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce6", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce7", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce8", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce9", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce10", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce11", U::kurovec, T::cele, "Ubytek", ""},
    {"UbytekKurovce12", U::kurovec, T::cele, "Ubytek", ""},
    {"KonStavKurovce1", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce2", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce3", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce4", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce5", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce6", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce7", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce8", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce9", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce10", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce11", U::kurovec, T::cele, "KonecnyStav", ""},
    {"KonStavKurovce12", U::kurovec, T::cele, "KonecnyStav", ""},
    {"LV_C", U::majitel, T::text, "LV_C", ""},
    {"PARCIS_C", U::majitel, T::text, "PARCIS_C", ""},
    {"PARPOD_C", U::majitel, T::text, "PARPOD_C", ""},
    {"PARDIL_C", U::majitel, T::text, "PARDIL_C", ""},
    {"PARVYM_C", U::majitel, T::text, "PARVYM_C", ""},
    {"DRUH_POZ_C", U::majitel, T::text, "DRUH_POZ_C", ""},
    {"PUPFL_C", U::majitel, T::text, "PUPFL_C", ""},
    {"RodneCis_C", U::majitel, T::text, "RodneCis_C", ""},
    {"JmePrijm_C", U::majitel, T::text, "JmePrijm_C", ""},
    {"ICO_C", U::majitel, T::text, "ICO_C", ""},
    {"ObchodJm_C", U::majitel, T::text, "ObchodJm_C", ""},
    {"Zastupce_C", U::majitel, T::text, "Zastupce_C", ""},
    {"AdrObec_C", U::majitel, T::text, "AdrObec_C", ""},
    {"AdrUlice_C", U::majitel, T::text, "AdrUlice_C", ""},
    {"AdrCDomu_C", U::majitel, T::text, "AdrCDomu_C", ""},
    {"Obec_C", U::majitel, T::text, "Obec_C", ""},
    {"OSTATNI_C", U::majitel, T::text, "OSTATNI_C", ""},
    {"CISJEDN_C", U::majitel, T::text, "CISJEDN_C", ""},
    {"DATVYDANI_C", U::majitel, T::text, "DATVYDANI_C", ""},
    {"UZIVATEL_C", U::majitel, T::text, "UZIVATEL_C", ""},
    {"ZADATEL_C", U::majitel, T::text, "ZADATEL_C", ""},
    {"CISORG_C", U::majitel, T::text, "CISORG_C", ""},
    {"ODB_SPR_C", U::majitel, T::text, "ODB_SPR_C", ""},
    {"NAJDATE_C", U::majitel, T::text, "NAJDATE_C", ""},
    {"NAJPLAT_C", U::majitel, T::text, "NAJPLAT_C", ""},
    {"CJ_ROZHOD_C", U::majitel, T::text, "CJ_ROZHOD_C", ""},
    {"NAHRADA_C", U::majitel, T::text, "NAHRADA_C", ""},
    {"POZN_C", U::majitel, T::text, "POZN_C", ""},
    {"UZIV_C", U::majitel, T::text, "UZIV_C", ""},
    {"DOHODA_C", U::majitel, T::text, "DOHODA_C", ""},
    {"CjOU_C", U::majitel, T::text, "CjOU_C", ""},
    {"LES_URAD_nazev_C", U::majitel, T::text, "LES_URAD_nazev_C1", ""},
    {"JmePrijmZpln_C", U::majitel, T::text, "JmePrijmZpln_C", ""},
    {"PSCZpln_C", U::majitel, T::text, "PSCZpln_C", ""},
    {"EMailZpln_C", U::majitel, T::text, "EMailZpln_C", ""},
    {"ObecZpln_C", U::majitel, T::text, "ObecZpln_C", ""},
    {"TelefonZpln_C", U::majitel, T::text, "TelefonZpln_C", ""},
    {"UliceZpln_C", U::majitel, T::text, "UliceZpln_C", ""},
    {"CDomuZpln_C", U::majitel, T::text, "CDomuZpln_C", ""},
    {"FaxZpln_C", U::majitel, T::text, "FaxZpln_C", ""},
    {"VPred_C", U::majitel, T::text, "VPred_C", ""},
    {"DnePred_C", U::majitel, T::text, "DnePred_C", ""},
    {"PrilohyPred_C", U::majitel, T::text, "PrilohyPred_C", ""},
    {"ZastOU_C", U::majitel, T::text, "ZastOU_C", ""},
    {"PSC_txt_C", U::majitel, T::text, "PSC_txt_C", ""},
    {"TEZB_VYP_C", U::majitel, T::cele, "TEZB_VYP_C", ""},
    {"TEZB_MAX_C", U::majitel, T::cele, "TEZB_MAX_C", ""},
    {"PSC_C", U::majitel, T::cele, "PSC_C", ""},
    {"KOD_C", U::majitel, T::cele, "KOD_C", ""},
    {"DOPLKOD_C", U::majitel, T::cele, "DOPLKOD_C", ""},
    {"TEZB_VYCH_C", U::majitel, T::cele, "TEZB_VYCH_C", ""},
    {"ZAS_CEL_C", U::majitel, T::cele, "ZAS_CEL_C", ""},
    {"LesniPoz_C", U::majitel, T::desetinne, "LesniPoz_C", ""},
    {"JinePoz_C", U::majitel, T::desetinne, "JinePoz_C", ""},
};

// Finds a column by name with a linear scan of kSloupce and returns the index of the first row
// with that name. If no row matches, it returns std::size(kSloupce), one past the end. It is
// constexpr, so the calls that initialise constexpr bounds in the registration below run at
// compile time. For example, poradi("ODD") is 0 and poradi("DIL") is 3. If a column name appeared
// twice, only its first row could ever be found this way.
constexpr std::size_t poradi(std::string_view jmeno)
{
    for (std::size_t i = 0; i < std::size(kSloupce); ++i)
        if (kSloupce[i].jmeno == jmeno) return i;
    // The not-found result doubles as the end bound. A slice that ends at a missing name runs to
    // the end of the table. A slice that starts at a missing name trips the static_assert in
    // pridejSloupce, unless its end is also the table size.
    return std::size(kSloupce);
}

// Maps a column Typ to a C++ value type and two converters on PropValue. z takes the value out of
// a PropValue, and do_ stores a value and sets the slot tag. Only the four specialisations below
// are defined. A column whose Typ has none of them fails to compile once its cti or pis is
// instantiated.
template <prez::Typ> struct Hodnota;
template <> struct Hodnota<prez::Typ::cele> {
    using type = int32_t;
    // Reads the ordinal member directly. The result is meaningful only if ctiSloupec filled
    // ordinal for this integer column.
    static int32_t z(PropValue& v) { return v.ordinal; }
    static void do_(PropValue& v, int32_t x)
    {
        // The slot tag is set together with the value and marks which PropValue member carries it.
        // Integer and boolean columns share the ordinal slot.
        v.slot = ValueSlot::ordinal;
        v.ordinal = x;
    }
};
template <> struct Hodnota<prez::Typ::desetinne> {
    using type = double;
    // Reads the floating member directly, relying on ctiSloupec having put the decimal value
    // there.
    static double z(PropValue& v) { return v.floating; }
    static void do_(PropValue& v, double x)
    {
        // Decimal columns are tagged with the floating slot; the double is stored unchanged.
        v.slot = ValueSlot::floating;
        v.floating = x;
    }
};
template <> struct Hodnota<prez::Typ::text> {
    using type = std::string;
    // Moves the string out rather than copying it. z is called only from cti, on a local PropValue
    // that is discarded right after, so the moved-from string is never read again.
    static std::string z(PropValue& v) { return std::move(v.string); }
    // Copies the caller's string into the PropValue and leaves the argument untouched. pis passes
    // text by const reference, so no copy is made before this one.
    static void do_(PropValue& v, const std::string& x)
    {
        v.slot = ValueSlot::string;
        v.string = x;
    }
};
template <> struct Hodnota<prez::Typ::logicke> {
    using type = bool;
    // Any nonzero ordinal reads as true, so 1, -1 and 7 all give true, and only 0 gives false.
    static bool z(PropValue& v) { return v.ordinal != 0; }
    static void do_(PropValue& v, bool x)
    {
        // Booleans travel in the ordinal slot, like integer columns.
        v.slot = ValueSlot::ordinal;
        // Always stores exactly 1 or 0, so a value written and read back round-trips: true becomes
        // 1, and 1 reads back as true.
        v.ordinal = x ? 1 : 0;
    }
};

// Picks column I's converters from its Typ at compile time. For I = 0 (ODD, cele) this is
// Hodnota<cele> with type int32_t; for I = 3 (DIL, text) it is Hodnota<text> with type
// std::string.
template <std::size_t I> using HodnotaSloupce = Hodnota<kSloupce[I].typ>;
// The value type the getter cti<I> returns and the setter pis<I> stores for column I.
template <std::size_t I> using TypSloupce = typename HodnotaSloupce<I>::type;
// The setter's parameter type: text columns take const std::string&, and the other types take
// their value type by value. For example, pis<3> (DIL) takes const std::string&, while pis<0>
// (ODD) takes int32_t and pis<26> (POR_P, decimal) would take double.
template <std::size_t I>
using ParametrSloupce = std::conditional_t<std::is_same_v<TypSloupce<I>, std::string>, const std::string&, TypSloupce<I>>;

// The row's state is only its unit; a read may change the tree, never the row.
template <std::size_t I> TypSloupce<I> cti(const TLHCPrezCele& radek)
{
    PropValue v;
    // ctiSloupec is called on a non-const row, hence the const_cast; the getter keeps the
    // const-row signature given to the builder. Several rows share a read attribute: ODD and ODDEL
    // both read ODD, PROC_HS and ProcentoTODleObmObn both read PROC_HS, and each LHO_ column reads
    // the matching LHP_ one. Only the index passed here tells these columns apart.
    const_cast<TLHCPrezCele&>(radek).ctiSloupec(I, v);
    // Converts whatever ctiSloupec left in v into the column's C++ type, using the converter
    // chosen from the table.
    return HodnotaSloupce<I>::z(v);
}

// The setter for column I. It packs the new value into a PropValue tagged with the column's slot
// and passes it to pisSloupec with the index. For example, writing 12 to ODD_ID (index 2) sends
// slot ordinal, ordinal 12 and index 2.
template <std::size_t I> void pis(TLHCPrezCele& radek, ParametrSloupce<I> hodnota)
{
    PropValue v;
    // The slot comes from the column's table type, not from the caller's value, so a decimal
    // column always sends the floating slot.
    HodnotaSloupce<I>::do_(v, hodnota);
    // The table's written attribute can differ from the read one. PSK_XML reads PSK_XML but lists
    // PSK as written, ZAL_P_ETAZ lists ZAL_P, OLH reads OLH_98 and lists OLH_98n, and
    // KategorieVcetnePrekryvu lists NovaKategorieVcetnePrekryvu.
    radek.pisSloupec(I, v);
}

template <std::size_t I> void pridejSloupec(PropBuilder<TLHCPrezCele>& p)
{
    if constexpr (kSloupce[I].pise.empty())
        p.readOnly(kSloupce[I].jmeno, &cti<I>).stored(false);
    else
        p.prop(kSloupce[I].jmeno, &cti<I>, &pis<I>).stored(false);
}

// Expands to one pridejSloupec call per index in the pack, each offset by Od. The comma fold
// evaluates left to right, so columns are registered in table order. For Od = 5 and I = 0, 1, 2,
// it registers indices 5, 6 and 7 in that order.
template <std::size_t Od, std::size_t... I> void pridejSloupce(PropBuilder<TLHCPrezCele>& p, std::index_sequence<I...>)
{
    (pridejSloupec<Od + I>(p), ...);
}

// The columns of the table from `Od` up to, not including, `Do`.
template <std::size_t Od, std::size_t Do> void pridejSloupce(PropBuilder<TLHCPrezCele>& p)
{
    // Rejects at compile time a reversed range or one that runs past the end of the table. An
    // empty range, Od == Do, passes and registers nothing.
    static_assert(Od <= Do && Do <= std::size(kSloupce));
    // Supplies the offsets 0 through Do - Od - 1 to the overload above, which adds Od back to
    // each.
    pridejSloupce<Od>(p, std::make_index_sequence<Do - Od>{});
}

// Wraps ExistujeZVL_ST as a no-argument getter on a const row. K is fixed by the template, so each
// value of K gives a distinct function that can be registered. The const_cast is for the same
// reason as in cti.
template <int32_t K> bool existujeZvlSt(const TLHCPrezCele& radek)
{
    return const_cast<TLHCPrezCele&>(radek).ExistujeZVL_ST(K);
}

// For each K in the sequence, registers a read-only column named ExistujeZVL_ST_ followed by K +
// 1, backed by existujeZvlSt<K + 1>. K = 0 gives ExistujeZVL_ST_1, which calls ExistujeZVL_ST(1);
// the numbers start at 1, not 0. The fold registers the columns in ascending order.
template <int32_t... K> void pridejZvlSt(PropBuilder<TLHCPrezCele>& p, std::integer_sequence<int32_t, K...>)
{
    ((p.readOnly("ExistujeZVL_ST_" + std::to_string(K + 1), &existujeZvlSt<K + 1>).stored(false)), ...);
}

} // namespace

namespace prez {

std::span<const Sloupec> sloupce() { return kSloupce; }

} // namespace prez

// Registers every row property on p in published order. First come the three slices of kSloupce
// with one extra column between each pair, then computed columns, commands and checks. The slices
// meet exactly, from 0 to praceOd, praceOd to kurovecOd, and kurovecOd to the end, so each table
// row is registered once.
NBX_PROPERTIES(TLHCPrezCele, p)
{
    // Both slice bounds are derived from the table at compile time, so adding rows inside a slice
    // needs no change here. If CisloDokladu were removed or renamed, praceOd would be the table
    // size and the static_assert for the middle slice would fail the build.
    constexpr std::size_t praceOd = poradi("CisloDokladu");
    // KonStavKurovce0 is the first kurovec row, ahead of all the Prirustek and Ubytek rows. If it
    // were missing, the middle slice would run to the end of the table and OddDilPorPskEtMinus
    // would come after the majitel rows.
    constexpr std::size_t kurovecOd = poradi("KonStavKurovce0");
    // The stand tree, the unit header and its second names.
    pridejSloupce<0, praceOd>(p);
    // Registered between the first two slices, so in published order ZkrUznDr follows the last
    // hlavicka column, LHO_Z_LIC, and precedes CisloDokladu. Its value comes straight from the
    // member getter, with no table index.
    p.readOnly("ZkrUznDr", &TLHCPrezCele::GetZkrUznDr).stored(false);
    // The work record, its key, the bark-beetle months and the owner record.
    pridejSloupce<praceOd, kurovecOd>(p);
    // Sits between the last evidence column, JeMZD_EV, and KonStavKurovce0, and like ZkrUznDr it
    // is backed by a member getter rather than a table row.
    p.readOnly("OddDilPorPskEtMinus", &TLHCPrezCele::GetOddDilPorPskEtMinus).stored(false);
    // The third slice covers all the kurovec rows and then the majitel rows, to the last table
    // entry, JinePoz_C.
    pridejSloupce<kurovecOd, std::size(kSloupce)>(p);
    // Computed columns.
    p.readOnly("MAJ_NAZ1", &TLHCPrezCele::GetMAJ_NAZ1).stored(false);
    // These computed columns are read-only and bound to member getters. Since they are not in
    // kSloupce, they have no table index and do not appear in prez::sloupce().
    p.readOnly("MAJ_NAZ2", &TLHCPrezCele::GetMAJ_NAZ2).stored(false);
    p.readOnly("MAJ_NAZ3", &TLHCPrezCele::GetMAJ_NAZ3).stored(false);
    // Adds 62 read-only columns, ExistujeZVL_ST_1 through ExistujeZVL_ST_62, in that order between
    // MAJ_NAZ3 and PSK_CELEOZNACENI. Changing the count here changes how many columns exist and
    // where the next one lands in published order.
    pridejZvlSt(p, std::make_integer_sequence<int32_t, 62>{});
    p.readOnly("PSK_CELEOZNACENI", &TLHCPrezCele::GetPSK_CELEOZNACENI).stored(false);
    // The _BAR columns are separate getters from the table columns of similar names, such as
    // MAJ_KOD or ETAZ_PS. Reading MAJ_KOD_BAR goes through GetMAJ_KOD_BAR, not through ctiSloupec.
    p.readOnly("MAJ_KOD_BAR", &TLHCPrezCele::GetMAJ_KOD_BAR).stored(false);
    p.readOnly("HOSP_ZP_BAR", &TLHCPrezCele::GetHOSP_ZP_BAR).stored(false);
    p.readOnly("ETAZ_PS_BAR", &TLHCPrezCele::GetETAZ_PS_BAR).stored(false);
    p.readOnly("MZDs_BAR", &TLHCPrezCele::GetMZDs_BAR).stored(false);
    p.readOnly("ZAL_P_st_BAR", &TLHCPrezCele::GetZAL_P_st_BAR).stored(false);
    p.readOnly("AlesponJednoZAL_P_st_BAR", &TLHCPrezCele::GetAlesponJednoZAL_P_st_BAR).stored(false);
    // Four more read-only getters. They are not the table column POSKOZ_R (a poskozeni row read
    // through ctiSloupec) but have names of their own.
    p.readOnly("POSKOZ_R26", &TLHCPrezCele::GetPOSKOZ_R26).stored(false);
    p.readOnly("POSKOZ_R26ZaEtaz", &TLHCPrezCele::GetPOSKOZ_R26ZaEtaz).stored(false);
    p.readOnly("POSKOZ_R26_17ZaEtaz", &TLHCPrezCele::GetPOSKOZ_R26_17ZaEtaz).stored(false);
    p.readOnly("POSKOZ_RZaEtaz", &TLHCPrezCele::GetPOSKOZ_RZaEtaz).stored(false);
    // Commands and checks.
    p.writeOnly("DoplnEtaz_PSDlePODIL_ET", &TLHCPrezCele::SetDoplnEtaz_PSDlePODIL_ET).stored(false);
    // Each command is registered with a setter only, so it can be written, which invokes the named
    // Set member, but it offers no getter. Commands keep the order of these lines in published
    // order.
    p.writeOnly("DoplnPODIL_ETdleETAZ_PS", &TLHCPrezCele::SetDoplnPODIL_ETdleETAZ_PS).stored(false);
    p.writeOnly("DoplnOznPSKdleEtazi", &TLHCPrezCele::SetDoplnOznPSKdleEtazi).stored(false);
    p.writeOnly("DoplnEtaz_PS", &TLHCPrezCele::SetDoplnEtaz_PS).stored(false);
    p.writeOnly("DoplnEtazZPSK", &TLHCPrezCele::SetDoplnEtazZPSK).stored(false);
    p.writeOnly("DoplnSLT", &TLHCPrezCele::SetDoplnSLT).stored(false);
    // DoplnSLT1 is a second published name for the same setter as DoplnSLT, so writing either name
    // calls SetDoplnSLT.
    p.writeOnly("DoplnSLT1", &TLHCPrezCele::SetDoplnSLT).stored(false);
    p.writeOnly("DoplnTerenniSkupinu", &TLHCPrezCele::SetDoplnTerenniSkupinu).stored(false);
    p.writeOnly("M_Z_ZASOBYVypln4", &TLHCPrezCele::SetM_Z_ZASOBYVypln4).stored(false);
    p.writeOnly("HOSP_TVnaV", &TLHCPrezCele::SetHOSP_TVnaV).stored(false);
    p.writeOnly("DoplnRok_zjisteni_zasoby", &TLHCPrezCele::SetDoplnRok_zjisteni_zasoby).stored(false);
    p.writeOnly("DoplnMZD", &TLHCPrezCele::SetDoplnMZD).stored(false);
    p.writeOnly("NastavVedleDoEtaze", &TLHCPrezCele::SetNastavVedleDoEtaze).stored(false);
    p.writeOnly("DoplnKategorii", &TLHCPrezCele::SetDoplnKategorii).stored(false);
    p.writeOnly("DoplnZvlSt", &TLHCPrezCele::SetDoplnZvlSt).stored(false);
    p.writeOnly("DoplnOchrPrirDleKategPor_PSK", &TLHCPrezCele::SetDoplnOchrPrirDleKategPor_PSK).stored(false);
    p.writeOnly("DoplnOchrPrirDleKategPor_BZL", &TLHCPrezCele::SetDoplnOchrPrirDleKategPor_BZL).stored(false);
    p.writeOnly("DoplnOchrPrirDleKategPor_JP", &TLHCPrezCele::SetDoplnOchrPrirDleKategPor_JP).stored(false);
    p.writeOnly("DoplnOchrPrirDleKategPor_OST", &TLHCPrezCele::SetDoplnOchrPrirDleKategPor_OST).stored(false);
    p.writeOnly("DoplnOchrPrirDleKategPor_DoPorostu", &TLHCPrezCele::SetDoplnOchrPrirDleKategPor_DoPorostu).stored(false);
    // Four setters, one per suffix: PSK, BZL, JP and OST. The DleKategPor_ family above has the
    // same four suffixes plus a fifth, DoPorostu.
    p.writeOnly("DoplnPoznamkuDleKategPor_PSK", &TLHCPrezCele::SetDoplnPoznamkuDleKategPor_PSK).stored(false);
    p.writeOnly("DoplnPoznamkuDleKategPor_BZL", &TLHCPrezCele::SetDoplnPoznamkuDleKategPor_BZL).stored(false);
    p.writeOnly("DoplnPoznamkuDleKategPor_JP", &TLHCPrezCele::SetDoplnPoznamkuDleKategPor_JP).stored(false);
    p.writeOnly("DoplnPoznamkuDleKategPor_OST", &TLHCPrezCele::SetDoplnPoznamkuDleKategPor_OST).stored(false);
    p.writeOnly("PrvniMistoPSKDleDubrinDoPozn", &TLHCPrezCele::SetPrvniMistoPSKDleDubrinDoPozn).stored(false);
    // The Uprav commands are registered one per field name, each bound to its own Set member; none
    // of them has a getter.
    p.writeOnly("UpravDIL", &TLHCPrezCele::SetUpravDIL).stored(false);
    p.writeOnly("UpravPOR", &TLHCPrezCele::SetUpravPOR).stored(false);
    p.writeOnly("UpravDAN", &TLHCPrezCele::SetUpravDAN).stored(false);
    p.writeOnly("UpravPSK", &TLHCPrezCele::SetUpravPSK).stored(false);
    p.writeOnly("UpravETAZ", &TLHCPrezCele::SetUpravETAZ).stored(false);
    p.writeOnly("UpravLT", &TLHCPrezCele::SetUpravLT).stored(false);
    p.writeOnly("UpravDR_ZKR", &TLHCPrezCele::SetUpravDR_ZKR).stored(false);
    p.writeOnly("UpravGEN_KLAS", &TLHCPrezCele::SetUpravGEN_KLAS).stored(false);
    p.writeOnly("UpravZAL_DR", &TLHCPrezCele::SetUpravZAL_DR).stored(false);
    p.writeOnly("UpravPlochyZalesneni", &TLHCPrezCele::SetUpravPlochyZalesneni).stored(false);
    p.writeOnly("UpravProcentaZalesneni", &TLHCPrezCele::SetUpravProcentaZalesneni).stored(false);
    // DuplicitaDIL and DuplicitaPOR are write-only like the other commands, with no readable
    // result column here.
    p.writeOnly("DuplicitaDIL", &TLHCPrezCele::SetDuplicitaDIL).stored(false);
    p.writeOnly("DuplicitaPOR", &TLHCPrezCele::SetDuplicitaPOR).stored(false);
    // The Pridej, Zeptej and Zrus commands that follow are also write-only setters, each taking
    // whatever single argument its Set member declares.
    p.writeOnly("PridejZalesneni", &TLHCPrezCele::SetPridejZalesneni).stored(false);
    p.writeOnly("PridejZalesneniPL", &TLHCPrezCele::SetPridejZalesneniPL).stored(false);
    p.writeOnly("PridejPoskozeni", &TLHCPrezCele::SetPridejPoskozeni).stored(false);
    p.writeOnly("PridejDrevinu", &TLHCPrezCele::SetPridejDrevinu).stored(false);
    p.writeOnly("ZeptejSeAPridejDrevinu", &TLHCPrezCele::SetZeptejSeAPridejDrevinu).stored(false);
    p.writeOnly("ZeptejZrusZasahy", &TLHCPrezCele::SetZeptejZrusZasahy).stored(false);
    p.writeOnly("ZrusZalesneni", &TLHCPrezCele::SetZrusZalesneni).stored(false);
    p.writeOnly("SmazPoskozeni0", &TLHCPrezCele::SetSmazPoskozeni0).stored(false);
    // These Nastav commands come in pairs, such as Provadet and NeProvadet, each with its own
    // setter. The matching getters ProvadetDrevinaExit and ZobrazovatPoskozeni are registered much
    // further down as read-only columns.
    p.writeOnly("NastavNaDalsiDrevinu", &TLHCPrezCele::SetNastavNaDalsiDrevinu).stored(false);
    p.writeOnly("NastavNaPrvniDrevinu", &TLHCPrezCele::SetNastavNaPrvniDrevinu).stored(false);
    p.writeOnly("NastavProvadetExitDreviny", &TLHCPrezCele::SetNastavProvadetExitDreviny).stored(false);
    p.writeOnly("NastavNeProvadetExitDreviny", &TLHCPrezCele::SetNastavNeProvadetExitDreviny).stored(false);
    p.writeOnly("NastavZobrazovatPoskozeni", &TLHCPrezCele::SetNastavZobrazovatPoskozeni).stored(false);
    p.writeOnly("NastavNeZobrazovatPoskozeni", &TLHCPrezCele::SetNastavNeZobrazovatPoskozeni).stored(false);
    p.writeOnly("NastavNabizetZast100", &TLHCPrezCele::SetNastavNabizetZast100).stored(false);
    p.writeOnly("NastavNezobrazovatNMD_DTO", &TLHCPrezCele::SetNastavNezobrazovatNMD_DTO).stored(false);
    p.writeOnly("ZpusobVyplneniPovinnehoMZD", &TLHCPrezCele::SetZpusobVyplneniPovinnehoMZD).stored(false);
    p.writeOnly("ObnovObrazovku", &TLHCPrezCele::SetObnovObrazovku).stored(false);
    // The OzviSe commands are write-only too, and run through to OzviSeNaStejnouDR_ZKR, where the
    // read-only checks begin.
    p.writeOnly("OzviSeNaCiselnik", &TLHCPrezCele::SetOzviSeNaCiselnik).stored(false);
    p.writeOnly("OzviSeNaOznSkupiny", &TLHCPrezCele::SetOzviSeNaOznSkupiny).stored(false);
    p.writeOnly("OzviSeNaOznEtaze", &TLHCPrezCele::SetOzviSeNaOznEtaze).stored(false);
    p.writeOnly("OzviSeNaLT", &TLHCPrezCele::SetOzviSeNaLT).stored(false);
    p.writeOnly("OzviSeHolinaAVek0", &TLHCPrezCele::SetOzviSeHolinaAVek0).stored(false);
    p.writeOnly("OzviSeZakmAVek0", &TLHCPrezCele::SetOzviSeZakmAVek0).stored(false);
    p.writeOnly("OzviSeZakmVetsi", &TLHCPrezCele::SetOzviSeZakmVetsi).stored(false);
    p.writeOnly("OzviSeNaDR_ZKR", &TLHCPrezCele::SetOzviSeNaDR_ZKR).stored(false);
    p.writeOnly("OzviSeNaZnovuDR_ZKR", &TLHCPrezCele::SetOzviSeNaZnovuDR_ZKR).stored(false);
    p.writeOnly("OzviSeNaProcentaZalesneni", &TLHCPrezCele::SetOzviSeNaProcentaZalesneni).stored(false);
    p.writeOnly("OzviSeNaBON_AvPoradku", &TLHCPrezCele::SetOzviSeNaBON_AvPoradku).stored(false);
    p.writeOnly("OzviSeNaStihlKoef", &TLHCPrezCele::SetOzviSeNaStihlKoef).stored(false);
    p.writeOnly("OzviSeNaVyskaAVek", &TLHCPrezCele::SetOzviSeNaVyskaAVek).stored(false);
    p.writeOnly("OzviSeNaKonfliktBarev", &TLHCPrezCele::SetOzviSeNaKonfliktBarev).stored(false);
    p.writeOnly("OzviSeEtazVyplnena", &TLHCPrezCele::SetOzviSeEtazVyplnena).stored(false);
    p.writeOnly("OzviSeMZDNesmiByt", &TLHCPrezCele::SetOzviSeMZDNesmiByt).stored(false);
    p.writeOnly("OzviSeNaMZDzeZales", &TLHCPrezCele::SetOzviSeNaMZDzeZales).stored(false);
    p.writeOnly("OzviSeNaStejnouDR_ZKR", &TLHCPrezCele::SetOzviSeNaStejnouDR_ZKR).stored(false);
    // From here on come read-only check columns, each bound to its Get member with no setter. They
    // are published in the order of these lines, after all the commands above.
    p.readOnly("CisMAJ_KODvPoradku", &TLHCPrezCele::GetCisMAJ_KODvPoradku).stored(false);
    p.readOnly("CisMAJ_DRUHvPoradku", &TLHCPrezCele::GetCisMAJ_DRUHvPoradku).stored(false);
    p.readOnly("CisPAS_OHRvPoradku", &TLHCPrezCele::GetCisPAS_OHRvPoradku).stored(false);
    p.readOnly("CisOLHvPoradku", &TLHCPrezCele::GetCisOLHvPoradku).stored(false);
    p.readOnly("CisLES_OBLvPoradku", &TLHCPrezCele::GetCisLES_OBLvPoradku).stored(false);
    p.readOnly("CisSDR_PORvPoradku", &TLHCPrezCele::GetCisSDR_PORvPoradku).stored(false);
    p.readOnly("CisDRUH_POZvPoradku", &TLHCPrezCele::GetCisDRUH_POZvPoradku).stored(false);
    p.readOnly("CisORG_UROVEN1vPoradku", &TLHCPrezCele::GetCisORG_UROVEN1vPoradku).stored(false);
    p.readOnly("CisORG_UROVEN2vPoradku", &TLHCPrezCele::GetCisORG_UROVEN2vPoradku).stored(false);
    p.readOnly("CisLES_URADvPoradku", &TLHCPrezCele::GetCisLES_URADvPoradku).stored(false);
    p.readOnly("CisKU_KODvPoradku", &TLHCPrezCele::GetCisKU_KODvPoradku).stored(false);
    p.readOnly("CisKVAL_PvPoradku", &TLHCPrezCele::GetCisKVAL_PvPoradku).stored(false);
    p.readOnly("CisTER_TYPvPoradku", &TLHCPrezCele::GetCisTER_TYPvPoradku).stored(false);
    p.readOnly("CisPLT_PSKvPoradku", &TLHCPrezCele::GetCisPLT_PSKvPoradku).stored(false);
    p.readOnly("CisHOSP_ZPvPoradku", &TLHCPrezCele::GetCisHOSP_ZPvPoradku).stored(false);
    p.readOnly("CisDANvPoradku", &TLHCPrezCele::GetCisDANvPoradku).stored(false);
    p.readOnly("CisPOT_VLASTvPoradku", &TLHCPrezCele::GetCisPOT_VLASTvPoradku).stored(false);
    p.readOnly("CisPLT_BZLvPoradku", &TLHCPrezCele::GetCisPLT_BZLvPoradku).stored(false);
    p.readOnly("CisHSvPoradku", &TLHCPrezCele::GetCisHSvPoradku).stored(false);
    p.readOnly("CisM_Z_ZASOBYvPoradku", &TLHCPrezCele::GetCisM_Z_ZASOBYvPoradku).stored(false);
    p.readOnly("CisPRO_NALvPoradku", &TLHCPrezCele::GetCisPRO_NALvPoradku).stored(false);
    p.readOnly("CisTV_NALvPoradku", &TLHCPrezCele::GetCisTV_NALvPoradku).stored(false);
    p.readOnly("CisTO_NALvPoradku", &TLHCPrezCele::GetCisTO_NALvPoradku).stored(false);
    p.readOnly("CisZAL_DRUHvPoradku", &TLHCPrezCele::GetCisZAL_DRUHvPoradku).stored(false);
    p.readOnly("CisTO_ZPUSOBvPoradku", &TLHCPrezCele::GetCisTO_ZPUSOBvPoradku).stored(false);
    p.readOnly("CisTO_DUVOD_nazevvPoradku", &TLHCPrezCele::GetCisTO_DUVOD_nazevvPoradku).stored(false);
    p.readOnly("CisHOSP_TVvPoradku", &TLHCPrezCele::GetCisHOSP_TVvPoradku).stored(false);
    p.readOnly("CisIMISEvPoradku", &TLHCPrezCele::GetCisIMISEvPoradku).stored(false);
    p.readOnly("CisZVL_STATUTvPoradku", &TLHCPrezCele::GetCisZVL_STATUTvPoradku).stored(false);
    p.readOnly("CisPOSKOZ_DvPoradku", &TLHCPrezCele::GetCisPOSKOZ_DvPoradku).stored(false);
    p.readOnly("CisBZL_DRUHvPoradku", &TLHCPrezCele::GetCisBZL_DRUHvPoradku).stored(false);
    p.readOnly("CisJP_DRUHvPoradku", &TLHCPrezCele::GetCisJP_DRUHvPoradku).stored(false);
    p.readOnly("CisOP_DRUHvPoradku", &TLHCPrezCele::GetCisOP_DRUHvPoradku).stored(false);
    // These checks drop the Cis prefix but are registered the same way, as read-only, unstored
    // getters.
    p.readOnly("OznSkupinyvPoradku", &TLHCPrezCele::GetOznSkupinyvPoradku).stored(false);
    p.readOnly("OznEtazevPoradku", &TLHCPrezCele::GetOznEtazevPoradku).stored(false);
    p.readOnly("LTvPoradku", &TLHCPrezCele::GetLTvPoradku).stored(false);
    p.readOnly("HolinaAVek0vPoradku", &TLHCPrezCele::GetHolinaAVek0vPoradku).stored(false);
    p.readOnly("Vek0aZakmvPoradku", &TLHCPrezCele::GetVek0aZakmvPoradku).stored(false);
    p.readOnly("BON_AvPoradku", &TLHCPrezCele::GetBON_AvPoradku).stored(false);
    p.readOnly("DR_ZKRvPoradku", &TLHCPrezCele::GetDR_ZKRvPoradku).stored(false);
    p.readOnly("ZAL_DRvPoradku", &TLHCPrezCele::GetZAL_DRvPoradku).stored(false);
    p.readOnly("VyskaAVekVPoradku", &TLHCPrezCele::GetVyskaAVekVPoradku).stored(false);
    // More read-only getters. They are separate from the table columns MusiBytMZD and
    // JeIndex_vxyz, which are read through ctiSloupec.
    p.readOnly("MusiBytMZDi", &TLHCPrezCele::GetMusiBytMZDi).stored(false);
    p.readOnly("MusiBytDTOi", &TLHCPrezCele::GetMusiBytDTOi).stored(false);
    p.readOnly("JeToHolina", &TLHCPrezCele::GetJeToHolina).stored(false);
    p.readOnly("Vyberny_LES", &TLHCPrezCele::GetVyberny_LES).stored(false);
    p.readOnly("PosledniDrevina", &TLHCPrezCele::GetPosledniDrevina).stored(false);
    // The _BAR getters for drevina values are registered here, apart from the stand-level _BAR
    // columns registered earlier among the computed columns.
    p.readOnly("ZAST_BAR", &TLHCPrezCele::GetZAST_BAR).stored(false);
    p.readOnly("DR_ZAS_HA_BAR", &TLHCPrezCele::GetDR_ZAS_HA_BAR).stored(false);
    p.readOnly("DR_ZAS_CEL_BAR", &TLHCPrezCele::GetDR_ZAS_CEL_BAR).stored(false);
    p.readOnly("POCET_KMENU_BAR", &TLHCPrezCele::GetPOCET_KMENU_BAR).stored(false);
    p.readOnly("VYCETNI_ZAKLADNA_BAR", &TLHCPrezCele::GetVYCETNI_ZAKLADNA_BAR).stored(false);
    p.readOnly("BON_A_BAR", &TLHCPrezCele::GetBON_A_BAR).stored(false);
    p.readOnly("SediBarvaZasob_a_M_Z_ZASOBY", &TLHCPrezCele::GetSediBarvaZasob_a_M_Z_ZASOBY).stored(false);
    p.readOnly("PredchZadZasob", &TLHCPrezCele::GetPredchZadZasob).stored(false);
    p.readOnly("StihlKoef", &TLHCPrezCele::GetStihlKoef).stored(false);
    // These two getters read back what the Nastav commands above set through separate setters.
    // Reader and writer are registered under different names.
    p.readOnly("ProvadetDrevinaExit", &TLHCPrezCele::GetProvadetDrevinaExit).stored(false);
    p.readOnly("ZobrazovatPoskozeni", &TLHCPrezCele::GetZobrazovatPoskozeni).stored(false);
    // Write-only calculation commands now interleave with a few read-only checks. Published order
    // follows these lines exactly, so inserting a registration shifts every later column.
    p.writeOnly("VypoctiZasoby", &TLHCPrezCele::SetVypoctiZasoby).stored(false);
    p.writeOnly("Zasoba_z_TL_ST", &TLHCPrezCele::SetZasoba_z_TL_ST).stored(false);
    p.writeOnly("VypoctiVsechnyZasobyvEtazi", &TLHCPrezCele::SetVypoctiVsechnyZasobyvEtazi).stored(false);
    p.writeOnly("VypoctiZastoupeni", &TLHCPrezCele::SetVypoctiZastoupeni).stored(false);
    // A read-only getter placed among the calculation commands. It has no setter, unlike its
    // neighbours.
    p.readOnly("KonfliktBarevVZasobach", &TLHCPrezCele::GetKonfliktBarevVZasobach).stored(false);
    // VypoctiBonA and its two Zeptej variants are separate setters, each its own write-only
    // column.
    p.writeOnly("VypoctiBonA", &TLHCPrezCele::SetVypoctiBonA).stored(false);
    p.writeOnly("ZeptejSeAVypoctiBonA", &TLHCPrezCele::SetZeptejSeAVypoctiBonA).stored(false);
    p.writeOnly("ZeptejSeAVypoctiVsechnyBonAvEtazi", &TLHCPrezCele::SetZeptejSeAVypoctiVsechnyBonAvEtazi).stored(false);
    // More write-only Vypocti and Dopocti commands, each bound one-to-one to its Set member.
    p.writeOnly("VypoctiParcialniPlochy", &TLHCPrezCele::SetVypoctiParcialniPlochy).stored(false);
    p.writeOnly("VypoctiZakmeneni", &TLHCPrezCele::SetVypoctiZakmeneni).stored(false);
    p.writeOnly("DopoctiTV", &TLHCPrezCele::SetDopoctiTV).stored(false);
    p.writeOnly("DopoctiDRTV_Proc", &TLHCPrezCele::SetDopoctiDRTV_Proc).stored(false);
    p.writeOnly("DopoctiTVHa_Proc", &TLHCPrezCele::SetDopoctiTVHa_Proc).stored(false);
    p.writeOnly("DopoctiPoDR_ZAS_CEL", &TLHCPrezCele::SetDopoctiPoDR_ZAS_CEL).stored(false);
    p.writeOnly("DopoctiPoDR_ZAS_HA", &TLHCPrezCele::SetDopoctiPoDR_ZAS_HA).stored(false);
    p.writeOnly("DopoctiPoPOCET_KMENU", &TLHCPrezCele::SetDopoctiPoPOCET_KMENU).stored(false);
    p.writeOnly("DopoctiPoVYCETNI_ZAKLADNA", &TLHCPrezCele::SetDopoctiPoVYCETNI_ZAKLADNA).stored(false);
    // SpoctiZAL_P is a command and is distinct from the table column ZAL_P_ETAZ, whose written
    // attribute is ZAL_P, and from the read-only zalesneni column ZAL_P.
    p.writeOnly("SpoctiZAL_P", &TLHCPrezCele::SetSpoctiZAL_P).stored(false);
    p.writeOnly("DopoctiZAL_DR_P", &TLHCPrezCele::SetDopoctiZAL_DR_P).stored(false);
    p.writeOnly("NavrhniZalesneni", &TLHCPrezCele::SetNavrhniZalesneni).stored(false);
    p.writeOnly("SpoctiPLT_PSK", &TLHCPrezCele::SetSpoctiPLT_PSK).stored(false);
    p.writeOnly("SpoctiPLT_BZL", &TLHCPrezCele::SetSpoctiPLT_BZL).stored(false);
    p.writeOnly("SpoctiCIL_HS_PSK", &TLHCPrezCele::SetSpoctiCIL_HS_PSK).stored(false);
    p.writeOnly("VypoctiObmytiObnDobu", &TLHCPrezCele::SetVypoctiObmytiObnDobu).stored(false);
    p.writeOnly("VypoctiHOSP_ZP", &TLHCPrezCele::SetVypoctiHOSP_ZP).stored(false);
    // The Navrhni commands that follow are all write-only. Several share a stem but differ by
    // suffix, and each has its own setter.
    p.writeOnly("NavrhniTO", &TLHCPrezCele::SetNavrhniTO).stored(false);
    p.writeOnly("vypoctiDR_TOPoTBH", &TLHCPrezCele::SetvypoctiDR_TOPoTBH).stored(false);
    p.writeOnly("NavrhniPror", &TLHCPrezCele::SetNavrhniPror).stored(false);
    p.writeOnly("NavrhniTVJenPlochu", &TLHCPrezCele::SetNavrhniTVJenPlochu).stored(false);
    p.writeOnly("NavrhniTVDleVyhl", &TLHCPrezCele::SetNavrhniTVDleVyhl).stored(false);
    p.writeOnly("NavrhniTVDleVyhlPuv", &TLHCPrezCele::SetNavrhniTVDleVyhlPuv).stored(false);
    p.writeOnly("NavrhniTVPuv", &TLHCPrezCele::SetNavrhniTVPuv).stored(false);
    p.writeOnly("NavrhniJenKubikyTVTabul", &TLHCPrezCele::SetNavrhniJenKubikyTVTabul).stored(false);
    p.writeOnly("NavrhniJenKubikyTVTabulVyhledy", &TLHCPrezCele::SetNavrhniJenKubikyTVTabulVyhledy).stored(false);
    p.writeOnly("NavrhniKubikyTVTabulVynechModre", &TLHCPrezCele::SetNavrhniKubikyTVTabulVynechModre).stored(false);
    p.writeOnly("NavrhniZasahDleRUR", &TLHCPrezCele::SetNavrhniZasahDleRUR).stored(false);
    // The last registration, so VypoctiHospSoub is the final column in the published order of the
    // row.
    p.writeOnly("VypoctiHospSoub", &TLHCPrezCele::SetVypoctiHospSoub).stored(false);
}

} // namespace lhp
