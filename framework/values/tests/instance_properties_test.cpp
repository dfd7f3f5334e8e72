// Property lists of instances: the dynamic property bag and the one-property-at-a-time view of an object.
#include "framework/InstanceProperties.h"
#include "framework/reflect_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace lhp {

// A small class with inherited properties, an integer, a string and a Boolean whose storing depends on the object.
class TFoo : public TOwnerEntity {
    // Test class for the instance view, holding an integer, a string and a Boolean next to the
    // inherited properties.
    NBX_CLASS(TFoo, TOwnerEntity, "InstancePropertiesTests")
public:
    int32_t Width = 3;
    Text Caption = "okno";
    bool Visible = true;
    // Visible is stored only while it is false.
    bool VisibleStored() const { return !Visible; }
};

NBX_PROPERTIES(TFoo, p)
{
    p.field("Width", &TFoo::Width);
    p.field("Caption", &TFoo::Caption);
    p.field("Visible", &TFoo::Visible).storedIf(&TFoo::VisibleStored);
}

// A reflective object whose class publishes nothing: it has no property table.
class TBare : public TPersistent {
    NBX_CLASS(TBare, TPersistent, "InstancePropertiesTests")
};

NBX_PROPERTIES(TBare, p) {}

namespace {

// Names match regardless of case. The first setter used for a name decides the element kind, and
// missing names read empty, 0 or false.
TEST(dynprops, NamedValuesAreCreatedByTheSetterUsed)
{
    TDynamicProperties bag;
    bag.SetPropertyInt("Width", 5);
    EXPECT_EQ(bag.GetPropertyInt("WIDTH"), 5);
    EXPECT_EQ(bag.GetPropertyValue("width"), "5");
    EXPECT_TRUE(bag.HasProperty("wIdTh"));
    EXPECT_FALSE(bag.HasProperty("Height"));
    EXPECT_EQ(bag.GetPropertyValue("Height"), "");
    EXPECT_EQ(bag.GetPropertyInt("Height"), 0);
    EXPECT_FALSE(bag.GetPropertyBool("Height"));

    bag.SetPropertyBool("Visible", true);
    EXPECT_EQ(bag.GetPropertyValue("Visible"), "true");
    EXPECT_TRUE(bag.GetPropertyBool("VISIBLE"));
    EXPECT_TRUE(as<TBooleanElement>(bag.FindElementByName("Visible")) != nullptr);

    bag.SetPropertyValue("Caption", "okno");
    bag.SetPropertyInt("Caption", 12);  // an existing element keeps its kind
    EXPECT_TRUE(as<TStringElement>(bag.FindElementByName("Caption")) != nullptr);
    EXPECT_EQ(bag.GetPropertyValue("Caption"), "12");
    bag.SetPropertyValue("Width", "7");
    EXPECT_TRUE(as<TIntegerElement>(bag.FindElementByName("Width")) != nullptr);
    EXPECT_EQ(bag.GetPropertyInt("Width"), 7);
    // Only Width, Visible and Caption were created; the later writes reused existing elements.
    EXPECT_EQ(bag.Count(), 3);
}

// Selecting by index or name, reading and writing through the view, list mode, and forgetting the
// instance once it is destroyed.
TEST(dynprops, InstancePropertiesSelectListAndForget)
{
    TFoo* foo = new TFoo();
    TInstanceProperties view;
    view.SetInstance(foo);
    EXPECT_EQ(view.GetName(), "TFoo_Instance");
    EXPECT_EQ(view.InstClassName(), "TFoo");
    EXPECT_EQ(view.PropCount(), TFoo::staticClassInfo().propCount());
    EXPECT_GT(view.PropCount(), 3);  // inherited properties count
    EXPECT_EQ(view.GetPropIndex(), -1);
    EXPECT_EQ(view.GetPropString(), "");

    view.SetPropIndex(3);
    const std::string third = view.GetPropName();
    EXPECT_EQ(third, TFoo::staticClassInfo().prop(3)->name);
    // An unknown name, like a negative index later, leaves the current selection at 3.
    view.SetPropName("NoSuchProperty");
    EXPECT_EQ(view.GetPropIndex(), 3);
    EXPECT_EQ(view.GetPropertyValue("NoSuchProperty"), "");
    view.SetPropertyValue("NoSuchProperty", "9");
    EXPECT_EQ(view.GetPropIndex(), 3);
    view.SetPropIndex(-1);
    EXPECT_EQ(view.GetPropIndex(), 3);

    view.SetPropName("width");
    EXPECT_EQ(view.GetPropString(), "3");
    EXPECT_EQ(view.PropKind(), TTypeKind::tkInteger);
    EXPECT_EQ(view.ActualProperty()->PropLongInt(), 3);
    // Writing through the view changes the instance's field directly.
    view.SetPropString("8");
    EXPECT_EQ(foo->Width, 8);
    view.SetPropertyValue("Caption", "dvere");
    EXPECT_EQ(foo->Caption, "dvere");
    EXPECT_EQ(view.GetPropertyValue("CAPTION"), "dvere");
    // The wrapper's own published properties answer first.
    EXPECT_EQ(view.GetPropertyValue("Name"), "TFoo_Instance");

    view.SetPropName("Visible");
    EXPECT_FALSE(view.ActualProperty()->IsStored());  // stored only while not visible
    foo->Visible = false;
    EXPECT_TRUE(view.ActualProperty()->IsStored());
    view.SetPropName("Caption");
    // Caption is a string, so it has no ordinal and reads 0.
    EXPECT_EQ(view.ActualProperty()->PropLongInt(), 0);

    // A second switch to list mode does not add the items again. Listing leaves the last property
    // selected.
    view.SetIsList(true);
    view.SetIsList(true);
    ASSERT_EQ(view.Count(), view.PropCount());
    EXPECT_EQ(view.GetValueByName("Width"), "8");
    EXPECT_EQ(view.GetPropIndex(), view.PropCount() - 1);
    view.SetIsList(false);
    EXPECT_EQ(view.Count(), 0);

    // Destroying the instance clears the view's reference; the view then reports an unknown class
    // and lists nothing.
    destroy(foo);
    EXPECT_EQ(view.GetInstance(), nullptr);
    EXPECT_EQ(view.InstClassName(), "Unknown class");
    EXPECT_EQ(view.GetPropString(), "");
    view.SetIsList(true);
    EXPECT_EQ(view.Count(), 0);
}

// A property selected by its info takes that name and reads its ordinal value. Caption and
// NextElement read 0.
TEST(dynprops, APropertyTakesItsNameAndReadsOrdinals)
{
    TFoo foo;
    foo.Visible = true;
    TProperty property;
    property.SetInstance(&foo);
    const struct {
        const char* name;
        int32_t ordinal;
    } cases[] = {
        {"Width", 3},
        {"Visible", 1},
        {"Caption", 0},      // a string has no ordinal
        {"NextElement", 0},  // written only: no reader
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PropInfo* info = nullptr;
        for (int32_t i = 0; i < TFoo::staticClassInfo().propCount(); ++i) {
            if (TFoo::staticClassInfo().prop(i)->name == c.name) info = TFoo::staticClassInfo().prop(i);
        }
        ASSERT_NE(info, nullptr);
        property.SetPropInfo(info);
        EXPECT_EQ(property.GetName(), c.name);
        EXPECT_EQ(property.PropLongInt(), c.ordinal);
    }
}

// Switching to an object whose class publishes no property table drops the instance and its
// selection, even when a later index is set.
TEST(dynprops, AnObjectWithoutPropertyTableIsDropped)
{
    TBare bare;
    TFoo foo;
    TInstanceProperties view;
    view.SetInstance(&foo);
    view.SetPropIndex(0);
    view.SetInstance(&bare);
    EXPECT_EQ(view.GetInstance(), nullptr);
    EXPECT_EQ(view.PropCount(), 0);
    EXPECT_EQ(view.ActualProperty(), nullptr);
    view.SetPropIndex(0);
    EXPECT_EQ(view.ActualProperty(), nullptr);
}

} // namespace
} // namespace lhp
