#include "platform/clock.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform_qt/qstring_bridge.h"
#include "platform_qt/qt_notifier.h"
#include "platform_qt/qt_pump.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>
#include <cstring>

using namespace lhp::literals;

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
    QApplication app(argc, argv);
    applySettings();

    lhp::qt::QtNotifier notifier;
    lhp::ScopedNotifier useNotifier(notifier);
    lhp::qt::QtMessagePump pump;
    lhp::ScopedMessagePump usePump(pump);

    QMainWindow window;
    window.setWindowTitle(lhp::qt::toQString("Lesní hospodářský plán"_cz));
    window.resize(1024, 700);
    notifier.setParent(&window);
    window.show();
    return app.exec();
}
