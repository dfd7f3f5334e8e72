/*
 * Tests code-list lookups over small file-ordered tables: LookupValue answers a result field's
 * text for a code or a marker string, ValueExists answers whether a code is present, and
 * TKSekvenFind walks a dataset reached through a TDataSource. Each fixture's SetUp creates its
 * file through ProgramFolder and then opens it. current() reads the code column under the cursor,
 * so every case first places the cursor and then checks both the answer and where the cursor
 * ended. The cases fix the markers: "*zz1*" for a null table, "*zz2*" for a miss and "i2*zz3*" for
 * an unknown result field, each followed by the code.
 */
#include "codelists_model/Ciselnik.h"
#include "codelists_model/SekvenFind.h"
#include "fixture.h"

#include "platform/cz.h"

#include <gtest/gtest.h>

namespace lhp::codelists::test {
namespace {

using namespace lhp::literals;
using tables::FieldType;
using tables::Value;

// The table has no key (the 0), so rows keep file order and "bk" stands before "BK"; a
// case-insensitive search for either lands on "bk" first.
class Lookups : public ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        // File order, no key: case variants side by side.
        createCodeList("DREV.DB", {{"CKOD", FieldType::Alpha, 3}, {"POPIS", FieldType::Alpha, 30}}, 0,
            {{Value("3K"), Value("Kysel\xE1")}, {Value("bk"), Value("buk mal\xFD")}, {Value("BK"), Value("Buk")},
                {Value("SM"), Value("Smrk")}});
        table = openTable("DREV.DB");
    }
    // Reads CKOD at the cursor; the tests use it to see where a lookup left the cursor.
    std::string current() { return table->cursor().fieldByName("CKOD").asString(); }

    std::unique_ptr<TTable> table;
};

TEST_F(Lookups, LookupValueAnswersTheTextOrAMarkerAndLeavesTheCursorAsSpecified)
{
    // One lookup per row; cursorAfter is the CKOD expected under the cursor after the call.
    struct Case {
        const char* key;
        const char* code;
        bool caseSensitive;
        const char* resultField;
        std::string expected;
        const char* cursorAfter;
    };
    // Traced from the last record SM: a case-insensitive "BK" stops on the earlier "bk"; a miss
    // leaves the cursor on the first record "3K"; the unknown result field "NAZEV" still finds SM
    // and stays there; the unknown key field "KOD" moves nothing, so the cursor stays on SM; an
    // empty code behaves as a miss.
    const Case cases[] = {
        {"CKOD", "BK", true, "POPIS", "Buk", "BK"},
        {"CKOD", "BK", false, "POPIS", std::string("buk mal\xFD"), "bk"},
        {"CKOD", "bk", true, "POPIS", std::string("buk mal\xFD"), "bk"},
        {"CKOD", "sm", false, "POPIS", "Smrk", "SM"},
        {"CKOD", "XY", false, "POPIS", "*zz2*XY", "3K"},
        {"CKOD", "sm", true, "POPIS", "*zz2*sm", "3K"},
        {"CKOD", "SM", false, "NAZEV", "i2*zz3*SM", "SM"},
        {"KOD", "SM", false, "POPIS", "*zz2*SM", "SM"}, // a missing key field: a miss that moves nothing
        {"CKOD", "", false, "POPIS", "*zz2*", "3K"},
    };
    for (const Case& c : cases) {
        // Every case starts on the last record, so cases do not depend on each other and an
        // unmoved cursor reads "SM".
        table->cursor().last();
        EXPECT_EQ(LookupValue(table.get(), c.key, c.code, c.caseSensitive, c.resultField), c.expected) << c.code;
        EXPECT_EQ(current(), c.cursorAfter) << c.code;
    }
    // A null table has no cursor to check; the answer is the "*zz1*" marker plus the code.
    EXPECT_EQ(LookupValue(nullptr, "CKOD", "BK", false, "POPIS"), "*zz1*BK");
}

TEST_F(Lookups, LookupValueOpensAClosedTableAndLetsAnOpenFailureThrough)
{
    table->Close();
    // LookupValue opens the closed table itself and leaves it active; "3k" matches "3K" because
    // the search is not case-sensitive.
    EXPECT_EQ(LookupValue(table.get(), "CKOD", "3k", false, "POPIS"), "Kysel\xE1");
    EXPECT_TRUE(table->Active());

    // A table whose file was never created, so opening it fails.
    TTable missing(context.session());
    missing.SetTableName(codeListPath("NONE.DB"));
    std::string result = "old";
    // This overload writes into result. The check below shows that "**" plus the code was stored
    // before the open failure escaped as an exception.
    EXPECT_ANY_THROW(LookupValue(&missing, "CKOD", "3K", result, false, "POPIS"));
    EXPECT_EQ(result, "**3K");
}

TEST_F(Lookups, ValueExistsAnswersWhetherACodeIsThere)
{
    table->cursor().last();
    // For an empty code the answer is just the fourth argument, and the cursor is not touched.
    EXPECT_TRUE(ValueExists(table.get(), "CKOD", "", true, true));
    EXPECT_FALSE(ValueExists(table.get(), "CKOD", "", false, true));
    EXPECT_EQ(current(), "SM") << "an empty code touches nothing";
    EXPECT_TRUE(ValueExists(table.get(), "CKOD", "BK", false, true));
    EXPECT_TRUE(ValueExists(table.get(), "CKOD", "bk", false, true));
    // With the last argument true, only exact case matches: "Bk" is absent, while "bk" and "BK"
    // each exist.
    EXPECT_FALSE(ValueExists(table.get(), "CKOD", "Bk", false, true));
    // With the last argument false, "Bk" matches regardless of case.
    EXPECT_TRUE(ValueExists(table.get(), "CKOD", "Bk", false, false));
    EXPECT_FALSE(ValueExists(table.get(), "NONE", "BK", false, false));
    // A null table answers false even when the fourth argument is true.
    EXPECT_FALSE(ValueExists(nullptr, "CKOD", "BK", true, false));
}

TEST_F(Lookups, CodesOfAnyBytesAreOnlyMisses)
{
    // Odd codes: an embedded NUL with a high byte, 300 characters for a 3-character field, two
    // high bytes, a separator character and the null-table marker itself. Each one is an ordinary
    // miss.
    const std::string odd[] = {std::string("\0\xFF", 2), std::string(300, 'x'), "\xE1\x9E", ";", "*zz1*"};
    for (const std::string& code : odd) {
        EXPECT_EQ(LookupValue(table.get(), "CKOD", code, false, "POPIS"), "*zz2*" + code);
        EXPECT_FALSE(ValueExists(table.get(), "CKOD", code, true, true));
    }
    // An empty or 400-character key field name is a miss, not an error.
    EXPECT_EQ(LookupValue(table.get(), "", "BK", false, "POPIS"), "*zz2*BK");
    EXPECT_EQ(LookupValue(table.get(), std::string(400, 'K'), "BK", false, "POPIS"), "*zz2*BK");
    // An empty result field name is answered like an unknown one.
    EXPECT_EQ(LookupValue(table.get(), "CKOD", "BK", true, ""), "i2*zz3*BK");
}

// Six one-letter codes, A to E and then "b", so exact and folded searches for "b" end on different
// records.
class Finder : public ProgramFolder {
protected:
    void SetUp() override
    {
        ProgramFolder::SetUp();
        createCodeList("F.DB", {{"K", FieldType::Alpha, 3}}, 0,
            {{Value("A")}, {Value("B")}, {Value("C")}, {Value("D")}, {Value("E")}, {Value("b")}});
        table = openTable("F.DB");
        // The binding runs from the table through the source to the K column. Find and
        // CountMatches go only through this path.
        source.DataSet = table.get();
        finder.DataSource = &source;
        finder.DataField = "K";
    }
    std::string current() { return table->cursor().fieldByName("K").asString(); }

    std::unique_ptr<TTable> table;
    TDataSource source;
    TKSekvenFind finder;
};

// As the cases show, toBack returns the cursor to C whether or not the code is found. A FromTop
// miss ends on the first record, A. FromNext and FromCurrent misses end where the search began: D,
// the record after C, and C itself. FromNext therefore never sees C.
TEST_F(Finder, EveryStartStyleWithAndWithoutReturnEndsOnTheSpecifiedRecord)
{
    struct Case {
        TFindStyle style;
        bool toBack;
        const char* text;
        bool found;
        const char* after;
    };
    // The cursor stands on C before each search.
    const Case cases[] = {
        {TFindStyle::FromTop, false, "B", true, "B"},
        {TFindStyle::FromTop, false, "X", false, "A"},
        {TFindStyle::FromTop, true, "B", true, "C"},
        {TFindStyle::FromTop, true, "X", false, "C"},
        {TFindStyle::FromNext, false, "E", true, "E"},
        {TFindStyle::FromNext, false, "C", false, "D"},
        {TFindStyle::FromNext, true, "E", true, "C"},
        {TFindStyle::FromNext, true, "X", false, "C"},
        {TFindStyle::FromCurrent, false, "D", true, "D"},
        {TFindStyle::FromCurrent, false, "A", false, "C"},
        {TFindStyle::FromCurrent, true, "D", true, "C"},
        {TFindStyle::FromCurrent, true, "A", false, "C"},
    };
    for (const Case& c : cases) {
        table->cursor().first();
        // C is the third record, two steps from the first.
        table->cursor().moveBy(2);
        // ASSERT ends the test here if positioning failed, since every expected result assumes a
        // start on C.
        ASSERT_EQ(current(), "C");
        finder.FindStyle = c.style;
        finder.ToBack = c.toBack;
        // The second argument selects an exact match; every case here uses exact matching.
        EXPECT_EQ(finder.Find(c.text, true), c.found) << static_cast<int>(c.style) << c.toBack << c.text;
        EXPECT_EQ(current(), c.after) << static_cast<int>(c.style) << c.toBack << c.text;
        // Every search, found or not, must leave the cursor's controls enabled.
        EXPECT_FALSE(table->cursor().controlsDisabled());
    }
}

TEST_F(Finder, FoldsUnlessExactAndExaminesTheFirstRecordOfAFreshTable)
{
    finder.FindStyle = TFindStyle::FromNext;
    // FromNext on a table that was just opened examines the first record instead of skipping it.
    EXPECT_TRUE(finder.Find("A", true)) << "a freshly opened table stands at its beginning";
    EXPECT_EQ(current(), "A");
    finder.FindStyle = TFindStyle::FromTop;
    EXPECT_TRUE(finder.Find("b", true));
    EXPECT_EQ(current(), "b");
    // Landing on the last record "b" does not leave the cursor at eof.
    EXPECT_TRUE(table->cursor().eof() == false);
    // A folded search from the top meets "B" before "b".
    EXPECT_TRUE(finder.Find("b", false));
    EXPECT_EQ(current(), "B");
    // A missing column stops the search before any move.
    finder.DataField = "NONE";
    table->cursor().last();
    // With an unknown column, Find fails before it moves anything, so the cursor stays on the last
    // record "b".
    EXPECT_FALSE(finder.Find("A", false));
    EXPECT_EQ(current(), "b");
}

TEST_F(Finder, CountMatchesIsExactAndKeepsThePosition)
{
    table->cursor().first();
    table->cursor().next();
    // CountMatches compares exactly: "B" and "b" each count once.
    EXPECT_EQ(finder.CountMatches("B"), 1);
    EXPECT_EQ(finder.CountMatches("b"), 1);
    EXPECT_EQ(finder.CountMatches("Z"), 0);
    // Counting leaves the cursor where it was, on the second record B.
    EXPECT_EQ(current(), "B");
    finder.DataSource = nullptr;
    // Without a data source, CountMatches answers 0 and Find answers false.
    EXPECT_EQ(finder.CountMatches("B"), 0);
    EXPECT_FALSE(finder.Find("B", false));
}

} // namespace
} // namespace lhp::codelists::test
