/*
 * Tests the receivers that take a rule message and run the enter and exit actions registered for
 * their bound control. ReceiverWorld routes the world's posted messages into a DequePump, so
 * nothing runs until processPending drains it. FakeControl reports a fixed name and counts form
 * refreshes. The tests check the single-field receiver, the grid receiver's keyword and key
 * matching, and that messages whose control or receiver was freed are dropped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cursor_fixture.h"
#include "framework/Messages.h"
#include "testsupport/deque_pump.h"
#include "ui/Receivers.h"

using namespace lhp;
using lhp::test::CursorWorld;
using lhp::test::TCountingPresenter;

namespace {

class FakeControl : public BoundControl {
public:
    explicit FakeControl(std::string name) : name_(std::move(name)) {}
    std::string ControlName() const override { return name_; }
    // Counts refreshes so a test can see that a handled message refreshed the owner form once for
    // each run of its actions.
    void RefreshOwnerForm() override { ++refreshes; }
    int refreshes = 0;

private:
    std::string name_;
};

struct ReceiverWorld {
    test::DequePump pump;
    CursorWorld w;
    // With the pump as hook, PostTextMessage only queues, which is why the counters are still zero
    // before processPending.
    ReceiverWorld() { w.world()->InstallMessageHook(pump); }
    ~ReceiverWorld()
    {
        // Drains whatever a test left queued while the hook is still set, then detaches the pump
        // before the members are destroyed.
        pump.processPending();
        pump.setHook(nullptr);
    }
};

TEST(ui_grid_model, FieldReceiverRunsEnterThenExitActionsForEveryRuleMessage)
{
    ReceiverWorld r;
    r.w.rule<TAkcePoEntru>("StGrm1ZAKM", "DoplnMZD", "VZDY");
    r.w.rule<TAkcePoExitu>("StGrm1ZAKM", "VypoctiZakmeneni", "VZDY");
    FakeControl field("StGrm1ZAKM");
    auto receiver = std::make_unique<TStringGridMujJednoPoleElement>();
    receiver->Control = &field;
    receiver->PostTextMessage(kRuleMessageCode, "", receiver.get());
    receiver->PostTextMessage(kRuleMessageCode, "refresh", receiver.get());
    receiver->PostTextMessage(11, "", receiver.get());  // other codes are ignored
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);  // nothing runs before the pump does
    r.pump.processPending();
    // Two rule messages, whatever their text, each run DoplnMZD on enter and VypoctiZakmeneni on
    // exit; the code 11 message adds nothing.
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 2);
    EXPECT_EQ(TCountingPresenter::vypoctiCalls, 2);
    EXPECT_EQ(field.refreshes, 2);
}

TEST(ui_grid_model, GridReceiverRunsByKeywordAndKey)
{
    ReceiverWorld r;
    r.w.rule<TAkcePoEntru>("stGrmDrevina#ZAST", "DoplnMZD", "VZDY");
    r.w.rule<TAkcePoExitu>("stGrmDrevina#ZAST", "VypoctiZakmeneni", "VZDY");
    r.w.rule<TAkcePoExitu>("stGrmDrevina", "VypoctiZakmeneni%", "VZDY");
    FakeControl grid("stGrmDrevina");
    auto receiver = std::make_unique<TStringGridMujElement>();
    receiver->Control = &grid;
    const struct {
        const char* text;
        int enter;
        int exit;
        int refreshes;
    } cases[] = {
        {"PoEntruIExitu,stGrmDrevina#ZAST", 1, 1, 1},
        {"PoExitu,stGrmDrevina#ZAST", 0, 1, 1},
        {"PoEntru,stGrmDrevina#ZAST", 1, 0, 1},
        {"PoExitu,stGrmDrevina", 0, 1, 1},
        {"PoExitu,stGrmDrevina#VEK", 0, 0, 0},
        {"Jinak,stGrmDrevina#ZAST", 0, 0, 0},
    };
    // The text is a keyword, a comma and a key: PoEntruIExitu runs enter and exit rules, PoExitu
    // only exit and PoEntru only enter. The bare grid name reaches the "VypoctiZakmeneni%" rule. A
    // key with no rule, or an unknown keyword, runs nothing and refreshes nothing.
    for (const auto& c : cases) {
        // The presenter's counters are static and add up across posts, so each case starts them
        // from zero.
        TCountingPresenter::doplnMzdCalls = TCountingPresenter::vypoctiCalls = grid.refreshes = 0;
        receiver->PostTextMessage(kRuleMessageCode, c.text, receiver.get());
        r.pump.processPending();
        EXPECT_EQ(TCountingPresenter::doplnMzdCalls, c.enter) << c.text;
        EXPECT_EQ(TCountingPresenter::vypoctiCalls, c.exit) << c.text;
        EXPECT_EQ(grid.refreshes, c.refreshes) << c.text;
    }
}

TEST(ui_grid_model, AMessageForAFreedControlOrReceiverIsDropped)
{
    ReceiverWorld r;
    r.w.rule<TAkcePoEntru>("StGrm1ZAKM", "DoplnMZD", "VZDY");
    auto field = std::make_unique<FakeControl>("StGrm1ZAKM");
    auto receiver = std::make_unique<TStringGridMujJednoPoleElement>();
    receiver->Control = field.get();
    receiver->PostTextMessage(kRuleMessageCode, "", receiver.get());
    field.reset();  // the window closed while the message waited
    r.pump.processPending();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);

    // A live control this time, so only the freed receiver can stop the second message.
    auto other = std::make_unique<FakeControl>("StGrm1ZAKM");
    receiver->Control = other.get();
    receiver->PostTextMessage(kRuleMessageCode, "", receiver.get());
    receiver.reset();  // the receiver went with its grid
    r.pump.processPending();
    EXPECT_EQ(TCountingPresenter::doplnMzdCalls, 0);
}

} // namespace
