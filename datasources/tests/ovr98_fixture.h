#pragma once
// A data set made by the generator beside a program folder whose kel.ini names it.
#include "dataset_generator.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

#include <filesystem>
#include <map>
#include <string>

namespace lhp::test {

struct Ovr98Fixture {
    TempDir dir;
    std::filesystem::path root = dir.path() / "lhp";

    explicit Ovr98Fixture(bool makeData = true)
    {
        std::filesystem::create_directories(root);
        if (makeData) {
            tools::makeDataset(root);
        }
        paths::setProgramDir(root);
        writeKel("[DATABASE]\r\nDATA=PATH=" + paths::fromNative(root / "ZDROJ") + "\r\n");
    }
    ~Ovr98Fixture() { paths::resetSettings(); }

    void writeKel(const std::string& text) const { dir.writeFile("lhp/kel.ini", text); }
    std::filesystem::path zdroj() const { return root / "ZDROJ"; }
    std::filesystem::path rur() const { return root / "RUR"; }

    // Every file under the data set with its bytes and time (to show nothing was written).
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> snapshot() const
    {
        std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.is_regular_file()) {
                files[e.path().string()] = {TempDir::readFile(e.path()), e.last_write_time()};
            }
        }
        return files;
    }
};

} // namespace lhp::test
