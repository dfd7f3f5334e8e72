#pragma once
// The choice of the species-and-category row of the regional-plan tables for a storey.
#include <cstdint>
#include <string>

namespace lhp {

class TEtaz;
namespace codelists {
class TDrKtgRurMN;
}

namespace forest {
// The row number of the last species-and-category row that names the category and the species and whose condition
// holds on a row over the storey's unit; -1 when none.
int32_t RadekProPrvek(codelists::TDrKtgRurMN& radky, TEtaz* etaz, const std::string& kategorie, bool podpurna,
                      const std::string& drevina);
} // namespace forest
} // namespace lhp
