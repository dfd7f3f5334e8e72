/*
 * Tests the reflection layer: what kind, type name and access each TProbe property reports, and
 * how a derived class's table extends its parent's. It also covers class queries such as
 * inheritsFrom and the virtual constructor, the lifetime rules of the handle table, and U_props on
 * an object that is not an element. Two local classes get property tables through NBX_CLASS and
 * NBX_PROPERTIES. The last test throws from RemoveOwner and checks that the owner still drops its
 * entry and beeps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "element_fixtures.h"
#include "framework/E_Class.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"

using namespace lhp;
using lhp::test::TProbe;

namespace {

// Redeclares an inherited property: it keeps its index, its stored flag changes.
class TProbeChild : public TProbe {
    NBX_CLASS(TProbeChild, TProbe, "Tests")
public:
    int32_t Extra = 0;
};
NBX_PROPERTIES(TProbeChild, p)
{
    p.redeclare("Number").stored(false);
    // Extra is new, so it is appended after every inherited property, as the ancestors-first test
    // checks.
    p.field("Extra", &TProbeChild::Extra);
}

// A reflective object that is not an element.
class TPlain : public TPersistent {
    NBX_CLASS(TPlain, TPersistent, "Tests")
public:
    int32_t Value = 3;
};
NBX_PROPERTIES(TPlain, p) { p.field("Value", &TPlain::Value); }

// Kind and type name follow the C++ type of the field. For example, a byte-sized field reports
// tkInteger named "Byte", and a bool reports tkEnumeration named "Boolean". Access is "r", "w" or
// "rw", from canRead and canWrite.
TEST(Reflection, KindsAndTypeNamesFollowTheCppType)
{
    struct Case {
        const char* name;
        TTypeKind kind;
        const char* typeName;
        const char* access;
    };
    const Case cases[] = {
        {"ID", TTypeKind::tkInteger, "Integer", "rw"},
        {"Name", TTypeKind::tkLString, "String", "rw"},
        {"Number", TTypeKind::tkInteger, "Integer", "rw"},
        {"Small", TTypeKind::tkInteger, "Byte", "rw"},
        {"Flag", TTypeKind::tkEnumeration, "Boolean", "rw"},
        {"Letter", TTypeKind::tkChar, "Char", "rw"},
        {"Ratio", TTypeKind::tkFloat, "Double", "rw"},
        {"Label", TTypeKind::tkLString, "String", "rw"},
        {"Short", TTypeKind::tkString, "ShortString", "rw"},
        {"Colour", TTypeKind::tkEnumeration, "TProbeColour", "rw"},
        {"Colours", TTypeKind::tkSet, "set of TProbeColour", "rw"},
        {"Model", TTypeKind::tkClass, "TEntity", "rw"},
        {"Link", TTypeKind::tkClass, "TElement", "rw"},
        {"Handler", TTypeKind::tkMethod, "TMethod", "rw"},
        {"Big", TTypeKind::tkInt64, "Int64", "rw"},
        {"When", TTypeKind::tkFloat, "TDateTime", "rw"},
        {"Fixed", TTypeKind::tkInteger, "Integer", "r"},
        {"Sink", TTypeKind::tkInteger, "Integer", "w"},
        {"NextElement", TTypeKind::tkClass, "TElement", "w"},
    };
    const ClassInfo& cls = TProbe::staticClassInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PropInfo* p = cls.prop(cls.indexOfProp(c.name));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, c.kind);
        EXPECT_EQ(p->typeName, c.typeName);
        EXPECT_EQ(std::string(p->canRead() ? "r" : "") + (p->canWrite() ? "w" : ""), c.access);
    }
    // Ordinal 1 of Boolean is "True". A set property carries the names of its element enumeration,
    // where ordinal 2 is pcBlue.
    EXPECT_EQ(cls.prop(cls.indexOfProp("Flag"))->enumInfo->names.at(1), "True");
    EXPECT_EQ(cls.prop(cls.indexOfProp("Colours"))->enumInfo->names.at(2), "pcBlue");
    EXPECT_EQ(cls.prop(cls.indexOfProp("Model"))->propClass, &TEntity::staticClassInfo());
    // Property 0, ID, defaults to -1, the value a freshly created probe shows below.
    EXPECT_EQ(cls.prop(0)->defaultValue, -1);
    EXPECT_EQ(typeKindName(TTypeKind::tkDynArray), "tkDynArray");
}

// The child's table repeats the parent's properties at the same indexes, then adds its own. A
// redeclared property is found by any case at its old index with the new stored flag, while the
// parent's entry keeps its own flag.
TEST(Reflection, AncestorsFirstAndRedeclaredPropertiesKeepTheirIndex)
{
    const ClassInfo& parent = TProbe::staticClassInfo();
    const ClassInfo& child = TProbeChild::staticClassInfo();
    ASSERT_EQ(child.propCount(), parent.propCount() + 1);
    for (int i = 0; i < parent.propCount(); ++i) EXPECT_EQ(child.prop(i)->name, parent.prop(i)->name);
    const int number = parent.indexOfProp("Number");
    EXPECT_EQ(child.indexOfProp("NUMBER"), number);
    EXPECT_EQ(child.prop(number)->stored, StoredSpec::never);
    EXPECT_EQ(parent.prop(number)->stored, StoredSpec::always);
    EXPECT_EQ(child.prop(child.propCount() - 1)->name, "Extra");
    EXPECT_EQ(child.indexOfProp("Nic"), -1);
    EXPECT_EQ(child.indexOfProp(""), -1);
    // prop() one past the last index gives null rather than failing.
    EXPECT_EQ(child.prop(child.propCount()), nullptr);
}

// inheritsFrom is true for the class itself and its ancestors. It is false for null, for a
// descendant, and for classes on another branch even at the same depth.
TEST(Reflection, ClassReferences)
{
    const ClassInfo& probe = TProbe::staticClassInfo();
    EXPECT_TRUE(probe.inheritsFrom(&TOwnerEntity::staticClassInfo()));
    EXPECT_TRUE(probe.inheritsFrom(&probe));
    EXPECT_FALSE(TOwnerEntity::staticClassInfo().inheritsFrom(&probe));
    EXPECT_FALSE(probe.inheritsFrom(nullptr));
    // The root, and a class as far below it as one of the probe's ancestors but on another line.
    EXPECT_TRUE(probe.inheritsFrom(&TPersistent::staticClassInfo()));
    EXPECT_FALSE(probe.inheritsFrom(&TNameElement::staticClassInfo()));
    EXPECT_FALSE(TOwnerElement::staticClassInfo().inheritsFrom(&TEntity::staticClassInfo()));
    EXPECT_EQ(probe.parent(), &TOwnerEntity::staticClassInfo());
    EXPECT_EQ(probe.unitName(), "Tests");
    EXPECT_EQ(probe.instanceSize(), sizeof(TProbe));
    // create() builds an instance of the described class; the unique_ptr owns it.
    std::unique_ptr<TPersistent> made(probe.create());  // the virtual constructor
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->classInfo(), &probe);
    EXPECT_EQ(as<TElement>(made.get())->ID, -1);
    // TPersistent is not creatable through its class info.
    EXPECT_FALSE(TPersistent::staticClassInfo().canCreate());
    TPlain plain;
    // as<> gives null when the object is not of the requested class.
    EXPECT_EQ(as<TElement>(&plain), nullptr);
    EXPECT_EQ(plain.ClassName(), "TPlain");
}

// Counts are measured against the value at entry, so objects alive elsewhere do not matter.
// Handles rise with each object, are not given again after deletion, and resolve to null once
// their object is gone. Weak references read null at that point too.
TEST(Reflection, HandlesAreNeverReusedAndForgetDestroyedObjects)
{
    const std::size_t live = liveObjectCount();
    auto* a = new TElement();
    auto* b = new TPlain();
    EXPECT_EQ(liveObjectCount(), live + 2);
    EXPECT_GE(a->Handle(), kFirstHandle);
    // b was made after a, so its handle is larger.
    EXPECT_GT(b->Handle(), a->Handle());
    EXPECT_EQ(objectFromHandle(a->Handle()), a);
    WeakRef<TElement> weak(a);
    EXPECT_EQ(weak.get(), a);
    const ObjectHandle gone = a->Handle();
    delete a;
    EXPECT_EQ(objectFromHandle(gone), nullptr);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
    auto* c = new TElement();
    EXPECT_NE(c->Handle(), gone);
    EXPECT_EQ(objectFromHandle(0), nullptr);
    EXPECT_EQ(objectFromHandle(42), nullptr);
    delete b;
    delete c;
    EXPECT_EQ(liveObjectCount(), live);
    // many objects at once: pages of the handle table come and go
    std::vector<std::unique_ptr<TElement>> many;
    for (int i = 0; i < 10000; ++i) many.push_back(std::make_unique<TElement>());
    // An element in the middle of 10000 still resolves; after clear() the count is back to the
    // starting value.
    EXPECT_EQ(objectFromHandle(many[5000]->Handle()), many[5000].get());
    many.clear();
    EXPECT_EQ(liveObjectCount(), live);
}

// Property text access works on any TPersistent. GetPathValue follows a dotted path through the
// Model object to its Count.
TEST(Reflection, PropertyAccessOnAnObjectThatIsNotAnElement)
{
    TPlain plain;
    EXPECT_EQ(U_props::GetPropValueByName(&plain, "value"), "3");
    EXPECT_TRUE(U_props::SetPropValueByName(&plain, "Value", "9"));
    EXPECT_EQ(plain.Value, 9);
    TProbe probe;
    auto* holder = new TOwnerEntity();
    probe.NextElement(holder);
    probe.Model = holder;
    EXPECT_EQ(probe.GetPathValue("Model.Count"), "0");
}

// An element whose owner bookkeeping fails.
class TFaultyOwner : public TOwnerElement {
    NBX_CLASS(TFaultyOwner, TOwnerElement, "Tests")
public:
    bool fail = true;
    // Throws while fail is set; otherwise it defers to the base class.
    void RemoveOwner(TEntity* owner) override
    {
        if (fail) throw EInvalidOp("broken owner list");
        TOwnerElement::RemoveOwner(owner);
    }
};
NBX_PROPERTIES(TFaultyOwner, p) {}

// x is added twice to the same owner. Each removal calls RemoveOwner, which throws, yet the entry
// goes: ElementToRemove leaves one entry, RemoveAt leaves none, and two beeps are recorded.
TEST(Reflection, AFailingRemoveOwnerBeepsAndTheEntryIsRemovedAllTheSame)
{
    test::RecordingServices services;
    TOwnerEntity e;
    auto* x = new TFaultyOwner();
    e.NextElement(x);
    e.NextElement(x);
    e.ElementToRemove(x);
    EXPECT_EQ(e.Count(), 1);
    e.RemoveAt(0);
    EXPECT_TRUE(e.IsEmpty());
    int beeps = 0;
    for (const auto& call : services.notifier.calls())
        if (call.type == test::RecorderNotifier::CallType::Beep) ++beeps;
    EXPECT_EQ(beeps, 2);
    // With fail cleared, RemoveOwner is called once for each of the two removals whose call threw,
    // and then x is destroyed.
    x->fail = false;
    x->RemoveOwner(&e);
    x->RemoveOwner(&e);
    destroy(x);
}

} // namespace
