#pragma once
// The three-valued print switch of a known forest unit: print, do not print, or let the data decide.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/reflect.h"

namespace lhp {

enum class TAnoNeRozhodniSeSam : uint8_t { Ano, Ne, RozhodniSeSam };
NBX_ENUM(TAnoNeRozhodniSeSam, "TAnoNeRozhodniSeSam", "Ano", "Ne", "RozhodniSeSam")

// "tisknout", "netisknout", "podle dat".
std::string AnoNeRozhodniSeSamNaText(TAnoNeRozhodniSeSam value);
// Lower-cased: "netisknout" is Ne, "tisknout" Ano, anything else lets the data decide.
TAnoNeRozhodniSeSam TextNaAnoNeRozhodniSeSam(std::string_view text);

} // namespace lhp
