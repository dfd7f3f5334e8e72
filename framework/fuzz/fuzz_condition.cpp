// libFuzzer target: the condition language (parser and evaluation) over arbitrary texts.
#include "ConditionFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lhp::fuzzing::conditionOneInput(data, size);
    return 0;
}
