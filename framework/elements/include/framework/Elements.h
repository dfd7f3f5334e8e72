#pragma once
// The element model (unit Elements): elements, entities, owner bookkeeping, the freeing rules, visit stamps,
// searches up the owner graph and down an entity, aliases, envelopes and quick entities. Element persistence,
// path queries and the property access through elements are declared here too (ElementData.cpp).
//
// Elements live on the heap. They end through the freeing paths of the entities that list them, or through their
// sole holder (destroy(), or a std::unique_ptr: the destructor is virtual). Destructors never throw.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/reflect.h"
#include "platform/errors.h"

namespace lhp {

namespace filer {
class Writer;
class Reader;
} // namespace filer

class TEntity;
class TNebixMessage;  // the framework message classes

// ---------------------------------------------------------------------------------------------------------------
// The class library's list of object references: an ordered, growable array; an index outside 0..Count-1
// raises EListError.
[[noreturn]] void raiseListIndexError(int index);

template <class T> class TSuperList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    T* Get(int index) const
    {
        check(index);
        return items_[static_cast<std::size_t>(index)];
    }
    void Put(int index, T* item)
    {
        check(index);
        items_[static_cast<std::size_t>(index)] = item;
        changed();
    }
    void Add(T* item)
    {
        items_.push_back(item);
        changed();
    }
    void Insert(int index, T* item)  // 0..Count
    {
        if (index < 0 || index > Count()) raiseListIndexError(index);
        items_.insert(items_.begin() + index, item);
        changed();
    }
    void Delete(int index)
    {
        check(index);
        items_.erase(items_.begin() + index);
        changed();
    }
    int IndexOf(const T* item) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return static_cast<int>(i);
        return -1;
    }
    int Remove(const T* item)  // first occurrence; its former index, -1 when absent
    {
        const int i = IndexOf(item);
        if (i >= 0) {
            items_.erase(items_.begin() + i);
            changed();
        }
        return i;
    }
    void Clear()
    {
        items_.clear();
        changed();
    }
    const std::vector<T*>& items() const { return items_; }
    // Changes with every change of the entries, so that what was worked out from them knows when it is stale.
    uint64_t Version() const { return version_; }
    // Counts every change of the entries in `counter` as well (none: no longer), for a cache over many lists of one
    // kind that must not ask each list whether it changed.
    void CountChangesIn(uint64_t* counter) { counter_ = counter; }

private:
    void check(int index) const
    {
        if (index < 0 || index >= Count()) raiseListIndexError(index);
    }
    void changed()
    {
        ++version_;
        if (counter_) ++*counter_;
    }
    std::vector<T*> items_;
    uint64_t version_ = 0;
    uint64_t* counter_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------------------
class TElement : public TPersistent {
    NBX_CLASS(TElement, TPersistent, "Elements")
public:
    TElement();
    ~TElement() override;

    int32_t ID = -1;  // overwritten by walks (the visit stamp) and by the model-file writer
    int32_t GetID() const { return ID; }
    void SetID(int32_t id) { ID = id; }

    // Identity, names and sizes
    virtual int32_t Size() const;
    int32_t WholeSize();
    virtual int32_t StampSize();
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    virtual bool IsNameStored() const;
    // The name without a copy, where the class keeps it as text (or answers its class name) and changes it only
    // through SetName; none where it is worked out, and GetName must be asked. A class that overrides GetName
    // overrides this too.
    virtual std::optional<std::string_view> NameText() const;
    // Whether the name, or the names put together from `parts`, equals the text under the CP1250 fold (the rule
    // of FindElementByName), without copying the name where NameText gives it.
    bool HasName(std::string_view name) const;
    bool HasName(std::initializer_list<std::string_view> parts) const;

    // Owners (effective only in the owner-tracking classes)
    virtual TEntity* GetOwner(int index) const;
    virtual void InsertOwner(int index, TEntity* owner);
    virtual int32_t OwnersCount() const;
    virtual void AddOwner(TEntity* owner);
    virtual void RemoveOwner(TEntity* owner);
    virtual bool HasOwner(const TEntity* owner) const;
    virtual bool IsOwnerless() const;
    virtual bool CanFree();

    // Searches up the owner graph (a class test accepts descendants)
    virtual TElement* FindOwnerByClass(const ClassInfo* cls);
    virtual TElement* FindOwnerByName(std::string_view name);
    virtual TElement* FindUp(const ClassInfo* cls);
    virtual TElement* FindUpOwnedBy(const ClassInfo* cls, const TEntity* owner);
    virtual TElement* FindFirstUpOwnedBy(const ClassInfo* cls, const TEntity* owner);
    template <class T> T* FindOwnerByClass() { return static_cast<T*>(FindOwnerByClass(&T::staticClassInfo())); }
    template <class T> T* FindUp() { return static_cast<T*>(FindUp(&T::staticClassInfo())); }

    // Stream data
    virtual void WriteData(filer::Writer& writer);
    virtual void ReadData(filer::Reader& reader, TEntity& table);

    virtual bool IsEmpty() const;
    virtual TElement* Duplicate();
    virtual void ReceiveMessage(TNebixMessage& message, bool& handled);
    // Framework messages from this element (Messages.cpp). A receiver of none means the main tool.
    virtual void PassMessageToOwners(TNebixMessage& message, bool& handled);
    virtual void SendMessage(int32_t code, TElement* receiver, TElement* data, bool flag = false);
    virtual void PostMessage(int32_t code, TElement* receiver, TElement* data, bool flag = false);
    virtual void SendToOwners(int32_t code, TElement* data, bool flag = false);
    virtual void PostToOwners(int32_t code, TElement* data, bool flag = false);
    void PostTextMessage(int32_t code, const std::string& text, TElement* receiver = nullptr);
    virtual void CascadeHook();

    // Visit stamps
    void MarkAll();
    virtual void Mark();
    // Whether the current walk (the last stamp drawn) has visited this element; writes the stamp into ID.
    bool IsStamped() const;
    void Stamp();

    // Path queries
    virtual std::string GetPathValue(std::string_view path);
    virtual std::vector<std::string> GetPathList(std::string_view path);
    virtual TPersistent* FindByPath(std::string_view path);

    // Property access by name, virtual so that classes may override it
    virtual bool HasProperty(std::string_view name);
    virtual std::string GetPropertyValue(std::string_view name);
    virtual void SetPropertyValue(std::string_view name, std::string_view value);
    virtual int32_t GetPropertyInt(std::string_view name);
    virtual void SetPropertyInt(std::string_view name, int32_t value);
    virtual bool GetPropertyBool(std::string_view name);
    virtual void SetPropertyBool(std::string_view name, bool value);

    // Number of entity list entries that hold this element (hidden bookkeeping of the freeing fix).
    int32_t ListingCount() const { return listings_; }

private:
    friend class TEntity;
    friend void stampElement(TElement&);
    uint64_t visitEpoch_ = 0;
    int32_t listings_ = 0;
};

// Destroys an element held by the caller alone (none is ignored).
void destroy(TElement* element) noexcept;

// Reports (in debug builds, to standard error) and counts elements destroyed while an entity without an owner
// record still listed them.
std::size_t danglingListingReports() noexcept;

// How many times an element that some list held was renamed (its lists' look-ups by name may answer otherwise).
uint64_t listedRenameCount() noexcept;
// How many times an owner was added to or removed from the owner list of an owner-tracking element: while this and
// destroyedObjectCount() stay as they were, a search up the owner graph finds what it found before.
uint64_t ownerChangeCount() noexcept;

// ---------------------------------------------------------------------------------------------------------------
// A name as the named element classes store it. Most elements have none (they answer their class name), and a
// condition or a code list makes them by the hundred thousand: no name takes one word, a name a block of its own.
class StoredName {
public:
    bool empty() const { return text_ == nullptr; }
    std::size_t size() const { return text_ != nullptr ? text_->size() : 0; }
    std::string_view view() const { return text_ != nullptr ? std::string_view(*text_) : std::string_view(); }
    bool operator==(std::string_view other) const { return view() == other; }
    StoredName& operator=(const std::string& text)
    {
        if (text.empty()) {
            text_.reset();
        } else if (text_ != nullptr) {
            *text_ = text;
        } else {
            text_ = std::make_unique<std::string>(text);
        }
        return *this;
    }

private:
    std::unique_ptr<std::string> text_;
};

// ---------------------------------------------------------------------------------------------------------------
class TNameElement : public TElement {
    NBX_CLASS(TNameElement, TElement, "Elements")
public:
    int32_t Size() const override;
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    bool IsNameStored() const override;
    std::optional<std::string_view> NameText() const override;
    void WriteData(filer::Writer& writer) override;
    void ReadData(filer::Reader& reader, TEntity& table) override;

private:
    StoredName name_;  // written only by SetName, which tells the name indexes of the lists
};

// The owner list of the owner-tracking classes. Most elements have exactly one owner, so the first one is held
// inline and a list is made only for a second. Every such element carries one, so it takes two words: a sole
// owner that is none is held as a mark of its own.
class OwnerList {
public:
    int count() const { return many_ ? many_->Count() : (one_ != nullptr ? 1 : 0); }
    TEntity* at(int index) const  // 0 <= index < count()
    {
        return many_ ? many_->Get(index) : (one_ == noOwner() ? nullptr : one_);
    }
    void add(TEntity* owner) { insert(count(), owner); }
    void insert(int index, TEntity* owner);  // index outside 0..count() raises EListError
    void removeFirst(const TEntity* owner);
    bool has(const TEntity* owner) const;

private:
    static TEntity* noOwner();
    TEntity* one_ = nullptr;  // none: no owner; noOwner(): one owner, none
    std::unique_ptr<TSuperList<TEntity>> many_;
};

class TOwnerElement : public TNameElement {
    NBX_CLASS(TOwnerElement, TNameElement, "Elements")
public:
    ~TOwnerElement() override;
    TEntity* GetOwner(int index) const override;
    void InsertOwner(int index, TEntity* owner) override;
    int32_t OwnersCount() const override;
    void AddOwner(TEntity* owner) override;
    void RemoveOwner(TEntity* owner) override;
    bool HasOwner(const TEntity* owner) const override;
    bool IsOwnerless() const override;
    TElement* FindOwnerByClass(const ClassInfo* cls) override;
    TElement* FindOwnerByName(std::string_view name) override;

private:
    OwnerList owners_;
};

// An alias names an element it does not own.
class TAliasElement : public TOwnerElement {
    NBX_CLASS(TAliasElement, TOwnerElement, "Elements")
public:
    WeakRef<TElement> Target;
};

// A fixed list of names that callers look up together in many lists, each after the list's own head (a set's
// prefix and a blank): made once, as a static, so that every list can remember what it found for it.
class NameList {
public:
    static constexpr std::size_t kMax = 6;
    explicit NameList(std::initializer_list<std::string_view> names);  // at most kMax
    std::size_t size() const { return size_; }
    std::string_view operator[](std::size_t i) const { return names_[i]; }
    uint32_t id() const { return id_; }

private:
    std::string names_[kMax];
    std::size_t size_ = 0;
    uint32_t id_;
};

// ---------------------------------------------------------------------------------------------------------------
class TEntity : public TElement {
    NBX_CLASS(TEntity, TElement, "Elements")
public:
    TEntity();
    ~TEntity() override;

    int32_t StampSize() override;
    void WriteData(filer::Writer& writer) override;
    void ReadData(filer::Reader& reader, TEntity& table) override;
    bool IsEmpty() const override;
    TElement* Duplicate() override;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
    void CascadeHook() override;
    void Mark() override;

    virtual int32_t Count() const;  // creates the empty list on first call
    virtual int32_t LastIndex() const;
    virtual TElement* GetElement(int index) const;
    virtual void PutElement(int index, TElement* element);
    virtual int32_t IndexOf(const TElement* element) const;
    virtual void FreeAll();
    virtual TElement* AddNew(std::string_view className, const std::string& name);
    virtual void NextElement(TElement* element);
    virtual void Insert(int index, TElement* element);
    virtual void ElementToRemove(TElement* element);
    virtual void RemoveAt(int index);
    virtual void FreeElement(TElement* element);
    virtual void FreeAt(int index);
    virtual TElement* FindElementByClass(const ClassInfo* cls) const;
    virtual TElement* FindElementByName(std::string_view name) const;
    virtual bool AllowFree(const TElement* element) const;
    // The first entry named by `parts` put together, by the rule of TEntity::FindElementByName (this list, not an
    // override's), without building the name: the look-up of a set's element by its prefix and key.
    TElement* FindElementByNameParts(std::initializer_list<std::string_view> parts) const;
    // The first entry of each name of `names` put after `head` (of up to three parts), by the same rule, into
    // found[0..names.size()-1]: none where there is none, or where it is not of `cls` (when one is given). A long
    // list asked the same again while unchanged answers from what it found.
    void FindElementsByName(std::initializer_list<std::string_view> head, const NameList& names, TElement** found,
                            const ClassInfo* cls = nullptr) const;

    void ClearList();
    TElement* FindOrAddNamed(const ClassInfo* cls, const std::string& name);
    void AssignChild(TElement*& field, TElement* element);
    template <class T> void AssignChild(T*& field, T* element)
    {
        TElement* f = field;
        AssignChild(f, element);
        field = static_cast<T*>(f);
    }
    int32_t CountOfClass(const ClassInfo* cls) const;
    void AddAllFrom(TElement* source);
    void AddAllFromRev(TElement* source);
    int32_t WholeCount();
    int32_t CountUnstamped();

    template <class T> T* FindElementByClass() const
    {
        return static_cast<T*>(FindElementByClass(&T::staticClassInfo()));
    }

    // The entries, read-only (none while the list does not exist).
    const std::vector<TElement*>* Items() const { return list_ ? &list_->items() : nullptr; }

protected:
    TSuperList<TElement>& List() const;  // created on first use
    bool HasList() const { return list_ != nullptr; }
    // Every later change of the entries is counted in `counter` too (see TSuperList::CountChangesIn).
    void CountListChangesIn(uint64_t* counter) { List().CountChangesIn(counter); }
    // List changes that keep the hidden listing count of the entries.
    void listAppend(TElement* element);
    void listInsert(int index, TElement* element);
    TElement* listDelete(int index);
    // Destroys a freed element, or detaches it, by the freeing rule (with the listing fix).
    void freeEntry(TElement* element);

private:
    struct NameIndex;
    TElement* findByName(std::initializer_list<std::string_view> parts) const;
    NameIndex* currentIndex() const;  // none where the list is walked

    // The entries and, beside them, the entries by name, for lists searched by name over and over: made on a
    // second look-up that finds the list and every name in it as the first did, and used while they stay so. Both
    // hang from one word, since most entities are never searched by name.
    struct Listing : TSuperList<TElement> {
        Listing();
        ~Listing();
        std::unique_ptr<NameIndex> nameIndex;
    };
    mutable std::unique_ptr<Listing> list_;
};

class TAliases : public TEntity {
    NBX_CLASS(TAliases, TEntity, "Elements")
public:
    TElement* GetTarget(std::string_view alias) const;
    void SetTarget(const std::string& alias, TElement* element);
};

// An entity that lists elements without becoming their owner (the model-file readers' table of elements read).
class TQuickEntity : public TEntity {
    NBX_CLASS(TQuickEntity, TEntity, "Elements")
public:
    void NextElement(TElement* element) override;
    void Insert(int index, TElement* element) override;
    void SetClearIt(bool clear);  // published ClearIt: True empties the list (ClearList)
};

// A container placed inside exactly one element, to which it forwards searches and messages.
class TEnvelopeEntity : public TEntity {
    NBX_CLASS(TEnvelopeEntity, TEntity, "Elements")
public:
    WeakRef<TElement> Element;

    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
    void AddOwner(TEntity* owner) override;
    TElement* FindOwnerByClass(const ClassInfo* cls) override;
    TElement* FindUp(const ClassInfo* cls) override;
    TElement* FindUpOwnedBy(const ClassInfo* cls, const TEntity* owner) override;
    TElement* FindFirstUpOwnedBy(const ClassInfo* cls, const TEntity* owner) override;
};

class TNameEntity : public TEntity {
    NBX_CLASS(TNameEntity, TEntity, "Elements")
public:
    int32_t Size() const override;
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    bool IsNameStored() const override;
    std::optional<std::string_view> NameText() const override;
    void WriteData(filer::Writer& writer) override;
    void ReadData(filer::Reader& reader, TEntity& table) override;

private:
    StoredName name_;  // written only by SetName, which tells the name indexes of the lists
};

class TOwnerEntity : public TNameEntity {
    NBX_CLASS(TOwnerEntity, TNameEntity, "Elements")
public:
    ~TOwnerEntity() override;
    TEntity* GetOwner(int index) const override;
    void InsertOwner(int index, TEntity* owner) override;
    int32_t OwnersCount() const override;
    void AddOwner(TEntity* owner) override;
    void RemoveOwner(TEntity* owner) override;
    bool HasOwner(const TEntity* owner) const override;
    bool IsOwnerless() const override;
    TElement* FindOwnerByClass(const ClassInfo* cls) override;
    TElement* FindOwnerByName(std::string_view name) override;

private:
    OwnerList owners_;
};

class TStringEntity : public TOwnerEntity {
    NBX_CLASS(TStringEntity, TOwnerEntity, "Elements")
public:
    Text Value;
};

// ---------------------------------------------------------------------------------------------------------------
// Unit-level routines of Elements.
namespace Elements {
// The visit stamp of the current walk. Stamps come from a decreasing counter in [-31999, -3] (wrapping), so a
// stamp is never 0, -1 or -2 and two consecutive stamps differ. Whether an element was visited in the current
// walk is decided by a hidden walk epoch, not by comparing its ID.
int32_t CurrentStamp();
int32_t NewTraversalStamp();

void SetAlias(TEntity* entity, const std::string& alias, TElement* element);
TElement* FindByAliasOrName(TEntity* entity, std::string_view name);
} // namespace Elements

// Registers the element classes in the order of their class table.
class TNebixClasses;
void registerElementClasses(TNebixClasses& registry);

} // namespace lhp
