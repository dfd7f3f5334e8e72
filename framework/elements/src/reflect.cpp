/*
 * Runtime reflection core: name tables for type kinds and enumerations, the mapping from a kind to
 * the value slot that carries it, a paged table that gives every TPersistent a numeric handle, and
 * per-class property tables. A ClassInfo builds its table on the first query. It copies the
 * parent's properties, lets its describe callback append through PropTableBuilder, then indexes
 * every name folded to upper-case ASCII in an open-addressing hash. Lookups by name fold the key
 * the same way and probe the same table. Handles are added in TPersistent's constructor and
 * removed in its destructor.
 */
#include "framework/reflect.h"

#include <functional>
#include <stdexcept>

#include "framework/reflect_builder.h"
#include "platform/errors.h"

namespace lhp {

// ---------------------------------------------------------------------------------------------------------------
// Type kinds and enumerations

std::string_view typeKindName(TTypeKind kind)
{
    // typeKindEnumInfo lists the names in enumerator order, so a kind's value is its index. A
    // value beyond the list yields an empty view.
    const auto& names = typeKindEnumInfo().names;
    const auto i = static_cast<std::size_t>(kind);
    return i < names.size() ? names[i] : std::string_view();
}

const EnumInfo& booleanEnumInfo()
{
    // Built once, on the first call, as a function-local static; every later call returns the same
    // object.
    static const EnumInfo info{"Boolean", {"False", "True"}};
    return info;
}

const EnumInfo& typeKindEnumInfo()
{
    static const EnumInfo info{"TTypeKind",
                               {"tkUnknown", "tkInteger", "tkChar", "tkEnumeration", "tkFloat", "tkString", "tkSet",
                                "tkClass", "tkMethod", "tkWChar", "tkLString", "tkWString", "tkVariant", "tkArray",
                                "tkRecord", "tkInterface", "tkInt64", "tkDynArray"}};
    return info;
}

namespace {
inline unsigned char foldAscii(unsigned char c)
{
    // Folds a-z to A-Z by subtracting 32. The unsigned subtraction makes bytes below 'a' wrap to
    // large values, so one comparison checks both ends. 'q' (113) becomes 'Q' (81), while '[' and
    // bytes above 127 are left as they are.
    return static_cast<unsigned char>(c - (static_cast<unsigned>(c - 'a') < 26u ? 32 : 0));
}

bool sameAscii(std::string_view a, std::string_view b)
{
    // Different lengths never match. Otherwise bytes are compared after folding, so "Name" equals
    // "NAME" but non-ASCII letters must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(static_cast<unsigned char>(a[i])) != foldAscii(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Property names are looked up by their ASCII-folded spelling: the key is folded into a stack buffer and hashed
// as a whole, then compared bytewise with the folded names kept in the table.
constexpr std::size_t kFoldBuffer = 128;

// Writes s.size() bytes into buf without checking its size; indexOfProp calls it only for names of
// at most kFoldBuffer bytes.
std::string_view foldInto(std::string_view s, char* buf)
{
    for (std::size_t i = 0; i < s.size(); ++i) buf[i] = static_cast<char>(foldAscii(static_cast<unsigned char>(s[i])));
    return std::string_view(buf, s.size());
}

std::string foldedCopy(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(foldAscii(static_cast<unsigned char>(c)));
    return out;
}

// Hashes the folded text, so spellings that differ only in ASCII case start probing at the same
// slot.
inline std::size_t hashFolded(std::string_view folded) { return std::hash<std::string_view>{}(folded); }
} // namespace

// A linear walk that returns the first matching index, or -1 when no name matches.
int EnumInfo::indexOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameAscii(names[i], name)) return static_cast<int>(i);
    return -1;
}

// The wide and 64-bit kinds get slots here too, even though SetPropValueFromString skips them.
ValueSlot slotForKind(TTypeKind kind)
{
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkWChar:
        return ValueSlot::ordinal;
    case TTypeKind::tkClass:
        return ValueSlot::object;
    case TTypeKind::tkFloat:
        return ValueSlot::floating;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        return ValueSlot::string;
    case TTypeKind::tkMethod:
        return ValueSlot::method;
    case TTypeKind::tkInt64:
        return ValueSlot::int64;
    default:
        return ValueSlot::none;  // tkVariant has no stand-in: no buffer, not transferred
    }
}

// A dynamic spec without a function counts as stored. The return after the switch covers a value
// outside the three enumerators.
bool PropInfo::isStoredOn(const TPersistent& object) const
{
    switch (stored) {
    case StoredSpec::never:
        return false;
    case StoredSpec::always:
        return true;
    case StoredSpec::dynamic:
        return storedFn ? storedFn(*this, object) : true;
    }
    return true;
}

namespace detail {
// Both helpers throw and name the property: ERangeError carries the offending value, EConvertError
// the expected type name.
void raiseValueRange(const PropInfo& info, long long value)
{
    throw ERangeError("Value " + std::to_string(value) + " out of range for " + info.name);
}
void raiseValueClass(const PropInfo& info)
{
    throw EConvertError("Object is not of class " + std::string(info.typeName) + " for " + info.name);
}
} // namespace detail

// ---------------------------------------------------------------------------------------------------------------
// Handles: a paged table indexed by (handle - kFirstHandle). Handles are handed out in sequence and never
// reused; a page is released once every handle in it has been handed out and its objects are gone, so the table
// stays proportional to the live objects (plus one pointer per 4096 handles ever given).

namespace {
// Pages of 4096 slots. A handle's index splits into a page number (the high bits) and a slot (the
// low 12 bits).
constexpr uint32_t kPageBits = 12;
constexpr uint32_t kPageSize = 1u << kPageBits;

struct HandlePage {
    // Zero-initialised, so a slot never filled, or already cleared, reads as no object.
    TPersistent* slots[kPageSize] = {};
    uint32_t live = 0;
};

struct HandleTable {
    std::vector<HandlePage*> pages;
    // The next handle to hand out. It wraps to 0 after the last uint32_t value, and add then
    // refuses.
    uint32_t next = kFirstHandle;
    std::size_t live = 0;

    ObjectHandle add(TPersistent* object)
    {
        if (next == 0) throw EInvalidOp("Object handles exhausted");  // after 3 * 2^30 objects in one run
        const ObjectHandle h = next++;
        // Index 5000, for example, falls in page 1 (5000 >> 12) at slot 904 (5000 & 4095).
        const uint32_t index = h - kFirstHandle;
        const uint32_t page = index >> kPageBits;
        // The page vector grows only as far as needed. Pages released earlier stay as null entries
        // and cost one pointer each.
        if (page >= pages.size()) pages.resize(page + 1, nullptr);
        if (!pages[page]) pages[page] = new HandlePage();
        pages[page]->slots[index & (kPageSize - 1)] = object;
        ++pages[page]->live;
        ++live;
        return h;
    }
    void remove(ObjectHandle h) noexcept
    {
        const uint32_t index = h - kFirstHandle;
        const uint32_t page = index >> kPageBits;
        // A handle whose page was never made or is already released changes nothing, not even the
        // live counts.
        if (page >= pages.size() || !pages[page]) return;
        HandlePage* p = pages[page];
        p->slots[index & (kPageSize - 1)] = nullptr;
        --live;
        // Release a page whose handles have all been handed out and whose objects are all gone.
        if (--p->live == 0 && (next == 0 || ((next - kFirstHandle) >> kPageBits) > page)) {
            // The page still holding the next handle index is kept even when empty, because add
            // will fill it. When next - kFirstHandle reaches 4096, page 0 is complete and can go;
            // next == 0 means every handle has been handed out.
            delete p;
            pages[page] = nullptr;
        }
    }
    TPersistent* find(ObjectHandle h) const noexcept
    {
        // Handles below kFirstHandle are never given out and find nothing. A released page or a
        // cleared slot also gives null.
        if (h < kFirstHandle) return nullptr;
        const uint32_t index = h - kFirstHandle;
        const uint32_t page = index >> kPageBits;
        if (page >= pages.size() || !pages[page]) return nullptr;
        return pages[page]->slots[index & (kPageSize - 1)];
    }
};

HandleTable& handles()
{
    static HandleTable* table = new HandleTable();  // never destroyed: objects may outlive static destruction
    return *table;
}
} // namespace

TPersistent* objectFromHandle(ObjectHandle handle) noexcept { return handles().find(handle); }
// Objects constructed and not yet destroyed, read from the handle table's own counter.
std::size_t liveObjectCount() noexcept { return handles().live; }

// Every TPersistent is registered while it is constructed and unregistered in its destructor, so a
// handle finds an object only while that object is alive.
TPersistent::TPersistent() : handle_(handles().add(this)) {}
// Counts destructions across the whole run; it is never reset here.
uint64_t detail::destroyedObjects = 0;

TPersistent::~TPersistent()
{
    handles().remove(handle_);
    ++detail::destroyedObjects;
}

const ClassInfo& TPersistent::staticClassInfo()
{
    static const ClassInfo info("TPersistent", "Classes", nullptr, nullptr, sizeof(TPersistent), nullptr);
    return info;
}

// ---------------------------------------------------------------------------------------------------------------
// ClassInfo

struct ClassInfo::Table {
    // Inherited properties come first, in the parent's order, followed by the class's own.
    std::vector<PropInfo> props;
    std::vector<std::string> folded;  // the names with ASCII letters folded, by index
    std::vector<int32_t> slots;       // open addressing over the folded names; -1 empty
    // The slot count minus one. The slot count is a power of two, so "& mask" wraps a probe back
    // to the start.
    std::size_t mask = 0;
};

ClassInfo::ClassInfo(std::string_view name, std::string_view unitName, const ClassInfo* parent, Factory factory,
                     std::size_t instanceSize, Describe describe)
    : name_(name), unitName_(unitName), parent_(parent), depth_(parent ? parent->depth_ + 1 : 0),
      factory_(factory), instanceSize_(instanceSize), describe_(describe)
{
    // ancestors_ holds the chain from the root class at index 0 to this class at depth_. It copies
    // the parent's chain, so a parent must be constructed before its subclasses.
    auto* line = new const ClassInfo*[depth_ + 1];
    for (std::size_t i = 0; i < depth_; ++i) line[i] = parent->ancestors_[i];
    line[depth_] = this;
    ancestors_ = line;
}

ClassInfo::~ClassInfo() = default;


const ClassInfo::Table& ClassInfo::table() const
{
    // Built on first use and then cached. table_ is set only at the end, so a describe callback
    // that throws leaves no partial table and the next call builds it again.
    if (table_) return *table_;
    auto t = std::make_unique<Table>();
    // Copying the parent's table first keeps every inherited property at the same index in every
    // subclass.
    if (parent_) t->props = parent_->props();
    if (describe_) {
        PropTableBuilder builder(t->props, this);
        describe_(builder);
    }
    // The smallest power of two that is at least 8 and at least twice the property count. At most
    // half the slots fill, so every probe meets an empty one: 3 properties get 8 slots, 16
    // properties get 32.
    std::size_t size = 8;
    while (size < t->props.size() * 2) size <<= 1;
    t->slots.assign(size, -1);
    t->mask = size - 1;
    for (std::size_t i = 0; i < t->props.size(); ++i) {
        t->folded.push_back(foldedCopy(t->props[i].name));
        std::size_t s = hashFolded(t->folded[i]) & t->mask;
        bool duplicate = false;
        // Linear probing: step to the next slot, wrapping through mask, until reaching an empty
        // slot or the same folded name.
        while (t->slots[s] >= 0) {
            if (t->folded[static_cast<std::size_t>(t->slots[s])] == t->folded[i]) {
                duplicate = true;  // the first in index order answers
                break;
            }
            s = (s + 1) & t->mask;
        }
        // A later property whose folded name repeats an earlier one keeps its place in props but
        // cannot be reached by name.
        if (!duplicate) t->slots[s] = static_cast<int32_t>(i);
    }
    table_ = std::move(t);
    return *table_;
}

const std::vector<PropInfo>& ClassInfo::props() const { return table().props; }

const PropInfo* ClassInfo::prop(int index) const
{
    const auto& p = table().props;
    // Null for negative indexes and for indexes past the end.
    return index >= 0 && static_cast<std::size_t>(index) < p.size() ? &p[static_cast<std::size_t>(index)] : nullptr;
}

int ClassInfo::indexOfProp(std::string_view name) const
{
    const Table& t = table();
    // Names up to 128 bytes are folded into the stack buffer and longer ones into longKey. longKey
    // must outlive every use of key, which views it.
    char buf[kFoldBuffer];
    std::string longKey;
    const std::string_view key =
        name.size() <= kFoldBuffer ? foldInto(name, buf) : std::string_view(longKey = foldedCopy(name));
    std::size_t s = hashFolded(key) & t.mask;
    // Ends at the first empty slot, which exists because the table is at most half full. An
    // unknown name gives -1.
    while (t.slots[s] >= 0) {
        const int32_t i = t.slots[s];
        if (t.folded[static_cast<std::size_t>(i)] == key) return i;
        s = (s + 1) & t.mask;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------------------
// Builder

std::size_t PropTableBuilder::add(std::string_view name)
{
    // props_ already holds the inherited properties. An inherited name, in any ASCII case, is
    // therefore refused here too and must go through redeclare. Returns the new property's index.
    for (const PropInfo& p : props_)
        if (sameAscii(p.name, name))
            throw std::logic_error("Property " + std::string(name) + " declared twice in " +
                                   std::string(cls_ ? cls_->name() : "?") + "; use redeclare");
    PropInfo info;
    info.name = std::string(name);
    info.declaredIn = cls_;
    props_.push_back(std::move(info));
    return props_.size() - 1;
}

std::size_t PropTableBuilder::find(std::string_view name) const
{
    // Finds an existing property, inherited or own, ignoring ASCII case. A name that is not
    // present throws instead of answering -1.
    for (std::size_t i = 0; i < props_.size(); ++i)
        if (sameAscii(props_[i].name, name)) return i;
    throw std::logic_error("Property " + std::string(name) + " redeclared in " +
                           std::string(cls_ ? cls_->name() : "?") + " but not inherited");
}

} // namespace lhp
