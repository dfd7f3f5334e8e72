// dBASE tables through shapelib and the typed queries: the GIS area table's level queries, its fallback and
// DISTINCT shape, and the parameterised species query over a Paradox table.
#include "tables_test_util.h"

#include "tables/query.h"

#include <shapefil.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace lhp::tables::test {
namespace {

struct AreaRow {
    int odd;
    const char* dil;
    const char* por;
    const char* psk;
    double plocha; // < 0: blank
    int cislo;
    bool deleted;
};

// P0110.DBF as the GIS program leaves it, written by shapelib under the C numeric locale.
fs::path writeAreaTable(const fs::path& dir)
{
    const std::vector<AreaRow> data{
        {5, "a", "1", "1", 1.25, 1, false},  {5, "b", "1", "2", 2.5, 2, false}, {5, "a", "2", "1", 3.0, 3, false},
        {5, "a", "1", " 2", 0.75, 4, false}, {6, "a", "1", "1", 9.0, 5, false}, {5, "a", "1", "3", 1.0, 6, true},
        {5, "a", "1", "1", 4.0, 7, false},   {5, "c", "", "", -1, 8, false},
    };
    const fs::path path = dir / "P0110.DBF";
    DBFHandle h = DBFCreate(path.c_str());
    DBFAddField(h, "ODDELENI", FTInteger, 3, 0);
    DBFAddField(h, "DILEC", FTString, 1, 0);
    DBFAddField(h, "POROST", FTString, 1, 0);
    DBFAddField(h, "SKUPINA", FTString, 3, 0);
    DBFAddField(h, "PLOCHA", FTDouble, 8, 2);
    DBFAddField(h, "CISLO", FTInteger, 5, 0);
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        const AreaRow& r = data[static_cast<size_t>(i)];
        DBFWriteIntegerAttribute(h, i, 0, r.odd);
        DBFWriteStringAttribute(h, i, 1, r.dil);
        DBFWriteStringAttribute(h, i, 2, r.por);
        DBFWriteStringAttribute(h, i, 3, r.psk);
        if (r.plocha < 0) {
            DBFWriteNULLAttribute(h, i, 4);
        } else {
            DBFWriteDoubleAttribute(h, i, 4, r.plocha);
        }
        DBFWriteIntegerAttribute(h, i, 5, r.cislo);
        if (r.deleted) {
            DBFMarkRecordDeleted(h, i, 1);
        }
    }
    DBFClose(h);
    return path;
}

std::vector<std::string> cisla(Cursor& c)
{
    return column(c, "CISLO");
}

class AreaTable : public ::testing::Test {
protected:
    void SetUp() override { path = writeAreaTable(dir.path()); }

    // The four level conditions of the area search and its order.
    std::unique_ptr<Cursor> level(int lvl, int odd, const std::string& dil, const std::string& por,
                                  const std::string& psk)
    {
        std::vector<Condition> where{Condition::equals("ODDELENI", odd)};
        if (lvl >= 1) {
            where.push_back(Condition::equals("DILEC", dil));
        }
        if (lvl >= 2) {
            where.push_back(Condition::equals("POROST", por));
        }
        if (lvl >= 3) {
            where.push_back(Condition::equals("SKUPINA", psk));
        }
        return selectWhere(session, {"", path.string()}, where, {"DILEC", "POROST", "SKUPINA"});
    }

    void expectLevels()
    {
        EXPECT_EQ(cisla(*level(0, 5, "", "", "")), (std::vector<std::string>{"4", "1", "7", "3", "2", "8"}));
        EXPECT_EQ(cisla(*level(1, 5, "a", "", "")), (std::vector<std::string>{"4", "1", "7", "3"}));
        EXPECT_EQ(cisla(*level(2, 5, "a", "1", "")), (std::vector<std::string>{"4", "1", "7"}));
        EXPECT_EQ(cisla(*level(3, 5, "a", "1", "1")), (std::vector<std::string>{"1", "7"}));
        auto all = selectAll(session, {"", path.string()});
        EXPECT_EQ(all->recordCount(), 7);
        all->first();
        EXPECT_EQ(all->fieldByName("PLOCHA").asFloat(), 1.25);
    }

    TempDir dir;
    fs::path path;
    TableSession session;
};

TEST_F(AreaTable, RecordsKeepLeadingBlanksLoseTrailingOnesAndDeletedOnesAreSkipped)
{
    Cursor c(session);
    c.setTableName(path.string());
    c.open();
    EXPECT_EQ(c.recordCount(), 7);
    EXPECT_EQ(cisla(c), (std::vector<std::string>{"1", "2", "3", "4", "5", "7", "8"})); // file order
    c.first();
    c.moveBy(3);
    EXPECT_EQ(c.fieldByName("SKUPINA").asString(), " 2");
    EXPECT_EQ(c.fieldByName("ODDELENI").asInteger(), 5);
    EXPECT_EQ(c.fieldByName("PLOCHA").asFloat(), 0.75);
    c.last();
    EXPECT_TRUE(c.fieldByName("PLOCHA").isNull());
    EXPECT_TRUE(c.fieldByName("POROST").isNull());
    EXPECT_THROW(c.findKey({5}), TableError); // no key
}

TEST_F(AreaTable, LevelQueriesSortByDilecPorostSkupina)
{
    expectLevels();
}

TEST_F(AreaTable, TheSameResultsUnderACzechNumericLocale)
{
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    TempDir locales;
    if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") == nullptr) {
        const std::string target = (locales.path() / "cs_CZ.UTF-8").string();
        const std::string cmd = "localedef -i cs_CZ -f UTF-8 '" + target + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            setenv("LOCPATH", locales.path().c_str(), 1);
        }
        if (std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") == nullptr) {
            unsetenv("LOCPATH");
            GTEST_SKIP() << "no cs_CZ.UTF-8 locale on this machine";
        }
    }
    EXPECT_EQ(std::localeconv()->decimal_point, std::string(","));
    expectLevels();
    std::setlocale(LC_NUMERIC, saved.c_str());
    unsetenv("LOCPATH");
}

TEST_F(AreaTable, FallbackDistinctAndMissingColumns)
{
    // The stand-group merge: by ODDELENI and POROST first, then by ODDELENI and DILEC, ordered by SKUPINA.
    const TableRef table{"", path.string()};
    auto first = selectWhere(session, table, {Condition::equals("ODDELENI", 5), Condition::equals("POROST", "a")},
                             {"SKUPINA"});
    EXPECT_TRUE(first->isEmpty());
    auto second = selectWhere(session, table, {Condition::equals("ODDELENI", "5"), Condition::equals("DILEC", "a")},
                              {"SKUPINA"});
    EXPECT_EQ(cisla(*second), (std::vector<std::string>{"4", "1", "3", "7"}));

    // DISTINCT rows, sorted by the selected columns.
    auto distinct = selectDistinct(session, table, {"ODDELENI", "DILEC", "POROST"}, {Condition::equals("ODDELENI", 5)});
    EXPECT_EQ(rows(*distinct, {"ODDELENI", "DILEC", "POROST"}),
              (std::vector<std::string>{"5/a/1", "5/a/2", "5/b/1", "5/c/NULL"}));
    EXPECT_EQ(distinct->fieldCount(), 3);
    EXPECT_TRUE(distinct->readOnly());
    EXPECT_THROW(distinct->edit(), TableError);

    for (const auto& run : std::vector<std::function<void()>>{
             [&] { selectWhere(session, table, {Condition::equals("VYMERA", 1)}); },
             [&] { selectWhere(session, table, {}, {"VYMERA"}); },
             [&] { selectDistinct(session, table, {"VYMERA"}); },
         }) {
        try {
            run();
            ADD_FAILURE() << "a missing column was accepted";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::FieldNotFound);
            EXPECT_EQ(e.field(), "VYMERA");
        }
    }
    EXPECT_THROW(selectAll(session, {"", (dir.path() / "P0135.DBF").string()}), TableError);
}

TEST(Queries, AParameterisedQueryOverAParadoxTable)
{
    TempDir dir;
    writeParadox(dir.path(), "DREVINA.DB",
                 {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"DR_ZKR", FieldType::Alpha, 3}}, 2,
                 {{10, 2, "SM"}, {10, 1, "BK"}, {11, 3, "SM"}, {10, 4, "SM "}});
    TableSession session;
    session.openDatabase("DB_PM98", "PATH=" + dir.path().string());
    Query q;
    q.table = {"DB_PM98", "drevina"};
    q.columns = {"DR_ZKR", "vazba"};
    q.where = {Condition::bound("vazba", "ridId"), Condition::bound("dr_zkr", "drev")};
    q.text = {"select DR_ZKR, vazba from drevina", "where (vazba = :ridId) and (dr_zkr = :drev)"};
    EXPECT_THROW(runQuery(session, q), TableError); // parameters without values
    q.setParam("ridId", 10);
    q.setParam("drev", "SM");
    auto r = runQuery(session, q);
    EXPECT_EQ(r->recordCount(), 2); // "SM " matches "SM": trailing blanks are dropped
    EXPECT_EQ(r->fieldCount(), 2);
    EXPECT_EQ(r->field(1).name(), "VAZBA");
    q.setParam("drev", "DB");
    EXPECT_TRUE(runQuery(session, q)->isEmpty());

    // A result is a snapshot: later changes of the table do not reach it.
    Cursor live(session);
    live.setDatabaseName("DB_PM98");
    live.setTableName("DREVINA.DB");
    live.open();
    auto all = selectAll(session, {"DB_PM98", "DREVINA.DB"});
    live.insert();
    live.fieldByName("VAZBA").setInteger(12);
    live.fieldByName("ID").setInteger(9);
    live.post();
    EXPECT_EQ(all->recordCount(), 4);
    EXPECT_EQ(selectAll(session, {"DB_PM98", "DREVINA.DB"})->recordCount(), 5);
    EXPECT_NE(all->findField("DR_ZKR"), nullptr);
}

} // namespace
} // namespace lhp::tables::test
