/*
 * Replays the committed fuzzing corpus through the three text-source entry points of TextFuzz.h. A
 * target fails if any input throws or if its directory yields fewer than three inputs.
 */
#include "TextFuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Entry = void (*)(const uint8_t*, std::size_t);

// Feeds the full bytes of each regular file in LHP_FUZZ_CORPUS_DIR/target to entry and returns how
// many files it fed. Subdirectories and other entries are skipped and not counted.
int replay(const char* target, Entry entry)
{
    const std::filesystem::path dir = std::filesystem::path(LHP_FUZZ_CORPUS_DIR) / target;
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int inputs = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_NO_THROW(entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    return inputs;
}

} // namespace

// Every committed input of the three text-source targets reads or fails cleanly (the sanitizer build repeats the
// fuzzer's oracles).
TEST(TextFuzzCorpus, EveryInputReadsOrFailsCleanly)
{
    EXPECT_GE(replay("lhp160_reader", lhp::fuzzing::lhp160ReaderOneInput), 3);
    EXPECT_GE(replay("fst_data_reader", lhp::fuzzing::fstDataReaderOneInput), 3);
    EXPECT_GE(replay("fst_codelist_reader", lhp::fuzzing::fstCodelistReaderOneInput), 3);
}
