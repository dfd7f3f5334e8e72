// One mid-sized compartment of the large synthetic unit, loaded into the stand tree and saved back with every
// element edited, against plain peers doing the same amount of table work:
//   - load (module creation plus the compartment read) against pxlib reading every row of the same data tables;
//     target at most 0.25x;
//   - the compartment read alone with the module open: at most 50 ms and at most 10x a bare cursor walk of the
//     same rows (the same master-detail links, every field read as text, no elements);
//   - the save (the walk and the commit of its write batch) against pxlib writing the same rows of every table
//     the batch rewrote, into memory; pxlib at least 20x slower and the save at most 0.5 s.
// Wall-clock means of every side, the ratios, the walk's and the commit's shares and the core count are printed
// after the benchmark library's table; the exit status says whether every target was kept.
#include "bench_support/PairedRuns.h"
#include "large_unit.h"
#include "pxlib_crosscheck.h"

#include "codelists/vrattab.h"
#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/file_ops.h"
#include "tables/session.h"
#include "tables/write_batch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using Clock = std::chrono::steady_clock;

// The compartment in the middle of the unit's 300; every compartment has about the same subtree (4
// sub-compartments, 15 stands, 50 groups, 83 storeys, 267 species, 333 proposal rows, 33 damages, 10 plots).
constexpr const char* kCompartment = "150";

// The data tables a compartment load reads.
const char* const kLoadTables[] = {"ODDELENI.DB", "DILEC.DB",   "POROST.DB",   "POR_POZN.DB", "PREKRYV.DB",
                                   "ZvlSt.DB",    "BEZLESI.DB", "JINE_POZ.DB", "OST_POZ.DB",  "PS.DB",
                                   "PS_POZN.DB",  "ETAZ.DB",    "DREVINA.DB",  "NAVRH.DB",    "POSKOZ.DB"};

// Messages counted, never shown: the load reports what it skips, and a bench has nobody to answer.
class SilentNotifier : public Notifier {
public:
    int messages = 0;
    void showMessage(MessageKind, std::string_view) override { ++messages; }
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

SilentNotifier& silent()
{
    static SilentNotifier n;
    static ScopedNotifier scope(n);
    return n;
}

struct CompartmentSet {
    fs::path zdroj = bench::largeUnit().zdroj;

    CompartmentSet()
    {
        registerForestBaseClasses();
        registerForestClasses();
    }
    // Other benchmarks of this binary point the program folder at the unit with another kel.ini.
    void use() const { bench::useLargeUnit(bench::dataKelIni()); }
};

CompartmentSet& compartmentSet()
{
    static CompartmentSet set;
    return set;
}

struct OddDeleter {
    void operator()(TElement* e) const { destroy(e); }
};
using OwnedOdd = std::unique_ptr<TOddeleni, OddDeleter>;

size_t elementsOf(TElement* e)
{
    size_t n = as<TObecnyLesniPrvek>(e) ? 1 : 0;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) n += elementsOf(owner->GetElement(i));
    return n;
}

void markEdited(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) markEdited(owner->GetElement(i));
}

double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// Wall-clock sums and run counts, for the means printed at the end.
struct Mean {
    double sum = 0;
    int runs = 0;
    void add(double s)
    {
        sum += s;
        ++runs;
    }
    double ms() const { return runs ? sum / runs * 1000 : 0; }
};
Mean g_fingerprint, g_load, g_pxlibRead, g_read, g_walk, g_save, g_saveWalk, g_saveCommit, g_saveFiles, g_pxlibWrite;
size_t g_elements = 0, g_walkRows = 0, g_rewrittenRows = 0;
std::vector<std::string> g_rewritten;

std::vector<uint8_t> bytesOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// (a) Module creation plus the compartment read, on a fresh table session each time.
void BM_CompartmentLoad(benchmark::State& state)
{
    CompartmentSet& set = compartmentSet();
    silent();
    for (auto _ : state) {
        set.use();
        const auto t0 = Clock::now();
        tables::TableSession session;
        vrattab::MzdTables mzd;
        datasources::TOvr98 module(2, session, mzd);
        module.FormCreate();
        OwnedOdd odd(datasources::NactiOddeleni_DB98(kCompartment, module));
        benchmark::DoNotOptimize(odd.get());
        g_load.add(seconds(t0, Clock::now()));
        if (!odd) state.SkipWithError("compartment not loaded");
        else g_elements = elementsOf(odd.get());
        state.PauseTiming();
        odd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompartmentLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// (a) peer: pxlib reads every row of the same tables, from their files.
void BM_CompartmentLoadPxlib(benchmark::State& state)
{
    CompartmentSet& set = compartmentSet();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        size_t rows = 0;
        for (const char* t : kLoadTables) {
            const std::vector<uint8_t> db = bytesOf(set.zdroj / t);
            rows += paradox::crosscheck::readWithPxlib(db).rows.rowCount();
        }
        benchmark::DoNotOptimize(rows);
        g_pxlibRead.add(seconds(t0, Clock::now()));
    }
}
BENCHMARK(BM_CompartmentLoadPxlib)->Unit(benchmark::kMillisecond)->Iterations(5);

// (b) The compartment read alone, the module open; freeing the tree is not timed.
void BM_CompartmentRead(benchmark::State& state)
{
    CompartmentSet& set = compartmentSet();
    silent();
    set.use();
    tables::TableSession session;
    vrattab::MzdTables mzd;
    datasources::TOvr98 module(2, session, mzd);
    module.FormCreate();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        OwnedOdd odd(datasources::NactiOddeleni_DB98(kCompartment, module));
        benchmark::DoNotOptimize(odd.get());
        g_read.add(seconds(t0, Clock::now()));
        state.PauseTiming();
        odd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompartmentRead)->Unit(benchmark::kMillisecond)->Iterations(30);

// (b) peer: bare cursors on the same tables and indexes, linked as the module links them, walked from the
// compartment's row down, every field of every row read as text.
struct BareWalk {
    struct Link {
        const char* file;
        const char* index;
        int master; // index into the cursors, -1 for the compartment table
        const char* detail;
    };
    // Parents come before their children.
    static constexpr Link kLinks[] = {
        {"ODDELENI.DB", "", -1, ""},               // 0
        {"DILEC.DB", "VAZBA", 0, "VAZBA"},          // 1
        {"POROST.DB", "VAZBA", 1, "VAZBA"},         // 2
        {"BEZLESI.DB", "VAZBA", 2, "VAZBA"},        // 3
        {"JINE_POZ.DB", "VAZBA", 2, "VAZBA"},       // 4
        {"OST_POZ.DB", "VAZBA", 2, "VAZBA"},        // 5
        {"POR_POZN.DB", "VAZBA", 2, "VAZBA"},       // 6
        {"PREKRYV.DB", "VAZBA", 2, "VAZBA"},        // 7
        {"ZvlSt.DB", "VAZBA", 2, "VAZBA"},          // 8
        {"PS.DB", "VAZBA", 2, "VAZBA"},             // 9
        {"PS_POZN.DB", "VAZBA", 9, "VAZBA"},        // 10
        {"ETAZ.DB", "VAZBA", 9, "VAZBA"},           // 11
        {"NAVRH.DB", "Vazba;N_Druh_vykonu;ID", 11, "Vazba"}, // 12
        {"DREVINA.DB", "VAZBA", 11, "VAZBA"},       // 13
        {"POSKOZ.DB", "VAZBA", 13, "VAZBA"},        // 14
    };

    std::vector<std::unique_ptr<tables::Cursor>> cursors;
    size_t rows = 0;
    size_t textBytes = 0;

    BareWalk(tables::TableSession& session, const fs::path& zdroj)
    {
        for (const Link& l : kLinks) {
            auto c = std::make_unique<tables::Cursor>(session);
            c->setTableName(paths::fromNative(zdroj / l.file));
            c->setIndexFieldNames(l.index);
            c->open();
            if (l.master >= 0) c->setMaster(cursors[static_cast<size_t>(l.master)].get(), "ID", l.detail);
            cursors.push_back(std::move(c));
        }
    }
    void readRow(tables::Cursor& c)
    {
        ++rows;
        for (int i = 0; i < c.fieldCount(); ++i) textBytes += c.field(i).asString().size();
    }
    // Every row of the table under its master's current row, each with the tables hanging under it.
    void walk(size_t table)
    {
        tables::Cursor& c = *cursors[table];
        for (c.first(); !c.eof(); c.next()) {
            readRow(c);
            for (size_t child = table + 1; child < std::size(kLinks); ++child)
                if (kLinks[child].master == static_cast<int>(table)) walk(child);
        }
    }
    bool run(int compartment)
    {
        tables::Cursor& odd = *cursors[0];
        for (odd.first(); !odd.eof(); odd.next()) {
            if (odd.fieldByName("ODD").asInteger() != compartment) continue;
            readRow(odd);
            walk(1);
            return true;
        }
        return false;
    }
};

void BM_CompartmentBareWalk(benchmark::State& state)
{
    CompartmentSet& set = compartmentSet();
    tables::TableSession session;
    BareWalk walk(session, set.zdroj);
    for (auto _ : state) {
        walk.rows = 0;
        const auto t0 = Clock::now();
        if (!walk.run(std::stoi(kCompartment))) state.SkipWithError("compartment row not found");
        benchmark::DoNotOptimize(walk.textBytes);
        g_walk.add(seconds(t0, Clock::now()));
        g_walkRows = walk.rows;
    }
}
BENCHMARK(BM_CompartmentBareWalk)->Unit(benchmark::kMillisecond)->Iterations(30);

// The real file system; remembers which table files a commit replaced and the time spent in the operations.
class RecordingOps : public tables::FileOps {
public:
    std::set<fs::path> written;
    double seconds = 0;
    void writeFile(const fs::path& p, std::span<const uint8_t> b) override
    {
        written.insert(p);
        timed([&] { tables::systemFileOps().writeFile(p, b); });
    }
    void syncFolder(const fs::path& p) override { timed([&] { tables::systemFileOps().syncFolder(p); }); }
    void link(const fs::path& a, const fs::path& b) override { timed([&] { tables::systemFileOps().link(a, b); }); }
    void rename(const fs::path& a, const fs::path& b) override { timed([&] { tables::systemFileOps().rename(a, b); }); }
    void remove(const fs::path& p) override { timed([&] { tables::systemFileOps().remove(p); }); }
    void patchFile(const fs::path& p, std::span<const tables::FilePatch> ranges) override
    {
        written.insert(p);
        timed([&] { FileOps::patchFile(p, ranges); });
    }

private:
    template <typename F>
    void timed(F f)
    {
        const auto t0 = Clock::now();
        f();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

struct SaveRig {
    tables::TableSession session;
    vrattab::MzdTables mzd;
    RecordingOps ops;
    std::unique_ptr<datasources::TOvr98> module;
    OwnedOdd odd;

    SaveRig()
    {
        compartmentSet().use();
        silent();
        session.writeState().settings.fileOps = &ops;
        module = std::make_unique<datasources::TOvr98>(2, session, mzd);
        module->FormCreate();
        odd.reset(datasources::NactiOddeleni_DB98(kCompartment, *module));
        // One untimed save first: the generated rows take the writers' forms (marks, text chunks, counters) once,
        // so every timed save rewrites the same rows.
        if (odd) {
            markEdited(odd.get());
            datasources::UlozOddeleniDavkou(*odd, *module, false, nullptr);
        }
    }
};

// (c) The save as the unit calls it, every element edited: walk plus commit in one call.
void BM_CompartmentSave(benchmark::State& state)
{
    SaveRig rig;
    if (!rig.odd) {
        state.SkipWithError("compartment not loaded");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        markEdited(rig.odd.get());
        rig.ops.written.clear();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const bool saved = datasources::UlozOddeleniDavkou(*rig.odd, *rig.module, false, nullptr);
        g_save.add(seconds(t0, Clock::now()));
        if (!saved) state.SkipWithError("save refused");
    }
    g_rewritten.clear();
    for (const fs::path& p : rig.ops.written) {
        const std::string name = p.filename().string();
        // "<table>.DB.<batch>.tmp" replaced whole, "<table>.DB" patched in place
        const size_t db = name.find(".DB.");
        if (db != std::string::npos && name.ends_with(".tmp")) g_rewritten.push_back(name.substr(0, db + 3));
        if (name.ends_with(".DB")) g_rewritten.push_back(name);
    }
}
BENCHMARK(BM_CompartmentSave)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the save's guard against another program's change costs: the compartment's fingerprint over the stored
// rows, which a save takes twice (the check under the lock and the record of what it wrote).
void BM_CompartmentFingerprint(benchmark::State& state)
{
    SaveRig rig;
    if (!rig.odd) {
        state.SkipWithError("compartment not loaded");
        return;
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(rig.module->OtiskOddeleni(rig.odd->RId));
        g_fingerprint.add(seconds(t0, Clock::now()));
    }
}
BENCHMARK(BM_CompartmentFingerprint)->Unit(benchmark::kMillisecond)->Iterations(30);

// (c) split: the same save inside an enclosing batch, so that its own commit only joins and the walk (snapshot,
// deletes, writers, posts) and the commit (encoding, temp files, journal, renames, flushes) are timed apart.
void BM_CompartmentSaveSplit(benchmark::State& state)
{
    SaveRig rig;
    if (!rig.odd) {
        state.SkipWithError("compartment not loaded");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        markEdited(rig.odd.get());
        rig.ops.seconds = 0;
        state.ResumeTiming();
        const auto t0 = Clock::now();
        tables::WriteBatch outer(rig.session, std::vector<std::string>{rig.module->AdresarDat(), rig.module->AdresarRUR()},
                                 "bench");
        const bool saved = datasources::UlozOddeleniDavkou(*rig.odd, *rig.module, false, nullptr);
        const auto t1 = Clock::now();
        outer.commit();
        const auto t2 = Clock::now();
        g_saveWalk.add(seconds(t0, t1));
        g_saveCommit.add(seconds(t1, t2));
        g_saveFiles.add(rig.ops.seconds);
        if (!saved) state.SkipWithError("save refused");
    }
}
BENCHMARK(BM_CompartmentSaveSplit)->Unit(benchmark::kMillisecond)->Iterations(10);

// (c) peer: pxlib writes every row of each table the save rewrote (with its .PX) into memory.
void BM_CompartmentSavePxlib(benchmark::State& state)
{
    CompartmentSet& set = compartmentSet();
    std::vector<paradox::ParadoxTable> tables;
    for (const std::string& t : g_rewritten) tables.push_back(paradox::readTable(set.zdroj / t).table);
    if (tables.empty()) {
        state.SkipWithError("run BM_CompartmentSave first (it names the rewritten tables)");
        return;
    }
    g_rewrittenRows = 0;
    for (const auto& t : tables) g_rewrittenRows += t.rows.rowCount();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        size_t bytes = 0;
        for (const auto& t : tables) {
            const auto files = paradox::crosscheck::writeWithPxlib(t.header, t.rows);
            bytes += files.db.size() + files.px.size();
        }
        benchmark::DoNotOptimize(bytes);
        g_pxlibWrite.add(seconds(t0, Clock::now()));
    }
}
BENCHMARK(BM_CompartmentSavePxlib)->Unit(benchmark::kMillisecond)->Iterations(3);

bool report()
{
    if (!g_load.runs && !g_read.runs && !g_save.runs && !g_saveWalk.runs) return true;
    bool met = true;
    auto check = [&](bool ok) {
        met = met && ok;
        return ok ? "kept" : "MISSED";
    };
    std::printf("\ncompartment %s: %zu elements, bare walk %zu rows; wall-clock means\n", kCompartment, g_elements,
                g_walkRows);
    if (g_load.runs && g_pxlibRead.runs) {
        const double r = g_load.ms() / g_pxlibRead.ms();
        std::printf("load (creation + read) %.1f ms, pxlib reading the %zu tables %.1f ms, ratio %.3f (target <= "
                    "0.25: %s)\n",
                    g_load.ms(), std::size(kLoadTables), g_pxlibRead.ms(), r, check(r <= 0.25));
    }
    if (g_read.runs) {
        std::printf("read alone %.2f ms (target <= 50: %s)", g_read.ms(), check(g_read.ms() <= 50));
        if (g_walk.runs) {
            const double r = g_read.ms() / g_walk.ms();
            std::printf(", bare walk %.2f ms, ratio %.2f (target <= 10: %s)", g_walk.ms(), r, check(r <= 10));
        }
        std::printf("\n");
    }
    if (g_save.runs) {
        std::printf("save %.1f ms (target <= 500: %s)", g_save.ms(), check(g_save.ms() <= 500));
        if (g_pxlibWrite.runs) {
            const double r = g_pxlibWrite.ms() / g_save.ms();
            std::printf(", pxlib writing %zu rows of the %zu rewritten tables %.1f ms, pxlib/save %.1f (target >= "
                        "20: %s)",
                        g_rewrittenRows, g_rewritten.size(), g_pxlibWrite.ms(), r, check(r >= 20));
        }
        std::printf("\n");
        std::string names;
        for (const std::string& t : g_rewritten) names += " " + t;
        std::printf("rewritten tables:%s\n", names.c_str());
        if (g_fingerprint.runs) {
            const double without = g_save.ms() - 2 * g_fingerprint.ms();
            const double r = g_save.ms() / without;
            std::printf("fingerprint %.2f ms, twice per save: the save %.1f ms against %.1f ms without the guard, "
                        "ratio %.3f (target <= 1.2: %s)\n",
                        g_fingerprint.ms(), g_save.ms(), without, r, check(r <= 1.2));
        }
    }
    if (g_saveWalk.runs) {
        const double total = g_saveWalk.ms() + g_saveCommit.ms();
        std::printf("save split: walk %.1f ms (%.0f%%), commit %.1f ms (%.0f%%; of it file operations with their "
                    "flushes %.1f ms)\n",
                    g_saveWalk.ms(), 100 * g_saveWalk.ms() / total, g_saveCommit.ms(), 100 * g_saveCommit.ms() / total,
                    g_saveFiles.ms());
    }
    std::printf("messages shown during the runs: %d; cores: %u\n", silent().messages,
                std::thread::hardware_concurrency());
    return met;
}

} // namespace

namespace lhp::bench {
bool reportTextSources();
}

int main(int argc, char** argv)
{
    // CPU-time pairs of the single-threaded sides; the save's commit encodes on several threads and waits for the
    // disk, so its targets are judged on the wall-clock means printed after the run.
    const int status = lhp::bench::runPairs(argc, argv,
                                       {{"BM_CompartmentLoad", "BM_CompartmentLoadPxlib", 0.25},
                                        {"BM_CompartmentRead", "BM_CompartmentBareWalk", 10.0},
                                        {"BM_StandardIndex", "BM_StandardGetline", 2.0},
                                        {"BM_StandardEveryCompartment", "BM_StandardSplitLines", 15.0},
                                        {"BM_GisAreaImport", "BM_GisShapelibLoop", 2.0},
                                        {"BM_OlderCompartmentRead", "BM_OlderCompartmentBareWalk", 10.0}});
    const bool compartmentMet = report();
    const bool met = lhp::bench::reportTextSources() && compartmentMet;
    return status == 0 && met ? 0 : 1;
}
