/*
 * Runs selectors and the grouper over small element trees built here. A selector parses its
 * Condition text and walks the input's elements. It collects the matching ones into an output
 * entity named "Selected elements", which outlives the selector and is freed by the caller. The
 * kinds of selector differ in how far the walk reaches and where it stops. The grouper files each
 * input element under a group named after its criterion value. Criterion lists held in an entity
 * add nested levels. A TPropsAndClass criterion picks the group class, and optionally a socket
 * inside each group where elements go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/E_Class.h"
#include "framework/Rectangles.h"
#include "framework/Selectors.h"
#include "framework/reflect_builder.h"
#include "platform/errors.h"

using namespace lhp;

namespace lhp::test {
// A group class with a caption, for the grouper's assignments.
class TCaptionGroup : public TOwnerEntity {
    NBX_CLASS(TCaptionGroup, TOwnerEntity, "Tests")
public:
    // Caption is the target of the "Caption=Name" assignment in the nested grouping test. It is
    // registered as a property just below so it can be set by name.
    Text Caption;
};
NBX_PROPERTIES(TCaptionGroup, p) { p.field("Caption", &TCaptionGroup::Caption); }
} // namespace lhp::test

namespace {

using lhp::test::TCaptionGroup;

// Lists the names of a container's direct elements in order. Anything that is not a TEntity gives
// an empty list.
std::vector<std::string> namesIn(const TElement* container)
{
    std::vector<std::string> names;
    if (const auto* e = as<TEntity>(container))
        for (int i = 0; i < e->Count(); ++i) names.push_back(e->GetElement(i)->GetName());
    return names;
}

// Returns a raw heap entity. Once it is added to another entity with NextElement, its lifetime
// follows that owner, as the lone-element check shows.
TStringEntity* named(const std::string& name)
{
    auto* e = new TStringEntity();
    e->SetName(name);
    return e;
}

TOwnerEntity* box(const std::string& name)
{
    auto* e = new TOwnerEntity();
    e->SetName(name);
    return e;
}

// holder -> A -> B -> D, with A's second element C (not matching) -> E (matching). B, D and E are string entities,
// the class the condition asks for.
struct Tree {
    // Only the holder is held by the test, and the other five are freed with it. In pre-order the
    // walk meets A, B, D, C and E, and the string entities among them are B, D and E.
    std::unique_ptr<TOwnerEntity> holder{box("holder")};
    TOwnerEntity* a = box("A");
    TStringEntity* b = named("B");
    TStringEntity* d = named("D");
    TOwnerEntity* c = box("C");
    TStringEntity* e = named("E");
    Tree()
    {
        holder->NextElement(a);
        a->NextElement(b);
        b->NextElement(d);
        a->NextElement(c);
        c->NextElement(e);
    }
};

// Runs the selector over the input and answers the names collected; the result entity is the caller's and is freed
// here, after the selector.
template <class S> std::vector<std::string> select(TElement* input, int runs = 1, std::function<void(S&)> setUp = {})
{
    auto selector = std::make_unique<S>();
    // The default condition is set before setUp, so a setUp could replace it.
    selector->Condition = "CLASS(TStringEntity)";
    if (setUp) setUp(*selector);
    selector->SetInput(input);
    // Each Execute appends to the same output, so two runs list every match twice.
    for (int i = 0; i < runs; ++i) selector->Execute();
    TElement* output = selector->GetOutput();
    EXPECT_NE(output, nullptr);
    EXPECT_EQ(output ? output->GetName() : "", "Selected elements");
    selector.reset();  // the result outlives the selector
    auto names = namesIn(output);
    // The output must be freed by the caller, and freeing it also frees any collected element it
    // became the only owner of.
    destroy(output);
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(Selectors, EachSelectorCollectsWhatItsWalkReaches)
{
    Tree t;
    EXPECT_EQ(select<TAllSelector>(t.a), (Names{"B", "D", "E"}));
    EXPECT_EQ(select<TAllSelector>(t.a, 2), (Names{"B", "D", "E", "B", "D", "E"}));  // results accumulate
    EXPECT_EQ(select<TFirstSelector>(t.a), (Names{"B", "E"}));  // a collected element is not entered
    EXPECT_EQ(select<TAbsFirstSelector>(t.a), (Names{"B"}));     // the first in pre-order, across branches
    // With the input counted as level 1, A's elements B and C are level 2 and D and E are level 3.
    // So OnlyLevel at 2 yields B alone, and Maxlevel 3 yields B, D and E.
    auto onlyLevel2 = [](TLevelSelector& s) {
        s.Maxlevel = 2;
        s.OnlyLevel = true;
    };
    EXPECT_EQ(select<TLevelSelector>(t.a, 1, onlyLevel2), (Names{"B"}));  // A's elements only
    auto upTo3 = [](TLevelSelector& s) { s.Maxlevel = 3; };
    EXPECT_EQ(select<TLevelSelector>(t.a, 1, upTo3), (Names{"B", "D", "E"}));

    // A matching input is collected by the all-selector; the others need an owner to collect it.
    TStringEntity* lone = named("lone");
    // lone owns inner, but nothing owns lone, and the weak reference shows when lone is freed.
    lone->NextElement(named("inner"));
    const WeakRef<TStringEntity> loneRef(lone);
    EXPECT_EQ(select<TFirstSelector>(lone), (Names{"inner"}));
    EXPECT_EQ(select<TAbsFirstSelector>(lone), (Names{"inner"}));
    // Only the all-selector collects the input itself. The result entity becomes lone's only
    // owner, so destroying the result frees lone.
    EXPECT_EQ(select<TAllSelector>(lone), (Names{"lone", "inner"}));
    EXPECT_EQ(loneRef.get(), nullptr);  // the result was its only owner
    EXPECT_EQ(select<TFirstSelector>(t.b), (Names{"B"}));  // B has an owner
}

TEST(Selectors, BlankAndBadConditionsRaiseTheParserError)
{
    Tree t;
    for (const char* text : {"", "   "}) {
        TAllSelector s;
        s.Condition = text;
        s.SetInput(t.a);
        try {
            s.Execute();
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const SyntaxExcept& e) {
            EXPECT_STREQ(e.what(), "Ocekavam indentifikator");
            // An empty or blank condition fails at position 1 with this message before any walk.
            EXPECT_EQ(e.Position, 1);
        }
        // The output is freed here, even after a failed run.
        destroy(s.GetOutput());
    }
    TAllSelector bad;
    bad.Condition = "CLASS(";
    bad.SetInput(t.a);
    EXPECT_THROW(bad.Execute(), SyntaxExcept);
    destroy(bad.GetOutput());
}

TEST(Selectors, ANewConditionReplacesTheParsedOne)
{
    Tree t;
    TAllSelector s;
    s.SetInput(t.a);
    s.Condition = "CLASS(TStringEntity)";
    s.Execute();
    TCondition* first = s.ParsedCondition();
    ASSERT_NE(first, nullptr);
    const WeakRef<TCondition> firstRef(first);
    s.Condition = "CLASS(TOwnerEntity)";
    s.Execute();
    // The second Execute parses the new text and frees the old condition, so the parameters still
    // hold a single entry.
    EXPECT_EQ(firstRef.get(), nullptr);  // freed, not kept among the parameters
    EXPECT_EQ(s.GetParameters()->Count(), 1);
    // The output was not freed between runs. It holds B, D and E from the first condition, then A
    // and C, the owner entities under A.
    EXPECT_EQ(namesIn(s.GetOutput()), (Names{"B", "D", "E", "A", "C"}));
    destroy(s.GetOutput());
}

namespace {

struct GrouperFixture : ::testing::Test {
    // Registration happens once per suite, so SetOwnerClass can find "TCaptionGroup" by name.
    static void SetUpTestSuite()
    {
        registerFrameworkClasses();
        E_Class::GlobalRegistry().AddClass(&TCaptionGroup::staticClassInfo());
    }
    // Members are destroyed in reverse order, so the grouper goes before the holder. TearDown has
    // already freed the grouper's output by then.
    std::unique_ptr<TOwnerEntity> holder{box("holder")};
    TGroupper grouper;

    // Makes an entity whose Count is count by giving it count plain elements, and places it under
    // the holder.
    TOwnerEntity* entityOf(const std::string& name, int count)
    {
        TOwnerEntity* e = box(name);
        for (int i = 0; i < count; ++i) e->NextElement(new TOwnerElement());
        holder->NextElement(e);
        return e;
    }
    void group(TElement* element)
    {
        grouper.SetInput(element);
        grouper.Execute();
    }
    void TearDown() override { destroy(grouper.GetOutput()); }
};

// Returns a property list naming one property, the simplest form of criterion.
TPropertyList* listOf(const std::string& item)
{
    auto* list = new TPropertyList();
    list->SetNextName(item);
    return list;
}

} // namespace

TEST_F(GrouperFixture, GroupsByTheCatenationOfTheCriterion)
{
    grouper.SetCriterion(listOf("Count"));
    group(entityOf("a", 3));
    group(entityOf("b", 3));
    group(entityOf("c", 5));
    TEntity* root = as<TEntity>(grouper.GetOutput());
    ASSERT_NE(root, nullptr);
    // The Count values 3, 3 and 5 give two groups, "3" and "5". a and b share the group "3".
    EXPECT_EQ(namesIn(root), (Names{"3", "5"}));
    EXPECT_EQ(namesIn(root->GetElement(0)), (Names{"a", "b"}));
    EXPECT_TRUE(root->GetElement(0)->Is<TNameEntity>());  // the default group class

    auto* blank = new TStringEntity();  // Value is empty
    holder->NextElement(blank);
    grouper.SetCriterion(listOf("Value"));
    group(blank);
    // An empty Value files the element under a group named "___".
    EXPECT_EQ(namesIn(root).back(), "___");
}

TEST_F(GrouperFixture, NestedLevelsAssignmentsAndDoItEmpty)
{
    auto* criterion = new TOwnerEntity();
    criterion->NextElement(listOf("Count"));
    criterion->NextElement(new TStringEntity());  // not a list: no level
    criterion->NextElement(listOf("Name"));
    grouper.SetCriterion(criterion);
    grouper.SetOwnerClass("TCaptionGroup");
    EXPECT_EQ(grouper.GetPropertyValue("OwnerClass"), "TCaptionGroup");
    // Assignments take the form "property=property". "ignored" has no '=' and changes nothing that
    // is checked.
    grouper.SetPropertyValue("NextAssigment", "Caption=Name");
    grouper.SetNextAssigment("ignored");
    grouper.SetNextAssigment("Missing=Name");  // the group has no such property: skipped
    group(entityOf("les", 2));
    TEntity* root = as<TEntity>(grouper.GetOutput());
    auto* outer = as<TCaptionGroup>(root->GetElement(0));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetName(), "2");
    auto* inner = as<TCaptionGroup>(outer->GetElement(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetName(), "les");
    EXPECT_EQ(inner->Caption, "les");
    // The outer level groups by Count ("2") and the inner level by Name ("les"). The string entity
    // between the two lists adds no level.
    EXPECT_EQ(outer->Caption, "");  // assignments go to the target group only
    EXPECT_EQ(namesIn(inner), (Names{"les"}));

    // With DoItEmpty set, the group "pole" is made and assigned its Caption, but the element
    // itself is not placed in it.
    grouper.DoItEmpty = true;
    group(entityOf("pole", 2));
    EXPECT_EQ(namesIn(outer), (Names{"les", "pole"}));
    EXPECT_TRUE(namesIn(outer->GetElement(1)).empty());
    EXPECT_EQ(as<TCaptionGroup>(outer->GetElement(1))->Caption, "pole");

    grouper.SetOwnerClass("TNoSuchClass");
    // An unknown class name leaves OwnerClass empty.
    EXPECT_EQ(grouper.GetOwnerClass(), "");
}

TEST_F(GrouperFixture, SocketsAreFoundAgainInTheGroupOfTheirKey)
{
    auto* criterion = new TPropsAndClass();
    criterion->SetNextName("Count");
    criterion->OwnerClassName = "TOwnerEntity";
    criterion->SocketName = "Zasuvka";
    criterion->SocketClassName = "TOwnerEntity";
    grouper.SetCriterion(criterion);
    group(entityOf("a", 1));
    TEntity* root = as<TEntity>(grouper.GetOutput());
    auto* g = as<TEntity>(root->GetElement(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ClassName(), "TOwnerEntity");
    // Each group of class TOwnerEntity gets a child named "Zasuvka", and the elements are placed
    // in that child.
    EXPECT_EQ(namesIn(g), (Names{"Zasuvka"}));
    // A group of the key made by someone else, without the socket, gets one.
    root->NextElement(box("2"));
    group(entityOf("b", 2));
    group(entityOf("c", 1));
    group(entityOf("d", 2));
    EXPECT_EQ(namesIn(root), (Names{"1", "2"}));
    EXPECT_EQ(namesIn(g->GetElement(0)), (Names{"a", "c"}));
    EXPECT_EQ(namesIn(root->GetElement(1)), (Names{"Zasuvka"}));
    EXPECT_EQ(namesIn(as<TEntity>(root->GetElement(1))->GetElement(0)), (Names{"b", "d"}));
}

TEST_F(GrouperFixture, RectangleGroupsAndTheirRectangleOwnersGrow)
{
    auto* criterion = new TPropsAndClass();
    criterion->SetNextName("Index");
    criterion->OwnerClassName = "TRectEntity";
    grouper.SetCriterion(criterion);
    auto* top = new TRectEntity();
    holder->NextElement(top);
    auto* output = new TRectEntity();
    top->NextElement(output);
    grouper.SetOutput(output);
    auto rect = [&](double x0, double y0, double x1, double y1) {
        auto* r = new TRectEntity();
        r->GetRectangle()->ExtendToPoint(x0, y0);
        r->GetRectangle()->ExtendToPoint(x1, y1);
        holder->NextElement(r);
        return r;
    };
    // The rectangles span (0,0) to (1,1) and (5,5) to (6,7), so the common group grows to (0,0) to
    // (6,7).
    group(rect(0, 0, 1, 1));
    group(rect(5, 5, 6, 7));
    auto* g = as<TRectEntity>(output->GetElement(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Count(), 2);
    // The bounds spread upward: the group, the output that holds it, and the top rectangle that
    // owns the output all cover both rectangles.
    for (TRectEntity* r : {g, output, top}) {
        EXPECT_EQ(r->GetMinX(), 0);
        EXPECT_EQ(r->GetMinY(), 0);
        EXPECT_EQ(r->GetMaxX(), 6);
        EXPECT_EQ(r->GetMaxY(), 7);
    }
    // The output is detached so that TearDown does not free it, since top, and through it the
    // holder, still owns it.
    grouper.SetOutput(nullptr);  // the holder frees it
}

TEST_F(GrouperFixture, SettingTheHeldCriterionAgainKeepsItAlive)
{
    TPropertyList* list = listOf("Count");
    grouper.SetCriterion(list);
    const WeakRef<TPropertyList> ref(list);
    // Setting the held criterion again, directly or by its handle through the property, must not
    // free it. It stays as the grouper's last element.
    grouper.SetCriterion(list);
    grouper.SetPropertyValue("Criterion", std::to_string(list->Handle()));
    ASSERT_EQ(ref.get(), list);
    EXPECT_EQ(grouper.GetCriterion(), list);
    EXPECT_EQ(grouper.IndexOf(list), grouper.LastIndex());
    group(entityOf("a", 1));
    EXPECT_EQ(namesIn(grouper.GetOutput()), (Names{"1"}));

    // Replacing the criterion with a different one frees the old list.
    grouper.SetCriterion(listOf("Name"));  // the old one is freed
    EXPECT_EQ(ref.get(), nullptr);
}
