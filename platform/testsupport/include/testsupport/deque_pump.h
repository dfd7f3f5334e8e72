#pragma once
// The message pump of tests: an in-order queue (see QueuedMessagePump) that installs itself for its lifetime.
#include "platform/pump.h"

namespace lhp::test {

class DequePump : public QueuedMessagePump {
public:
    explicit DequePump(size_t cap = 100000) : QueuedMessagePump(cap), scope_(*this) {}

private:
    ScopedMessagePump scope_;
};

} // namespace lhp::test
