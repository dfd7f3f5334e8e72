#pragma once
// The world of the interpreter tests: an object model holding S (string), N (integer), F (float) and B (boolean),
// a result tool with one positional argument, the queue pump, the recording notifier and in-memory script files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/E_Class.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "platform/text.h"
#include "scripting/CommandLine.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {

// A Czech literal as the std::string the interpreter works with.
inline std::string cz(std::string_view text) { return std::string(text); }

// Serves scripts by their last path component, without regard to case.
class MemoryScripts : public ScriptSource {
public:
    MemoryScripts() : previous_(&scriptSource()) { setScriptSource(this); }
    ~MemoryScripts() override { setScriptSource(nullptr); }
    MemoryScripts(const MemoryScripts&) = delete;
    MemoryScripts& operator=(const MemoryScripts&) = delete;

    void add(const std::string& name, const std::string& text) { files_[text::toUpper(name)] = text; }
    bool load(const std::string& name, std::vector<std::string>& lines) override
    {
        requested.push_back(name);
        const size_t slash = name.find_last_of("\\/");
        const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        const auto it = files_.find(text::toUpper(base));
        if (it == files_.end()) return false;
        lines = splitScriptLines(it->second);
        return true;
    }
    std::vector<std::string> requested;

private:
    std::map<std::string, std::string> files_;
    ScriptSource* previous_;
};

// A result tool: position 0 is Arg; Result tells what it got, Output is the element named by Target in the input.
class TTestResultTool : public TResultTool {
    NBX_CLASS(TTestResultTool, TResultTool, "linecmd_test")
public:
    Text Arg;
    Text Named;
    static int executed;
    static int destroyed;
    ~TTestResultTool() override { ++destroyed; }
    std::string GetArgName(int index) override { return index == 0 ? "Arg" : std::string(); }
    void Execute() override;
};

struct LineCmdWorld {
    LineCmdWorld();
    ~LineCmdWorld();

    // A new interpreter (ByDDE as asked) with the lines loaded.
    std::unique_ptr<TCommandLine> interpreter(const std::vector<std::string>& lines, bool byDDE = true);
    // Runs the lines in a fresh interpreter and answers its Results.
    std::vector<std::string> run(const std::vector<std::string>& lines, bool byDDE = true);

    DequePump pump;
    RecorderNotifier notes;
    MemoryScripts scripts;
    std::unique_ptr<TWCSWorld> world;
    TWCSWorld* previousWorld = nullptr;
    TObjectModel* model = nullptr;
    TStringElement* s = nullptr;
    TIntegerElement* n = nullptr;
    TFloatElement* f = nullptr;
    TBooleanElement* b = nullptr;
};

} // namespace lhp::test
