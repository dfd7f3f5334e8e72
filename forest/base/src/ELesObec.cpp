/*
 * Gives every forest element its shared behaviour: walks that ask whether it or anything below it
 * was edited, created or deleted, look-ups that climb the owners for a code list, an LHC or an
 * export list, and a cached source kind. Every recursive walk passes a PathGuard of its own kind
 * before it recurses and stops where the guard is not entered, so owner or child cycles end.
 * Property marks live in a TVlastnostiMN child found by SeznamVlastnosti. Colours and error
 * numbers are read and written through vyberZnacku, which makes the wanted mark the list's current
 * element. Free helpers convert change types and colour codes and fill string lists.
 */
#include "forest_base/ELesObec.h"

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "PathGuard.h"
#include "codelists/Lesrecur.h"
#include "codelists/mat1.h"
#include "forest_base/LesniMnozina.h"
#include "forest_base/Vlastnosti.h"
#include "framework/E_Class.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;
using forest_detail::PathGuard;
using forest_detail::Walk;

namespace {

// Shows an information message through the program's notifier; the caller goes on after it.
void ukaz(std::string_view text) { notifier().showMessage(MessageKind::Information, text); }

// Whether a class descends from a class of this name (the code-list classes live in a library above this one).
bool dediZTridy(const ClassInfo* cls, std::string_view name)
{
    // Names are compared exactly along the parent chain, starting with the class itself, so a
    // class of that very name counts.
    for (const ClassInfo* c = cls; c; c = c->parent())
        if (c->name() == name) return true;
    return false;
}

template <class F> void proKazdyLesniOwner(TElement* element, F f)
{
    // Owners that are not forest elements are skipped; the owner count is read again on each pass.
    for (int i = 0; i < element->OwnersCount(); ++i)
        if (auto* owner = as<TObecnyLesniPrvek>(element->GetOwner(i))) f(owner);
}

template <class F> void proKazdeLesniDite(const TEntity* entity, F f)
{
    // A mark list holds marks only: every element has one, with a mark per property, and the recursive walks (the
    // edit and removal checks of every save) would test each mark for a forest element that is never there.
    if (entity->Is<TVlastnostiMN>()) return;
    const auto* items = entity->Items();
    if (!items) return;
    // A copy: a visit may change the list.
    const std::vector<TElement*> children(*items);
    // Children that are not forest elements are skipped; a child mark list is visited but returns
    // at once.
    for (TElement* child : children)
        if (auto* forest = as<TObecnyLesniPrvek>(child)) f(forest);
}

// The index of the "LastIndex" property: the forest classes' own properties come after it.
int indexPoLastIndex(const ClassInfo& cls)
{
    // With no such property the answer is propCount, so loops over the forest properties run zero
    // times. With LastIndex at 10 of 15 properties the answer is 11, and indices 11 to 14 are
    // walked.
    const int last = cls.indexOfProp("LastIndex");
    return last < 0 ? cls.propCount() : last + 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

TObecnyLesniPrvek::TObecnyLesniPrvek() = default;
TObecnyLesniPrvek::~TObecnyLesniPrvek() = default;  // the mark list is a child and goes with the other children

// New means Puvodni_oznaceni holds kNovyKlic, the key KopieJakoNovy writes into a copy.
bool TObecnyLesniPrvek::BylNoveVytvoren() const { return Puvodni_oznaceni == kNovyKlic; }

void TObecnyLesniPrvek::OznacZaVytvorenyCtenim()
{
    // Records that reading made this element and the name it had then; isUntouchedPlaceholder
    // compares both later.
    vytvorenCtenim_ = true;
    jmenoPriVytvoreni_ = GetName();
}

namespace {

bool stejnaHodnota(const PropValue& a, const PropValue& b)
{
    // Values in different slots never match. Two NaNs count as equal (a NaN is the only value
    // unequal to itself), and slots without a case always match.
    if (a.slot != b.slot) return false;
    switch (a.slot) {
    case ValueSlot::ordinal: return a.ordinal == b.ordinal;
    case ValueSlot::floating: return a.floating == b.floating || (a.floating != a.floating && b.floating != b.floating);
    case ValueSlot::string: return a.string == b.string;
    case ValueSlot::int64: return a.int64 == b.int64;
    case ValueSlot::object: return a.object == b.object;
    default: return true;
    }
}

// The stored values of a fresh instance of each class, read once from an instance that is freed at once.
const std::vector<PropValue>& cerstveHodnoty(const ClassInfo& cls)
{
    // One vector per class, kept for the whole run and never refreshed.
    static std::unordered_map<const ClassInfo*, std::vector<PropValue>> cache;
    auto it = cache.find(&cls);
    if (it != cache.end()) return it->second;
    // Slots stay default-constructed for properties not stored, and for all of them when the class
    // creates no instance.
    std::vector<PropValue> values(static_cast<std::size_t>(cls.propCount()));
    // The sample instance is owned by the unique_ptr and freed when the function returns.
    std::unique_ptr<TPersistent> fresh(cls.create());
    if (fresh) {
        TNebixInstance instance;
        instance.SetObject(fresh.get());
        for (int i = 0; i < cls.propCount(); ++i)
            if (instance.IsPropStored(i)) instance.ReadProp(i, values[static_cast<std::size_t>(i)]);
    }
    return cache.emplace(&cls, std::move(values)).first->second;
}

// Declared ahead, because this function and smiBytPodZastupnym call each other.
bool podNimJenZastupne(const TEntity* entity);

// What may lie below an untouched placeholder: forest sets holding only such, mark lists, the stand's cadastre
// rows (a class of the library above, known here by name), and further untouched placeholders.
bool smiBytPodZastupnym(TElement* child)
{
    // A null child does not spoil the placeholder.
    if (!child) return true;
    if (child->Is<TVlastnostiMN>()) return true;
    if (child->classInfo().name() == "TFPole") return true;
    if (auto* set = as<TLesniMnozina>(child)) {
        // A set already on this walk counts as allowed, so a cycle does not make the answer false.
        PathGuard guard(Walk::Zastupny, set);
        return !guard.entered() || podNimJenZastupne(set);
    }
    // A forest child must itself be an untouched placeholder; any child of another kind makes the
    // answer false.
    if (auto* forest = as<TObecnyLesniPrvek>(child)) return forest->isUntouchedPlaceholder();
    return false;
}

bool podNimJenZastupne(const TEntity* entity)
{
    const auto* items = entity->Items();
    // With no children there is nothing to spoil it.
    if (!items) return true;
    for (TElement* child : *items)
        if (!smiBytPodZastupnym(child)) return false;
    return true;
}

} // namespace

bool TObecnyLesniPrvek::isUntouchedPlaceholder()
{
    // Three cheap tests come first: the element was made by reading, it was never flagged as
    // edited, and it still bears the name it had then.
    if (!vytvorenCtenim_ || BylEditovan || GetName() != jmenoPriVytvoreni_) return false;
    PathGuard guard(Walk::Zastupny, this);
    if (!guard.entered()) return true;  // already being answered further up
    const ClassInfo& cls = classInfo();
    const auto& fresh = cerstveHodnoty(cls);
    TNebixInstance instance;
    instance.SetObject(this);
    for (int i = 0; i < cls.propCount(); ++i) {
        const PropInfo* p = cls.prop(i);
        // Name was checked above. Class-typed properties and properties that are not stored are
        // left out, so only stored plain values are compared with a fresh instance of the same
        // class.
        if (!p || p->name == "Name" || !instance.IsPropStored(i) || p->kind == TTypeKind::tkClass) continue;
        PropValue value;
        instance.ReadProp(i, value);
        // Any stored value that differs from the fresh one means something was written.
        if (!stejnaHodnota(value, fresh[static_cast<std::size_t>(i)])) return false;
    }
    // With all values equal, the children decide.
    return podNimJenZastupne(this);
}

bool TObecnyLesniPrvek::BylEditovanNeboNoveVytvorenRekurz()
{
    // A placeholder made only by reading is not a change.
    if (isUntouchedPlaceholder()) return false;
    // Otherwise the element's own flag or its new-element key answers true before any child is
    // asked.
    if (BylEditovan || BylNoveVytvoren()) return true;
    PathGuard guard(Walk::Editovan, this);
    // An element already on this walk counts as unchanged here; the outer visit gives the answer.
    if (!guard.entered()) return false;
    bool found = false;
    // Children are visited until one answers true; the rest are still passed but are no longer
    // asked.
    proKazdeLesniDite(this, [&](TObecnyLesniPrvek* child) {
        if (!found && child->BylEditovanNeboNoveVytvorenRekurz()) found = true;
    });
    return found;
}

void TObecnyLesniPrvek::ZrusBylEditovanRekurz()
{
    // Clears the flag here and in every forest element below, visiting each once per walk.
    PathGuard guard(Walk::ZrusEditovan, this);
    if (!guard.entered()) return;
    BylEditovan = false;
    proKazdeLesniDite(this, [](TObecnyLesniPrvek* child) { child->ZrusBylEditovanRekurz(); });
}

// The base element has nothing deleted of its own.
bool TObecnyLesniPrvek::MaSmazany() { return false; }

bool TObecnyLesniPrvek::MaSmazanyRekurz()
{
    // A new element reports nothing deleted, and its children are not asked.
    if (BylNoveVytvoren()) return false;
    if (MaSmazany()) return true;
    PathGuard guard(Walk::Smazany, this);
    if (!guard.entered()) return false;
    bool found = false;
    proKazdeLesniDite(this, [&](TObecnyLesniPrvek* child) {
        if (!found && child->MaSmazanyRekurz()) found = true;
    });
    return found;
}

TOwnerEntity* TObecnyLesniPrvek::Ciselnik()
{
    // Its own children are searched from the last, so the code list added latest wins. Only when
    // none is there are the owners asked, and the first non-null answer stands.
    if (const auto* items = Items())
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (*it && dediZTridy(&(*it)->classInfo(), "tciselnik"))
                if (auto* c = as<TOwnerEntity>(*it)) return c;
    PathGuard guard(Walk::Ciselnik, this);
    if (!guard.entered()) return nullptr;
    TOwnerEntity* answer = nullptr;
    proKazdyLesniOwner(this, [&](TObecnyLesniPrvek* owner) {
        if (!answer) answer = owner->Ciselnik();
    });
    return answer;
}

TOwnerEntity* TObecnyLesniPrvek::ciselNebixOwnEnt()
{
    // Same search as Ciselnik, but a child matches by the name "CiselNebix" rather than by class.
    if (const auto* items = Items())
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (*it && (*it)->GetName() == "CiselNebix")
                if (auto* c = as<TOwnerEntity>(*it)) return c;
    PathGuard guard(Walk::CiselNebix, this);
    if (!guard.entered()) return nullptr;
    TOwnerEntity* answer = nullptr;
    proKazdyLesniOwner(this, [&](TObecnyLesniPrvek* owner) {
        if (!answer) answer = owner->ciselNebixOwnEnt();
    });
    return answer;
}

TOwnerEntity* TObecnyLesniPrvek::LHCOwnEnt()
{
    // A child named "TLHC" answers directly; otherwise the owners are asked.
    if (const auto* items = Items())
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (*it && (*it)->GetName() == "TLHC")
                if (auto* c = as<TOwnerEntity>(*it)) return c;
    PathGuard guard(Walk::LHC, this);
    if (!guard.entered()) return nullptr;
    // Every owner is asked and the last answer stands, also when it is none.
    TOwnerEntity* answer = nullptr;
    proKazdyLesniOwner(this, [&](TObecnyLesniPrvek* owner) { answer = owner->LHCOwnEnt(); });
    return answer;
}

int32_t TObecnyLesniPrvek::LHC_KODOwnEnt()
{
    TOwnerEntity* lhc = LHCOwnEnt();
    // -1 when no LHC is found here or above.
    return lhc ? lhc->GetPropertyInt("LHC_KOD") : -1;
}

TOwnerEntity* TObecnyLesniPrvek::SeznamExportStandard()
{
    // A child of that name answers directly. Otherwise each owner is asked and, as in LHCOwnEnt,
    // the last owner's answer stands even when it is null.
    if (auto* own = as<TOwnerEntity>(FindElementByName("SeznamExportStandard"))) return own;
    PathGuard guard(Walk::Export, this);
    if (!guard.entered()) return nullptr;
    TOwnerEntity* answer = nullptr;
    proKazdyLesniOwner(this, [&](TObecnyLesniPrvek* owner) { answer = owner->SeznamExportStandard(); });
    return answer;
}

TDruhZdroje TObecnyLesniPrvek::DruhZdroje()
{
    // A cached kind answers at once; Neurceny means not yet known.
    if (druhZdroje_ != druh_zdroje::Neurceny) return druhZdroje_;
    // The first pass reads only the owners' cached kinds, without recursion, and caches the first
    // known one.
    for (int i = 0; i < OwnersCount(); ++i)
        if (auto* owner = as<TObecnyLesniPrvek>(GetOwner(i)))
            if (owner->druhZdroje_ != druh_zdroje::Neurceny) return druhZdroje_ = owner->druhZdroje_;
    PathGuard guard(Walk::Druh, this);
    if (!guard.entered()) return druh_zdroje::Neurceny;
    // Only then is each owner asked in turn, recursively under the guard. A found kind is cached;
    // an unknown one is not, so the next call tries again.
    for (int i = 0; i < OwnersCount(); ++i)
        if (auto* owner = as<TObecnyLesniPrvek>(GetOwner(i))) {
            const TDruhZdroje kind = owner->DruhZdroje();
            if (kind != druh_zdroje::Neurceny) return druhZdroje_ = kind;
        }
    return druh_zdroje::Neurceny;
}

void TObecnyLesniPrvek::pripojSeznamVlastnosti(TVlastnostiMN* list)
{
    // The list is attached through TEntity's own NextElement, so a set's check of the child's
    // class, which would hand the list back here, is not run.
    TEntity::NextElement(list);
}

void TObecnyLesniPrvek::VytvorVlastnosti()
{
    // An existing list only brings a warning; a new list is still built and becomes the referenced
    // one.
    if (VlastnostiMN.get()) ukaz("Pozor, Vlastnosti už jsou vytvořené"_cz);
    auto* list = new TVlastnostiMN();
    const ClassInfo& cls = classInfo();
    // One mark per property after LastIndex, each named by NovyPrvek from the list's prefix and
    // the property name.
    for (int i = indexPoLastIndex(cls); i < cls.propCount(); ++i) list->NovyPrvek(cls.prop(i)->name);
    pripojSeznamVlastnosti(list);
    VlastnostiMN = list;
}

void TObecnyLesniPrvek::DoplnOchranuPrirody()
{
    TVlastnostiMN* list = SeznamVlastnosti();
    if (!list) {
        ukaz("Pozor, vlastnosti nejdou doplnit, protože jsou nil"_cz);
        return;
    }
    // NovyPrvek leaves an existing mark alone, so a second call adds nothing.
    for (const char* name : {"EVL_KOD", "PO_KOD", "CHKO_KOD", "CHKO_Z_KOD", "NP_KOD", "NP_Z_KOD", "NPP_KOD",
                             "NPR_KOD", "PP_KOD", "PR_KOD", "SCHU_KOD", "MNG_REZIM"})
        list->NovyPrvek(name);
}

TObecnyLesniPrvek* TObecnyLesniPrvek::KopieJakoNovy()
{
    // The clone must be a forest element. Anything else is freed in the way its kind is freed, and
    // null is returned.
    TPersistent* clone = E_Class::CloneElement(this);
    auto* copy = as<TObecnyLesniPrvek>(clone);
    if (!copy) {
        if (auto* element = as<TElement>(clone)) destroy(element);
        else delete clone;
        return nullptr;
    }
    // The copy gets fresh marks only when the source has any, and only their colours are copied,
    // not their error numbers.
    if (SeznamVlastnosti()) {
        copy->VytvorVlastnosti();
        const ClassInfo& cls = classInfo();
        for (int i = indexPoLastIndex(cls); i < cls.propCount(); ++i) {
            const std::string& name = cls.prop(i)->name;
            copy->NastavBarvuProperty(name, BarvaProperty(name));
        }
    }
    // Identity is reset so the copy counts as new: no record id, no link, and the key that
    // BylNoveVytvoren looks for.
    copy->RId = -1;
    copy->Vazba = -1;
    copy->Puvodni_oznaceni = std::string(kNovyKlic);
    return copy;
}

void TObecnyLesniPrvek::UvolniPrvkyTridy(const ClassInfo* cls)
{
    for (int i = Count() - 1; i >= 0; --i) {
        // The walk starts at the last child; the bound check skips indices that a free has pushed
        // past the end.
        if (i >= Count()) continue;
        TElement* child = GetElement(i);
        // InheritsFrom means children of subclasses of cls are freed too.
        if (child && child->InheritsFrom(cls)) FreeAt(i);
    }
}

int32_t TObecnyLesniPrvek::SumaPodleProperty(const std::string& property)
{
    // The recursor walks from this element and sums the property. The sum is rounded half to even,
    // so 2.5 gives 2 and 3.5 gives 4.
    std::unique_ptr<TSumaPodleProperty> recursor(new TSumaPodleProperty());
    recursor->PropertaStr = property;
    recursor->SetInput(this);
    recursor->Execute();
    return num::roundHalfEven(recursor->Suma);
}

std::string TObecnyLesniPrvek::RetezecPodleProperty(const std::string& property, const std::string& separator)
{
    // Collects the property's values from this element down, joined by the separator.
    std::unique_ptr<TSumRetezecPodleProperty> recursor(new TSumRetezecPodleProperty());
    recursor->PropertaStr = property;
    recursor->Oddelovac = separator;
    recursor->SetInput(this);
    recursor->Execute();
    return recursor->Retezec;
}

// ---- marks

void TObecnyLesniPrvek::ZajistiVlastnosti()
{
    // Builds marks only when none are found, so a repeated call adds no second list.
    if (!SeznamVlastnosti()) VytvorVlastnosti();
}

TVlastnostiMN* TObecnyLesniPrvek::SeznamVlastnosti()
{
    // A non-zero handle names a list seen before; get answers null once that list has been freed.
    if (VlastnostiMN.handle() != 0) {
        if (TVlastnostiMN* live = VlastnostiMN.get()) return live;
        VlastnostiMN = nullptr;  // freed elsewhere: forgotten, the next call looks the child up by name
        return nullptr;
    }
    // With no remembered list, the child is looked up by the name that an unnamed mark list
    // answers. The result, null included, is remembered.
    auto* found = as<TVlastnostiMN>(FindElementByName("TVlastnostiMN"));
    VlastnostiMN = found;
    return found;
}

namespace {
// Optional callback told of writes to marks that do not exist. Only the pointer is shared, and it
// is stored and loaded with relaxed order.
std::atomic<ELesObec::HlidacZnacek> hlidacZnacek{nullptr};

TVlastnosti* vyberZnacku(TObecnyLesniPrvek& element, std::string_view property, bool zapis = false)
{
    TVlastnostiMN* list = element.SeznamVlastnosti();
    // With no mark list there is no mark, and not even a write is reported.
    if (!list) return nullptr;
    // The name compare folds case, so the property needs no upper-casing, nor the name building.
    list->SetAktualniPrvek(list->FindElementByNameParts({list->PredponaName, " ", property}));
    // The look-up leaves the found mark, or null, as the list's current element, so every read or
    // write also moves that list's current element and notes its old key.
    auto* mark = as<TVlastnosti>(list->AktualniPrvek());
    // Only writes report a missing mark, through the callback if one is set.
    if (mark == nullptr && zapis) ELesObec::OhlasNeznamouZnacku(element, property);
    return mark;
}
} // namespace

void ELesObec::NastavHlidaceZnacek(HlidacZnacek hlidac) { hlidacZnacek.store(hlidac, std::memory_order_relaxed); }

void ELesObec::OhlasNeznamouZnacku(TObecnyLesniPrvek& prvek, std::string_view jmeno)
{
    // Nothing happens while no watcher is set.
    if (const HlidacZnacek hlidac = hlidacZnacek.load(std::memory_order_relaxed)) hlidac(prvek, jmeno);
}

TColor TObecnyLesniPrvek::BarvaProperty(std::string_view property)
{
    TVlastnosti* mark = vyberZnacku(*this, property);
    // Without a mark the answer is cl3DLight, the same colour that CisloNaBarvu gives for -1.
    return mark ? mark->GetUklBarva() : cl3DLight;
}

void TObecnyLesniPrvek::NastavBarvuProperty(std::string_view property, TColor colour)
{
    // A write to a missing mark is dropped after the report.
    if (TVlastnosti* mark = vyberZnacku(*this, property, true)) mark->SetUklBarva(colour);
}

int32_t TObecnyLesniPrvek::ChybaProperty(std::string_view property)
{
    TVlastnosti* mark = vyberZnacku(*this, property);
    // A missing mark reads as error 0.
    return mark ? mark->Chyba : 0;
}

void TObecnyLesniPrvek::NastavChybuProperty(std::string_view property, int32_t number)
{
    if (TVlastnosti* mark = vyberZnacku(*this, property, true)) mark->Chyba = number;
}

void TObecnyLesniPrvek::VynulujBarvy()
{
    // Every mark is reset to clInfoBk, its initial colour, through SetUklBarva so each change is
    // counted. Prvky lists only children of the list's element class, which the static cast relies
    // on.
    if (TVlastnostiMN* list = SeznamVlastnosti())
        for (TElement* e : list->Prvky()) static_cast<TVlastnosti*>(e)->SetUklBarva(clInfoBk);
}

bool TObecnyLesniPrvek::MaModrouBarvu()
{
    if (TVlastnostiMN* list = SeznamVlastnosti())
        for (TElement* e : list->Prvky())
            if (static_cast<TVlastnosti*>(e)->GetUklBarva() == clAqua) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------------------

namespace {
TElement* ownerDleTridy(TElement* element, const ClassInfo* cls)
{
    // The element's own owners need no guard: an element met again on the path had them checked when it was
    // entered, with nothing found, and they do not change during the walk.
    const int owners = element->OwnersCount();
    for (int i = 0; i < owners; ++i)
        if (TEntity* owner = element->GetOwner(i); owner && owner->InheritsFrom(cls)) return owner;
    // A single owner's own owners are what the walk looks at next (a set's owner, mostly): checked the same way,
    // for the same reason, and found there nothing needs guarding.
    if (owners == 1)
        if (auto* owner = as<TObecnyLesniPrvek>(element->GetOwner(0)))
            for (int i = 0; i < owner->OwnersCount(); ++i)
                if (TEntity* next = owner->GetOwner(i); next && next->InheritsFrom(cls)) return next;
    PathGuard guard(Walk::Owner, element);
    if (!guard.entered()) return nullptr;
    // Only then does the walk go deeper, through each forest owner in order, and the first hit
    // stands.
    for (int i = 0; i < element->OwnersCount(); ++i)
        if (auto* owner = as<TObecnyLesniPrvek>(element->GetOwner(i)))
            if (TElement* found = ownerDleTridy(owner, cls)) return found;
    return nullptr;
}
} // namespace

TElement* OwnerDleTridy(TElement* element, const ClassInfo* cls)
{
    // A null element shows a message and answers null.
    if (!element) {
        ukaz("cau");
        return nullptr;
    }
    return ownerDleTridy(element, cls);
}

// ---------------------------------------------------------------------------------------------------------------

namespace ELesObec {

void TypZmenyNaText(int type, std::string& text)
{
    // Unknown numbers leave the text as it was.
    switch (type) {
    case 0: text = "nezmenilse"; break;
    case 1: text = "bylNoveZaveden"; break;
    case 2: text = "BudeSmazan"; break;
    default: break;
    }
}

int TextNaTypZmeny(std::string_view value)
{
    // Compared in ASCII lower case, so "BudeSmazan" and "BUDESMAZAN" both give 2.
    const std::string lower = text::toLowerAscii(value);
    if (lower == "nezmenilse") return 0;
    if (lower == "bylnovezaveden") return 1;
    if (lower == "budesmazan") return 2;
    // Unknown: unchanged rather than "to be deleted".
    ukaz(std::string("Neznám typZmeny =\""_cz) + std::string(value) + "\"");
    return 0;
}

void PridejKdyzNeni(TStringList& list, const std::string& value)
{
    // Lines are compared with sameText, so a value that differs only in case is not added again.
    for (const std::string& line : list.Lines)
        if (text::sameText(line, value)) return;
    list.Lines.push_back(value);
}

void PridejHodnotuKdyzNeni(TStringList& list, const std::string& name, const std::string& value)
{
    // The name is padded on the left with spaces to three characters, so "7" is stored as "
    // 7=value". An existing line matches on the text before its first '='.
    const std::string padded = mat1::PadLeft(name, 3, ' ');
    for (const std::string& line : list.Lines) {
        const auto eq = line.find('=');
        if (eq != std::string::npos && text::sameText(std::string_view(line).substr(0, eq), padded)) return;
    }
    list.Lines.push_back(padded + "=" + value);
}

TStringListElement* StringListNaElement(const TStringList* list)
{
    // A null list gives null. Otherwise a new element, attached to nothing here, gets one name per
    // line, in order.
    if (!list) return nullptr;
    auto* element = new TStringListElement();
    for (const std::string& line : list->Lines) element->SetNextName(line);
    return element;
}

namespace {
void velkymi(TEntity* entity)
{
    // The guard keeps a shared child or a cycle from being visited twice in one walk.
    PathGuard guard(Walk::Velkymi, entity);
    if (!guard.entered()) return;
    const auto* items = entity->Items();
    if (!items) return;
    // The walk runs over a copy of the child list, so renaming cannot disturb it.
    const std::vector<TElement*> children(*items);
    for (TElement* child : children) {
        if (!child) continue;
        // Every child is renamed, forest element or not; only entities are descended into.
        child->SetName(text::toUpperAscii(child->GetName()));
        if (auto* sub = as<TEntity>(child)) velkymi(sub);
    }
}
} // namespace

void JmenaVelkymiRekurz(TEntity* entity)
{
    // Null is ignored.
    if (entity) velkymi(entity);
}

int32_t BarvaNaCislo(TColor colour)
{
    // The codes round-trip with CisloNaBarvu: clYellow gives 2, and 2 gives clYellow back. Any
    // other colour, cl3DLight included, gives -1.
    switch (colour) {
    case clInfoBk: return 0;
    case clWhite: return 1;
    case clYellow: return 2;
    case clAqua: return 5;
    default: return -1;
    }
}

TColor CisloNaBarvu(int32_t code)
{
    switch (code) {
    case 0: return clInfoBk;
    case 1: return clWhite;
    case 2: return clYellow;
    case 5: return clAqua;
    default: return cl3DLight;  // -1, and codes the program never writes
    }
}

namespace {
void divnaBarva() { ukaz("To je ale divná barva políčka."_cz); }
} // namespace

bool JeModraBarva(TColor colour)
{
    // Colours outside the five listed show a warning and answer false.
    switch (colour) {
    case clAqua: return true;
    case clInfoBk:
    case clWhite:
    case clYellow:
    case cl3DLight: return false;
    default: divnaBarva(); return false;
    }
}

bool JeVypoctenaBarva(TColor colour)
{
    // True for the three colours that have codes 0 to 2. clAqua and cl3DLight answer false, and
    // any other colour warns.
    switch (colour) {
    case clInfoBk:
    case clWhite:
    case clYellow: return true;
    case clAqua:
    case cl3DLight: return false;
    default: divnaBarva(); return false;
    }
}

} // namespace ELesObec

// ---------------------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TObecnyLesniPrvek, p)
{
    // Stored fields come first. The read-only entries below expose the computed answers and are
    // not stored.
    p.field("BylEditovan", &TObecnyLesniPrvek::BylEditovan);
    p.field("Puvodni_oznaceni", &TObecnyLesniPrvek::Puvodni_oznaceni);
    p.field("RId", &TObecnyLesniPrvek::RId);
    p.field("Vazba", &TObecnyLesniPrvek::Vazba);
    p.readOnly("BylNoveVytvoren", &TObecnyLesniPrvek::BylNoveVytvoren).stored(false);
    p.readOnly("BylEditovanNeboNoveVytvorenRekurz", &TObecnyLesniPrvek::BylEditovanNeboNoveVytvorenRekurz)
        .stored(false);
    p.readOnly("MaSmazany", &TObecnyLesniPrvek::MaSmazany).stored(false);
    p.readOnly("MaSmazanyRekurz", &TObecnyLesniPrvek::MaSmazanyRekurz).stored(false);
    p.readOnly("Ciselnik", &TObecnyLesniPrvek::Ciselnik).stored(false);
    p.readOnly("ciselNebixOwnEnt", &TObecnyLesniPrvek::ciselNebixOwnEnt).stored(false);
    p.readOnly("LHCOwnEnt", &TObecnyLesniPrvek::LHCOwnEnt).stored(false);
    p.readOnly("LHC_KODOwnEnt", &TObecnyLesniPrvek::LHC_KODOwnEnt).stored(false);
    p.readOnly("SeznamExportStandard", &TObecnyLesniPrvek::SeznamExportStandard).stored(false);
}

} // namespace lhp
