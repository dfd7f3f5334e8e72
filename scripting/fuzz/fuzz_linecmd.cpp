// libFuzzer target: the line-command interpreter over arbitrary scripts.
#include "LineCmdFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    lhp::fuzzing::registerLineCmdFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::fuzzing::lineCmdOneInput(data, size);
    return 0;
}
