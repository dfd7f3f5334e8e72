/*
 * Runs one fuzz input against the line-command interpreter. Each call installs a notifier that
 * answers every question with No, a pump that eventually stops every running interpreter, and a
 * script source holding two files. It then builds a fresh world whose object model holds S, N, F
 * and B, runs the input twice on a new interpreter, and frees the interpreter and the world with
 * pending messages drained in between. If the class registry kept its size but the live object
 * count changed, the process aborts.
 */
#include "LineCmdFuzz.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/E_Class.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "scripting/CommandLine.h"

namespace lhp {

// A result tool that answers its argument backwards, and one that frees its input.
class TFuzzEchoTool : public TResultTool {
    // Execute runs the base tool, then stores Arg reversed as the result, so "abc" gives "cba". It
    // also passes its input through as its output.
    NBX_CLASS(TFuzzEchoTool, TResultTool, "linecmd_fuzz")
public:
    Text Arg;
    // Only index 0 has a name; every other index answers an empty name.
    std::string GetArgName(int index) override { return index == 0 ? "Arg" : std::string(); }
    void Execute() override
    {
        TResultTool::Execute();
        Result.assign(Arg.rbegin(), Arg.rend());
        SetOutput(GetInput());
    }
};

class TFuzzFreeTool : public TTool {
    NBX_CLASS(TFuzzFreeTool, TTool, "linecmd_fuzz")
public:
    void Execute() override
    {
        TTool::Execute();
        TElement* input = GetInput();
        // Frees the input only when it has exactly one owner. That owner must not be the class
        // registry, and the input must not be the object model or an interpreter.
        if (input && input->OwnersCount() == 1) {
            TEntity* owner = input->GetOwner(0);
            if (owner && !owner->Is<TNebixClasses>() && !input->Is<TObjectModel>() && !input->Is<TCommandLine>())
                owner->FreeElement(input);
        }
    }
};

// Exposes Arg as a field so that a script can set the echo tool's argument.
NBX_PROPERTIES(TFuzzEchoTool, p) { p.field("Arg", &TFuzzEchoTool::Arg); }
NBX_PROPERTIES(TFuzzFreeTool, p) {}

namespace fuzzing {
namespace {

// Answers every question with No and forgets every message.
class SilentNotifier : public Notifier {
public:
    void showMessage(MessageKind, std::string_view) override {}
    // Every question answers No, so no scripted prompt can wait for a user.
    Answer ask(std::string_view, Buttons) override { return Answer::No; }
    void beep() override {}
    void beginBusy() override {}
    void endBusy() override {}
};

// A user who loses patience: after 10,000 rounds of pending messages every running interpreter is told to stop.
class ImpatientPump : public QueuedMessagePump {
public:
    void processPending(PendingFlags flags) override
    {
        QueuedMessagePump::processPending(flags);
        // calls_ counts every round for the pump's whole life, including drain's rounds. Past
        // 10,000, each later call stops every running interpreter, which ends endless loops and
        // the self-including SMYCKA.QEL.
        if (++calls_ > 10000)
            for (TCommandLine* running : TCommandLine::Running()) running->SetBreakWork(true);
    }

private:
    int calls_ = 0;
};

class TwoScripts : public ScriptSource {
public:
    bool load(const std::string& name, std::vector<std::string>& lines) override
    {
        // LIB.QEL defines a function and a variable. SMYCKA.QEL counts to 5 and then includes
        // itself.
        static const std::map<std::string, std::string> files = {
            {"LIB.QEL", "FUNCTION tri()\r\n'3'\r\nEND\r\nlibvar : STRING = 'knihovna'\r\n"},
            {"SMYCKA.QEL", "n : INTEGER = '0'\nWHILE n < 5\nn = {n + 1}\nEND\nINCLUDE('smycka.qel')\n"},
        };
        const size_t slash = name.find_last_of("\\/");
        // Matches by upper-cased base name after the last slash or backslash, so "c:\x\smycka.qel"
        // finds SMYCKA.QEL. Unknown names answer false.
        const auto it = files.find(text::toUpper(slash == std::string::npos ? name : name.substr(slash + 1)));
        if (it == files.end()) return false;
        lines = splitScriptLines(it->second);
        return true;
    }
};

void drain(MessagePump& pump)
{
    // A hundred rounds, each excluding user input and each counting toward the pump's stop
    // threshold.
    for (int i = 0; i < 100; ++i) pump.processPending(PendingFlags::ExcludeUserInput);
}

} // namespace

void registerLineCmdFuzzClasses()
{
    TNebixClasses& registry = E_Class::GlobalRegistry();
    // Returns early once the echo tool is registered, so repeated calls add nothing.
    if (registry.FindClass("TFuzzEchoTool")) return;
    registerElementClasses(registry);
    registerValueElementClasses(registry);
    registry.AddClass(&TObjectModel::staticClassInfo());
    registerScriptingClasses(registry);
    registry.AddClass(&TFuzzEchoTool::staticClassInfo());
    registry.AddClass(&TFuzzFreeTool::staticClassInfo());
}

void lineCmdOneInput(const uint8_t* data, std::size_t size)
{
    // The replay binary may have registered other classes, so the two test tools are added here if
    // they are missing.
    if (!E_Class::FindElementClass("TFuzzEchoTool")) {
        E_Class::GlobalRegistry().AddClass(&TFuzzEchoTool::staticClassInfo());
        E_Class::GlobalRegistry().AddClass(&TFuzzFreeTool::staticClassInfo());
    }
    const std::string script(reinterpret_cast<const char*>(data), size);
    SilentNotifier silent;
    ScopedNotifier useNotifier(silent);
    ImpatientPump pump;
    ScopedMessagePump usePump(pump);
    TwoScripts scripts;
    setScriptSource(&scripts);

    // Taken before the world is made. A script that changes the registry's size turns off the leak
    // check at the end.
    const int registryCount = E_Class::GlobalRegistry().Count();
    const std::size_t before = liveObjectCount();
    {
        // The global world is swapped for the fresh one and restored after the fresh world is
        // freed.
        TWCSWorld* previous = WCSWorld;
        auto world = std::make_unique<TWCSWorld>();
        WCSWorld = world.get();
        world->InstallMessageHook(pump);
        TObjectModel* model = world->ObjectModel();
        // S holds "text" and N holds 7; F and B keep their default values.
        model->NextElement(TStringElement::CreateNamed("S", "text"));
        model->NextElement(TIntegerElement::CreateNamed("N", 7));
        auto* f = new TFloatElement();
        f->SetName("F");
        model->NextElement(f);
        auto* b = new TBooleanElement();
        b->SetName("B");
        model->NextElement(b);

        auto cl = std::make_unique<TCommandLine>();
        cl->SetByDDE(true);
        cl->Lines() = splitScriptLines(script);
        try {
            cl->Execute();
            // Takes the text before the first '\n', which is the whole script when there is none
            // and keeps a trailing '\r'. An empty first line is replaced by "WORLD.Name".
            const std::string firstLine = script.substr(0, script.find('\n'));
            cl->SetLine(firstLine.empty() ? std::string("WORLD.Name") : firstLine);
            cl->Execute();
        } catch (...) {
            std::abort();  // Execute reports, it never throws
        }
        // Pending messages are processed after each stage: after the runs, after the interpreter
        // is freed and after the world is freed.
        drain(pump);
        cl.reset();
        drain(pump);
        world.reset();
        WCSWorld = previous;
        drain(pump);
    }
    setScriptSource(nullptr);
    // Aborts on any change in the live object count, whether higher or lower, as long as the
    // registry kept its size.
    if (E_Class::GlobalRegistry().Count() == registryCount && liveObjectCount() != before) std::abort();
}

} // namespace fuzzing
} // namespace lhp
