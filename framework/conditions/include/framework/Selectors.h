#pragma once
// Ready-made tools over element trees: the selectors collect the elements of a tree that satisfy a condition text,
// the grouper sorts one element at a time into a tree of groups keyed by property values of the element.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Conditions.h"
#include "framework/Tools.h"
#include "framework/TypeElements.h"

namespace lhp {

// Visits every element before its own elements and tests it with the parsed Condition. The result entity (Output,
// "Selected elements" when the selector makes it) belongs to the caller and is not cleared between runs.
class TSelector : public TRecursor {
    NBX_CLASS(TSelector, TRecursor, "Selector")
public:
    Text Condition;

    bool VisitBefore(TElement*) override { return true; }
    bool VisitAfter(TElement*) override { return false; }
    // A blank Condition raises SyntaxExcept "Ocekavam indentifikator" at 1; errors of the text are the parser's.
    void Prepare() override;

    TCondition* ParsedCondition() const { return condition_.get(); }

protected:
    bool Test(TElement* element);
    void Collect(TElement* element);
    // An entity with elements to walk; walking an empty one would only make its list.
    static bool HasElements(TElement* element);
    bool found_ = false;

private:
    TCondCreator* Creator();
    WeakRef<TCondCreator> creator_;
    WeakRef<TCondition> condition_;
    // The parsed condition of the present run, looked up once in Prepare: it lives among the selector's own
    // parameters, which nothing in a walk frees.
    TCondition* runCondition_ = nullptr;
};

class TAllSelector : public TSelector {
    NBX_CLASS(TAllSelector, TSelector, "Selector")
public:
    bool GoInside(TElement* element) override;
    void Visit(TElement* element) override;
};

class TFirstSelector : public TSelector {
    NBX_CLASS(TFirstSelector, TSelector, "Selector")
public:
    bool GoInside(TElement* element) override;
    void Visit(TElement* element) override;
    void Recurse(TElement* element) override;  // the found flag is cleared after an entity's elements
};

class TAbsFirstSelector : public TSelector {
    NBX_CLASS(TAbsFirstSelector, TSelector, "Selector")
public:
    bool GoInside(TElement* element) override;
    void Visit(TElement* element) override;
};

class TLevelSelector : public TSelector {
    NBX_CLASS(TLevelSelector, TSelector, "Selector")
public:
    int32_t Maxlevel = 0;
    bool OnlyLevel = false;
    bool GoInside(TElement* element) override;
    void Visit(TElement* element) override;
};

// A grouping criterion that names the class of its groups and, optionally, a socket element inside each group.
class TPropsAndClass : public TPropertyList {
    NBX_CLASS(TPropsAndClass, TPropertyList, "Selector")
public:
    Text OwnerClassName;
    Text SocketName;
    Text SocketClassName;
};

// Sorts its Input into the group tree under Output: one level per property list of the Criterion, each group named
// by the list's catenation of the element's values.
class TGroupper : public TTool {
    NBX_CLASS(TGroupper, TTool, "Selector")
public:
    ~TGroupper() override;

    bool DoItEmpty = false;

    TEntity* GetCriterion() const { return criterion_.get(); }
    // Frees the criterion held before and appends the new one to the grouper's elements; the one held already
    // stays as it is.
    void SetCriterion(TEntity* criterion);
    std::string GetOwnerClass() const;
    void SetOwnerClass(const std::string& className);  // none when not registered
    void SetNextAssigment(const std::string& text);    // "group property=element property"
    TStringListElement* Assignments() const { return assignments_.get(); }

    void Execute() override;
    // The group for the list under the parent, made when missing.
    virtual TElement* GroupFor(TPropertyList* list, TEntity* parent, TElement* element);

private:
    WeakRef<TEntity> criterion_;
    const ClassInfo* ownerClass_ = nullptr;
    std::unique_ptr<TStringListElement> assignments_;
};

class TNebixClasses;
void registerSelectorClasses(TNebixClasses& registry);

} // namespace lhp
