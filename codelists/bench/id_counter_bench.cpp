// 1,000 new rows in one write batch taking their IDs through the ID counter, against the same rows posted with
// IDs from a local counter in one batch. Both are timed up to the commit; the commit, the same work on both
// sides, is left out. Target: at most 3x. Counters: both times in milliseconds, the ratio and the core count.
#include "codelists_model/Context.h"
#include "codelists_model/IdCounter.h"
#include "codelists_model/Table.h"
#include "tables/schema.h"
#include "tables/write_batch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using namespace lhp::codelists;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000;

// A fresh data folder with an empty counter table and an empty species table.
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

// Times `fill` inside one batch; the commit runs untimed.
template <class Fill> double timedBatch(IdBenchFolder& f, Fill fill)
{
    tables::WriteBatch batch(f.context.session(), std::vector<fs::path>{f.folder}, "bench");
    const auto start = Clock::now();
    fill();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    batch.commit();
    return ms;
}

void BM_NewRowsThroughTheIdCounter(benchmark::State& state)
{
    double assignMs = 0, localMs = 0;
    for (auto _ : state) {
        IdBenchFolder withCounter;
        const double a = timedBatch(withCounter, [&] {
            tables::Cursor& c = withCounter.species.cursor();
            for (int i = 0; i < kRows; ++i) {
                c.insert();
                c.fieldByName("VAZBA").setInteger(1);
                ctipreh::AssignNewId(withCounter.counter, withCounter.species, "DREVINA");
                c.fieldByName("DR_ZKR").setString("SM");
                c.post();
            }
        });
        IdBenchFolder local;
        const double l = timedBatch(local, [&] {
            tables::Cursor& c = local.species.cursor();
            int next = 0;
            for (int i = 0; i < kRows; ++i) {
                c.insert();
                c.fieldByName("VAZBA").setInteger(1);
                c.fieldByName("ID").setInteger(++next);
                c.fieldByName("DR_ZKR").setString("SM");
                c.post();
            }
        });
        state.SetIterationTime((a + l) / 1000.0);
        assignMs += a;
        localMs += l;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["assign_ms"] = assignMs / n;
    state.counters["local_ms"] = localMs / n;
    state.counters["ratio"] = localMs > 0 ? assignMs / localMs : 0;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_NewRowsThroughTheIdCounter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
