/*
 * Keeps an interpret script, a tree that decides which interpret draws each element. A TISInstance
 * entry binds one element to an interpret. A TISClass entry binds an element class and owns a
 * TISInstances child list of class entries and instance entries, so a lookup descends to the
 * deepest entry that matches and otherwise falls back to the interpret of the class entry that
 * holds it. TInterpretScript is the root class entry for TElement, and its TISInstances children
 * are numbered passes, of which the current one serves as its entry list. Its write-only command
 * properties create, find, edit and delete an "actual" item and leave the outcome in Error, where
 * 0 means success.
 */
#include "framework/InterpretScripts.h"

#include "framework/E_Class.h"
#include "framework/Interpreters.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"

namespace lhp {

namespace {

// Folds only ASCII 'A' to 'Z' to lower case; every other byte must match exactly. It is used to
// compare interpret class names.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The entries of a list, copied: placing entries changes the list being looked at.
std::vector<TISInstance*> entriesOf(TISInstances* list)
{
    // A null list gives an empty vector, and children that are not TISInstance entries are
    // skipped.
    std::vector<TISInstance*> out;
    if (!list) return out;
    for (int32_t i = 0; i < list->Count(); ++i)
        if (auto* entry = as<TISInstance>(list->GetElement(i))) out.push_back(entry);
    return out;
}

bool hasEntries(TISInstances* list) { return list && list->Count() > 0; }

// Framework errors supply their own message(); any other exception falls back to what().
std::string errorText(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const EFrameworkError*>(&e)) return f->message();
    return e.what();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TInterpret* TISInstance::GetInterpret() { return interpret_.get(); }

// The entry owns its interpret as a child. Setting the same pointer returns early, so the
// interpret is not freed, and a new one is appended only if it is not already a child. The name is
// rebuilt because it carries the interpret's class name.
void TISInstance::SetInterpret(TInterpret* interpret)
{
    TInterpret* old = interpret_.get();
    if (old == interpret) return;
    if (old) FreeElement(old);
    interpret_ = interpret;
    if (interpret && IndexOf(interpret) < 0) TOwnerEntity::NextElement(interpret);
    UpdateName();
}

void TISInstance::NextElement(TElement* element)
{
    // When the interpret is appended again after SetInterpret has already listed it, for example
    // while a model file is read, the call is ignored so it is not listed twice.
    if (element && element == interpret_.get() && IndexOf(element) >= 0) return;
    TOwnerEntity::NextElement(element);
}

void TISInstance::SetEntryElement(TElement* element)
{
    element_ = element;
    UpdateName();
}

// This is true for TISClass and every class derived from it, including TInterpretScript.
bool TISInstance::IsClassEntry() const { return Is<TISClass>(); }

// An instance entry matches only the very element it holds, compared by identity.
bool TISInstance::Matches(TElement* element) { return element && element == element_.get(); }

// Compares for exact class identity; it does not test inheritance.
bool TISInstance::MatchesClass(const ClassInfo* cls)
{
    TElement* element = element_.get();
    return cls && element && &element->classInfo() == cls;
}

TInterpret* TISInstance::FindInterpret(TElement* element) { return Matches(element) ? GetInterpret() : nullptr; }

void TISInstance::BeginInterpretation(TDevice* device)
{
    if (TInterpret* interpret = GetInterpret()) interpret->BeginInterpretation(device);
}

void TISInstance::EndInterpretation()
{
    if (TInterpret* interpret = GetInterpret()) interpret->EndInterpretation();
}

std::string TISInstance::interpretName()
{
    TInterpret* interpret = GetInterpret();
    return interpret ? ":" + std::string(interpret->ClassName()) : std::string();
}

// Builds "name(Class)" from the element and appends ":Interpret". If reading the element's name
// throws, only the interpret part is used, and an empty result leaves the current name unchanged.
void TISInstance::UpdateName()
{
    std::string name;
    if (TElement* element = element_.get()) {
        try {
            name = element->GetName() + "(" + std::string(element->ClassName()) + ")";
        } catch (const std::exception&) {
            name.clear();
        }
    }
    name += interpretName();
    if (!name.empty()) SetName(name);
}

// ---------------------------------------------------------------------------------------------------------------
bool TISClass::IsExactlyClassEntry(const TElement* element)
{
    // The test is for exact class, so the root TInterpretScript and any other derived class never
    // count as nested class entries.
    return element && &element->classInfo() == &TISClass::staticClassInfo();
}

void TISClass::SetElementClass(const ClassInfo* cls)
{
    class_ = cls;
    className_ = cls ? std::string(cls->name()) : std::string();
    UpdateName();
}

// The name is kept even when no registered class matches it. In that case class_ is null, so
// Matches and MatchesClass reject everything while the name still round-trips through the
// property.
void TISClass::SetElementClassName(const std::string& name)
{
    class_ = E_Class::FindElementClass(name);
    className_ = name;
    UpdateName();
}

// Matching is by inheritance, so an entry for class A also covers elements of every class derived
// from A.
bool TISClass::Matches(TElement* element) { return element && class_ && element->InheritsFrom(class_); }

bool TISClass::MatchesClass(const ClassInfo* cls) { return cls && class_ && cls->inheritsFrom(class_); }

TISInstances* TISClass::existingEntries()
{
    // Asked for every element drawn: the entry's own interpret, its usual other child, is passed over unexamined.
    const ObjectHandle own = interpretHandle();
    // Returns the first TISInstances child, or null when there is none, so read-only lookups never
    // create a list.
    if (const std::vector<TElement*>* items = Items())
        for (TElement* item : *items)
            if (item && item->Handle() != own)
                if (auto* list = as<TISInstances>(item)) return list;
    return nullptr;
}

TISInstances* TISClass::GetEntries()
{
    if (TISInstances* list = existingEntries()) return list;
    // The list is created only on demand, the first time an entry has to be placed.
    auto* list = new TISInstances();
    TOwnerEntity::NextElement(list);
    return list;
}

TInterpret* TISClass::FindInterpret(TElement* element)
{
    if (!Matches(element)) return nullptr;
    return interpretFor(element, element->classInfo());
}

// Scans the list in order. The first exact class entry whose class the element's class inherits
// from handles the element recursively, and the first instance entry holding the element returns
// that entry's interpret, which can be null and then leaves the element undrawn. If nothing
// matches, this entry's own interpret is used. For example, with a root for A holding only a class
// entry for B, an element of class C derived from B is handled by the B entry, which has no
// entries and so returns its own interpret.
TInterpret* TISClass::interpretFor(TElement* element, const ClassInfo& cls)
{
    TISInstances* entries = existingEntries();
    // When the element's class is exactly this entry's class and there are no entries, the scan is
    // skipped; the result is the same as the fall-through at the end.
    if (&cls == class_ && !hasEntries(entries)) return GetInterpret();
    // Asked for every element drawn: the list is read in place (nothing here changes it), and an entry that is
    // exactly a class entry is matched by the element's class, found once.
    if (const std::vector<TElement*>* items = entries ? entries->Items() : nullptr)
        for (TElement* item : *items) {
            if (item && IsExactlyClassEntry(item)) {
                auto* entry = static_cast<TISClass*>(item);
                if (entry->class_ && cls.inheritsFrom(entry->class_)) return entry->interpretFor(element, cls);
            } else if (auto* entry = as<TISInstance>(item); entry && entry->Matches(element)) {
                return entry->FindInterpret(element);
            }
        }
    return GetInterpret();
}

// This entry's own interpret begins first and each entry follows. An entry freed by an earlier one
// is skipped, and an error is reported through the notifier without stopping the entries after it.
void TISClass::BeginInterpretation(TDevice* device)
{
    TISInstance::BeginInterpretation(device);
    for (TISInstance* entry : entriesOf(existingEntries())) {
        const WeakRef<TISInstance> alive(entry);
        try {
            if (alive) entry->BeginInterpretation(device);
        } catch (const std::exception& e) {
            notifier().showMessage(MessageKind::Error, errorText(e));
        }
    }
}

void TISClass::EndInterpretation()
{
    TISInstance::EndInterpretation();
    // Ends the entries in the same order as BeginInterpretation, again skipping any entry that has
    // already been freed.
    for (TISInstance* entry : entriesOf(existingEntries())) {
        const WeakRef<TISInstance> alive(entry);
        if (alive) entry->EndInterpretation();
    }
}

void TISClass::UpdateName()
{
    std::string name;
    // Gives "(Class)" followed by ":Interpret"; an entry with neither part keeps its current name.
    if (!className_.empty()) name = "(" + className_ + ")";
    name += interpretName();
    if (!name.empty()) SetName(name);
}

// Class entries are tried newest first, and the first one whose class covers the entry's element
// takes the instance recursively. Once the instance has an owner the loop stops, and if nothing
// took it, it goes into this list. An instance that already has an owner on arrival is never
// placed anywhere.
void TISClass::AddInstance(TISInstance* instance)
{
    if (!instance) return;
    TElement* element = instance->GetEntryElement();
    const std::vector<TISInstance*> entries = entriesOf(existingEntries());
    for (auto it = entries.rbegin(); it != entries.rend() && instance->OwnersCount() == 0; ++it) {
        auto* sub = as<TISClass>(*it);
        if (sub && sub != instance && sub->Matches(element)) sub->AddInstance(instance);
    }
    if (instance->OwnersCount() == 0) GetEntries()->NextElement(instance);
}

// Reorganizes the list around the new class entry. Existing class entries for derived classes, and
// instance entries whose element derives from the new class, move under the new entry. An existing
// entry for a base class of the new class receives it recursively. The new entry is appended here
// only if nothing took it. For example, a list holding a class entry for B and an instance of
// class B, given a new entry for A where B derives from A, ends up holding only A, with both moved
// into A's list.
void TISClass::AddClass(TISClass* entry)
{
    if (!entry || entry == this) return;
    const ClassInfo* cls = entry->GetElementClass();
    TISInstances* list = existingEntries();
    const std::vector<TISInstance*> entries = entriesOf(list);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        TISInstance* sub = *it;
        if (sub == entry) continue;
        if (auto* subClass = as<TISClass>(sub)) {
            const ClassInfo* subCls = subClass->GetElementClass();
            if (cls && subCls && subCls->inheritsFrom(cls)) {
                list->ElementToRemove(subClass);
                entry->GetEntries()->NextElement(subClass);
            } else if (cls && subCls && cls->inheritsFrom(subCls)) {
                subClass->AddClass(entry);
            }
        } else if (cls && sub->GetEntryElement() && sub->GetEntryElement()->InheritsFrom(cls)) {
            list->ElementToRemove(sub);
            entry->GetEntries()->NextElement(sub);
        }
    }
    if (entry->OwnersCount() == 0) GetEntries()->NextElement(entry);
}

// Descends through the first nested exact class entry that MatchesClass accepts and returns the
// deepest such entry. When nothing deeper fits it returns this, even if this entry's class is not
// cls.
TISClass* TISClass::FindClassEntry(const ClassInfo* cls)
{
    TISInstances* entries = existingEntries();
    if (cls == class_ || !hasEntries(entries)) return this;
    for (TISInstance* entry : entriesOf(entries))
        if (IsExactlyClassEntry(entry) && entry->MatchesClass(cls)) return static_cast<TISClass*>(entry)->FindClassEntry(cls);
    return this;
}

// An instance entry directly in this list wins at once. A match found inside a class entry is
// kept, with a later class entry overriding an earlier one, and is returned only when no direct
// instance entry matches.
TISInstance* TISClass::FindInstanceEntry(TElement* element)
{
    TISInstances* entries = existingEntries();
    if (!hasEntries(entries)) return nullptr;
    TISInstance* found = nullptr;
    for (TISInstance* entry : entriesOf(entries)) {
        if (!entry->IsClassEntry()) {
            if (entry->Matches(element)) return entry;
        } else if (IsExactlyClassEntry(entry) && entry->Matches(element)) {
            if (TISInstance* deeper = static_cast<TISClass*>(entry)->FindInstanceEntry(element)) found = deeper;
        }
    }
    return found;
}

// Searches depth first in list order, checking each entry's own interpret name,
// case-insensitively, before descending into it.
TISInstance* TISClass::FindByInterpretName(std::string_view name)
{
    for (TISInstance* entry : entriesOf(existingEntries())) {
        if (TInterpret* interpret = entry->GetInterpret(); interpret && sameText(interpret->ClassName(), name))
            return entry;
        if (auto* sub = as<TISClass>(entry))
            if (TISInstance* found = sub->FindByInterpretName(name)) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
TInterpretScript::TInterpretScript()
{
    // The root class is TElement, so every element matches the script and unmatched elements get
    // the script's own interpret.
    SetElementClass(&TElement::staticClassInfo());
    SetName("Interpret Script");  // the constructor's UpdateName is the class entry's
}

// The root's name is fixed and never reflects its class or interpret.
void TInterpretScript::UpdateName() { SetName("Interpret Script"); }

// Counts only TISInstances children, so other children such as the interpret do not shift pass
// numbers. An index out of range gives null.
TISInstances* TInterpretScript::PassAt(int32_t index) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (auto* pass = as<TISInstances>(GetElement(i))) {
            if (n == index) return pass;
            ++n;
        }
    return nullptr;
}

int32_t TInterpretScript::GetPassesCount() const { return CountOfClass(&TISInstances::staticClassInfo()); }

TISInstances* TInterpretScript::currentPass()
{
    // current_ is weak, and the IndexOf test also treats a pass that is still alive but no longer
    // a child as gone.
    if (TISInstances* pass = current_.get(); pass && IndexOf(pass) >= 0) return pass;
    // The selected pass was freed: pass 0 serves, or none when none remain.
    current_ = PassAt(0);
    pass_ = 0;
    return current_.get();
}

TISInstances* TInterpretScript::existingEntries() { return currentPass(); }

TISInstances* TInterpretScript::GetEntries()
{
    if (TISInstances* pass = currentPass()) return pass;
    // A script with no passes gets pass 0 created here, so placing an entry never fails for lack
    // of a list.
    SetPassesCount(1);
    current_ = PassAt(0);
    pass_ = 0;
    return current_.get();
}

// A negative count and the current count are ignored. Passes are freed from the end and appended
// as "Pass <index>", so going from 1 to 3 adds "Pass 1" and "Pass 2". The selected pass is not
// adjusted here; currentPass falls back to pass 0 if it was freed.
void TInterpretScript::SetPassesCount(int32_t n)
{
    int32_t count = GetPassesCount();
    if (n < 0 || n == count) return;
    while (count > n) FreeElement(PassAt(--count));
    while (count < n) {
        auto* pass = new TISInstances();
        pass->SetName("Pass " + std::to_string(count));
        TOwnerEntity::NextElement(pass);
        ++count;
    }
}

int32_t TInterpretScript::GetPass()
{
    currentPass();
    return pass_;
}

// An index out of range sets Error to 8 and selects pass 0. runPasses relies on this to stop after
// the last pass.
void TInterpretScript::SetPass(int32_t index)
{
    Error = 0;
    if (GetPassesCount() == 0) SetPassesCount(1);
    if (index < 0 || index >= GetPassesCount()) {
        Error = 8;
        index = 0;
    }
    current_ = PassAt(index);
    pass_ = index;
}

TISInstance* TInterpretScript::GetActualItem() const
{
    TISInstance* item = actual_.get();
    // With no actual item the script itself is returned, and callers detect that with isScript so
    // they refuse to edit the root through this path.
    return item ? item : const_cast<TInterpretScript*>(this);
}

// A new entry is created even when the element already has one, becomes the actual item and is
// placed by AddInstance into the deepest class entry that covers it.
void TInterpretScript::SetNewElement(TElement* element)
{
    if (!element) return;
    Error = 0;
    auto* entry = new TISInstance();
    entry->SetEntryElement(element);
    setActual(entry);
    AddInstance(entry);
}

void TInterpretScript::SetNewClassName(const std::string& name)
{
    if (name.empty()) return;
    Error = 0;
    const ClassInfo* cls = E_Class::FindElementClass(name);
    // An unknown class sets Error to 2 and creates nothing, and the actual item is left as it was.
    if (!cls) {
        Error = 2;
        return;
    }
    auto* entry = new TISClass();
    entry->SetElementClass(cls);
    setActual(entry);
    AddClass(entry);
}

void TInterpretScript::SetFindElement(TElement* element)
{
    Error = 0;
    // A null element matches no entry, so it ends with Error 1 and no actual item.
    TISInstance* found = FindInstanceEntry(element);
    if (!found) Error = 1;
    setActual(found);
}

void TInterpretScript::SetFindClassName(const std::string& name)
{
    Error = 0;
    const ClassInfo* cls = E_Class::FindElementClass(name);
    if (!cls) {
        Error = 2;
        setActual(nullptr);
        return;
    }
    TISClass* found = FindClassEntry(cls);
    // FindClassEntry returns the script itself when no nested class entry fits, and that counts as
    // not found.
    if (!found || found == this) {
        Error = 1;
        found = nullptr;
    }
    setActual(found);
}

void TInterpretScript::SetFindInterpretName(const std::string& name)
{
    Error = 0;
    TISInstance* found = FindByInterpretName(name);
    if (!found) Error = 1;
    setActual(found);
}

TElement* TInterpretScript::GetActualElement()
{
    TISInstance* item = GetActualItem();
    // Error is not cleared here, so unless the actual item is the script it keeps the code of the
    // previous command.
    if (isScript(item)) Error = 3;
    return item->GetEntryElement();
}

void TInterpretScript::SetActualElement(TElement* element)
{
    Error = 0;
    TISInstance* item = GetActualItem();
    if (!element) {
        Error = 4;
        return;
    }
    // Only a plain TISInstance, compared by exact class, may have its element replaced; class
    // entries and the script are refused.
    if (isScript(item) || &item->classInfo() != &TISInstance::staticClassInfo()) {
        Error = 3;
        return;
    }
    item->SetEntryElement(element);
    // Placed again only from the top level: an entry held deeper stays where it is.
    TISInstances* pass = GetEntries();
    // Re-placing it through AddInstance can move it into a class entry that covers the new
    // element.
    if (pass->IndexOf(item) >= 0) {
        pass->ElementToRemove(item);
        AddInstance(item);
    }
}

std::string TInterpretScript::GetActualClassName()
{
    TISInstance* item = GetActualItem();
    if (isScript(item)) {
        Error = 3;
        return GetElementClassName();
    }
    if (auto* entry = as<TISClass>(item)) return entry->GetElementClassName();
    // An instance entry has no class name, so it reports "NIL".
    return "NIL";
}

void TInterpretScript::SetActualClassName(const std::string& name)
{
    Error = 0;
    TISInstance* item = GetActualItem();
    // Only an exact TISClass entry may change class; the script and instance entries are refused.
    if (isScript(item) || !IsExactlyClassEntry(item)) {
        Error = 3;
        return;
    }
    const ClassInfo* cls = E_Class::FindElementClass(name);
    if (!cls) {
        Error = 2;
        return;
    }
    auto* entry = static_cast<TISClass*>(item);
    entry->SetElementClass(cls);
    // Placed again only from the top level: an entry held deeper stays where it is (moving the tree into it
    // could make it hold its own ancestor).
    TISInstances* pass = GetEntries();
    if (pass->IndexOf(entry) >= 0) {
        pass->ElementToRemove(entry);
        AddClass(entry);
    }
}

TInterpret* TInterpretScript::GetActualInterpret()
{
    TISInstance* item = GetActualItem();
    if (isScript(item)) {
        Error = 3;
        return nullptr;
    }
    return item->GetInterpret();
}

void TInterpretScript::SetActualInterpret(TInterpret* interpret)
{
    Error = 0;
    TISInstance* item = GetActualItem();
    if (isScript(item)) {
        Error = 3;
        return;
    }
    item->SetInterpret(interpret);
    // The new interpret takes the script's NoRect setting.
    if (interpret) interpret->NoRect = NoRect;
}

std::string TInterpretScript::GetActualInterpretName()
{
    TISInstance* item = GetActualItem();
    if (isScript(item)) {
        Error = 3;
        return {};
    }
    TInterpret* interpret = item->GetInterpret();
    if (!interpret) {
        Error = 5;
        return {};
    }
    return std::string(interpret->ClassName());
}

void TInterpretScript::SetActualInterpretName(const std::string& name)
{
    Error = 0;
    TISInstance* item = GetActualItem();
    if (isScript(item)) {
        Error = 3;
        return;
    }
    TInterpret* interpret = nullptr;
    // An unknown or unsuitable name still reaches SetInterpret with null below, so the item's
    // previous interpret is freed.
    const ClassInfo* cls = E_Class::FindElementClass(name);
    // A registered class that is no interpret cannot draw: it counts as one the registry does not hold.
    if (cls && cls->inheritsFrom(&TInterpret::staticClassInfo()) && cls->canCreate()) {
        interpret = static_cast<TInterpret*>(cls->create());
        interpret->NoRect = NoRect;
    } else {
        Error = 2;
    }
    item->SetInterpret(interpret);
}

void TInterpretScript::SetDeleteActualItem(int32_t)
{
    Error = 0;
    TISInstance* item = GetActualItem();
    if (isScript(item)) return;
    // The actual item is cleared first, so it never refers to the entry being deleted.
    actual_ = nullptr;
    if (item->OwnersCount() > 0) {
        // Freed through its list, so that owners left keep it.
        for (int32_t i = item->OwnersCount() - 1; i >= 0; --i)
            if (TEntity* owner = item->GetOwner(i)) {
                owner->FreeElement(item);
                break;
            }
    } else {
        destroy(item);
    }
    // A completed delete leaves Error 3, the code every command gives when the actual item is the
    // script, which it now is. A refused delete leaves Error 0.
    Error = 3;
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TISInstance, p)
{
    p.prop("Interpret", &TISInstance::GetInterpret, &TISInstance::SetInterpret);
    p.prop("Element", &TISInstance::GetEntryElement, &TISInstance::SetEntryElement);
}

NBX_PROPERTIES(TISInstances, p) {}

NBX_PROPERTIES(TISClass, p)
{
    p.writeOnly("NextInstance", &TISClass::SetNextInstance).stored(false);
    p.writeOnly("NextClass", &TISClass::SetNextClass).stored(false);
    p.prop("ElementClassName", &TISClass::GetElementClassName, &TISClass::SetElementClassName);
}

NBX_PROPERTIES(TInterpretScript, p)
{
    // Writing or reading a model file must neither change nor replay the state of the commands; the passes are
    // the script's children.
    p.prop("PassesCount", &TInterpretScript::GetPassesCount, &TInterpretScript::SetPassesCount).stored(false);
    p.prop("Pass", &TInterpretScript::GetPass, &TInterpretScript::SetPass).stored(false);
    p.readOnly("ActualItem", &TInterpretScript::GetActualItem).stored(false);
    p.writeOnly("NewElement", &TInterpretScript::SetNewElement).stored(false);
    p.writeOnly("NewClassName", &TInterpretScript::SetNewClassName).stored(false);
    p.writeOnly("FindElement", &TInterpretScript::SetFindElement).stored(false);
    p.writeOnly("FindClassName", &TInterpretScript::SetFindClassName).stored(false);
    p.writeOnly("FindInterpretName", &TInterpretScript::SetFindInterpretName).stored(false);
    p.prop("ActualElement", &TInterpretScript::GetActualElement, &TInterpretScript::SetActualElement).stored(false);
    p.prop("ActualClassName", &TInterpretScript::GetActualClassName, &TInterpretScript::SetActualClassName)
        .stored(false);
    p.prop("ActualInterpret", &TInterpretScript::GetActualInterpret, &TInterpretScript::SetActualInterpret)
        .stored(false);
    p.prop("ActualInterpretName", &TInterpretScript::GetActualInterpretName,
           &TInterpretScript::SetActualInterpretName)
        .stored(false);
    p.writeOnly("DeleteActualItem", &TInterpretScript::SetDeleteActualItem).stored(false);
    p.readOnly("IsError", &TInterpretScript::GetIsError).stored(false);
    // Error is exposed as a writable field, so a caller can reset it between commands.
    p.field("Error", &TInterpretScript::Error).stored(false);
    p.field("NoRect", &TInterpretScript::NoRect);
}

void registerInterpretScriptClasses(TNebixClasses& registry)
{
    // Registers the four script classes so that model files and E_Class lookups can create them by
    // name.
    for (const ClassInfo* cls : {&TISInstance::staticClassInfo(), &TISInstances::staticClassInfo(),
                                 &TISClass::staticClassInfo(), &TInterpretScript::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
