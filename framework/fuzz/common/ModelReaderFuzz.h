#pragma once
// One input of the model-file reader's fuzz target, shared by the libFuzzer executable and the corpus replay test.
// Only EBadStream and EReadError may come out of the reader; anything else escapes from here.
#include <cstddef>
#include <cstdint>

namespace lhp::fuzzing {

void modelReaderOneInput(const uint8_t* data, std::size_t size);

} // namespace lhp::fuzzing
