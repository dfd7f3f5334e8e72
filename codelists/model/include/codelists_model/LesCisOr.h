#pragma once
// Small look-ups over the code lists' comma lists and the regeneration table.
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::LesCisOr {

// Whether one item of the comma-separated list equals the code. Blanks are removed from the list only, so a
// code with blanks never matches; an empty list is false and ",," yields an empty item.
bool IsInCommaList(std::string_view list, std::string_view code);

// The percentage of the regeneration table for the age, rotation (OBMYTI) and regeneration period (OBN_DOBA).
int32_t RegenerationPercent(int32_t age, int32_t rotation, int32_t regenerationPeriod);

// The parts of a stand name: the leading digits (compartment), one character (sub-compartment), then either the
// rest as the stand group when it starts with a digit, or one character (stand) and the rest as the stand group.
struct StandName {
    std::string odd;
    std::string dil;
    std::string psk;
    std::string por;
};
StandName SplitStandName(std::string_view name);

// The parts of a valid stand name (a stand group normalised) and an empty text, else the first error found.
std::string CheckStandName(std::string_view name, StandName& parts);

// Whether a blank-separated name of the old list is missing from the new one.
bool StandRemoved(std::string_view oldList, std::string_view newList);

// Padded on the left with "0" to 15 characters; longer codes stay.
std::string PadOwnerCode(std::string_view code);

} // namespace lhp::LesCisOr
