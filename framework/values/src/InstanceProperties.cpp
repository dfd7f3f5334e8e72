/*
 * Implements three property views. TDynamicProperties keeps each property as a named value element
 * among its children, found by name and appended on first write with the kind of the setter used.
 * TInstanceProperties copies pointers to an instance's published-property entries into a table
 * when the instance is set. Selecting an index or name then builds a fresh, owned TProperty bound
 * to that instance and entry, and text is read and written through U_props. SetInstance must come
 * first, because with an empty table every selection does nothing.
 */
#include "framework/InstanceProperties.h"

#include "framework/E_Class.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"

namespace lhp {

// ---- TDynamicProperties ----------------------------------------------------------------------------------------

TTypeElement* TDynamicProperties::Find(std::string_view name) const { return as<TTypeElement>(FindElementByName(name)); }

// Counts any element of that name, while Find accepts only value elements; for a non-value element
// the getters answer empty, 0 or false.
bool TDynamicProperties::HasProperty(std::string_view name) { return FindElementByName(name) != nullptr; }

std::string TDynamicProperties::GetPropertyValue(std::string_view name)
{
    TTypeElement* e = Find(name);
    return e != nullptr ? e->GetAsString() : std::string();
}

void TDynamicProperties::SetPropertyValue(std::string_view name, std::string_view value)
{
    if (TTypeElement* e = Find(name)) {
        // Conversion follows the existing element's kind; for example, a TIntegerElement keeps its
        // value when the text is not integer text.
        e->SetAsString(std::string(value));
    } else {
        NextElement(TStringElement::CreateNamed(std::string(name), std::string(value)));
    }
}

int32_t TDynamicProperties::GetPropertyInt(std::string_view name)
{
    TTypeElement* e = Find(name);
    return e != nullptr ? e->GetAsInteger() : 0;
}

void TDynamicProperties::SetPropertyInt(std::string_view name, int32_t value)
{
    if (TTypeElement* e = Find(name)) {
        e->SetAsInteger(value);
    } else {
        NextElement(TIntegerElement::CreateNamed(std::string(name), value));
    }
}

bool TDynamicProperties::GetPropertyBool(std::string_view name)
{
    TTypeElement* e = Find(name);
    return e != nullptr && e->GetAsBoolean();
}

void TDynamicProperties::SetPropertyBool(std::string_view name, bool value)
{
    if (TTypeElement* e = Find(name)) {
        e->SetAsBoolean(value);
    } else {
        // The boolean element is created by value and named before it is appended, so it carries
        // the name just as the other kinds do.
        TBooleanElement* b = TBooleanElement::CreateValue(value);
        b->SetName(std::string(name));
        NextElement(b);
    }
}

// ---- TProperty -----------------------------------------------------------------------------------------------------

void TProperty::SetPropInfo(const PropInfo* info)
{
    info_ = info;
    // A null entry keeps the previous name.
    if (info != nullptr) {
        SetName(info->name);
    }
}

bool TProperty::IsStored() const
{
    TPersistent* instance = Instance();
    return instance != nullptr && info_ != nullptr && info_->isStoredOn(*instance);
}

TTypeKind TProperty::TypeKind() const { return info_ != nullptr ? info_->kind : TTypeKind::tkUnknown; }

std::string TProperty::GetPropString() const
{
    TPersistent* instance = Instance();
    return instance != nullptr && info_ != nullptr ? U_props::GetPropValueAsString(instance, info_) : std::string();
}

void TProperty::SetPropString(const std::string& text)
{
    if (TPersistent* instance = Instance(); instance != nullptr && info_ != nullptr) {
        U_props::SetPropValueFromString(instance, info_, text);
    }
}

int32_t TProperty::PropLongInt() const
{
    TPersistent* instance = Instance();
    // Only kinds whose value lands in the ordinal slot are read; for other kinds PropValue.ordinal
    // would not hold the property.
    if (instance == nullptr || info_ == nullptr || !info_->canRead() || slotForKind(info_->kind) != ValueSlot::ordinal) {
        return 0;
    }
    PropValue value;
    info_->read(*info_, *instance, value);
    return value.ordinal;
}

// ---- TInstanceProperties -------------------------------------------------------------------------------------------

TInstanceProperties::~TInstanceProperties() { ReleaseTable(); }

// Runs before every new instance and on destruction. It drops the selected TProperty too, so no
// selection outlives the table it came from.
void TInstanceProperties::ReleaseTable()
{
    table_.clear();
    propCount_ = 0;
    destroy(actual_);
    actual_ = nullptr;
}

void TInstanceProperties::SetInstance(TPersistent* instance)
{
    ReleaseTable();
    instance_ = instance;
    if (instance == nullptr) {
        return;
    }
    // For example, an instance of class TFoo names the wrapper "TFoo_Instance", even if the
    // instance is later dropped below.
    SetName(std::string(instance->ClassName()) + "_Instance");
    // A class without published-property information has no table: the instance is dropped, nothing reported.
    const std::vector<PropInfo>& props = instance->classInfo().props();
    if (props.empty()) {
        instance_ = nullptr;
        return;
    }
    propCount_ = static_cast<int32_t>(props.size());
    for (const PropInfo& info : props) {
        // Table index i is the i-th entry of classInfo().props(), which is the same index the
        // property lines of golden.cpp print.
        table_.push_back(&info);
    }
}

std::string TInstanceProperties::InstClassName() const
{
    TPersistent* instance = GetInstance();
    return instance != nullptr ? std::string(instance->ClassName()) : std::string("Unknown class");
}

int TInstanceProperties::IndexInTable(std::string_view name) const
{
    for (std::size_t i = 0; i < table_.size(); ++i) {
        // Names compare ASCII case-insensitively, and the first match wins.
        if (text::sameTextAscii(table_[i]->name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string TInstanceProperties::GetPropName() const { return actual_ != nullptr ? actual_->GetName() : std::string(); }

// An unknown name leaves the current selection unchanged.
void TInstanceProperties::SetPropName(const std::string& name)
{
    const int index = IndexInTable(name);
    if (index >= 0) {
        SetPropIndex(index);
    }
}

int32_t TInstanceProperties::GetPropIndex() const { return actual_ != nullptr ? actual_->PropIndex : -1; }

void TInstanceProperties::SetPropIndex(int32_t index)
{
    TPersistent* instance = GetInstance();
    // An out-of-range index or a missing instance leaves the selection as it was.
    if (index < 0 || instance == nullptr || static_cast<std::size_t>(index) >= table_.size()) {
        return;
    }
    // Any TProperty obtained earlier through ActualProperty is destroyed here and must not be used
    // afterwards.
    destroy(actual_);
    actual_ = new TProperty();
    actual_->SetInstance(instance);
    actual_->SetPropInfo(table_[static_cast<std::size_t>(index)]);
    actual_->PropIndex = index;
}

std::string TInstanceProperties::GetPropString() const
{
    return actual_ != nullptr ? actual_->GetPropString() : std::string();
}

void TInstanceProperties::SetPropString(const std::string& text)
{
    if (actual_ != nullptr) {
        actual_->SetPropString(text);
    }
}

TTypeKind TInstanceProperties::PropKind() const
{
    return actual_ != nullptr ? actual_->TypeKind() : TTypeKind::tkUnknown;
}

void TInstanceProperties::SetIsList(bool flag)
{
    // The list is emptied first, so SetIsList(false) simply clears it.
    FreeAll();
    if (!flag || GetInstance() == nullptr || table_.empty()) {
        return;
    }
    // Each property is selected in turn, so afterwards the last one stays selected; for a class of
    // three properties the list has three items and PropIndex is 2.
    for (std::size_t i = 0; i < table_.size(); ++i) {
        SetPropIndex(static_cast<int32_t>(i));
        AddItem(actual_->GetName(), actual_->GetPropString());
    }
}

std::string TInstanceProperties::GetPropertyValue(std::string_view name)
{
    // The wrapper's own published properties shadow instance properties of the same name. Reading
    // an instance property also changes the selection, and an unknown name gives an empty string.
    const int own = U_props::IndexOfProp(this, name);
    if (own >= 0) {
        return U_props::GetPropValueByIndex(this, own);
    }
    const int index = IndexInTable(name);
    if (index < 0) {
        return std::string();
    }
    SetPropIndex(index);
    return GetPropString();
}

void TInstanceProperties::SetPropertyValue(std::string_view name, std::string_view value)
{
    const int own = U_props::IndexOfProp(this, name);
    if (own >= 0) {
        U_props::SetPropValueByIndex(this, own, value);
        return;
    }
    // A name found in neither table is ignored.
    const int index = IndexInTable(name);
    if (index >= 0) {
        SetPropIndex(index);
        SetPropString(std::string(value));
    }
}

// ---- Property tables and registration -------------------------------------------------------------------------------

NBX_PROPERTIES(TProperties, p) {}
NBX_PROPERTIES(TDynamicProperties, p) {}

NBX_PROPERTIES(TProperty, p)
{
    p.writeOnly("Instance", &TProperty::SetInstance);
    p.field("PropIndex", &TProperty::PropIndex);
    p.readOnly("IsStored", &TProperty::IsStored);
    p.readOnly("TypeKind", &TProperty::TypeKind);
    p.prop("PropString", &TProperty::GetPropString, &TProperty::SetPropString);
    p.readOnly("PropLongInt", &TProperty::PropLongInt);
}

NBX_PROPERTIES(TInstanceProperties, p)
{
    p.prop("Instance", &TInstanceProperties::GetInstance, &TInstanceProperties::SetInstance);
    p.readOnly("InstClassName", &TInstanceProperties::InstClassName);
    p.readOnly("PropCount", &TInstanceProperties::PropCount);
    p.prop("PropName", &TInstanceProperties::GetPropName, &TInstanceProperties::SetPropName);
    p.prop("PropIndex", &TInstanceProperties::GetPropIndex, &TInstanceProperties::SetPropIndex);
    p.readOnly("ActualProperty", &TInstanceProperties::ActualProperty);
    p.prop("PropString", &TInstanceProperties::GetPropString, &TInstanceProperties::SetPropString);
    p.readOnly("PropKind", &TInstanceProperties::PropKind);
    p.writeOnly("IsList", &TInstanceProperties::SetIsList);
}

// Only TDynamicProperties goes into the registry; TProperty and TInstanceProperties get property
// tables but are not added here.
void registerInstancePropertiesClasses(TNebixClasses& registry) { registry.AddClass(&TDynamicProperties::staticClassInfo()); }

} // namespace lhp
