// ValInt and StrToFloatAny over 1,000,000 mixed texts, against std::from_chars on the same texts.
#include "framework/U_string.h"

#include "platform/numbers.h"

#include "from_chars_baseline.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kTexts = 1000000;

const std::vector<std::string>& integerTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int64_t> value(-2000000000, 2000000000);
        std::uniform_int_distribution<int> kind(0, 9);
        std::vector<std::string> out;
        out.reserve(kTexts);
        for (size_t i = 0; i < kTexts; ++i) {
            const int64_t v = value(rng);
            switch (kind(rng)) {
            case 0: out.push_back(std::to_string(v % 100)); break;       // short
            case 1: out.push_back(std::to_string(v) + "a"); break;       // trailing letter
            case 2: out.push_back("abc"); break;                        // no digits
            default: out.push_back(std::to_string(v)); break;
            }
        }
        return out;
    }();
    return texts;
}

const std::vector<std::string>& floatTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 rng(54321);
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        std::uniform_int_distribution<int> kind(0, 9);
        std::vector<std::string> out;
        out.reserve(kTexts);
        for (size_t i = 0; i < kTexts; ++i) {
            const double v = value(rng);
            switch (kind(rng)) {
            case 0: out.push_back(std::to_string(static_cast<int>(v))); break;                  // integer
            case 1: out.push_back(lhp::num::formatFloat(v, '.')); break;                        // other separator
            case 2: out.push_back(lhp::num::formatFloat(v * 1e-12, ',')); break;                // exponent
            case 3: out.push_back("x" + lhp::num::formatFloat(v, ',')); break;                  // not a number
            default: out.push_back(lhp::num::formatFixed(v, 0, static_cast<int>(i % 7), ',')); break;
            }
        }
        return out;
    }();
    return texts;
}

void setCounters(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTexts));
}

void BM_ValInt(benchmark::State& state)
{
    const auto& texts = integerTexts();
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& t : texts) {
            sum += lhp::U_string::ValInt(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    setCounters(state);
}

void BM_FromCharsInt32(benchmark::State& state)
{
    lhp::bench::sumFromChars<int32_t>(state, integerTexts());
}

void BM_StrToFloatAny(benchmark::State& state)
{
    const auto& texts = floatTexts();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& t : texts) {
            sum += lhp::U_string::StrToFloatAny(t);
        }
        benchmark::DoNotOptimize(sum);
    }
    setCounters(state);
}

void BM_FromCharsDouble(benchmark::State& state)
{
    lhp::bench::sumFromChars<double>(state, floatTexts());
}

} // namespace

BENCHMARK(BM_ValInt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsInt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrToFloatAny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsDouble)->Unit(benchmark::kMillisecond);
