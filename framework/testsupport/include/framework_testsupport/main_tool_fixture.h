#pragma once
// A main tool and its world on the Qt pump, with real windows and a recording notifier (header only: the test
// binaries that use it link framework_gui themselves).
#include <gtest/gtest.h>

#include <memory>

#include "framework/E_Class.h"
#include "framework/MainTool.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "platform_qt/qt_pump.h"
#include "testsupport/recorder_notifier.h"

namespace lhp::test {

struct QtMainToolFixture : ::testing::Test {
    qt::QtMessagePump pump;
    ScopedMessagePump usePump {pump};
    RecorderNotifier notes;
    QtWindowFactory windows;
    std::unique_ptr<ScopedFrameworkServices> services;
    std::unique_ptr<TWCSWorld> world;
    TMainTool* tool = nullptr;

    static void SetUpTestSuite() { registerFrameworkClasses(); }
    void SetUp() override
    {
        FrameworkServices s;
        s.windows = &windows;
        services = std::make_unique<ScopedFrameworkServices>(s);
        tool = new TMainTool(TOldMainTool::CreateWorld {});
        world.reset(WCSWorld);
    }
    void TearDown() override
    {
        pump.processPending();
        endWorld();
    }

protected:
    // Frees the world with its main tool and takes the hook and the services back.
    void endWorld()
    {
        world.reset();
        pump.setHook(nullptr);
        services.reset();
    }
};

} // namespace lhp::test
