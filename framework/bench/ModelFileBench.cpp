// Model files against Qt's QDataStream: a tree of 100,000 elements (1,000 entities of 100 elements with ten stored
// properties) written to and read from a temporary file. The peer writes the same values (class name, the ten
// values, each entity's child indexes) and reads them back into freshly allocated plain structs. At exit the
// binary prints the ratios (targets: writing at most 2x, reading at most 3x).
#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QFile>
#include <QVector>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "framework/ModelFileIO.h"
#include "framework/reflect_builder.h"

namespace lhp {

class TBenchItem : public TOwnerElement {
    NBX_CLASS(TBenchItem, TOwnerElement, "Bench")
public:
    int32_t Count1 = 0;
    int32_t Count2 = 0;
    int32_t Count3 = 0;
    int32_t Count4 = 0;
    double Ratio = 0;
    Text Species;
    Text Stand;
    Text Note;
    bool Flag = false;
    WeakRef<TElement> Ref;
};

NBX_PROPERTIES(TBenchItem, p)
{
    p.field("Count1", &TBenchItem::Count1);
    p.field("Count2", &TBenchItem::Count2);
    p.field("Count3", &TBenchItem::Count3);
    p.field("Count4", &TBenchItem::Count4);
    p.field("Ratio", &TBenchItem::Ratio);
    p.field("Species", &TBenchItem::Species);
    p.field("Stand", &TBenchItem::Stand);
    p.field("Note", &TBenchItem::Note);
    p.field("Flag", &TBenchItem::Flag);
    p.field("Ref", &TBenchItem::Ref);
}

} // namespace lhp

namespace {

using namespace lhp;

constexpr int kEntities = 1000;
constexpr int kPerEntity = 100;
constexpr int64_t kElements = int64_t(kEntities) * kPerEntity;

using QuietEvents = modelfile::SilentEvents;

struct Fixture {
    Fixture()
    {
        registerFrameworkClasses();
        E_Class::RegisterElementClass(&TBenchItem::staticClassInfo());
        folder = std::filesystem::temp_directory_path() / ("lhp_model_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        root = new TOwnerEntity();
        root->SetName("root");
        TBenchItem* previous = nullptr;
        for (int e = 0; e < kEntities; ++e) {
            auto* entity = new TOwnerEntity();
            entity->SetName("porost " + std::to_string(e));
            for (int i = 0; i < kPerEntity; ++i) {
                auto* item = new TBenchItem();
                item->Count1 = e * kPerEntity + i + 1;
                item->Count2 = 1000 + i;
                item->Count3 = -70000 - i;
                item->Count4 = 7;
                item->Ratio = 0.25 + i;
                item->Species = "smrk \xF8" "\xED" "\xE8" "n\xED";  // Czech letters (CP1250)
                item->Stand = "dílec " + std::to_string(i);
                item->Note = "pozn\xE1mka";
                item->Flag = (i % 2) == 0;
                item->Ref = previous;
                previous = item;
                entity->NextElement(item);
            }
            root->NextElement(entity);
        }
    }
    // The tree ends with the process: freeing it during static destruction would meet torn-down globals.
    ~Fixture() { std::filesystem::remove_all(folder); }
    TOwnerEntity* root = nullptr;
    std::filesystem::path folder;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::map<std::string, double>& timings()  // seconds per iteration, by benchmark
{
    static std::map<std::string, double> t;
    return t;
}

struct RatioReport {
    RatioReport() { timings(); }  // the map outlives the report
    ~RatioReport()
    {
        auto& t = timings();
        auto ratio = [&](const char* ours, const char* peer) {
            if (t.count(ours) && t.count(peer) && t[peer] > 0)
                std::printf("%s / %s: %.2f (%.1f ms vs %.1f ms)\n", ours, peer, t[ours] / t[peer], t[ours] * 1e3,
                            t[peer] * 1e3);
        };
        ratio("ModelWrite", "QDataStreamWrite");
        ratio("ModelRead", "QDataStreamRead");
    }
} report;

void record(benchmark::State& state, const char* name, double seconds)
{
    state.SetItemsProcessed(state.iterations() * kElements);
    timings()[name] = seconds / static_cast<double>(state.iterations());
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ModelWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    QuietEvents events;
    const auto path = f.folder / "tree.nbx";
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        modelfile::replaceFile(path, modelfile::writeModel(events, f.root, "tree.nbx"), "tree.nbx");
        total += secondsSince(start);
    }
    record(state, "ModelWrite", total);
}
BENCHMARK(ModelWrite)->Unit(benchmark::kMillisecond);

// The same without the file: what building the bytes costs.
void ModelWriteToMemory(benchmark::State& state)
{
    Fixture& f = fixture();
    QuietEvents events;
    for (auto _ : state) benchmark::DoNotOptimize(modelfile::writeModel(events, f.root, "tree.nbx"));
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(ModelWriteToMemory)->Unit(benchmark::kMillisecond);

void ModelRead(benchmark::State& state)
{
    Fixture& f = fixture();
    QuietEvents events;
    const auto path = f.folder / "tree.nbx";
    modelfile::replaceFile(path, modelfile::writeModel(events, f.root, "tree.nbx"), "tree.nbx");
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TElement* back = modelfile::readModel(events, modelfile::readWholeFile(path), "tree.nbx");
        total += secondsSince(start);
        state.PauseTiming();
        destroy(back);
        modelfile::clearKeepAlive();
        state.ResumeTiming();
    }
    record(state, "ModelRead", total);
}
BENCHMARK(ModelRead)->Unit(benchmark::kMillisecond);

// The peer's plain structs.
struct PlainItem {
    qint32 count1, count2, count3, count4;
    double ratio;
    QByteArray species, stand, note;
    bool flag;
    qint32 ref;
};
struct PlainEntity {
    QByteArray name;
    QVector<qint32> children;
};

void QDataStreamWrite(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = QString::fromStdString((f.folder / "tree.qds").string());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        std::unordered_map<const TElement*, qint32> index;
        qint32 next = 0;
        for (int e = 0; e < f.root->Count(); ++e) {
            auto* entity = static_cast<TOwnerEntity*>(f.root->GetElement(e));
            const auto& items = *entity->Items();
            for (TElement* element : items) {
                auto* item = static_cast<TBenchItem*>(element);
                index.emplace(item, next++);
                const auto ref = index.find(item->Ref.get());
                out << QByteArray("TBenchItem") << item->Count1 << item->Count2 << item->Count3 << item->Count4
                    << item->Ratio << QByteArray::fromStdString(item->Species)
                    << QByteArray::fromStdString(item->Stand) << QByteArray::fromStdString(item->Note) << item->Flag
                    << (ref == index.end() ? qint32(-1) : ref->second);
            }
            out << QByteArray("TOwnerEntity") << QByteArray::fromStdString(entity->GetName())
                << static_cast<qint32>(items.size());
            for (TElement* element : items) out << index[element];
            index.emplace(entity, next++);
        }
        file.close();
        total += secondsSince(start);
    }
    record(state, "QDataStreamWrite", total);
}
BENCHMARK(QDataStreamWrite)->Unit(benchmark::kMillisecond);

void QDataStreamRead(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = QString::fromStdString((f.folder / "tree.qds").string());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QDataStream in(&file);
        std::vector<std::unique_ptr<PlainItem>> items;
        std::vector<std::unique_ptr<PlainEntity>> entities;
        items.reserve(kElements);
        QByteArray cls;
        while (!in.atEnd()) {
            in >> cls;
            if (cls == "TBenchItem") {
                auto item = std::make_unique<PlainItem>();
                in >> item->count1 >> item->count2 >> item->count3 >> item->count4 >> item->ratio >> item->species >>
                    item->stand >> item->note >> item->flag >> item->ref;
                items.push_back(std::move(item));
            } else {
                auto entity = std::make_unique<PlainEntity>();
                qint32 n = 0;
                in >> entity->name >> n;
                entity->children.resize(n);
                for (qint32 i = 0; i < n; ++i) in >> entity->children[i];
                entities.push_back(std::move(entity));
            }
        }
        benchmark::DoNotOptimize(items.size());
        total += secondsSince(start);
        state.PauseTiming();
        items.clear();
        entities.clear();
        state.ResumeTiming();
    }
    record(state, "QDataStreamRead", total);
}
BENCHMARK(QDataStreamRead)->Unit(benchmark::kMillisecond);

} // namespace
