// libFuzzer target of the Paradox reader (preset "fuzz"); scripts/fuzz-paradox-reader.sh runs it.
#include "paradox_reader_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::paradox::fuzz::readOneInput(data, size);
    return 0;
}
