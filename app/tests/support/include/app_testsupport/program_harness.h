#pragma once
// The program run the way its tests and benchmarks run it: the real Qt pump, windows and plug-in loader, no
// process started, the caller's notifier, and steps that run once the main window's start has ended. Header only,
// without GoogleTest: the benchmarks use it too. A QApplication must exist before a harness is made.
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "dataset_generator.h"
#include "framework/Services.h"
#include "framework/World.h"
#include "framework_gui/ProgressForms.h"
#include "framework_gui/StdtxtForm.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/plugins.h"
#include "platform_qt/qt_pump.h"
#include "ui_gui/MainForm.h"

namespace lhp::test {

class LaunchesNothing : public ProcessLauncher {
public:
    bool startDetached(const std::string&, const std::vector<std::string>&, const std::string&) override
    {
        return false;
    }
};

// Makes `dir` the program folder, with the code lists, the volume tables and the rule script the start reads.
inline void makeProgramFolder(const std::filesystem::path& dir, const std::filesystem::path& ruleScript)
{
    paths::setProgramDir(dir);
    tools::makeProgramFiles(dir);
    std::filesystem::copy_file(ruleScript, dir / "PohKurz.qel", std::filesystem::copy_options::overwrite_existing);
}

struct ProgramHarness {
    qt::QtMessagePump pump;
    DlopenPluginLoader loader;
    QtCursorLoader cursors;
    LaunchesNothing launcher;
    QtWindowFactory windows;
    Services services;

    // The notifier is the caller's: `useNotifier` before the first run.
    ProgramHarness()
    {
        services.pump = &pump;
        services.pluginLoader = &loader;
        services.cursorLoader = &cursors;
        services.processLauncher = &launcher;
        services.windows = &windows;
    }
    void useNotifier(Notifier& notifier) { services.notifier = &notifier; }

    static TMainForm* mainForm() { return qobject_cast<TMainForm*>(programMainForm()); }
    void drain()
    {
        for (int i = 0; i < 10; ++i) pump.processPending();
    }

    // Runs the program on a data folder (an empty one: without --data). `steps` run once the start has ended (not
    // when the start closed the window or failed), after the event that ended it; `ended`, when given, at once.
    int runOn(const std::filesystem::path& data, std::function<void()> steps, std::function<void()> ended = {})
    {
        services.started = [&] {
            auto* form = mainForm();
            if (!form) return;
            QObject::connect(
                form, &TMainForm::startEnded, form,
                [&, form] {
                    if (ended) ended();
                    QTimer::singleShot(0, form, [&] { steps(); });
                },
                Qt::SingleShotConnection);
        };
        std::string folder = data.string();
        char name[] = "lhp";
        char option[] = "--data";
        char* withData[] = {name, option, folder.data(), nullptr};
        char* without[] = {name, nullptr};
        return data.empty() ? runProgram(1, without, services) : runProgram(3, withData, services);
    }

    // After a run: the protocol windows close without asking, deferred deletions happen and the world ends.
    void endRun()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TStdtxtForm*>(w)) {
                f->Modified = false;
                f->close();
            }
        drain();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete WCSWorld;  // only tests and benchmarks end a world
    }
};

} // namespace lhp::test
