// The split parser: precedence, operands, messages and positions of syntax errors.
#include "framework/ConditionParser.h"
#include "framework/Conditions.h"
#include "framework/Syntax.h"
#include "framework/reflect_builder.h"
#include "ConditionPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lhp {
namespace {

// Parses the text with a fresh TExpressionCreator and returns the printed prefix form of the tree,
// e.g. "x AND y OR z" gives "(OR (AND X Y) Z)". The unique_ptr frees the tree once it is printed.
// Any parser exception passes straight to the caller, and the error tests rely on that.
std::string parsed(std::string_view text)
{
    std::unique_ptr<TOperator> tree(TExpressionCreator().ParseExpression(text));
    return test::printTree(tree.get());
}

// Keyword lookup finds lower-case spellings ("containstext" gives 1, "nil" gives 42) as well as
// symbols ("<>" gives 30). A word that is not a keyword answers 0, the index of the empty first
// entry.
TEST(cond_parse, KeywordsAndFinders)
{
    EXPECT_EQ(Syntax::KeywordIndex("containstext"), 1);
    EXPECT_EQ(Syntax::KeywordIndex("<>"), 30);
    EXPECT_EQ(Syntax::KeywordIndex("nil"), 42);
    EXPECT_EQ(Syntax::KeywordIndex("ODDEL"), 0);
    EXPECT_EQ(Syntax::Keywords[0], "");
    EXPECT_EQ(Syntax::Keywords[43], "");

    // Each row gives the operator FindOperator must report, its 1-based start, and where p stands
    // after the call. In "a <= b" the '<' is character 3 and p ends at 5, just past "<=". In "a
    // and b OR c" and "x - y - z" the rightmost operator is reported (9 and 7). Operators inside
    // quotes or parentheses are not found, nor a sign after an operator, nor OR inside a name like
    // X_OR. Yet "A1AND B" still splits at AND.
    const struct {
        const char* text;
        const char* op;  // "" when none
        int start;
        int p;
    } cases[] = {
        {"a <= b", "<=", 3, 5},      {"a and b OR c", "OR", 9, 11}, {"x - y - z", "-", 7, 8},
        {"a AND", "AND", 3, 0},      {"'a = b'", "", 0, 0},          {"(a = b)", "", 0, 0},
        {"5 - -3", "-", 3, 4},       {"a * -b", "*", 3, 4},          {"x Mod y", "Mod", 3, 6},
        {"ORDER", "", 0, 0},         {"A1AND B", "AND", 3, 6},       {"X_OR = 1", "=", 6, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Scanning starts at position 1 because positions are 1-based, as the expected starts
        // show.
        int p = 1;
        int start = 0;
        std::string_view op;
        const bool found = Syntax::FindOperator(c.text, p, op, start);
        // An empty expected operator means the finder must answer false, and then op, start and p
        // are not checked.
        EXPECT_EQ(found, *c.op != '\0');
        if (found) {
            EXPECT_EQ(op, c.op);
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(p, c.p);
        }
    }
}

// Pairs a condition text with the prefix form the printer must give for it.
struct TreeCase {
    const char* text;
    const char* tree;
};

TEST(cond_parse, PrecedenceAndOperands)
{
    // Names are upper-cased while quoted strings keep their case. Operators of one level group
    // left to right, so the rightmost becomes the root. A minus before a number folds into a
    // negative constant ("5 - -3") but before a name becomes NEG. Keywords at the start of a name
    // (LANDSCAPE, ORDER, ISLAND) stay names. The argument of CLASS or ANCESTOR becomes a string,
    // and "5.0" prints as 5.
    const TreeCase cases[] = {
        {"x AND y OR z", "(OR (AND X Y) Z)"},
        {"x OR y AND z", "(AND (OR X Y) Z)"},
        {"x - y - z", "(- (- X Y) Z)"},
        {"x / y * z", "(* (/ X Y) Z)"},
        {"7 + 5 MOD 3", "(MOD (+ 7 5) 3)"},
        {"X = 'A AND B'", "(= X 'A AND B')"},
        {"a IS 'TPorost'", "(IS A 'TPorost')"},
        {"a <> b", "(<> A B)"},
        {"a <= b", "(<= A B)"},
        {"a >= b", "(>= A B)"},
        {"a<b", "(< A B)"},
        {"LANDSCAPE", "LANDSCAPE"},
        {"ORDER", "ORDER"},
        {"ISLAND", "ISLAND"},
        {"IS_X", "IS_X"},
        {"FINDTOLEVEL", "FINDTOLEVEL"},
        {"TRUE", "TRUE"},
        {"A1AND B", "(AND A1 B)"},
        {"5 - -3", "(- 5 -3)"},
        {"a * -b", "(* A (NEG B))"},
        {"-a + b", "(+ (NEG A) B)"},
        {"-5", "-5"},
        {"- 5", "-5"},
        {"-x", "(NEG X)"},
        {"5.0", "5"},
        {"5.", "5"},
        {"5.5", "5.5"},
        {"+ 7", "7"},
        {"'abc", "'abc'"},
        {"CLASS(TPorost)", "(CLASS 'TPorost')"},
        {"ancestor(TEtaz)", "(ANCESTOR 'TEtaz')"},
        {"ODDEL = 5", "(= ODDEL 5)"},
        {"NOT a = b", "(= (NOT A) B)"},
        {"NOT(a)", "(NOT A)"},
        {"ROUND(x) + 1", "(+ (ROUND X) 1)"},
        {"a.b.c CONTAINSTEXT 'x'", "(CONTAINSTEXT A.B.C 'x')"},
        {"x startstext 'a' and y endstext 'b'", "(AND (STARTSTEXT X 'a') (ENDSTEXT Y 'b'))"},
        {"(a OR b) AND c", "(AND (OR A B) C)"},
        {"7 DIV 2", "(DIV 7 2)"},
        {"NIL", "NIL"},
        {"-2147483648", "-2147483648"},
        {"OR_UR1_KOD = 5", "(= OR_UR1_KOD 5)"},
        {"X_OR = 1", "(= X_OR 1)"},
        {"DIV_1 > 0", "(> DIV_1 0)"},
        {"OR1 = 2", "(= OR1 2)"},
        {"A.OR B", "(OR A. B)"},
        {"x = ')'", "(= X ')')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsed(c.text), c.tree);
    }
}

// Pairs a text with the message and 1-based Position its SyntaxExcept must carry.
struct ErrorCase {
    const char* text;
    const char* message;
    int position;
};

TEST(cond_parse, SyntaxErrorsCarryMessageAndPosition)
{
    // The count taken before the cases lets the end of the test prove that no failed parse left a
    // partly built tree alive.
    const std::size_t liveBefore = liveObjectCount();
    // Positions may point one past the text. "ROUND" alone fails at 6, just after its five
    // letters, and so does "ROUND (x)" at the blank where '(' was expected. An empty or blank text
    // fails at 1.
    const ErrorCase cases[] = {
        {"ROUND (x)", "Ocekavam: (", 6},
        {"ROUND(x) y", "Chyba v syntaxi", 9},
        {"ROUND", "Ocekavam: (", 6},
        {"5abc", "Chyba v sytaxi", 2},
        {"1.2.3", "Chybna hodnota", 1},
        {"'it''s'", "Chyba v syntaxi", 5},
        {"(a", "Ocekavam: )", 3},
        {"AND", "Ocekavam vyraz", 4},
        {"a AND", "Ocekavam vyraz", 6},
        {"= 5", "Ocekavam vyraz", 1},
        {"a => b", "Ocekavam vyraz", 4},
        {"ODD = 5", "Ocekavam: (", 4},
        {"CLASS('TPorost')", "Chyba v syntaxi", 3},
        {"NOT -x", "Ocekavam vyraz", 1},
        {"NOT", "Ocekavam vyraz", 1},
        {"+'a'", "Vyraz nema smysl", 2},
        {"- 'a'", "Vyraz nema smysl", 3},
        {"-", "Ocekavam vyraz", 2},
        {"#", "Nesmyslny znak", 1},
        {"a = \xC8", "Nesmyslny znak", 5},
        {"", "Ocekavam vyraz", 1},
        {"   ", "Ocekavam vyraz", 1},
        {"a b", "Chyba v syntaxi", 2},
        {"x = (1 + )", "Ocekavam vyraz", 8},
        {"a AND b(", "Ocekavam: )", 9},
        // Trailing text after a group or NIL is refused.
        {"(a) b", "Chyba v syntaxi", 4},
        {"(VEK > 50) ANDD x", "Chyba v syntaxi", 11},
        {"NIL x", "Chyba v syntaxi", 4},
        // A keyword followed by a word character is part of a name.
        {"x MOD2", "Chyba v syntaxi", 2},
        {"a ANDb", "Chyba v syntaxi", 2},
        {"a IS.b", "Chyba v syntaxi", 2},
        // Positions are carried out of the right operand, groups, unary plus and minus.
        {"a = b c", "Chyba v syntaxi", 6},
        {"(a = #)", "Nesmyslny znak", 6},
        {"+ #", "Nesmyslny znak", 3},
        {"-(a b)", "Chyba v syntaxi", 4},
        // Function arguments and the operand of NOT keep positions relative to the sub-text.
        {"x AND ROUND(a b)", "Chyba v syntaxi", 7},
        {"NOT a b", "Chyba v syntaxi", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parsed(c.text);
            // Reaching this line means the text was accepted, which every case here forbids.
            ADD_FAILURE() << "no error";
        } catch (const SyntaxExcept& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.Position, c.position);
        }
    }
    EXPECT_EQ(liveObjectCount(), liveBefore) << "a failed parse left elements behind";
}

TEST(cond_parse, NumbersOutsideThe32BitRangeRaiseTheRangeError)
{
    // Whole numbers beyond the 32-bit range raise ERangeError rather than SyntaxExcept. A
    // fractional value just past the upper limit is still taken as a real number.
    EXPECT_THROW(parsed("2147483648"), ERangeError);
    EXPECT_THROW(parsed("a = -2147483649"), ERangeError);
    EXPECT_EQ(parsed("2147483647.5"), "2147483647.5");
    // A 400-digit number raises a SyntaxExcept at position 1 instead of the range error thrown for
    // ten digits.
    std::string huge(400, '9');
    try {
        parsed(huge);
        ADD_FAILURE() << "no error";
    } catch (const SyntaxExcept& e) {
        EXPECT_EQ(e.message(), "Chybna hodnota");
        EXPECT_EQ(e.Position, 1);
    }
}

// A row with the two properties the long chains read.
class TChainRow : public TOwnerElement {
    NBX_CLASS(TChainRow, TOwnerElement, "ConditionParseTests")
public:
    // X is what the long OR chain compares against its constants.
    int32_t X = 0;
    // A starts at 1, so a chain of n "a" terms joined by '+' sums to n.
    int32_t A = 1;
};

// Joins term(0) to term(terms-1) with op in between. For example, chainOf(3, i gives "X = " + i, "
// OR ") is "X = 0 OR X = 1 OR X = 2". Term 0 is included even when terms is below 1.
std::string chainOf(int terms, const std::function<std::string(int)>& term, const char* op)
{
    std::string text = term(0);
    for (int i = 1; i < terms; ++i) {
        text += op;
        text += term(i);
    }
    return text;
}

TEST(cond_parse, LongChainsParseEvaluateAndFree)
{
    const std::size_t liveBefore = liveObjectCount();
    {
        // As long a chain as the length limit lets through.
        const std::string text = chainOf(75000, [](int i) { return "X = " + std::to_string(i); }, " OR ");
        ASSERT_LE(text.size(), SplitParser::MaxLength);
        ASSERT_GT(text.size(), SplitParser::MaxLength * 9 / 10);
        std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
        TChainRow row;
        // Checks the last term, then a value no term holds, then the first term, so the whole
        // chain was kept.
        row.X = 74999;
        EXPECT_TRUE(U_Podmin::ConditionHolds(&row, condition.get()));
        row.X = -1;
        EXPECT_FALSE(U_Podmin::ConditionHolds(&row, condition.get()));
        row.X = 0;
        EXPECT_TRUE(U_Podmin::ConditionHolds(&row, condition.get()));
        EXPECT_TRUE(condition->CanYieldValue());
    }
    EXPECT_EQ(liveObjectCount(), liveBefore);
    {
        TExpressionCreator creator;
        // 100000 copies of "a" with 99999 '+' between them make a 199999-character text.
        creator.Command = chainOf(100000, [](int) { return std::string("a"); }, "+");
        creator.Execute();
        // GetOutput hands the tree to the test, which frees it through the unique_ptr.
        std::unique_ptr<TOperator> tree(static_cast<TOperator*>(creator.GetOutput()));
        TChainRow row;
        // Gives the tree the row whose A every term reads.
        tree->SetContext(0, &row);
        tree->Execute();
        ASSERT_NE(tree->Result(), nullptr);
        EXPECT_EQ(tree->Result()->GetAsInteger(), 100000);
        // The result is released before the next Execute so that each run builds a fresh one.
        tree->ReleaseResult();
        // An error deep in the chain passes out, and the next evaluation starts afresh.
        row.A = 2147483647;
        EXPECT_THROW(tree->Execute(), EIntOverflow);
        row.A = 1;
        // After A is reset, the same tree evaluates again to the full sum, so the failed run left
        // no state behind.
        tree->Execute();
        EXPECT_EQ(tree->Result()->GetAsInteger(), 100000);
        tree->ReleaseResult();
    }
    EXPECT_EQ(liveObjectCount(), liveBefore);
}

// A text longer than the limit is refused before anything is made, whatever its shape; one of exactly the limit is
// parsed (the error, if any, is then the text's own).
TEST(cond_parse, TextsLongerThanTheLimitAreRefusedAtOnce)
{
    const std::size_t limit = SplitParser::MaxLength;
    // Repeats unit while unit and tail still fit, appends tail, then pads with blanks to exactly
    // size. For example, unit "1+", tail "1" and size 6 give "1+1+", then "1+1+1", then one blank,
    // making "1+1+1 ".
    const auto filled = [](const std::string& unit, const std::string& tail, std::size_t size) {
        std::string text;
        text.reserve(size);
        while (text.size() + unit.size() + tail.size() <= size) text += unit;
        text += tail;
        text.append(size - text.size(), ' ');
        return text;
    };
    const struct {
        const char* unit;
        const char* tail;
    } shapes[] = {{"X = 1 OR ", "X = 1"}, {"X = 1 AND ", "X = 1"}, {"1+", "1"}, {"NOT ", "A"}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.unit);
        const std::size_t liveBefore = liveObjectCount();
        // Both one byte over the limit and ten times the limit must be refused, at position limit
        // + 1, just past the allowed length.
        for (const std::size_t size : {limit + 1, 10 * limit}) {
            try {
                parsed(filled(shape.unit, shape.tail, size));
                ADD_FAILURE() << "no error at " << size << " bytes";
            } catch (const SyntaxExcept& e) {
                EXPECT_EQ(e.message(), "Vyraz je prilis slozity");
                EXPECT_EQ(e.Position, static_cast<int>(limit) + 1);
            }
            // CreateCondition must refuse the same texts that the expression parser refuses.
            EXPECT_THROW(U_Podmin::CreateCondition(filled(shape.unit, shape.tail, size)), SyntaxExcept);
        }
        EXPECT_EQ(liveObjectCount(), liveBefore) << "a refused text left elements behind";
    }
    // Exactly at the limit a text parses and evaluates (blanks at the end are part of the text); the long chains
    // near the limit are in LongChainsParseEvaluateAndFree.
    TChainRow row;
    for (const char* unit : {"X = 1 OR ", "X = 1 AND ", "1+"}) {
        SCOPED_TRACE(unit);
        // Two units plus a final "X = 1" make a short chain. Blanks pad it to exactly the limit.
        const std::string shortChain = std::string(unit) + unit + "X = 1";
        const std::string text = shortChain + std::string(limit - shortChain.size(), ' ');
        ASSERT_EQ(text.size(), limit);
        // A single extra blank pushes the text over the limit, so it is refused even though the
        // blanks carry no meaning.
        EXPECT_THROW(parsed(text + " "), SyntaxExcept);
        EXPECT_EQ(parsed(text), parsed(shortChain));
        std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
        row.X = 1;
        // With X = 1 the OR and AND chains of comparisons hold. The "1+" chain is expected not to
        // hold.
        EXPECT_EQ(U_Podmin::ConditionHolds(&row, condition.get()), *unit == 'X');
    }
    // The deep nesting error keeps its own position within the limit.
    try {
        // This text passes the length check at exactly the limit, so the error comes from nesting
        // depth instead.
        parsed(filled("NOT ", "A", limit));
        ADD_FAILURE() << "no error";
    } catch (const SyntaxExcept& e) {
        EXPECT_EQ(e.message(), "Vyraz je prilis slozity");
        EXPECT_LT(e.Position, static_cast<int>(limit));
    }
}

TEST(cond_parse, OnlyRealNestingCountsAgainstTheLimit)
{
    // The top level is level 1, so 499 nested constructs are the most a text may hold.
    const auto nest = [](const char* open, const char* close, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += open;
        text += "a";
        for (int i = 0; i < n; ++i) text += close;
        return text;
    };
    const struct {
        const char* open;
        const char* close;
    } shapes[] = {{"(", ")"}, {"NOT ", ""}, {"- ", ""}, {"+ ", ""}, {"ABS(", ")"}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.open);
        const std::size_t liveBefore = liveObjectCount();
        // MaxDepth - 1 constructs must parse, and one more must be refused with the complexity
        // message.
        EXPECT_NO_THROW(parsed(nest(shape.open, shape.close, SplitParser::MaxDepth - 1)));
        try {
            parsed(nest(shape.open, shape.close, SplitParser::MaxDepth));
            ADD_FAILURE() << "no error";
        } catch (const SyntaxExcept& e) {
            EXPECT_EQ(e.message(), "Vyraz je prilis slozity");
        }
        EXPECT_EQ(liveObjectCount(), liveBefore) << "a refused text left elements behind";
    }
    // Chains inside the nesting do not count; prefixes inside a chain's operands do.
    EXPECT_NO_THROW(parsed(nest("(", ")", SplitParser::MaxDepth - 2) + " OR " + chainOf(1000, [](int) { return std::string("b"); }, " AND ")));
    // NOT prefixes in the right operand of AND count toward the depth limit just as they would at
    // top level.
    EXPECT_THROW(parsed("x = 1 AND " + nest("NOT ", "", SplitParser::MaxDepth)), SyntaxExcept);

    // Too deep texts are refused, also when they are long (the timing is in bench_conditions).
    for (const std::string& text : {nest("NOT ", "", 100000), std::string(100000, '('), nest("ABS(", "", 100000),
                                    nest("(", ")", 10000), nest("- ", "", 100000)}) {
        try {
            parsed(text);
            ADD_FAILURE() << "no error";
        } catch (const SyntaxExcept& e) {
            EXPECT_GE(e.Position, 1);
            // For such texts only the range of the position is checked: from 1 to one past the
            // end.
            EXPECT_LE(e.Position, static_cast<int>(text.size()) + 1);
        }
    }
}

} // namespace

// Registers X and A under those names so that conditions can read them from a TChainRow.
NBX_PROPERTIES(TChainRow, p)
{
    p.field("X", &TChainRow::X);
    p.field("A", &TChainRow::A);
}

} // namespace lhp
