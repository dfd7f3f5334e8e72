/*
 * Implements the Qel test fixture. The test tool copies its properties into a static ToolRecord on
 * each run. The listener turns each message into a Received entry. QelWorld installs a fresh world
 * as the global WCSWorld and puts the previous one back on destruction. evaluate runs one operator
 * and reduces its value, or the error it throws, to a short string. The property tables publish
 * the probe's and the tool's fields to reflection.
 */
#include "qel_fixture.h"

#include "framework/E_Class.h"
#include "framework/reflect_builder.h"

namespace lhp::qeltest {

// Shared by every tool instance; runs keeps counting across tests because nothing here resets it.
ToolRecord TQelTestTool::last;

void TQelTestTool::Execute()
{
    TResultTool::Execute();
    last.runs += 1;
    last.fileName = FileName;
    last.count = Count;
    last.ratio = Ratio;
    last.flag = Flag;
    last.letter = Letter.value;
    last.input = GetInput();
    // With Flag set, the tool outputs a new string element added as its own child instead of
    // passing its input through.
    if (Flag) {
        auto* own = TStringElement::CreateNamed("own", "mine");
        NextElement(own);
        SetOutput(own);
    } else {
        SetOutput(GetInput());
    }
}

void TQelListener::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    Received r;
    r.code = message.Message;
    r.sender = message.Sender.handle();
    // When a message matches both casts, the error branch runs second, so its line number is the
    // one kept.
    if (auto* line = as<TLineMessage>(&message)) {
        r.line = line->LineNum;
    }
    if (auto* error = as<TErrorMessage>(&message)) {
        r.line = error->LineNum;
        r.text = error->Text;
    }
    received.push_back(r);
    handled = true;
}

// indexOfProp counts from 0, so adding 1 gives the 1-based position.
int propPosition(const ClassInfo& cls, const std::string& name) { return cls.indexOfProp(name) + 1; }

QelWorld::QelWorld()
{
    registerFrameworkClasses();
    E_Class::RegisterElementClass(&TQelProbe::staticClassInfo());
    E_Class::RegisterElementClass(&TQelTestTool::staticClassInfo());
    // The current global is saved first so the destructor can restore it, which means QelWorld
    // instances must end in reverse order of creation.
    previous = WCSWorld;
    world = std::make_unique<TWCSWorld>();
    WCSWorld = world.get();
    TObjectModel* model = world->ObjectModel();
    S = TStringElement::CreateNamed("S", "");
    N = TIntegerElement::CreateNamed("N", 0);
    F = TFloatElement::CreateValue(0.0);
    F->SetName("F");
    B = TBooleanElement::CreateValue(false);
    B->SetName("B");
    Box = new TOwnerEntity();
    Box->SetName("Box");
    P = new TQelProbe();
    P->SetName("P");
    model->NextElement(S);
    model->NextElement(N);
    model->NextElement(F);
    model->NextElement(B);
    model->NextElement(P);
    model->NextElement(Box);
    // S and P are added both to the model and to Box, so a path through Box reaches the same
    // elements as the model.
    Box->NextElement(S);
    Box->NextElement(P);
}

QelWorld::~QelWorld()
{
    // The world is destroyed while WCSWorld still points at it, and the global is restored only
    // afterwards.
    world.reset();
    WCSWorld = previous;
}

std::string describeValue(const TTypeElement* v)
{
    if (v == nullptr) {
        return "none";
    }
    // Indexed by the numeric TType, so the table needs one tag per type in the enum's order.
    // Strings use GetAsString, giving unquoted text such as S:ab.
    static const char* tags[] = {"B", "C", "Y", "F", "S", "I", "P", "O"};
    std::string text = qeltrees::valueText(v);
    if (v->Typ() == TType::_String) {
        text = v->GetAsString();
    }
    return std::string(tags[static_cast<int>(v->Typ())]) + ":" + text;
}

// The output is released only after a normal evaluation. Each error kind caught becomes its prefix
// and code, or its class name; any other exception passes to the caller.
std::string evaluate(TQelOperator* op)
{
    std::string result;
    try {
        TTypeElement* v = op->Evaluate();
        result = describeValue(v);
        op->ReleaseOutput();
    } catch (const TRunTimeError& e) {
        result = "R" + std::to_string(e.Code);
    } catch (const TLangError& e) {
        result = "L" + std::to_string(e.Code);
    } catch (const EZeroDivide&) {
        result = "EZeroDivide";
    } catch (const EIntOverflow&) {
        result = "EIntOverflow";
    } catch (const EListError&) {
        result = "EListError";
    } catch (const EConvertError&) {
        result = "EConvertError";
    }
    return result;
}

NBX_PROPERTIES(TQelProbe, p)
{
    p.field("Value", &TQelProbe::Value);
    p.field("Small", &TQelProbe::Small);
    p.field("Letter", &TQelProbe::Letter);
    p.field("Flag", &TQelProbe::Flag);
    p.field("Kind", &TQelProbe::Kind);
    p.field("Ratio", &TQelProbe::Ratio);
    p.field("Label", &TQelProbe::Label);
    p.field("Target", &TQelProbe::Target);
    p.field("Other", &TQelProbe::Other);
    p.field("Big", &TQelProbe::Big);
    p.field("Kinds", &TQelProbe::Kinds);
    p.field("Handler", &TQelProbe::Handler);
}
NBX_PROPERTIES(TQelTestTool, p)
{
    p.field("FileName", &TQelTestTool::FileName);
    p.redeclare("Count", &TQelTestTool::Count, &TQelTestTool::Count);
    p.field("Ratio", &TQelTestTool::Ratio);
    p.field("Flag", &TQelTestTool::Flag);
    p.field("Letter", &TQelTestTool::Letter);
    p.field("Target", &TQelTestTool::Target);
}
NBX_PROPERTIES(TQelListener, p) {}

} // namespace lhp::qeltest
