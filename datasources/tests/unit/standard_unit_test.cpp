/*
 * Tests how the unit reads a folder of FST files. StandardFolder writes PP, BZL and JP files into
 * a temporary "ishul" folder, and for the 98 edition also KATALOG, LHC, a code list and owners.
 * The scripted chooser picks that folder, and NastavZdrojDat then NactiCelek build the header and
 * the compartment index. Compartments are then loaded one by one with NactiOddeleni or
 * PrepniOddeleni. Each test checks the loaded tree through strom, the recorded progress windows
 * and messages, and that no byte in the folder changed. The last test checks where the folder
 * chooser starts and what kel.ini remembers afterwards.
 */
#include "../text/fst_files.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Owners.h"
#include "forest/LesniPrvky.h"
#include "framework/U_props.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "testsupport/recorder_notifier.h"
#include "unit_fixture.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using lhp::test::fstCiselnik;
using lhp::test::fstData;

namespace {

// The PP.FST header: each PP row written below fills these columns field by field, in this order.
const std::vector<std::string> kPP = {"LHC_KOD", "LHC_NAZ", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST",
                                      "VEK", "KATEGORIE", "PSK_P", "MAJ_KOD", "MAJ_DRUH"};

// Compartments 1 and 2 in PP, 1 and 5 in BZL, 3 in JP only; LHC_NAZ in code page 852 ("Lesní" has 0xA1 for í).
struct StandardFolder {
    test::UnitFixture fx;
    // The folder as the chooser is given it and as the unit later reports it.
    std::string folder = paths::fromNative(fx.dir.path() / "ishul");

    // With edition98, JP gets a POR column, so its row needs an empty POR field. The folder also
    // gains KATALOG.FST, LHC.FST, the Cis_052 code list and Maj.FST.
    explicit StandardFolder(bool edition98)
    {
        const std::string naz = "Lesn\xA1 celek";
        // Compartment 1, stand a, has two species rows, and its KATEGORIE value 10$21 gives the
        // stand the two categories the first test checks. Compartment 2's first row has VEK "x":
        // that row is reported once and skipped, and the row after it still loads.
        fx.dir.writeFile("ishul/PP.FST",
                         fstData(kPP, {"123;" + naz + ";1;A;a;1;1;SM;60;80;10$21;2.5;12500;1",
                                       "123;" + naz + ";1;A;a;1;1;BK;40;80;10$21;2.5;12500;1",
                                       "123;" + naz + ";2;B;b;2;1;DB;100;x;10;1,25;300;2",
                                       "123;" + naz + ";2;B;b;3;1;DB;100;50;10;1;300;2"}));
        // Plot 7 belongs to compartment 1. Plot 9 is compartment 5's only row, so compartment 5 is
        // known to the index only through BZL.
        fx.dir.writeFile("ishul/BZL.FST", fstData({"ODD", "DIL", "POR", "BZL", "BZL_P"},
                                                  {"1;A;a;7;0.5", "5;C;c;9;1.5"}));
        std::vector<std::string> jp = {"ODD", "DIL", "JP", "JP_P", "MAJ_KOD"};
        // Inserting at begin()+2 puts POR right after DIL, which is why the edition-98 row has
        // ";;" where the 97 row has none.
        if (edition98) jp.insert(jp.begin() + 2, "POR");
        fx.dir.writeFile("ishul/JP.FST", fstData(jp, {edition98 ? "3;D;;4;0.25;999" : "3;D;4;0.25;999"}));
        if (edition98) {
            // With this file present, the second test expects kind 4 and PUVOD_DAT "IS 98".
            // Without it, the first test expects kind 3 and "IS 97".
            fx.dir.writeFile("ishul/KATALOG.FST", "1998\r\n");
            fx.dir.writeFile("ishul/LHC.FST", fstData({"LHC_KOD", "LHC_NAZ", "LHP_OD"}, {"456;Celek 98;1.1.2021"}));
            // The first row has two of the three fields. The second test expects one "Chybná délka
            // řádku" message for it, yet both rows appear in OrgUrMN(1).
            fx.dir.writeFile("ishul/Cis_052.FST", fstCiselnik("Cis_052", {"KOD", "POPIS", "NIC"},
                                                              {"1;Poles\xA1 jedna", "2;Poles\xA1 dva;x"}));
            fx.dir.writeFile("ishul/Maj.FST", fstData({"MAJ_KOD", "MAJ_NAZ"}, {"12500;Obec"}));
        }
    }
    // Maps each file name in the ishul folder (not its subfolders) to its contents. The tests
    // compare a call before and after loading to show that loading writes nothing.
    std::map<std::string, std::string> bytes() const
    {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(fx.dir.path() / "ishul"))
            out[e.path().filename().string()] = test::TempDir::readFile(e.path());
        return out;
    }
};

// Flattens a compartment into strings, going through sub-compartments and then stands. For each
// stand it gives one "DIL/POR/PSK/ETAZ/DR_ZKR" entry per species, then "BZL n" for each non-forest
// plot, then "DIL/POR JP n" for each other plot. PSK and ETAZ keep the padding the loader gives
// them, e.g. " 1 ".
std::vector<std::string> strom(TOddeleni* odd)
{
    std::vector<std::string> out;
    for (TElement* d : odd->DilecMN()->Prvky())
        for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky()) {
            auto* por = as<TPorost>(p);
            for (TElement* g : por->PorostniSkupinaMN()->Prvky())
                for (TElement* e : as<TPorostniSkupina>(g)->EtazMN()->Prvky())
                    for (TElement* s : as<TEtaz>(e)->DrevinaMN()->Prvky())
                        out.push_back(as<TDilec>(d)->DIL + "/" + por->POR + "/" + as<TPorostniSkupina>(g)->PSK + "/" +
                                      as<TEtaz>(e)->ETAZ + "/" + as<TDrevina>(s)->GetDR_ZKR());
            for (TElement* b : por->BezlesiMN()->Prvky()) out.push_back("BZL " + std::to_string(as<TBezlesi>(b)->BZL));
            for (TElement* j : por->JinyPozemekMN()->Prvky())
                out.push_back(as<TDilec>(d)->DIL + "/" + por->POR + " JP " + std::to_string(as<TJinyPozemek>(j)->JP));
        }
    return out;
}

} // namespace

TEST(LesniCelekStandard, Edition97AsAUserMeetsIt)
{
    StandardFolder f(false);
    test::RecorderNotifier rec;
    // Taken before the unit exists, so any later write by the unit would show up in the
    // comparison.
    const auto before = f.bytes();
    auto unit = f.fx.unit();
    // Queued before NastavZdrojDat, so the chooser's first request is answered with this folder.
    f.fx.chooser.pick(f.folder);
    unit->NastavZdrojDat();
    ASSERT_EQ(unit->VlastniDruhZdroje(), 3);
    unit->NactiCelek();
    TLHC& lhc = *unit->GetLHC();
    EXPECT_EQ(lhc.LHC_KOD, 123);
    EXPECT_EQ(lhc.PUVOD_DAT, "IS 97");
    EXPECT_EQ(lhc.LHC_NAZ, "Lesní celek"_cz);
    // The list merges compartments from all three files, sorted and right-aligned to width three:
    // 1 and 2 come from PP, 3 from JP only, 5 from BZL only.
    EXPECT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3", "  5"}));
    EXPECT_EQ(unit->OffsetyStandardu(1)->Lines.size(), 2u);
    ASSERT_NE(lhc.Oddeleni(), nullptr);
    TOddeleni* first = lhc.Oddeleni();
    EXPECT_EQ(first->ODD, 1);
    EXPECT_EQ(strom(first), (std::vector<std::string>{"A/a/ 1 / 1 /SM", "A/a/ 1 / 1 /BK", "BZL 7"}));
    TPorost* a = as<TDilec>(first->DilecMN()->Prvky().at(0))->Porost();
    // The owner code stays text as written in the PP row.
    EXPECT_EQ(a->MAJ_KOD, "12500");
    EXPECT_EQ(a->Kategorie1MN()->PocetPrvku(), 2);
    // The index pass counts PP's announced rows; a compartment's load sits where the first load's window sat.
    const auto windows = rec.progresses();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].caption, "Načítám seznam oddělení v ISHUL"_cz);
    EXPECT_EQ(windows[0].maxValue, 4);
    EXPECT_EQ(windows[0].position, std::nullopt);
    EXPECT_EQ(windows[1].caption, "Načítám  z ISHUL98 oddělení 1"_cz);
    EXPECT_EQ(windows[1].maxValue, 1000);
    EXPECT_EQ(windows[1].position, (WindowPosition{200, 200}));
    EXPECT_TRUE(windows[0].closed && windows[1].closed);

    // A compartment of JP only; its JP row's owner is taken in this edition.
    TOddeleni* third = unit->NactiOddeleni(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(strom(third), (std::vector<std::string>{"D/- JP 4"}));
    EXPECT_EQ(lhc.Oddeleni(), first);  // the previous compartment stays current
    destroy(third);
    // PrepniOddeleni makes the loaded compartment current; the LHC keeps it, so this test does not
    // destroy it.
    TOddeleni* fifth = unit->PrepniOddeleni(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(strom(fifth), (std::vector<std::string>{"BZL 9"}));
    // An unknown number gives nullptr and leaves compartment 5 current.
    EXPECT_EQ(unit->PrepniOddeleni(99), nullptr);
    EXPECT_EQ(lhc.Oddeleni(), fifth);

    // A row whose VEK is no integer: its message, the next row loads.
    TOddeleni* second = unit->NactiOddeleni(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(strom(second), (std::vector<std::string>{"B/b/ 2 / 1 /DB", "B/b/ 3 / 1 /DB"}));
    destroy(second);
    const auto messages = rec.messages();
    // The recorder has run since the start of the test, so this single message shows that nothing
    // before the bad VEK row reported anything.
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_NE(messages[0].find("Chyba v souboru \""), std::string::npos);
    EXPECT_NE(messages[0].find("PP.FST\" na řádku "_cz), std::string::npos);

    // The second first load keeps the index; a refresh keeps the list.
    unit->NactiHlavickuLHC();
    EXPECT_EQ(unit->PocetIndexovani, 1);
    unit->ObnovSeznamOddeleni();
    EXPECT_EQ(unit->SeznamOddeleni().Lines.size(), 4u);
    // Index building, compartment loads and the refresh have left every file in the folder as it
    // was.
    EXPECT_EQ(f.bytes(), before);
}

TEST(LesniCelekStandard, Edition98TakesHeaderCodeListsAndOwners)
{
    StandardFolder f(true);
    test::RecorderNotifier rec;
    const auto before = f.bytes();
    auto unit = f.fx.unit();
    f.fx.chooser.pick(f.folder);
    unit->NastavZdrojDat();
    // The KATALOG.FST edition marker gives kind 4 instead of 3.
    ASSERT_EQ(unit->VlastniDruhZdroje(), 4);
    unit->NactiCelek();
    TLHC& lhc = *unit->GetLHC();
    EXPECT_EQ(lhc.PUVOD_DAT, "IS 98");
    // LHP_OD comes from LHC.FST as text, not as a date value.
    EXPECT_EQ(lhc.LHP_OD, "1.1.2021");
    auto& nebix = codelists::EnsureCiselNebix(*unit);
    ASSERT_EQ(nebix.OrgUrMN(1)->PocetPrvku(), 2);
    // The second code-list row is read with its 852-encoded í converted.
    EXPECT_EQ(U_props::GetPropValueByName(nebix.OrgUrMN(1)->Prvky().at(1), "Popis"), "Polesí dva"_cz);
    ASSERT_EQ(nebix.MajetkyMN()->PocetPrvku(), 1);
    // The only Maj.FST row becomes the single owner entry.
    EXPECT_EQ(U_props::GetPropValueByName(nebix.MajetkyMN()->Prvky().at(0), "MAJ_KOD_C"), "12500");
    // JP.FST's owner is not taken in this edition.
    TOddeleni* third = unit->NactiOddeleni(3);
    ASSERT_NE(third, nullptr);
    TPorost* p = as<TDilec>(third->DilecMN()->Prvky().at(0))->Porost();
    EXPECT_EQ(p->MAJ_KOD, "");
    destroy(third);
    // The first code-list row lacks a value.
    EXPECT_EQ(rec.messages(), std::vector<std::string>{std::string("Chybná délka řádku \""_cz) + "Poles\xA1 jedna\""});
    EXPECT_EQ(f.bytes(), before);
}

// The unit keeps its files open and reads a compartment's rows when it is loaded: a file another program cut short
// since the index gives what it still holds. A compartment whose rows went loads as none, without a message; the
// others load as before, and the unit writes nothing.
TEST(LesniCelekStandard, AFileCutShortAfterTheIndexLoadsWhatItStillHolds)
{
    StandardFolder f(false);
    test::RecorderNotifier rec;
    auto unit = f.fx.unit();
    f.fx.chooser.pick(f.folder);
    unit->NastavZdrojDat();
    unit->NactiCelek();
    ASSERT_EQ(unit->SeznamOddeleni().Lines, (std::vector<std::string>{"  1", "  2", "  3", "  5"}));
    // PP.FST keeps its header and compartment 1's rows.
    const auto pp = f.fx.dir.path() / "ishul" / "PP.FST";
    const std::string bytes = test::TempDir::readFile(pp);
    // Cuts the file just after the line break that ends compartment 1's last row; the +2 keeps
    // that \r\n. Compartment 2's rows are gone while the index still lists it.
    std::filesystem::resize_file(pp, bytes.find("\r\n123;Lesn\xA1 celek;2;") + 2);
    // Taken after the cut, so the check shows that the loads below write nothing back.
    const auto before = f.bytes();

    // Compartment 2 still stands in the index, but no rows are left for it, so it loads as
    // nullptr.
    EXPECT_EQ(unit->NactiOddeleni(2), nullptr);
    TOddeleni* first = unit->NactiOddeleni(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(strom(first), (std::vector<std::string>{"A/a/ 1 / 1 /SM", "A/a/ 1 / 1 /BK", "BZL 7"}));
    destroy(first);
    // Compartment 5 comes from BZL.FST, which was not cut.
    TOddeleni* fifth = unit->NactiOddeleni(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(strom(fifth), (std::vector<std::string>{"BZL 9"}));
    destroy(fifth);
    EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    EXPECT_EQ(f.bytes(), before);
}

// "Vyber si sam." asks for the folder where kel.ini's IS_HUL points (C:\ when that folder is gone); only a confirmed
// choice is remembered, and a left choice ends in the missing-folder message.
TEST(LesniCelekStandard, AFolderToChooseIsAskedForAtTheOneLastChosen)
{
    StandardFolder f(false);
    struct Case {
        // start is the folder where the chooser's window is expected to open.
        std::string isHul;  // kel.ini's IS_HUL line value, none when empty
        bool confirm;
        std::string start;
    };
    // A path below the folder that is never created, standing for a folder that no longer exists.
    const std::string gone = f.folder + "\\pryc";
    for (const Case& c : {Case{"", false, "C:\\"}, Case{gone, false, "C:\\"}, Case{f.folder, true, f.folder}}) {
        SCOPED_TRACE(c.isHul);
        // kel.ini gets an IS_HUL line only when the case gives one.
        const std::string kel = "[DATABASE]\r\nMEVRA=x\r\n" + (c.isHul.empty() ? "" : "IS_HUL=" + c.isHul + "\r\n");
        f.fx.writeKel(kel);
        test::RecorderNotifier rec;
        auto unit = f.fx.unit();
        // This value of AdresarStandardu makes OtevriStandard97 ask the chooser for the folder.
        unit->AdresarStandardu = "Vyber si sam.";
        // The fixture and its chooser are shared by all cases, so the requests from earlier cases
        // are cleared.
        f.fx.chooser.requests.clear();
        // With no queued action the chooser leaves the window, which is the case of no choice.
        if (c.confirm) f.fx.chooser.pick(f.folder);
        EXPECT_EQ(unit->OtevriStandard97(), c.confirm);
        ASSERT_EQ(f.fx.chooser.requests.size(), 1u);
        const auto& request = f.fx.chooser.requests[0];
        EXPECT_EQ(request.Titulek, "Vyhledej adresář IS HÚL ."_cz);
        EXPECT_EQ(request.Maska, "*.FST");
        EXPECT_EQ(request.Start, c.start);
        EXPECT_FALSE(request.AliasViditelny || request.NovyAdresarViditelny);
        if (c.confirm) {
            EXPECT_EQ(unit->AdresarStandardu, f.folder);
            EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
            // A confirmed choice is written back to kel.ini as IS_HUL.
            EXPECT_EQ(IniFile(paths::programDir() + "\\kel.ini").readString("DATABASE", "IS_HUL", ""), f.folder);
        } else {
            EXPECT_EQ(rec.messages(),
                      std::vector<std::string>{std::string("Adresář ISHÚL \"NicSeNevybralo\" neexistuje."_cz)});
            // After a left choice, kel.ini stays byte for byte as this case wrote it.
            EXPECT_EQ(f.fx.kel(), kel);
        }
    }
}
