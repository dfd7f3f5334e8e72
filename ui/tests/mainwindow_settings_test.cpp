#include <gtest/gtest.h>

#include <string>

#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/paths.h"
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
        std::string saveSwitchWritten;
        bool sharing;
        bool ask;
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
        EXPECT_EQ(kel.readString("DATABASE", "NacitatOddeleni", "?"), "NarazCele");
        EXPECT_EQ(kel.readString("DATABASE", "PtatSeNaUkladani", "?"), c.ask ? "ANO" : "NE");
        // The sharing keys are the user's: not written.
        EXPECT_EQ(kel.readString("DATABASE", "JmenoProSdileni", "?"), "?");
    }
}

TEST(mainwindow_switches, SharingEntryHasNoLeadingZeros)
{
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
    LastPosition other{"7", "A", "", ""};
    other.write(rur, "/b/ZDROJ");
    const LastPosition back = LastPosition::read(rur, "/a/ZDROJ");
    EXPECT_EQ(back.Oddeleni, "2");
    EXPECT_EQ(back.Dilec, "B");
    EXPECT_EQ(back.Porost, "1");
    EXPECT_EQ(LastPosition::read(rur, "/b/ZDROJ").Oddeleni, "7");
}

} // namespace
