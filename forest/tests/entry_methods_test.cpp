// Entry methods between the hand-entered marks and the stored fields of a compartment's rows.
#include <gtest/gtest.h>

#include "forest_base/Vlastnosti.h"
#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

namespace {

struct MarkedUnit {
    SmallUnit u = makeSmallUnit();
    MarkedUnit()
    {
        for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{u.etaz1, u.etaz2, u.sm, u.bk, u.zal})
            e->ZajistiVlastnosti();
    }
};

TEST(EntryMethods, MarksBecomeStoredFieldsTheShareCheckedLast)
{
    MarkedUnit m;
    m.u.sm->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    m.u.sm->NastavBarvuProperty("DR_TV", clAqua);
    m.u.bk->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    m.u.bk->NastavBarvuProperty("ZAST", clAqua);
    m.u.etaz1->NastavBarvuProperty("TO_P_PIM", clAqua);
    m.u.zal->NastavBarvuProperty("ZAL_DR_P", clAqua);
    m.u.zal->NastavBarvuProperty("ZAL_P_st", clAqua);
    m.u.bk->ZpZadTV = "2";
    m.u.odd->NastavZpZadDleBarev();
    EXPECT_EQ(m.u.sm->ZPZADZAS, "2");
    EXPECT_EQ(m.u.sm->ZpZadTV, "3");
    EXPECT_EQ(m.u.sm->ZpZadTO, "2");  // the first row carries the storey's hand-entered felled area
    EXPECT_EQ(m.u.bk->ZPZADZAS, "0");
    EXPECT_EQ(m.u.bk->ZpZadTV, "2");  // no thinning mark: the stored field stays
    EXPECT_EQ(m.u.bk->ZpZadTO, "");
    EXPECT_EQ(m.u.zal->ZpZadZal, 2);
    EXPECT_FALSE(m.u.sm->BylEditovan);
}

TEST(EntryMethods, StoredFieldsBecomeMarksOfRowsWithoutHandEnteredOnes)
{
    const struct {
        const char* stored;
        const char* vybLes;
        const char* marked;
    } cases[] = {
        {"2", "", "DR_ZAS_CEL"}, {"1", "", "DR_ZAS_HA"}, {"3", "", "POCET_KMENU"}, {"4", "", "VYCETNI_ZAKLADNA"},
        {"", "", "ZAST"},        {"9", "", "ZAST"},      {"12", "", "ZAST"},       {"2", "A", "ZAST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.vybLes);
        MarkedUnit m;
        m.u.por->Vyb_Les = c.vybLes;
        m.u.sm->ZPZADZAS = c.stored;
        m.u.bk->ZPZADZAS = "2";
        m.u.bk->NastavBarvuProperty("ZAST", clAqua);  // hand-entered already: left alone
        EXPECT_FALSE(m.u.odd->NastavBarvyDleZpZad());
        for (const char* p : {"DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA", "ZAST"})
            EXPECT_EQ(m.u.sm->BarvaProperty(p) == clAqua, std::string_view(p) == c.marked) << p;
        EXPECT_EQ(m.u.bk->BarvaProperty("DR_ZAS_CEL"), clInfoBk);
        EXPECT_FALSE(m.u.sm->BylEditovan);
    }
}

TEST(EntryMethods, AStoredMethodSurvivesASaveAndALoad)
{
    MarkedUnit m;
    m.u.sm->NastavBarvuProperty("POCET_KMENU", clAqua);
    m.u.odd->NastavZpZadDleBarev();
    m.u.sm->VynulujBarvy();  // loaded again: the marks are computed ones
    m.u.odd->NastavBarvyDleZpZad();
    EXPECT_EQ(m.u.sm->BarvaProperty("POCET_KMENU"), clAqua);
    EXPECT_EQ(m.u.sm->BarvaProperty("ZAST"), clInfoBk);
    EXPECT_EQ(m.u.sm->GetZpZadZasT(), TZpZadZas::DleKmenu);
}

TEST(EntryMethods, StoreyAreasAndAfforestationRowsGetMarks)
{
    MarkedUnit m;
    m.u.skup1a->FPlocha = 2.0;
    // Storey 1: thinned 0.5 of 2 ha; cleaned the whole storey; the felled area by hand.
    m.u.etaz1->ETAZ_PS = 2.0;
    m.u.etaz1->TV_P = 0.5;
    m.u.etaz1->PRO_P = 2.0;
    m.u.etaz1->TO_P = 0.7;
    m.u.sm->ZpZadTO = "2";
    m.u.zal->ZpZadZal = 2;
    // Storey 2 already holds a hand-entered mark: untouched.
    m.u.etaz2->ETAZ_PS = 1.0;
    m.u.etaz2->TV_P = 0.5;
    m.u.etaz2->NastavBarvuProperty("PRO_P", clAqua);
    m.u.odd->NastavBarvyDleZpZad();

    EXPECT_EQ(m.u.etaz1->BarvaProperty("TV_P_PIM"), clAqua);
    EXPECT_EQ(m.u.etaz1->BarvaProperty("PRO_P"), clInfoBk);
    EXPECT_EQ(m.u.etaz1->BarvaProperty("ETAZ_PS"), clInfoBk);
    EXPECT_EQ(m.u.etaz1->BarvaProperty("TO_P_PIM"), clAqua);
    // Marks read back from stored fields change nothing to save.
    EXPECT_FALSE(m.u.etaz1->BylEditovan);
    EXPECT_EQ(m.u.zal->BarvaProperty("ZAL_P_st"), clAqua);
    EXPECT_EQ(m.u.zal->BarvaProperty("ZAL_DR_P"), clInfoBk);
    EXPECT_FALSE(m.u.zal->BylEditovan);

    EXPECT_EQ(m.u.etaz2->BarvaProperty("TV_P_PIM"), clInfoBk);
    EXPECT_EQ(m.u.etaz2->BarvaProperty("ETAZ_PS"), clInfoBk);
    EXPECT_FALSE(m.u.etaz2->BylEditovan);

    // A thinned area equal to the storey's, a storey smaller than its group.
    MarkedUnit n;
    n.u.skup1a->FPlocha = 3.0;
    n.u.etaz1->ETAZ_PS = 2.0;
    n.u.etaz1->TV_P = 2.0;
    n.u.etaz1->TO_P = 3.0;
    n.u.odd->NastavBarvyDleZpZad();
    EXPECT_EQ(n.u.etaz1->BarvaProperty("TV_P_PIM"), clInfoBk);
    EXPECT_EQ(n.u.etaz1->BarvaProperty("TO_P_PIM"), clInfoBk);
    EXPECT_EQ(n.u.etaz1->BarvaProperty("ETAZ_PS"), clAqua);
}

TEST(EntryMethods, MethodPropertiesReadMarksOrStoredText)
{
    MarkedUnit m;
    m.u.sm->NastavBarvuProperty("ZAST", clAqua);
    m.u.sm->NastavBarvuProperty("DR_ZAS_HA", clAqua);
    EXPECT_EQ(m.u.sm->GetZpZadZasT(), TZpZadZas::dleVsHA);
    EXPECT_EQ(m.u.bk->GetZpZadZasT(), TZpZadZas::dleNevim);  // marks without an aqua one
    m.u.bk->SetZpZadZasT(TZpZadZas::dleZastVolne);
    EXPECT_EQ(m.u.bk->ZPZADZAS, "5");
    for (auto [stored, method] : {std::pair{" 3 ", TZpZadTV::TVDleCEL}, std::pair{"2", TZpZadTV::TVDleHA},
                                  std::pair{"x", TZpZadTV::TVDleProc}, std::pair{"", TZpZadTV::TVDleProc},
                                  std::pair{"7", TZpZadTV::TVDleProc}}) {
        m.u.bk->ZpZadTV = stored;
        EXPECT_EQ(m.u.bk->GetZpZadTVT(), method) << stored;
    }
    m.u.bk->SetZpZadTVT(TZpZadTV::TVDleCEL);
    EXPECT_EQ(m.u.bk->ZpZadTV, "3");
    m.u.por->Vyb_Les = "A";
    EXPECT_EQ(m.u.sm->GetZpZadZasT(), TZpZadZas::dleVyb_LesSedlin);
}

// A row's marks are found by name through an index of its mark list once the list is asked again unchanged; what
// is read must follow every change of the list and of the marks' names, the first mark of a name winning.
TEST(EntryMethods, MarksAreReadThroughChangesOfTheMarkList)
{
    MarkedUnit m;
    TDrevina* row = m.u.sm;
    TVlastnostiMN* list = row->SeznamVlastnosti();
    ASSERT_NE(list, nullptr);
    auto newMark = [](const std::string& name, TColor colour) {
        auto* mark = new TVlastnosti();
        mark->SetName(name);
        mark->SetUklBarva(colour);
        return mark;
    };
    auto expectRead = [&](TZpZadZas method, TColor stockHa, const char* step) {
        SCOPED_TRACE(step);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(row->GetZpZadZasT(), method);
            EXPECT_EQ(row->BarvaProperty("dr_zas_ha"), stockHa);
        }
    };
    expectRead(TZpZadZas::dleNevim, clInfoBk, "as made");
    list->NextElement(newMark("VLAS DR_ZAS_HA", clAqua));
    expectRead(TZpZadZas::dleNevim, clInfoBk, "a second mark of the name: the first one wins");
    auto* first = as<TVlastnosti>(list->FindElementByName("VLAS DR_ZAS_HA"));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetUklBarva(), clInfoBk);
    first->SetName("VLAS STARA");
    expectRead(TZpZadZas::dleVsHA, clAqua, "the first one renamed: the second one answers");
    list->FreeElement(list->FindElementByName("VLAS DR_ZAS_HA"));
    expectRead(TZpZadZas::dleNevim, cl3DLight, "the second one freed: none of the name");
    list->Insert(0, newMark("vlas pocet_kmenu", clAqua));
    expectRead(TZpZadZas::DleKmenu, cl3DLight, "a lower-case mark put first");
    first->SetName("VLAS DR_ZAS_HA");
    first->SetUklBarva(clAqua);
    expectRead(TZpZadZas::DleKmenu, clAqua, "renamed back and coloured: the stems still come first");
}

} // namespace
