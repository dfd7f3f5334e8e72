#pragma once
// The constant reference tables of the forestry code lists. The data are defined in
// codelists/reference/ReferenceTables.cpp, generated once from the published tables and committed as source.
// Texts are CP1250 bytes; codes inside the tables are ASCII.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lhp::codelists {

// ---- Character tables of the code-page conversions: position i of one table corresponds to position i of
// the others.
inline constexpr std::size_t kCharTableSize = 38;
using CharTable = std::array<unsigned char, kCharTableSize>;

constexpr CharTable charTable(std::string_view bytes)
{
    if (bytes.size() != kCharTableSize) {
        throw "charTable: the text must hold exactly 38 characters";
    }
    CharTable table {};
    for (std::size_t i = 0; i < kCharTableSize; ++i) {
        table[i] = static_cast<unsigned char>(bytes[i]);
    }
    return table;
}

extern const CharTable kAccentedLetters; // "ÁÉÍĹÓŔÚÝáéíĺóŕúýČĎĚĽŇÖŘŠŤŮŽčďěľňöřšťůž" in CP1250
extern const CharTable kPlainLetters;    // "AEILORUYaeiloruyCDELNORSTUZcdelnorstuz"
extern const CharTable kCp852Codes;      // E2 and 93 at the positions of Ö and ö (the codes of Ô and ô)
extern const CharTable kDbfOwnerCodes;   // C5, E0 and E5 occur twice

// ---- Release labels of the program versions.
struct ReleaseLabelRow {
    std::string_view version;
    std::string_view label;
};
extern const std::array<ReleaseLabelRow, 15> kReleaseLabels;

// ---- Species codes.

// A code and its normalised form, both unpadded.
struct SpeciesNormalisationRow {
    std::string_view code;
    std::string_view normalised;
};
extern const std::array<SpeciesNormalisationRow, 120> kSpeciesNormalisation;

// Species groups: 0 SM, 1 BO, 2 MD, 3 JD, 4 DB, 5 BK, 6 JS, 7 BR, 8 OL, 9 TP, 10 HB, 11 AK, 12 DG, 13 KR,
// 14 a species outside the table.
inline constexpr std::uint8_t kGroupShrubs = 13;
inline constexpr std::uint8_t kGroupOutside = 14;

// A code padded to three characters ("SM " for SM), its species group and its growth-model class
// (0 spruce-like, 1 pine-like, 2 beech-like, 3 oak-like, 4 other).
struct SpeciesGroupRow {
    std::string_view code;
    std::uint8_t group;
    std::uint8_t growthModelClass;
};
extern const std::array<SpeciesGroupRow, 84> kSpeciesGroups;

// "SM " for group 0 ... "KR " for 13, "XXX" for 14.
extern const std::array<std::string_view, 15> kGroupAbbreviations;

// The thinning species table: a code padded to three characters and its group. Its row numbers (1 to 82)
// are significant; it is a table of its own, not merged with kSpeciesGroups.
struct ThinningSpeciesRow {
    std::string_view code;
    std::uint8_t group;
};
inline constexpr std::size_t kThinningSpeciesRows = 82;
extern const std::array<ThinningSpeciesRow, kThinningSpeciesRows> kThinningSpecies;

// The first 82 rows of the species groups in their order, except that JX (row 28) and KJ (row 78) are
// shrubs (group 13); SOL and SOJ are not in it.
constexpr std::array<ThinningSpeciesRow, kThinningSpeciesRows> makeThinningSpecies(
    const std::array<SpeciesGroupRow, 84>& groups)
{
    if (groups[27].code != "JX " || groups[77].code != "KJ ") {
        throw "makeThinningSpecies: rows 28 and 78 must be JX and KJ";
    }
    std::array<ThinningSpeciesRow, kThinningSpeciesRows> rows {};
    for (std::size_t i = 0; i < kThinningSpeciesRows; ++i) {
        rows[i] = {groups[i].code, groups[i].group};
    }
    rows[27].group = kGroupShrubs;
    rows[77].group = kGroupShrubs;
    return rows;
}

// ---- Growth curves of the site index (groups 0 to 12): the even site indices lowest..highest are the
// candidates; A(S), B(S) and C(S) are polynomials of degree 5 with the coefficients for S^5 first.
struct GrowthCurve {
    int lowest;
    int highest;
    std::array<double, 6> a;
    std::array<double, 6> b;
    std::array<double, 6> c;
};
extern const std::array<GrowthCurve, 13> kGrowthCurves;
extern const std::array<int, 13> kSiteClassBases;

// ---- Regeneration-felling percentages: [r][m - 1] for the age bracket r (0 to 7) and the regeneration
// period m in decades (1 to 6).
extern const std::array<std::array<int, 6>, 8> kRegenFelling;

// ---- The built-in MZD table, rows 1 to 89 at indices 0 to 88.
struct MzdBuiltInRow {
    int oHS;
    std::string_view LT;
    std::string_view hDR;
    int p;
    std::string_view DR;
};
inline constexpr int kMzdRows = 89;
extern const std::array<MzdBuiltInRow, kMzdRows> kMzdBuiltIn;

// ---- Thinning percentages [kind - 1][stocking - 7][column - 1]: kinds 1 to 5, stocking 7 to 10 (tenths),
// columns 1 to 9 for the ages 20, 30 ... 100.
using ThinningPercentValues = std::array<std::array<std::array<int, 9>, 4>, 5>;
extern const ThinningPercentValues kThinningPercents;

} // namespace lhp::codelists
