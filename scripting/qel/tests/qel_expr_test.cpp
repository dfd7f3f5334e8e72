// Qel expressions, paths, tool calls and routine calls compiled from text into operator trees.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "qel_compile.h"

using namespace lhp;
using namespace lhp::qelcompile;
using namespace lhp::qeltrees;

// Gives each test a fresh QelWorld. Teardown processes pending messages before comparing the
// live-object count, so objects released through the message pump count as gone.
struct qel_expr : ::testing::Test {
    qeltest::QelWorld fixture;
    std::size_t live = 0;
    void SetUp() override { live = liveObjectCount(); }
    void TearDown() override
    {
        messagePump().processPending();
        EXPECT_EQ(liveObjectCount(), live);
    }
};

namespace {

// Declared before every compiled body so the cases can call them: f takes a VAR INTEGER and a
// FLOAT, and g takes a VAR Element; the cases test arity, VAR and type checks against these.
const char* const kRoutines =
    "PROCEDURE p; BEGIN END; "
    "FUNCTION f(VAR a : INTEGER; b : FLOAT) : INTEGER; BEGIN END; "
    "FUNCTION g(VAR x : Element) : INTEGER; BEGIN END; ";

// The tree of an expression assigned to the active element's Name (or, for a text starting with "!", of the
// statement after it), or "E<code> <message>".
std::string exprTree(const std::string& source)
{
    // A leading '!' marks a whole statement, used for tool calls; otherwise the text is the right
    // side of an assignment to Name. The locals make e var(3) and i var(4) in the trees, after the
    // three globals, where var(2) is the active element.
    const bool statement = source[0] == '!';
    const std::string body =
        "e : Element; i : INTEGER; " + (statement ? source.substr(1) : "Name := " + source) + ";";
    auto r = compile("PROGRAM t; " + std::string(kRoutines) + "BEGIN " + body + " END.");
    // A failure becomes E, then the code and the message, the same shape expectedError builds.
    if (r->failed) {
        return "E" + std::to_string(r->code) + " " + r->message;
    }
    TQelLine* line = r->program->Line(0);
    if (auto* a = as<TAssignLine>(line)) {
        return sexpr(a->Expression());
    }
    if (auto* x = as<TExprLine>(line)) {
        return sexpr(x->Expression());
    }
    return "no line";
}

// Takes its text from the compiler's own message table, converting the argument to cp1250 for the
// lookup and the result back to UTF-8.
std::string expectedError(int code, const std::string& utf8Arg = {})
{
    // In UTF-8 like the table's other expectations.
    return "E" + std::to_string(code) + " " + text::cp1250ToUtf8(compilerText(code, text::utf8ToCp1250(utf8Arg)));
}

} // namespace

TEST_F(qel_expr, TreesAndErrors)
{
    const std::string saveTree = "tool(TSave,var(3),FileName=\"model.dat\")";
    // Some worked cases: unary minus binds looser than * but tighter than +, so -2 * 3 becomes
    // neg(times(2,3)) while -2 + 3 becomes plus(neg(2),3). A one-character quoted literal stays a
    // character while a longer one becomes a string, and '' is the character 0. 2147483647 fits
    // but 2147483648 fails. A space before '.' or before the '(' of a call is an error.
    const struct {
        std::string source;
        std::string expected;
    } cases[] = {
        {"1 + 2 * 3", "plus(1,times(2,3))"},
        {"(1 + 2) * 3", "times(plus(1,2),3)"},
        {"8 - 4 - 2", "minus(minus(8,4),2)"},
        {"1 < 2 < 3", expectedError(1, ";")},
        {"1 < 2", "lt(1,2)"},
        {"-2 + 3", "plus(neg(2),3)"},
        {"-2 * 3", "neg(times(2,3))"},
        {"+2", "2"},
        {"'x'", "'x'"},
        {"\"x\"", "\"x\""},
        {"'xy'", "\"xy\""},
        {"''", std::string("'\0'", 3)},
        {"NOT 1", expectedError(8)},
        {"NOT TRUE", "not(TRUE)"},
        {"TRUE + 1", expectedError(8)},
        {"'a' + 'b'", "plus('a','b')"},
        {"p()", expectedError(8)},
        {"e.Name", "prop(Name,var(3))"},
        {"e .Name", expectedError(1, ";")},
        {"e[i + 1]", expectedError(1, "]")},
        {"e[(i + 1)]", "at(plus(var(4),1),var(3))"},
        {"e\\\\[1]", "ownerAt(1,var(3))"},
        {"e\\Box\\\\P", "owner(P,child(Box,var(3)))"},
        {"e\\'Oddělení 1'", "child(Oddělení 1,var(3))"},
        {"Name", "prop(Name,var(2))"},
        {".Name", "prop(Name,var(2))"},
        {"e.'END'", "prop(END,var(3))"},
        {"e.END", expectedError(1, "název property")},
        {"i.Name", expectedError(9)},
        {"NIL.Name", "prop(Name,nil)"},
        {"f(i, 1).Name", expectedError(9)},
        {"e['a']", expectedError(8)},
        {"!e.Save('model.dat')", saveTree},
        {"!e.Save(FileName: 'model.dat')", saveTree},
        {"!e.'Save'('model.dat')", saveTree},
        {"!e.Save ('model.dat')", expectedError(1, "(")},
        {"!Save(FileName: 'a', FileName: 'b')", expectedError(12)},
        {"!Save(Soubor: 'a')", expectedError(14)},
        {"!Save(, 'a')", expectedError(1, "název property")},
        {"!Save('a' 'b')", expectedError(1, ",")},
        {"!e.''('a')", expectedError(1, "název property")},
        {"!Nic()", expectedError(13)},
        {"!Element()", expectedError(13)},
        {"f(i, 1)", "call(f,var(4),1)"},
        {"f(1, 1)", expectedError(1, "proměnnou")},
        {"f(i)", expectedError(1, ",")},
        {"f(i, 1, 2)", expectedError(1, ")")},
        {"f(i, 'a')", expectedError(8)},
        {"g(e)", "call(g,var(3))"},
        {"g(i)", expectedError(8)},
        {"2147483647", "2147483647"},
        {"2147483648", expectedError(1, "celé číslo")},
        {"1e999", expectedError(3)},
        {"1e-999", "0.0"},
        {"1.5E2", "150.0"},
        {";", expectedError(3)},
    };
    // Source and expectation both go through utf8ToCp1250, so the compiler sees cp1250 text and
    // the trees compare in the same encoding; the source is streamed to name a failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(exprTree(text::utf8ToCp1250(c.source)), text::utf8ToCp1250(c.expected)) << c.source;
    }
}

TEST_F(qel_expr, LongLiteralsAndValues)
{
    // A float literal of 70 characters keeps its value.
    const std::string digits = "1234567890123456789012345678901234567890123456789012345678901234567.5";
    auto r = compile(program("WORLD.ObjectModel\\F.Value := " + digits + "; WORLD.ObjectModel\\N.Value := -2 + 3;"
));
    ASSERT_FALSE(r->failed) << r->message;
    run(r->program);
    // The 70-digit literal must come out as the same double the C++ compiler makes from it, which
    // shows it was not cut short.
    EXPECT_DOUBLE_EQ(fixture.F->GetAsFloat(), 1234567890123456789012345678901234567890123456789012345678901234567.5);
    EXPECT_EQ(fixture.N->GetAsInteger(), 1);
    // -2 - 3 gives -5: the leading minus applies to 2 alone.
    auto minus = compile(program("WORLD.ObjectModel\\N.Value := -2 - 3;"));
    ASSERT_FALSE(minus->failed) << minus->message;
    run(minus->program);
    EXPECT_EQ(fixture.N->GetAsInteger(), -5);
}

TEST_F(qel_expr, NestingIsLimited)
{
    // Builds n copies of open, then inner, then n copies of close.
    auto nested = [](int n, const std::string& open, const std::string& inner, const std::string& close) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += open;
        }
        s += inner;
        for (int i = 0; i < n; ++i) {
            s += close;
        }
        return s;
    };
    // 400 nested parentheses, and below it 100 nested BEGIN blocks, are within the limit and still
    // compile and run.
    auto deep = compile(program("WORLD.ObjectModel\\N.Value := " + nested(400, "(", "7", ")") + ";"));
    ASSERT_FALSE(deep->failed) << deep->message;
    run(deep->program);
    EXPECT_EQ(fixture.N->GetAsInteger(), 7);

    auto blocks = compile(program(nested(100, "BEGIN ", "WORLD.ObjectModel\\N.Value := 9;", " END;")));
    ASSERT_FALSE(blocks->failed) << blocks->message;
    run(blocks->program);
    EXPECT_EQ(fixture.N->GetAsInteger(), 9);

    // 100000 unclosed parentheses fail with code 22 and its table text, not with an error about
    // the missing closers.
    auto tooDeep = compile(program("WORLD.ObjectModel\\N.Value := " + std::string(100000, '(') + ";"));
    EXPECT_EQ(tooDeep->code, 22);
    EXPECT_EQ(tooDeep->message, std::string(qelCompilerText(22)));

    // 601 terms joined by + build a left-leaning chain of 600 plus nodes, as 8 - 4 - 2 shows for
    // minus. The same code 22 rejects it although it has no parentheses.
    std::string chain = "1";
    for (int i = 0; i < 600; ++i) {
        chain += " + 1";
    }
    auto longChain = compile(program("WORLD.ObjectModel\\N.Value := " + chain + ";"));
    EXPECT_EQ(longChain->code, 22);
}
