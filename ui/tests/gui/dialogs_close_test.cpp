// Every dialog of the main window with closing work does it whichever way it is closed: Esc (which a dialog answers
// by rejecting, without a close event of its own) and the close box; the code-list editors stand for one case. A
// dialog's closing work left to its close event alone would be skipped by Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "codelists_gui/FSP_Probir.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/Prepinace.h"
#include "forest/LesniPrvky.h"
#include "modal_driver.h"
#include "platform/ini.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/Bzl2000Form.h"
#include "ui_gui/Hla2000Form.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/OchrPrirForm.h"
#include "dialog_demo.h"
#include "unit_fixture.h"

using namespace lhp;

namespace dialogs_close_tests {

// Esc makes a dialog reject without a close event of its own; the close box sends one.
enum class Way { Esc, CloseBox };

struct CloseDemo : test::DialogDemo {
    CloseDemo()
    {
        nactiPrvni();
        ukaz();
    }
    // The path is joined with a backslash, as the unit's folder names are used here.
    std::string rurIni() const { return unit->GetRURNazev() + "\\RUR.INI"; }
};

// Runs `act` in the modal dialog of class T that `open` shows, then closes it the given way.
template <class T>
bool inDialog(std::function<void()> open, std::function<void(T*)> act, Way way)
{
    // The handler runs once the dialog of class T is shown modally. Esc goes to the focused widget
    // when it belongs to this dialog, otherwise to the dialog itself.
    bool ran = false;
    test::whenModal<T>([&](T* d) {
        ran = true;
        QApplication::setActiveWindow(d);
        d->activateWindow();
        QApplication::processEvents();
        act(d);
        if (way == Way::Esc) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && focused->window() == d ? focused : static_cast<QWidget*>(d), Qt::Key_Escape);
        } else {
            d->close();  // what the window system's close box asks for
        }
        QApplication::processEvents();
        // A dialog left open is closed by force, so the click in `open` returns instead of
        // blocking the test.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            test::closeEveryModal();
        }
    });
    // The handler is registered before `open` shows the dialog.
    open();
    return ran;
}

TEST(dialogs_close, EveryDialogDoesItsClosingWorkOnEveryWayOfClosing)
{
    const struct {
        const char* dialog;
        // Opens the dialog, acts in it and closes it the way given; then checks what the closing should have done.
        std::function<void(CloseDemo&, Way)> run;
    } cases[] = {
        {"TFHla2000: a ticked switch of the data set reaches RUR.INI",
         [](CloseDemo& demo, Way way) {
             // Written as NE first, so an ANO read afterwards can only come from the dialog's
             // closing work.
             IniFile(demo.rurIni()).writeString("ObecneParametry", "CelOddZahrn", "NE");
             bool ticked = false;
             ASSERT_TRUE(inDialog<TFHla2000>(
                 [&] { QTest::mouseClick(demo.form->findChild<QPushButton*>("ButHlavLHC"), Qt::LeftButton); },
                 [&](TFHla2000* d) {
                     auto* box = d->findChild<QCheckBox*>("Ch_CelOddZahrn");
                     ASSERT_NE(box, nullptr);
                     // The click lands 5 pixels from the left at half the box's height.
                     QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
                     ticked = box->isChecked();
                 },
                 way));
             EXPECT_EQ(IniFile(demo.rurIni()).readString("ObecneParametry", "CelOddZahrn", ""),
                       ticked ? "ANO" : "NE");
             EXPECT_TRUE(ticked);
         }},
        {"TFBzl2000: the row numbered 0 that entering the grid gave is dropped",
         [](CloseDemo& demo, Way way) {
             // Entering the grid gives the stand a row numbered 0. Closing the dialog either way
             // must drop it.
             TPorost* p = demo.unit->GetLHC()->PorostKdyzJe();
             ASSERT_NE(p, nullptr);
             ASSERT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
             ASSERT_TRUE(inDialog<TFBzl2000>(
                 [&] { QTest::mouseClick(demo.form->findChild<QPushButton*>("ButBezl"), Qt::LeftButton); },
                 [&](TFBzl2000* d) {
                     auto* g = d->findChild<TStringGridMuj*>("stGrmBezlesi");
                     ASSERT_NE(g, nullptr);
                     QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(0, 1).center());
                     EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 1);
                 },
                 way));
             EXPECT_EQ(p->BezlesiMN()->PocetPrvku(), 0);
         }},
        {"TFOchrPrir: the row numbered 0 that entering a list gave is dropped",
         [](CloseDemo& demo, Way way) {
             TPorostniSkupina* s = demo.unit->GetLHC()->PorostniSkupinaKdyzJe();
             ASSERT_NE(s, nullptr);
             ASSERT_EQ(s->GetEVL_KODmn()->PocetPrvku(), 0);
             ASSERT_TRUE(inDialog<TFOchrPrir>(
                 [&] { QTest::mouseClick(demo.form->field("StGrm1OCHR_PRIR"), Qt::LeftButton); },
                 [&](TFOchrPrir* d) {
                     auto* g = d->findChild<TStringGridMuj*>("stGrmEVL");
                     ASSERT_NE(g, nullptr);
                     QTest::mouseClick(g, Qt::LeftButton, {}, g->CellRect(0, 1).center());
                     EXPECT_EQ(s->GetEVL_KODmn()->PocetPrvku(), 1);
                 },
                 way));
             EXPECT_EQ(s->GetEVL_KODmn()->PocetPrvku(), 0);
         }},
        {"TFSP_Probir (a code-list editor): the ticked thinning box reaches RUR.INI",
         [](CloseDemo& demo, Way way) {
             // Both the ini value and the in-memory switch are reset first, so ANO afterwards
             // comes only from closing the dialog.
             IniFile(demo.rurIni()).writeString("ObecneParametry", "ZasetrovatHodnotnePrimesy", "NE");
             forest::switches().ZasetrovatHodnotnePrimesy = false;
             auto* menu = demo.form->findChild<QMenu*>(QStringLiteral("PopupCisRUR"));
             ASSERT_NE(menu, nullptr);
             ASSERT_TRUE(inDialog<codelists::TFSP_Probir>(
                 [&] {
                     QTest::mouseClick(demo.form->findChild<QPushButton*>("ButCisRUR"), Qt::LeftButton);
                     QTRY_VERIFY(menu->isVisible());
                     // The editor is reached by keys from the top of the code-list menu that the
                     // button opens.
                     for (int i = 0; i < 9; ++i) QTest::keyClick(menu, Qt::Key_Down);
                     QTest::keyClick(menu, Qt::Key_Return);
                 },
                 [&](codelists::TFSP_Probir* d) {
                     QCheckBox* box = d->Ch_ZasetrovatHodnotnePrimesy;
                     QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                     EXPECT_TRUE(box->isChecked());
                 },
                 way));
             EXPECT_EQ(IniFile(demo.rurIni()).readString("ObecneParametry", "ZasetrovatHodnotnePrimesy", ""), "ANO");
         }},
    };
    // Every case runs once per way of closing, each time with a fresh demo and notifier. Any
    // message shown during a run fails it.
    for (const auto& c : cases)
        for (Way way : {Way::Esc, Way::CloseBox}) {
            SCOPED_TRACE(std::string(c.dialog) + (way == Way::Esc ? ", Esc" : ", close box"));
            test::RecorderNotifier notes;
            CloseDemo demo;
            c.run(demo, way);
            for (const std::string& m : notes.messages()) ADD_FAILURE() << m;
        }
}

} // namespace dialogs_close_tests
