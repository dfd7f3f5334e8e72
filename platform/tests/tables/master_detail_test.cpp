// Master-detail links: chains that follow the master, inserts that carry the link, proposal views that keep
// their kind range while the storey moves, and a link through an order by a field list.
#include "tables_test_util.h"

#include "tables/cursor.h"

#include <gtest/gtest.h>

namespace lhp::tables::test {
namespace {

class Tree : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<Col> cols{{"VAZBA", FieldType::Long}, {"KOD", FieldType::Alpha, 3}, {"ID", FieldType::Long}};
        writeParadox(dir.path(), "ODDELENI.DB", cols, 3, {{0, "2", 20}, {0, "1", 10}, {0, "3", 30}});
        writeParadox(dir.path(), "DILEC.DB", cols, 3, {{10, "b", 101}, {20, "a", 200}, {10, "a", 100}});
        writeParadox(dir.path(), "POROST.DB", cols, 3,
                     {{101, "2", 1011}, {100, "1", 1000}, {200, "1", 2000}, {101, "1", 1010}});
        session.openDatabase("DB_PM98", "PATH=" + dir.path().string());
        for (auto* c : {&odd, &dil, &por}) {
            c->setDatabaseName("DB_PM98");
        }
        odd.setTableName("ODDELENI.DB");
        dil.setTableName("DILEC.DB");
        por.setTableName("POROST.DB");
        dil.setIndexFieldNames("VAZBA");
        por.setIndexFieldNames("VAZBA");
        dil.setMaster(&odd, "ID", "VAZBA");
        por.setMaster(&dil, "ID", "VAZBA");
        odd.open();
        dil.open();
        por.open();
    }

    TempDir dir;
    TableSession session;
    Cursor odd{session}, dil{session}, por{session};
};

TEST_F(Tree, TheChainFollowsTheMaster)
{
    EXPECT_EQ(column(por, "ID"), (std::vector<std::string>{"1000"})); // under dil "a"
    EXPECT_EQ(column(dil, "KOD"), (std::vector<std::string>{"a", "b"})); // walks dil to "b"
    EXPECT_EQ(column(por, "ID"), (std::vector<std::string>{"1010", "1011"}));

    odd.next();
    EXPECT_EQ(dil.fieldByName("KOD").asString(), "a"); // the detail goes to its first row
    EXPECT_EQ(dil.recordCount(), 1);
    EXPECT_EQ(column(por, "ID"), (std::vector<std::string>{"2000"}));

    odd.next(); // a compartment without sub-compartments
    EXPECT_TRUE(dil.isEmpty());
    EXPECT_TRUE(por.isEmpty());
    EXPECT_TRUE(dil.bof() && dil.eof());

    odd.first();
    dil.next();
    EXPECT_EQ(por.recordCount(), 2);
    odd.close(); // no master row: empty views
    EXPECT_TRUE(dil.isEmpty());
    EXPECT_TRUE(por.isEmpty());
    odd.open();
    EXPECT_EQ(dil.recordCount(), 2);
}

TEST_F(Tree, SeeksStayInsideTheLinkAndInsertsCarryIt)
{
    // Locating by key within the master's rows: VAZBA, DIL, ID.
    dil.setKey();
    dil.setKeyField("VAZBA", 10);
    dil.setKeyField("KOD", "b");
    dil.setKeyField("ID", 101);
    dil.gotoNearest();
    EXPECT_EQ(dil.fieldByName("ID").asInteger(), 101);
    EXPECT_FALSE(dil.findKey({20, "a", 200})); // a row of another compartment is outside the view

    dil.insert();
    EXPECT_EQ(dil.fieldByName("VAZBA").asInteger(), 10); // filled from the master
    dil.fieldByName("KOD").setString("c");
    dil.fieldByName("ID").setInteger(102);
    odd.next(); // the master moves: the pending detail row is posted first
    EXPECT_EQ(dil.state(), CursorState::Browse);
    odd.first();
    EXPECT_EQ(column(dil, "KOD"), (std::vector<std::string>{"a", "b", "c"}));

    // The master's key buffer does not move the detail; the seek does.
    odd.setKey();
    odd.setKeyField("VAZBA", 0);
    odd.setKeyField("KOD", "2");
    EXPECT_EQ(dil.recordCount(), 3);
    odd.gotoNearest();
    EXPECT_EQ(column(dil, "ID"), (std::vector<std::string>{"200"}));
    odd.first();

    // The master's buffer counts while it edits: a new ID moves the detail.
    odd.edit();
    odd.fieldByName("ID").setInteger(20);
    EXPECT_EQ(column(dil, "ID"), (std::vector<std::string>{"200"}));
    odd.cancel();
    EXPECT_EQ(dil.recordCount(), 3);
}

TEST(MasterDetail, ProposalViewsKeepTheirKindRangeWhenTheStoreyMoves)
{
    TempDir dir;
    writeParadox(dir.path(), "ETAZ.DB", {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}}, 0, {{1, 50}, {1, 60}});
    writeParadox(dir.path(), "NAVRH.DB",
                 {{"Vazba", FieldType::Long}, {"N_Druh_vykonu", FieldType::Short}, {"ID", FieldType::Long}}, 3,
                 {{50, 10, 1}, {50, 11, 2}, {50, 12, 3}, {50, 3, 4}, {60, 11, 5}, {60, 0, 6}, {60, 10, 900001},
                  {60, 7, 7}, {60, 8, 8}});
    TableSession session;
    session.openDatabase("DB_PM98", "path=" + dir.path().string());
    Cursor etaz(session);
    etaz.setDatabaseName("DB_PM98");
    etaz.setTableName("ETAZ.DB");
    etaz.open();

    struct View {
        std::string name;
        int lowKind, highKind;
        std::unique_ptr<Cursor> cursor;
    };
    std::vector<View> views;
    for (auto [name, lo, hi] : {std::tuple{"TEZOB", 10, 10}, {"NAVRH", 11, 11}, {"Pror", 12, 12}, {"ZAL", 0, 7}}) {
        auto c = std::make_unique<Cursor>(session);
        c->setDatabaseName("DB_PM98");
        c->setTableName("NAVRH.DB");
        c->setIndexFieldNames("Vazba;N_Druh_vykonu;ID");
        c->setMaster(&etaz, "ID", "Vazba");
        c->open();
        views.push_back({name, lo, hi, std::move(c)});
    }
    Cursor navrh1(session); // all proposal rows of the storey, through the lower-case name
    navrh1.setDatabaseName("DB_PM98");
    navrh1.setTableName("navrh.db");
    navrh1.setIndexFieldNames("VAZBA");
    navrh1.setMaster(&etaz, "ID", "VAZBA");
    navrh1.open();
    EXPECT_EQ(navrh1.image(), views[0].cursor->image());

    auto setRanges = [&] {
        for (View& v : views) {
            const int storey = etaz.fieldByName("ID").asInteger();
            v.cursor->setRange({storey, v.lowKind, 0}, {storey, v.highKind, 900000});
        }
    };
    auto ids = [&](size_t i) { return column(*views[i].cursor, "ID"); };
    setRanges();
    EXPECT_EQ(ids(0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ids(1), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ids(2), (std::vector<std::string>{"3"}));
    EXPECT_EQ(ids(3), (std::vector<std::string>{"4"}));

    etaz.next(); // no new ranges: the link moves, the kind bounds stay
    EXPECT_EQ(ids(0), (std::vector<std::string>{})); // 900001 is outside 0-900000
    EXPECT_EQ(ids(1), (std::vector<std::string>{"5"}));
    EXPECT_EQ(ids(2), (std::vector<std::string>{}));
    EXPECT_EQ(ids(3), (std::vector<std::string>{"6", "7"}));
    setRanges(); // setting them again is harmless
    EXPECT_EQ(ids(3), (std::vector<std::string>{"6", "7"}));
    EXPECT_EQ(navrh1.recordCount(), 5);

    // A post through navrh.db is seen by the views at once.
    navrh1.insert();
    EXPECT_EQ(navrh1.fieldByName("Vazba").asInteger(), 60);
    navrh1.fieldByName("N_Druh_vykonu").setInteger(11);
    navrh1.fieldByName("ID").setInteger(9);
    navrh1.post();
    EXPECT_EQ(ids(1), (std::vector<std::string>{"5", "9"}));
    EXPECT_EQ(ids(3), (std::vector<std::string>{"6", "7"}));

    // A row posted outside a view's range leaves it.
    views[1].cursor->findKey({60, 11, 9});
    views[1].cursor->edit();
    views[1].cursor->fieldByName("N_Druh_vykonu").setInteger(3);
    views[1].cursor->post();
    EXPECT_EQ(ids(1), (std::vector<std::string>{"5"}));
    EXPECT_EQ(ids(3), (std::vector<std::string>{"6", "9", "7"}));
}

TEST(MasterDetail, ALinkOnANonKeyFieldUsesAnOrderByThatField)
{
    TempDir dir;
    writeParadox(dir.path(), "KU.db", {{"KODKU", FieldType::Long}, {"KODOB", FieldType::Long}}, 1,
                 {{1, 500}, {2, 600}, {3, 999}});
    writeParadox(dir.path(), "Obce.db",
                 {{"ID", FieldType::Long}, {"KODOB", FieldType::Long}, {"NAZEV", FieldType::Alpha, 8}}, 1,
                 {{1, 600, "Lhota"}, {2, 500, "Ves"}, {3, 500, "Dvur"}});
    TableSession session;
    Cursor ku(session), obce(session);
    ku.setTableName((dir.path() / "KU.db").string());
    obce.setTableName((dir.path() / "Obce.db").string());
    obce.setIndexFieldNames("KODOB");
    obce.setMaster(&ku, "KODOB", "KODOB");
    ku.open();
    obce.open();
    EXPECT_EQ(column(obce, "NAZEV"), (std::vector<std::string>{"Ves", "Dvur"})); // equal KODOB: key order
    ku.next();
    EXPECT_EQ(column(obce, "NAZEV"), (std::vector<std::string>{"Lhota"}));
    ku.next();
    EXPECT_TRUE(obce.isEmpty());

    Cursor wrong(session);
    wrong.setTableName((dir.path() / "Obce.db").string());
    wrong.setIndexFieldNames("NAZEV");
    wrong.setMaster(&ku, "KODOB", "KODOB");
    EXPECT_THROW(wrong.open(), TableError); // the index must lead with the link fields
    EXPECT_FALSE(wrong.active());
}

} // namespace
} // namespace lhp::tables::test
