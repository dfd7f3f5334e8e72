// Detection of a large current-layout data set (the chosen folder scripted; the tables loaded afresh on each
// run) against the same work written by hand: LHC.DB and ETAZ.DB opened through plain cursors, the first LHC_KOD
// read and the two kel.ini writes. Target: detection at most 1.5x. The ratio, the core count and the time of
// rebuilding the compartment list are printed after the run.
#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "large_unit.h"
#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/session.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace lhp;

// The shared large unit, its kel.ini without a data folder (detection writes it).
struct DetectionSet {
    std::string zdroj;

    DetectionSet()
    {
        registerForestBaseClasses();
        registerForestClasses();
        codelists::registerCodeListClasses();
        datasources::registerDataSourceClasses();
        zdroj = paths::fromNative(bench::largeUnit().zdroj);
    }
};

DetectionSet& detectionSet()
{
    static DetectionSet set;
    bench::useLargeUnit("[DATABASE]\r\nMEVRA=x\r\n");
    return set;
}

class PickFolder : public datasources::VyhledaniSouboru {
public:
    explicit PickFolder(std::string folder) : folder_(std::move(folder)), scope_(*this) {}
    void vyber(datasources::TS_VyhlSoub1Model& model) override
    {
        model.ZmenAdresar(folder_);
        model.Vybrat(folder_);
    }

private:
    std::string folder_;
    datasources::ScopedVyhledaniSouboru scope_;
};

// Sums and counts of the runs, for the means printed at the end.
double g_detection = 0, g_byHand = 0, g_list = 0;
int g_detectionRuns = 0, g_byHandRuns = 0, g_listRuns = 0;

void BM_NastavZdrojDat(benchmark::State& state)
{
    DetectionSet& set = detectionSet();
    PickFolder pick(set.zdroj);
    for (auto _ : state) {
        // A fresh table session, made before the clock starts as the plain cursors' is.
        codelists::CodeListContext context;
        codelists::ScopedCodeListContext scope(context);
        const auto start = std::chrono::steady_clock::now();
        auto* unit = new datasources::TLesniCelek();
        unit->NastavZdrojDat();
        benchmark::DoNotOptimize(unit->GetLHC()->LHC_KOD);
        g_detection += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++g_detectionRuns;
        destroy(unit);
    }
}
BENCHMARK(BM_NastavZdrojDat)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DetectionByHand(benchmark::State& state)
{
    DetectionSet& set = detectionSet();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tables::TableSession session;
        int32_t lhc = 0;
        {
            tables::Cursor c(session);
            c.setTableName(set.zdroj + "\\LHC.DB");
            c.setReadOnly(true);
            c.open();
            c.first();
            lhc = c.fieldByName("LHC_KOD").asInteger();
        }
        {
            tables::Cursor c(session);
            c.setTableName(set.zdroj + "\\ETAZ.DB");
            c.setReadOnly(true);
            c.open();
            benchmark::DoNotOptimize(c.recordCount());
        }
        IniFile kel(paths::programDir() + "\\kel.ini");
        kel.writeString("DATABASE", "DATA", "PATH=" + set.zdroj);
        kel.writeString("DATABASE", "DATA_OBECNE", set.zdroj);
        benchmark::DoNotOptimize(lhc);
        g_byHand += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++g_byHandRuns;
    }
}
BENCHMARK(BM_DetectionByHand)->Unit(benchmark::kMillisecond)->Iterations(10);

// The scripted choice alone (the remembered sources read, LHC.DB read, the list saved), for information.
void BM_ScriptedChoice(benchmark::State& state)
{
    DetectionSet& set = detectionSet();
    PickFolder pick(set.zdroj);
    for (auto _ : state) {
        benchmark::DoNotOptimize(datasources::Sp_vyhso::VyberAdresar(true, "C:", "t", 0, true, "*.*"));
    }
}
BENCHMARK(BM_ScriptedChoice)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ObnovSeznamOddeleni(benchmark::State& state)
{
    DetectionSet& set = detectionSet();
    PickFolder pick(set.zdroj);
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext scope(context);
    auto* unit = new datasources::TLesniCelek();
    unit->NastavZdrojDat();
    unit->Ovr98();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        unit->ObnovSeznamOddeleni();
        benchmark::DoNotOptimize(unit->SeznamOddeleni().Lines.size());
        g_list += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++g_listRuns;
    }
    destroy(unit);
}
BENCHMARK(BM_ObnovSeznamOddeleni)->Unit(benchmark::kMillisecond)->Iterations(5);

struct DetectionRatioPrinter {
    ~DetectionRatioPrinter()
    {
        if (g_byHandRuns > 0 && g_detectionRuns > 0) {
            const double detection = g_detection / g_detectionRuns * 1000;
            const double byHand = g_byHand / g_byHandRuns * 1000;
            std::printf("detection %.1f ms, by hand %.1f ms (means), ratio %.2f (target <= 1.5), cores %u; "
                        "compartment list %.2f ms\n",
                        detection, byHand, detection / byHand, std::thread::hardware_concurrency(),
                        g_listRuns > 0 ? g_list / g_listRuns * 1000 : 0.0);
        }
    }
} g_detectionRatioPrinter;

} // namespace
