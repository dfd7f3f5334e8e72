#include "codelists/Lesrecur.h"

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace lhp {

using namespace lhp::literals;

bool TSumaPodleProperty::GoInside(TElement*) { return true; }
bool TSumaPodleProperty::VisitBefore(TElement*) { return true; }

void TSumaPodleProperty::Visit(TElement* element)
{
    if (!element || !element->HasProperty(PropertaStr)) return;
    const std::string value = element->GetPropertyValue(PropertaStr);
    const auto number = num::parseFloat(value);
    if (!number)
        throw EConvertError("'" + value + std::string("' není číslo (vlastnost "_cz) + PropertaStr + ")");
    Suma += *number;
}

bool TSumRetezecPodleProperty::GoInside(TElement*) { return true; }
bool TSumRetezecPodleProperty::VisitBefore(TElement*) { return true; }

void TSumRetezecPodleProperty::Visit(TElement* element)
{
    if (!element || !element->HasProperty(PropertaStr)) return;
    const std::string value = element->GetPropertyValue(PropertaStr);
    if (Retezec.empty()) {
        Retezec = value;
        return;
    }
    // The separators around both sides keep "A" from matching inside "AB".
    const std::string wrapped = Oddelovac + Retezec + Oddelovac;
    if (wrapped.find(Oddelovac + value + Oddelovac) == std::string::npos) Retezec += Oddelovac + value;
}

NBX_PROPERTIES(TSumaPodleProperty, p) {}
NBX_PROPERTIES(TSumRetezecPodleProperty, p) {}

} // namespace lhp
