// Attributes whose behaviour belongs to later work: a getter answers the stored field or the kind's default, a
// setter stores the field or nothing. forest/tests/pending_bodies.txt lists them.
#include "forest/LesniPrvky.h"

namespace lhp {

int32_t TLesniPrvek::GetTezbyCelkem() { return 0; }
int32_t TLesniPrvek::GetTezbyVychovne() { return 0; }
int32_t TLesniPrvek::GetZasobaCelkem() { return 0; }
int32_t TLesniPrvek::GetHektarovaZasobaCelkem() { return 0; }
int32_t TLesniPrvek::GetSouseCelkem() { return 0; }
std::string TLesniPrvek::GetCisla_Tel() { return {}; }
int32_t TLesniPrvek::GetPOCET_KMENUCelkem() { return 0; }
int32_t TLesniPrvek::GetVYCETNI_ZAKLADNACelkem() { return 0; }
int32_t TLesniPrvek::GetTVybCelkem() { return 0; }
int32_t TLesniPrvek::GetTL8_16Celkem() { return 0; }
int32_t TLesniPrvek::GetTL16_24Celkem() { return 0; }
int32_t TLesniPrvek::GetTL24_36Celkem() { return 0; }
int32_t TLesniPrvek::GetTL36_52Celkem() { return 0; }
int32_t TLesniPrvek::GetTL52_72Celkem() { return 0; }
int32_t TLesniPrvek::GetTL72_plusCelkem() { return 0; }
double TLesniSlozenyPrvek::GetPlochaPUPFL() { return 0.0; }
double TLesniSlozenyPrvek::GetVymeraPUPFL() { return 0.0; }
int32_t TLHC::GetLHC_KOD_XML() { return 0; }
void TLHC::SetLHC_KOD_XML(int32_t value) { (void)value; }
int32_t TLHC::GetETAT_TO_XML() { return 0; }
void TLHC::SetETAT_TO_XML(int32_t value) { (void)value; }
int32_t TLHC::GetETAT_TV_XML() { return 0; }
void TLHC::SetETAT_TV_XML(int32_t value) { (void)value; }
std::string TLHC::GetMVYCH_DO40_XML() { return {}; }
void TLHC::SetMVYCH_DO40_XML(const std::string& value) { (void)value; }
std::string TLHC::GetVYCH_DO40_XML() { return {}; }
void TLHC::SetVYCH_DO40_XML(const std::string& value) { (void)value; }
std::string TLHC::GetUHUL_KOD() { return {}; }
void TLHC::SetUHUL_KOD(const std::string& value) { (void)value; }
int32_t TPorost::GetPocetKatastruZeSkupin() { return 0; }
double TPorost::GetPOR_V() { return 0.0; }
double TPorost::GetPOR_P() { return 0.0; }
std::string TPorost::GetMAJ_NAZ() { return {}; }
std::string TPorost::GetMAJ_NAZ_xml() { return {}; }
void TPorost::SetMAJ_NAZ_xml(const std::string& value) { (void)value; }
std::string TPorost::GetMAJ_DR_NAZ() { return {}; }
std::string TPorost::GetOLH_98() { return {}; }
void TPorost::SetOLH_98(const std::string& value) { (void)value; }
std::string TPorost::GetZVL_STATUT_nazev() { return {}; }
std::string TPorost::GetPAS_OHR_nazev() { return {}; }
std::string TPorost::GetSDR_POR_nazev() { return {}; }
std::string TPorost::GetOlH_DleTb_Majetky() { return {}; }
std::string TPorost::GetKategorieVcetnePrekryvu_zTabulkyPorostu() { return {}; }
std::string TPorost::GetZvlStVcetnePrekryvu_zTabulkyPorostu() { return {}; }
std::string TPorost::GetTexty_Z_KategPor() { return {}; }
std::string TPorost::GetZVL_STATUT() { return {}; }
void TPorost::SetZVL_STATUT(const std::string& value) { (void)value; }
std::string TPorost::GetZVL_STATUT_XML() { return {}; }
void TPorost::SetZVL_STATUT_XML(const std::string& value) { (void)value; }
std::string TPorost::GetZVL_STATUTLom() { return {}; }
std::string TPorost::GetZVL_STATUTMezery() { return {}; }
std::string TPorost::GetZVL_STATUT2() { return {}; }
void TPorost::SetZVL_STATUT2(const std::string& value) { (void)value; }
std::string TPorost::GetZVL_STATUT3() { return {}; }
void TPorost::SetZVL_STATUT3(const std::string& value) { (void)value; }
std::string TPorost::GetVLASTNIK() { return {}; }
void TPorost::SetVLASTNIK(const std::string& value) { (void)value; }
int32_t TPorost::GetCHKO_Z_POR() { return 0; }
void TPorost::SetCHKO_Z_POR(int32_t value) { (void)value; }
std::string TPorost::GetOLH_LIC() { return {}; }
std::string TPorost::GetOLH_PRAV_TIT() { return {}; }
std::string TPorost::GetOLH_ID() { return {}; }
std::string TPorost::GetOLH_XML() { return {}; }
void TPorost::SetOLH_XML(const std::string& value) { (void)value; }
std::string TPorost::GetORG_UROVEN1_nazev() { return {}; }
std::string TPorost::GetORG_UROVEN2_nazev() { return {}; }
std::string TPorost::GetORG_UROVEN3_nazev() { return {}; }
std::string TPorost::GetOLH_nazev() { return {}; }
std::string TPorost::GetDRUH_POZ_nazev() { return {}; }
std::string TPorost::GetLES_OBL_nazev() { return {}; }
std::string TPorost::GetLES_PODOBL_nazev() { return {}; }
std::string TPorost::GetPOR_TEXT_1Radek() { return {}; }
std::string TPorost::GetPOR_TEXT_Vse() { return {}; }
void TPorost::SetPOR_TEXT_Vse(const std::string& value) { (void)value; }
std::string TPorost::GetPOR_TEXT_Xml() { return {}; }
void TPorost::SetPOR_TEXT_Xml(const std::string& value) { (void)value; }
std::string TPorost::GetPOR_TEXT_Vse_BezZavin() { return {}; }
std::string TPorost::GetHlavniKATEGORIE() { return {}; }
std::string TPorost::GetHlavniZVL_STATUT() { return {}; }
std::string TPorost::GetCisHlKATEG() { return {}; }
std::string TPorost::GetORG_UROVEN1() { return {}; }
void TPorost::SetORG_UROVEN1(const std::string& value) { (void)value; }
std::string TPorost::GetORG_UROVEN2() { return {}; }
void TPorost::SetORG_UROVEN2(const std::string& value) { (void)value; }
std::string TPorost::GetORG_UROVEN3() { return {}; }
void TPorost::SetORG_UROVEN3(const std::string& value) { (void)value; }
std::string TPorost::GetORG_UROVEN() { return {}; }
void TPorost::SetORG_UROVEN(const std::string& value) { (void)value; }
int32_t TPorost::GetPocetSkupinBezlaJPaOst() { return 0; }
int32_t TPorost::GetNejvyssiPocetzBzlJPOst() { return 0; }
std::string TPorost::GetPAS_OHR() { return FPAS_OHR; }
void TPorost::SetPAS_OHR(const std::string& value) { FPAS_OHR = value; }
std::string TPorost::GetPAS_OHR_XML() { return {}; }
void TPorost::SetPAS_OHR_XML(const std::string& value) { (void)value; }
std::string TPorost::GetLES_OBL() { return FLES_OBL; }
void TPorost::SetLES_OBL(const std::string& value) { FLES_OBL = value; }
std::string TPorost::GetLES_PODOBL() { return FLES_PODOBL; }
void TPorost::SetLES_PODOBL(const std::string& value) { FLES_PODOBL = value; }
std::string TPorost::GetLES_PODOBL_XML() { return {}; }
void TPorost::SetLES_PODOBL_XML(const std::string& value) { (void)value; }
std::string TPorost::GetLES_OBL_XML() { return {}; }
void TPorost::SetLES_OBL_XML(const std::string& value) { (void)value; }
void TPorost::SetZVL_ST_Pridej(const std::string& value) { (void)value; }
void TPorost::SetKU_KODpor(const std::string& value) { (void)value; }
void TPorost::SetCIS_TELpor(const std::string& value) { (void)value; }
void TPorost::SetPRIDPOZN(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetKRAJ() { return {}; }
std::string TLesniPlosnyPrvek::GetNazevKatastru() { return {}; }
std::string TLesniPlosnyPrvek::GetLES_URAD_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetLES_URAD_NazevBezCisla() { return {}; }
std::string TLesniPlosnyPrvek::GetKU_NAZ() { return {}; }
int32_t TLesniPlosnyPrvek::GetLES_URAD() { return 0; }
void TLesniPlosnyPrvek::SetLES_URAD(int32_t value) { (void)value; }
int32_t TLesniPlosnyPrvek::GetKU_KOD() { return FKU_KOD; }
void TLesniPlosnyPrvek::SetKU_KOD(int32_t value) { FKU_KOD = value; }
std::string TLesniPlosnyPrvek::GetKU_KOD_xml() { return {}; }
void TLesniPlosnyPrvek::SetKU_KOD_xml(const std::string& value) { (void)value; }
int32_t TLesniPlosnyPrvek::GetORP() { return 0; }
void TLesniPlosnyPrvek::SetORP(int32_t value) { (void)value; }
std::string TLesniPlosnyPrvek::GetSCHU_KOD_XML() { return {}; }
void TLesniPlosnyPrvek::SetSCHU_KOD_XML(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetCISLO_TEL_XML() { return {}; }
void TLesniPlosnyPrvek::SetCISLO_TEL_XML(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetCISLO_TEL_Lom() { return {}; }
void TLesniPlosnyPrvek::SetCISLO_TEL_Lom(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetEVL_KOD() { return {}; }
void TLesniPlosnyPrvek::SetEVL_KOD(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetEVL_KOD_XML() { return {}; }
void TLesniPlosnyPrvek::SetEVL_KOD_XML(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetEVL_KODLom() { return {}; }
void TLesniPlosnyPrvek::SetEVL_KODLom(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetNPP_KOD() { return {}; }
void TLesniPlosnyPrvek::SetNPP_KOD(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetNPP_KOD_XML() { return {}; }
void TLesniPlosnyPrvek::SetNPP_KOD_XML(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetNPP_KODLom() { return {}; }
void TLesniPlosnyPrvek::SetNPP_KODLom(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetNPR_KOD() { return {}; }
void TLesniPlosnyPrvek::SetNPR_KOD(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetNPR_KOD_XML() { return {}; }
void TLesniPlosnyPrvek::SetNPR_KOD_XML(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetNPR_KODLom() { return {}; }
void TLesniPlosnyPrvek::SetNPR_KODLom(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetOCHR_PRIR() { return {}; }
void TLesniPlosnyPrvek::SetOCHR_PRIR(const std::string& value) { (void)value; }
std::string TLesniPlosnyPrvek::GetOCHR_PRIR_vlorina() { return {}; }
std::string TLesniPlosnyPrvek::GetOCHR_PRIR_Nazvy() { return {}; }
int32_t TLesniPlosnyPrvek::GetOCHR_PRIR_pocet_RadkuProTisk() { return 0; }
std::string TLesniPlosnyPrvek::GetPR_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetPP_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetPO_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetNP_Z_KOD_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetNP_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetCHKO_Z_KOD_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetCHKO_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetSCHU_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetEVL_NazevMN_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetNPP_NazevMN_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetNPR_NazevMN_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetChybaVOchrPrir() { return {}; }
std::string TLesniPlosnyPrvek::GetSLT() { return FSLT; }
void TLesniPlosnyPrvek::SetSLT(const std::string& value) { FSLT = value; }
std::string TLesniPlosnyPrvek::GetPLT_XML() { return {}; }
int32_t TLesniPlosnyPrvek::GetLVS_XML() { return 0; }
std::string TLesniPlosnyPrvek::GetKVAL_P_nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetPLT_nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetPR_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetPP_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetPO_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetNP_Z_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetNP_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetCHKO_Z_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetCHKO_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetSCHU_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetLVS_Nazev() { return {}; }
void TLesniPlosnyPrvek::SetPridejCislo_TEL(const std::string& value) { (void)value; }
void TLesniPlosnyPrvek::SetLES_URAD_Z_KU_KOD(int32_t value) { (void)value; }
void TLesniPlosnyPrvek::SetNactiORPzKU(int32_t value) { (void)value; }
void TLesniPlosnyPrvek::SetNactiORPzKU6(int32_t value) { (void)value; }
void TPorostniSkupina::SetPSK_P_PIM(double value) { (void)value; }
std::string TPorostniSkupina::GetPSK_P_XML() { return {}; }
void TPorostniSkupina::SetPSK_P_XML(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetPSK_P0_XML() { return {}; }
void TPorostniSkupina::SetPSK_P0_XML(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetPSK_V_XML() { return {}; }
void TPorostniSkupina::SetPSK_V_XML(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetPSK_XML() { return {}; }
std::string TPorostniSkupina::GetOzn() { return {}; }
int32_t TPorostniSkupina::GetPocetRadkuProPlanPece() { return 0; }
std::string TPorostniSkupina::GetPocetCastiSlovne() { return {}; }
void TPorostniSkupina::SetPocetCastiSlovne(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetSLT() { return {}; }
void TPorostniSkupina::SetSLT(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetSTAN_RADA() { return {}; }
std::string TPorostniSkupina::GetTER_TYP_Nazev() { return {}; }
std::string TPorostniSkupina::GetHOSP_ZP_Nazev() { return {}; }
std::string TPorostniSkupina::GetDAN_Nazev() { return {}; }
std::string TPorostniSkupina::GetPOT_VLAST_Nazev() { return {}; }
std::string TPorostniSkupina::GetTypManag_Nazev() { return {}; }
std::string TPorostniSkupina::GetMAJ_KOD() { return {}; }
int32_t TPorostniSkupina::GetMAJ_DRUH() { return 0; }
bool TPorostniSkupina::GetJePritomenNMD_DTO() { return false; }
std::string TPorostniSkupina::GetNMD_Text() { return {}; }
std::string TPorostniSkupina::GetDTO_Text() { return {}; }
std::string TPorostniSkupina::GetPoznamka_Text() { return {}; }
int32_t TPorostniSkupina::GetCelZakmZEtazi() { return 0; }
double TPorostniSkupina::GetSkup_TO_P() { return 0.0; }
void TPorostniSkupina::SetSkup_TO_P(double value) { (void)value; }
double TPorostniSkupina::GetSkup_TV_P() { return 0.0; }
void TPorostniSkupina::SetSkup_TV_P(double value) { (void)value; }
double TPorostniSkupina::GetSkup_PRO_P() { return 0.0; }
void TPorostniSkupina::SetSkup_PRO_P(double value) { (void)value; }
double TPorostniSkupina::GetSkup_TV_PRO_P() { return 0.0; }
void TPorostniSkupina::SetSkup_TV_PRO_P(double value) { (void)value; }
double TPorostniSkupina::GetSkup_PomRek_DomVyst() { return 0.0; }
void TPorostniSkupina::SetSkup_PomRek_DomVyst(double value) { (void)value; }
double TPorostniSkupina::GetPl_Zasahu_P0135() { return 0.0; }
void TPorostniSkupina::SetPl_Zasahu_P0135(double value) { (void)value; }
void TPorostniSkupina::SetPRIDPOZN(const std::string& value) { (void)value; }
void TPorostniSkupina::SetPSK_KVAL_Vypocet(int32_t value) { (void)value; }
void TPorostniSkupina::SetPSK_KVAL_BezVypoctu(int32_t value) { (void)value; }
std::string TLesniPlosnyNeporostniPrvek::GetMAJ_NAZ() { return {}; }
std::string TLesniPlosnyNeporostniPrvek::GetMAJ_KOD() { return {}; }
int32_t TLesniPlosnyNeporostniPrvek::GetMAJ_DRUH() { return 0; }
void TBezlesi::SetBZL_VYUZ1(const std::string& value) { BZL_VYUZ1 = value; }
std::string TBezlesi::GetBZL_P_XML() { return {}; }
void TBezlesi::SetBZL_P_XML(const std::string& value) { (void)value; }
std::string TBezlesi::GetBZL_P0_XML() { return {}; }
void TBezlesi::SetBZL_P0_XML(const std::string& value) { (void)value; }
std::string TBezlesi::GetBZL_V_XML() { return {}; }
void TBezlesi::SetBZL_V_XML(const std::string& value) { (void)value; }
std::string TBezlesi::GetNazevKatastru_BZL() { return {}; }
std::string TBezlesi::GetKU_NAZ_BZL() { return {}; }
std::string TBezlesi::GetLES_URAD_BZL_nazev() { return {}; }
std::string TBezlesi::GetBZL_P_st() { return {}; }
void TBezlesi::SetBZL_P_st(const std::string& value) { (void)value; }
std::string TBezlesi::GetBZL_V_st() { return {}; }
void TBezlesi::SetBZL_V_st(const std::string& value) { (void)value; }
std::string TBezlesi::GetOzn() { return {}; }
int32_t TBezlesi::GetKU_KOD_BZL() { return 0; }
void TBezlesi::SetKU_KOD_BZL(int32_t value) { (void)value; }
std::string TBezlesi::GetCISLO_TEL_BZL() { return {}; }
void TBezlesi::SetCISLO_TEL_BZL(const std::string& value) { (void)value; }
std::string TBezlesi::GetOCHR_PRIR_BZL() { return {}; }
void TBezlesi::SetOCHR_PRIR_BZL(const std::string& value) { (void)value; }
std::string TBezlesi::GetSLT_BZL() { return {}; }
void TBezlesi::SetSLT_BZL(const std::string& value) { (void)value; }
std::string TBezlesi::GetSLT_XML() { return {}; }
void TBezlesi::SetSLT_XML(const std::string& value) { (void)value; }
std::string TBezlesi::GetBZL_DRUH_nazev() { return {}; }
bool TBezlesi::GetBZL_DRUHVPoradku() { return false; }
std::string TBezlesi::GetKVAL_P_BZL_nazev() { return {}; }
void TBezlesi::SetBZL_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TJinyPozemek::GetJP_P_XML() { return {}; }
void TJinyPozemek::SetJP_P_XML(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetJP_P0_XML() { return {}; }
void TJinyPozemek::SetJP_P0_XML(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetJP_V_XML() { return {}; }
void TJinyPozemek::SetJP_V_XML(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetMAJ_NAZ_JP() { return {}; }
std::string TJinyPozemek::GetKU_NAZ_JP() { return {}; }
std::string TJinyPozemek::GetNazevKatastru_JP() { return {}; }
std::string TJinyPozemek::GetLES_URAD_JP_nazev() { return {}; }
std::string TJinyPozemek::GetJP_P_st() { return {}; }
void TJinyPozemek::SetJP_P_st(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetJP_V_st() { return {}; }
void TJinyPozemek::SetJP_V_st(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetMAJ_KOD_JP() { return {}; }
int32_t TJinyPozemek::GetMAJ_DRUH_JP() { return 0; }
int32_t TJinyPozemek::GetKU_KOD_JP() { return 0; }
void TJinyPozemek::SetKU_KOD_JP(int32_t value) { (void)value; }
std::string TJinyPozemek::GetOzn() { return {}; }
std::string TJinyPozemek::GetCISLO_TEL_JP() { return {}; }
void TJinyPozemek::SetCISLO_TEL_JP(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetOCHR_PRIR_JP() { return {}; }
void TJinyPozemek::SetOCHR_PRIR_JP(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetSLT_XML() { return {}; }
void TJinyPozemek::SetSLT_XML(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetJP_DRUH_nazev() { return {}; }
bool TJinyPozemek::GetJP_DRUHVPoradku() { return false; }
std::string TJinyPozemek::GetKVAL_P_JP_nazev() { return {}; }
std::string TJinyPozemek::GetDRUH_POZ_JP_nazev() { return {}; }
void TJinyPozemek::SetJP_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TOstatni::GetOST_P_XML() { return {}; }
void TOstatni::SetOST_P_XML(const std::string& value) { (void)value; }
std::string TOstatni::GetOST_P0_XML() { return {}; }
void TOstatni::SetOST_P0_XML(const std::string& value) { (void)value; }
std::string TOstatni::GetOST_V_XML() { return {}; }
void TOstatni::SetOST_V_XML(const std::string& value) { (void)value; }
std::string TOstatni::GetOP_P_XML() { return {}; }
void TOstatni::SetOP_P_XML(const std::string& value) { (void)value; }
std::string TOstatni::GetOP_P0_XML() { return {}; }
void TOstatni::SetOP_P0_XML(const std::string& value) { (void)value; }
std::string TOstatni::GetOP_V_XML() { return {}; }
void TOstatni::SetOP_V_XML(const std::string& value) { (void)value; }
std::string TOstatni::GetMAJ_NAZ_OST() { return {}; }
std::string TOstatni::GetOST_P_st() { return {}; }
void TOstatni::SetOST_P_st(const std::string& value) { (void)value; }
std::string TOstatni::GetOST_V_st() { return {}; }
void TOstatni::SetOST_V_st(const std::string& value) { (void)value; }
std::string TOstatni::GetMAJ_KOD_OST() { return {}; }
int32_t TOstatni::GetMAJ_DRUH_OST() { return 0; }
int32_t TOstatni::GetKU_KOD_OST() { return 0; }
void TOstatni::SetKU_KOD_OST(int32_t value) { (void)value; }
std::string TOstatni::GetOzn() { return {}; }
std::string TOstatni::GetCISLO_TEL_OST() { return {}; }
void TOstatni::SetCISLO_TEL_OST(const std::string& value) { (void)value; }
std::string TOstatni::GetOCHR_PRIR_OST() { return {}; }
void TOstatni::SetOCHR_PRIR_OST(const std::string& value) { (void)value; }
std::string TOstatni::GetOP_DRUH_nazev() { return {}; }
bool TOstatni::GetOP_DRUHVPoradku() { return false; }
void TOstatni::SetOST_KVAL_Vypocet(int32_t value) { (void)value; }
void TEtaz::SetEtVedle(const std::string& value) { EtVedle = value; }
void TEtaz::SetTV_P_PIM(double value) { (void)value; }
void TEtaz::SetTO_P_PIM(double value) { (void)value; }
int32_t TEtaz::GetPROC_HS() { return 0; }
int32_t TEtaz::GetEtazZAS_CELzeZASTaZAKM() { return 0; }
int32_t TEtaz::GetEtaz_ZAS_CELKRozpocit() { return 0; }
void TEtaz::SetEtaz_ZAS_CELKRozpocit(int32_t value) { (void)value; }
int32_t TEtaz::GetEtaz_ZAS_HARozpocit() { return 0; }
void TEtaz::SetEtaz_ZAS_HARozpocit(int32_t value) { (void)value; }
int32_t TEtaz::GetEtaz_OBJ_SOUS() { return 0; }
double TEtaz::GetRedukovanaPlochaT0() { return 0.0; }
double TEtaz::GetRedukovanaPlochaEtDleZasoby() { return 0.0; }
double TEtaz::GetPocitaneZakmeneniFlo() { return 0.0; }
int32_t TEtaz::GetPocitaneZakmeneniInt() { return 0; }
int32_t TEtaz::GetMZDDleHS() { return 0; }
int32_t TEtaz::GetMZDzeZales() { return 0; }
std::string TEtaz::GetHS_nazev() { return {}; }
bool TEtaz::GetHS_JdeDoSestavDTO() { return false; }
std::string TEtaz::GetVsechnyMZDr() { return {}; }
std::string TEtaz::GetETAZ_XML() { return {}; }
void TEtaz::SetETAZ_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetETAZ_PP_XML() { return {}; }
void TEtaz::SetETAZ_PP_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetETAZ_PS_XML() { return {}; }
void TEtaz::SetETAZ_PS_XML(const std::string& value) { (void)value; }
int32_t TEtaz::GetZAKM_XML() { return 0; }
void TEtaz::SetZAKM_XML(int32_t value) { (void)value; }
std::string TEtaz::GetPRO_P_XML() { return {}; }
void TEtaz::SetPRO_P_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetTV_P_XML() { return {}; }
void TEtaz::SetTV_P_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetTO_P_XML() { return {}; }
void TEtaz::SetTO_P_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetTVYB_P_XML() { return {}; }
void TEtaz::SetTVYB_P_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetZAL_DRUH() { return FZAL_DRUH; }
void TEtaz::SetZAL_DRUH(const std::string& value) { FZAL_DRUH = value; }
double TEtaz::GetZAL_P() { return 0.0; }
void TEtaz::SetZAL_P(double value) { (void)value; }
std::string TEtaz::GetZAL_DRUH_ETAZ() { return {}; }
double TEtaz::GetZAL_P_ETAZ() { return 0.0; }
double TEtaz::GetZAL_P_PIM() { return FZAL_P_PIM; }
void TEtaz::SetZAL_P_PIM(double value) { FZAL_P_PIM = value; }
int32_t TEtaz::GetCIL_HSzHS() { return 0; }
int32_t TEtaz::GetCIL_HSzHS_TVL() { return 0; }
std::string TEtaz::GetPopisBonVekZakmZast() { return {}; }
std::string TEtaz::GetPopisZast() { return {}; }
int32_t TEtaz::GetIEtaze() { return 0; }
std::string TEtaz::GetDrevinaSMaxZast() { return {}; }
int32_t TEtaz::GetPocetRadkuDrevVcetnePoskozeni() { return 0; }
int32_t TEtaz::GetPocetPoskozeniVEtazi() { return 0; }
std::string TEtaz::GetETAZzkrPopis() { return {}; }
std::string TEtaz::GetHOSP_TV_nazev() { return {}; }
std::string TEtaz::GetM_Z_ZASOBY_nazev() { return {}; }
std::string TEtaz::GetPRO_NAL_XML() { return {}; }
void TEtaz::SetPRO_NAL_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetPRO_NAL_HOSP() { return {}; }
std::string TEtaz::GetPRO_NAL_nazev() { return {}; }
std::string TEtaz::GetTV_NAL_XML() { return {}; }
void TEtaz::SetTV_NAL_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetTV_NAL_nazev() { return {}; }
std::string TEtaz::GetTV_NAL_HOSP() { return {}; }
std::string TEtaz::GetTO_NAL_XML() { return {}; }
void TEtaz::SetTO_NAL_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetTO_NAL_nazev() { return {}; }
std::string TEtaz::GetTO_NAL_HOSP() { return {}; }
std::string TEtaz::GetTO_DUVOD_nazev() { return {}; }
std::string TEtaz::GetTO_ZPUSOB_nazev() { return {}; }
std::string TEtaz::GetTO_ZPUSOB_JenomNazev() { return {}; }
std::string TEtaz::GetPlanovanyZasah() { return {}; }
std::string TEtaz::GetZalesneniDoPece() { return {}; }
std::string TEtaz::GetNalehavostProPlanPece() { return {}; }
int32_t TEtaz::GetPrumernaVyskaProPlanPece() { return 0; }
std::string TEtaz::GetTVYB_NAL_nazev() { return {}; }
std::string TEtaz::GetTVYB_NAL_XML() { return {}; }
void TEtaz::SetTVYB_NAL_XML(const std::string& value) { (void)value; }
std::string TEtaz::GetTVYB_NAL_HOSP() { return {}; }
std::string TEtaz::GetZAL_DRUH_xml() { return {}; }
void TEtaz::SetZAL_DRUH_xml(const std::string& value) { (void)value; }
std::string TEtaz::GetZAL_P_xml() { return {}; }
void TEtaz::SetZAL_P_xml(const std::string& value) { (void)value; }
std::string TEtaz::GetZAL_DRUH_nazev() { return {}; }
std::string TEtaz::GetZAL_DRUH_JenomNazev() { return {}; }
std::string TEtaz::GetZAL_DRUH_Vlorin() { return {}; }
int32_t TEtaz::GetHSdleZODAraNas() { return 0; }
int32_t TEtaz::GetHSdleZODAraNasStary() { return 0; }
std::string TEtaz::GetzasahDleRUR() { return {}; }
int32_t TEtaz::GetMZDi() { return 0; }
void TEtaz::SetMZDi(int32_t value) { (void)value; }
std::string TEtaz::GetMZDs() { return {}; }
void TEtaz::SetMZDs(const std::string& value) { (void)value; }
std::string TEtaz::GetMZD_xml() { return {}; }
bool TEtaz::GetJeHolina() { return false; }
bool TEtaz::GetMusiBytMZD() { return false; }
bool TEtaz::GetMusiBytDTO() { return false; }
bool TEtaz::GetJeIndex_vxyz() { return false; }
int32_t TEtaz::GetM_TEZ_PROC() { return FM_TEZ_PROC; }
void TEtaz::SetM_TEZ_PROC(int32_t value) { FM_TEZ_PROC = value; }
std::string TEtaz::GetODVOZ_TEZ() { return FODVOZ_TEZ; }
void TEtaz::SetODVOZ_TEZ(const std::string& value) { FODVOZ_TEZ = value; }
std::string TEtaz::GetODVOZ_TEZzHS() { return {}; }
int32_t TEtaz::GetPRO_NALi() { return 0; }
int32_t TEtaz::GetTV_NALi() { return 0; }
std::string TEtaz::GetTO_NAL() { return FTO_NAL; }
void TEtaz::SetTO_NAL(const std::string& value) { FTO_NAL = value; }
std::string TEtaz::GetTO_DUVOD() { return FTO_DUVOD; }
void TEtaz::SetTO_DUVOD(const std::string& value) { FTO_DUVOD = value; }
std::string TEtaz::GetTO_ZPUSOB() { return FTO_ZPUSOB; }
void TEtaz::SetTO_ZPUSOB(const std::string& value) { FTO_ZPUSOB = value; }
void TEtaz::SetTO_NAL_P0135(const std::string& value) { (void)value; }
void TEtaz::SetTO_ZPUSOB_P0135(const std::string& value) { (void)value; }
void TEtaz::SetTO_P_ZAL(double value) { (void)value; }
void TDrevina::SetBON_A(int32_t value) { BON_A = value; }
int32_t TDrevina::GetDR_KOD() { return 0; }
double TDrevina::GetHMOT() { return 0.0; }
double TDrevina::GetHMOT_vratTab1() { return 0.0; }
std::string TDrevina::GetIMISE() { return FIMISE; }
void TDrevina::SetIMISE(const std::string& value) { FIMISE = value; }
int32_t TDrevina::GetBON_R() { return FBON_R; }
void TDrevina::SetBON_R(int32_t value) { FBON_R = value; }
int32_t TDrevina::GetBON_RVyhl() { return 0; }
void TDrevina::SetBON_RVyhl(int32_t value) { (void)value; }
bool TDrevina::GetDR_ZKRvPoradku() { return false; }
double TDrevina::GetRedukovanaPlochaDrDleZasoby() { return 0.0; }
int32_t TDrevina::GetZastoupenizRedukPl() { return 0; }
double TDrevina::GetRedukovanaPlochaDrevT0() { return 0.0; }
int32_t TDrevina::GetVypoctenaTabulkovaZasoba() { return 0; }
int32_t TDrevina::GetDR_ZAS_CELzeZASTaZAKM() { return 0; }
int32_t TDrevina::GetSpocteneDR_TO() { return 0; }
std::string TDrevina::GetBON_A_XML() { return {}; }
void TDrevina::SetBON_A_XML(const std::string& value) { (void)value; }
std::string TDrevina::GetHMOT_XML() { return {}; }
std::string TDrevina::GetBON_R_XML() { return {}; }
void TDrevina::SetBON_R_XML(const std::string& value) { (void)value; }
std::string TDrevina::GetPLOCHA_DREVINY_XML() { return {}; }
void TDrevina::SetPLOCHA_DREVINY_XML(const std::string& value) { (void)value; }
std::string TDrevina::GetPoskozeni_Slovne_Prelamane() { return {}; }
std::string TDrevina::GetPoskozeni_Ciselne_Prelamane() { return {}; }
std::string TDrevina::GetPoskozeni_Ciselne_sMezerou() { return {}; }
std::string TDrevina::GetGEN_PUVOD_OBLAST_ZKR() { return {}; }
std::string TDrevina::GetGEN_PUVOD_NAZEV() { return {}; }
int32_t TDrevina::GetPrumerTloustTV() { return 0; }
int32_t TDrevina::GetPrumerTloustTVzeSpoctenehoProcentaTV() { return 0; }
bool TDrevina::GetMamodrouBarvuVZasobach() { return false; }
bool TDrevina::GetMamodrouBarvuVProbirkach() { return false; }
std::string TDrevina::GetGEN_KLAS() { return FGEN_KLAS; }
void TDrevina::SetGEN_KLAS(const std::string& value) { FGEN_KLAS = value; }
std::string TDrevina::GetGEN_KLAS_nazev() { return {}; }
std::string TDrevina::GetDR_PUVOD_nazev() { return {}; }
std::string TDrevina::GetIMISE_nazev() { return {}; }
std::string TDrevina::GetDR_NAZ() { return {}; }
std::string TDrevina::GetDR_ZKR_nazev() { return {}; }
std::string TDrevina::GetNazev_nemecky() { return {}; }
std::string TDrevina::GetZkratka_nebo_Nazev_nemecky() { return {}; }
int32_t TDrevina::GetCislo_SLHP() { return 0; }
int32_t TDrevina::GetVYB_STRInt() { return 0; }
void TDrevina::SetVYB_STRInt(int32_t value) { (void)value; }
int32_t TDrevina::GetOBJ_SOUS() { return 0; }
void TDrevina::SetOBJ_SOUS(int32_t value) { (void)value; }
int32_t TDrevina::GetPOCET_KMENUVypocteny() { return 0; }
double TDrevina::GetVYCETNI_ZAKLADNATabul() { return 0.0; }
int32_t TDrevina::GetKontrolniN_ObjemHaTV() { return 0; }
int32_t TDrevina::GetVypoctenaDR_ZAS_HAzTabulek() { return 0; }
int32_t TDrevina::GetKontrolniDR_ZAS_HADleETAZ_PS() { return 0; }
int32_t TDrevina::GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS() { return 0; }
int32_t TDrevina::GetKontrolniDR_ZAS_CEL() { return 0; }
int32_t TDrevina::GetBeznyPrirTab() { return 0; }
int32_t TDrevina::GetBeznyPrirSkut() { return 0; }
int32_t TDrevina::GetCPPTab() { return 0; }
int32_t TDrevina::GetCPPSkut() { return 0; }
int32_t TDrevina::GetPMPTab() { return 0; }
int32_t TDrevina::GetPMPSkut() { return 0; }
int32_t TDrevina::GetDR_CPP() { return 0; }
int32_t TDrevina::GetDR_PMP() { return 0; }
int32_t TDrevina::GetDR_CBP() { return 0; }
void TDrevina::SetDR_CBP(int32_t value) { (void)value; }
double TDrevina::GetRedukovanaPlocha() { return 0.0; }
int32_t TDrevina::GetSpocteneN_ProcentoTV() { return 0; }
int32_t TDrevina::GetSpocteneN_ObjemHaTV() { return 0; }
int32_t TDrevina::GetSpocteneDR_TV() { return 0; }
int32_t TPoskozeni::GetPOSKOZ_R10() { return 0; }
void TPoskozeni::SetPOSKOZ_R10(int32_t value) { (void)value; }
std::string TPoskozeni::GetPOSKOZ_D_xml() { return {}; }
void TPoskozeni::SetPOSKOZ_D_xml(const std::string& value) { (void)value; }
std::string TPoskozeni::GetPOSKOZ_R_xml() { return {}; }
void TPoskozeni::SetPOSKOZ_R_xml(const std::string& value) { (void)value; }
std::string TPoskozeni::GetPOSKOZ_D_nazev() { return {}; }
std::string TPoskozeni::GetPOSKOZ_Slovne() { return {}; }
std::string TPoskozeni::GetPOSKOZ_ciselne() { return {}; }
void TZalesneni::SetZAL_P(double value) { ZAL_P = value; }
bool TZalesneni::GetZAL_DRvPoradku() { return false; }
bool TZalesneni::GetZAL_DRjeMelioracni() { return false; }
std::string TZalesneni::GetZAL_P_st() { return {}; }
void TZalesneni::SetZAL_P_st(const std::string& value) { (void)value; }
std::string TZalesneni::GetZAL_DR_zkratka_nebo_nazev_nemecky() { return {}; }
int32_t TKategorie1::GetKAT_SPEC() { return 0; }
std::string TZvlSt::GetZVL_STATUT_nazev() { return {}; }
std::string TZvlSt::GetZVL_STATUT_nazevZkr() { return {}; }
std::string TZvlSt::GetZVL_STATUT_XML() { return {}; }
std::string TZvlSt::GetZVL_STATUT_P() { return {}; }
int32_t TZvlSt::GetCisloZvlStInduktDopredu() { return 0; }
double TZalesneniMN::GetPlochaZalesneni() { return 0.0; }
void TZalesneniMN::SetPlochaZalesneni(double value) { (void)value; }
int32_t TKategorie1MN::GetKATEGORIEint() { return 0; }
std::string TKategorie1MN::GetKategorieVcetnePrekryvu() { return {}; }
std::string TKategorie1MN::GetKategorieVcetnePrekryvuSMezerama() { return {}; }
void TKategorie1MN::SetNovaKategorieVcetnePrekryvu(const std::string& value) { (void)value; }
void TKategorie1MN::SetNovaKategorieVcetnePrekryvuSCarkama(const std::string& value) { (void)value; }
std::string TZvlStMN::GetZvlStVcetnePrekryvu() { return {}; }
void TZvlStMN::SetNovaZvlStVcetnePrekryvu(const std::string& value) { (void)value; }
void TZvlStMN::SetNovaZvlStVcetnePrekryvuSCarkama(const std::string& value) { (void)value; }
void TZvlStMN::SetZvlStVcetnePrekryvuBezMazani(const std::string& value) { (void)value; }

} // namespace lhp
