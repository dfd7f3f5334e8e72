// Thinning percentage and the MZD table.
#include "codelists/ctipreh.h"
#include "codelists/vrattab.h"

#include <platform/errors.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using lhp::ctipreh::ThinningPercent;
using lhp::ctipreh::ThinningPercentTable;

TEST(ThinningPercentTable, StockingAndColumnLimits)
{
    const int kind2Full[] = {47, 24, 17, 12, 10, 8, 7, 6, 6};
    for (int column = 1; column <= 9; ++column) {
        EXPECT_EQ(ThinningPercentTable::Percent(2, 10, column), kind2Full[column - 1]) << column;
    }
    EXPECT_EQ(ThinningPercentTable::Percent(2, 10, 10), 6);
    EXPECT_EQ(ThinningPercentTable::Percent(2, 6, 1), 0);
    EXPECT_EQ(ThinningPercentTable::Percent(2, INT_MIN, 1), 0);
    EXPECT_EQ(ThinningPercentTable::Percent(0, 10, 1), 0);
    EXPECT_EQ(ThinningPercentTable::Percent(6, 10, 1), 0);
    EXPECT_EQ(ThinningPercentTable::Percent(2, 11, 1), 0);
    EXPECT_EQ(ThinningPercentTable::Percent(2, 10, 0), 0);
}

struct ThinningCase {
    const char* code;
    int stocking;
    int age;
    bool spare;
    char letter;
    int siteIndex;
    int rest;
    int share;
    int want;
};

TEST(ThinningPercent, KindsInterpolationAndAdmixtures)
{
    const ThinningCase cases[] = {
        // beech (kind 4): half-way between columns 1 and 2 is 10.5, rounded to even
        {"BK", 10, 25, false, 'A', 0, 0, 100, 10},
        {"BK", 10, 35, false, 'A', 0, 0, 100, 21},
        {"BK", 10, 150, false, 'A', 0, 0, 100, 9},
        {"BK", 10, 0, false, 'A', 0, 0, 100, 0},
        {"BK", 10, -55, false, 'A', 0, 0, 100, 0},
        {"BK", 6, 35, false, 'A', 0, 0, 100, 0},
        {"XYZ", 10, 35, false, 'A', 0, 0, 100, 99},
        {"JX", 10, 35, false, 'A', 0, 0, 100, 99}, // shrub in the thinning table
        // ... and its 99 as an admixture goes through the admixture rules (JX's row divides by 3)
        {"JX", 10, 35, true, 'A', 0, 80, 20, 33},
        {"JX", 10, 35, false, 'A', 0, 80, 20, 99},
        // spruce: kind by site index, else by the category letter
        {"SM", 10, 25, false, 'B', 0, 0, 100, 36},
        {"SM", 10, 25, false, 'A', 0, 0, 100, 7},
        {"SM", 10, 25, false, 'A', 24, 0, 100, 36},
        {"SM", 10, 25, false, 'B', 22, 0, 100, 7},
        // admixtures (share below 25, rest above 75)
        {"SM", 10, 45, true, 'B', 0, 80, 20, 4},
        {"SM", 10, 45, false, 'B', 0, 80, 20, 14},
        {"SM", 10, 45, true, 'B', 0, 75, 20, 14}, // rest not above 75
        {"SM", 10, 45, true, 'B', 0, 80, 25, 14}, // share not below 25
        {"DB", 10, 45, true, 'B', 0, 80, 20, 7},
        {"LP", 10, 45, false, 'B', 0, 80, 20, 20},
        {"LP", 10, 45, true, 'B', 0, 80, 20, 10},
        {"BO", 9, 20, true, 'B', 0, 80, 20, 4},
        {"MD", 12, 100, false, 'B', 0, 0, 100, 8},
        {"BR", 10, 45, false, 'B', 0, 80, 20, 40},
        {"BR", 10, 45, false, 'B', 0, 0, 100, 20},
        {"AK", 10, 45, false, 'B', 0, 80, 20, 28},
        {"BR", 10, 20, true, 'B', 0, 80, 20, 0}, // 0 stays 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " stocking " + std::to_string(c.stocking) + " age " + std::to_string(c.age));
        EXPECT_EQ(ThinningPercent(c.code, c.stocking, c.age, c.spare, c.letter, c.siteIndex, c.rest, c.share), c.want);
    }
}

using lhp::vrattab::MzdTables;
using lhp::vrattab::strlt_MZD;

struct Found {
    std::string species;
    int percent;
};

Found lookUp(const MzdTables& tables, const char* type, const char* main)
{
    Found f {"untouched", 0};
    tables.MzdByLtAndSpecies(type, main, f.species, f.percent);
    return f;
}

std::string drOfRow(const MzdTables& tables, int row)
{
    strlt_MZD r;
    tables.MzdRow(row, r);
    return r.DR;
}

TEST(MzdTable, LookUpByForestTypeAndMainSpecies)
{
    const MzdTables tables;
    const struct {
        const char* type;
        const char* main;
        int row;
        int percent;
    } cases[] = {
        {"3K1", "SM", 33, 25},
        {"3K1", "BO", 34, 25},
        {"1T9", "SM", 16, 65}, // a forest-type row beats the group row
        {"1T1", "SM", 17, 75},
        {"3N4", "DB", 8, 30},  // exact beats the forest-type row 7
        {"0R6", "SM", 85, 1},  // "0R5,0R6" without its trailing comma
        {"3 K 1", "SM", 33, 25},
        {"3K1", "", 33, 25},   // an empty main species occurs nowhere
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.main);
        const Found f = lookUp(tables, c.type, c.main);
        EXPECT_EQ(f.species, drOfRow(tables, c.row));
        EXPECT_EQ(f.percent, c.percent);
    }
    for (auto [type, main] : {std::pair {"", "SM"}, {"9X9", "SM"}, {"", ""}, {"xx", "SM"}}) {
        const Found f = lookUp(tables, type, main);
        EXPECT_EQ(f.species, "") << type << "/" << main;
        EXPECT_EQ(f.percent, -1);
    }
}

TEST(MzdTable, IsMzdSpecies)
{
    const MzdTables tables;
    EXPECT_TRUE(tables.IsMzdSpecies("DG", "3K1", ""));
    EXPECT_TRUE(tables.IsMzdSpecies(" dg", "3K1", "SM"));
    EXPECT_FALSE(tables.IsMzdSpecies("SM", "3K1", "SM"));
    EXPECT_FALSE(tables.IsMzdSpecies("D", "3K1", "SM")); // whole codes only
    EXPECT_FALSE(tables.IsMzdSpecies("", "3K1", "SM"));
    EXPECT_FALSE(tables.IsMzdSpecies("DG", "", "SM"));
}

TEST(MzdTable, LoadedTableServesUntilMarkedEmpty)
{
    MzdTables tables;
    EXPECT_TRUE(tables.usesBuiltIn());
    strlt_MZD row1 {43, "3K,", "", 40, ",SM,"};
    tables.setLoadedRow(1, row1);
    EXPECT_FALSE(tables.usesBuiltIn());
    EXPECT_EQ(lookUp(tables, "3K1", "SM").species, ",SM,");
    EXPECT_EQ(lookUp(tables, "3K1", "SM").percent, 40);
    EXPECT_EQ(lookUp(tables, "1T9", "SM").percent, -1); // the loaded rows 2 to 89 are empty
    strlt_MZD copy;
    tables.MzdRow(1, copy);
    EXPECT_EQ(copy.oHS, 43);

    tables.markLoadedEmpty();
    EXPECT_TRUE(tables.usesBuiltIn());
    EXPECT_EQ(lookUp(tables, "3K1", "SM").percent, 25);

    EXPECT_THROW(tables.MzdRow(0, copy), lhp::ERangeError);
    EXPECT_THROW(tables.MzdRow(90, copy), lhp::ERangeError);
    EXPECT_THROW(tables.setLoadedRow(90, row1), lhp::ERangeError);
}

} // namespace
