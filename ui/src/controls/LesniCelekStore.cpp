/*
 * Switches the forest unit's current compartment in two phases. Load fetches the requested
 * compartment while remembering the current one; then SwitchToLoaded makes the loaded compartment
 * current and frees the old one, or DropLoaded frees the loaded one and restores the old. The unit
 * and both compartments are reached through handles whose get() can return null, so each method
 * checks them again. SwitchToLoaded and DropLoaded do nothing unless a Load succeeded, and both
 * clear the remembered and loaded handles.
 */
#include "ui/LesniCelekStore.h"

#include "datasources_unit/LesniCelek.h"
#include "platform/notifier.h"

namespace lhp {

LesniCelekStore::LesniCelekStore(datasources::TLesniCelek* unit) : unit_(unit) {}

TLHC* LesniCelekStore::lhc() const
{
    datasources::TLesniCelek* unit = unit_.get();
    return unit ? unit->GetLHC() : nullptr;
}

std::vector<std::string> LesniCelekStore::SeznamOddeleni() const
{
    datasources::TLesniCelek* unit = unit_.get();
    return unit ? unit->SeznamOddeleni().Lines : std::vector<std::string>{};
}

std::string LesniCelekStore::CurrentNumber() const
{
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    // Empty when there is no unit, no LHC or no current compartment.
    return odd ? datasources::cisloOddeleniVSeznamu(std::to_string(odd->ODD)) : std::string();
}

bool LesniCelekStore::CurrentChanged() const
{
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    // Counts edits, new elements and deletions anywhere below the compartment.
    return odd && (odd->BylEditovanNeboNoveVytvorenRekurz() || odd->MaSmazanyRekurz());
}

bool LesniCelekStore::Load(int number)
{
    datasources::TLesniCelek* unit = unit_.get();
    TLHC* l = lhc();
    if (!unit || !l) return false;
    TOddeleniMN* set = l->OddeleniMN();
    remembered_ = l->OddeleniKdyzJe();
    loaded_ = nullptr;
    // Both compartments stay in the set until the switch decides which one goes.
    const bool jenJeden = set->NechavatJenJedenPrvek;
    set->NechavatJenJedenPrvek = false;
    TOddeleni* odd = nullptr;
    try {
        odd = unit->PrepniOddeleni(number);
    } catch (...) {
        set->NechavatJenJedenPrvek = jenJeden;
        if (TOddeleni* old = remembered_.get()) set->SetAktualniPrvek(old);
        throw;
    }
    set->NechavatJenJedenPrvek = jenJeden;
    if (!odd) return false;
    loaded_ = odd;
    // The remembered compartment becomes current again, so the loaded one waits in the set until
    // SwitchToLoaded or DropLoaded decides.
    if (TOddeleni* old = remembered_.get()) set->SetAktualniPrvek(old);
    return true;
}

bool LesniCelekStore::MarksFromEntryMethods()
{
    TOddeleni* odd = loaded_.get();
    return odd && odd->NastavBarvyDleZpZad();
}

void LesniCelekStore::SwitchToLoaded()
{
    TLHC* l = lhc();
    TOddeleni* odd = loaded_.get();
    if (!l || !odd) return;
    TOddeleniMN* set = l->OddeleniMN();
    set->SetAktualniPrvek(odd);
    TOddeleni* old = remembered_.get();
    // The old compartment is freed only when it differs from the loaded one, so loading the same
    // number again keeps it.
    if (old && old != odd) set->FreeElement(old);
    remembered_ = nullptr;
    loaded_ = nullptr;
}

void LesniCelekStore::DropLoaded()
{
    TLHC* l = lhc();
    TOddeleni* odd = loaded_.get();
    if (!l || !odd) return;
    TOddeleniMN* set = l->OddeleniMN();
    TOddeleni* old = remembered_.get();
    // When loading gave back the same compartment that was remembered, nothing is freed and that
    // compartment simply stays current.
    if (odd != old) set->FreeElement(odd);
    if (old) set->SetAktualniPrvek(old);
    remembered_ = nullptr;
    loaded_ = nullptr;
}

bool LesniCelekStore::SaveCurrent()
{
    datasources::TLesniCelek* unit = unit_.get();
    TLHC* l = lhc();
    TOddeleni* odd = l ? l->OddeleniKdyzJe() : nullptr;
    if (!unit || !odd) return false;
    // Writes the colour marks back into the entry-method values before the compartment is stored.
    odd->NastavZpZadDleBarev();
    try {
        return unit->UlozOddeleni(*odd);
    } catch (const std::exception& e) {
        // The switch reports the failed save; the cause is shown first.
        notifier().showMessage(MessageKind::Error, e.what());
        return false;
    }
}

} // namespace lhp
