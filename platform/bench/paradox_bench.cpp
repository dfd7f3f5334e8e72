// The Paradox codec against pxlib on 100,000 rows of 40 columns in the catalogue's mix (I, N, S, D, L and
// A(1..80); a 3-field key). Read: ours decodes every field of every row; pxlib's bare record loop
// (PX_get_record per row from the same bytes in memory, no decoding), and the same loop decoding every field.
// readTable from the file against the physical limit: the file's bytes read into memory, each touched once.
// Write: both sides write the same typed rows as .DB and .PX into memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "paradox/paradox.h"
#include "pxlib_crosscheck.h"

using namespace lhp::paradox;

namespace {

constexpr size_t kRows = 100000;

struct Fixture {
    ParadoxHeader header;
    RowStore rows;
    std::vector<uint8_t> pxlibDb;  // the table as pxlib wrote it once
    std::filesystem::path file;    // the same bytes on disk

    Fixture()
    {
        std::vector<FieldDef> fields = {{"ODD", FieldType::Long, 4}, {"DIL", FieldType::Short, 2}, {"ID", FieldType::Long, 4}};
        const int alphaSizes[] = {1, 2, 5, 10, 20, 40, 80};
        const FieldType mix[] = {FieldType::Alpha, FieldType::Number, FieldType::Long, FieldType::Short,
                                 FieldType::Date,  FieldType::Logical, FieldType::Alpha, FieldType::Number};
        for (int f = 3; f < 40; ++f) {
            const FieldType t = mix[f % 8];
            const int size = t == FieldType::Alpha ? alphaSizes[f % 7]
                             : t == FieldType::Number ? 8
                             : t == FieldType::Short ? 2
                             : t == FieldType::Logical ? 1
                                                       : 4;
            fields.push_back({"F" + std::to_string(f), t, uint8_t(size)});
        }
        header = newTableHeader(fields, 3, 1250, sortorder::international, "intl", "bench.db");
        rows = RowStore(fields.size());
        rows.reserve(kRows, kRows * 120);
        for (size_t i = 0; i < kRows; ++i) {
            const size_t r = rows.appendRow();
            rows.setInteger(r, 0, int64_t(i / 1000));
            rows.setInteger(r, 1, int64_t(i / 10 % 100));
            rows.setInteger(r, 2, int64_t(i));
            for (size_t f = 3; f < fields.size(); ++f) {
                if ((i + f) % 11 == 0) continue;  // NULL
                switch (fields[f].type) {
                case FieldType::Alpha: {
                    std::string s = "Porost " + std::to_string(i * 7 + f);
                    s.resize(std::min<size_t>(s.size(), fields[f].size));
                    rows.setBytes(r, f, s);
                    break;
                }
                case FieldType::Number: rows.setReal(r, f, double(i) * 0.25 + double(f)); break;
                case FieldType::Long: rows.setInteger(r, f, int64_t(i * 31 + f)); break;
                case FieldType::Short: rows.setInteger(r, f, int64_t((i + f) % 30000)); break;
                case FieldType::Date: rows.setInteger(r, f, int64_t(40000 + i % 5000)); break;
                case FieldType::Logical: rows.setInteger(r, f, int64_t(i % 2)); break;
                default: break;
                }
            }
        }
        pxlibDb = crosscheck::writeWithPxlib(header, rows).db;
        file = std::filesystem::temp_directory_path() / ("lhp_paradox_bench_" + std::to_string(getpid()) + ".db");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pxlibDb.data()), std::streamsize(pxlibDb.size()));
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

int compareKeys(const RowStore& rows, size_t a, size_t b)
{
    for (size_t f = 0; f < 3; ++f) {
        const int64_t x = rows.integer(a, f), y = rows.integer(b, f);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void BM_ParadoxRead_Ours(benchmark::State& state)
{
    Fixture& f = fixture();
    TableBytes files;
    files.db = f.pxlibDb;
    files.dbName = "bench.db";
    for (auto _ : state) {
        ReadResult r = readTableBytes(files);
        benchmark::DoNotOptimize(r.table.rows.rowCount());
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParadoxRead_PxlibRecordLoop(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(crosscheck::pxlibRecordLoop(f.pxlibDb));
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParadoxReadTableFile_Ours(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        ReadResult r = readTable(f.file);
        benchmark::DoNotOptimize(r.table.rows.rowCount());
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The physical limit of reading the table: its file into memory, every byte touched once.
void BM_ParadoxReadTableFile_BytesTouched(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::ifstream in(f.file, std::ios::binary);
        std::vector<uint8_t> bytes(f.pxlibDb.size());
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        uint64_t sum = 0;
        for (uint8_t b : bytes) sum += b;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParadoxRead_PxlibDecodedLoop(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(crosscheck::pxlibDecodedRecordLoop(f.pxlibDb));
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParadoxWrite_Ours(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        WrittenTable w = writeTable(f.header, f.rows, compareKeys);
        benchmark::DoNotOptimize(w.db.data());
        benchmark::DoNotOptimize(w.px.data());
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ParadoxWrite_Pxlib(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        crosscheck::PxlibFiles w = crosscheck::writeWithPxlib(f.header, f.rows);
        benchmark::DoNotOptimize(w.db.data());
        benchmark::DoNotOptimize(w.px.data());
    }
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ParadoxRead_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParadoxRead_PxlibRecordLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParadoxReadTableFile_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParadoxReadTableFile_BytesTouched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParadoxRead_PxlibDecodedLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParadoxWrite_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParadoxWrite_Pxlib)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
