#pragma once
// The one-cell field's binding to one published property of a forest element: the text it shows, the text it
// writes, and which typed text it accepts and marks as entered by hand.
#include <optional>
#include <string>
#include <string_view>

#include "forest_base/ELesObec.h"
#include "ui/GridModel.h"

namespace lhp {

class FieldBinding {
public:
    WeakRef<TObecnyLesniPrvek> FObLesPrvek;
    std::string JmenoProperty;
    int DoubleWidth = -1;  // -1: the property's text unchanged; else a number of this field width
    int DoublePrec = -1;
    TextRules Rules{' ', 0, 0, true};
    std::string FieldName;  // for the reading-error message

    TObecnyLesniPrvek* element() const { return FObLesPrvek.get(); }
    // Empty with no element; "*" for a property the element does not have; "###" (and the message) when reading
    // fails.
    std::string StringProperty() const;
    // Writes the text; false when the element's setter refused it (a key another element holds, an empty key):
    // the element then keeps the mark and the edited flag it had before the typing began.
    bool SetStringProperty(const std::string& text);

    // A typed text replacing `previous`: false (32 beeps) when refused. Only an accepted change of a field that
    // stores its text (`stores`) marks the property as entered by hand and the element as edited: a field whose
    // text reaches the element another way (the compartment's number, through the renumbering) leaves that way to
    // mark what it changes, and a text typed back to what was shown changes nothing.
    bool AcceptTyped(const std::string& text, const std::string& previous, bool stores = true);
    // "$": aqua becomes yellow, any other mark aqua; the element becomes edited.
    void ToggleMark();
    TColor Mark() const;
    int32_t Error() const;
    // Forgets the state before the typing (the field shows the element's value again, or another element).
    void ZapomenPredPsanim() { predPsanim_.reset(); }

private:
    // The element's mark and edited flag before the first typed change since the last write.
    struct PredPsanim {
        TObecnyLesniPrvek* prvek;
        TColor barva;
        bool bylEditovan;
    };
    std::optional<PredPsanim> predPsanim_;
    void zapamatujPredPsanim(TObecnyLesniPrvek* e);
};

} // namespace lhp
