// Adding and deleting stand groups through the main window against the same model operations and the same number
// of displays, offscreen, in the running program on the demo unit's first stand (save switch "Oddeleni"):
//   (a) 1,000 x (the stand group's "Pr" button clicked, the new group's designation set), then 1,000 x (Ctrl+Delete
//       in the stand group's field, "Ano");
//   (b) the same model operations without the window;
//   (c) 2,000 displays (Repaint) over the same states.
// Target: (a) <= 1.5 x ((b) + (c)). More means a handler repeating the display's work or a look-up growing with the
// list.
//
//   cmake --build build/dev --target bench_mainwindow_records && build/dev/app/bench_mainwindow_records
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "app_testsupport/program_harness.h"
#include "bench_support/PairedRuns.h"
#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "ui/MainWindowRecords.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

namespace {

namespace fs = std::filesystem;
using namespace lhp;

constexpr int kGroups = 1000;

// Every question is answered "Ano"; messages go to standard error (none is expected).
class YesNotifier : public Notifier {
public:
    int messages = 0;
    void showMessage(MessageKind, std::string_view text) override
    {
        ++messages;
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    Answer ask(std::string_view, Buttons) override { return Answer::Yes; }
    QuestionAnswer askForm(const QuestionForm&) override
    {
        QuestionAnswer a;
        a.Odpoved = true;
        return a;
    }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

struct DemoSet {
    fs::path root = fs::temp_directory_path() / ("lhp_records_bench_" + std::to_string(::getpid()));
    fs::path program = root / "program";
    fs::path data = root / "demo" / "ZDROJ";
    DemoSet()
    {
        fs::remove_all(root);
        fs::create_directories(program);
        tools::makeDataset(root / "demo");
        tools::writeDemoUnit(root / "demo");
        codelists::TCiselNebix().SaveRurTables(paths::fromNative(root / "demo" / "RUR"));
        test::makeProgramFolder(program, LHP_RULE_SCRIPT);
    }
    ~DemoSet() { fs::remove_all(root); }
};

TMainForm* g_form = nullptr;

TLHC& lhcOf() { return *g_form->unit()->GetLHC(); }

void toFirstStand()
{
    lhcOf().OddeleniKdyzJe()->DilecMN()->NastavNaPrvniRekurz();
    g_form->ZobrazAktualni();
    QApplication::processEvents();
}

std::string designation(int i) { return std::to_string(100 + i); }

void BM_ThroughTheWindow(benchmark::State& state)
{
    toFirstStand();
    auto* pr = qobject_cast<QPushButton*>(g_form->control("ButPrPSK"));
    TStringGridMujJednoPole* field = g_form->field("StGrm1PSK");
    const int before = lhcOf().PorostKdyzJe()->PorostniSkupinaMN()->PocetPrvku();
    for (auto _ : state) {
        for (int i = 0; i < kGroups; ++i) {
            pr->click();
            lhcOf().PorostniSkupinaKdyzJe()->SetPSK(designation(i));
        }
        for (int i = 0; i < kGroups; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
            QApplication::sendEvent(field, &press);
        }
    }
    if (lhcOf().PorostKdyzJe()->PorostniSkupinaMN()->PocetPrvku() != before)
        state.SkipWithError("the groups added were not all deleted");
}
BENCHMARK(BM_ThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ModelAlone(benchmark::State& state)
{
    toFirstStand();
    const int before = lhcOf().PorostKdyzJe()->PorostniSkupinaMN()->PocetPrvku();
    const zaznamy::KopieSkupiny kopie;
    for (auto _ : state) {
        for (int i = 0; i < kGroups; ++i) {
            zaznamy::PridejSkupinu(lhcOf(), kopie);
            lhcOf().PorostniSkupinaKdyzJe()->SetPSK(designation(i));
        }
        for (int i = 0; i < kGroups; ++i) {
            lhcOf().PorostniSkupinaKdyzJe();  // the last group current, as the display leaves it
            zaznamy::SmazZaznam(lhcOf(), zaznamy::Klic::Skupina);
        }
    }
    if (lhcOf().PorostKdyzJe()->PorostniSkupinaMN()->PocetPrvku() != before)
        state.SkipWithError("the groups added were not all deleted");
}
BENCHMARK(BM_ModelAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DisplaysAlone(benchmark::State& state)
{
    toFirstStand();
    TPorost* por = lhcOf().PorostKdyzJe();
    const zaznamy::KopieSkupiny kopie;
    for (auto _ : state) {
        // The states of the window run: the list grown by one group at a time, then shrunk again.
        state.PauseTiming();
        std::vector<TElement*> added;
        state.ResumeTiming();
        for (int i = 0; i < kGroups; ++i) {
            state.PauseTiming();
            zaznamy::PridejSkupinu(lhcOf(), kopie);
            lhcOf().PorostniSkupinaKdyzJe()->SetPSK(designation(i));
            added.push_back(por->PorostniSkupinaMN()->AktualniPrvek());
            state.ResumeTiming();
            g_form->Repaint();
        }
        for (int i = 0; i < kGroups; ++i) {
            state.PauseTiming();
            por->PorostniSkupinaMN()->FreeElement(added.back());
            added.pop_back();
            por->PorostniSkupinaMN()->SetAktualniPrvek(nullptr);
            state.ResumeTiming();
            g_form->Repaint();
        }
    }
}
BENCHMARK(BM_DisplaysAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    char appName[] = "bench_mainwindow_records";
    int qtArgc = 1;
    char* qtArgv[] = {appName, nullptr};
    QApplication app(qtArgc, qtArgv);
    DemoSet demo;
    YesNotifier notes;
    test::ProgramHarness harness;
    harness.useNotifier(notes);
    int result = 1;
    const int code = harness.runOn(demo.data, [&] {
        g_form = test::ProgramHarness::mainForm();
        bench::PairCollector times;
        bench::runPairs(argc, argv, {}, &times);
        const auto& t = times.cpu;
        if (t.count("BM_ThroughTheWindow") && t.count("BM_ModelAlone") && t.count("BM_DisplaysAlone")) {
            const double a = t.at("BM_ThroughTheWindow"), b = t.at("BM_ModelAlone"), c = t.at("BM_DisplaysAlone");
            std::printf("(a) window %.1f ms, (b) model %.1f ms, (c) displays %.1f ms; a/b %.2f, a/(b + c) %.2f "
                        "(target <= 1.50); cores %u\n",
                        a, b, c, a / b, a / (b + c), std::thread::hardware_concurrency());
            result = !times.errors && a <= 1.5 * (b + c) ? 0 : 1;
        }
        g_form = nullptr;
        test::ProgramHarness::mainForm()->close();
    });
    harness.endRun();
    harness.pump.setHook(nullptr);
    if (code != 0) {
        std::fprintf(stderr, "the program did not start on %s\n", demo.data.string().c_str());
        return 1;
    }
    std::printf("messages: %d\n", notes.messages);
    return result;
}
