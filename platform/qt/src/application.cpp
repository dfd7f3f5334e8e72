#include "platform_qt/application.h"

#include <stdexcept>

namespace lhp::qt {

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
