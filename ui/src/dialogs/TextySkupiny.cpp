/*
 * Builds a group's text from a note and its NMD and DTO parts, and moves one property of a set's
 * elements into combo items and back. ZCombaDoMnoziny replaces the whole set, creating elements
 * numbered from 1, one per item.
 */
#include "ui/TextySkupiny.h"

#include "forest_base/LesniMnozina.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/notifier.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// Blanks only: other control characters stay, as they were typed.
std::string bezKrajnichMezer(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // " a b " gives "a b"; inner blanks stay.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string SpojTextySkupiny(const std::string& poznamka, const std::string& nmd, const std::string& dto)
{
    std::string text = poznamka;
    // For example, note " x ", NMD "5" and an empty DTO give "x NMD:5". An empty note gives "
    // NMD:5", and with both parts empty the note is returned untrimmed.
    if (!nmd.empty()) text = bezKrajnichMezer(text) + " NMD:" + nmd;
    if (!dto.empty()) text = bezKrajnichMezer(text) + " DTO:" + dto;
    return text;
}

std::vector<std::string> ZMnozinyDoComba(TLesniMnozina& set, std::string_view property)
{
    std::vector<std::string> items;
    for (TElement* e : set.Prvky()) items.push_back(U_props::GetPropValueByName(e, property));
    return items;
}

void ZCombaDoMnoziny(const std::vector<std::string>& items, TLesniMnozina& set, std::string_view property)
{
    // The set is emptied first, so items replace every existing element.
    set.VymazVse();
    for (std::size_t i = 0; i < items.size(); ++i) {
        set.NovyPrvekVzdy(std::to_string(i + 1));
        TElement* e = set.AktualniPrvek();
        // A failed item is reported and the loop goes on with the next one.
        if (!e || !U_props::SetPropValueByName(e, property, items[i]))
            notifier().showMessage(MessageKind::Error, "Chyba v ZCombaDoMnoziny."_cz);
    }
}

} // namespace lhp
