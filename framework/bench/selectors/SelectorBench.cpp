// Two walks against their flat peers: (a) the all-selector over a tree of 100,000 rows (1,000 entities of 100)
// against a loop that calls ConditionHolds on the same elements and keeps the matches in a vector; (b) the page
// projection's ModelToDevice on 10^6 points against the formula written inline with the same range checks. The
// match counts (and the converted sums) must agree before anything is timed. The binary prints both ratios of CPU
// time and the core count, and exits with 1 when a ratio exceeds 1.5.
#include "../conditions/BenchEtaz.h"
#include "framework/Conditions.h"
#include "framework/Projections.h"
#include "framework/Selectors.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace lhp {
namespace {

// Two fixtures are built once, on first use, behind function-local statics, so the agreement check
// in main and every benchmark read the same data. Tree owns the root entity and keeps a flat list
// of every element it attached; Points holds a configured projection and its inputs. Each fixture
// offers a framework path and a hand-written path over identical inputs, and both return a number
// that main compares. A ConsoleReporter subclass records adjusted CPU time per benchmark name so
// main can divide the pairs after the runs.
constexpr int kEntities = 1000;
constexpr int kRowsPerEntity = 100;
constexpr int kPoints = 1000000;

struct Tree {
    std::unique_ptr<TOwnerEntity> root{new TOwnerEntity()};
    std::vector<TElement*> preOrder;  // what the selector visits, in its order
    std::unique_ptr<TCondition> condition = U_Podmin::CreateCondition(kBenchCondition);

    Tree()
    {
        // The fixed seed gives the same tree, and so the same match count, on every run.
        std::mt19937 random(20240611);
        const char* species[] = {"SM", "BO", "MD", "JD", "DB", "BK", "sm", "xSMy", "BR", "JS"};
        preOrder.push_back(root.get());
        for (int e = 0; e < kEntities; ++e) {
            auto* entity = new TOwnerEntity();
            root->NextElement(entity);
            preOrder.push_back(entity);
            for (int i = 0; i < kRowsPerEntity; ++i) {
                // The row at i = 3, 13, 23 and so on is a TBenchOther, so 10 of each entity's 100
                // rows, 10,000 in all, take the other type through the same TBenchEtaz pointer.
                TBenchEtaz* row = i % 10 == 3 ? new TBenchOther() : new TBenchEtaz();
                // VEK falls in 0..149 and ZAKM in 0.00..9.99 in steps of 0.01.
                row->VEK = static_cast<int32_t>(random() % 150);
                row->DR = species[random() % 10];
                row->ZAKM = static_cast<double>(random() % 1000) / 100.0;
                entity->NextElement(row);
                preOrder.push_back(row);
            }
        }
    }

    // Clearing the caller's vector keeps repeated calls from growing it; with the reserve in
    // BM_FlatLoop no timed call reallocates.
    int loop(std::vector<TElement*>& matches) const
    {
        matches.clear();
        for (TElement* e : preOrder)
            if (U_Podmin::ConditionHolds(e, condition.get())) matches.push_back(e);
        return static_cast<int>(matches.size());
    }

    // Every caller empties output with ClearList before the next call, both in BM_AllSelector and
    // in main.
    int select(TAllSelector& selector, TOwnerEntity& output) const
    {
        selector.SetInput(root.get());
        selector.SetOutput(&output);
        selector.Execute();
        return output.Count();
    }
};

Tree& tree()
{
    static Tree t;
    return t;
}

struct Points {
    T_Page page;
    TPageProjection projection;
    std::vector<TRealPoint> points;
    Points()
    {
        page.PageRect = {0, 0, 800, 600};
        page.SetResolution(4000, 4000);
        projection.SetView({1000, 2000}, &page, 5000);
        std::mt19937 random(7);
        // Both coordinates are drawn uniformly from -10,000 to 10,000.
        std::uniform_real_distribution<double> spread(-1e4, 1e4);
        for (int i = 0; i < kPoints; ++i) points.push_back({spread(random), spread(random)});
    }

    // The conversion written out: the same factor test, rounding and range checks.
    static bool fits(double r) { return r >= -2147483648.0 && r <= 2147483647.0; }
    int64_t inlineSum() const
    {
        const double xf = projection.XFactor, yf = projection.YFactor;
        const double xo = projection.XOffset, yo = projection.YOffset;
        int64_t sum = 0;
        for (const TRealPoint& p : points) {
            int32_t x = 0, y = 0;
            // A zero factor leaves the point at 0,0; y is computed only when x fits, so an x
            // outside the int32 range zeroes the whole point.
            if (xf != 0 && yf != 0) {
                const double rx = std::nearbyint((p.X - xo) / xf);
                if (fits(rx)) {
                    x = static_cast<int32_t>(rx);
                    const double ry = std::nearbyint((yo - p.Y) / yf);
                    if (fits(ry)) y = static_cast<int32_t>(ry);
                }
            }
            sum += x + y;
        }
        return sum;
    }
    int64_t projectionSum() const
    {
        int64_t sum = 0;
        for (const TRealPoint& p : points) {
            // This sum must equal inlineSum exactly, or main stops before any timing.
            const TPoint d = projection.ModelToDevice(p.X, p.Y);
            sum += d.X + d.Y;
        }
        return sum;
    }
};

Points& points()
{
    static Points p;
    return p;
}

void BM_AllSelector(benchmark::State& state)
{
    TAllSelector selector;
    selector.Condition = kBenchCondition;
    TOwnerEntity output;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree().select(selector, output));
        // Clearing the output is kept out of the timed region, and each iteration starts from an
        // empty output.
        state.PauseTiming();
        output.ClearList();
        state.ResumeTiming();
    }
}

void BM_FlatLoop(benchmark::State& state)
{
    std::vector<TElement*> matches;
    matches.reserve(tree().preOrder.size());
    // DoNotOptimize on the returned count stops the compiler from dropping the loop.
    for (auto _ : state) benchmark::DoNotOptimize(tree().loop(matches));
}

void BM_ModelToDevice(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(points().projectionSum());
}

void BM_InlineFormula(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(points().inlineSum());
}

BENCHMARK(BM_AllSelector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelToDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineFormula)->Unit(benchmark::kMillisecond);

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Runs are keyed by name, so if one name reports several runs, the last one written is the
        // time main sees.
        for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
        // Forwarding keeps the normal console table.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    std::vector<TElement*> matches;
    TAllSelector selector;
    selector.Condition = kBenchCondition;
    TOwnerEntity output;
    // The check runs before benchmark::Initialize, so a disagreement exits without parsing flags
    // or timing anything.
    const int selected = tree().select(selector, output);
    output.ClearList();
    const int looped = tree().loop(matches);
    std::printf("matching elements: selector %d, loop %d of %zu\n", selected, looped, tree().preOrder.size());
    const int64_t projected = points().projectionSum();
    const int64_t written = points().inlineSum();
    std::printf("pixel sums: projection %lld, inline %lld\n", static_cast<long long>(projected),
                static_cast<long long>(written));
    // One mismatch in either pair returns 1 before timing.
    if (selected != looped || projected != written) {
        std::printf("the peers disagree\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto& s = collector.seconds;
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    bool ok = true;
    // A benchmark dropped by a filter flag has no entry, so its ratio is skipped and cannot fail
    // the run.
    if (s.count("BM_AllSelector") && s.count("BM_FlatLoop")) {
        // For example, 12 ms against 10 ms gives 1.20 and passes, while 16 ms against 10 ms gives
        // 1.60 and makes main return 1.
        const double r = s.at("BM_AllSelector") / s.at("BM_FlatLoop");
        std::printf("CPU time: selector / flat loop %.2f (target <= 1.5)\n", r);
        ok = ok && r <= 1.5;
    }
    if (s.count("BM_ModelToDevice") && s.count("BM_InlineFormula")) {
        const double r = s.at("BM_ModelToDevice") / s.at("BM_InlineFormula");
        std::printf("CPU time: ModelToDevice / inline formula %.2f (target <= 1.5)\n", r);
        ok = ok && r <= 1.5;
    }
    return ok ? 0 : 1;
}
