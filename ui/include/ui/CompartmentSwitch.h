#pragma once
// Switching the current compartment of the loaded forest unit from the selector, with the save question for the
// compartment being left. The unit is reached through a narrow interface so that this stays free of the
// persistence layer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {

// The switches read here, filled at start from kel.ini [DATABASE] (defaults: save after each compartment, ask).
struct UiSettings {
    bool UkladatJenTlacitkem = false;  // UkladatNaDiskPo = JenTlacit: only the save command writes
    bool PtatSeNaUkladani = true;
};
UiSettings& uiSettings();

class CompartmentStore {
public:
    virtual ~CompartmentStore() = default;
    // Compartment numbers as listed by the unit (right-aligned to 3 characters).
    virtual std::vector<std::string> SeznamOddeleni() const = 0;
    // The current compartment's number (empty when none is current).
    virtual std::string CurrentNumber() const = 0;
    // Whether the current compartment holds edited or new elements or pending deletions.
    virtual bool CurrentChanged() const = 0;
    // Loads a compartment beside the current one, which stays current; false when the unit does not hold it.
    virtual bool Load(int number) = 0;
    // Sets the loaded compartment's marks from its entry methods; true on a conflict of colours.
    virtual bool MarksFromEntryMethods() = 0;
    // Makes the loaded compartment current and frees the one left.
    virtual void SwitchToLoaded() = 0;
    // Frees the loaded compartment; the current one stays.
    virtual void DropLoaded() = 0;
    // Sets the entry methods from the marks and saves the current compartment; false when saving failed.
    virtual bool SaveCurrent() = 0;
};

// The owner form, disabled while the switch runs.
class SwitchForm {
public:
    virtual ~SwitchForm() = default;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
    virtual void Refresh() = 0;
};

namespace U_ZobrComb {

// Saved (or nothing to save), the user declined, or the save failed (its message shown).
enum class SaveResult { Saved, Declined, Failed, SaveCommandOnly };

SaveResult UlozOddeleniSDotazem(CompartmentStore& store);
// How the compartment being left is saved before a switch (the window's own way of leaving a compartment);
// without one, UlozOddeleniSDotazem.
using UlozeniPriOdchodu = std::function<SaveResult()>;
// Switches to the compartment whose number the text holds (leading blanks allowed). True when it became current.
bool PrepniOddeleniSDotazem(SwitchForm* form, CompartmentStore& store, std::string_view number, bool saveFirst,
                            const UlozeniPriOdchodu& ulozit = {});

} // namespace U_ZobrComb

} // namespace lhp
