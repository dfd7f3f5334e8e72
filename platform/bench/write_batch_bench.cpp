// The compartment save: in the large synthetic unit, 1,500 rows spread over PS, ETAZ, DREVINA, NAVRH, POSKOZ and
// PS_POZN are edited in one write batch and committed (every row of the six tables re-encoded, .PX rebuilt,
// journal, backups, temp files, fsync, renames). Peer: pxlib writing the same rows of the same six tables with
// their .PX into an in-memory FILE*, no disk. Targets: pxlib / commit >= 5, and the commit under 0.5 s.
#include "dataset_generator.h"
#include "pxlib_crosscheck.h"

#include "tables/cursor.h"
#include "tables/write_batch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace lhp::tables;
using Clock = std::chrono::steady_clock;

const char* const kTables[] = {"PS.DB", "ETAZ.DB", "DREVINA.DB", "NAVRH.DB", "POSKOZ.DB", "PS_POZN.DB"};

struct LargeUnit {
    fs::path dir;
    LargeUnit()
    {
        dir = fs::temp_directory_path() / ("lhp-bench-save-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        lhp::tools::DatasetOptions options;
        options.large = true;
        lhp::tools::makeDataset(dir, options);
    }
    ~LargeUnit() { fs::remove_all(dir); }
    fs::path zdroj() const { return dir / "ZDROJ"; }
};

LargeUnit& unit()
{
    static LargeUnit u;
    return u;
}

// The real file system, timing the writes and the flushes apart.
class TimedFileOps : public FileOps {
public:
    double writeSeconds = 0, syncSeconds = 0;

    void writeFile(const fs::path& p, std::span<const uint8_t> b) override
    {
        auto t0 = Clock::now();
        const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        size_t done = 0;
        while (fd >= 0 && done < b.size()) {
            const ssize_t n = ::write(fd, b.data() + done, b.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<size_t>(n);
        }
        auto t1 = Clock::now();
        if (fd < 0 || done != b.size()) {
            throw FileOpError("cannot write " + p.string(), EIO);
        }
        ::fsync(fd);
        ::close(fd);
        auto t2 = Clock::now();
        writeSeconds += std::chrono::duration<double>(t1 - t0).count();
        syncSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    void syncFolder(const fs::path& p) override
    {
        auto t0 = Clock::now();
        systemFileOps().syncFolder(p);
        syncSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    void link(const fs::path& a, const fs::path& b) override { timed([&] { systemFileOps().link(a, b); }); }
    void rename(const fs::path& a, const fs::path& b) override { timed([&] { systemFileOps().rename(a, b); }); }
    void remove(const fs::path& p) override { timed([&] { systemFileOps().remove(p); }); }

private:
    template <typename F>
    void timed(F f)
    {
        auto t0 = Clock::now();
        f();
        writeSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

void BM_CompartmentSaveCommit(benchmark::State& state)
{
    LargeUnit& u = unit();
    TableSession session;
    TimedFileOps ops;
    session.writeState().settings.fileOps = &ops;
    std::vector<std::unique_ptr<Cursor>> cursors;
    for (const char* t : kTables) {
        auto c = std::make_unique<Cursor>(session);
        c->setTableName((u.zdroj() / t).string());
        c->open();
        cursors.push_back(std::move(c));
    }
    double commitSeconds = 0, editSeconds = 0, writeSeconds = 0, syncSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        ops.writeSeconds = ops.syncSeconds = 0;
        const auto t0 = Clock::now();
        WriteBatch batch(session, std::vector<fs::path>{u.zdroj()}, "save");
        for (auto& c : cursors) {
            // 250 rows per table, spread over the table.
            const int rows = c->recordCount();
            const int step = rows / 250;
            c->first();
            for (int i = 0; i < 250; ++i) {
                c->edit();
                Field& f = c->field(c->fieldCount() - 1); // a non-key column of every table
                if (f.type() == FieldType::Alpha) {
                    f.setString("r" + std::to_string(round));
                } else {
                    f.setInteger(round);
                }
                c->post();
                c->moveBy(step);
            }
        }
        const auto t1 = Clock::now();
        batch.commit();
        const auto t2 = Clock::now();
        editSeconds += std::chrono::duration<double>(t1 - t0).count();
        commitSeconds += std::chrono::duration<double>(t2 - t1).count();
        writeSeconds += ops.writeSeconds;
        syncSeconds += ops.syncSeconds;
        ++round;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    // The peer once, on the rows just committed, so that the ratio stands in this run's output.
    double pxlibSeconds = 0;
    for (const char* t : kTables) {
        const auto table = lhp::paradox::readTable(u.zdroj() / t).table;
        const auto p0 = Clock::now();
        benchmark::DoNotOptimize(lhp::paradox::crosscheck::writeWithPxlib(table.header, table.rows));
        pxlibSeconds += std::chrono::duration<double>(Clock::now() - p0).count();
    }
    state.counters["pxlib_s"] = pxlibSeconds;
    state.counters["ratio"] = pxlibSeconds / (commitSeconds / round);
    state.counters["commit_s"] = commitSeconds / round;
    state.counters["encode_s"] = (commitSeconds - writeSeconds - syncSeconds) / round;
    state.counters["write_s"] = writeSeconds / round;
    state.counters["fsync_s"] = syncSeconds / round;
    state.counters["edit_s"] = editSeconds / round;
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_CompartmentSaveCommit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CompartmentSavePxlibInMemory(benchmark::State& state)
{
    LargeUnit& u = unit();
    std::vector<lhp::paradox::ParadoxTable> tables;
    for (const char* t : kTables) {
        tables.push_back(lhp::paradox::readTable(u.zdroj() / t).table);
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const auto& t : tables) {
            const auto files = lhp::paradox::crosscheck::writeWithPxlib(t.header, t.rows);
            bytes += files.db.size() + files.px.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_CompartmentSavePxlibInMemory)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
