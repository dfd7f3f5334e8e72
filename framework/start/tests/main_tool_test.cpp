// The main tool headless: the deque pump, a recording text viewer, a fake plug-in loader, cursor loader and
// program launcher, and a temporary program folder that is not the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/E_Class.h"
#include "framework/Explorer.h"
#include "framework/MainTool.h"
#include "framework/ModelFile.h"
#include "framework/MemoryViews.h"
#include "framework/Models.h"
#include "framework/Palette.h"
#include "framework/ProgressMonitor.h"
#include "framework/PropertyEditor.h"
#include "framework/Services.h"
#include "framework/TextDevices.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "platform/plugins.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp::literals;

namespace lhp::test {
namespace {

// A text viewer that keeps its lines; the factory owns the viewers it made.
class RecordingViewer : public TextViewer {
public:
    std::vector<std::string> lines {""};
    std::string caption_ = "StdtxtForm";
    TColor color = 0;
    WeakRef<TMemoFormDevice> device;
    bool closing_ = false;
    void addText(const std::string& text) override { lines.back() += text; }
    void addLine(const std::string& text) override
    {
        lines.back() += text;
        lines.push_back("");
    }
    void clear() override { lines = {""}; }
    void setVisible(bool) override {}
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    int32_t geometry(int) const override { return 7; }
    void setGeometry(int, int32_t) override {}
    TColor textColor() const override { return color; }
    void setTextColor(TColor c) override { color = c; }
    void beginOutput() override {}
    void endOutput() override {}
    bool closing() const override { return closing_; }
    void setDevice(TMemoFormDevice* d) override { device = d; }
    // What the user's close does: the window frees its device.
    void userClose()
    {
        closing_ = true;
        if (TMemoFormDevice* d = device.get()) destroy(d);
    }
    std::vector<std::string> written() const { return {lines.begin(), lines.end() - 1}; }
};

class RecordingWindows : public WindowFactory {
public:
    std::vector<std::unique_ptr<RecordingViewer>> viewers;
    int mainForms = 0;
    TextViewer* createTextViewer(TMemoFormDevice&) override
    {
        viewers.push_back(std::make_unique<RecordingViewer>());
        return viewers.back().get();
    }
    void createMainForm(TOldMainTool&) override { ++mainForms; }
};

class FakeLoader : public PluginLoader {
public:
    std::vector<std::string> loaded;
    std::string failOn;
    bool load(const std::string& path, void*, std::string& error) override
    {
        if (!failOn.empty() && path.find(failOn) != std::string::npos) {
            error = "undefined symbol: x";
            return false;
        }
        loaded.push_back(path);
        return true;
    }
};

class FakeCursors : public CursorLoader {
public:
    std::vector<std::pair<int32_t, std::string>> loaded;
    Result load(int32_t number, const std::string& fileName) override
    {
        if (fileName.find(".ani") != std::string::npos) return Result::NotLoaded;
        loaded.emplace_back(number, fileName);
        return Result::Loaded;
    }
};

class FakeLauncher : public ProcessLauncher {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        std::string folder;
    };
    std::vector<Start> starts;
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& folder) override
    {
        starts.push_back({program, arguments, folder});
        return false;  // a failure is silent
    }
};

// Records the codes that reach the main tool.
class SpyMainTool : public TMainTool {
public:
    using TMainTool::TMainTool;
    std::vector<int32_t> codes;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override
    {
        codes.push_back(message.Message);
        TMainTool::ReceiveMessage(message, handled);
    }
};

using NoEvents = modelfile::SilentEvents;

struct main_tool : ::testing::Test {
    DequePump pump;
    RecorderNotifier notes;
    TempDir dir;
    RecordingWindows windows;
    FakeLoader loader;
    FakeCursors cursors;
    FakeLauncher launcher;
    int quitCode = -1;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    SpyMainTool* tool = nullptr;

    static void SetUpTestSuite() { registerFrameworkClasses(); }
    void SetUp() override
    {
        paths::setProgramDir(dir.path());
        FrameworkServices s;
        s.windows = &windows;
        s.pluginLoader = &loader;
        s.cursorLoader = &cursors;
        s.processLauncher = &launcher;
        s.quit = [this](int code) { quitCode = code; };
        services = std::make_unique<ScopedFrameworkServices>(s);
        tool = new SpyMainTool(TOldMainTool::CreateWorld {});
        world.reset(WCSWorld);
    }
    void TearDown() override
    {
        pump.processPending();
        world.reset();
        pump.setHook(nullptr);
        services.reset();
        TOldMainTool::CommandLine().clear();
        paths::resetSettings();
    }
    std::string native(const std::filesystem::path& p) { return paths::fromNative(p); }
    void writePluginList(const std::vector<std::string>& names)
    {
        auto list = std::make_unique<TStringListElement>();
        for (const auto& n : names) list->SetNextValue(n);
        NoEvents events;
        dir.writeFile("Plugin.NBX", modelfile::writeModel(events, list.get(), "Plugin.NBX"));
    }
    std::vector<std::string> protocolLines()
    {
        pump.processPending();
        std::vector<std::string> all;
        for (const auto& v : windows.viewers)
            for (const auto& l : v->written()) all.push_back(l);
        return all;
    }
    void post(int32_t code, const std::string& text = {})
    {
        (new TNebixTextMessage(code, nullptr, nullptr, text))->Post();
        pump.processPending();
    }
};

TEST_F(main_tool, StartCreatesTheWorldAndTheMainFormThenLoadsPluginsInOrder)
{
    EXPECT_EQ(world->MainTool(), tool);
    EXPECT_EQ(world->GetElement(0), static_cast<TElement*>(world->GetColorPalette()));
    EXPECT_EQ(world->GetElement(1)->GetName(), "ObjectClasses");

    dir.writeFile("plugin_a.so", "a");
    dir.writeFile("plugin_b.so", "b");
    writePluginList({"plugin_a.so", "missing.so", "plugin_b.so"});
    tool->Execute();
    EXPECT_FALSE(tool->StartFailed());
    EXPECT_EQ(windows.mainForms, 1);
    ASSERT_EQ(loader.loaded.size(), 2u);
    EXPECT_EQ(loader.loaded[0], native(dir.path() / "plugin_a.so"));
    EXPECT_EQ(loader.loaded[1], native(dir.path() / "plugin_b.so"));
    EXPECT_NE(world->FindElementByName("PLUGIN"), nullptr);
    EXPECT_EQ(protocolLines(), std::vector<std::string> {"Plug-In file: missing.so not found!"});
    ASSERT_FALSE(tool->codes.empty());
    EXPECT_EQ(tool->codes.front(), msg::StatusText);
    EXPECT_EQ(std::count(tool->codes.begin(), tool->codes.end(), msg::ProtocolText), 1);
    EXPECT_TRUE(notes.messages().empty());
}

TEST_F(main_tool, PluginListEdgeCases)
{
    // No list file: no error, and a PLUGIN element already in the world is used.
    auto* list = new TStringListElement();
    list->SetName("PLUGIN");
    list->SetNextValue("plugin_a.so");
    world->NextElement(list);
    dir.writeFile("plugin_a.so", "a");
    EXPECT_TRUE(tool->LoadPlugins());
    EXPECT_EQ(loader.loaded.size(), 1u);
    EXPECT_TRUE(notes.messages().empty());

    // An unreadable list: the box names the file.
    dir.writeFile("Plugin.NBX", "NBX0garbage");
    EXPECT_TRUE(tool->LoadPlugins());
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0], "Chyba inicializace Plug Ins: " + native(dir.path()) + "/Plugin.NBX");
}

TEST_F(main_tool, ALoadErrorEndsTheStartBeforeTheCursors)
{
    dir.writeFile("broken.so", "x");
    writePluginList({"broken.so"});
    world->SystemRegister()->Cursors()->SetNextValue("missing.cur");
    loader.failOn = "broken.so";
    tool->Execute();
    EXPECT_TRUE(tool->StartFailed());
    ASSERT_EQ(notes.messages().size(), 1u);
    EXPECT_EQ(notes.messages()[0],
              std::string("Chyba při zavádění Plug-In: "_cz) + native(dir.path()) + "/broken.so: undefined symbol: x");
    EXPECT_TRUE(protocolLines().empty());  // the missing cursor was never looked at
}

TEST_F(main_tool, CursorsAreLoadedIntoTheTableOrReported)
{
    dir.writeFile("arrow.cur", "c");
    dir.writeFile("busy.ani", "c");
    TStringListElement* list = world->SystemRegister()->Cursors();
    list->SetNextValue("arrow.cur");
    list->SetNextValue("missing.cur");
    list->SetNextValue("busy.ani");
    tool->LoadCursors();
    ASSERT_EQ(cursors.loaded.size(), 1u);
    EXPECT_EQ(cursors.loaded[0].first, 1);
    const std::string folder = native(dir.path()) + "/";
    EXPECT_EQ(protocolLines(), (std::vector<std::string> {"Cursor file: " + folder + "missing.cur not found",
                                                          "Cursor file: " + folder + "busy.ani not loaded"}));
}

TEST_F(main_tool, SettingsFileNames)
{
    const std::string folder = native(dir.path()) + "/";
    const std::string program = std::filesystem::path(applicationFacade().exeName()).filename().string();
    dir.writeFile("second.ini", "");
    dir.writeFile("first.INI", "");
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"prog", "nothere.ini", folder + "second.ini"}, folder + program + ".INI"},  // only the first counts
        {{"prog", "x.txt", folder + "first.INI", folder + "second.ini"}, folder + "first.INI"},
        {{"prog"}, folder + program + ".INI"},
    };
    for (const Case& c : cases) {
        TOldMainTool::CommandLine() = c.args;
        EXPECT_EQ(tool->IniFileName(), c.expected);
    }
    TOldMainTool::CommandLine() = {"prog", "a.txt", "B.Ini"};
    EXPECT_EQ(tool->FindParamByExt(".ini"), "B.Ini");
    EXPECT_EQ(tool->FindParamByExt(".dbf"), "");
    EXPECT_EQ(_iniFile::SettingsIniName(), folder + program + ".INI");
    EXPECT_EQ(tool->DataDir(), folder);
}

TEST_F(main_tool, Code32StartsThePanelInTheProgramFolderWithoutChangingOurs)
{
    const auto before = std::filesystem::current_path();
    post(msg::StartInfoPanel);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, native(dir.path()) + "/InfoPanel");
    EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string> {applicationFacade().exeName(), "1"}));
    EXPECT_EQ(launcher.starts[0].folder, native(dir.path()) + "/");
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(main_tool, ProtocolRouting)
{
    tool->NoProtocol = true;
    post(msg::ProtocolText, "dropped");
    EXPECT_EQ(tool->GetProtocol(), nullptr);
    tool->NoProtocol = false;

    post(msg::ProtocolText, "");  // creates the window, writes no line
    ASSERT_NE(tool->GetProtocol(), nullptr);
    ASSERT_EQ(windows.viewers.size(), 1u);
    EXPECT_TRUE(windows.viewers[0]->written().empty());
    post(msg::ProtocolText, "one");

    // Texts queued before the main tool hears of the closed window reach a new window.
    (new TNebixTextMessage(msg::ProtocolText, nullptr, nullptr, "queued"))->Post();
    windows.viewers[0]->userClose();
    EXPECT_EQ(tool->GetProtocol(), nullptr);  // a weak handle: gone with the device
    pump.processPending();
    ASSERT_EQ(windows.viewers.size(), 2u);
    EXPECT_EQ(windows.viewers[0]->written(), std::vector<std::string> {"one"});
    EXPECT_EQ(windows.viewers[1]->written(), std::vector<std::string> {"queued"});
    EXPECT_EQ(tool->GetProtocol(), windows.viewers[1]->device.get());

    // 39, 40 and 63 open their tools on the message's data; the script dialog (87) is still a line.
    const int32_t toolCount = tool->ToolCount();
    auto data = std::make_unique<TOwnerEntity>();
    data->SetName("Data");
    auto postData = [&](int32_t code, TElement* element) {
        (new TNebixMessage(code, nullptr, nullptr, element))->Post();
        pump.processPending();
    };
    postData(msg::OpenExplorer, data.get());
    postData(msg::OpenExplorer, nullptr);
    postData(msg::OpenOwnersExplorer, data.get());
    postData(msg::OpenPropertyEditor, data.get());
    post(msg::OpenScriptDialog);
    ASSERT_EQ(tool->ToolCount(), toolCount + 4);
    auto* explorer = as<TExplorer>(tool->ToolAt(toolCount));
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(explorer->GetInput(), data.get());
    EXPECT_FALSE(explorer->ShowOwners);
    auto* view = dynamic_cast<MemoryExplorerView*>(explorer->GetForm()->ExistingView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(view->childTexts(0), std::vector<std::string> {"Data"});

    auto* bare = as<TExplorer>(tool->ToolAt(toolCount + 1));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetInput(), nullptr);
    EXPECT_EQ(bare->ExistingForm(), nullptr);  // no window

    auto* owners = as<TExplorer>(tool->ToolAt(toolCount + 2));
    ASSERT_NE(owners, nullptr);
    EXPECT_TRUE(owners->ShowOwners);
    EXPECT_EQ(owners->GetCaption(), std::string("Model vlastníků"_cz));

    auto* editor = as<TObjectPropertyEditor>(tool->ToolAt(toolCount + 3));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditedObject(), data.get());
    EXPECT_EQ(windows.viewers[1]->written(),
              (std::vector<std::string> {"queued", TOldMainTool::MissingWindowText(87)}));
    EXPECT_EQ(TOldMainTool::MissingWindowText(87), std::string("Zpráva 87: okno zatím není k dispozici"_cz));
    TNebixMessage m63(msg::OpenPropertyEditor, nullptr, nullptr, nullptr);
    bool handled = false;
    tool->ReceiveMessage(m63, handled);
    EXPECT_TRUE(handled);
}

TEST_F(main_tool, ProgressGoesToTheEventOrTheMonitor)
{
    struct Call {
        int32_t id, event;
        std::string name, text;
        int32_t min, max, progress;
    };
    std::vector<Call> calls;
    tool->OnProgress = [&](int32_t id, int32_t event, const std::string& name, const std::string& text,
                           int32_t min, int32_t max, int32_t progress) {
        calls.push_back({id, event, name, text, min, max, progress});
    };
    EXPECT_FALSE(tool->GetOnProgressEvent().isNone());
    auto sender = std::make_unique<TTool>();
    auto* start = new TProgressMessage(msg::ProgressStart, sender.get(), nullptr, nullptr);
    start->ProcessName = "Load";
    start->MinProgress = 1;
    start->MaxProgress = 9;
    start->Progress = 3;
    start->Post();
    (new TNebixTextMessage(msg::ProgressText, sender.get(), nullptr, "half"))->Post();
    (new TNebixMessage(msg::ProgressEnd, sender.get(), nullptr, nullptr))->Post();
    pump.processPending();
    ASSERT_EQ(calls.size(), 3u);
    const auto id = static_cast<int32_t>(sender->Handle());
    EXPECT_EQ(calls[0].id, id);
    EXPECT_EQ(calls[0].event, 10);
    EXPECT_EQ(calls[0].name, "Load");
    EXPECT_EQ(calls[0].min + calls[0].max + calls[0].progress, 13);
    EXPECT_EQ(calls[1].event, 14);
    EXPECT_EQ(calls[1].text, "half");
    EXPECT_EQ(calls[1].name, "");
    EXPECT_EQ(calls[2].event, 13);
    EXPECT_EQ(calls[2].min + calls[2].max + calls[2].progress, 0);
    EXPECT_EQ(tool->ProgressMonitor(), nullptr);

    tool->OnProgress = nullptr;
    sender->StartProgress("Work", 0, 10);
    pump.processPending();
    ASSERT_NE(tool->ProgressMonitor(), nullptr);
    EXPECT_EQ(tool->ProgressMonitor()->ToolCount(), 1);
}

TEST_F(main_tool, CloseRequestAsksAndOnlyYesQuits)
{
    const std::pair<Answer, int> cases[] = {{Answer::Cancel, -1}, {Answer::No, -1}, {Answer::Yes, 0}};
    for (const auto& [answer, code] : cases) {
        notes.scriptAnswer(answer);
        post(msg::CloseRequest);
        EXPECT_EQ(quitCode, code);
    }
    ASSERT_EQ(notes.calls().size(), 3u);
    EXPECT_EQ(notes.calls()[0].text, std::string("Opravdu ukončit aplikaci ?"_cz));
    EXPECT_EQ(notes.calls()[0].buttons, Buttons::YesNoCancel);
}

} // namespace
} // namespace lhp::test
