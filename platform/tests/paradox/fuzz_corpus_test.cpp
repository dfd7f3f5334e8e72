// Replays every file of the committed fuzz corpus through the fuzz entry (the sanitizer run of CI runs it too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "../../fuzz/paradox_reader_entry.h"

namespace {

TEST(FuzzCorpus, EveryFileReadsWithoutAnythingButParadoxErrors)
{
    const std::filesystem::path dir = LHP_PARADOX_FUZZ_CORPUS;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(lhp::paradox::fuzz::readOneInput(bytes.data(), bytes.size()));
        ++files;
    }
    EXPECT_GE(files, 4u);
}

}  // namespace
