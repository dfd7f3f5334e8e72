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
void TPorost::SetOLH_XML(const std::string& value) { (void)value; }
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
void TLesniPlosnyPrvek::SetNactiORPzKU(int32_t value) { (void)value; }
void TLesniPlosnyPrvek::SetNactiORPzKU6(int32_t value) { (void)value; }
void TPorostniSkupina::SetPSK_P_PIM(double value) { (void)value; }
std::string TPorostniSkupina::GetSLT() { return {}; }
void TPorostniSkupina::SetSLT(const std::string& value) { (void)value; }
std::string TPorostniSkupina::GetSTAN_RADA() { return {}; }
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
void TBezlesi::SetBZL_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TJinyPozemek::GetMAJ_NAZ_JP() { return {}; }
std::string TJinyPozemek::GetKU_NAZ_JP() { return {}; }
std::string TJinyPozemek::GetNazevKatastru_JP() { return {}; }
std::string TJinyPozemek::GetLES_URAD_JP_nazev() { return {}; }
std::string TJinyPozemek::GetSLT_XML() { return {}; }
void TJinyPozemek::SetSLT_XML(const std::string& value) { (void)value; }
void TJinyPozemek::SetJP_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TOstatni::GetMAJ_NAZ_OST() { return {}; }
void TOstatni::SetOST_KVAL_Vypocet(int32_t value) { (void)value; }
void TEtaz::SetTV_P_PIM(double value) { (void)value; }
int32_t TEtaz::GetMZDDleHS() { return 0; }
int32_t TEtaz::GetMZDzeZales() { return 0; }
std::string TEtaz::GetHS_nazev() { return {}; }
bool TEtaz::GetHS_JdeDoSestavDTO() { return false; }
std::string TEtaz::GetVsechnyMZDr() { return {}; }
int32_t TEtaz::GetHSdleZODAraNas() { return 0; }
int32_t TEtaz::GetHSdleZODAraNasStary() { return 0; }
std::string TEtaz::GetzasahDleRUR() { return {}; }
int32_t TDrevina::GetDR_KOD() { return 0; }
double TDrevina::GetHMOT() { return 0.0; }
void TDrevina::SetBON_R(int32_t value) { FBON_R = value; }
bool TDrevina::GetDR_ZKRvPoradku() { return false; }
std::string TDrevina::GetHMOT_XML() { return {}; }
std::string TDrevina::GetGEN_PUVOD_NAZEV() { return {}; }
int32_t TDrevina::GetPrumerTloustTVzeSpoctenehoProcentaTV() { return 0; }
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
void TZalesneni::SetZAL_P(double value) { ZAL_P = value; }
bool TZalesneni::GetZAL_DRvPoradku() { return false; }
bool TZalesneni::GetZAL_DRjeMelioracni() { return false; }
std::string TZvlSt::GetZVL_STATUT_nazev() { return {}; }
std::string TZvlSt::GetZVL_STATUT_nazevZkr() { return {}; }

} // namespace lhp
