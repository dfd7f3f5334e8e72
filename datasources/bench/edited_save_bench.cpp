// What a compartment save costs as the unit grows: units of 0.25x, 1x and 4x the large synthetic unit, generated
// here, and the middle compartment of each saved with one storey value changed and with every element edited
// (every storey's age changed), patched in place (the engine's way) and by whole rewrite of every changed table
// (the reference). Beside the time: the bytes and flushes each save puts on the disk, counted at the
// file-operation seam. The floor is measured in the same run: a journal and two blocks written in place with
// their flushes. The one-value save as a session's first save of the storeys' table, which encodes that table
// whole once, is measured apart.
// Targets: a one-value save at most 5 ms and 64 KB at every size, the 4x one within 1.5x of the 0.25x one; an
// all-edited save at most 50 ms. The means are printed after the benchmark library's table.
#include "dataset_generator.h"

#include "codelists/vrattab.h"
#include "datasources/Dtbles98.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/file_ops.h"
#include "tables/session.h"
#include "tables/write_batch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using EditedClock = std::chrono::steady_clock;

constexpr std::array<double, 3> kEditedScales{0.25, 1.0, 4.0};

class EditedSaveNotifier : public Notifier {
public:
    void showMessage(MessageKind, std::string_view) override {}
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// One generated unit per scale, made on first use and removed at exit.
struct ScaledUnit {
    fs::path root;
    std::string compartment;
    ~ScaledUnit()
    {
        if (!root.empty()) fs::remove_all(root);
    }
};

ScaledUnit& scaledUnit(size_t index)
{
    static std::array<ScaledUnit, kEditedScales.size()> units;
    ScaledUnit& u = units[index];
    if (u.root.empty()) {
        const double k = kEditedScales[index];
        u.root = fs::temp_directory_path() /
                 ("lhp_edited_save_bench_" + std::to_string(::getpid()) + "_" + std::to_string(index));
        fs::remove_all(u.root);
        fs::create_directories(u.root);
        tools::DatasetOptions options;
        options.large = true;
        tools::LargeUnitCounts& c = options.counts;
        for (int* n : {&c.compartments, &c.subCompartments, &c.stands, &c.standGroups, &c.storeys, &c.species,
                       &c.proposals, &c.damages, &c.plots}) {
            *n = std::max(1, static_cast<int>(*n * k));
        }
        tools::makeDataset(u.root, options);
        u.compartment = std::to_string(c.compartments / 2);
    }
    paths::setProgramDir(u.root);
    std::ofstream(u.root / "kel.ini", std::ios::binary | std::ios::trunc)
        << "[DATABASE]\r\nDATA=PATH=" + paths::fromNative(u.root / "ZDROJ") + "\r\n";
    return u;
}

// The real file system, counting bytes that reach the disk and flushes (every written file, patch and folder
// flush is one).
class DiskCountingOps : public tables::FileOps {
public:
    uint64_t bytes = 0;
    uint64_t flushes = 0;
    void writeFile(const fs::path& p, std::span<const uint8_t> b) override
    {
        bytes += b.size();
        ++flushes;
        tables::systemFileOps().writeFile(p, b);
    }
    void syncFolder(const fs::path& p) override
    {
        ++flushes;
        tables::systemFileOps().syncFolder(p);
    }
    void link(const fs::path& a, const fs::path& b) override { tables::systemFileOps().link(a, b); }
    void rename(const fs::path& a, const fs::path& b) override { tables::systemFileOps().rename(a, b); }
    void remove(const fs::path& p) override { tables::systemFileOps().remove(p); }
    void patchFile(const fs::path& p, std::span<const tables::FilePatch> ranges) override
    {
        for (const tables::FilePatch& r : ranges) bytes += r.bytes.size();
        ++flushes;
        FileOps::patchFile(p, ranges);
    }
};

struct EditedOddDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

void markAllEdited(TElement* e)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) markAllEdited(owner->GetElement(i));
}

// Every element marked edited and every storey's age moved by one (a save of unchanged values writes nothing).
void editEverything(TElement* e, int step)
{
    if (auto* f = as<TObecnyLesniPrvek>(e)) f->BylEditovan = true;
    if (auto* etaz = as<TEtaz>(e)) etaz->VEK = etaz->VEK + step;
    if (auto* owner = as<TOwnerEntity>(e))
        for (int i = 0; i < owner->Count(); ++i) editEverything(owner->GetElement(i), step);
}

struct EditedRig {
    EditedSaveNotifier notifier;
    ScopedNotifier scope{notifier};
    tables::TableSession session;
    vrattab::MzdTables mzd;
    DiskCountingOps ops;
    std::unique_ptr<datasources::TOvr98> module;
    std::unique_ptr<TOddeleni, EditedOddDeleter> odd;

    // `warm`: every storey's age is also moved and moved back in two untimed saves, so that the session has
    // written the storeys' table once before the timed saves (see BM_FirstOneValueSave for a session's first).
    EditedRig(size_t scale, bool inPlace, bool warm = true)
    {
        registerForestBaseClasses();
        registerForestClasses();
        const ScaledUnit& unit = scaledUnit(scale);
        session.writeState().settings.fileOps = &ops;
        session.writeState().settings.patchInPlace = inPlace;
        module = std::make_unique<datasources::TOvr98>(2, session, mzd);
        module->FormCreate();
        odd.reset(datasources::NactiOddeleni_DB98(unit.compartment, *module));
        // One untimed save first: the generated rows take the writers' forms once, so every timed save writes
        // only what it changed. The edit marks go after it, as the main window clears them after every save.
        if (odd) {
            markAllEdited(odd.get());
            datasources::UlozOddeleniDavkou(*odd, *module, false, nullptr);
            odd->ZrusBylEditovanRekurz();
        }
        // A session's first write of a table encodes it whole and compares it with the file (what lets later
        // saves patch blocks); rows already in the writers' forms are not written by the save above.
        for (int step : {1, -1}) {
            if (!odd || !warm) break;
            editEverything(odd.get(), step);
            datasources::UlozOddeleniDavkou(*odd, *module, false, nullptr);
            odd->ZrusBylEditovanRekurz();
        }
    }
    TEtaz* firstStorey() const
    {
        TPorost* por = odd->DilecPodleIndexu(0)->PorostPodleIndexu(0);
        return as<TEtaz>(as<TPorostniSkupina>(por->PorostniSkupinaMN()->GetElement(0))->EtazMN()->GetElement(0));
    }
};

struct EditedMean {
    double seconds = 0;
    uint64_t bytes = 0;
    uint64_t flushes = 0;
    int runs = 0;
};
std::map<std::string, EditedMean> g_editedMeans;

void printEditedMeans()
{
    std::printf("\ncompartment save by unit size (means per save)\n");
    for (const auto& [name, m] : g_editedMeans) {
        if (m.runs == 0) continue;
        std::printf("%-34s %9.2f ms %12.1f KB %6.1f flushes\n", name.c_str(), m.seconds / m.runs * 1000,
                    static_cast<double>(m.bytes) / m.runs / 1024, static_cast<double>(m.flushes) / m.runs);
    }
}

void recordEdited(benchmark::State& state, const std::string& name, double seconds, const DiskCountingOps& ops,
                  uint64_t bytes0, uint64_t flushes0)
{
    static const bool registered = [] { return std::atexit(printEditedMeans) == 0; }();
    (void)registered;
    EditedMean& m = g_editedMeans[name];
    m.seconds += seconds;
    m.bytes += ops.bytes - bytes0;
    m.flushes += ops.flushes - flushes0;
    ++m.runs;
    state.counters["KB"] = static_cast<double>(m.bytes) / m.runs / 1024;
    state.counters["flushes"] = static_cast<double>(m.flushes) / m.runs;
}

std::string editedName(const char* what, size_t scale, bool inPlace)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s %.2gx %s", what, kEditedScales[scale], inPlace ? "patched" : "whole");
    return text;
}

// One save of the rig's compartment, timed by its own clock; the edit marks are cleared afterwards, as the main
// window does after every save.
void timedSave(benchmark::State& state, EditedRig& rig, const std::string& name)
{
    const uint64_t b0 = rig.ops.bytes, f0 = rig.ops.flushes;
    const auto t0 = EditedClock::now();
    if (!datasources::UlozOddeleniDavkou(*rig.odd, *rig.module, false, nullptr)) state.SkipWithError("save refused");
    recordEdited(state, name, std::chrono::duration<double>(EditedClock::now() - t0).count(), rig.ops, b0, f0);
    rig.odd->ZrusBylEditovanRekurz();
}

// args: scale index, patched (1) or whole rewrite (0)
void BM_OneValueSave(benchmark::State& state)
{
    const size_t scale = static_cast<size_t>(state.range(0));
    const bool inPlace = state.range(1) != 0;
    EditedRig rig(scale, inPlace);
    if (!rig.odd) {
        state.SkipWithError("compartment not loaded");
        return;
    }
    const std::string name = editedName("one value", scale, inPlace);
    int age = rig.firstStorey()->VEK;
    for (auto _ : state) {
        TEtaz* etaz = rig.firstStorey();
        age = age == 40 ? 41 : 40;
        etaz->VEK = age;
        etaz->BylEditovan = true;
        timedSave(state, rig, name);
    }
}
BENCHMARK(BM_OneValueSave)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The one-value save as the first save of a session that has not written the storeys' table yet: that table is
// encoded whole and compared with its file once, before it can be patched. A fresh session each time (untimed).
// args: scale index
void BM_FirstOneValueSave(benchmark::State& state)
{
    const size_t scale = static_cast<size_t>(state.range(0));
    const std::string name = editedName("first one value", scale, true);
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<EditedRig>(scale, true, false);
        if (!rig->odd) {
            state.SkipWithError("compartment not loaded");
            return;
        }
        TEtaz* etaz = rig->firstStorey();
        etaz->VEK = etaz->VEK + 1;
        etaz->BylEditovan = true;
        state.ResumeTiming();
        timedSave(state, *rig, name);
        state.PauseTiming();
        // Moved back for the next session, which reads the unit again.
        etaz->VEK = etaz->VEK - 1;
        etaz->BylEditovan = true;
        datasources::UlozOddeleniDavkou(*rig->odd, *rig->module, false, nullptr);
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstOneValueSave)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllEditedSave(benchmark::State& state)
{
    const size_t scale = static_cast<size_t>(state.range(0));
    const bool inPlace = state.range(1) != 0;
    EditedRig rig(scale, inPlace);
    if (!rig.odd) {
        state.SkipWithError("compartment not loaded");
        return;
    }
    const std::string name = editedName("all edited", scale, inPlace);
    int step = 1;
    for (auto _ : state) {
        editEverything(rig.odd.get(), step);
        step = -step;
        timedSave(state, rig, name);
    }
}
BENCHMARK(BM_AllEditedSave)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The floor of any all-or-nothing in-place save on this disk: a small journal written and flushed with its folder,
// two 2 KB blocks of a table written in place and flushed, the journal removed.
void BM_InPlaceFloor(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("lhp_edited_floor_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path table = folder / "T.DB";
    std::vector<uint8_t> content(64 * 1024, 0x5a);
    tables::systemFileOps().writeFile(table, content);
    DiskCountingOps ops;
    std::vector<uint8_t> journal(4096 + 200, 0x11);
    std::vector<uint8_t> block(2048, 0);
    uint8_t fill = 0;
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), ++fill);
        const tables::FilePatch patches[] = {{4096, block}, {40960, block}};
        const uint64_t b0 = ops.bytes, f0 = ops.flushes;
        const auto t0 = EditedClock::now();
        ops.writeFile(folder / "journal", journal);
        ops.syncFolder(folder);
        ops.patchFile(table, patches);
        ops.remove(folder / "journal");
        recordEdited(state, "floor (journal + 2 blocks)", std::chrono::duration<double>(EditedClock::now() - t0).count(),
                     ops, b0, f0);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_InPlaceFloor)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
