// The element model.
#include "framework/Elements.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <new>
#include <string>

#include "platform/cp1250_tables.h"

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "platform/cz.h"
#include "platform/text.h"

namespace lhp {

using namespace literals;

namespace {
// Prefixed to the source's name when TElement::Duplicate names its copy.
constexpr std::string_view kDuplicatePrefix = "Obálka: "_cz;
// The tail of the error that TOwnerEntity::GetOwner shows; it follows "TOwnerEntity(" and the
// entity's name.
constexpr std::string_view kOwnerEmpty = ").GetOwner: Objekt vlastníka je prázdný"_cz;
// Shown by ~TOwnerEntity for each null slot in its owner list.
constexpr std::string_view kDestroyBadOwner = "TOwnerEntity.Destroy: Špatný vlastník"_cz;
// Shown by ~TOwnerEntity when detaching throws; the failing owner's class name and name follow it.
constexpr std::string_view kDestroyLoopError = "TOwnerEntity.Destroy: chyba cyklu uvolňování , "_cz;

// Elements destroyed while an entity list still held them; danglingListingReports reads it.
std::size_t danglingReports = 0;

// The value written into an element's ID by a stamp; it cycles from -3 down to -31999.
int32_t currentStamp = 0;
// Raised by every new traversal. IsStamped compares this and not ID, so a stamp left from an
// earlier traversal never counts, even after currentStamp wraps back to a value it has used
// before.
uint64_t currentEpoch = 0;

// Renames of elements that some list holds. A list does not hear of its entries' renames, so a name index made
// before the last one may be stale.
uint64_t listedRenames = 0;

// Owners added to or removed from any owner list.
uint64_t ownerChanges = 0;

// The hash of a name under the CP1250 fold, so that names equal by sameText hash alike.
uint32_t foldedHash(std::initializer_list<std::string_view> parts)
{
    // FNV-1a over the upper-cased bytes. The parts are hashed as one run of bytes, so {"Ab","c"}
    // and {"abc"} give the same hash; find hashes split names, and build hashes whole ones.
    uint32_t h = 2166136261u;
    for (std::string_view part : parts)
        for (unsigned char c : part) {
            h ^= text::tables::kUpper[c];
            h *= 16777619u;
        }
    return h;
}

// Compares a name with the concatenation of parts without building it. Example: "Total" against
// {"TO","tal"} has total length 5; "To" and "TO" pass by sameText; "tal" matches the rest.
bool sameTextParts(std::string_view name, std::initializer_list<std::string_view> parts)
{
    std::size_t total = 0;
    for (std::string_view part : parts) total += part.size();
    // Lengths must match first, because the fold maps one byte to one byte.
    if (total != name.size()) return false;
    for (std::string_view part : parts) {
        // Names are mostly asked for as they were written: the folding compare only where the bytes differ.
        const std::string_view own = name.substr(0, part.size());
        // The plain byte compare comes first, and the folding compare runs only when the bytes
        // differ.
        if (own != part && !text::sameText(own, part)) return false;
        name.remove_prefix(part.size());
    }
    return true;
}

// Gives the message that the error boxes of FreeElement, FreeAt and FreeAll show.
const char* errorText(const std::exception& e) { return e.what(); }
} // namespace

void raiseListIndexError(int index)
{
    // The message carries the bad index, e.g. "List index out of bounds (5)".
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Used by TEntity::Duplicate to drop a copy that is not an entity.
void destroy(TElement* element) noexcept { delete element; }

// These counters are read only through these accessors; nothing in this file resets them.
std::size_t danglingListingReports() noexcept { return danglingReports; }
uint64_t listedRenameCount() noexcept { return listedRenames; }
uint64_t ownerChangeCount() noexcept { return ownerChanges; }

// ---------------------------------------------------------------------------------------------------------------
// Visit stamps

namespace Elements {
// The stamp of the traversal in progress, or 0 before the first one.
int32_t CurrentStamp() { return currentStamp; }

int32_t NewTraversalStamp()
{
    // Examples: 0 gives -3, -3 gives -4, and -31999 wraps back to -3. Stamps stay negative, apart
    // from the -1 default of the published ID.
    currentStamp = (currentStamp > -3 || currentStamp <= -31999) ? -3 : currentStamp - 1;
    // A new epoch makes every stamp from earlier traversals stale at once, with no need to visit
    // the elements.
    ++currentEpoch;
    return currentStamp;
}
} // namespace Elements

void stampElement(TElement& e)
{
    // ID holds the visible stamp; visitEpoch_ is what IsStamped checks.
    e.ID = currentStamp;
    e.visitEpoch_ = currentEpoch;
}

// Before any traversal the epoch is 0, so no element counts as stamped, not even a fresh one whose
// visitEpoch_ might be 0.
bool TElement::IsStamped() const { return currentEpoch != 0 && visitEpoch_ == currentEpoch; }
void TElement::Stamp() { stampElement(*this); }

// ---------------------------------------------------------------------------------------------------------------
// TElement

TElement::TElement() = default;

// listings_ counts the entity list entries that point at this element; listAppend, listInsert,
// listDelete, PutElement, FreeAll and ClearList keep it in step.
TElement::~TElement()
{
    if (listings_ > 0) {
        // An entity without an owner record (a quick entity, a PutElement entry, an ownerless class) still lists
        // this element: the caller destroyed it past the freeing rules.
        ++danglingReports;
#ifndef NDEBUG
        // Only debug builds print this; release builds only count it.
        std::fprintf(stderr, "lhp: element %.*s destroyed while %d entity list entries still hold it\n",
                     static_cast<int>(ClassName().size()), ClassName().data(), listings_);
#endif
    }
}

// The instance size that the class info records for the dynamic class.
int32_t TElement::Size() const { return static_cast<int32_t>(classInfo().instanceSize()); }

// Starts a fresh traversal so that elements reachable more than once are counted a single time.
int32_t TElement::WholeSize()
{
    Elements::NewTraversalStamp();
    return StampSize();
}

// Marks the element before sizing it; TEntity's override then skips children that are already
// stamped.
int32_t TElement::StampSize()
{
    Stamp();
    return Size();
}

// The base element has no name of its own. Its name is the class name, SetName ignores the value,
// and the name is never stored.
std::string TElement::GetName() const { return std::string(ClassName()); }
void TElement::SetName(const std::string&) {}
bool TElement::IsNameStored() const { return false; }
// No text means the name is worked out, so name indexes refuse to index lists that hold such an
// element.
std::optional<std::string_view> TElement::NameText() const { return std::nullopt; }

bool TElement::HasName(std::string_view name) const
{
    // Uses NameText when it exists, which avoids building a string through GetName.
    if (const auto text = NameText()) return text::sameText(*text, name);
    return text::sameText(GetName(), name);
}

bool TElement::HasName(std::initializer_list<std::string_view> parts) const
{
    if (const auto text = NameText()) return sameTextParts(*text, parts);
    return sameTextParts(GetName(), parts);
}

// Base elements record no owners; TOwnerElement and TOwnerEntity override these.
TEntity* TElement::GetOwner(int) const { return nullptr; }
void TElement::InsertOwner(int, TEntity*) {}
int32_t TElement::OwnersCount() const { return 0; }
void TElement::AddOwner(TEntity*) {}
void TElement::RemoveOwner(TEntity*) {}
bool TElement::HasOwner(const TEntity*) const { return false; }
// Overrides of OwnersCount decide this.
bool TElement::IsOwnerless() const { return OwnersCount() < 1; }

// An element with one owner or none may be freed. With several, every owner must agree;
// TEntity::AllowFree says no, so an element listed by two plain entities is only detached by
// either of them.
bool TElement::CanFree()
{
    const int n = OwnersCount();
    if (n <= 1) return true;
    for (int i = 0; i < n; ++i) {
        TEntity* owner = GetOwner(i);
        // A null owner slot also blocks freeing.
        if (!owner || !owner->AllowFree(this)) return false;
    }
    return true;
}

TElement* TElement::FindOwnerByClass(const ClassInfo*) { return nullptr; }
TElement* TElement::FindOwnerByName(std::string_view) { return nullptr; }

// Depth-first through the owners in list order: the first owner's chain is searched fully before
// the second.
TElement* TElement::FindUp(const ClassInfo* cls)
{
    if (InheritsFrom(cls)) return this;
    if (IsOwnerless()) return nullptr;
    for (int i = 0; i < OwnersCount(); ++i)
        if (TEntity* owner = GetOwner(i))
            if (TElement* found = owner->FindUp(cls)) return found;
    return nullptr;
}

TElement* TElement::FindUpOwnedBy(const ClassInfo* cls, const TEntity* owner)
{
    // A match of the class that is not owned by `owner` does not stop the climb; its owners are
    // searched in turn.
    if (InheritsFrom(cls) && HasOwner(owner)) return this;
    if (IsOwnerless()) return nullptr;
    for (int i = 0; i < OwnersCount(); ++i)
        if (TEntity* o = GetOwner(i))
            if (TElement* found = o->FindUpOwnedBy(cls, owner)) return found;
    return nullptr;
}

TElement* TElement::FindFirstUpOwnedBy(const ClassInfo* cls, const TEntity* owner)
{
    // Unlike FindUpOwnedBy, the first element of the class ends the search: it is the answer only
    // if `owner` owns it.
    if (InheritsFrom(cls)) return HasOwner(owner) ? this : nullptr;
    if (IsOwnerless()) return nullptr;
    for (int i = 0; i < OwnersCount(); ++i)
        if (TEntity* o = GetOwner(i))
            if (TElement* found = o->FindFirstUpOwnedBy(cls, owner)) return found;
    return nullptr;
}

// Elements without a list count as empty; TEntity overrides this.
bool TElement::IsEmpty() const { return true; }

TElement* TElement::Duplicate()
{
    // Builds a fresh instance of the same dynamic class through its class info; at this level only
    // the name is carried over.
    TPersistent* object = classInfo().create();
    TElement* copy = as<TElement>(object);
    // The class info may build something that is not an element; that object is deleted and no
    // copy is made.
    if (!copy) {
        delete object;
        return nullptr;
    }
    copy->ID = 0;  // the plain construction of the class library leaves the field 0
    // The copy's name is kDuplicatePrefix followed by the source's name. For a class that ignores
    // SetName this has no effect.
    copy->SetName(std::string(kDuplicatePrefix) + GetName());
    return copy;
}

void TElement::ReceiveMessage(TNebixMessage&, bool&) {}
void TElement::CascadeHook() {}

// A fresh traversal, then a recursive mark; TEntity::Mark follows the lists.
void TElement::MarkAll()
{
    Elements::NewTraversalStamp();
    Mark();
}

void TElement::Mark() { Stamp(); }

// ---------------------------------------------------------------------------------------------------------------
// TNameElement

int32_t TNameElement::Size() const { return TElement::Size() + static_cast<int32_t>(name_.size()) + 1; }
// An empty stored name falls back to the class name.
std::string TNameElement::GetName() const { return std::string(name_.empty() ? ClassName() : name_.view()); }
void TNameElement::SetName(const std::string& name)
{
    // Setting the same name again is not a rename and leaves the name indexes valid.
    if (name_ == name) return;
    name_ = name;
    // Only renames of listed elements bump the global counter; each entity's name index then
    // rebuilds at its next look-up.
    if (ListingCount() > 0) ++listedRenames;
}
bool TNameElement::IsNameStored() const { return !name_.empty(); }
// Always has a value, so lists of named elements can be indexed.
std::optional<std::string_view> TNameElement::NameText() const
{
    return name_.empty() ? ClassName() : name_.view();
}

// ---------------------------------------------------------------------------------------------------------------
// Owner lists

TEntity* OwnerList::noOwner()
{
    // The address of a function-local static, unique for the program's lifetime. It lets a null
    // owner fill the single slot, where one_ == nullptr means that there is no owner at all.
    static char mark;
    return reinterpret_cast<TEntity*>(&mark);
}

// Up to one owner lives inline in one_. A second owner moves both into a TSuperList, and the list
// then stays in use for good.
void OwnerList::insert(int index, TEntity* owner)
{
    // Counted before the index is checked, so an insert that raises still counts.
    ++ownerChanges;
    if (many_) {
        many_->Insert(index, owner);
        return;
    }
    // For the inline slot the valid range is 0..count(); e.g. with one owner, indexes 0 and 1 are
    // valid.
    if (index < 0 || index > count()) raiseListIndexError(index);
    if (one_ == nullptr) {
        one_ = owner != nullptr ? owner : noOwner();
        return;
    }
    // Example: the slot holds A and insert(0, B) arrives. The list gets [A], then B goes in at 0,
    // giving [B, A], and the slot is cleared.
    TEntity* const first = at(0);
    many_ = std::make_unique<TSuperList<TEntity>>();
    many_->Add(first);
    many_->Insert(index, owner);
    one_ = nullptr;
}

void OwnerList::removeFirst(const TEntity* owner)
{
    ++ownerChanges;
    // Once the list exists, removal goes through TSuperList::Remove; the inline slot clears only
    // when it holds this owner.
    if (many_) {
        many_->Remove(owner);
    } else if (one_ != nullptr && at(0) == owner) {
        one_ = nullptr;
    }
}

bool OwnerList::has(const TEntity* owner) const
{
    if (many_) return many_->IndexOf(owner) >= 0;
    return one_ != nullptr && at(0) == owner;
}

namespace {
// Envelope owners stand for the element they wrap (TOwnerEntity's searches).
TElement* substituteEnvelope(TEntity* owner)
{
    // Envelopes are searched as the element they wrap, which may be null.
    if (auto* envelope = as<TEnvelopeEntity>(owner)) return envelope->Element.get();
    return owner;
}
} // namespace

TOwnerElement::~TOwnerElement()
{
    // Detach from every owner, last to first, through the owner's ElementToRemove.
    try {
        // Runs last to first. ElementToRemove calls back into RemoveOwner, which shrinks owners_
        // under the loop.
        for (int i = owners_.count() - 1; i >= 0; --i) {
            // After the list shrank past i, i is reset to count(); the decrement then resumes at
            // the new last owner.
            if (i >= owners_.count()) {
                i = owners_.count();
                continue;
            }
            TEntity* owner = owners_.at(i);
            // Null owners are skipped; each other owner drops its entries for this element and
            // this element from its owners.
            if (owner) owner->ElementToRemove(this);
        }
    } catch (...) {
        // nothing leaves a destructor
    }
}

TEntity* TOwnerElement::GetOwner(int index) const
{
    // Out-of-range indexes give null instead of raising.
    if (index < 0 || index >= owners_.count()) return nullptr;
    return owners_.at(index);
}
void TOwnerElement::InsertOwner(int index, TEntity* owner) { owners_.insert(index, owner); }
int32_t TOwnerElement::OwnersCount() const { return owners_.count(); }
void TOwnerElement::AddOwner(TEntity* owner) { owners_.add(owner); }
void TOwnerElement::RemoveOwner(TEntity* owner)
{
    // Removing from an empty owner list does nothing, so no change is counted.
    if (!IsOwnerless()) owners_.removeFirst(owner);
}
bool TOwnerElement::HasOwner(const TEntity* owner) const { return owners_.has(owner); }
bool TOwnerElement::IsOwnerless() const { return owners_.count() < 1; }

TElement* TOwnerElement::FindOwnerByClass(const ClassInfo* cls)
{
    for (int i = 0; i < owners_.count(); ++i)
        if (TEntity* owner = owners_.at(i); owner && owner->InheritsFrom(cls)) return owner;
    return nullptr;
}

TElement* TOwnerElement::FindOwnerByName(std::string_view name)
{
    for (int i = 0; i < owners_.count(); ++i)
        if (TEntity* owner = owners_.at(i); owner && owner->GetName() == name) return owner;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// TEntity: list maintenance

// An open-addressing table of the entries by the hash of their folded names, in one block with its state (the
// look-ups of a long list are what it is for, and every block they touch costs). Linear probing keeps the entries
// of one name in list order along their chain, so the first that matches is the first in the list, as a walk
// finds. The entries it points to are those of the list at the version it was made for.
struct TEntity::NameIndex {
    // Lists with fewer entries are always walked.
    static constexpr std::size_t kFrom = 8;  // shorter lists are walked
    // unknown: not yet built for the recorded version; indexed: the table is valid; unindexable:
    // some entry has no NameText.
    enum class Stav : uint8_t { unknown, indexed, unindexable };
    struct Slot {
        // A null element marks an empty slot, which ends a probe.
        TElement* element;  // none: empty
        uint32_t hash;
    };

    // What a name list found after a head, while the table is current.
    struct Memo {
        // Ids start at 1, so 0 never matches a real name list.
        uint32_t names = 0;  // NameList::id; 0: none
        const ClassInfo* cls = nullptr;
        uint8_t headSize = 0;
        // Heads longer than this buffer are never memoised.
        char head[15] = {};
        // One result per name in the list, in the list's order.
        TElement* found[NameList::kMax] = {};
    };

    // The list and the names as they were at the last look-up, and what was made of them.
    uint64_t listVersion = 0;
    // The value of listedRenames when the index was last checked.
    uint64_t renames = 0;
    Stav stav = Stav::unknown;
    // The memo that the next new result overwrites; the two are used round-robin.
    uint8_t nextMemo = 0;
    // 0 for an index made by a first look-up, which holds only the state.
    std::size_t capacity = 0;  // slots: a power of two once built
    Memo memos[2];  // a row's computations ask two lists of marks in turn

    // Room for the slots of `entries` at a load of three quarters at most (none: the state alone, for a list
    // looked up once).
    static std::size_t capacityFor(std::size_t entries)
    {
        // Examples: 8 entries give 16 (8 is too small: 24 < 32); 12 entries give 16 (48 is not
        // below 48), a load of exactly three quarters; no entries give 8.
        std::size_t capacity = 8;
        while (capacity * 3 < entries * 4 || capacity <= entries) capacity *= 2;  // an empty slot ends every probe
        return capacity;
    }
    static std::unique_ptr<NameIndex> create(std::size_t capacity)
    {
        // One allocation holds the header and the slot array right behind it; the class operator
        // delete frees the same block.
        void* block = ::operator new(sizeof(NameIndex) + capacity * sizeof(Slot));
        auto* index = new (block) NameIndex();
        index->capacity = capacity;
        return std::unique_ptr<NameIndex>(index);
    }
    static void operator delete(void* block) { ::operator delete(block); }

    // The slots begin just past the object, inside the block that create allocated.
    Slot* slots() { return reinterpret_cast<Slot*>(this + 1); }
    const Slot* slots() const { return reinterpret_cast<const Slot*>(this + 1); }

    bool current(const TSuperList<TElement>& list) const
    {
        // Valid only while the list is unchanged and no listed element anywhere was renamed.
        return listVersion == list.Version() && renames == listedRenames;
    }
    void forget(const TSuperList<TElement>& list)
    {
        // Records the new state without touching the slots; build overwrites them all before any
        // use.
        listVersion = list.Version();
        renames = listedRenames;
        stav = Stav::unknown;
        for (Memo& m : memos) m.names = 0;
    }

    // Fills the table (which has room for the list) from the entries.
    void build(const std::vector<TElement*>& items)
    {
        // Set first, so that an early return leaves the index marked as unindexable.
        stav = Stav::unindexable;
        Slot* table = slots();
        // Clears the whole table; leftovers from a smaller list would otherwise break probe
        // chains.
        std::fill(table, table + capacity, Slot{nullptr, 0});
        const std::size_t mask = capacity - 1;
        for (TElement* e : items) {
            // Null entries are not indexed; a walk skips them as well.
            if (!e) continue;
            const auto name = e->NameText();
            if (!name) return;  // a worked-out name may change unseen: such a list is walked
            // A class that works its name out must say so, or it is indexed under the name it inherits.
            assert(std::string(*name) == e->GetName());
            const uint32_t h = foldedHash({*name});
            // Linear probing. Capacity always exceeds the entry count, so a free slot always
            // exists.
            std::size_t at = h & mask;
            while (table[at].element != nullptr) at = (at + 1) & mask;
            table[at] = {e, h};
        }
        stav = Stav::indexed;
    }

    TElement* find(std::initializer_list<std::string_view> parts) const
    {
        // Split names hash the same as whole ones, so a look-up by parts finds entries indexed by
        // their whole name.
        const uint32_t h = foldedHash(parts);
        const Slot* table = slots();
        const std::size_t mask = capacity - 1;
        for (std::size_t at = h & mask; table[at].element != nullptr; at = (at + 1) & mask)
            if (table[at].hash == h && table[at].element->HasName(parts)) return table[at].element;
        return nullptr;
    }
};

TEntity::Listing::Listing() = default;
TEntity::Listing::~Listing() = default;

TSuperList<TElement>& TEntity::List() const
{
    // Made on first use, even by const methods such as Count and GetElement.
    if (!list_) list_ = std::make_unique<Listing>();
    return *list_;
}

void TEntity::listAppend(TElement* element)
{
    List().Add(element);
    // Null entries are allowed but not counted.
    if (element) ++element->listings_;
}

void TEntity::listInsert(int index, TElement* element)
{
    List().Insert(index, element);
    if (element) ++element->listings_;
}

TElement* TEntity::listDelete(int index)
{
    // Reads the entry before deleting it, so the caller gets what left the list.
    TElement* element = list_->Get(index);
    list_->Delete(index);
    if (element) --element->listings_;
    return element;
}

void TEntity::freeEntry(TElement* element)
{
    // Freeing rule with the listing fix: an element that another entity still lists is only detached. It is
    // detached first in either case, as FreeAll does, so a destroyed element never searches this list for itself
    // (that search made freeing many entries one by one quadratic).
    const bool destroy = element->CanFree() && element->listings_ == 0;
    element->RemoveOwner(this);
    // Deleted only after the owner link is gone, so its destructor does not find this entity among
    // its owners.
    if (destroy) delete element;
}

TEntity::TEntity() = default;

TEntity::~TEntity()
{
    // FreeAll frees and detaches the elements while the subclass's own overrides are already gone.
    FreeAll();
    if (list_) {
        // FreeAll empties the list; after an error it keeps only live entries, which stay alive.
        for (TElement* e : list_->items())
            if (e) --e->listings_;
    }
}

// Example: a list holding B twice, where B is not stamped, adds B's size once; the first StampSize
// stamps B and the second entry is skipped.
int32_t TEntity::StampSize()
{
    Stamp();
    int32_t sum = 0;
    if (list_)
        for (int i = 0; i < list_->Count(); ++i)
            if (TElement* e = list_->Get(i); e && !e->IsStamped()) sum += e->StampSize();
    return sum + Size();
}

// A list that was never made counts as empty.
bool TEntity::IsEmpty() const { return !list_ || list_->Count() == 0; }

// Counts null entries too.
int32_t TEntity::Count() const { return List().Count(); }
int32_t TEntity::LastIndex() const { return Count() - 1; }

TElement* TEntity::GetElement(int index) const
{
    // With no list, one is made and null is returned; with a list, Get raises for a bad index.
    if (!list_) {
        List();
        return nullptr;
    }
    return list_->Get(index);
}

// Replaces an entry without touching owners; only listing counts move. An empty list also takes
// index 0, by append.
void TEntity::PutElement(int index, TElement* element)
{
    TSuperList<TElement>& list = List();
    if (list.Count() == 0 && index == 0) {
        listAppend(element);
        return;
    }
    // Read before Put so that the old entry's listing count can drop.
    TElement* old = list.Get(index);  // raises outside the list
    list.Put(index, element);
    if (old) --old->listings_;
    if (element) ++element->listings_;
}

int32_t TEntity::IndexOf(const TElement* element) const { return list_ ? list_->IndexOf(element) : -1; }

void TEntity::NextElement(TElement* element)
{
    if (!element) return;
    // The list is made before AddOwner runs, in case an override reads it.
    List();
    element->AddOwner(this);
    listAppend(element);
}

void TEntity::Insert(int index, TElement* element)
{
    if (!element) return;
    if (!list_) {
        // With no list, only index 0 is accepted; other indexes are ignored without an error.
        if (index != 0) return;
        listAppend(element);
    } else {
        listInsert(index, element);  // raises outside 0..Count
    }
    // The owner is recorded only after the insert succeeded; a raise leaves the element unowned by
    // this entity.
    element->AddOwner(this);
}

void TEntity::ElementToRemove(TElement* element)
{
    if (!element || !list_) return;
    try {
        // The entry is removed below even when RemoveOwner throws.
        element->RemoveOwner(this);
    } catch (...) {
        notifier().beep();
    }
    // Only the first entry for the element leaves; duplicate entries stay.
    const int i = list_->IndexOf(element);
    if (i >= 0) listDelete(i);
}

void TEntity::RemoveAt(int index)
{
    // Bad indexes and a missing list are ignored.
    if (!list_ || index < 0 || index >= list_->Count()) return;
    if (TElement* element = list_->Get(index)) {
        try {
            element->RemoveOwner(this);
        } catch (...) {
            notifier().beep();
        }
    }
    // RemoveOwner may have changed the list (an override); delete the entry only while it is still there
    if (index < list_->Count()) listDelete(index);
}

void TEntity::FreeElement(TElement* element)
{
    if (!element || !list_) return;
    // The entry goes first, so freeEntry cannot find the element still listed here.
    const int i = list_->IndexOf(element);
    if (i >= 0) listDelete(i);
    try {
        freeEntry(element);
    } catch (const std::exception& e) {
        // Errors are reported to the user and not passed on.
        notifier().showMessage(MessageKind::Error, "TEntity.FreeElement\r\n" + std::string(errorText(e)));
    }
}

void TEntity::FreeAt(int index)
{
    if (!list_ || index < 0 || index >= list_->Count()) return;
    // A null entry is removed and nothing is freed.
    TElement* element = listDelete(index);
    if (!element) return;
    try {
        freeEntry(element);
    } catch (const std::exception& e) {
        notifier().showMessage(MessageKind::Error, "TEntity.FreeElement\r\n" + std::string(errorText(e)));
    }
}

void TEntity::FreeAll()
{
    if (IsEmpty()) return;
    try {
        int n = Count();
        if (n > 200) {
            // Lets pending work run once before a long loop of frees.
            messagePump().processPending();  // framework messages and painting, not user input
            n = list_ ? list_->Count() : 0;  // a handler may have removed entries
        }
        // Back to front, so each deletion leaves the indexes still to be visited in place.
        for (int i = n - 1; i >= 0; --i) {
            if (!list_) break;
            if (i >= list_->Count()) {  // entries removed while freeing
                // Reset to Count(); the decrement then resumes at the new last entry.
                i = list_->Count();
                continue;
            }
            TElement* e = list_->Get(i);
            if (!e) continue;
            // The entry leaves the list before anything else, so no destroyed element ever stays in it.
            list_->Put(i, nullptr);
            // The count drops before CanFree and the listings_ test, so this list no longer counts
            // as a holder.
            --e->listings_;
            const bool canFree = e->CanFree();
            e->RemoveOwner(this);
            // An element kept alive here was only detached from this entity.
            if (canFree && e->listings_ == 0) delete e;
        }
        // By now every slot that was reached is null, so ClearList only empties the list.
        ClearList();
    } catch (const std::exception& e) {
        // Keep the live entries that were not reached; drop the emptied slots.
        if (list_) {
            // Rebuilds the list from the non-null slots, keeping their order; the listing counts
            // of these entries stay as they are.
            std::vector<TElement*> live;
            for (TElement* x : list_->items())
                if (x) live.push_back(x);
            list_->Clear();
            for (TElement* x : live) list_->Add(x);
        }
        notifier().showMessage(MessageKind::Error, GetName() + " TEntity.FreeAll\r\n" + errorText(e));
    }
}

// Drops every entry without freeing or detaching; owner lists are left unchanged.
void TEntity::ClearList()
{
    if (IsEmpty()) return;
    for (TElement* e : list_->items())
        if (e) --e->listings_;
    list_->Clear();
}

TElement* TEntity::AddNew(std::string_view className, const std::string& name)
{
    // The class is looked up by name; an unknown class or one that is not an element gives null.
    const ClassInfo* cls = E_Class::FindElementClass(className);
    if (!cls) return nullptr;
    TPersistent* object = cls->create();
    TElement* element = as<TElement>(object);
    if (!element) {
        delete object;
        return nullptr;
    }
    // The name is set before NextElement, so the new entry is indexed under it.
    element->SetName(name);
    NextElement(element);
    return element;
}

TElement* TEntity::FindOrAddNamed(const ClassInfo* cls, const std::string& name)
{
    // An existing element of that name is returned whatever its class is.
    if (TElement* found = FindElementByName(name)) return found;
    if (!cls) return nullptr;
    TPersistent* object = cls->create();
    TElement* element = as<TElement>(object);
    if (!element) {
        delete object;
        return nullptr;
    }
    element->SetName(name);
    NextElement(element);
    return element;
}

void TEntity::AssignChild(TElement*& field, TElement* element)
{
    // Example: field holds X and element is Y. X is freed, or only detached if others still hold
    // it, then Y is appended and field becomes Y.
    if (field && field == element) return;  // self-assignment: freeing the old one would destroy the new one
    if (field) {
        FreeElement(field);
        NextElement(element);
    } else if (element && IndexOf(element) < 0) {
        NextElement(element);
    }
    field = element;
}

int32_t TEntity::CountOfClass(const ClassInfo* cls) const
{
    int32_t n = 0;
    if (list_)
        for (TElement* e : list_->items())
            if (e && e->InheritsFrom(cls)) ++n;
    return n;
}

void TEntity::AddAllFrom(TElement* source)
{
    auto* entity = as<TEntity>(source);
    if (!entity || !entity->list_) return;
    // A copy, because appending to this entity's own list while iterating it would invalidate the
    // iteration.
    const std::vector<TElement*> items = entity->list_->items();  // the source may be this entity
    for (TElement* e : items) NextElement(e);
}

void TEntity::AddAllFromRev(TElement* source)
{
    auto* entity = as<TEntity>(source);
    if (!entity || !entity->list_) return;
    const std::vector<TElement*> items = entity->list_->items();
    // Appends the source's entries in reverse order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) NextElement(*it);
}

TElement* TEntity::FindElementByClass(const ClassInfo* cls) const
{
    // The first entry in list order of the class or a subclass.
    if (IsEmpty()) return nullptr;
    for (TElement* e : list_->items())
        if (e && e->InheritsFrom(cls)) return e;
    return nullptr;
}

TEntity::NameIndex* TEntity::currentIndex() const
{
    // Look-ups go in two steps. A changed list is first recorded by forget and walked, and the
    // next look-up that finds it unchanged builds the table.
    if (IsEmpty()) return nullptr;
    const std::vector<TElement*>& items = list_->items();
    if (items.size() < NameIndex::kFrom) return nullptr;
    if (list_->nameIndex && list_->nameIndex->current(*list_)) {
        if (list_->nameIndex->stav == NameIndex::Stav::unknown) {
            // A table made for a shorter list, or the state-only one, is replaced by a larger one.
            if (list_->nameIndex->capacity < NameIndex::capacityFor(items.size())) {
                list_->nameIndex = NameIndex::create(NameIndex::capacityFor(items.size()));
                list_->nameIndex->forget(*list_);
            }
            list_->nameIndex->build(items);
        }
        // Unindexable lists stay walked until they change again.
        return list_->nameIndex->stav == NameIndex::Stav::indexed ? list_->nameIndex.get() : nullptr;
    }
    // Changed since the last look-up: walked this time, indexed if the next look-up finds it unchanged, so a list
    // filled between look-ups is not indexed over and over.
    if (!list_->nameIndex) list_->nameIndex = NameIndex::create(0);
    list_->nameIndex->forget(*list_);
    return nullptr;
}

TElement* TEntity::findByName(std::initializer_list<std::string_view> parts) const
{
    if (IsEmpty()) return nullptr;
    // The table gives the same first match as the walk below.
    if (const NameIndex* index = currentIndex()) return index->find(parts);
    for (TElement* e : list_->items())
        if (e && e->HasName(parts)) return e;
    return nullptr;
}

namespace {
// Atomic, so that name lists built on different threads get distinct ids.
std::atomic<uint32_t> nameListCount{0};
} // namespace

// In release builds, names past kMax are dropped.
NameList::NameList(std::initializer_list<std::string_view> names) : id_(++nameListCount)
{
    assert(names.size() <= kMax);
    for (std::string_view name : names)
        if (size_ < kMax) names_[size_++] = std::string(name);
}

// Resolves head + name for each name in the list into found, which must hold names.size()
// pointers. With a current index, results are memoised per name list, class and head.
void TEntity::FindElementsByName(std::initializer_list<std::string_view> head, const NameList& names,
                                 TElement** found, const ClassInfo* cls) const
{
    NameIndex* index = currentIndex();
    std::size_t headSize = 0;
    for (std::string_view part : head) headSize += part.size();
    NameIndex::Memo* memo = nullptr;
    // Memos live in the index, so any change to the list or to a listed name drops them.
    if (index && headSize <= sizeof(NameIndex::Memo::head)) {
        for (NameIndex::Memo& m : index->memos) {
            // A memo matches only on the same list id, class and head bytes.
            if (m.names != names.id() || m.cls != cls || m.headSize != headSize) continue;
            std::size_t at = 0;
            bool same = true;
            for (std::string_view part : head) {
                same = same && part == std::string_view(m.head + at, part.size());
                at += part.size();
            }
            if (!same) continue;
            std::copy(m.found, m.found + names.size(), found);
            return;
        }
        memo = &index->memos[index->nextMemo];
        // The two memos are overwritten in turn.
        index->nextMemo = static_cast<uint8_t>((index->nextMemo + 1) % std::size(index->memos));
    }
    // Only three head parts fit; parts past the third are dropped in release builds.
    assert(head.size() <= 3);
    std::string_view parts[4] = {};
    std::size_t n = 0;
    for (std::string_view part : head)
        if (n < 3) parts[n++] = part;
    for (std::size_t i = 0; i < names.size(); ++i) {
        parts[n] = names[i];
        // Unused parts stay empty views, which add nothing to the hash or the length.
        const std::initializer_list<std::string_view> whole = {parts[0], parts[1], parts[2], parts[3]};
        // Without an index this goes through findByName, which may create or refresh the index.
        found[i] = index ? index->find(whole) : findByName(whole);
        if (cls && found[i] && !found[i]->InheritsFrom(cls)) found[i] = nullptr;  // an element keeps its class
    }
    // Filled only after all results are known, so an early exit never stores a partial memo.
    if (memo) {
        memo->names = names.id();
        memo->cls = cls;
        memo->headSize = static_cast<uint8_t>(headSize);
        std::size_t at = 0;
        for (std::string_view part : head) {
            std::copy(part.begin(), part.end(), memo->head + at);
            at += part.size();
        }
        std::copy(found, found + names.size(), memo->found);
    }
}

TElement* TEntity::FindElementByName(std::string_view name) const { return findByName({name}); }

TElement* TEntity::FindElementByNameParts(std::initializer_list<std::string_view> parts) const
{
    return findByName(parts);
}

// Plain entities never agree to free an element that also has other owners.
bool TEntity::AllowFree(const TElement*) const { return false; }

TElement* TEntity::Duplicate()
{
    // Makes a named empty entity of the same class.
    TElement* duplicate = TElement::Duplicate();
    auto* copy = as<TEntity>(duplicate);
    if (!copy) {
        destroy(duplicate);
        return nullptr;
    }
    if (list_) {
        const std::vector<TElement*> items = list_->items();
        for (TElement* e : items) {
            if (!e) continue;
            // Entries without owners are deep-copied; owned entries are shared, with the copy
            // added as one more owner.
            copy->NextElement(e->IsOwnerless() ? e->Duplicate() : e);
        }
    }
    return copy;
}

void TEntity::ReceiveMessage(TNebixMessage&, bool&) {}

void TEntity::CascadeHook()
{
    if (!list_) return;
    // Passes the hook to each entry in list order.
    for (int i = 0; i < list_->Count(); ++i)
        if (TElement* e = list_->Get(i)) e->CascadeHook();
}

void TEntity::Mark()
{
    Stamp();
    if (IsEmpty()) return;
    // Entries that are already stamped are skipped, so cycles and shared children end the
    // recursion.
    for (int i = 0; i < list_->Count(); ++i)
        if (TElement* e = list_->Get(i); e && !e->IsStamped()) e->Mark();
}

int32_t TEntity::WholeCount()
{
    // Counts entries, nested ones included, over a fresh traversal.
    Elements::NewTraversalStamp();
    return CountUnstamped();
}

int32_t TEntity::CountUnstamped()
{
    Stamp();
    // Count() also makes the list, so the loop below can use list_. Every entry counts, nulls and
    // duplicates too.
    int32_t total = Count();
    for (int i = 0; i < list_->Count(); ++i) {
        TElement* e = list_->Get(i);
        if (!e || e->IsStamped()) continue;
        // Example: [B, C], where B is an entity holding two leaves, gives 2 + 2 = 4.
        if (auto* entity = as<TEntity>(e))
            total += entity->CountUnstamped();
        else
            e->Stamp();
    }
    return total;
}

// ---------------------------------------------------------------------------------------------------------------
// TAliases, TQuickEntity, TEnvelopeEntity

TElement* TAliases::GetTarget(std::string_view alias) const
{
    // Null when the alias is missing or its entry is not an alias element.
    if (auto* entry = as<TAliasElement>(FindElementByName(alias))) return entry->Target.get();
    return nullptr;
}

void TAliases::SetTarget(const std::string& alias, TElement* element)
{
    if (!element) return;
    TElement* found = FindElementByName(alias);
    auto* entry = as<TAliasElement>(found);
    // A missing alias gets a fresh entry named after it.
    if (!found) {
        entry = new TAliasElement();
        entry->SetName(alias);
        NextElement(entry);
    }
    if (entry) entry->Target = element;  // an entry of another class (never made here) is left alone
}

// Quick entities list elements without recording themselves as owners.
void TQuickEntity::NextElement(TElement* element)
{
    if (!element) return;
    listAppend(element);
}

void TQuickEntity::Insert(int index, TElement* element)
{
    if (!element) return;
    // With no list yet, only index 0 is accepted.
    if (!HasList()) {
        if (index == 0) listAppend(element);
        return;
    }
    listInsert(index, element);
}

void TQuickEntity::SetClearIt(bool clear)
{
    if (clear) ClearList();
}

// Adding an owner to an envelope makes that owner the wrapped element.
void TEnvelopeEntity::AddOwner(TEntity* owner) { Element = owner; }

TElement* TEnvelopeEntity::FindOwnerByClass(const ClassInfo* cls)
{
    // The envelope itself first, then the wrapped element; the wrapped element's owners are not
    // searched.
    if (InheritsFrom(cls)) return this;
    TElement* element = Element.get();
    if (element && element->InheritsFrom(cls)) return element;
    return nullptr;
}

TElement* TEnvelopeEntity::FindUp(const ClassInfo* cls)
{
    if (InheritsFrom(cls)) return this;
    TElement* element = Element.get();
    // The search continues up from the wrapped element.
    return element ? element->FindUp(cls) : nullptr;
}

TElement* TEnvelopeEntity::FindUpOwnedBy(const ClassInfo* cls, const TEntity* owner)
{
    // A match of the class ends the search here, as in FindFirstUpOwnedBy.
    if (InheritsFrom(cls)) return HasOwner(owner) ? this : nullptr;
    TElement* element = Element.get();
    return element ? element->FindUpOwnedBy(cls, owner) : nullptr;
}

TElement* TEnvelopeEntity::FindFirstUpOwnedBy(const ClassInfo* cls, const TEntity* owner)
{
    if (InheritsFrom(cls)) return HasOwner(owner) ? this : nullptr;
    TElement* element = Element.get();
    return element ? element->FindFirstUpOwnedBy(cls, owner) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// TNameEntity, TOwnerEntity

int32_t TNameEntity::Size() const
{
    // An empty name adds nothing; a stored name adds its length plus one.
    return TEntity::Size() + (name_.empty() ? 0 : static_cast<int32_t>(name_.size()) + 1);
}
std::string TNameEntity::GetName() const { return std::string(name_.empty() ? ClassName() : name_.view()); }
void TNameEntity::SetName(const std::string& name)
{
    if (name_ == name) return;
    name_ = name;
    // As in TNameElement, only listed entities bump the rename count.
    if (ListingCount() > 0) ++listedRenames;
}
bool TNameEntity::IsNameStored() const { return !name_.empty(); }
std::optional<std::string_view> TNameEntity::NameText() const
{
    // Always has a value, so lists of these entities can be indexed.
    return name_.empty() ? ClassName() : name_.view();
}

TOwnerEntity::~TOwnerEntity()
{
    // Detach from every owner, last to first; the entity's own elements are freed afterwards by ~TEntity.
    int i = owners_.count() - 1;
    // i is declared outside the try, so the handler can name the owner that failed.
    try {
        for (; i >= 0; --i) {
            // Resets i after callbacks shrank the owner list.
            if (i >= owners_.count()) {
                i = owners_.count();
                continue;
            }
            TEntity* owner = owners_.at(i);
            if (!owner) {
                // Null slots are reported and skipped.
                notifier().showMessage(MessageKind::Error, kDestroyBadOwner);
                continue;
            }
            // Owners with empty lists are skipped; this element cannot be listed there.
            if (owner->Count() > 0) owner->ElementToRemove(this);
        }
    } catch (const std::exception&) {
        try {
            // Re-checked, because the throw may have changed the owner list.
            TEntity* owner = i >= 0 && i < owners_.count() ? owners_.at(i) : nullptr;
            notifier().showMessage(MessageKind::Error, std::string(kDestroyLoopError) + std::string(owner ? owner->ClassName() : "") + " : " +
                            (owner ? owner->GetName() : std::string()));
        } catch (...) {
        }
    }
}

TEntity* TOwnerEntity::GetOwner(int index) const
{
    if (index < 0 || index >= owners_.count()) return nullptr;
    TEntity* owner = owners_.at(index);
    // Reports a null slot and still returns null.
    if (!owner) notifier().showMessage(MessageKind::Error, "TOwnerEntity(" + GetName() + std::string(kOwnerEmpty));
    return owner;
}
void TOwnerEntity::InsertOwner(int index, TEntity* owner) { owners_.insert(index, owner); }
int32_t TOwnerEntity::OwnersCount() const { return owners_.count(); }
void TOwnerEntity::AddOwner(TEntity* owner) { owners_.add(owner); }
void TOwnerEntity::RemoveOwner(TEntity* owner)
{
    if (!IsOwnerless()) owners_.removeFirst(owner);
}
bool TOwnerEntity::HasOwner(const TEntity* owner) const { return owners_.has(owner); }
bool TOwnerEntity::IsOwnerless() const { return owners_.count() < 1; }

TElement* TOwnerEntity::FindOwnerByClass(const ClassInfo* cls)
{
    for (int i = 0; i < owners_.count(); ++i) {
        // Envelope owners are compared as the element they wrap.
        TElement* candidate = substituteEnvelope(owners_.at(i));
        if (candidate && candidate->InheritsFrom(cls)) return candidate;
    }
    return nullptr;
}

TElement* TOwnerEntity::FindOwnerByName(std::string_view name)
{
    for (int i = 0; i < owners_.count(); ++i) {
        TElement* candidate = substituteEnvelope(owners_.at(i));
        // Exact, case-sensitive compare, as in TOwnerElement.
        if (candidate && candidate->GetName() == name) return candidate;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Aliases

namespace Elements {
void SetAlias(TEntity* entity, const std::string& alias, TElement* element)
{
    if (!entity) return;
    // The first TAliases child is used, and it is made and appended when missing.
    auto* aliases = entity->FindElementByClass<TAliases>();
    if (!aliases) {
        aliases = new TAliases();
        entity->NextElement(aliases);
    }
    // Example: alias "a" targets X, and SetAlias(e, "a", Y) arrives. X is freed from e, "a" now
    // targets Y, and Y is appended to e.
    TElement* old = aliases->GetTarget(alias);
    if (old && old == element) return;  // already held: freeing it would destroy the element appended next
    // The old target is freed from the entity, not from the aliases list, which holds only the
    // alias entries.
    if (old) entity->FreeElement(old);
    aliases->SetTarget(alias, element);
    // A null element changes no target and is not appended, though the old target is already
    // freed.
    entity->NextElement(element);
}

TElement* FindByAliasOrName(TEntity* entity, std::string_view name)
{
    if (!entity) return nullptr;
    // An alias wins over an element that has the same name.
    if (auto* aliases = entity->FindElementByClass<TAliases>())
        if (TElement* target = aliases->GetTarget(name)) return target;
    return entity->FindElementByName(name);
}
} // namespace Elements

// ---------------------------------------------------------------------------------------------------------------
// Published properties

NBX_PROPERTIES(TElement, p)
{
    // Never saved; the published default is -1.
    p.prop("ID", &TElement::GetID, &TElement::SetID).stored(false).defaultValue(-1);
    // The name is saved only when the class says it stores one.
    p.prop("Name", &TElement::GetName, &TElement::SetName).storedIf(&TElement::IsNameStored);
    p.readOnly("OwnersCount", &TElement::OwnersCount).stored(false);
    p.readOnly("Size", &TElement::Size).stored(false);
    p.readOnly("WholeSize", &TElement::WholeSize).stored(false);
}
NBX_PROPERTIES(TNameElement, p) {}
NBX_PROPERTIES(TOwnerElement, p) {}
NBX_PROPERTIES(TAliasElement, p) {}

NBX_PROPERTIES(TEntity, p)
{
    // These write-only properties turn assignments into calls that change the list.
    p.writeOnly("NextElement", &TEntity::NextElement).stored(false);
    p.writeOnly("ElementToFree", &TEntity::FreeElement).stored(false);
    p.writeOnly("ElementToRemove", &TEntity::ElementToRemove).stored(false);
    p.writeOnly("AddAllFrom", &TEntity::AddAllFrom).stored(false);
    p.writeOnly("AddAllFromRev", &TEntity::AddAllFromRev).stored(false);
    p.readOnly("WholeCount", &TEntity::WholeCount).stored(false);
    p.readOnly("Count", &TEntity::Count).stored(false);
    p.readOnly("LastIndex", &TEntity::LastIndex).stored(false);
}
NBX_PROPERTIES(TAliases, p) {}
// Setting ClearIt to true empties the list without freeing; false does nothing.
NBX_PROPERTIES(TQuickEntity, p) { p.writeOnly("ClearIt", &TQuickEntity::SetClearIt).stored(false); }
NBX_PROPERTIES(TEnvelopeEntity, p) {}
NBX_PROPERTIES(TNameEntity, p) {}
NBX_PROPERTIES(TOwnerEntity, p) {}
NBX_PROPERTIES(TStringEntity, p) { p.field("Value", &TStringEntity::Value); }

void registerElementClasses(TNebixClasses& registry)
{
    // The order of the element class table (TAliases and TAliasElement are not registered).
    registry.AddClass(&TElement::staticClassInfo());
    // The registration order follows the element class table.
    registry.AddClass(&TNameElement::staticClassInfo());
    registry.AddClass(&TOwnerElement::staticClassInfo());
    registry.AddClass(&TEntity::staticClassInfo());
    registry.AddClass(&TQuickEntity::staticClassInfo());
    registry.AddClass(&TEnvelopeEntity::staticClassInfo());
    registry.AddClass(&TNameEntity::staticClassInfo());
    registry.AddClass(&TOwnerEntity::staticClassInfo());
    registry.AddClass(&TStringEntity::staticClassInfo());
}

} // namespace lhp
