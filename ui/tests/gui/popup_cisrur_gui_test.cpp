// The main window's "Číselníky RUR": a real click opens the popup below the button, and an item chosen with the
// keyboard shows its form.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "codelists_gui/S_OznBZ.h"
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
    test::ProgramFolder folder;
    test::RecorderNotifier notes;
    TMainForm form;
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
    test::whenModal<codelists::TS_OznBZ>([&](codelists::TS_OznBZ* dialog) {
        shown = true;
        dialog->grab().save(QStringLiteral(LHP_GUI_TEST_OUTPUT_DIR "/popup_cisrur_oznbz.png"));
        QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
    for (int i = 0; i < 8; ++i) QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(shown);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace popup_cisrur_gui_tests
