#pragma once
// Forestry answers that need no table: bark factors, the relative site class, category numbers and the kinds of
// nature-protection areas.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::Lescisel {

// Conifers: the species groups SM, BO, MD, JD and DG.
bool IsConifer(std::string_view code);
// The volume without bark (times 0.90909 for conifers, 0.86956 for broadleaves) and back, rounded half to even;
// results beyond the integer range are held at its ends.
int32_t WithoutBarkInt(int32_t volume, std::string_view code);
double WithoutBark(std::string_view code, double volume);
int32_t WithBarkInt(int32_t volume, std::string_view code);

// The relative site class (1 best to 9 worst) of a species at an age and absolute site index; 0 outside the
// table's columns.
int RelativeSiteClassTab(std::string_view code, int age, int bonA);
extern const std::array<std::array<uint8_t, 16>, 24> kRelativeSiteClasses;

// "32a" gives 321, "10" gives 100, "21B" gives 212.
int32_t CategoryCodeToInt(std::string_view code);

// The abbreviation and zone of a nature-protection kind; "" and zone 0 for any other kind.
void ProtectedAreaOfKind(int kind, std::string& abbreviation, int& zone);
// The kind of an abbreviation (case and blanks ignored); 999 for an unknown text, 0 for an empty one.
int KindOfProtectedArea(std::string_view abbreviation);

} // namespace lhp::Lescisel
