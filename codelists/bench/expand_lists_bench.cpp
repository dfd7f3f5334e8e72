// Splitting the soil-improving rows of a management-set table: every row lists two species and two forest types,
// so n rows become 4n. The time per row should stay flat as n grows (fitted to O(N); the minimum time keeps
// the first growth of the heap out of the largest size).
#include "codelists_model/CodeListSets.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace lhp;
using namespace lhp::codelists;

void BM_ExpandLists(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto set = std::make_unique<TMZDHospSoubMN>();
        for (int i = 0; i < rows; ++i) {
            auto* row = new TMZDHospSoub;
            row->SetName(std::to_string(i));
            row->CISLO_HS = i;
            row->DR_ZKR = "BK$DB";
            row->LT_SLT = "3B$4B";
            set->NextElement(row);
        }
        state.ResumeTiming();
        set->ExpandLists();
        state.PauseTiming();
        benchmark::DoNotOptimize(set->Count());
        set.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}
BENCHMARK(BM_ExpandLists)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace
