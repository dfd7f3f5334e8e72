/*
 * Reads one compartment of the old 160-character records through NactiOddeleni_LHP and checks the
 * tree it builds: sub-compartments, stands split by owner, groups, storeys, species, damage,
 * afforestation and the stand texts taken from the description records. Each test registers its
 * bytes with ScopedBytes, opens a TUnivStareLHP on them and calls the reader once. The call leaves
 * the reader at the record after the compartment. Messages reach the RecorderNotifier and status
 * texts reach a Statusy; a SouhrnHlaseniNacteni kept alive around the call gathers the messages
 * into one. Damaged records must end the walk at the end of the input, and a dBASE copy of the
 * records must give the same tree as their text.
 */
#include "codelists_model/Context.h"
#include "codelists_model/Register.h"
#include "codelists/mat1.h"
#include "datasources/HlaseniNacteni.h"
#include "datasources_text/Bajty.h"
#include "datasources_text/UnivStareLHP.h"
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "framework/U_props.h"
#include "../element_dump.h"
#include "lhp160_records.h"
#include "testsupport/temp_dir.h"

#include <shapefil.h>
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using lhp::test::drevinaLHP160;
using lhp::test::popisLHP160;
using lhp::test::radky;

namespace {

// The tree the reader returns is released through destroy rather than delete; held in a
// unique_ptr, it is freed even when an ASSERT leaves the test early.
struct Deleter {
    void operator()(TElement* e) const { destroy(e); }
};

// Keeps every status text in the order the reader sets it, so a test can check the first one and
// search the rest.
struct Statusy : mat1::StatusTarget {
    std::vector<std::string> texts;
    void setStatusText(std::string_view text) override { texts.emplace_back(text); }
};

// The code-list context is declared before its scope, so the scope is built on a finished context
// and, in reverse order, ends before it. The element classes are registered in the constructor,
// before any reader call makes elements of them.
struct WalkFixture {
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext scope{context};
    WalkFixture()
    {
        registerForestBaseClasses();
        registerForestClasses();
        codelists::registerCodeListClasses();
    }
};

// The named property's value as text, in the form the framework publishes it.
std::string prop(TElement* e, std::string_view name)
{
    return U_props::GetPropValueByName(e, name);
}

// Every element of a list in list order, each cast with as<T>; the tests index the result by
// position, so the order is what they check.
template <class T> std::vector<T*> prvky(TLesniMnozina* list)
{
    std::vector<T*> out;
    for (TElement* e : list->Prvky()) out.push_back(as<T>(e));
    return out;
}

} // namespace

TEST(LHP160Walk, OneCompartmentWithOwnersAfforestationRepeatsAndDescriptions)
{
    WalkFixture fx;
    test::RecorderNotifier rec;
    // Eleven records: sub-compartment A in four records with owners varying, B with a storey of
    // age 0, A again, C with group 1 repeated, and the first record of compartment 8, which the
    // walk must stop at without taking.
    const std::string data = radky({
        drevinaLHP160("  7", "A", "112", "005", "1", "SM ", {{33, "03"}, {34, "02"}, {35, "12"}, {36, "5"}}),
        drevinaLHP160("  7", "A", "112", "005", "1", "BK ", {{42, "0120"}, {43, "15"}, {44, "0030"}}),
        drevinaLHP160("  7", "A", "201", "000", "2", "DB "),
        drevinaLHP160("  7", "A", "112", "005", "3", "SM ", {{39, "0050"}, {40, "00100"}}),
        // A storey of age 0: afforestation and tending lines only.
        drevinaLHP160("  7", "B", "112", "005", "1", "   ",
                      {{18, "000"}, {46, "3"}, {47, "0150"}, {48, "01"}, {49, "1"}, {50, "0100"}, {51, "40"},
                       {52, "2"}, {53, "0200"}}),
        // Sub-compartment A again after B: passed over as a run.
        drevinaLHP160("  7", "A", "112", "005", "5", "SM "),
        drevinaLHP160("  7", "A", "112", "005", "6", "SM "),
        // A group designation repeated within its stand after another group.
        drevinaLHP160("  7", "C", "112", "005", "1", "SM "),
        drevinaLHP160("  7", "C", "112", "005", "2", "SM "),
        drevinaLHP160("  7", "C", "112", "005", "1", "JD "),
        drevinaLHP160("  8", "A", "112", "005", "1", "SM "),
    });
    // Four description records of 801 bytes each (nine texts, each one length byte and 88 bytes).
    // They are taken one per run of a sub-compartment: A, B, the repeated A and C. So "znovu A"
    // must not reach stand a.
    const std::string tlh = popisLHP160({"", "popis A", "t3", "", "zdravi", "plan", "", "zamer", "t9"}) +
                            popisLHP160({"", "popis B", "", "", "", "", "", "", ""}) +
                            popisLHP160({"", "znovu A", "", "", "", "", "", "", ""}) +
                            popisLHP160({"", "popis C", "", "", "", "", "", "", ""});
    // Both parts of the unit are registered as bytes under their names before the reader opens the
    // data part.
    ScopedBytes files({{"d/12345.01V", data}, {"d/1234501.tlh", tlh}});
    TUnivStareLHP r;
    r.FileName = "d/12345.01V";
    r.Open();
    Statusy st;
    // Reads from the current record up to the next compartment's first record; status texts go to
    // st.
    std::unique_ptr<TOddeleni, Deleter> odd(NactiOddeleni_LHP(r, &st));
    // The walk stops at the next compartment's first record.
    ASSERT_FALSE(r.Eof());
    // N(7) is the compartment field of the current record: "  8" reads as 8.
    EXPECT_EQ(r.N(7), 8);
    EXPECT_EQ(odd->ODD, 7);

    // The second run of A adds no fourth sub-compartment; it is reported as the first expected
    // message instead.
    const auto dilce = prvky<TDilec>(odd->DilecMN());
    ASSERT_EQ(dilce.size(), 3u);
    EXPECT_EQ(dilce[0]->DIL, "A");
    EXPECT_EQ(dilce[1]->DIL, "B");
    EXPECT_EQ(dilce[2]->DIL, "C");

    // Owners 112/005, 112/005, 201/000, 112/005: stands a and b, the fourth record's group goes to a again.
    const auto porostyA = prvky<TPorost>(dilce[0]->PorostMN());
    ASSERT_EQ(porostyA.size(), 2u);
    EXPECT_EQ(porostyA[0]->POR, "a");
    EXPECT_EQ(porostyA[0]->MAJ_DRUH, 1);
    EXPECT_EQ(porostyA[0]->MAJ_KOD, "12500");
    EXPECT_EQ(porostyA[1]->POR, "b");
    EXPECT_EQ(porostyA[1]->MAJ_DRUH, 2);
    EXPECT_EQ(porostyA[1]->MAJ_KOD, "10");
    EXPECT_EQ(porostyA[0]->DRUH_POZ, "10");
    EXPECT_EQ(porostyA[0]->SDR_POR, "N");
    EXPECT_EQ(porostyA[0]->KATEG_ST, "10");
    EXPECT_EQ(porostyA[0]->GetPAS_OHR(), "A");
    const auto skupiny = prvky<TPorostniSkupina>(porostyA[0]->PorostniSkupinaMN());
    ASSERT_EQ(skupiny.size(), 2u);
    // The group field "1" is kept as the designation " 1 ". Groups 1 and 3 fall to stand a, and
    // group 2 falls to stand b.
    EXPECT_EQ(skupiny[0]->PSK, " 1 ");
    EXPECT_EQ(skupiny[1]->PSK, " 3 ");
    EXPECT_EQ(prvky<TPorostniSkupina>(porostyA[1]->PorostniSkupinaMN()).size(), 1u);
    const auto levels = prvky<TOrg_Uroven>(porostyA[0]->Org_UrovenMN());
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->ORG_UROVEN, 1);
    EXPECT_EQ(levels[1]->ORG_UROVEN, 2);
    EXPECT_EQ(prop(porostyA[0]->Kategorie1MN()->AktualniPrvek(), "KATEGORIE"), "10");

    TPorostniSkupina* g = skupiny[0];
    EXPECT_EQ(g->LT, "3K1");
    // SLT is the first two characters of LT: "3K1" gives "3K".
    EXPECT_EQ(g->GetSLT(), "3K");
    EXPECT_EQ(g->PRIB_VZD, 5);
    EXPECT_EQ(g->TER_TYP, "03");
    EXPECT_DOUBLE_EQ(g->FPlocha, 2.5);
    TEtaz* e = g->Etaz();
    ASSERT_NE(e, nullptr);
    // Field 18 "080" gives age 80; the record with "000" there is the age-0 storey checked further
    // down.
    EXPECT_EQ(e->VEK, 80);
    EXPECT_EQ(e->HS, 1123);
    EXPECT_EQ(e->OBMYTI, 120);
    EXPECT_EQ(e->OBN_DOBA, 10);
    EXPECT_EQ(e->ZAKM, 9);
    EXPECT_EQ(e->HOSP_TV, "V");
    EXPECT_DOUBLE_EQ(e->ETAZ_PS, 2.5);
    EXPECT_DOUBLE_EQ(e->TV_P, 1.2);
    EXPECT_EQ(e->TV_NAL, "2");
    EXPECT_EQ(e->TV_POC, 1);
    const auto druhy = prvky<TDrevina>(e->DrevinaMN());
    ASSERT_EQ(druhy.size(), 2u);
    EXPECT_EQ(druhy[0]->GetDR_ZKR(), "SM");
    EXPECT_EQ(druhy[1]->GetDR_ZKR(), "BK");
    EXPECT_EQ(druhy[0]->ZAST, 60);
    EXPECT_EQ(druhy[0]->GetDR_ZAS_CEL(), 525);
    // Stock per hectare is the total over the area: 525 / 2.5 ha = 210.
    EXPECT_EQ(druhy[0]->GetDR_ZAS_HA(), 210);
    EXPECT_DOUBLE_EQ(druhy[0]->PLOCHA_DREVINY, 1.5);
    EXPECT_EQ(druhy[0]->ZPZADZAS, "8");
    EXPECT_EQ(druhy[1]->GetDR_TV(), 30);
    EXPECT_EQ(druhy[1]->N_ProcentoTV, 15);
    EXPECT_EQ(druhy[1]->GetN_ObjemHaTV(), 32);  // 210 x 15 / 100 rounded
    const auto poskozeni = prvky<TPoskozeni>(druhy[0]->PoskozeniMN());
    // Fields 33 to 36, set only on the first SM record, yield its two damage rows.
    ASSERT_EQ(poskozeni.size(), 2u);
    EXPECT_EQ(poskozeni[0]->POSKOZ_D, 3);
    EXPECT_EQ(poskozeni[0]->POSKOZ_R, 20);
    EXPECT_EQ(poskozeni[1]->POSKOZ_D, 12);
    EXPECT_EQ(poskozeni[1]->POSKOZ_R, 50);
    TEtaz* e3 = skupiny[1]->Etaz();
    EXPECT_DOUBLE_EQ(e3->TO_P, 0.5);
    EXPECT_EQ(e3->GetTO_NAL(), "2");
    EXPECT_EQ(e3->GetTO_DUVOD(), "1");

    // Age 0: afforestation rows from the old codes, tending area and urgency, no species.
    TPorost* pb = as<TPorost>(dilce[1]->PorostMN()->Prvky().at(0));
    // B's only group has a storey of age 0, so its record gives afforestation and tending values
    // and no species.
    TEtaz* eb = pb->PorostniSkupina()->Etaz();
    EXPECT_EQ(eb->VEK, 0);
    EXPECT_EQ(eb->DrevinaMN()->PocetPrvku(), 0);
    const auto zal = prvky<TZalesneni>(eb->ZalesneniMN());
    ASSERT_EQ(zal.size(), 2u);
    EXPECT_EQ(zal[0]->GetZAL_DR(), "SM");
    EXPECT_EQ(zal[1]->GetZAL_DR(), "DB");
    EXPECT_DOUBLE_EQ(zal[0]->ZAL_P, 1.0);
    EXPECT_DOUBLE_EQ(zal[1]->ZAL_P, 2.0);
    // Each share is the row's area over the rows' sum: 1.0 / 3.0 rounds to 33, and 2.0 / 3.0
    // rounds to 67.
    EXPECT_EQ(zal[0]->ZAL_DR_P, 33);
    EXPECT_EQ(zal[1]->ZAL_DR_P, 67);
    EXPECT_EQ(zal[0]->ZAL_DRUH, "1");
    EXPECT_EQ(zal[0]->ZpZadZal, 2);
    EXPECT_DOUBLE_EQ(eb->PRO_P, 1.5);
    EXPECT_EQ(eb->PRO_NAL, "1");
    EXPECT_EQ(eb->PRO_POC, 2);

    // Descriptions: one record per run of a sub-compartment, the passed-over run of A included.
    const std::vector<std::string> textA = {"Popis porostu: popis A",
                                            std::string(22, ' ') + "t3",
                                            std::string(22, ' '),
                                            std::string("Zdravotní stav: zdravi"_cz),
                                            std::string("Plán hosp.opatření: plan"_cz),
                                            std::string(22, ' '),
                                            std::string("Perspektivní záměr: zamer"_cz),
                                            std::string(22, ' ') + "t9"};
    // The empty text 1 gives no line here. Texts 2, 5, 6 and 8 carry captions, and the rest are
    // indented 22 blanks, so an empty text still keeps its line.
    EXPECT_EQ(porostyA[0]->PorText()->Lines, textA);
    EXPECT_EQ(pb->PorText()->Lines.at(0), "Popis porostu: popis B");
    TPorost* pc = as<TPorost>(dilce[2]->PorostMN()->Prvky().at(0));
    EXPECT_EQ(pc->PorText()->Lines.at(0), "Popis porostu: popis C");
    // C keeps two groups though three records name groups: the repeated group 1 is reported, not
    // added.
    EXPECT_EQ(prvky<TPorostniSkupina>(pc->PorostniSkupinaMN()).size(), 2u);

    // Messages arrive in walk order: the repeated A, then C's repeated group named by the stand's
    // full designation and the raw group field "1  ", then the missing fifth description.
    const std::vector<std::string> expected = {
        std::string("nelze přidat stejný dílec"_cz),
        pc->GetCeleOznaceni() + std::string(" vyskytuje se duplicitní označení porostní skupiny."_cz) + "1  ",
        // The next compartment's first record asks for a fifth description record.
        std::string("Nešel načíst popis file"_cz),
    };
    EXPECT_EQ(rec.messages(), expected);
    ASSERT_FALSE(st.texts.empty());
    // The first status names the compartment field as it stands in the record, padding included.
    EXPECT_EQ(st.texts.front(), "Z lhp načítám oddělení   7"_cz);
    EXPECT_NE(std::find(st.texts.begin(), st.texts.end(),
                        std::string("Z lhp načítám porost   "_cz) + porostyA[0]->GetCeleOznaceni()),
              st.texts.end());
}

// Inside a load the reader's reports about single rows become one list, as every reader's do: repeated group
// designations do not stop the planner at a box each.
TEST(LHP160Walk, TheReportsOfALoadAreGatheredIntoOneList)
{
    WalkFixture fx;
    test::RecorderNotifier rec;
    const std::string data = radky({
        drevinaLHP160("  7", "C", "112", "005", "1", "SM "),
        drevinaLHP160("  7", "C", "112", "005", "2", "SM "),
        drevinaLHP160("  7", "C", "112", "005", "1", "JD "),
        drevinaLHP160("  7", "C", "112", "005", "2", "JD "),
    });
    ScopedBytes files({{"d/12345.01V", data},
                       {"d/1234501.tlh", popisLHP160({"", "popis C", "", "", "", "", "", "", ""})}});
    TUnivStareLHP r;
    r.FileName = "d/12345.01V";
    r.Open();
    std::unique_ptr<TOddeleni, Deleter> odd;
    {
        // While load lives, the reader's messages are held back; when it ends at the closing brace
        // they go out as one message.
        const SouhrnHlaseniNacteni load;
        odd.reset(NactiOddeleni_LHP(r, nullptr));
        EXPECT_TRUE(rec.messages().empty()) << ::testing::PrintToString(rec.messages());
    }
    ASSERT_NE(odd, nullptr);
    ASSERT_EQ(rec.messages().size(), 1u) << ::testing::PrintToString(rec.messages());
    const std::string list = rec.messages()[0];
    // rfind at position 0 checks that the list begins with the summary caption.
    EXPECT_EQ(list.rfind(std::string("Při načítání dat se vyskytlo hlášení: "_cz), 0), 0u) << list;
    const std::string repeat = std::string(" vyskytuje se duplicitní označení porostní skupiny."_cz);
    const size_t first = list.find(repeat);
    ASSERT_NE(first, std::string::npos) << list;
    // Groups 1 and 2 are each repeated, so the repeat text must appear twice in the one list.
    EXPECT_NE(list.find(repeat, first + 1), std::string::npos) << list;
}

TEST(LHP160Walk, DamagedRecordsEndTheWalkWithoutHangingOrShiftingFields)
{
    WalkFixture fx;
    struct Case {
        const char* what;
        std::string data;
    };
    const std::string good = drevinaLHP160("  7", "A", "112", "005", "1", "SM ");
    // No description file is registered. Every case must end with the reader at EOF after one
    // walk: short rows, over-long rows, bytes with embedded NULs (kept by the explicit length 12),
    // a row cut without a line end, fields of nines, and a zero area.
    const Case cases[] = {
        {"short rows", radky({good.substr(0, 20), good.substr(0, 40), good.substr(0, 60)})},
        {"over-long rows", radky({good + std::string(5000, '9'), good + "x"})},
        {"binary", std::string("\0\1\2\xff\r\n\x80  7A\n", 12) + std::string(300, '\0')},
        {"truncated", good.substr(0, 100)},
        {"huge numbers", radky({drevinaLHP160("  7", "A", "999", "999", "1", "SM ",
                                              {{17, "9999"}, {18, "999"}, {19, "999"}, {59, "9"}, {32, "99999"},
                                               {34, "99"}, {33, "99"}, {43, "99"}})})},
        {"zero area", radky({drevinaLHP160("  7", "A", "112", "005", "1", "SM ", {{17, "0000"}})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecorderNotifier rec;
        ScopedBytes files({{"d/12345.01V", c.data}});
        TUnivStareLHP r;
        r.FileName = "d/12345.01V";
        r.Open();
        std::unique_ptr<TOddeleni, Deleter> odd(NactiOddeleni_LHP(r, nullptr));
        // Reaching the end shows the walk neither looped on a bad row nor stopped early; the tree
        // itself is only freed.
        EXPECT_TRUE(r.Eof());
    }
}

// The dBASE variant of the same records gives the same compartment.
TEST(LHP160Walk, TheDBaseVariantGivesTheTreeOfItsTextFile)
{
    WalkFixture fx;
    test::RecorderNotifier rec;
    const std::vector<std::string> records = {
        // The table engine gives a dBASE text without its trailing blanks: the quality is filled, so both agree.
        drevinaLHP160("  7", "A", "112", "005", "1", "SM ", {{33, "03"}, {34, "02"}, {45, "A1"}}),
        drevinaLHP160("  7", "A", "201", "000", "2", "DB ", {{45, "B2"}}),
        drevinaLHP160("  7", "B", "112", "005", "1", "   ", {{18, "000"}, {47, "0150"}, {48, "01"}, {49, "1"},
                                                            {50, "0100"}}),
        drevinaLHP160("  8", "A", "112", "005", "1", "SM ", {{45, "A1"}}),
    };
    test::TempDir dir;
    const std::filesystem::path dbf = dir.path() / "12345.DBF";
    {
        DBFHandle h = DBFCreate(dbf.c_str());
        ASSERT_NE(h, nullptr);
        // One character column per field, D1 to D65, each as wide as its field in the
        // 160-character layout.
        for (int n = 1; n <= 65; ++n) {
            DBFAddField(h, ("D" + std::to_string(n)).c_str(), FTString, kPoleLHP160[static_cast<size_t>(n - 1)].delka, 0);
        }
        for (size_t r = 0; r < records.size(); ++r) {
            for (int n = 1; n <= 65; ++n) {
                const PoleLHP p = kPoleLHP160[static_cast<size_t>(n - 1)];
                // Each column gets exactly its field's characters cut from the text line, so both
                // sources hold the same values.
                const std::string v = records[r].substr(static_cast<size_t>(p.start - 1), static_cast<size_t>(p.delka));
                DBFWriteStringAttribute(h, static_cast<int>(r), n - 1, v.c_str());
            }
        }
        DBFClose(h);
    }
    const std::string dbfBytes = test::TempDir::readFile(dbf);
    std::string text;
    for (const std::string& r : records) text += r + "\r\n";
    ScopedBytes files({{"d/12345.01V", text}});
    TUnivStareLHP fromText;
    fromText.FileName = "d/12345.01V";
    fromText.Open();
    // The tree read from the text records is the expected one.
    std::unique_ptr<TOddeleni, Deleter> expected(NactiOddeleni_LHP(fromText, nullptr));

    TUnivStareLHP fromDbf;
    fromDbf.FileName = dbf.string();
    fromDbf.Open();
    ASSERT_FALSE(fromDbf.Eof());
    // The dBASE reader opens on its first row, compartment 7.
    EXPECT_EQ(fromDbf.N(7), 7);
    std::unique_ptr<TOddeleni, Deleter> got(NactiOddeleni_LHP(fromDbf, nullptr));
    // The whole trees are compared through their dumps.
    EXPECT_EQ(test::dumpOf(got.get(), false), test::dumpOf(expected.get(), false));
    EXPECT_FALSE(fromDbf.Eof());
    // After the walk the dBASE reader stands on the compartment-8 row, as the text reader does.
    EXPECT_EQ(fromDbf.N(7), 8);
    EXPECT_TRUE(rec.messages().empty());
    // Reading leaves the table's bytes as DBFClose wrote them.
    EXPECT_EQ(test::TempDir::readFile(dbf), dbfBytes);
}
