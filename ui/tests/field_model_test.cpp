/*
 * Tests FieldBinding, which shows one property of a bound element as text and writes typed text
 * back to it. A fixture creates a test element with Cislo 80 and Hodnota 1.5 and binds a field to
 * it by property name. The tests then change the property name, the number format and the element
 * itself between calls and check the text shown. They also check that only text accepted by
 * AcceptTyped changes the element's mark and its BylEditovan flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "forest_testsupport/test_elements.h"
#include "platform/numbers.h"
#include "testsupport/recorder_notifier.h"
#include "ui/FieldModel.h"

using namespace lhp;

namespace {

struct FieldFixture {
    test::RecorderNotifier recorder;
    std::unique_ptr<test::TTestPrvek> element = std::make_unique<test::TTestPrvek>();
    FieldBinding field;
    FieldFixture(const char* property, TextRules rules = {' ', 0, 0, true})
    {
        test::registerForestTestClasses();
        element->Cislo = 80;
        element->Hodnota = 1.5;
        element->ZajistiVlastnosti();
        field.FObLesPrvek = element.get();
        field.JmenoProperty = property;
        field.Rules = rules;
        field.FieldName = "StGrm1VEK";
    }
    // Counts only the Beep calls among everything the recorder caught.
    int beeps() const
    {
        int n = 0;
        for (const auto& c : recorder.calls()) n += c.type == test::RecorderNotifier::CallType::Beep;
        return n;
    }
};

TEST(ui_grid_model, FieldShowsThePropertyTextANumberOrAStar)
{
    const char saved = FormatSettings::global().decimalSeparator;
    // The separator is global, so it is restored after the block, once the fixture is gone.
    FormatSettings::global().decimalSeparator = ',';
    {
        FieldFixture f("Cislo");
        EXPECT_EQ(f.field.StringProperty(), "80");
        f.field.JmenoProperty = "NENI";
        EXPECT_EQ(f.field.StringProperty(), "*");
        f.field.JmenoProperty = "Hodnota";
        f.field.DoubleWidth = 6;
        f.field.DoublePrec = 2;
        // Width 6 and precision 2 turn 1.5 into "1,50", padded on the left to six characters.
        EXPECT_EQ(f.field.StringProperty(), "  1,50");
        f.field.JmenoProperty = "Cislo";
        f.field.DoubleWidth = -1;
        f.field.SetStringProperty("120");
        EXPECT_EQ(f.element->Cislo, 120);
        f.element.reset();  // the element went away: the field shows nothing
        EXPECT_EQ(f.field.StringProperty(), "");
    }
    FormatSettings::global().decimalSeparator = saved;
}

TEST(ui_grid_model, OnlyAcceptedTextMarksTheProperty)
{
    FieldFixture f("Cislo", {'I', 3, 0, true});
    // Kept to show that a refused text leaves the mark as it was.
    const TColor before = f.field.Mark();
    EXPECT_FALSE(f.field.AcceptTyped("12a", "12"));
    EXPECT_EQ(f.beeps(), 32);
    EXPECT_EQ(f.field.Mark(), before);
    EXPECT_FALSE(f.element->BylEditovan);

    EXPECT_TRUE(f.field.AcceptTyped("12", "12"));  // unchanged: no mark
    EXPECT_FALSE(f.element->BylEditovan);

    EXPECT_TRUE(f.field.AcceptTyped("120", "12"));
    EXPECT_EQ(f.field.Mark(), clAqua);
    EXPECT_TRUE(f.element->BylEditovan);

    f.field.ToggleMark();
    EXPECT_EQ(f.field.Mark(), clYellow);
    f.field.ToggleMark();
    EXPECT_EQ(f.field.Mark(), clAqua);
}

} // namespace
