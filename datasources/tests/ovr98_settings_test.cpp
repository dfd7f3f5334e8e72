/*
 * Tests the settings helpers of the data-set module: deriving the RUR line and folder from a DATA
 * line, reading the database lines from kel.ini with their defaults, reading yes/no switches and
 * editions from RUR.INI, and rounding to cents. Each test calls the free functions directly with
 * cases in a table. The kel.ini and RUR.INI tests write files into a temporary directory. The
 * kel.ini test points the global program directory there and must reset it at its end.
 */
#include "datasources/DatasetHelpers.h"
#include "datasources/Ovr98Settings.h"

#include "platform/cz.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lhp;
using namespace lhp::datasources;

TEST(Ovr98Settings, DatabaseLinesFollowTheDataLine)
{
    // data is a whole DATA line; the other three fields are the expected derived line, the text
    // after the first "=", and the RUR folder derived from that text.
    struct Case {
        const char* data;
        const char* rurLine;
        const char* dataFolder;
        const char* adresarRur;
    };
    // The "/srv" cases show the RUR folder is the parent joined with a backslash even when the
    // path uses forward slashes, and that doubled closing slashes still give the parent's sibling.
    const Case cases[] = {
        {"path=\\dor\\data\\zdroj", "path=\\dor\\data\\RUR", "\\dor\\data\\zdroj", "\\dor\\data\\RUR"},
        // A closing separator names the same folder: RUR is its sibling all the same.
        {"PATH=D:\\LHP\\ZDROJ\\", "PATH=D:\\LHP\\RUR", "D:\\LHP\\ZDROJ\\", "D:\\LHP\\RUR"},
        {"PATH=/srv/lhp/data//", "PATH=/srv/lhp/RUR", "/srv/lhp/data//", "/srv/lhp\\RUR"},
        {"PATH=/srv/lhp/data", "PATH=/srv/lhp/RUR", "/srv/lhp/data", "/srv/lhp\\RUR"},
        // Only the first "=" separates.
        {"PATH=D:\\a=b\\zdroj", "PATH=D:\\a=b\\RUR", "D:\\a=b\\zdroj", "D:\\a=b\\RUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(rurLineOf(c.data), c.rurLine);
        EXPECT_EQ(folderOfLine(c.data), c.dataFolder);
        // adresarRurOf works on a folder, not a line, so it is fed folderOfLine's result.
        EXPECT_EQ(adresarRurOf(folderOfLine(c.data)), c.adresarRur);
    }
}

TEST(Ovr98Settings, KelIniGivesTheLinesOrTheDefault)
{
    test::TempDir dir;
    // The new "prog" folder holds no kel.ini, so every line takes its default; the CISELNIK
    // default is built from the program folder just set.
    paths::setProgramDir(dir.makeDir("prog"));
    Ovr98Databases dbs = databasesFromKelIni();
    EXPECT_EQ(dbs.dataLine, "path=\\dor\\data\\zdroj");
    EXPECT_EQ(dbs.rurLine, "path=\\dor\\data\\RUR");
    EXPECT_EQ(dbs.ciselnikLine, "PATH=" + paths::programDir() + "\\CISELNIK");

    // kel.ini names only DATA, yet rurLine follows it as the sibling RUR folder rather than
    // keeping its default.
    dir.writeFile("prog/kel.ini", "[DATABASE]\r\nDATA=PATH=D:\\LHP\\Zdroj\r\n");
    dbs = databasesFromKelIni();
    EXPECT_EQ(dbs.dataLine, "PATH=D:\\LHP\\Zdroj");
    EXPECT_EQ(dbs.rurLine, "PATH=D:\\LHP\\RUR");
    // setProgramDir is global state; without this reset, later tests would look in the deleted
    // temporary folder.
    paths::resetSettings();
}

TEST(Ovr98Settings, YesNoSwitchesReadAnoOnly)
{
    // Case and spaces don't matter: "A N O" and " ano " both count.
    for (const char* on : {"ANO", "ano", "A N O", "Ano", " ano "}) {
        EXPECT_TRUE(isAno(on)) << on;
    }
    // Other words, digits, the empty string and a longer word all read as off.
    for (const char* off : {"YES", "1", "", "CHYB", "NE", "ANOO"}) {
        EXPECT_FALSE(isAno(off)) << off;
    }
}

TEST(Ovr98Settings, EditionsFromRurIni)
{
    test::TempDir dir;
    // The RUR folder exists but holds no RUR.INI, so every edition is off and the mode takes its
    // default of 2.
    const std::string rur = paths::fromNative(dir.makeDir("RUR"));
    Ovr98Editions e = readEditions(rur);
    EXPECT_FALSE(e.VerzeProZeverirAvar);
    EXPECT_FALSE(e.VerzeProSLPSedlin);
    EXPECT_FALSE(e.VerzeProDUBRIN);
    EXPECT_FALSE(e.VerzeProTarbinPark);
    EXPECT_EQ(e.ZpusobVyplneniPovinnehoMZD, 2);

    struct Case {
        const char* mzd;
        int expected;
    };
    // Only the exact spelling "dleDomsky2011" gives 2; the lower-cased spelling and unknown text
    // give 0, not the missing-file default of 2.
    for (const Case c : {Case{"normalne", 0}, Case{"dlePelvy", 1}, Case{"dleDomsky2011", 2},
                         Case{"dledomsky2011", 0}, Case{"cokoli", 0}}) {
        // RUR.INI is rewritten for each case; "YES" and "1" show that the editions are read with
        // isAno, so only the two ANO spellings turn on.
        dir.writeFile("RUR/RUR.INI", std::string("[ObecneParametry]\r\nVerzeProZeverirAvar=A N O\r\n"
                                                 "VerzeProSLPSedlin=YES\r\nVerzeProDUBRIN=ano\r\n"
                                                 "VerzeProTarbinPark=1\r\nZpusobVyplneniPovinnehoMZD=") +
                                         c.mzd + "\r\n");
        e = readEditions(rur);
        EXPECT_TRUE(e.VerzeProZeverirAvar);
        EXPECT_FALSE(e.VerzeProSLPSedlin);
        EXPECT_TRUE(e.VerzeProDUBRIN);
        EXPECT_FALSE(e.VerzeProTarbinPark);
        EXPECT_EQ(e.ZpusobVyplneniPovinnehoMZD, c.expected) << c.mzd;
    }
}

TEST(DatasetHelpers, RoundToCentsHalvesToEven)
{
    struct Case {
        double in, out;
    };
    // Ties go to the even cent: 0.125 gives 0.12 but 0.375 gives 0.38; 1.005 is stored just below
    // the tie, so it gives 1.0.
    for (const Case c : {Case{0.125, 0.12}, Case{0.375, 0.38}, Case{1.005, 1.0}, Case{-0.125, -0.12},
                         Case{2.5, 2.5}, Case{12.3456, 12.35}, Case{0.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(RoundToCents(c.in), c.out) << c.in;
    }
    // NaN, infinity and the largest double come back unchanged, though the largest double times
    // 100 would overflow.
    EXPECT_TRUE(std::isnan(RoundToCents(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundToCents(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(RoundToCents(std::numeric_limits<double>::max()), std::numeric_limits<double>::max());
}
