// The worked example of the format, the value classes in files, and the tools with their files and messages.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "model_file_fixtures.h"
#include "model_file_support.h"
#include "framework/E_Class.h"
#include "framework/ModelFileIO.h"
#include "framework/ModelFileTools.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace lhp::test {

// A main tool that records the framework messages reaching it: "<code>" and, for texts and progress starts,
// " <text>".
class TMfMainTool : public TTechnology {
    NBX_CLASS(TMfMainTool, TTechnology, "Tests")
public:
    std::vector<std::string> seen;
    // Hands the message to the base class first, then records its code. Text messages add their
    // text, and only ProgressStart adds the process name, so progress values and ends are recorded
    // as bare codes such as "11" and "13".
    void ReceiveMessage(TNebixMessage& m, bool& handled) override
    {
        TTechnology::ReceiveMessage(m, handled);
        std::string line = std::to_string(m.Message);
        if (auto* t = as<TNebixTextMessage>(&m)) line += " " + t->Text;
        if (auto* p = as<TProgressMessage>(&m); p && m.Message == msg::ProgressStart) line += " " + p->ProcessName;
        seen.push_back(line);
    }
};

} // namespace lhp::test

#include "framework/reflect_builder.h"
// The main tool registers no properties of its own.
NBX_PROPERTIES(lhp::test::TMfMainTool, p) {}

namespace {

struct ModelFileTools : ::testing::Test {
    DequePump pump;
    RecorderNotifier notes;
    // notifierScope installs notes for the fixture's lifetime. It is declared after notes, so it
    // is destroyed first.
    ScopedNotifier notifierScope{notes};
    std::unique_ptr<TWCSWorld> world;
    TMfMainTool* main = nullptr;
    TempDir dir;

    // Creates a world with the recording main tool and routes its messages through pump, which
    // delivered() flushes. The program directory is pointed at the temporary folder.
    void SetUp() override
    {
        registerModelFileTestClasses();
        world = std::make_unique<TWCSWorld>();
        main = new TMfMainTool();
        world->SetMainTool(main);
        world->InstallMessageHook(pump);
        paths::setProgramDir(dir.path());
    }
    // Pending messages are delivered while the world and its main tool still exist. Only then is
    // the world destroyed and the hook removed.
    void TearDown() override
    {
        pump.processPending();
        world.reset();
        pump.setHook(nullptr);
        paths::resetSettings();
        modelfile::clearKeepAlive();
    }
    // The messages that reached the main tool since the last call.
    std::vector<std::string> delivered()
    {
        // Messages reach the main tool only when the pump runs, so the pump is flushed first.
        pump.processPending();
        auto seen = main->seen;
        main->seen.clear();
        return seen;
    }
    std::string file(const char* name) { return (dir.path() / name).string(); }

    // The worked example's tree: an unnamed string list holding one string element 'B' = 'xy'.
    static TStringListElement* workedExampleTree()
    {
        auto* list = new TStringListElement();
        list->AddItem("B", "xy");
        return list;
    }
};

// Returns the message of any EFrameworkError the call throws, or "no error". Other exceptions pass
// through.
std::string errorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const EFrameworkError& e) {
        return e.message();
    }
    return "no error";
}

} // namespace

TEST_F(ModelFileTools, WorkedExampleByteForByte)
{
    std::unique_ptr<TStringListElement> list(workedExampleTree());
    std::unique_ptr<TSave> saver(TSave::CreateForFile(file("example.nbx")));
    saver->SetInput(list.get());
    saver->Execute();
    const std::string bytes = TempDir::readFile(dir.path() / "example.nbx");
    // The saved file must match the fixture's 589 bytes exactly.
    EXPECT_EQ(bytes.size(), 589u);
    EXPECT_EQ(hex(bytes), hex(workedExampleBytes()));
    // Post-order numbering: the string element is 0 and the list is 1.
    EXPECT_EQ(list->GetElement(0)->ID, 0);
    EXPECT_EQ(list->ID, 1);
    EXPECT_EQ(delivered(), std::vector<std::string>{});  // no protocol text, no progress
    EXPECT_EQ(notes.busyDepth(), 0);

    std::unique_ptr<TLoad> loader(TLoad::CreateForFile(file("example.nbx")));
    loader->Execute();
    std::unique_ptr<TElement> back(loader->GetOutput());
    auto* readList = as<TStringListElement>(back.get());
    ASSERT_NE(readList, nullptr);
    ASSERT_EQ(readList->Count(), 1);
    EXPECT_EQ(readList->GetItemName(0), "B");
    EXPECT_EQ(readList->GetValue(0), "xy");
    EXPECT_EQ(readList->ID, -1);
    EXPECT_EQ(readList->GetElement(0)->ID, -1);
    EXPECT_EQ(loader->Container(), nullptr);
    // A 589-byte file stays far below the 102400-byte report step, so loading sends only the start
    // with the file name and the end.
    EXPECT_EQ(delivered(), (std::vector<std::string>{std::string("10 Načítání modelu ze souboru "_cz) + file("example.nbx"), "13"}));
}

TEST_F(ModelFileTools, OlderFormatOfTheWorkedExample)
{
    std::unique_ptr<TStringListElement> list(workedExampleTree());
    std::unique_ptr<TSaver> saver(new TSaver());
    // A new TSaver's name defaults to NEBIX.NBX and serves as the file name, so it is replaced
    // with the path in the temporary folder.
    EXPECT_EQ(saver->GetName(), "NEBIX.NBX");
    saver->SetName(file("old.nbx"));
    saver->SetInput(list.get());
    list->MarkAll();
    saver->Execute();
    const std::string bytes = TempDir::readFile(dir.path() / "old.nbx");
    EXPECT_EQ(hex(bytes), hex(NbxBuilder()
                                  .magic("TPF0").begin()
                                  .string("TStringElement").integer(0).string("B")
                                  .string("TStringListElement").integer(1).begin().integer(0).end()
                                  .string("TStringListElement")
                                  .end()
                                  .bytes()));
    // 73 bytes, against 589 for the same tree in the current format.
    EXPECT_EQ(bytes.size(), 73u);

    // Read back by the older reader and by TLoad, which hands it over: class, names and children survive, the
    // published values do not.
    std::unique_ptr<TLoader> old(new TLoader());
    old->SetName(file("old.nbx"));
    old->Execute();
    std::unique_ptr<TLoad> load(TLoad::CreateForFile(file("old.nbx")));
    load->Execute();
    for (TElement* out : {old->GetOutput(), load->GetOutput()}) {
        auto* readList = as<TStringListElement>(out);
        ASSERT_NE(readList, nullptr);
        // The class name that was written in the name slot becomes a stored name.
        EXPECT_EQ(readList->GetName(), "TStringListElement");
        EXPECT_TRUE(readList->IsNameStored());
        ASSERT_EQ(readList->Count(), 1);
        EXPECT_EQ(readList->GetItemName(0), "B");
        // The value "xy" is not in this format, so it reads back empty.
        EXPECT_EQ(readList->GetValue(0), "");
        destroy(out);
    }
}

TEST_F(ModelFileTools, ValueClassesInFiles)
{
    // A false Boolean has no value pair; a character #0 is written as a one-character string.
    auto* box = new TOwnerEntity();
    box->NextElement(TBooleanElement::CreateValue(false));
    box->NextElement(TCharElement::CreateValue(AnsiChar('\0')));
    RecordingEvents events;
    const std::string bytes = modelfile::writeModel(events, box, "v.nbx");
    EXPECT_EQ(bytes.find(std::string("\x01\x00\x02\x00", 4)) != std::string::npos, true);  // empty value list
    EXPECT_NE(bytes.find(std::string("\x06\x01\x00", 3)), std::string::npos);
    TElement* back = modelfile::readModel(events, bytes, "v.nbx");
    EXPECT_FALSE(as<TBooleanElement>(as<TEntity>(back)->GetElement(0))->GetAsBoolean());
    EXPECT_EQ(as<TCharElement>(as<TEntity>(back)->GetElement(1))->GetAsChar().value, '\0');
    destroy(back);
    destroy(box);

    // Two pointer elements of the tree refer to one element outside it: read back, both point at one element.
    auto* outside = TStringElement::CreateNamed("venku", "hodnota");
    auto* pointers = new TOwnerEntity();
    pointers->NextElement(TPointerElement::CreateValue(outside));
    pointers->NextElement(TPointerElement::CreateValue(outside));
    // Writes and reads back in one step. Both pointers name the same outside element, which the
    // writer puts inline once.
    back = modelfile::readModel(events, modelfile::writeModel(events, pointers, "p.nbx"), "p.nbx");
    auto* p0 = as<TPointerElement>(as<TEntity>(back)->GetElement(0));
    auto* p1 = as<TPointerElement>(as<TEntity>(back)->GetElement(1));
    ASSERT_TRUE(p0 && p1 && p0->GetAsPointer());
    EXPECT_EQ(p0->GetAsPointer(), p1->GetAsPointer());
    EXPECT_EQ(as<TStringElement>(p0->GetAsPointer())->GetAsString(), "hodnota");
    destroy(back);
    destroy(pointers);
    destroy(outside);
    // None of these round trips produced a message.
    EXPECT_TRUE(events.texts().empty());

    // A kind-5 string for a kind-10 property is stored.
    PropList def = stringElementProps();
    def[15].second = 5;
    back = modelfile::readModel(events,
                                NbxBuilder().header().classDef("TStringElement", 0, def)
                                    .record(0, 0).propString(15, "abc").children().end().bytes(),
                                "s.nbx");
    EXPECT_EQ(as<TStringElement>(back)->GetAsString(), "abc");
    destroy(back);

    // A reference read from a changed class: a string property that became a reference is rejected and reading
    // goes on; a changed integer becomes text.
    PropList pointerDef = {{"_Element", 10}, {"aClassName", 10}};
    def = stringElementProps();
    def[15].second = 1;
    back = modelfile::readModel(events,
                                NbxBuilder().header()
                                    .classDef("TPointerElement", 0, pointerDef)
                                    .record(0, 0).propString(0, "x").propString(1, "TX").children()
                                    .classDef("TStringElement", 1, def)
                                    .record(1, 1).propInt(15, 5).children({})
                                    .end().bytes(),
                                "c.nbx");
    // The integer 5 becomes the text "5".
    EXPECT_EQ(as<TStringElement>(back)->GetAsString(), "5");
    EXPECT_EQ(events.texts(), (std::vector<std::string>{
                                  "TPointerElement property \"_Element\" type error: 10",
                                  "TStringElement property \"Value\" type conv.: tkInteger to tkLString"}));
    destroy(back);
    modelfile::clearKeepAlive();
}

TEST_F(ModelFileTools, ProgressAndUnregisteredClassesAsMessages)
{
    auto* list = new TOwnerEntity();
    for (int i = 0; i < 1199; ++i) list->NextElement(TStringElement::CreateValue("x"));
    std::unique_ptr<TSave> saver(TSave::CreateForFile(file("big.nbx")));
    saver->SetInput(list);
    saver->Execute();
    // Through the tools, progress values arrive as bare code 11, and the start line carries the
    // process name with the count instead of a range.
    EXPECT_EQ(delivered(), (std::vector<std::string>{
                               std::string("10 Ukládání modelu do souboru "_cz) + file("big.nbx") +
                                   std::string(" -celkem 1199 Elementů"_cz),
                               "11", std::string("14 Uloženo 500 elementů"_cz),
                               "11", std::string("14 Uloženo 1000 elementů"_cz),
                               "13"}));
    EXPECT_EQ(notes.busyDepth(), 0);
    destroy(list);

    // A tool holding its parameter container: the container's class is registered on the way, reported once.
    auto* tool = new TTool();
    tool->GetParameters();
    auto* holder = new TOwnerEntity();
    holder->NextElement(tool);
    auto* second = new TTool();
    second->GetParameters();
    holder->NextElement(second);
    // The same saver is reused, with only its Input replaced.
    saver->SetInput(holder);
    saver->Execute();
    // Two tools with containers of one class give a single message.
    EXPECT_EQ(delivered(), std::vector<std::string>{"8 TParameters - Unknown class !"});
    EXPECT_NE(E_Class::FindElementClass("TParameters"), nullptr);
    destroy(holder);
}

TEST_F(ModelFileTools, FailedWritesKeepThePreviousFile)
{
    const auto target = dir.writeFile("keep.nbx", "previous bytes");
    const auto stamp = std::filesystem::last_write_time(target);
    // The pause makes any rewrite of the file show up as a changed time stamp.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // Without Input nothing happens at all.
    std::unique_ptr<TSave> saver(TSave::CreateForFile(file("keep.nbx")));
    saver->Execute();
    // A getter that fails on the third element: the error reaches the caller.
    auto* box = new TMfBox();
    // The third element's getter will throw, long before all 600 elements are written.
    for (int i = 0; i < 600; ++i) box->NextElement(new TMfValue());
    as<TMfValue>(box->GetElement(2))->failRead = true;
    saver->SetInput(box);
    EXPECT_THROW(saver->Execute(), EConvertError);
    EXPECT_EQ(TempDir::readFile(target), "previous bytes");
    // The failed write changed neither the contents nor the time stamp of the target.
    EXPECT_EQ(std::filesystem::last_write_time(target), stamp);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    // Only the target remains in the folder.
    EXPECT_EQ(files, 1);  // no temporary file left
    const auto seen = delivered();
    ASSERT_FALSE(seen.empty());
    // Progress is still ended after the failure.
    EXPECT_EQ(seen.back(), "13");
    EXPECT_EQ(notes.busyDepth(), 0);

    // A successful write replaces the file.
    as<TMfValue>(box->GetElement(2))->failRead = false;
    saver->Execute();
    // A successful run replaces the old text with a stream that begins with the current magic.
    EXPECT_EQ(TempDir::readFile(target).substr(0, 4), "NBX0");
    destroy(box);
}

TEST_F(ModelFileTools, ReaderErrorsBeforeReading)
{
    dir.writeFile("abcd.nbx", "ABCD and more");
    dir.writeFile("one.nbx", "N");
    struct Case {
        std::string name;
        std::string error;
    } cases[] = {
        {"", std::string("Chybné jméno souboru :  !"_cz)},
        {file("missing.nbx"), "Soubor " + file("missing.nbx") + " neexistuje!"},
        {file("abcd.nbx"), file("abcd.nbx") + std::string(" ... neznámý typ souboru"_cz)},
        {file("one.nbx"), "Stream read error"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TLoad> loader(TLoad::CreateForFile(c.name));
        EXPECT_EQ(errorOf([&] { loader->Execute(); }), c.error);
        // After any of these failures the loader has no output.
        EXPECT_EQ(loader->GetOutput(), nullptr);
    }
    std::unique_ptr<TLoader> old(new TLoader());
    old->SetName("");
    // TLoader reports an empty name with its own wording.
    EXPECT_EQ(errorOf([&] { old->Execute(); }), std::string("Chybné jméno streamu :  !"_cz));

    // File names go through the resolver: another letter case and backslashes find the file.
    dir.writeFile("Sub/Model.NBX", workedExampleBytes());
    std::unique_ptr<TLoad> loader(TLoad::CreateForFile("sub\\model.nbx"));
    loader->Execute();
    EXPECT_NE(as<TStringListElement>(loader->GetOutput()), nullptr);
    // The output is not freed by the loader, so the test destroys it.
    destroy(loader->GetOutput());
    // A command line names the file as any positional argument.
    loader->SetArgument(0, "a.nbx");
    EXPECT_EQ(loader->FileName, "a.nbx");
    std::unique_ptr<TSave> saver(new TSave());
    // Argument 2 sets FileName just as argument 0 does.
    saver->SetArgument(2, "b.nbx");
    EXPECT_EQ(saver->FileName, "b.nbx");
}

TEST(ModelFileIO, TemporaryFileThenRenameOverTheTarget)
{
    TempDir dir;
    const auto target = dir.writeFile("model.nbx", "old");
    // The new bytes go to a temporary file, and the target keeps its old contents until
    // renameOverTarget runs.
    const auto temp = modelfile::writeTemporaryFile(target, "new", "model.nbx");
    EXPECT_EQ(TempDir::readFile(target), "old");  // untouched until the rename
    // The temporary file is created in the target's folder.
    EXPECT_EQ(temp.parent_path(), target.parent_path());
    EXPECT_EQ(TempDir::readFile(temp), "new");
    modelfile::renameOverTarget(temp, target, "model.nbx");
    EXPECT_EQ(TempDir::readFile(target), "new");
    // After the rename the target holds the new bytes and the temporary file no longer exists.
    EXPECT_FALSE(std::filesystem::exists(temp));

    // A rename that cannot happen (the target is a non-empty folder) removes the temporary file.
    const auto folder = dir.writeFile("folder/inside", "x").parent_path();
    const auto orphan = modelfile::writeTemporaryFile(folder, "bytes", "folder");
    // A failed rename throws EFCreateError.
    EXPECT_THROW(modelfile::renameOverTarget(orphan, folder, "folder"), EFCreateError);
    EXPECT_FALSE(std::filesystem::exists(orphan));
    // The folder and its contents are left as they were.
    EXPECT_EQ(TempDir::readFile(folder / "inside"), "x");
}
