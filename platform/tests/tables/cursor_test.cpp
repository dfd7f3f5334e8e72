// Cursors: navigation, bookmarks, several cursors on one image, editing in memory, hooks, observers, sequential
// find.
#include "tables_test_util.h"

#include "tables/cursor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lhp::tables::test {
namespace {

class Items : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeParadox(dir.path(), "ITEMS.DB", {{"ID", FieldType::Long}, {"T", FieldType::Alpha, 10}}, 1,
                     {{3, "c"}, {1, "a"}, {2, "B"}, {4, "a"}});
        writeParadox(dir.path(), "EMPTY.DB", {{"ID", FieldType::Long}, {"T", FieldType::Alpha, 10}}, 1, {});
    }

    std::unique_ptr<Cursor> open(const std::string& file)
    {
        auto c = std::make_unique<Cursor>(session);
        c->setTableName((dir.path() / file).string());
        c->open();
        return c;
    }

    static std::string where(Cursor& c)
    {
        return (c.isEmpty() ? std::string("-") : c.fieldByName("ID").asString()) + (c.bof() ? " bof" : "") +
               (c.eof() ? " eof" : "");
    }

    TempDir dir;
    TableSession session;
};

TEST_F(Items, NavigationSetsBofAndEofAtTheEnds)
{
    auto c = open("ITEMS.DB");
    struct Step {
        std::function<int(Cursor&)> move;
        std::string where;
        int moved;
    };
    auto op = [](void (Cursor::*f)()) { return [f](Cursor& c) { (c.*f)(); return 0; }; };
    auto by = [](int n) { return [n](Cursor& c) { return c.moveBy(n); }; };
    const std::vector<Step> steps{
        {op(&Cursor::next), "2", 0},        {op(&Cursor::next), "3", 0},      {op(&Cursor::next), "4", 0},
        {op(&Cursor::next), "4 eof", 0},    {op(&Cursor::prior), "3", 0},     {op(&Cursor::first), "1 bof", 0},
        {op(&Cursor::prior), "1 bof", 0},   {op(&Cursor::last), "4 eof", 0},  {by(-2), "2", -2},
        {by(5), "4 eof", 2},                {by(-9), "1 bof", -3},            {by(0), "1 bof", 0},
    };
    EXPECT_EQ(where(*c), "1 bof"); // after open
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].move(*c), steps[i].moved) << "step " << i;
        EXPECT_EQ(where(*c), steps[i].where) << "step " << i;
    }
    EXPECT_EQ(c->recordCount(), 4);
    EXPECT_FALSE(c->isEmpty());

    auto e = open("EMPTY.DB");
    EXPECT_EQ(where(*e), "- bof eof");
    for (auto f : {&Cursor::next, &Cursor::prior, &Cursor::first, &Cursor::last}) {
        (e.get()->*f)();
        EXPECT_EQ(where(*e), "- bof eof");
    }
    EXPECT_EQ(e->moveBy(3), 0);
    EXPECT_TRUE(e->fieldByName("T").isNull());
    EXPECT_EQ(e->fieldByName("T").asString(), "");

    Cursor closed(session);
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_EQ(closed.recordCount(), 0);
    EXPECT_THROW(closed.next(), TableError);
}

TEST_F(Items, FieldsAreFoundByNameWithoutRegardToCase)
{
    auto c = open("ITEMS.DB");
    EXPECT_EQ(c->fieldCount(), 2);
    EXPECT_EQ(&c->fieldByName("t"), &c->field(1));
    EXPECT_EQ(c->findField("nic"), nullptr);
    try {
        c->fieldByName("POPIS");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FieldNotFound);
        EXPECT_EQ(e.field(), "POPIS");
        EXPECT_NE(std::string(e.what()).find("POPIS"), std::string::npos);
    }
    EXPECT_EQ(c->field(1).size(), 10);
    EXPECT_EQ(c->recordSize(), 4 + 11);

    Field& t = c->fieldByName("T"); // a field stays valid over close and reopen
    c->close();
    EXPECT_EQ(c->fieldCount(), 0);
    EXPECT_THROW(t.asString(), TableError);
    c->open();
    EXPECT_EQ(t.asString(), "a");
}

TEST_F(Items, BookmarksAndSeveralCursorsOnOneImage)
{
    auto a = open("ITEMS.DB");
    auto b = open("items.db");
    EXPECT_EQ(a->image(), b->image());
    EXPECT_EQ(session.heldImageCount(), 1u);

    a->moveBy(1);
    const Bookmark mark = a->bookmark();
    a->last();
    EXPECT_TRUE(a->gotoBookmark(mark));
    EXPECT_EQ(a->fieldByName("ID").asInteger(), 2);

    // A post through one cursor is seen by the other at once.
    b->findKey({2});
    a->edit();
    a->fieldByName("T").setString("zz");
    a->post();
    EXPECT_EQ(b->fieldByName("T").asString(), "zz");
    a->append();
    a->fieldByName("ID").setInteger(10);
    a->post();
    EXPECT_EQ(b->recordCount(), 5);

    // A row deleted elsewhere: the cursor on it lands on the next row, at the end on the previous one.
    b->findKey({2});
    a->findKey({2});
    a->remove();
    EXPECT_EQ(b->fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(a->fieldByName("ID").asInteger(), 3);
    EXPECT_FALSE(b->gotoBookmark(mark)); // the row is gone: false, and the cursor stays
    EXPECT_EQ(b->fieldByName("ID").asInteger(), 3);
    b->last();
    a->last();
    a->remove();
    EXPECT_EQ(b->fieldByName("ID").asInteger(), 4);

    // Refresh keeps the row; a row that moved by its key is followed.
    b->findKey({3});
    a->findKey({3});
    a->edit();
    a->fieldByName("ID").setInteger(0);
    a->post();
    b->refresh();
    EXPECT_EQ(b->fieldByName("T").asString(), "c");
    EXPECT_EQ(b->fieldByName("ID").asInteger(), 0);
    EXPECT_TRUE(b->bof() || b->fieldByName("ID").asInteger() == 0);

    a.reset();
    b.reset();
    EXPECT_EQ(session.heldImageCount(), 0u);
}

TEST_F(Items, MovesPostModifiedChangesAndCancelUnmodifiedOnes)
{
    auto c = open("ITEMS.DB");
    c->edit();
    EXPECT_EQ(c->state(), CursorState::Edit);
    c->next(); // unmodified: cancelled
    EXPECT_EQ(c->state(), CursorState::Browse);
    c->edit();
    c->fieldByName("T").setString("x");
    c->next(); // modified: posted
    c->findKey({2});
    EXPECT_EQ(c->fieldByName("T").asString(), "x");

    auto keep = open("ITEMS.DB"); // holds the image: changes live in memory until the write side stores them
    c->insert();
    c->fieldByName("ID").setInteger(7);
    c->close(); // close posts the pending row
    EXPECT_TRUE(keep->findKey({7}));
    c->open();
    EXPECT_TRUE(c->findKey({7}));
    c->insert();
    c->cancel(); // an inserted row vanishes, the cursor goes back
    EXPECT_EQ(c->fieldByName("ID").asInteger(), 7);
    EXPECT_THROW(c->post(), TableError);
    try {
        c->fieldByName("T").setString("no");
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotEditing);
    }
}

// An edit that leaves a row between its neighbours keeps its place in every order; one that changes the sort
// fields moves it, ties broken by the key as at insert. Both orders are read by a second cursor on the same image.
TEST_F(Items, EditedRowsTakeTheirPlaceInThePrimaryAndTheSecondaryOrder)
{
    auto byT = open("ITEMS.DB");
    byT->setIndexFieldNames("T");
    auto byKey = open("ITEMS.DB");
    const auto ids = [](Cursor& c) {
        std::string out;
        c.first();
        do {
            out += c.fieldByName("ID").asString() + " ";
            c.next();
        } while (!c.eof());
        return out;
    };
    const auto set = [&](int id, const char* field, const Value& v) {
        ASSERT_TRUE(byKey->findKey({id}));
        byKey->edit();
        if (v.isString())
            byKey->fieldByName(field).setString(v.string());
        else
            byKey->fieldByName(field).setInteger(v.integer());
        byKey->post();
    };
    set(1, "T", Value(std::string("a")));
    set(2, "T", Value(std::string("b")));
    set(3, "T", Value(std::string("c")));
    set(4, "T", Value(std::string("a")));
    const struct {
        int id;
        const char* field;
        Value value;
        const char* byT;
        const char* byKey;
    } edits[] = {
        {2, "T", Value(std::string("bb")), "1 4 2 3 ", "1 2 3 4 "}, // stays between its neighbours
        {3, "T", Value(std::string("0")), "3 1 4 2 ", "1 2 3 4 "},  // to the front
        {3, "T", Value(std::string("z")), "1 4 2 3 ", "1 2 3 4 "},  // to the back
        {1, "T", Value(std::string("a")), "1 4 2 3 ", "1 2 3 4 "},  // unchanged
        {4, "T", Value(std::string("bb")), "1 2 4 3 ", "1 2 3 4 "}, // a tie: the key decides
        {2, "T", Value(std::string("c")), "1 4 2 3 ", "1 2 3 4 "},  // past its tie
        {1, "ID", Value(9), "9 4 2 3 ", "2 3 4 9 "},                // the key itself
        {4, "ID", Value(5), "9 5 2 3 ", "2 3 5 9 "},                // a key change that keeps the place
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(std::to_string(e.id) + " " + e.field);
        set(e.id, e.field, e.value);
        EXPECT_EQ(ids(*byT), e.byT);
        EXPECT_EQ(ids(*byKey), e.byKey);
    }
}

TEST_F(Items, EditOnAnEmptyViewStartsAnInsert)
{
    auto e = open("EMPTY.DB");
    e->edit();
    EXPECT_EQ(e->state(), CursorState::Insert);
    e->fieldByName("ID").setString("5");
    e->post();
    EXPECT_EQ(e->recordCount(), 1);
    EXPECT_EQ(e->fieldByName("ID").asInteger(), 5);
}

TEST_F(Items, HookOrderForOpenInsertEditAndPost)
{
    std::vector<std::string> log;
    Cursor c(session);
    c.setTableName((dir.path() / "ITEMS.DB").string());
    auto hook = [&log](const char* name) { return [&log, name](Cursor&) { log.push_back(name); }; };
    CursorHooks& h = c.hooks();
    h.beforeOpen = hook("beforeOpen");
    h.afterOpen = hook("afterOpen");
    h.beforeInsert = hook("beforeInsert");
    h.afterInsert = [&log](Cursor& cur) {
        log.push_back("afterInsert:" + cur.fieldByName("ID").asString());
        cur.fieldByName("T").setString("new");
    };
    h.beforeEdit = hook("beforeEdit");
    h.afterEdit = hook("afterEdit");
    h.beforePost = hook("beforePost");
    h.afterPost = hook("afterPost");
    c.setOnChange("ID", [&log](Field& f) { log.push_back("change:" + f.asString()); });

    c.open();
    c.insert();
    c.fieldByName("ID").setInteger(9);
    c.post();
    c.edit();
    c.post();
    EXPECT_EQ(log, (std::vector<std::string>{"beforeOpen", "afterOpen", "beforeInsert", "afterInsert:", "change:9",
                                             "beforePost", "afterPost", "beforeEdit", "afterEdit", "beforePost",
                                             "afterPost"}));
    EXPECT_TRUE(c.findKey({9}));
    EXPECT_EQ(c.fieldByName("T").asString(), "new");
}

TEST_F(Items, BeforePostThatCancelsWritesNothingAndSkipsAfterPost)
{
    auto c = open("ITEMS.DB");
    int afterPosts = 0;
    c->hooks().beforePost = [](Cursor& cur) { cur.cancel(); };
    c->hooks().afterPost = [&afterPosts](Cursor&) { ++afterPosts; };
    c->findKey({1});
    c->edit();
    c->fieldByName("T").setString("changed");
    c->post();
    EXPECT_EQ(c->state(), CursorState::Browse);
    EXPECT_EQ(c->fieldByName("T").asString(), "a");
    EXPECT_EQ(afterPosts, 0);

    // AbortOperation stops an operation silently, state unchanged.
    c->hooks().beforeInsert = [](Cursor&) { throw AbortOperation(); };
    c->insert();
    EXPECT_EQ(c->state(), CursorState::Browse);
    EXPECT_EQ(c->recordCount(), 4);
}

TEST_F(Items, AHookThatDetachesItselfAndPostsAndAHookThatWritesAnotherCursor)
{
    auto c = open("ITEMS.DB");
    auto other = open("EMPTY.DB");
    int runs = 0;
    int afterPosts = 0;
    // The damage-rule pattern: post with this rule switched off, back into editing, rule on again; the outer
    // post then writes the row left in edit state.
    c->hooks().beforePost = [&](Cursor& cur) {
        ++runs;
        CursorHooks::Hook self = cur.hooks().beforePost;
        cur.hooks().beforePost = nullptr;
        cur.post();
        cur.edit();
        cur.hooks().beforePost = self;
    };
    c->hooks().afterPost = [&afterPosts](Cursor&) { ++afterPosts; };
    c->insert();
    c->fieldByName("ID").setInteger(20);
    c->fieldByName("T").setString("t");
    c->post();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(afterPosts, 2);
    EXPECT_TRUE(static_cast<bool>(c->hooks().beforePost));
    EXPECT_EQ(c->state(), CursorState::Browse);
    EXPECT_EQ(c->recordCount(), 5);
    EXPECT_TRUE(c->findKey({20}));
    EXPECT_EQ(c->fieldByName("T").asString(), "t");

    // After a post, start a row in another table and post it (the tending row after a species post).
    c->hooks().beforePost = nullptr;
    c->hooks().afterPost = [&](Cursor& cur) {
        other->append();
        other->fieldByName("ID").setInteger(cur.fieldByName("ID").asInteger());
        other->fieldByName("T").setString("follow");
        other->post();
    };
    c->edit();
    c->fieldByName("T").setString("u");
    c->post();
    EXPECT_EQ(rows(*other, {"ID", "T"}), (std::vector<std::string>{"20/follow"}));
}

TEST_F(Items, ADestructorThatCannotPostReportsToTheErrorSink)
{
    std::vector<std::string> errors;
    session.setErrorSink([&errors](const std::string& m) { errors.push_back(m); });
    {
        auto c = open("ITEMS.DB");
        c->hooks().beforePost = [](Cursor&) { throw std::runtime_error("disk full"); };
        c->edit();
        c->fieldByName("T").setString("lost");
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk full"), std::string::npos);
    EXPECT_EQ(session.heldImageCount(), 0u);
}

TEST_F(Items, ObserversAreSilencedWhileControlsAreDisabled)
{
    struct Counter : CursorObserver {
        int rows = 0, data = 0, scrolls = 0;
        void rowChanged() override { ++rows; }
        void dataChanged() override { ++data; }
        void scrolled() override { ++scrolls; }
    } counter;
    auto c = open("ITEMS.DB");
    c->addObserver(&counter);
    c->next();
    EXPECT_EQ(counter.rows, 1);
    c->disableControls();
    c->disableControls();
    c->next();
    c->first();
    c->enableControls();
    EXPECT_EQ(counter.rows + counter.data + counter.scrolls, 1);
    c->enableControls();
    EXPECT_EQ(counter.data, 1);
    EXPECT_EQ(counter.rows, 1);
    c->removeObserver(&counter);
    c->next();
    EXPECT_EQ(counter.rows, 1);
}

TEST_F(Items, SequentialFindAndCount)
{
    auto c = open("ITEMS.DB"); // T: a, B, c, a
    EXPECT_TRUE(c->bof());
    EXPECT_TRUE(c->scanFor("T", "a", true)); // the current row is examined first
    EXPECT_EQ(c->fieldByName("ID").asInteger(), 1);
    EXPECT_TRUE(c->bof());
    c->next();
    EXPECT_TRUE(c->scanFor("T", "a", true));
    EXPECT_EQ(c->fieldByName("ID").asInteger(), 4);
    c->first();
    EXPECT_FALSE(c->scanFor("T", "b", true));
    EXPECT_TRUE(c->eof());
    EXPECT_EQ(c->fieldByName("ID").asInteger(), 4); // left at the end
    c->first();
    EXPECT_TRUE(c->scanFor("T", "b", false)); // both sides upper-cased by the fold table
    EXPECT_EQ(c->fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(c->countMatches("T", "a"), 2);
    EXPECT_EQ(c->countMatches("T", "A"), 0);
    EXPECT_EQ(c->fieldByName("ID").asInteger(), 2);
    EXPECT_THROW(c->scanFor("NIC", "a", true), TableError);
}

} // namespace
} // namespace lhp::tables::test
