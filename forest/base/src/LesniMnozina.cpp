/*
 * Implements the forest set: children of one class (TridaPrvku) whose names carry the set's
 * prefix, one of them current, with look-ups and sorts by property value. Every addition passes
 * NextElement, which refuses foreign classes, hands the set's own mark list to
 * pripojSeznamVlastnosti, prefixes the name, applies the keep-one rule and makes the element
 * current. SetAktualniPrvek saves the old current key in JmenoStarehoPrvku and bumps
 * zmenyAktualnich_, which every direct change of aktualniPrvek_ also bumps. The sorted-set
 * look-ups share the halving in pulenim, and SetridPodleProperty builds its order in a chunked
 * list before re-adding the children. TLesniMnozinaOdkazu holds elements kept elsewhere and
 * unlinks them rather than freeing them.
 */
#include "forest_base/LesniMnozina.h"

#include <algorithm>
#include <memory>

#include "PathGuard.h"
#include "codelists/mat1.h"
#include "forest_base/Vlastnosti.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;
using forest_detail::PathGuard;
using forest_detail::Walk;

namespace {

// The key answered when the set has no current element, or the current one is no longer in it.
constexpr std::string_view kPrvekNeni = "PrvekNeni";

void ukaz(std::string_view text) { notifier().showMessage(MessageKind::Information, text); }

// Trimming takes blanks (spaces) only, as every text routine of the program does.
std::string_view orezMezery(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// Values compared by the "...PodleHodnotyProperty" look-ups: A-Z upper-cased, trimmed.
std::string porovnavaciTvar(std::string_view value) { return text::toUpperAscii(orezMezery(value)); }

// porovnavaciTvar(value) == key, without making the form of each value compared.
bool maPorovnavaciTvar(std::string_view value, std::string_view key)
{
    const std::string_view v = orezMezery(value);
    if (v.size() != key.size()) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        // Only a-z are upper-cased, as toUpperAscii does. The key must already be in compared
        // form, so " ab " matches "AB".
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c) != key[i]) return false;
    }
    return true;
}

// The key of a set's current element (JmenoAktualnihoPrvku) written into `out`, whose room is kept.
void klicAktualnihoDo(const TLesniMnozina& set, std::string& out)
{
    TElement* current = set.AktualniPrvek();
    if (!current || !set.ObsahujePrvek(current)) {
        out.assign(kPrvekNeni);
        return;
    }
    // The key is the name past the prefix and one separator. With prefix "VLAS" and name "VLAS
    // EVL_KOD", the cut is 5 and the key is "EVL_KOD". A name no longer than the cut gives an
    // empty key.
    const std::size_t cut = set.PredponaName.size() + 1;
    // The name text is cut in place when it is available; otherwise a copy of the name is cut.
    if (const auto text = current->NameText()) {
        if (cut < text->size()) out.assign(text->substr(cut));
        else out.clear();
        return;
    }
    const std::string name = current->GetName();
    if (cut < name.size()) out.assign(name, cut);
    else out.clear();
}

// Keys of the sorted sets: Czech and Slovak diacritics removed, trimmed; compared as bytes.
std::string tridiciTvar(std::string_view value) { return std::string(orezMezery(mat1::RemoveDiacritics(value))); }

double naCislo(const std::string& value, std::string_view property)
{
    // Text that does not parse raises EConvertError naming the value and the property, and the
    // exception leaves the caller's loop.
    const auto number = num::parseFloat(value);
    if (!number)
        throw EConvertError("'" + value + std::string("' není číslo (vlastnost "_cz) + std::string(property) + ")");
    return *number;
}

// The halving of the sorted sets, literally: child 0 is never compared, and past the end the start is clamped.
template <class NotAbove> int32_t pulenim(int32_t count, NotAbove notAbove)
{
    // An empty list gives -1. For count 4, a=2 tests b=2. If that one is not above, r=2 and a=1
    // tests b=3; otherwise a=1 tests b=1. The answer is the highest position found not above, or
    // 0, which is never tested.
    if (count <= 0) return -1;
    int32_t n = count, r = 0;
    while (n > 1) {
        const int32_t a = (n + 1) / 2;
        // Clamp example: with count 5, r=3 and a=2 would test 5, past the end, so r becomes 2 and
        // b the last index, 4.
        if (r + a > count - 1) r = count - a - 1;
        const int32_t b = r + a;
        if (notAbove(b)) r = b;
        n = a;
    }
    return r;
}

} // namespace


TLesniMnozina::TLesniMnozina() { Historie = "h"; }
TLesniMnozina::~TLesniMnozina() = default;

// ---- membership

bool TLesniMnozina::ObsahujePrvek(const TElement* element) const
{
    if (!element) return false;
    // An owner-tracking element lists the set exactly when the set lists it: no scan of the children.
    if (element->Is<TOwnerEntity>() || element->Is<TOwnerElement>()) return element->HasOwner(this);
    // Other elements are found by a scan of the children.
    return IndexOf(element) >= 0;
}

bool TLesniMnozina::JePrvek(const TElement* element) const
{
    // Without an element class nothing counts as an element, so Prvky and PocetPrvku see none.
    return element && TridaPrvku && element->InheritsFrom(TridaPrvku);
}

std::vector<TElement*> TLesniMnozina::Prvky() const
{
    std::vector<TElement*> result;
    if (const auto* items = Items()) {
        result.reserve(items->size());
        // Only children of the element class are listed; the mark list and other children are left
        // out.
        for (TElement* e : *items)
            if (JePrvek(e)) result.push_back(e);
    }
    return result;
}

// ---- adding

void TLesniMnozina::NextElement(TElement* element)
{
    if (!element) return;
    // The element's class is asked first: most are the set's own, which ends the walk up the classes at once.
    const bool prvek = JePrvek(element);
    if (!prvek && element->Is<TVlastnostiMN>()) {
        pripojSeznamVlastnosti(static_cast<TVlastnostiMN*>(element));  // the set's own mark list
        return;
    }
    // A child of any other class is refused with a message and not attached; creating callers test
    // ObsahujePrvek afterwards and free it.
    if (!prvek) {
        ukaz("Prvek \"" + element->GetName() + "\" neni typem pro mnozinu \"" + GetName() + "\"");
        return;
    }
    // Current from here on; the name of the one before is noted by the setting that ends every path below.
    aktualniPrvek_ = element;
    ++zmenyAktualnich_;
    // The prefix and a space are added unless the name already starts with the prefix: "EVL_KOD"
    // in a "VLAS" set becomes "VLAS EVL_KOD".
    if (const auto text = element->NameText()) {
        if (text->substr(0, PredponaName.size()) != PredponaName)
            element->SetName(PredponaName + " " + std::string(*text));
    } else {
        const std::string name = element->GetName();
        if (name.compare(0, PredponaName.size(), PredponaName) != 0) element->SetName(PredponaName + " " + name);
    }
    if (NechavatJenJedenPrvek) {
        if (ObsahujePrvek(element)) {
            // Already held: the others go, this one keeps its place and is not listed twice.
            for (int i = Count() - 1; i >= 0; --i) {
                if (i >= Count()) continue;
                TElement* child = GetElement(i);
                if (child != element && JePrvek(child)) FreeAt(i);
            }
            SetAktualniPrvek(element);
            return;
        }
        // Not yet held: every element of the class is freed before this one is attached.
        UvolniPrvkyTridy(TridaPrvku);
    }
    // Attached through the base, then made current.
    TEntity::NextElement(element);
    SetAktualniPrvek(element);
}

// ---- the current element

void TLesniMnozina::SetAktualniPrvek(TElement* element)
{
    // The old key is saved before the switch, so JmenoStarehoPrvku names the element that was
    // current until now. The counter grows even when the same element is set again.
    klicAktualnihoDo(*this, JmenoStarehoPrvku);
    aktualniPrvek_ = element;
    ++zmenyAktualnich_;
}

std::string TLesniMnozina::JmenoAktualnihoPrvku() const
{
    std::string key;
    klicAktualnihoDo(*this, key);
    return key;
}

void TLesniMnozina::SetJmenoAktualnihoPrvku(const std::string& key)
{
    // A key that matches no element makes the current element null.
    SetAktualniPrvek(FindElementByNameParts({PredponaName, " ", key}));
}

void TLesniMnozina::NovyPrvek(const std::string& key)
{
    // An existing key is not added again, and the current element becomes null, so callers can see
    // that nothing was created.
    if (FindElementByNameParts({PredponaName, " ", key})) {
        SetAktualniPrvek(nullptr);
        return;
    }
    NovyPrvekNenalezeny(key);
}

void TLesniMnozina::NovyPrvekNenalezeny(const std::string& key)
{
    // With no element class, or a class whose instance is not an element, nothing is added.
    auto* element = as<TElement>(TridaPrvku ? TridaPrvku->create() : nullptr);
    if (!element) return;
    element->SetName(PredponaName + " " + key);
    NextElement(element);
    if (!ObsahujePrvek(element)) destroy(element);  // refused
}

void TLesniMnozina::NovyPrvekVzdy(const std::string& name)
{
    auto* element = as<TElement>(TridaPrvku ? TridaPrvku->create() : nullptr);
    if (!element) return;
    // Made current before it is named and added; unlike NovyPrvek, a second element with an
    // existing name is allowed here.
    SetAktualniPrvek(element);
    // Named with the prefix at once, as NextElement would rename it, so the name is set only once.
    if (name.compare(0, PredponaName.size(), PredponaName) != 0 && JePrvek(element) && element->NameText())
        element->SetName(PredponaName + " " + name);
    else
        element->SetName(name);
    NextElement(element);
    // If refused, the current element is cleared when it is still this one, and then the element
    // is freed.
    if (!ObsahujePrvek(element)) {
        if (AktualniPrvek() == element) {
            aktualniPrvek_ = nullptr;
            ++zmenyAktualnich_;
        }
        destroy(element);
    }
}

void TLesniMnozina::NovyNeboAktualniPrvek(const std::string& key)
{
    // The key selects an existing element; only when none has that key is one created.
    SetJmenoAktualnihoPrvku(key);
    if (!AktualniPrvek()) NovyPrvek(key);
}

namespace {
// A "Vzdy" element made because the level had no current one is a placeholder until something is written.
void oznacVytvoreny(TElement* element, int32_t before, int32_t after)
{
    // Marked only when the count grew, so selecting an existing "Vzdy" element marks nothing.
    if (after > before)
        if (auto* forest = as<TObecnyLesniPrvek>(element)) forest->OznacZaVytvorenyCtenim();
}
} // namespace

TElement* TLesniMnozina::AktualniPrvekVzdy()
{
    if (!AktualniPrvek()) {
        // The count taken before tells oznacVytvoreny whether NovyNeboAktualniPrvek selected an
        // existing "Vzdy" element or made one.
        const int32_t before = PocetPrvku();
        NovyNeboAktualniPrvek("Vzdy");
        oznacVytvoreny(AktualniPrvek(), before, PocetPrvku());
    }
    return AktualniPrvek();
}

TElement* TLesniMnozina::AktualniPrvekVzdyN()
{
    if (!AktualniPrvek()) {
        // Unlike AktualniPrvekVzdy, an existing element is taken, the first one. "Vzdy" is made
        // only in a set with no elements, and it is marked once the set holds it.
        const auto prvky = Prvky();
        if (prvky.empty()) {
            NovyNeboAktualniPrvek("Vzdy");
            oznacVytvoreny(AktualniPrvek(), 0, PocetPrvku());
        } else {
            aktualniPrvek_ = prvky.front();
            ++zmenyAktualnich_;
        }
    }
    return AktualniPrvek();
}

TElement* TLesniMnozina::AktualniPrvekKdyzJe()
{
    // The common case, a current element in a set that has elements, answers without listing the set.
    if (TElement* current = AktualniPrvek()) {
        if (const auto* items = Items())
            for (TElement* e : *items)
                if (JePrvek(e)) return current;
    }
    // Otherwise a set without elements clears the current element, and a set with elements but no
    // current one makes its last element current.
    const auto prvky = Prvky();
    if (prvky.empty()) {
        aktualniPrvek_ = nullptr;
        ++zmenyAktualnich_;
        return nullptr;
    }
    if (!AktualniPrvek()) {
        aktualniPrvek_ = prvky.back();
        ++zmenyAktualnich_;
    }
    return AktualniPrvek();
}

int32_t TLesniMnozina::PoradiAktualnihoPrvku() const
{
    // The index counts all children, not only elements; no current element gives 0.
    TElement* current = AktualniPrvek();
    return current ? IndexOf(current) : 0;
}

// Counts children of the element class only.
int32_t TLesniMnozina::PocetPrvku() const { return TridaPrvku ? CountOfClass(TridaPrvku) : 0; }

void TLesniMnozina::NastavNaDalsi()
{
    const auto* items = Items();
    if (!items || PocetPrvku() == 0) return;
    // The scan starts after the current element's index, and at the last element nothing changes.
    // A current element that is not held (index -1) lets the scan start at the first child.
    const int index = IndexOf(AktualniPrvek());
    for (std::size_t i = static_cast<std::size_t>(index + 1); i < items->size(); ++i)
        if (JePrvek((*items)[i])) {
            SetAktualniPrvek((*items)[i]);
            return;
        }
}

void TLesniMnozina::NastavNaPredchozi()
{
    const auto* items = Items();
    if (!items || PocetPrvku() == 0) return;
    // The scan runs backwards from the child before the current one; with no held current element
    // the loop does not run.
    const int index = IndexOf(AktualniPrvek());
    for (int i = index - 1; i >= 0; --i)
        if (JePrvek((*items)[static_cast<std::size_t>(i)])) {
            SetAktualniPrvek((*items)[static_cast<std::size_t>(i)]);
            return;
        }
}

bool TLesniMnozina::AktualniJeVMnozine() const { return ObsahujePrvek(AktualniPrvek()); }

namespace {
void naPrvni(TObecnyLesniPrvek* element)
{
    // Each set met on the way makes its first element current, and the walk goes on through every
    // forest child, each once per walk.
    PathGuard guard(Walk::Prvni, element);
    if (!guard.entered()) return;
    const auto* items = element->Items();
    if (!items) return;
    if (auto* set = as<TLesniMnozina>(element)) {
        const auto first = std::find_if(items->begin(), items->end(), [set](TElement* e) { return set->JePrvek(e); });
        if (first != items->end()) set->SetAktualniPrvek(*first);
    }
    // Making an element current changes no list, so the children are walked where they stand (by index, should a
    // list change after all).
    for (std::size_t i = 0; i < items->size(); ++i)
        if (auto* forest = as<TObecnyLesniPrvek>((*items)[i])) naPrvni(forest);
}
} // namespace

void TLesniMnozina::NastavNaPrvniRekurz() { naPrvni(this); }

void TLesniMnozina::VymazVse()
{
    // Every child is freed from the last, including children of other classes and the mark list.
    // The bound check skips indices that a free has pushed out, and the current element is cleared
    // afterwards.
    for (int i = Count() - 1; i >= 0; --i)
        if (i < Count()) FreeAt(i);
    SetAktualniPrvek(nullptr);
}

int32_t TLesniMnozina::PocetZobrazenych() const
{
    // Counts forest children with Zobrazovat set, of any class, not only the set's elements.
    int32_t n = 0;
    if (const auto* items = Items())
        for (TElement* e : *items)
            if (auto* forest = as<TObecnyLesniPrvek>(e); forest && forest->Zobrazovat) ++n;
    return n;
}

// ---- values by property

double TLesniMnozina::SoucetProperty(std::string_view property)
{
    // Adds the property of every child that has it. An empty set gives 0, and a single non-number
    // raises EConvertError.
    double sum = 0;
    if (const auto* items = Items())
        for (TElement* e : *items)
            if (e && e->HasProperty(property)) sum += naCislo(e->GetPropertyValue(property), property);
    return sum;
}

TElement* TLesniMnozina::PrvekSMaxHodnotouProperty(std::string_view property)
{
    TElement* best = nullptr;
    // The start lies below any usual value. Only a strictly greater value replaces the best, so
    // among equal maxima the first element wins.
    double max = -1e21;
    for (TElement* e : Prvky()) {
        if (!e->HasProperty(property)) continue;
        const double value = naCislo(e->GetPropertyValue(property), property);
        if (value > max) {
            max = value;
            best = e;
        }
    }
    return best;
}

std::string TLesniMnozina::SpojHodnotyProperty(std::string_view property, std::string_view separator)
{
    std::string result;
    if (const auto* items = Items())
        for (TElement* e : *items) {
            if (!e || !e->HasProperty(property)) continue;
            const std::string value = e->GetPropertyValue(property);
            // Values made only of blanks are skipped.
            if (mat1::RemoveBlanks(value).empty()) continue;
            result += value;
            result += separator;
        }
    // The last separator is cut off: "a", "" and "b" joined with ", " give "a, b".
    if (!result.empty()) result.resize(result.size() - separator.size());
    return result;
}

void TLesniMnozina::NastavPropertyVsem(std::string_view property, std::string_view value)
{
    if (const auto* items = Items()) {
        // Set on every child in the copy, including children outside the element class.
        const std::vector<TElement*> children(*items);
        for (TElement* e : children)
            if (e) e->SetPropertyValue(property, value);
    }
}

void TLesniMnozina::NastavPropertyZeSeznamu(std::string_view property, std::string_view textValue,
                                            std::string_view separator)
{
    std::vector<std::string> parts;  // copies: a setter may change the text they came from
    // An empty separator makes the whole text one part.
    if (separator.empty()) {
        parts.emplace_back(textValue);
    } else {
        std::size_t start = 0;
        // Splits on each separator, so "a;b;" gives "a", "b" and a last empty part.
        for (;;) {
            const std::size_t at = textValue.find(separator, start);
            if (at == std::string_view::npos) {
                parts.emplace_back(textValue.substr(start));
                break;
            }
            parts.emplace_back(textValue.substr(start, at - start));
            start = at + separator.size();
        }
    }
    // For names, each part is prefixed, as NextElement would name it.
    const bool jmena = text::sameTextAscii(property, "NAME");
    // The elements are listed again only when the children changed in number, not once per part.
    std::vector<TElement*> prvky = Prvky();
    int32_t pocetDeti = Count();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A last empty part is skipped, so a trailing separator creates no element; empty parts in
        // the middle are still written.
        if (i + 1 == parts.size() && parts[i].empty()) break;
        const std::string jmeno = jmena ? PredponaName + " " + parts[i] : std::string();
        const std::string_view value = jmena ? std::string_view(jmeno) : std::string_view(parts[i]);
        if (Count() != pocetDeti) {
            prvky = Prvky();
            pocetDeti = Count();
        }
        // Part i goes to element i; missing elements are created and added.
        TElement* target = i < prvky.size() ? prvky[i] : nullptr;
        if (!target) {
            target = as<TElement>(TridaPrvku ? TridaPrvku->create() : nullptr);
            // A class that makes no element, or an element that is refused, ends the whole call;
            // the parts before it stay written.
            if (!target) return;
            NextElement(target);
            if (!ObsahujePrvek(target)) {
                destroy(target);
                return;
            }
            pocetDeti = -1;  // adding may have let others go (a keep-one set)
        }
        target->SetPropertyValue(property, value);
    }
}

void TLesniMnozina::NastavJmenaZeSeznamu(std::string_view textValue, std::string_view separator)
{
    NastavPropertyZeSeznamu("NAME", textValue, separator);
}

TElement* TLesniMnozina::PrvekPodleHodnotyProperty(std::string_view property, std::string_view value)
{
    // The value is brought to compared form once. The current element is tried first, and any
    // error in reading it is ignored.
    const std::string key = porovnavaciTvar(value);
    if (TElement* current = AktualniPrvek()) {
        try {
            if (maPorovnavaciTvar(current->GetPropertyValue(property), key)) return current;
        } catch (...) {
        }
    }
    TElement* found = nullptr;
    try {
        if (const auto* items = Items()) {
            const std::vector<TElement*> children(*items);
            // Otherwise the last matching child wins. An error while reading stops the scan with a
            // message, and the match found before it, if any, is returned.
            for (TElement* e : children)
                if (e && maPorovnavaciTvar(e->GetPropertyValue(property), key)) found = e;
        }
    } catch (...) {
        ukaz("chyba PrvekPodleHodnotyProperty \"" + std::string(property) + "\"" + std::string(value) + "\"");
    }
    return found;
}

int32_t TLesniMnozina::PocetPodleHodnotyProperty(std::string_view property, std::string_view value)
{
    const std::string key = porovnavaciTvar(value);
    int32_t n = 0;
    if (const auto* items = Items())
        for (TElement* e : *items)
            if (e && porovnavaciTvar(e->GetPropertyValue(property)) == key) ++n;
    return n;
}

bool TLesniMnozina::ExistujePodleHodnotyProperty(std::string_view property, std::string_view value)
{
    return PrvekPodleHodnotyProperty(property, value) != nullptr;
}

std::string TLesniMnozina::HodnotaPodleHodnotyProperty(std::string_view property, std::string_view value,
                                                       std::string_view property2)
{
    // Returns "*0" for a set with no elements, "*" when nothing matches, and otherwise property2
    // of the last match.
    if (PocetPrvku() == 0) return "*0";
    const std::string key = porovnavaciTvar(value);
    std::string result = "*";
    for (TElement* e : Prvky())
        if (porovnavaciTvar(e->GetPropertyValue(property)) == key) result = e->GetPropertyValue(property2);
    return result;
}

// ---- sorted sets

int32_t TLesniMnozina::IndexPodleHodnotyProperty(std::string_view property, std::string_view key)
{
    // Expects the elements ordered by the sorting key, and answers the position from pulenim, or
    // -1 for an empty set.
    const std::string k = tridiciTvar(key);
    const auto prvky = Prvky();
    return pulenim(static_cast<int32_t>(prvky.size()), [&](int32_t b) {
        return tridiciTvar(prvky[static_cast<std::size_t>(b)]->GetPropertyValue(property)) <= k;
    });
}

void TLesniMnozina::VyberShodnePodleProperty(std::string_view property, std::string_view key, TLesniMnozina* target)
{
    if (!target) return;
    int32_t i = IndexPodleHodnotyProperty(property, key);
    if (i < 0) return;
    const auto prvky = Prvky();
    // Matching from here on compares trimmed raw text, with case and diacritics kept.
    const std::string k(orezMezery(key));
    auto shoda = [&](int32_t j) {
        return orezMezery(prvky[static_cast<std::size_t>(j)]->GetPropertyValue(property)) == k;
    };
    while (i > 0 && shoda(i)) --i;
    for (int32_t j = i; j < static_cast<int32_t>(prvky.size()); ++j) {
        // Each match goes to the target's NextElement. A non-match at the start is passed over,
        // and any later non-match ends the scan.
        if (shoda(j)) target->NextElement(prvky[static_cast<std::size_t>(j)]);
        else if (j > i) break;
    }
}

void TLesniMnozina::IntervalPodleCislaProperty(std::string_view property, int32_t key, int32_t& first,
                                               int32_t& count)
{
    // Both outputs are zero for an empty set.
    first = 0;
    count = 0;
    const auto prvky = Prvky();
    const int32_t n = static_cast<int32_t>(prvky.size());
    if (n == 0) return;
    auto value = [&](int32_t j) { return prvky[static_cast<std::size_t>(j)]->GetPropertyInt(property); };
    // With values 1, 3, 3, 5: key 3 gives r=2, stepped back to first=1 with count 2; key 4 gives
    // r=2, advanced to first=3 with count 0; key 0 gives r=0 and first=0.
    int32_t r = pulenim(n, [&](int32_t b) { return value(b) <= key; });
    // On a match, first is the start of the run and count its length; otherwise count stays 0 and
    // first is where the key would go.
    if (value(r) == key) {
        while (r > 0 && value(r - 1) == key) --r;
        first = r;
        while (r < n && value(r) == key) {
            ++count;
            ++r;
        }
    } else if (value(r) < key) {
        while (r < n && value(r) < key) ++r;
        first = r;
    } else {
        first = r;
    }
}

namespace {

// The temporary order of a sort: items in chunks of bounded size, with the chunk starts kept, so that an insertion
// by index costs a short move instead of shifting the whole order.
struct PolozkaTrideni {
    std::string klic;     // normalised key, for the halving
    std::string hodnota;  // raw text, for the comparison at position 0
    TElement* prvek;
};

class KouskovePoradi {
public:
    int32_t size() const { return size_; }
    const PolozkaTrideni& at(int32_t index) const
    {
        // chunkOf picks the chunk whose start is the last one not above the index.
        const std::size_t c = chunkOf(index);
        return chunks_[c][static_cast<std::size_t>(index - starts_[c])];
    }
    void insert(int32_t index, PolozkaTrideni item)
    {
        // The first insert makes the first chunk, starting at 0.
        if (chunks_.empty()) {
            chunks_.emplace_back();
            starts_.push_back(0);
        }
        // An index equal to the size appends to the last chunk.
        std::size_t c = index == size_ ? chunks_.size() - 1 : chunkOf(index);
        auto& chunk = chunks_[c];
        chunk.insert(chunk.begin() + (index - starts_[c]), std::move(item));
        ++size_;
        // Every later chunk now starts one position further.
        for (std::size_t k = c + 1; k < starts_.size(); ++k) ++starts_[k];
        // A chunk past 512 items is split: its first 256 stay, and the rest become a new chunk
        // just after it, starting 256 later.
        if (chunk.size() > 2 * kChunk) {
            std::vector<PolozkaTrideni> tail(std::make_move_iterator(chunk.begin() + kChunk),
                                             std::make_move_iterator(chunk.end()));
            chunk.resize(kChunk);
            chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(tail));
            starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(c) + 1,
                           starts_[c] + static_cast<int32_t>(kChunk));
        }
    }
    template <class F> void forEach(F f) const
    {
        for (const auto& chunk : chunks_)
            for (const auto& item : chunk) f(item);
    }

private:
    static constexpr std::size_t kChunk = 256;
    std::size_t chunkOf(int32_t index) const
    {
        const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
        return static_cast<std::size_t>(it - starts_.begin()) - 1;
    }
    std::vector<std::vector<PolozkaTrideni>> chunks_;
    std::vector<int32_t> starts_;
    int32_t size_ = 0;
};

} // namespace

void TLesniMnozina::SetridPodleProperty(std::string_view property, bool ascending)
{
    const auto* items = Items();
    if (!items) return;
    std::vector<int32_t> indexes;  // positions of the set's elements among the children
    for (std::size_t i = 0; i < items->size(); ++i)
        if (JePrvek((*items)[i])) indexes.push_back(static_cast<int32_t>(i));
    if (indexes.empty()) return;
    // Only the first element is checked for the property; without it a message is shown and
    // nothing moves.
    if (!(*items)[static_cast<std::size_t>(indexes.front())]->HasProperty(property)) {
        ukaz(std::string("V prvcích množiny "_cz) + GetName() + std::string(" není properta \""_cz) + std::string(property) + "\"");
        return;
    }
    KouskovePoradi poradi;
    // Elements are taken from the last. Each goes after every item whose key is not above its own
    // (p+1). When the halving answers 0, a position it never tested, the raw texts decide between
    // before and after item 0. An empty order gives p=-1 and position 0.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        TElement* element = GetElement(*it);
        std::string value = element->GetPropertyValue(property);
        std::string key = tridiciTvar(value);
        const int32_t p = pulenim(poradi.size(), [&](int32_t b) { return poradi.at(b).klic <= key; });
        int32_t at;
        if (p != 0) at = p + 1;
        else at = value < poradi.at(0).hodnota ? 0 : 1;
        poradi.insert(at, PolozkaTrideni{std::move(key), std::move(value), element});
        // The child is taken out of the list here and attached again below.
        RemoveAt(*it);  // from the last, so the earlier positions stay valid
    }
    std::vector<TElement*> order;
    order.reserve(static_cast<std::size_t>(poradi.size()));
    poradi.forEach([&](const PolozkaTrideni& item) { order.push_back(item.prvek); });
    // Descending order is the ascending order reversed.
    if (!ascending) std::reverse(order.begin(), order.end());
    // Re-added in order through NextElement, which leaves the last one current.
    for (TElement* element : order) NextElement(element);
}

// ---- a set over elements kept elsewhere

TLesniMnozinaOdkazu::~TLesniMnozinaOdkazu() { pustDrzene(); }

bool TLesniMnozinaOdkazu::ObsahujePrvek(const TElement* element) const
{
    // A held element carries no owner record of this set, so only the list answers.
    return element && IndexOf(element) >= 0;
}

void TLesniMnozinaOdkazu::NextElement(TElement* element)
{
    if (!element) return;
    // Children not of the element class take the base path: the mark list is attached, anything
    // else is refused.
    if (!JePrvek(element)) {
        TLesniMnozina::NextElement(element);  // the set's own mark list, or the refusal of a foreign class
        return;
    }
    // lzeDrzet decides whether this element may be held; if not, nothing changes.
    if (!lzeDrzet(element)) return;
    // Keep-one: every other element goes, and held ones go through this class's FreeAt, which only
    // unlinks them.
    if (NechavatJenJedenPrvek)
        for (int i = Count() - 1; i >= 0; --i)
            if (i < Count() && GetElement(i) != element && JePrvek(GetElement(i))) FreeAt(i);
    // Listed once, then made current.
    if (!ObsahujePrvek(element)) listAppend(element);
    SetAktualniPrvek(element);
}

void TLesniMnozinaOdkazu::Insert(int index, TElement* element)
{
    // Elements that may not be held, or are held already, are ignored.
    if (!lzeDrzet(element) || ObsahujePrvek(element)) return;
    List();
    listInsert(index, element);  // raises outside 0..Count
}

void TLesniMnozinaOdkazu::FreeElement(TElement* element)
{
    // Elements the set does not hold are freed as in the base set; held ones are only removed from
    // the list.
    if (!drzeny(element)) {
        TLesniMnozina::FreeElement(element);
        return;
    }
    const int i = IndexOf(element);
    if (i >= 0) listDelete(i);
}

void TLesniMnozinaOdkazu::FreeAt(int index)
{
    // Out-of-range indices are ignored.
    if (index < 0 || index >= Count()) return;
    if (drzeny(GetElement(index))) listDelete(index);
    else TLesniMnozina::FreeAt(index);
}

void TLesniMnozinaOdkazu::FreeAll()
{
    // Held elements are unlinked first, so the base frees only children the set owns.
    pustDrzene();
    TLesniMnozina::FreeAll();
}

void TLesniMnozinaOdkazu::pustDrzene()
{
    // Runs from the last, so the indices still to visit stay valid.
    if (!Items()) return;
    for (int i = Count() - 1; i >= 0; --i)
        if (drzeny(GetElement(i))) listDelete(i);
}

// ---------------------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TLesniMnozina, p)
{
    // The current element, its key and the computed counts are not stored; PredponaName,
    // JmenoStarehoPrvku and the keep-one flag are.
    p.prop("AktualniPrvek", &TLesniMnozina::AktualniPrvek, &TLesniMnozina::SetAktualniPrvek).stored(false);
    p.field("AdresaNbxu", &TLesniMnozina::AdresaNbxu);
    p.field("KontrolovatSdileni", &TLesniMnozina::KontrolovatSdileni);
    p.prop("PouzeCteni", &TLesniMnozina::PouzeCteni, &TLesniMnozina::SetPouzeCteni).stored(false);
    p.prop("PredponaName", &TLesniMnozina::GetPredponaName, &TLesniMnozina::SetPredponaName);
    p.field("JmenoStarehoPrvku", &TLesniMnozina::JmenoStarehoPrvku);
    p.field("NechavatJenJedenPrvek", &TLesniMnozina::NechavatJenJedenPrvek);
    p.prop("JmenoAktualnihoPrvku", &TLesniMnozina::JmenoAktualnihoPrvku, &TLesniMnozina::SetJmenoAktualnihoPrvku)
        .stored(false);
    p.readOnly("AktualniPrvekVzdy", &TLesniMnozina::AktualniPrvekVzdy).stored(false);
    p.readOnly("AktualniPrvekVzdyN", &TLesniMnozina::AktualniPrvekVzdyN).stored(false);
    p.readOnly("AktualniPrvekKdyzJe", &TLesniMnozina::AktualniPrvekKdyzJe).stored(false);
    p.readOnly("PoradiAktualnihoPrvku", &TLesniMnozina::PoradiAktualnihoPrvku).stored(false);
    p.readOnly("PocetPrvku", &TLesniMnozina::PocetPrvku).stored(false);
    // Assigning these runs the adding methods with the assigned key or name.
    p.writeOnly("NovyPrvek", &TLesniMnozina::NovyPrvek).stored(false);
    p.writeOnly("NovyPrvekVzdy", &TLesniMnozina::NovyPrvekVzdy).stored(false);
    p.writeOnly("NovyNeboAktualniPrvek", &TLesniMnozina::NovyNeboAktualniPrvek).stored(false);
}

NBX_PROPERTIES(TLesniMnozinaOdkazu, p) {}

NBX_PROPERTIES(TPrvekNaTrideni, p)
{
    p.field("PuvIndex", &TPrvekNaTrideni::PuvIndex);
    p.field("StrTrid", &TPrvekNaTrideni::StrTrid);
    p.field("PuvStr", &TPrvekNaTrideni::PuvStr);
}

} // namespace lhp
