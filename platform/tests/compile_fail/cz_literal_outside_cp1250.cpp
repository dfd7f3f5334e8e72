// Compiled by CTest twice: with LHP_BAD=0 it must compile, with LHP_BAD=1 it must not ("ñ" and "中" are not in CP1250).
#include "platform/cz.h"

using namespace lhp::literals;

#if LHP_BAD == 1
constexpr auto bad = "mañana"_cz;
#elif LHP_BAD == 2
constexpr auto bad = "中"_cz;
#else
constexpr auto good = "Opravdu ukončit aplikaci ?"_cz;
static_assert(good.size() == 26);
#endif

int main() { return 0; }
