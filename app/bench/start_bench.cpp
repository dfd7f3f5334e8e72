// The Qt message pump and the protocol window against plain Qt doing the same work. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

#include "app/Program.h"
#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/Services.h"
#include "framework/TextDevices.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "framework_gui/StdtxtForm.h"
#include "platform_qt/qt_pump.h"

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "start_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* application = new QApplication(argc, argv);  // lives until the process ends
    return *application;
}

class CountingElement : public lhp::TElement {
public:
    long count = 0;
    void ReceiveMessage(lhp::TNebixMessage&, bool& handled) override
    {
        ++count;
        handled = true;
    }
};

class CountingObject : public QObject {
public:
    long count = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++count;
            return true;
        }
        return QObject::event(e);
    }
};

void BM_FrameworkMessagesThroughTheQtPump(benchmark::State& state)
{
    app();
    lhp::registerProgramClasses();
    lhp::qt::QtMessagePump pump;
    lhp::ScopedMessagePump usePump(pump);
    auto world = std::make_unique<lhp::TWCSWorld>();
    world->InstallMessageHook(pump);
    CountingElement receiver;
    const auto n = state.range(0);
    for (auto _ : state) {
        receiver.count = 0;
        for (long i = 0; i < n; ++i) (new lhp::TNebixMessage(99, nullptr, &receiver, nullptr))->Post();
        while (receiver.count < n) pump.processPending();
    }
    world.reset();
    pump.setHook(nullptr);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameworkMessagesThroughTheQtPump)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainQtCustomEvents(benchmark::State& state)
{
    app();
    CountingObject receiver;
    const auto n = state.range(0);
    for (auto _ : state) {
        receiver.count = 0;
        for (long i = 0; i < n; ++i) QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        while (receiver.count < n) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainQtCustomEvents)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program's classes and Qt windows for the protocol devices, for the lifetime of one benchmark.
struct ProtocolWindows {
    lhp::QtWindowFactory windows;
    std::unique_ptr<lhp::ScopedFrameworkServices> use;

    ProtocolWindows()
    {
        app();
        lhp::registerProgramClasses();
        lhp::FrameworkServices s;
        s.windows = &windows;
        use = std::make_unique<lhp::ScopedFrameworkServices>(s);
    }
};

// Frees the device and the window it wrote into.
void destroyWithViewer(lhp::TMemoFormDevice* device)
{
    auto* form = dynamic_cast<lhp::TStdtxtForm*>(device->Viewer());
    lhp::destroy(device);
    delete form;
}

// 10,000 lines, a colour change every 100 lines.
void BM_ProtocolWindowWriteLine(benchmark::State& state)
{
    ProtocolWindows use;
    for (auto _ : state) {
        state.PauseTiming();
        auto* device = new lhp::TMemoFormDevice();
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            if (i % 100 == 0) device->SetTextColor((i / 100) % 2 ? 0x0000FF : 0);
            device->WriteLine("Radek protokolu s nejakym textem " + std::to_string(i));
        }
        state.PauseTiming();
        destroyWithViewer(device);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProtocolWindowWriteLine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainTextEditAppend(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        auto edit = std::make_unique<QTextEdit>();
        edit->show();
        state.ResumeTiming();
        QTextCursor c(edit->document());
        QTextCharFormat f;
        for (int i = 0; i < 10000; ++i) {
            if (i % 100 == 0) f.setForeground((i / 100) % 2 ? QColor(255, 0, 0) : QColor(0, 0, 0));
            c.movePosition(QTextCursor::End);
            if (i) c.insertBlock();
            c.insertText(QString("Radek protokolu s nejakym textem ") + QString::number(i), f);
            edit->setTextCursor(c);
            edit->ensureCursorVisible();
        }
    }
}
BENCHMARK(BM_PlainTextEditAppend)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 lines into a window that already holds `range(0)` lines: the first and the last thousand of 10,000.
void BM_ProtocolWindowThousandLinesAfter(benchmark::State& state)
{
    ProtocolWindows use;
    for (auto _ : state) {
        state.PauseTiming();
        auto* device = new lhp::TMemoFormDevice();
        for (long i = 0; i < state.range(0); ++i) device->WriteLine("Radek protokolu " + std::to_string(i));
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) device->WriteLine("Radek protokolu " + std::to_string(i));
        state.PauseTiming();
        destroyWithViewer(device);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProtocolWindowThousandLinesAfter)->Arg(0)->Arg(9000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
