#pragma once
// Models: elements that describe other elements, so that tools, explorers and editors are configured from data.
// Element and tool models say how to build and configure an element or a tool (class by name, property values,
// links, sub-elements and sub-tools); inheritance models arrange class descriptions in a tree that follows the class
// hierarchy; the system register keeps the class models, image files and cursor files of the world.
#include <cstdint>
#include <string>

#include "framework/Elements.h"

namespace lhp {

class TStringListElement;
class TModelProperties;
class TModelLink;

// One published property of a modelled element; its Name is the property's name.
class TPropertyModel : public TOwnerEntity {
    NBX_CLASS(TPropertyModel, TOwnerEntity, "Models")
public:
    bool LinkOnly = false;  // the Value is not applied
    Text Alias;
    Text Value;

    TOwnerEntity* Links();  // "LINKS", created on first use
    bool NoLinks() const;   // never creates it
    void SetNewSourceLink(TElement* element);
    void SetNewDestinationLink(TElement* element);

    // The element this model describes: for a property model the nearest element model up the owners.
    virtual TElement* ModelledElement();
};

// An element: its class, its property models, element models of sub-elements and image names.
class TElementModel : public TPropertyModel {
    NBX_CLASS(TElementModel, TPropertyModel, "Models")
public:
    int32_t ImageIndex = 0;
    Text ElementClassName;
    Text Comment;
    Text AttachToPropertyName;  // the technology's property that receives the built element

    TModelProperties* ModelProperties();  // "PROPERTIES"
    TOwnerEntity* ModelElements();        // "ELEMENTS"
    TStringListElement* Images();         // "IMAGES"
    bool NoModelProperties() const;
    bool NoModelElements() const;
    bool NoImages() const;
    void SetNewPropertyName(const std::string& name);
    TPropertyModel* LastPropertyModel() const;
    void SetNewElementName(const std::string& name);
    void SetNewImage(const std::string& text);

    // Among the model's owners, the first whose Name equals the model's (fold table) and whose class name equals
    // ElementClassName (a-z folded).
    TElement* ModelledElement() override;
};

// A tool: an element model with sub-tools.
class TToolModel : public TElementModel {
    NBX_CLASS(TToolModel, TElementModel, "Models")
public:
    bool DynamicTool = false;
    Text ShortCut;

    TOwnerEntity* ModelTools();  // "TOOLS"
    bool NoModelTools() const;
    void SetNewToolName(const std::string& name);
    TToolModel* LastTool() const;
};

// The "PROPERTIES" container. Property access by name reaches its property models: setting a name sets that
// model's Value, reading answers its handle as decimal text; both append a property model that is missing.
class TModelProperties : public TOwnerEntity {
    NBX_CLASS(TModelProperties, TOwnerEntity, "Models")
public:
    TPropertyModel* FindOrAddModel(std::string_view name);
    std::string GetPropertyValue(std::string_view name) override;
    void SetPropertyValue(std::string_view name, std::string_view value) override;
};

// A link held in a property model's "LINKS"; its one element is the link's other end.
class TModelLink : public TOwnerEntity {
    NBX_CLASS(TModelLink, TOwnerEntity, "Models")
public:
    virtual TElement* Destination();
    virtual TElement* Source();
    TElement* Target() const;
    // Releases the element held (FreeAll) and holds the new one; the element held already: nothing.
    void SetTarget(TElement* element);
    // Copies the source's property value (or the source element's handle) to the destination property, or
    // appends the source element to the destination entity.
    void Apply();

protected:
    TPropertyModel* HoldingPropertyModel();
};

class TSourceModelLink : public TModelLink {
    NBX_CLASS(TSourceModelLink, TModelLink, "Models")
public:
    TElement* Source() override { return Target(); }
    TElement* Destination() override;
};

class TDestinationModelLink : public TModelLink {
    NBX_CLASS(TDestinationModelLink, TModelLink, "Models")
public:
    TElement* Destination() override { return Target(); }
    TElement* Source() override;
};

// ---------------------------------------------------------------------------------------------------------------
// Inheritance models

class TModelItems;

class TInheritanceModel : public TOwnerEntity {
    NBX_CLASS(TInheritanceModel, TOwnerEntity, "Models")
public:
    const ClassInfo* ElementClass() const { return elementClass_; }

    virtual TModelItems* GetItems();  // created on first use
    virtual bool GetNoItems() const;
    // Puts the model into the tree below this one: items of the model's class or a descendant move below it;
    // an item whose class the model's class descends from takes it in; otherwise it becomes an item here.
    virtual void SetNextItem(TInheritanceModel* model);
    virtual void SetElementClass(const ClassInfo* cls);
    std::string GetElementClassName() const;
    virtual void SetElementClassName(const std::string& name);
    virtual TInheritanceModel* FindModelFor(const ClassInfo* cls);
    virtual TInheritanceModel* FindModelForName(std::string_view name);
    virtual bool Covers(const ClassInfo* cls) const;

private:
    const ClassInfo* elementClass_ = nullptr;
};

// The item container of an inheritance model; its Name is always "ITEMS".
class TModelItems : public TEnvelopeEntity {
    NBX_CLASS(TModelItems, TEnvelopeEntity, "Models")
public:
    std::string GetName() const override { return "ITEMS"; }
};

// The root of a model tree, with an editing cursor. Error: 0 none, 1 registered but no model covers it, 2 not
// registered, 3 no actual item.
class TInheritanceModelEntity : public TInheritanceModel {
    NBX_CLASS(TInheritanceModelEntity, TInheritanceModel, "Models")
public:
    TInheritanceModelEntity();

    int32_t Error = 0;

    TInheritanceModel* ActualItem() const;
    virtual std::string GetActualClassName();
    virtual bool IsError() const { return Error > 0; }
    virtual void SetNewClassName(const std::string& name);
    virtual void SetActualClassName(const std::string& name);
    virtual void SetFindClassName(const std::string& name);
    virtual void SetDeleteActualItem(bool);
    virtual const ClassInfo* DefaultItemClass() const;
    std::string GetItemClassName() const;
    void SetItemClassName(const std::string& name);

protected:
    void initItemClass() { itemClass_ = DefaultItemClass(); }

private:
    WeakRef<TInheritanceModel> actual_;
    const ClassInfo* itemClass_ = nullptr;
};

// ---------------------------------------------------------------------------------------------------------------
// System register

// The description of a class for the explorer and editors.
class TRegisterClassModel : public TInheritanceModel {
    NBX_CLASS(TRegisterClassModel, TInheritanceModel, "Models")
public:
    Text Alias;
    int32_t ImageIndex = 0;
    int32_t ImageSelectedIndex = 0;
    Text Editor;
    Text Interpret;
    Text SubClass;
    TOwnerEntity* PropertyModels();  // "PROPERTY MODELS"
    TOwnerEntity* Shell();           // "SHELL"
};

class TRegisterPropertyModel : public TOwnerEntity {
    NBX_CLASS(TRegisterPropertyModel, TOwnerEntity, "Models")
public:
    Text Alias;
    int32_t ImageIndex = 0;
    Text Editor;
};

class TRegisterClassModels : public TInheritanceModelEntity {
    NBX_CLASS(TRegisterClassModels, TInheritanceModelEntity, "Models")
public:
    TRegisterClassModels() { initItemClass(); }
    const ClassInfo* DefaultItemClass() const override;
    TRegisterClassModel* ActualClassModel() const;
};

class TSystemRegister : public TOwnerEntity {
    NBX_CLASS(TSystemRegister, TOwnerEntity, "Models")
public:
    TStringListElement* Images();          // "IMAGES"
    TStringListElement* Cursors();         // "CURSORS"
    TRegisterClassModels* ClassModels();   // "CLASS MODELS"
};

void registerModelClasses(TNebixClasses& registry);

} // namespace lhp
