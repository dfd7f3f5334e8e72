// The species grid with 200 rows and 23 columns, copied from its set and painted once, against a QTableWidget of
// the same size filled with the same texts and painted once. Runs offscreen; prints both times and the ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <memory>

#include "forest_base/LesniMnozina.h"
#include "framework/reflect_builder.h"
#include "platform_qt/qstring_bridge.h"
#include "ui_gui/BoundGrid.h"

namespace lhp {

class TBenchDrevina : public TObecnyLesniPrvek {
    NBX_CLASS(TBenchDrevina, TObecnyLesniPrvek, "Bench")
public:
    std::string DR_ZKR, ZAST, BON_A, BON_R, VYSKA, TLOUSTKA, ZAKM, OBMYTI, VEK, ZASOBA, ZAS_HA, POSKOZ,
        PUVOD, DR_KOD, ETAZ, HOSP, KVAL, ZDRAV, TVAR, HUST, ZADR, PRIR, POZN;
    std::string* P[23] = {&DR_ZKR, &ZAST, &BON_A, &BON_R, &VYSKA, &TLOUSTKA, &ZAKM, &OBMYTI, &VEK, &ZASOBA,
                          &ZAS_HA, &POSKOZ, &PUVOD, &DR_KOD, &ETAZ, &HOSP, &KVAL, &ZDRAV, &TVAR, &HUST, &ZADR, &PRIR, &POZN};
};

NBX_PROPERTIES(TBenchDrevina, p)
{
    p.field("DR_ZKR", &TBenchDrevina::DR_ZKR);
    p.field("ZAST", &TBenchDrevina::ZAST);
    p.field("BON_A", &TBenchDrevina::BON_A);
    p.field("BON_R", &TBenchDrevina::BON_R);
    p.field("VYSKA", &TBenchDrevina::VYSKA);
    p.field("TLOUSTKA", &TBenchDrevina::TLOUSTKA);
    p.field("ZAKM", &TBenchDrevina::ZAKM);
    p.field("OBMYTI", &TBenchDrevina::OBMYTI);
    p.field("VEK", &TBenchDrevina::VEK);
    p.field("ZASOBA", &TBenchDrevina::ZASOBA);
    p.field("ZAS_HA", &TBenchDrevina::ZAS_HA);
    p.field("POSKOZ", &TBenchDrevina::POSKOZ);
    p.field("PUVOD", &TBenchDrevina::PUVOD);
    p.field("DR_KOD", &TBenchDrevina::DR_KOD);
    p.field("ETAZ", &TBenchDrevina::ETAZ);
    p.field("HOSP", &TBenchDrevina::HOSP);
    p.field("KVAL", &TBenchDrevina::KVAL);
    p.field("ZDRAV", &TBenchDrevina::ZDRAV);
    p.field("TVAR", &TBenchDrevina::TVAR);
    p.field("HUST", &TBenchDrevina::HUST);
    p.field("ZADR", &TBenchDrevina::ZADR);
    p.field("PRIR", &TBenchDrevina::PRIR);
    p.field("POZN", &TBenchDrevina::POZN);
}

class TBenchDrevinaMN : public TLesniMnozina {
    NBX_CLASS(TBenchDrevinaMN, TLesniMnozina, "Bench")
public:
    TBenchDrevinaMN() { TridaPrvku = &TBenchDrevina::staticClassInfo(); }
};
NBX_PROPERTIES(TBenchDrevinaMN, p) {}

} // namespace lhp

using namespace lhp;

namespace {

constexpr int kRows = 200;
constexpr int kColumns = 23;
constexpr int kWidth = 40;

std::unique_ptr<TBenchDrevinaMN> makeSet()
{
    auto set = std::make_unique<TBenchDrevinaMN>();
    for (int r = 0; r < kRows; ++r) {
        set->NovyPrvekVzdy(std::to_string(r));
        auto* e = static_cast<TBenchDrevina*>(set->AktualniPrvek());
        for (int c = 0; c < kColumns; ++c) *e->P[c] = std::to_string((r * 7 + c * 13) % 1000);
        e->ZajistiVlastnosti();
    }
    return set;
}

void BM_BoundGrid(benchmark::State& state)
{
    auto set = makeSet();
    TStringGridMuj grid;
    grid.Binding.FObLesMN = set.get();
    grid.Binding.VytvorSloupce();
    for (TElement* e : grid.Binding.FSloupceMN()->Prvky()) static_cast<TVlastnostiSloupcu*>(e)->Sirka = kWidth;
    grid.Binding.NastavSloupce();
    grid.resize(kColumns * (kWidth + 1) + 2, (kRows + 1) * 19 + 2);
    for (auto _ : state) {
        grid.Binding.FObLesMN = nullptr;
        grid.MnozinaDoGridu();  // start each round from an empty grid
        grid.Binding.FObLesMN = set.get();
        const auto start = std::chrono::steady_clock::now();
        grid.MnozinaDoGridu();
        benchmark::DoNotOptimize(grid.grab());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_QTableWidget(benchmark::State& state)
{
    auto set = makeSet();
    std::vector<std::vector<QString>> texts(kRows, std::vector<QString>(kColumns));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            texts[r][c] = qt::toQString(*static_cast<TBenchDrevina*>(set->Prvky()[r])->P[c]);
    QTableWidget table(kRows, kColumns);
    for (int c = 0; c < kColumns; ++c) table.setColumnWidth(c, kWidth);
    for (int r = 0; r < kRows; ++r) table.setRowHeight(r, 18);
    table.resize(kColumns * (kWidth + 1) + 40, (kRows + 1) * 19 + 40);
    for (auto _ : state) {
        table.clearContents();
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) table.setItem(r, c, new QTableWidgetItem(texts[r][c]));
        benchmark::DoNotOptimize(table.grab());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

BENCHMARK(BM_BoundGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QTableWidget)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
