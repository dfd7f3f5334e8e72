// The main window's "Číselníky RUR": a real click opens the popup below the button, and an item chosen with the
// keyboard shows its form.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "codelists_gui/EditorForm.h"
#include "codelists_gui/FSP_Probir.h"
#include "codelists_gui/S_OznBZ.h"
#include "forest/Prepinace.h"
#include "platform/ini.h"
#include <QCheckBox>
#include "datasources_unit/LesniCelek.h"
#include "unit_fixture.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "program_folder.h"
#include "testsupport/recorder_notifier.h"
#include "ui_gui/MainForm.h"

using namespace lhp;
using namespace lhp::literals;

namespace popup_cisrur_gui_tests {

TEST(popup_cisrur_gui, TheButtonOpensThePopupBelowItAndAnItemIsChosenByKeyboard)
{
    // The window is built over the shared program files with the forest classes registered and no
    // unit set; only the popup and one code-list form are used.
    test::ProgramFolder folder;
    test::RecorderNotifier notes;
    TMainForm form;
    // With the window at the origin, the popup point depends only on the button's and panel's
    // offsets, so it can be compared with a fixed point.
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window's left + the button's left - 100; the window's top + the panel's top + the button's bottom + 20.
    EXPECT_EQ(form.BodPopupuCisRUR(), QPoint(545, 94));

    auto* button = form.findChild<QPushButton*>(QStringLiteral("ButCisRUR"));
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupCisRUR"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    EXPECT_EQ(menu->pos(), QPoint(545, 94));
    std::vector<std::string> captions;
    for (QAction* a : menu->actions()) captions.push_back(qt::fromQString(a->text()));
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Číselníky hosp.souborů"_cz.data(), "MZD dle LT a HS"_cz.data(),
                            "Seznam kategorií porostů"_cz.data(), "Číselník majetků"_cz.data(),
                            "Číselník OLH"_cz.data(), "Číselník katastrů"_cz.data(),
                            "Číselník správ a revírů"_cz.data(), "Meze bezlesí, jiných a ost. "_cz.data(),
                            "Probírky"_cz.data(), "PLT dle  LT"_cz.data(), "Smluv.chr.území"_cz.data(),
                            "Ktg, zvlst a ochr. prir."_cz.data()}));
    menu->grab().save(QStringLiteral(LHP_GUI_TEST_OUTPUT_DIR "/popup_cisrur_menu.png"));

    bool shown = false;
    // The handler is registered before the item is triggered because the dialog's exec blocks;
    // cancelling it from the handler lets the key presses below return.
    test::whenModal<codelists::TS_OznBZ>([&](codelists::TS_OznBZ* dialog) {
        shown = true;
        dialog->grab().save(QStringLiteral(LHP_GUI_TEST_OUTPUT_DIR "/popup_cisrur_oznbz.png"));
        QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
    // Eight Down presses from no highlighted item reach the eighth caption, "Meze bezlesí, jiných
    // a ost.", whose form is TS_OznBZ.
    for (int i = 0; i < 8; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(shown);
    EXPECT_FALSE(menu->isVisible());
    // Cancelling must leave no modal widget open, so the main window gets input again.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Each item through the menu opens its form over the data set's tables, read-only while changes are blocked.
TEST(popup_cisrur_gui, EveryItemOpensItsFormAndClosesIt)
{
    // The expected dialog class per menu index, in the captions' order; index 7 is TS_OznBZ, the
    // form the read-only check below leaves out.
    const char* const forms[] = {"lhp::codelists::TFSPCisHS",
                                 "lhp::codelists::TFSP_MzdHs",
                                 "lhp::codelists::TFSP_KatPor",
                                 "lhp::codelists::TFSP_Majet",
                                 "lhp::codelists::TS_OLH",
                                 "lhp::codelists::TFSP_Katast",
                                 "lhp::codelists::TFSP_OrgUr",
                                 "lhp::codelists::TS_OznBZ",
                                 "lhp::codelists::TFSP_Probir",
                                 "lhp::codelists::TFPLT_LT",
                                 "lhp::codelists::TFSmlChrUz",
                                 "lhp::codelists::TFSpKtgZvlOchr"};
    test::RecorderNotifier notes;
    test::UnitFixture fx;
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
    TMainForm form;
    form.setUnit(unit.get());
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("ButCisRUR"));
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupCisRUR"));
    // Both passes run all twelve items, first with changes allowed, then with the window's
    // ZablokovatZmenyVPHS switch set.
    for (bool blocked : {false, true}) {
        form.Switches().ZablokovatZmenyVPHS = blocked;
        for (int item = 0; item < 12; ++item) {
            SCOPED_TRACE(std::to_string(item) + (blocked ? " blocked" : ""));
            notes.clear();
            std::string seen;
            bool readOnly = false;
            // Any QDialog is accepted and its class name recorded; readOnly stays false for a
            // dialog that is not a TCodeListEditorForm.
            test::whenModal<QDialog>([&, item](QDialog* dialog) {
                seen = dialog->metaObject()->className();
                if (auto* editor = qobject_cast<codelists::TCodeListEditorForm*>(dialog))
                    readOnly = editor->isReadOnly();
                // Pictures are saved only in the unblocked pass, so each item gives one file.
                if (!blocked)
                    dialog->grab().save(QStringLiteral(LHP_GUI_TEST_OUTPUT_DIR "/popup_cisrur_item%1.png").arg(item));
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(menu->isVisible());
            // item + 1 presses select the item at that index: item 0 needs one press to reach the
            // first caption, item 11 twelve.
            for (int i = 0; i <= item; ++i) QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            // Waits until the handler has run and named the dialog it saw.
            QTRY_COMPARE(seen, std::string(forms[item]));
            // Blocked, every form but index 7 opens read-only; unblocked, none does.
            EXPECT_EQ(readOnly, blocked && item != 7);
            // Opening and closing a form must not send any notifier message, such as an error
            // about a missing table.
            EXPECT_EQ(notes.messages(), std::vector<std::string>{});
            QTRY_VERIFY(!menu->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

// The thinning form's box ticked with the mouse reaches the switch and RUR.INI when the form closes.
TEST(popup_cisrur_gui, TheTickedThinningBoxIsWrittenBack)
{
    test::RecorderNotifier notes;
    test::UnitFixture fx;
    forest::ScopedForestSwitches switches{forest::switches()};
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    // Cleared so the form opens with its box unticked, which the handler checks before clicking.
    forest::switches().ZasetrovatHodnotnePrimesy = false;
    TMainForm form;
    form.setUnit(unit.get());
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    bool shown = false;
    test::whenModal<codelists::TFSP_Probir>([&](codelists::TFSP_Probir* dialog) {
        shown = true;
        EXPECT_FALSE(dialog->Ch_ZasetrovatHodnotnePrimesy->isChecked());
        QCheckBox* box = dialog->Ch_ZasetrovatHodnotnePrimesy;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));  // on the box itself
        EXPECT_TRUE(box->isChecked());
        // Escape closes the form; the ticked box is written back when it closes, which the checks
        // after the loop rely on.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupCisRUR"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButCisRUR")), Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    // Nine presses reach index 8, "Probírky", whose form is TFSP_Probir.
    for (int i = 0; i < 9; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(shown);
    EXPECT_TRUE(forest::switches().ZasetrovatHodnotnePrimesy);
    // The setting is read back from RUR.INI in the unit's RUR folder, section ObecneParametry,
    // where a ticked box is stored as ANO.
    EXPECT_EQ(IniFile(unit->GetRURNazev() + "\\RUR.INI").readString("ObecneParametry", "ZasetrovatHodnotnePrimesy", ""),
              "ANO");
}

} // namespace popup_cisrur_gui_tests
