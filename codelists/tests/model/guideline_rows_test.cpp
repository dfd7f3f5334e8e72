// Guideline rows of the national-park edition: loaded from a table, found by TVL, forest type and management
// value, and the share flags of their main species.
#include "codelists_model/CodeListSets.h"
#include "fixture.h"

#include "tables/cursor.h"
#include "tables/schema.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lhp::codelists::test {

namespace {

// Builds a guideline row, hands it to the set through NextElement and returns the same pointer, so
// the tests can compare FindRow's answers by identity. Codes fill SLT_LT from index 0, so no more
// codes may be passed than SLT_LT has slots.
TDubrinRSH* guidelineRow(TDubrinRSHMN& set, int32_t tvl, std::vector<std::string> codes, std::array<int32_t, 3> mng)
{
    auto* row = new TDubrinRSH;
    row->TVL = tvl;
    for (std::size_t i = 0; i < codes.size(); ++i)
        row->SLT_LT[i] = codes[i];
    row->MNG = mng;
    set.NextElement(row);
    return row;
}

} // namespace

TEST(GuidelineRows, FindRowTakesTheLastMatchOnTheFirstTwoCharactersOfTheForestType)
{
    TDubrinRSHMN set;
    TDubrinRSH* any = guidelineRow(set, 1, {"3B"}, {0, 0, 0});
    TDubrinRSH* later = guidelineRow(set, 1, {"1A", "3B4"}, {5, 0, 0});
    TDubrinRSH* other = guidelineRow(set, 2, {"3B"}, {0, 0, 0});
    TDubrinRSH* shortCode = guidelineRow(set, 3, {"3"}, {0, 0, 0});

    // The type "3B1" is compared on its first two characters, "3B", against the row codes. Both
    // rows of TVL 1 match, and the later row's MNG {5, 0, 0} accepts 5. FindRow returns the later
    // row, not the earlier one.
    EXPECT_EQ(set.FindRow(1, "3B1", 5), later);
    EXPECT_EQ(set.FindRow(1, "3B1", 7), any) << "MNG all 0 matches any value";
    EXPECT_EQ(set.FindRow(1, "3B", 7), any) << "a type of 2 characters is compared whole";
    EXPECT_EQ(set.FindRow(2, "3B9", 1), other);
    // No row of TVL 1 has a code beginning with "4B", so the answer is null rather than some row
    // of that TVL.
    EXPECT_EQ(set.FindRow(1, "4B1", 5), nullptr);
    EXPECT_EQ(set.FindRow(9, "3B1", 0), nullptr);
    // The one-character code "3" matches the type "3" but not "3B1". The first two characters of a
    // longer type must equal the whole row code, not just begin with it.
    EXPECT_EQ(set.FindRow(3, "3", 0), shortCode);
    EXPECT_EQ(set.FindRow(3, "3B1", 0), nullptr);
}

TEST(GuidelineRows, MarkShareSetsFlagsByTheRatioAndNeverClearsThem)
{
    TDubrinRSH row;
    // The main species carry blanks ("DB ") and an empty slot. The required shares are 30, 30, 0
    // and 0, so the SM slot requires no share.
    row.HL_DR = {"BK", "DB ", "", "SM"};
    row.ZAST_DR = {30, 30, 0, 0};
    // A default row has no main species, so both checks hold.
    EXPECT_TRUE(TDubrinRSH().AllMainAt75());

    // The code's own blank is ignored. A share of 20 against the required 30 reaches half but not
    // three quarters, so only Share50 is set.
    row.MarkShare(" BK", 20);
    EXPECT_TRUE(row.Share50[0]);
    EXPECT_FALSE(row.Share75[0]);
    // 25 of 30 passes three quarters of the requirement (22.5), so both flags are set.
    row.MarkShare("DB", 25);
    EXPECT_TRUE(row.Share50[1]);
    EXPECT_TRUE(row.Share75[1]);
    row.MarkShare("DB", 1);
    EXPECT_TRUE(row.Share75[1]) << "never cleared";
    row.MarkShare("SM", 50);
    EXPECT_FALSE(row.Share50[3]) << "a main species without a required share is skipped";
    EXPECT_FALSE(row.AllMainAt50());

    // Blanking the fourth main species removes SM from the check, which leaves BK and DB. Both
    // have Share50 set, but only DB has Share75.
    row.HL_DR[3] = " ";
    EXPECT_TRUE(row.AllMainAt50());
    EXPECT_FALSE(row.AllMainAt75());
    // 23 of 30 passes 22.5, so BK now also has Share75.
    row.MarkShare("BK", 23);
    EXPECT_TRUE(row.AllMainAt75());
    row.ClearShareFlags();
    EXPECT_FALSE(row.Share50[0] || row.Share50[1] || row.Share75[0] || row.Share75[1]);
}

TEST(GuidelineRows, AllowedSpeciesAreComparedWithoutBlanks)
{
    TDubrinRSH row;
    // The allowed species have seven slots. The empty ones in the middle are skipped, and the last
    // slot is still searched.
    row.V_DR = {"BK ", "", "", "", "", "", "JD"};
    EXPECT_TRUE(row.IsAllowedSpecies(" BK"));
    EXPECT_TRUE(row.IsAllowedSpecies("JD"));
    EXPECT_FALSE(row.IsAllowedSpecies("SM"));
}

using GuidelineTable = ProgramFolder;

TEST_F(GuidelineTable, LoadingReadsDigitsAndCutsCodesAndClosesTheTable)
{
    // The column order matches the row values built below: TVL, then SLT_LT1..10, MNG1..3,
    // HL_DR1..4, ZAST_DR1..4 and V_DR1..7.
    std::vector<tables::ColumnSpec> columns{{"TVL", tables::FieldType::Long, 0}};
    for (int i = 1; i <= 10; ++i) columns.push_back({"SLT_LT" + std::to_string(i), tables::FieldType::Alpha, 6});
    for (int i = 1; i <= 3; ++i) columns.push_back({"MNG" + std::to_string(i), tables::FieldType::Alpha, 6});
    for (int i = 1; i <= 4; ++i) columns.push_back({"HL_DR" + std::to_string(i), tables::FieldType::Alpha, 6});
    for (int i = 1; i <= 4; ++i) columns.push_back({"ZAST_DR" + std::to_string(i), tables::FieldType::Alpha, 6});
    for (int i = 1; i <= 7; ++i) columns.push_back({"V_DR" + std::to_string(i), tables::FieldType::Alpha, 6});
    // The first forest type has six characters. It is expected back cut to "3B4".
    std::vector<tables::Value> row{tables::Value(12LL), tables::Value("3B4XYZ")};
    for (int i = 2; i <= 10; ++i) row.emplace_back();
    // MNG1 "a5b" is expected to load as 5, with only its digit read. MNG3 "x" has no digit and
    // loads as 0.
    row.emplace_back("a5b");
    row.emplace_back();
    row.emplace_back("x");
    // "BUKX" is expected to be cut to "BUK", as the forest type is cut to three characters.
    row.emplace_back("BUKX");
    for (int i = 2; i <= 4; ++i) row.emplace_back();
    // "3 0" is expected to load as 30, with the blank between the digits skipped.
    row.emplace_back("3 0");
    for (int i = 2; i <= 4; ++i) row.emplace_back();
    row.emplace_back("JDE");
    createCodeList("DUBRIN.DB", columns, 0, {row});

    auto table = openTable("DUBRIN.DB");
    TDubrinRSHMN set;
    set.LoadFromDataSet(*table);
    // LoadFromDataSet leaves the table it read closed.
    EXPECT_FALSE(table->Active());
    ASSERT_EQ(set.Prvky().size(), 1u);
    const auto* r = as<TDubrinRSH>(set.Prvky()[0]);
    EXPECT_EQ(r->TVL, 12);
    EXPECT_EQ(r->SLT_LT[0], "3B4");
    EXPECT_EQ(r->SLT_LT[1], "");
    EXPECT_EQ(r->MNG, (std::array<int32_t, 3>{5, 0, 0}));
    EXPECT_EQ(r->HL_DR[0], "BUK");
    EXPECT_EQ(r->ZAST_DR[0], 30);
    EXPECT_EQ(r->V_DR[0], "JDE");
    // rfind with position 0 only looks for a match at the start, so this checks that the name
    // begins with "DubrinRSH".
    EXPECT_EQ(r->GetName().rfind("DubrinRSH", 0), 0u) << r->GetName();
}

} // namespace lhp::codelists::test
