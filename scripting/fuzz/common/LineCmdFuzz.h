#pragma once
// One input of the line-command interpreter's fuzz target, shared by the libFuzzer executable and the corpus replay
// test. The bytes are a script: run in loaded-lines mode with ByDDE set, then once more as a single Line, on a fresh
// world whose object model holds S, N, F and B. Execute must not throw, and when the run left the class registry as
// it found it, every object it made must be gone once the interpreter and the world are freed; otherwise it traps.
#include <cstddef>
#include <cstdint>

namespace lhp::fuzzing {

void lineCmdOneInput(const uint8_t* data, std::size_t size);
// The classes a fuzzed script may create: elements, values, entities, the interpreter, the sorted entity and two
// test tools; nothing that writes files. The replay test runs with whatever its binary registered.
void registerLineCmdFuzzClasses();

} // namespace lhp::fuzzing
