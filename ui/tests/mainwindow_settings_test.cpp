/*
 * Tests the main window's settings and its sharing check. MainWindowSwitches reads the DATABASE
 * section of kel.ini and writes it back, with the computation switches kept in the forest switch
 * model. LastPosition keeps the last position per data folder. prihlasDoSdileni records the user
 * in Sdileni.ini under a folder lock and calls back to ask when someone else is recorded. Each
 * case works in a fresh temporary folder, so no file is shared between cases.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "forest/Prepinace.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "tables/errors.h"
#include "tables/folder_lock.h"
#include "testsupport/manual_clock.h"
#include "testsupport/temp_dir.h"
#include "ui/MainWindowSettings.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

TEST(mainwindow_switches, ReadByTheirComparisonRulesAndWrittenBack)
{
    struct Case {
        const char* what;
        const char* kel;
        // What write puts under UkladatNaDiskPo: the value as read, even an unmatched spelling, or
        // Oddeleni when the key is absent.
        std::string saveSwitchWritten;
        bool sharing;
        bool ask;
        // In these cases porost gives a depth of 2, while Dilec and an absent key give 0.
        int depth;
    };
    const Case cases[] = {
        {"defaults", "", "Oddeleni", false, true, 0},
        {"exact choices and upper-cased answers",
         "UkladatNaDiskPo=PorSkupine\r\nPtatSeNaUkladani=ne\r\nNacitatPlochyNajednouDo=porost\r\n", "PorSkupine",
         false, false, 2},
        {"another case selects nothing and is written back as read",
         "UkladatNaDiskPo=porSkupine\r\nkontrolovatSdileni= a no \r\nNacitatPlochyNajednouDo=Dilec\r\n",
         "porSkupine", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        dir.writeFile("kel.ini", std::string("[DATABASE]\r\n") + c.kel);
        const std::string file = paths::fromNative(dir.path() / "kel.ini");
        MainWindowSwitches s;
        s.read(IniFile(file));
        EXPECT_EQ(s.KontrolaSdileni(), c.sharing);
        EXPECT_EQ(s.PtatSeNaUkladani, c.ask);
        EXPECT_EQ(s.HloubkaNacitaniPloch, c.depth);
        IniFile kel(file);
        s.write(kel);
        EXPECT_EQ(kel.readString("DATABASE", "UkladatNaDiskPo", "?"), c.saveSwitchWritten);
        // NacitatOddeleni is written as NarazCele in every case, whatever was read.
        EXPECT_EQ(kel.readString("DATABASE", "NacitatOddeleni", "?"), "NarazCele");
        EXPECT_EQ(kel.readString("DATABASE", "PtatSeNaUkladani", "?"), c.ask ? "ANO" : "NE");
        // The sharing keys are the user's: not written.
        EXPECT_EQ(kel.readString("DATABASE", "JmenoProSdileni", "?"), "?");
    }
}

// The switches the computations consult have one value: the model's. The window reads kel.ini into it and the
// close writes back what the model holds then, also after the header dialog changed it meanwhile.
TEST(mainwindow_switches, TheComputationSwitchesAreTheModels)
{
    struct Case {
        const char* what;
        const char* kel;
        bool mzd999, texts;  // as read
    };
    const Case cases[] = {
        {"defaults", "", false, false},
        {"upper-cased answers", "UkladatMZD999=ano\r\nDoplnujTextyZKategPor=Ano\r\n", true, true},
        {"anything else is no", "UkladatMZD999=A NO\r\nDoplnujTextyZKategPor=1\r\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model starts at the opposite of what the file should yield, so a read that left the
        // model untouched fails the checks below.
        forest::ForestSwitches opposite;
        opposite.UkladatMZD999 = !c.mzd999;
        opposite.DoplnujTextyZKategPor = !c.texts;
        const forest::ScopedForestSwitches model(opposite);
        test::TempDir dir;
        dir.writeFile("kel.ini", std::string("[DATABASE]\r\n") + c.kel);
        const std::string file = paths::fromNative(dir.path() / "kel.ini");
        MainWindowSwitches s;
        s.read(IniFile(file));
        EXPECT_EQ(forest::switches().UkladatMZD999, c.mzd999);
        EXPECT_EQ(forest::switches().DoplnujTextyZKategPor, c.texts);
        // Changed in the model while the program runs: the close writes the change.
        forest::switches().UkladatMZD999 = !c.mzd999;
        forest::switches().DoplnujTextyZKategPor = !c.texts;
        IniFile kel(file);
        s.write(kel);
        // The written value follows the model as changed after the read, not the file: an ano read
        // and then flipped is written as NE.
        EXPECT_EQ(kel.readString("DATABASE", "UkladatMZD999", "?"), c.mzd999 ? "NE" : "ANO");
        EXPECT_EQ(kel.readString("DATABASE", "DoplnujTextyZKategPor", "?"), c.texts ? "NE" : "ANO");
    }
}

TEST(mainwindow_switches, SharingEntryHasNoLeadingZeros)
{
    // Day, month, hour, minute and second are all printed without padding zeros, so 09:07:03
    // appears as 9:7:3.
    const DateTime when = date::encodeDate(2012, 3, 5) + date::encodeTime(9, 7, 3, 0);
    EXPECT_EQ(sharingEntry(when, "lesnik"), std::string("Čas přihlášení: 5.3.2012   9:7:3    Uzivatel: lesnik"_cz));
}

TEST(mainwindow_switches, LastPositionPerDataFolder)
{
    test::TempDir dir;
    const std::string rur = paths::fromNative(dir.path());
    EXPECT_EQ(LastPosition::read(rur, "/a/ZDROJ").Oddeleni, "0");  // no RUR.INI
    LastPosition p{"2", "B", "1", " 1"};
    p.write(rur, "/a/ZDROJ");
    // Each data folder path has its own entry, so writing /b/ZDROJ leaves the values stored for
    // /a/ZDROJ intact.
    LastPosition other{"7", "A", "", ""};
    other.write(rur, "/b/ZDROJ");
    const LastPosition back = LastPosition::read(rur, "/a/ZDROJ");
    EXPECT_EQ(back.Oddeleni, "2");
    EXPECT_EQ(back.Dilec, "B");
    EXPECT_EQ(back.Porost, "1");
    EXPECT_EQ(LastPosition::read(rur, "/b/ZDROJ").Oddeleni, "7");
}

// Prihlasen from the [Sdileno] section of the folder's Sdileni.ini, or ? when the file or key is
// absent.
std::string prihlasen(const test::TempDir& dir)
{
    return IniFile(paths::fromNative(dir.path() / "Sdileni.ini")).readString("Sdileno", "Prihlasen", "?");
}

TEST(mainwindow_switches, SharingCheckUnderTheFolderLock)
{
    test::ManualClock clock(date::encodeDate(2012, 3, 5) + date::encodeTime(9, 7, 3, 0));
    const std::string entry("Čas přihlášení: 5.3.2012   9:7:3    Uzivatel: lesnik"_cz);
    struct Case {
        const char* what;
        const char* before;  // nullptr: no Sdileni.ini
        bool answer;
        // asked: whether the callback ran; passes: what prihlasDoSdileni returned; after: the
        // recorded Prihlasen afterwards.
        bool asked, passes;
        std::string after;
    };
    // Only the exact value NENI reads as nobody: neni counts as another user, so the callback is
    // asked.
    const Case cases[] = {
        {"no file reads as nobody", nullptr, false, false, true, entry},
        {"nobody", "[Sdileno]\r\nPrihlasen=NENI\r\n", false, false, true, entry},
        {"another user, declined", "[Sdileno]\r\nPrihlasen=jiny\r\n", false, true, false, "jiny"},
        {"another user, accepted", "[Sdileno]\r\nPrihlasen=jiny\r\n", true, true, true, entry},
        {"exactly NENI only", "[Sdileno]\r\nPrihlasen=neni\r\n", true, true, true, entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.before) dir.writeFile("Sdileni.ini", c.before);
        bool asked = false;
        // The callback receives the recorded user and returns whether to take over; declining
        // leaves that entry and makes the call return false.
        const bool passes = prihlasDoSdileni(paths::fromNative(dir.path()), "lesnik", [&](const std::string& other) {
            asked = true;
            EXPECT_EQ(other, prihlasen(dir));
            // The question does not hold the data set: another program may take the lock meanwhile.
            EXPECT_NO_THROW(tables::FolderLock(dir.path(), std::chrono::milliseconds(0)));
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(prihlasen(dir), c.after);
    }
}

TEST(mainwindow_switches, SharingCheckWaitsForTheLockAndGivesUpWhenItStaysTaken)
{
    test::TempDir dir;
    // The lock stays held through the call, so the 20 ms wait runs out. The call must throw a
    // Locked TableError before asking the callback or creating Sdileni.ini.
    const tables::FolderLock other(dir.path(), std::chrono::milliseconds(0));
    bool asked = false;
    try {
        prihlasDoSdileni(paths::fromNative(dir.path()), "lesnik", [&](const std::string&) { return asked = true; },
                         std::chrono::milliseconds(20));
        ADD_FAILURE() << "passed a held lock";
    } catch (const tables::TableError& e) {
        EXPECT_EQ(e.kind(), tables::ErrorKind::Locked);
    }
    EXPECT_FALSE(asked);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Sdileni.ini"));
}

TEST(mainwindow_switches, TwoUsersStartingTogetherCannotBothPass)
{
    // Twenty rounds, as an overlap of the two threads may not occur in any single one.
    for (int round = 0; round < 20; ++round) {
        test::TempDir dir;
        const std::string folder = paths::fromNative(dir.path());
        std::atomic<int> ready {0}, passed {0}, asked {0};
        auto user = [&](const char* name) {
            // Both threads spin until both are running, so their calls start as close together as
            // the scheduler allows.
            ++ready;
            while (ready < 2) std::this_thread::yield();
            const bool in = prihlasDoSdileni(folder, name, [&](const std::string&) {
                ++asked;
                return false;  // "ukončit"
            });
            if (in) ++passed;
        };
        std::thread a(user, "prvni"), b(user, "druhy");
        a.join();
        b.join();
        // The lock orders the two calls: one finds nobody and passes, the other finds that entry,
        // is asked once, and declines.
        EXPECT_EQ(passed, 1) << "round " << round;
        EXPECT_EQ(asked, 1) << "round " << round;
    }
}

} // namespace
