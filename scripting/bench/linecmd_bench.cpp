// The line-command interpreter on a loop-heavy script, against the same loop in Lua 5.4 (when the Lua development
// files were found at configure time). Both results are compared before anything is timed. The binary prints both
// times, the ratio, the microseconds per iteration, the drift between two loop lengths and the core count; it
// exits with 1 when a target is missed (line commands > 1000 x Lua, drift > 25 %, objects left behind).
#include "framework/E_Class.h"
#include "framework/World.h"
#include "platform/notifier.h"
#include "platform/pump.h"
#include "platform_qt/qt_pump.h"
#include "scripting/CommandLine.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifdef LHP_HAVE_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace lhp {
namespace {

std::vector<std::string> loopScript(int limit)
{
    return {"n : INTEGER = '0'",
            "s : INTEGER = '0'",
            "limit : INTEGER = '" + std::to_string(limit) + "'",
            "WHILE n < limit",
            "IF (n MOD 3) = 0 THEN",
            "s = {s + n}",
            "ELSE",
            "s = {s - 1}",
            "END",
            "n = {n + 1}",
            "END",
            "s"};
}

// CPU time of this thread: the machine is shared, so wall time would measure the neighbours too.
double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Timing and object counts of one script run. objectsAdded is measured while the interpreter is
// still alive. objectsLeft compares the count after the interpreter is destroyed with the count
// before it was made, so it should return to 0.
struct Run {
    std::string result;
    double seconds = 0;
    long long objectsAdded = 0;
    int variables = 0;
    long long objectsLeft = 0;
};

// Uses a new interpreter on every call, so no variables or functions carry over from one call to
// the next.
Run runScript(int limit)
{
    Run run;
    const std::size_t before = liveObjectCount();
    {
        TCommandLine cl;
        cl.SetByDDE(true);
        cl.Lines() = loopScript(limit);
        // The baseline is taken after construction and loading, so only the objects made by
        // Execute are counted.
        const std::size_t start = liveObjectCount();
        const double t0 = cpuSeconds();
        cl.Execute();
        const double t1 = cpuSeconds();
        run.result = cl.FirstResult();
        run.seconds = t1 - t0;
        // What the run added: the three variables, their entity and the (empty) frame stack.
        run.objectsAdded = static_cast<long long>(liveObjectCount()) - static_cast<long long>(start);
        // Read inside the block, before the interpreter's destructor frees its variables.
        run.variables = cl.GetVars()->Count();
    }
    run.objectsLeft = static_cast<long long>(liveObjectCount()) - static_cast<long long>(before);
    return run;
}

#ifdef LHP_HAVE_LUA
// The limit arrives as the chunk's vararg (...). The chunk returns s, which the caller compares
// with the line-command result.
const char* const luaLoop = "local limit = ... local n, s = 0, 0 "
                            "while n < limit do if n % 3 == 0 then s = s + n else s = s - 1 end n = n + 1 end "
                            "return s";

// Owns a Lua state with the compiled chunk left on top of the stack at index -1. Any load or call
// failure aborts the process.
struct Lua {
    lua_State* L = luaL_newstate();
    Lua()
    {
        luaL_openlibs(L);
        if (luaL_loadstring(L, luaLoop) != LUA_OK) std::abort();
    }
    ~Lua() { lua_close(L); }
    long long run(int limit)
    {
        // Pushes a copy of the chunk because lua_pcall pops the function it calls; the original
        // must stay at -1 for the next run.
        lua_pushvalue(L, -1);
        lua_pushinteger(L, limit);
        if (lua_pcall(L, 1, 1, 0) != LUA_OK) std::abort();
        const long long s = lua_tointeger(L, -1);
        // Pops the result so the stack again holds only the chunk.
        lua_pop(L, 1);
        return s;
    }
};
#endif

// Members are constructed in declaration order, so the queued pump is installed before the
// constructor body makes the world. In destruction the world goes first, while the pump is still
// installed.
struct Setup {
    Setup()
    {
        registerFrameworkClasses();
        registerScriptingClasses();
        world = std::make_unique<TWCSWorld>();
        WCSWorld = world.get();
    }
    QueuedMessagePump pump;
    ScopedMessagePump usePump{pump};
    std::unique_ptr<TWCSWorld> world;
};

Setup& setup()
{
    // Made on the first call and kept until exit. Every benchmark and checkTargets share this one
    // world.
    static Setup s;
    return s;
}

void BM_LineCommandLoop(benchmark::State& state)
{
    setup();
    const int limit = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(runScript(limit));
    // The counter takes limit times the benchmark iterations over the elapsed time, then inverts
    // it. The result is the time per loop iteration of the script, not per benchmark iteration.
    state.counters["us_per_iteration"] =
        benchmark::Counter(static_cast<double>(limit), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineCommandLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same loop with the program's pump: "process pending messages" after every line goes through Qt's event loop.
void BM_LineCommandLoopQtPump(benchmark::State& state)
{
    setup();
    // While useQt lives, this Qt pump replaces the Setup's queued pump for the runs below.
    qt::QtMessagePump qtPump;
    ScopedMessagePump useQt(qtPump);
    const int limit = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(runScript(limit));
    state.counters["us_per_iteration"] =
        benchmark::Counter(static_cast<double>(limit), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineCommandLoopQtPump)->Arg(100000)->Unit(benchmark::kMillisecond);

// A rule script of the cursor-movement shape: 6,000 lines making 2,000 rule entities with one target each.
std::vector<std::string> ruleScript()
{
    // Three header lines plus three lines per rule, 6,003 lines in all.
    std::vector<std::string> lines = {"ACTIVEELEMENT = WORLD.ObjectModel", "CREATEELEMENT(OwnerEntity, Pravidla)",
                                      "ACTIVEELEMENT = WORLD.ObjectModel.Pravidla"};
    for (int i = 0; i < 2000; ++i) {
        const std::string rule = "r" + std::to_string(i);
        lines.push_back("CREATEELEMENT(OwnerEntity, " + rule + ")");
        lines.push_back(rule + ".CREATEELEMENT(StringElement, cil)");
        lines.push_back(rule + ".cil.Value = 'VZDY :: NAPRED'");
    }
    return lines;
}

void BM_RuleScript(benchmark::State& state)
{
    setup();
    const std::vector<std::string> lines = ruleScript();
    for (auto _ : state) {
        // The interpreter is destroyed at the end of each loop body, after ResumeTiming, so its
        // teardown is timed.
        TCommandLine cl;
        cl.SetByDDE(true);
        cl.Lines() = lines;
        cl.Execute();
        state.PauseTiming();
        TObjectModel* model = setup().world->ObjectModel();
        // The check and FreeAll run untimed. Emptying the object model lets the next iteration
        // create Pravidla and its rules from scratch.
        if (!model->FindElementByName("Pravidla") ||
            static_cast<TEntity*>(model->FindElementByName("Pravidla"))->Count() != 2000)
            state.SkipWithError("the rule script did not build its 2,000 rules");
        model->FreeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RuleScript)->Unit(benchmark::kMillisecond);

#ifdef LHP_HAVE_LUA
void BM_LuaLoop(benchmark::State& state)
{
    // Built outside the loop, so compiling the chunk is not timed.
    Lua lua;
    const int limit = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(lua.run(limit));
}
BENCHMARK(BM_LuaLoop)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

// The checks behind the exit status, measured by hand so that they do not depend on the benchmark filter.
int checkTargets()
{
    setup();
    int failures = 0;
    // Also serves as a warm-up. The expected value works out as follows: the 33,334 multiples of 3
    // below 100000 sum to 1666683333, and each of the other 66,666 values subtracts 1, giving
    // 1666616667.
    const Run first = runScript(100000);
    if (first.result != "1666616667") {
        std::printf("line commands answered %s, expected 1666616667\n", first.result.c_str());
        return 1;
    }
    // Keeps the smallest of three thread-CPU times. The object counts come from the last of the
    // three runs.
    auto best = [](int limit) {
        double seconds = 1e300;
        Run last;
        for (int i = 0; i < 3; ++i) {
            last = runScript(limit);
            seconds = std::min(seconds, last.seconds);
        }
        last.seconds = seconds;
        return last;
    };
    const Run small = best(10000);
    const Run large = best(100000);
    // Microseconds per loop iteration, for example 0.5 s over 100000 iterations gives 5 us.
    const double usSmall = small.seconds * 1e6 / 10000;
    const double usLarge = large.seconds * 1e6 / 100000;
    // Relative to the short loop: 5.0 us against 6.0 us gives 0.2, or 20 %, which is within the 25
    // % limit.
    const double drift = std::abs(usLarge - usSmall) / usSmall;
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    std::printf("line commands (thread CPU time), limit 100000: %.3f s, %.3f us per iteration (limit 10000: %.3f us); drift %.1f %%\n",
                large.seconds, usLarge, usSmall, drift * 100);
    std::printf("objects added by the run: %lld (%d variables, their entity, the frame stack); left after freeing "
                "the interpreter: %lld\n",
                large.objectsAdded, large.variables, large.objectsLeft);
    if (drift > 0.25) ++failures;
    // Any count other than exactly 3 variables, 5 added objects and 0 left counts as one failure.
    if (large.variables != 3 || large.objectsAdded != 5 || large.objectsLeft != 0) ++failures;
#ifdef LHP_HAVE_LUA
    Lua lua;
    // A wrong Lua answer returns 1 at once, with no ratio printed.
    if (lua.run(100000) != 1666616667LL) {
        std::printf("Lua answered %lld\n", lua.run(100000));
        return 1;
    }
    double luaSeconds = 1e300;
    for (int i = 0; i < 5; ++i) {
        const double start = cpuSeconds();
        benchmark::DoNotOptimize(lua.run(100000));
        luaSeconds = std::min(luaSeconds, cpuSeconds() - start);
    }
    // For example, 0.5 s against 0.002 s gives a ratio of 250.
    const double ratio = large.seconds / luaSeconds;
    std::printf("Lua 5.4, limit 100000: %.6f s, %.4f us per iteration; ratio %.0f (target <= 1000)\n", luaSeconds,
                luaSeconds * 1e6 / 100000, ratio);
    if (ratio > 1000) ++failures;
#else
    std::printf("Lua 5.4 not found at configure time: no peer, no ratio\n");
#endif
    return failures == 0 ? 0 : 1;
}

} // namespace
} // namespace lhp

int main(int argc, char** argv)
{
    // The Qt application must exist before BM_LineCommandLoopQtPump makes its Qt pump.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // checkTargets runs whatever the benchmark filter selected, and only its result sets the exit
    // status.
    return lhp::checkTargets();
}
