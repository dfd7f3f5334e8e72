/*
 * These tests cover the program's general dialogs: the question form, the input form, the gauge
 * form and its GaugeProgress holder, and UiNotifier, which shows these dialogs and Qt message
 * boxes. They also check that message boxes carry the program's title, that Qt's own dialogs use
 * Czech texts, that the "what's new" form opens and closes, that Enter moves the focus on from
 * edits, and that old design font names map to one font family. Where a call blocks in a modal
 * loop, a zero-delay single-shot timer is queued just before it. That timer runs inside the loop,
 * inspects the active modal widget and closes it, so the blocking call can return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cz.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "codelists/mat1.h"
#include "platform_qt/application.h"
#include "platform_qt/window_placement.h"
#include "ui_gui/Dialogs.h"
#include "ui_gui/KEdit.h"
#include "ui_gui/MainForm.h"
#include "ui_gui/UiNotifier.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

// Each way a question form can be closed. `fire` turns each one into a button click, a key press
// or a close.
enum class Event { Ano, Ne, AnoVsem, NeVsem, Esc, TitleClose, EnterDefault, EnterOnAno };

void fire(TdotazF1& form, Event event)
{
    switch (event) {
    case Event::Ano: form.OKBtn->click(); break;
    case Event::Ne: form.CancelBtn->click(); break;
    case Event::AnoVsem: form.ButAnoVsem->click(); break;
    case Event::NeVsem: form.ButNeVsem->click(); break;
    case Event::Esc: QTest::keyClick(&form, Qt::Key_Escape); break;
    case Event::TitleClose: form.close(); break;
    // Return goes to whatever holds the focus. The form starts with the focus on Cancel, so in the
    // table this answers no.
    case Event::EnterDefault: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); break;
    // Moving the focus to OK first makes Return answer yes.
    case Event::EnterOnAno:
        form.OKBtn->setFocus();
        QTest::keyClick(form.OKBtn, Qt::Key_Return);
        break;
    }
}

TEST(ui_dialogs, QuestionFormAnswersByTheEventThatClosedIt)
{
    // Maps each closing event to the answer and the "for all" flag it should leave. Only the two
    // "all" buttons set ProVsechny.
    const struct {
        Event event;
        bool odpoved;
        bool proVsechny;
    } cases[] = {
        {Event::Ano, true, false},     {Event::Ne, false, false},         {Event::AnoVsem, true, true},
        {Event::NeVsem, false, true},  {Event::Esc, false, false},        {Event::TitleClose, false, false},
        {Event::EnterDefault, false, false}, {Event::EnterOnAno, true, false},
    };
    // One form is reused for all eight cases and configured once, so each new showing must reset
    // the previous answer.
    TdotazF1 form;
    QuestionForm q;
    q.Caption = "Dotaz";
    q.Label1 = "Uložit oddělení ?"_cz;
    q.ShowAnoVsem = q.ShowNeVsem = true;
    form.apply(q);
    int i = 0;
    for (const auto& c : cases) {
        form.show();
        // The wait for activation lets key events reach the form. `<< i` names the failing case.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << i;
        // Every showing starts from no answer.
        EXPECT_FALSE(form.Odpoved);
        EXPECT_FALSE(form.ProVsechny);
        fire(form, c.event);
        EXPECT_FALSE(form.isVisible()) << i;
        EXPECT_EQ(form.Odpoved, c.odpoved) << i;
        EXPECT_EQ(form.ProVsechny, c.proVsechny) << i;
        ++i;
    }
}

TEST(ui_dialogs, QuestionFormCarriesItsNamesAndHidesTheAllButtonsByDefault)
{
    TdotazF1 form;
    // This default size of 499×91 is the baseline the wrapping test compares against.
    EXPECT_EQ(form.size(), QSize(499, 91));
    EXPECT_TRUE(form.font().bold());
    // The children must be findable by these names; the notifier test looks them up the same way.
    for (const char* name : {"Label1", "Label2", "Label3", "OKBtn", "CancelBtn", "ButAnoVsem", "ButNeVsem"})
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    QuestionForm q;
    q.Label1 = "Konec práce"_cz;
    // CaptionNe relabels only the Cancel button; OK keeps "Ano".
    q.CaptionNe = "ukončit"_cz;
    form.apply(q);
    EXPECT_EQ(form.CancelBtn->text(), QString::fromUtf8("ukončit"));
    EXPECT_EQ(form.OKBtn->text(), QStringLiteral("Ano"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // With ShowAnoVsem and ShowNeVsem left unset, both "all" buttons stay hidden.
    EXPECT_FALSE(form.ButAnoVsem->isVisible());
    EXPECT_FALSE(form.ButNeVsem->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form.CancelBtn);
    form.CancelBtn->click();
    EXPECT_FALSE(form.ProVsechny);
}

// A question is read whole: a line too long for the form wraps and the form grows downwards, a word too long for a
// line widens it within the screen; the form stays centred and its buttons stay below the text.
TEST(ui_dialogs, AQuestionTooLongForItsLinesWrapsAndTheFormGrowsAroundIt)
{
    qt::installWindowPlacement();  // as the program does: it, not the form, says where a question stands
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The short question fits as it is. The long sentence wraps, making the form taller. The
    // 90-letter word cannot wrap, so the form must also grow wider.
    const struct {
        const char* what;
        std::string line1;
        bool higher, wider;
    } cases[] = {
        {"short", std::string("Uložit oddělení ?"_cz), false, false},
        {"the management set",
         std::string("Hospodářský soubor 1 byl zadán ručně, ale dle ZodAra zde má být soubor 3."_cz), true, false},
        {"an unbroken path", "Soubor " + std::string(90, 'x') + ".DB nejde otevřít.", true, true},
    };
    // Stays null until the first, short case records where the form stands. The later cases must
    // be centred within 2 pixels (Manhattan distance) of that point.
    QPoint centre;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TdotazF1 form;
        QuestionForm q;
        q.Caption = "Dotaz";
        q.Label1 = c.line1;
        q.Label2 = "Ma se soubor 1 přepsat na 3?"_cz;
        form.apply(q);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.height() > 91, c.higher);
        EXPECT_EQ(form.width() > 499, c.wider);
        // Where the short question stands.
        if (centre.isNull()) centre = form.geometry().center();
        EXPECT_LE((form.geometry().center() - centre).manhattanLength(), 2);
        EXPECT_TRUE(screen.contains(form.geometry()));
        for (QLabel* label : {form.Label1, form.Label2}) {
            EXPECT_TRUE(label->wordWrap());
            // The height the label needs at its current width fits into its actual height, so no
            // wrapped line is cut off.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
            // Each word split at spaces fits the label's width, so no word runs past its edge.
            for (const QString& word : label->text().split(QLatin1Char(' ')))
                EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->width());
        }
        // The buttons start below the Bevel and end within the form.
        EXPECT_GE(form.OKBtn->y(), form.Bevel->geometry().bottom());
        EXPECT_LE(form.OKBtn->geometry().bottom(), form.height());
        form.grab().save(QString::fromUtf8(LHP_GUI_TEST_OUTPUT_DIR) + "/question_" + QString::fromLatin1(c.what) +
                         ".png");
        // Closing before the next case, and each iteration's form is destroyed at the end of its
        // loop body.
        form.CancelBtn->click();
    }
}

TEST(ui_dialogs, NotifierShowsTheQuestionAndTheInputForm)
{
    UiNotifier notifier;
    QuestionForm q;
    q.Caption = "Dotaz na uložení."_cz;
    q.Label1 = "V oddělení 12 byly provedeny změny ."_cz;
    q.FocusAno = true;
    QStringList seenNames;
    // Queued before askForm blocks, so it runs inside the question's modal loop and finds the form
    // as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TdotazF1*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Collects the name of each named child, to check below that the notifier shows the same
        // form with its named parts.
        for (auto* w : form->findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) seenNames << w->objectName();
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Dotaz na uložení."));
        form->OKBtn->click();
    });
    // OK answers yes without "for all".
    const QuestionAnswer a = notifier.askForm(q);
    EXPECT_TRUE(a.Odpoved);
    EXPECT_FALSE(a.ProVsechny);
    EXPECT_TRUE(seenNames.contains("OKBtn") && seenNames.contains("ButNeVsem") && seenNames.contains("Label3"));

    // The input form: "Aplikuj", "Storno", a close and Esc where the focus is (the edit field).
    const struct {
        int how;  // 0 Aplikuj, 1 Storno, 2 title-bar close, 3 Esc
        bool applied;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        InputRequest r;
        r.Caption = "Vyhledání řetězce"_cz;
        r.Label1 = "Zadej název nového adresáře:"_cz;
        r.Edit1 = "zdroj";
        r.ShowEdit2 = false;
        r.FocusEdit1 = true;
        // A fresh timer is queued for each case before `input` blocks. It reads `c` by reference,
        // and `c` stays valid while the call blocks.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFdotazZad*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            // isVisibleTo checks against the form itself, so the check-box and the second edit
            // count as hidden whether or not the form is shown.
            EXPECT_FALSE(form->CheckBox1->isVisibleTo(form));
            EXPECT_FALSE(form->Edit2->isVisibleTo(form));
            form->Edit1->setText(QString::fromUtf8("zdroj2ž"));
            if (c.how == 0) form->OKBtn->click();
            if (c.how == 1) form->CancelBtn->click();
            if (c.how == 2) form->close();
            if (c.how == 3) {
                QApplication::setActiveWindow(form);
                // Esc is sent to the focused edit field, as a user would press it.
                ASSERT_EQ(QApplication::focusWidget(), form->Edit1);
                QTest::keyClick(form->Edit1, Qt::Key_Escape);
                EXPECT_FALSE(form->isVisible());
            }
        });
        const InputAnswer answer = notifier.input(r);
        EXPECT_EQ(answer.Aplikovano, c.applied) << c.how;
        // The edited text comes back in all four cases, even when nothing was applied.
        EXPECT_EQ(answer.Edit1, "zdroj2ž"_cz);
    }
}

// A message box and a question of the program carry the program's title, not the executable's name.
TEST(ui_dialogs, MessageBoxesCarryTheProgramsTitle)
{
    UiNotifier notifier;
    QStringList titles;
    // Queues a zero-delay timer before each blocking call. It records the box's title and clicks
    // its first button to end the call.
    auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titles << box->windowTitle();
            box->buttons().first()->click();
        });
    };
    closeWhenShown();
    notifier.showMessage(MessageKind::Error, "Soubor neexistuje."_cz);
    closeWhenShown();
    notifier.ask("Opravdu ukončit aplikaci ?"_cz, Buttons::YesNo);
    // The expected title is "Pim 20" followed by the major version text. The program title and
    // both boxes must match it.
    const QString title = qt::toQString("Pim 20" + mat1::MajorVersionText());
    EXPECT_EQ(qt::toQString(TMainForm::ProgramTitle()), title);
    EXPECT_EQ(titles, (QStringList{title, title}));
}

// Qt's own dialogs speak Czech once the program's translations are in.
TEST(ui_dialogs, QtsOwnDialogsSpeakCzech)
{
    // The Czech Qt texts must be installed before the dialogs below are created.
    ASSERT_TRUE(qt::installCzechQtTexts());
    QFileDialog dialog(nullptr, QString::fromUtf8("Vyber adresář"));
    // The non-native dialog builds Qt's own widgets, so its QDialogButtonBox can be found and its
    // texts read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QStringList texts;
    // The '&' mnemonics are removed and the texts sorted, so neither the shortcut marks nor the
    // button order affect the comparison.
    for (QAbstractButton* b : box->buttons()) texts << b->text().remove(QLatin1Char('&'));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("Vybrat"), QString::fromUtf8("Zrušit")}));
    QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(standard.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QString::fromUtf8("Zrušit"));
    EXPECT_EQ(standard.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QString::fromUtf8("Ano"));
}

TEST(ui_dialogs, InputFormStartsUnappliedWithStornoFocused)
{
    TFdotazZad form;
    EXPECT_EQ(form.size(), QSize(505, 183));
    EXPECT_EQ(form.OKBtn->text(), QStringLiteral("Aplikuj"));
    EXPECT_EQ(form.CancelBtn->text(), QStringLiteral("Storno"));
    // Set before showing, to prove that showing resets it to unapplied.
    form.Aplikovano = true;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.Aplikovano);
    EXPECT_EQ(QApplication::focusWidget(), form.CancelBtn);
    EXPECT_FALSE(form.CheckBox1->isVisible());
    form.OKBtn->click();
    EXPECT_TRUE(form.Aplikovano);
}

TEST(ui_dialogs, GaugeIgnoresProgressWithoutAPositiveMaximum)
{
    // For a maximum of 0 or -5, the progress of 40 set earlier stays. Later SetProgress calls are
    // ignored, and the bar itself keeps showing 40.
    for (int maximum : {0, -5}) {
        TF_gaugeForm gauge;
        EXPECT_EQ(gauge.size(), QSize(461, 19));
        gauge.SetProgress(40);
        EXPECT_EQ(gauge.Progress(), 40);
        gauge.SetMaxValue(maximum);
        EXPECT_EQ(gauge.MaxValue(), maximum);
        EXPECT_EQ(gauge.Progress(), 40);  // setting the maximum does not move the bar
        gauge.SetProgress(70);
        EXPECT_EQ(gauge.Progress(), 40);
        EXPECT_EQ(gauge.ProgressBar->value(), 40);
    }
    // With a positive maximum of 1000, a progress of 500 is taken.
    TF_gaugeForm gauge;
    gauge.SetMaxValue(1000);
    gauge.SetProgress(500);
    EXPECT_EQ(gauge.ProgressBar->maximum(), 1000);
    EXPECT_EQ(gauge.Progress(), 500);
}

TEST(ui_dialogs, GaugeRestoresTheCursorExactlyOnce)
{
    // No override cursor at the start, so each check below sees only what the gauges and this test
    // push.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // Showing the gauge pushes a wait cursor. Deleting it while it is still shown pops the
        // cursor again.
        auto* gauge = new TF_gaugeForm;
        gauge->show();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        delete gauge;  // freed while shown
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    {
        // An unrelated override stays: a second restore would take it away.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        QPointer<TF_gaugeForm> gauge = new TF_gaugeForm;
        gauge->show();
        // After the user's close, DoCloseQuery is set and the gauge's own cursor is already gone,
        // leaving the cross.
        gauge->close();  // the user closes it; it releases itself later
        EXPECT_TRUE(gauge->DoCloseQuery);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        // Runs the pending deleteLater, after which the QPointer becomes null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gauge.isNull());
        // Deleting through the null pointer does nothing.
        delete gauge.data();  // the caller's free is a no-op now
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        // Pops the test's own cross cursor, leaving none.
        QApplication::restoreOverrideCursor();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ui_dialogs, GaugeProgressShowsTheFormAndSurvivesAUserClose)
{
    {
        // Constructing the holder shows the form with its title and pushes the override cursor.
        GaugeProgress progress("Načítám oddělení"_cz, 10);
        ASSERT_NE(progress.form(), nullptr);
        EXPECT_TRUE(progress.form()->isVisible());
        EXPECT_EQ(progress.form()->windowTitle(), QString::fromUtf8("Načítám oddělení"));
        progress.setProgress(4);
        EXPECT_EQ(progress.form()->Progress(), 4);
        // A maximum below the current progress of 4 is still set on the bar.
        progress.setMaxValue(2);
        EXPECT_EQ(progress.form()->ProgressBar->maximum(), 2);
        EXPECT_FALSE(progress.closeRequested());
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    // Leaving the scope closes the form and removes the cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // closed with its holder
    {
        GaugeProgress progress("x", 10);
        // After the user's close, closeRequested stays true, the cursor is removed at once, and
        // the form pointer becomes null once the deferred deletion runs.
        progress.form()->close();  // the user closes it before the work ends
        EXPECT_TRUE(progress.closeRequested());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(progress.form(), nullptr);
        progress.setProgress(5);  // nothing left to move
        EXPECT_TRUE(progress.closeRequested());
    }
    {
        GaugeProgress progress("x", 10);
        // This block checks nothing. It passes if destroying the holder while the form's deletion
        // is still queued runs through.
        progress.form()->close();  // closed, and its holder goes before the deferred deletion ran
    }
    {
        UiNotifier notifier;
        // openProgress gives a ProgressDialog that is a GaugeProgress, whose form is named
        // F_gaugeForm.
        std::unique_ptr<ProgressDialog> progress = notifier.openProgress("Načítám"_cz, 3);
        auto* gauge = dynamic_cast<GaugeProgress*>(progress.get());
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->form()->windowTitle(), QString::fromUtf8("Načítám"));
        EXPECT_EQ(gauge->form()->objectName(), QStringLiteral("F_gaugeForm"));
        progress->setProgress(2);
        EXPECT_EQ(gauge->form()->Progress(), 2);
    }
    {
        UiNotifier notifier;
        // A given WindowPosition places the form at exactly that point.
        std::unique_ptr<ProgressDialog> progress = notifier.openProgress("Načítám"_cz, 3, WindowPosition{200, 200});
        auto* gauge = dynamic_cast<GaugeProgress*>(progress.get());
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->form()->pos(), QPoint(200, 200));
    }
    // Runs every queued deletion, then no override cursor may remain from any of the gauges.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ui_dialogs, TestsRunAt96Dpi)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    // 10 pt at 96 DPI is 10 × 96 / 72 = 13.33 pixels, which Qt reports as 13.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 13);  // 10 pt at 96 DPI
}

TEST(ui_dialogs, WhatsNewOpensWithTheNotesAndCloses)
{
    TFSpCoJeNov form;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Co je nového ?"));
    EXPECT_EQ(form.size(), QSize(861, 500));
    // The notes are read-only and begin with "Verze ".
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_TRUE(form.Memo1->toPlainText().startsWith(QStringLiteral("Verze ")));
    // Accept is queued with zero delay, so it runs inside exec and lets exec return.
    QTimer::singleShot(0, &form, &QDialog::accept);
    form.exec();
    EXPECT_FALSE(form.isVisible());
}

TEST(ui_dialogs, EnterInAnEditMovesToTheNextOneAndLettersAreTyped)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A TKEdit, a TKMaskEdit with the mask "999", an editable TKComboBox, and a plain QLineEdit as
    // the last stop.
    auto* first = new TKEdit;
    auto* second = new TKMaskEdit(QStringLiteral("999"));
    auto* combo = new TKComboBox;
    combo->setEditable(true);
    auto* last = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{first, second, combo, last}) layout->addWidget(w);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClicks(first, "ab");
    // The key event carries "ž" as its text with an unknown key code, which types a letter outside
    // ASCII.
    QTest::sendKeyEvent(QTest::Click, first, Qt::Key_unknown, QStringLiteral("ž"), Qt::NoModifier);
    EXPECT_EQ(first->text(), QString::fromUtf8("abž"));
    // Return is not kept by the edit; it moves the focus to the next widget.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    // The keypad Enter moves the focus on in the same way.
    QTest::keyClick(second, Qt::Key_Enter);
    // In an editable combo, the focus may sit on the combo or on its line edit.
    ASSERT_TRUE(QApplication::focusWidget() == combo || QApplication::focusWidget() == combo->lineEdit());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
}

TEST(ui_dialogs, DesignFontsResolveToDejaVuSansCondensedWithEveryCzechLetter)
{
    // installDesignFonts makes the three old family names resolve to DejaVu Sans Condensed.
    installDesignFonts();
    QString letters;
    // Walks the upper half of the 1250 code page, 0x80 to 0xFF, and keeps each byte that converts
    // to a letter above 0x7F. More than 40 such letters are expected.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t cp = text::cp1250ToUnicode(static_cast<unsigned char>(byte));
        if (QChar::isLetter(cp) && cp > 0x7F) letters += QString::fromUcs4(&cp, 1);
    }
    ASSERT_GT(letters.size(), 40);
    for (const char* family : {"Arial CE", "MS Sans Serif", "Small Fonts"}) {
        QFont font(QString::fromLatin1(family), 8);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Condensed")) << family;
        const QFontMetrics metrics(font);
        // Each letter gathered above must exist in the resolved font.
        for (const QChar c : letters) EXPECT_TRUE(metrics.inFontUcs4(c.unicode())) << family << " " << int(c.unicode());
    }
}

} // namespace
