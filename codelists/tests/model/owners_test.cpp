// Owners with their stands: the stand texts and their limit, handing stands to forest managers by typing their
// names (refused removals, invalid names, stands the owner lacks), the searches, the stand-name checks and the
// owner's derived texts.
#include "codelists_model/LesCisOr.h"
#include "codelists_model/Owners.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lhp::codelists::test {

using namespace lhp::literals;

namespace {

// Builds a stand from its parts; PSK goes through its setter. The stand is appended to the owner's
// list with NextElement and the returned reference is used afterwards, so nothing here deletes it.
TMajPoPorostech& addStand(Tmajetky& owner, int32_t odd, const std::string& dil, const std::string& por,
    const std::string& psk)
{
    auto* stand = new TMajPoPorostech;
    stand->ODD = odd;
    stand->DIL = dil;
    stand->POR = por;
    stand->SetPSK(psk);
    owner.StandList()->NextElement(stand);
    return *stand;
}

// The expected form of a per-manager insertion error: fixed text, the manager number, then the
// error in quotes.
std::string chyba(int n, const std::string& error)
{
    return std::string("Chyba při vkládání porostu u OLH"_cz) + std::to_string(n) + ":\"" + error + "\"";
}

} // namespace

class OwnerStands : public ::testing::Test {
protected:
    OwnerStands()
    {
        // POR is empty, so each name is ODD, DIL and PSK: the fixture holds 12A1, 12A2, 12A3, 12B1
        // and 2A1.
        for (const char* psk : {"1", "2", "3"}) addStand(owner, 12, "A", "", psk);
        addStand(owner, 12, "B", "", "1");
        addStand(owner, 2, "A", "", "1");
    }
    Tmajetky owner;
    lhp::test::RecorderNotifier notifier;
};

TEST_F(OwnerStands, StandTextsStopListingAbove100Stands)
{
    // Each stand is listed as a space and its name, in list order.
    EXPECT_EQ(owner.GetNamePorostu(), " 12A1 12A2 12A3 12B1 2A1");
    Tmajetky many;
    for (int32_t i = 1; i <= 100; ++i) addStand(many, i, "A", "", "1");
    std::string all;
    for (int32_t i = 1; i <= 100; ++i) all += " " + std::to_string(i) + "A1";
    EXPECT_EQ(many.GetNamePorostu(), all);
    addStand(many, 101, "A", "", "1");
    // With 100 stands everything is still listed; with 101 the text is replaced by a fixed notice.
    EXPECT_EQ(many.GetNamePorostu(), std::string("příliš mnoho"_cz));
    // A manager's list has no limit and is never made by reading it.
    EXPECT_EQ(many.GetNamePorostuOLH(1), "");
    EXPECT_EQ(many.FindOlhStandList(1), nullptr);
}

TEST_F(OwnerStands, StandsGoToOneManagerAtATime)
{
    owner.SetNamePorostuOLH(1, "12A1 12A2");
    EXPECT_EQ(owner.GetNamePorostuOLH(1), " 12A1 12A2");
    // After setting only manager 1, lists exist for managers 1 to 3.
    for (int n = 1; n <= 3; ++n) EXPECT_NE(owner.FindOlhStandList(n), nullptr) << n;

    // Moved to the second manager, 12A2 leaves the first one's text and stays with the owner.
    owner.SetNamePorostuOLH(2, " 12A2  12B1 ");
    EXPECT_EQ(owner.GetNamePorostuOLH(1), " 12A1");
    EXPECT_EQ(owner.GetNamePorostuOLH(2), " 12A2 12B1");
    EXPECT_EQ(owner.GetNamePorostu(), " 12A1 12A2 12A3 12B1 2A1");
    EXPECT_EQ(owner.StandList()->PocetPrvku(), 5);
    EXPECT_TRUE(notifier.messages().empty());

    // A stand the owner lacks is reported and the others still go.
    owner.SetNamePorostuOLH(3, "99A1 12A3");
    EXPECT_EQ(notifier.messages(),
        std::vector<std::string>{std::string(" Porost \"99A1\" nepatří majiteli."_cz)});
    EXPECT_EQ(owner.GetNamePorostuOLH(3), " 12A3");
}

TEST_F(OwnerStands, RemovalsAndInvalidNamesChangeNothing)
{
    // Starting state for every case: manager 2 holds 12A1 12B1, and manager 1 holds 2A1 12A2.
    owner.SetNamePorostuOLH(2, "12A1 12B1");
    owner.SetNamePorostuOLH(1, "2A1 12A2");
    // Any text that leaves out a stand the manager already has is refused with this message.
    const std::string removal(
        "V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. Oddělujte mezerou."_cz);
    const std::string prefix("Jmeno porostu nebo porostni skupiny "_cz);
    const struct {
        int n;
        const char* value;
        std::string message;
    } cases[] = {
        {2, "12A1 12A2", removal},
        // Whole names count: "2A1" goes although "12A1" stays.
        {1, "12A2 12A1", removal},
        {2, "12A1 12B1 12a1", chyba(2, prefix + "\"12a1\"" + std::string(" musí být označení dílce velkým písmenem."_cz))},
        {2, "12A1 12B1 12", chyba(2, prefix + "\"12\"" + std::string(" musí obsahovat označení dílce."_cz))},
        {2, "12A1 12B1 12A", chyba(2, "V \"12A\"" + std::string(" musí být jméno porostu nebo porostni skupiny."_cz))},
    };
    // Each refused text yields exactly one message and leaves both managers' texts as they were.
    for (const auto& c : cases) {
        notifier.clear();
        owner.SetNamePorostuOLH(c.n, c.value);
        EXPECT_EQ(notifier.messages(), std::vector<std::string>{c.message}) << c.value;
        EXPECT_EQ(owner.GetNamePorostuOLH(1), " 2A1 12A2") << c.value;
        EXPECT_EQ(owner.GetNamePorostuOLH(2), " 12A1 12B1") << c.value;
    }
    // Writing the text as it reads changes nothing and says nothing.
    notifier.clear();
    // Writing back the text exactly as it reads is no change: no message.
    owner.SetNamePorostuOLH(2, " 12A1 12B1");
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(StandNames, SplitAndCheck)
{
    const std::string prefix("Jmeno porostu nebo porostni skupiny "_cz);
    const struct {
        const char* name;
        // Parts are odd, dil, psk and por. A valid psk is normalised to two digit places plus one
        // suffix character, for example " 1 " and " 2a".
        LesCisOr::StandName parts;
        std::string error;
    } cases[] = {
        {"12A1", {"12", "A", " 1 ", ""}, ""},
        {"12A2a", {"12", "A", " 2a", ""}, ""},
        {"12Ab", {"12", "A", "", "b"}, ""},
        {"A1", {"", "A", "1", ""}, prefix + "\"A1\"" + std::string(" musí obsahovat císlo oddělení."_cz)},
        {"", {"", "", "", ""}, prefix + "\"\"" + std::string(" musí obsahovat císlo oddělení."_cz)},
        {"12b1", {"12", "b", "1", ""}, prefix + "\"12b1\"" + std::string(" musí být označení dílce velkým písmenem."_cz)},
        {"12Ab1", {"12", "A", "1", "b"},
            "V \"12Ab1\"" + std::string(" je jméno porostu "_cz) + "\"b\"" +
                std::string(" a zaroveň jméno por.skupiny \"\" Může být uvedeno buď jedno nebo druhé."_cz)},
        {"12A123", {"12", "A", "123", ""},
            "V \"12A123\"" + std::string(" je jméno porostní skupiny  "_cz) + "\"123\"" + std::string(" uvedeno chybně. "_cz)},
        {"12A1/2", {"12", "A", "1/2", ""},
            "V \"12A1/2\"" + std::string(" je jméno porostní skupiny  "_cz) + "\"1/2\"" + std::string(" uvedeno chybně. "_cz)},
    };
    for (const auto& c : cases) {
        // SplitStandName only splits, without checking. CheckStandName returns the error text,
        // empty when the name is valid, and fills checked.
        const LesCisOr::StandName split = LesCisOr::SplitStandName(c.name);
        LesCisOr::StandName checked;
        EXPECT_EQ(LesCisOr::CheckStandName(c.name, checked), c.error) << c.name;
        if (!c.error.empty()) {
            // On a failure only the raw split group is compared, for example "123" or "1/2",
            // unpadded.
            EXPECT_EQ(split.psk, c.parts.psk) << c.name;
            continue;
        }
        EXPECT_EQ(checked.odd, c.parts.odd) << c.name;
        EXPECT_EQ(checked.dil, c.parts.dil) << c.name;
        EXPECT_EQ(checked.psk, c.parts.psk) << c.name;
        EXPECT_EQ(checked.por, c.parts.por) << c.name;
    }
    // StandRemoved is true when a whole name in the old text is missing from the new one. Extra
    // names and spacing in the new text do not count, and an empty old text removes nothing.
    EXPECT_TRUE(LesCisOr::StandRemoved(" 12A1 2A1", "12A1"));
    EXPECT_FALSE(LesCisOr::StandRemoved(" 12A1 2A1", "2A1  12A1 3A1"));
    EXPECT_FALSE(LesCisOr::StandRemoved("", "12A1"));
    // Codes are left-padded with zeros to 15 characters; a longer code is kept unchanged.
    EXPECT_EQ(LesCisOr::PadOwnerCode("123"), "000000000000123");
    EXPECT_EQ(LesCisOr::PadOwnerCode("1234567890123456"), "1234567890123456");
}

TEST(OwnerSearches, OwnersAndStandsAreFoundByTheirLastMatch)
{
    TmajetkyMN owners;
    std::vector<Tmajetky*> made;
    for (const char* code : {"5", " 5 ", "6"}) {
        auto* owner = new Tmajetky;
        owner->MAJ_DRUH_C = "1";
        owner->MAJ_KOD_C = code;
        owners.NextElement(owner);
        made.push_back(owner);
    }
    // Codes match after trimming, so "5" and " 5 " both match, and the later owner wins; the kind
    // " 1" matches "1" the same way.
    EXPECT_EQ(owners.FindOwner(" 1", "5 "), made[1]);
    EXPECT_EQ(owners.FindOwner("2", "5"), nullptr);

    addStand(*made[0], 7, "A", "", "1");
    addStand(*made[2], 7, "A", "", "1");
    addStand(*made[2], 7, "A", "", "2");
    Tmajetky* holder = nullptr;
    // The last owner holding 7A1, made[2], answers with its first stand and is returned through
    // holder.
    EXPECT_EQ(owners.FindStandShare(7, "A", holder, "1", ""), made[2]->StandList()->Prvky()[0]);
    EXPECT_EQ(holder, made[2]);
    // FindStandShare does not trim the group, so " 1" misses, and holder is reset to null.
    EXPECT_EQ(owners.FindStandShare(7, "A", holder, " 1", ""), nullptr);
    EXPECT_EQ(holder, nullptr);
    // The owner without stands got an empty list on the way.
    EXPECT_EQ(made[1]->StandList()->PocetPrvku(), 0);

    // FindStand trims the group (" 2 " finds the second stand) but compares DIL by case, and a
    // null list answers null.
    EXPECT_EQ(TMajPoPorostechMN::FindStand(7, "A", "", made[2]->StandList(), " 2 "),
        made[2]->StandList()->Prvky()[1]);
    EXPECT_EQ(TMajPoPorostechMN::FindStand(7, "a", "", made[2]->StandList(), "2"), nullptr);
    EXPECT_EQ(TMajPoPorostechMN::FindStand(7, "A", "", nullptr, "2"), nullptr);
}

TEST(OwnerTexts, CodesNamesPostCodesAndAreas)
{
    lhp::test::RecorderNotifier notifier;
    Tmajetky owner;
    // The defaults are code 99999 and kind 0, and the padded getter shows the code in 15 places.
    EXPECT_EQ(owner.MAJ_KOD_C, "99999");
    EXPECT_EQ(owner.MAJ_DRUH_C, "0");
    EXPECT_EQ(owner.GetMAJ_KOD_C0(), "000000000099999");
    // The padded setter leaves the code unchanged.
    owner.SetMAJ_KOD_C0("1");
    EXPECT_EQ(owner.MAJ_KOD_C, "99999");
    EXPECT_EQ(owner.GetMAJ_KOD_C0(), "000000000099999");

    const std::string name = std::string(200, 'a') + std::string(100, 'b');
    owner.MAJ_NAZ_C = name;
    // A 300-character name splits into its first 254 characters and the remaining 46. Setting both
    // halves joins them again, and exactly 254 characters leave the second half empty.
    EXPECT_EQ(owner.GetMAJ_NAZ_C1(), name.substr(0, 254));
    EXPECT_EQ(owner.GetMAJ_NAZ_C2(), std::string(46, 'b'));
    Tmajetky copy;
    copy.SetMAJ_NAZ_C1(owner.GetMAJ_NAZ_C1());
    copy.SetMAJ_NAZ_C2(owner.GetMAJ_NAZ_C2());
    EXPECT_EQ(copy.MAJ_NAZ_C, name);
    owner.MAJ_NAZ_C = std::string(254, 'c');
    EXPECT_EQ(owner.GetMAJ_NAZ_C1(), owner.MAJ_NAZ_C);
    EXPECT_EQ(owner.GetMAJ_NAZ_C2(), "");
    // The DBF setter stores converted bytes, not the ones it was given.
    owner.SetMAJ_NAZ_C_DBF("\xC5\x80");
    EXPECT_EQ(owner.MAJ_NAZ_C, "\xC1\xF8");

    EXPECT_EQ(owner.GetPSC_txt_C(), "");
    // The number is taken from the digits before any '@': "110 00" becomes 11000. An empty text
    // gives 0.
    owner.SetPSC_txt_C("110 00");
    EXPECT_EQ(owner.PSC_C, 11000);
    EXPECT_EQ(owner.GetPSC_txt_C(), "110 00");
    owner.SetPSC_txt_C("602 00@Brno 3");
    EXPECT_EQ(owner.PSC_C, 60200);
    owner.SetPSC_txt_C("");
    EXPECT_EQ(owner.PSC_C, 0);
    owner.PSC_C = 73401;
    // Set directly, the number reads back as plain digits, and zero reads back as empty text.
    EXPECT_EQ(owner.GetPSC_txt_C(), "73401");
    owner.SetPSC_txt_C(" 0 ");
    EXPECT_EQ(owner.GetPSC_txt_C(), "");

    owner.LesniPoz = 1.23456;
    owner.JinePoz = -0.00004;
    // Areas round to four decimals, so -0.00004 becomes 0.0.
    EXPECT_DOUBLE_EQ(owner.GetLesniPoz_C(), 1.2346);
    EXPECT_DOUBLE_EQ(owner.GetJinePoz_C(), 0.0);
    owner.OLH_C = "7";
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(OwnerTransformations, TextsOfAStandChangingOwner)
{
    lhp::test::RecorderNotifier notifier;
    TTransforDleMajitele t;
    t.ODD = 7;
    t.DIL = "A";
    t.POR = "b";
    t.PSK = "1";
    t.MAJ_DRUH = 2;
    t.MAJ_KOD = "55";
    t.SetZmena_nazev("BudeSmazan");
    // celeOzn joins kind, code, the full stand name in quotes and the change name.
    EXPECT_EQ(t.celeOzn(), "M_DR:2M_KD:55 por:\"7Ab1\" Zm:BudeSmazan");
    // ODD is shifted by 10000: 7 becomes 10007, followed by DIL and POR.
    EXPECT_EQ(t.OddDilPor(), "10007Ab");
    t.ODD = 2147483647;
    // 2147483647 + 10000 = 2147493647 appears in full, so the sum is not taken in 32 bits.
    EXPECT_EQ(t.OddDilPor(), "2147493647Ab");
    t.SetZmena_nazev("jinak");
    // An unrecognised change name reads back as "nezmenilse" and produces one message.
    EXPECT_EQ(t.GetZmena_nazev(), "nezmenilse");
    EXPECT_EQ(notifier.messages().size(), 1u);
}

} // namespace lhp::codelists::test
