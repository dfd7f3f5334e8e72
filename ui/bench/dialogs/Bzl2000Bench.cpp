// The land-rows dialog on a stand of 300 rows in each of its three lists, created, refreshed, shown and painted,
// against three bare grids with the same columns bound to the same lists and painted in a plain widget, with the
// three kind combos filled. Runs offscreen; prints both CPU times, the ratio and the core count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

#include "bench_support/PairedRuns.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/BoundGrid.h"
#include "ui_gui/Bzl2000Form.h"
#include "ui_gui/CodeListCombo.h"

using namespace lhp;

namespace {

constexpr int kRows = 300;
const char* const kGrids[] = {"stGrmBezlesi", "stGrmJinyPozemek", "stGrmOstatni"};
const char* const kTables[] = {"\\ciselnik\\CIS_BEZL.DB", "\\ciselnik\\CIS_JINE.DB", "\\ciselnik\\CIS_OST.DB"};

struct BenchUnit {
    test::TempDir program;
    datasources::TLesniCelek* unit = nullptr;
    TPorost* porost = nullptr;
    // The columns each grid of the dialog shows, with their widths, in order.
    std::vector<std::vector<std::pair<std::string, int>>> columns;

    BenchUnit()
    {
        registerForestBaseClasses();
        registerForestClasses();
        tools::makeProgramFiles(program.path());
        paths::setProgramDir(program.path());
        unit = new datasources::TLesniCelek();
        TLHC* l = unit->GetLHC();
        l->OddeleniVzdyN();
        l->DilecVzdy();
        porost = l->PorostVzdy();
        for (int i = 1; i <= kRows; ++i) {
            const std::string key = std::to_string(i);
            porost->BezlesiMN()->NovyPrvekVzdy(key);
            as<TBezlesi>(porost->BezlesiMN()->AktualniPrvek())->BZL = i;
            porost->JinyPozemekMN()->NovyPrvekVzdy(key);
            as<TJinyPozemek>(porost->JinyPozemekMN()->AktualniPrvek())->JP = i;
            porost->OstatniMN()->NovyPrvekVzdy(key);
            as<TOstatni>(porost->OstatniMN()->AktualniPrvek())->OST = i;
        }
        TFBzl2000 probe;
        for (const char* name : kGrids) {
            auto* g = probe.findChild<TStringGridMuj*>(name);
            std::vector<std::pair<std::string, int>> cols;
            for (int c = 0; c < g->Binding.ColumnCount(); ++c)
                cols.emplace_back(g->Binding.Column(c)->JmenoProperty, g->Binding.Column(c)->Sirka);
            columns.push_back(cols);
        }
    }
    ~BenchUnit() { destroy(unit); }
    TLesniMnozina* list(int i) const
    {
        if (i == 0) return porost->BezlesiMN();
        if (i == 1) return porost->JinyPozemekMN();
        return porost->OstatniMN();
    }
};

BenchUnit& benchUnit()
{
    static BenchUnit u;
    return u;
}

void BM_Bzl2000Dialog(benchmark::State& state)
{
    BenchUnit& u = benchUnit();
    for (auto _ : state) {
        TFBzl2000 dialog;
        dialog.Celek = u.unit;
        dialog.show();  // the show refreshes the grids
        benchmark::DoNotOptimize(dialog.grab());
        dialog.hide();
    }
}

void BM_BareGrids(benchmark::State& state)
{
    BenchUnit& u = benchUnit();
    for (auto _ : state) {
        QWidget w;
        w.resize(900, 560);
        auto* layout = new QVBoxLayout(&w);
        for (int i = 0; i < 3; ++i) {
            auto* g = new TStringGridMuj(&w);
            layout->addWidget(g, i == 1 ? 1 : 0);
            GridBinding& b = g->Binding;
            b.FObLesMN = u.list(i);
            b.VytvorSloupce();
            std::set<std::string> shown;
            for (const auto& [name, width] : u.columns[i]) shown.insert(name);
            for (TElement* e : b.FSloupceMN()->Prvky()) {
                auto* col = static_cast<TVlastnostiSloupcu*>(e);
                col->Viditelny = shown.count(col->JmenoProperty) != 0;
            }
            b.NastavSloupce();
            g->MnozinaDoGridu();
            auto* c = new TComboBoxCiselnikProGrid(&w);
            c->SetZpPrevodu(3);
            c->NactiZTabulkyIJinySloupec(paths::programDir() + kTables[i], "POPIS", "KOD");
            c->hide();
        }
        w.show();
        benchmark::DoNotOptimize(w.grab());
        w.hide();
    }
}

BENCHMARK(BM_Bzl2000Dialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareGrids)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return lhp::bench::runPairs(argc, argv, {{"BM_Bzl2000Dialog", "BM_BareGrids", 1.3}});
}
