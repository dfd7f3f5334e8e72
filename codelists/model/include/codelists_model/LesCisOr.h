#pragma once
// Small look-ups over the code lists' comma lists and the regeneration table.
#include <cstdint>
#include <string_view>

namespace lhp::LesCisOr {

// Whether one item of the comma-separated list equals the code. Blanks are removed from the list only, so a
// code with blanks never matches; an empty list is false and ",," yields an empty item.
bool IsInCommaList(std::string_view list, std::string_view code);

// The percentage of the regeneration table for the age, rotation (OBMYTI) and regeneration period (OBN_DOBA).
int32_t RegenerationPercent(int32_t age, int32_t rotation, int32_t regenerationPeriod);

} // namespace lhp::LesCisOr
