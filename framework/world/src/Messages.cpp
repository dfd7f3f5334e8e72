/*
 * Carries framework messages, which are elements, through the message pump as window messages
 * whose payload holds only the message's handle. Post counts the message as queued and Send
 * delivers through the pump without counting; the payload's take resolves the handle and removes
 * the count, and releaseFrameworkMessage destroys a message once no queue entry and no entity hold
 * it. The TElement helpers create a message for one receiver or for each owner, and
 * PassMessageToOwners offers a message to the owners in turn until one handles it. An envelope
 * forwards what it receives to the element it wraps.
 */
#include "framework/Messages.h"

#include <memory>

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "platform/pump.h"

namespace lhp {

namespace {

// The payload keeps a handle rather than a pointer, so a message freed while queued resolves to
// null when taken; `counted` marks posted entries whose queue count take must lower.
WindowMessage frameworkWindowMessage(TNebixMessage& message, bool counted)
{
    auto payload = std::make_unique<QueuedFrameworkMessage>();
    payload->handle = message.Handle();
    payload->counted = counted;
    return WindowMessage{WM_APP_PLUS_100, FRAMEWORK_MARKER, MessagePayload(std::move(payload))};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TNebixMessage::TNebixMessage(int32_t code, TElement* sender, TElement* receiver, TElement* data, bool)
    : Message(code), Sender(sender), Receiver(receiver), Data(data), Time(currentClock().now())
{
}

TNebixMessage::~TNebixMessage()
{
    // Without KillData the data element is left alone.
    if (!KillData) return;
    TElement* data = Data.get();
    // Data that an entity lists belongs to that entity; destroying it here would leave the entity a freed entry.
    if (data && data != this && data->ListingCount() == 0) destroy(data);
}

void TNebixMessage::Post()
{
    WindowMessage wm = frameworkWindowMessage(*this, true);
    // The count is raised before posting and lowered again if post throws, so it matches the
    // entries actually in the queue.
    ++queued_;
    try {
        messagePump().post(std::move(wm));
    } catch (...) {
        --queued_;  // posting failed (out of memory): the message stays with its sender
        throw;
    }
}

// Sent messages are never counted: the payload is made with counted false.
void TNebixMessage::Send() { messagePump().send(frameworkWindowMessage(*this, false)); }

void TNebixMessage::SetPostIt(int32_t code)
{
    // A code of 0 keeps the current Message; any other replaces it first, so writing PostIt = 5
    // posts the message with code 5.
    if (code != 0) Message = code;
    Post();
}

void TNebixMessage::SetSendIt(int32_t code)
{
    if (code != 0) Message = code;
    Send();
}

TNebixTextMessage::TNebixTextMessage(int32_t code, TElement* sender, TElement* receiver, const std::string& text)
    : TNebixMessage(code, sender, receiver, nullptr), Text(text)
{
}

TNebixShiftEvent::TNebixShiftEvent(int32_t code, TShiftState shift, TElement* sender, TElement* receiver)
    : TNebixMessage(code, sender, receiver, nullptr), Shift(static_cast<uint8_t>(shift.bits()))
{
}

TNebixMouseEvent::TNebixMouseEvent(int32_t code, uint8_t flag, int32_t y, int32_t x, uint8_t button,
                                   TShiftState shift, TElement* sender, TElement* receiver)
    : TNebixShiftEvent(code, shift, sender, receiver), Button(button), X(x), Y(y), Flag(flag)
{
}

// ---------------------------------------------------------------------------------------------------------------
TNebixMessage* QueuedFrameworkMessage::take()
{
    // A payload yields its message at most once; later calls return null.
    if (taken) return nullptr;
    taken = true;
    auto* message = as<TNebixMessage>(objectFromHandle(handle));
    // A message freed while queued resolves to null here and has nothing to uncount.
    if (message && counted) --message->queued_;
    return message;
}

QueuedFrameworkMessage::~QueuedFrameworkMessage()
{
    // An entry destroyed without having been taken still lowers the count and may free the
    // message.
    if (taken) return;
    releaseFrameworkMessage(take());
}

void releaseFrameworkMessage(TNebixMessage* message) noexcept
{
    // A message still counted in the queue, or listed by any entity, is kept.
    if (message && message->QueuedCount() == 0 && message->ListingCount() == 0) destroy(message);
}

// ---------------------------------------------------------------------------------------------------------------
// The message operations of every element.

void TElement::PassMessageToOwners(TNebixMessage& message, bool& handled)
{
    const int n = OwnersCount();
    // An element with no owners reports the message as handled at once.
    if (n < 1) {
        handled = true;
        return;
    }
    const ObjectHandle self = Handle();
    // OwnersCount is read again on each pass because a receiver may remove owners of this element.
    for (int i = 0; i < n && i < OwnersCount(); ++i) {
        TEntity* owner = GetOwner(i);
        if (!owner) continue;
        try {
            owner->ReceiveMessage(message, handled);
        } catch (...) {
            // An exception from one owner is shown as an error carrying the message code, and the
            // next owner is still tried unless the message was handled.
            notifier().showMessage(MessageKind::Error, std::to_string(message.Message));
        }
        // An owner may have freed this element while it handled the message.
        if (handled || objectFromHandle(self) != this) break;
    }
    // The caller always gets handled set, whether or not any owner handled the message.
    handled = true;
}

void TElement::SendMessage(int32_t code, TElement* receiver, TElement* data, bool flag)
{
    (new TNebixMessage(code, this, receiver, data, flag))->Send();
}

void TElement::PostMessage(int32_t code, TElement* receiver, TElement* data, bool flag)
{
    (new TNebixMessage(code, this, receiver, data, flag))->Post();
}

void TElement::SendToOwners(int32_t code, TElement* data, bool flag)
{
    // The owners are read first: a synchronous receiver may change this element's owner list.
    std::vector<WeakRef<TEntity>> owners;
    // Weak references let owners freed by an earlier send be skipped instead of reached through a
    // freed pointer.
    for (int i = 0; i < OwnersCount(); ++i) owners.emplace_back(GetOwner(i));
    for (const auto& owner : owners)
        if (TEntity* o = owner.get()) (new TNebixMessage(code, this, o, data, flag))->Send();
}

void TElement::PostToOwners(int32_t code, TElement* data, bool flag)
{
    // Unlike SendToOwners, the owners are read while iterating, since posting only queues and runs
    // no receiver.
    for (int i = 0; i < OwnersCount(); ++i)
        if (TEntity* owner = GetOwner(i)) (new TNebixMessage(code, this, owner, data, flag))->Post();
}

void TElement::PostTextMessage(int32_t code, const std::string& text, TElement* receiver)
{
    (new TNebixTextMessage(code, this, receiver, text))->Post();
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TNebixMessage, p)
{
    p.field("Message", &TNebixMessage::Message);
    p.field("Sender", &TNebixMessage::Sender);
    p.field("Receiver", &TNebixMessage::Receiver);
    p.field("Data", &TNebixMessage::Data);
    p.field("KillData", &TNebixMessage::KillData);
    p.field("Time", &TNebixMessage::Time);
    // PostIt and SendIt are write-only triggers: assigning a code sends the message, so they are
    // never stored.
    p.writeOnly("PostIt", &TNebixMessage::SetPostIt).stored(false);
    p.writeOnly("SendIt", &TNebixMessage::SetSendIt).stored(false);
}
NBX_PROPERTIES(TNebixTextMessage, p) { p.field("Text", &TNebixTextMessage::Text); }
NBX_PROPERTIES(TNebixShiftEvent, p) {}
NBX_PROPERTIES(TNebixMouseEvent, p) {}

// Only TNebixMessage is added to the registry here.
void registerMessageClasses(TNebixClasses& registry) { registry.AddClass(&TNebixMessage::staticClassInfo()); }

// An envelope hands a message on to the element it wraps, which becomes the receiver.
void TEnvelopeEntity::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    if (TElement* element = Element.get()) {
        // The wrapped element receives the message as its receiver; an empty envelope leaves
        // handled as it was.
        message.Receiver = element;
        element->ReceiveMessage(message, handled);
    }
}

} // namespace lhp
