#pragma once
// Lists read from an INI section that answer whether an item is listed (and listed with "ANO"), and the lower
// limits of the numbers that designate non-forest land, other land and the remaining areas.
#include "framework/Elements.h"
#include "framework/TypeElements.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lhp {
class TObecnyLesniPrvek;
}

namespace lhp::codelists {

class TLesniStringListElement : public TOwnerEntity {
    NBX_CLASS(TLesniStringListElement, TOwnerEntity, "Lesrecur")
public:
    TStringListElement* GetStringListElement() const { return list_.get(); }
    // Stores the reference and appends the list as a child: the wrapper owns it.
    void SetStringListElement(TStringListElement* list);

    std::string AktualniPolozka;

    // An item named AktualniPolozka under the fold table; false without a list.
    bool GetAktualniJeVSeznamu() const;
    // Upper-cases AktualniPolozka in place, then looks for an item of that upper-cased name whose value is
    // exactly "ANO".
    bool GetAktualniJeVSeznamuAMaAno();

private:
    WeakRef<TStringListElement> list_;
};

// The element's exchange-standard list, when it is a wrapper; nullptr otherwise.
TLesniStringListElement* seznamExportStandardOf(const TObecnyLesniPrvek& element);

namespace Lesrecur {
// A new wrapper (the caller owns it) holding the values of one INI section. A missing file or section leaves the
// wrapper without a list and is said, in a message box, or to `chybi` when given (the same text).
void ListFromIniSection(TLesniStringListElement*& wrapper, const std::string& fileName, const std::string& section,
                        const std::function<void(const std::string&)>& chybi = {});
} // namespace Lesrecur

namespace Sp_oznbz {
// Reads the three limits from "DIZARARU.INI" in the Windows folder (section "Global"), defaults 100, 500, 900.
void ReadLowerBounds();
// Writes all three; a file that cannot be written raises EFCreateError.
void WriteLowerBounds();

// A plain number (digits alone once trimmed, read whole with leading blanks only) in its half-open range.
bool IsBezlesiNumber(std::string_view text);
bool IsJinyPozemekNumber(std::string_view text);
bool IsOstatniNumber(std::string_view text);

// A text the limits dialog takes as an integer; anything else raises EFrameworkError with the Czech
// conversion message.
int32_t LimitFromText(std::string_view text);
} // namespace Sp_oznbz

} // namespace lhp::codelists
