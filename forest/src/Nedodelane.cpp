// Attributes whose behaviour belongs to later work: a getter answers the stored field or the kind's default, a
// setter stores the field or nothing. forest/tests/pending_bodies.txt lists them.
#include "forest/LesniPrvky.h"

namespace lhp {

int32_t TLHC::GetLHC_KOD_XML() { return 0; }
void TLHC::SetLHC_KOD_XML(int32_t value) { (void)value; }
std::string TPorost::GetMAJ_NAZ() { return {}; }
std::string TPorost::GetMAJ_NAZ_xml() { return {}; }
void TPorost::SetMAJ_NAZ_xml(const std::string& value) { (void)value; }
std::string TPorost::GetMAJ_DR_NAZ() { return {}; }
std::string TPorost::GetZVL_STATUT_nazev() { return {}; }
std::string TPorost::GetPAS_OHR_nazev() { return {}; }
std::string TPorost::GetSDR_POR_nazev() { return {}; }
std::string TPorost::GetOlH_DleTb_Majetky() { return {}; }
std::string TPorost::GetKategorieVcetnePrekryvu_zTabulkyPorostu() { return {}; }
std::string TPorost::GetZvlStVcetnePrekryvu_zTabulkyPorostu() { return {}; }
std::string TPorost::GetTexty_Z_KategPor() { return {}; }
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
std::string TLesniPlosnyPrvek::GetKRAJ() { return {}; }
std::string TLesniPlosnyPrvek::GetNazevKatastru() { return {}; }
std::string TLesniPlosnyPrvek::GetLES_URAD_Nazev() { return {}; }
std::string TLesniPlosnyPrvek::GetLES_URAD_NazevBezCisla() { return {}; }
std::string TLesniPlosnyPrvek::GetKU_NAZ() { return {}; }
std::string TLesniPlosnyPrvek::GetOCHR_PRIR_Nazvy() { return {}; }
std::string TLesniPlosnyPrvek::GetPR_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetPP_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetPO_Nazev_HEL() { return {}; }
std::string TLesniPlosnyPrvek::GetNP_Nazev_HEL() { return {}; }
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
void TLesniPlosnyPrvek::SetNactiORPzKU(int32_t value) { (void)value; }
void TLesniPlosnyPrvek::SetNactiORPzKU6(int32_t value) { (void)value; }
void TPorostniSkupina::SetPSK_P_PIM(double value) { (void)value; }
std::string TPorostniSkupina::GetSLT() { return {}; }
void TPorostniSkupina::SetSLT(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetSTAN_RADA() { return {}; }
std::string TPorostniSkupina::GetTER_TYP_Nazev() { return {}; }
std::string TPorostniSkupina::GetHOSP_ZP_Nazev() { return {}; }
std::string TPorostniSkupina::GetDAN_Nazev() { return {}; }
std::string TPorostniSkupina::GetPOT_VLAST_Nazev() { return {}; }
std::string TPorostniSkupina::GetTypManag_Nazev() { return {}; }
void TPorostniSkupina::SetSkup_TO_P(double value) { (void)value; }
void TPorostniSkupina::SetSkup_TV_P(double value) { (void)value; }
void TPorostniSkupina::SetPSK_KVAL_Vypocet(int32_t value) { (void)value; }
void TPorostniSkupina::SetPSK_KVAL_BezVypoctu(int32_t value) { (void)value; }
std::string TLesniPlosnyNeporostniPrvek::GetMAJ_NAZ() { return {}; }
void TBezlesi::SetBZL_VYUZ1(const std::string& value) { BZL_VYUZ1 = value; }
std::string TBezlesi::GetNazevKatastru_BZL() { return {}; }
std::string TBezlesi::GetKU_NAZ_BZL() { return {}; }
std::string TBezlesi::GetLES_URAD_BZL_nazev() { return {}; }
std::string TBezlesi::GetSLT_BZL() { return {}; }
void TBezlesi::SetSLT_BZL(const std::string& value) { (void)value; }
std::string TBezlesi::GetSLT_XML() { return {}; }
void TBezlesi::SetSLT_XML(const std::string& value) { (void)value; }
std::string TBezlesi::GetBZL_DRUH_nazev() { return {}; }
bool TBezlesi::GetBZL_DRUHVPoradku() { return false; }
std::string TBezlesi::GetKVAL_P_BZL_nazev() { return {}; }
void TBezlesi::SetBZL_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TJinyPozemek::GetMAJ_NAZ_JP() { return {}; }
std::string TJinyPozemek::GetKU_NAZ_JP() { return {}; }
std::string TJinyPozemek::GetNazevKatastru_JP() { return {}; }
std::string TJinyPozemek::GetLES_URAD_JP_nazev() { return {}; }
std::string TJinyPozemek::GetSLT_XML() { return {}; }
void TJinyPozemek::SetSLT_XML(const std::string& value) { (void)value; }
std::string TJinyPozemek::GetJP_DRUH_nazev() { return {}; }
bool TJinyPozemek::GetJP_DRUHVPoradku() { return false; }
std::string TJinyPozemek::GetKVAL_P_JP_nazev() { return {}; }
std::string TJinyPozemek::GetDRUH_POZ_JP_nazev() { return {}; }
void TJinyPozemek::SetJP_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TOstatni::GetMAJ_NAZ_OST() { return {}; }
std::string TOstatni::GetOP_DRUH_nazev() { return {}; }
bool TOstatni::GetOP_DRUHVPoradku() { return false; }
void TOstatni::SetOST_KVAL_Vypocet(int32_t value) { (void)value; }
void TEtaz::SetTV_P_PIM(double value) { (void)value; }
int32_t TEtaz::GetMZDDleHS() { return 0; }
int32_t TEtaz::GetMZDzeZales() { return 0; }
std::string TEtaz::GetHS_nazev() { return {}; }
bool TEtaz::GetHS_JdeDoSestavDTO() { return false; }
std::string TEtaz::GetVsechnyMZDr() { return {}; }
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
int32_t TDrevina::GetDR_KOD() { return 0; }
double TDrevina::GetHMOT() { return 0.0; }
void TDrevina::SetBON_R(int32_t value) { FBON_R = value; }
bool TDrevina::GetDR_ZKRvPoradku() { return false; }
std::string TDrevina::GetHMOT_XML() { return {}; }
std::string TDrevina::GetPoskozeni_Slovne_Prelamane() { return {}; }
std::string TDrevina::GetPoskozeni_Ciselne_Prelamane() { return {}; }
std::string TDrevina::GetPoskozeni_Ciselne_sMezerou() { return {}; }
std::string TDrevina::GetGEN_PUVOD_NAZEV() { return {}; }
int32_t TDrevina::GetPrumerTloustTVzeSpoctenehoProcentaTV() { return 0; }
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
int32_t TDrevina::GetSpocteneN_ProcentoTV() { return 0; }
int32_t TDrevina::GetSpocteneN_ObjemHaTV() { return 0; }
int32_t TDrevina::GetSpocteneDR_TV() { return 0; }
std::string TPoskozeni::GetPOSKOZ_D_nazev() { return {}; }
std::string TPoskozeni::GetPOSKOZ_Slovne() { return {}; }
std::string TPoskozeni::GetPOSKOZ_ciselne() { return {}; }
void TZalesneni::SetZAL_P(double value) { ZAL_P = value; }
bool TZalesneni::GetZAL_DRvPoradku() { return false; }
bool TZalesneni::GetZAL_DRjeMelioracni() { return false; }
std::string TZalesneni::GetZAL_DR_zkratka_nebo_nazev_nemecky() { return {}; }
std::string TZvlSt::GetZVL_STATUT_nazev() { return {}; }
std::string TZvlSt::GetZVL_STATUT_nazevZkr() { return {}; }

} // namespace lhp
