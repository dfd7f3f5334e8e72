#pragma once
// One input of the Qel compiler fuzz target: the bytes split into lines at LF (a trailing CR dropped), compiled
// with the debug switch off and on. Anything thrown but TCompilerError, an error position outside the text, or an
// object left alive traps. A program that surely ends (no WHILE or REPEAT, constant FOR bounds, no recursion, no
// tool call, a bounded count of steps) runs flat and by the tree walk, each in a world of its own, and traps
// when the two leave different transcripts; any other program is freed unrun.
#include <cstddef>
#include <cstdint>

namespace lhp::fuzzing {

void qelCompileOneInput(const uint8_t* data, std::size_t size);

} // namespace lhp::fuzzing
