#include "platform/pump.h"

#include <deque>

namespace lhp {

void MessagePump::send(WindowMessage message)
{
    dispatch(message);
}

void MessagePump::dispatch(WindowMessage& message)
{
    if (hook_) {
        hook_(message);
    }
}

QueuedMessagePump::~QueuedMessagePump() = default;

void QueuedMessagePump::post(WindowMessage message)
{
    queue_.push_back(std::move(message));
}

void QueuedMessagePump::processPending(PendingFlags)
{
    ++processPendingCalls_;
    hitCap_ = false;
    size_t delivered = 0;
    while (!queue_.empty()) {
        if (delivered == cap_) {
            hitCap_ = true;
            return;
        }
        WindowMessage message = std::move(queue_.front());
        queue_.pop_front();
        ++delivered;
        dispatch(message);
    }
}

size_t QueuedMessagePump::pendingCount() const
{
    return queue_.size();
}

namespace {

MessagePump* installed = nullptr;

MessagePump& fallback()
{
    static QueuedMessagePump pump;
    return pump;
}

} // namespace

MessagePump& messagePump()
{
    return installed ? *installed : fallback();
}

void setMessagePump(MessagePump* p)
{
    installed = p;
}

ScopedMessagePump::ScopedMessagePump(MessagePump& p) : previous_(installed)
{
    installed = &p;
}

ScopedMessagePump::~ScopedMessagePump()
{
    installed = previous_;
}

} // namespace lhp
