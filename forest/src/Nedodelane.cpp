// Attributes whose behaviour belongs to later work: a getter answers the stored field or the kind's default, a
// setter stores the field or nothing. forest/tests/pending_bodies.txt lists them.
#include "forest/LesniPrvky.h"

namespace lhp {

std::string TPorost::GetMAJ_NAZ() { return {}; }
std::string TPorost::GetMAJ_NAZ_xml() { return {}; }
void TPorost::SetMAJ_NAZ_xml(const std::string& value) { (void)value; }
void TPorostniSkupina::SetPSK_P_PIM(double value) { (void)value; }
void TPorostniSkupina::SetSkup_TV_P(double value) { (void)value; }
void TPorostniSkupina::SetPSK_KVAL_Vypocet(int32_t value) { (void)value; }
std::string TLesniPlosnyNeporostniPrvek::GetMAJ_NAZ() { return {}; }
std::string TJinyPozemek::GetMAJ_NAZ_JP() { return {}; }
std::string TOstatni::GetMAJ_NAZ_OST() { return {}; }
void TEtaz::SetTV_P_PIM(double value) { (void)value; }
int32_t TEtaz::GetHSdleZODAraNas() { return 0; }
int32_t TEtaz::GetHSdleZODAraNasStary() { return 0; }
std::string TDrevina::GetGEN_PUVOD_NAZEV() { return {}; }

} // namespace lhp
