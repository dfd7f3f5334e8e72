#pragma once
// Framework messages: small message objects with a code, a sender, a receiver and a data element. They travel
// through the message pump (the application's window queue), so a sender never calls its receiver directly and a
// long operation can report to the main tool after the current event.
//
// A queued message is held by the queue through its handle only: a message destroyed while queued is skipped.
// Sender, Receiver and Data are weak references, so a message never delivers to, or frees, an element that is
// gone. After dispatch a message is destroyed unless an entity lists it or it waits in the queue again.
#include <cstdint>
#include <string>

#include "framework/Elements.h"
#include "platform/numbers.h"

namespace lhp {

struct WindowMessage;

// The message codes of the framework (a receiver of none means the main tool).
namespace msg {
inline constexpr int32_t ToolHook = 0;           // TTool: does nothing
inline constexpr int32_t ToolClosed = 1;         // a tool whose close request was granted, to its owners
inline constexpr int32_t CloseRequest = 2;       // ask a tool to close
inline constexpr int32_t Finished = 3;           // the sender has finished or is going away
inline constexpr int32_t ProtocolText = 8;       // text for the protocol window (errors, warnings, reports)
inline constexpr int32_t ProgressStart = 10;     // ProcessName, MinProgress, MaxProgress
inline constexpr int32_t ProgressValue = 11;     // Progress
inline constexpr int32_t ProgressOther = 12;     // routed like 11; posted by nobody
inline constexpr int32_t ProgressEnd = 13;
inline constexpr int32_t ProgressText = 14;      // Text
inline constexpr int32_t NextScriptLine = 23;    // the line-command interpreter, to itself
inline constexpr int32_t ExplorerSave = 26;
inline constexpr int32_t ExplorerLoad = 27;
inline constexpr int32_t HighActivityEnded = 30;
inline constexpr int32_t MainToolHook = 31;
inline constexpr int32_t StartInfoPanel = 32;
inline constexpr int32_t ExplorerShow = 33;
inline constexpr int32_t InterpretAgain = 34;    // the interpreter, to itself (it also acts on 35)
inline constexpr int32_t InterpretAgainOther = 35;
inline constexpr int32_t OpenExplorer = 39;      // on Data
inline constexpr int32_t OpenOwnersExplorer = 40;
inline constexpr int32_t StatusText = 47;
inline constexpr int32_t InterpretRefresh = 52;
inline constexpr int32_t OpenPropertyEditor = 63;
inline constexpr int32_t Geometry = 64;
inline constexpr int32_t ApplyPropertyRow = 76;  // the property editor, to itself: apply the grid's selected row
inline constexpr int32_t OpenScriptDialog = 87;
inline constexpr int32_t ScriptDebug88 = 88;     // 88, 89, 90, 92: script debugging and error reports
inline constexpr int32_t ScriptDebug89 = 89;
inline constexpr int32_t ScriptDebug90 = 90;
inline constexpr int32_t ScriptError92 = 92;
// The same numbers as a Qel debug program sends them to its listener (87 goes to the main tool otherwise).
inline constexpr int32_t QelRunStarted = 87;
inline constexpr int32_t QelStopped = 88;
inline constexpr int32_t QelError = 89;
inline constexpr int32_t QelLineReached = 90;
inline constexpr int32_t QelResumed = 92;
} // namespace msg

class TNebixMessage : public TElement {
    NBX_CLASS(TNebixMessage, TElement, "Elements")
public:
    TNebixMessage() = default;
    // Time comes from the clock; the flag is accepted and ignored.
    TNebixMessage(int32_t code, TElement* sender, TElement* receiver, TElement* data, bool flag = false);
    // With KillData, destroys Data as well, unless an entity lists it.
    ~TNebixMessage() override;

    int32_t Message = 0;
    WeakRef<TElement> Sender;
    WeakRef<TElement> Receiver;
    WeakRef<TElement> Data;
    bool KillData = false;
    TDateTime Time;

    // Puts this message into the queue and returns at once.
    void Post();
    // Hands this message to the dispatch hook now; afterwards it is destroyed unless an entity lists it.
    void Send();
    // Published write-only integers: a non-zero value first becomes the code; then the message is posted (sent).
    void SetPostIt(int32_t code);
    void SetSendIt(int32_t code);

    // How many queue entries wait for this message.
    int32_t QueuedCount() const { return queued_; }

private:
    friend struct QueuedFrameworkMessage;
    int32_t queued_ = 0;
};

class TNebixTextMessage : public TNebixMessage {
    NBX_CLASS(TNebixTextMessage, TNebixMessage, "Elements")
public:
    TNebixTextMessage() = default;
    TNebixTextMessage(int32_t code, TElement* sender, TElement* receiver, const std::string& text);
    std::string Text;
};

// The shift state of pointer and key input: one byte, bit n for the value of ordinal n.
enum class TShiftFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
NBX_ENUM(TShiftFlag, "TShiftState", "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
using TShiftState = Set<TShiftFlag>;

class TNebixShiftEvent : public TNebixMessage {
    NBX_CLASS(TNebixShiftEvent, TNebixMessage, "Elements")
public:
    TNebixShiftEvent() = default;
    TNebixShiftEvent(int32_t code, TShiftState shift, TElement* sender, TElement* receiver);
    uint8_t Shift = 0;
    TShiftState ShiftState() const { return TShiftState(Shift); }
};

// Pointer input. Flag 1 says X and Y are a grid's column and row; no other flag is read.
class TNebixMouseEvent : public TNebixShiftEvent {
    NBX_CLASS(TNebixMouseEvent, TNebixShiftEvent, "Elements")
public:
    TNebixMouseEvent() = default;
    TNebixMouseEvent(int32_t code, uint8_t flag, int32_t y, int32_t x, uint8_t button, TShiftState shift,
                     TElement* sender, TElement* receiver);
    uint8_t Button = 0;
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Flag = 0;
};

// The payload of the window message that carries a framework message: the message's handle only. Whoever takes
// the message (the dispatch hook) marks it taken; a payload dropped untaken (a pump without a hook, a pump
// destroyed with messages waiting) releases the message.
struct QueuedFrameworkMessage {
    ObjectHandle handle = 0;
    bool counted = false;  // posted: the message counts this entry in its QueuedCount
    bool taken = false;
    // The message, when it is still alive; marks the payload taken and uncounts it.
    TNebixMessage* take();
    ~QueuedFrameworkMessage();
};

// Destroys a message that nobody needs any more: not queued and listed by no entity.
void releaseFrameworkMessage(TNebixMessage* message) noexcept;

void registerMessageClasses(TNebixClasses& registry);

} // namespace lhp
