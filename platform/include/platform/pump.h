#pragma once
// Framework messages travel through a message pump: Qt custom events in the program, a queue in tests.
// "Process pending messages" delivers framework messages (and, in the program, painting) but not user input.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeinfo>

namespace lhp {

// The window message that carries framework messages (the first application message number plus 100) and the
// marker in its first parameter.
inline constexpr unsigned WM_APP_PLUS_100 = 32868;
inline constexpr std::intptr_t FRAMEWORK_MARKER = 123;

// An owning, type-erased object travelling with a message. get<T>() answers it only when it was stored as T.
class MessagePayload {
public:
    MessagePayload() = default;
    template <typename T>
    explicit MessagePayload(std::unique_ptr<T> object)
        : object_(object.release(), [](void* p) { delete static_cast<T*>(p); }), type_(&typeid(T))
    {
    }

    template <typename T>
    T* get() const
    {
        return type_ && *type_ == typeid(T) ? static_cast<T*>(object_.get()) : nullptr;
    }
    // Takes the object out (nullptr when it is not a T); the payload is empty afterwards.
    template <typename T>
    std::unique_ptr<T> release()
    {
        if (!get<T>()) {
            return nullptr;
        }
        type_ = nullptr;
        return std::unique_ptr<T>(static_cast<T*>(object_.release()));
    }
    explicit operator bool() const { return object_ != nullptr; }

private:
    std::unique_ptr<void, void (*)(void*)> object_ {nullptr, [](void*) {}};
    const std::type_info* type_ = nullptr;
};

struct WindowMessage {
    unsigned message = 0;
    std::intptr_t wParam = 0;
    MessagePayload payload;
};

enum class PendingFlags { ExcludeUserInput, AllEvents };

class MessagePump {
public:
    // The one dispatch hook; it may take the payload out, otherwise the payload is freed after the call.
    using Hook = std::function<void(WindowMessage&)>;

    virtual ~MessagePump() = default;
    // Queues the message and returns at once.
    virtual void post(WindowMessage message) = 0;
    // Hands the message to the hook now.
    virtual void send(WindowMessage message);
    // Delivers what is pending (by default without user input).
    virtual void processPending(PendingFlags flags = PendingFlags::ExcludeUserInput) = 0;

    void setHook(Hook hook) { hook_ = std::move(hook); }
    bool hasHook() const { return static_cast<bool>(hook_); }

protected:
    // Calls the hook; without one the message is dropped (its payload freed).
    void dispatch(WindowMessage& message);

private:
    Hook hook_;
};

// An in-order queue: posted messages wait until processPending, which also delivers what is posted while it
// drains, up to a safety cap per call (a message loop that reposts itself forever cannot hang the caller).
// Undelivered payloads are freed with the pump.
class QueuedMessagePump : public MessagePump {
public:
    explicit QueuedMessagePump(size_t cap = 100000) : cap_(cap) {}
    ~QueuedMessagePump() override;

    void post(WindowMessage message) override;
    void processPending(PendingFlags flags = PendingFlags::ExcludeUserInput) override;

    size_t pendingCount() const;
    int processPendingCalls() const { return processPendingCalls_; }
    // Whether the last processPending stopped at the cap.
    bool hitCap() const { return hitCap_; }

private:
    std::deque<WindowMessage> queue_;
    size_t cap_;
    int processPendingCalls_ = 0;
    bool hitCap_ = false;
};

// The installed pump. Without one installed, a process-wide QueuedMessagePump serves.
MessagePump& messagePump();
// Installs `p` (nullptr: back to the fallback). The caller keeps ownership.
void setMessagePump(MessagePump* p);

class ScopedMessagePump {
public:
    explicit ScopedMessagePump(MessagePump& p);
    ~ScopedMessagePump();
    ScopedMessagePump(const ScopedMessagePump&) = delete;
    ScopedMessagePump& operator=(const ScopedMessagePump&) = delete;

private:
    MessagePump* previous_;
};

} // namespace lhp
