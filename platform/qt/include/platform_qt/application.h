#pragma once
// The program's application object: no exception thrown by an event handler crosses Qt's event loop; each one
// goes to the error hook (the world's "World Level Error :" box).
#include <QApplication>

#include <exception>
#include <functional>

namespace lhp::qt {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    using ErrorHook = std::function<void(const std::exception&)>;
    void setErrorHook(ErrorHook hook) { hook_ = std::move(hook); }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHook hook_;
};

// Qt's own texts (file and folder dialogs, standard buttons, context menus) in Czech, from Qt's translations;
// answers false when they are not installed (the texts stay English).
bool installCzechQtTexts();

// Calls `hook` with the error that `event` raised in `receiver`, instead of letting it escape. Answers the
// receiver's result, false after an error. Application::notify is this over QApplication::notify.
bool deliverGuarded(const std::function<bool()>& deliver, const Application::ErrorHook& hook) noexcept;

} // namespace lhp::qt
