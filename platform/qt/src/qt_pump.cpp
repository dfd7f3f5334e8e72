#include "platform_qt/qt_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace lhp::qt {

namespace {

const QEvent::Type kFrameworkEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Owns the message until it is delivered; Qt deletes undelivered events with their receiver.
class FrameworkEvent : public QEvent {
public:
    explicit FrameworkEvent(WindowMessage message) : QEvent(kFrameworkEvent), message(std::move(message)) {}
    WindowMessage message;
};

} // namespace

class QtMessagePump::Receiver : public QObject {
public:
    explicit Receiver(QtMessagePump& pump) : pump_(pump) {}

    bool event(QEvent* e) override
    {
        if (e->type() == kFrameworkEvent) {
            pump_.dispatch(static_cast<FrameworkEvent*>(e)->message);
            return true;
        }
        return QObject::event(e);
    }

private:
    QtMessagePump& pump_;
};

QtMessagePump::QtMessagePump() : receiver_(std::make_unique<Receiver>(*this)) {}

QtMessagePump::~QtMessagePump() = default;

void QtMessagePump::post(WindowMessage message)
{
    QCoreApplication::postEvent(receiver_.get(), new FrameworkEvent(std::move(message)));
}

void QtMessagePump::processPending(PendingFlags flags)
{
    QCoreApplication::processEvents(flags == PendingFlags::ExcludeUserInput ? QEventLoop::ExcludeUserInputEvents
                                                                            : QEventLoop::AllEvents);
}

} // namespace lhp::qt
