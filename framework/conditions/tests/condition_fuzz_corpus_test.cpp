// The condition fuzz target's entry over every committed corpus file (the texts of the parse and evaluation
// tables, realistic forest conditions and every crasher found so far); under the sanitizer configuration this
// repeats the fuzzer's oracles.
#include "ConditionFuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(cond_fuzz_replay, EveryTextParsesOrFailsCleanly)
{
    const std::filesystem::path corpusDir = std::filesystem::path(LHP_FUZZ_CORPUS_DIR) / "condition";
    ASSERT_TRUE(std::filesystem::is_directory(corpusDir)) << corpusDir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(lhp::fuzzing::conditionOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GE(inputs, 100);
}

} // namespace
