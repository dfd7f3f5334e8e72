// A forest set of 100,000 test elements named "X <n>" with random Double values and String values holding Czech
// letters, against a plain vector of structs with the same values.
// - Sum: SoucetProperty of the Double property against the struct vector summed through the same text round trip
//   (formatFloat, then parseFloat). Target at most 3x. The plain double accumulate is shown for information.
// - Sort: SetridPodleProperty ascending by the String property against std::stable_sort of the struct vector by the
//   same precomputed key. Target at most 20x. The set's order is checked once, untimed, against a literal
//   implementation of the insertion rule on the same keys.
#include "codelists/mat1.h"
#include "forest_base/LesniMnozina.h"
#include "forest_testsupport/test_elements.h"
#include "platform/cz.h"
#include "platform/numbers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::literals;
using lhp::test::TTestMnozina;
using lhp::test::TTestPrvek;

namespace {

constexpr int kCount = 100'000;

struct Row {
    double value;
    std::string text;
    std::string key;  // the sort key, precomputed
    int index;
};

std::string trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

const std::vector<Row>& rows()
{
    static const std::vector<Row> data = [] {
        std::mt19937_64 random(20261212);
        std::uniform_real_distribution<double> value(0, 1000);
        const std::string letters[] = {"a", "b", "c", std::string("č"_cz), "d", "e", std::string("é"_cz),
                                       std::string("ř"_cz), "s", std::string("š"_cz), "t", std::string("ž"_cz),
                                       "z", std::string("Ř"_cz), "M", " "};
        std::uniform_int_distribution<int> letter(0, 15), length(3, 8);
        std::vector<Row> out(kCount);
        for (int i = 0; i < kCount; ++i) {
            Row& r = out[static_cast<std::size_t>(i)];
            r.value = value(random);
            const int n = length(random);
            for (int k = 0; k < n; ++k) r.text += letters[letter(random)];
            r.key = trimmed(mat1::RemoveDiacritics(r.text));
            r.index = i;
        }
        return out;
    }();
    return data;
}

std::unique_ptr<TTestMnozina> makeSet()
{
    std::unique_ptr<TTestMnozina> set(new TTestMnozina("X"));
    for (const Row& r : rows()) {
        auto* e = new TTestPrvek();
        e->SetName("X " + std::to_string(r.index));
        e->Hodnota = r.value;
        e->Text = r.text;
        set->NextElement(e);
    }
    return set;
}

void BM_SumSet(benchmark::State& state)
{
    auto set = makeSet();
    for (auto _ : state) benchmark::DoNotOptimize(set->SoucetProperty("Hodnota"));
}
BENCHMARK(BM_SumSet)->Unit(benchmark::kMillisecond);

void BM_SumStructsTextRoundTrip(benchmark::State& state)
{
    const auto& data = rows();
    for (auto _ : state) {
        double sum = 0;
        for (const Row& r : data) sum += *num::parseFloat(num::formatFloat(r.value));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SumStructsTextRoundTrip)->Unit(benchmark::kMillisecond);

void BM_SumPlainDoubles(benchmark::State& state)
{
    const auto& data = rows();
    for (auto _ : state) {
        double sum = 0;
        for (const Row& r : data) sum += r.value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SumPlainDoubles)->Unit(benchmark::kMillisecond);

// The insertion rule of the sort, literally, over indexes into rows(): the halving that never compares position 0,
// then the raw-text comparison with the first value at position 0.
std::vector<int> literalOrder()
{
    const auto& data = rows();
    std::vector<int> order;
    for (int i = kCount - 1; i >= 0; --i) {
        const Row& r = data[static_cast<std::size_t>(i)];
        const int count = static_cast<int>(order.size());
        int p = -1;
        if (count > 0) {
            int n = count, at = 0;
            while (n > 1) {
                const int a = (n + 1) / 2;
                if (at + a > count - 1) at = count - a - 1;
                const int b = at + a;
                if (data[static_cast<std::size_t>(order[static_cast<std::size_t>(b)])].key <= r.key) at = b;
                n = a;
            }
            p = at;
        }
        int insertAt;
        if (p != 0) insertAt = p + 1;
        else insertAt = r.text < data[static_cast<std::size_t>(order[0])].text ? 0 : 1;
        order.insert(order.begin() + insertAt, i);
    }
    return order;
}

void BM_SortSet(benchmark::State& state)
{
    static bool checked = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto set = makeSet();
        state.ResumeTiming();
        set->SetridPodleProperty("Text", true);
        state.PauseTiming();
        if (!checked) {
            checked = true;
            const auto expected = literalOrder();
            const auto prvky = set->Prvky();
            bool same = prvky.size() == expected.size();
            for (std::size_t i = 0; same && i < prvky.size(); ++i)
                same = prvky[i]->GetName() == "X " + std::to_string(expected[i]);
            if (!same) {
                state.SkipWithError("the sorted order differs from the literal insertion rule");
                std::fprintf(stderr, "sorted order differs from the literal insertion rule\n");
            }
        }
        set.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortSet)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StableSortStructs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Row> copy = rows();
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StableSortStructs)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
