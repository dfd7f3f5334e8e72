#pragma once
// The program start: registration, main tool, main window, plug-ins and cursors, then the message loop. main()
// builds the Qt services and calls runProgram; tests call it with their own services.
#include <functional>

class QMainWindow;

namespace lhp {

class MessagePump;
class Notifier;
class PluginLoader;
class ProcessLauncher;
class CursorLoader;
class Graphics;
class QtWindowFactory;
class TMainTool;

struct Services {
    MessagePump* pump = nullptr;
    Notifier* notifier = nullptr;
    PluginLoader* pluginLoader = nullptr;
    CursorLoader* cursorLoader = nullptr;
    ProcessLauncher* processLauncher = nullptr;
    QtWindowFactory* windows = nullptr;
    Graphics* graphics = nullptr;  // bitmaps of the drawing devices; none: the Qt ones
    // Called once the main window is shown, before the message loop runs (tests drive the program from here).
    std::function<void()> started;
};

// Every subsystem's class registration, in order (framework first). Once per process.
void registerProgramClasses();

// Needs a QApplication. Answers the exit code: 0 when the main window closed or the close request was granted,
// 1 when the start failed (a plug-in did not load).
int runProgram(int argc, char** argv, Services& services);

// The main window of the last runProgram (none once it is gone).
QMainWindow* programMainForm();

} // namespace lhp
