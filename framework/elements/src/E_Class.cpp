// The class registry and the class-property adapter.
#include "framework/E_Class.h"


#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/text.h"

namespace lhp {

using namespace literals;

// Process-wide registry pointer; it stays null until GlobalRegistry() first creates it, and
// FindElementClass and GetElementClass check it rather than creating it.
TNebixClasses* NebixClasses = nullptr;

// ---------------------------------------------------------------------------------------------------------------
// TNebixClass

void TNebixClass::SetElementClass(const ClassInfo* cls)
{
    // The cached table and count are cleared before the null check, so a null class leaves an
    // entry that reports no properties and keeps whatever name it had before.
    cls_ = cls;
    table_ = nullptr;
    propCount_ = 0;
    if (!cls) return;
    SetName(std::string(cls->name()));
    // The props() call may throw while building the table; the catch keeps the entry registered
    // under its name with zero properties instead of aborting registration.
    try {
        table_ = &cls->props();
        propCount_ = static_cast<int32_t>(table_->size());
    } catch (...) {
        table_ = nullptr;  // a table that cannot be built leaves the entry without one
        propCount_ = 0;
    }
}

const PropInfo* TNebixClass::GetPropInfo(int i) const
{
    // Each per-index accessor below goes through this bounds check, so a missing table or an index
    // outside 0..propCount_-1 yields null or the accessor's empty default.
    if (!table_ || i < 0 || i >= propCount_) return nullptr;
    return &(*table_)[static_cast<std::size_t>(i)];
}

std::string TNebixClass::GetPropName(int i) const
{
    const PropInfo* p = GetPropInfo(i);
    return p ? p->name : std::string();
}

TTypeKind TNebixClass::GetPropKind(int i) const
{
    const PropInfo* p = GetPropInfo(i);
    return p ? p->kind : TTypeKind::tkUnknown;
}

const ClassInfo* TNebixClass::GetPropClass(int i) const
{
    const PropInfo* p = GetPropInfo(i);
    return p && p->kind == TTypeKind::tkClass ? p->propClass : nullptr;
}

bool TNebixClass::IsPropStored(int i) const
{
    // Without a table, and for any index that has no descriptor, the answer is "stored", so
    // callers iterating blindly do not skip anything.
    if (!table_) return true;
    const PropInfo* p = GetPropInfo(i);
    return !p || p->stored != StoredSpec::never;  // a predicate counts as stored here
}

bool TNebixClass::IsReadOrWriteOnly(int i) const
{
    if (!table_) return true;
    const PropInfo* p = GetPropInfo(i);
    // A raw accessor reads and writes the whole value itself, so such a property counts as both
    // readable and writable whatever its getter and setter say.
    if (p && p->hasRaw()) return false;
    return !p || !p->canRead() || !p->canWrite();
}

int32_t TNebixClass::IndexOfProp(std::string_view name) const
{
    // Property names are ASCII identifiers: the class's ASCII-folded index answers what the locale-aware
    // comparison would.
    if (!table_ || !cls_) return -1;
    return cls_->indexOfProp(name);
}

void TNebixClass::BuildPropList()
{
    // The list is rebuilt from scratch, so calling this twice does not duplicate children; each
    // child points into table_, which therefore must outlive the children.
    FreeAll();
    if (!table_) return;
    for (const PropInfo& p : *table_) {
        auto* child = new TNebixClassProperty();
        child->SetPropInfo(&p);
        NextElement(child);
    }
}

std::string TNebixClass::ElementClassName() const { return cls_ ? std::string(cls_->name()) : std::string(); }

std::string TNebixClass::AncestorClassName() const
{
    return cls_ && cls_->parent() ? std::string(cls_->parent()->name()) : std::string();
}

std::string TNebixClass::UnitName() const { return cls_ ? std::string(cls_->unitName()) : std::string(); }

// ---------------------------------------------------------------------------------------------------------------
// TNebixClassProperty

void TNebixClassProperty::SetPropInfo(const PropInfo* descriptor)
{
    Descriptor = descriptor;
    if (descriptor) SetName(descriptor->name);
}

TTypeKind TNebixClassProperty::TypeKind() const
{
    if (LostProperty) return LostTypeKind;
    return Descriptor ? Descriptor->kind : TTypeKind::tkUnknown;
}

// ---------------------------------------------------------------------------------------------------------------
// TNebixClasses

TNebixClass* TNebixClasses::entryAt(int i) const { return static_cast<TNebixClass*>((*Items())[static_cast<std::size_t>(i)]); }

// Binary search over entries kept ordered by compareText on EntryName; on a match index is its
// position, otherwise insertPosition is where the name belongs, and -1 there means append at the
// end. Example with [A, C, E] and "D": E compares greater, A compares less, then mid 1 (C) moves
// lo to 1, and with hi-lo = 1 the search stops with insertPosition 2.
void TNebixClasses::SearchName(std::string_view name, int& index, int& insertPosition) const
{
    index = -1;
    insertPosition = -1;
    const int n = Items() ? static_cast<int>(Items()->size()) : 0;
    if (n == 0) return;
    auto compare = [&](int i) { return text::compareText(name, entryAt(i)->EntryName()); };
    int lo = 0;
    int hi = n - 1;
    // The last entry is checked first, so names sorting after every entry (the common case for
    // appends) cost one comparison; a match on the last entry leaves insertPosition at -1.
    int c = compare(hi);
    if (c > 0) return;
    if (c == 0) {
        index = hi;
        return;
    }
    if (lo == hi) {
        insertPosition = 0;
        return;
    }
    c = compare(lo);
    if (c < 0) {
        insertPosition = 0;
        return;
    }
    // A match on the first entry sets both outputs; place() then inserts a duplicate right after
    // it.
    if (c == 0) {
        index = 0;
        insertPosition = 1;
        return;
    }
    do {
        // The insert position is updated before the termination check, so when lo and hi become
        // adjacent the name belongs between them, at hi.
        insertPosition = hi;
        if (hi - lo <= 1) return;
        const int mid = lo + (hi - lo) / 2;
        c = compare(mid);
        if (c < 0) {
            hi = mid;
        } else if (c > 0) {
            lo = mid;
        } else {
            index = mid;
            insertPosition = mid + 1;
            return;
        }
    } while (hi > lo);
}

// Every addition goes through here, which keeps the ordering SearchName depends on; nothing in
// this file re-sorts the list.
void TNebixClasses::place(TNebixClass* entry)
{
    int index, insertPosition;
    SearchName(entry->EntryName(), index, insertPosition);
    if (insertPosition == -1)
        NextElement(entry);
    else
        Insert(insertPosition, entry);
}

TNebixClass* TNebixClasses::AddClass(const ClassInfo* cls)
{
    auto* entry = new TNebixClass();
    entry->SetElementClass(cls);
    // IDs count additions and do not follow the sorted position; ShowProperties is read at add
    // time, so toggling it later does not add or remove property lists on existing entries.
    entry->ID = nextEntry_++;
    if (ShowProperties) entry->BuildPropList();
    place(entry);
    lastTouched_ = entry;
    return entry;
}

void TNebixClasses::AddEntry(TNebixClass* entry)
{
    if (!entry) return;
    place(entry);
    lastTouched_ = entry;
    // Unlike AddClass, the ID is assigned after placement; a null entry consumes no ID.
    entry->ID = nextEntry_++;
}

TNebixClass* TNebixClasses::FindEntry(std::string_view className)
{
    int index, insertPosition;
    SearchName(className, index, insertPosition);
    if (index < 0) return nullptr;
    TNebixClass* entry = entryAt(index);
    lastTouched_ = entry;
    return entry;
}

const ClassInfo* TNebixClasses::FindClass(std::string_view className)
{
    TNebixClass* entry = FindEntry(className);
    return entry ? entry->ElementClass() : nullptr;
}

const ClassInfo* TNebixClasses::GetClass(std::string_view className)
{
    const ClassInfo* cls = FindClass(className);
    // FindClass returns null both for an unknown name and for an entry whose class is null; this
    // turns either case into an EClassNotFound carrying the requested name.
    if (!cls) throw EClassNotFound(std::string("Nebix nenašel třídu "_cz) + std::string(className));
    return cls;
}

// ---------------------------------------------------------------------------------------------------------------
// TNebixInstance

void TNebixInstance::SetObject(TPersistent* object)
{
    object_ = object;
    SetElementClass(object ? &object->classInfo() : nullptr);
}

// Unlike the class-level override, a missing table, object or descriptor means "not stored", and
// predicates are evaluated against the actual object.
bool TNebixInstance::IsPropStored(int i) const
{
    TPersistent* object = object_.get();
    const PropInfo* p = GetPropInfo(i);
    if (!table_ || !object || !p) return false;
    return p->isStoredOn(*object);
}

void TNebixInstance::ReadProp(int i, PropValue& value) const
{
    TPersistent* object = object_.get();
    const PropInfo* p = GetPropInfo(i);
    // Properties whose kind has no value slot are skipped silently; a raw accessor takes
    // precedence over the getter, and a property with neither leaves value untouched.
    if (!object || !p || slotForKind(p->kind) == ValueSlot::none) return;
    if (p->hasRaw()) p->rawRead(*p, *object, value);
    else if (p->canRead()) p->read(*p, *object, value);
}

void TNebixInstance::WriteProp(int i, const PropValue& value)
{
    TPersistent* object = object_.get();
    const PropInfo* p = GetPropInfo(i);
    if (!object || !p || slotForKind(p->kind) == ValueSlot::none) return;
    if (p->hasRaw()) p->rawWrite(*p, *object, value);
    else if (p->canWrite()) p->write(*p, *object, value);
}

TPersistent* TNebixInstance::CopyObject()
{
    TPersistent* source = object_.get();
    if (!source) return nullptr;
    // The copy is made through the class's own factory, so it has the same class and the same
    // property table; that is why index i is valid on the target.
    TPersistent* copy = source->classInfo().create();
    if (!copy) return nullptr;
    try {
        TNebixInstance target;
        target.SetObject(copy);
        for (int i = 0; i < PropCount(); ++i) {
            const PropInfo* p = GetPropInfo(i);
            // Stored properties with a buffer; a property without a getter or a setter has nothing to copy.
            if (!IsPropStored(i) || slotForKind(p->kind) == ValueSlot::none) continue;
            if (!p->hasRaw() && (!p->canRead() || !p->canWrite())) continue;
            PropValue value;
            ReadProp(i, value);
            target.WriteProp(i, value);  // class-typed properties copy the reference only
        }
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}

// ---------------------------------------------------------------------------------------------------------------
// E_Class

namespace E_Class {
TNebixClasses& GlobalRegistry()
{
    if (!NebixClasses) {
        NebixClasses = new TNebixClasses();
        // ShowProperties is set on the lazily created registry, so every class registered through
        // RegisterElementClass gets its child property list built.
        NebixClasses->ShowProperties = true;
    }
    return *NebixClasses;
}

void RegisterElementClass(const ClassInfo* cls) { GlobalRegistry().AddClass(cls); }

const ClassInfo* FindElementClass(std::string_view className)
{
    return NebixClasses ? NebixClasses->FindClass(className) : nullptr;
}

const ClassInfo* GetElementClass(std::string_view className)
{
    if (!NebixClasses) throw EClassNotFound(std::string("Nebix nenašel třídu "_cz) + std::string(className));
    return NebixClasses->GetClass(className);
}

// The adapter is a temporary on the stack; the returned copy is a new object separate from it, or
// null when object is null or its class factory yields none.
TPersistent* CloneElement(TPersistent* object)
{
    TNebixInstance adapter;
    adapter.SetObject(object);
    return adapter.CopyObject();
}

bool SameElementName(const TElement* element, std::string_view text)
{
    return element && text::sameText(element->GetName(), text);
}

} // namespace E_Class

// ---------------------------------------------------------------------------------------------------------------
// Published properties and registration

NBX_PROPERTIES(TNebixClasses, p)
{
    p.field("ShowProperties", &TNebixClasses::ShowProperties);
    p.prop("SortByName", &TNebixClasses::GetSortByName, &TNebixClasses::SetSortByName);
}

NBX_PROPERTIES(TNebixClass, p)
{
    p.readOnly("ElementClassName", &TNebixClass::ElementClassName);
    p.readOnly("AncestorClassName", &TNebixClass::AncestorClassName);
    p.readOnly("PropCount", &TNebixClass::PropCount);
    // UnitName is published read-only and marked not stored, so it is shown but not written to a
    // stream.
    p.readOnly("UnitName", &TNebixClass::UnitName).stored(false);
}

NBX_PROPERTIES(TNebixClassProperty, p)
{
    p.field("PropIndex", &TNebixClassProperty::PropIndex);
    p.field("LostProperty", &TNebixClassProperty::LostProperty);
    p.field("LostTypeKind", &TNebixClassProperty::LostTypeKind);
    p.field("TypeMishmash", &TNebixClassProperty::TypeMishmash);
    p.readOnly("TypeKind", &TNebixClassProperty::TypeKind);
}

NBX_PROPERTIES(TNebixInstance, p) {}

// The registry registers the classes describing itself, so registry entries can be looked up by
// class name like any other element class.
void registerClassRegistryClasses(TNebixClasses& registry)
{
    registry.AddClass(&TNebixClasses::staticClassInfo());
    registry.AddClass(&TNebixClass::staticClassInfo());
    registry.AddClass(&TNebixClassProperty::staticClassInfo());
}

} // namespace lhp
