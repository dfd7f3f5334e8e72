// The land-rows dialog on a stand of 300 rows in each of its three lists, created, refreshed, shown and painted,
// against three bare grids with the same columns (order, widths, captions, alignment) bound to the same lists and
// painted at the dialog's grid sizes in a plain widget, with the three kind combos filled. Runs offscreen; prints
// both CPU times, the ratio and the core count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
// The dialog's grid panels below its 41-pixel header: 120 pixels, the rest, 97 pixels.
constexpr int kDialogWidth = 900;
constexpr int kGridsHeight = 560 - 41;
const int kGridHeights[] = {120, 0, 97};

struct BenchColumn {
    std::string name;
    int width;
    std::string caption;
    TPoziceTisku alignment;
};

struct BenchUnit {
    test::TempDir program;
    datasources::TLesniCelek* unit = nullptr;
    TPorost* porost = nullptr;
    // The columns each grid of the dialog shows, in order.
    std::vector<std::vector<BenchColumn>> columns;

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
            std::vector<BenchColumn> cols;
            for (int c = 0; c < g->Binding.ColumnCount(); ++c) {
                const TVlastnostiSloupcu* col = g->Binding.Column(c);
                cols.push_back({col->JmenoProperty, col->Sirka, col->Popis, col->PoziceTisku});
            }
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
        w.resize(kDialogWidth, kGridsHeight);
        auto* layout = new QVBoxLayout(&w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < 3; ++i) {
            auto* g = new TStringGridMuj(&w);
            g->NastavStylVstupu();
            if (kGridHeights[i] > 0) g->setFixedHeight(kGridHeights[i]);
            layout->addWidget(g, kGridHeights[i] > 0 ? 0 : 1);
            GridBinding& b = g->Binding;
            b.FObLesMN = u.list(i);
            b.VytvorSloupce();
            TVlastnostiSloupcuMN* columns = b.FSloupceMN();
            const std::vector<TElement*> all = columns->Prvky();
            std::vector<TElement*> order;
            for (const BenchColumn& shown : u.columns[i])
                for (TElement* e : all) {
                    auto* col = static_cast<TVlastnostiSloupcu*>(e);
                    if (col->JmenoProperty != shown.name) continue;
                    col->Sirka = shown.width;
                    col->Popis = shown.caption;
                    col->PoziceTisku = shown.alignment;
                    order.push_back(e);
                    break;
                }
            for (TElement* e : all) {
                const bool shown = std::find(order.begin(), order.end(), e) != order.end();
                static_cast<TVlastnostiSloupcu*>(e)->Viditelny = shown;
                if (!shown) order.push_back(e);
            }
            for (std::size_t k = 0; k < order.size(); ++k) columns->PutElement(static_cast<int>(k), order[k]);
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
