#pragma once
// The element world the Qel tests run against: a world whose object model holds S (""), N (0), F (0.0), B (false),
// the entity "Box" holding S and the probe P, plus P itself; a probe class publishing one property of each kind; a
// test tool; a listener that records the messages it receives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Messages.h"
#include "framework/Tools.h"
#include "framework/TypeElements.h"
#include "framework/World.h"
#include "qel_trees.h"

namespace lhp::qeltest {

class TQelProbe : public TOwnerEntity {
    NBX_CLASS(TQelProbe, TOwnerEntity, "QelTest")
public:
    int32_t Value = 0;
    uint8_t Small = 0;
    AnsiChar Letter;
    bool Flag = false;
    TType Kind = TType::_Float;
    double Ratio = 0;
    Text Label;
    TElement* Target = nullptr;
    TPersistent* Other = nullptr;
    int64_t Big = 0;
    Set<TType> Kinds;
    MethodRef Handler;
};

// What the test tool received at its last run.
struct ToolRecord {
    int runs = 0;
    std::string fileName;
    int32_t count = 0;
    double ratio = 0;
    bool flag = false;
    char letter = 0;
    TElement* input = nullptr;
};

class TQelTestTool : public TResultTool {
    NBX_CLASS(TQelTestTool, TResultTool, "QelTest")
public:
    Text FileName;
    int32_t Count = 0;
    double Ratio = 0;
    bool Flag = false;
    AnsiChar Letter;
    TElement* Target = nullptr;

    static ToolRecord last;
    std::string GetArgName(int index) override { return index == 0 ? "FileName" : std::string(); }
    void Execute() override;
};

struct Received {
    int32_t code = 0;
    int32_t line = 0;
    std::string text;
    ObjectHandle sender = 0;
};

class TQelListener : public TOwnerElement {
    NBX_CLASS(TQelListener, TOwnerElement, "QelTest")
public:
    std::vector<Received> received;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
};

// Property position (from 1) of a class's published property.
int propPosition(const ClassInfo& cls, const std::string& name);

struct QelWorld {
    QelWorld();
    ~QelWorld();
    QelWorld(const QelWorld&) = delete;
    QelWorld& operator=(const QelWorld&) = delete;

    std::unique_ptr<TWCSWorld> world;
    TWCSWorld* previous = nullptr;
    TStringElement* S = nullptr;
    TIntegerElement* N = nullptr;
    TFloatElement* F = nullptr;
    TBooleanElement* B = nullptr;
    TOwnerEntity* Box = nullptr;
    TQelProbe* P = nullptr;
};

// "I:3", "F:3.5", "S:ab", "C:'a'", "B:TRUE", "P:@Box", "none"; or the error: "R3" a TRunTimeError, "L3" a
// TLangError, or the library error's class name.
std::string describeValue(const TTypeElement* v);
std::string evaluate(TQelOperator* op);

} // namespace lhp::qeltest
