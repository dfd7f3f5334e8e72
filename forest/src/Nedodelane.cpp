// Attributes whose behaviour belongs to later work: a getter answers the stored field or the kind's default, a
// setter stores the field or nothing. forest/tests/pending_bodies.txt lists them.
#include "forest/LesniPrvky.h"

namespace lhp {

void TPorostniSkupina::SetPSK_P_PIM(double value) { (void)value; }
void TPorostniSkupina::SetSkup_TV_P(double value) { (void)value; }
void TPorostniSkupina::SetPSK_KVAL_Vypocet(int32_t value) { (void)value; }
void TEtaz::SetTV_P_PIM(double value) { (void)value; }

} // namespace lhp
