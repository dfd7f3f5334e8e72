// The older text records (kind 0): the part files "<LHC_KOD>.<part>V" of the data folder, an index of the part
// holding each compartment's first record, and the compartment loads through the one reader the unit keeps.
#include "datasources_unit/LesniCelek.h"

#include "codelists/mat1.h"
#include "datasources_text/UnivStareLHP.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>

namespace lhp::datasources {

namespace {

struct CastLHP160 {
    std::string name;  // as listed
    std::string part;  // the text between the first dot and the last character
    int32_t number;
};

// The data folder's files "<unit>.*V" (case ignored) whose names convert, in byte order of their names.
std::vector<CastLHP160> castiLHP160(const std::string& folder, int32_t unit)
{
    std::vector<CastLHP160> parts;
    const auto dir = paths::resolve(folder);
    if (!dir) return parts;
    const auto listing = files::listFolder(*dir);
    if (!listing) return parts;
    const std::string lead = std::to_string(unit) + ".";
    for (const auto& e : listing->entries) {
        const std::string& n = e.entry.Name;
        const std::string upper = lhp::text::toUpperAscii(n);
        if (upper.size() <= lead.size() || upper.compare(0, lead.size(), lead) != 0 || upper.back() != 'V') continue;
        // A stray name such as "12345.BAKV" is passed over, as the kind's detection passes it over.
        const auto split = RozlozJmenoSouboruLHP(n);
        if (!split) continue;
        const size_t dot = n.find('.');
        parts.push_back({n, n.substr(dot + 1, n.size() - dot - 2), split->second});
    }
    std::sort(parts.begin(), parts.end(), [](const CastLHP160& a, const CastLHP160& b) { return a.name < b.name; });
    return parts;
}

std::string dvemaCislicemi(int32_t part)
{
    std::string text = std::to_string(part);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

} // namespace

int32_t TLesniCelek::NejnizsiCastLHP160()
{
    int32_t lowest = 1000;
    for (const CastLHP160& p : castiLHP160(adresarObecnychDatLHP, GetLHC()->LHC_KOD)) {
        lowest = std::min(lowest, p.number);
    }
    return lowest;
}

void TLesniCelek::SestavIndexLHP160()
{
    auto index = std::make_unique<TStringList>();
    if (!seznamOddeleni_) seznamOddeleni_ = std::make_unique<TStringList>();
    TStringList& list = *seznamOddeleni_;
    if (!lhp160_) lhp160_ = std::make_unique<TUnivStareLHP>();
    TUnivStareLHP& reader = *lhp160_;
    for (const CastLHP160& part : castiLHP160(adresarObecnychDatLHP, GetLHC()->LHC_KOD)) {
        reader.FileName = adresarObecnychDatLHP + "\\" + part.name;
        reader.Open();
        std::string previous;
        bool any = false;
        const auto add = [&](const std::string& odd) {
            pridejDoSeznamuOddeleni(list, odd);
            pridejDoSeznamuOddeleni(*index, odd + "=" + part.part);
        };
        while (!reader.Eof()) {
            const std::string odd = cisloOddeleniVSeznamu(mat1::DigitsOnly(reader.D(7)));
            if (!any || odd != previous) add(odd);
            previous = odd;
            any = true;
            reader.Next();
        }
        if (any) add(previous);
    }
    if (indexLHP160Elem_) destroy(indexLHP160Elem_.get());
    auto* elem = TStringListElement::CreateFromStrings(index.get());
    elem->SetName("SeznamLHP160_elem");
    NextElement(elem);
    indexLHP160Elem_ = elem;
    indexLHP160_ = std::move(index);
}

TOddeleni* TLesniCelek::NactiOddeleniLHP160(int32_t number)
{
    if (!indexLHP160_ || !lhp160_) return nullptr;
    const std::string key = cisloOddeleniVSeznamu(std::to_string(number)) + "=";
    const auto& lines = indexLHP160_->Lines;
    const auto at = std::lower_bound(lines.begin(), lines.end(), key);
    if (at == lines.end() || at->compare(0, key.size(), key) != 0) return nullptr;
    TUnivStareLHP& reader = *lhp160_;
    reader.FileName = adresarObecnychDatLHP + "\\" + std::to_string(GetLHC()->LHC_KOD) + "." + at->substr(key.size()) + "V";
    reader.Open();
    while (!reader.Eof() && reader.N(7) != number) reader.Next();
    // A part file changed since the index was built may no longer hold the compartment.
    if (reader.Eof()) return nullptr;
    return CtiOddeleniLHP160();
}

TOddeleni* TLesniCelek::CtiOddeleniLHP160()
{
    forest::BarkSwitchOff noBark;
    return NactiOddeleni_LHP(*lhp160_, StatusTarget);
}

void TLesniCelek::NactiCelekLHP160()
{
    if (!lhp160_) lhp160_ = std::make_unique<TUnivStareLHP>();
    SestavIndexLHP160();
    // No part file: nothing to read the header or a compartment from.
    if (seznamOddeleni_->Lines.empty()) return;
    TUnivStareLHP& reader = *lhp160_;
    reader.FileName = adresarObecnychDatLHP + "\\" + std::to_string(GetLHC()->LHC_KOD) + "." +
                      dvemaCislicemi(NejnizsiCastLHP160()) + "V";
    reader.Open();
    NactiHlavickuLHC_LHP(*GetLHC(), reader);
    const int32_t first = mat1::DigitsToInt(seznamOddeleni_->Lines.front());
    if (TOddeleni* odd = NactiOddeleniLHP160(first)) {
        GetLHC()->OddeleniMN()->NextElement(odd);
    }
}

} // namespace lhp::datasources
