#pragma once
// std::from_chars over the same texts: the baseline the framework's own number reading is measured against.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace lhp::bench {

template <class T>
void sumFromChars(benchmark::State& state, const std::vector<std::string>& texts)
{
    using Sum = std::conditional_t<std::is_integral_v<T>, int64_t, double>;
    for (auto _ : state) {
        Sum sum = 0;
        for (const auto& t : texts) {
            T v = 0;
            std::from_chars(t.data(), t.data() + t.size(), v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

} // namespace lhp::bench
