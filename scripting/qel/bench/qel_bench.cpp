// Qel programs against the same programs in Lua 5.4 (through its C API, when the development package is
// installed): a counting loop, an arithmetic loop, a loop of property reads by name (writes beside) and fib(20).
// Each program is built once and timed per whole run; both results are compared first. At exit the binary prints
// both times, the ratio against its target, ns per iteration and the core count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "framework/E_Class.h"
#include "framework/World.h"
#include "qel_trees.h"
#include "scripting/qel/QelProgramCompiler.h"
#include "testsupport/deque_pump.h"

#ifdef LHP_HAVE_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

using namespace lhp;
using namespace lhp::qeltrees;
using enum lhp::TType;

namespace {

// Loop count of every timed program, and the default number of passes one run stands for when ns
// per pass is computed. The text and Lua programs spell 100000 out, so a change here must be made
// there too, along with their expected results.
constexpr int kPasses = 100000;

// Totals for one named benchmark. seconds and runs add up over every time the library calls the
// benchmark function, so seconds / runs is the mean time of one run. passes is how many inner
// iterations one run stands for.
struct Timing {
    double seconds = 0;
    double runs = 0;
    double passes = kPasses;
};
// A function-local static, so record and Summary reach the same map however static initialisation
// is ordered.
std::map<std::string, Timing>& timings()
{
    static std::map<std::string, Timing> t;
    return t;
}

// Adds to the totals rather than replacing them, because the library calls a benchmark function
// several times while it settles on an iteration count. passes is overwritten, since it is the
// same for every call of one benchmark.
void record(const std::string& name, benchmark::State& state, double seconds, double passes = kPasses)
{
    Timing& t = timings()[name];
    t.seconds += seconds;
    t.runs += static_cast<double>(state.iterations());
    t.passes = passes;
}

// The report is printed from the destructor of the global summary, which runs at static
// destruction, after the library's main has finished every benchmark.
struct Summary {
    // The map is made first, so it is still there when the summary prints at exit.
    Summary() { timings(); }
    ~Summary()
    {
        // q and l are the keys of a Qel benchmark and of its Lua peer in timings().
        const struct {
            const char* q;
            const char* l;
            double target;  // the most Qel may take, in times Lua's time
        } pairs[] = {{"loop", "lua_loop", 3}, {"arith", "lua_arith", 3}, {"prop_read", "lua_prop_read", 1.2},
                     {"prop_write", "lua_prop_write", 1.2}, {"fib20", "lua_fib20", 5}};
        std::printf("\ncores: %u\n%-12s %14s %14s %8s %8s %7s %12s %12s\n", std::thread::hardware_concurrency(),
                    "program", "qel ms/run", "lua ms/run", "ratio", "target", "", "qel ns/pass", "lua ns/pass");
        // A pair is skipped when its Qel benchmark never recorded, for example when it stopped
        // with SkipWithError before timing. Worked example: 5 s over 1,000 runs gives 5 ms per
        // run; with 100,000 passes that is 5 * 1e6 / 100000 = 50 ns per pass. The verdict is shown
        // only when Lua ran, and it is "ok" when qms / lms is at most the target.
        for (auto& [q, l, target] : pairs) {
            auto qi = timings().find(q);
            if (qi == timings().end() || qi->second.runs == 0) {
                continue;
            }
            const double qms = qi->second.seconds / qi->second.runs * 1e3;
            auto li = timings().find(l);
            const bool lua = li != timings().end() && li->second.runs > 0;
            const double lms = lua ? li->second.seconds / li->second.runs * 1e3 : 0;
            const char* verdict = !lua ? "" : qms / lms <= target ? "ok" : "MISSED";
            // The std::to_string temporaries live until the end of the full expression, so their
            // c_str pointers stay valid for the whole printf call.
            std::printf("%-12s %14.3f %14s %8s %8.1f %7s %12.1f %12s\n", q, qms, lua ? std::to_string(lms).c_str() : "-",
                        lua ? std::to_string(qms / lms).c_str() : "-", target, verdict, qms * 1e6 / qi->second.passes,
                        lua ? std::to_string(lms * 1e6 / li->second.passes).c_str() : "-");
        }
        // The same programs compiled from text, against the hand-built trees and Lua.
        const char* texts[][3] = {{"text_loop", "loop", "lua_loop"},
                                  {"text_arith", "arith", "lua_arith"},
                                  {"text_prop_read", "prop_read", "lua_prop_read"}};
        std::printf("\n%-16s %12s %12s %14s %12s\n", "from text", "qel ms/run", "tree ms/run", "text / tree",
                    "text / lua");
        // A row is printed only when the text benchmark ran. The text / tree column shows 0.0 when
        // the tree benchmark did not run, and the text / lua column shows "-" when Lua did not
        // run.
        for (auto& [t, q, l] : texts) {
            const double tms = msPerRun(t), qms = msPerRun(q), lms = msPerRun(l);
            if (tms == 0) {
                continue;
            }
            std::printf("%-16s %12.3f %12.3f %14.3f %12s\n", t, tms, qms, qms > 0 ? tms / qms : 0.0,
                        lms > 0 ? std::to_string(tms / lms).c_str() : "-");
        }
        // Compile times: ms per 1,000 lines.
        std::printf("\n%-26s %12s %12s %12s %8s\n", "compile", "ms/1000 ln", "lua ms/1000", "qel / lua", "target");
        // For compile entries, passes holds the source line count, because QelCompile records
        // lines. Worked example: compile_10000 at 40 ms per run gives 40 * 1000 / 10000 = 4 ms per
        // 1,000 lines, which is "ok". The Lua peer is lua_load_10000 for any count above 1000.
        for (const char* c : {"compile_1000", "compile_10000", "compile_pertoken_1000", "compile_pertoken_10000"}) {
            const double ms = msPerRun(c);
            if (ms == 0) {
                continue;
            }
            const double lines = timings()[c].passes;
            const std::string lua = std::string("lua_load_") + (lines > 1000 ? "10000" : "1000");
            const double lms = msPerRun(lua);
            // At most 10 ms per 1,000 lines.
            std::printf("%-26s %12.3f %12s %12s %8s\n", c, ms * 1000 / lines,
                        lms > 0 ? std::to_string(lms * 1000 / lines).c_str() : "-",
                        lms > 0 ? std::to_string(ms / lms).c_str() : "-", ms * 1000 / lines <= 10 ? "ok" : "MISSED");
        }
        // A ratio near 10 means the compile time grows linearly with the length of the text.
        if (msPerRun("compile_1000") > 0 && msPerRun("compile_10000") > 0) {
            std::printf("linearity: 10,000 lines take %.2f times the 1,000-line compile\n",
                        msPerRun("compile_10000") / msPerRun("compile_1000"));
        }
        if (msPerRun("once_flat_1000") > 0 && msPerRun("once_tree_1000") > 0) {
            std::printf("one run of 1,000 lines after its compile: flat %.3f ms (with its translation), tree walk "
                        "%.3f ms\n",
                        msPerRun("once_flat_1000"), msPerRun("once_tree_1000"));
        }
#ifndef LHP_HAVE_LUA
        std::printf("Lua 5.4 development files were not found: the Lua peers were not built.\n");
#endif
    }
    // Answers 0 for a name that is absent or has no runs; every caller above treats 0 as "did not
    // run".
    static double msPerRun(const std::string& name)
    {
        auto i = timings().find(name);
        return i == timings().end() || i->second.runs == 0 ? 0.0 : i->second.seconds / i->second.runs * 1e3;
    }
} summary;

// The world the programs run against: N (a TIntegerElement, Value 1) in the object model.
struct BenchWorld {
    // Registers the framework classes and sets the global WCSWorld, so that compiled programs
    // reach this world. N goes into the object model, where child("N", ...) and
    // WORLD.ObjectModel\N find it.
    BenchWorld()
    {
        registerFrameworkClasses();
        world = std::make_unique<TWCSWorld>();
        WCSWorld = world.get();
        N = TIntegerElement::CreateNamed("N", 1);
        world->ObjectModel()->NextElement(N);
    }
    std::unique_ptr<TWCSWorld> world;
    TIntegerElement* N = nullptr;
};
// Built on first use. Every benchmark calls this first, so the world exists before any program is
// built or compiled.
BenchWorld& benchWorld()
{
    static BenchWorld w;
    return w;
}

// Times only run() with steady_clock and keeps its own total, so the summary does not depend on
// the library's timer or on its PauseTiming calls.
template <class F> void timeRuns(benchmark::State& state, const std::string& name, F&& run, double passes = kPasses)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    record(name, state, seconds, passes);
}

// ---- Qel -------------------------------------------------------------------------------------------------------

struct QelProgramOf {
    // Holds the program made by program() and destroys it when the holder goes out of scope.
    // slot(i) is stack element i of that program.
    TQelProgram* prog = program();
    ~QelProgramOf() { destroy(prog); }
    TTypeElement* slot(int i) { return prog->StackElement(i); }
};

// Expected result: the multiples of 3 up to 99999 sum to 3 * 33333 * 33334 / 2 = 1666683333, and
// the other 66667 passes each subtract 1, so s = 1666683333 - 66667 = 1666616666, which still fits
// in an int32. The first Run is untimed and checks this value before timing starts.
void QelLoop(benchmark::State& state)
{
    benchWorld();
    QelProgramOf p;
    const int i = p.prog->AddVar(_Integer), s = p.prog->AddVar(_Integer);
    auto* prog = p.prog;
    prog->AddLine(forLine(var(prog, i), constant(1), constant(kPasses),
                          ifLine(eq(mod(var(prog, i), constant(3)), constant(0)),
                                 assign(var(prog, s), plus(var(prog, s), var(prog, i))),
                                 assign(var(prog, s), minus(var(prog, s), constant(1))))));
    prog->Run();
    if (p.slot(s)->GetAsInteger() != 1666616666) {
        state.SkipWithError("wrong result");
        return;
    }
    timeRuns(state, "loop", [&] { prog->Run(); });
}

// Expected result: i MOD 7 over 1..100000 sums to 14285 * 21 + 15 = 300000, which times 0.5 gives
// 150000. i DIV 1000 sums to 1000 * (0 + ... + 99) + 100 = 4950100. So x = 150000 - 4950100 =
// -4800100.
void QelArith(benchmark::State& state)
{
    benchWorld();
    QelProgramOf p;
    const int i = p.prog->AddVar(_Integer), x = p.prog->AddVar(_Float);
    auto* prog = p.prog;
    prog->AddLine(forLine(var(prog, i), constant(1), constant(kPasses),
                          assign(var(prog, x), minus(plus(var(prog, x), times(mod(var(prog, i), constant(7)),
                                                                                constant(0.5))),
                                                     div(var(prog, i), constant(1000))))));
    prog->Run();
    if (p.slot(x)->GetAsFloat() != -4800100.0) {
        state.SkipWithError("wrong result");
        return;
    }
    timeRuns(state, "arith", [&] { prog->Run(); });
}

// The first line reads the ObjectModel property of slot 0 and takes its child N into e. The loop
// then reads or writes e's Value by name on every pass. With N at 1, a read run leaves s =
// kPasses, and a write run leaves N holding the last i, which is kPasses.
void QelProperty(benchmark::State& state, bool write)
{
    BenchWorld& w = benchWorld();
    QelProgramOf p;
    auto* prog = p.prog;
    const int i = prog->AddVar(_Integer), s = prog->AddVar(_Integer), e = prog->AddVar(_Pointer, "TIntegerElement");
    prog->AddLine(assign(var(prog, e), child("N", prop("ObjectModel", var(prog, 0)))));
    if (write) {
        prog->AddLine(forLine(var(prog, i), constant(1), constant(kPasses),
                              assign(prop("Value", var(prog, e)), var(prog, i))));
    } else {
        prog->AddLine(forLine(var(prog, i), constant(1), constant(kPasses),
                              assign(var(prog, s), plus(var(prog, s), prop("Value", var(prog, e))))));
    }
    // N is set to 1 before the check run, because the read result depends on it, and again
    // afterwards, so the timed runs and the other benchmarks start from Value 1.
    w.N->SetAsInteger(1);
    prog->Run();
    const bool ok = write ? w.N->GetAsInteger() == kPasses : p.slot(s)->GetAsInteger() == kPasses;
    w.N->SetAsInteger(1);
    if (!ok) {
        state.SkipWithError("wrong result");
        return;
    }
    timeRuns(state, write ? "prop_write" : "prop_read", [&] { prog->Run(); });
    w.N->SetAsInteger(1);
}
void QelPropRead(benchmark::State& state) { QelProperty(state, false); }
void QelPropWrite(benchmark::State& state) { QelProperty(state, true); }

// Slot 0 of Fib is RESULT and N is its parameter. One fib(20) makes 2 * fib(21) - 1 = 2 * 10946 -
// 1 = 21891 calls, which is the passes figure given below.
void QelFib(benchmark::State& state)
{
    benchWorld();
    QelProgramOf p;
    auto* prog = p.prog;
    const int t = prog->AddVar(_Integer);
    auto* f = routine<TQelFunc>(prog, "Fib");
    f->AddVar(_Integer, "", "RESULT");
    const int n = f->AddVar(_Integer, "", "N");
    f->AddLine(ifLine(lt(var(f, n), constant(2)), assign(var(f, 0), var(f, n)),
                      assign(var(f, 0), plus(call(f, {val(minus(var(f, n), constant(1)))}),
                                             call(f, {val(minus(var(f, n), constant(2)))})))));
    prog->AddLine(assign(var(prog, t), call(f, {val(constant(20))})));
    prog->Run();
    if (p.slot(t)->GetAsInteger() != 6765) {
        state.SkipWithError("wrong result");
        return;
    }
    timeRuns(state, "fib20", [&] { prog->Run(); }, 21891);  // calls of Fib per run
}

// ---- Qel compiled from text ------------------------------------------------------------------------------------

// A program compiled from text (frees it with the holder).
struct CompiledText {
    TQelProgram* prog = nullptr;
    // Splits the text at '\n'. The piece after the last newline is always pushed, even when it is
    // empty. TakeOutput hands the program over before the compiler is destroyed. On a compiler
    // error, the error is printed and prog stays nullptr, which callers check.
    explicit CompiledText(const std::string& text, bool throttle = true)
    {
        auto* compiler = new TProgramCompiler();
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        lines.push_back(text.substr(start));
        compiler->SetSourceLines(lines);
        compiler->Scanner()->ThrottleProgress = throttle;
        try {
            compiler->Execute();
            prog = static_cast<TQelProgram*>(compiler->TakeOutput());
        } catch (const TCompilerError& e) {
            std::fprintf(stderr, "compile error %d at %d:%d: %s\n", e.Code, e.SourceLine, e.SourceColumn, e.what());
        }
        destroy(compiler);
    }
    ~CompiledText() { destroy(prog); }
};

// Wraps body in "PROGRAM b; BEGIN ... END." and checks stack slot 4, where the second declared
// variable of these bodies is expected, against expected as a float. The same check serves both
// the integer results and the float result.
void TextRun(benchmark::State& state, const char* name, const std::string& body, int slot, double expected)
{
    BenchWorld& w = benchWorld();
    CompiledText c("PROGRAM b;\nBEGIN\n" + body + "\nEND.");
    if (c.prog == nullptr) {
        state.SkipWithError("compile error");
        return;
    }
    w.N->SetAsInteger(1);
    c.prog->Run();
    if (c.prog->StackElement(slot)->GetAsFloat() != expected) {
        state.SkipWithError("wrong result");
        return;
    }
    timeRuns(state, name, [&] { c.prog->Run(); });
    w.N->SetAsInteger(1);
}

// The same loop and the same result, 1666616666, as QelLoop, here compiled from text.
void TextLoop(benchmark::State& state)
{
    TextRun(state, "text_loop",
            "i : INTEGER; s : INTEGER;\nFOR i := 1 TO 100000 DO IF i MOD 3 = 0 THEN s := s + i ELSE s := s - 1;", 4,
            1666616666);
}
// The same arithmetic as QelArith. MOD and DIV take the place of mod and div, so the expected x is
// again -4800100.
void TextArith(benchmark::State& state)
{
    TextRun(state, "text_arith", "i : INTEGER; x : FLOAT;\nFOR i := 1 TO 100000 DO x := x + i MOD 7 * 0.5 - i DIV 1000;",
            4, -4800100.0);
}
// e is taken once from WORLD.ObjectModel\N. With Value 1, the loop leaves s = 100000.
void TextPropRead(benchmark::State& state)
{
    TextRun(state, "text_prop_read",
            "i : INTEGER; s : INTEGER; e : IntegerElement;\ne := WORLD.ObjectModel\\N;\n"
            "FOR i := 1 TO 100000 DO s := s + e.Value;",
            4, kPasses);
}

// Generated programs of about `lines` lines, about 8 tokens a line: routines with value and VAR parameters,
// declarations, arithmetic, paths into the object model, IF/ELSE, FOR, WHILE, CASE, TRY and tool calls.
std::string qelProgramText(int lines)
{
    std::string s = "PROGRAM Generated;\n";
    int n = 1;
    std::string main;
    // Each round adds a 10-line procedure and 3 lines of main, so n grows by 13. For 1000 lines,
    // 76 rounds run, n stops at 989, and the text is 1 + 760 + 2 + 228 + 1 = 992 lines long. Only
    // compile times use this text; it is never run.
    for (int k = 0; n + 15 < lines; ++k) {
        const std::string p = "P" + std::to_string(k);
        s += "PROCEDURE " + p + "(a : INTEGER; VAR b : FLOAT);\n"
             "BEGIN\n"
             "  t : INTEGER := a * 2 + 1;\n"
             "  IF t > 10 THEN b := b + t / 2 ELSE b := b - 1;\n"
             "  FOR t := 1 TO a DO b := b + t * 0.5;\n"
             "  WHILE t > 0 DO t := t - 1;\n"
             "  CASE a OF 1: b := 1 2: b := 2 ELSE b := 0;\n"
             "  TRY WORLD.ObjectModel\\N.Value := a + t; END;\n"
             "  WORLD.ObjectModel\\F.Value := b * 3 - a;\n"
             "END;\n";
        main += "  " + p + "(3, v);\n"
                "  WORLD.ObjectModel\\F.Value := v * 2;\n"
                "  IF v > 1000000 THEN WORLD.Save('x.dat') ELSE v := v - 1;\n";
        n += 13;
    }
    return s + "BEGIN\n  v : FLOAT := 0;\n" + main + "END.";
}

std::string luaProgramText(int lines)
{
    std::string s = "local W = ...\n";
    int n = 1;
    std::string main;
    // The same counting as qelProgramText, so both texts have the same number of routines for the
    // same line count. The VAR parameter becomes a returned b, and W is the chunk's argument. The
    // text is only loaded, never run.
    for (int k = 0; n + 15 < lines; ++k) {
        const std::string p = "P" + std::to_string(k);
        s += "function " + p + "(a, b)\n"
             "  local t = a * 2 + 1\n"
             "  if t > 10 then b = b + t / 2 else b = b - 1 end\n"
             "  for t2 = 1, a do b = b + t2 * 0.5 end\n"
             "  while t > 0 do t = t - 1 end\n"
             "  if a == 1 then b = 1 elseif a == 2 then b = 2 else b = 0 end\n"
             "  pcall(function() W.ObjectModel.N.Value = a + t end)\n"
             "  W.ObjectModel.F.Value = b * 3 - a\n"
             "  return b\n"
             "end\n";
        main += "v = " + p + "(3, v)\n"
                "W.ObjectModel.F.Value = v * 2\n"
                "if v > 1000000 then W:Save('x.dat') else v = v - 1 end\n";
        n += 13;
    }
    return s + "v = 0\n" + main;
}

// A compile outside the timed loop checks that the text compiles, so an error skips the benchmark
// instead of being timed. The program it makes is freed at the end of the inner block.
void QelCompile(benchmark::State& state, int lines, bool throttle)
{
    benchWorld();
    test::DequePump pump;
    const std::string text = qelProgramText(lines);
    {
        CompiledText check(text, throttle);
        if (check.prog == nullptr) {
            state.SkipWithError("compile error");
            return;
        }
    }
    // The name encodes both the throttle setting and the line count. The count is recorded as
    // passes, which the summary turns into ms per 1,000 lines.
    const std::string name =
        std::string(throttle ? "compile_" : "compile_pertoken_") + std::to_string(lines);
    // The compile is timed; freeing the program (outside the compiler) is not.
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto c = std::make_unique<CompiledText>(text, throttle);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    record(name, state, seconds, lines);
}
// A program of about 1,000 lines run once after its compile: the flat form's translation is paid in that run.
std::string qelRunOnceText(int lines)
{
    // Each round adds a 4-line function and 4 lines of main. For 1000 lines, 124 rounds run, and
    // the text is 1 + 496 + 2 + 496 + 1 = 996 lines long.
    std::string s = "PROGRAM Once;\n", main;
    for (int k = 0, n = 2; n + 8 < lines; ++k, n += 8) {
        const std::string f = "F" + std::to_string(k);
        s += "FUNCTION " + f + "(a : INTEGER) : INTEGER;\nBEGIN\n  RESULT := a * 2 + 1;\nEND;\n";
        main += "  v := v + " + f + "(3);\n  x := x + v / 2;\n  IF v > 10 THEN v := v - 1 ELSE v := v + 1;\n"
                "  FOR i := 1 TO 2 DO x := x - i;\n";
    }
    return s + "BEGIN\n  v : INTEGER := 0; x : FLOAT := 0; i : INTEGER;\n" + main + "END.";
}

// Each iteration compiles a fresh program, so every timed Run is that program's first run and pays
// for the flat translation. The compile and the free happen while the library's timer is paused,
// and only Run is added to seconds.
void QelRunOnce(benchmark::State& state, bool flat)
{
    benchWorld();
    const std::string text = qelRunOnceText(1000);
    // setFlatRun is a global switch. It is set to true again after the loop, so later benchmarks
    // are not left in tree mode.
    qel::setFlatRun(flat);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<CompiledText>(text);
        state.ResumeTiming();
        if (c->prog == nullptr) {
            state.SkipWithError("compile error");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        c->prog->Run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    qel::setFlatRun(true);
    record(flat ? "once_flat_1000" : "once_tree_1000", state, seconds, 1000);
}
void QelRunOnceFlat(benchmark::State& state) { QelRunOnce(state, true); }
void QelRunOnceTree(benchmark::State& state) { QelRunOnce(state, false); }
// Unit only changes how the library reports its own figures; the summary uses its own steady_clock
// totals.
BENCHMARK(QelRunOnceFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(QelRunOnceTree)->Unit(benchmark::kMillisecond);

void QelCompile1000(benchmark::State& state) { QelCompile(state, 1000, true); }
void QelCompile10000(benchmark::State& state) { QelCompile(state, 10000, true); }
void QelCompilePerToken1000(benchmark::State& state) { QelCompile(state, 1000, false); }
void QelCompilePerToken10000(benchmark::State& state) { QelCompile(state, 10000, false); }

BENCHMARK(TextLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(TextArith)->Unit(benchmark::kMillisecond);
BENCHMARK(TextPropRead)->Unit(benchmark::kMillisecond);
BENCHMARK(QelCompile1000)->Unit(benchmark::kMillisecond);
BENCHMARK(QelCompile10000)->Unit(benchmark::kMillisecond);
BENCHMARK(QelCompilePerToken1000)->Unit(benchmark::kMillisecond);
BENCHMARK(QelCompilePerToken10000)->Unit(benchmark::kMillisecond);

BENCHMARK(QelLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(QelArith)->Unit(benchmark::kMillisecond);
BENCHMARK(QelPropRead)->Unit(benchmark::kMillisecond);
BENCHMARK(QelPropWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(QelFib)->Unit(benchmark::kMillisecond);

// ---- Lua -------------------------------------------------------------------------------------------------------

#ifdef LHP_HAVE_LUA

struct Lua {
    // Each Lua holds a state of its own with the standard libraries opened, and closes it on
    // destruction.
    lua_State* L = luaL_newstate();
    Lua() { luaL_openlibs(L); }
    ~Lua() { lua_close(L); }
    // Compiles `chunk` (which returns a function) and leaves the function in the registry.
    int function(const char* chunk)
    {
        // The chunk is run once for its single result, which is the function to time. On a
        // failure, the error message on the stack top is printed and LUA_NOREF is returned.
        if (luaL_loadstring(L, chunk) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
            std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
            return LUA_NOREF;
        }
        // luaL_ref pops the function and keeps it in the registry under the returned reference.
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // Calls the function with an optional userdata argument; the result as a number.
    double call(int ref, bool withElement = false)
    {
        // Pushes the stored function and, when asked, the global E as its only argument. The
        // result goes through lua_tonumber, which gives 0 for a non-number, and is popped so the
        // stack does not grow over many timed calls.
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        int args = 0;
        if (withElement) {
            lua_getglobal(L, "E");
            args = 1;
        }
        lua_call(L, args, 1);
        const double r = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return r;
    }
};

// The published property by name through the project's reflection, as the Qel property variable finds it.
const PropInfo* luaProp(lua_State* L, TPersistent*& object)
{
    // Argument 1 must be userdata with the element metatable, and it holds a raw object pointer.
    // luaL_error does not return, so cls.prop is reached only with a valid index.
    object = *static_cast<TPersistent**>(luaL_checkudata(L, 1, "NebixElement"));
    const char* name = luaL_checkstring(L, 2);
    const ClassInfo& cls = object->classInfo();
    const int index = cls.indexOfProp(name);
    if (index < 0) {
        luaL_error(L, "no property %s", name);
    }
    return cls.prop(index);
}

// The __index handler reads the named property through its PropInfo and pushes the ordinal slot as
// an integer, so only integer-valued properties read correctly.
int luaIndex(lua_State* L)
{
    TPersistent* object = nullptr;
    const PropInfo* p = luaProp(L, object);
    PropValue v;
    p->read(*p, *object, v);
    lua_pushinteger(L, v.ordinal);
    return 1;
}

// The __newindex handler takes argument 3 as an integer (luaL_checkinteger raises a Lua error
// otherwise), narrows it to int32, and writes it as an ordinal through PropInfo.
int luaNewIndex(lua_State* L)
{
    TPersistent* object = nullptr;
    const PropInfo* p = luaProp(L, object);
    PropValue v;
    v.slot = ValueSlot::ordinal;
    v.ordinal = static_cast<int32_t>(luaL_checkinteger(L, 3));
    p->write(*p, *object, v);
    return 0;
}

// The userdata stores only the pointer, and Lua does not own the object. luaL_newmetatable fills
// the metatable only the first time it is made in a state, but pushes it in both cases.
// lua_setmetatable pops it, and lua_setglobal pops the userdata into E.
void pushElement(lua_State* L, TPersistent* object)
{
    *static_cast<TPersistent**>(lua_newuserdatauv(L, sizeof(TPersistent*), 0)) = object;
    if (luaL_newmetatable(L, "NebixElement")) {
        lua_pushcfunction(L, luaIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, luaNewIndex);
        lua_setfield(L, -2, "__newindex");
    }
    lua_setmetatable(L, -2);
    lua_setglobal(L, "E");
}

// A fresh Lua state for each benchmark. lua_prop_write returns 0, so it is checked by the Value
// left in N, which should be kPasses; every other program is checked by its return value. N is
// reset to 1 around the check and after timing, as in the Qel peers.
void LuaRun(benchmark::State& state, const char* name, const char* chunk, double expected, bool element = false,
            double passes = kPasses)
{
    BenchWorld& w = benchWorld();
    Lua lua;
    if (element) {
        pushElement(lua.L, w.N);
    }
    const int f = lua.function(chunk);
    w.N->SetAsInteger(1);
    const double r = lua.call(f, element);
    const bool ok = std::string(name) == "lua_prop_write" ? w.N->GetAsInteger() == kPasses : r == expected;
    w.N->SetAsInteger(1);
    if (f == LUA_NOREF || !ok) {
        state.SkipWithError("wrong result");
        return;
    }
    timeRuns(state, name, [&] { lua.call(f, element); }, passes);
    w.N->SetAsInteger(1);
}

void LuaLoop(benchmark::State& state)
{
    LuaRun(state, "lua_loop",
           "return function() local s = 0 for i = 1, 100000 do if i % 3 == 0 then s = s + i else s = s - 1 end end "
           "return s end",
           1666616666);
}
// For positive i, Lua's % and // agree with MOD and DIV, so the result is again -4800100. x starts
// at 0.0, so the result is a float.
void LuaArith(benchmark::State& state)
{
    LuaRun(state, "lua_arith",
           "return function() local x = 0.0 for i = 1, 100000 do x = x + (i % 7) * 0.5 - i // 1000 end return x end",
           -4800100.0);
}
// e.Value goes through luaIndex on every pass.
void LuaPropRead(benchmark::State& state)
{
    LuaRun(state, "lua_prop_read",
           "return function(e) local s = 0 for i = 1, 100000 do s = s + e.Value end return s end", 100000, true);
}
void LuaPropWrite(benchmark::State& state)
{
    LuaRun(state, "lua_prop_write", "return function(e) for i = 1, 100000 do e.Value = i end return 0 end", 0, true);
}
// The chunk returns a closure over the local fib, so each timed call computes fib(20) afresh.
void LuaFib(benchmark::State& state)
{
    LuaRun(state, "lua_fib20",
           "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
           "return function() return fib(20) end",
           6765, false, 21891);
}

// The first load checks that the text compiles. Each timed call loads the text and pops the
// resulting function, so only compiling is measured, never running. The line count is recorded as
// passes.
void LuaLoad(benchmark::State& state, int lines)
{
    const std::string text = luaProgramText(lines);
    Lua lua;
    if (luaL_loadbuffer(lua.L, text.data(), text.size(), "generated") != LUA_OK) {
        state.SkipWithError(lua_tostring(lua.L, -1));
        return;
    }
    lua_pop(lua.L, 1);
    timeRuns(state, "lua_load_" + std::to_string(lines), [&] {
        luaL_loadbuffer(lua.L, text.data(), text.size(), "generated");
        lua_pop(lua.L, 1);
    }, lines);
}
void LuaLoad1000(benchmark::State& state) { LuaLoad(state, 1000); }
void LuaLoad10000(benchmark::State& state) { LuaLoad(state, 10000); }
BENCHMARK(LuaLoad1000)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaLoad10000)->Unit(benchmark::kMillisecond);

BENCHMARK(LuaLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaArith)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaPropRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaPropWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaFib)->Unit(benchmark::kMillisecond);

#endif

} // namespace
