#pragma once
// Each bound grid and field owns a small message receiver through which the rule actions requested by a key or a
// focus event run after that event has been handled (framework text messages with code 10). The receiver holds
// its control weakly: a message that waits for a control freed meanwhile is dropped.
#include <string>

#include "framework/Elements.h"

namespace lhp {

// What a receiver needs of its control.
class BoundControl : public TPersistent {
public:
    // The control's name: the rule key of a field, the first part of a grid cell's key.
    virtual std::string ControlName() const = 0;
    // Refreshes the window that shows the control.
    virtual void RefreshOwnerForm() = 0;
};

inline constexpr int32_t kRuleMessageCode = 10;

// The one-cell field's receiver: every code-10 message (whatever its text) runs the field's Enter and then its
// Exit actions; the window is refreshed when either ran or the text is "refresh".
class TStringGridMujJednoPoleElement : public TOwnerElement {
    NBX_CLASS(TStringGridMujJednoPoleElement, TOwnerElement, "UStrGrid")
public:
    WeakRef<BoundControl> Control;
    bool EnterRan = false;
    bool ExitRan = false;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
};

// The multi-row grid's receiver: "<keyword>,<key>"; PoExitu and PoEntruIExitu run the key's Exit actions,
// PoEntru and PoEntruIExitu then its Enter actions; the window is refreshed when an action ran.
class TStringGridMujElement : public TOwnerElement {
    NBX_CLASS(TStringGridMujElement, TOwnerElement, "UStrGrid")
public:
    WeakRef<BoundControl> Control;
    bool EnterRan = false;
    bool ExitRan = false;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
};

} // namespace lhp
