/*
 * Parses condition and expression texts with SplitParser, over the creator's Vars and LocalVars,
 * into operator trees that share a newly made short list. TExpressionCreator hands the bare tree
 * out as its Output, while TCondCreator puts it under a TCondition named "Condition". U_Podmin
 * builds such a condition from a text and tests an element against it.
 */
#include "framework/Conditions.h"

#include "framework/ConditionParser.h"
#include "framework/reflect_builder.h"

namespace lhp {

TOperator* TExpressionCreator::ParseExpression(std::string_view text, TShortList* shortList)
{
    return SplitParser(LocalVars.get(), Vars.get()).Parse(text, shortList).release();
}

TOperator* TExpressionCreator::ParseSharingNewList(TShortList*& list)
{
    list = new TShortList();
    // The operators free the list with the last of them; one that none took yet is freed here.
    const WeakRef<TShortList> made(list);
    const auto freeUntaken = [&made] {
        if (TShortList* left = made.get(); left != nullptr && left->IsOwnerless()) {
            destroy(left);
        }
    };
    TOperator* root = nullptr;
    // On any exception the list is freed only when no operator has taken it, and the exception is
    // passed on unchanged.
    try {
        root = ParseExpression(Command, list);
    } catch (...) {
        freeUntaken();
        throw;
    }
    // A null root frees the list and nulls it, so callers see null and share nothing.
    if (root == nullptr) {
        freeUntaken();
        list = nullptr;
    }
    return root;
}

void TExpressionCreator::Execute()
{
    SetOutput(nullptr);  // cleared, not freed: the tree belongs to whoever took it
    if (Command.empty()) {
        return;
    }
    TShortList* list = nullptr;
    TOperator* root = ParseSharingNewList(list);
    SetOutput(root);
    if (root != nullptr) {
        TNoPtrOperator::ShareShortList(root, list);
    }
}

void TCondCreator::Execute()
{
    auto condition = std::make_unique<TCondition>();
    condition->SetName("Condition");
    if (!Command.empty()) {
        TShortList* list = nullptr;
        condition->SetFirstOperand(ParseSharingNewList(list));
        if (list != nullptr) {
            TNoPtrOperator::ShareShortList(condition.get(), list);
        } else {
            // A condition parsed from a non-empty Command gets a short list even when parsing gave
            // no root.
            condition->SetShortList(new TShortList());
        }
    }
    SetOutput(condition.release());
}

NBX_PROPERTIES(TExpressionCreator, p)
{
    p.field("Command", &TExpressionCreator::Command);
    p.field("Vars", &TExpressionCreator::Vars);
    p.field("LocalVars", &TExpressionCreator::LocalVars);
}

NBX_PROPERTIES(TCondCreator, p) {}

namespace U_Podmin {

std::unique_ptr<TCondition> CreateCondition(std::string_view text)
{
    TCondCreator creator;
    creator.Command = std::string(text);
    creator.Execute();
    // The caller owns the condition; the cast relies on Execute setting a TCondition as Output.
    return std::unique_ptr<TCondition>(static_cast<TCondition*>(creator.GetOutput()));
}

bool ConditionHolds(TElement* element, TCondition* condition)
{
    // A missing condition lets every element pass.
    if (condition == nullptr) {
        return true;
    }
    condition->SetContext(0, element);
    return condition->Evaluate();
}

} // namespace U_Podmin

} // namespace lhp
