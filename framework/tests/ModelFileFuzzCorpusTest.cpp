#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ModelFileFixtures.h"
#include "ModelFileTestSupport.h"
#include "ModelReaderFuzz.h"

using namespace lhp;
using namespace lhp::test;

namespace {

const std::filesystem::path corpusDir = std::filesystem::path(LHP_FUZZ_CORPUS_DIR) / "model_reader";

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Runs the fuzz target's entry over every committed corpus file (the fixtures, round-trip outputs and every
// crasher found so far); under the sanitizer configuration this repeats the fuzzer's oracles.
TEST(ModelFileFuzzCorpus, EveryInputReadsOrFailsCleanly)
{
    ASSERT_TRUE(std::filesystem::is_directory(corpusDir)) << corpusDir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = readFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(fuzzing::modelReaderOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    EXPECT_GE(inputs, 10);
}

// Writes the seed inputs of the corpus: run with --gtest_also_run_disabled_tests after changing a fixture.
TEST(ModelFileFuzzCorpus, DISABLED_WriteSeeds)
{
    registerModelFileTestClasses();
    RecordingEvents events;
    auto save = [](const std::string& name, const std::string& bytes) {
        std::ofstream(corpusDir / name, std::ios::binary) << bytes;
    };
    save("worked_example.nbx", workedExampleBytes());

    auto* box = new TMfBox();
    box->SetName("Box");
    auto* a = new TMfValue();
    auto* b = new TMfValue();
    auto* outside = new TMfValue();
    outside->SetName("C");
    a->Number = 300;
    a->Ratio = 0.1;
    a->Label = std::string(300, 'x');
    b->Label = "\xF8\xE1";
    box->NextElement(a);
    box->NextElement(b);
    a->Link = outside;
    b->Link = outside;
    save("shared_inline.nbx", modelfile::writeModel(events, box, "x"));
    a->Link = b;
    b->Link = box;
    save("forward.nbx", modelfile::writeModel(events, box, "x"));
    box->MarkAll();
    save("old_format.nbx", modelfile::writeOldFormat(events, box));
    destroy(box);
    destroy(outside);

    save("unknown_class.nbx", NbxBuilder()
                                  .header()
                                  .classDef("TGhostX", 0, {{"Name", 10}, {"Extra", 1}, {"Ref", 7}})
                                  .record(0, 0).propString(0, "G").propInt(1, 5).propInt(2, -7).children()
                                  .record(0, 1).integer(2).integer(-2).begin().record(0, 2).children().end()
                                  .children({0, 1, 1})
                                  .end()
                                  .bytes());
    save("changed_kinds.nbx", NbxBuilder()
                                  .header()
                                  .classDef("TMfValue", 0, {{"Number", 10}, {"Letter", 10}, {"Label", 1}, {"Link", 10},
                                                            {"Ratio", 10}, {"Flag", 4}})
                                  .record(0, 0).propString(0, "12").propString(1, "").propInt(2, 5).propString(3, "x")
                                  .propString(4, "2,5").propFloat(5, 1.0).children()
                                  .end()
                                  .bytes());
    save("children_self.nbx", NbxBuilder()
                                  .header()
                                  .classDef("TMfBox", 0, {{"Name", 10}})
                                  .record(0, 0).children({0, 1})
                                  .record(0, 1).children({0, 1, 0})
                                  .end()
                                  .bytes());
    save("old_unregistered.nbx", NbxBuilder().magic("TPF0").begin().string("TGhost").integer(0).end().bytes());
    save("old_bad_entry.nbx", NbxBuilder()
                                  .magic("TPF0").begin()
                                  .string("TMfValue").integer(0).string("a")
                                  .string("TMfBox").integer(1).begin().integer(4).end().string("b")
                                  .end()
                                  .bytes());
    save("empty_list.nbx", NbxBuilder().header().end().bytes());
    save("abcd.nbx", "ABCD");
    save("one_byte.nbx", "N");
    modelfile::clearKeepAlive();
}
