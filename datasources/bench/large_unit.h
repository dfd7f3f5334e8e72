#pragma once
// The large generated unit the benchmarks of this binary share: generating it takes seconds, so it is made once per
// run and removed at exit. Each benchmark points the program folder at it with the kel.ini it needs, since the
// benchmarks run in any order the filter leaves.
#include "dataset_generator.h"
#include "platform/paths.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace lhp::bench {

struct LargeUnit {
    std::filesystem::path root; // the program folder too: CISELNIK, ZDROJ and RUR lie in it
    std::filesystem::path zdroj;
};

inline const LargeUnit& largeUnit()
{
    struct Made : LargeUnit {
        Made()
        {
            root = std::filesystem::temp_directory_path() / ("lhp_datasources_bench_" + std::to_string(::getpid()));
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(root);
            tools::DatasetOptions options;
            options.large = true;
            tools::makeDataset(root, options);
            zdroj = root / "ZDROJ";
        }
        ~Made() { std::filesystem::remove_all(root); }
    };
    static const Made made;
    return made;
}

// kel.ini naming the unit's data folder.
inline std::string dataKelIni()
{
    return "[DATABASE]\r\nDATA=PATH=" + paths::fromNative(largeUnit().zdroj) + "\r\n";
}

// The program folder is the unit's, with a kel.ini of the given text.
inline void useLargeUnit(std::string_view kelIni)
{
    const LargeUnit& unit = largeUnit();
    paths::setProgramDir(unit.root);
    std::ofstream(unit.root / "kel.ini", std::ios::binary | std::ios::trunc) << kelIni;
}

} // namespace lhp::bench
