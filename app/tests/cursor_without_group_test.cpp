// Enter after the stand's long text moves on to the stand group's designation; a stand without stand groups shows
// its notice there instead, and the cursor rule does not bring the hidden field back over it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <string>

#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/BoundField.h"

namespace lhp::test {
namespace {

struct mainwindow_cursor_without_group : ProgramRun {};

TEST_F(mainwindow_cursor_without_group, EnterAfterTheStandsTextNeverShowsTheGroupFieldsOverTheNotice)
{
    struct Case {
        const char* por;          // the stand of compartment 1, sub-compartment A
        bool hasGroups;
        const char* focusedAfter;  // where Enter in the long text leaves the cursor
    };
    const Case cases[] = {
        {"b", false, "StGrm1POR_TEXT"},
        {"a", true, "StGrm1PSK"},
    };
    ownDemo();
    EXPECT_EQ(run([&] {
        TMainForm* form = mainForm();
        form->activateWindow();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.por);
            form->FormKeyDown(c.hasGroups ? Qt::Key_PageUp : Qt::Key_PageDown, Qt::ShiftModifier);
            ASSERT_EQ(qt::fromQString(form->field("StGrm1POR")->text()), c.por);
            TStringGridMujJednoPole* text = form->field("StGrm1POR_TEXT");
            text->setFocus();
            QTest::keyClick(text, Qt::Key_Return);
            for (int i = 0; i < 5; ++i) pump.processPending();
            QWidget* focused = QApplication::focusWidget();
            EXPECT_EQ(focused ? focused->objectName().toStdString() : std::string("(none)"), c.focusedAfter);
            // What the display decided for the stand stays.
            EXPECT_EQ(form->control("LZadnaSkupina")->isVisible(), !c.hasGroups);
            for (const char* name : {"StGrm1PSK", "StGrm1PSK_P", "StGrm1LT", "CobMunPSK"})
                EXPECT_EQ(form->control(name)->isVisible(), c.hasGroups) << name;
            EXPECT_EQ(form->label("StGrm1PSK")->isVisible(), c.hasGroups);
        }
        form->setCloseHandling(false);
        form->close();
    }),
              0);
    EXPECT_TRUE(notes.messages().empty());
}

} // namespace
} // namespace lhp::test
