#include "platform_qt/application.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <stdexcept>

namespace lhp::qt {

bool installCzechQtTexts()
{
    static QPointer<QTranslator> translator;  // goes with the application it was installed in
    if (translator) return true;
    auto* loaded = new QTranslator(qApp);
    if (!loaded->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(loaded)) {
        delete loaded;
        return false;
    }
    translator = loaded;
    return true;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); }, hook_);
}

bool deliverGuarded(const std::function<bool()>& deliver, const Application::ErrorHook& hook) noexcept
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        try {
            if (hook) hook(e);
        } catch (...) {
        }
    } catch (...) {
        try {
            if (hook) hook(std::runtime_error("unknown error"));
        } catch (...) {
        }
    }
    return false;
}

} // namespace lhp::qt
