// The thinning table's rows, display and the generators' replacement of the table.
#include "codelists_model/editors/SP_Probir.h"
#include "editors_fixture.h"
#include "tables/errors.h"
#include "tables/write_batch.h"
#include "testsupport/refusing_file_ops.h"

#include <numeric>

namespace lhp::codelists {
namespace {

using namespace SP_Probir;

// Adds a helper that creates the thinning table and gives it one known row.
class editors_probir : public test::EditorTables {
protected:
    std::string makeProbir()
    {
        const std::string path = pathOf("probir.DB");
        // The table is created empty at the path. It then gets one row: SM, condition (ZAKM>9),
        // and 7 in the first age column.
        VytvorTabulkuProbirek(session, path);
        tables::Cursor c(session);
        c.setTableName(path);
        c.open();
        c.append();
        c.fieldByName("DREVINA").setString("SM");
        c.fieldByName("PODMINKA").setString("(ZAKM>9)");
        c.fieldByName("procTV1").setInteger(7);
        c.post();
        return path;
    }
};

TEST_F(editors_probir, GeneratorsWriteTheirRowCounts)
{
    // Each checked generator number yields a fixed row count, so a change to any built-in list
    // shows here.
    EXPECT_EQ(GeneratorRows(1).size(), 22u);
    EXPECT_EQ(GeneratorRows(3).size(), 24u);
    EXPECT_EQ(GeneratorRows(4).size(), 23u);
    EXPECT_EQ(GeneratorRows(5).size(), 42u);
}

TEST_F(editors_probir, DecreeRowsAndConditionsAreAsPublished)
{
    // There is one sum of the percentage columns per decree row, so a changed value in any row
    // shows without listing every value.
    const int sums[] = {403, 255, 137, 63, 329, 188, 91, 439, 321, 217, 141,
                        245, 150, 61, 194, 124, 61, 26, 415, 287, 174, 84};
    const auto& rows = DecreeRows();
    ASSERT_EQ(rows.size(), 22u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::accumulate(rows[i].procTV.begin(), rows[i].procTV.end(), 0), sums[i]) << "row " << i + 1;
    // The lengths and both ends of the A and E conditions pin the condition text.
    EXPECT_EQ(Condition('A').size(), 215u);
    EXPECT_EQ(Condition('E').size(), 220u);
    EXPECT_TRUE(Condition('A').starts_with("(ZAKM>9)and((STAN_RADA='J')or(STAN_RADA='X')"));
    EXPECT_TRUE(Condition('E').ends_with("or(STAN_RADA='F')))"));
    EXPECT_EQ(rows[0].DREVINA, "SM,SMP,SMC,SMS,SMO,SME,SMX");
    EXPECT_EQ(rows[21].DREVINA.substr(0, 9), "BK,HB,JV,");

    const auto peeled = GeneratorRows(5);
    // The beech and spruce N conditions differ only in spacing. Exact comparison keeps that
    // difference pinned.
    EXPECT_EQ(peeled[22 + 16 + 2].PODMINKA, "((ZAKM=8) and (POSKOZ_R26>69))") << "beech N";
    EXPECT_EQ(peeled[22 + 2].PODMINKA, "((ZAKM=8)and(POSKOZ_R26>69))") << "spruce N";
}

TEST_F(editors_probir, ComputedRowsFollowTheThinningKinds)
{
    const auto rows = GeneratorRows(3);
    // F and G keep their fixed young ages whatever the computation gives.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[5].procTV[i], 20);
    // The fifth age column of row F is computed, not fixed.
    EXPECT_NE(rows[5].procTV[4], 20);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[6].procTV[i], 16);
    // Stocking 7 at age 10 reads column 1 of the kind's stocking-7 row: kind 1 (site index 22) 0, kind 2 (34) 10,
    // pine (kind 3) 4, beech (kind 4) 0.
    EXPECT_EQ(rows[3].PODMINKA.substr(0, 8), "(ZAKM=7)");
    EXPECT_EQ(rows[3].procTV[0], 0);
    EXPECT_EQ(rows[7].procTV[0], 10);
    EXPECT_EQ(rows[15].DREVINA.substr(0, 3), "BO,");
    EXPECT_EQ(rows[15].procTV[0], 4);
    EXPECT_EQ(rows[23].procTV[0], 0);
}

TEST_F(editors_probir, DisplaySettingsHeadTheAgeColumns)
{
    auto t = table(makeProbir());
    // Until set: the name, the alpha width, 10 for the other kinds.
    EXPECT_EQ(t->DisplayWidth("DREVINA"), 250);
    EXPECT_EQ(t->DisplayWidth("procTV1"), 10);
    EXPECT_EQ(t->DisplayLabel("procTV1"), "procTV1");
    // procTV1 is labelled age 10 and each further column adds 5 years, so procTV10 is 10 + 9 × 5 =
    // 55 and procTV19 is 100. Widths become 50 for PODMINKA, 11 for DREVINA and 4 for the age
    // columns.
    NastavSloupceProbirek(*t);
    EXPECT_EQ(t->DisplayLabel("procTV1"), "Vek 10");
    EXPECT_EQ(t->DisplayLabel("procTV10"), "Vek 55");
    EXPECT_EQ(t->DisplayLabel("procTV19"), "Vek 100");
    EXPECT_EQ(t->DisplayWidth("PODMINKA"), 50);
    EXPECT_EQ(t->DisplayWidth("DREVINA"), 11);
    EXPECT_EQ(t->DisplayWidth("procTV7"), 4);
    EXPECT_EQ(t->DisplayLabel("DREVINA"), "DREVINA");
    // The label lookup ignores case: "vek 100" finds the column labelled "Vek 100".
    EXPECT_EQ(t->FieldByDisplayLabel("vek 100")->name(), "procTV19");
}

TEST_F(editors_probir, AGeneratorReplacesTheRowsAndKeepsTheDisplay)
{
    const std::string path = makeProbir();
    auto t = table(path);
    // After the replacement the table is still open, holds the 22 rows and keeps its age labels.
    ReplaceRows(*t, GeneratorRows(1));
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->cursor().recordCount(), 22);
    EXPECT_EQ(t->DisplayLabel("procTV19"), "Vek 100");
    const auto stored = reload(path);
    ASSERT_EQ(stored.size(), 22u);
    EXPECT_TRUE(stored[0].starts_with("SM,SMP,SMC,SMS,SMO,SME,SMX|(ZAKM>9)and("));
    // These are the last decree row's 19 age percentages in column order.
    EXPECT_TRUE(stored[21].ends_with("|9|9|9|9|9|7|6|5|5|4|4|3|3|1|1|0|0|0|0"));
    // ProbirNv.DB, the swap's new-name table, does not remain after success.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ProbirNv.DB"));
    EXPECT_EQ(pxlibRows(dir.path() / "probir.DB"), stored);
}

TEST_F(editors_probir, AFailingSwapKeepsTheOldRows)
{
    const std::string path = makeProbir();
    auto t = table(path);
    lhp::test::RefusingFileOps ops;
    ops.only = [](const std::filesystem::path& p) { return p.filename().string().starts_with("probir"); };
    session.writeState().settings.fileOps = &ops;
    EXPECT_THROW(ReplaceRows(*t, GeneratorRows(5)), tables::TableError);
    session.writeState().settings.fileOps = nullptr;
    // At least one operation was refused, which shows the replacement reached the file step before
    // it threw.
    EXPECT_GT(ops.refused, 0);
    // After the failure the table is still open with its single old row, on screen and on disk.
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->cursor().recordCount(), 1);
    ASSERT_EQ(reload(path).size(), 1u);
    EXPECT_TRUE(reload(path)[0].starts_with("SM|(ZAKM>9)|7|"));
}

TEST_F(editors_probir, AReadOnlyTableIsNotReplaced)
{
    const std::string path = makeProbir();
    auto t = std::make_unique<TTable>(session);
    t->SetTableName(path);
    t->SetReadOnly(true);
    t->Open();
    // A read-only table is refused with TableError, leaving its row on disk and the table open.
    EXPECT_THROW(ReplaceRows(*t, GeneratorRows(1)), tables::TableError);
    EXPECT_EQ(reload(path).size(), 1u);
    EXPECT_TRUE(t->Active());
}

} // namespace
} // namespace lhp::codelists
