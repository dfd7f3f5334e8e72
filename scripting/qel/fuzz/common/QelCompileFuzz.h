#pragma once
// One input of the Qel compiler fuzz target: the bytes split into lines at LF (a trailing CR dropped), compiled
// with the debug switch off and on. Anything thrown but TCompilerError, an error position outside the text, or an
// object left alive traps. What compiles is freed, never run (a program may loop forever).
#include <cstddef>
#include <cstdint>

namespace lhp::fuzzing {

void qelCompileOneInput(const uint8_t* data, std::size_t size);

} // namespace lhp::fuzzing
