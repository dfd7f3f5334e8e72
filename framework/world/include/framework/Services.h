#pragma once
// What the framework's model code needs of the program around it: windows (through factories, so the model
// library never sees a widget), plug-in and cursor loading, starting other programs and the application's end.
// The program installs its Qt implementations before the main tool exists; headless tests install doubles. Every
// entry left empty has a headless default: no windows but the tool windows in memory, the dlopen loader, no
// cursors, no program starts.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Palette.h"


namespace lhp {

class PluginLoader;
class ProcessLauncher;
class TMemoFormDevice;
class TMainTool;
class TOldMainTool;
class TNebixMessage;
class TElement;
class TExplorerForm;
class TFProp;

// The window of a TMemoFormDevice (the text viewer). Operations may raise; the device swallows their errors.
class TextViewer {
public:
    virtual ~TextViewer() = default;
    virtual void addText(const std::string& text) = 0;
    virtual void addLine(const std::string& text) = 0;
    virtual void clear() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
    // Position and size of the window: 0 left, 1 top, 2 width, 3 height.
    virtual int32_t geometry(int part) const = 0;
    virtual void setGeometry(int part, int32_t value) = 0;
    virtual TColor textColor() const = 0;
    virtual void setTextColor(TColor color) = 0;
    virtual void beginOutput() = 0;
    virtual void endOutput() = 0;
    virtual bool closing() const = 0;
    // The device writing into the window (none: the device is gone or going).
    virtual void setDevice(TMemoFormDevice* device) = 0;
};

// A process window of the progress monitor: two labels and a gauge.
class ProcessWindow {
public:
    virtual ~ProcessWindow() = default;
    virtual std::string processName() const = 0;
    virtual void setProcessName(const std::string& text) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual int32_t minProgress() const = 0;
    virtual void setMinProgress(int32_t v) = 0;
    virtual int32_t maxProgress() const = 0;
    virtual void setMaxProgress(int32_t v) = 0;
    virtual int32_t progress() const = 0;
    virtual void setProgress(int32_t v) = 0;
    virtual bool gaugeVisible() const = 0;
    virtual void setGaugeVisible(bool visible) = 0;
    // Shows the window at the bottom of its progress window, below the ones shown before.
    virtual void showDocked() = 0;
    // The user may close it only once its monitor is being destroyed.
    virtual void allowClose() = 0;
};

// The stay-on-top window that holds the process windows.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual int32_t clientHeight() const = 0;
    virtual void setClientHeight(int32_t height) = 0;
    virtual bool isShown() const = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual std::unique_ptr<ProcessWindow> createProcessWindow() = 0;
};

// An in-memory progress window: the headless default, and what the monitor's logic is tested against.
class MemoryProgressWindow : public ProgressWindow {
public:
    int32_t clientHeight() const override { return height_; }
    void setClientHeight(int32_t height) override { height_ = height; }
    bool isShown() const override { return shown_; }
    void showWindow() override { shown_ = true; }
    void hideWindow() override { shown_ = false; }
    std::unique_ptr<ProcessWindow> createProcessWindow() override;

private:
    int32_t height_ = 80;
    bool shown_ = false;
};

// ---------------------------------------------------------------------------------------------------------------
// The model explorer's window. The form (TExplorerForm) numbers the tree's nodes and keeps what they stand for;
// the window only shows them and reports the user's acts to the form. A window closed by the user tells its form
// (WindowClosing), and when it is destroyed (ViewDestroyed) unless the form is gone.
using ExplorerNodeId = uint32_t;  // 0: none (as a parent: the tree's top level)

enum class ListViewMode : uint8_t { Icons, List, Report };

struct ListColumn {
    std::string caption;
    bool fitContents = false;
};

class ExplorerView {
public:
    virtual ~ExplorerView() = default;
    virtual void beginTreeUpdate() = 0;
    virtual void endTreeUpdate() = 0;
    virtual void addNode(ExplorerNodeId parent, ExplorerNodeId node, const std::string& text) = 0;
    virtual void setNodeImages(ExplorerNodeId node, int32_t image, int32_t selectedImage) = 0;
    virtual void removeNode(ExplorerNodeId node) = 0;  // with the nodes below it
    // Makes a node the current one without reporting it back to the form.
    virtual void selectNode(ExplorerNodeId node) = 0;
    virtual void setStatusText(const std::string& text) = 0;

    virtual void setListColumns(const std::vector<ListColumn>& columns) = 0;
    virtual void beginListUpdate() = 0;
    virtual void endListUpdate() = 0;
    virtual void clearList() = 0;
    virtual void addListRow(const std::string& caption, int32_t image, const std::vector<std::string>& subItems) = 0;
    virtual int32_t currentListRow() const = 0;  // -1: none
    virtual void setListViewMode(ListViewMode mode) = 0;
    virtual void setListVisible(bool visible) = 0;
    // Image files by index; a file that does not load leaves an empty image at its index.
    virtual void setImages(const std::vector<std::string>& files) = 0;

    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
    // Position and size of the window: 0 left, 1 top, 2 width, 3 height.
    virtual int32_t geometry(int part) const = 0;
    virtual void setGeometry(int part, int32_t value) = 0;
    // Modal showing returns once the window has closed.
    virtual void showWindow(bool modal) = 0;
    // Deletes the window without telling the form (the form is going).
    virtual void deleteWindow() = 0;
};

// The property editor's window: three grids of name/value rows (0 the element's own, 1 the others, 2 methods).
class PropertyView {
public:
    virtual ~PropertyView() = default;
    virtual int32_t rowCount(int grid) const = 0;
    virtual void setRowCount(int grid, int32_t rows) = 0;
    // The text of a cell; *lossy is set when the user typed characters that code page 1250 cannot hold.
    virtual std::string cell(int grid, int32_t column, int32_t row, bool* lossy = nullptr) const = 0;
    virtual void setCell(int grid, int32_t column, int32_t row, const std::string& text) = 0;
    virtual void setFirstTab(const std::string& caption, bool enabled) = 0;
    virtual int activeGrid() const = 0;
    virtual void setLabel(const std::string& text) = 0;
    virtual int32_t clientWidth(int grid) const = 0;
    virtual int32_t columnWidth(int grid, int column) const = 0;
    virtual void setColumnWidth(int grid, int column, int32_t width) = 0;

    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
    virtual int32_t geometry(int part) const = 0;
    virtual void setGeometry(int part, int32_t value) = 0;
    virtual void showWindow() = 0;
    virtual void deleteWindow() = 0;
};

// The script watch window that the explorer opens: expressions evaluated from the active element.
class WatchWindow {
public:
    virtual ~WatchWindow() = default;
    virtual void setActiveElement(TElement* element) = 0;
    virtual void updateWatches() = 0;
};

// Window factories. The defaults create the in-memory tool windows and no other window: without a script dialog
// openToolWindow answers false and the main tool says so in the protocol window (the program's Qt factory opens
// the script dialog and the watch window through hooks that the program sets).
class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    virtual TextViewer* createTextViewer(TMemoFormDevice& device);  // the window owns itself
    virtual std::unique_ptr<ProgressWindow> createProgressWindow();
    // The application's main form; it answers the world's ApplicMainForm.
    virtual void createMainForm(TOldMainTool& mainTool);
    // Opens the window of message 87; false when there is none to open.
    virtual bool openToolWindow(int32_t code, TNebixMessage& message, TMainTool& mainTool);
    // The tool windows own themselves and tell their forms when they are destroyed.
    virtual ExplorerView* createExplorerView(TExplorerForm& form);
    virtual PropertyView* createPropertyView(TFProp& form);
    // None without a watch window (headless runs).
    virtual std::unique_ptr<WatchWindow> createWatchWindow();
};

// Cursor files: loaded into the application's cursor table at `number`.
class CursorLoader {
public:
    enum class Result { Loaded, NotLoaded };
    virtual ~CursorLoader() = default;
    virtual Result load(int32_t number, const std::string& fileName) = 0;
};

class Graphics;
class PrinterBackend;

struct FrameworkServices {
    WindowFactory* windows = nullptr;
    PluginLoader* pluginLoader = nullptr;
    CursorLoader* cursorLoader = nullptr;
    ProcessLauncher* processLauncher = nullptr;
    // Bitmaps for the canvas devices (framework/Canvas.h); none installed: no bitmaps.
    Graphics* graphics = nullptr;
    // The printers (framework/Printers_f.h); none installed: no printer is known.
    PrinterBackend* printers = nullptr;
    // Ends the message loop with the exit code (the close request's Yes).
    std::function<void(int)> quit;
    // The application's error hook: errors that reach the message loop (set by the main tool).
    std::function<void(const std::exception&)> exceptionHook;
};

// The installed services (an empty set until the program or a test installs its own).
FrameworkServices& frameworkServices();
// The window factory in force (the default one when none is installed).
WindowFactory& windowFactory();
// Installs a set for a scope and restores the previous one.
class ScopedFrameworkServices {
public:
    explicit ScopedFrameworkServices(const FrameworkServices& services);
    ~ScopedFrameworkServices();
    ScopedFrameworkServices(const ScopedFrameworkServices&) = delete;
    ScopedFrameworkServices& operator=(const ScopedFrameworkServices&) = delete;

private:
    FrameworkServices previous_;
};

} // namespace lhp
