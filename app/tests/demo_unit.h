#pragma once
// The demo unit as `mkdataset --demo` writes it, for the tests that start the program on it.
#include <filesystem>

#include "codelists_model/CiselNebix.h"
#include "dataset_generator.h"
#include "platform/paths.h"

namespace lhp::test {

// With the regional plan's (empty) model files, whose absence the start reports.
inline void makeDemoUnit(const std::filesystem::path& target)
{
    tools::makeDataset(target);
    tools::writeDemoUnit(target);
    codelists::TCiselNebix().SaveRurTables(paths::fromNative(target / "RUR"));
}

} // namespace lhp::test
