#include "ConditionFuzz.h"

#include "framework/ConditionParser.h"
#include "framework/Conditions.h"

#include "ConditionCompare.h"
#include "ConditionFixture.h"
#include "ConditionPrinter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lhp::fuzzing {

namespace {

void checkPosition(const SyntaxExcept& e, std::size_t length)
{
    if (e.Position < 1 || static_cast<std::size_t>(e.Position) > length + 1) {
        __builtin_trap();
    }
}

template <class F> void evaluating(F run)
{
    try {
        run();
    } catch (const EIntOverflow&) {
    } catch (const ERangeError&) {
    } catch (const EZeroDivide&) {
    } catch (const EOverflow&) {
    } catch (const EInvalidOp&) {
    } catch (const EListError&) {
    }
}

std::string parseOutcome(std::string_view text, bool reuseLeftMatches, test::ConditionFixture& f)
{
    try {
        return test::printTree(SplitParser(f.localVars, f.vars, reuseLeftMatches).Parse(text).get());
    } catch (const SyntaxExcept& e) {
        checkPosition(e, text.size());
        return "syntax " + e.message() + " at " + std::to_string(e.Position);
    } catch (const ERangeError&) {
        return "range";
    }
}

} // namespace

void conditionOneInput(const uint8_t* data, std::size_t size)
{
    static auto* fixture = new test::ConditionFixture();  // one for the whole run
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    try {
        std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(text);
        for (TElement* element : {static_cast<TElement*>(fixture->tested), static_cast<TElement*>(fixture->list),
                                  static_cast<TElement*>(fixture->bag)}) {
            evaluating([&] { U_Podmin::ConditionHolds(element, condition.get()); });
        }
    } catch (const SyntaxExcept& e) {
        checkPosition(e, size);
    } catch (const ERangeError&) {
    }

    TExpressionCreator creator;
    creator.Vars = fixture->vars;
    creator.LocalVars = fixture->localVars;
    creator.Command = std::string(text);
    try {
        creator.Execute();
    } catch (const SyntaxExcept& e) {
        checkPosition(e, size);
    } catch (const ERangeError&) {
    }
    std::unique_ptr<TOperator> tree(static_cast<TOperator*>(creator.GetOutput()));
    if (tree != nullptr) {
        tree->SetContext(0, fixture->tested);
        evaluating([&] {
            tree->Execute();
            if (TTypeElement* value = tree->Result()) {
                (void)value->GetAsString();
            }
            tree->ReleaseResult();
        });
    }

    if (parseOutcome(text, true, *fixture) != parseOutcome(text, false, *fixture)) {
        __builtin_trap();
    }

    static auto* other = [] {
        auto* element = new TCondFixture();
        element->IntProp = -7;
        element->StringProp = "";
        element->BoolProp = false;
        element->Child = nullptr;
        return element;
    }();
    if (!test::flatAgainstTreeWalk(text, *fixture,
                                   {fixture->tested, fixture->list, other, fixture->bag, nullptr, fixture->tested})
             .empty()) {
        __builtin_trap();
    }
}

} // namespace lhp::fuzzing
