// The script dialog with a script of one unbroken line (an apostrophe-quoted string of "č", 100 KB and 1 MB):
// opening the file, running it (the string lands whole in the output pane) and saving it, each followed by the
// repaint a user would see; also a caret step through the megabyte output. Runs offscreen in one dialog shown at its design size; prints the medians and their
// sum per size, and exits 1 when opening, running and saving the megabyte line together take over two seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "platform/paths.h"
#include "platform_qt/qt_pump.h"
#include "scripting/CommandLine.h"
#include "scripting_gui/CommandLineDlg.h"
#include "scripting_gui/ScriptChooser.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

namespace lhp {
namespace {

constexpr double kTargetMs = 2000;

// Every save goes to the one file named.
class FixedChooser : public ScriptChooser {
public:
    QString file;
    QString openFileName(QWidget*, const FileRequest&) override { return file; }
    QString saveFileName(QWidget*, const FileRequest&) override { return file; }
    std::optional<QFont> font(QWidget*, const QFont&) override { return std::nullopt; }
};

// A main tool and its world on the Qt pump, the settings in a temporary program folder, one dialog on the world.
struct Setup {
    qt::QtMessagePump pump;
    ScopedMessagePump usePump {pump};
    test::RecorderNotifier notes;
    QtWindowFactory windows;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    test::TempDir dir;
    FixedChooser chooser;
    TCommandLineDlg* dialog = nullptr;

    Setup()
    {
        registerFrameworkClasses();
        registerScriptingClasses();
        paths::setProgramDir(dir.path());
        setScriptChooser(&chooser);
        FrameworkServices s;
        s.windows = &windows;
        services = std::make_unique<ScopedFrameworkServices>(s);
        new TMainTool(TOldMainTool::CreateWorld {});
        world.reset(WCSWorld);
        dialog = openScriptDialog(world.get());
        dialog->resize(739, 546);
        settle();
    }
    ~Setup()
    {
        dialog->SyntaxEdit->setModified(false);
        delete dialog;
        pump.processPending();
        world.reset();
        pump.setHook(nullptr);
        services.reset();
        setScriptChooser(nullptr);
        paths::resetSettings();
    }
    // What the user sees after a step: the pending updates painted.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    // The script file of one line of `bytes` characters between apostrophes.
    QString script(std::size_t bytes) const
    {
        const std::string name = "line" + std::to_string(bytes) + ".qel";
        const auto path = dir.path() / name;
        if (!std::filesystem::exists(path)) dir.writeFile(name, "'" + std::string(bytes, '\xE8') + "'");
        return QString::fromStdString(path.string());
    }
};

// Made in main, after the application and before the benchmarks run, and freed before the application ends.
Setup* theSetup = nullptr;
Setup& setup() { return *theSetup; }

void BM_Open(benchmark::State& state)
{
    Setup& s = setup();
    const QString file = s.script(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        s.dialog->FileNew();
        Setup::settle();
        state.ResumeTiming();
        if (!s.dialog->OpenFile(file)) state.SkipWithError("not opened");
        Setup::settle();
    }
}

void BM_Run(benchmark::State& state)
{
    Setup& s = setup();
    const QString file = s.script(static_cast<std::size_t>(state.range(0)));
    s.dialog->OpenFile(file);
    Setup::settle();
    for (auto _ : state) {
        s.dialog->Run();
        Setup::settle();
    }
    if (s.dialog->RMemo->document()->characterCount() < state.range(0)) state.SkipWithError("output cut");
}

void BM_Save(benchmark::State& state)
{
    Setup& s = setup();
    const QString file = s.script(static_cast<std::size_t>(state.range(0)));
    s.dialog->OpenFile(file);
    Setup::settle();
    s.chooser.file = QString::fromStdString((s.dir.path() / "saved.qel").string());
    for (auto _ : state) {
        state.PauseTiming();
        s.dialog->SyntaxEdit->setModified(true);
        state.ResumeTiming();
        if (!s.dialog->FileSave()) state.SkipWithError("not saved");
        Setup::settle();
    }
    if (QFile(s.chooser.file).size() != state.range(0) + 2) state.SkipWithError("saved file cut");
}

// After the run: the caret in the output pane goes a row down and the pane is painted, as a planner reading the
// output with the arrow keys sees it.
void BM_OutputCaretDown(benchmark::State& state)
{
    Setup& s = setup();
    s.dialog->OpenFile(s.script(static_cast<std::size_t>(state.range(0))));
    s.dialog->Run();
    s.dialog->RMemo->setFocus();
    s.dialog->RMemo->moveCursor(QTextCursor::Start);
    Setup::settle();
    for (auto _ : state) {
        s.dialog->RMemo->moveCursor(QTextCursor::Down);
        s.dialog->RMemo->viewport()->repaint();
    }
}

constexpr int kKilobytes100 = 100 << 10;
constexpr int kMegabyte = 1 << 20;

BENCHMARK(BM_Open)->Arg(kKilobytes100)->Arg(kMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Run)->Arg(kKilobytes100)->Arg(kMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OutputCaretDown)->Arg(kMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Save)->Arg(kKilobytes100)->Arg(kMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps the median real time of every run by its full name ("BM_Open/1048576").
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    bool errors = false;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            errors = errors || run.error_occurred;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            ms[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Collector collector;
    {
        Setup s;
        theSetup = &s;
        benchmark::RunSpecifiedBenchmarks(&collector);
        theSetup = nullptr;
    }
    benchmark::Shutdown();
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    bool met = !collector.errors;
    for (int bytes : {kKilobytes100, kMegabyte}) {
        const std::string size = std::to_string(bytes);
        double sum = 0;
        bool all = true;
        for (const char* step : {"BM_Open/", "BM_Run/", "BM_Save/"}) {
            const auto it = collector.ms.find(step + size);
            if (it == collector.ms.end()) {
                all = false;
                continue;
            }
            sum += it->second;
        }
        if (!all) continue;
        std::printf("open + run + save, %d bytes: %.0f ms%s\n", bytes, sum,
                    bytes == kMegabyte ? " (target <= 2000 ms)" : "");
        if (bytes == kMegabyte) met = met && sum <= kTargetMs;
    }
    return met ? 0 : 1;
}
