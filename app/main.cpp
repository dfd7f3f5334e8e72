#include "app/Program.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QString>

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
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

constexpr const char* kNoDisplay =
    "Program potřebuje grafický displej (proměnná DISPLAY nebo WAYLAND_DISPLAY). Bez displeje jej "
    "spusťte s QT_QPA_PLATFORM=offscreen, např. s volbou --grab soubor.png.\n";

constexpr const char* kNoDataOffscreen =
    "Bez displeje nelze adresář dat vybrat v okně: zadejte jej volbou --data (např. --data <adresář>/ZDROJ).\n";

// Whether the command line names the data folder (--data and a value).
bool dataGiven(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--data") == 0) return true;
    return false;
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

// While the application connects to the display, Qt's notes are held back: a display that does not answer ends
// the program with its own message and exit code 1 instead of Qt's abort; otherwise the notes go out as usual.
class DisplayConnection {
public:
    DisplayConnection() { previous_ = qInstallMessageHandler(&DisplayConnection::hold); }
    ~DisplayConnection()
    {
        qInstallMessageHandler(previous_);
        for (auto& [type, text] : held())
            if (previous_) previous_(type, QMessageLogContext(), text);
            else std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        held().clear();
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

private:
    static std::vector<std::pair<QtMsgType, QString>>& held()
    {
        static std::vector<std::pair<QtMsgType, QString>> notes;
        return notes;
    }
    static void hold(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtFatalMsg) {
            held().emplace_back(type, text);
            return;
        }
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    quietRuntimeFolder();
    lhp::markMainThread();
    auto connection = std::make_unique<DisplayConnection>();
    lhp::qt::Application app(argc, argv);
    connection.reset();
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
    // Offscreen nobody sees a message box or can answer one: messages go to standard error, and a question ends
    // what asked it instead of waiting for ever. Nor can anybody choose the data folder in a window.
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    services.notifier = offscreen ? nullptr : &notifier;
    if (offscreen && !dataGiven(argc, argv)) {
        std::fputs(kNoDataOffscreen, stderr);
        return 1;
    }
    services.pluginLoader = &plugins;
    services.cursorLoader = &cursors;
    services.processLauncher = &launcher;
    services.windows = &windows;
    services.started = [&] { notifier.setParentWindow(lhp::programMainForm()); };
    return lhp::runProgram(argc, argv, services);
}
