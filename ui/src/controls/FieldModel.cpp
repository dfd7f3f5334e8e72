/*
 * Binds one field to a named property of the current forest element. Reading formats the property,
 * and writing stores the text. Before the first change to an element's property by typing or
 * toggling, the property's mark colour and the element's edited flag are remembered. A refused
 * write restores them, and SetStringProperty forgets them either way.
 */
#include "ui/FieldModel.h"

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/notifier.h"

namespace lhp {
using namespace lhp::literals;

// step records the stage that failed, for the message. A missing property reads "*", and any
// exception reads "###".
std::string FieldBinding::StringProperty() const
{
    TObecnyLesniPrvek* e = element();
    if (!e) return {};
    int step = 0;
    try {
        step = 1;
        const int index = U_props::IndexOfProp(e, JmenoProperty);
        if (index < 0) return "*";
        step = 2;
        std::string value = U_props::GetPropValueByName(e, JmenoProperty);
        // DoubleWidth -1 means the raw text; any other value reformats the text as a number with
        // that width and precision.
        if (DoubleWidth == -1) return value;
        step = 3;
        const double number = U_string::StrToFloatAny(value);
        step = 4;
        return U_string::FloatToStrWD(DoubleWidth, DoublePrec, number);
    } catch (const std::exception&) {
        notifier().showMessage(MessageKind::Information,
                               "Chyba ### v " + FieldName + " jmp.pr.\"" + JmenoProperty + "\". " +
                                   std::string("Číslo chyby:"_cz) + std::to_string(step) + " v prvku " +
                                   e->GetName());
        return "###";
    }
}

bool FieldBinding::SetStringProperty(const std::string& text)
{
    TObecnyLesniPrvek* e = element();
    // With no element the text counts as taken.
    if (!e) return true;
    // Refusal is detected by the global count of refused keys growing during the set, not by a
    // return value.
    const uint64_t refused = PocetOdmitnutychKlicu();
    U_props::SetPropValueByName(e, JmenoProperty, text);
    const bool taken = PocetOdmitnutychKlicu() == refused;
    // A refused text changed nothing: the mark and the edited flag the typing set go back with it.
    if (!taken && predPsanim_ && predPsanim_->prvek == e) {
        e->NastavBarvuProperty(JmenoProperty, predPsanim_->barva);
        e->BylEditovan = predPsanim_->bylEditovan;
    }
    predPsanim_.reset();
    return taken;
}

// Only the first state for the same element is kept, so repeated typing cannot overwrite the
// original mark.
void FieldBinding::zapamatujPredPsanim(TObecnyLesniPrvek* e)
{
    if (predPsanim_ && predPsanim_->prvek == e) return;
    predPsanim_ = PredPsanim{e, e->BarvaProperty(JmenoProperty), e->BylEditovan};
}

// Unchanged text is accepted without checks. Text the rules reject beeps and is refused. With
// stores false the text is accepted without marking the element.
bool FieldBinding::AcceptTyped(const std::string& text, const std::string& previous, bool stores)
{
    if (text == previous) return true;
    if (!TextAccepted(text, Rules)) {
        mat1::BeepRepeated();
        return false;
    }
    if (!stores) return true;
    if (TObecnyLesniPrvek* e = element()) {
        zapamatujPredPsanim(e);
        e->NastavBarvuProperty(JmenoProperty, clAqua);
        e->BylEditovan = true;
    }
    return true;
}

void FieldBinding::ToggleMark()
{
    TObecnyLesniPrvek* e = element();
    if (!e) return;
    zapamatujPredPsanim(e);
    // A blue mark turns yellow, and any other turns aqua.
    e->NastavBarvuProperty(JmenoProperty, ELesObec::JeModraBarva(e->BarvaProperty(JmenoProperty)) ? clYellow : clAqua);
    e->BylEditovan = true;
}

// With no element: clInfoBk, and Error gives 0.
TColor FieldBinding::Mark() const
{
    TObecnyLesniPrvek* e = element();
    return e ? e->BarvaProperty(JmenoProperty) : clInfoBk;
}

int32_t FieldBinding::Error() const
{
    TObecnyLesniPrvek* e = element();
    return e ? e->ChybaProperty(JmenoProperty) : 0;
}

} // namespace lhp
