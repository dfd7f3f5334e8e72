#pragma once
// Test classes of the message, world, model and tool tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Messages.h"
#include "framework/Tools.h"
#include "framework/World.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {

// Records what it receives; may take the message or throw.
class TMessageProbe : public TOwnerEntity {
    NBX_CLASS(TMessageProbe, TOwnerEntity, "Tests")
public:
    struct Seen {
        int32_t code;
        ObjectHandle receiver;
        ObjectHandle sender;
    };
    std::vector<Seen> seen;
    bool takeIt = false;
    bool throwIt = false;
    void ReceiveMessage(TNebixMessage& m, bool& handled) override;
};

// A main tool that records what reaches it after the tool's own handling.
class TProbeMainTool : public TTechnology {
    NBX_CLASS(TProbeMainTool, TTechnology, "Tests")
public:
    std::vector<TMessageProbe::Seen> seen;
    std::vector<std::string> texts;  // of text messages
    std::vector<int32_t> codes() const;
    void ReceiveMessage(TNebixMessage& m, bool& handled) override;
};

// A tool that records its inputs and answers a fixed output (or its input when none is set); may throw.
class TProbeTool : public TTool {
    NBX_CLASS(TProbeTool, TTool, "Tests")
public:
    std::vector<ObjectHandle> inputs;
    WeakRef<TElement> give;
    bool passInput = false;
    bool closable = true;
    void Execute() override;
    bool CanClose() override { return closable; }
};

// A recursor that visits before every element and records the element and its level.
class TProbeRecursor : public TRecursor {
    NBX_CLASS(TProbeRecursor, TRecursor, "Tests")
public:
    std::vector<std::pair<ObjectHandle, int32_t>> visits;
    std::function<void(TElement*)> onVisit;
    bool VisitBefore(TElement*) override { return true; }
    bool VisitAfter(TElement*) override { return false; }
    void Visit(TElement* element) override
    {
        visits.emplace_back(element->Handle(), Level);
        if (onVisit) onVisit(element);
    }
};

// A world with a recording main tool, its hook on a deque pump, and a recording notifier.
struct ProbeWorldFixture : ::testing::Test {
    DequePump pump;
    RecorderNotifier notes;
    std::unique_ptr<TWCSWorld> world;
    TProbeMainTool* main = nullptr;

    void SetUp() override
    {
        world = std::make_unique<TWCSWorld>();
        main = new TProbeMainTool();
        world->SetMainTool(main);
        world->InstallMessageHook(pump);
    }
    void TearDown() override
    {
        pump.processPending();
        world.reset();
        pump.setHook(nullptr);
    }
};

} // namespace lhp::test
