// Evaluation of condition trees: the kind rules of every operator, property reads by name and path, errors that
// pass out of an evaluation, and the lifetime of trees and values.
#include "framework/Conditions.h"
#include "framework/World.h"
#include "ConditionCompare.h"
#include "ConditionFixture.h"
#include "ConditionPrinter.h"
#include "platform/cz.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>

namespace lhp {

using namespace lhp::literals;

namespace {

// What an evaluation gave: "none", "<kind>:<value>" (floats in their shortest form), or the exception's class.
std::string describe(const TTypeElement* v)
{
    // A null result means the evaluation gave no value at all, which the tables below write as
    // "none". An exception is different, since it never reaches this function.
    if (v == nullptr) {
        return "none";
    }
    // Each kind gets a one-letter prefix, so a value of one kind cannot pass for the same text in
    // another kind. For example, I:3 and F:3 stay apart, and so do S:true and B:true.
    switch (v->Typ()) {
    case TType::_Boolean: return std::string("B:") + (v->GetAsBoolean() ? "true" : "false");
    case TType::_Char: return "C:" + v->GetAsString();
    case TType::_Byte: return "Y:" + v->GetAsString();
    case TType::_Float: {
        char buf[32];
        // Without a precision argument, to_chars writes the shortest text that reads back to the
        // same double. So 3.5 gives "3.5" and 4294967296.0 gives "4294967296", with no trailing
        // ".0". That shortest form fits well within the 32-byte buffer.
        const auto r = std::to_chars(buf, buf + sizeof buf, v->GetAsFloat());
        return "F:" + std::string(buf, r.ptr);
    }
    case TType::_String: return "S:" + v->GetAsString();
    case TType::_Integer: return "I:" + v->GetAsString();
    // A pointer value is described by the name of the element it points at, or by "nil" when it
    // points at nothing. For example, CHILD gives P:Dite.
    case TType::_Pointer: return v->GetAsPointer() == nullptr ? "P:nil" : "P:" + v->GetAsPointer()->GetName();
    // No case in these tests expects "other". It only shows up when a kind has no branch above.
    default: return "other";
    }
}

// Builds a tree from the text, using the fixture's global and local variable scopes. It evaluates
// the tree on the given element and returns either the described result or the name of the
// exception that escaped.
std::string evaluate(test::ConditionFixture& f, std::string_view text, TElement* on)
{
    TExpressionCreator creator;
    // The scopes must be set before Execute, because names are bound to variables while the tree
    // is built. When both scopes hold a name, the local one wins, as the BOTH case shows.
    creator.Vars = f.vars;
    creator.LocalVars = f.localVars;
    creator.Command = std::string(text);
    creator.Execute();
    // The unique_ptr owns the tree, so the tree is freed on every return, including the return
    // from the catch block.
    std::unique_ptr<TOperator> tree(static_cast<TOperator*>(creator.GetOutput()));
    // Context item 0 is the element that plain property reads act on.
    tree->SetContext(0, on);
    try {
        tree->Execute();
    } catch (...) {
        return test::conditionErrorName(std::current_exception());
    }
    // The result is described while the tree still holds it. ReleaseResult then hands the value
    // element back to the tree for the next evaluation.
    std::string result = describe(tree->Result());
    tree->ReleaseResult();
    return result;
}

bool holds(std::string_view text, TElement* on)
{
    // Unlike evaluate, this goes through the condition entry points. A non-Boolean or absent value
    // there means the condition does not hold, rather than "none".
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
    return U_Podmin::ConditionHolds(on, condition.get());
}

struct EvalCase {
    const char* text;
    const char* expected;
};

TEST(cond_eval, KindRulesOfTheOperators)
{
    test::ConditionFixture f;
    // Mixing kinds such as '5' = 5, or maths outside its domain such as LN(0), gives no value
    // rather than an exception. ROUND rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2), and
    // MOD takes the sign of its first operand.
    const EvalCase cases[] = {
        {"5 = 5.0", "B:true"},
        {"TOSTRING(5) = '5'", "B:true"},
        {"'abc' < 'abd'", "B:true"},
        {"'ABC' CONTAINSTEXT 'b'", "B:true"},
        {"'ABC' = 'abc'", "B:false"},
        {"'ab' < 'abc'", "B:true"},
        {"'\xE9' > 'z'", "B:true"},  // unsigned byte order
        {"'5' = 5", "none"},
        {"'a' + 1", "none"},
        {"TOBOOLEAN('TRUE')", "none"},
        {"LN(0)", "none"},
        {"SQRT(-1)", "none"},
        {"7 MOD 0", "none"},
        {"7 DIV 0", "none"},
        {"0.1 + 0.2 = 0.3", "B:true"},
        {"0.1 + 0.2 <> 0.3", "B:true"},
        {"7 / 2", "F:3.5"},
        {"7 DIV 2", "I:3"},
        {"-7 MOD 2", "I:-1"},
        {"-2147483648 MOD -1", "I:0"},
        {"65536 * 65536", "F:4294967296"},
        {"46340 * 46340", "I:2147395600"},
        {"ROUND(2.5)", "I:2"},
        {"ROUND(3.5)", "I:4"},
        {"ROUND(-2.5)", "I:-2"},
        {"TRUNC(-2.7)", "I:-2"},
        {"FRAC(-2.5)", "F:-0.5"},
        {"SQR(3)", "F:9"},
        {"ABS(-3)", "I:3"},
        {"ABS(-2.5)", "F:2.5"},
        {"'a' + 'b'", "S:ab"},
        {"TOINTEGER('12')", "I:12"},
        {"TOINTEGER('x')", "I:0"},
        {"TOSTRING(1.5)", "S: 1.50000000000000E+0000"},
        {"TOSTRING(NIL)", "S:"},
        {"TOBYTE(300)", "Y:0"},
        {"TOCHAR(TOBYTE(65)) + 'b'", "S:Ab"},
        {"ODD(-3)", "B:true"},
        {"NOT (1 = 1)", "B:false"},
        {"COS(SQR(4000000000.5))", "F:0"},  // |x| >= 2^63
        {"SIN(-SQR(4000000000.5))", "F:0"},
        {"EXP(0)", "F:1"},
        {"ARCTAN(0)", "F:0"},
        {"- 2.5", "F:-2.5"},
        {"-(3)", "I:-3"},
        {"NIL = NIL", "B:true"},
        {"TRUE", "none"},
        {"1 = 1 AND 2 > 1", "B:true"},
        {"1 AND 1", "none"},
        {"'Smrk' STARTSTEXT 'SM'", "B:true"},
        {"'Smrk' ENDSTEXT 'RK'", "B:true"},
        {"'Smrk' CONTAINSTEXT ''", "B:false"},
        {"'Smrk' STARTSTEXT ''", "B:true"},
        {"'Smrk' ENDSTEXT ''", "B:true"},
        {"'rk' ENDSTEXT 'Smrk'", "B:false"},
        {"'a' < 'b' = 1", "none"},
        {"(1 < 2) = (2 < 3)", "B:true"},
        {"(1 < 2) < (2 < 3)", "none"},
        {"TOCHAR(TOBYTE(66)) > TOCHAR(TOBYTE(65))", "B:true"},
        // Errors that pass out of the evaluation.
        {"7 / 0", "EZeroDivide"},
        {"0 / 0", "EZeroDivide"},
        {"2147483647 + 1", "EIntOverflow"},
        {"-2147483648 - 1", "EIntOverflow"},
        {"-2147483648 DIV -1", "EIntOverflow"},
        {"ABS(-2147483648)", "EIntOverflow"},
        {"-(-2147483648)", "EIntOverflow"},
        {"EXP(1000)", "EOverflow"},
        {"ROUND(10000000000.5)", "ERangeError"},
        {"TRUNC(-3000000000.5)", "ERangeError"},
        {"TOINTEGER(SQR(SQR(SQR(100000))))", "EInvalidOp"},
    };
    // SCOPED_TRACE adds the condition text to any failure, so a failing row can be found in the
    // table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(evaluate(f, c.text, f.tested), c.expected);
    }
    // Czech letters in the other case, through the CP1250 fold.
    EXPECT_EQ(evaluate(f, std::string("'ŽLUŤOUČKÝ'"_cz) + " CONTAINSTEXT " + std::string("'ťou'"_cz), f.tested),
              "B:true");
    // Both texts are built from _cz literals so that the letters reach the parser in the
    // single-byte encoding that the case fold handles.
    EXPECT_EQ(evaluate(f, std::string("'čáp'"_cz) + " STARTSTEXT " + std::string("'ČÁ'"_cz), f.tested), "B:true");
}

TEST(cond_eval, InfinityAndNaNNeverReachACast)
{
    // Six squarings of 100000 overflow to infinity; infinity times 0 is NaN.
    test::ConditionFixture f;
    // Each SQR squares its operand: 100000 becomes 1e10, then 1e20, 1e40, 1e80, 1e160, and the
    // sixth squaring exceeds the double range.
    const std::string inf = "SQR(SQR(SQR(SQR(SQR(SQR(100000))))))";
    const std::string nan = "(" + inf + " * 0)";
    // The texts are std::string here because they are put together at run time from inf and nan.
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {inf + " > 2147483647", "B:true"},
        {nan + " = " + nan, "B:false"},
        {nan + " <> " + nan, "B:true"},
        {nan + " < 1", "B:false"},
        {nan + " >= 1", "B:false"},
        {"5 = " + nan, "B:false"},
        {"ROUND(" + nan + ")", "ERangeError"},
        {"TRUNC(" + inf + ")", "ERangeError"},
        {"ROUND(-" + inf + ")", "ERangeError"},
        {"COS(" + inf + ")", "F:0"},
        {"SIN(-" + inf + ")", "F:0"},
        {"TOINTEGER(" + nan + ")", "EInvalidOp"},
        {"TOINTEGER(" + inf + ")", "EInvalidOp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(evaluate(f, c.text, f.tested), c.expected);
    }
}

TEST(cond_eval, VariableNamesIncludeTheirDots)
{
    // The whole word is the variable's name, so a dotted name is a variable before it is a path.
    test::ConditionFixture f;
    // The local variable is named with a dot in it and holds 5.
    f.localVars->NextElement(TIntegerElement::CreateNamed("CHILD.VALUE", 5));
    // The lower-case text still finds the variable, so names are matched without case. The whole
    // word is the name, which gives 5 + 1 = 6.
    EXPECT_EQ(evaluate(f, "child.value + 1", f.tested), "I:6");
    // No variable has this dotted name, so it is read as a path from the element.
    EXPECT_EQ(evaluate(f, "CHILD.VNUK.VALUE", f.tested), "S:x");
}

TEST(cond_eval, PropertiesByNameAndPath)
{
    test::ConditionFixture f;
    const struct {
        const char* text;
        TElement* on;
        const char* expected;
    } cases[] = {
        {"BYTEPROP", f.tested, "Y:200"},
        {"IntProp", f.tested, "I:61"},
        {"COLOUR", f.tested, "I:255"},
        {"CHARPROP", f.tested, "S:Q"},
        {"BOOLPROP", f.tested, "B:true"},
        {"SHAPE", f.tested, "none"},
        {"SHAPES", f.tested, "none"},
        {"DOUBLEPROP", f.tested, "F:5.5"},
        {"STRINGPROP", f.tested, "S:Smrk"},
        {"CHILD", f.tested, "P:Dite"},
        {"EMPTY = NIL", f.tested, "B:true"},
        {"CHILD = NIL", f.tested, "B:false"},
        {"NAME", f.tested, "S:TCondFixture"},
        {"MISSING", f.tested, "none"},
        {"NOT MISSING", f.tested, "none"},
        {"MISSING = 1 OR 1 = 1", f.tested, "none"},
        // Texts of list items read as numbers when they are numbers.
        {"A", f.list, "F:1.5"},
        {"B", f.list, "I:7"},
        {"C", f.list, "F:12345678901"},
        {"D", f.list, "S:abc"},
        {"B = '007'", f.list, "none"},  // integer against string: the condition is false
        {"WIDTH > 4", f.bag, "B:true"},
        {"VISIBLE", f.bag, "S:true"},
        // Paths: variable, class-typed property, live-handle text, child by name.
        {"CHILD.VALUE", f.tested, "S:hodnota"},
        {"CHILD.VNUK.VALUE", f.tested, "S:x"},
        {"DITE.VALUE", f.tested, "S:hodnota"},
        {"P.VALUE", f.tested, "S:hodnota"},
        {"S.VALUE", f.tested, "S:text"},
        {"NUMBER.VALUE", f.tested, "none"},
        {"NOBODY.VALUE", f.tested, "none"},
        // Variables as constants.
        {"N + 1", f.tested, "I:8"},
        {"BOTH", f.tested, "S:from LocalVars"},
        {"MISPELLED + 1", f.tested, "none"},
    };
    // Each row carries its own element, because list items and bag entries are read differently
    // from published properties.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(evaluate(f, c.text, c.on), c.expected);
    }
}

TEST(cond_eval, WorldIsTheFirstStepOfAPath)
{
    test::ConditionFixture f;
    auto world = std::make_unique<TWCSWorld>();
    // WCSWorld is a global, so the test saves it and points it at a fresh world for the path
    // reads. The EXPECT macros do not return on failure, so the restore below always runs.
    TWCSWorld* previous = WCSWorld;
    WCSWorld = world.get();
    // The expected count is taken from the world itself, so the test does not depend on what a new
    // world starts with.
    EXPECT_EQ(evaluate(f, "WORLD.COUNT", f.tested), "I:" + std::to_string(world->Count()));
    EXPECT_EQ(evaluate(f, "world.objectclasses.name", f.tested), "S:ObjectClasses");
    EXPECT_EQ(evaluate(f, "CHILD.WORLD.COUNT", f.tested), "none");  // only the first step names the world
    EXPECT_EQ(evaluate(f, "WORLD", f.tested), "none");              // the last step is a property name
    // The world is freed before the global is pointed back at the previous one.
    world.reset();
    WCSWorld = previous;
}

TEST(cond_eval, PathsSetByCode)
{
    test::ConditionFixture f;
    // One read operator is reused for every path, which shows that SetPath replaces any earlier
    // resolution. Context 0 is set only once, before the loop.
    TReadPropOperator read;
    read.SetContext(0, f.tested);
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {" Child . Value ", "S:hodnota"},  // segments are trimmed
        {"ignored\\Child.Value", "S:hodnota"},  // a segment ended by a backslash is skipped
        {"IntProp", "I:61"},                     // a new path is resolved afresh
        {" StringProp  ", "S:Smrk"},             // so is a name alone, trimmed too
        {"Child.", "none"},                      // an empty property name
        {"", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        read.SetPath(c.path);
        read.Execute();
        EXPECT_EQ(describe(read.Result()), c.expected);
        // The result is released before the next SetPath, so each row starts with no value held.
        read.ReleaseResult();
        // The internal existence test holds the path as written.
        const auto* text = as<TConstOperator>(read.FirstOperand()->FirstOperand());
        // ASSERT stops the test before text is dereferenced if the tree does not have this shape.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Constant()->GetAsString(), c.path);
    }
}

TEST(cond_eval, ClassTests)
{
    test::ConditionFixture f;
    EXPECT_TRUE(holds("CLASS(TCondFixture)", f.tested));
    // Class names match without case: tcondfixture finds TCondFixture.
    EXPECT_TRUE(holds("CLASS(tcondfixture)", f.tested));
    EXPECT_FALSE(holds("CLASS(TOwnerEntity)", f.tested));
    EXPECT_TRUE(holds("ANCESTOR(TOwnerEntity)", f.tested));
    EXPECT_TRUE(holds("ANCESTOR(TPersistent)", f.tested));
    EXPECT_FALSE(holds("ANCESTOR(TTool)", f.tested));
    EXPECT_TRUE(holds("EXISTSPROP(IntProp)", f.tested));
    EXPECT_FALSE(holds("EXISTSPROP(Width)", f.bag));
    // With no element, class and property tests do not hold, and they raise nothing.
    EXPECT_FALSE(holds("EXISTSPROP()", nullptr));
    EXPECT_FALSE(holds("CLASS(TCondFixture)", nullptr));
    EXPECT_TRUE(holds("CHILD IS 'TStringEntity'", f.tested));
    EXPECT_TRUE(holds("CHILD IS 'TEntity'", f.tested));
    // EMPTY points at nothing, so IS gives no value, and the condition does not hold either way.
    EXPECT_FALSE(holds("EMPTY IS 'TEntity'", f.tested));
    EXPECT_EQ(evaluate(f, "EMPTY IS 'TEntity'", f.tested), "none");
}

TEST(cond_eval, AndOrSkipTheSecondOperand)
{
    test::ConditionFixture f;
    // The second operand would raise if it were evaluated.
    EXPECT_EQ(evaluate(f, "1 = 2 AND 7 / 0 = 1", f.tested), "B:false");
    EXPECT_EQ(evaluate(f, "1 = 1 OR 7 / 0 = 1", f.tested), "B:true");
    EXPECT_EQ(evaluate(f, "1 = 1 AND 7 / 0 = 1", f.tested), "EZeroDivide");
    // MISSING gives no value. After a false first operand it is never read, so the AND is still
    // false.
    EXPECT_EQ(evaluate(f, "1 = 2 AND MISSING", f.tested), "B:false");
    // After a true first operand, MISSING is read and its lack of a value passes out as "none".
    EXPECT_EQ(evaluate(f, "1 = 1 AND MISSING", f.tested), "none");
}

TEST(cond_eval, ConditionsAndTheirEntryPoints)
{
    test::ConditionFixture f;
    EXPECT_TRUE(holds("CLASS(TCondFixture) AND INTPROP > 60 AND STRINGPROP CONTAINSTEXT 'MR'", f.tested));
    EXPECT_FALSE(holds("INTPROP > 61", f.tested));
    EXPECT_FALSE(holds("INTPROP", f.tested));  // not a Boolean
    EXPECT_FALSE(holds("", f.tested));          // no operand: never holds
    // A null condition always holds, whatever the element.
    EXPECT_TRUE(U_Podmin::ConditionHolds(f.tested, nullptr));
    // Empty text still gives a condition object, and it carries the default name.
    EXPECT_EQ(U_Podmin::CreateCondition("")->GetName(), "Condition");

    // The element under test must be set before the first evaluation.
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition("INTPROP > 1");
    // Evaluate on a condition whose context was never set throws EListError.
    EXPECT_THROW(condition->Evaluate(), EListError);

    TExpressionCreator creator;
    // With no Command set, the creator makes no tree and its output stays null.
    creator.Execute();
    EXPECT_EQ(creator.GetOutput(), nullptr);
    // An operator with a missing right operand is a syntax error, raised from CreateCondition.
    EXPECT_THROW(U_Podmin::CreateCondition("a AND"), SyntaxExcept);
}

TEST(cond_eval, TreesLiveAndDieWithoutLeaks)
{
    test::ConditionFixture f;
    TCondFixture other;
    other.IntProp = 10;
    TExpressionCreator creator;
    // The creator already exists, so its own objects are outside this count.
    const std::size_t beforeTree = liveObjectCount();
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition("INTPROP > 60 AND STRINGPROP + 'x' <> 'y'");
    // The first run may make value elements that the tree keeps for later runs. That is why the
    // steady-state count is taken after it.
    U_Podmin::ConditionHolds(f.tested, condition.get());
    const std::size_t afterFirst = liveObjectCount();
    for (int i = 0; i < 1000; ++i) {
        // The run alternates elements. f.tested holds (IntProp 61 > 60) and other does not (10 >
        // 60 is false), which matches i % 2 == 0.
        EXPECT_EQ(U_Podmin::ConditionHolds(i % 2 == 0 ? f.tested : &other, condition.get()), i % 2 == 0);
    }
    // A thousand further runs leave no new live objects behind.
    EXPECT_EQ(liveObjectCount(), afterFirst);
    condition.reset();
    EXPECT_EQ(liveObjectCount(), beforeTree);

    // Freeing a tree frees its constants and short list; a shared variable survives in its scope.
    creator.Vars = f.vars;
    creator.Command = "N + 1";
    creator.Execute();
    TTypeElement* n = as<TTypeElement>(f.vars->FindElementByName("N"));
    // N is owned by its scope and by the tree's reference to it, which makes two owners.
    EXPECT_EQ(n->OwnersCount(), 2);
    destroy(static_cast<TElement*>(creator.GetOutput()));
    EXPECT_EQ(liveObjectCount(), beforeTree);
    // Freeing the tree drops only its own claim on N. N stays in its scope with its value of 7.
    EXPECT_EQ(n->OwnersCount(), 1);
    EXPECT_EQ(n->GetAsInteger(), 7);

    // A variable seen at every evaluation with its current value.
    creator.Execute();
    std::unique_ptr<TOperator> tree(static_cast<TOperator*>(creator.GetOutput()));
    tree->SetContext(0, f.tested);
    // The variable is changed after the tree is built but before it runs. The result 41 + 1 = 42
    // shows that the value is read at evaluation time.
    n->SetAsInteger(41);
    tree->Execute();
    EXPECT_EQ(describe(tree->Result()), "I:42");
    tree->ReleaseResult();
}

TEST(cond_eval, StaticTypeCheck)
{
    const struct {
        const char* text;
        bool yields;
    } cases[] = {
        {"1 + 1", true}, {"'a' + 1", false}, {"'a' + 'b'", true}, {"X + 1", true}, {"NOT 5", false},
        {"ROUND('x')", false}, {"5 DIV 2.5", false}, {"TOSTRING(NIL)", true}, {"1 < 'a'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The creator has no variable scopes here, yet an unknown name such as X is not rejected
        // by this check.
        std::unique_ptr<TOperator> tree(TExpressionCreator().ParseExpression(c.text));
        EXPECT_EQ(tree->CanYieldValue(), c.yields);
    }
    // A condition reports that it can yield a value even when the comparison inside it mixes
    // kinds.
    EXPECT_TRUE(U_Podmin::CreateCondition("'a' = 1")->CanYieldValue());  // a condition yields a Boolean
}

TEST(cond_eval, AValueTakenByAnEntityIsLeftToIt)
{
    test::ConditionFixture f;
    std::unique_ptr<TOperator> tree(TExpressionCreator().ParseExpression("INTPROP + 1"));
    tree->SetContext(0, f.tested);
    tree->Execute();
    TTypeElement* taken = tree->Result();
    // Once the result is put into the scope's list, the element belongs there too.
    f.vars->NextElement(taken);  // a script keeps the value
    tree->ReleaseResult();
    tree->Execute();
    // The next run makes a fresh element instead of overwriting the one the scope now keeps.
    EXPECT_NE(tree->Result(), taken);
    tree->ReleaseResult();
    tree.reset();
    // The kept element outlives the tree and still reads 61 + 1 = 62.
    EXPECT_EQ(describe(as<TTypeElement>(f.vars->GetElement(f.vars->LastIndex()))), "I:62");
}

// An operator whose value changes kind from one evaluation to the next hands out, for each kind, the element it
// made for that kind the first time, and frees them all with the tree.
TEST(cond_eval, EachKindKeepsItsOwnValueElement)
{
    test::ConditionFixture f;
    const std::size_t before = liveObjectCount();
    {
        std::unique_ptr<TOperator> tree(TExpressionCreator().ParseExpression("INTPROP"));
        // A bare name parses to a read operator, so the cast gives access to SetPath.
        auto* read = static_cast<TReadPropOperator*>(tree.get());
        tree->SetContext(0, f.tested);
        const struct {
            const char* path;
            const char* value;
        } steps[] = {{"INTPROP", "I:61"},   {"STRINGPROP", "S:Smrk"}, {"INTPROP", "I:61"}, {"DOUBLEPROP", "F:5.5"},
                     {"STRINGPROP", "S:Smrk"}, {"BOOLPROP", "B:true"},  {"INTPROP", "I:61"}};
        // The map records the element first handed out for each path. Each path here always has
        // the same kind, so the map also tracks kinds.
        std::map<std::string, TTypeElement*> first;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.path);
            read->SetPath(step.path);
            tree->Execute();
            ASSERT_NE(tree->Result(), nullptr);
            EXPECT_EQ(describe(tree->Result()), step.value);
            // try_emplace keeps the first element seen for each path. Later runs must return that
            // same element, so a kind met again reuses its element instead of making a new one.
            const auto [it, added] = first.try_emplace(step.path, tree->Result());
            EXPECT_EQ(tree->Result(), it->second);
            tree->ReleaseResult();
        }
    }
    // Once the tree leaves scope, every per-kind element is freed, and the live count returns to
    // its starting value.
    EXPECT_EQ(liveObjectCount(), before);
}

} // namespace
} // namespace lhp
