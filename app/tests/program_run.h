#pragma once
// The program run as a test runs it: the real Qt pump and windows, the scripted notifier, a temporary program
// folder (code lists, volume tables, the rule script) that is not the current folder, and a demo data set of the
// test's own in it, opened with --data. The steps run once the main window's start has ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Program.h"
#include "dataset_generator.h"
#include "demo_unit.h"
#include "framework/MainTool.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "framework_gui/StdtxtForm.h"
#include "platform/paths.h"
#include "platform/plugins.h"
#include "platform_qt/qt_pump.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/MainForm.h"

namespace lhp::test {

class LaunchesNothing : public ProcessLauncher {
public:
    bool startDetached(const std::string&, const std::vector<std::string>&, const std::string&) override
    {
        return false;
    }
};

class ProgramRun : public ::testing::Test {
protected:
    qt::QtMessagePump pump;
    RecorderNotifier notes {false};
    DlopenPluginLoader loader;
    QtCursorLoader cursors;
    LaunchesNothing launcher;
    QtWindowFactory windows;
    TempDir dir;
    Services services;
    // The data folder opened with --data (an empty text: no --data).
    std::filesystem::path data;

    void SetUp() override
    {
        paths::setProgramDir(dir.path());
        tools::makeProgramFiles(dir.path());
        std::filesystem::copy_file(LHP_RULE_SCRIPT, dir.path() / "PohKurz.qel",
                                   std::filesystem::copy_options::overwrite_existing);
        services.pump = &pump;
        services.notifier = &notes;
        services.pluginLoader = &loader;
        services.cursorLoader = &cursors;
        services.processLauncher = &launcher;
        services.windows = &windows;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TStdtxtForm*>(w)) {
                f->Modified = false;
                f->close();
            }
        for (int i = 0; i < 10; ++i) pump.processPending();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete WCSWorld;  // only tests end a world
        pump.setHook(nullptr);
        paths::resetSettings();
    }
    // A demo unit of the test's own under the program folder; its data folder becomes the one opened.
    std::filesystem::path ownDemo(const std::string& name = "own")
    {
        makeDemoUnit(dir.path() / name);
        data = dir.path() / name / "ZDROJ";
        return dir.path() / name;
    }
    static TMainForm* mainForm() { return qobject_cast<TMainForm*>(programMainForm()); }
    // Runs the program; `steps` run once the start has ended (not when the start closed the window or failed).
    // A second run in one test ends the first run's world first.
    int run(std::function<void()> steps)
    {
        if (WCSWorld) delete WCSWorld;
        ScopedNotifier useNotes(notes);
        services.started = [&] {
            auto* form = mainForm();
            if (!form) return;
            QObject::connect(form, &TMainForm::startEnded, form,
                             [&, form] { QTimer::singleShot(0, form, [&] { steps(); }); }, Qt::SingleShotConnection);
        };
        std::string folder = data.string();
        char name[] = "lhp";
        char option[] = "--data";
        char* withData[] = {name, option, folder.data(), nullptr};
        char* without[] = {name, nullptr};
        return data.empty() ? runProgram(1, without, services) : runProgram(3, withData, services);
    }
};

// Every file under a folder (relative name -> bytes).
inline std::map<std::string, std::string> filesUnder(const std::filesystem::path& root)
{
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[std::filesystem::relative(e.path(), root).string()] = TempDir::readFile(e.path());
    return out;
}

} // namespace lhp::test
