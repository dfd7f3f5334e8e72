// TAB_HS rewritten from the management sets: missing columns added, every row replaced in one batch, a failure
// keeping the previous rows, and a nil list or a missing table changing nothing.
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/TabHs.h"
#include "fixture.h"

#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/schema.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lhp::codelists::test {

using namespace lhp::literals;

namespace {

using tables::ColumnSpec;
using tables::FieldType;

std::unique_ptr<tciselnik> tabHsManager()
{
    return std::unique_ptr<tciselnik>(static_cast<tciselnik*>(tciselnik::staticClassInfo().create()));
}

TCisHs& addSet(TCisHsMN& sets, int32_t number)
{
    auto* hs = new TCisHs;
    hs->CISLO_HS = number;
    sets.NextElement(hs);
    return *hs;
}

} // namespace

class TabHsWriter : public ProgramFolder {
protected:
    // TAB_HS as older data sets have it: without SEST_DTO and PovTezPod80, with one row of set 99.
    void SetUp() override
    {
        ProgramFolder::SetUp();
        createCodeList("TAB_HS.DB",
            {ColumnSpec{"CISLO_HS", FieldType::Short, 0}, ColumnSpec{"NAZEV_HS", FieldType::Alpha, 30},
                ColumnSpec{"OBMYTI", FieldType::Number, 0}, ColumnSpec{"OBN_DOBA", FieldType::Number, 0},
                ColumnSpec{"POC_OBNOVY", FieldType::Number, 0}, ColumnSpec{"POC_PROR", FieldType::Long, 0},
                ColumnSpec{"POC_MYTKLID", FieldType::Long, 0}, ColumnSpec{"POD_MEL_DR", FieldType::Long, 0},
                ColumnSpec{"ODVOZ_TEZ", FieldType::Alpha, 1}},
            1, {{tables::Value(99LL), tables::Value(std::string("stará"_cz))}});
        table = openTable("TAB_HS.DB");
        manager->SetTable(tableSlot("Tb_HS"), table.get());
    }

    // The rows as "CISLO_HS NAZEV_HS ... SEST_DTO PovTezPod80" through a cursor of its own.
    std::vector<std::string> rows()
    {
        tables::Cursor c(context.session());
        c.setTableName(codeListPath("TAB_HS.DB"));
        c.open();
        std::vector<std::string> out;
        for (c.first(); !c.eof(); c.next()) {
            std::string line;
            for (int i = 0; i < c.fieldCount(); ++i)
                line += (i ? "|" : "") + (c.field(i).isNull() ? std::string("-") : c.field(i).asString());
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<tciselnik> manager = tabHsManager();
    std::unique_ptr<TTable> table;
};

TEST_F(TabHsWriter, AddsTheMissingColumnsAndReplacesEveryRowInListOrder)
{
    TCiselNebix lists;
    TCisHsMN& sets = *lists.CisHsMN();
    TCisHs& a = addSet(sets, 45);
    a.NAZEV_HS = std::string("kyselá"_cz);
    a.HOSP_ZP = 2;
    a.OBMYTI = 110;
    a.OBN_DOBA = 30;
    a.POC_PROR = 10;
    a.POC_PROB = 20;
    a.POC_MYTKLID = 40;
    a.MZD = 25;
    a.ODVOZ_TEZ = "3";
    a.SetJdeDoSestavDTO("ne");
    a.PovolenaTezbaPod80DleObmyti = "N";
    addSet(sets, 7);

    URur::WriteTabHS(lists, *manager);

    // Read in key order; a set never given JdeDoSestavDTO writes no SEST_DTO.
    EXPECT_EQ(rows(), (std::vector<std::string>{"7|-|0|0|1|0|0|0|-|-|A", std::string("45|kyselá|110|30|91|10|40|25|3|N|N"_cz)}));
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(table->cursor().recordCount(), 2);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(TabHsWriter, AFailedRowKeepsThePreviousRowsAndReachesTheCaller)
{
    TCiselNebix lists;
    TCisHsMN& sets = *lists.CisHsMN();
    addSet(sets, 5);
    addSet(sets, 5);
    EXPECT_ANY_THROW(URur::WriteTabHS(lists, *manager));
    const std::vector<std::string> after = rows();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].substr(0, 3), "99|");
}

TEST_F(TabHsWriter, ANilListLeavesTheTableAsItWas)
{
    const std::vector<std::string> before = rows();
    TCiselNebix lists;
    lists.FreeElement(lists.CisHsMN());
    URur::WriteTabHS(lists, *manager);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(tables::tableColumns(codeListPath("TAB_HS.DB")).size(), 9u);
}

TEST_F(TabHsWriter, AManagerWithoutItsTableIsAnError)
{
    paths::setProgramDir(dir.path() / "elsewhere");
    auto bare = tabHsManager();
    TCiselNebix lists;
    TCisHsMN& sets = *lists.CisHsMN();
    addSet(sets, 1);
    EXPECT_ANY_THROW(URur::WriteTabHS(lists, *bare));
    ASSERT_EQ(rows().size(), 1u);
}

} // namespace lhp::codelists::test
