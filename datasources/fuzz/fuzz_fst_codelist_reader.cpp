// libFuzzer target: see TextFuzz.h for how the input is taken.
#include "TextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::fuzzing::fstCodelistReaderOneInput(data, size);
    return 0;
}
