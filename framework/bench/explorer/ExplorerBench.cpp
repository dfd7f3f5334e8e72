// The explorer's Qt window against bare QTreeWidgets filled with the same values: selecting a node whose entity
// holds 10,000 elements (the list in report view with three property-model columns) against a loop reading the
// three properties with GetPropertyValue into a QTreeWidget, and expanding a node of 10,000 children against
// adding 10,000 named items below an item of a QTreeWidget. Runs offscreen; prints both times, the ratios and the
// core count, and exits 1 when a ratio misses its target (1.5 and 2).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "framework/E_Class.h"
#include "framework/Explorer.h"
#include "framework/Models.h"
#include "framework/World.h"
#include "framework_gui/ExplorerWindow.h"
#include "framework_gui/ProgressForms.h"
#include "platform_qt/qstring_bridge.h"
#include "bench_support/PairedRuns.h"

namespace lhp {
namespace {

constexpr int kElements = 10000;
const char* const kColumns[] = {"Name", "Count", "OwnersCount"};

struct Setup {
    QtWindowFactory windows;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    std::unique_ptr<TOwnerEntity> root;
    TOwnerEntity* big = nullptr;
    std::unique_ptr<TExplorer> explorer;
    ExplorerWindow* window = nullptr;
    ExplorerNodeId bigNode = 0;

    Setup()
    {
        registerFrameworkClasses();
        FrameworkServices s;
        s.windows = &windows;
        services = std::make_unique<ScopedFrameworkServices>(s);
        world.reset(as<TWCSWorld>(TWCSWorld::staticClassInfo().create()));
        WCSWorld = world.get();
        TRegisterClassModels* models = world->SystemRegister()->ClassModels();
        models->SetNewClassName("TOwnerEntity");
        TRegisterClassModel* model = models->ActualClassModel();
        model->SubClass = "TOwnerEntity";
        for (const char* name : kColumns) {
            auto* column = new TRegisterPropertyModel();
            column->SetName(name);
            column->Alias = name;
            model->PropertyModels()->NextElement(column);
        }
        root = std::make_unique<TOwnerEntity>();
        root->SetName("Root");
        big = new TOwnerEntity();
        big->SetName("Big");
        root->NextElement(big);
        for (int i = 0; i < kElements; ++i) {
            auto* e = new TOwnerEntity();
            e->SetName("Element " + std::to_string(i));
            big->NextElement(e);
        }
        explorer = std::make_unique<TExplorer>();
        explorer->SetInput(root.get());
        explorer->Execute();
        window = dynamic_cast<ExplorerWindow*>(explorer->GetForm()->ExistingView());
        window->findChild<QAction*>("SpeedButton3")->trigger();
        QTreeWidgetItem* top = window->TreeView->topLevelItem(0);
        top->setExpanded(true);
        bigNode = top->child(0)->data(0, Qt::UserRole + 1).value<ExplorerNodeId>();
        QApplication::processEvents();
    }
};

// Made on first use, freed before the application ends.
std::unique_ptr<Setup> theSetup;
std::map<int, std::unique_ptr<QTreeWidget>> bareTrees;

Setup& setup()
{
    if (!theSetup) theSetup = std::make_unique<Setup>();
    return *theSetup;
}

QTreeWidget& bareTree(int columns)
{
    auto& tree = bareTrees[columns];
    if (!tree) {
        tree = std::make_unique<QTreeWidget>();
        tree->setColumnCount(columns);
        tree->resize(560, 380);
        tree->show();
    }
    return *tree;
}

void BM_ExplorerSelect(benchmark::State& state)
{
    Setup& s = setup();
    TExplorerForm* form = s.explorer->GetForm();
    for (auto _ : state) {
        form->NodeSelected(s.bigNode);
        QApplication::processEvents();
    }
    if (s.window->ListReport->topLevelItemCount() != kElements) state.SkipWithError("rows missing");
}

void BM_BareSelect(benchmark::State& state)
{
    Setup& s = setup();
    QTreeWidget& tree = bareTree(4);
    for (auto _ : state) {
        tree.clear();
        for (int i = 0; i < s.big->Count(); ++i) {
            TElement* e = s.big->GetElement(i);
            QStringList texts {qt::toQString(e->GetName())};
            for (const char* name : kColumns) texts << qt::toQString(e->GetPropertyValue(name));
            new QTreeWidgetItem(&tree, texts);
        }
        QApplication::processEvents();
    }
}

void BM_ExplorerExpand(benchmark::State& state)
{
    Setup& s = setup();
    QTreeWidgetItem* item = s.window->nodeItem(s.bigNode);
    for (auto _ : state) {
        item->setExpanded(true);
        QApplication::processEvents();
        state.PauseTiming();
        if (item->childCount() != kElements) state.SkipWithError("children missing");
        item->setExpanded(false);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BareExpand(benchmark::State& state)
{
    Setup& s = setup();
    QTreeWidget& tree = bareTree(1);
    for (auto _ : state) {
        state.PauseTiming();
        tree.clear();
        auto* parent = new QTreeWidgetItem(&tree, QStringList {"Big"});
        parent->setExpanded(true);
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < s.big->Count(); ++i)
            new QTreeWidgetItem(parent, QStringList {qt::toQString(s.big->GetElement(i)->GetName())});
        QApplication::processEvents();
    }
}

BENCHMARK(BM_ExplorerSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExplorerExpand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareExpand)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    using namespace lhp;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = bench::runPairs(argc, argv,
        {{"BM_ExplorerSelect", "BM_BareSelect", 1.5}, {"BM_ExplorerExpand", "BM_BareExpand", 2.0}});
    theSetup.reset();
    bareTrees.clear();
    return status;
}
