// The management-set matrix: the column of a forest type, the row of a row number, the nearest filled cell, the
// overview maintenance, and the rows' cells through a model file.
#include "codelists_model/Register.h"
#include "codelists_model/RurMatrix.h"
#include "forest_base/ELesObec.h"
#include "framework/E_Class.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace lhp::codelists::test {

using namespace lhp::literals;

namespace {

// Places each text in the given column of SlLesTyp and appends the row.
TLesTypRur& forestTypeRow(TLesTypRurMN& set, std::initializer_list<std::pair<int, const char*>> cells)
{
    auto* row = new TLesTypRur;
    for (const auto& [column, text] : cells) row->SlLesTyp[static_cast<size_t>(column)] = text;
    set.NextElement(row);
    return *row;
}

// Fills cells from column 0 in order and numbers the row with CisRad1.
THospSoubRur& overviewRow(THospSoubRurMN& set, int32_t number, std::initializer_list<const char*> cells)
{
    auto* row = new THospSoubRur;
    row->CisRad1 = number;
    size_t j = 0;
    for (const char* text : cells) row->SlHospSoub[j++] = text;
    set.NextElement(row);
    return *row;
}

} // namespace

TEST(RurMatrix, TheColumnOfAForestTypeIsItsLastCellThenThatOfItsFirstTwoCharacters)
{
    TLesTypRurMN set;
    forestTypeRow(set, {{7, "3K"}, {4, "3B"}, {9, "5A"}});
    forestTypeRow(set, {{2, "3K"}, {5, "3B4"}, {11, "5A"}, {12, "5A"}});
    struct Case {
        const char* type;
        int32_t column;
    };
    // Exact matches take the last cell in set order: "3K" is in column 7 of the first row and
    // column 2 of the second, so the answer is 2. Spaces are removed and case is folded, so " 3 b
    // 4 " finds "3B4" in column 5. "3b 1" has no exact match and falls back to its first two
    // characters, "3B", found in column 4. Unknown, empty, blank and high-byte types answer -1.
    for (const Case& c : {Case{"3K", 2}, Case{"5a", 12}, Case{"3b 1", 4}, Case{" 3 b 4 ", 5}, Case{"3B", 4},
             Case{"9Z", -1}, Case{"", -1}, Case{"   ", -1}, Case{"\xFF\x80", -1}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(set.ColumnOfLT(c.type), c.column);
    }
    // An empty set answers -1.
    EXPECT_EQ(TLesTypRurMN().ColumnOfLT("3K"), -1);
}

TEST(RurMatrix, TheRowOfANumberIsTheLastAndTheNearestFilledCellLiesLeft)
{
    THospSoubRurMN set;
    EXPECT_EQ(set.IndexOfCisRad(1), -1);
    const THospSoubRur& first = overviewRow(set, 1, {"12", "", "", "15"});
    overviewRow(set, 2, {"", "", "7"});
    overviewRow(set, 1, {"9"});
    // With two rows numbered 1, the last one (index 2) is answered.
    EXPECT_EQ(set.IndexOfCisRad(1), 2);
    EXPECT_EQ(set.IndexOfCisRad(2), 1);
    EXPECT_EQ(set.IndexOfCisRad(3), -1);

    // A filled cell answers itself; otherwise the nearest filled cell to its left answers. Columns
    // 1 and 2 therefore give "12", and every column from 3 to 35 gives "15".
    EXPECT_EQ(first.NearestFilledColumn(0), "12");
    EXPECT_EQ(first.NearestFilledColumn(1), "12");
    EXPECT_EQ(first.NearestFilledColumn(2), "12");
    EXPECT_EQ(first.NearestFilledColumn(3), "15");
    EXPECT_EQ(first.NearestFilledColumn(35), "15");
    const auto* second = static_cast<const THospSoubRur*>(set.Prvky()[1]);
    // With no filled cell at or left of the column, the answer is empty.
    EXPECT_EQ(second->NearestFilledColumn(1), "");
    EXPECT_EQ(second->NearestFilledColumn(0), "");
    // Valid columns run from 0 to 35; anything outside throws std::out_of_range.
    for (int bad : {-1, 36, 1000}) EXPECT_THROW((void)first.NearestFilledColumn(bad), std::out_of_range) << bad;
}

TEST(RurMatrix, RemovingASetClearsItsCellsInEveryColumnAndTheFirstColumnIsRefilled)
{
    lhp::test::RecorderNotifier notifier;
    THospSoubRurMN set;
    THospSoubRur& a = overviewRow(set, 1, {"45", "", " 45", "7"});
    a.SlHospSoub[30] = "45";
    THospSoubRur& b = overviewRow(set, 2, {"3", "45"});
    THospSoubRur& c = overviewRow(set, 3, {" 45"});
    c.SlHospSoub[25] = "8"; // beyond the columns the first one is filled from
    // Cells equal to 45 after trimming are cleared in every column, including column 30, and all
    // other cells are kept.
    URur::RemoveHsFromOverview(45, set);
    EXPECT_EQ(a.SlHospSoub[0], "");
    EXPECT_EQ(a.SlHospSoub[2], "");
    EXPECT_EQ(a.SlHospSoub[30], "");
    EXPECT_EQ(a.SlHospSoub[3], "7");
    EXPECT_EQ(b.SlHospSoub[1], "");
    EXPECT_EQ(b.SlHospSoub[0], "3");

    // An empty first cell is refilled from the row's own cells: row a takes "7" from column 3. Row
    // c's only filled cell, column 25, lies beyond the columns used for the refill, so its first
    // cell stays empty and row 3 is reported.
    URur::FillFirstOverviewColumn(set);
    EXPECT_EQ(a.SlHospSoub[0], "7");
    EXPECT_EQ(b.SlHospSoub[0], "3");
    EXPECT_EQ(c.SlHospSoub[0], "");
    EXPECT_EQ(notifier.messages(),
        std::vector<std::string>{std::string("V tabulce HS na řádku 3 není  vyplněn žádný HS."_cz)});
}

TEST(RurMatrix, RowsKeepEveryCellThroughAModelFile)
{
    registerForestBaseClasses();
    registerCodeListClasses();
    lhp::test::TempDir dir;
    lhp::test::RecorderNotifier notifier;
    const std::string file = paths::fromNative(dir.path() / "HsRur.Nbx");
    THospSoubRurMN set;
    THospSoubRur& row = overviewRow(set, 17, {});
    // Every cell gets a distinct text with a high byte, so a lost, shifted or re-encoded cell
    // would show in the comparison.
    for (int j = 0; j < kRurColumns; ++j) row.SlHospSoub[static_cast<size_t>(j)] = std::to_string(100 + j) + "\x9E";
    set.UlozDoBloku(file, 2);
    // The reader returns a new element, which the unique_ptr owns; the as<> casts fail to null on
    // a wrong type, which the ASSERTs catch.
    std::unique_ptr<TElement> back(ELesObec::NactiZBloku(file, true));
    auto* read = as<THospSoubRurMN>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Prvky().size(), 1u);
    const auto* readRow = as<THospSoubRur>(read->Prvky()[0]);
    ASSERT_NE(readRow, nullptr);
    EXPECT_EQ(readRow->CisRad1, 17);
    EXPECT_EQ(readRow->SlHospSoub, row.SlHospSoub);
}

} // namespace lhp::codelists::test
