// The protocol window and the text viewer, offscreen, with the Qt pump and the scripted notifier.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

#include "framework/E_Class.h"
#include "framework/Interpreters.h"
#include "framework/MainTool.h"
#include "framework/Services.h"
#include "framework/TextDevices.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "framework_gui/ProgressForms.h"
#include "framework_gui/StdtxtForm.h"
#include "framework_gui/rtf.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/qt_pump.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/manual_clock.h"
#include "testsupport/temp_dir.h"
#include "framework_testsupport/main_tool_fixture.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

struct protocol_window : QtMainToolFixture {
    TempDir dir;

    void SetUp() override
    {
        // Files and settings written during the test go into the temporary folder.
        paths::setProgramDir(dir.path());
        QtMainToolFixture::SetUp();
    }
    void TearDown() override
    {
        // Modified and Busy are cleared before each text window closes: a busy window refuses to
        // close and a modified one asks whether to save, as the tests below show.
        pump.processPending();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TStdtxtForm*>(w)) {
                f->Modified = false;
                f->Busy = false;
                f->close();
            }
        pump.processPending();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        endWorld();
        paths::resetSettings();
    }
    // Null if the device's viewer is not a text window.
    TStdtxtForm* form(TMemoFormDevice* device) { return dynamic_cast<TStdtxtForm*>(device->Viewer()); }
    // Posts protocol text to the main tool and pumps once; the first such message makes the main
    // tool create its protocol device and window.
    void post(const std::string& text)
    {
        (new TNebixTextMessage(msg::ProtocolText, nullptr, nullptr, text))->Post();
        pump.processPending();
    }
};

TEST_F(protocol_window, LinesAreAssembledAndEndWithABlankLine)
{
    auto* device = new TMemoFormDevice();
    TStdtxtForm* f = form(device);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(device->GetCaption(), "StdtxtForm");
    EXPECT_EQ(device->GetWidth(), 508);
    // Write continues the pending line and WriteLine ends it, so "second" and "third" join; a
    // blank line " " always follows the text.
    device->WriteLine("first");
    device->Write("second");
    device->WriteLine("third");
    EXPECT_EQ(f->lines(), (std::vector<std::string> {"first", "secondthird", " "}));
    EXPECT_TRUE(f->Modified);

    // The same colour changes nothing; another one colours the line being assembled.
    device->Write("red");
    // Colour 0 is the current one and changes nothing; 0x0000FF shows as QColor(255, 0, 0), and
    // only the pending "red" line takes it.
    device->SetTextColor(0);
    device->SetTextColor(0x0000FF);
    EXPECT_EQ(f->TextColor, 0x0000FF);
    const QTextBlock last = f->RichEdit->document()->lastBlock();
    EXPECT_EQ(last.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    const QTextBlock first = f->RichEdit->document()->firstBlock();
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), QColor(0, 0, 0));
    // Destroying the device leaves the window open but clears its Device pointer.
    destroy(device);
    EXPECT_EQ(f->Device.get(), nullptr);
}

TEST_F(protocol_window, ClosingIsRefusedWhileBusyAndFreesTheDevice)
{
    post("one");
    TMemoFormDevice* device = tool->GetProtocol();
    ASSERT_NE(device, nullptr);
    const ObjectHandle first = device->Handle();
    TStdtxtForm* f = form(device);
    // Between BeginDraw and EndDraw the window is busy and refuses to close.
    device->BeginDraw();
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    device->EndDraw();

    // The window is modified, so closing asks the notifier whether to save, and the scripted No
    // lets it close without saving.
    notes.scriptAnswer(Answer::No);  // do not save
    EXPECT_TRUE(f->close());
    pump.processPending();
    // After one pump round the main tool has dropped its protocol.
    EXPECT_EQ(tool->GetProtocol(), nullptr);
    ASSERT_EQ(notes.calls().size(), 1u);
    EXPECT_EQ(notes.calls()[0].text, std::string("Obsah souboru byl změněn ... uložit?"_cz));

    post("two");
    ASSERT_NE(tool->GetProtocol(), nullptr);
    EXPECT_NE(tool->GetProtocol()->Handle(), first);  // the memory may be reused, the handle never
    EXPECT_EQ(tool->GetProtocol()->GetCaption(), "Protokol");  // the main tool names its window
    EXPECT_EQ(form(tool->GetProtocol())->lines(), (std::vector<std::string> {"two", " "}));
}

// The save question of a close stands over the window it is about: the window is still shown while it is asked.
TEST_F(protocol_window, TheCloseAsksItsQuestionWhileTheWindowIsShown)
{
    // Records, before answering, whether the window was still visible at the moment of the
    // question.
    struct Watching : RecorderNotifier {
        std::function<void()> asked;
        Answer ask(std::string_view text, Buttons buttons) override
        {
            asked();
            return RecorderNotifier::ask(text, buttons);
        }
    };
    post("one");
    TStdtxtForm* f = form(tool->GetProtocol());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    bool shownWhenAsked = false;
    Watching watching;
    watching.asked = [&] { shownWhenAsked = f->isVisible(); };
    watching.scriptAnswer(Answer::No);
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(shownWhenAsked);
    EXPECT_EQ(watching.calls().size(), 1u);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(protocol_window, SaveAsTextAndRtfAndLoadBack)
{
    auto* device = new TMemoFormDevice();
    TStdtxtForm* f = form(device);
    device->WriteLine("Žluťoučký kůň"_cz.data());
    device->SetTextColor(0x00FF00);
    device->WriteLine("green {x}\\");
    device->Write("pend");
    const std::string txt = paths::fromNative(dir.path() / "p.txt");
    // The .txt ending writes plain text: lines joined by CR LF, the pending line included without
    // a line end, and Modified cleared.
    f->saveToFile(txt);
    EXPECT_FALSE(f->Modified);
    EXPECT_EQ(TempDir::readFile(dir.path() / "p.txt"),
              std::string("Žluťoučký kůň"_cz) + "\r\ngreen {x}\\\r\npend");
    // Saving does not end the pending line, so "pend" and "ing" join.
    device->Write("ing");  // the pending line goes on after a save
    EXPECT_EQ(f->lines().back(), "pending");

    // The .rtf ending writes rich text; the braces and backslash in the green line test escaping,
    // and loading it back must give the same lines and the green colour.
    const std::string rtfFile = paths::fromNative(dir.path() / "p.rtf");
    f->saveToFile(rtfFile);
    const auto before = f->lines();
    f->clear();
    f->loadFromFile(rtfFile);
    EXPECT_EQ(f->lines(), before);
    const QTextBlock second = f->RichEdit->document()->firstBlock().next();
    EXPECT_EQ(second.begin().fragment().charFormat().foreground().color(), QColor(0, 255, 0));
    EXPECT_FALSE(f->Modified);
    destroy(device);
}

TEST_F(protocol_window, FindWalksForwardAndReportsNoMatch)
{
    auto* device = new TMemoFormDevice();
    TStdtxtForm* f = form(device);
    device->WriteLine("abc Xyz");
    device->WriteLine("xyZ end");
    f->RichEdit->moveCursor(QTextCursor::Start);
    // The search ignores case: "xyz" finds "Xyz" at 4 and then "xyZ" at 8, past the 7 characters
    // of the first line and its break.
    EXPECT_TRUE(f->findNext("xyz"));
    EXPECT_EQ(f->RichEdit->textCursor().selectionStart(), 4);
    EXPECT_EQ(f->statusText(), "0/7 - 4/17");
    EXPECT_TRUE(f->findNext("xyz"));
    EXPECT_EQ(f->RichEdit->textCursor().selectionStart(), 8);
    // A third search finds nothing more and reports "Text xyz Nenalezen !" through the notifier; a
    // text never present reports the same way.
    EXPECT_FALSE(f->findNext("xyz"));
    EXPECT_EQ(notes.messages().back(), "Text xyz Nenalezen !");
    EXPECT_FALSE(f->findNext("qqq"));
    EXPECT_EQ(notes.messages().back(), "Text qqq Nenalezen !");

    // Through the find dialog.
    f->FindText->trigger();
    auto* edit = f->findChild<QLineEdit*>("findText");
    ASSERT_NE(edit, nullptr);
    f->RichEdit->moveCursor(QTextCursor::Start);
    QTest::keyClicks(edit, "end");
    QTest::mouseClick(f->findChild<QPushButton*>("findNext"), Qt::LeftButton);
    EXPECT_EQ(f->RichEdit->textCursor().selectedText(), "end");
    destroy(device);
}

TEST_F(protocol_window, CodePageButtons)
{
    auto* device = new TMemoFormDevice();
    TStdtxtForm* f = form(device);
    // ToolButton6 reveals the code page buttons.
    f->ToolButton6->click();
    EXPECT_TRUE(f->b_cp->isVisibleTo(f));
    // A CP852 text shown as Windows-1250, bytes 0x90 (É) included: it must survive the editor unchanged.
    f->loadFromFile(paths::fromNative(dir.writeFile("852.txt", "\xE6\xA1p \x90")));
    // The loaded bytes are kept as they are, not converted.
    EXPECT_EQ(f->lines(), std::vector<std::string> {"\xE6\xA1p \x90"});

    // b_cp guesses the code page of the text and shows its name in ed_cp.
    QTest::mouseClick(f->b_cp, Qt::LeftButton);
    EXPECT_EQ(f->ed_cp->text(), QString::fromUtf8("Latin 2"));
    QTextCursor c(f->RichEdit->document());
    c.setPosition(0);
    // Only the first three characters are selected, so b_Translate converts them and leaves the
    // rest unchanged.
    c.setPosition(3, QTextCursor::KeepAnchor);
    f->RichEdit->setTextCursor(c);
    QTest::mouseClick(f->b_Translate, Qt::LeftButton);
    EXPECT_EQ(f->lines(), std::vector<std::string> {"\x8A\xEDp \x90"});  // Šíp

    const std::pair<std::string, const char*> answers[] = {
        {"abc", "IBM"}, {"\xA0", "několik"}, {"\x8A", "Windows"}, {"\x87", "Kameníci"}};
    // Each sample becomes the whole text alone before b_cp guesses again, so no earlier text
    // affects the guess.
    for (const auto& [text, expected] : answers) {
        f->clear();
        f->addText(text);
        QTest::mouseClick(f->b_cp, Qt::LeftButton);
        EXPECT_EQ(f->ed_cp->text(), QString::fromUtf8(expected));
    }
    destroy(device);
}

TEST(rtf, ReaderTakesPlainRunsAndSkipsDestinations)
{
    // The font and colour tables and the \* group are skipped, an unknown control word is dropped,
    // \'e8 gives the byte E8, \par ends a line, and \{ \} give literal braces.
    const auto lines = rtf::read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                                 "{\\*\\generator x;}\\pard\\unknown12 a\\cf1 b\\'e8\\par c\\{\\}}");
    ASSERT_EQ(lines.size(), 2u);
    // \cf1 picks colour table entry 1, since entry 0 is empty, giving 0xFF0000; the colour stays
    // in force into the next line.
    EXPECT_EQ(lines[0], (rtf::Line {{"a", 0}, {"b\xE8", 0xFF0000}}));
    EXPECT_EQ(lines[1], (rtf::Line {{"c{}", 0xFF0000}}));
}

// Draws nothing; moves the clock on so that every element it draws brings the interpreter's tick.
class TSlowInterpret : public TInterpret {
    NBX_CLASS(TSlowInterpret, TInterpret, "Tests")
public:
    ManualClock* clock = nullptr;
    std::vector<std::string>* drawn = nullptr;
    std::function<void()> onFirst;
    // Records the input's name, calls onFirst only on the first element drawn, then moves the
    // clock on 250 ms.
    void Execute() override
    {
        drawn->push_back(GetInput()->GetName());
        if (drawn->size() == 1 && onFirst) onFirst();
        clock->advanceMillis(250);
    }
};
NBX_PROPERTIES(TSlowInterpret, p) {}

// The same fixture, with its teardown, under another name.
struct rendering_interrupt : protocol_window {};

TEST_F(rendering_interrupt, PrerusitInTheProtocolWindowStopsTheRunningInterpret)
{
    ManualClock clock;
    std::vector<std::string> drawn;
    auto* device = new TMemoFormDevice();
    TStdtxtForm* f = form(device);
    ASSERT_NE(f, nullptr);
    auto* universal = as<TUniversalInterpret>(TUniversalInterpret::staticClassInfo().create());
    universal->SetDevice(device);  // the window's device is owned by the running interpret
    auto* tree = new TOwnerEntity();
    // Five elements, so the run would draw ten if nothing stopped it.
    for (int i = 0; i < 5; ++i) {
        auto* e = new TOwnerElement();
        e->SetName("prvek" + std::to_string(i));
        tree->NextElement(e);
    }
    universal->SetInput(tree);
    auto* script = new TInterpretScript();
    universal->SetScript(script);
    // Both passes draw TOwnerElement with their own TSlowInterpret.
    script->SetPassesCount(2);
    for (int pass = 0; pass < 2; ++pass) {
        script->SetPass(pass);
        script->SetNewClassName("TOwnerElement");
        auto* slow = new TSlowInterpret();
        slow->clock = &clock;
        slow->drawn = &drawn;
        script->SetActualInterpret(slow);
        // Only the first pass presses the button; the press and release are posted, not sent, so
        // they wait until the run delivers events.
        if (pass == 0)
            slow->onFirst = [&] {
                // The user presses the button while the run goes on: the press waits in the event queue as input.
                QWidget* button = f->ToolBar1->widgetForAction(f->Abort);
                ASSERT_NE(button, nullptr);
                const QPointF centre = QRectF(button->rect()).center();
                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                    QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre),
                                                                        Qt::LeftButton,
                                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                         : Qt::NoButton,
                                                                        Qt::NoModifier));
            };
    }
    // After prvek0 the clock has moved 250 ms, the tick delivers the queued press on Abort, and
    // the run stops without drawing any more elements in either pass.
    universal->Execute();
    EXPECT_EQ(drawn, std::vector<std::string>{"prvek0"});  // stopped at the first tick, second pass included
    // After the stop neither the busy nor the break flag is left set.
    EXPECT_FALSE(universal->GetBusy());
    EXPECT_FALSE(universal->GetBreakWork());
    const std::vector<std::string> lines = f->lines();
    ASSERT_GE(lines.size(), 2u);
    // The window gets an interruption line followed by a line of two spaces.
    EXPECT_EQ(lines[lines.size() - 2], "***** Přerušeno uživatelem !!!!!! *****"_cz);
    EXPECT_EQ(lines.back(), "  ");
    universal->SetDevice(nullptr);
    destroy(universal);
    destroy(tree);
}

} // namespace
} // namespace lhp::test
