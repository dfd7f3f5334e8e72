#pragma once
// Element classes and interprets of the interpret-script and interpreter tests: a chain of three classes with a
// sibling, and interprets that log what they draw, publish the layer values and may throw or draw on the device.
#include <functional>
#include <string>
#include <vector>

#include "framework/Interpreters.h"

namespace lhp::test {

class TIsA : public TOwnerEntity {
    NBX_CLASS(TIsA, TOwnerEntity, "Tests")
};
class TIsB : public TIsA {
    NBX_CLASS(TIsB, TIsA, "Tests")
};
class TIsC : public TIsB {
    NBX_CLASS(TIsC, TIsB, "Tests")
};
class TIsD : public TIsA {
    NBX_CLASS(TIsD, TIsA, "Tests")
};

// Logs "<Tag>:<element name>" for every element it is applied to.
class TLogInterpret : public TInterpret {
    NBX_CLASS(TLogInterpret, TInterpret, "Tests")
public:
    static std::vector<std::string>& log();

    Text Tag = "L";
    int32_t Color = 0;
    bool UseColor = false;
    int32_t Symbol = 0;
    bool UseSymbol = false;
    bool Inited = false;
    bool GoInsideAfter = false;
    bool Fail = false;
    int32_t Begins = 0;
    int32_t Ends = 0;
    std::function<void(TLogInterpret&, TElement*)> onDraw;

    void Init() override { Inited = true; }
    void Execute() override;
    bool CanGoInsideAfter(TElement*) override { return GoInsideAfter; }
    void BeginInterpretation(TDevice* device) override
    {
        ++Begins;
        TInterpret::BeginInterpretation(device);
    }
    void EndInterpretation() override
    {
        ++Ends;
        TInterpret::EndInterpretation();
    }
};

class TOtherLogInterpret : public TLogInterpret {
    NBX_CLASS(TOtherLogInterpret, TLogInterpret, "Tests")
};

// Records the codes it receives and may act on them (at an interpreter's tick, for instance).
class TTickProbe : public TOwnerEntity {
    NBX_CLASS(TTickProbe, TOwnerEntity, "Tests")
public:
    std::vector<int32_t> codes;
    std::function<void(TNebixMessage&)> onMessage;
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;
    int32_t count(int32_t code) const;
};

// A canvas device that counts the transparent layers open on it.
class TLayerCountingDevice : public TCanvasDevice {
    NBX_CLASS(TLayerCountingDevice, TCanvasDevice, "Tests")
public:
    int32_t Open = 0;
    int32_t Begun = 0;
    std::vector<int32_t> transparencies;
    void BeginTransparentLayer(int32_t transparency) override
    {
        ++Open;
        ++Begun;
        transparencies.push_back(transparency);
    }
    void EndTransparentLayer() override { --Open; }
};

// Registers the framework and the classes above, once.
void registerInterpretTestClasses();

// An element of class T with a name, owned by the caller (or by the entity it is appended to).
template <class T> T* named(const std::string& name, TEntity* into = nullptr)
{
    auto* e = static_cast<T*>(T::staticClassInfo().create());
    e->SetName(name);
    if (into) into->NextElement(e);
    return e;
}

// A log interpret with a tag, made through the class factory.
TLogInterpret* logInterpret(const std::string& tag);

} // namespace lhp::test
