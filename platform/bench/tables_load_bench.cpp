// Loading a large Paradox table into the engine against a bare pxlib record loop over the same file.
//
// The table: 100,000 rows of 40 columns in the catalogue's mix (I, N, S, D, L and A(1..80)) with a 3-field key
// (Vazba, N_Druh_vykonu, ID), rows shuffled in the file, written once by pxlib at set-up. The engine opens it
// (read, decode, sort into an image); the peer opens it with PX_open_file and reads every record with
// PX_get_record, decoding nothing. Target: engine time <= the pxlib loop.
#include "pxlib_fixture.h"

#include "tables/cursor.h"
#include "tables/session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace lhp::tables;
using namespace lhp::tables::test;

constexpr int kRows = 100000;

struct BenchTable {
    fs::path dir;
    fs::path db;
    int recordSize = 0;

    BenchTable()
    {
        dir = fs::temp_directory_path() / ("lhp-bench-tables-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        db = dir / "NAVRH.DB";
        std::vector<PxCol> cols{{"Vazba", pxfLong, 4}, {"N_Druh_vykonu", pxfShort, 2}, {"ID", pxfLong, 4}};
        const char types[] = {pxfLong, pxfNumber, pxfShort, pxfDate, pxfLogical, pxfAlpha};
        int alphaWidth = 1;
        for (int i = 0; cols.size() < 40; ++i) {
            const char t = types[i % 6];
            PxCol c{"F" + std::to_string(i), t, 0};
            switch (t) {
            case pxfLong: case pxfDate: c.len = 4; break;
            case pxfNumber: c.len = 8; break;
            case pxfShort: c.len = 2; break;
            case pxfLogical: c.len = 1; break;
            default:
                c.len = alphaWidth;
                alphaWidth = std::min(80, alphaWidth * 3 + 2);
                break;
            }
            cols.push_back(c);
        }
        for (const PxCol& c : cols) {
            recordSize += c.len;
        }
        std::vector<PxRow> rows;
        rows.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            PxRow row{long(r / 10), long(r % 13), long(r)};
            for (size_t f = 3; f < cols.size(); ++f) {
                if ((r + static_cast<int>(f)) % 17 == 0) {
                    row.emplace_back(); // some NULLs
                    continue;
                }
                switch (cols[f].type) {
                case pxfLong: row.emplace_back(long(r * 7 + static_cast<long>(f))); break;
                case pxfNumber: row.emplace_back(r * 0.25 + static_cast<double>(f)); break;
                case pxfShort: row.emplace_back(long(r % 30000)); break;
                case pxfDate: row.emplace_back(long(730000 + r % 9000)); break;
                case pxfLogical: row.emplace_back(long(r % 2)); break;
                default: {
                    std::string s = "Porost " + std::to_string(r) + " \xE8\xE1st";
                    s.resize(std::min<size_t>(s.size(), static_cast<size_t>(cols[f].len)));
                    row.emplace_back(s);
                    break;
                }
                }
            }
            rows.push_back(std::move(row));
        }
        std::shuffle(rows.begin(), rows.end(), std::mt19937(20240229));
        PxOptions options;
        options.keyCount = 3;
        const std::vector<char> bytes = pxWriteDb(cols, rows, options);
        std::ofstream(db, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    ~BenchTable()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const BenchTable& table()
{
    static const BenchTable t;
    return t;
}

void BM_TablesEngineOpen100k(benchmark::State& state)
{
    const BenchTable& t = table();
    for (auto _ : state) {
        TableSession session;
        Cursor c(session);
        c.setTableName(t.db.string());
        c.open();
        if (c.recordCount() != kRows) {
            state.SkipWithError("wrong row count");
        }
        c.last();
        benchmark::DoNotOptimize(c.fieldByName("ID").asInteger());
    }
    state.counters["rows"] = kRows;
    state.counters["record_bytes"] = t.recordSize;
}
BENCHMARK(BM_TablesEngineOpen100k)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TablesPxlibRecordLoop100k(benchmark::State& state)
{
    const BenchTable& t = table();
    for (auto _ : state) {
        std::string errors;
        pxdoc_t* doc = PX_new3(detail::onError, nullptr, nullptr, nullptr, &errors);
        if (PX_open_file(doc, t.db.c_str()) < 0) {
            state.SkipWithError("pxlib cannot open the table");
            PX_delete(doc);
            break;
        }
        const int n = PX_get_num_records(doc);
        std::vector<char> record(static_cast<size_t>(PX_get_recordsize(doc)));
        int read = 0;
        for (int i = 0; i < n; ++i) {
            if (PX_get_record(doc, i, record.data()) != nullptr) {
                ++read;
            }
        }
        PX_close(doc);
        PX_delete(doc);
        if (read != kRows || !errors.empty()) {
            state.SkipWithError("pxlib read failed");
        }
        benchmark::DoNotOptimize(record.data());
    }
    state.counters["rows"] = kRows;
    state.counters["record_bytes"] = t.recordSize;
}
BENCHMARK(BM_TablesPxlibRecordLoop100k)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
