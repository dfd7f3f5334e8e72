/*
 * Drives a code-list combo that is attached to a one-value field bound to a test element's Text
 * property. ComboWindow sets up the element, loads the field from it, gives the combo three items
 * with their codes and the mode under test, and then attaches the combo to the field. choose
 * selects an index and calls Vybrano, as a user's choice would. The first test runs a table of
 * modes and starting values and checks the element, the field text and the edited mark. The second
 * checks where the combo sits over the field, and how the drop-down widens it and later restores
 * it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <memory>

#include "forest_testsupport/test_elements.h"
#include "platform/cz.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/CodeListCombo.h"

using namespace lhp;

namespace {

struct ComboWindow {
    QWidget window;
    TStringGridMujJednoPole* field = new TStringGridMujJednoPole(&window);
    TComboBoxCiselnik* combo = new TComboBoxCiselnik(&window);
    std::unique_ptr<test::TTestPrvek> element = std::make_unique<test::TTestPrvek>();

    // mode goes to SetZpPrevodu and decides what a choice writes; value is the element's starting
    // Text and so the field's first text.
    ComboWindow(int mode, const char* value)
    {
        test::registerForestTestClasses();
        window.resize(400, 200);
        field->setObjectName("StGrm1OLH");
        combo->setObjectName("CobOLH");
        field->setGeometry(20, 40, 60, 18);
        element->Text = value;
        element->ZajistiVlastnosti();
        field->Binding.FObLesPrvek = element.get();
        field->Binding.JmenoProperty = "Text";
        field->NactiZElementu();
        combo->SetZpPrevodu(mode);
        combo->NastavPolozky({"12 - Buk", "5 - Jedle", "007 - Dub"}, {"12", "5", "007"});
        // Attaching places the combo over the field. With the field at 20,40 and sized 60 by 18,
        // the combo lands at 20,39 and is sized 75 by 21.
        combo->PripojKPoli(field);
        window.show();
    }
    void choose(int index)
    {
        combo->setCurrentIndex(index);
        combo->Vybrano();
    }
};

TEST(ui_combo, ChoosingWritesTheValueByModeAndMarksOnlyAChange)
{
    // As the rows expect, mode 0 writes the code, mode 2 the item text, mode 3 the code as listed
    // and mode 4 the code without leading zeros.
    const struct {
        int mode;
        const char* before;
        int chosen;  // -1: text typed by hand
        const char* after;
        bool marked;
    } cases[] = {
        {0, "5", 0, "12", true},
        {0, "12", 0, "12", false},  // the current value: no mark
        {2, "5 - Jedle", 0, "12 - Buk", true},
        {3, "5", 2, "007", true},
        {3, "5", -1, "5", false},   // typed by hand: the value and the mark stay
        {4, "5", 2, "7", true},
    };
    for (const auto& c : cases) {
        ComboWindow w(c.mode, c.before);
        // The colour before the choice, so the test can check that an unchanged value keeps it.
        const TColor mark = w.element->BarvaProperty("Text");
        if (c.chosen >= 0) {
            w.choose(c.chosen);
        } else {
            w.combo->setEditText(QStringLiteral("napsano"));
            w.combo->Vybrano();
        }
        EXPECT_EQ(w.element->Text, c.after) << c.mode << " " << c.before;
        EXPECT_EQ(w.field->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(w.element->BylEditovan, c.marked);
        EXPECT_EQ(w.element->BarvaProperty("Text"), c.marked ? clAqua : mark);
    }
}

TEST(ui_combo, DropDownFindsTheValueWidensOverTheFieldAndComesBack)
{
    ComboWindow w(0, "5");
    EXPECT_EQ(w.combo->geometry(), QRect(20, 39, 75, 21));
    EXPECT_EQ(w.combo->MinWidth, 75);
    w.combo->MaxWidth = 200;
    w.combo->MaxLeft = 5;
    // Opening selects the item that matches the field's "5". It also grows the combo to MaxWidth
    // at MaxLeft, which hides the field beneath.
    w.combo->showPopup();
    EXPECT_EQ(w.combo->currentIndex(), 1);
    EXPECT_EQ(w.combo->width(), 200);
    EXPECT_EQ(w.combo->x(), 5);
    EXPECT_FALSE(w.field->isVisible());
    w.combo->hidePopup();
    // A choice shows the field again and restores the combo's own width and position.
    w.choose(0);
    EXPECT_TRUE(w.field->isVisible());
    EXPECT_EQ(w.combo->width(), 75);
    EXPECT_EQ(w.combo->x(), 20);

    // In mode 3 the drop-down finds "007" by its listed value, not by the item text.
    ComboWindow by3(3, "007");
    by3.combo->showPopup();
    EXPECT_EQ(by3.combo->currentIndex(), 2);
    by3.combo->hidePopup();
}

} // namespace
