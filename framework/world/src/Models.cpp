/*
 * Builds and queries model trees: element models with named sub-lists for properties, elements and
 * images, property models holding source and destination links, tool models, inheritance models
 * sorted by class hierarchy, and the system register's lists. Named sub-lists are matched
 * case-insensitively by name and class; the non-const getters create them on first access, while
 * the const "No..." checks never create. TModelLink::Apply copies a property value, or an element
 * handle, from the element behind one end to the element behind the other. TInheritanceModelEntity
 * keeps one actual item and an Error code that its write-only commands set.
 */
#include "framework/Models.h"

#include "framework/E_Class.h"
#include "framework/TypeElements.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"

namespace lhp {

namespace {

// The child of that name among the entity's elements (of class T), created and appended when `create` is set.
template <class T> T* namedChild(TEntity& self, std::string_view name, bool create)
{
    // Both the name (compared case-insensitively) and class T must match; a same-named child of
    // another class is skipped, and with `create` a new child is appended beside it.
    if (!self.IsEmpty()) {
        const int n = self.Count();
        for (int i = 0; i < n; ++i) {
            TElement* e = self.GetElement(i);
            if (e && text::sameText(e->GetName(), name))
                if (T* t = as<T>(e)) return t;
        }
    }
    if (!create) return nullptr;
    auto* child = new T();
    child->SetName(std::string(name));
    self.NextElement(child);
    return child;
}

template <class T> bool emptyChild(const TEntity& self, std::string_view name)
{
    // With `create` false the entity is only searched, never changed.
    T* child = namedChild<T>(const_cast<TEntity&>(self), name, false);
    // A missing sub-list counts as empty, the same as one without elements.
    return !child || child->IsEmpty() || child->Count() == 0;
}

template <class T> T* lastOf(TEntity* list)
{
    if (!list || list->IsEmpty() || list->Count() == 0) return nullptr;
    // Null unless the last element is of class T.
    return as<T>(list->GetElement(list->LastIndex()));
}

// Frees an element through the entity that lists it (destroyed unless another owner keeps it).
void freeModel(TElement* element)
{
    if (!element) return;
    // Only the first owner is asked to free it; an element with no owner is destroyed only when no
    // entity lists it.
    if (TEntity* owner = element->GetOwner(0))
        owner->FreeElement(element);
    else if (element->ListingCount() == 0)
        destroy(element);
}

// Fixed names of the sub-lists; namedChild compares them case-insensitively.
constexpr std::string_view kLinks = "LINKS";
constexpr std::string_view kProperties = "PROPERTIES";
constexpr std::string_view kElements = "ELEMENTS";
constexpr std::string_view kImages = "IMAGES";
constexpr std::string_view kTools = "TOOLS";

} // namespace

// ---------------------------------------------------------------------------------------------------------------
TOwnerEntity* TPropertyModel::Links() { return namedChild<TOwnerEntity>(*this, kLinks, true); }
bool TPropertyModel::NoLinks() const { return emptyChild<TOwnerEntity>(*this, kLinks); }

void TPropertyModel::SetNewSourceLink(TElement* element)
{
    // A null element adds no link; otherwise the link is appended to LINKS, created if needed,
    // before its target is set.
    if (!element) return;
    auto* link = new TSourceModelLink();
    Links()->NextElement(link);
    link->SetTarget(element);
}

void TPropertyModel::SetNewDestinationLink(TElement* element)
{
    if (!element) return;
    auto* link = new TDestinationModelLink();
    Links()->NextElement(link);
    link->SetTarget(element);
}

TElement* TPropertyModel::ModelledElement()
{
    // The modelled element is resolved through the element model that FindUp returns for this
    // property model.
    TElement* model = FindUp(&TElementModel::staticClassInfo());
    return model ? static_cast<TElementModel*>(model)->ModelledElement() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
TModelProperties* TElementModel::ModelProperties() { return namedChild<TModelProperties>(*this, kProperties, true); }
TOwnerEntity* TElementModel::ModelElements() { return namedChild<TOwnerEntity>(*this, kElements, true); }
TStringListElement* TElementModel::Images() { return namedChild<TStringListElement>(*this, kImages, true); }
bool TElementModel::NoModelProperties() const { return emptyChild<TModelProperties>(*this, kProperties); }
bool TElementModel::NoModelElements() const { return emptyChild<TOwnerEntity>(*this, kElements); }
bool TElementModel::NoImages() const { return emptyChild<TStringListElement>(*this, kImages); }

// Each call appends a new property model, even when one of that name already exists.
void TElementModel::SetNewPropertyName(const std::string& name)
{
    auto* model = new TPropertyModel();
    model->SetName(name);
    ModelProperties()->NextElement(model);
}

TPropertyModel* TElementModel::LastPropertyModel() const
{
    // Reading never creates the PROPERTIES list; without it the result is null.
    return lastOf<TPropertyModel>(namedChild<TModelProperties>(const_cast<TElementModel&>(*this), kProperties, false));
}

void TElementModel::SetNewElementName(const std::string& name)
{
    auto* model = new TElementModel();
    model->SetName(name);
    ModelElements()->NextElement(model);
}

void TElementModel::SetNewImage(const std::string& text) { Images()->SetNextValue(text); }

TElement* TElementModel::ModelledElement()
{
    // The modelled element is the owner whose name equals the model's name case-insensitively and
    // whose class name equals ElementClassName, such as a model "Pump1" owned by an element named
    // "pump1" of that class.
    const std::string name = GetName();
    for (int i = 0; i < OwnersCount(); ++i) {
        TEntity* owner = GetOwner(i);
        if (owner && text::sameText(owner->GetName(), name) && text::sameTextAscii(owner->ClassName(), ElementClassName))
            return owner;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
TOwnerEntity* TToolModel::ModelTools() { return namedChild<TOwnerEntity>(*this, kTools, true); }
bool TToolModel::NoModelTools() const { return emptyChild<TOwnerEntity>(*this, kTools); }

void TToolModel::SetNewToolName(const std::string& name)
{
    auto* model = new TToolModel();
    model->SetName(name);
    ModelTools()->NextElement(model);
}

TToolModel* TToolModel::LastTool() const
{
    return lastOf<TToolModel>(namedChild<TOwnerEntity>(const_cast<TToolModel&>(*this), kTools, false));
}

// ---------------------------------------------------------------------------------------------------------------
TPropertyModel* TModelProperties::FindOrAddModel(std::string_view name)
{
    // A same-named element of another class does not count, so a new property model is added
    // beside it.
    if (auto* model = as<TPropertyModel>(FindElementByName(name))) return model;
    auto* model = new TPropertyModel();
    model->SetName(std::string(name));
    NextElement(model);
    return model;
}

std::string TModelProperties::GetPropertyValue(std::string_view name)
{
    // The result is the property model's handle as decimal text, not its Value, and reading
    // creates the model when the name is missing.
    return std::to_string(FindOrAddModel(name)->Handle());
}

void TModelProperties::SetPropertyValue(std::string_view name, std::string_view value)
{
    FindOrAddModel(name)->Value = std::string(value);
}

// ---------------------------------------------------------------------------------------------------------------
TElement* TModelLink::Destination() { return nullptr; }
TElement* TModelLink::Source() { return nullptr; }

TElement* TModelLink::Target() const
{
    // The target is the link's first element.
    if (IsEmpty() || Count() == 0) return nullptr;
    return GetElement(0);
}

void TModelLink::SetTarget(TElement* element)
{
    // Setting the target it already holds alone is a no-op; otherwise every held element is freed
    // first and the new one appended.
    if (element && Count() == 1 && GetElement(0) == element) return;  // holding it already: keep it
    FreeAll();
    NextElement(element);
}

TPropertyModel* TModelLink::HoldingPropertyModel()
{
    // FindUp is asked for a property model class, so its result is cast without a check; null when
    // no such model encloses the link.
    return static_cast<TPropertyModel*>(FindUp(&TPropertyModel::staticClassInfo()));
}

TElement* TSourceModelLink::Destination() { return HoldingPropertyModel(); }
TElement* TDestinationModelLink::Source() { return HoldingPropertyModel(); }

void TModelLink::Apply()
{
    enum class End { none, property, element };
    auto endOf = [](TElement* e) {
        if (!e) return End::none;
        // A property end needs exactly the class TPropertyModel; an element end accepts
        // TElementModel and its subclasses.
        if (&e->classInfo() == &TPropertyModel::staticClassInfo()) return End::property;
        if (e->Is<TElementModel>()) return End::element;
        return End::none;
    };
    TElement* s = Source();
    TElement* d = Destination();
    const End sourceEnd = endOf(s);
    const End destinationEnd = endOf(d);
    // Nothing is applied unless both ends are property or element models.
    if (sourceEnd == End::none || destinationEnd == End::none) return;
    TElement* es = static_cast<TPropertyModel*>(s)->ModelledElement();
    TElement* ed = static_cast<TPropertyModel*>(d)->ModelledElement();
    if (!es || !ed) return;
    // A property source gives its value read by the source model's name; an element source gives
    // its handle as decimal text.
    const std::string value =
        sourceEnd == End::property ? es->GetPropertyValue(s->GetName()) : std::to_string(es->Handle());
    if (destinationEnd == End::property) {
        ed->SetPropertyValue(d->GetName(), value);
    } else if (auto* entity = as<TEntity>(ed)) {
        // An element destination gains the source element once: it is appended only if not already
        // listed.
        if (entity->IndexOf(es) < 0) entity->NextElement(es);
    }
}

// ---------------------------------------------------------------------------------------------------------------
TModelItems* TInheritanceModel::GetItems()
{
    // The items list is found by class and created on first use.
    if (auto* items = FindElementByClass<TModelItems>()) return items;
    auto* items = new TModelItems();
    NextElement(items);
    return items;
}

bool TInheritanceModel::GetNoItems() const
{
    // This const check never creates the items list.
    TModelItems* items = IsEmpty() ? nullptr : FindElementByClass<TModelItems>();
    return !items || items->IsEmpty() || items->Count() == 0;
}

void TInheritanceModel::SetNextItem(TInheritanceModel* model)
{
    // Null or this model itself is ignored.
    if (!model || model == this) return;
    TModelItems* items = GetItems();
    const ClassInfo* mc = model->ElementClass();
    // The loop runs backwards because items are moved out of the list; the index is checked again
    // since the recursion may shrink it.
    for (int i = items->Count() - 1; i >= 0; --i) {
        if (i >= items->Count()) continue;
        auto* item = as<TInheritanceModel>(items->GetElement(i));
        if (!item || item == model) continue;
        const ClassInfo* ic = item->ElementClass();
        if (!ic || !mc) continue;
        // Adding a model for TBase while the list holds a TDerived model moves the TDerived model
        // under the new one.
        if (ic->inheritsFrom(mc)) {
            items->ElementToRemove(item);  // a model for an ancestor class takes over its descendants' models
            model->GetItems()->NextElement(item);
        } else if (mc->inheritsFrom(ic)) {
            // Adding a model for TDerived while the list holds a TBase model passes it down into
            // the TBase model instead.
            item->SetNextItem(model);
        }
    }
    // The model is appended here only if nothing owns it yet, for instance not already placed
    // under an item by the recursion.
    if (model->OwnersCount() == 0) items->NextElement(model);
}

void TInheritanceModel::SetElementClass(const ClassInfo* cls)
{
    elementClass_ = cls;
    // A model is named after its class; a null class leaves the name as it was.
    if (cls) SetName(std::string(cls->name()));
}

std::string TInheritanceModel::GetElementClassName() const
{
    return elementClass_ ? std::string(elementClass_->name()) : std::string();
}

void TInheritanceModel::SetElementClassName(const std::string& name)
{
    SetElementClass(E_Class::FindElementClass(name));
}

bool TInheritanceModel::Covers(const ClassInfo* cls) const
{
    // A model without a class covers every class.
    return !elementClass_ || (cls && cls->inheritsFrom(elementClass_));
}

TInheritanceModel* TInheritanceModel::FindModelFor(const ClassInfo* cls)
{
    // The search descends into the first item covering the class and stops at an exact match; a
    // model without a class returns null, so a search with no covering item ends in null at the
    // root.
    if (cls != elementClass_ && !GetNoItems()) {
        TModelItems* items = GetItems();
        const int n = items->Count();
        for (int i = 0; i < n; ++i) {
            auto* item = as<TInheritanceModel>(items->GetElement(i));
            if (item && item->Covers(cls)) return item->FindModelFor(cls);
        }
    }
    return elementClass_ ? this : nullptr;
}

TInheritanceModel* TInheritanceModel::FindModelForName(std::string_view name)
{
    return FindModelFor(E_Class::FindElementClass(name));
}

// ---------------------------------------------------------------------------------------------------------------
TInheritanceModelEntity::TInheritanceModelEntity() { initItemClass(); }

const ClassInfo* TInheritanceModelEntity::DefaultItemClass() const { return &TInheritanceModel::staticClassInfo(); }

TInheritanceModel* TInheritanceModelEntity::ActualItem() const { return actual_.get(); }

// Error codes set here: 1 no model found, 2 unknown class name, 3 no actual item.
std::string TInheritanceModelEntity::GetActualClassName()
{
    if (TInheritanceModel* item = actual_.get()) return item->GetElementClassName();
    Error = 3;
    return "NIL";
}

void TInheritanceModelEntity::SetNewClassName(const std::string& name)
{
    // The actual item and the error are cleared first; an empty name ends there with Error 0.
    actual_ = nullptr;
    Error = 0;
    if (name.empty()) return;
    const ClassInfo* cls = E_Class::FindElementClass(name);
    if (!cls) {
        Error = 2;
        return;
    }
    // The item is created from the item class; when that yields no inheritance model nothing is
    // added and Error stays 0.
    auto* model = as<TInheritanceModel>(itemClass_ ? itemClass_->create() : nullptr);
    if (!model) return;
    model->SetElementClass(cls);
    actual_ = model;
    // The new model is sorted into the hierarchy by SetNextItem.
    SetNextItem(model);
}

void TInheritanceModelEntity::SetActualClassName(const std::string& name)
{
    Error = 0;
    // Renaming frees the actual model and makes a new one for the name; with no actual item only
    // Error 3 is set.
    if (TInheritanceModel* item = actual_.get()) {
        actual_ = nullptr;
        freeModel(item);
        SetNewClassName(name);
    } else {
        Error = 3;
    }
}

void TInheritanceModelEntity::SetFindClassName(const std::string& name)
{
    Error = 0;
    actual_ = nullptr;
    const ClassInfo* cls = E_Class::FindElementClass(name);
    if (!cls) {
        Error = 2;
        return;
    }
    // Only a model that has a class can be found, so a name covered by no model gives Error 1.
    if (TInheritanceModel* model = FindModelFor(cls))
        actual_ = model;
    else
        Error = 1;
}

void TInheritanceModelEntity::SetDeleteActualItem(bool)
{
    // The argument is ignored; after deletion Error 3 reports that no actual item remains. Without
    // an actual item nothing changes.
    if (TInheritanceModel* item = actual_.get()) {
        actual_ = nullptr;
        freeModel(item);
        Error = 3;
    }
}

std::string TInheritanceModelEntity::GetItemClassName() const
{
    return itemClass_ ? std::string(itemClass_->name()) : std::string();
}

void TInheritanceModelEntity::SetItemClassName(const std::string& name)
{
    const ClassInfo* cls = E_Class::FindElementClass(name);
    // An unknown class, or one not derived from TInheritanceModel, falls back to
    // TInheritanceModel.
    itemClass_ = cls && cls->inheritsFrom(&TInheritanceModel::staticClassInfo()) ? cls
                                                                                : &TInheritanceModel::staticClassInfo();
}

// ---------------------------------------------------------------------------------------------------------------
TOwnerEntity* TRegisterClassModel::PropertyModels() { return namedChild<TOwnerEntity>(*this, "PROPERTY MODELS", true); }
TOwnerEntity* TRegisterClassModel::Shell() { return namedChild<TOwnerEntity>(*this, "SHELL", true); }

const ClassInfo* TRegisterClassModels::DefaultItemClass() const { return &TRegisterClassModel::staticClassInfo(); }
// Null when the actual item is not a register class model.
TRegisterClassModel* TRegisterClassModels::ActualClassModel() const { return as<TRegisterClassModel>(ActualItem()); }

TStringListElement* TSystemRegister::Images() { return namedChild<TStringListElement>(*this, "IMAGES", true); }
TStringListElement* TSystemRegister::Cursors() { return namedChild<TStringListElement>(*this, "CURSORS", true); }
TRegisterClassModels* TSystemRegister::ClassModels()
{
    return namedChild<TRegisterClassModels>(*this, "CLASS MODELS", true);
}

// ---------------------------------------------------------------------------------------------------------------
NBX_PROPERTIES(TPropertyModel, p)
{
    p.field("Alias", &TPropertyModel::Alias);
    p.field("Value", &TPropertyModel::Value);
    p.field("LinkOnly", &TPropertyModel::LinkOnly);
    p.readOnly("Links", &TPropertyModel::Links).stored(false);
    p.readOnly("NoLinks", &TPropertyModel::NoLinks).stored(false);
    p.writeOnly("NewSourceLink", &TPropertyModel::SetNewSourceLink).stored(false);
    p.writeOnly("NewDestinationLink", &TPropertyModel::SetNewDestinationLink).stored(false);
}

NBX_PROPERTIES(TElementModel, p)
{
    p.field("ElementClassName", &TElementModel::ElementClassName);
    p.field("AttachToPropertyName", &TElementModel::AttachToPropertyName);
    p.field("Comment", &TElementModel::Comment);
    p.readOnly("ModelProperties", &TElementModel::ModelProperties).stored(false);
    // "Properties" reads the same list as ModelProperties.
    p.readOnly("Properties", &TElementModel::ModelProperties).stored(false);
    p.readOnly("ModelElements", &TElementModel::ModelElements).stored(false);
    p.readOnly("Images", &TElementModel::Images).stored(false);
    p.field("ImageIndex", &TElementModel::ImageIndex);
    p.readOnly("NoModelProperties", &TElementModel::NoModelProperties).stored(false);
    p.readOnly("NoModelElements", &TElementModel::NoModelElements).stored(false);
    p.readOnly("NoImages", &TElementModel::NoImages).stored(false);
    p.writeOnly("NewPropertyName", &TElementModel::SetNewPropertyName).stored(false);
    p.readOnly("LastPropertyModel", &TElementModel::LastPropertyModel).stored(false);
    p.writeOnly("NewElementName", &TElementModel::SetNewElementName).stored(false);
    p.writeOnly("NewImage", &TElementModel::SetNewImage).stored(false);
}

NBX_PROPERTIES(TToolModel, p)
{
    p.field("DynamicTool", &TToolModel::DynamicTool);
    p.readOnly("ModelTools", &TToolModel::ModelTools).stored(false);
    p.readOnly("NoModelTools", &TToolModel::NoModelTools).stored(false);
    p.writeOnly("NewToolName", &TToolModel::SetNewToolName).stored(false);
    p.readOnly("LastTool", &TToolModel::LastTool).stored(false);
    p.field("ShortCut", &TToolModel::ShortCut);
}

NBX_PROPERTIES(TModelProperties, p) {}

NBX_PROPERTIES(TModelLink, p)
{
    p.readOnly("Source", &TModelLink::Source).stored(false);
    p.readOnly("Destination", &TModelLink::Destination).stored(false);
}
NBX_PROPERTIES(TSourceModelLink, p) {}
NBX_PROPERTIES(TDestinationModelLink, p) {}

NBX_PROPERTIES(TInheritanceModel, p)
{
    p.readOnly("Items", &TInheritanceModel::GetItems).stored(false);
    p.readOnly("NoItems", &TInheritanceModel::GetNoItems).stored(false);
    p.writeOnly("NextItem", &TInheritanceModel::SetNextItem).stored(false);
    p.prop("ElementClassName", &TInheritanceModel::GetElementClassName, &TInheritanceModel::SetElementClassName);
}
NBX_PROPERTIES(TModelItems, p) {}

NBX_PROPERTIES(TInheritanceModelEntity, p)
{
    p.prop("ItemClassName", &TInheritanceModelEntity::GetItemClassName, &TInheritanceModelEntity::SetItemClassName);
    p.readOnly("ActualItem", &TInheritanceModelEntity::ActualItem).stored(false);
    p.writeOnly("NewClassName", &TInheritanceModelEntity::SetNewClassName).stored(false);
    p.writeOnly("FindClassName", &TInheritanceModelEntity::SetFindClassName).stored(false);
    p.prop("ActualClassName", &TInheritanceModelEntity::GetActualClassName,
           &TInheritanceModelEntity::SetActualClassName)
        .stored(false);
    p.writeOnly("DeleteActualItem", &TInheritanceModelEntity::SetDeleteActualItem).stored(false);
    p.readOnly("IsError", &TInheritanceModelEntity::IsError).stored(false);
    // Error is a plain field but, like the commands, is never stored.
    p.field("Error", &TInheritanceModelEntity::Error).stored(false);
}

NBX_PROPERTIES(TRegisterClassModel, p)
{
    p.field("Alias", &TRegisterClassModel::Alias);
    p.field("ImageIndex", &TRegisterClassModel::ImageIndex);
    p.field("ImageSelectedIndex", &TRegisterClassModel::ImageSelectedIndex);
    p.field("Editor", &TRegisterClassModel::Editor);
    p.field("Interpret", &TRegisterClassModel::Interpret);
    p.field("SubClass", &TRegisterClassModel::SubClass);
    p.readOnly("PropertyModels", &TRegisterClassModel::PropertyModels).stored(false);
    p.readOnly("Shell", &TRegisterClassModel::Shell).stored(false);
}

NBX_PROPERTIES(TRegisterPropertyModel, p)
{
    p.field("Alias", &TRegisterPropertyModel::Alias);
    p.field("ImageIndex", &TRegisterPropertyModel::ImageIndex);
    p.field("Editor", &TRegisterPropertyModel::Editor);
}

NBX_PROPERTIES(TRegisterClassModels, p)
{
    p.readOnly("ActualClassModel", &TRegisterClassModels::ActualClassModel).stored(false);
}

NBX_PROPERTIES(TSystemRegister, p)
{
    p.readOnly("Images", &TSystemRegister::Images).stored(false);
    p.readOnly("Cursors", &TSystemRegister::Cursors).stored(false);
    p.readOnly("ClassModels", &TSystemRegister::ClassModels).stored(false);
}

void registerModelClasses(TNebixClasses& registry)
{
    // These eleven classes are added; the inheritance model classes are not among them.
    for (const ClassInfo* cls :
         {&TSystemRegister::staticClassInfo(), &TRegisterClassModel::staticClassInfo(),
          &TRegisterClassModels::staticClassInfo(), &TRegisterPropertyModel::staticClassInfo(),
          &TModelLink::staticClassInfo(), &TSourceModelLink::staticClassInfo(),
          &TDestinationModelLink::staticClassInfo(), &TPropertyModel::staticClassInfo(),
          &TModelProperties::staticClassInfo(), &TElementModel::staticClassInfo(), &TToolModel::staticClassInfo()})
        registry.AddClass(cls);
}

} // namespace lhp
