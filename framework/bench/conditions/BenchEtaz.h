#pragma once
// The element classes and the condition of the condition benchmark, shared with the selector benchmark.
#include <cstddef>
#include <cstdint>

#include "framework/Elements.h"

namespace lhp {

// About 200 published properties; the three that the condition reads come last, so a linear search would show.
class TBenchEtaz : public TOwnerEntity {
    NBX_CLASS(TBenchEtaz, TOwnerEntity, "ConditionBench")
public:
    static constexpr std::size_t FillerCount = 180;
    int32_t Fillers[FillerCount] = {};
    int32_t VEK = 0;
    Text DR;
    double ZAKM = 0;
};

// The second class of the data: the same properties under another class name.
class TBenchOther : public TBenchEtaz {
    NBX_CLASS(TBenchOther, TBenchEtaz, "ConditionBench")
};

// What both benchmarks evaluate: a class test and three property comparisons, the last properties of the table.
constexpr const char* kBenchCondition = "CLASS(TBenchEtaz) AND VEK > 60 AND DR CONTAINSTEXT 'SM' AND ZAKM >= 5.5";

} // namespace lhp
