/*
 * Registers reflection properties for the test classes (only TLogInterpret publishes fields) and
 * implements the probe's message record, the log interpret's shared log and Execute, and a
 * one-time registration of the test classes. All log interprets write to one static log, so tests
 * clear it before each run. logInterpret makes an interpret through the class factory and sets its
 * tag.
 */
#include "interpret_fixtures.h"

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"

namespace lhp::test {

NBX_PROPERTIES(TIsA, p) {}
NBX_PROPERTIES(TIsB, p) {}
NBX_PROPERTIES(TIsC, p) {}
NBX_PROPERTIES(TIsD, p) {}
NBX_PROPERTIES(TLogInterpret, p)
{
    p.field("Tag", &TLogInterpret::Tag);
    p.field("COLOR", &TLogInterpret::Color).stored(false);
    p.field("USECOLOR", &TLogInterpret::UseColor).stored(false);
    p.field("SYMBOL", &TLogInterpret::Symbol).stored(false);
    p.field("USESYMBOL", &TLogInterpret::UseSymbol).stored(false);
}
NBX_PROPERTIES(TOtherLogInterpret, p) {}
NBX_PROPERTIES(TTickProbe, p) {}
NBX_PROPERTIES(TLayerCountingDevice, p) {}

void TTickProbe::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    // The code is recorded before the callback runs, so a callback that counts sees its own
    // message; every message is marked handled.
    codes.push_back(message.Message);
    if (onMessage) onMessage(message);
    handled = true;
}

int32_t TTickProbe::count(int32_t code) const
{
    int32_t n = 0;
    // Adds the comparison result, which counts 1 for each matching code.
    for (int32_t c : codes) n += c == code;
    return n;
}

std::vector<std::string>& TLogInterpret::log()
{
    // A function-local static, shared by every TLogInterpret and subclass instance and kept across
    // tests.
    static std::vector<std::string> lines;
    return lines;
}

void TLogInterpret::Execute()
{
    TElement* element = GetInput();
    // Logs "-" when the interpret has no input element.
    log().push_back(Tag + ":" + (element ? element->GetName() : std::string("-")));
    // The hook runs after the line is logged and before any throw, so a failing interpret still
    // logs and may act first.
    if (onDraw) onDraw(*this, element);
    if (Fail) throw EFrameworkError("selhalo");
}

void registerInterpretTestClasses()
{
    // The static initialiser runs the lambda once; later calls only read the flag.
    static const bool once = [] {
        registerFrameworkClasses();
        for (const ClassInfo* cls : {&TIsA::staticClassInfo(), &TIsB::staticClassInfo(), &TIsC::staticClassInfo(),
                                     &TIsD::staticClassInfo(), &TLogInterpret::staticClassInfo(),
                                     &TOtherLogInterpret::staticClassInfo()})
            E_Class::RegisterElementClass(cls);
        return true;
    }();
    (void)once;
}

TLogInterpret* logInterpret(const std::string& tag)
{
    // Assumes the factory returns a TLogInterpret; the caller receives the new object.
    auto* interpret = static_cast<TLogInterpret*>(TLogInterpret::staticClassInfo().create());
    interpret->Tag = tag;
    return interpret;
}

} // namespace lhp::test
