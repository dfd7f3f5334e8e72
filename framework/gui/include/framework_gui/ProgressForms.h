#pragma once
// The progress windows: a stay-on-top "Progress" window holding one process window per running tool, the newest
// at the bottom.
#include <QWidget>

#include <memory>

#include "framework/Services.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace lhp {

class TProcessMonitorForm : public QWidget {
    Q_OBJECT
public:
    explicit TProcessMonitorForm(QWidget* parent = nullptr);
    QLabel* Image;
    QLabel* l_ProcessName;
    QLabel* l_Text;
    QProgressBar* Gauge;
    // Set when the owning monitor is being destroyed; until then the user cannot close the window.
    bool CloseAllowed = false;

protected:
    void closeEvent(QCloseEvent* event) override;
};

class TProgressMonitorForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressMonitorForm(QWidget* parent = nullptr);
    // Client height as the monitor sets it (105 per process window).
    void setClientHeight(int height);
    // Puts a process window at the bottom, below those added before.
    void dock(TProcessMonitorForm* form);
    QVBoxLayout* Stack;
};

// The framework's window factory on Qt: text viewers, progress windows, the explorer and the property editor.
// The main form, the script dialog and the watch window come from libraries above the framework, through hooks
// that the program sets; without a hook the factory answers as the headless one does.
class QtWindowFactory : public WindowFactory {
public:
    TextViewer* createTextViewer(TMemoFormDevice& device) override;
    std::unique_ptr<ProgressWindow> createProgressWindow() override;
    void createMainForm(TOldMainTool& mainTool) override;
    bool openToolWindow(int32_t code, TNebixMessage& message, TMainTool& mainTool) override;
    ExplorerView* createExplorerView(TExplorerForm& form) override;
    PropertyView* createPropertyView(TFProp& form) override;
    std::unique_ptr<WatchWindow> createWatchWindow() override;
    std::function<void(TOldMainTool&)> mainFormFactory;
    // Message 87: opens the script dialog on the message's data (none: the world).
    std::function<void(TElement*)> scriptDialogFactory;
    std::function<std::unique_ptr<WatchWindow>()> watchWindowFactory;
};

// Cursor files into the application's cursor table (Qt's image readers; the hotspot from the file's directory).
class QtCursorLoader : public CursorLoader {
public:
    Result load(int32_t number, const std::string& fileName) override;
};
// The cursor of a table entry; none when the entry was not loaded.
const QCursor* cursorOf(int32_t number);

} // namespace lhp
