// The forestry utility routines that touch the environment, run against recorders and temporary folders.
#include "codelists/mat1.h"

#include <platform/paths.h>
#include <platform/version.h>
#include <testsupport/deque_pump.h>
#include <testsupport/recorder_notifier.h>
#include <testsupport/temp_dir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace lhp;
namespace fs = std::filesystem;

std::string text(const fs::path& p) { return paths::fromNative(p); }

std::size_t entryCount(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(Mat1Environment, IsFolderWritable)
{
    test::TempDir dir;
    EXPECT_TRUE(mat1::IsFolderWritable(text(dir.path()) + "/"));
    EXPECT_EQ(entryCount(dir.path()), 0u); // the test file is gone

    EXPECT_FALSE(mat1::IsFolderWritable(text(dir.path()) + "/missing/"));
    const fs::path file = dir.writeFile("plain.txt", "x");
    EXPECT_FALSE(mat1::IsFolderWritable(text(file) + "/"));
    EXPECT_EQ(entryCount(dir.path()), 1u);
}

TEST(Mat1Environment, IniValuesOneAtATime)
{
    test::TempDir dir;
    const std::string ini = text(dir.path()) + "/RUR.INI";
    EXPECT_EQ(mat1::ReadIniString(ini, "ObecneParametry", "Klic", "def"), "def");
    mat1::WriteIniString(ini, "ObecneParametry", "Klic", "ANO");
    EXPECT_EQ(mat1::ReadIniString(ini, "obecneparametry", "KLIC", "def"), "ANO");
    EXPECT_FALSE(mat1::ComputerName().empty());
}

class ParadoxLocks : public ::testing::Test {
protected:
    ~ParadoxLocks() override { paths::resetSettings(); }
    test::TempDir dir;
};

TEST_F(ParadoxLocks, AreReportedAndKept)
{
    paths::setProgramDir(dir.makeDir("prog"));
    const fs::path locks[] = {
        dir.writeFile("LHC/DATA/PDOXUSRS.LCK", ""),
        dir.writeFile("LHC/DATA/paradox.lck", ""),
        dir.writeFile("LHC/RUR/Pdoxusrs.lck", ""),
        dir.writeFile("LHC/RUR/PARADOX.LCK", ""),
        dir.writeFile("prog/ciselnik/pdoxusrs.LCK", ""),
        dir.writeFile("prog/ciselnik/Paradox.lck", ""),
    };
    dir.writeFile("LHC/DATA/Paradox.lck.bak", "");
    dir.writeFile("LHC/OTHER/Paradox.lck", "");

    test::RecorderNotifier notes;
    const auto found = mat1::DeleteParadoxLocks(text(dir.path() / "LHC" / "DATA"));

    ASSERT_EQ(found.size(), 6u);
    for (const auto& lock : locks) {
        EXPECT_TRUE(fs::exists(lock)) << lock;
        EXPECT_NE(std::find(found.begin(), found.end(), text(lock)), found.end()) << lock;
    }
    ASSERT_EQ(notes.messages().size(), 1u);
    for (const auto& lock : locks) {
        EXPECT_NE(notes.messages()[0].find(text(lock)), std::string::npos);
    }
}

TEST_F(ParadoxLocks, NoneFoundNoMessage)
{
    paths::setProgramDir(dir.makeDir("prog"));
    test::RecorderNotifier notes;
    EXPECT_TRUE(mat1::DeleteParadoxLocks(text(dir.makeDir("LHC/DATA"))).empty());
    EXPECT_TRUE(mat1::DeleteParadoxLocks(text(dir.path() / "missing")).empty());
    EXPECT_TRUE(notes.calls().empty());
}

TEST(Mat1Environment, BeepsMessagesAndStatusLine)
{
    test::RecorderNotifier notes;
    mat1::BeepAndShowMessage("Chyba");
    ASSERT_EQ(notes.calls().size(), 33u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(notes.calls()[i].type, test::RecorderNotifier::CallType::Beep);
    }
    EXPECT_EQ(notes.calls()[32].type, test::RecorderNotifier::CallType::Message);
    EXPECT_EQ(notes.calls()[32].text, "Chyba");

    struct Status : mat1::StatusTarget {
        std::vector<std::string> texts;
        void setStatusText(std::string_view t) override { texts.emplace_back(t); }
    } status;
    test::DequePump pump;
    mat1::ShowStatusText("Na\xE8\xEDt\xE1m", &status);
    EXPECT_EQ(status.texts, std::vector<std::string> {"Na\xE8\xEDt\xE1m"});
    EXPECT_EQ(pump.processPendingCalls(), 1);
    mat1::ShowStatusText("bez c\xEDle", nullptr);
    EXPECT_EQ(pump.processPendingCalls(), 2);
}

TEST(Mat1Environment, VersionAndReleaseLabel)
{
    {
        ScopedProgramVersion version("9.0.1.0");
        EXPECT_EQ(mat1::ProgramVersion(), "9.0.1.0");
        EXPECT_EQ(mat1::MajorVersionText(), "09");
        EXPECT_EQ(mat1::ReleaseLabel(), "Betaverze duben");
    }
    EXPECT_FALSE(mat1::ProgramVersion().empty());
}

} // namespace
