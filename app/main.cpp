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
#include "ui_gui/UiNotifier.h"

#include <cstdlib>
#include <cstring>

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

} // namespace

int main(int argc, char** argv)
{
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
