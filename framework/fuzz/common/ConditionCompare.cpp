#include "ConditionCompare.h"

#include "framework/Conditions.h"

#include <memory>
#include <utility>

namespace lhp::test {

namespace {

std::unique_ptr<TCondition> comparedCondition(std::string_view text, ConditionFixture& fixture)
{
    TCondCreator creator;
    creator.Vars = fixture.vars;
    creator.LocalVars = fixture.localVars;
    creator.Command = std::string(text);
    creator.Execute();
    return std::unique_ptr<TCondition>(static_cast<TCondition*>(creator.GetOutput()));
}

} // namespace

std::string conditionErrorName(std::exception_ptr raised)
{
    try {
        std::rethrow_exception(raised);
    } catch (const EIntOverflow&) {
        return "EIntOverflow";
    } catch (const ERangeError&) {
        return "ERangeError";
    } catch (const EZeroDivide&) {
        return "EZeroDivide";
    } catch (const EOverflow&) {
        return "EOverflow";
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    } catch (const EListError&) {
        return "EListError";
    }
}

namespace {

// The answer or the error of one evaluation; context false leaves the element under test as it is.
std::string comparedAnswer(TCondition& condition, TElement* element, bool context, bool& raised)
{
    raised = true;
    try {
        const bool holds = context ? U_Podmin::ConditionHolds(element, &condition) : condition.Evaluate();
        raised = false;
        return holds ? "true" : "false";
    } catch (...) {
        return conditionErrorName(std::current_exception());
    }
}

// The Output of every operator, operands before their operator's later ones, without recursion.
std::string comparedOutputs(TOperator* root)
{
    std::string text;
    std::vector<TOperator*> open {root};
    while (!open.empty()) {
        TOperator* op = open.back();
        open.pop_back();
        const auto* value = static_cast<const TTypeElement*>(op->GetOutput());
        if (value == nullptr) {
            text += " -";
        } else {
            text += " " + std::to_string(static_cast<int>(value->Typ())) + ":" + value->GetAsString();
        }
        if (TOperator* second = op->SecondOperand()) open.push_back(second);
        if (TOperator* first = op->FirstOperand()) open.push_back(first);
    }
    return text;
}

} // namespace

std::string flatAgainstTreeWalk(std::string_view text, ConditionFixture& fixture,
                                const std::vector<TElement*>& elements)
{
    std::unique_ptr<TCondition> flat;
    std::unique_ptr<TCondition> walk;
    try {
        flat = comparedCondition(text, fixture);
        walk = comparedCondition(text, fixture);
    } catch (const SyntaxExcept&) {
        return {};
    } catch (const ERangeError&) {
        return {};
    }
    walk->SetTreeWalk(true);
    bool anyRaised = false;
    const auto step = [&](TElement* element, bool context, const std::string& what) -> std::string {
        bool raisedFlat = false;
        bool raisedWalk = false;
        const std::string a = comparedAnswer(*flat, element, context, raisedFlat);
        const std::string b = comparedAnswer(*walk, element, context, raisedWalk);
        anyRaised = anyRaised || raisedFlat || raisedWalk;
        if (a != b) {
            return what + ": flat " + a + ", tree walk " + b;
        }
        if (!anyRaised) {
            const std::string outputsFlat = comparedOutputs(flat.get());
            const std::string outputsWalk = comparedOutputs(walk.get());
            if (outputsFlat != outputsWalk) {
                return what + ": Outputs flat" + outputsFlat + ", tree walk" + outputsWalk;
            }
        }
        return {};
    };
    std::string differs = step(nullptr, false, "before any element");
    for (int round = 0; round < 2 && differs.empty(); ++round) {
        for (TElement* element : elements) {
            differs = step(element, true, element != nullptr ? std::string(element->ClassName()) : std::string("no element"));
            if (!differs.empty()) break;
        }
    }
    return differs;
}

} // namespace lhp::test
