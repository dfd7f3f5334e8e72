#pragma once
// The flat run form of a condition against the tree walk, shared by the condition tests and the condition fuzz
// target: the same text made twice with the fixture's variable scopes, one condition evaluated as usual and one
// by the tree walk alone, on each element in turn (twice over, so the per-class look-ups meet a class again after
// another). Both must give the same answer or the same error; while no error has passed, every operator of both
// trees must also hold the same Output.
#include "ConditionFixture.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::test {

// The name of the arithmetic or list error a condition raised, which the tests compare as text; any other
// exception passes on.
std::string conditionErrorName(std::exception_ptr raised);

// Empty when the two agree (or the text does not parse); otherwise what differed.
std::string flatAgainstTreeWalk(std::string_view text, ConditionFixture& fixture,
                                const std::vector<TElement*>& elements);

} // namespace lhp::test
