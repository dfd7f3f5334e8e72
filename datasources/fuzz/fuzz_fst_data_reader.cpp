// libFuzzer target: see TextFuzz.h for how the input is taken.
#include "TextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::fuzzing::fstDataReaderOneInput(data, size);
    return 0;
}
