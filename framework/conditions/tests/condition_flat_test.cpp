// The flat run form of conditions against the tree walk: a table of condition texts over a table of element states,
// and the flat form made again when the tree it came from changes.
#include "framework/Conditions.h"
#include "framework/reflect_builder.h"
#include "ConditionCompare.h"
#include "ConditionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lhp {
namespace {

// A second tested element with other values, and the other shapes an element under test may take.
struct FlatStates {
    test::ConditionFixture f;
    TCondFixture changed;
    TOwnerEntity plain;

    FlatStates()
    {
        changed.ByteProp = 0;
        changed.IntProp = 2147483647;
        changed.CharProp = 'q';
        changed.BoolProp = false;
        changed.DoubleProp = -0.0;
        changed.StringProp = "";
        changed.Child = f.tested;
        changed.Number = -1;
        plain.SetName("Holy");
    }
    std::vector<TElement*> elements()
    {
        return {f.tested, &changed, f.list, f.bag, &plain, nullptr, f.tested};
    }
};

TEST(cond_flat, FlatFormAnswersAsTheTreeWalk)
{
    FlatStates states;
    const char* texts[] = {
        // Chains of comparisons, text and class tests of one-step reads and constants.
        "INTPROP = 61",
        "CLASS(TCondFixture) AND INTPROP > 60 AND STRINGPROP CONTAINSTEXT 'MR' AND DOUBLEPROP >= 5.5",
        "BYTEPROP = 200 OR INTPROP = 0 OR STRINGPROP = ''",
        "ANCESTOR(TOwnerEntity) AND NOT (BOOLPROP = BOOLPROP)",
        "INTPROP = 61 AND 1 OR INTPROP > 0",
        "1 AND INTPROP = 61",
        "INTPROP = 1 OR INTPROP = 2 AND INTPROP = 61 OR BYTEPROP = 0",
        "(INTPROP = 61 OR INTPROP = 62) AND (STRINGPROP STARTSTEXT 's' OR 1 = 0)",
        "CHARPROP = 'Q' OR CHARPROP ENDSTEXT 'q'",
        "BOOLPROP = TOBOOLEAN(1)",
        "BOOLPROP < BOOLPROP",
        "DOUBLEPROP = 5.5 OR 1 / 0 = 1",
        "INTPROP <> 2147483647 AND 2147483647 + INTPROP > 0",
        "CHILD = NIL OR CHILD <> EMPTY",
        "EMPTY = NIL",
        "CHILD IS 'TStringEntity'",
        "SHAPE = 1",
        "SHAPES = SHAPES",
        "COLOUR = 255 AND NUMBER = 12345",
        "BYTEPROP = INTPROP OR BYTEPROP > INTPROP",
        "INTPROP = STRINGPROP",
        "STRINGPROP > 'A' AND STRINGPROP <= 'Smrk'",
        "STRINGPROP = NIL",
        "WIDTH = 5 AND VISIBLE = 1",
        "A = 1.5 OR B = 7 OR C > 1000 OR D = 'abc'",
        "NAME = 'Holy'",
        "NOPROP = 1 OR NOT NOPROP = 1",
        "EXISTSPROP(INTPROP) AND EXISTSPROP(WIDTH)",
        // Variables, paths and other operators: run by the tree walk inside the flat form.
        "N = 7 AND S = 'text' AND BOTH = 'from LocalVars'",
        "P = CHILD",
        "CHILD.VALUE = 'hodnota' OR DITE.VNUK = 'x'",
        "INTPROP + 1 = 62",
        "ROUND(DOUBLEPROP) = 6 AND TOSTRING(INTPROP) CONTAINSTEXT '1'",
        "(((INTPROP = 61)))",
        "NOT NOT (INTPROP = 61)",
        "INTPROP",
        "STRINGPROP",
        "TOBOOLEAN(BOOLPROP)",
        "(INTPROP = 61) = (BYTEPROP = 200)",
        "TRUNC(3000000000.5 * INTPROP) = 1 OR INTPROP > 0",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(test::flatAgainstTreeWalk(text, states.f, states.elements()), "");
    }
}

// Elements of many classes in turn, more than the flat form keeps property look-ups for: the reads of the classes
// met first, of those met later and of the same classes met again answer as the tree walk.
TEST(cond_flat, ElementsOfManyClassesAnswerAsTheTreeWalk)
{
    FlatStates states;
    const ClassInfo* classes[] = {
        &TRovnoOperator::staticClassInfo(),  &TRuzneOperator::staticClassInfo(),   &TMensiOperator::staticClassInfo(),
        &TVetsiOperator::staticClassInfo(),  &TMensiRovnoOperator::staticClassInfo(),
        &TVetsiRovnoOperator::staticClassInfo(), &TPlusOperator::staticClassInfo(), &TMinusOperator::staticClassInfo(),
        &TKratOperator::staticClassInfo(),   &TDelenoOperator::staticClassInfo(),  &TModOperator::staticClassInfo(),
        &TDivOperator::staticClassInfo(),    &TIsOperator::staticClassInfo(),      &TAndOperator::staticClassInfo(),
        &TOrOperator::staticClassInfo(),     &TSubstrOperator::staticClassInfo(),  &TNotOperator::staticClassInfo(),
        &TRoundOperator::staticClassInfo(),  &TTruncOperator::staticClassInfo(),   &TAbsValOperator::staticClassInfo(),
        &TCosOperator::staticClassInfo(),    &TSinOperator::staticClassInfo(),     &TArcTanOperator::staticClassInfo(),
        &TExpOperator::staticClassInfo(),    &TFracOperator::staticClassInfo(),    &TLnOperator::staticClassInfo(),
        &TSqrOperator::staticClassInfo(),    &TSqrtOperator::staticClassInfo(),    &TOddOperator::staticClassInfo(),
        &TUnMinusOperator::staticClassInfo(), &TConstOperator::staticClassInfo(), &TClassIsOperator::staticClassInfo(),
        &TStringEntity::staticClassInfo(),   &TIntegerElement::staticClassInfo(),  &TStringElement::staticClassInfo(),
    };
    std::vector<std::unique_ptr<TPersistent>> made;
    std::vector<TElement*> elements {states.f.tested, states.f.bag};
    for (const ClassInfo* cls : classes) {
        made.emplace_back(cls->create());
        auto* element = as<TElement>(made.back().get());
        ASSERT_NE(element, nullptr) << cls->name();
        element->SetName("Holy");
        elements.push_back(element);
    }
    elements.push_back(states.f.tested);
    elements.push_back(&states.changed);
    elements.push_back(states.f.bag);
    for (const char* text : {"NAME = 'Holy' AND INTPROP = 61 OR WIDTH = 5",
                             "CLASS(TCondFixture) AND STRINGPROP CONTAINSTEXT 'MR' OR ANCESTOR(TOperator)",
                             "NAME STARTSTEXT 'HO' AND NOT EXISTSPROP(INTPROP) OR DOUBLEPROP > 5",
                             "NOT (INTPROP = 61) OR NOT (STRINGPROP = '') OR NOT (VALUE = '')"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(test::flatAgainstTreeWalk(text, states.f, elements), "");
    }
}

// The flat form reads constants, variables and the element live, and is made again after the tree changed.
TEST(cond_flat, TheFlatFormFollowsTheTree)
{
    test::ConditionFixture f;
    TCondCreator creator;
    creator.Vars = f.vars;
    creator.Command = "INTPROP = N OR STRINGPROP CONTAINSTEXT 'zz'";
    creator.Execute();
    std::unique_ptr<TCondition> condition(static_cast<TCondition*>(creator.GetOutput()));
    const auto holds = [&] { return U_Podmin::ConditionHolds(f.tested, condition.get()); };
    EXPECT_FALSE(holds());
    static_cast<TTypeElement*>(f.vars->FindElementByName("N"))->SetAsInteger(61);  // the variable, read live
    EXPECT_TRUE(holds());
    f.tested->IntProp = 5;
    EXPECT_FALSE(holds());

    TOperator* orOp = condition->FirstOperand();
    auto* substr = static_cast<TSubstrOperator*>(orOp->SecondOperand());
    static_cast<TConstOperator*>(substr->SecondOperand())->SetConstant(TStringElement::CreateValue("rk"));
    EXPECT_TRUE(holds());
    substr->Mode = 1;  // STARTSTEXT, read live
    EXPECT_FALSE(holds());
    static_cast<TReadPropOperator*>(substr->FirstOperand())->SetPath("CHARPROP");
    auto* letter = new TConstOperator();
    letter->SetConstant(TStringElement::CreateValue("q"));
    substr->SetSecondOperand(letter);
    EXPECT_TRUE(holds());

    // A new operand in place of a whole term.
    auto* no = new TRovnoOperator();
    auto* one = new TConstOperator();
    one->SetConstant(TIntegerElement::CreateValue(1));
    auto* two = new TConstOperator();
    two->SetConstant(TIntegerElement::CreateValue(2));
    no->SetFirstOperand(one);
    no->SetSecondOperand(two);
    orOp->SetSecondOperand(no);
    EXPECT_FALSE(holds());
    condition->SetTreeWalk(true);
    EXPECT_FALSE(holds());
    f.tested->IntProp = 61;
    EXPECT_TRUE(holds());
    condition->SetTreeWalk(false);
    EXPECT_TRUE(holds());

    // A property read of another context item than the root's.
    std::unique_ptr<TCondition> second = U_Podmin::CreateCondition("INTPROP = 61 AND CLASS(TCondFixture)");
    EXPECT_TRUE(U_Podmin::ConditionHolds(f.tested, second.get()));
    TCondFixture other;
    other.IntProp = 5;
    second->SetContext(1, &other);
    second->FirstOperand()->FirstOperand()->FirstOperand()->SetContextIndex(1);
    for (const bool walk : {false, true}) {
        second->SetTreeWalk(walk);
        EXPECT_FALSE(U_Podmin::ConditionHolds(f.tested, second.get()));
        other.IntProp = 61;
        EXPECT_TRUE(U_Podmin::ConditionHolds(f.tested, second.get()));
        other.IntProp = 5;
    }
}

// Reads of one property name share their look-up only while each has its own existence test: a read given another
// first operand resolves its property otherwise (by the element's text), in the flat form as in the tree walk, and
// a read given an existence test again reads the published property again.
TEST(cond_flat, AReadGivenAnotherFirstOperandResolvesOnItsOwn)
{
    test::ConditionFixture f;
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition("BOOLPROP = TOBOOLEAN(1) AND BOOLPROP = TOBOOLEAN(1)");
    const auto holds = [&](bool walk) {
        condition->SetTreeWalk(walk);
        return U_Podmin::ConditionHolds(f.tested, condition.get());
    };
    EXPECT_TRUE(holds(false));
    TOperator* read = condition->FirstOperand()->SecondOperand()->FirstOperand();
    auto* other = new TConstOperator();
    other->SetConstant(TBooleanElement::CreateValue(true));
    read->SetFirstOperand(other);
    const bool byTree = holds(true);
    EXPECT_FALSE(byTree);
    EXPECT_EQ(holds(false), byTree);
    // An existence test again: the property is read as published once more, whichever way ran before.
    read->SetFirstOperand(new TPropExistsOperator());
    EXPECT_TRUE(holds(true));
    EXPECT_TRUE(holds(false));
}

// A plain constant whose element is changed in place (as a property editor of the tree would) is read live: the
// number, the text and the class name.
TEST(cond_flat, ConstantsChangedInPlaceAreReadLive)
{
    test::ConditionFixture f;
    std::unique_ptr<TCondition> condition =
        U_Podmin::CreateCondition("CLASS(TCondFixture) AND INTPROP > 60 AND STRINGPROP CONTAINSTEXT 'MR'");
    TOperator* top = condition->FirstOperand();
    TOperator* inner = top->FirstOperand();
    auto* className = dynamic_cast<TConstOperator*>(inner->FirstOperand()->FirstOperand());
    auto* limit = dynamic_cast<TConstOperator*>(inner->SecondOperand()->SecondOperand());
    auto* needle = dynamic_cast<TConstOperator*>(top->SecondOperand()->SecondOperand());
    ASSERT_TRUE(className != nullptr && limit != nullptr && needle != nullptr);
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "tree walk" : "flat");
        condition->SetTreeWalk(walk);
        const auto holds = [&] { return U_Podmin::ConditionHolds(f.tested, condition.get()); };
        EXPECT_TRUE(holds());
        limit->Constant()->SetAsInteger(61);
        EXPECT_FALSE(holds());
        limit->Constant()->SetAsInteger(60);
        needle->Constant()->SetAsString("XX");
        EXPECT_FALSE(holds());
        needle->Constant()->SetAsString("mr");
        className->Constant()->SetAsString("TOwnerEntity");
        EXPECT_FALSE(holds());
        className->Constant()->SetAsString("TCONDFIXTURE");
        EXPECT_TRUE(holds());
        className->Constant()->SetAsString("TCondFixture");
    }
}

// A property whose reading evaluates the condition under way again, after an edit of some tree.
class TFlatReentrant : public TOwnerElement {
    NBX_CLASS(TFlatReentrant, TOwnerElement, "ConditionFlatTests")
public:
    TCondition* condition = nullptr;
    int inner = 0;
    int32_t GetDeep() const
    {
        auto* self = const_cast<TFlatReentrant*>(this);
        if (condition != nullptr && self->inner == 0) {
            ++self->inner;
            NoteOperatorTreeEdit();
            self->innerHeld = U_Podmin::ConditionHolds(self, condition);
            --self->inner;
        }
        return 5;
    }
    bool innerHeld = false;
};

// The flat form under way is not made anew (and freed) by an evaluation from within one of its property reads.
TEST(cond_flat, AnEvaluationInsideAPropertyReadLeavesTheRunningFlatForm)
{
    TFlatReentrant row;
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition("DEEP = 5 AND DEEP = 5 AND DEEP > 4");
    row.condition = condition.get();
    EXPECT_TRUE(U_Podmin::ConditionHolds(&row, condition.get()));
    EXPECT_TRUE(row.innerHeld);
    EXPECT_TRUE(U_Podmin::ConditionHolds(&row, condition.get()));
}

// A text property whose reading evaluates the same condition on another element, the tree unchanged.
class TFlatReentrantText : public TOwnerElement {
    NBX_CLASS(TFlatReentrantText, TOwnerElement, "ConditionFlatTests")
public:
    TCondition* condition = nullptr;
    TFlatReentrantText* other = nullptr;
    std::string text;
    bool innerHeld = false;
    std::string GetText() const { return text; }
    std::string GetOther() const
    {
        auto* self = const_cast<TFlatReentrantText*>(this);
        if (condition != nullptr && other != nullptr) self->innerHeld = U_Podmin::ConditionHolds(other, condition);
        return text;
    }
};

// The inner evaluation reads the left-hand text of its own element; the outer one still compares its own.
TEST(cond_flat, AnEvaluationInsideAPropertyReadKeepsTheOuterReadValues)
{
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition("TEXT = OTHER");
    TFlatReentrantText inner;
    inner.text = "y";
    TFlatReentrantText outer;
    outer.text = "x";
    outer.condition = condition.get();
    outer.other = &inner;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(U_Podmin::ConditionHolds(&outer, condition.get()));
        EXPECT_TRUE(outer.innerHeld);
    }
}

} // namespace

NBX_PROPERTIES(TFlatReentrant, p) { p.readOnly("Deep", &TFlatReentrant::GetDeep); }
NBX_PROPERTIES(TFlatReentrantText, p)
{
    p.readOnly("Text", &TFlatReentrantText::GetText);
    p.readOnly("Other", &TFlatReentrantText::GetOther);
}

} // namespace lhp
