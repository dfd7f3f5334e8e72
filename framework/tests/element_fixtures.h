#pragma once
// Test classes and doubles shared by the framework tests.
#include <functional>
#include <string>
#include <vector>

#include "framework/Elements.h"
#include "framework/services.h"

namespace lhp::test {

// Records what the framework shows the user and counts "process pending messages".
class RecordingServices : public fw::Services {
public:
    RecordingServices() : previous_(fw::setServices(this)) {}
    ~RecordingServices() override { fw::setServices(previous_); }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void beep() override { ++beeps; }
    void processPending() override
    {
        ++pumps;
        if (onPump) onPump();
    }

    std::vector<std::string> messages;
    int beeps = 0;
    int pumps = 0;
    std::function<void()> onPump;

private:
    fw::Services* previous_;
};

// Owner-tracking element that counts its constructions and destructions.
class TCounted : public TOwnerElement {
    NBX_CLASS(TCounted, TOwnerElement, "Tests")
public:
    TCounted() { ++constructed; }
    ~TCounted() override { ++destroyed; }
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static void reset() { constructed = destroyed = 0; }
    static int alive() { return constructed - destroyed; }
};

// Named element without an owner list, counting the same way.
class TCountedName : public TNameElement {
    NBX_CLASS(TCountedName, TNameElement, "Tests")
public:
    TCountedName() { ++constructed; }
    ~TCountedName() override { ++destroyed; }
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static void reset() { constructed = destroyed = 0; }
    static int alive() { return constructed - destroyed; }
};

enum class TProbeColour { pcRed, pcGreen, pcBlue };
NBX_ENUM(TProbeColour, "TProbeColour", "pcRed", "pcGreen", "pcBlue")

// One property of every kind the builder deduces.
class TProbe : public TOwnerEntity {
    NBX_CLASS(TProbe, TOwnerEntity, "Tests")
public:
    int32_t Number = 0;
    uint8_t Small = 0;
    bool Flag = false;
    AnsiChar Letter;
    double Ratio = 0;
    Text Label;
    ShortString Short;
    TProbeColour Colour = TProbeColour::pcRed;
    Set<TProbeColour> Colours;
    TEntity* Model = nullptr;
    WeakRef<TElement> Link;
    MethodRef Handler;
    int64_t Big = 0;
    TDateTime When;
    int32_t hidden = 7;

    int32_t GetFixed() const { return 42; }
    void SetSink(int32_t v) { hidden = v; }
    bool IsLabelStored() const { return !Label.empty(); }
};

} // namespace lhp::test
