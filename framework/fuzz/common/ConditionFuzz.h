#pragma once
// One input of the condition language's fuzz target, shared by the libFuzzer executable and the corpus replay test.
// The bytes are a condition text. Only the documented errors may come out of parsing (SyntaxExcept, ERangeError)
// and of evaluation (EIntOverflow, ERangeError, EZeroDivide, EOverflow, EInvalidOp, EListError); anything else
// escapes from here. A SyntaxExcept outside 1..length + 1, or a parser that builds a different tree when it reuses
// the matches of a split for the left operand than when it scans every sub-text afresh, traps; so does a condition
// whose flat run form answers, raises or leaves Outputs otherwise than the tree walk.
#include <cstddef>
#include <cstdint>

namespace lhp::fuzzing {

void conditionOneInput(const uint8_t* data, std::size_t size);

} // namespace lhp::fuzzing
