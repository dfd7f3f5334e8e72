/*
 * Tests TNebixClasses, the class registry, and its TNebixClass entries. The registry keeps entries
 * sorted by name without regard to case, Czech letters included, and numbers them in registration
 * order. Entries can describe a class's property table, with one property child each when
 * ShowProperties is on. The file also covers E_Class::CloneElement, which copies only stored
 * properties, the TNebixInstance adapter over one object, and the process-wide NebixClasses
 * registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "element_fixtures.h"
#include "framework/E_Class.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/text.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

// A class whose property table cannot be built (one name declared twice).
class TBroken : public TOwnerEntity {
    NBX_CLASS(TBroken, TOwnerEntity, "Tests")
public:
    int32_t A = 0;
};
// "A" and "a" name the same property when case is ignored, so the table cannot be built.
NBX_PROPERTIES(TBroken, p)
{
    p.field("A", &TBroken::A);
    p.field("a", &TBroken::A);
}

// A registry whose entries carry the given names (no class behind them).
std::unique_ptr<TNebixClasses> registryOf(std::initializer_list<const char*> names)
{
    auto r = std::make_unique<TNebixClasses>();
    for (const char* n : names) {
        auto* e = new TNebixClass();
        e->SetName(n);
        r->AddEntry(e);
    }
    return r;
}

// Items() can be null, in which case the result is empty.
std::vector<std::string> namesOf(const TNebixClasses& r)
{
    std::vector<std::string> out;
    if (r.Items())
        for (TElement* e : *r.Items()) out.push_back(e->GetName());
    return out;
}

// SearchName gives the index of a matching name or -1, and an insert position or -1 meaning
// append. With B, D, F, the name E has no match and goes at 2, before F. D matches at 1 and
// inserts after it at 2. F matches the last entry, so the insert is -1.
TEST(Registry, SearchNameFollowsItsStepsLiterally)
{
    struct Case {
        std::initializer_list<const char*> entries;
        const char* name;
        int index, insert;
    };
    const Case cases[] = {
        {{}, "A", -1, -1},                // empty registry
        {{"B", "D", "F"}, "G", -1, -1},   // after the last: appended
        {{"B", "D", "F"}, "A", -1, 0},    // before the first
        {{"B", "D", "F"}, "b", 0, 1},     // equal to the first
        {{"B", "D", "F"}, "F", 2, -1},    // equal to the last: a duplicate goes to the end
        {{"B", "D", "F"}, "D", 1, 2},
        {{"B", "D", "F"}, "C", -1, 1},
        {{"B", "D", "F"}, "E", -1, 2},
        {{"B"}, "A", -1, 0},
        {{"B"}, "B", 0, -1},
        {{"B"}, "C", -1, -1},
        {{"B", "D", "F", "H", "K"}, "G", -1, 3},
        {{"B", "D", "F", "H", "K"}, "H", 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = registryOf(c.entries);
        // Starting at 7 shows that both outputs are written in every case.
        int index = 7, insert = 7;
        r->SearchName(c.name, index, insert);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(insert, c.insert);
    }
}

// A duplicate name is kept and placed after the existing match. Its ID is 3 because it was the
// fourth entry added, and it becomes LastTouched.
TEST(Registry, EqualNamesAreKeptAndTheNewOneGoesAfterTheMatch)
{
    auto r = registryOf({"B", "D", "F"});
    auto* second = new TNebixClass();
    second->SetName("D");
    r->AddEntry(second);
    EXPECT_EQ(namesOf(*r), (std::vector<std::string>{"B", "D", "D", "F"}));
    EXPECT_EQ(r->GetElement(2), second);
    EXPECT_EQ(second->ID, 3);
    EXPECT_EQ(r->LastTouched(), second);
}

TEST(Registry, RandomOrderStaysSortedWhileEntryNumbersFollowRegistration)
{
    std::vector<std::string> names;
    for (char c = 'A'; c < 'A' + 20; ++c) names.push_back(std::string("T") + static_cast<char>(c) + "x");
    // A fixed seed keeps the shuffled order the same on every run.
    std::shuffle(names.begin(), names.end(), std::mt19937(20240601));
    TNebixClasses r;
    for (const std::string& n : names) {
        auto* e = new TNebixClass();
        e->SetName(n);
        r.AddEntry(e);
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return text::compareText(a, b) < 0; });
    EXPECT_EQ(namesOf(r), sorted);
    for (std::size_t i = 0; i < names.size(); ++i) {
        TNebixClass* e = r.FindEntry(names[i]);
        ASSERT_NE(e, nullptr);
        // Entry IDs follow the order of registration, not the sorted position.
        EXPECT_EQ(e->ID, static_cast<int32_t>(i));
    }
}

TEST(Registry, LookUpsIgnoreCaseCzechLettersIncluded)
{
    auto r = registryOf({"TAlfa", "TBeta", "TZeta"});
    auto* czech = new TNebixClass();
    czech->SetName(std::string("TŘepa"_cz));
    r->AddEntry(czech);
    // Case folding covers the Czech letter, but the plain R in "TREPA" does not match it.
    EXPECT_EQ(r->FindEntry("třepa"_cz), czech);
    EXPECT_EQ(r->FindEntry("TREPA"), nullptr);

    TNebixClasses classes;
    registerFrameworkClasses(classes);
    EXPECT_EQ(classes.FindClass("tstringentity"), &TStringEntity::staticClassInfo());
    EXPECT_EQ(classes.FindClass("TOWNERENTITY"), &TOwnerEntity::staticClassInfo());
    EXPECT_EQ(classes.FindClass("TNeni"), nullptr);
    // GetClass throws EClassNotFound for an unknown name, where FindClass gives null.
    try {
        classes.GetClass("TNeni");
        FAIL() << "no error";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(std::string(e.what()), std::string("Nebix nenašel třídu TNeni"_cz));
    }
    // entry numbers follow registration order: TElement first
    EXPECT_EQ(classes.FindEntry("TElement")->ID, 0);
    EXPECT_EQ(classes.FindEntry("TNebixClassProperty")->ID, 11);
    EXPECT_EQ(classes.FindEntry("TNebixInstance"), nullptr);  // never registered
}

// ShowProperties is set before registration so that each entry gets a child per property.
TEST(Registry, EntriesDescribeTheirClass)
{
    TNebixClasses classes;
    classes.ShowProperties = true;
    registerFrameworkClasses(classes);
    TNebixClass* entity = classes.FindEntry("TEntity");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->PropCount(), 13);
    EXPECT_EQ(entity->Count(), 13);  // one property child each
    EXPECT_EQ(entity->GetElement(5)->GetName(), "NextElement");
    EXPECT_EQ(entity->GetPropKind(5), TTypeKind::tkClass);
    EXPECT_EQ(entity->GetPropClass(5), &TElement::staticClassInfo());
    EXPECT_EQ(entity->GetPropClass(0), nullptr);
    EXPECT_EQ(entity->IndexOfProp("lastindex"), 12);
    EXPECT_EQ(entity->IndexOfProp("Nic"), -1);
    // NextElement is write-only, so the answer is true. Name can be read and written, so the
    // answer is false.
    EXPECT_TRUE(entity->IsReadOrWriteOnly(5));
    EXPECT_FALSE(entity->IsReadOrWriteOnly(1));
    EXPECT_FALSE(entity->IsPropStored(0));
    // ID is never stored. Name's storage depends on a predicate, which the entry reports as
    // stored.
    EXPECT_TRUE(entity->IsPropStored(1));  // a predicate counts as stored
    EXPECT_EQ(entity->GetPropertyValue("ElementClassName"), "TEntity");
    EXPECT_EQ(entity->GetPropertyValue("AncestorClassName"), "TElement");
    EXPECT_EQ(entity->GetPropertyValue("UnitName"), "Elements");
    EXPECT_EQ(entity->GetPropertyValue("PropCount"), "13");
    EXPECT_EQ(classes.FindEntry("TElement")->GetPropertyValue("AncestorClassName"), "TPersistent");
    EXPECT_EQ(classes.GetPropertyValue("SortByName"), "False");
    // SortByName keeps reading False after being set to True.
    classes.SetPropertyValue("SortByName", "True");
    EXPECT_EQ(classes.GetPropertyValue("SortByName"), "False");

    auto* child = as<TNebixClassProperty>(entity->GetElement(1));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->TypeKind(), TTypeKind::tkLString);
    // With LostProperty set, TypeKind reports LostTypeKind instead of the live property's kind.
    child->LostProperty = true;
    child->LostTypeKind = TTypeKind::tkFloat;
    EXPECT_EQ(child->GetPropertyValue("TypeKind"), "tkFloat");
    TNebixClassProperty bare;
    EXPECT_EQ(bare.TypeKind(), TTypeKind::tkUnknown);
    EXPECT_EQ(bare.RunningIndex, -1);

    // An entry with no class answers true to both questions and gives empty text for its class
    // name.
    TNebixClass empty;
    EXPECT_TRUE(empty.IsPropStored(0));
    EXPECT_TRUE(empty.IsReadOrWriteOnly(0));
    EXPECT_EQ(empty.GetPropertyValue("ElementClassName"), "");
}

// The entry still takes the class's name but has no table, no properties, and no children after
// BuildPropList.
TEST(Registry, AClassWhoseTableCannotBeBuiltGetsNoTable)
{
    TNebixClass entry;
    entry.SetElementClass(&TBroken::staticClassInfo());
    EXPECT_FALSE(entry.HasTable());
    EXPECT_EQ(entry.PropCount(), 0);
    EXPECT_EQ(entry.GetName(), "TBroken");
    entry.BuildPropList();
    EXPECT_TRUE(entry.IsEmpty());
}

// Only stored properties are copied. ID is never stored, Name only while set, and Label not while
// empty. Class-typed properties copy the pointer, so the copy shares target. The probe's element
// list is not copied because it is not a property.
TEST(Registry, CopyObjectCopiesStoredPropertiesOnly)
{
    TOwnerEntity keeper;
    auto* target = new TOwnerEntity();
    keeper.NextElement(target);
    test::TProbe source;
    source.ID = 12;
    source.SetName("Zdroj");
    source.Number = 5;
    source.Flag = true;
    source.Ratio = 2.5;
    source.Model = target;
    source.Link = target;
    source.SetSink(99);
    source.NextElement(new test::TCounted());
    std::unique_ptr<TPersistent> copied(E_Class::CloneElement(&source));
    auto* copy = as<test::TProbe>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ID, -1);          // not stored
    EXPECT_EQ(copy->GetName(), "Zdroj");  // stored while set
    EXPECT_EQ(copy->Number, 5);
    EXPECT_TRUE(copy->Flag);
    EXPECT_EQ(copy->Ratio, 2.5);
    EXPECT_EQ(copy->Model, target);   // shared, not copied
    EXPECT_EQ(copy->Link.get(), target);
    EXPECT_TRUE(copy->IsEmpty());     // the list is not a property
    EXPECT_EQ(copy->hidden, 7);       // a write-only property has nothing to copy
    EXPECT_EQ(copy->Label, "");       // not stored while empty

    test::TProbe unnamed;
    std::unique_ptr<TPersistent> second(E_Class::CloneElement(&unnamed));
    EXPECT_FALSE(as<TElement>(second.get())->IsNameStored());
    // A null source gives a null copy.
    EXPECT_EQ(E_Class::CloneElement(nullptr), nullptr);
}

// The adapter binds to one object and takes its class name. WriteProp takes an integer in the
// ordinal slot, and ReadProp of a string property fills the string slot. IsPropStored follows the
// current value, so Label becomes stored once non-empty. An unbound adapter answers false and
// copies nothing.
TEST(Registry, AdapterReadsAndWritesTypedValues)
{
    test::TProbe probe;
    TNebixInstance adapter;
    adapter.SetObject(&probe);
    EXPECT_EQ(adapter.GetName(), "TProbe");
    const int number = adapter.IndexOfProp("Number");
    PropValue v;
    v.ordinal = 31;
    adapter.WriteProp(number, v);
    EXPECT_EQ(probe.Number, 31);
    PropValue read;
    adapter.ReadProp(adapter.IndexOfProp("Label"), read);
    EXPECT_EQ(read.slot, ValueSlot::string);
    EXPECT_FALSE(adapter.IsPropStored(adapter.IndexOfProp("Label")));
    probe.Label = "x";
    EXPECT_TRUE(adapter.IsPropStored(adapter.IndexOfProp("Label")));
    EXPECT_FALSE(adapter.IsPropStored(0));
    TNebixInstance unbound;
    EXPECT_FALSE(unbound.IsPropStored(0));
    EXPECT_EQ(unbound.CopyObject(), nullptr);
}

// Without an argument, registration fills the global NebixClasses with ShowProperties on; a second
// call is accepted. The TElement entry then has five property children.
TEST(Registry, GlobalRegistryAndClassFunctions)
{
    registerFrameworkClasses();
    registerFrameworkClasses();  // once per process
    ASSERT_NE(NebixClasses, nullptr);
    EXPECT_TRUE(NebixClasses->ShowProperties);
    EXPECT_GE(NebixClasses->Count(), 12);
    EXPECT_EQ(E_Class::FindElementClass("TNebixClasses"), &TNebixClasses::staticClassInfo());
    EXPECT_EQ(E_Class::FindElementClass("TNic"), nullptr);
    EXPECT_THROW(E_Class::GetElementClass("TNic"), EClassNotFound);
    EXPECT_EQ(NebixClasses->FindEntry("TElement")->Count(), 5);  // property children
}

} // namespace
