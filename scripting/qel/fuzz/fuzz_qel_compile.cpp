// libFuzzer target: the Qel compiler over arbitrary texts.
#include "QelCompileFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::fuzzing::qelCompileOneInput(data, size);
    return 0;
}
