// Finding the area table: the table kel.ini remembers is tried without asking, an unusable one is offered to be
// looked for elsewhere, and only a table that opened is remembered.
#include "area_table.h"
#include "datasources_gis/MevraNacti.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

// Six rows told apart by CISLO. Five are in compartment 5 and one (CISLO 5) is in compartment 6.
// Sorted by DILEC, POROST, SKUPINA, compartment 5 gives a/1/1 (1, 7), a/1/1a (4), a/2/1 (3) and
// b/1/2 (2), which is the order the level 0 case expects.
const std::vector<test::PlochaP0110> kAreaRows = {
    {5, "a", "1", "1", 1.25, 1}, {5, "b", "1", "2", 2.5, 2}, {5, "a", "2", "1", 3.0, 3},
    {5, "a", "1", "1a", 0.75, 4}, {6, "a", "1", "1", 9.0, 5}, {5, "a", "1", "1", 4.0, 7},
};

// Walks the query's result cursor from first to eof and collects each row's CISLO as an integer,
// so results are compared by row identity rather than by area.
std::vector<int> cislaRadku(TQuery& q)
{
    std::vector<int> out;
    tables::Cursor& c = q.Vysledek();
    for (c.first(); !c.eof(); c.next()) out.push_back(c.fieldByName("CISLO").asInteger());
    return out;
}

// Reads MEVRA from the DATABASE section of the fixture's kel.ini, or returns an empty string when
// it is absent.
std::string mevraOf(const test::UnitFixture& fx)
{
    return IniFile(paths::fromNative(fx.root / "kel.ini")).readString("DATABASE", "MEVRA", "");
}

} // namespace

TEST(MevraSearch, EachLevelSelectsItsRowsWithTheStatementLines)
{
    test::UnitFixture fx(false);
    const std::string folder = paths::fromNative(fx.dir.path() / "gis");
    test::zapisP0110(fx.dir.path() / "gis" / "P0110.DBF", kAreaRows);
    // The remembered path and the expected path both spell the file with a lower-case ".dbf",
    // while the table on disk is written as "P0110.DBF".
    fx.writeKel("[DATABASE]\r\nMEVRA=" + folder + "\\P0110.dbf\r\n");
    const std::string path = folder + "\\P0110.dbf";
    struct Case {
        int level;
        std::string where;
        std::vector<int> rows;
    };
    // Each level adds one condition to the previous one. For example, level 2 keeps compartment 5,
    // sub-compartment a and stand 1, which leaves CISLO 1, 7 and 4.
    const Case cases[] = {
        {0, "where (ODDELENI=5)", {1, 7, 4, 3, 2}},
        {1, "where ((ODDELENI=5)and(DILEC='a'))", {1, 7, 4, 3}},
        {2, "where ((ODDELENI=5)and(DILEC='a')and(POROST='1'))", {1, 7, 4}},
        // The stand group is searched without its blanks.
        {3, "where ((ODDELENI=5)and(DILEC='a')and(POROST='1')and(SKUPINA='1a'))", {4}},
    };
    // A table whose area column is VYMERA serves as well.
    {
        // Rewrites the same file with VYMERA as the area column. After the check, the file is
        // rewritten with PLOCHA, so the level cases that follow read the usual table.
        test::zapisP0110(fx.dir.path() / "gis" / "P0110.DBF", kAreaRows, {.plocha = "VYMERA"});
        test::RecorderNotifier rec;
        auto search = std::make_unique<tMevraNacti>();
        EXPECT_TRUE(search->VyhledejP0110(5, "a", "1", "1", false, 0));
        EXPECT_TRUE(rec.calls().empty());
        test::zapisP0110(fx.dir.path() / "gis" / "P0110.DBF", kAreaRows);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        test::RecorderNotifier rec;
        auto search = std::make_unique<tMevraNacti>();
        ASSERT_TRUE(search->VyhledejP0110(5, "a", "1", "1 a", false, c.level));
        EXPECT_TRUE(fx.chooser.requests.empty());  // the remembered table, without the picker
        TQuery& q = *search->GetQ_P0110();
        EXPECT_EQ(q.SQL, (std::vector<std::string>{"Select * from ", "'" + path + "'", c.where,
                                                   "ORDER BY DILEC,POROST,SKUPINA ;"}));
        EXPECT_EQ(cislaRadku(q), c.rows);
        EXPECT_EQ(search->AdresarMevrau, path);
        // A second call to GetQ_P0110 returns the same query object that the search filled.
        EXPECT_EQ(search->GetQ_P0110(), &q);
        EXPECT_TRUE(rec.calls().empty());
    }
}

// Each unusable table asks whether to look for another; "no" gives up. The question's first line names why.
TEST(MevraSearch, AnUnusableTableAsksAndOnlyAnOpenedOneIsRemembered)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string firstLine;  // after the quoted path
        bool remembered;
    };
    // The label wraps the table's path in double quotes.
    const std::string q = "\"";
    const Case cases[] = {
        {"no file", [](const std::filesystem::path&) {}, std::string(" nelze otevřít."_cz), false},
        {"a text file", [](const std::filesystem::path& f) {
             std::filesystem::create_directories(f.parent_path());
             std::ofstream(f) << "ODDELENI;PLOCHA\r\n5;1\r\n";
         },
         std::string(" nelze otevřít."_cz), false},
        {"no area", [](const std::filesystem::path& f) { test::zapisP0110(f, kAreaRows, {.plocha = nullptr}); },
         std::string(" chybí plocha."_cz), true},
        {"no number", [](const std::filesystem::path& f) { test::zapisP0110(f, kAreaRows, {.cislo = false}); },
         std::string(" chybí kolonka číslo plochy. "_cz), true},
        // Without rows of the compartment whatever the columns.
        {"no rows", [](const std::filesystem::path& f) {
             // This table lacks both the area column and the number column. The expected line
             // still names the missing compartment, not either missing column.
             test::zapisP0110(f, {{6, "a", "1", "1", 1, 1}}, {.cislo = false, .plocha = nullptr});
         },
         std::string(" není oddělení 5 ."_cz), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UnitFixture fx(false);
        const std::filesystem::path file = fx.dir.path() / "gis" / "P0110.DBF";
        c.make(file);
        // The folder is created even when make wrote nothing, so the "no file" case still has a
        // parent folder to build the expected path from.
        std::filesystem::create_directories(file.parent_path());
        // The expected path ends in lower-case ".dbf" even though kel.ini names the upper-case
        // file, so the test expects that spelling in what is reported and remembered.
        const std::string path = paths::fromNative(file.parent_path()) + "\\P0110.dbf";
        fx.writeKel("[DATABASE]\r\nMEVRA=" + paths::fromNative(file) + "\r\n");
        const std::string kelBefore = fx.kel();
        test::RecorderNotifier rec;
        // Scripts an empty answer to the one question. The search is then expected to fail without
        // ever requesting the picker.
        rec.scriptFormAnswer({});
        auto search = std::make_unique<tMevraNacti>();
        EXPECT_FALSE(search->VyhledejP0110(5, "a", "1", "1", false, 0));
        const auto forms = rec.forms();
        ASSERT_EQ(forms.size(), 1u);
        // Tables that do not open get one opening for the first line, and tables that opened but
        // are unusable get another.
        const std::string start(c.firstLine == std::string(" nelze otevřít."_cz) ? "Z tabulku výměr z mevrau "_cz
                                                                                  : "V tabulce výměr z mevrau "_cz);
        EXPECT_EQ(forms[0].Label1, start + q + path + q + c.firstLine);
        EXPECT_EQ(forms[0].Label2, "Vyhledat jinou tabulku výměr?"_cz);
        EXPECT_EQ(forms[0].Caption, "");
        EXPECT_EQ(forms[0].Width, 699);
        EXPECT_TRUE(forms[0].FocusAno);
        EXPECT_TRUE(fx.chooser.requests.empty());
        EXPECT_EQ(search->AdresarMevrau, "");
        // Only the cases whose table opened expect kel.ini to name it afterwards. For the others,
        // kel.ini must be byte for byte what it was before.
        if (c.remembered)
            EXPECT_EQ(mevraOf(fx), path);
        else
            EXPECT_EQ(fx.kel(), kelBefore);
    }
}

// "Yes" shows the picker at the remembered folder with the search's title; a good folder there ends the search.
TEST(MevraSearch, AnotherTableIsLookedForThroughThePicker)
{
    test::UnitFixture fx(false);
    const std::filesystem::path good = fx.dir.path() / "good";
    test::zapisP0110(good / "P0110.DBF", kAreaRows);
    const std::filesystem::path bad = fx.dir.path() / "bad";
    test::zapisP0110(bad / "P0110.DBF", kAreaRows, {.plocha = nullptr});
    fx.writeKel("[DATABASE]\r\nMEVRA=" + paths::fromNative(bad / "P0110.DBF") + "\r\n");
    test::RecorderNotifier rec;
    // The first scripted answer is "yes" to the question about the bad table, which leads to the
    // picker.
    rec.scriptFormAnswer({true, false});
    // The picker is scripted to return the folder holding the complete table.
    fx.chooser.pick(paths::fromNative(good));
    auto search = std::make_unique<tMevraNacti>();
    // Compartment 6 with empty designations at level 0 selects only the compartment 6 row, which
    // is CISLO 5.
    EXPECT_TRUE(search->VyhledejP0110(6, "", "", "", false, 0));
    ASSERT_EQ(fx.chooser.requests.size(), 1u);
    const auto& request = fx.chooser.requests[0];
    EXPECT_EQ(request.Titulek, "Vyhledej P0110.DBF ve které je oddělení 6 ."_cz);
    EXPECT_EQ(request.Maska, "P0110.DBF");
    // The picker opens at the folder of the table kel.ini remembered, not at the good folder.
    EXPECT_EQ(request.Start, paths::fromNative(bad));
    const std::string path = paths::fromNative(good) + "\\P0110.dbf";
    EXPECT_EQ(search->AdresarMevrau, path);
    EXPECT_EQ(mevraOf(fx), path);
    EXPECT_EQ(cislaRadku(*search->GetQ_P0110()), std::vector<int>{5});

    // Leaving the picker gives up without a question.
    fx.writeKel("[DATABASE]\r\nMEVRA=" + paths::fromNative(bad / "P0110.DBF") + "\r\n");
    // Clears what the recorder has seen, so the check on forms below covers only the second
    // search.
    rec.clear();
    auto again = std::make_unique<tMevraNacti>();
    // This is the only call in the file whose fifth argument is true, and it is expected to fail
    // with no question form recorded.
    EXPECT_FALSE(again->VyhledejP0110(6, "", "", "", true, 0));
    EXPECT_TRUE(rec.forms().empty());
}
