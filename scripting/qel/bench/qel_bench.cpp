// Qel programs against the same programs in Lua 5.4 (through its C API, when the development package is
// installed): a counting loop, an arithmetic loop and a loop of property reads by name (writes beside), and
// fib(20) without a target. Each program is built once and timed per whole run; both results are compared first.
// At exit the binary prints both times, the ratio, ns per iteration and the core count.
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

constexpr int kPasses = 100000;

struct Timing {
    double seconds = 0;
    double runs = 0;
    double passes = kPasses;
};
std::map<std::string, Timing>& timings()
{
    static std::map<std::string, Timing> t;
    return t;
}

void record(const std::string& name, benchmark::State& state, double seconds, double passes = kPasses)
{
    Timing& t = timings()[name];
    t.seconds += seconds;
    t.runs += static_cast<double>(state.iterations());
    t.passes = passes;
}

struct Summary {
    ~Summary()
    {
        const char* pairs[][2] = {{"loop", "lua_loop"}, {"arith", "lua_arith"}, {"prop_read", "lua_prop_read"},
                                  {"prop_write", "lua_prop_write"}, {"fib20", "lua_fib20"}};
        std::printf("\ncores: %u\n%-12s %14s %14s %8s %12s %12s\n", std::thread::hardware_concurrency(), "program",
                    "qel ms/run", "lua ms/run", "ratio", "qel ns/pass", "lua ns/pass");
        for (auto& [q, l] : pairs) {
            auto qi = timings().find(q);
            if (qi == timings().end() || qi->second.runs == 0) {
                continue;
            }
            const double qms = qi->second.seconds / qi->second.runs * 1e3;
            auto li = timings().find(l);
            const bool lua = li != timings().end() && li->second.runs > 0;
            const double lms = lua ? li->second.seconds / li->second.runs * 1e3 : 0;
            std::printf("%-12s %14.3f %14s %8s %12.1f %12s\n", q, qms, lua ? std::to_string(lms).c_str() : "-",
                        lua ? std::to_string(qms / lms).c_str() : "-", qms * 1e6 / qi->second.passes,
                        lua ? std::to_string(lms * 1e6 / li->second.passes).c_str() : "-");
        }
#ifndef LHP_HAVE_LUA
        std::printf("Lua 5.4 development files were not found: the Lua peers were not built.\n");
#endif
    }
} summary;

// The world the programs run against: N (a TIntegerElement, Value 1) in the object model.
struct BenchWorld {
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
BenchWorld& benchWorld()
{
    static BenchWorld w;
    return w;
}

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
    TQelProgram* prog = program();
    ~QelProgramOf() { destroy(prog); }
    TTypeElement* slot(int i) { return prog->StackElement(i); }
};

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

BENCHMARK(QelLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(QelArith)->Unit(benchmark::kMillisecond);
BENCHMARK(QelPropRead)->Unit(benchmark::kMillisecond);
BENCHMARK(QelPropWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(QelFib)->Unit(benchmark::kMillisecond);

// ---- Lua -------------------------------------------------------------------------------------------------------

#ifdef LHP_HAVE_LUA

struct Lua {
    lua_State* L = luaL_newstate();
    Lua() { luaL_openlibs(L); }
    ~Lua() { lua_close(L); }
    // Compiles `chunk` (which returns a function) and leaves the function in the registry.
    int function(const char* chunk)
    {
        if (luaL_loadstring(L, chunk) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
            std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
            return LUA_NOREF;
        }
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }
    // Calls the function with an optional userdata argument; the result as a number.
    double call(int ref, bool withElement = false)
    {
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
    object = *static_cast<TPersistent**>(luaL_checkudata(L, 1, "NebixElement"));
    const char* name = luaL_checkstring(L, 2);
    const ClassInfo& cls = object->classInfo();
    const int index = cls.indexOfProp(name);
    if (index < 0) {
        luaL_error(L, "no property %s", name);
    }
    return cls.prop(index);
}

int luaIndex(lua_State* L)
{
    TPersistent* object = nullptr;
    const PropInfo* p = luaProp(L, object);
    PropValue v;
    p->read(*p, *object, v);
    lua_pushinteger(L, v.ordinal);
    return 1;
}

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
void LuaArith(benchmark::State& state)
{
    LuaRun(state, "lua_arith",
           "return function() local x = 0.0 for i = 1, 100000 do x = x + (i % 7) * 0.5 - i // 1000 end return x end",
           -4800100.0);
}
void LuaPropRead(benchmark::State& state)
{
    LuaRun(state, "lua_prop_read",
           "return function(e) local s = 0 for i = 1, 100000 do s = s + e.Value end return s end", 100000, true);
}
void LuaPropWrite(benchmark::State& state)
{
    LuaRun(state, "lua_prop_write", "return function(e) for i = 1, 100000 do e.Value = i end return 0 end", 0, true);
}
void LuaFib(benchmark::State& state)
{
    LuaRun(state, "lua_fib20",
           "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
           "return function() return fib(20) end",
           6765, false, 21891);
}

BENCHMARK(LuaLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaArith)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaPropRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaPropWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(LuaFib)->Unit(benchmark::kMillisecond);

#endif

} // namespace
