// The compiler fuzz target's entry over every committed corpus file (the programs of the test tables and every
// crasher found); under the sanitizer configuration this repeats the fuzzer's oracles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QelCompileFuzz.h"

TEST(qel_fuzz_replay, EveryTextCompilesOrFailsCleanly)
{
    const std::filesystem::path corpusDir = std::filesystem::path(LHP_QEL_FUZZ_CORPUS_DIR) / "qel_compile";
    ASSERT_TRUE(std::filesystem::is_directory(corpusDir)) << corpusDir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(
            lhp::fuzzing::qelCompileOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GE(inputs, 20);
}
