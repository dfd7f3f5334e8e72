// Cost of a volume evaluation: vrattab::TableVolumes("SM", d, h) against the same spruce equations inlined by
// hand with std::pow and no code look-up, over the same 10^6 pseudo-random (d, h) pairs. Target: at most 1.5x.
#include "codelists/vrattab.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Tree {
    double d;
    double h;
};

const std::vector<Tree>& trees()
{
    static const std::vector<Tree> pairs = [] {
        std::mt19937_64 random(20240611);
        std::uniform_real_distribution<double> diameter(4, 80);
        std::uniform_real_distribution<double> height(3, 50);
        std::vector<Tree> out(1'000'000);
        for (auto& t : out) {
            t = {diameter(random), height(random)};
        }
        return out;
    }();
    return pairs;
}

inline void inlinedSpruce(double d, double h, double& V, double& V1, double& G, double& S)
{
    if (!((d >= 6 && h >= 6) || (d >= 10 && h >= 4))) {
        V = V1 = G = S = 0;
        return;
    }
    const double d1 = d + 1;
    V1 = 4.01384e-5 * std::pow(d1, 1.821816) * std::pow(h, 1.132062);
    V = V1 - 0.00928540767 * std::pow(d1, -1.02037409) * std::pow(h, 0.896100664);
    const double x = std::min(h, 45.0);
    G = -3.337858e-6 * x * x * x * x * x + 0.0002611765 * x * x * x * x - 0.007342272 * x * x * x
        + 0.4725315 * x * x + 11.43678 * x - 9.9649;
    if (h > 45) {
        G += 38 * (h - 45);
    }
    S = G * V / V1;
    if (S < 5) {
        S = 0;
    }
    V = std::max(V, 0.0);
}

void BM_TableVolumes(benchmark::State& state)
{
    const auto& pairs = trees();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& t : pairs) {
            double v, v1, g, s;
            lhp::vrattab::TableVolumes("SM", t.d, t.h, v, v1, g, s);
            sum += s + v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}
BENCHMARK(BM_TableVolumes)->Unit(benchmark::kMillisecond);

void BM_HandInlinedSpruce(benchmark::State& state)
{
    const auto& pairs = trees();
    for (auto _ : state) {
        double sum = 0;
        for (const auto& t : pairs) {
            double v, v1, g, s;
            inlinedSpruce(t.d, t.h, v, v1, g, s);
            sum += s + v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}
BENCHMARK(BM_HandInlinedSpruce)->Unit(benchmark::kMillisecond);

} // namespace
