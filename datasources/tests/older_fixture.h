#pragma once
// An older-layout data set made by the generator, small and filled, beside a program folder whose kel.ini names it.
#include "dataset_generator.h"
#include "ovr98_fixture.h"
#include "platform/paths.h"

#include <string>

namespace lhp::test {

struct OlderFixture : Ovr98Fixture {
    explicit OlderFixture(const std::string& kelRest = "MANAGER=NE\r\n") : Ovr98Fixture(false)
    {
        tools::DatasetOptions options;
        options.olderLayout = true;
        options.large = true;
        options.counts = {2, 3, 4, 6, 8, 12, 20, 4, 6};
        tools::makeDataset(root, options);
        writeKel("[DATABASE]\r\nDATA=PATH=" + paths::fromNative(zdroj()) + "\r\n" + kelRest);
    }
    std::string kel() const { return TempDir::readFile(root / "kel.ini"); }
    std::string path(const char* file) const { return paths::fromNative(zdroj() / file); }
};

} // namespace lhp::test
