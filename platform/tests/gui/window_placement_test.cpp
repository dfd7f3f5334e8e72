// The one placement rule of the program's windows: the rectangle it gives, and real windows shown offscreen with
// the rule installed.
#include "platform/cz.h"
#include "platform_qt/dotaz_dialog.h"
#include "platform_qt/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "modal_driver.h"

using namespace lhp;
using namespace lhp::literals;

TEST(WindowPlacement, TheFrameLiesInsideTheAreaCentredWhereAskedAndNoSmallerThanItsMinimum)
{
    const QRect wide(0, 0, 1366, 728);      // 1366x768 less a panel of 40 below
    const QRect right(1366, 0, 1024, 768);  // a second screen to its right
    struct Case {
        const char* name;
        QRect frame;
        QRect area;
        std::optional<QPoint> centre;
        QSize minimum;
        QRect expected;
    };
    const Case cases[] = {
        {"inside stays", {150, 64, 743, 548}, wide, {}, {}, {150, 64, 743, 548}},
        {"off the bottom right moves in", {806, 403, 568, 408}, wide, {}, {}, {798, 320, 568, 408}},
        {"off the top left moves in", {-30, -5, 300, 200}, wide, {}, {}, {0, 0, 300, 200}},
        {"centred over a window", {0, 0, 507, 119}, wide, QPoint(517, 340), {}, {264, 281, 507, 119}},
        {"centred near the edge stays inside", {0, 0, 507, 119}, wide, QPoint(1300, 700), {}, {859, 609, 507, 119}},
        {"larger than the area shrinks", {100, 100, 1500, 900}, wide, {}, {}, {0, 0, 1366, 728}},
        {"not below its minimum, title bar kept", {100, 100, 1500, 900}, wide, {}, QSize(1400, 700),
         {0, 0, 1400, 728}},
        {"on the second screen", {2200, 500, 400, 400}, right, {}, {}, {1990, 368, 400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = qt::placedFrame(c.frame, c.area, c.centre, c.minimum);
        EXPECT_EQ(placed, c.expected);
    }
}

namespace {

QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

int offCentre(const QWidget& w, const QWidget& over)
{
    return (w.frameGeometry().center() - over.frameGeometry().center()).manhattanLength();
}

} // namespace

// A window its code placed partly off the screen opens inside it, keeping its size where it fits; a question opens
// over the window that asks (not the middle of the screen), again over it after the window moved, and inside the
// screen when that window stands at the screen's edge.
TEST(WindowPlacement, ShownWindowsOpenInsideTheScreenAndQuestionsOverTheirWindow)
{
    qt::installWindowPlacement();
    QWidget window;
    window.resize(400, 300);
    window.move(area().right() - 100, area().bottom() - 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(area().contains(window.frameGeometry()));
    EXPECT_EQ(window.size(), QSize(400, 300));

    struct Place {
        QPoint at;
        bool room;  // a question as wide as asked fits centred over the window there
    };
    for (const Place& p : {Place{{150, 30}, true}, Place{{250, 400}, true},
                           Place{{area().right() - 410, area().bottom() - 320}, false}}) {
        SCOPED_TRACE(p.at.x());
        window.move(p.at);
        window.activateWindow();
        QApplication::processEvents();
        QuestionForm form;
        form.Caption = "Dotaz na uložení."_cz;
        form.Label1 = "Mají se změny uložit ?"_cz;
        form.Left = 10;  // a caller's left edge does not take the question away from its window
        form.Width = 620;
        QRect seen;
        test::whenModal<qt::TdotazF1>([&](qt::TdotazF1* dialog) {
            QApplication::processEvents();
            seen = dialog->frameGeometry();
            if (p.room) {
                EXPECT_LE(offCentre(*dialog, window), 2);
            }
            EXPECT_EQ(dialog->width(), 620);
            dialog->CancelBtn->click();
        });
        qt::askQuestionForm(form, &window);
        EXPECT_TRUE(area().contains(seen));
    }

    // A box without a parent opens over the active window.
    window.move(40, 40);
    window.activateWindow();
    QApplication::processEvents();
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        QApplication::processEvents();
        EXPECT_LE(offCentre(*box, window), 2);
        box->buttons().front()->click();
    });
    QMessageBox box(QMessageBox::Information, "Informace", QString::fromUtf8("Oddělení uloženo."),
                    QMessageBox::Ok);
    box.exec();
}

// A window opened over another stays where it opened when it is shown again with nothing left to open over (a change
// of its flags hides it, and its own window has gone meanwhile): it does not jump to the middle of the screen.
TEST(WindowPlacement, AWindowShownAgainWithNothingToOpenOverStaysWhereItStood)
{
    qt::installWindowPlacement();
    QWidget first;
    first.resize(300, 200);
    first.move(40, 40);
    first.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    QWidget second;
    second.resize(200, 100);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_LE(offCentre(second, first), 2);
    const QRect opened = second.geometry();

    first.hide();
    second.activateWindow();
    QApplication::processEvents();
    second.setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides it
    ASSERT_FALSE(second.isVisible());
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(second.geometry(), opened);
}
