// Key order, seeks and ranges over in-memory images of small tables written by the codec.
#include "tables_test_util.h"

#include "tables/collation.h"
#include "tables/cursor.h"

#include <gtest/gtest.h>

namespace lhp::tables::test {
namespace {

const std::vector<std::string> kNavrhKey{"Vazba", "N_Druh_vykonu", "ID"};

// A proposal table keyed by (Vazba, N_Druh_vykonu, ID), rows deliberately out of key order in the file.
class NavrhTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeParadox(dir.path(), "NAVRH.DB",
                     {{"Vazba", FieldType::Long}, {"N_Druh_vykonu", FieldType::Short}, {"ID", FieldType::Long},
                      {"N_Zkratka_dreviny", FieldType::Alpha, 3}},
                     3,
                     {{5, 10, 2, "SM"}, {7, 11, 8, "BK"}, {5, 3, 950000, "DB"}, {5, 0, 5, "SM"},
                      {5, 10, 900001, "JD"}, {5, 11, 3, "SM"}, {4, 11, 9, "BK"}, {5, 12, 4, "SM"},
                      {5, 7, 6, "SM"}, {5, 10, 1, "BK"}});
        cursor.setTableName((dir.path() / "NAVRH.DB").string());
        cursor.open();
    }

    TempDir dir;
    TableSession session;
    Cursor cursor{session};
};

TEST_F(NavrhTable, RowsComeInKeyOrder)
{
    EXPECT_EQ(rows(cursor, kNavrhKey),
              (std::vector<std::string>{"4/11/9", "5/0/5", "5/3/950000", "5/7/6", "5/10/1", "5/10/2",
                                        "5/10/900001", "5/11/3", "5/12/4", "7/11/8"}));
}

TEST_F(NavrhTable, ExactAndNearestSeeksOnOneToThreeFields)
{
    struct Case {
        Values key;
        bool exact;
        bool found;
        std::string row; // the row the cursor stands on afterwards
        bool eof;
    };
    const std::vector<Case> cases{
        {{5}, true, true, "5/0/5", false},
        {{5, 11}, true, true, "5/11/3", false},
        {{5, 11, 3}, true, true, "5/11/3", false},
        {{"5", "11", "3"}, true, true, "5/11/3", false}, // texts converted to the key fields' types
        {{5, 11, 4}, true, false, "7/11/8", true},       // not found: the cursor stays where last() left it
        {{6}, true, false, "7/11/8", true},
        {{5, 11, 4}, false, false, "5/12/4", false},     // nearest: first row not less than the key
        {{6}, false, false, "7/11/8", false},
        {{5, 10, 3}, false, false, "5/10/900001", false},
        {{8}, false, false, "7/11/8", true},             // past the last row: the last row, eof
    };
    for (const Case& c : cases) {
        cursor.last();
        if (c.exact) {
            EXPECT_EQ(cursor.findKey(c.key), c.found);
        } else {
            cursor.findNearest(c.key);
        }
        EXPECT_EQ(rowText(cursor, kNavrhKey), c.row) << "key of " << c.key.size() << " fields";
        EXPECT_EQ(cursor.eof(), c.eof);
    }
}

TEST_F(NavrhTable, KeyModeAssignsIndexFieldsOnlyAndGotoKeyUsesTheAssignedPrefix)
{
    cursor.setKey();
    cursor.setKeyField("vazba", 5);
    cursor.setKeyField("N_DRUH_VYKONU", "12");
    EXPECT_EQ(cursor.state(), CursorState::SetKey);
    EXPECT_EQ(cursor.fieldByName("N_Druh_vykonu").asInteger(), 12); // fields read the key buffer in key mode
    EXPECT_TRUE(cursor.gotoKey());
    EXPECT_EQ(rowText(cursor, kNavrhKey), "5/12/4");
    EXPECT_EQ(cursor.state(), CursorState::Browse);

    cursor.setKey();
    try {
        cursor.setKeyField("N_Zkratka_dreviny", "SM");
        FAIL() << "a field outside the index was accepted";
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotInKeyMode);
    }
    cursor.cancel();
    try {
        cursor.setKeyField("ID", 1);
        FAIL() << "a key field was assigned outside key mode";
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotInKeyMode);
    }
    try {
        cursor.setKeyField("Neni", 1);
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FieldNotFound);
        EXPECT_EQ(e.field(), "Neni");
    }
}

TEST_F(NavrhTable, RangesAreInclusiveAndLexicographicOverTheCompositeKey)
{
    struct Case {
        Values low, high;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        // The afforestation view: (v, 0, 0)-(v, 7, 900000) admits the kind-3 row with ID 950000.
        {{5, 0, 0}, {5, 7, 900000}, {"5/0/5", "5/3/950000", "5/7/6"}},
        // A single-kind view hides ID 900001.
        {{5, 10, 0}, {5, 10, 900000}, {"5/10/1", "5/10/2"}},
        // Missing trailing fields: lowest below, highest above.
        {{5}, {5}, {"5/0/5", "5/3/950000", "5/7/6", "5/10/1", "5/10/2", "5/10/900001", "5/11/3", "5/12/4"}},
        {{5, 11}, {7}, {"5/11/3", "5/12/4", "7/11/8"}},
        {{6}, {6}, {}},
    };
    for (const Case& c : cases) {
        cursor.setRange(c.low, c.high);
        EXPECT_EQ(rows(cursor, kNavrhKey), c.rows);
        EXPECT_EQ(cursor.recordCount(), static_cast<int>(c.rows.size()));
    }
    cursor.cancelRange();
    EXPECT_EQ(cursor.recordCount(), 10);
}

TEST_F(NavrhTable, SeeksStayInsideTheRangeAndTheRangeStaysAfterThem)
{
    cursor.setRange({5, 10, 0}, {5, 10, 900000});
    EXPECT_FALSE(cursor.findKey({5, 11, 3}));
    EXPECT_FALSE(cursor.findKey({5, 10, 900001}));
    cursor.findNearest({5, 11});
    EXPECT_EQ(rowText(cursor, kNavrhKey), "5/10/2");
    EXPECT_TRUE(cursor.eof());
    cursor.findNearest({5, 10, 2});
    EXPECT_EQ(rowText(cursor, kNavrhKey), "5/10/2");
    EXPECT_FALSE(cursor.scanFor("N_Zkratka_dreviny", "JD", true));
    EXPECT_EQ(cursor.recordCount(), 2);
    EXPECT_TRUE(cursor.hasRange());
}

TEST(KeyOrder, MixedCaseKeysFollowTheSortOrderOfTheHeader)
{
    TempDir dir;
    const std::vector<Values> data{{"b"}, {"A"}, {"a"}, {"B"}, {"ab"}, {"\xC1"}};
    writeParadox(dir.path(), "BIN.DB", {{"K", FieldType::Alpha, 4}}, 1, data, paradox::sortorder::ascii);
    writeParadox(dir.path(), "INTL.DB", {{"K", FieldType::Alpha, 4}}, 1, data, paradox::sortorder::international);
    writeParadox(dir.path(), "ANSI.DB", {{"K", FieldType::Alpha, 4}}, 1, data,
                 paradox::sortorder::ansiInternational);
    TableSession session;
    const std::string aAcute = "\xC1"; // Á in CP1250
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"BIN.DB", {"A", "B", "a", "ab", "b", aAcute}},
        {"INTL.DB", {"A", "a", "ab", "B", "b", aAcute}},
        {"ANSI.DB", {"A", "a", "ab", "B", "b", aAcute}},
    };
    for (const auto& [file, expected] : cases) {
        Cursor c(session);
        c.setTableName((dir.path() / file).string());
        c.open();
        EXPECT_EQ(column(c, "K"), expected) << file;
        EXPECT_TRUE(c.findKey({"a"})) << file; // "a" and "A" stay distinct keys in both orders
        EXPECT_EQ(c.fieldByName("K").asString(), "a");
    }
    EXPECT_LT(compareAlpha("a", "B", Collation::Folded), 0);
    EXPECT_GT(compareAlpha("a", "B", Collation::Binary), 0);
    EXPECT_LT(compareAlpha("A", "a", Collation::Folded), 0);
    EXPECT_LT(compareAlpha("a", "ab", Collation::Folded), 0);
}

// The stand-category table: key (ODD, DIL, POR, ID); DIL upper-case, POR lower-case.
TEST(KeyOrder, CategoryRangeAndNearestSeekOnThreeAndFourFields)
{
    for (const uint8_t order : {paradox::sortorder::ascii, paradox::sortorder::international}) {
        TempDir dir;
        writeParadox(dir.path(), "KATEGPOR.DB",
                     {{"ODD", FieldType::Short}, {"DIL", FieldType::Alpha, 1}, {"POR", FieldType::Alpha, 1},
                      {"ID", FieldType::Long}, {"Kategorie", FieldType::Alpha, 4}},
                     4,
                     {{12, "B", "a", 0, "32a"}, {12, "", "", 0, "10"}, {12, "A", "b", 1, "21"},
                      {11, "A", "a", 0, "99"}, {12, "A", "", 0, "31"}, {12, "A", "b", 0, "20"},
                      {13, "", "", 0, "11"}, {12, "Z", "z", 99999, "zz"}},
                     order);
        TableSession session;
        Cursor c(session);
        c.setTableName((dir.path() / "KATEGPOR.DB").string());
        c.open();
        const std::vector<std::string> key{"ODD", "DIL", "POR", "ID"};
        c.setRange({12, "", "", -1}, {12, "Z", "z", 99999});
        EXPECT_EQ(rows(c, key), (std::vector<std::string>{"12/NULL/NULL/0", "12/A/NULL/0", "12/A/b/0", "12/A/b/1",
                                                          "12/B/a/0", "12/Z/z/99999"}))
            << int(order);
        // The stand, then the sub-compartment, each from ID -1 to 99999.
        c.setRange({12, "A", "b", -1}, {12, "A", "b", 99999});
        EXPECT_EQ(c.recordCount(), 2);
        c.setRange({12, "A", "", -1}, {12, "A", "", 99999});
        EXPECT_EQ(c.recordCount(), 1);
        c.cancelRange();
        c.findNearest({12, "A", "a"}); // positioned "compared as texts": first row not below
        EXPECT_EQ(rowText(c, key), "12/A/b/0");
        EXPECT_TRUE(c.findKey({12, "A", "b", 1}));
        EXPECT_EQ(c.fieldByName("Kategorie").asString(), "21");
        EXPECT_FALSE(c.findKey({12, "a", "b", 1})); // case matters for a key
    }
}

TEST(KeyOrder, KeyValuesAreCutToTheFieldWidth)
{
    TempDir dir;
    writeParadox(dir.path(), "ID.DB", {{"Tabulka", FieldType::Alpha, 8}, {"ID", FieldType::Number}}, 1,
                 {{"ODDELENI", 120.0}, {"ZVL_STAT", 7.0}, {"NAVRH", 900.0}});
    TableSession session;
    Cursor c(session);
    c.setTableName((dir.path() / "id.db").string());
    c.open();
    ASSERT_TRUE(c.findKey({"ZVL_STATUT"}));
    EXPECT_EQ(c.fieldByName("Tabulka").asString(), "ZVL_STAT");
    EXPECT_EQ(c.fieldByName("ID").asInteger(), 7);
}

TEST(KeyOrder, EditKeyKeepsTheBufferAndSetKeyClearsIt)
{
    TempDir dir;
    writeParadox(dir.path(), "ODDELENI.DB",
                 {{"VAZBA", FieldType::Long}, {"ODD", FieldType::Alpha, 3}, {"ID", FieldType::Long}}, 3,
                 {{1, "12", 4}, {1, "12", 7}, {1, "13", 5}, {2, "12", 9}});
    TableSession session;
    Cursor c(session);
    c.setTableName((dir.path() / "ODDELENI.DB").string());
    c.open();
    c.setKey();
    c.setKeyField("VAZBA", 1);
    c.setKeyField("ODD", "12");
    c.setKeyField("ID", 7);
    EXPECT_TRUE(c.gotoKey());

    c.editKey(); // keeps VAZBA and ODD; only ID changes
    c.setKeyField("ID", 4);
    EXPECT_EQ(c.fieldByName("ODD").asString(), "12");
    EXPECT_TRUE(c.gotoKey());
    EXPECT_EQ(c.fieldByName("ID").asInteger(), 4);

    c.setKey(); // clears: ODD and VAZBA are NULL now
    EXPECT_TRUE(c.fieldByName("ODD").isNull());
    EXPECT_TRUE(c.fieldByName("VAZBA").isNull());
    c.setKeyField("ID", 4);
    EXPECT_FALSE(c.gotoKey()); // (NULL, NULL, 4) is no row
    EXPECT_EQ(c.fieldByName("ID").asInteger(), 4);
}

TEST(KeyOrder, SeeksOnAnEmptyTableAndOnATableWithoutKey)
{
    TempDir dir;
    writeParadox(dir.path(), "EMPTY.DB", {{"K", FieldType::Long}, {"T", FieldType::Alpha, 5}}, 1, {});
    writeParadox(dir.path(), "LHC.DB", {{"LHC_KOD", FieldType::Long}}, 0, {{3}, {1}, {2}});
    TableSession session;
    Cursor c(session);
    c.setTableName((dir.path() / "EMPTY.DB").string());
    c.open();
    c.findNearest({5});
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.bof());
    EXPECT_TRUE(c.fieldByName("T").isNull());
    EXPECT_EQ(c.fieldByName("K").asInteger(), 0);
    EXPECT_FALSE(c.findKey({5}));

    Cursor u(session);
    u.setTableName((dir.path() / "LHC.DB").string());
    u.open();
    EXPECT_EQ(column(u, "LHC_KOD"), (std::vector<std::string>{"3", "1", "2"})); // file order
    try {
        u.findKey({1});
        FAIL() << "a seek on a table without key";
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotInKeyMode);
    }
}

TEST(KeyOrder, OrderByAFieldListKeepsKeyOrderAmongEqualValues)
{
    TempDir dir;
    writeParadox(dir.path(), "Obce.db",
                 {{"KODOB", FieldType::Long}, {"CISORP", FieldType::Long}, {"NAZEV", FieldType::Alpha, 10}}, 1,
                 {{3, 7, "c"}, {1, 7, "a"}, {2, 5, "b"}, {4, 5, "d"}});
    TableSession session;
    Cursor c(session);
    c.setTableName((dir.path() / "Obce.db").string());
    c.setIndexFieldNames("CISORP");
    c.open();
    EXPECT_EQ(column(c, "NAZEV"), (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_TRUE(c.findKey({7}));
    EXPECT_EQ(c.fieldByName("NAZEV").asString(), "a");
    c.setIndexFieldNames("KODOB"); // the leading key field selects the primary key
    EXPECT_EQ(column(c, "NAZEV"), (std::vector<std::string>{"a", "b", "c", "d"}));
    try {
        c.setIndexFieldNames("NEEXISTUJE");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FieldNotFound);
    }
    EXPECT_EQ(c.indexFieldNames(), "KODOB");
}

} // namespace
} // namespace lhp::tables::test
