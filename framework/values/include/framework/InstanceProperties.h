#pragma once
// Property lists of instances: a free-form property bag (TDynamicProperties), the one-property-at-a-time view of any
// reflectable object (TInstanceProperties) and its selected property (TProperty).
#include "framework/TypeElements.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {

// An entity of named elements; no behaviour of its own.
class TProperties : public TOwnerEntity {
    NBX_CLASS(TProperties, TOwnerEntity, "InstanceProperties")
};

// Its "properties" are its named value elements (names compared through FindElementByName). Reading a missing
// name gives empty, 0 or false; writing one appends a TStringElement, TIntegerElement or TBooleanElement by the
// setter used. An existing element keeps its kind.
class TDynamicProperties : public TProperties {
    NBX_CLASS(TDynamicProperties, TProperties, "InstanceProperties")
public:
    bool HasProperty(std::string_view name) override;
    std::string GetPropertyValue(std::string_view name) override;
    void SetPropertyValue(std::string_view name, std::string_view value) override;
    int32_t GetPropertyInt(std::string_view name) override;
    void SetPropertyInt(std::string_view name, int32_t value) override;
    bool GetPropertyBool(std::string_view name) override;
    void SetPropertyBool(std::string_view name, bool value) override;

private:
    TTypeElement* Find(std::string_view name) const;
};

// One published property of an instance.
class TProperty : public TNameElement {
    NBX_CLASS(TProperty, TNameElement, "InstanceProperties")
public:
    void SetInstance(TPersistent* instance) { instance_ = instance; }
    TPersistent* Instance() const { return instance_.get(); }
    int32_t PropIndex = -1;
    // The property's type-information entry; setting it renames the element to the property's name.
    void SetPropInfo(const PropInfo* info);
    const PropInfo* GetPropInfo() const { return info_; }

    bool IsStored() const;     // the stored specifier evaluated on the instance; false without either
    TTypeKind TypeKind() const;  // tkUnknown without a property
    std::string GetPropString() const;
    void SetPropString(const std::string& text);
    int32_t PropLongInt() const;  // the ordinal value; 0 without a reader or for a kind without an ordinal

private:
    WeakRef<TPersistent> instance_;
    const PropInfo* info_ = nullptr;
};

// Wraps any reflectable object (never owned) and exposes its published properties one at a time or, through
// IsList, all at once as a name/value list.
class TInstanceProperties : public TPropertyList {
    NBX_CLASS(TInstanceProperties, TPropertyList, "InstanceProperties")
public:
    ~TInstanceProperties() override;

    TPersistent* GetInstance() const { return instance_.get(); }
    void SetInstance(TPersistent* instance);
    std::string InstClassName() const;
    int32_t PropCount() const { return propCount_; }
    std::string GetPropName() const;
    void SetPropName(const std::string& name);
    int32_t GetPropIndex() const;
    void SetPropIndex(int32_t index);
    TProperty* ActualProperty() const { return actual_; }
    std::string GetPropString() const;
    void SetPropString(const std::string& text);
    TTypeKind PropKind() const;
    void SetIsList(bool flag);

    // The wrapper's own published properties first, then the selected instance property of that name.
    std::string GetPropertyValue(std::string_view name) override;
    void SetPropertyValue(std::string_view name, std::string_view value) override;

private:
    void ReleaseTable();
    int IndexInTable(std::string_view name) const;

    WeakRef<TPersistent> instance_;
    std::vector<const PropInfo*> table_;
    int32_t propCount_ = 0;
    TProperty* actual_ = nullptr;  // owned
};

// Registers the classes of this unit (TDynamicProperties only).
class TNebixClasses;
void registerInstancePropertiesClasses(TNebixClasses& registry);

} // namespace lhp
