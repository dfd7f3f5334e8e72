#pragma once
// The tools that turn a condition text into a tree of operator elements, and the two routines of unit U_Podmin
// through which the forest model, the selectors, scripting and the main window make and test conditions.
#include "framework/Operators.h"

#include <memory>
#include <string>
#include <string_view>

namespace lhp {

// Parses Command into an operator tree, left as Output; the tree belongs to the caller. Vars and LocalVars are the
// variable scopes (value elements found by name, LocalVars first); a name found there becomes a constant that
// shares the variable, any other name a property read.
class TExpressionCreator : public TTool {
    NBX_CLASS(TExpressionCreator, TTool, "Syntax")
public:
    Text Command;
    WeakRef<TEntity> Vars;
    WeakRef<TEntity> LocalVars;

    // The root operator element of the text (the caller owns it); SyntaxExcept when the text does not parse. With
    // a short list, every operator of the tree shares it.
    virtual TOperator* ParseExpression(std::string_view text, TShortList* shortList = nullptr);
    // A non-empty Command: Output is cleared (not freed), then set to the parsed tree, which gets one new short
    // list. An empty Command leaves Output none.
    void Execute() override;

protected:
    // The tree of Command sharing a new short list; the list is freed with the parts made when an error passes.
    TOperator* ParseSharingNewList(TShortList*& list);
};

// Always makes a new TCondition named "Condition" as Output; a non-empty Command becomes its operand.
class TCondCreator : public TExpressionCreator {
    NBX_CLASS(TCondCreator, TExpressionCreator, "Syntax")
public:
    void Execute() override;
};

namespace U_Podmin {
// The condition of the text (an empty text gives one without operand, which never holds); SyntaxExcept (or
// ERangeError for an oversized integer) when the text does not parse.
std::unique_ptr<TCondition> CreateCondition(std::string_view text);
// A nil condition holds; otherwise the element becomes context item 0 and the condition is evaluated.
bool ConditionHolds(TElement* element, TCondition* condition);
} // namespace U_Podmin

} // namespace lhp
