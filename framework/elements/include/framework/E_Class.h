#pragma once
// The class registry (unit E_Class) and the class-property adapter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Elements.h"

namespace lhp {

// One registry entry: a class reference and its property descriptors in property-index order. Its name is the
// class name and its ID the entry number.
class TNebixClass : public TOwnerEntity {
    NBX_CLASS(TNebixClass, TOwnerEntity, "E_Class")
public:
    const ClassInfo* ElementClass() const { return cls_; }
    void SetElementClass(const ClassInfo* cls);
    bool HasTable() const { return table_ != nullptr; }

    int32_t PropCount() const { return propCount_; }
    // i is a property index within 0..PropCount-1 (callers keep it there; outside it answers empty/none).
    std::string GetPropName(int i) const;
    TTypeKind GetPropKind(int i) const;
    const PropInfo* GetPropInfo(int i) const;
    const ClassInfo* GetPropClass(int i) const;
    virtual bool IsPropStored(int i) const;
    bool IsReadOrWriteOnly(int i) const;
    virtual void BuildPropList();
    virtual int32_t IndexOfProp(std::string_view name) const;

    std::string ElementClassName() const;
    std::string AncestorClassName() const;
    std::string UnitName() const;

    // The name used by the registry's search: the stored name (the class name), without a copy.
    std::string_view EntryName() const { return *TNameEntity::NameText(); }

protected:
    const ClassInfo* cls_ = nullptr;
    const std::vector<PropInfo>* table_ = nullptr;
    int32_t propCount_ = 0;
};

// One property of a registry entry or of a model file's class table; its name is the property name.
class TNebixClassProperty : public TNameElement {
    NBX_CLASS(TNebixClassProperty, TNameElement, "E_Class")
public:
    const PropInfo* Descriptor = nullptr;  // none: a property that a model file names but the running class lacks
    int32_t PropIndex = 0;                 // published, not filled by the framework
    int32_t RunningIndex = -1;             // index in the running class, filled by the model-file reader
    bool LostProperty = false;
    TTypeKind LostTypeKind = TTypeKind::tkUnknown;
    bool TypeMishmash = false;

    void SetPropInfo(const PropInfo* descriptor);
    TTypeKind TypeKind() const;
};

// The registry: entries in ascending order of their names under the fold-table comparison.
class TNebixClasses : public TOwnerEntity {
    NBX_CLASS(TNebixClasses, TOwnerEntity, "E_Class")
public:
    bool ShowProperties = false;
    bool GetSortByName() const { return false; }  // always sorted
    void SetSortByName(bool) {}

    virtual void AddEntry(TNebixClass* entry);
    virtual TNebixClass* AddClass(const ClassInfo* cls);
    virtual TNebixClass* FindEntry(std::string_view className);
    virtual const ClassInfo* FindClass(std::string_view className);
    virtual const ClassInfo* GetClass(std::string_view className);  // raises EClassNotFound

    // The registry's binary search, step for step: the index of a matching entry (-1) and an insert position (-1:
    // append).
    void SearchName(std::string_view className, int& index, int& insertPosition) const;

    TNebixClass* LastTouched() const { return lastTouched_.get(); }
    int32_t NextEntryNumber() const { return nextEntry_; }

private:
    void place(TNebixClass* entry);
    TNebixClass* entryAt(int i) const;
    WeakRef<TNebixClass> lastTouched_;
    int32_t nextEntry_ = 0;
};

// The property adapter of one object.
class TNebixInstance : public TNebixClass {
    NBX_CLASS(TNebixInstance, TNebixClass, "E_Class")
public:
    void SetObject(TPersistent* object);
    TPersistent* Object() const { return object_.get(); }
    bool IsPropStored(int i) const override;  // the stored specifier evaluated on the bound object
    void ReadProp(int i, PropValue& value) const;  // kinds without a buffer leave it untouched
    void WriteProp(int i, const PropValue& value);  // kinds without a buffer are ignored
    TPersistent* CopyObject();  // a new object with the stored properties copied; none without an object

private:
    WeakRef<TPersistent> object_;
};

// The one global registry, created by the first registration (ShowProperties true). Never destroyed.
extern TNebixClasses* NebixClasses;

namespace E_Class {
TNebixClasses& GlobalRegistry();  // creates NebixClasses on first use
void RegisterElementClass(const ClassInfo* cls);
const ClassInfo* FindElementClass(std::string_view className);  // none when not registered
const ClassInfo* GetElementClass(std::string_view className);   // raises EClassNotFound
TPersistent* CloneElement(TPersistent* object);
bool SameElementName(const TElement* element, std::string_view text);
} // namespace E_Class

// Registration in a fixed order (entry numbers follow it): the element classes, then the registry's own.
// Further groups of classes append their functions at the end of registerFrameworkClasses, which the start room
// defines: only it sees every room.
void registerClassRegistryClasses(TNebixClasses& registry);
void registerFrameworkClasses(TNebixClasses& registry);
void registerFrameworkClasses();  // into the global registry, once per process

} // namespace lhp
