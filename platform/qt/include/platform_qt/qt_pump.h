#pragma once
// The program's message pump: a posted message becomes a custom QEvent for a hidden QObject whose event() calls
// the hook; processPending runs QCoreApplication::processEvents without user input. Needs a QCoreApplication.
#include "platform/pump.h"

#include <memory>

namespace lhp::qt {

class QtMessagePump : public MessagePump {
public:
    QtMessagePump();
    ~QtMessagePump() override;

    void post(WindowMessage message) override;
    void processPending(PendingFlags flags = PendingFlags::ExcludeUserInput) override;

private:
    class Receiver;
    friend class Receiver;
    std::unique_ptr<Receiver> receiver_;
};

} // namespace lhp::qt
