#pragma once
// What the framework's model code needs of the program around it: windows (through factories, so the model
// library never sees a widget), plug-in and cursor loading, starting other programs and the application's end.
// The program installs its Qt implementations before the main tool exists; headless tests install doubles. Every
// entry left empty has a headless default: no windows, the dlopen loader, no cursors, no program starts.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "framework/Palette.h"


namespace lhp {

class PluginLoader;
class ProcessLauncher;
class TMemoFormDevice;
class TMainTool;
class TOldMainTool;
class TNebixMessage;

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

// Window factories. The defaults create no window; the tool windows (explorer, property editor, script dialog)
// do not exist yet, so openToolWindow answers false and the main tool says so in the protocol window.
class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    virtual TextViewer* createTextViewer(TMemoFormDevice& device);  // the window owns itself
    virtual std::unique_ptr<ProgressWindow> createProgressWindow();
    // The application's main form; it answers the world's ApplicMainForm.
    virtual void createMainForm(TOldMainTool& mainTool);
    // Opens the window of message 39, 40, 63 or 87; false when there is none to open.
    virtual bool openToolWindow(int32_t code, TNebixMessage& message, TMainTool& mainTool);
};

// Cursor files: loaded into the application's cursor table at `number`.
class CursorLoader {
public:
    enum class Result { Loaded, NotLoaded };
    virtual ~CursorLoader() = default;
    virtual Result load(int32_t number, const std::string& fileName) = 0;
};

struct FrameworkServices {
    WindowFactory* windows = nullptr;
    PluginLoader* pluginLoader = nullptr;
    CursorLoader* cursorLoader = nullptr;
    ProcessLauncher* processLauncher = nullptr;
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
