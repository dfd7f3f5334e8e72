/*
 * Two grid element receivers react only to text messages carrying kRuleMessageCode, mark them
 * handled, and run the cursor's after-Enter and after-Exit actions. The owner form is refreshed
 * when an action ran. The single-field receiver runs both actions for its bound control's name and
 * also refreshes on the text "refresh". The other receiver reads a "keyword,key" text to choose
 * which actions to run for which key.
 */
#include "ui/Receivers.h"

#include "framework/Messages.h"
#include "framework/reflect_builder.h"
#include "ui/EKursor.h"

namespace lhp {

namespace {
const TNebixTextMessage* ruleMessage(TNebixMessage& message)
{
    // The code is checked before the cast, so other messages are left unhandled.
    if (message.Message != kRuleMessageCode) return nullptr;
    return dynamic_cast<const TNebixTextMessage*>(&message);
}
} // namespace

void TStringGridMujJednoPoleElement::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    const TNebixTextMessage* text = ruleMessage(message);
    if (!text) return;
    handled = true;
    BoundControl* control = Control.get();
    if (!control) return;  // the field is gone
    const std::string name = control->ControlName();
    EnterRan = EKursor::ProvedAkcePoEntru(name);
    ExitRan = EKursor::ProvedAkcePoExitu(name);
    // An action may have freed the window and its field.
    if ((EnterRan || ExitRan || text->Text == "refresh") && (control = Control.get())) control->RefreshOwnerForm();
}

void TStringGridMujElement::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    const TNebixTextMessage* text = ruleMessage(message);
    if (!text) return;
    handled = true;
    if (!Control.get()) return;
    const auto comma = text->Text.find(',');
    // "PoEntruIExitu,X" gives keyword "PoEntruIExitu" and key "X"; without a comma, the whole text
    // is the keyword and the key is empty.
    const std::string keyword = text->Text.substr(0, comma);
    const std::string key = comma == std::string::npos ? std::string() : text->Text.substr(comma + 1);
    EnterRan = ExitRan = false;
    // For the combined keyword, the Exit action runs before the Enter action.
    if (keyword == "PoExitu" || keyword == "PoEntruIExitu") ExitRan = EKursor::ProvedAkcePoExitu(key);
    if (keyword == "PoEntru" || keyword == "PoEntruIExitu") EnterRan = EKursor::ProvedAkcePoEntru(key);
    if (EnterRan || ExitRan)
        if (BoundControl* control = Control.get()) control->RefreshOwnerForm();
}

// Neither receiver exposes reflected properties.
NBX_PROPERTIES(TStringGridMujJednoPoleElement, p) {}
NBX_PROPERTIES(TStringGridMujElement, p) {}

} // namespace lhp
