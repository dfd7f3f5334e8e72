#pragma once
// Species codes, species groups and the site index. Species groups: 0 SM, 1 BO, 2 MD, 3 JD, 4 DB, 5 BK, 6 JS,
// 7 BR, 8 OL, 9 TP, 10 HB, 11 AK, 12 DG, 13 KR (shrubs), 14 a species outside the group table.
//
// A parameter described as a "short code" holds at most three characters: a longer text is cut to its first
// three before anything else, as the original's three-character string parameters did.
#include <cstdint>
#include <string>
#include <string_view>

namespace lhp::bonita {

// Upper-cased (a-z only), blanks removed, then the normalised code of the last equal row of the normalisation
// table; "" when no row has the code.
std::string NormaliseSpeciesCode(std::string_view code);

// The group of a short code through its normalised form; 14 when it has none or the group table lacks it
// ("SOU" has no normalised form).
std::uint8_t SpeciesGroupOfCode(std::string_view code);

// The growth-model class (0 spruce-like, 1 pine-like, 2 beech-like, 3 oak-like, 4 other) of a code looked up
// without normalisation and with its blanks ("SM " gives 0, " SM" gives 4); a-z raised, a two-character code
// padded with one blank; 4 when no row matches.
std::uint8_t GrowthModelClassOfCode(std::string_view code);

// The representative group of a growth-model class (low seven bits): 0 -> 0, 1 -> 1, 2 -> 5, 3 -> 4, 4 -> 14.
// Another class is a programming error and throws std::logic_error.
std::uint8_t GroupOfGrowthModelClass(std::uint8_t growthModelClass);

// The group's abbreviation ("SM " ... "KR ", "XXX" for 14) by the low seven bits; above 14 `abbreviation`
// stays as it was.
void GroupAbbreviation(std::uint8_t group, std::string& abbreviation);

// The target management set of a management-set code: (code mod 1000) div 10, truncating (-431 gives -43).
int TargetHsFromHs(int code);

// The absolute site index (an even value over the group's range) whose growth curve best fits the height (m)
// at the age (years); `best` receives the smallest height difference. 0 for groups 13 and 14 and for ages up
// to 7, and then `best` is left as it was.
int SiteIndexOfStand(std::string_view code, int age, int height, double& best);

// (base - siteIndex) / 2 with the group's site-class base, clamped to 1..9, not rounded; the low seven bits of
// the group count. Groups 13 and 14 have no base: the clamp of base 0, that is 1.
double RelativeSiteClass(std::uint8_t group, double siteIndex);
// base - 2 * relativeClass; 0 for groups 13 and above.
double AbsoluteSiteIndex(std::uint8_t group, double relativeClass);

} // namespace lhp::bonita
