// Creating and freeing element trees against raw new/delete, and class look-up against a plain binary search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/E_Class.h"
#include "platform/text.h"

namespace {

constexpr int kEntities = 10000;
constexpr int kPerEntity = 100;  // 1,000,000 elements in all

// 10,000 entities of 100 owner-tracking elements each under one root, then the root frees everything.
void createAndFreeAll()
{
    auto root = std::make_unique<lhp::TOwnerEntity>();
    for (int e = 0; e < kEntities; ++e) {
        auto* entity = new lhp::TOwnerEntity();
        root->NextElement(entity);
        for (int i = 0; i < kPerEntity; ++i) entity->NextElement(new lhp::TOwnerElement());
    }
    root.reset();
}

// The same objects made with new and ended with delete, held in plain vectors.
void rawNewDelete()
{
    std::vector<lhp::TOwnerEntity*> entities;
    std::vector<lhp::TOwnerElement*> elements;
    entities.reserve(kEntities);
    elements.reserve(static_cast<std::size_t>(kEntities) * kPerEntity);
    for (int e = 0; e < kEntities; ++e) {
        entities.push_back(new lhp::TOwnerEntity());
        for (int i = 0; i < kPerEntity; ++i) elements.push_back(new lhp::TOwnerElement());
    }
    for (auto* x : elements) delete x;
    for (auto* x : entities) delete x;
}

// Both run once before timing, so that neither pays the first touch of fresh memory pages.
void BM_CreateAndFreeAllElements(benchmark::State& state)
{
    createAndFreeAll();
    for (auto _ : state) createAndFreeAll();
    state.SetItemsProcessed(state.iterations() * kEntities * kPerEntity);
}
BENCHMARK(BM_CreateAndFreeAllElements)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RawNewDeleteSameObjects(benchmark::State& state)
{
    rawNewDelete();
    for (auto _ : state) rawNewDelete();
    state.SetItemsProcessed(state.iterations() * kEntities * kPerEntity);
}
BENCHMARK(BM_RawNewDeleteSameObjects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 420 class names of the kind the program registers.
std::vector<std::string> classNames()
{
    static const char* stems[] = {"Etaz", "Drevina", "Porost", "Dilec", "Oddeleni", "Skupina", "Tool", "Model",
                                  "Element", "Entity", "Saver", "Loader", "Device", "Layer", "Page", "Polygon"};
    std::vector<std::string> names;
    for (int i = 0; i < 420; ++i)
        names.push_back("T" + std::string(stems[i % 16]) + (i % 2 ? "MN" : "") + std::to_string(i));
    return names;
}

void BM_FindElementClass(benchmark::State& state)
{
    const auto names = classNames();
    lhp::TNebixClasses registry;
    for (const auto& n : names) {
        auto* entry = new lhp::TNebixClass();
        entry->SetName(n);
        registry.AddEntry(entry);
    }
    std::vector<std::string> asked;
    for (const auto& n : names) asked.push_back(lhp::text::toLower(n));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.FindEntry(asked[i]));
        i = i + 1 == asked.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_FindElementClass);

void BM_LowerBoundOverFoldedNames(benchmark::State& state)
{
    auto folded = classNames();
    for (auto& n : folded) n = lhp::text::toUpper(n);
    std::sort(folded.begin(), folded.end());
    std::vector<std::string> asked;
    for (const auto& n : classNames()) asked.push_back(lhp::text::toLower(n));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string key = lhp::text::toUpper(asked[i]);
        auto it = std::lower_bound(folded.begin(), folded.end(), key);
        benchmark::DoNotOptimize(it != folded.end() && *it == key);
        i = i + 1 == asked.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_LowerBoundOverFoldedNames);

} // namespace
