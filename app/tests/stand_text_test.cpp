// The stand text as the window shows it: the line-break markers of the stored text are line breaks on the screen,
// and the stored text keeps its markers whether the planner only passes through the field or types in it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "pxlib_rows.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

namespace lhp::test {
namespace {

struct stand_text : ProgramRun {
    // The stored text of the demo's first stand (the row of POR_POZN.DB bound to stand 1) replaced.
    void storeFirstStandText(const std::string& text)
    {
        tables::TableSession session;
        tables::WriteBatch batch(session, data, "test");
        {
            tables::Cursor c(session);
            c.setTableName(paths::fromNative(data / "POR_POZN.DB"));
            c.open();
            for (c.first(); !c.eof(); c.next())
                if (c.fieldByName("VAZBA").asInteger() == 1) {
                    c.edit();
                    c.fieldByName("Poznamka").setString(text);
                    c.post();
                }
        }
        batch.commit();
    }
    std::vector<std::string> storedTexts() const
    {
        std::vector<std::string> columns{"VAZBA", "Poznamka"};
        return pxlibRows(paths::fromNative(data / "POR_POZN.DB"), columns);
    }
    static void save()
    {
        QTest::mouseClick(mainForm()->control("ButUlOdd"), Qt::LeftButton);
        QApplication::processEvents();
    }
};

// The text as loaded keeps its markers while the planner only passes through the field; a text typed in is the
// stand's text written, whose breaks the stand keeps only before its 4th, 5th and 7th line.
TEST_F(stand_text, MarkersAreLineBreaksOnScreenAndStayMarkersInTheTable)
{
    ownDemo();
    const std::string marked = "Popis.@$&Vek.@$&Svah.@$&Zdravotni stav: dobry.@$&Plan: probirka";
    storeFirstStandText(marked);
    const std::vector<std::string> before = storedTexts();
    ASSERT_NE(std::find(before.begin(), before.end(), "1|" + marked + "|"), before.end());
    std::string shownAtStart, passedThrough, typed, reloaded;
    std::vector<std::string> afterPassing, afterTyping;
    EXPECT_EQ(run([&] {
        ASSERT_EQ(mainForm()->unit()->GetLHC()->PorostKdyzJe()->RId, 1);
        TStringGridMujJednoPole* f = mainForm()->field("StGrm1POR_TEXT");
        shownAtStart = shown("StGrm1POR_TEXT");
        // Entered and left untouched, then the compartment saved for an edit elsewhere.
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
        passedThrough = shown("StGrm1POR_TEXT");
        typeInto("StGrm1VEK", "96");
        save();
        afterPassing = storedTexts();
        // Typed at the end of the last line.
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClicks(f, QStringLiteral(" a prorezavka"));
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
        typed = shown("StGrm1POR_TEXT");
        save();
        afterTyping = storedTexts();
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(shownAtStart, "Popis.\nVek.\nSvah.\nZdravotni stav: dobry.\nPlan: probirka");
    EXPECT_EQ(passedThrough.find("@$&"), std::string::npos) << passedThrough;
    EXPECT_EQ(afterPassing, before);
    // What the field held was written with its line breaks as markers (no line break reaches the table).
    const std::string edited = "Popis. Vek. Svah. Zdravotni stav: dobry. Plan: probirka a prorezavka";
    EXPECT_EQ(typed.find("@$&"), std::string::npos) << typed;
    std::vector<std::string> expected = before;
    std::replace(expected.begin(), expected.end(), "1|" + marked + "|", "1|" + edited + "|");
    EXPECT_EQ(afterTyping, expected);
    EXPECT_EQ(run([&] {
        reloaded = shown("StGrm1POR_TEXT");
        mainForm()->close();
    }),
              0);
    EXPECT_EQ(reloaded, edited);
}

} // namespace
} // namespace lhp::test
