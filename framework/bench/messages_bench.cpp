// Framework messages posted and dispatched through the pumps, against the bare transports; string-value reads.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/Messages.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "platform/numbers.h"
#include "platform/pump.h"
#include "platform_qt/qt_pump.h"

#include "from_chars_baseline.h"

namespace {

using namespace lhp;

constexpr int kBatch = 10000;

// A receiver that only counts.
class TCountingReceiver : public TOwnerEntity {
public:
    int64_t received = 0;
    void ReceiveMessage(TNebixMessage& m, bool&) override { received += m.Message; }
};

void setItems(benchmark::State& state, int64_t perIteration)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perIteration);
}

// Batches of posted messages dispatched by the world's hook on `pump`.
void postDispatchThrough(MessagePump& pump, benchmark::State& state)
{
    ScopedMessagePump scope(pump);
    auto world = std::make_unique<TWorld>();
    world->InstallMessageHook(pump);
    auto receiver = std::make_unique<TCountingReceiver>();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) (new TNebixMessage(1, nullptr, receiver.get(), nullptr))->Post();
        pump.processPending();
    }
    benchmark::DoNotOptimize(receiver->received);
    world.reset();
    pump.setHook(nullptr);
    setItems(state, kBatch);
}

void BM_PostDispatch_DequePump(benchmark::State& state)
{
    QueuedMessagePump pump;
    postDispatchThrough(pump, state);
}

void BM_PostDispatch_StdDeque(benchmark::State& state)
{
    auto receiver = std::make_unique<TCountingReceiver>();
    std::deque<std::unique_ptr<TNebixMessage>> queue;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) queue.push_back(std::make_unique<TNebixMessage>(1, nullptr, receiver.get(), nullptr));
        while (!queue.empty()) {
            std::unique_ptr<TNebixMessage> m = std::move(queue.front());
            queue.pop_front();
            bool handled = false;
            if (TElement* r = m->Receiver.get()) r->ReceiveMessage(*m, handled);
        }
    }
    benchmark::DoNotOptimize(receiver->received);
    setItems(state, kBatch);
}

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "framework_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return a ? *a : *QCoreApplication::instance();
}

void BM_PostDispatch_QtPump(benchmark::State& state)
{
    app();
    qt::QtMessagePump pump;
    postDispatchThrough(pump, state);
}

// The bare Qt transport: an event carrying the message, delivered by processEvents.
const QEvent::Type kRawType = static_cast<QEvent::Type>(QEvent::User + 77);
class RawEvent : public QEvent {
public:
    explicit RawEvent(TNebixMessage* m) : QEvent(kRawType), message(m) {}
    std::unique_ptr<TNebixMessage> message;
};
class RawTarget : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != kRawType) return QObject::event(e);
        auto* raw = static_cast<RawEvent*>(e);
        bool handled = false;
        if (TElement* r = raw->message->Receiver.get()) r->ReceiveMessage(*raw->message, handled);
        return true;
    }
};

void BM_PostDispatch_RawQt(benchmark::State& state)
{
    app();
    RawTarget target;
    auto receiver = std::make_unique<TCountingReceiver>();
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            QCoreApplication::postEvent(&target, new RawEvent(new TNebixMessage(1, nullptr, receiver.get(), nullptr)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    benchmark::DoNotOptimize(receiver->received);
    setItems(state, kBatch);
}

// ---------------------------------------------------------------------------------------------------------------
constexpr size_t kTexts = 1000000;

const std::vector<std::string>& floatTexts()
{
    static const std::vector<std::string> texts = [] {
        std::mt19937 rng(777);
        std::uniform_real_distribution<double> value(-1e6, 1e6);
        std::vector<std::string> out;
        out.reserve(kTexts);
        for (size_t i = 0; i < kTexts; ++i) out.push_back(num::formatFixed(value(rng), 0, static_cast<int>(i % 7), '.'));
        return out;
    }();
    return texts;
}

void BM_StringElementAsFloat(benchmark::State& state)
{
    FormatSettingsOverride point('.');
    std::vector<std::unique_ptr<TStringElement>> elements;
    for (const auto& t : floatTexts()) elements.emplace_back(TStringElement::CreateValue(t));
    for (auto _ : state) {
        double sum = 0;
        for (const auto& e : elements) sum += e->GetAsFloat();
        benchmark::DoNotOptimize(sum);
    }
    setItems(state, kTexts);
}

void BM_FromCharsSameTexts(benchmark::State& state)
{
    lhp::bench::sumFromChars<double>(state, floatTexts());
}

} // namespace

BENCHMARK(BM_PostDispatch_DequePump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostDispatch_StdDeque)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostDispatch_QtPump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostDispatch_RawQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringElementAsFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsSameTexts)->Unit(benchmark::kMillisecond);
