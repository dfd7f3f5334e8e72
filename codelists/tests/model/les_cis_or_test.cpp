// Comma lists, the regeneration percentage, a management set's measure code for an age and the thinning
// percentage interpolated between the 5-year columns.
#include "codelists_model/CodeListSets.h"
#include "codelists_model/LesCisOr.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lhp::codelists::test {

TEST(LesCisOr, CommaListsLoseTheirBlanksButTheCodeKeepsItsOwn)
{
    struct Case {
        const char* list;
        const char* code;
        bool expected;
    };
    // Blanks inside a list entry are dropped, so " S M" matches "SM". A blank in the asked code
    // stays, so " BK" does not match. "SMBK" has no comma and so holds no "SM".
    for (const Case& c : {Case{"SM , BK", "BK", true}, Case{"SM,BK", " BK", false}, Case{" S M,BK", "SM", true},
             Case{"SM,BK", "SM", true}, Case{"SM,BK", "S", false}, Case{"SMBK", "SM", false},
             Case{"", "", false}, Case{"   ", "", false}, Case{"SM,,BK", "", true}, Case{"SM,BK,", "", true},
             Case{"SM,BK", "", false}, Case{"BK", "BK", true}}) {
        SCOPED_TRACE(std::string("[") + c.list + "] [" + c.code + "]");
        EXPECT_EQ(LesCisOr::IsInCommaList(c.list, c.code), c.expected);
    }
}

TEST(LesCisOr, TheRegenerationPeriodPicksTheColumnRoundingHalvesToEven)
{
    struct Case {
        int32_t period, expected;
    };
    // Age 95 against rotation 100 is row 4 of the table.
    for (const Case& c : {Case{35, 40}, Case{25, 67}, Case{30, 50}, Case{10, 86}, Case{60, 29}, Case{70, 0},
             Case{4, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.period);
        // Age and rotation stay fixed, so only the period chooses the column of that row.
        EXPECT_EQ(LesCisOr::RegenerationPercent(95, 100, c.period), c.expected);
    }
}

TEST(LesCisOr, TheMeasureCodeTakesTheFirstRuleThatApplies)
{
    struct Case {
        int32_t obmyti, obnDoba, mytKlid, prob, pror, age;
        const char* expected;
    };
    // With OBN_DOBA 30 at age 95, "t50" wins whatever the other counts are. At age 40 the same
    // OBN_DOBA gives "v10", so the regeneration rule depends on the age.
    for (const Case& c : {Case{100, 30, 0, 0, 0, 95, "t50"}, Case{100, 30, 20, 20, 20, 95, "t50"},
             Case{100, 0, 30, 30, 20, 40, "o"}, Case{100, 0, 50, 30, 20, 40, "v10"}, Case{100, 0, 0, 30, 0, 40, "v10"},
             Case{100, 0, 0, 50, 20, 40, "p1"}, Case{100, 0, 0, 50, 50, 40, "o"}, Case{100, 0, 0, 0, 0, 40, "o"},
             Case{100, 30, 0, 30, 0, 40, "v10"}, Case{100, 0, 0, 40, 0, 40, "v10"}}) {
        SCOPED_TRACE(std::to_string(c.age) + " " + c.expected);
        TCisHs hs;
        hs.OBMYTI = c.obmyti;
        hs.OBN_DOBA = c.obnDoba;
        hs.POC_MYTKLID = c.mytKlid;
        hs.POC_PROB = c.prob;
        hs.POC_PROR = c.pror;
        EXPECT_EQ(hs.InterventionForAge(c.age), c.expected);
    }
}

TEST(LesCisOr, ThinningColumnsAreHeldToTheTableAndAgesInterpolateBetweenThem)
{
    TProbirkaRur row;
    // Every column is first filled with 10 times its number. Then the first two and the nineteenth
    // are overridden, so the tests see 20, 30 and 77.
    for (int k = 1; k <= kThinningColumns; ++k)
        row.ProcTV[static_cast<std::size_t>(k - 1)] = 10 * k;
    row.ProcTV[0] = 20;
    row.ProcTV[1] = 30;
    row.ProcTV[18] = 77;

    // Column numbers below 1 read column 1. Column 40 reads the same 77 as column 19.
    EXPECT_EQ(row.ProcTVColumn(-3), 20);
    EXPECT_EQ(row.ProcTVColumn(1), 20);
    EXPECT_EQ(row.ProcTVColumn(2), 30);
    EXPECT_EQ(row.ProcTVColumn(19), 77);
    EXPECT_EQ(row.ProcTVColumn(40), 77);

    struct Case {
        int32_t age, expected;
    };
    // 12: (20 * 3 + 30 * 2) / 5 = 24; 11: (20 * 4 + 30) / 5 = 22.
    for (const Case& c : {Case{12, 24}, Case{11, 22}, Case{10, 20}, Case{15, 30}, Case{3, 20}, Case{-50, 20},
             Case{100, 77}, Case{150, 77}, Case{std::numeric_limits<int32_t>::max(), 77},
             Case{std::numeric_limits<int32_t>::min(), 20}}) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(row.ProcTVForAge(c.age), c.expected);
    }

    // The weighted sum over 5 rounds to the nearest: 1.4 down, 1.6 up.
    TProbirkaRur small;
    small.ProcTV[0] = 1;
    small.ProcTV[1] = 2;
    // Age 12 gives (1 * 3 + 2 * 2) / 5 = 1.4, which rounds to 1. Age 13 gives (1 * 2 + 2 * 3) / 5
    // = 1.6, which rounds to 2.
    EXPECT_EQ(small.ProcTVForAge(12), 1);
    EXPECT_EQ(small.ProcTVForAge(13), 2);
}

TEST(LesCisOr, ThinningRowsAnswerForTheirSpeciesList)
{
    TProbirkaRur row;
    row.Drevina = "SM, JD ,BK";
    EXPECT_TRUE(row.HasSpecies("JD"));
    EXPECT_TRUE(row.HasSpecies("BK"));
    EXPECT_FALSE(row.HasSpecies("DB"));
    // Blanks are dropped from the species list but kept in the asked code, so " JD" is not found.
    EXPECT_FALSE(row.HasSpecies(" JD"));
}

} // namespace lhp::codelists::test
