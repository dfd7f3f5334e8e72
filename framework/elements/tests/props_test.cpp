/*
 * Tests that U_props turns property values into text and back, by name and by index, on the TProbe
 * fixture. It covers each type kind, both decimal separators, object properties resolved through
 * the handle table, and missing names. A RecordingServices instance collects the "Error filling
 * property" messages that a refused conversion produces. runCases clears it before each case, so
 * every expected count belongs to one assignment. The last test goes through the element's own
 * property accessors instead of U_props.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "element_fixtures.h"
#include "framework/U_props.h"
#include "platform/numbers.h"

using namespace lhp;
using lhp::test::RecordingServices;
using lhp::test::TProbe;

namespace {

// One row of the table: the assignment, the text GetPropValueByName should give afterwards, and
// whether exactly one error message is expected.
struct TextCase {
    const char* property;
    const char* input;
    const char* readBack;  // the property's text afterwards
    bool message;          // one "Error filling property" record
};

// Applies each case in order to the same probe, so a refused case reads back what earlier rows
// left. For example, "Small" <- "256" expects "255" because the row before stored 255.
void runCases(TProbe& probe, RecordingServices& services, std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " <- \"" + c.input + "\"");
        // Without this clear, messages from earlier rows would be counted against this one.
        services.notifier.clear();
        // Every row expects true, even a refused conversion or a read-only property. Only an
        // unknown property or a null object gives false, as NamesIndexesAndMissingProperties
        // checks.
        EXPECT_TRUE(U_props::SetPropValueByName(&probe, c.property, c.input));
        EXPECT_EQ(U_props::GetPropValueByName(&probe, c.property), c.readBack);
        if (c.message) {
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.messages()[0],
                      std::string("Error filling property ") + c.property + " by string " + c.input);
        } else {
            // The streamed messages()[0] is only evaluated when the expectation fails, which is
            // when the list is non-empty.
            EXPECT_TRUE(services.messages().empty()) << services.messages()[0];
        }
    }
}

// Property names match without regard to case ("number", "NUMBER"). A leading $ reads as
// hexadecimal, so "$1F" becomes 31. A refused Flag or Colour keeps the value of the row before it.
TEST(PropsText, KindsAsText)
{
    RecordingServices services;
    TProbe probe;
    runCases(probe, services,
             {
                 {"Number", " 42", "42", false},
                 {"number", "-7", "-7", false},
                 {"NUMBER", "12a", "0", false},  // not wholly an integer: 0, still answered true
                 {"Number", "$1F", "31", false},
                 {"Number", "", "0", false},
                 {"Small", "255", "255", false},
                 {"Small", "256", "255", true},  // outside Byte: refused, value kept
                 {"Flag", "tRuE", "True", false},
                 {"Flag", "0", "False", false},
                 {"Flag", "1", "True", false},
                 {"Flag", "2", "True", true},
                 {"Flag", "ano", "True", true},
                 {"Colour", "PCBLUE", "pcBlue", false},
                 {"Colour", "1", "pcGreen", false},
                 {"Colour", "nic", "pcGreen", true},  // unknown name: unchanged
                 {"Colour", "7", "pcGreen", true},    // ordinal outside the enumeration
                 {"Colours", "5", "5", false},
                 {"Colours", "pcRed", "5", true},     // only the numeric form
                 {"Colours", "8", "5", true},         // a bit outside the enumeration
                 {"Letter", "xyz", "x", false},
                 {"Label", "řádek", "řádek", false},
                 {"Short", "krátký", "krátký", false},
                 {"Handler", "0;0", "0;0", false},
                 {"Handler", "1;2", "0;0", true},     // never made from text
                 {"Fixed", "5", "42", false},         // read-only: true, unchanged
                 {"Big", "5", "", false},             // Int64: ignored
             });
    // After "xyz" only the first character, 'x', was kept.
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Letter").size(), 1u);
    // An empty string stores the null character rather than being refused.
    U_props::SetPropValueByName(&probe, "Letter", "");
    EXPECT_EQ(probe.Letter.value, '\0');
    // Sink has no readable field; a write lands in probe.hidden.
    U_props::SetPropValueByName(&probe, "Sink", "17");
    EXPECT_EQ(probe.hidden, 17);
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Sink"), "");  // write-only: no read access
}

// Whichever separator the settings name, both "1,5" and "1.5" parse to 1.5. Reading back uses the
// separator currently in effect. An empty string gives 0, and the TDateTime property When parses
// the same way.
TEST(PropsText, FloatsUnderBothSeparators)
{
    RecordingServices services;
    TProbe probe;
    for (char separator : {',', '.'}) {
        // Lives for one iteration of the outer loop, so each separator is tested on its own.
        FormatSettingsOverride settings(separator);
        for (const char* input : {"1,5", "1.5"}) {
            SCOPED_TRACE(std::string(input) + " with '" + separator + "'");
            U_props::SetPropValueByName(&probe, "Ratio", input);
            EXPECT_EQ(probe.Ratio, 1.5);
            EXPECT_EQ(U_props::GetPropValueByName(&probe, "Ratio"), std::string("1") + separator + "5");
        }
        U_props::SetPropValueByName(&probe, "Ratio", "");
        EXPECT_EQ(probe.Ratio, 0.0);
        U_props::SetPropValueByName(&probe, "When", "2,25");
        EXPECT_EQ(static_cast<double>(probe.When), 2.25);
    }
    // No float or date conversion here produces a message under either separator.
    EXPECT_TRUE(services.messages().empty());
}

// A set value with bit 31 set cannot be written as a number and reads back as this fixed text.
TEST(PropsText, SetWithBit31ReadsErrOrdValue)
{
    TProbe probe;
    probe.Colours = Set<test::TProbeColour>(0x80000000u);
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Colours"), "Err Ord Value");
}

// Object properties travel as handle numbers. A live object of the wrong class is refused with one
// message. A destroyed or never-issued handle sets the property to null without a message, so the
// count stays at one to the end.
TEST(PropsText, ObjectIdentitiesGoThroughTheHandleTable)
{
    RecordingServices services;
    TProbe probe;
    auto* model = new TOwnerEntity();
    // The model is handed to the probe's list before its handle is used.
    probe.NextElement(model);
    const std::string handle = std::to_string(model->Handle());
    EXPECT_TRUE(U_props::SetPropValueByName(&probe, "Model", handle));
    EXPECT_EQ(probe.Model, model);
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Model"), handle);
    EXPECT_EQ(U_props::GetObjectPropByName(&probe, "model"), model);

    // TCounted has a handle but is not a TEntity, the class of Model.
    auto* plain = new test::TCounted();  // alive, but not an entity
    probe.NextElement(plain);
    U_props::SetPropValueByName(&probe, "Model", std::to_string(plain->Handle()));
    EXPECT_EQ(probe.Model, model);
    ASSERT_EQ(services.messages().size(), 1u);
    // The direct object setter refuses the same wrong-class object by returning false.
    EXPECT_FALSE(U_props::SetObjectPropByName(&probe, "Model", plain));

    auto* gone = new TOwnerEntity();
    // The handle text is taken before destroy, since gone cannot be used afterwards.
    const std::string goneHandle = std::to_string(gone->Handle());
    destroy(gone);
    U_props::SetPropValueByName(&probe, "Model", goneHandle);  // a destroyed object: none
    EXPECT_EQ(probe.Model, nullptr);
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Model"), "0");
    U_props::SetPropValueByName(&probe, "Model", "12345");  // never a live object
    EXPECT_EQ(probe.Model, nullptr);

    // Link is typed TElement, so the same object Model refused is accepted here.
    U_props::SetPropValueByName(&probe, "Link", std::to_string(plain->Handle()));
    EXPECT_EQ(probe.Link.get(), plain);
    probe.FreeElement(plain);
    EXPECT_EQ(probe.Link.get(), nullptr);  // a weak reference
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Link"), "0");
    EXPECT_EQ(services.messages().size(), 1u);

    EXPECT_TRUE(U_props::SetObjectPropByName(&probe, "Model", model));
    // Number is not class-typed and Nic does not exist; both give false.
    EXPECT_FALSE(U_props::SetObjectPropByName(&probe, "Number", model));
    EXPECT_FALSE(U_props::SetObjectPropByName(&probe, "Nic", model));
    EXPECT_EQ(U_props::GetObjectPropByName(&probe, "Number"), nullptr);  // not class-typed
    EXPECT_EQ(U_props::GetObjectPropByName(&probe, "Nic"), nullptr);
}

// Missing names answer "" or false, and a null object gives false. Index lookups accept any case,
// and an index outside 0..count-1 gives an empty name.
TEST(PropsText, NamesIndexesAndMissingProperties)
{
    TProbe probe;
    EXPECT_EQ(U_props::GetPropValueByName(&probe, ""), "");
    EXPECT_EQ(U_props::GetPropValueByName(&probe, "Nic"), "");
    EXPECT_FALSE(U_props::SetPropValueByName(&probe, "Nic", "1"));
    EXPECT_FALSE(U_props::SetPropValueByName(nullptr, "Number", "1"));
    // Index 10 is WholeCount in TProbe's table; index 0 is ID.
    EXPECT_EQ(U_props::IndexOfProp(&probe, "wHoLeCoUnT"), 10);
    EXPECT_EQ(U_props::GetPropName(&probe, 10), "WholeCount");
    EXPECT_EQ(U_props::GetPropName(&probe, U_props::GetPropCount(&probe)), "");
    EXPECT_EQ(U_props::GetPropName(&probe, -1), "");
    EXPECT_EQ(U_props::GetPropValueByIndex(&probe, 0), std::to_string(probe.ID));
    U_props::SetPropValueByIndex(&probe, 0, "3");
    EXPECT_EQ(probe.ID, 3);
    // A method reference is written as two numbers joined by ';'. A single number fills the second
    // field and leaves the first 0, so "9" becomes {0, 9}.
    EXPECT_EQ(U_props::MethodToText(MethodRef{5, 7}), "5;7");
    EXPECT_EQ(U_props::TextToMethod("5;7"), (MethodRef{5, 7}));
    EXPECT_EQ(U_props::TextToMethod("9"), (MethodRef{0, 9}));
}

// The element's own accessors parse more loosely than U_props. "12abc" reads as 12 here, while
// U_props turns "12a" into 0. A bool read is true only for a leading T or t.
TEST(PropsText, PropertyAccessThroughElements)
{
    TProbe probe;
    EXPECT_TRUE(probe.HasProperty("flag"));
    EXPECT_FALSE(probe.HasProperty("Nic"));
    probe.SetPropertyBool("Flag", true);
    EXPECT_TRUE(probe.Flag);
    EXPECT_TRUE(probe.GetPropertyBool("Flag"));
    probe.SetPropertyInt("Number", -12);
    EXPECT_EQ(probe.GetPropertyInt("Number"), -12);
    probe.SetPropertyValue("Label", "1");
    EXPECT_FALSE(probe.GetPropertyBool("Label"));  // only a leading T or t is true
    probe.SetPropertyValue("Label", "12abc");
    EXPECT_EQ(probe.GetPropertyInt("Label"), 12);  // trailing characters are ignored here
    EXPECT_EQ(probe.GetPropertyInt("Nic"), 0);
    // Name starts as the class name.
    EXPECT_EQ(probe.GetPropertyValue("Name"), "TProbe");
    probe.SetPropertyValue("Name", "P");
    EXPECT_EQ(probe.GetName(), "P");
}

} // namespace
