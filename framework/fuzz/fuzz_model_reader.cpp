// libFuzzer target: the model-file reader over arbitrary bytes (both formats).
#include "ModelReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::fuzzing::modelReaderOneInput(data, size);
    return 0;
}
