// 1,000 new rows in one write batch taking their IDs through the ID counter, against the same rows posted with
// IDs from a local counter in one batch. Both are timed up to the commit; the commit, the same work on both
// sides, is left out, and so is making the folder and opening its two tables. Target: at most 3x (CPU time, medians
// of the repetitions).
// The whole binary answers 1 when the ratio misses its target.
#include "codelists_model/Context.h"
#include "codelists_model/IdCounter.h"
#include "codelists_model/Table.h"
#include "tables/schema.h"
#include "tables/write_batch.h"

#include "bench_support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using namespace lhp::codelists;

constexpr int kRows = 1000;

// A fresh data folder with an empty counter table and an empty species table, both open: a program opens its
// counter table once and then asks it for IDs.
struct IdBenchFolder {
    IdBenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "lhp-idbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        tables::createTable(context.session(), (folder / "ID.DB").string(),
            {{"Tabulka", tables::FieldType::Alpha, 8}, {"ID", tables::FieldType::Number}}, 1);
        tables::createTable(context.session(), (folder / "DREVINA.DB").string(),
            {{"VAZBA", tables::FieldType::Long}, {"ID", tables::FieldType::Long}, {"DR_ZKR", tables::FieldType::Alpha, 4}},
            2);
        counter.SetTableName((folder / "ID.DB").string());
        species.SetTableName((folder / "DREVINA.DB").string());
        species.SetName("Drevina");
        species.Open();
        counter.Open();
    }
    ~IdBenchFolder()
    {
        counter.Close();
        species.Close();
        fs::remove_all(folder);
    }
    CodeListContext context;
    fs::path folder;
    TTable counter{context.session()};
    TTable species{context.session()};
};

// One iteration: a fresh folder, `fill` timed inside one batch, the commit and the clean-up untimed.
template <class Fill> void timedBatches(benchmark::State& state, Fill fill)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            IdBenchFolder f;
            tables::WriteBatch batch(f.context.session(), std::vector<fs::path>{f.folder}, "bench");
            state.ResumeTiming();
            fill(f);
            state.PauseTiming();
            batch.commit();
        }
        state.ResumeTiming();
    }
}

void BM_NewRowsThroughTheIdCounter(benchmark::State& state)
{
    timedBatches(state, [](IdBenchFolder& f) {
        tables::Cursor& c = f.species.cursor();
        for (int i = 0; i < kRows; ++i) {
            c.insert();
            c.fieldByName("VAZBA").setInteger(1);
            ctipreh::AssignNewId(f.counter, f.species, "DREVINA");
            c.fieldByName("DR_ZKR").setString("SM");
            c.post();
        }
    });
}

void BM_NewRowsWithALocalCounter(benchmark::State& state)
{
    timedBatches(state, [](IdBenchFolder& f) {
        tables::Cursor& c = f.species.cursor();
        int next = 0;
        for (int i = 0; i < kRows; ++i) {
            c.insert();
            c.fieldByName("VAZBA").setInteger(1);
            c.fieldByName("ID").setInteger(++next);
            c.fieldByName("DR_ZKR").setString("SM");
            c.post();
        }
    });
}

// Each side a fixed number of fresh folders, repeated: the pair compares the medians, which a slow run of either
// side (another builder on the machine) does not move.
BENCHMARK(BM_NewRowsThroughTheIdCounter)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(25)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NewRowsWithALocalCounter)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(25)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // The repetitions of both sides run interleaved, so that a load that comes and goes weighs on both alike; a
    // flag on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return lhp::bench::runPairs(count, args.data(),
                                {{"BM_NewRowsThroughTheIdCounter", "BM_NewRowsWithALocalCounter", 3.0}});
}
