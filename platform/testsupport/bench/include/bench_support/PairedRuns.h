#pragma once

// The benchmark binaries time the system's code against a plain peer doing the same work and say by their exit
// status whether every ratio kept its target; this is their one reporter and comparison.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace lhp::bench {

// One comparison: the CPU time of `ours` over that of `bare` must stay at or under `target`.
struct Pair {
    const char* ours;
    const char* bare;
    double target;
};

// Prints every run as the console does and keeps the CPU time per iteration of each benchmark by its function
// name: the median when the benchmark is repeated, the run itself otherwise.
class PairCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpu;
    bool errors = false;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            errors = errors || run.error_occurred;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the benchmarks the command line selects, prints the core count and, for every pair whose both sides ran
// (a filter may leave a peer out), both times and the ratio. Answers 0 when no run failed and every ratio kept its
// target, 1 otherwise.
inline int runPairs(int argc, char** argv, const std::vector<Pair>& pairs, PairCollector* keep = nullptr)
{
    benchmark::Initialize(&argc, argv);
    PairCollector own;
    PairCollector& collector = keep ? *keep : own;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto& t = collector.cpu;
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    bool met = !collector.errors;
    for (const Pair& p : pairs) {
        if (!t.count(p.ours) || !t.count(p.bare)) continue;
        const double ratio = t.at(p.ours) / t.at(p.bare);
        std::printf("CPU time: %s %.2f ms, %s %.2f ms, ratio %.2f (target <= %.2f)\n", p.ours, t.at(p.ours), p.bare,
                    t.at(p.bare), ratio, p.target);
        met = met && ratio <= p.target;
    }
    return met ? 0 : 1;
}

} // namespace lhp::bench
