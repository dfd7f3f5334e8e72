#pragma once
// One input of each text-source fuzz target, shared by the libFuzzer executables and the corpus replay test. Only
// the readers' own errors (EFrameworkError) may come out of the readers; anything else escapes from here. Every
// input is served from memory: no file is read or written.
#include <cstddef>
#include <cstdint>

namespace lhp::fuzzing {

// The first byte's value times 801 bytes (at most the input) are the description file, the rest the text records;
// every compartment of the file is walked.
void lhp160ReaderOneInput(const uint8_t* data, std::size_t size);
// The input as PP.FST: the index pass, then each listed compartment loaded with the importer's two passes.
void fstDataReaderOneInput(const uint8_t* data, std::size_t size);
// The input as a code-list file read into a code-list set.
void fstCodelistReaderOneInput(const uint8_t* data, std::size_t size);

} // namespace lhp::fuzzing
