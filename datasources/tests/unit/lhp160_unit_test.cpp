/*
 * Tests loading a unit from a folder of LHP160 text part files named by unit number and part.
 * Detection gives kind 0. The header is filled from the unit list in the code-list folder, or from
 * the record when that list is held or missing. An index of "number=part" lines decides which file
 * each compartment is read from. Lhp160Folder writes the parts and maps their bytes so a test can
 * check the load left them unchanged; a ManualClock fixes today's date where the header falls back
 * to it.
 */
#include "../text/lhp160_records.h"
#include "forest/LesniPrvky.h"
#include "framework/TypeElements.h"
#include "platform/cz.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "testsupport/manual_clock.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using lhp::test::drevinaLHP160;
using lhp::test::radky;

namespace {

// Unit 12345 in two part files: compartments 7 and 8 in part 02 (8 running on into part 05), 12 in part 05, and a
// stray file that looks like a part.
struct Lhp160Folder {
    // Unit 12345 makes the code-list unit list hold the name and dates checked below.
    test::UnitFixture fx{true, [] {
                             tools::DatasetOptions o;
                             o.unit = 12345;
                             return o;
                         }()};
    std::string folder = paths::fromNative(fx.dir.path() / "lhp160");

    Lhp160Folder()
    {
        fx.dir.writeFile("lhp160/12345.02V",
                         radky({drevinaLHP160("  7", "A", "112", "005", "1", "SM "),
                                drevinaLHP160("  7", "B", "112", "005", "1", "BK "),
                                drevinaLHP160("  8", "A", "112", "005", "1", "SM ")}));
        // Compartment 8 has different records in the two parts, so the groups it loads show which
        // part was read.
        fx.dir.writeFile("lhp160/12345.05V", radky({drevinaLHP160("  8", "A", "112", "005", "2", "DB "),
                                                    drevinaLHP160(" 12", "A", "112", "005", "1", "JD ")}));
        // The index below lists only parts 02 and 05, so this file must be passed over.
        fx.dir.writeFile("lhp160/12345.BAKV", "not a part\r\n");
    }
    // File name to contents, for comparing the folder before and after a test.
    std::map<std::string, std::string> bytes() const
    {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(fx.dir.path() / "lhp160"))
            out[e.path().filename().string()] = test::TempDir::readFile(e.path());
        return out;
    }
};

// Stand group keys as DIL, POR and PSK joined in tree order, with each field's padding kept as
// read, hence strings like "Aa 1 ".
std::vector<std::string> skupiny(TOddeleni* odd)
{
    std::vector<std::string> out;
    for (TElement* d : odd->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
            for (TElement* g : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                out.push_back(as<TDilec>(d)->DIL + as<TPorost>(p)->POR + as<TPorostniSkupina>(g)->PSK);
    return out;
}

} // namespace

TEST(LesniCelekLHP160, DetectLoadListAndSwitchCompartments)
{
    Lhp160Folder f;
    test::RecorderNotifier rec;
    test::ManualClock clock(date::encodeDate(2026, 12, 13));
    const auto before = f.bytes();
    auto unit = f.fx.unit();
    f.fx.chooser.pick(f.folder);
    unit->NastavZdrojDat();
    // Detection on the part folder gives kind 0.
    ASSERT_EQ(unit->VlastniDruhZdroje(), 0);
    unit->OverDruhZdroje();
    unit->NactiCelek();
    TLHC& lhc = *unit->GetLHC();
    EXPECT_EQ(unit->JakBylNacten, "LHP160");
    EXPECT_EQ(lhc.LHC_KOD, 12345);
    EXPECT_EQ(lhc.PUVOD_DAT, "LHP 160");
    // The unit list of the program's code lists names the unit.
    EXPECT_EQ(lhc.LHC_NAZ, "Lesní hospodářský celek 12345"_cz);
    EXPECT_EQ(lhc.LHP_OD, "1.1.2020");
    EXPECT_EQ(lhc.LHP_DO, "31.12.2029");
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  7", "  8", " 12"}));
    ASSERT_NE(unit->IndexLHP160(), nullptr);
    // One sorted line per compartment and part; compartment 8 appears twice, since it has records
    // in parts 02 and 05.
    EXPECT_EQ(unit->IndexLHP160()->Lines, (std::vector<std::string>{"  7=02", "  8=02", "  8=05", " 12=05"}));
    // The index is also held as a child element of the unit under this name.
    auto* elem = as<TStringListElement>(unit->FindElementByName("SeznamLHP160_elem"));
    ASSERT_NE(elem, nullptr);
    ASSERT_NE(lhc.Oddeleni(), nullptr);
    EXPECT_EQ(lhc.Oddeleni()->ODD, 7);
    // The first load makes compartment 7 current, with one group for each of its two records.
    EXPECT_EQ(skupiny(lhc.Oddeleni()), (std::vector<std::string>{"Aa 1 ", "Ba 1 "}));

    // A compartment that runs on into the next part is read from the part of its first record only.
    TOddeleni* odd8 = unit->PrepniOddeleni(8);
    ASSERT_NE(odd8, nullptr);
    EXPECT_EQ(lhc.Oddeleni(), odd8);
    // Only part 02's record of compartment 8 is read, so it holds one group, not two.
    EXPECT_EQ(skupiny(odd8), (std::vector<std::string>{"Aa 1 "}));
    TOddeleni* odd12 = unit->PrepniOddeleni(12);
    ASSERT_NE(odd12, nullptr);
    EXPECT_EQ(skupiny(odd12), (std::vector<std::string>{"Aa 1 "}));
    // A compartment the index lacks: none, and the current one stays.
    EXPECT_EQ(unit->PrepniOddeleni(99), nullptr);
    EXPECT_EQ(lhc.Oddeleni(), odd12);
    // A refresh keeps the list the index filled.
    unit->ObnovSeznamOddeleni();
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  7", "  8", " 12"}));
    // A save of a compartment loaded from the text parts returns false.
    EXPECT_FALSE(unit->UlozOddeleni(*odd12));
    // The lowest part number found: 2, from parts 02 and 05.
    EXPECT_EQ(unit->NejnizsiCastLHP160(), 2);

    // A second first load builds the index again and replaces its child.
    unit->NactiCelek();
    EXPECT_EQ(unit->IndexLHP160()->Lines.size(), 4u);
    int children = 0;
    for (int i = 0; i < unit->Count(); ++i)
        if (unit->GetElement(i)->GetName() == "SeznamLHP160_elem") ++children;
    EXPECT_EQ(children, 1);
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    // The folder's bytes, stray file included, are as before the test.
    EXPECT_EQ(f.bytes(), before);
}

TEST(LesniCelekLHP160, HeaderWithoutTheUnitInTheListOrWithoutTheList)
{
    test::RecorderNotifier rec;
    // With no list entry the start date falls back to today on this fixed clock, and the end date
    // stays empty.
    test::ManualClock clock(date::encodeDate(2026, 12, 13));
    // The program folder's unit list knows unit 1 only.
    test::UnitFixture fx;
    // The fixture's default unit list lacks unit 12345, so the header must come from the record.
    fx.dir.writeFile("lhp160/12345.01V", radky({drevinaLHP160("  7", "A", "112", "005", "1", "SM ")}));
    auto unit = fx.unit();
    // Kind, folder and unit code are set by hand instead of by detection.
    unit->NastavDruhZdroje(0);
    unit->adresarObecnychDatLHP = paths::fromNative(fx.dir.path() / "lhp160");
    unit->GetLHC()->LHC_KOD = 12345;
    unit->NactiCelek();
    TLHC& lhc = *unit->GetLHC();
    EXPECT_EQ(lhc.LHC_NAZ, "Ze staré věty :012345  Celek"_cz);
    EXPECT_EQ(lhc.LHP_OD, formatDate(date::encodeDate(2026, 12, 13)));
    EXPECT_EQ(lhc.LHP_DO, "");
    EXPECT_TRUE(rec.messages().empty());

    // The unit list held open elsewhere cannot be opened for exclusive use: the message, the record's values.
    {
        // A read-only open through the code-list session holds the list while the second unit
        // loads, so that load cannot open it for exclusive use.
        tables::Cursor held(codelists::context().session());
        held.setTableName(paths::fromNative(fx.root / "CISELNIK" / "SEZLHC00.DB"));
        held.setReadOnly(true);
        held.open();
        auto busy = fx.unit();
        busy->NastavDruhZdroje(0);
        busy->adresarObecnychDatLHP = unit->adresarObecnychDatLHP;
        busy->GetLHC()->LHC_KOD = 12345;
        busy->NactiCelek();
        EXPECT_EQ(busy->GetLHC()->LHC_NAZ, "Ze staré věty :012345  Celek"_cz);
        EXPECT_EQ(busy->GetLHC()->LHP_DO, "");
        // One message names the fields left unread; clear() keeps it out of the next check.
        EXPECT_EQ(rec.messages(), std::vector<std::string>{
                                      std::string("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"_cz)});
        rec.clear();
    }

    // With the unit list file deleted, the same message is given and compartment 7 still loads.
    std::filesystem::remove(fx.root / "CISELNIK" / "SEZLHC00.DB");
    auto again = fx.unit();
    again->NastavDruhZdroje(0);
    again->adresarObecnychDatLHP = unit->adresarObecnychDatLHP;
    again->GetLHC()->LHC_KOD = 12345;
    again->NactiCelek();
    EXPECT_EQ(again->GetLHC()->LHC_NAZ, "Ze staré věty :012345  Celek"_cz);
    EXPECT_EQ(rec.messages(),
              std::vector<std::string>{std::string("Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"_cz)});
    ASSERT_NE(again->GetLHC()->Oddeleni(), nullptr);
    EXPECT_EQ(again->GetLHC()->Oddeleni()->ODD, 7);
}

TEST(LesniCelekLHP160, AFolderWithoutPartsLoadsOnlyAPlaceholder)
{
    test::RecorderNotifier rec;
    test::UnitFixture fx;
    fx.dir.makeDir("empty.v");
    auto unit = fx.unit();
    unit->NastavDruhZdroje(0);
    unit->adresarObecnychDatLHP = paths::fromNative(fx.dir.path() / "empty.v");
    unit->GetLHC()->LHC_KOD = 12345;
    EXPECT_EQ(unit->NactiOddeleni(7), nullptr);  // before the first load
    unit->NactiCelek();
    EXPECT_EQ(unit->GetLHC()->LHC_KOD, 12345);
    ASSERT_NE(unit->GetLHC()->Oddeleni(), nullptr);
    EXPECT_TRUE(unit->GetLHC()->Oddeleni()->isUntouchedPlaceholder());
    EXPECT_TRUE(unit->SeznamOddeleni().Lines.empty());
    // With no parts found, the lowest part number is reported as 1000.
    EXPECT_EQ(unit->NejnizsiCastLHP160(), 1000);
    EXPECT_TRUE(rec.messages().empty());
}
