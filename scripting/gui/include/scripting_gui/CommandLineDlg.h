#pragma once
// The script dialog: a source editor, an output pane and a run button. A text whose first line names PROGRAM is
// compiled and run as a Qel program; any other text goes line by line through the dialog's own line-command
// interpreter, which keeps its variables and functions from one run to the next.
#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "framework/Elements.h"
#include "scripting/editor/EditorOptions.h"
#include "scripting/editor/ScriptDialogSettings.h"
#include "scripting/editor/ScriptRun.h"
#include "scripting/editor/SearchOptions.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QsciLexer;
class QsciScintilla;
class QSplitter;
class QToolBar;

namespace lhp {

class TCommandLine;
class TElement;
class TQELHighlighter;
class TSyntaxFindDialog;

class TCommandLineDlg : public QMainWindow {
    Q_OBJECT
public:
    // Shown at once, above other windows, freed when closed.
    explicit TCommandLineDlg(QWidget* parent = nullptr);
    ~TCommandLineDlg() override;

    // The dialogs alive now.
    static int liveCount();

    // Makes the element the active element of the dialog's interpreter; answers the interpreter.
    TCommandLine* SetWorld(TElement* element);
    TCommandLine* Interpreter() const { return interpreter_; }
    TElement* World() const { return world_.get(); }
    const ScriptRun& Runner() const { return run_; }

    // The actions' effects.
    void Run();
    void b_EvalClick();
    void FileNew();
    void FileOpen();
    // False when the save was cancelled or failed.
    bool FileSave();
    // A dropped or linked file; false when it was not taken.
    bool OpenFile(const QString& fileName);
    void LinkOpen();
    void ClassOpen();
    void PickFont();
    void Find();
    void FindNext();

    // The undo kind of the step Undo would take back ("none" without one), and Redo's.
    QString UndoKind() const;
    QString RedoKind() const;
    QColor DiodeColor() const { return diodeColor_; }
    EditorOptions Options() const { return options_; }
    const std::vector<std::string>& History() const { return settings_.History; }
    QString FileName() const { return fileName_; }
    const SearchOptions& LastSearch() const { return searchOptions_; }
    TSyntaxFindDialog* FindDialog() const { return findDialog_; }

    // Controls, named as the tests find them.
    QsciScintilla* SyntaxEdit = nullptr;
    QPlainTextEdit* RMemo = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* p_Run = nullptr;
    QLabel* diode = nullptr;
    QPushButton* b_Run = nullptr;
    QCheckBox* cb_Vycet = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QLabel* Panels[4] = {};
    TQELHighlighter* QELHighlighter = nullptr;

    QAction* FileNewAction = nullptr;
    QAction* FileOpenAction = nullptr;
    QAction* FileSaveAction = nullptr;
    QAction* FileSaveAsAction = nullptr;
    QAction* FileRUNAction = nullptr;
    QAction* LinkOpenAction = nullptr;
    QAction* FileCloseAction = nullptr;
    QAction* EditCutAction = nullptr;
    QAction* EditCopyAction = nullptr;
    QAction* EditPasteAction = nullptr;
    QAction* EditUndoAction = nullptr;
    QAction* EditRedoAction = nullptr;
    QAction* EditControlCharAction = nullptr;
    QAction* SearchFindAction = nullptr;
    QAction* SearchNextAction = nullptr;
    QAction* SearchReplaceAction = nullptr;
    QAction* FontAction = nullptr;
    QAction* ClassOpenAction = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBars();
    void buildEditor();
    void buildStatusBar();
    void loadSettings();
    void saveSettings();
    void applyOptions();
    void optionClicked();
    void applyCharWidth();
    void setLamp(bool running);
    void updateCaretPanel();
    void updateModePanel();
    void updateUndoRedo();
    void updatePaste();
    void onModified(int position, int type, const char* text, int length, int linesAdded, int line);
    void toggleBookmark(int n);
    void gotoBookmark(int n);
    void indentBlock(bool indent);
    void showPopup(QWidget* source, const QPoint& pos);
    // The output pane: emptied for a run, a line appended (CP1250).
    void clearOutput();
    void appendOutput(const std::string& line);
    // Asks about a modified text; false when the action must stop (a cancelled or failed save).
    bool confirmDiscard();
    // The editor's lines as CP1250; false (after the message) when one holds a character CP1250 cannot hold.
    bool editorLines(std::vector<std::string>& lines);
    // Loads the file into the editor; false (after the message) when it cannot be read or held.
    bool loadFile(const QString& fileName);
    void search(const std::string& text, SearchOptions options);
    bool handleDrop(QDropEvent* event);

    TCommandLine* interpreter_ = nullptr;
    WeakRef<TElement> world_;
    ScriptRun run_;
    ScriptDialogSettings settings_;
    EditorOptions options_;
    SearchOptions searchOptions_;
    QString fileName_;
    QString openDir_;
    QString saveProposal_;
    QColor diodeColor_;
    std::vector<QAction*> optionItems_;
    std::vector<QString> undoKinds_;
    std::vector<QString> redoKinds_;
    QString pendingKind_;  // set while the dialog runs an editor command of a known kind
    bool userActionOpen_ = false;
    TSyntaxFindDialog* findDialog_ = nullptr;
    int fontAdvance_ = 0;
    QFont baseFont_;  // the font chosen, before the character width

    // The window's size in its design; the smallest it opens at, widened where its menus and tool bars need more.
    static constexpr QSize kDesignSize{739, 546};
    QSize usableSize() const;
};

// Opens a script dialog on the element (none: the world); used for framework message 87.
TCommandLineDlg* openScriptDialog(TElement* element);

} // namespace lhp
