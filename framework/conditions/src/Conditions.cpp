#include "framework/Conditions.h"

#include "framework/ConditionParser.h"
#include "framework/reflect_builder.h"

namespace lhp {

TOperator* TExpressionCreator::ParseExpression(std::string_view text)
{
    return SplitParser(LocalVars.get(), Vars.get()).Parse(text).release();
}

void TExpressionCreator::Execute()
{
    SetOutput(nullptr);  // cleared, not freed: the tree belongs to whoever took it
    if (Command.empty()) {
        return;
    }
    TOperator* root = ParseExpression(Command);
    SetOutput(root);
    if (root != nullptr) {
        root->SetShortList(new TShortList());
    }
}

void TCondCreator::Execute()
{
    auto condition = std::make_unique<TCondition>();
    condition->SetName("Condition");
    if (!Command.empty()) {
        condition->SetFirstOperand(ParseExpression(Command));
        condition->SetShortList(new TShortList());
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
    return std::unique_ptr<TCondition>(static_cast<TCondition*>(creator.GetOutput()));
}

bool ConditionHolds(TElement* element, TCondition* condition)
{
    if (condition == nullptr) {
        return true;
    }
    condition->SetContext(0, element);
    return condition->Evaluate();
}

} // namespace U_Podmin

} // namespace lhp
