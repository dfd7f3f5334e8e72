/*
 * Checks how NastavZdrojDat turns a chosen folder into a data-source kind, an LHC code, a
 * general-data folder and kel.ini entries. Each case builds a fresh UnitFixture and
 * RecorderNotifier, writes files, scripts the chooser's answer and calls NastavZdrojDat once. It
 * then reads back VlastniDruhZdroje, GetLHC()->LHC_KOD, the recorded messages and the kel.ini
 * text. The cases cover text-record file names, the .FST standard files, texts that name no
 * folder, trailing separators and failures that must leave kel.ini as it was.
 */
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;

namespace {

// One folder layout with its expected kind and LHC code; for kind 7 the loop below also expects
// kel.ini unchanged and an empty general-data folder.
struct FolderCase {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files; // relative name, bytes
    int kind;
    int lhc;
};

// The two JP.FST bodies differ only in whether a Por line is present; in the table only the body
// with Por lets KATALOG.FST choose between kinds 8 and 4, while the other leaves kind 3.
constexpr const char* kJpWithPor = "JP\r\n1998\r\n3\r\nodd\r\nPor\r\nDIL\r\n";
constexpr const char* kJpWithoutPor = "JP\r\n1998\r\n2\r\nODD\r\nDIL\r\n";

} // namespace

TEST(NastavZdrojDat, KindOfEachFolder)
{
    // Worked cases: "00777.03v" gives code 777, so leading zeros are dropped and a lower-case v is
    // accepted. "12345.V" and "12345.0xV" give kind 7. KATALOG.FST holding "  2000 " gives 8, so
    // the blanks are trimmed, while "2000a" gives 4. Standard files beside a text record give kind
    // 3 yet keep code 12345.
    const FolderCase cases[] = {
        {"text records", {{"12345.01V", "x"}}, 0, 12345},
        {"unusable names", {{"ABC.01V", "x"}, {"12345.XV", "x"}, {"12345.V", "x"}, {"12345.0xV", "x"}}, 7, 0},
        {"one-digit part", {{"12345.1V", "x"}}, 0, 12345},
        {"lower-case v", {{"00777.03v", "x"}}, 0, 777},
        {"PP.FST alone", {{"PP.FST", ""}}, 3, 0},
        {"JP.FST without POR", {{"PP.FST", ""}, {"JP.FST", kJpWithoutPor}}, 3, 0},
        {"IS 2000", {{"pp.fst", ""}, {"JP.FST", kJpWithPor}, {"KATALOG.FST", "  2000 \r\nrest\r\n"}}, 8, 0},
        {"IS 98", {{"PP.FST", ""}, {"JP.FST", kJpWithPor}, {"KATALOG.FST", "2000a\r\n"}}, 4, 0},
        {"standard wins over text records", {{"12345.01V", "x"}, {"PP.FST", ""}}, 3, 12345},
        {"empty folder", {}, 7, 0},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new fixture for each case, so kel.ini and the data folder never carry over from the
        // case before.
        test::UnitFixture fx(false);
        test::RecorderNotifier rec;
        const std::string kelBefore = fx.kel();
        for (const auto& [name, bytes] : c.files) fx.dir.writeFile(std::string("data/") + name, bytes);
        // The empty-folder case writes no file, so only this call makes its data folder exist.
        fx.dir.makeDir("data");
        const std::string folder = paths::fromNative(fx.dir.path() / "data");
        auto unit = fx.unit();
        fx.chooser.pick(folder);
        // NastavZdrojDat may change the working directory while it inspects the folder, but it
        // must restore it, as the check two lines down requires.
        const auto cwd = std::filesystem::current_path();
        unit->NastavZdrojDat();
        EXPECT_EQ(std::filesystem::current_path(), cwd);
        EXPECT_EQ(unit->VlastniDruhZdroje(), c.kind);
        EXPECT_EQ(unit->GetLHC()->LHC_KOD, c.lhc);
        EXPECT_TRUE(rec.messages().empty());
        // Kind 7 must leave kel.ini byte for byte as it was. Every other kind writes a CRLF-ended
        // DATA_OBECNE line and no DATA=PATH line.
        if (c.kind == 7) {
            EXPECT_EQ(fx.kel(), kelBefore);
            EXPECT_EQ(unit->adresarObecnychDatLHP, "");
        } else {
            EXPECT_NE(fx.kel().find("DATA_OBECNE=" + folder + "\r\n"), std::string::npos);
            EXPECT_EQ(fx.kel().find("DATA=PATH"), std::string::npos);
            EXPECT_EQ(unit->adresarObecnychDatLHP, folder);
        }
        // Only the standard-file kinds also set AdresarStandardu to the chosen folder.
        if (c.kind == 3 || c.kind == 4 || c.kind == 8) {
            EXPECT_EQ(unit->AdresarStandardu, folder);
        }
    }
}

TEST(NastavZdrojDat, TwoUnitsInOneFolderWarnOncePerFileOfTheOther)
{
    test::UnitFixture fx(false);
    test::RecorderNotifier rec;
    // Two units share the folder. 12345 is the one loaded, so each file of another unit gets its
    // own warning: two for 22222 and one for "3.01v".
    for (const char* name : {"12345.01V", "12345.02V", "22222.01V", "22222.02V", "3.01v"}) {
        fx.dir.writeFile(std::string("data/") + name, "x");
    }
    const std::string folder = paths::fromNative(fx.dir.path() / "data");
    auto unit = fx.unit();
    fx.chooser.pick(folder);
    unit->NastavZdrojDat();
    EXPECT_EQ(unit->VlastniDruhZdroje(), 0);
    EXPECT_EQ(unit->GetLHC()->LHC_KOD, 12345);
    auto message = [&](const char* other) {
        return std::string("V adresáři "_cz) + folder + std::string("jsou data lhc č.12345 i lhc č."_cz) + other +
               std::string(". Načítám pouze lhc č.12345 ."_cz);
    };
    // Warnings keep their order, one for each foreign file, so 22222 appears twice even though it
    // names a single unit.
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{message("22222"), message("22222"), message("3")}));
}

// Chooser answers that do not lead to a readable folder: nothing chosen, the alias button, a path
// containing ZUR-Oracle, and a folder that does not exist.
TEST(NastavZdrojDat, TextsThatNameNoFolder)
{
    struct Case {
        const char* label;
        std::function<void(test::ScriptedChooser&, const std::string&)> script;
        int kind;
        std::string obecne; // "" = kel.ini unchanged
    };
    const Case cases[] = {
        {"left", [](test::ScriptedChooser&, const std::string&) {}, 7, ""},
        {"alias", [](test::ScriptedChooser& c, const std::string&) { c.then([](TS_VyhlSoub1Model& m) { m.Alias(); }); },
         5, "ALIAS"},
        {"ZUR-Oracle in a path", [](test::ScriptedChooser& c, const std::string& base) { c.pick(base + "\\ZUR-Oracle\\x"); },
         9, "*\\ZUR-Oracle\\x"},
        {"vanished folder", [](test::ScriptedChooser& c, const std::string& base) { c.pick(base + "\\nothing"); }, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::UnitFixture fx(false);
        const std::string base = paths::fromNative(fx.dir.path());
        const std::string kelBefore = fx.kel();
        auto unit = fx.unit();
        c.script(fx.chooser, base);
        unit->NastavZdrojDat();
        EXPECT_EQ(unit->VlastniDruhZdroje(), c.kind);
        if (c.obecne.empty()) {
            EXPECT_EQ(fx.kel(), kelBefore);
        } else {
            std::string expected = c.obecne;
            // A leading '*' stands for the fixture's own base folder, which is known only inside
            // the loop; "*\\ZUR-Oracle\\x" becomes base + "\\ZUR-Oracle\\x".
            if (expected[0] == '*') expected = base + expected.substr(1);
            EXPECT_NE(fx.kel().find("DATA_OBECNE=" + expected + "\r\n"), std::string::npos) << fx.kel();
            EXPECT_EQ(fx.kel().find("DATA=PATH"), std::string::npos);
            EXPECT_EQ(unit->adresarObecnychDatLHP, expected);
        }
    }
}

TEST(NastavZdrojDat, TrailingSeparatorsAndTheStartFolder)
{
    test::UnitFixture fx(false);
    fx.dir.writeFile("data/12345.01V", "x");
    const std::string folder = paths::fromNative(fx.dir.path() / "data");
    auto unit = fx.unit();
    // The surrounding blanks are trimmed and the doubled trailing backslash is reduced to one, so
    // the stored folder ends in a single "\\".
    fx.chooser.pick("  " + folder + "\\\\ ");
    unit->NastavZdrojDat();
    EXPECT_EQ(unit->adresarObecnychDatLHP, folder + "\\");
    // The next choice opens where the last one was.
    auto again = fx.unit();
    // A second unit, so the chooser request shows where the first choice was stored.
    fx.chooser.pick(folder + "/");
    again->NastavZdrojDat();
    // The new request starts at the earlier stored text, which ends in a separator, while the new
    // "/" choice is stored without one.
    EXPECT_EQ(fx.chooser.requests.back().Start, folder + "\\");
    EXPECT_EQ(again->adresarObecnychDatLHP, folder);
    EXPECT_EQ(again->VlastniDruhZdroje(), 0);
}

// PP.FST and JP.FST with Por make KATALOG.FST required. Its absence raises EInOutError naming the
// file, the kind reads 0 and kel.ini is unchanged.
TEST(NastavZdrojDat, MissingCatalogueRaisesNamingItWithTheKindAsLeft)
{
    test::UnitFixture fx(false);
    fx.dir.writeFile("data/12345.01V", "x");
    fx.dir.writeFile("data/PP.FST", "");
    fx.dir.writeFile("data/JP.FST", kJpWithPor);
    const std::string folder = paths::fromNative(fx.dir.path() / "data");
    const std::string kelBefore = fx.kel();
    auto unit = fx.unit();
    fx.chooser.pick(folder);
    try {
        unit->NastavZdrojDat();
        ADD_FAILURE() << "nothing raised";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.message().find("KATALOG.FST"), std::string::npos) << e.message();
    }
    EXPECT_EQ(unit->VlastniDruhZdroje(), 0);
    EXPECT_EQ(fx.kel(), kelBefore);
}

// A Paradox data set with lock files and a text record beside it gives kind 2 and code 1. The
// existing lock files stay in place, no testZapi.pok is created and exactly one message is
// recorded.
TEST(NastavZdrojDat, ParadoxDataSetBesideTextRecordsKeepsOtherProgramsLocks)
{
    test::UnitFixture fx;
    test::RecorderNotifier rec;
    fx.dir.writeFile("lhp/ZDROJ/99999.01V", "x");
    fx.dir.writeFile("lhp/ZDROJ/Pdoxusrs.lck", "lock");
    fx.dir.writeFile("lhp/ZDROJ/Paradox.lck", "lock");
    auto unit = fx.unit();
    fx.chooser.pick(fx.zdroj());
    unit->NastavZdrojDat();
    EXPECT_EQ(unit->VlastniDruhZdroje(), 2);
    EXPECT_EQ(unit->GetLHC()->LHC_KOD, 1);
    EXPECT_TRUE(std::filesystem::exists(fx.root / "ZDROJ" / "Pdoxusrs.lck"));
    EXPECT_TRUE(std::filesystem::exists(fx.root / "ZDROJ" / "Paradox.lck"));
    EXPECT_FALSE(std::filesystem::exists(fx.root / "ZDROJ" / "testZapi.pok"));
    EXPECT_EQ(rec.messages().size(), 1u); // the locks, reported once
}

TEST(NastavZdrojDat, UnreadableTablesNameTheFileAndLeaveKelAlone)
{
    // Each unreadable table is tried in a fresh fixture. The raised EFrameworkError must name that
    // table, and kel.ini must stay unchanged.
    for (const char* table : {"LHC.DB", "ETAZ.DB"}) {
        SCOPED_TRACE(table);
        test::UnitFixture fx;
        test::RecorderNotifier rec;
        fx.dir.writeFile(std::string("lhp/ZDROJ/") + table, "not a table");
        const std::string kelBefore = fx.kel();
        auto unit = fx.unit();
        fx.chooser.pick(fx.zdroj());
        try {
            unit->NastavZdrojDat();
            ADD_FAILURE() << "nothing raised";
        } catch (const EFrameworkError& e) {
            EXPECT_NE(e.message().find(table), std::string::npos) << e.message();
        }
        EXPECT_EQ(fx.kel(), kelBefore);
    }
}
