// The line-command fuzz target's entry over every committed corpus script (the scripts of the test tables, the
// bad-input shapes and every crasher found so far); under the sanitizer configuration this repeats the fuzzer's
// oracles.
#include "LineCmdFuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

TEST(linecmd_fuzz_replay, EveryScriptRunsCleanly)
{
    lhp::fuzzing::registerLineCmdFuzzClasses();
    const std::filesystem::path corpusDir(LHP_LINECMD_CORPUS_DIR);
    ASSERT_TRUE(std::filesystem::is_directory(corpusDir)) << corpusDir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        lhp::fuzzing::lineCmdOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 20);
}
