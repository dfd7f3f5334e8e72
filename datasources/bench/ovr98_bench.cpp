// Creation of the current layout's data module on a large synthetic data set, against opening each of its table
// files once through bare cursors; both on a fresh table session each time. Target: creation at most 1.25x.
// The ratio and the core count are printed after the run.
#include "large_unit.h"
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/session.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lhp;

// The table files of the shared unit's three folders.
struct LargeSet {
    std::vector<std::string> tables;

    LargeSet()
    {
        const fs::path& root = bench::largeUnit().root;
        for (const char* folder : {"ZDROJ", "RUR", "CISELNIK"}) {
            for (const auto& e : fs::directory_iterator(root / folder)) {
                std::string ext = e.path().extension().string();
                for (char& c : ext) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                if (ext == ".DB") {
                    tables.push_back(paths::fromNative(e.path()));
                }
            }
        }
    }
};

LargeSet& largeSet()
{
    bench::useLargeUnit(bench::dataKelIni());
    static LargeSet set;
    return set;
}

// The fastest of the iterations: the machine is shared, and a slower run only says that something else ran.
double fastest(double sofar, std::chrono::steady_clock::duration run)
{
    const double seconds = std::chrono::duration<double>(run).count();
    return sofar > 0 && sofar < seconds ? sofar : seconds;
}

double g_creation = 0;
double g_bare = 0;

void BM_Ovr98Creation(benchmark::State& state)
{
    largeSet();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tables::TableSession session;
        vrattab::MzdTables mzd;
        datasources::TOvr98 module(2, session, mzd);
        module.FormCreate();
        benchmark::DoNotOptimize(module.ChybaVytvoreni());
        g_creation = fastest(g_creation, std::chrono::steady_clock::now() - start);
    }
}
BENCHMARK(BM_Ovr98Creation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareCursorOpens(benchmark::State& state)
{
    LargeSet& set = largeSet();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tables::TableSession session;
        for (const std::string& table : set.tables) {
            tables::Cursor c(session);
            c.setTableName(table);
            c.open();
            benchmark::DoNotOptimize(c.recordCount());
        }
        g_bare = fastest(g_bare, std::chrono::steady_clock::now() - start);
    }
}
BENCHMARK(BM_BareCursorOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same opens with every cursor kept open until the last one is open, as the module keeps its tables: every
// table's rows are in memory at once. Large row stores come from their own huge-page mappings in both cases, so
// holding them costs about what opening and closing them costs.
double g_bareHeld = 0;

void BM_BareCursorOpensHeld(benchmark::State& state)
{
    LargeSet& set = largeSet();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tables::TableSession session;
        std::vector<std::unique_ptr<tables::Cursor>> open;
        for (const std::string& table : set.tables) {
            auto& c = open.emplace_back(std::make_unique<tables::Cursor>(session));
            c->setTableName(table);
            c->open();
            benchmark::DoNotOptimize(c->recordCount());
        }
        open.clear();
        g_bareHeld = fastest(g_bareHeld, std::chrono::steady_clock::now() - start);
    }
}
BENCHMARK(BM_BareCursorOpensHeld)->Unit(benchmark::kMillisecond)->Iterations(5);

// Printed once both have run (after the benchmark library's own table).
struct RatioPrinter {
    ~RatioPrinter()
    {
        if (g_bare > 0 && g_creation > 0) {
            std::printf("creation %.1f ms, bare opens %.1f ms, ratio %.2f (target <= 1.25), cores %u\n",
                        g_creation * 1000, g_bare * 1000, g_creation / g_bare, std::thread::hardware_concurrency());
        }
        if (g_bareHeld > 0 && g_creation > 0) {
            std::printf("creation %.1f ms, bare opens held open %.1f ms, ratio %.2f\n", g_creation * 1000,
                        g_bareHeld * 1000, g_creation / g_bareHeld);
        }
    }
} g_ratioPrinter;

} // namespace
