// The progress windows offscreen: the monitor's logic over the real windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <memory>

#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/ProgressMonitor.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "platform_qt/qt_pump.h"
#include "testsupport/recorder_notifier.h"
#include "framework_testsupport/main_tool_fixture.h"

namespace lhp::test {
namespace {

struct progress_monitor_gui : QtMainToolFixture {
    // Events posted while Qt delivers events wait for the next round.
    void drain()
    {
        for (int i = 0; i < 10; ++i) pump.processPending();
    }
    std::vector<TProgressMonitorForm*> progressForms()
    {
        std::vector<TProgressMonitorForm*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TProgressMonitorForm*>(w)) out.push_back(f);
        return out;
    }
};

TEST_F(progress_monitor_gui, WindowsStackGrowAndGo)
{
    auto a = std::make_unique<TTool>();
    auto b = std::make_unique<TTool>();
    a->StartProgress("A", 0, 0);
    b->StartProgress("B", 0, 100);
    drain();
    auto forms = progressForms();
    ASSERT_EQ(forms.size(), 1u);
    TProgressMonitorForm* form = forms[0];
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Progress");
    EXPECT_EQ(form->height(), 210);
    const auto processes = form->findChildren<TProcessMonitorForm*>();
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_TRUE(processes[0]->Gauge->isHidden());  // 0/0: texts only
    EXPECT_FALSE(processes[1]->Gauge->isHidden());
    EXPECT_EQ(processes[1]->l_ProcessName->text(), "B");
    EXPECT_GT(processes[1]->y(), processes[0]->y());  // the newest at the bottom

    // The user cannot close a process window.
    EXPECT_FALSE(processes[0]->close());

    auto* max = new TProgressMessage(msg::ProgressOther, a.get(), nullptr, nullptr);
    max->MaxProgress = 100;
    max->Post();
    drain();
    EXPECT_FALSE(processes[0]->Gauge->isHidden());

    a->EndProgress();
    drain();
    EXPECT_EQ(form->height(), 105);
    EXPECT_EQ(form->findChildren<TProcessMonitorForm*>().size(), 1u);

    b->EndProgress();
    drain();
    EXPECT_EQ(tool->ProgressMonitor(), nullptr);
    EXPECT_TRUE(progressForms().empty());  // freed with its monitor

    b->StartProgress("again", 0, 5);
    drain();
    ASSERT_EQ(progressForms().size(), 1u);
    EXPECT_TRUE(progressForms()[0]->isVisible());
    b.reset();  // a tool destroyed during its progress leaves no window behind
    drain();
    EXPECT_TRUE(progressForms().empty());
}

} // namespace
} // namespace lhp::test
