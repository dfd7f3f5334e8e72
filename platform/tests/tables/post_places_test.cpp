// Where a post puts its row: every order of the image and every cursor on it follow inserts and edits wherever the
// key goes (after the last row, between rows, before the first), a key that exists is refused wherever it lies, and
// a range set again sees what was posted since.
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include "pxlib_crosscheck.h"
#include "tables_test_util.h"
#include "write_test_util.h"

#include <gtest/gtest.h>

#include <optional>

namespace lhp::tables::test {
namespace {

struct PlacesTable {
    TempDir dir;
    TableSession session;
    fs::path db;

    PlacesTable()
    {
        db = writeParadox(dir.path(), "K.DB",
                          {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"TXT", FieldType::Alpha, 10}}, 2,
                          {{1, 1, "m"}, {1, 3, "c"}, {2, 5, "a"}});
    }

    std::unique_ptr<Cursor> open()
    {
        auto c = std::make_unique<Cursor>(session);
        c->setTableName(db.string());
        c->open();
        return c;
    }
};

// "VAZBA/ID/TXT" of every row of the file, read back by pxlib.
std::vector<std::string> placesRowsByPxlib(const fs::path& db)
{
    const std::string bytes = TempDir::readFile(db);
    const auto t = paradox::crosscheck::readWithPxlib(bytesOf(bytes));
    std::vector<std::string> out;
    for (size_t r = 0; r < t.rows.rowCount(); ++r) {
        out.push_back(std::to_string(t.rows.integer(r, 0)) + "/" + std::to_string(t.rows.integer(r, 1)) + "/" +
                      std::string(t.rows.bytes(r, 2)));
    }
    return out;
}

void placesPost(Cursor& c, std::optional<Values> key, int vazba, int id, const char* txt)
{
    if (key) {
        ASSERT_TRUE(c.findKey(*key));
        c.edit();
    } else {
        c.insert();
    }
    c.fieldByName("VAZBA").setInteger(vazba);
    c.fieldByName("ID").setInteger(id);
    c.fieldByName("TXT").setString(txt);
    c.post();
}

TEST(PostPlaces, EveryOrderAndCursorFollowsInsertsAndEditsWhereverTheKeyGoes)
{
    PlacesTable t;
    auto main = t.open();
    auto byText = t.open();
    byText->setIndexFieldNames("TXT");
    auto ranged = t.open();
    ranged->setRange({Value(1)}, {Value(1)});
    struct Step {
        const char* what;
        std::optional<Values> edited; // the key of the row edited; none: an insert
        int vazba, id;
        const char* txt;
        int recNo; // of the posted row in the primary order
        std::vector<std::string> primary, byText, ranged;
    };
    const std::vector<Step> steps{
        {"insert after the last row", std::nullopt, 2, 9, "z", 3,
         {"1/1/m", "1/3/c", "2/5/a", "2/9/z"},
         {"2/5/a", "1/3/c", "1/1/m", "2/9/z"},
         {"1/1/m", "1/3/c"}},
        {"insert between rows", std::nullopt, 1, 2, "b", 1,
         {"1/1/m", "1/2/b", "1/3/c", "2/5/a", "2/9/z"},
         {"2/5/a", "1/2/b", "1/3/c", "1/1/m", "2/9/z"},
         {"1/1/m", "1/2/b", "1/3/c"}},
        {"insert before the first row", std::nullopt, 0, 1, "y", 0,
         {"0/1/y", "1/1/m", "1/2/b", "1/3/c", "2/5/a", "2/9/z"},
         {"2/5/a", "1/2/b", "1/3/c", "1/1/m", "0/1/y", "2/9/z"},
         {"1/1/m", "1/2/b", "1/3/c"}},
        {"edit keeping the key, moving in the text order", Values{Value(0), Value(1)}, 0, 1, "d", 0,
         {"0/1/d", "1/1/m", "1/2/b", "1/3/c", "2/5/a", "2/9/z"},
         {"2/5/a", "1/2/b", "1/3/c", "0/1/d", "1/1/m", "2/9/z"},
         {"1/1/m", "1/2/b", "1/3/c"}},
        {"edit moving the last row between rows and into the range", Values{Value(2), Value(9)}, 1, 4, "z", 4,
         {"0/1/d", "1/1/m", "1/2/b", "1/3/c", "1/4/z", "2/5/a"},
         {"2/5/a", "1/2/b", "1/3/c", "0/1/d", "1/1/m", "1/4/z"},
         {"1/1/m", "1/2/b", "1/3/c", "1/4/z"}},
        {"edit moving a row out of the range to the end", Values{Value(1), Value(1)}, 3, 1, "m", 5,
         {"0/1/d", "1/2/b", "1/3/c", "1/4/z", "2/5/a", "3/1/m"},
         {"2/5/a", "1/2/b", "1/3/c", "0/1/d", "3/1/m", "1/4/z"},
         {"1/2/b", "1/3/c", "1/4/z"}},
    };
    const std::vector<std::string> fields{"VAZBA", "ID", "TXT"};
    {
        WriteBatch batch(t.session, std::vector<fs::path>{t.dir.path()}, "places");
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            placesPost(*main, s.edited, s.vazba, s.id, s.txt);
            EXPECT_EQ(rowText(*main, fields), std::to_string(s.vazba) + "/" + std::to_string(s.id) + "/" + s.txt);
            EXPECT_EQ(main->recNo(), s.recNo);
            EXPECT_EQ(rows(*main, fields), s.primary);
            EXPECT_EQ(rows(*byText, fields), s.byText);
            EXPECT_EQ(rows(*ranged, fields), s.ranged);
        }
        batch.commit();
    }
    const std::vector<std::string>& last = steps.back().primary;
    EXPECT_EQ(placesRowsByPxlib(t.db), last);
    TableSession again; // the same file read again by the engine
    Cursor reread(again);
    reread.setTableName(t.db.string());
    reread.open();
    EXPECT_EQ(rows(reread, fields), last);
}

TEST(PostPlaces, AnEditOfFieldsNoOrderSortsByLeavesOtherCursorsWhereTheyStand)
{
    PlacesTable t;
    auto main = t.open();
    auto ranged = t.open();
    ranged->setRange({Value(1)}, {Value(1)});
    ranged->last();
    auto whole = t.open();
    whole->moveBy(1);
    const std::vector<std::string> fields{"VAZBA", "ID", "TXT"};
    placesPost(*main, Values{Value(1), Value(3)}, 1, 3, "novy");
    EXPECT_EQ(rowText(*ranged, fields), "1/3/novy");
    EXPECT_EQ(ranged->recNo(), 1);
    EXPECT_TRUE(ranged->eof());
    EXPECT_EQ(rowText(*whole, fields), "1/3/novy");
    EXPECT_EQ(whole->recNo(), 1);
    // An edit of the key that moves the row out of the range moves the cursor that stood on it.
    placesPost(*main, Values{Value(1), Value(3)}, 3, 3, "novy");
    EXPECT_EQ(rowText(*ranged, fields), "1/1/m");
    EXPECT_EQ(ranged->recordCount(), 1);
    EXPECT_EQ(rowText(*whole, fields), "3/3/novy");
    EXPECT_EQ(whole->recNo(), 2);
    EXPECT_EQ(placesRowsByPxlib(t.db), (std::vector<std::string>{"1/1/m", "2/5/a", "3/3/novy"}));
}

// An edit compares and stores only the fields it assigned while the image stands as the edit found it; once another
// cursor changed the row in between, the post writes back the whole row the edit read, unassigned fields included.
TEST(PostPlaces, AnEditOfARowChangedSinceItBeganWritesBackTheWholeRowItRead)
{
    struct Case {
        const char* what;
        std::optional<std::pair<int, int>> movedTo; // VAZBA and ID another cursor gives the row in between
        std::vector<const char*> texts;             // assigned to TXT in turn
        std::vector<std::string> expected;
        bool fileKept;
    };
    const std::vector<Case> cases{
        {"nothing in between", std::nullopt, {"n"}, {"1/1/n", "1/3/c", "2/5/a"}, false},
        {"the row moved in between", std::make_pair(2, 7), {"n"}, {"1/1/n", "1/3/c", "2/5/a"}, false},
        {"the row moved in between, its text assigned as read", std::make_pair(2, 7), {"m"},
         {"1/1/m", "1/3/c", "2/5/a"}, false},
        {"nothing in between, the text changed and set back", std::nullopt, {"x", "m"},
         {"1/1/m", "1/3/c", "2/5/a"}, true},
    };
    const std::vector<std::string> fields{"VAZBA", "ID", "TXT"};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PlacesTable t;
        const std::string before = TempDir::readFile(t.db);
        auto edited = t.open();
        auto other = t.open();
        ASSERT_TRUE(edited->findKey({Value(1), Value(1)}));
        edited->edit();
        if (k.movedTo) {
            placesPost(*other, Values{Value(1), Value(1)}, k.movedTo->first, k.movedTo->second, "m");
        }
        for (const char* text : k.texts) {
            edited->fieldByName("TXT").setString(text);
        }
        edited->post();
        EXPECT_EQ(rows(*edited, fields), k.expected);
        EXPECT_EQ(rows(*other, fields), k.expected);
        EXPECT_EQ(placesRowsByPxlib(t.db), k.expected);
        if (k.fileKept) {
            EXPECT_EQ(TempDir::readFile(t.db), before);
        }
    }
}

TEST(PostPlaces, AKeyThatExistsIsRefusedWhereverItLies)
{
    struct Case {
        const char* what;
        std::optional<Values> edited;
        int vazba, id;
    };
    const std::vector<Case> cases{
        {"insert of the last row's key", std::nullopt, 2, 5},
        {"insert of the first row's key", std::nullopt, 1, 1},
        {"insert of a middle row's key", std::nullopt, 1, 3},
        {"edit of the last row to its neighbour's key", Values{Value(2), Value(5)}, 1, 3},
        {"edit of the first row to its neighbour's key", Values{Value(1), Value(1)}, 1, 3},
        {"edit of the first row to the last row's key", Values{Value(1), Value(1)}, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacesTable t;
        const std::string before = TempDir::readFile(t.db);
        auto cursor = t.open();
        try {
            placesPost(*cursor, c.edited, c.vazba, c.id, "x");
            ADD_FAILURE() << "posted";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::KeyViolation) << e.what();
        }
        EXPECT_EQ(cursor->state(), c.edited ? CursorState::Edit : CursorState::Insert);
        cursor->cancel();
        EXPECT_EQ(rows(*cursor, {"VAZBA", "ID", "TXT"}), (std::vector<std::string>{"1/1/m", "1/3/c", "2/5/a"}));
        EXPECT_EQ(TempDir::readFile(t.db), before);
    }
}

TEST(PostPlaces, ARangeSetAgainSeesRowsPostedSinceAndStandsOnItsFirstRow)
{
    TempDir dir;
    TableSession session;
    const fs::path db =
        writeParadox(dir.path(), "ID.DB", {{"Tabulka", FieldType::Alpha, 8}, {"ID", FieldType::Number}}, 1, {});
    Cursor ranged(session);
    ranged.setTableName(db.string());
    ranged.open();
    Cursor other(session);
    other.setTableName(db.string());
    other.open();
    auto add = [&](const char* name, double id) {
        other.insert();
        other.fieldByName("Tabulka").setString(name);
        other.fieldByName("ID").setFloat(id);
        other.post();
    };
    auto ids = [&] { return column(ranged, "ID"); };
    const Values b{Value("B")};
    ranged.setRange(b, b);
    EXPECT_TRUE(ranged.isEmpty());
    add("B", 1);
    ranged.setRange(b, b);
    EXPECT_EQ(ids(), std::vector<std::string>{"1"});
    add("A", 7);
    add("C", 9);
    ranged.setRange(b, b);
    EXPECT_EQ(ranged.recordCount(), 1);
    // A bound longer than the field is cut as at the first call: the same range.
    ranged.setRange({Value("B")}, {Value("CZZZZZZZZZ")});
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "9"}));
    ranged.setRange({Value("B")}, {Value("CZZZZZZZZZ")});
    EXPECT_EQ(ids(), (std::vector<std::string>{"1", "9"}));
    ranged.next();
    ranged.setRange({Value("B")}, {Value("CZZZZZZZZZ")});
    EXPECT_TRUE(ranged.bof());
    EXPECT_EQ(ranged.recNo(), 0);
    EXPECT_EQ(ranged.fieldByName("Tabulka").asString(), "B");
    // More bound values than the index has fields are refused, the same range or not.
    EXPECT_THROW(ranged.setRange({Value("B"), Value(1)}, {Value("B"), Value(1)}), TableError);
}

} // namespace
} // namespace lhp::tables::test
