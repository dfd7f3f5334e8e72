// Every modal window the main window opens on the demo unit is left from the keyboard: Esc, pressed where the focus
// is when the window opens, closes it as its cancel does; Enter presses the window's default button where it has one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "demo_rur.h"
#include "modal_driver.h"
#include "platform/cz.h"
#include "platform_qt/qstring_bridge.h"
#include "program_run.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/UiNotifier.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct modal_keys : ProgramRun {
    void demo() { tools::writeDemoRurModels(ownDemo()); }
    static void click(const char* control)
    {
        QWidget* w = mainForm()->control(control);
        ASSERT_NE(w, nullptr) << control;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The item of a menu button's menu, chosen with the arrow keys and Return.
    static void chooseFrom(const char* button, const char* menuName, int item)
    {
        auto* menu = mainForm()->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        click(button);
        QTRY_VERIFY(menu->isVisible());
        for (int i = 0; i <= item; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

// What a key did to the modal window that `open` showed: the window's class and whether the key closed it.
struct Pressed {
    std::string window;
    bool closed = false;
    bool accepted = false;  // a dialog's own result
    bool overMainWindow = false;  // a window of the main window's, kept above it and activated with it
};

// Once a modal window is up, `key` goes where the focus is (the window itself when nothing in it has the focus).
Pressed press(Qt::Key key, const std::function<void()>& open)
{
    Pressed seen;
    whenModal<QWidget>([&](QWidget* w) {
        seen.window = w->metaObject()->className();
        seen.overMainWindow = w->parentWidget() && w->parentWidget()->window() == ProgramRun::mainForm();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == w ? focused : w, key);
        QApplication::processEvents();
        seen.closed = !w->isVisible();
        if (auto* d = qobject_cast<QDialog*>(w)) seen.accepted = d->result() == QDialog::Accepted;
        if (!seen.closed) closeEveryModal();
    });
    open();
    QApplication::processEvents();
    // The window manager makes the main window active again (offscreen nobody does).
    QApplication::setActiveWindow(ProgramRun::mainForm());
    QApplication::processEvents();
    return seen;
}

TEST_F(modal_keys, EscClosesEveryModalWindowOfTheMainWindow)
{
    demo();
    const struct Case {
        std::string window;
        std::function<void()> open;
        std::vector<std::string> messages;  // what closing by Esc says
    } cases[] = {
        {"lhp::TFSpCoJeNov", [] { modal_keys::click("ButCoJeNov"); }, {}},
        {"lhp::TFHla2000", [] { modal_keys::click("ButHlavLHC"); }, {}},
        {"lhp::TFBzl2000", [] { modal_keys::click("ButBezl"); }, {}},
        {"lhp::TFOchrPrir", [] { QTest::mouseClick(mainForm()->field("StGrm1OCHR_PRIR"), Qt::LeftButton); }, {}},
        {"lhp::TFSpPskTxt", [] { modal_keys::click("ButNMD_DTO"); }, {}},
        {"lhp::TFDilPorPsk", [] { modal_keys::click("ButKopPSK"); }, {}},
        {"lhp::TFDilPorPsk", [] { modal_keys::click("ButKopPor"); }, {}},
        {"lhp::datasources::TFSP_KonNactiPl", [] { modal_keys::click("ButNacPlochy"); }, {}},
        {"QFileDialog", [] { modal_keys::click("ButZaloh"); }, {std::string("Zálohování nebude provedeno."_cz)}},
        {"lhp::codelists::TFSPCisHS", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 0); }, {}},
        {"lhp::codelists::TFSP_MzdHs", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 1); }, {}},
        {"lhp::codelists::TFSP_KatPor", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 2); }, {}},
        {"lhp::codelists::TFSP_Majet", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 3); }, {}},
        {"lhp::codelists::TS_OLH", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 4); }, {}},
        {"lhp::codelists::TFSP_Katast", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 5); }, {}},
        {"lhp::codelists::TFSP_OrgUr", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 6); }, {}},
        {"lhp::codelists::TS_OznBZ", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 7); }, {}},
        {"lhp::codelists::TFSP_Probir", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 8); }, {}},
        {"lhp::codelists::TFPLT_LT", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 9); }, {}},
        {"lhp::codelists::TFSmlChrUz", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 10); }, {}},
        {"lhp::codelists::TFSpKtgZvlOchr", [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 11); }, {}},
    };
    EXPECT_EQ(run([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.window);
            notes.clear();
            const Pressed esc = press(Qt::Key_Escape, c.open);
            EXPECT_EQ(esc.window, c.window);
            EXPECT_TRUE(esc.closed) << "Esc left the window open";
            EXPECT_FALSE(esc.accepted);
            EXPECT_TRUE(esc.overMainWindow);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(notes.messages(), c.messages);
        }
        // What the windows did to the compartment is not kept.
        notes.scriptFormAnswer(QuestionAnswer{false});
        mainForm()->close();
    }),
              0);
}

// The question form answers Esc with "Ne" and Enter with the button that has the focus (the management-set question
// gives it to "Ano"); the code lists' limits window takes Enter as its OK.
TEST_F(modal_keys, TheQuestionAndTheLimitsWindowAnswerEscAndEnter)
{
    demo();
    struct Seen {
        Pressed key;
        std::string hs;
    };
    std::vector<Seen> seen;
    Pressed limits;
    EXPECT_EQ(run([&] {
        {
            // Real questions: the management set typed by hand is determined again only on "Ano".
            UiNotifier questions(mainForm());
            ScopedNotifier use(questions);
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
                typeInto("StGrm1HS", "1");
                const Pressed p = press(key, [] {
                    QTest::mouseClick(mainForm()->control("ButAkce"), Qt::LeftButton);
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    for (QAction* a : menu->actions())
                        if (a->text() == qt::toQString("Určení hospodářského souboru"_cz)) menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                });
                seen.push_back({p, shown("StGrm1HS")});
            }
        }
        limits = press(Qt::Key_Return, [] { modal_keys::chooseFrom("ButCisRUR", "PopupCisRUR", 7); });
        notes.scriptFormAnswer(QuestionAnswer{false});
        mainForm()->close();
    }),
              0);
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.key.window, "lhp::TdotazF1");
        EXPECT_TRUE(s.key.closed);
    }
    EXPECT_EQ(seen[0].hs, "1") << "Esc answers no: the typed set stays";
    EXPECT_EQ(seen[1].hs, "3") << "Enter presses the focused button, here \"Ano\": the set is determined again";
    EXPECT_EQ(limits.window, "lhp::codelists::TS_OznBZ");
    EXPECT_TRUE(limits.closed);
    EXPECT_TRUE(limits.accepted);
}

} // namespace
} // namespace lhp::test
