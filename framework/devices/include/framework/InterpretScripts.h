#pragma once
// Interpret scripts: which interpret draws which element. A script holds passes; each pass is a tree of entries,
// class entries (the elements of a class and its descendants) holding the more specific entries below them, and
// instance entries (one element). The most specific entry that matches an element supplies its interpret.
// Scripts are built and queried through published properties, so that command scripts, model files and the
// property editor can set them up by name; commands report through Error instead of raising.
#include <cstdint>
#include <string>

#include "framework/Elements.h"

namespace lhp {

class TDevice;
class TInterpret;
class TISInstances;

// The entry of one element.
class TISInstance : public TOwnerEntity {
    NBX_CLASS(TISInstance, TOwnerEntity, "InterpretScripts")
public:
    virtual TInterpret* GetInterpret();
    // Frees the old interpret through the entity (kept when other owners hold it) and appends the new one.
    virtual void SetInterpret(TInterpret* interpret);
    virtual bool Matches(TElement* element);
    virtual bool MatchesClass(const ClassInfo* cls);
    virtual TInterpret* FindInterpret(TElement* element);
    virtual void BeginInterpretation(TDevice* device);
    virtual void EndInterpretation();
    virtual void UpdateName();

    // Published "Element": the element the entry stands for (not owned).
    TElement* GetEntryElement() const { return element_.get(); }
    void SetEntryElement(TElement* element);

    // The interpret that a model file lists among the children once the property has set it is not added again.
    void NextElement(TElement* element) override;

    // Whether the entry is a class entry.
    bool IsClassEntry() const;

protected:
    std::string interpretName();
    ObjectHandle interpretHandle() const { return interpret_.handle(); }

private:
    WeakRef<TInterpret> interpret_;
    WeakRef<TElement> element_;
};

// An ordered list of entries: one pass, or the sub-entries of a class entry.
class TISInstances : public TOwnerEntity {
    NBX_CLASS(TISInstances, TOwnerEntity, "InterpretScripts")
};

// The entry of the elements of one class and its descendants.
class TISClass : public TISInstance {
    NBX_CLASS(TISClass, TISInstance, "InterpretScripts")
public:
    const ClassInfo* GetElementClass() const { return class_; }
    void SetElementClass(const ClassInfo* cls);
    // The name last written, even one the registry does not hold.
    std::string GetElementClassName() const { return className_; }
    void SetElementClassName(const std::string& name);

    bool Matches(TElement* element) override;
    bool MatchesClass(const ClassInfo* cls) override;
    TInterpret* FindInterpret(TElement* element) override;
    void BeginInterpretation(TDevice* device) override;
    void EndInterpretation() override;
    void UpdateName() override;

    // The sub-entries, created on first request.
    virtual TISInstances* GetEntries();
    virtual void AddInstance(TISInstance* instance);
    virtual void AddClass(TISClass* entry);
    void SetNextInstance(TISInstance* instance) { AddInstance(instance); }
    void SetNextClass(TISClass* entry) { AddClass(entry); }

    TISClass* FindClassEntry(const ClassInfo* cls);
    TISInstance* FindInstanceEntry(TElement* element);
    TISInstance* FindByInterpretName(std::string_view name);

    // Whether the entry is exactly a class entry (the script, a descendant, is not).
    static bool IsExactlyClassEntry(const TElement* element);

protected:
    // The sub-entries without creating them (none when there are none yet).
    virtual TISInstances* existingEntries();

private:
    // FindInterpret for an element known to match, of class `cls`.
    TInterpret* interpretFor(TElement* element, const ClassInfo& cls);

    const ClassInfo* class_ = nullptr;
    std::string className_;
};

// The root of a script: its own class is TElement, so its own interpret serves every element that no more
// specific entry serves. Its children are the passes, named "Pass 0", "Pass 1", ...; the current pass is its
// entries.
class TInterpretScript : public TISClass {
    NBX_CLASS(TInterpretScript, TISClass, "InterpretScripts")
public:
    TInterpretScript();

    int32_t Error = 0;
    bool NoRect = false;

    TISInstances* GetEntries() override;
    void UpdateName() override;

    int32_t GetPassesCount() const;
    void SetPassesCount(int32_t n);
    int32_t GetPass();
    void SetPass(int32_t index);
    TISInstances* PassAt(int32_t index) const;

    // The entry the commands work on; the script itself when there is none (or it was freed).
    TISInstance* GetActualItem() const;
    void SetNewElement(TElement* element);
    void SetNewClassName(const std::string& name);
    void SetFindElement(TElement* element);
    void SetFindClassName(const std::string& name);
    void SetFindInterpretName(const std::string& name);
    TElement* GetActualElement();
    void SetActualElement(TElement* element);
    std::string GetActualClassName();
    void SetActualClassName(const std::string& name);
    TInterpret* GetActualInterpret();
    void SetActualInterpret(TInterpret* interpret);
    std::string GetActualInterpretName();
    void SetActualInterpretName(const std::string& name);
    void SetDeleteActualItem(int32_t value);
    bool GetIsError() const { return Error > 0; }

protected:
    TISInstances* existingEntries() override;

private:
    bool isScript(const TISInstance* item) const { return item == this; }
    // The current pass, falling back to pass 0 when the selected one was freed.
    TISInstances* currentPass();
    void setActual(TISInstance* item) { actual_ = item == this ? nullptr : item; }
    WeakRef<TISInstances> current_;
    int32_t pass_ = 0;
    WeakRef<TISInstance> actual_;
};

void registerInterpretScriptClasses(TNebixClasses& registry);

} // namespace lhp
