/*
 * Sets up and tears down the interpreter test world. The constructor registers the framework,
 * scripting and test-tool classes, installs a fresh world as the global WCSWorld and fills its
 * object model with S, N, F and B. The destructor frees that world and restores the previous
 * global. interpreter and run build on it, and run returns an interpreter's Results after one
 * Execute.
 */
#include "linecmd_fixture.h"

#include "framework/reflect_builder.h"

namespace lhp::test {

// Shared by every instance and never reset, so tests compare differences rather than absolute
// counts.
int TTestResultTool::executed = 0;
int TTestResultTool::destroyed = 0;

void TTestResultTool::Execute()
{
    TResultTool::Execute();
    ++executed;
    Result = "arg=" + Arg + ";named=" + Named;
    SetOutput(GetInput());
}

NBX_PROPERTIES(TTestResultTool, p)
{
    p.field("Arg", &TTestResultTool::Arg);
    p.field("Named", &TTestResultTool::Named);
}

LineCmdWorld::LineCmdWorld()
{
    registerFrameworkClasses();
    registerScriptingClasses();
    // Registered only when not yet found, so each later world reuses the first registration.
    if (!E_Class::FindElementClass("TTestResultTool")) E_Class::RegisterElementClass(&TTestResultTool::staticClassInfo());
    previousWorld = WCSWorld;
    world = std::make_unique<TWCSWorld>();
    WCSWorld = world.get();
    model = world->ObjectModel();
    s = TStringElement::CreateNamed("S", "text");
    n = TIntegerElement::CreateNamed("N", 7);
    f = new TFloatElement();
    f->SetName("F");
    b = new TBooleanElement();
    b->SetName("B");
    for (TElement* e : std::initializer_list<TElement*>{s, n, f, b}) model->NextElement(e);
}

LineCmdWorld::~LineCmdWorld()
{
    // The world is freed while it is still the global WCSWorld, and only then is the earlier world
    // put back.
    world.reset();
    WCSWorld = previousWorld;
}

std::unique_ptr<TCommandLine> LineCmdWorld::interpreter(const std::vector<std::string>& lines, bool byDDE)
{
    auto cl = std::make_unique<TCommandLine>();
    cl->SetByDDE(byDDE);
    cl->Lines() = lines;
    return cl;
}

std::vector<std::string> LineCmdWorld::run(const std::vector<std::string>& lines, bool byDDE)
{
    auto cl = interpreter(lines, byDDE);
    cl->Execute();
    return cl->Results();
}

} // namespace lhp::test
