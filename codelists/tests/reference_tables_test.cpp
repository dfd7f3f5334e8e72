// The generated reference tables: counts and samples.
#include "codelists/reference_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace lhp::codelists;

TEST(ReferenceTables, CountsAndSamples)
{
    EXPECT_EQ(kSpeciesNormalisation.size(), 120u);
    EXPECT_EQ(kSpeciesGroups.size(), 84u);
    EXPECT_EQ(kThinningSpecies.size(), 82u);
    EXPECT_EQ(kGrowthCurves.size(), 13u);
    EXPECT_EQ(kSiteClassBases.size(), 13u);
    EXPECT_EQ(kRegenFelling.size() * kRegenFelling[0].size(), 48u);
    EXPECT_EQ(kMzdBuiltIn.size(), 89u);
    EXPECT_EQ(kThinningPercents.size() * kThinningPercents[0].size() * kThinningPercents[0][0].size(), 180u);
    EXPECT_EQ(kReleaseLabels.size(), 15u);

    int identity = 0;
    for (const auto& row : kSpeciesNormalisation) {
        identity += row.code == row.normalised;
    }
    EXPECT_EQ(identity, 83);

    auto groupRow = [](std::size_t row) {
        const auto& r = kSpeciesGroups[row - 1];
        return std::string(r.code) + "/" + std::to_string(r.group) + "/" + std::to_string(r.growthModelClass);
    };
    EXPECT_EQ(groupRow(28), "JX /0/0");
    EXPECT_EQ(groupRow(78), "KJ /5/2");
    EXPECT_EQ(groupRow(83), "SOL/4/4");
    EXPECT_EQ(groupRow(84), "SOJ/0/4");

    // The thinning table: the first 82 group rows, JX and KJ as shrubs.
    for (std::size_t i = 0; i < kThinningSpecies.size(); ++i) {
        EXPECT_EQ(kThinningSpecies[i].code, kSpeciesGroups[i].code);
        const int want = (i == 27 || i == 77) ? kGroupShrubs : kSpeciesGroups[i].group;
        EXPECT_EQ(kThinningSpecies[i].group, want) << i + 1;
    }

    EXPECT_EQ(kGrowthCurves[0].a[0], -2.304044e-08);
    EXPECT_EQ(kGrowthCurves[12].c[5], -3.516636);
    EXPECT_EQ(kSiteClassBases[0], 36);
    EXPECT_EQ(kSiteClassBases[12], 40);

    const auto& mzd33 = kMzdBuiltIn[32];
    EXPECT_EQ(mzd33.oHS, 43);
    EXPECT_EQ(mzd33.LT, "3K,4K,3I,4I,5M1,5M2,5M3,5M5,5K5,5K6,5I4,");
    EXPECT_EQ(mzd33.hDR, "");
    EXPECT_EQ(mzd33.p, 25);
    EXPECT_EQ(mzd33.DR, ",BK,DB,DBZ,LP,LPV,HB,JD,DG,");
    EXPECT_EQ(kMzdBuiltIn[84].LT, "0R5,0R6");

    EXPECT_EQ(kThinningPercents[1][3], (std::array<int, 9> {47, 24, 17, 12, 10, 8, 7, 6, 6}));
    EXPECT_EQ(kRegenFelling[3], (std::array<int, 6> {12, 25, 30, 29, 25, 22}));

    EXPECT_EQ(kAccentedLetters[0], 0xC1);  // Á
    EXPECT_EQ(kAccentedLetters[37], 0x9E); // ž
    EXPECT_EQ(kPlainLetters[37], 'z');
    EXPECT_EQ(kCp852Codes[21], 0xE2);
    EXPECT_EQ(kDbfOwnerCodes[33], 0x80);
    EXPECT_EQ(kReleaseLabels[14].label, "Kv\xECten 2013");
}

TEST(ReferenceTables, CodesAreUniqueAndPadded)
{
    std::set<std::string_view> seen;
    for (const auto& row : kSpeciesNormalisation) {
        EXPECT_TRUE(seen.insert(row.code).second) << row.code;
    }
    seen.clear();
    for (const auto& row : kSpeciesGroups) {
        EXPECT_EQ(row.code.size(), 3u);
        EXPECT_TRUE(seen.insert(row.code).second) << row.code;
    }
}

} // namespace
