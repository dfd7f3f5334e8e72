#pragma once
// A synthetic forest management unit built in memory, of the shape the large generated data set has: compartments,
// sub-compartments, stands, stand groups, storeys, species rows and damage rows spread over their parents as the
// generator spreads them, afforestation rows from the storeys' afforestation proposals, one plot of each kind per
// stand, a mark list on every element and a code-list container whose owner list holds every stand's owner. Unlike
// a loaded unit it holds all its compartments at once. Keys and values are drawn from the seed: the same seed gives
// the same unit. For benchmarks.
#include <cstdint>
#include <memory>
#include <vector>

#include "dataset_generator.h"
#include "forest/LesniPrvky.h"

namespace lhp::test {

struct SyntheticUnitDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

struct SyntheticUnit {
    std::unique_ptr<TLHCMoje, SyntheticUnitDeleter> unit;
    std::vector<TEtaz*> etaze;  // every storey, in tree order
};

// A tenth of the large data set: 30 compartments, 120 sub-compartments, 450 stands, 1,500 groups, 2,500 storeys,
// 8,000 species rows, 10,000 proposals and 1,000 damage rows.
tools::LargeUnitCounts tenthOfLargeUnit();

SyntheticUnit makeSyntheticUnit(const tools::LargeUnitCounts& counts = tenthOfLargeUnit(), uint64_t seed = 1);

} // namespace lhp::test
