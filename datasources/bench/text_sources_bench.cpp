// The exchange-standard files of the large synthetic unit (1998 edition, 80,000 PP rows) read by the loaded unit,
// against a plain line-by-line read of the same bytes in the same run:
//   - opening the files and the index pass against reading PP, BZL and JP with std::getline over a buffered
//     stream; target at most 2x;
//   - every compartment loaded (the first load, then each listed compartment read and freed) against the same
//     read splitting every line at ";" into views; target at most 15x, the largest compartment at most 100 ms.
// For information, the index rate of the same unit written as text records. Times, ratios and the core count are
// printed after the benchmark library's table.
#include "bench_support/PairedRuns.h"
#include "large_unit.h"
#include "text_sources.h"

#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "datasources_picker/Sp_vyhso.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/notifier.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::bench {
bool reportTextSources();
}

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using Clock = std::chrono::steady_clock;

class QuietTextNotifier : public Notifier {
public:
    int messages = 0;
    void showMessage(MessageKind, std::string_view) override { ++messages; }
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// The files, written once per run beside the shared large unit.
struct TextSourcesFiles {
    fs::path ishul, lhp160;

    TextSourcesFiles()
    {
        registerForestBaseClasses();
        registerForestClasses();
        codelists::registerCodeListClasses();
        datasources::registerDataSourceClasses();
        const fs::path root = bench::largeUnit().root;
        ishul = root / "ISHUL";
        lhp160 = root / "LHP160";
        if (!fs::exists(ishul)) tools::writeStandardFiles(root, tools::EdiceStandardu::IS98);
        if (!fs::exists(lhp160)) tools::writeTextRecords(root, false);
    }
};

// What a benchmark of this file holds while it runs: its own code lists and a notifier that only counts.
struct TextSourcesSet {
    const TextSourcesFiles& files;
    fs::path ishul = files.ishul, lhp160 = files.lhp160;
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext scope{context};
    QuietTextNotifier notifier;
    ScopedNotifier notifierScope{notifier};

    explicit TextSourcesSet(const TextSourcesFiles& f) : files(f) { bench::useLargeUnit("[DATABASE]\r\n"); }
};

const TextSourcesFiles& textFiles()
{
    static const TextSourcesFiles files;
    return files;
}

struct UnitDelete {
    void operator()(datasources::TLesniCelek* u) const { destroy(u); }
};
using UnitPtr = std::unique_ptr<datasources::TLesniCelek, UnitDelete>;

UnitPtr standardUnit(const fs::path& folder)
{
    UnitPtr unit(new datasources::TLesniCelek());
    unit->NastavDruhZdroje(4);
    unit->AdresarStandardu = paths::fromNative(folder);
    return unit;
}

size_t g_ppRows = 0, g_compartments = 0, g_lhpRecords = 0;
double g_largestMs = 0, g_lhpIndexMs = 0;
int g_largestOdd = 0;

void BM_StandardIndex(benchmark::State& state)
{
    TextSourcesSet set(textFiles());
    for (auto _ : state) {
        UnitPtr unit = standardUnit(set.ishul);
        unit->OtevriStandard98();
        unit->SestavIndexStandardu();
        g_compartments = unit->SeznamOddeleni().Lines.size();
        benchmark::DoNotOptimize(unit->OffsetyStandardu(0));
        state.PauseTiming();
        unit.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StandardIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StandardGetline(benchmark::State& state)
{
    TextSourcesSet set(textFiles());
    for (auto _ : state) {
        size_t lines = 0, bytes = 0;
        for (const char* name : {"PP.FST", "BZL.FST", "JP.FST"}) {
            std::ifstream in(set.ishul / name, std::ios::binary);
            std::string line;
            while (std::getline(in, line)) {
                ++lines;
                bytes += line.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
        g_ppRows = lines;
    }
}
BENCHMARK(BM_StandardGetline)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StandardEveryCompartment(benchmark::State& state)
{
    TextSourcesSet set(textFiles());
    for (auto _ : state) {
        UnitPtr unit = standardUnit(set.ishul);
        unit->NactiCelek();
        const std::vector<std::string> list = unit->SeznamOddeleni().Lines;
        for (const std::string& line : list) {
            const int number = std::stoi(line);
            const auto start = Clock::now();
            TOddeleni* odd = unit->NactiOddeleni(number);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (ms > g_largestMs) {
                g_largestMs = ms;
                g_largestOdd = number;
            }
            if (odd) destroy(odd);
        }
        state.PauseTiming();
        unit.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StandardEveryCompartment)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StandardSplitLines(benchmark::State& state)
{
    TextSourcesSet set(textFiles());
    for (auto _ : state) {
        size_t values = 0;
        for (const char* name : {"PP.FST", "BZL.FST", "JP.FST"}) {
            std::ifstream in(set.ishul / name, std::ios::binary);
            std::string line;
            std::vector<std::string_view> parts;
            while (std::getline(in, line)) {
                parts.clear();
                std::string_view rest(line);
                for (size_t at = rest.find(';'); at != std::string_view::npos; at = rest.find(';')) {
                    parts.push_back(rest.substr(0, at));
                    rest.remove_prefix(at + 1);
                }
                parts.push_back(rest);
                values += parts.size();
            }
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_StandardSplitLines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TextRecordsIndex(benchmark::State& state)
{
    TextSourcesSet set(textFiles());
    for (auto _ : state) {
        UnitPtr unit(new datasources::TLesniCelek());
        unit->NastavDruhZdroje(0);
        unit->adresarObecnychDatLHP = paths::fromNative(set.lhp160);
        unit->GetLHC()->LHC_KOD = 1;
        const auto start = Clock::now();
        unit->SestavIndexLHP160();
        g_lhpIndexMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        g_compartments = std::max(g_compartments, unit->SeznamOddeleni().Lines.size());
        state.PauseTiming();
        unit.reset();
        state.ResumeTiming();
    }
    if (g_lhpRecords == 0) {
        for (const auto& e : fs::directory_iterator(set.lhp160))
            if (e.path().extension() != ".tlh") g_lhpRecords += static_cast<size_t>(fs::file_size(e.path()) / 162);
    }
}
BENCHMARK(BM_TextRecordsIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace lhp::bench {

// The figures the pairs do not print; true when the largest compartment kept its target.
bool reportTextSources()
{
    if (g_largestMs <= 0 && g_lhpIndexMs <= 0) return true;
    std::printf("\nexchange standard 98 of the large unit: %zu lines in PP, BZL and JP, %zu compartments\n", g_ppRows,
                g_compartments);
    const bool kept = g_largestMs <= 100;
    if (g_largestMs > 0)
        std::printf("largest compartment load: %d, %.1f ms (target <= 100: %s)\n", g_largestOdd, g_largestMs,
                    kept ? "kept" : "MISSED");
    if (g_lhpIndexMs > 0)
        std::printf("text records: index of %zu records %.1f ms, %.0f records/s\n", g_lhpRecords, g_lhpIndexMs,
                    g_lhpRecords / (g_lhpIndexMs / 1000.0));
    return kept;
}

} // namespace lhp::bench
