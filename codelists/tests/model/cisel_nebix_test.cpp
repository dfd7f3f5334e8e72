// The unit's code-list container: its sixteen sets in order, the typed places that survive re-appending, the
// measure code by management-set number, and the decision types read from a table (first row wins, a failure
// named with the last code and the step, the table released in every case).
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Owners.h"
#include "codelists_model/RurMatrix.h"
#include "fixture.h"
#include "platform/cz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lhp::codelists::test {

using namespace lhp::literals;
using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

namespace {

std::vector<std::string> childClassesAndNames(const TCiselNebix& lists)
{
    std::vector<std::string> out;
    for (TElement* e : *lists.Items())
        out.push_back(std::string(e->classInfo().name()) + (e->IsNameStored() ? ":" + e->GetName() : ""));
    return out;
}

std::vector<std::string> decisionTypes(const TCiselNebix& lists)
{
    std::vector<std::string> out;
    for (TElement* e : lists.TypRozhodnutiMN()->Prvky()) {
        const auto* t = as<TTypRozhodnuti>(e);
        out.push_back(t->GetName() + "|" + t->Typ_Dokum + "|" + t->Kod + "|" + t->Popis);
    }
    return out;
}

} // namespace

TEST(CiselNebix, HoldsItsSixteenSetsInOrderAndKeepsTheirPlacesWhenSetsAreReappended)
{
    TCiselNebix lists;
    EXPECT_EQ(childClassesAndNames(lists),
        (std::vector<std::string>{"THospSoubRurMN", "TLesTypRurMN", "TDrKtgRurMN", "TSpecPodHSRurMN",
            "TProbirkaRurMN", "TDubrinRSHMN", "TCisHsMN", "TMZDHospSoubMN", "TOrgUrMN:OrgUr1MN", "TOrgUrMN:OrgUr2MN",
            "TOrgUrMN:OrgUr3MN", "TCisSCHUMN:CisSCHUMN", "TOLHMN", "TKodPopisMN:katastryMN", "TmajetkyMN",
            "TTypRozhodnutiMN"}));
    EXPECT_EQ(lists.NameSource.get(), nullptr);
    EXPECT_EQ(lists.OrgUrMN(2), lists.Items()->at(9));
    EXPECT_EQ(lists.OrgUrMN(0), nullptr);
    EXPECT_EQ(lists.OrgUrMN(4), nullptr);

    // The managers are found by reference, not by position, once earlier sets leave and come back at the end.
    TOLHMN* managers = lists.GetOLHMN();
    lists.FreeElement(lists.HospSoubRurMN());
    lists.FreeElement(lists.CisHsMN());
    EXPECT_EQ(lists.HospSoubRurMN(), nullptr);
    EXPECT_EQ(lists.CisHsMN(), nullptr);
    EXPECT_EQ(lists.GetOLHMN(), managers);
    EXPECT_EQ(lists.Items()->at(10), managers);

    // A set appended in the place of a missing one takes it; a second of the kind does not.
    auto* made = new TCisHsMN;
    lists.NextElement(made);
    EXPECT_EQ(lists.CisHsMN(), made);
    lists.NextElement(new TCisHsMN);
    EXPECT_EQ(lists.CisHsMN(), made);
    EXPECT_EQ(lists.HospSoubRurMN(), nullptr);
}

TEST(CiselNebix, MeasureCodeOfAManagementSetByItsNumber)
{
    TCiselNebix lists;
    auto* hs = new TCisHs;
    hs->CISLO_HS = 12;
    hs->OBMYTI = 100;
    hs->OBN_DOBA = 30;
    hs->POC_PROB = 30;
    lists.CisHsMN()->NextElement(hs);

    const struct {
        int32_t number;
        int32_t age;
        const char* code;
    } cases[] = {{12, 95, "t50"}, {12, 40, "v10"}, {12, 10, "o"}, {13, 95, "neni soubor"}, {-12, 95, "neni soubor"}};
    for (const auto& c : cases)
        EXPECT_EQ(lists.InterventionByRur(c.number, c.age), c.code) << c.number << " " << c.age;

    lists.FreeElement(lists.CisHsMN());
    EXPECT_EQ(lists.InterventionByRur(12, 95), "neni soubor");
}

class DecisionTypes : public ProgramFolder {
protected:
    std::string decisionTable(const std::vector<ColumnSpec>& columns, const std::vector<std::vector<Value>>& rows)
    {
        createCodeList("CisDokum.DB", columns, 0, rows);
        return codeListPath("CisDokum.DB");
    }
};

TEST_F(DecisionTypes, ARepeatedTypeAndCodeKeepsTheFirstRow)
{
    const std::string file = decisionTable(
        {{"Typ_Dokum", FieldType::Alpha, 10}, {"Kod", FieldType::Alpha, 10}, {"Popis", FieldType::Alpha, 40}},
        {{"R", "01", std::string("první"_cz)}, {"R", "02", "druhy"}, {"R", "01", "opakovany"}, {"S", "01", "jiny"}});
    TCiselNebix lists;
    lists.LoadDecisionTypes(file);
    EXPECT_EQ(decisionTypes(lists), (std::vector<std::string>{std::string("TypRozh R-01|R|01|první"_cz),
                                        "TypRozh R-02|R|02|druhy", "TypRozh S-01|S|01|jiny"}));
    EXPECT_TRUE(notifier.messages().empty());
    EXPECT_EQ(context.session().heldImageCount(), 0u);
}

TEST_F(DecisionTypes, AFailureNamesTheTableTheLastCodeAndTheStepAndReleasesTheTable)
{
    const std::string withoutKod = decisionTable(
        {{"Typ_Dokum", FieldType::Alpha, 10}, {"Popis", FieldType::Alpha, 40}}, {{"R", "a"}, {"S", "b"}});
    TCiselNebix lists;
    lists.LoadDecisionTypes(withoutKod);
    EXPECT_TRUE(decisionTypes(lists).empty());
    EXPECT_EQ(notifier.messages(), (std::vector<std::string>{std::string("Problémy v tabulce \""_cz) + withoutKod +
                                       "\". Volejte horkou linku. Pkod= Krok=6"}));
    EXPECT_EQ(context.session().heldImageCount(), 0u);

    const std::string missing = native(dir.path() / "nikde" / "CisDokum.DB");
    lists.LoadDecisionTypes(missing);
    ASSERT_EQ(notifier.messages().size(), 2u);
    EXPECT_EQ(notifier.messages()[1], std::string("Problémy v tabulce \""_cz) + missing +
                                          "\". Volejte horkou linku. Pkod= Krok=3");
}

TEST_F(DecisionTypes, TheUnitMakesItsContainerOnceWithTheProgramsDecisionTypes)
{
    decisionTable({{"Typ_Dokum", FieldType::Alpha, 10}, {"Kod", FieldType::Alpha, 10}}, {{"R", "01"}});
    TOwnerEntity unit;
    TCiselNebix& lists = EnsureCiselNebix(unit);
    EXPECT_EQ(lists.GetName(), "CiselNebix");
    EXPECT_EQ(unit.FindElementByName("CiselNebix"), &lists);
    EXPECT_EQ(decisionTypes(lists), std::vector<std::string>{"TypRozh R-01|R|01|"});
    EXPECT_EQ(&EnsureCiselNebix(unit), &lists);
    EXPECT_EQ(lists.TypRozhodnutiMN()->PocetPrvku(), 1);
    EXPECT_EQ(unit.Count(), 1);
    EXPECT_TRUE(notifier.messages().empty());
}

} // namespace lhp::codelists::test
