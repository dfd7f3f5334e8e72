#include "platform/cz.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "platform_qt/dotaz_dialog.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/qt_notifier.h"
#include "platform_qt/qt_pump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::literals;

TEST(QStringBridge, EveryByteRoundTripsAndLossIsReported)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const QString q = qt::toQString(all);
    ASSERT_EQ(q.size(), 256);
    EXPECT_EQ(q.at(0xF8), QChar(0x0159)); // ř
    EXPECT_EQ(q.at(0x80), QChar(0x20AC)); // €
    bool lossy = true;
    EXPECT_EQ(qt::fromQString(q, &lossy), all);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(qt::toQString("Lesní hospodářský plán"_cz), QString::fromUtf8("Lesní hospodářský plán"));
    EXPECT_EQ(qt::fromQString(QString::fromUtf8("añb😀"), &lossy), "a?b?");
    EXPECT_TRUE(lossy);
}

TEST(QtMessagePump, DeliversPostedMessageThroughTheHookInsideProcessPending)
{
    qt::QtMessagePump pump;
    std::vector<int> delivered;
    pump.setHook([&](WindowMessage& m) {
        EXPECT_EQ(m.message, WM_APP_PLUS_100);
        EXPECT_EQ(m.wParam, FRAMEWORK_MARKER);
        delivered.push_back(*m.payload.get<int>());
    });
    for (int i = 1; i <= 3; ++i) {
        pump.post(WindowMessage{WM_APP_PLUS_100, FRAMEWORK_MARKER, MessagePayload(std::make_unique<int>(i))});
    }
    EXPECT_TRUE(delivered.empty()); // posting returns at once
    pump.processPending();
    EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3}));
    pump.send(WindowMessage{WM_APP_PLUS_100, FRAMEWORK_MARKER, MessagePayload(std::make_unique<int>(9))});
    EXPECT_EQ(delivered.back(), 9);
    // Undelivered messages are freed with the pump (checked by the sanitizer build).
    pump.post(WindowMessage{WM_APP_PLUS_100, FRAMEWORK_MARKER, MessagePayload(std::make_unique<int>(10))});
}

namespace {

// Clicks the button with the given text on the modal box once it is shown; records the texts it saw.
void clickWhenShown(const QString& label, QStringList& seenButtons, QString& seenText)
{
    QTimer::singleShot(0, [&, label] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            clickWhenShown(label, seenButtons, seenText);
            return;
        }
        seenText = box->text();
        for (QAbstractButton* b : box->buttons()) {
            seenButtons << b->text();
            if (b->text() == label) {
                b->click();
            }
        }
    });
}

} // namespace

TEST(QtNotifier, CzechButtonsAndAnswers)
{
    qt::QtNotifier n;
    QStringList buttons;
    QString text;
    clickWhenShown(QString::fromUtf8("Ne"), buttons, text);
    EXPECT_EQ(n.ask("Opravdu ukončit aplikaci ?"_cz, Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(text, QString::fromUtf8("Opravdu ukončit aplikaci ?"));
    buttons.sort(); // the layout orders them by platform convention
    EXPECT_EQ(buttons, (QStringList{"Ano", "Ne", "Storno"}));

    buttons.clear();
    clickWhenShown("All", buttons, text);
    EXPECT_EQ(n.ask("Replace this occurence of 'x'?", Buttons::YesNoCancelAll), Answer::All);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"All", "Ano", "Ne", "Storno"}));

    buttons.clear();
    clickWhenShown("OK", buttons, text);
    n.showMessage(MessageKind::Warning, "Soubor neexistuje."_cz);
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_EQ(text, QString::fromUtf8("Soubor neexistuje."));

    // A path built with the program's backslashes shows in one separator style.
    buttons.clear();
    clickWhenShown("OK", buttons, text);
    n.showMessage(MessageKind::Error, "Nelze otevřít soubor /data/lhp\\ciselnik\\KU6.DB"_cz);
    EXPECT_EQ(text, QString::fromUtf8("Nelze otevřít soubor /data/lhp/ciselnik/KU6.DB"));

    n.beginBusy();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    n.endBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// Once the question form is shown: records it and presses the named button, or Esc for an empty name.
void answerFormWhenShown(const QString& button, qt::TdotazF1*& seen, QStringList& visibleButtons)
{
    QTimer::singleShot(0, [&, button] {
        auto* form = qobject_cast<qt::TdotazF1*>(QApplication::activeModalWidget());
        if (!form) {
            answerFormWhenShown(button, seen, visibleButtons);
            return;
        }
        seen = form;
        visibleButtons.clear();
        for (QPushButton* b : {form->OKBtn, form->CancelBtn, form->ButAnoVsem, form->ButNeVsem}) {
            if (!b->isHidden()) {
                visibleButtons << b->text();
            }
        }
        if (button.isEmpty()) {
            QTest::keyClick(form, Qt::Key_Escape);
            return;
        }
        for (QPushButton* b : {form->OKBtn, form->CancelBtn, form->ButAnoVsem, form->ButNeVsem}) {
            if (b->text() == button) {
                b->click();
            }
        }
    });
}

} // namespace

TEST(QtNotifier, QuestionFormAnswersAndForAll)
{
    qt::QtNotifier n;
    QuestionForm form;
    form.Caption = "Dotaz";
    form.Label1 = "Soubor \"a.nbx\"";
    form.Label2 = "je uživatelem \"PC\" již otevřen pro zápis."_cz;
    form.ShowAnoVsem = true;
    form.ShowNeVsem = true;
    form.Left = 10;
    form.Width = 620;
    qt::TdotazF1* seen = nullptr;
    QStringList buttons;

    answerFormWhenShown(QString::fromUtf8("Ano všem"), seen, buttons);
    QuestionAnswer a = n.askForm(form);
    EXPECT_TRUE(a.Odpoved);
    EXPECT_TRUE(a.ProVsechny);
    EXPECT_EQ(buttons, (QStringList{"Ano", "Ne", QString::fromUtf8("Ano všem"), QString::fromUtf8("Ne všem")}));

    answerFormWhenShown("", seen, buttons);
    a = n.askForm(form);
    EXPECT_FALSE(a.Odpoved);
    EXPECT_FALSE(a.ProVsechny);

    form.ShowAnoVsem = false;
    form.ShowNeVsem = false;
    for (const char* button : {"Ano", "Ne"}) {
        answerFormWhenShown(QString::fromUtf8(button), seen, buttons);
        a = n.askForm(form);
        EXPECT_EQ(a.Odpoved, std::string(button) == "Ano");
        EXPECT_FALSE(a.ProVsechny);
        EXPECT_EQ(buttons, (QStringList{"Ano", "Ne"}));
    }
}

TEST(QtNotifier, QuestionFormLayout)
{
    QuestionForm form;
    form.Label1 = "a";
    form.Label2 = "b";
    form.Width = 620;
    form.Left = 10;
    qt::TdotazF1 dialog(form);
    EXPECT_EQ(dialog.width(), 620);
    // A caller's left edge does not place it: it opens over the window that asks.
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_Moved));
    EXPECT_TRUE(dialog.Label3->isHidden());
    EXPECT_TRUE(dialog.CancelBtn->isDefault());
    EXPECT_FALSE(dialog.OKBtn->isDefault());
    form.FocusAno = true;
    qt::TdotazF1 yesFirst(form);
    EXPECT_TRUE(yesFirst.OKBtn->isDefault());
}
