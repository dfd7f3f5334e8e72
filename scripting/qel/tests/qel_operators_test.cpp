/*
 * Exercises Qel operator trees built directly with the qeltrees helpers, without the compiler.
 * Each case builds a tree, renders its outcome as a string through the fixture's evaluate,
 * destroys the tree, and checks that the live object count is back where it started. The tables
 * cover integer overflow and zero division, short-circuit AND and OR, and relations over numbers,
 * characters, strings and element pointers. They also cover static type inference, the error
 * message tables, reuse of kept output values and the tree printer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "qel_fixture.h"

using namespace lhp;
using namespace lhp::qeltrees;
using namespace lhp::literals;
using lhp::qeltest::evaluate;

namespace {

using Build = std::function<Op()>;

// An operator that counts its runs and yields TRUE.
class TCountingOperator : public TQelOperator {
    NBX_CLASS(TCountingOperator, TQelOperator, "QelTest")
public:
    // Shared by every instance; each short-circuit case resets it to 0 before building its tree,
    // so it counts runs of the right operand only.
    static int runs;
    void Execute() override
    {
        BeginExecute();
        ++runs;
        YieldBoolean(true);
    }
};
int TCountingOperator::runs = 0;

// Runs the tree, frees it, and checks that every value came back.
std::string run(const Build& build)
{
    // The count is taken before building, so any object that the tree or its evaluation leaves
    // behind after destroy shows as a mismatch, with the result in the failure message.
    const std::size_t live = liveObjectCount();
    Op op = build();
    std::string result = evaluate(op);
    destroy(op);
    EXPECT_EQ(liveObjectCount(), live) << result;
    return result;
}

NBX_PROPERTIES(TCountingOperator, p) {}

} // namespace

TEST(qel_operators, ArithmeticAndErrors)
{
    // The literal 2147483648 is not an int, so this spelling keeps INT32_MIN as an int32_t value.
    const int32_t lowest = -2147483647 - 1;
    const struct {
        const char* name;
        Build build;
        const char* expected;
    } cases[] = {
        {"7 / 2", [] { return divide(constant(7), constant(2)); }, "F:3.5"},
        {"7 DIV 2", [] { return div(constant(7), constant(2)); }, "I:3"},
        {"-7 DIV 2", [] { return div(constant(-7), constant(2)); }, "I:-3"},
        {"-7 MOD 2", [] { return mod(constant(-7), constant(2)); }, "I:-1"},
        {"7 MOD 0", [] { return mod(constant(7), constant(0)); }, "L3"},
        {"7 DIV 0", [] { return div(constant(7), constant(0)); }, "L3"},
        {"7 / 0", [] { return divide(constant(7), constant(0)); }, "EZeroDivide"},
        {"0 / 0", [] { return divide(constant(0), constant(0)); }, "EZeroDivide"},
        {"7 / 0.0", [] { return divide(constant(7), constant(0.0)); }, "EZeroDivide"},
        {"65536 * 32768", [] { return times(constant(65536), constant(32768)); }, "F:2147483648.0"},
        {"46340 * 46340", [] { return times(constant(46340), constant(46340)); }, "I:2147395600"},
        {"2147483647 + 1", [] { return plus(constant(2147483647), constant(1)); }, "EIntOverflow"},
        {"2147483647 + 1.0", [] { return plus(constant(2147483647), constant(1.0)); }, "F:2147483648.0"},
        {"-2147483647 - 2", [] { return minus(constant(-2147483647), constant(2)); }, "EIntOverflow"},
        {"-(-2147483648)", [=] { return neg(constant(lowest)); }, "EIntOverflow"},
        {"-(2.5)", [] { return neg(constant(2.5)); }, "F:-2.5"},
        {"-'a'", [] { return neg(ch('a')); }, "L3"},
        {"-2147483648 DIV -1", [=] { return div(constant(lowest), constant(-1)); }, "EIntOverflow"},
        {"-2147483648 MOD -1", [=] { return mod(constant(lowest), constant(-1)); }, "I:0"},
        {"byte 7 + 1", [] { return plus(byteConst(7), constant(1)); }, "I:8"},
        {"'a' + 'b'", [] { return plus(ch('a'), ch('b')); }, "S:ab"},
        {"'a' + \"bc\"", [] { return plus(ch('a'), str("bc")); }, "S:abc"},
        {"'a' + 1", [] { return plus(ch('a'), constant(1)); }, "L3"},
        {"\"a\" - \"b\"", [] { return minus(str("a"), str("b")); }, "L3"},
        {"NOT TRUE", [] { return not_(constant(true)); }, "B:FALSE"},
        {"NOT 1", [] { return not_(constant(1)); }, "L3"},
        {"TRUE AND 1", [] { return and_(constant(true), constant(1)); }, "L3"},
        {"TRUE AND FALSE", [] { return and_(constant(true), constant(false)); }, "B:FALSE"},
        {"FALSE OR TRUE", [] { return or_(constant(false), constant(true)); }, "B:TRUE"},
        {"1 AND TRUE", [] { return and_(constant(1), constant(true)); }, "none"},
        {"(1 AND TRUE) + 1", [] { return plus(and_(constant(1), constant(true)), constant(1)); }, "L12"},
        {"1 + (1 AND TRUE)", [] { return plus(constant(1), and_(constant(1), constant(true))); }, "L12"},
        {"(1 AND TRUE) + (7 DIV 0)", [] { return plus(and_(constant(1), constant(true)), div(constant(7), constant(0))); },
         "L12"},
        {"(7 DIV 0) + 1", [] { return plus(div(constant(7), constant(0)), constant(1)); }, "L3"},
        {"1 + (7 DIV 0)", [] { return plus(constant(1), div(constant(7), constant(0))); }, "L3"},
    };
    // Worked values: 65536 * 32768 = 2147483648 exceeds 2147483647 and comes back as a float,
    // while 46340 * 46340 = 2147395600 fits and stays an integer. -7 DIV 2 truncates to -3 and -7
    // MOD 2 keeps the dividend's sign as -1. INT32_MIN DIV -1 overflows, but MOD -1 gives 0. 1 AND
    // TRUE yields no value at all, and using that as an operand of + gives L12. When both operands
    // fail, the left one's error is the one expected.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.build), c.expected) << c.name;
    }
}

TEST(qel_operators, ShortCircuitLeavesTheRightSideUnrun)
{
    const struct {
        Build build;
        const char* expected;
        int runs;
    } cases[] = {
        {[] { return and_(constant(false), new TCountingOperator()); }, "B:FALSE", 0},
        {[] { return or_(constant(true), new TCountingOperator()); }, "B:TRUE", 0},
        {[] { return and_(constant(true), new TCountingOperator()); }, "B:TRUE", 1},
        {[] { return or_(constant(false), new TCountingOperator()); }, "B:TRUE", 1},
        {[] { return and_(constant(1), new TCountingOperator()); }, "none", 0},
        {[] { return plus(and_(constant(1), constant(true)), new TCountingOperator()); }, "L12", 0},
    };
    // FALSE AND x and TRUE OR x must leave x unexecuted. A non-Boolean left side of AND stops
    // evaluation too, so a + whose left operand yields nothing never runs its right operand.
    for (const auto& c : cases) {
        TCountingOperator::runs = 0;
        EXPECT_EQ(run(c.build), c.expected);
        EXPECT_EQ(TCountingOperator::runs, c.runs) << c.expected;
    }
}

TEST(qel_operators, Relations)
{
    qeltest::QelWorld w;
    auto* other = new TStringElement();
    w.Box->NextElement(other);
    // Whichever element has the smaller handle is taken as first, so 'first < second' holds
    // however the two were numbered; pointers are expected to order by handle, with nil below any
    // element.
    TElement* first = w.S->Handle() < other->Handle() ? static_cast<TElement*>(w.S) : other;
    TElement* second = first == w.S ? static_cast<TElement*>(other) : w.S;
    const struct {
        const char* name;
        Build build;
        const char* expected;
    } cases[] = {
        {"1 = 1.0", [] { return eq(constant(1), constant(1.0)); }, "B:TRUE"},
        {"1.0 = 1.00000000000001", [] { return eq(constant(1.0), constant(1.00000000000001)); }, "B:TRUE"},
        {"1.0 <> 1.00000000000001", [] { return ne(constant(1.0), constant(1.00000000000001)); }, "B:TRUE"},
        {"1.0 = 1.0001", [] { return eq(constant(1.0), constant(1.0001)); }, "B:FALSE"},
        {"2 > 1.5", [] { return gt(constant(2), constant(1.5)); }, "B:TRUE"},
        {"2 <= 2", [] { return le(constant(2), constant(2)); }, "B:TRUE"},
        {"TRUE = TRUE", [] { return eq(constant(true), constant(true)); }, "B:TRUE"},
        {"TRUE <> FALSE", [] { return ne(constant(true), constant(false)); }, "B:TRUE"},
        {"TRUE > FALSE", [] { return gt(constant(true), constant(false)); }, "L3"},
        {"TRUE = 1", [] { return eq(constant(true), constant(1)); }, "L3"},
        {"'B' < 'a'", [] { return lt(ch('B'), ch('a')); }, "B:TRUE"},
        {"'\\xE1' > 'z'", [] { return gt(ch('\xE1'), ch('z')); }, "B:TRUE"},
        {"\"abc\" < \"abd\"", [] { return lt(str("abc"), str("abd")); }, "B:TRUE"},
        {"\"\\xE1\" > \"z\"", [] { return gt(str("\xE1"), str("z")); }, "B:TRUE"},
        {"\"ab\" >= \"ab\"", [] { return ge(str("ab"), str("ab")); }, "B:TRUE"},
        {"'a' = \"a\"", [] { return eq(ch('a'), str("a")); }, "L3"},
        {"S = S", [&] { return eq(pointer(w.S), pointer(w.S)); }, "B:TRUE"},
        {"first < second", [&] { return lt(pointer(first), pointer(second)); }, "B:TRUE"},
        {"first <> second", [&] { return ne(pointer(first), pointer(second)); }, "B:TRUE"},
        {"nil < S", [&] { return lt(pointer(nullptr), pointer(w.S)); }, "B:TRUE"},
    };
    // The character and string cases are consistent with comparing unsigned byte values: 'B' is 66
    // and 'a' is 97, and 0xE1 is 225 against 122 for 'z'.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.build), c.expected) << c.name;
    }
}

TEST(qel_operators, StaticTypes)
{
    using enum TType;
    // Runs static type inference and prints one tag letter, in enum order, for each TType index
    // 0..7 the operator may yield. It then frees the type set and checks that afterwards no type
    // is reported possible and TypeSet is null.
    auto kinds = [](Op op) {
        op->ComputeTypes();
        std::string s;
        static const char* tags = "BCYFSIPO";
        for (int t = 0; t < 8; ++t) {
            if (op->IsTypePossible(static_cast<TType>(t))) {
                s += tags[t];
            }
        }
        op->FreeTypes();
        EXPECT_FALSE(op->IsTypePossible(_Boolean));
        EXPECT_EQ(op->TypeSet(), nullptr);
        destroy(op);
        return s;
    };
    EXPECT_EQ(kinds(constant(1)), "I");
    EXPECT_EQ(kinds(plus(constant(1), constant(2))), "I");
    EXPECT_EQ(kinds(plus(constant(1), constant(2.0))), "F");
    EXPECT_EQ(kinds(plus(ch('a'), str("b"))), "S");
    EXPECT_EQ(kinds(plus(byteConst(1), constant(1))), "I");
    EXPECT_EQ(kinds(minus(ch('a'), str("b"))), "");
    // 1 * 2 may be integer or float because an integer product can overflow into a float, as 65536
    // * 32768 shows above; an empty string means no type is possible, which makes the tree a
    // static type error.
    EXPECT_EQ(kinds(times(constant(1), constant(2))), "FI");
    EXPECT_EQ(kinds(times(constant(1.0), constant(2))), "F");
    EXPECT_EQ(kinds(divide(constant(1), constant(2))), "F");
    EXPECT_EQ(kinds(div(constant(1), constant(2.0))), "");
    EXPECT_EQ(kinds(mod(constant(1), constant(2))), "I");
    EXPECT_EQ(kinds(neg(constant(1))), "I");
    EXPECT_EQ(kinds(neg(constant(1.0))), "F");
    EXPECT_EQ(kinds(not_(constant(1))), "");
    EXPECT_EQ(kinds(not_(constant(true))), "B");
    EXPECT_EQ(kinds(eq(constant(true), constant(true))), "");
    EXPECT_EQ(kinds(eq(constant(1), constant(1.0))), "B");
    EXPECT_EQ(kinds(lt(ch('a'), ch('b'))), "B");
    EXPECT_EQ(kinds(lt(ch('a'), str("b"))), "");
    EXPECT_EQ(kinds(eq(pointer(nullptr), pointer(nullptr))), "B");
    EXPECT_EQ(kinds(and_(constant(true), constant(false))), "B");
    EXPECT_EQ(kinds(or_(constant(true), constant(1))), "");

    // Without ComputeTypes the TypeSet stays null, yet HasType already tells a well-typed tree (1
    // + 2) from an ill-typed one (NOT 1).
    Op op = plus(constant(1), constant(2));
    EXPECT_TRUE(op->HasType());
    EXPECT_EQ(op->TypeSet(), nullptr);
    destroy(op);
    op = not_(constant(1));
    EXPECT_FALSE(op->HasType());
    destroy(op);
}

TEST(qel_operators, MessagesComeFromTheTables)
{
    // Codes index the message tables, so language and run-time errors get their text from the code
    // alone; ErrorLine is -1 when the error is built from a code only.
    EXPECT_EQ(std::string(TLangError(3).what()), "Typová neshoda"_cz);
    EXPECT_EQ(std::string(TRunTimeError(10).what()), "Není boolean"_cz);
    EXPECT_EQ(std::string(TLangError(16).what()), "Příliš hluboké vnoření volání"_cz);
    EXPECT_EQ(TLangError(3).ErrorLine, -1);
    // The compiler error arguments are code, text, column and line, as the SourceColumn 11 and
    // SourceLine 0 checks show; codes 1 and 20 append the text to their message.
    const TCompilerError c(1, ";", 11, 0);
    EXPECT_EQ(std::string(c.what()), "Očekávám ;"_cz);
    EXPECT_EQ(c.SourceLine, 0);
    EXPECT_EQ(c.SourceColumn, 11);
    EXPECT_EQ(c.Code, 1);
    EXPECT_EQ(std::string(TCompilerError(22, "", 0, 0).what()), "Příliš hluboké vnoření výrazu nebo příkazu"_cz);
    EXPECT_EQ(std::string(TCompilerError(20, "#", 0, 0).what()), "Tento znak není povolen: #"_cz);
    // Code 25 exists with an empty text, while 0 and 26 fall outside the tables and throw
    // ERangeError, so valid codes run from 1 to 25.
    EXPECT_EQ(std::string(TLangError(25).what()), "");
    EXPECT_THROW(TLangError(0), ERangeError);
    EXPECT_THROW(TLangError(26), ERangeError);
    EXPECT_THROW(TCompilerError(26, "", 0, 0), ERangeError);
}

TEST(qel_operators, KeptValuesAreReusedAndGivenBackOnce)
{
    Op op = plus(constant(1), constant(2));
    TTypeElement* first = op->Evaluate();
    op->ReleaseOutput();
    // Measured after the first evaluation so that the kept value is already counted; each of the
    // 1000 evaluate and release rounds must hand back that same object and allocate nothing.
    const std::size_t live = liveObjectCount();
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(op->Evaluate(), first);
        op->ReleaseOutput();
    }
    EXPECT_EQ(liveObjectCount(), live);
    // While the kept value is out, the next evaluation makes a fresh one and frees it when it comes back.
    TTypeElement* out = op->Evaluate();
    TTypeElement* fresh = op->Evaluate();
    EXPECT_NE(out, fresh);
    EXPECT_EQ(fresh->GetAsInteger(), 3);
    // Giving back the fresh one frees it, and giving back out returns the kept value to the
    // operator, so the count matches again.
    op->GiveBack(fresh);
    op->GiveBack(out);
    EXPECT_EQ(liveObjectCount(), live);
    // A value taken into an entity belongs to it.
    TTypeElement* kept = op->Evaluate();
    auto* holder = new TOwnerEntity();
    // Once the entity owns kept, GiveBack no longer makes it the operator's kept value: the next
    // Evaluate returns a different object, and destroying holder frees kept.
    holder->NextElement(kept);
    op->GiveBack(kept);
    EXPECT_NE(op->Evaluate(), kept);
    op->ReleaseOutput();
    destroy(holder);
    destroy(op);
}

TEST(qel_operators, PrinterShowsTrees)
{
    auto* block = new TQelBlock();
    Op op = plus(var(block, 3), minus(constant(1), neg(ch('x'))));
    // sexpr prints operator names with their operands in parentheses, variables and references by
    // index, characters in single quotes, strings in double quotes and TRUE in capitals.
    EXPECT_EQ(sexpr(op), "plus(var(3),minus(1,neg('x')))");
    destroy(op);
    op = and_(lt(str("x"), constant(2.5)), not_(eq(ref(block, 0), constant(true))));
    EXPECT_EQ(sexpr(op), "and(lt(\"x\",2.5),not(eq(ref(0),TRUE)))");
    destroy(op);
    destroy(block);
}
