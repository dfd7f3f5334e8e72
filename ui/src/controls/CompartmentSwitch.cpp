/*
 * Switches the shown compartment, with the user deciding what happens to unsaved changes.
 * UlozOddeleniSDotazem saves the current compartment and asks first when the settings say so.
 * PrepniOddeleniSDotazem loads the wanted compartment alongside the current one and then either
 * makes it current or drops it. When only the save command may save, a switch never saves; it asks
 * instead whether the changes may be lost. The form stays disabled while loading, and pending
 * messages are pumped before and after the load.
 */
#include "ui/CompartmentSwitch.h"

#include <charconv>
#include <optional>

#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/pump.h"

namespace lhp {
using namespace lhp::literals;

// One settings object, created on first use and shared by the whole run.
UiSettings& uiSettings()
{
    static UiSettings settings;
    return settings;
}

namespace U_ZobrComb {

namespace {

// Accepts a whole number framed only by blanks: "  12 " gives 12, while "", "12a" and "1 2" are
// refused.
bool readNumber(std::string_view text, int& number)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size();
}

// Drops leading blanks only, for the compartment number shown in the questions.
std::string trimmedNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Changes that only the save command would write are lost by a switch: the user decides.
bool mayDiscardChanges(CompartmentStore& store)
{
    QuestionForm q;
    q.Caption = "Dotaz na uložení."_cz;
    q.Label1 = std::string("V oddělení "_cz) + trimmedNumber(store.CurrentNumber()) + std::string(" jsou neuložené změny."_cz);
    q.Label2 = "Při přepnutí se ztratí. Přesto přepnout ?"_cz;
    q.Label3 = "";
    return notifier().askForm(q).Odpoved;
}

void pump() { messagePump().processPending(); }

} // namespace

// The result tells the caller how it ended. SaveCommandOnly is returned without looking at
// changes, Saved also when nothing changed, Declined when the user answers "Ne", and Failed after
// a message when saving fails.
SaveResult UlozOddeleniSDotazem(CompartmentStore& store)
{
    if (uiSettings().UkladatJenTlacitkem) return SaveResult::SaveCommandOnly;
    if (!store.CurrentChanged()) return SaveResult::Saved;
    if (uiSettings().PtatSeNaUkladani) {
        QuestionForm q;
        q.Caption = "Dotaz na uložení."_cz;
        q.Label1 = std::string("V oddělení "_cz) + trimmedNumber(store.CurrentNumber()) + std::string(" byly provedeny změny ."_cz);
        q.Label2 = "Mají se změny uložit ?"_cz;
        q.Label3 = "";
        q.FocusAno = true;
        if (!notifier().askForm(q).Odpoved) return SaveResult::Declined;
    }
    if (!store.SaveCurrent()) {
        notifier().showMessage(MessageKind::Information, "Nepodařilo se uložit stávající oddělení."_cz);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

namespace {

// Enables the form again however the switch ends (a load may raise).
class FormDisabled {
public:
    // A null form is allowed; nothing is then disabled or enabled.
    explicit FormDisabled(SwitchForm* form) : form_(form)
    {
        if (form_) form_->Disable();
    }
    ~FormDisabled()
    {
        if (form_) form_->Enable();
    }
    FormDisabled(const FormDisabled&) = delete;
    FormDisabled& operator=(const FormDisabled&) = delete;

private:
    SwitchForm* form_;
};

} // namespace

bool PrepniOddeleniSDotazem(SwitchForm* form, CompartmentStore& store, std::string_view number, bool saveFirst,
                            const UlozeniPriOdchodu& ulozit)
{
    // Held in an optional so the form can be enabled before the final pump and Refresh. If Load or
    // a question throws, the destructor still enables it.
    std::optional<FormDisabled> disabled(std::in_place, form);
    pump();
    int wanted = 0;
    bool switched = false;
    // A number that does not parse and a Load that fails both end in the same "does not exist"
    // message, with nothing switched.
    if (readNumber(number, wanted) && store.Load(wanted)) {
        pump();
        if (store.MarksFromEntryMethods()) notifier().showMessage(MessageKind::Information, "Konflikt v barvách"_cz);
        bool go = true;
        if (uiSettings().UkladatJenTlacitkem) {
            // In this mode an unchanged compartment switches without a question.
            go = !store.CurrentChanged() || mayDiscardChanges(store);
        } else if (saveFirst) {
            // A failed save keeps the compartment and its changes; only "Ne" lets the switch drop them.
            go = (ulozit ? ulozit() : UlozOddeleniSDotazem(store)) != SaveResult::Failed;
        }
        if (go) {
            store.SwitchToLoaded();
            switched = true;
        } else {
            // The refused compartment is dropped, and the current one stays with its changes.
            store.DropLoaded();
        }
    } else {
        notifier().showMessage(MessageKind::Information, "Vybrané oddělení neexistuje."_cz);
    }
    disabled.reset();
    pump();
    if (form) form->Refresh();
    // True only when the loaded compartment became current.
    return switched;
}

} // namespace U_ZobrComb
} // namespace lhp
