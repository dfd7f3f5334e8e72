// The script dialog offscreen: opening by message 87, running in both modes, files, settings, closing, links,
// class properties and the editor's keys, options and status panels.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QMenuBar>
#include <QScrollBar>
#include <QMessageBox>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolBar>
#include <QUrl>

#include "modal_driver.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/qt_notifier.h"

#include "framework/reflect_builder.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/pump.h"
#include "script_dialog_fixture.h"
#include "scripting/editor/ScriptRun.h"
#include "scripting_gui/QELHighlighter.h"

using namespace lhp;
using lhp::test::cp;
using namespace lhp::literals;
using lhp::test::TempDir;

namespace lhp::test {

// A tool a script calls to see the run button and the lamp while the run is in progress.
class TLampProbe : public TResultTool {
    NBX_CLASS(TLampProbe, TResultTool, "script_dialog_test")
public:
    // Must point at the open dialog before any script makes a TLampProbe, as Execute reads through
    // it with no check.
    static inline TCommandLineDlg* dialog = nullptr;
    // Both fields are filled during the run and read after Run returns, when the button and the
    // lamp have been set back.
    static inline QString seenText;
    static inline QColor seenColor;
    void Execute() override
    {
        // The base tool does its own work first; the probe only adds the two snapshots taken while
        // the interpreter is still running.
        TResultTool::Execute();
        seenText = dialog->b_Run->text();
        seenColor = dialog->DiodeColor();
    }
};

} // namespace lhp::test

// The probe publishes no properties; the cast keeps the unused builder parameter from drawing a
// warning.
NBX_PROPERTIES(lhp::test::TLampProbe, p) { (void)p; }

namespace {

using Fixture = lhp::test::ScriptDialogFixture;

// Sends the pair of events a real drag brings, enter before drop, both delivered at once by
// sendEvent, so the target has handled the file when this returns.
void dropFile(QWidget* target, const QString& file)
{
    // The mime data lives on the stack; the events only borrow it, which holds because both are
    // delivered before the function ends.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Shortcuts reach only the active window.
void activate(QWidget* w)
{
    w->activateWindow();
    // An ASSERT in this helper ends only the helper; the calling test records the failure and goes
    // on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The editor tells caret moves when it updates its view.
void settle(TCommandLineDlg* d)
{
    // Pending events are handled first, then the forced repaint makes the editor report the caret,
    // so the status panels are current.
    QCoreApplication::processEvents();
    d->SyntaxEdit->viewport()->repaint();
}

} // namespace

// An empty subclass that gives these tests their own suite name over the shared fixture.
struct script_dialog : Fixture {};

TEST_F(script_dialog, Message87OpensOneDialogOnItsElement)
{
    (new TNebixMessage(msg::OpenScriptDialog, nullptr, nullptr, S))->Post();
    // Post only queues the message; the dialog exists once the pump has delivered it, so dialogs()
    // can find it among the top-level widgets.
    pump.processPending();
    auto list = dialogs();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->windowTitle(), "New QEL - Editor");
    // The element the message carries becomes the interpreter's active element.
    EXPECT_EQ(list[0]->Interpreter()->ActiveElement(), S);
    EXPECT_TRUE(list[0]->isVisible());
    // An ordinary window, which the boxes it raises and the windows it opens can stand above.
    EXPECT_FALSE(list[0]->windowFlags() & Qt::WindowStaysOnTopHint);
    // A fresh settings file: the top left, at the design size at least, wide enough for its menus and tool bars
    // whole (no chevron), inside the screen.
    EXPECT_EQ(list[0]->pos(), QPoint(0, 0));
    // 739 by 546 is the design size, checked as a floor because the window may grow to fit its
    // bars.
    EXPECT_GE(list[0]->width(), 739);
    EXPECT_GE(list[0]->height(), 546);
    // Each tool bar at least as wide as its size hint means none of its buttons is moved behind an
    // extension button.
    for (QToolBar* bar : list[0]->findChildren<QToolBar*>()) {
        EXPECT_GE(bar->width(), bar->sizeHint().width()) << bar->objectName().toStdString();
        EXPECT_TRUE(bar->isVisible());
    }
    EXPECT_GE(list[0]->menuBar()->width(), list[0]->menuBar()->sizeHint().width());
    EXPECT_TRUE(list[0]->screen()->availableGeometry().contains(list[0]->geometry()));
    // The editor's text in its design size (13 pixels high), not shrunk to the spin box's smallest width.
    EXPECT_GE(list[0]->UpDown1->value(), 7);
    // Ten M characters at 70 pixels or more means at least 7 pixels each, the same floor the spin
    // box value is held to above.
    EXPECT_GE(list[0]->SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 0UL, "MMMMMMMMMM"), 70);
    // Opening raises no message and asks no question.
    EXPECT_TRUE(notes.calls().empty());

    (new TNebixMessage(msg::OpenScriptDialog, nullptr, nullptr, nullptr))->Post();
    pump.processPending();
    list = dialogs();
    // A second message makes a second dialog instead of reusing the first.
    ASSERT_EQ(list.size(), 2u);
    for (TCommandLineDlg* d : list) {
        if (d->World() != S) {
            EXPECT_EQ(d->World(), world.get());
        }
    }
}

TEST_F(script_dialog, LineModeRunShowsResultsAndLamp)
{
    TCommandLineDlg* d = open(world.get());
    // Green lamp and the run caption mark an idle dialog.
    EXPECT_EQ(d->DiodeColor(), QColor(0, 255, 0));
    EXPECT_EQ(d->b_Run->text(), "Spustit QEL [F9]");
    setText(d, "WORLD.ObjectModel.ELEMENT.Name");
    activate(d);
    // F9 goes to the editor, so the run key must work while the editor has the focus.
    QTest::keyClick(d->SyntaxEdit, Qt::Key_F9);
    // One result per element, in the order SetUp added them to the object model.
    EXPECT_EQ(memo(d), (QStringList{"S", "N", "F", "B"}));

    // "Výčet": sorted, duplicates dropped.
    S->SetName("b");
    N->SetName("A");
    F->SetName("b");
    B->SetName("A");
    d->cb_Vycet->setChecked(true);
    // The button runs the same way as F9.
    d->b_Run->click();
    EXPECT_EQ(memo(d), (QStringList{"A", "b"}));

    // An empty editor empties the output pane and does nothing else.
    d->SyntaxEdit->clear();
    d->Run();
    EXPECT_TRUE(memo(d).isEmpty());
    EXPECT_TRUE(notes.calls().empty());

    // During the run: red lamp and "QEL běží...".
    if (!E_Class::FindElementClass("TLampProbe")) E_Class::RegisterElementClass(&test::TLampProbe::staticClassInfo());
    // Set before Run, as Execute reads it during the run.
    test::TLampProbe::dialog = d;
    d->cb_Vycet->setChecked(false);
    // Making the tool from the script calls its Execute inside the run, while the lamp and button
    // still show the running state.
    setText(d, "TLampProbe('x')");
    d->Run();
    EXPECT_EQ(test::TLampProbe::seenText, QString::fromUtf8("QEL běží..."));
    EXPECT_EQ(test::TLampProbe::seenColor, QColor(255, 0, 0));
    // After the run both are back to the idle caption and green.
    EXPECT_EQ(d->b_Run->text(), "Spustit QEL [F9]");
    EXPECT_EQ(d->DiodeColor(), QColor(0, 255, 0));
}

TEST_F(script_dialog, ProgramModeAndCloseRemovesProgram)
{
    TCommandLineDlg* d = open(world.get());
    // A program-mode script: it assigns 240 to N through the object model's path.
    setText(d, "PROGRAM p;\nBEGIN\n  WORLD.ObjectModel\\N.Value := 240;\nEND.");
    d->Run();
    // Four memo lines: each phase is announced, then its result is appended with an indent.
    EXPECT_EQ(memo(d), (QStringList{"Compiling...", "    [OK]...", "Running...", "    [OK]...Done"}));
    EXPECT_EQ(N->GetAsInteger(), 240);
    // The compiled program is kept in the object model under the name PROGRAM while the dialog is
    // open.
    EXPECT_NE(world->ObjectModel()->FindElementByName("PROGRAM"), nullptr);
    // Marks the text saved so that closing asks no question, which this test has not scripted an
    // answer for.
    d->SyntaxEdit->setModified(false);
    d->close();
    EXPECT_EQ(world->ObjectModel()->FindElementByName("PROGRAM"), nullptr);
}

// A compile error on the editor's third line says 3, and the narrow output pane shows the whole message.
TEST_F(script_dialog, ACompileErrorNamesTheEditorsLineAndReadsWhole)
{
    TCommandLineDlg* d = open(world.get());
    // Shown so that the output pane is laid out and its viewport has a real width to compare with.
    d->show();
    // The second line is empty, so the error falls on the third line, where BEGIN and END are
    // split by a tab.
    setText(d, "PROGRAM p;\n\nBEGIN\tEND.");
    d->Run();
    const QStringList lines = memo(d);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(qt::fromQString(lines[1]), std::string("    [Error]...") + std::string("Chyba v syntaxi 3 6"_cz));
    d->SyntaxEdit->setCursorPosition(2, 0);
    settle(d);
    EXPECT_TRUE(d->Panels[0]->text().startsWith(QStringLiteral("3 :")));
    QApplication::processEvents();
    // The message is wider than the pane, yet the next check finds no horizontal scroll range, so
    // the pane has wrapped it.
    EXPECT_LT(d->RMemo->viewport()->width(), d->RMemo->fontMetrics().horizontalAdvance(lines[1]));
    EXPECT_EQ(d->RMemo->horizontalScrollBar()->maximum(), 0) << "nothing of the message lies right of the pane";
    // A picture of the dialog is saved to the test output folder for looking at by hand.
    d->grab().save(QStringLiteral(LHP_GUI_TEST_OUTPUT_DIR "/script_dialog_compile_error.png"));
}

TEST_F(script_dialog, OpenDropAndFileTypes)
{
    // Czech text with CRLF line ends, converted to CP1250 so the file holds the program's bytes.
    const std::string czech = cp("; Příliš žluťoučký kůň\r\nWORLD.ObjectModel.ELEMENT.Name\r\n");
    // Three files: a listed extension, an unlisted one, and a script in a subfolder.
    const auto skript = dir.writeFile("skript.qel", czech);
    const auto dat = dir.writeFile("x.dat", "'dat'");
    const auto sub = dir.writeFile("data/sub.qel", "'sub'");
    TCommandLineDlg* d = open(world.get());

    // The scripted chooser answers the next file dialog with this path.
    chooser.files = {native(skript)};
    d->FileOpenAction->trigger();
    // The bytes come back unchanged, CRLF included, and loading leaves the text unmodified.
    EXPECT_EQ(editorBytes(d), czech);
    // Opening through the dialog titles the window with "QEL: " and the full path; a drop, further
    // down, uses the bare file name and " - Editor".
    EXPECT_EQ(d->windowTitle(), "QEL: " + native(skript));
    EXPECT_FALSE(d->SyntaxEdit->isModified());
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].title, QString::fromUtf8("Oteření scriptu NEBIXu"));
    // The open dialog starts in the program folder that SetUp set to the temporary folder.
    EXPECT_EQ(chooser.requests[0].folder, native(dir.path()));

    // An unlisted extension is refused on a drop; Open takes it.
    dropFile(d, native(dat));
    // The refusal comes as one notifier message and the editor keeps its text.
    EXPECT_EQ(notes.messages(), (std::vector<std::string>{cp("Neznámý typ souboru!")}));
    EXPECT_EQ(editorBytes(d), czech);
    chooser.files = {native(dat)};
    d->FileOpen();
    EXPECT_EQ(editorBytes(d), "'dat'");

    // A drop on the editor opens the first file.
    dropFile(d->SyntaxEdit->viewport(), native(sub));
    EXPECT_EQ(d->windowTitle(), "sub.qel - Editor");
    EXPECT_EQ(editorBytes(d), "'sub'");

    // A dropped folder is no script.
    notes.clear();
    // The data folder exists because sub.qel was written into it.
    dropFile(d, native(dir.path() / "data"));
    EXPECT_EQ(notes.messages(), (std::vector<std::string>{cp("Neznámý typ souboru!")}));
    EXPECT_EQ(d->windowTitle(), "sub.qel - Editor");
}

TEST_F(script_dialog, ModifiedTextIsNeverLostSilently)
{
    const auto sub = dir.writeFile("sub.qel", "'sub'");
    TCommandLineDlg* d = open(world.get());
    setText(d, "'mine'");
    // The question is asked only for modified text, so the test makes sure the text counts as
    // changed.
    ASSERT_TRUE(d->SyntaxEdit->isModified());

    // Yes, then a cancelled save: everything stays, for a drop, New and Open alike.
    for (int step = 0; step < 3; ++step) {
        // Yes to the save question, then an empty name from the chooser, which is a cancelled save
        // dialog.
        notes.scriptAnswer(Answer::Yes);
        chooser.files = {QString()};
        if (step == 0) dropFile(d, native(sub));
        if (step == 1) d->FileNewAction->trigger();
        if (step == 2) d->FileOpenAction->trigger();
        EXPECT_EQ(editorBytes(d), "'mine'") << step;
        EXPECT_TRUE(d->SyntaxEdit->isModified()) << step;
        EXPECT_EQ(d->windowTitle(), "New QEL - Editor") << step;
    }
    // The first notifier call is the save question itself.
    EXPECT_EQ(notes.calls().front().text, cp("Text scriptu byl modifikován ... chcete jej uložit do souboru ?"));

    // No goes on.
    notes.scriptAnswer(Answer::No);
    dropFile(d, native(sub));
    EXPECT_EQ(editorBytes(d), "'sub'");
    EXPECT_FALSE(d->SyntaxEdit->isModified());
}

TEST_F(script_dialog, UnreadableFilesChangeNothing)
{
    // The length is given because the literal holds a NUL; built from a plain char pointer the
    // string would end after "a".
    const std::string binary("a\0b", 3);
    const auto nul = dir.writeFile("nul.qel", binary);
    const auto high = dir.writeFile("high.qel", std::string("\x81\x83\x88\x90\x98\xff\r\n", 8));
    TCommandLineDlg* d = open(world.get());
    setText(d, "'mine'");
    // An unreadable file and a missing one fail the same way.
    for (const QString& file : {native(nul), native(dir.path() / "missing.qel")}) {
        notes.clear();
        // No is scripted for the question about the changed text, so the open gets as far as
        // reading the file.
        notes.scriptAnswer(Answer::No);
        d->OpenFile(file);
        ASSERT_EQ(notes.messages().size(), 1u);
        // The message shows the path in the program's form, converted from the native form.
        EXPECT_EQ(notes.messages()[0], "Soubor " + paths::fromNative(file.toStdString()) + cp(" nelze otevřít"));
        EXPECT_EQ(editorBytes(d), "'mine'");
        EXPECT_TRUE(d->SyntaxEdit->isModified());
        EXPECT_EQ(d->windowTitle(), "New QEL - Editor");
    }
    // Every other byte shows and saves back unchanged.
    notes.scriptAnswer(Answer::No);
    // No throws away 'mine' so the file can load.
    ASSERT_TRUE(d->OpenFile(native(high)));
    const auto copy = dir.path() / "copy.qel";
    d->SyntaxEdit->setModified(true);
    chooser.files = {native(copy)};
    ASSERT_TRUE(d->FileSave());
    // The saved copy matches the source byte for byte.
    EXPECT_EQ(TempDir::readFile(copy), TempDir::readFile(high));
}

// One unbroken megabyte line: whole in both panes, each scrolling over all of it, and saved byte for byte; taken as
// a class or file name, its message shows the name cut; the output pane still breaks the next messages between words.
TEST_F(script_dialog, AMegabyteLineLoadsRunsAndSavesWhole)
{
    // 1 << 20 is 1048576 bytes between the quotes, 1048578 bytes in the line.
    const std::string line = "'" + std::string(1 << 20, '\xE8') + "'";
    const auto big = dir.writeFile("big.qel", line);
    TCommandLineDlg* d = open(world.get());
    ASSERT_TRUE(d->OpenFile(native(big)));
    EXPECT_EQ(editorBytes(d), line);

    // Selecting everything makes the class and link keys take the whole line as the name.
    d->SyntaxEdit->selectAll();
    activate(d);
    // Ctrl+Alt+T asks for the class properties of the selection, Ctrl+Alt+L opens it as a file
    // link.
    QTest::keyClick(d->SyntaxEdit, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(d->SyntaxEdit, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    // A name in a message keeps its first 260 bytes and ends with an ellipsis.
    const auto cut = [](const std::string& name) { return name.substr(0, 260) + cp("…"); };
    // The file message expands the name with ExpandDataPath first and cuts the result.
    const std::vector<std::string> messages {cp("Třída ") + cut(line) + cp(" neexistuje"),
                                             "Soubor " + cut(U_string::ExpandDataPath(line)) + cp(" neexistuje")};
    EXPECT_TRUE(notes.messages() == messages) << notes.messages().size() << " messages, the first of "
                                              << (notes.messages().empty() ? 0 : notes.messages()[0].size()) << " bytes";
    // The missing link opened no second dialog.
    EXPECT_EQ(dialogs().size(), 1u);

    d->Run();
    // The result is the quoted string without its quotes, the 1048576 bytes from offset 1.
    EXPECT_EQ(d->RMemo->toPlainText(), qt::toQString(line.substr(1, 1 << 20)));
    settle(d);
    // The editor's scroll range goes beyond 1048576 pixels, so it reaches the line's end.
    EXPECT_GT(d->SyntaxEdit->horizontalScrollBar()->maximum(), 1 << 20) << "the editor's bar ends short of the line";
    // The output pane wraps the line: no horizontal range and many rows to scroll.
    EXPECT_EQ(d->RMemo->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(d->RMemo->verticalScrollBar()->maximum(), 1000) << "the output is not broken into rows";
    d->grab().save(QStringLiteral(LHP_GUI_TEST_OUTPUT_DIR "/script_dialog_megabyte_line.png"));

    const auto copy = dir.path() / "big2.qel";
    d->SyntaxEdit->setModified(true);
    chooser.files = {native(copy)};
    ASSERT_TRUE(d->FileSave());
    EXPECT_EQ(TempDir::readFile(copy), line);

    // A sentence with spaces, long enough to need more than one row in the output pane.
    setText(d, "'Text psk se v okně výstupu láme mezi slovy, aby se dal přečíst celý'");
    d->Run();
    // The message just run is the last block of the output document.
    const QTextBlock message = d->RMemo->document()->lastBlock();
    const QTextLayout* rows = message.layout();
    ASSERT_GT(rows->lineCount(), 1);
    // Every row but the last ends with a space, so rows break only between words.
    for (int i = 0; i + 1 < rows->lineCount(); ++i) {
        const QTextLine row = rows->lineAt(i);
        EXPECT_EQ(message.text().at(row.textStart() + row.textLength() - 1), QLatin1Char(' ')) << "row " << i;
    }
}

TEST_F(script_dialog, TextOutsideCp1250IsNeitherSavedNorRun)
{
    const auto target = dir.writeFile("keep.qel", "old");
    TCommandLineDlg* d = open(world.get());
    setText(d, "'a'\n'\xCE\xB1'");  // alpha on line 2
    chooser.files = {native(target)};
    // The save fails, and the target file keeps "old".
    EXPECT_FALSE(d->FileSave());
    d->Run();
    const std::string refused = cp("Text scriptu obsahuje znaky mimo kódovou stránku 1250 (řádek 2)");
    EXPECT_EQ(notes.messages(), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(TempDir::readFile(target), "old");
    // The refused run writes nothing to the output pane.
    EXPECT_TRUE(memo(d).isEmpty());
    chooser.files.clear();
}

TEST_F(script_dialog, SaveWritesCp1250AndKeepsTenHistoryNames)
{
    TCommandLineDlg* d = open(world.get());
    setText(d, "; Žluťoučký\r\n'x'");
    // Eleven saves, s0 to s10; the history holds ten, so s0 drops out and s1 becomes the oldest.
    for (int i = 0; i < 11; ++i) {
        d->SyntaxEdit->setModified(true);
        chooser.files = {native(dir.path() / ("s" + std::to_string(i) + ".qel"))};
        ASSERT_TRUE(d->FileSave()) << i;
    }
    // The file keeps the CRLF and is written in CP1250.
    EXPECT_EQ(TempDir::readFile(dir.path() / "s0.qel"), cp("; Žluťoučký\r\n'x'"));
    EXPECT_EQ(d->windowTitle(), "QEL: " + native(dir.path() / "s10.qel"));
    EXPECT_FALSE(d->SyntaxEdit->isModified());
    ASSERT_EQ(d->History().size(), 10u);
    EXPECT_EQ(d->History().front(), paths::fromNative(dir.path() / "s1.qel"));
    EXPECT_EQ(chooser.requests.back().title, QString::fromUtf8("Uložení scriptu NEBIXu do souboru"));
    // The save dialog gets the ten history names too.
    EXPECT_EQ(chooser.requests.back().history.size(), 10);

    // Position and size are changed before closing so that the close writes them to the settings
    // file.
    d->move(31, 32);
    d->resize(741, 500);
    d->close();
    const IniFile ini(iniName());
    EXPECT_EQ(ini.readString("QELForm", "Left", ""), "31");
    EXPECT_EQ(ini.readString("QELFForm", "Top", ""), "32");
    // History names go under the keys 0 to 9, oldest first: s1 at 0, s10 at 9, and no key 10.
    EXPECT_EQ(ini.readString("QELFForm", "0", ""), paths::fromNative(dir.path() / "s1.qel"));
    EXPECT_EQ(ini.readString("QELFForm", "9", ""), paths::fromNative(dir.path() / "s10.qel"));
    EXPECT_FALSE(ini.valueExists("QELFForm", "10"));

    // A new dialog reads the saved position, size and history back.
    TCommandLineDlg* again = open(world.get());
    EXPECT_EQ(again->pos(), QPoint(31, 32));
    EXPECT_EQ(again->size(), QSize(741, 500));
    EXPECT_EQ(again->History().size(), 10u);
    chooser.files = {QString()};
    again->FileOpen();
    EXPECT_EQ(chooser.requests.back().folder, native(dir.path()));
}

TEST_F(script_dialog, FailedWriteKeepsTextAndHistory)
{
    TCommandLineDlg* d = open(world.get());
    setText(d, "'x'");
    // The folders do not exist, so writing fails.
    chooser.files = {native(dir.path() / "no" / "such" / "folder.qel")};
    EXPECT_FALSE(d->FileSave());
    // The failure is reported once; the text stays modified and nothing enters the history.
    EXPECT_EQ(notes.messages().size(), 1u);
    EXPECT_TRUE(d->SyntaxEdit->isModified());
    EXPECT_TRUE(d->History().empty());
}

TEST_F(script_dialog, CloseAsksAndACancelledSaveKeepsTheWindow)
{
    // The count of live dialogs before this test opens one, as a baseline.
    const int live = TCommandLineDlg::liveCount();
    TCommandLineDlg* d = open(world.get());
    setText(d, "'x'");
    notes.scriptAnswer(Answer::Yes);
    chooser.files = {QString()};
    // A cancelled save dialog stops the close: close returns false and the dialog stays alive and
    // visible.
    EXPECT_FALSE(d->close());
    EXPECT_EQ(TCommandLineDlg::liveCount(), live + 1);
    EXPECT_TRUE(d->isVisible());

    notes.scriptAnswer(Answer::No);
    // The guard turns null when the dialog is deleted.
    QPointer<TCommandLineDlg> guard(d);
    EXPECT_TRUE(d->close());
    // Deletion is deferred; this delivers the pending deferred-delete events so the dialog is gone
    // now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(TCommandLineDlg::liveCount(), live);
    // Closing wrote the dialog's settings section.
    EXPECT_TRUE(IniFile(iniName()).sectionExists("QELFForm"));
}

// The boxes the editor raises open above it and take the input, though the program's boxes belong to its main
// window: an unknown file's message and the question on closing a changed text.
TEST_F(script_dialog, ItsBoxesOpenAboveItAndTakeTheInput)
{
    // The notifier's boxes belong to this main window, and the scoped object puts that notifier in
    // place for this test.
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("main"));
    mainWindow.show();
    qt::QtNotifier boxes(&mainWindow);
    ScopedNotifier scoped(boxes);
    TCommandLineDlg* d = open(world.get());
    activate(d);

    struct Seen {
        QWidget* parent = nullptr;
        QWidget* active = nullptr;
        QWidget* box = nullptr;
        bool shown = false;
    };
    auto watch = [](Seen& seen) {
        // Runs while the box is up; it records the box's parent and the active window, then closes
        // the box.
        test::whenModal<QMessageBox>([&seen](QMessageBox* box) {
            // The box takes the input as the window system activates it.
            (void)QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000);
            seen = {box->parentWidget(), QApplication::activeWindow(), box, true};
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    Seen message;
    watch(message);
    // An unknown extension raises the message box.
    d->OpenFile(QStringLiteral("script.bin"));
    ASSERT_TRUE(message.shown);
    // The box is parented to the dialog, not the main window, so it opens above the dialog.
    EXPECT_EQ(message.parent, d);
    EXPECT_EQ(message.active, message.box);

    // The question on closing a changed text (Escape answers "Ne": the window closes).
    setText(d, "'x'");
    activate(d);
    Seen question;
    watch(question);
    QPointer<TCommandLineDlg> guard(d);
    // Escape answers No, so the close goes ahead.
    EXPECT_TRUE(d->close());
    ASSERT_TRUE(question.shown);
    EXPECT_EQ(question.parent, d);
    EXPECT_EQ(question.active, question.box);
}

TEST_F(script_dialog, AnUnwritableSettingsFileIsReportedOnceAndTheCloseGoesOn)
{
    // A folder in the settings file's place: reading gives the defaults, writing fails.
    std::filesystem::create_directories(paths::toNative(iniName()));
    const int live = TCommandLineDlg::liveCount();
    TCommandLineDlg* d = open(world.get());
    // With the settings unreadable the dialog falls back to its design size.
    EXPECT_GE(d->width(), 739);
    EXPECT_GE(d->height(), 546);
    EXPECT_TRUE(d->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TCommandLineDlg::liveCount(), live);
    // Closing tries to write the settings, fails, and reports it in exactly one message.
    EXPECT_EQ(notes.messages().size(), 1u);
}

TEST_F(script_dialog, LinkOpensASecondDialogOrSaysTheFileIsMissing)
{
    // Written into the program folder, where the link opens it from.
    dir.writeFile("sub.qel", "'linked'");
    TCommandLineDlg* d = open(S);
    setText(d, "sub.qel");
    d->SyntaxEdit->selectAll();
    activate(d);
    QTest::keyClick(d->SyntaxEdit, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    auto list = dialogs();
    ASSERT_EQ(list.size(), 2u);
    // The order of top-level widgets is not fixed, so the other dialog is the linked one.
    TCommandLineDlg* linked = list[0] == d ? list[1] : list[0];
    EXPECT_EQ(linked->windowTitle(), "sub.qel - Editor");
    EXPECT_EQ(editorBytes(linked), "'linked'");
    // The linked dialog works on the world, although the first dialog was opened on S.
    EXPECT_EQ(linked->World(), world.get());

    setText(d, "nic.qel");
    d->SyntaxEdit->selectAll();
    d->LinkOpen();
    EXPECT_EQ(notes.messages(),
              (std::vector<std::string>{"Soubor " + U_string::ExpandDataPath("nic.qel") + cp(" neexistuje")}));
}

TEST_F(script_dialog, ClassPropertiesListTheRegisteredEntry)
{
    // The class is added to the world's class list so the properties key can find it by name.
    world->ObjectClasses()->AddClass(&TIntegerElement::staticClassInfo());
    TCommandLineDlg* d = open(world.get());
    setText(d, "TIntegerElement");
    d->SyntaxEdit->selectAll();
    activate(d);
    QTest::keyClick(d->SyntaxEdit, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    const QStringList lines = memo(d);
    ASSERT_FALSE(lines.isEmpty());
    // The heading line starts with three spaces.
    EXPECT_EQ(lines.front(), "   Class ... TIntegerElement");
    EXPECT_TRUE(lines.contains("Value : tkInteger"));
    // The name property's kind may read either way; both are accepted.
    EXPECT_TRUE(lines.contains("Name : tkLString") || lines.contains("Name : tkString")) << lines.join('|').toStdString();

    setText(d, "Nic");
    d->SyntaxEdit->selectAll();
    d->ClassOpen();
    // An unknown class leaves the output pane empty and raises one message.
    EXPECT_TRUE(memo(d).isEmpty());
    EXPECT_EQ(notes.messages(), (std::vector<std::string>{cp("Třída Nic neexistuje")}));
}

TEST_F(script_dialog, OptionsMenuWritesEditorOptions)
{
    TCommandLineDlg* d = open(world.get());
    // Each option has a menu action named after it, checked as the initial options say.
    for (const EditorOptionItem& item : editorOptionItems()) {
        auto* a = d->findChild<QAction*>(item.name);
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->isChecked(), EditorOptions::Initial().has(item.option)) << item.name;
    }
    // Line numbers on give the first margin 50 pixels; turning them off sets it to 0.
    EXPECT_EQ(d->SyntaxEdit->marginWidth(0), 50);
    d->findChild<QAction*>("NumberItem")->trigger();
    EXPECT_EQ(d->SyntaxEdit->marginWidth(0), 0);
    EXPECT_FALSE(d->Options().has(EditorOption::LineNumbers));

    // The third panel shows the insert or overwrite mode.
    EXPECT_EQ(d->Panels[2]->text(), "Insert");
    d->findChild<QAction*>("InsertItem")->trigger();
    EXPECT_TRUE(d->SyntaxEdit->overwriteMode());
    EXPECT_EQ(d->Panels[2]->text(), "Overwrite");

    // Highlighting on means a lexer is set; turning it off removes it.
    EXPECT_NE(d->SyntaxEdit->lexer(), nullptr);
    d->findChild<QAction*>("HighlightItem")->trigger();
    EXPECT_EQ(d->SyntaxEdit->lexer(), nullptr);
}

TEST_F(script_dialog, EditorKeys)
{
    TCommandLineDlg* d = open(world.get());
    QsciScintilla* e = d->SyntaxEdit;
    e->setText("a\nb\nc\nd");
    activate(d);
    e->setFocus();

    // Ctrl+Y deletes the line.
    e->setCursorPosition(1, 0);
    QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "a\nc\nd");

    // Bookmark 3 on line 2, then back to it from line 0.
    e->setCursorPosition(2, 0);
    QTest::keyClick(e, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    e->setCursorPosition(0, 0);
    QTest::keyClick(e, Qt::Key_3, Qt::ControlModifier);
    // Both start at -1 so an unset value fails the check.
    int line = -1, index = -1;
    e->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);

    // Indent and unindent a selected block.
    e->setText("x\ny\nz");
    e->setSelection(0, 0, 1, 1);
    QTest::keyClick(e, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(e->text(0).startsWith(' ') || e->text(0).startsWith('\t'));
    EXPECT_TRUE(e->text(1).startsWith(' ') || e->text(1).startsWith('\t'));
    EXPECT_EQ(e->text(2), "z");
    // The dialog names the last undo step.
    EXPECT_EQ(d->UndoKind(), "text indentation");
    QTest::keyClick(e, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e->text(), "x\ny\nz");

    // Undo by Alt+Backspace, redo by Ctrl+Shift+Z; the tooltips name the step.
    e->setText("");
    // Empties the undo history so the typing is the only step to undo.
    e->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    QTest::keyClicks(e, "abc");
    EXPECT_EQ(d->EditUndoAction->toolTip(), "Undo text insertion");
    // The second panel marks the text changed.
    EXPECT_EQ(d->Panels[1]->text(), "Modified");
    QTest::keyClick(e, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(e->text(), "");
    EXPECT_EQ(d->EditRedoAction->toolTip(), "Redo text insertion");
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e->text(), "abc");
}

TEST_F(script_dialog, StatusPanelsAndCharacterWidth)
{
    TCommandLineDlg* d = open(world.get());
    // The position panel counts from 1.
    EXPECT_EQ(d->Panels[0]->text(), "1 : 1");
    EXPECT_EQ(d->Panels[2]->text(), "Insert");
    d->SyntaxEdit->setText(QString::fromUtf8("a\nb\nžluťoučký"));
    d->SyntaxEdit->setCursorPosition(2, 4);
    settle(d);
    EXPECT_EQ(d->Panels[0]->text(), "3 : 5") << "columns count characters, not bytes";

    // Character widths run from 4 to 32 pixels.
    EXPECT_EQ(d->UpDown1->minimum(), 4);
    EXPECT_EQ(d->UpDown1->maximum(), 32);
    EXPECT_TRUE(d->findChild<QLineEdit*>("Edit2")->isReadOnly());
    // A middle, a small and a large width.
    for (int chosen : {12, 5, 20}) {
        d->UpDown1->setValue(chosen);
        // Both styles are measured, so each style's font follows the chosen width.
        for (int style : {TQELHighlighter::IdentifierStyle, TQELHighlighter::KeyStyle}) {
            const long width = d->SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                            static_cast<unsigned long>(style), "MMMMMMMMMM");
            // The editor draws whole pixel sizes: the advance can miss by under 0.6 pixel.
            EXPECT_NEAR(width, 10 * chosen, 6) << chosen << " style " << style;
        }
    }
    // A new font keeps the chosen width.
    QFont other("DejaVu Sans Mono");
    other.setPointSize(20);
    chooser.fonts = {other};
    // The last chosen width is 20, so ten M characters should measure about 200 pixels whatever
    // the new font's point size.
    d->FontAction->trigger();
    EXPECT_NEAR(d->SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, 2UL, "MMMMMMMMMM"), 200, 6);
}
