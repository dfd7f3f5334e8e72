// Listing a folder tree as file elements against a bare recursive directory iterator collecting the same facts
// (name, kind, size, time), on 100,000 files in 5,000 folders.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/FileElements.h"
#include "platform/paths.h"

namespace {

using namespace lhp;
namespace fs = std::filesystem;

constexpr int kFolders = 5000;
constexpr int kFilesPerFolder = 20;

// The tree, made once per run and removed at exit.
struct BenchTree {
    fs::path root;
    BenchTree()
    {
        root = fs::temp_directory_path() / ("lhp_files_bench_" + std::to_string(::getpid()));
        fs::create_directories(root);
        for (int f = 0; f < kFolders; ++f) {
            const fs::path folder = root / ("d" + std::to_string(f / 100)) / ("s" + std::to_string(f % 100));
            fs::create_directories(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) std::ofstream(folder / ("f" + std::to_string(i) + ".dat")) << i;
        }
    }
    ~BenchTree()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

BenchTree& tree()
{
    static BenchTree t;
    return t;
}

void BM_DirectoryElementListing(benchmark::State& state)
{
    const std::string top = paths::fromNative(tree().root);
    int64_t count = 0;
    for (auto _ : state) {
        TDirectoryElement folder;
        folder.SetFileName(top);
        count = folder.Count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["top"] = static_cast<double>(count);
}
BENCHMARK(BM_DirectoryElementListing)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Facts {
    std::string name;
    bool folder;
    uintmax_t size;
    fs::file_time_type time;
};

void BM_RecursiveIteratorListing(benchmark::State& state)
{
    const fs::path root = tree().root;
    for (auto _ : state) {
        std::vector<Facts> facts;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            const bool folder = e.is_directory();
            facts.push_back({e.path().filename().string(), folder, folder ? 0 : e.file_size(), e.last_write_time()});
        }
        benchmark::DoNotOptimize(facts.data());
    }
}
BENCHMARK(BM_RecursiveIteratorListing)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
