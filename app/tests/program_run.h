#pragma once
// The program run as a test runs it: the real Qt pump and windows, the scripted notifier, a temporary program
// folder (code lists, volume tables, the rule script) that is not the current folder, and a data set of the
// test's own, opened with --data. The steps run once the main window's start has ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <QTest>

#include "app_testsupport/program_harness.h"
#include "demo_unit.h"
#include "framework/MainTool.h"
#include "framework/World.h"
#include "platform_qt/qstring_bridge.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"
#include "ui_gui/BoundField.h"
#include "ui_gui/MainForm.h"

namespace lhp::test {

class ProgramRun : public ::testing::Test, public ProgramHarness {
protected:
    RecorderNotifier notes {false};
    TempDir dir;
    // The data folder opened with --data (an empty text: no --data).
    std::filesystem::path data;

    // Types a value and Return into a field of the main window.
    static void typeInto(const char* field, const char* text)
    {
        TStringGridMujJednoPole* f = mainForm()->field(field);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromLatin1(text));
        QTest::keyClick(f, Qt::Key_Return);
    }
    static std::string shown(const char* field) { return qt::fromQString(mainForm()->field(field)->text()); }

    void SetUp() override
    {
        makeProgramFolder(dir.path(), LHP_RULE_SCRIPT);
        useNotifier(notes);
    }
    void TearDown() override
    {
        endRun();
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
    // Runs the program; `steps` run once the start has ended (not when the start closed the window or failed).
    // A second run in one test ends the first run's world first.
    int run(std::function<void()> steps)
    {
        if (WCSWorld) delete WCSWorld;
        ScopedNotifier useNotes(notes);
        return runOn(data, std::move(steps));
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

// The tables of a data folder (relative name -> bytes): without the lock file of a write and the settings the
// program keeps beside them.
inline std::map<std::string, std::string> tablesUnder(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files = filesUnder(folder);
    std::erase_if(files, [](const auto& f) {
        const std::string& name = f.first;
        return name.find(".lock") != std::string::npos || name.ends_with(".ini") || name.ends_with(".INI");
    });
    return files;
}

} // namespace lhp::test
