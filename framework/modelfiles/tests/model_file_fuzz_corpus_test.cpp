/*
 * Runs the model reader's fuzz entry over every file in the corpus directory and expects none of
 * them to throw. A second, disabled test regenerates the seed files. It builds some seeds by
 * writing live framework elements with the new and old writers. It builds others by hand with
 * NbxBuilder, covering unknown classes, a changed property kind, self-listing children, a cut-off
 * file, old-format entries and tiny inputs. Both tests use the same directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model_file_fixtures.h"
#include "model_file_support.h"
#include "ModelReaderFuzz.h"
#include "framework/E_Class.h"
#include "framework/TypeElements.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// Built from the LHP_FUZZ_CORPUS_DIR macro given at compile time; the seed test writes here and
// the corpus test reads back from here.
const std::filesystem::path corpusDir = std::filesystem::path(LHP_FUZZ_CORPUS_DIR) / "model_reader";

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads in binary so zero and high bytes reach the reader unchanged; a file that fails to open
    // yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Runs the fuzz target's entry over every committed corpus file (the fixtures, round-trip outputs and every
// crasher found so far); under the sanitizer configuration this repeats the fuzzer's oracles.
TEST(ModelFileFuzzCorpus, EveryInputReadsOrFailsCleanly)
{
    // Stops early on a missing directory, which directory_iterator would otherwise report by
    // throwing.
    ASSERT_TRUE(std::filesystem::is_directory(corpusDir)) << corpusDir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = readFile(entry.path());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NO_THROW(fuzzing::modelReaderOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ++inputs;
    }
    // A floor on the file count, so an empty or emptied corpus cannot pass with nothing checked;
    // the seed test alone writes 12 files.
    EXPECT_GE(inputs, 10);
}

// Writes the seed inputs of the corpus: run with --gtest_also_run_disabled_tests after changing a fixture. The
// fuzz target knows the framework's classes only, so the seeds are made of those.
TEST(ModelFileFuzzCorpus, DISABLED_WriteSeeds)
{
    // Must come before any framework element is created or written.
    registerFrameworkClasses();
    RecordingEvents events;
    auto save = [](const std::string& name, const std::string& bytes) {
        std::ofstream(corpusDir / name, std::ios::binary) << bytes;
    };
    // Empties the directory first so it holds exactly the files saved below.
    for (const auto& entry : std::filesystem::directory_iterator(corpusDir)) std::filesystem::remove(entry.path());

    // The worked example in both formats.
    auto* list = new TStringListElement();
    list->AddItem("B", "xy");
    save("worked_example.nbx", modelfile::writeModel(events, list, "x"));
    list->MarkAll();
    save("worked_example_old.nbx", modelfile::writeOldFormat(events, list));
    destroy(list);

    // Value classes, pointers to one element outside the tree, a forward reference, Czech and long strings.
    auto* outside = TStringElement::CreateNamed("venku", "\xF8" "\xE1" "dek");
    auto* box = new TOwnerEntity();
    box->NextElement(TBooleanElement::CreateValue(false));
    box->NextElement(TCharElement::CreateValue(AnsiChar('\0')));
    box->NextElement(TFloatElement::CreateValue(0.1));
    box->NextElement(TIntegerElement::CreateNamed("n", -70000));
    box->NextElement(TStringElement::CreateValue(std::string(300, 'a')));
    auto* p1 = TPointerElement::CreateValue(outside);
    box->NextElement(p1);
    box->NextElement(TPointerElement::CreateValue(outside));
    save("values_and_pointers.nbx", modelfile::writeModel(events, box, "x"));
    // Repoints the first pointer from the outside element to the root box itself, so the same tree
    // is written a second time with that changed target.
    p1->SetAsPointer(box);
    save("forward.nbx", modelfile::writeModel(events, box, "x"));
    destroy(box);
    destroy(outside);

    // Index 15 of the table is Value, declared with kind 10; setting it to 1 makes the file
    // declare a kind that differs from the class's, and record 1 then stores the integer 5 in it.
    PropList changed = stringElementProps();
    changed[15].second = 1;
    // Record 3 gives Ref the value -2, nests a list holding record 4 inside its values and lists
    // child 2 twice.
    save("unknown_and_changed.nbx", NbxBuilder()
                                        .header()
                                        .classDef("TGhostX", 0, {{"Name", 10}, {"Extra", 1}, {"Ref", 7}})
                                        .record(0, 0).propString(0, "G").propInt(1, 5).propInt(2, -7).children()
                                        .classDef("TStringElement", 1, changed)
                                        .record(1, 1).propInt(15, 5).children()
                                        .classDef("TPointerElement", 2, {{"_Element", 10}, {"aClassName", 10}})
                                        .record(2, 2).propString(0, "x").children()
                                        .record(0, 3).integer(2).integer(-2).begin().record(0, 4).children().end()
                                        .children({0, 1, 2, 2})
                                        .end()
                                        .bytes());
    // Record 0 lists itself and record 1, which comes later in the file; record 1 lists itself and
    // record 0 twice.
    save("children_self.nbx", NbxBuilder()
                                  .header()
                                  .classDef("TOwnerEntity", 0, {{"Name", 10}})
                                  .record(0, 0).children({0, 1})
                                  .record(0, 1).children({0, 1, 0})
                                  .end()
                                  .bytes());
    const std::string example = workedExampleBytes();
    // Drops the last five bytes, so the reader meets end of input inside the file.
    save("cut_record.nbx", example.substr(0, example.size() - 5));
    // Old-format magic with an entry whose class name is not registered.
    save("old_unregistered.nbx", NbxBuilder().magic("TPF0").begin().string("TGhost").integer(0).end().bytes());
    save("old_bad_entry.nbx", NbxBuilder()
                                  .magic("TPF0").begin()
                                  .string("TStringElement").integer(0).string("a")
                                  .string("TOwnerEntity").integer(1).begin().integer(4).end().string("b")
                                  .end()
                                  .bytes());
    // A header followed at once by the list end, with no class definitions or records.
    save("empty_list.nbx", NbxBuilder().header().end().bytes());
    // These two inputs are not the four-byte magic; the second is shorter than it.
    save("abcd.nbx", "ABCD");
    save("one_byte.nbx", "N");
    modelfile::clearKeepAlive();
}
