// The main window on the large generated unit (about 50 stand groups per compartment), offscreen, in the running
// program: PgDn through the first compartment, per key (the key filter, the move, the display and a repaint of
// the window), against a repaint alone of the same window on the same record. Target: at most 5 times. Before
// that, the time from the program's start to its first display, three starts.
//
//   cmake --build build/dev --target bench_mainwindow && build/dev/app/bench_mainwindow
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app_testsupport/program_harness.h"
#include "bench_support/PairedRuns.h"
#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "datasources_unit/LesniCelek.h"
#include "forest/LesniPrvky.h"
#include "framework/MainTool.h"
#include "framework/World.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

namespace {

namespace fs = std::filesystem;
using namespace lhp;
using Steady = std::chrono::steady_clock;

// Messages go to standard error (none is expected); questions are answered "Ne"; beeps are counted.
class QuietNotifier : public Notifier {
public:
    int messages = 0;
    long beeps = 0;
    void showMessage(MessageKind, std::string_view text) override
    {
        ++messages;
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    QuestionAnswer askForm(const QuestionForm&) override { return {}; }
    void beep() override { ++beeps; }
    void beginBusy() override {}
    void endBusy() override {}
};

// A program folder and the large unit's data set, in a temporary folder of their own.
struct LargeUnit {
    fs::path root = fs::temp_directory_path() / ("lhp_mainwindow_bench_" + std::to_string(::getpid()));
    fs::path program = root / "program";
    fs::path data = root / "large" / "ZDROJ";

    LargeUnit()
    {
        fs::remove_all(root);
        fs::create_directories(program);
        tools::DatasetOptions options;
        options.large = true;
        tools::makeDataset(root / "large", options);
        // The regional plan's model files, as a real data set has them (their absence is reported at every start).
        codelists::TCiselNebix().SaveRurTables(paths::fromNative(root / "large" / "RUR"));
        test::makeProgramFolder(program, LHP_RULE_SCRIPT);
    }
    ~LargeUnit() { fs::remove_all(root); }
};

TMainForm* g_form = nullptr;

TLHC* lhcOf(TMainForm& form) { return form.unit() ? form.unit()->GetLHC() : nullptr; }

bool lastOf(TLesniMnozina* set)
{
    const std::vector<TElement*> items = set->Prvky();
    return items.empty() || set->AktualniPrvek() == items.back();
}

// The last record of the compartment: the next PgDn would load the next compartment.
bool atLastRecord(TMainForm& form)
{
    TLHC* l = lhcOf(form);
    TOddeleni* odd = l->OddeleniKdyzJe();
    TDilec* dil = odd ? l->DilecKdyzJe() : nullptr;
    TPorost* por = dil ? l->PorostKdyzJe() : nullptr;
    if (!por || !lastOf(odd->DilecMN()) || !lastOf(dil->PorostMN()) || !lastOf(por->PorostniSkupinaMN()))
        return false;
    auto* psk = as<TPorostniSkupina>(por->PorostniSkupinaMN()->AktualniPrvekKdyzJe());
    return !psk || lastOf(psk->EtazMN());
}

void toFirstRecord(TMainForm& form)
{
    lhcOf(form)->OddeleniKdyzJe()->DilecMN()->NastavNaPrvniRekurz();
    form.ZobrazAktualni();
    QApplication::processEvents();
}

QWidget* focusTarget(TMainForm& form)
{
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == &form ? focused : form.field("StGrm1VEK");
}

void BM_PageDownThroughACompartment(benchmark::State& state)
{
    TMainForm& form = *g_form;
    toFirstRecord(form);
    form.field("StGrm1VEK")->setFocus();
    const int odd = lhcOf(form)->OddeleniKdyzJe()->ODD;
    long keys = 0, wraps = 0;
    for (auto _ : state) {
        if (atLastRecord(form)) {
            state.PauseTiming();
            toFirstRecord(form);
            ++wraps;
            state.ResumeTiming();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(focusTarget(form), &press);
        form.repaint();
        ++keys;
    }
    if (lhcOf(form)->OddeleniKdyzJe()->ODD != odd) state.SkipWithError("the walk left the compartment");
    state.counters["wraps"] = static_cast<double>(wraps);
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_PageDownThroughACompartment)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RepaintAlone(benchmark::State& state)
{
    TMainForm& form = *g_form;
    toFirstRecord(form);
    for (auto _ : state) form.repaint();
}
BENCHMARK(BM_RepaintAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    char appName[] = "bench_mainwindow";
    int qtArgc = 1;
    char* qtArgv[] = {appName, nullptr};
    QApplication app(qtArgc, qtArgv);

    const auto made = Steady::now();
    LargeUnit unit;
    std::printf("large unit generated in %.0f ms\n",
                std::chrono::duration<double, std::milli>(Steady::now() - made).count());

    QuietNotifier notes;
    test::ProgramHarness harness;
    harness.useNotifier(notes);

    int result = 1;
    constexpr int kStarts = 3;
    for (int start = 1; start <= kStarts; ++start) {
        Steady::time_point displayed;
        const Steady::time_point began = Steady::now();
        const int code = harness.runOn(
            unit.data,
            [&] {
                TMainForm* form = test::ProgramHarness::mainForm();
                if (start == kStarts) {
                    g_form = form;
                    result = bench::runPairs(argc, argv, {{"BM_PageDownThroughACompartment", "BM_RepaintAlone", 5.0}});
                    g_form = nullptr;
                }
                form->close();
            },
            [&] { displayed = Steady::now(); });
        if (code != 0) {
            std::fprintf(stderr, "the program did not start on %s\n", unit.data.string().c_str());
            return 1;
        }
        std::printf("start %d: from the start to the first display %.0f ms\n", start,
                    std::chrono::duration<double, std::milli>(displayed - began).count());
        harness.endRun();
    }
    harness.pump.setHook(nullptr);
    std::printf("messages: %d, beeps: %ld\n", notes.messages, notes.beeps);
    return result;
}
