#include "platform_qt/qt_process_launcher.h"

#include "platform_qt/qstring_bridge.h"

#include <QProcess>
#include <QStringList>

namespace lhp::qt {

bool QtProcessLauncher::startDetached(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workingDirectory)
{
    QStringList args;
    for (const auto& a : arguments) args << toQString(a);
    return QProcess::startDetached(toQString(program), args, toQString(workingDirectory));
}

} // namespace lhp::qt
