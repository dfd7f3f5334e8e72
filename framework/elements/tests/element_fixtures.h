#pragma once
// Test classes and doubles shared by the framework tests.
#include <functional>
#include <string>
#include <vector>

#include "framework/Elements.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {

// What the framework shows the user, and the message queue it processes, for one test.
class RecordingServices {
public:
    RecordingServices()
    {
        pump.setHook([this](WindowMessage&) {
            if (onPump) onPump();
        });
        pump.post(WindowMessage{});  // each processPending runs onPump once
    }
    std::vector<std::string> messages() const { return notifier.messages(); }
    int pumps() const { return pump.processPendingCalls(); }
    void rearm() { pump.post(WindowMessage{}); }

    RecorderNotifier notifier;
    DequePump pump;
    std::function<void()> onPump;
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
