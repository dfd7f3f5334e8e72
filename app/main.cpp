#include "app/Program.h"

#include <QMainWindow>

#include "framework/Services.h"
#include "framework_gui/ProgressForms.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/plugins.h"
#include "platform_qt/application.h"
#include "platform_qt/qt_process_launcher.h"
#include "platform_qt/qt_pump.h"
#include "scripting_gui/CommandLineDlg.h"
#include "scripting_gui/WatchForm.h"
#include "ui_gui/UiNotifier.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The platform layer's settings: the program and Windows folders come from LHP_PROGRAM_DIR and LHP_WINDOWS_DIR
// (else the executable's folder); the decimal separator from LHP_DECIMAL_SEPARATOR ("," unless it says ".").
void applySettings()
{
    lhp::paths::setProgramDir(lhp::paths::programDirNative());
    lhp::paths::setWindowsDir(lhp::paths::windowsDirNative());
    const char* separator = std::getenv("LHP_DECIMAL_SEPARATOR");
    lhp::FormatSettings::global().decimalSeparator =
        (separator && std::strcmp(separator, ".") == 0) ? '.' : ',';
}

// Qt aborts when it has no display to open; say what is needed instead.
bool displayAvailable()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Qt's note that it chose a runtime folder itself is no error of the program.
void quietRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return;
    const std::string folder = "/tmp/runtime-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fputs("Program potřebuje grafický displej (proměnná DISPLAY nebo WAYLAND_DISPLAY). Bez displeje jej "
                   "spusťte s QT_QPA_PLATFORM=offscreen, např. s volbou --grab soubor.png.\n",
                   stderr);
        return 1;
    }
    quietRuntimeFolder();
    lhp::markMainThread();
    lhp::qt::Application app(argc, argv);
    // No exception crosses the event loop: it becomes the world's "World Level Error :" box.
    app.setErrorHook([](const std::exception& e) {
        if (auto& hook = lhp::frameworkServices().exceptionHook) hook(e);
    });
    applySettings();

    lhp::UiNotifier notifier;
    lhp::qt::QtMessagePump pump;
    lhp::DlopenPluginLoader plugins;
    lhp::QtCursorLoader cursors;
    lhp::qt::QtProcessLauncher launcher;
    lhp::QtWindowFactory windows;
    windows.scriptDialogFactory = [](lhp::TElement* element) { lhp::openScriptDialog(element); };
    windows.watchWindowFactory = [] { return lhp::createWatchForm(); };

    lhp::Services services;
    services.pump = &pump;
    services.notifier = &notifier;
    services.pluginLoader = &plugins;
    services.cursorLoader = &cursors;
    services.processLauncher = &launcher;
    services.windows = &windows;
    services.started = [&] { notifier.setParentWindow(lhp::programMainForm()); };
    return lhp::runProgram(argc, argv, services);
}
