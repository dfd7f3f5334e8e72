#include "codelists/lescisel.h"

#include "platform/cz.h"

#include <gtest/gtest.h>

#include <limits>

namespace lhp::Lescisel {
namespace {

TEST(Bark, FactorsByConiferOrBroadleaf)
{
    EXPECT_EQ(WithoutBarkInt(100, "SM"), 91);
    EXPECT_EQ(WithoutBarkInt(100, "BK"), 87);
    EXPECT_EQ(WithBarkInt(91, "SM"), 100);
    EXPECT_EQ(WithBarkInt(87, "BK"), 100);
    EXPECT_DOUBLE_EQ(WithoutBark("DG", 10.0), 9.0909);
    EXPECT_DOUBLE_EQ(WithoutBark("DB", 10.0), 8.6956);
    for (const char* conifer : {"SM", "BO", "MD", "JD", "DG"}) EXPECT_TRUE(IsConifer(conifer)) << conifer;
    for (const char* other : {"BK", "DB", "BR", "KR", "XYZ", ""}) EXPECT_FALSE(IsConifer(other)) << other;
    // Beyond the integer range the answer stays at its end.
    EXPECT_EQ(WithBarkInt(std::numeric_limits<int32_t>::max(), "BK"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(WithBarkInt(std::numeric_limits<int32_t>::min(), "BK"), std::numeric_limits<int32_t>::min());
}

TEST(RelativeSiteClass, RowsByGroupAndAgeColumnsBySiteIndex)
{
    struct Case {
        const char* code;
        int age, bonA, expected;
    };
    const Case cases[] = {
        {"SM", 70, 18, 7}, {"SM", 70, 8, 0}, {"SM", 70, 10, 9}, {"SM", 70, 41, 1}, {"SM", 70, 42, 0},
        {"OS", 5, 22, 2}, {" OS ", 500, 22, 2}, {"SM", 60, 16, 7}, {"SM", 61, 16, 8}, {"SM", 81, 16, 8},
        {"KR", 61, 16, 8}, {"XYZ", 61, 16, 8}, {"JD", 50, 18, 7}, {"JD", 51, 18, 8}, {"DG", 1, 38, 4},
        {"HB", 51, 16, 6}, {"BO", -5, 16, 7}, {"SM", 70, -100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeSiteClassTab(c.code, c.age, c.bonA), c.expected) << c.code << " " << c.age << " " << c.bonA;
    // The committed table, pinned by the weighted sum of its cells taken when it was written.
    long sum = 0;
    for (size_t r = 0; r < kRelativeSiteClasses.size(); ++r)
        for (size_t c = 0; c < 16; ++c) sum += kRelativeSiteClasses[r][c] * static_cast<long>(r * 16 + c + 1);
    EXPECT_EQ(sum, 273716);
}

TEST(CategoryCodes, NumbersOfCategoryTexts)
{
    EXPECT_EQ(CategoryCodeToInt("32a"), 321);
    EXPECT_EQ(CategoryCodeToInt("10"), 100);
    EXPECT_EQ(CategoryCodeToInt("21B"), 212);
    EXPECT_EQ(CategoryCodeToInt(""), 0);
    EXPECT_EQ(CategoryCodeToInt("3"), 30);
}

TEST(ProtectedAreas, KindsAndAbbreviationsBothWays)
{
    EXPECT_EQ(KindOfProtectedArea(" chko_z "), 6);
    EXPECT_EQ(KindOfProtectedArea("N P"), 1);
    EXPECT_EQ(KindOfProtectedArea("schu"), 57);
    EXPECT_EQ(KindOfProtectedArea("XX"), 999);
    EXPECT_EQ(KindOfProtectedArea("  "), 0);
    struct Case {
        int kind;
        const char* abbreviation;
        int zone;
    };
    const Case cases[] = {{1, "NP", 0}, {4, "NP", 3}, {5, "CHKO", 0}, {7, "CHKO", 2}, {8, "CHKO", 3}, {9, "", 0},
        {10, "NPR", 0}, {13, "PP", 0}, {55, "EVL", 0}, {56, "PO", 0}, {57, "SCHU", 0}, {0, "", 0}, {-1, "", 0}};
    for (const Case& c : cases) {
        std::string abbreviation = "x";
        int zone = 7;
        ProtectedAreaOfKind(c.kind, abbreviation, zone);
        EXPECT_EQ(abbreviation, c.abbreviation) << c.kind;
        EXPECT_EQ(zone, c.zone) << c.kind;
        if (*c.abbreviation && c.zone == 0) {
            EXPECT_EQ(KindOfProtectedArea(abbreviation), c.kind);
        }
    }
}

} // namespace
} // namespace lhp::Lescisel
