/*
 * Fuzz entry point for the Qel compiler. The input bytes are split into lines and compiled twice,
 * once without Debug and once with it. A program from the non-Debug compile whose run is provably
 * bounded is run both by the tree walk and in flat form, each time in a fresh world, and the
 * process traps if the two transcripts differ. It also traps when a compiler error leaves output
 * behind or reports a position outside the input, and when the live object count differs after the
 * whole input has been handled. Each run saves and restores the global WCSWorld and sets the
 * flat-run switch back to true afterwards.
 */
#include "QelCompileFuzz.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/E_Class.h"
#include "framework/World.h"
#include "framework/reflect.h"
#include "platform/pump.h"
#include "scripting/qel/QelProgramCompiler.h"
#include "scripting/qel/QelVariables.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::fuzzing {

namespace {

// Splits at '\n' and drops one trailing '\r' from each line. The result always has at least one
// line, and a final newline yields a final empty line: "a\r\nb\n" becomes "a", "b", "".
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// An upper bound of the statements and operators a run of the program carries out; none (-1) for a program that
// might not end or reaches outside the world of the run: WHILE, REPEAT, a FOR without constant bounds, recursion,
// a tool call.
class RunCost {
public:
    static constexpr double kLimit = 200000;

    // Once unbounded_ is set, every call answers 0, and bounded() fails. A routine's entry is -1
    // while its body is being counted, so meeting -1 again means recursion. A finished body's cost
    // is cached and added at every further call.
    double of(TElement* e)
    {
        if (e == nullptr || unbounded_) {
            return 0;
        }
        if (as<TWhileLine>(e) != nullptr || as<TRepeatline>(e) != nullptr || as<TToolOperator>(e) != nullptr) {
            unbounded_ = true;
            return 0;
        }
        double cost = 1;
        if (auto* call = as<TProcCaller>(e)) {
            TQelProc* proc = call->Procedure();
            if (proc == nullptr) {
                return cost;
            }
            auto [it, fresh] = routines_.try_emplace(proc, -1.0);
            if (!fresh && it->second < 0) {
                unbounded_ = true;  // recursion
                return 0;
            }
            if (fresh) {
                const double body = children(proc);
                routines_[proc] = body;
            }
            cost += routines_[proc];
        }
        double inner = children(e);
        // The FOR line's own items are counted passes + 1 times, with passes = |b - a| + 1. Worked
        // example: FOR 1 TO 10 with items costing 3 gives 3 * 11 = 33, so the line costs 34.
        if (auto* f = as<TForLine>(e)) {
            auto* from = as<TQelConst>(f->StartValue());
            auto* to = as<TQelConst>(f->EndValue());
            if (from == nullptr || to == nullptr || from->ConstValue() == nullptr || to->ConstValue() == nullptr) {
                unbounded_ = true;
                return 0;
            }
            const double a = from->ConstValue()->GetAsFloat(), b = to->ConstValue()->GetAsFloat();
            const double passes = a > b ? a - b + 1 : b - a + 1;
            inner *= passes + 1;
        }
        cost += inner;
        return cost > kLimit ? (unbounded_ = true, 0) : cost;
    }
    bool bounded(TElement* program) { return of(program) <= kLimit && !unbounded_; }

private:
    // Sums the costs of an entity's items. Routine definitions among the items are skipped, since
    // a routine's cost counts at each place it is called.
    double children(TElement* e)
    {
        double sum = 0;
        if (auto* entity = as<TEntity>(e)) {
            if (const auto* items = entity->Items()) {
                const std::vector<TElement*> copy = *items;
                for (TElement* child : copy) {
                    if (as<TQelProc>(child) == nullptr) {  // a routine counts where it is called
                        sum += of(child);
                    }
                }
            }
        }
        return sum;
    }
    bool unbounded_ = false;
    std::unordered_map<const TQelProc*, double> routines_;
};

// The type number and the text of the value, or "none" for a null value, so values of different
// types with the same text still differ.
std::string valueText(const TTypeElement* v)
{
    return v == nullptr ? "none" : std::to_string(static_cast<int>(v->Typ())) + ":" + v->GetAsString();
}

// Walks the nested routines depth first. Only functions add a value, their last result.
std::string functionResults(TQelProc* proc)
{
    std::string out;
    TNameEntity* subs = proc->SubProcedures();
    for (int i = 0; i < subs->Count(); ++i) {
        if (auto* sub = as<TQelProc>(subs->GetElement(i))) {
            if (auto* f = as<TQelFunc>(sub)) {
                out += " " + valueText(f->ResultValue());
            }
            out += functionResults(sub);
        }
    }
    return out;
}

// One run of the program in a world of its own: what escaped, the messages, the frame, the world's values, the
// functions' last results and the nesting count afterwards.
std::string runTranscript(TQelProgram* program, bool flat)
{
    // Both runs go into the same transcript, so the second run sees whatever the first one left
    // behind. Messages are gathered only while the notifier is in scope. Stack slots below 3 are
    // left out of the frame. The world's four values are read after the runs through the pointers
    // kept here.
    qel::setFlatRun(flat);
    TWCSWorld* previous = WCSWorld;
    auto world = std::make_unique<TWCSWorld>();
    WCSWorld = world.get();
    TObjectModel* model = world->ObjectModel();
    TTypeElement* values[] = {TStringElement::CreateNamed("S", "a"), TIntegerElement::CreateNamed("N", 2),
                              TFloatElement::CreateValue(0.5), TBooleanElement::CreateValue(true)};
    values[2]->SetName("F");
    values[3]->SetName("B");
    for (TTypeElement* v : values) {
        model->NextElement(v);
    }
    std::string out;
    {
        test::RecorderNotifier notes;
        for (int k = 0; k < 2; ++k) {
            try {
                program->RunProgram();
                out += "ran;";
            } catch (const TLangError& e) {
                out += "L" + std::to_string(e.Code) + " " + e.what() + " @" + std::to_string(e.ErrorLine) + ";";
            } catch (const std::exception& e) {
                out += std::string(typeid(e).name()) + " " + e.what() + ";";
            } catch (...) {
                out += "other;";
            }
        }
        for (const std::string& m : notes.messages()) {
            out += " msg:" + m;
        }
    }
    out += " frame:";
    for (int i = 3; i < program->StackCount(); ++i) {
        out += " " + valueText(program->StackElement(i));
    }
    out += " world:";
    for (TTypeElement* v : values) {
        out += " " + valueText(v);
    }
    out += " results:" + functionResults(program) + " depth=" + std::to_string(QelNesting::depth());
    world.reset();
    WCSWorld = previous;
    qel::setFlatRun(true);
    return out;
}

// A program that surely ends runs by the tree walk and flat; both leave the same transcript.
void compareRuns(TQelProgram* program)
{
    RunCost cost;
    if (!cost.bounded(program)) {
        return;
    }
    const std::string tree = runTranscript(program, false);
    const std::string flat = runTranscript(program, true);
    if (tree != flat) {
        std::fprintf(stderr, "flat and tree runs differ:\ntree: %s\nflat: %s\n", tree.c_str(), flat.c_str());
        __builtin_trap();
    }
}

// Only the non-Debug compile is run; the Debug compile is only built and freed. After an error,
// the compiler must have no output, the line must lie between 0 and the line count (inclusive),
// and the column must not be negative.
void compileOnce(const std::vector<std::string>& lines, bool debug)
{
    auto* compiler = new TProgramCompiler();
    compiler->Debug = debug;
    compiler->SetSourceLines(lines);
    try {
        compiler->Execute();
        auto* program = static_cast<TQelProgram*>(compiler->TakeOutput());
        if (!debug && program != nullptr) {
            compareRuns(program);
        }
        destroy(program);
    } catch (const TCompilerError& e) {
        if (compiler->TakeOutput() != nullptr || e.SourceLine < 0 ||
            static_cast<std::size_t>(e.SourceLine) > lines.size() || e.SourceColumn < 0) {
            __builtin_trap();
        }
    }
    destroy(compiler);
}

} // namespace

// Classes are registered once per process. Pending messages are handled before counting, so work
// left over from earlier inputs does not change the live object count measured for this one.
void qelCompileOneInput(const uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        registerFrameworkClasses();
        return true;
    }();
    (void)registered;
    const auto lines = linesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    messagePump().processPending();
    const std::size_t live = liveObjectCount();
    compileOnce(lines, false);
    compileOnce(lines, true);
    // Progress messages wait in the pump until it runs.
    messagePump().processPending();
    if (liveObjectCount() != live) {
        __builtin_trap();
    }
}

} // namespace lhp::fuzzing
