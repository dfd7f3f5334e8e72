// Qel statements compiled from text: what compiles, what each run gives, the errors and their positions, and the
// source lines of the debug variants.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "qel_compile.h"

using namespace lhp;
using namespace lhp::qelcompile;

// Each test records the live object count in SetUp and expects the same count in TearDown, so
// every compiled program and its parts must be released.
struct qel_statements : ::testing::Test {
    qeltest::QelWorld fixture;
    std::size_t live = 0;
    void SetUp() override { live = liveObjectCount(); }
    void TearDown() override
    {
        // Queued messages run first, so work still waiting on the pump is done before objects are
        // counted.
        messagePump().processPending();
        EXPECT_EQ(liveObjectCount(), live);
    }
};

namespace {

// The declarations every body starts with; the body's columns are counted from its own start.
const char* const kHead = "PROGRAM t; BEGIN a : BOOLEAN := FALSE; b : BOOLEAN := FALSE; x : INTEGER := 0; "
                          "n : INTEGER := 2; f : FLOAT := 2.5; ch : CHAR := 'a'; ";
// Every body ends by writing x into N, which is how runBody reads the result of a run.
const char* const kTail = " WORLD.ObjectModel\\N.Value := x; END.";

// "x=<value>" after a run, or "E<code> <argument> <column in the body>".
std::string runBody(const std::string& body, qeltest::QelWorld& world)
{
    auto r = compile(std::string(kHead) + body + kTail);
    if (r->failed) {
        // A failure message starts with the table text for its code; whatever follows is the
        // argument. The min keeps substr in range when the message is shorter than that text.
        const std::string table(qelCompilerText(r->code));
        const std::string arg = r->message.substr(std::min(table.size(), r->message.size()));
        // The argument goes back from cp1250 to UTF-8 to match the expected strings. The column is
        // made relative to the body by subtracting the head's length; in "x := ;" the error is at
        // column 6, the ';'.
        return "E" + std::to_string(r->code) + " " + text::cp1250ToUtf8(arg) + " " +
               std::to_string(r->column - static_cast<int>(std::string(kHead).size()));
    }
    // N is set to -1 first, so a run that never reaches the tail shows "x=-1" and not a value from
    // an earlier run.
    world.N->SetAsInteger(-1);
    run(r->program);
    return "x=" + std::to_string(world.N->GetAsInteger());
}

} // namespace

TEST_F(qel_statements, BodiesCompileRunOrFail)
{
    const struct {
        std::string body;
        std::string expected;
    } cases[] = {
        {"BEGIN END;", "x=0"},
        {"REPEAT UNTIL TRUE;", "x=0"},
        {"BEGIN x := 1 END;", "E1 ; 14"},
        {"IF a THEN x := 1 ELSE x := 2;", "x=2"},
        {"BEGIN IF a THEN x := 1 END;", "E1 ELSE 24"},
        {"IF a THEN IF b THEN x := 1 ELSE x := 2;", "x=0"},
        {"a := TRUE; IF a THEN IF b THEN x := 1 ELSE x := 2;", "x=2"},
        {"CASE n OF 1: x := 1 2: x := 2 END;", "x=2"},
        {"CASE n OF 1: x := 1; 2: x := 2 END;", "E1 konstantu 20"},
        {"CASE n OF 1: x := 1 ELSE x := 7;", "x=7"},
        {"CASE n OF 1: IF a THEN x := 1 2: x := 2 END;", "E1 ELSE 31"},
        {"CASE ch OF 'b': x := 1 'a': x := 2 END;", "x=2"},
        {"CASE f OF 2: x := 1 2.5: x := 2 END;", "x=2"},
        {"f := 2; CASE f OF 2.5: x := 1 2: x := 2 END;", "x=2"},
        {"CASE -n OF 1: x := 1 END;", "x=0"},
        {"CASE n OF -2: x := 1 END;", "E1 konstantu 11"},
        {"CASE WORLD OF 1: x := 1 END;", "E7  12"},
        {"BEGIN x : INTEGER := 5; END;", "x=0"},
        {"BEGIN y : INTEGER := 5; x := y; END;", "x=5"},
        {"i, j : INTEGER; i := 3; j := 4; x := i * j;", "x=12"},
        {"k : INTEGER := 5; x := k;", "x=5"},
        {"i, j : INTEGER := 5;", "E1 ; 16"},
        {"e : Element; e := WORLD; x := 1;", "x=1"},
        {"e : Nothing;", "E10  5"},
        {"e : 5;", "E3  5"},
        {"x : INTEGER;", "E11  1"},
        {"VAR i : INTEGER;", "E3  1"},
        {"i, 5 : INTEGER;", "E1 název proměnné 4"},
        {"i, j; ", "E1 : 5"},
        {"FOR f := 1 TO 2 DO x := 1;", "E6  5"},
        {"FOR x := 'a' TO 'z' DO x := 1;", "E8  14"},
        {"FOR x := 1 TO 4 DO n := n + x; x := n;", "x=12"},
        {"FOR x := 4 DOWNTO 1 DO n := n + x; x := n;", "x=12"},
        {"FOR ch := 'a' TO 'c' DO x := x + 1;", "x=3"},
        {"FOR zz := 1 TO 2 DO x := 1;", "E1 proměnnou 5"},
        {"FOR x = 1 TO 2 DO x := 1;", "E1 := 7"},
        {"FOR x := 1 UNTIL 2 DO x := 1;", "E1 TO(DOWNTO) 12"},
        {"WHILE x < 5 DO x := x + 2;", "x=6"},
        {"WHILE x DO x := 1;", "E1 logický výraz 9"},
        {"REPEAT x := x + 1; UNTIL x = 3;", "x=3"},
        {"REPEAT x := x + 1 UNTIL x = 3;", "E1 ; 19"},
        {"TRY x := 4; WORLD.ObjectModel\\NONE.Value := 1; x := 5; END;", "x=4"},
        {"Name := 'x'; x := 1;", "x=1"},
        {"x.Save('a');", "E9  2"},
        {"1 + 2;", "E3  1"},
        {"x := ;", "E3  6"},
        {"x := 'a';", "E8  5"},
        {"x;", "E1 := 2"},
        {"f := 3;", "x=0"},
        {"THEN;", "E3  1"},
    };
    for (const auto& c : cases) {
        // Bodies are converted to cp1250 before compiling. The cases show that statements need ';'
        // before END, that ELSE binds to the inner IF, that CASE arms take no ';', that a block's
        // own x hides the outer x, and that TRY stops at the failing line.
        EXPECT_EQ(runBody(text::utf8ToCp1250(c.body), fixture), c.expected) << c.body;
    }
}

TEST_F(qel_statements, NamesAndScopeLimits)
{
    const std::string longName = "abcdefghijklmnopqrstuvwxyzABCDE";  // 31 characters
    EXPECT_EQ(runBody(longName + " : INTEGER := 4; x := " + longName + ";", fixture), "x=4");
    EXPECT_EQ(runBody(longName + " : INTEGER; " + longName.substr(0, 30) + "Z : INTEGER;", fixture), "E11  44");
    std::string many;
    // The head declares 6 names besides the 3 predefined ones: 41 more fill the scope.
    for (int i = 0; i < 41; ++i) {
        many += "v" + std::to_string(i) + " : INTEGER; ";
    }
    EXPECT_EQ(runBody(many, fixture), "x=0");
    const std::string column = std::to_string(many.size() + 1);
    // The first name that does not fit gives E5 at the column where "w" starts, one past the 41
    // declarations.
    EXPECT_EQ(runBody(many + "w : INTEGER;", fixture), "E5  " + column);
    auto declared = compile("PROGRAM t; BEGIN e : Element; END.");
    ASSERT_FALSE(declared->failed);
    // Slot 3 is the first user variable, after WORLD, MAINTOOL and ACTIVEELEMENT. An Element
    // variable is stored as a pointer with the type name "TELEMENT".
    EXPECT_EQ(declared->program->VarTypeName(3), "TELEMENT");
    EXPECT_EQ(declared->program->VarType(3), TType::_Pointer);
}

TEST_F(qel_statements, DebugLinesCarryTheirSourceLines)
{
    auto r = compile(R"(PROGRAM t;
PROCEDURE p(v : INTEGER); BEGIN END;
BEGIN
  x : INTEGER;
  x
    := 1;
  IF x = 1
    THEN x := 2;
  p(
    3);
END.)",
                     true);
    ASSERT_FALSE(r->failed) << r->message;
    // The declaration and the procedure produce no debug line; only the assignment, the IF and the
    // call do.
    ASSERT_EQ(r->program->Lines()->Count(), 3);
    EXPECT_NE(as<TDBAssignLine>(r->program->Line(0)), nullptr);
    // Line numbers count from 0, starting at "PROGRAM t;". The assignment and the call carry the
    // line where they end (5 for ":= 1", 9 for "3);"), and the IF carries its condition's line
    // (6), not the line of THEN.
    EXPECT_EQ(r->program->Line(0)->LineNumber(), 5);
    EXPECT_NE(as<TDBIfLine>(r->program->Line(1)), nullptr);
    EXPECT_EQ(r->program->Line(1)->LineNumber(), 6);
    EXPECT_NE(as<TDBExprLine>(r->program->Line(2)), nullptr);
    EXPECT_EQ(r->program->Line(2)->LineNumber(), 9);
}
