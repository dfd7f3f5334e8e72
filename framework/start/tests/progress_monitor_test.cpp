// The progress monitor's logic over in-memory windows (the headless default).
#include <gtest/gtest.h>

#include <memory>

#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/ProgressMonitor.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "testsupport/deque_pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {
namespace {

struct progress_monitor : ::testing::Test {
    DequePump pump;
    RecorderNotifier notes;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    TMainTool* tool = nullptr;

    static void SetUpTestSuite() { registerFrameworkClasses(); }
    void SetUp() override
    {
        services = std::make_unique<ScopedFrameworkServices>(FrameworkServices {});
        tool = new TMainTool(TOldMainTool::CreateWorld {});
        world.reset(WCSWorld);
    }
    void TearDown() override
    {
        pump.processPending();
        world.reset();
        pump.setHook(nullptr);
        services.reset();
    }
    TProgressMonitor& monitor()
    {
        EXPECT_NE(tool->ProgressMonitor(), nullptr);
        return *tool->ProgressMonitor();
    }
};

TEST_F(progress_monitor, ProcessWindowsStackAndTheLastEndFreesTheMonitor)
{
    auto a = std::make_unique<TTool>();
    auto b = std::make_unique<TTool>();
    a->StartProgress("A", 0, 0);
    b->StartProgress("B", 0, 50);
    pump.processPending();
    EXPECT_EQ(monitor().Window().clientHeight(), 210);
    EXPECT_TRUE(monitor().Window().isShown());
    TProcessMonitor* pa = monitor().FindMonitor(a->Handle());
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->GetProcessName(), "A");
    EXPECT_FALSE(pa->Window().gaugeVisible());  // a 0/0 start shows only its texts
    EXPECT_EQ(pa->GetProcess(), a.get());

    // A new maximum shows the gauge; a negative one hides it again; texts and values reach their window only.
    (new TProgressMessage(msg::ProgressOther, a.get(), nullptr, nullptr))->Post();
    auto* max = new TProgressMessage(msg::ProgressOther, a.get(), nullptr, nullptr);
    max->MaxProgress = 100;
    max->Post();
    pump.processPending();
    EXPECT_TRUE(pa->Window().gaugeVisible());
    EXPECT_EQ(pa->GetMaxProgress(), 100);
    b->ReportProgress(20);
    b->ReportProgressText("half");
    pump.processPending();
    TProcessMonitor* pb = monitor().FindMonitor(b->Handle());
    EXPECT_EQ(pb->GetProgress(), 20);
    EXPECT_EQ(pb->GetText(), "half");
    EXPECT_EQ(pa->GetText(), "...");

    // A sender that never started changes nothing.
    auto stranger = std::make_unique<TTool>();
    auto* p = new TProgressMessage(msg::ProgressValue, stranger.get(), nullptr, nullptr);
    p->Progress = 99;
    p->Post();
    pump.processPending();
    EXPECT_EQ(monitor().ToolCount(), 2);

    a->EndProgress();
    pump.processPending();
    EXPECT_EQ(monitor().Window().clientHeight(), 105);
    EXPECT_EQ(monitor().ToolCount(), 1);

    const int32_t toolsBefore = tool->ToolCount();
    b->EndProgress();
    pump.processPending();
    EXPECT_EQ(tool->ProgressMonitor(), nullptr);  // forgotten on code 3 ...
    EXPECT_EQ(tool->ToolCount(), toolsBefore - 1);  // ... and freed through the close protocol

    b->StartProgress("again", 0, 5);
    pump.processPending();
    EXPECT_TRUE(monitor().Window().isShown());
    EXPECT_EQ(monitor().ToolCount(), 1);
    b->EndProgress();
}

TEST_F(progress_monitor, AToolDestroyedDuringItsProgressLeavesNoWindow)
{
    auto a = std::make_unique<TTool>();
    a->StartProgress("A", 0, 10);
    a.reset();  // its end message arrives after it is gone
    pump.processPending();
    EXPECT_EQ(tool->ProgressMonitor(), nullptr);
}

} // namespace
} // namespace lhp::test
