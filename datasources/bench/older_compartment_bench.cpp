// One mid-sized compartment of a large unit of the older Paradox layout, read through the older module against a
// bare master-detail walk of the same rows (every field read as text, no elements): at most 10x. The module's
// creation is timed on its own. The pair is judged by the binary's main with the other pairs.
#include "dataset_generator.h"

#include "datasources/DtbLes.h"
#include "datasources/Ovr.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/session.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace lhp;

// Both read benchmarks use this compartment: the module lookup takes it as text, and the bare walk
// takes it through std::stoi.
constexpr const char* kOlderCompartment = "150";

// Every message is dropped and every question answered No at once, so no prompt can hold up a
// timed loop.
class QuietOlderNotifier : public Notifier {
public:
    void showMessage(MessageKind, std::string_view) override {}
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// The older unit, generated once per run; its folder is the program folder too (CISELNIK lies in it).
struct OlderUnit {
    fs::path root;
    // Since the unit is a function-local static, the class registrations and the seconds-long
    // generation happen once per run.
    OlderUnit()
    {
        registerForestBaseClasses();
        registerForestClasses();
        root = fs::temp_directory_path() / ("lhp_older_bench_" + std::to_string(::getpid()));
        // A leftover folder from an earlier run with the same process id is cleared first.
        fs::remove_all(root);
        fs::create_directories(root);
        tools::DatasetOptions options;
        options.olderLayout = true;
        options.large = true;
        tools::makeDataset(root, options);
    }
    // Runs at static destruction, after every benchmark has finished.
    ~OlderUnit() { fs::remove_all(root); }
    fs::path zdroj() const { return root / "ZDROJ"; }
    // Other benchmarks of the binary point the program folder elsewhere.
    void use() const
    {
        // Each call rewrites kel.ini with trunc. Its DATA=PATH names the ZDROJ folder, with CRLF
        // line ends and MANAGER=NE.
        paths::setProgramDir(root);
        std::ofstream(root / "kel.ini", std::ios::binary | std::ios::trunc)
            << "[DATABASE]\r\nDATA=PATH=" + paths::fromNative(zdroj()) + "\r\nMANAGER=NE\r\n";
    }
};

const OlderUnit& olderUnit()
{
    // Generated on the first call. The bare walk calls this too but skips use(), because its
    // cursors open files by full path.
    static const OlderUnit unit;
    return unit;
}

// Lets unique_ptr release elements through destroy rather than delete.
struct OlderOddDeleter {
    void operator()(TElement* e) const { destroy(e); }
};

// A fresh session and module in each iteration, so the whole creation is timed. A creation error
// marks the run as skipped instead of reporting a time.
void BM_OlderModuleCreate(benchmark::State& state)
{
    olderUnit().use();
    QuietOlderNotifier quiet;
    ScopedNotifier scope(quiet);
    for (auto _ : state) {
        tables::TableSession session;
        datasources::TOvr module(session);
        module.FormCreate();
        if (!module.ChybaVytvoreni().empty()) state.SkipWithError("module creation failed");
    }
}
BENCHMARK(BM_OlderModuleCreate)->Unit(benchmark::kMillisecond)->Iterations(5);

// The module is created once, outside the timed loop. Each iteration times the lookup and load,
// and also the freeing, which runs when odd leaves scope.
void BM_OlderCompartmentRead(benchmark::State& state)
{
    olderUnit().use();
    QuietOlderNotifier quiet;
    ScopedNotifier scope(quiet);
    tables::TableSession session;
    datasources::TOvr module(session);
    module.FormCreate();
    for (auto _ : state) {
        std::unique_ptr<TOddeleni, OlderOddDeleter> odd(datasources::NajdiANactiOddeleni_db(kOlderCompartment, module));
        if (!odd) state.SkipWithError("compartment not found");
    }
}
BENCHMARK(BM_OlderCompartmentRead)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same rows through plain cursors with the older module's links, from the compartment's row down.
struct OlderBareWalk {
    // One table: its file, its index field names, the kLinks position of its master (-1 for the
    // root), and the detail fields tied to the master's ID.
    struct Link {
        const char* file;
        const char* index;
        int master;
        const char* detail;
    };
    // Every master comes before its details. The constructor reads cursors[master], which must
    // already be in the vector, and walk looks for children only at later positions.
    static constexpr Link kLinks[] = {
        {"ODDELENI.DB", "VAZBA", -1, ""},                      // 0
        {"DILEC.DB", "VAZBA", 0, "VAZBA"},                      // 1
        {"JINE_POZ.DB", "VAZBA", 0, "VAZBA"},                   // 2
        {"OST_POZ.DB", "VAZBA", 0, "VAZBA"},                    // 3
        {"POROST.DB", "VAZBA", 1, "VAZBA"},                     // 4
        {"BEZLESI.DB", "VAZBA", 4, "VAZBA"},                    // 5
        {"POR_POZN.DB", "VAZBA", 4, "VAZBA"},                   // 6
        {"PREKRYV.DB", "VAZBA", 4, "VAZBA"},                    // 7
        {"PS.DB", "VAZBA", 4, "VAZBA"},                         // 8
        {"PS_POZN.DB", "VAZBA", 8, "VAZBA"},                    // 9
        {"ETAZ.DB", "VAZBA", 8, "VAZBA"},                       // 10
        {"NAVRH.DB", "Vazba;N_Druh_vykonu;ID", 10, "Vazba"},    // 11
        {"DREVINA.DB", "VAZBA", 10, "VAZBA"},                   // 12
        {"POSKOZ.DB", "Vazba", 12, "Vazba"},                    // 13
    };
    std::vector<std::unique_ptr<tables::Cursor>> cursors;
    size_t textBytes = 0;

    OlderBareWalk(tables::TableSession& session, const fs::path& zdroj)
    {
        for (const Link& l : kLinks) {
            auto c = std::make_unique<tables::Cursor>(session);
            c->setTableName(paths::fromNative(zdroj / l.file));
            c->setIndexFieldNames(l.index);
            c->setReadOnly(true);
            c->open();
            // The link is set after open, tying the detail fields to the master's ID, so each
            // detail cursor sees only the current master row's rows.
            if (l.master >= 0) c->setMaster(cursors[static_cast<size_t>(l.master)].get(), "ID", l.detail);
            cursors.push_back(std::move(c));
        }
    }
    void readRow(tables::Cursor& c)
    {
        // textBytes is never reset, so it keeps growing across runs.
        for (int i = 0; i < c.fieldCount(); ++i) textBytes += c.field(i).asString().size();
    }
    // Depth-first walk. For example, each POROST row (4) walks BEZLESI, POR_POZN, PREKRYV and PS,
    // and each PS row then walks PS_POZN and ETAZ.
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
            for (size_t child = 1; child < std::size(kLinks); ++child)
                if (kLinks[child].master == 0) walk(child);
            return true;
        }
        return false;
    }
};

void BM_OlderCompartmentBareWalk(benchmark::State& state)
{
    tables::TableSession session;
    // The cursors are opened once, outside the timed loop. Each run repositions them with first().
    OlderBareWalk walk(session, olderUnit().zdroj());
    for (auto _ : state) {
        if (!walk.run(std::stoi(kOlderCompartment))) state.SkipWithError("compartment row not found");
        benchmark::DoNotOptimize(walk.textBytes);
    }
}
BENCHMARK(BM_OlderCompartmentBareWalk)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
