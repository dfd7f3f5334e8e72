/*
 * A script window: a QScintilla editor for QEL text beside an output pane, with menus, tool bars,
 * a run lamp and status panels, whose lines run through the window's own TCommandLine interpreter.
 * The constructor builds the editor, then the actions, menus, tool bars and status bar in that
 * order, since each later step uses widgets or actions made by the earlier ones. It then loads the
 * stored settings and starts an empty document. Files are read and written as code page 1250 bytes
 * and converted to and from the editor's Unicode text. Undo and redo kinds are followed from the
 * editor's change notifications, and closing asks to save before the window deletes itself.
 */
#include "scripting_gui/CommandLineDlg.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextLayout>
#include <QSignalBlocker>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/U_string.h"
#include "framework/World.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/window_placement.h"
#include "scripting/CommandLine.h"
#include "scripting_gui/QELHighlighter.h"
#include "scripting_gui/ScriptChooser.h"
#include "scripting_gui/SyntaxFindDialog.h"

namespace lhp {

using namespace lhp::literals;
using qt::toQString;

namespace {

// The number of dialogs constructed and not yet destroyed: the constructor raises it, the
// destructor lowers it, and liveCount reports it.
int liveDialogs = 0;

// Marker number of the marked-line background; bookmarks take markers 0 to 9, so 10 is free, and
// every caret move deletes it again.
constexpr int kMarkedLineMarker = 10;
// The run lamp's colours: lime while idle, red while a script runs (see setLamp).
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// QsciCommand takes keys as one int, so the combination is flattened with its modifiers included.
int keyCode(QKeyCombination key) { return key.toCombined(); }

// Turns a code page 1250 caption or message into the QString that Qt widgets show.
QString cz(std::string_view cp1250) { return toQString(cp1250); }

// The file name as the program's texts hold it.
std::string cp1250Name(const QString& native) { return paths::fromNative(std::filesystem::path(native.toStdString())); }

// A selected name as a message shows it: no file name is longer than 260 characters, and a box laying out a
// megabyte "name" keeps the planner waiting for half a minute.
std::string shownName(const std::string& name)
{
    // The cut counts bytes: a 300-byte name shows its first 260 bytes followed by the ellipsis,
    // while a 260-byte name is shown unchanged.
    constexpr std::size_t kLongestName = 260;
    if (name.size() <= kLongestName) return name;
    return name.substr(0, kLongestName) + std::string("…"_cz);
}

// The editor's horizontal bar reaches the end of the widest line shown, however long; every new text starts it again
// at the editor's usual width.
constexpr unsigned long kStartScrollWidth = 2000;

// Called after each text is loaded or cleared, so that a width reached by an earlier, longer text
// does not stay on the scroll bar.
void trackScrollWidth(QsciScintilla* editor)
{
    // The reset comes before tracking is turned on, so tracking then widens the bar from 2000
    // pixels as wider lines are drawn.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, kStartScrollWidth);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1UL);
}

// The output line whose layout the pane keeps (some 30 bytes a character) rather than measure it for every paint.
constexpr std::size_t kLongestLineMeasuredAgain = 1 << 16;

// Wrapping at word boundaries looks for the end of the word on every row it breaks, so a word of a megabyte costs
// minutes; a word of hundreds of letters is broken inside whichever way the pane wraps.
constexpr std::size_t kLongestWordWrappedWhole = 256;

// Counts the run of bytes since the last space, tab, CR or LF. For example, 257 letters with no
// break return true at the 257th byte, while 256 letters and then a space return false, because
// the space resets the count.
bool holdsOverlongWord(std::string_view cp1250)
{
    std::size_t run = 0;
    for (const char c : cp1250) {
        run = (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? 0 : run + 1;
        if (run > kLongestWordWrappedWhole) return true;
    }
    return false;
}

} // namespace

// The build order matters: buildEditor connects editor signals whose handlers test the actions and
// panels for null because they do not exist yet, and buildMenus and buildToolBars add actions that
// only buildActions creates.
TCommandLineDlg::TCommandLineDlg(QWidget* parent) : QMainWindow(parent)
{
    ++liveDialogs;
    setObjectName("CommandLineDlg");
    setAttribute(Qt::WA_DeleteOnClose);
    // An ordinary window: one kept above all others would hide its own boxes and questions and the windows it opens.
    setAcceptDrops(true);
    // The dialog owns the interpreter and releases it with destroy in the destructor; SetWorld
    // points it at an element.
    interpreter_ = new TCommandLine();
    options_ = EditorOptions::Initial();

    buildEditor();
    buildActions();
    buildMenus();
    buildToolBars();
    buildStatusBar();

    // The window, the editor and the output pane share one context menu.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(SyntaxEdit), static_cast<QWidget*>(RMemo)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& pos) { showPopup(w, pos); });
    }

    // optionItems_ was filled by buildMenus in the order of editorOptionItems(), so index i of
    // both names the same option.
    for (std::size_t i = 0; i < editorOptionItems().size(); ++i)
        optionItems_[i]->setChecked(options_.has(editorOptionItems()[i].option));
    // The character width is the editor font's own before the options apply it: the spin box's start value would
    // otherwise shrink the text to four pixels a letter.
    fontAdvance_ = QFontMetrics(baseFont_).horizontalAdvance(QLatin1Char('M'));
    {
        // Blocks valueChanged so that setting the start value does not call applyCharWidth yet;
        // applyOptions sets the width itself when it sets the lexer. An advance of 8 pixels stays
        // 8, while 40 would be clamped to the spin box's maximum of 32.
        const QSignalBlocker quiet(UpDown1);
        UpDown1->setValue(std::clamp(fontAdvance_, 4, 32));
    }
    applyOptions();

    // The stored size wins over the tool bars' wishes (a first start is 200 by 200).
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // Lets the window be sized below its layout's minimum, so loadSettings decides the size alone.
    setMinimumSize(1, 1);
    loadSettings();
    // FileNew needs the status panels, which is why it runs only after buildStatusBar; it sets the
    // empty text, title and clean undo state.
    FileNew();
    setLamp(false);
    updateCaretPanel();
    updateModePanel();
    updateUndoRedo();
    updatePaste();
    // The dialog shows itself, so callers such as openScriptDialog and LinkOpen only set its
    // element.
    show();
}

TCommandLineDlg::~TCommandLineDlg()
{
    --liveDialogs;
    // Frees the interpreter created in the constructor; the live count was already lowered on the
    // line above.
    destroy(interpreter_);
}

int TCommandLineDlg::liveCount() { return liveDialogs; }

// Remembers the element and returns what the interpreter's SetActiveElement returns for it.
TCommandLine* TCommandLineDlg::SetWorld(TElement* element)
{
    world_ = element;
    return interpreter_->SetActiveElement(element);
}

// ---------------------------------------------------------------------------------------------------------------
// Building

void TCommandLineDlg::buildEditor()
{
    Splitter = new QSplitter(this);
    SyntaxEdit = new QsciScintilla(Splitter);
    SyntaxEdit->setObjectName("SyntaxEdit");
    // The editor stores UTF-8, so the Unicode text produced by toQString keeps its letters.
    SyntaxEdit->setUtf8(true);
    // A new text gets CRLF line ends; loadFile later picks the mode that matches the file it
    // reads.
    SyntaxEdit->setEolMode(QsciScintilla::EolWindows);
    // The editor keeps sizes in points: 13 and 8 pixels at 96 dots per inch.
    QFont font("Courier New");
    font.setPointSizeF(9.75);
    font.setStyleHint(QFont::TypeWriter);
    baseFont_ = font;
    SyntaxEdit->setFont(font);
    // Margin 0 shows line numbers at width 50, the same width that applyOptions restores when line
    // numbers are turned on.
    SyntaxEdit->setMarginType(0, QsciScintilla::NumberMargin);
    SyntaxEdit->setMarginWidth(0, 50);
    SyntaxEdit->setMarginsBackgroundColor(QColor(180, 180, 180));
    QFont numbers("Terminal");
    numbers.setPointSizeF(6);
    SyntaxEdit->setMarginsFont(numbers);
    trackScrollWidth(SyntaxEdit);
    SyntaxEdit->setEdgeMode(QsciScintilla::EdgeLine);
    SyntaxEdit->setEdgeColumn(120);
    // One bookmark marker per digit, so the marker for digit n tests as bit 1 << n in
    // markersAtLine and markerFindNext.
    for (int n = 0; n < 10; ++n) SyntaxEdit->markerDefine(QsciScintilla::Bookmark, n);
    SyntaxEdit->markerDefine(QsciScintilla::Background, kMarkedLineMarker);
    SyntaxEdit->setMarkerBackgroundColor(QColor(128, 0, 0), kMarkedLineMarker);

    // The highlighter belongs to the dialog and is set as the editor's lexer only while the
    // SyntaxHighlighting option is on.
    QELHighlighter = new TQELHighlighter(this);
    QELHighlighter->useDialogColours(palette());
    // Style -1 sets the font of every style; applyCharWidth later replaces these fonts with the
    // sized ones.
    QELHighlighter->setFont(font, -1);
    QELHighlighter->setDefaultFont(font);

    // The key table: Ctrl+Y deletes the line (Qt's redo binding goes), redo is Ctrl+Shift+Z and Shift+Alt+Back;
    // the case commands give way to indenting and unindenting the block.
    QsciCommandSet* commands = SyntaxEdit->standardCommands();
    // find may return no command, so each rebinding is guarded.
    if (QsciCommand* c = commands->find(QsciCommand::Redo)) {
        c->setKey(keyCode(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        c->setAlternateKey(keyCode(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace));
    }
    if (QsciCommand* c = commands->find(QsciCommand::Undo)) {
        c->setKey(keyCode(Qt::CTRL | Qt::Key_Z));
        c->setAlternateKey(keyCode(Qt::ALT | Qt::Key_Backspace));
    }
    if (QsciCommand* c = commands->find(QsciCommand::LineDelete)) c->setKey(keyCode(Qt::CTRL | Qt::Key_Y));
    // Freeing the case commands' keys leaves Ctrl+Shift+U for unindenting the block.
    for (auto kind : {QsciCommand::SelectionUpperCase, QsciCommand::SelectionLowerCase}) {
        if (QsciCommand* c = commands->find(kind)) {
            c->setKey(0);
            c->setAlternateKey(0);
        }
    }
    // Shortcuts are parented to the editor and fire only while it has focus, so the bookmark and
    // indent keys do not act from the output pane.
    auto shortcut = [this](QKeyCombination key, auto slot) {
        auto* s = new QShortcut(QKeySequence(key), SyntaxEdit, slot, Qt::WidgetShortcut);
        return s;
    };
    shortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_I, [this] { indentBlock(true); });
    shortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_U, [this] { indentBlock(false); });
    static const Qt::Key digits[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4,
                                     Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    // For each digit n, Ctrl+n jumps to bookmark n and Ctrl+Shift+n sets or clears it.
    for (int n = 0; n < 10; ++n) {
        shortcut(Qt::CTRL | digits[n], [this, n] { gotoBookmark(n); });
        shortcut(Qt::CTRL | Qt::SHIFT | digits[n], [this, n] { toggleBookmark(n); });
    }

    RMemo = new QPlainTextEdit(Splitter);
    RMemo->setObjectName("RMemo");
    // A message longer than the narrow pane is wrapped, so that it is read whole.
    RMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Sets the pane's starting wrap mode and scroll bar policy, which appendOutput may change
    // until the next clear.
    clearOutput();
    Splitter->addWidget(SyntaxEdit);
    Splitter->addWidget(RMemo);
    Splitter->setStretchFactor(0, 1);
    // A QSplitter lays its widgets out side by side by default: the editor starts at 600 pixels
    // and the pane at 131, and the stretch factor gives the editor any width that is added.
    Splitter->setSizes({600, 131});
    setCentralWidget(Splitter);

    // Drags and drops over the editor land on its viewport, so the dialog filters them there to
    // open dropped files rather than insert their names as text (see eventFilter).
    SyntaxEdit->viewport()->installEventFilter(this);
    SyntaxEdit->viewport()->setAcceptDrops(true);

    // Each caret move refreshes the line:column panel and removes any marked-line background.
    connect(SyntaxEdit, &QsciScintilla::cursorPositionChanged, this, [this](int, int) {
        updateCaretPanel();
        SyntaxEdit->markerDeleteAll(kMarkedLineMarker);
    });
    // The null checks are needed because these editor signals can fire before buildActions and
    // buildStatusBar have created the actions and panels.
    connect(SyntaxEdit, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        if (FileSaveAction) FileSaveAction->setEnabled(modified);
        if (Panels[1]) Panels[1]->setText(modified ? QStringLiteral("Modified") : QString());
    });
    connect(SyntaxEdit, &QsciScintilla::copyAvailable, this, [this](bool yes) {
        if (EditCutAction) EditCutAction->setEnabled(yes);
        if (EditCopyAction) EditCopyAction->setEnabled(yes);
    });
    // Each UI update refreshes the mode panel, so a change to overwrite or read-only made inside
    // the editor shows there.
    connect(SyntaxEdit, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { updateModePanel(); });
    // Only the first six notification arguments matter to onModified: position, change type, text,
    // length, lines added and line.
    connect(SyntaxEdit, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int linesAdded, int line, int, int, int,
                   int) { onModified(position, type, text, length, linesAdded, line); });
}

void TCommandLineDlg::buildActions()
{
    // Each action is added to the window itself so its shortcut works wherever the window has
    // focus, unless its context is narrowed below.
    auto make = [this](const char* name, std::string_view caption, QKeySequence key = {}) {
        auto* a = new QAction(cz(caption), this);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        addAction(a);
        return a;
    };
    FileNewAction = make("FileNewAction", "Nový soubor"_cz);
    FileOpenAction = make("FileOpenAction", "&Otevřít"_cz, QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSaveAction = make("FileSaveAction", "&Uložit"_cz, QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsAction = make("FileSaveAsAction", "Uložit jako..."_cz);
    FileRUNAction = make("FileRUNAction", "Spustit QEL"_cz, QKeySequence(Qt::Key_F9));
    LinkOpenAction = make("LinkOpenAction", "Otevřít odkaz"_cz, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L));
    FileCloseAction = make("FileCloseAction", "Zavřít editor"_cz, QKeySequence(Qt::ALT | Qt::Key_X));
    EditCutAction = make("EditCutAction", "Cu&t"_cz, QKeySequence(Qt::CTRL | Qt::Key_X));
    EditCopyAction = make("EditCopyAction", "&Copy"_cz, QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPasteAction = make("EditPasteAction", "&Paste"_cz, QKeySequence(Qt::CTRL | Qt::Key_V));
    EditUndoAction = make("EditUndoAction", "&Undo"_cz, QKeySequence(Qt::CTRL | Qt::Key_Z));
    EditRedoAction = make("EditRedoAction", "&Redo"_cz, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
    EditControlCharAction = make("EditControlCharAction", "C&ontrol Chars"_cz, QKeySequence(Qt::CTRL | Qt::Key_K));
    SearchFindAction = make("SearchFindAction", "Hledat..."_cz, QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchNextAction = make("SearchNextAction", "Hledat další..."_cz, QKeySequence(Qt::Key_F3));
    SearchReplaceAction = make("SearchReplaceAction", "Nahradit..."_cz, QKeySequence(Qt::CTRL | Qt::Key_R));
    FontAction = make("FontAction", "&Pick font..."_cz);
    ClassOpenAction = make("ClassOpenAction", "Vlastnosti třídy"_cz, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));

    // The editor handles its own clipboard and undo keys; the actions serve the menus and tool bar.
    for (QAction* a : {EditCutAction, EditCopyAction, EditPasteAction, EditUndoAction, EditRedoAction})
        a->setShortcutContext(Qt::WidgetShortcut);
    EditControlCharAction->setEnabled(false);
    SearchReplaceAction->setEnabled(false);
    // Cut and copy wait for copyAvailable, and Save waits for modificationChanged, before they are
    // enabled.
    EditCutAction->setEnabled(false);
    EditCopyAction->setEnabled(false);
    FileSaveAction->setEnabled(false);

    connect(FileNewAction, &QAction::triggered, this, [this] {
        if (confirmDiscard()) FileNew();
    });
    connect(FileOpenAction, &QAction::triggered, this, &TCommandLineDlg::FileOpen);
    connect(FileSaveAction, &QAction::triggered, this, [this] { FileSave(); });
    connect(FileRUNAction, &QAction::triggered, this, &TCommandLineDlg::Run);
    connect(LinkOpenAction, &QAction::triggered, this, &TCommandLineDlg::LinkOpen);
    connect(FileCloseAction, &QAction::triggered, this, &QWidget::close);
    connect(EditCutAction, &QAction::triggered, SyntaxEdit, &QsciScintilla::cut);
    connect(EditCopyAction, &QAction::triggered, SyntaxEdit, &QsciScintilla::copy);
    connect(EditPasteAction, &QAction::triggered, SyntaxEdit, &QsciScintilla::paste);
    connect(EditUndoAction, &QAction::triggered, SyntaxEdit, &QsciScintilla::undo);
    connect(EditRedoAction, &QAction::triggered, SyntaxEdit, &QsciScintilla::redo);
    connect(SearchFindAction, &QAction::triggered, this, &TCommandLineDlg::Find);
    connect(SearchNextAction, &QAction::triggered, this, &TCommandLineDlg::FindNext);
    connect(FontAction, &QAction::triggered, this, &TCommandLineDlg::PickFont);
    connect(ClassOpenAction, &QAction::triggered, this, &TCommandLineDlg::ClassOpen);
    // Paste follows the clipboard: updatePaste enables it only while the clipboard holds text.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TCommandLineDlg::updatePaste);
}

void TCommandLineDlg::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    QMenu* file = bar->addMenu(cz("&Soubor"_cz));
    file->setObjectName("FileMenu");
    file->addActions({FileOpenAction, FileSaveAction, FileSaveAsAction});
    file->addSeparator();
    file->addActions({FileRUNAction, LinkOpenAction});
    file->addSeparator();
    file->addAction(FileCloseAction);
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    edit->setObjectName("EditMenu");
    edit->addActions({EditCutAction, EditCopyAction, EditPasteAction});
    edit->addSeparator();
    edit->addActions({EditUndoAction, EditRedoAction});
    edit->addSeparator();
    edit->addAction(EditControlCharAction);
    QMenu* find = bar->addMenu(cz("Hledání"_cz));
    find->setObjectName("SearchMenu");
    find->addActions({SearchFindAction, SearchNextAction, SearchReplaceAction});
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName("OptionsMenu");
    // Each option becomes a checkable item, pushed in the order of editorOptionItems() so that
    // optionClicked and the constructor can pair them by index.
    for (const EditorOptionItem& item : editorOptionItems()) {
        QAction* a = options->addAction(cz(item.caption));
        a->setObjectName(item.name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, &TCommandLineDlg::optionClicked);
        optionItems_.push_back(a);
    }

    // The one context menu shared by the window, the editor and the output pane: open the selected
    // link, or run the script.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu2->addAction(LinkOpenAction);
    PopupMenu2->addAction(FileRUNAction);
}

void TCommandLineDlg::buildToolBars()
{
    QToolBar* buttons = addToolBar(QStringLiteral("Buttons"));
    buttons->setObjectName("ToolBar1");
    buttons->addActions({FileNewAction, FileOpenAction, FileSaveAction});
    buttons->addSeparator();
    buttons->addActions({EditCutAction, EditCopyAction, EditPasteAction});
    buttons->addSeparator();
    buttons->addAction(FontAction);
    buttons->addSeparator();
    buttons->addActions({EditUndoAction, EditRedoAction});
    // Character width in pixels, from 4 to 32; the start value 4 is replaced in the constructor by
    // the font's own advance.
    UpDown1 = new QSpinBox(buttons);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setRange(4, 32);
    UpDown1->setValue(4);
    UpDown1->setToolTip(QStringLiteral("Set an explicit character width for the text"));
    Edit2 = UpDown1->findChild<QLineEdit*>();
    Edit2->setObjectName("Edit2");
    // The spin box's text field is read-only, so the width changes only through the arrows and the
    // keys.
    Edit2->setReadOnly(true);
    buttons->addWidget(UpDown1);
    // Every change of width sizes the fonts again through applyCharWidth.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int) { applyCharWidth(); });

    // The search and run bars on a row of their own: on one row with the buttons they would need a window far
    // wider than the design's to show whole.
    addToolBarBreak();
    QToolBar* search = addToolBar(QStringLiteral("Search"));
    search->setObjectName("SearchToolBar");
    search->addActions({SearchFindAction, SearchNextAction, SearchReplaceAction});

    QToolBar* run = addToolBar(QStringLiteral("Run"));
    run->setObjectName("RunToolBar");
    p_Run = new QWidget(run);
    p_Run->setObjectName("p_Run");
    auto* layout = new QHBoxLayout(p_Run);
    layout->setContentsMargins(2, 0, 2, 0);
    diode = new QLabel(p_Run);
    diode->setObjectName("diode");
    diode->setFixedSize(12, 12);
    // The button triggers the same action as F9, and NoFocus keeps keyboard focus in the editor
    // when it is clicked.
    b_Run = new QPushButton(cz("Spustit QEL [F9]"_cz), p_Run);
    b_Run->setObjectName("b_Run");
    b_Run->setFocusPolicy(Qt::NoFocus);
    connect(b_Run, &QPushButton::clicked, FileRUNAction, &QAction::trigger);
    layout->addWidget(diode);
    layout->addWidget(b_Run);
    run->addWidget(p_Run);
    // Its state is passed to each run as the flag argument of run_.Run.
    cb_Vycet = new QCheckBox(cz("Výčet"_cz), run);
    cb_Vycet->setObjectName("cb_Vycet");
    run->addWidget(cb_Vycet);
}

void TCommandLineDlg::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    // Four panels: 0 the caret's line and column, 1 the modified mark, 2 the insert, overwrite or
    // read-only mode, and 3 the last, stretched to fill the rest of the bar.
    for (int i = 0; i < 4; ++i) {
        Panels[i] = new QLabel(bar);
        Panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        Panels[i]->setMinimumWidth(60);
        bar->addWidget(Panels[i], i == 3 ? 1 : 0);
    }
    Panels[0]->setAlignment(Qt::AlignCenter);
    Panels[2]->setAlignment(Qt::AlignCenter);
    Panels[0]->setText(QStringLiteral("1 : 1"));
    Panels[2]->setText(QStringLiteral("Insert"));
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

void TCommandLineDlg::loadSettings()
{
    // A settings file that cannot be read counts as a missing one: the defaults.
    try {
        // Loaded from the program's ini file; any exception leaves the default settings.
        settings_ = ScriptDialogSettings::Load(_iniFile::SettingsIniName());
    } catch (const std::exception&) {
        settings_ = ScriptDialogSettings();
    }
    // The stored place; the design size when none is stored yet (200 by 200 would cut the menus and tool bars to a
    // chevron); never narrower than the menus and tool bars need, nor outside the screen.
    const bool stored = settings_.Width != ScriptDialogSettings().Width || settings_.Height != ScriptDialogSettings().Height;
    const QSize usable = usableSize();
    const QSize size = stored ? QSize(std::max(settings_.Width, usable.width()), std::max(settings_.Height, usable.height()))
                              : kDesignSize.expandedTo(usable);
    resize(size);
    // The stored position is set first, and then placeWindow adjusts the window's place.
    move(settings_.Left, settings_.Top);
    qt::placeWindow(*this);
    // An empty directory stays empty here; FileOpen replaces it with the program's directory.
    openDir_ = settings_.OpenDir.empty() ? QString() : toQString(settings_.OpenDir);
}

// Walks the tool bars in the order findChildren gives them; a bar with a break before it starts a
// new row, and the widest row or the menu bar, plus 16, gives the width. For example, a 400-pixel
// menu and rows of 500 and 320 give 516. The height is the window's minimum plus twelve lines of
// the base font.
QSize TCommandLineDlg::usableSize() const
{
    // Each tool bar row whole, and room for a dozen lines of text below them.
    int width = menuBar()->sizeHint().width();
    int rowWidth = 0;
    for (QToolBar* bar : findChildren<QToolBar*>()) {
        if (toolBarBreak(bar)) {
            width = std::max(width, rowWidth);
            rowWidth = 0;
        }
        rowWidth += bar->sizeHint().width();
    }
    width = std::max(width, rowWidth) + 16;
    const int lines = 12 * QFontMetrics(baseFont_).lineSpacing();
    return {width, minimumSizeHint().height() + lines};
}

// Records the window's place, size and open directory. A save that fails shows the error and does
// not throw out of closeEvent.
void TCommandLineDlg::saveSettings()
{
    settings_.Left = x();
    settings_.Top = y();
    settings_.Width = width();
    settings_.Height = height();
    settings_.OpenDir = qt::fromQString(openDir_);
    try {
        settings_.Save(_iniFile::SettingsIniName());
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Options, character width, status

void TCommandLineDlg::optionClicked()
{
    // Reads every option item, not only the one clicked, so options_ always matches the menu.
    for (std::size_t i = 0; i < editorOptionItems().size(); ++i)
        options_.set(editorOptionItems()[i].option, optionItems_[i]->isChecked());
    applyOptions();
}

void TCommandLineDlg::applyOptions()
{
    SyntaxEdit->setAutoIndent(options_.has(EditorOption::AutoIndent));
    SyntaxEdit->setBackspaceUnindents(options_.has(EditorOption::AutoUnindent));
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
                              options_.has(EditorOption::ScrollPastEol) ? QsciScintillaBase::SCVS_USERACCESSIBLE
                                                                        : QsciScintillaBase::SCVS_NONE);
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_HIDESELECTION,
                              static_cast<unsigned long>(options_.has(EditorOption::HideSelection)));
    // Overwrite mode is the opposite of the Inserting option.
    SyntaxEdit->setOverwriteMode(!options_.has(EditorOption::Inserting));
    const bool control = options_.has(EditorOption::ShowControlChars);
    SyntaxEdit->setWhitespaceVisibility(control ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    SyntaxEdit->setEolVisibility(control);
    SyntaxEdit->setMarginWidth(0, options_.has(EditorOption::LineNumbers) ? 50 : 0);
    const bool highlight = options_.has(EditorOption::SyntaxHighlighting);
    // Only a change of lexer sizes the fonts again, so that the style set now in use gets the
    // chosen character width.
    if (highlight && SyntaxEdit->lexer() != QELHighlighter) {
        SyntaxEdit->setLexer(QELHighlighter);
        applyCharWidth();
    } else if (!highlight && SyntaxEdit->lexer()) {
        SyntaxEdit->setLexer(nullptr);
        applyCharWidth();
    }
    SyntaxEdit->setIndentationsUseTabs(options_.has(EditorOption::UseTabs));
    updateModePanel();
}

// QScintilla builds each style's font from its family, size, weight and slant only, so letter spacing would be
// lost: the chosen character width is approached by the font size instead. The editor draws at whole pixel sizes,
// so the advance moves in steps (0.6 pixel for DejaVu Sans Mono); the size whose advance is nearest is taken.
void TCommandLineDlg::applyCharWidth()
{
    // Returns until the tool bar's spin box exists.
    if (!UpDown1) return;
    // Measured by the editor itself on a style no token uses: its measure is the one that shows.
    constexpr unsigned long probe = 31;
    // The pixel width of ten M letters, so the value 8 sets a target of 80.
    const long target = 10L * UpDown1->value();
    const QByteArray family = baseFont_.family().toUtf8();
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, probe, family.constData());
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, probe, 0L);
    // A binary search for the smallest size, in hundredths of a point, whose ten M letters measure
    // at least the target; it ends with low equal to high.
    long low = 50, high = 40000;  // hundredths of a point
    while (low < high) {
        const long mid = (low + high) / 2;
        SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, probe, mid);
        if (SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, probe, "MMMMMMMMMM") < target)
            low = mid + 1;
        else
            high = mid;
    }
    auto widthAt = [&](long size) {
        SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, probe, size);
        return SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, probe, "MMMMMMMMMM");
    };
    // The size found reaches the target, and the size one hundredth smaller stays below it; the
    // nearer one wins. For example, with a target of 80, widths of 82 and 79 pick the smaller
    // size, because 1 is less than 2.
    long best = high;
    if (high > 50) {
        // The largest size below: is its width nearer?
        const long below = widthAt(high - 1);
        if (target - below < widthAt(high) - target) best = high - 1;
    }
    QFont font = baseFont_;
    font.setPointSizeF(static_cast<double>(best) / 100);
    QELHighlighter->setDefaultFont(font);
    // Each of the highlighter's eight styles gets the sized font, with bold for reserved words and
    // italic for comments.
    for (int style = 0; style < TQELHighlighter::StyleCount; ++style) {
        QFont styled = font;
        styled.setBold(style == TQELHighlighter::KeyStyle);
        styled.setItalic(style == TQELHighlighter::CommentStyle);
        QELHighlighter->setFont(styled, style);
    }
    // The editor's own font is also set, so the width holds while no lexer is set.
    SyntaxEdit->setFont(font);
}

// Red and "running" while a script runs, lime and the run caption when it ends; Run's guard object
// brings it back to lime.
void TCommandLineDlg::setLamp(bool running)
{
    diodeColor_ = running ? kRed : kLime;
    diode->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 6px; border: 1px solid gray;")
                             .arg(diodeColor_.name()));
    b_Run->setText(running ? cz("QEL běží..."_cz) : cz("Spustit QEL [F9]"_cz));
}

void TCommandLineDlg::updateCaretPanel()
{
    if (!Panels[0]) return;
    int line = 0, index = 0;
    // The index is in bytes of the editor's UTF-8 text, so the column is counted as characters
    // instead. For example, with the caret after two accented letters on the first line, the bytes
    // span is 4, the count is 2, and the panel shows "1 : 3".
    SyntaxEdit->getCursorPosition(&line, &index);
    const long pos = SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long start = SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long column = SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, start, pos);
    Panels[0]->setText(QStringLiteral("%1 : %2").arg(line + 1).arg(column + 1));
}

void TCommandLineDlg::updateModePanel()
{
    if (!Panels[2]) return;
    Panels[2]->setText(SyntaxEdit->isReadOnly() ? QStringLiteral("Read only")
                       : SyntaxEdit->overwriteMode() ? QStringLiteral("Overwrite")
                                                     : QStringLiteral("Insert"));
}

// Gives "none" when the editor has nothing to undo or no kind was recorded for it.
QString TCommandLineDlg::UndoKind() const
{
    return SyntaxEdit->isUndoAvailable() && !undoKinds_.empty() ? undoKinds_.back() : QStringLiteral("none");
}

QString TCommandLineDlg::RedoKind() const
{
    return SyntaxEdit->isRedoAvailable() && !redoKinds_.empty() ? redoKinds_.back() : QStringLiteral("none");
}

void TCommandLineDlg::updateUndoRedo()
{
    if (!EditUndoAction) return;
    EditUndoAction->setEnabled(SyntaxEdit->isUndoAvailable());
    EditRedoAction->setEnabled(SyntaxEdit->isRedoAvailable());
    EditUndoAction->setToolTip(QStringLiteral("Undo ") + UndoKind());
    EditRedoAction->setToolTip(QStringLiteral("Redo ") + RedoKind());
}

void TCommandLineDlg::updatePaste()
{
    if (EditPasteAction) EditPasteAction->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

// QScintilla tells no step's kind, so the dialog follows the document's changes: a step starts with a user
// action; a deletion followed by an insertion in the same step is a replacement (or an overwrite while typing over).
void TCommandLineDlg::onModified(int, int type, const char*, int, int, int)
{
    const bool insert = type & QsciScintillaBase::SC_MOD_INSERTTEXT;
    const bool remove = type & QsciScintillaBase::SC_MOD_DELETETEXT;
    if (!insert && !remove) return;
    if (type & QsciScintillaBase::SC_PERFORMED_USER) {
        const bool overwrite = SyntaxEdit->overwriteMode();
        // A new kind starts with each user action, or when no kind is held yet. A kind set by
        // indentBlock is used first; otherwise the first change decides between insertion and
        // deletion.
        if ((type & QsciScintillaBase::SC_STARTACTION) || undoKinds_.empty()) {
            QString kind = !pendingKind_.isEmpty() ? pendingKind_
                           : insert               ? QStringLiteral("text insertion")
                                                  : QStringLiteral("text deletion");
            undoKinds_.push_back(kind);
        } else if (pendingKind_.isEmpty() && insert && undoKinds_.back() == QLatin1String("text deletion")) {
            undoKinds_.back() = overwrite ? QStringLiteral("text overwrite") : QStringLiteral("text replacement");
        }
        // Any user edit drops the redo kinds, just as the editor drops its redo steps.
        redoKinds_.clear();
    } else if (type & QsciScintillaBase::SC_PERFORMED_UNDO) {
        // Only the last change of an undone action moves its kind, so one action moves exactly one
        // kind even when it made several changes.
        if ((type & QsciScintillaBase::SC_LASTSTEPINUNDOREDO) && !undoKinds_.empty()) {
            redoKinds_.push_back(undoKinds_.back());
            undoKinds_.pop_back();
        }
    } else if (type & QsciScintillaBase::SC_PERFORMED_REDO) {
        if ((type & QsciScintillaBase::SC_LASTSTEPINUNDOREDO) && !redoKinds_.empty()) {
            undoKinds_.push_back(redoKinds_.back());
            redoKinds_.pop_back();
        }
    }
    updateUndoRedo();
}

void TCommandLineDlg::toggleBookmark(int n)
{
    int line = 0, index = 0;
    SyntaxEdit->getCursorPosition(&line, &index);
    const bool here = SyntaxEdit->markersAtLine(line) & (1u << n);
    SyntaxEdit->markerDeleteAll(n);
    if (!here) SyntaxEdit->markerAdd(line, n);
}

void TCommandLineDlg::gotoBookmark(int n)
{
    // Searches from the first line; a bookmark that is not set gives -1 and the caret stays where
    // it is.
    const int line = SyntaxEdit->markerFindNext(0, 1u << n);
    if (line >= 0) SyntaxEdit->setCursorPosition(line, 0);
}

void TCommandLineDlg::indentBlock(bool indent)
{
    // The editor sends its change notifications during the SCI_TAB or SCI_BACKTAB call, so
    // onModified sees this kind for the step; it is cleared right after so later edits get their
    // own kinds.
    pendingKind_ = QStringLiteral("text indentation");
    SyntaxEdit->SendScintilla(indent ? QsciScintillaBase::SCI_TAB : QsciScintillaBase::SCI_BACKTAB);
    pendingKind_.clear();
    updateUndoRedo();
}

// The position is mapped from the widget that asked, so one menu serves all three widgets.
void TCommandLineDlg::showPopup(QWidget* source, const QPoint& pos) { PopupMenu2->popup(source->mapToGlobal(pos)); }

// ---------------------------------------------------------------------------------------------------------------
// Running

void TCommandLineDlg::Run()
{
    // The lamp is repainted and pending events are processed before the script runs, so the red
    // lamp shows while the run holds the thread.
    setLamp(true);
    b_Run->repaint();
    diode->repaint();
    messagePump().processPending();
    // Its destructor turns the lamp back to lime on every way out of Run, an exception included.
    struct LampBack {
        TCommandLineDlg* dialog;
        ~LampBack() { dialog->setLamp(false); }
    } back {this};
    b_EvalClick();
}

void TCommandLineDlg::b_EvalClick()
{
    // The output is cleared first; a text with unconvertible characters (its message is already
    // shown) or with no lines runs nothing.
    clearOutput();
    std::vector<std::string> lines;
    if (!editorLines(lines)) return;
    if (lines.empty()) return;
    // The Výčet box's state is passed with the lines, and each line of output is added to the pane
    // as it comes.
    run_.Run(*interpreter_, lines, cb_Vycet->isChecked(), [this](const std::string& line) { appendOutput(line); });
    SyntaxEdit->setFocus();
}

void TCommandLineDlg::clearOutput()
{
    // Undoes what appendOutput may have changed for the previous run: wrapping anywhere, and a
    // scroll bar that is always on.
    RMemo->clear();
    RMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    RMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TCommandLineDlg::appendOutput(const std::string& line)
{
    // Until the next run the pane then breaks every row where it is full.
    if (RMemo->wordWrapMode() != QTextOption::WrapAnywhere && holdsOverlongWord(line))
        RMemo->setWordWrapMode(QTextOption::WrapAnywhere);
    // A text the pane cannot show at once (no letter is narrower than a pixel) gets its scroll bar before it is laid
    // out; otherwise the bar would come after, and the text be laid out again for the narrower pane.
    if (RMemo->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn) {
        const QSize pane = RMemo->viewport()->size();
        // One pixel a character at most. For example, a 400 by 300 pane with 15-pixel lines holds
        // 20 rows, which is 8000 characters, and the bar is turned on once the text already shown
        // plus this line exceeds that.
        const std::size_t rows = static_cast<std::size_t>(std::max(1, pane.height() / RMemo->fontMetrics().lineSpacing()));
        const std::size_t shown = static_cast<std::size_t>(std::max(0, pane.width())) * rows;
        if (static_cast<std::size_t>(RMemo->document()->characterCount()) + line.size() > shown)
            RMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // The bytes are converted from code page 1250 before they are added as a new block.
    RMemo->appendPlainText(toQString(line));
    // Every paint of the caret in a block measures the block anew unless its layout is kept: in a megabyte line a
    // blink would take a third of a second.
    if (line.size() > kLongestLineMeasuredAgain) RMemo->document()->lastBlock().layout()->setCacheEnabled(true);
}

// Fills lines with the editor's lines as code page 1250 bytes, with their CR and LF removed. For
// example, "a\r\nb\r\n" has three editor lines and gives "a" and "b". An empty editor gives no
// lines and succeeds.
bool TCommandLineDlg::editorLines(std::vector<std::string>& lines)
{
    lines.clear();
    if (SyntaxEdit->length() == 0) return true;
    const int count = SyntaxEdit->lines();
    for (int i = 0; i < count; ++i) {
        QString line = SyntaxEdit->text(i);
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // The empty line after a final line end is no line of the text.
        if (i == count - 1 && i > 0 && line.isEmpty()) break;
        bool lossy = false;
        // A character with no code page 1250 byte sets lossy; the message names the 1-based line,
        // and false stops both running and saving.
        std::string bytes = qt::fromQString(line, &lossy);
        if (lossy) {
            notifier().showMessage(MessageKind::Error, std::string("Text scriptu obsahuje znaky mimo kódovou stránku 1250 (řádek "_cz) +
                                                           std::to_string(i + 1) + ")");
            return false;
        }
        lines.push_back(std::move(bytes));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Files

void TCommandLineDlg::FileNew()
{
    // The order matters: the text is set, the scroll width reset, and then the undo buffer
    // emptied, so clearing the text cannot be undone. The kinds and the modified flag are reset to
    // match.
    SyntaxEdit->setText(QString());
    trackScrollWidth(SyntaxEdit);
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    SyntaxEdit->setEolMode(QsciScintilla::EolWindows);
    undoKinds_.clear();
    redoKinds_.clear();
    fileName_ = QStringLiteral("New Document.qel");
    SyntaxEdit->setModified(false);
    setWindowTitle(QStringLiteral("New QEL - Editor"));
    Panels[1]->clear();
    Panels[3]->clear();
    updateUndoRedo();
}

bool TCommandLineDlg::confirmDiscard()
{
    // Returns true to go on. An unmodified text, or the answer No, discards it; the answer Yes
    // goes on only if the save succeeds.
    if (!SyntaxEdit->isModified()) return true;
    const Answer answer =
        notifier().ask("Text scriptu byl modifikován ... chcete jej uložit do souboru ?"_cz, Buttons::YesNo);
    if (answer != Answer::Yes) return true;
    return FileSave();
}

bool TCommandLineDlg::loadFile(const QString& fileName)
{
    QFile file(fileName);
    QByteArray bytes;
    // The isFile test turns away directories and missing paths before the file is opened; a read
    // error also counts as failure.
    bool ok = QFileInfo(fileName).isFile() && file.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    }
    // The editor cannot hold NUL: such a file would show shortened.
    if (ok && bytes.contains('\0')) ok = false;
    if (!ok) {
        notifier().showMessage(MessageKind::Error, std::string("Soubor "_cz) + cp1250Name(fileName) + std::string(" nelze otevřít"_cz));
        return false;
    }
    // The file's bytes are taken as code page 1250 text.
    const std::string cp1250(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    SyntaxEdit->setText(toQString(cp1250));
    trackScrollWidth(SyntaxEdit);
    // CRLF anywhere wins, then LF, then a lone CR; a file with no line end gets Windows line ends.
    // So a file holding one CRLF and one lone LF counts as Windows.
    SyntaxEdit->setEolMode(bytes.contains("\r\n") ? QsciScintilla::EolWindows
                           : bytes.contains('\n') ? QsciScintilla::EolUnix
                           : bytes.contains('\r') ? QsciScintilla::EolMac
                                                  : QsciScintilla::EolWindows);
    // Emptied after setText, so undoing cannot bring back the previous text.
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    undoKinds_.clear();
    redoKinds_.clear();
    // The caret's line is laid out to place the caret; coloured first, that layout is the one painted (a megabyte
    // line is measured once, not again when its colours come).
    SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL,
                              SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0UL));
    // Starts at the top, unmodified, with the undo and redo actions disabled to match the empty
    // buffer.
    SyntaxEdit->setCursorPosition(0, 0);
    SyntaxEdit->setModified(false);
    updateUndoRedo();
    return true;
}

void TCommandLineDlg::FileOpen()
{
    // Asks about unsaved changes before the chooser opens; a failed or cancelled save keeps the
    // current text.
    if (!confirmDiscard()) return;
    if (openDir_.isEmpty()) openDir_ = QString::fromStdString(paths::programDirNative().string());
    ScriptChooser::FileRequest request;
    request.title = cz("Oteření scriptu NEBIXu"_cz);
    request.folder = openDir_;
    request.filters = {QStringLiteral("NEBIX script (*.QEL) (*.qel *.QEL)"), cz("Všechny soubory (*)"_cz)};
    request.defaultSuffix = QStringLiteral("qel");
    for (const std::string& h : settings_.History) request.history << toQString(h);
    const QString chosen = scriptChooser().openFileName(this, request);
    // An empty name means the chooser was cancelled; if the load fails, the names and title stay
    // those of the current file.
    if (chosen.isEmpty()) return;
    if (!loadFile(chosen)) return;
    // The folder and the save proposal follow the file that was opened. The history is shown in
    // the chooser here, but only a save adds to it.
    const QFileInfo info(chosen);
    openDir_ = info.absolutePath();
    saveProposal_ = info.absoluteFilePath();
    fileName_ = info.absoluteFilePath();
    Panels[1]->clear();
    setWindowTitle(QStringLiteral("QEL: ") + fileName_);
}

// Takes only a name with a dot that does not end in a dot and has a suffix from the list, in any
// case. For example, "a.Qel" passes, while "README" and "a." are refused, as is a directory.
bool TCommandLineDlg::OpenFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    static const char* const known[] = {"QEL", "TXT", "MSD", "MSC", "INI", "XML"};
    const QString suffix = info.suffix().toUpper();
    const bool listed = !info.fileName().endsWith(QLatin1Char('.')) && info.fileName().contains(QLatin1Char('.')) &&
                        std::any_of(std::begin(known), std::end(known),
                                    [&](const char* k) { return suffix == QLatin1String(k); });
    if (!listed || info.isDir()) {
        notifier().showMessage(MessageKind::Information, "Neznámý typ souboru!"_cz);
        return false;
    }
    if (!confirmDiscard()) return false;
    if (!loadFile(fileName)) return false;
    fileName_ = info.absoluteFilePath();
    saveProposal_ = fileName_;
    openDir_ = info.absolutePath();
    Panels[1]->clear();
    setWindowTitle(info.fileName() + QStringLiteral(" - Editor"));
    return true;
}

// Every save asks for a name, proposing the last opened or saved file. The lines are converted
// first only to check that every character fits code page 1250.
bool TCommandLineDlg::FileSave()
{
    std::vector<std::string> lines;
    if (!editorLines(lines)) return false;
    ScriptChooser::FileRequest request;
    request.title = cz("Uložení scriptu NEBIXu do souboru"_cz);
    request.folder = openDir_;
    request.fileName = saveProposal_.isEmpty() ? fileName_ : saveProposal_;
    request.filters = {QStringLiteral("NEBIX script (*QEL) (*.qel *.QEL)"), QStringLiteral("text (*.txt) (*.txt *.TXT)")};
    request.defaultSuffix = QStringLiteral("qel");
    for (const std::string& h : settings_.History) request.history << toQString(h);
    const QString chosen = scriptChooser().saveFileName(this, request);
    if (chosen.isEmpty()) return false;

    bool lossy = false;
    const std::string bytes = qt::fromQString(SyntaxEdit->text(), &lossy);
    // QSaveFile writes to a temporary file that commit puts in place; on any failure cancelWriting
    // discards it, so the old file stays and the error is shown.
    QSaveFile file(chosen);
    bool ok = !lossy && file.open(QIODevice::WriteOnly);
    if (ok) ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    if (ok) ok = file.commit();
    if (!ok) {
        file.cancelWriting();
        notifier().showMessage(MessageKind::Error, qt::fromQString(file.errorString()));
        return false;
    }
    const QFileInfo info(chosen);
    // Only a successful save adds the file to the history offered by the open and save choosers.
    settings_.AddHistory(cp1250Name(info.absoluteFilePath()));
    fileName_ = info.absoluteFilePath();
    saveProposal_ = fileName_;
    openDir_ = info.absolutePath();
    setWindowTitle(QStringLiteral("QEL: ") + fileName_);
    SyntaxEdit->setModified(false);
    // Unless UndoAfterSave is set, saving empties the undo buffer and both kind stacks.
    if (!options_.has(EditorOption::UndoAfterSave)) {
        SyntaxEdit->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        undoKinds_.clear();
        redoKinds_.clear();
        updateUndoRedo();
    }
    return true;
}

// Takes only the first URL, and only a local file. The drop is accepted before OpenFile, so the
// drag ends even when the file type is refused.
bool TCommandLineDlg::handleDrop(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) return false;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return false;
    event->acceptProposedAction();
    OpenFile(urls.front().toLocalFile());
    return true;
}

void TCommandLineDlg::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TCommandLineDlg::dropEvent(QDropEvent* event) { handleDrop(event); }

bool TCommandLineDlg::eventFilter(QObject* watched, QEvent* event)
{
    // URL drags are claimed here so that the editor does not take them; drops without URLs fall
    // through to the editor's own handling.
    if (watched == SyntaxEdit->viewport()) {
        if (event->type() == QEvent::DragEnter) {
            auto* e = static_cast<QDragEnterEvent*>(event);
            if (e->mimeData() && e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            if (handleDrop(static_cast<QDropEvent*>(event))) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Link, class properties, font

void TCommandLineDlg::LinkOpen()
{
    // The selected text is the file name; data path expansion and resolving come first, and the
    // message names the expanded form.
    const std::string name = qt::fromQString(SyntaxEdit->selectedText());
    const std::string expanded = U_string::ExpandDataPath(name);
    const auto resolved = paths::resolve(expanded);
    if (!resolved || !std::filesystem::is_regular_file(*resolved)) {
        notifier().showMessage(MessageKind::Information, std::string("Soubor "_cz) + shownName(expanded) + std::string(" neexistuje"_cz));
        return;
    }
    // The file opens in a new dialog on WCSWorld, which shows itself and deletes itself when
    // closed.
    auto* dialog = new TCommandLineDlg();
    dialog->SetWorld(WCSWorld);
    dialog->OpenFile(QString::fromStdString(resolved->string()));
}

// Lists the selected class and each property with its type kind in the output pane; without
// WCSWorld every name is reported as missing.
void TCommandLineDlg::ClassOpen()
{
    clearOutput();
    const std::string name = qt::fromQString(SyntaxEdit->selectedText());
    TNebixClass* entry = WCSWorld ? WCSWorld->ObjectClasses()->FindEntry(name) : nullptr;
    if (!entry) {
        notifier().showMessage(MessageKind::Information, std::string("Třída "_cz) + shownName(name) + std::string(" neexistuje"_cz));
        return;
    }
    appendOutput("   Class ... " + std::string(entry->EntryName()));
    for (int i = 0; i < entry->PropCount(); ++i)
        appendOutput(entry->GetPropName(i) + " : " + std::string(typeKindName(entry->GetPropKind(i))));
}

void TCommandLineDlg::PickFont()
{
    const auto chosen = scriptChooser().font(this, baseFont_);
    if (!chosen) return;
    // The new font becomes the base, and applyCharWidth sizes it to the current character width.
    baseFont_ = *chosen;
    applyCharWidth();
}

// ---------------------------------------------------------------------------------------------------------------
// Closing

void TCommandLineDlg::closeEvent(QCloseEvent* event)
{
    // Yes followed by a cancelled or failed save keeps the window open; No closes it and discards
    // the text.
    if (SyntaxEdit->isModified()) {
        const Answer answer =
            notifier().ask("Text scriptu byl modifikován ... chcete jej uložit do souboru ?"_cz, Buttons::YesNo);
        if (answer == Answer::Yes && !FileSave()) {
            event->ignore();
            return;
        }
    }
    // Frees the program element and saves the settings; the accepted close then deletes the window
    // through WA_DeleteOnClose.
    ScriptRun::FreeProgramElement();
    saveSettings();
    event->accept();
}

// Opens a dialog on the given element, or on WCSWorld when none is given; the window shows itself
// and deletes itself on close.
TCommandLineDlg* openScriptDialog(TElement* element)
{
    auto* dialog = new TCommandLineDlg();
    dialog->SetWorld(element ? element : static_cast<TElement*>(WCSWorld));
    return dialog;
}

} // namespace lhp
