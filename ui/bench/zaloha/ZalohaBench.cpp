// The data set's backup against plain peers archiving the same files, each run into a fresh folder on the same disk:
//   - Zalohuj (the picker scripted; its walk, lock and archive) against a bare libzip loop over the same sorted
//     file list (open, add, per-entry compression, close): at most 1.15x its CPU time;
//   - the size of Zalohuj's archive against Debian's `zip -9` with the same stored suffixes: within 3 %.
// The data folder is the large generated data set plus a subfolder of 2,000 generated files (text-like and random
// bytes, a tenth named ".png"), about 200 MB, made once. Times, sizes, ratios and the core count are printed after
// the benchmark library's table; the exit status says whether every target was kept. zip is the size peer only:
// its own deflate is faster than zlib's level 9 at libzip's memory level.
#include "bench_support/PairedRuns.h"

#include "dataset_generator.h"
#include "datasources_picker/Sp_vyhso.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui/Zaloha.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using lhp::test::TempDir;

// Picks the folder the run writes into.
class BenchChooser : public lhp::datasources::VyhledaniSouboru {
public:
    std::string folder;
    void vyber(lhp::datasources::TS_VyhlSoub1Model& model) override { model.Vybrat(folder); }
};

struct Folders {
    TempDir dir;
    fs::path root = dir.path() / "lhp";
    fs::path data = root / "ZDROJ";
    fs::path rur = root / "RUR";
    std::vector<std::string> files;  // the archive's entries, as the backup lists them
    std::uintmax_t bytes = 0;
};

void writeGenerated(const fs::path& folder)
{
    static const char* const kWords[] = {"smrk", "borovice", "buk", "dub", "jedle", "modrin", "porost", "dilec",
                                         "oddeleni", "zasoba", "tezba", "probirka", "vychova", "obnova", "plocha",
                                         "zakmeneni", "bonita", "vek", "etaz", "skupina"};
    std::mt19937_64 random(20261213);
    fs::create_directories(folder);
    for (int i = 0; i < 2000; ++i) {
        const std::size_t size = 50'000 + random() % 100'000;
        std::string content;
        content.reserve(size + 32);
        const bool noise = i % 10 == 0 || i % 4 == 1;
        if (noise) {
            while (content.size() < size) {
                const std::uint64_t r = random();
                content.append(reinterpret_cast<const char*>(&r), sizeof r);
            }
        } else {
            while (content.size() < size) {
                content += kWords[random() % std::size(kWords)];
                content += ';';
                content += std::to_string(random() % 1000);
                content += random() % 8 == 0 ? "\r\n" : " ";
            }
        }
        content.resize(size);
        const std::string name = "f" + std::to_string(i) + (i % 10 == 0 ? ".png" : noise ? ".bin" : ".txt");
        std::ofstream(folder / name, std::ios::binary).write(content.data(), static_cast<std::streamsize>(size));
    }
}

Folders& folders()
{
    static Folders made;
    static const bool ready = [] {
        lhp::registerForestBaseClasses();
        lhp::registerForestClasses();
        lhp::datasources::registerDataSourceClasses();
        lhp::tools::DatasetOptions options;
        options.large = true;
        lhp::tools::makeDataset(made.root, options);
        writeGenerated(made.data / "generovane");
        lhp::paths::setProgramDir(made.root);
        made.files = *lhp::SouboryZalohy(made.data, made.root / "nikam");
        for (const std::string& name : made.files) made.bytes += fs::file_size(made.data / name);
        return true;
    }();
    (void)ready;
    return made;
}

struct Measured {
    double seconds = 0;
    std::uintmax_t size = 0;
};
std::map<std::string, Measured>& measured()
{
    static std::map<std::string, Measured> m;
    return m;
}

// A fresh, empty target folder for each run.
fs::path freshTarget(const char* name)
{
    const fs::path target = folders().dir.path() / name;
    fs::remove_all(target);
    fs::create_directories(target);
    return target;
}

template <class Run>
void timed(benchmark::State& state, const char* name, Run run)
{
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = freshTarget(name);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!run(target)) {
            state.SkipWithError("the archive was not written");
            return;
        }
        Measured& m = measured()[name];
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m.size = fs::file_size(target / "PimData.zip");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folders().bytes));
}

void BM_Zalohuj(benchmark::State& state)
{
    Folders& f = folders();
    lhp::test::RecorderNotifier quiet;
    BenchChooser chooser;
    lhp::datasources::ScopedVyhledaniSouboru scope(chooser);
    timed(state, "BM_Zalohuj", [&](const fs::path& target) {
        chooser.folder = lhp::paths::fromNative(target);
        quiet.clear();
        return lhp::Zalohuj(lhp::paths::fromNative(f.rur), lhp::paths::fromNative(f.data),
                            lhp::paths::fromNative(f.root)) == 0;
    });
}

void BM_BareLibzip(benchmark::State& state)
{
    static const char* const kStored[] = {"gif", "png", "z",   "zip", "zoo", "arc", "lzh", "arj", "taz",
                                          "tgz", "lha", "rar", "ace", "cab", "gz",  "gzip", "jar"};
    auto stored = [](const std::string& name) {
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return false;
        const std::string suffix = name.substr(dot + 1);
        for (const char* s : kStored)
            if (strcasecmp(s, suffix.c_str()) == 0) return true;
        return false;
    };
    Folders& f = folders();
    timed(state, "BM_BareLibzip", [&](const fs::path& target) {
        int error = 0;
        zip_t* zip = zip_open((target / "PimData.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (zip == nullptr) return false;
        for (const std::string& name : f.files) {
            zip_source_t* source = zip_source_file(zip, (f.data / name).c_str(), 0, 0);
            const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            const bool keep = stored(name);
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), keep ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     keep ? 0 : 9);
        }
        return zip_close(zip) == 0;
    });
}

bool zipFound() { return access("/usr/bin/zip", X_OK) == 0; }

void BM_Zip9(benchmark::State& state)
{
    if (!zipFound()) {
        state.SkipWithError("zip is not installed: the size peer is skipped");
        return;
    }
    Folders& f = folders();
    timed(state, "BM_Zip9", [&](const fs::path& target) {
        const std::string archive = (target / "PimData.zip").string();
        std::vector<std::string> args = {"zip", "-9", "-r", "-q", "-n",
                                         ".gif:.png:.z:.zip:.zoo:.arc:.lzh:.arj:.taz:.tgz:.lha:.rar:.ace:.cab:.gz:"
                                         ".gzip:.jar",
                                         archive, "."};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, f.data.c_str());
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, "/usr/bin/zip", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return false;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    });
}

BENCHMARK(BM_Zalohuj)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLibzip)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
// zip works in a child process: its wall-clock time is the one that means anything.
BENCHMARK(BM_Zip9)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    lhp::bench::PairCollector collector;
    int status = lhp::bench::runPairs(argc, argv, {{"BM_Zalohuj", "BM_BareLibzip", 1.15}}, &collector);
    const auto& m = measured();
    std::printf("data folder: %zu files, %.1f MB\n", folders().files.size(), folders().bytes / 1e6);
    for (const auto& [name, run] : m)
        std::printf("wall-clock (last run): %s %.2f s, archive %ju bytes\n", name.c_str(), run.seconds, run.size);
    if (m.count("BM_Zalohuj") && m.count("BM_BareLibzip"))
        std::printf("wall-clock ratio Zalohuj / bare libzip: %.3f\n",
                    m.at("BM_Zalohuj").seconds / m.at("BM_BareLibzip").seconds);
    if (m.count("BM_Zalohuj") && m.count("BM_Zip9")) {
        const double sizeRatio = static_cast<double>(m.at("BM_Zalohuj").size) / m.at("BM_Zip9").size;
        std::printf("wall-clock ratio Zalohuj / zip -9: %.3f\n", m.at("BM_Zalohuj").seconds / m.at("BM_Zip9").seconds);
        std::printf("size ratio Zalohuj / zip -9: %.4f (target within 3 %%)\n", sizeRatio);
        if (std::abs(sizeRatio - 1.0) > 0.03) status = 1;
    } else if (!zipFound()) {
        std::printf("zip is not installed: the size comparison is skipped\n");
    }
    return status;
}
