/*
 * Tests how group 1a's area, quality code, harvest-map thinning and management-table sign reach
 * its storeys and rows. Each test builds a fresh PlochaJednotka, whose constructor gives the group
 * an area, storey shares and areas, and one row with dimensions. The test then drives the group or
 * a storey through SetPropertyValue, SetPropertyInt or direct calls. It checks storey areas, row
 * volumes, edit flags and what the RecorderNotifier records. Numbers go in as text with a decimal
 * comma, the form the property setters receive.
 */
#include <gtest/gtest.h>

#include <string>

#include "codelists_model/CodeListSets.h"
#include "flat_row_fixture.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Group "1a" of 4 ha: storey "1" (60 %, species by share with a stored stock) and storey "2" (40 %).
struct PlochaJednotka {
    SmallUnit u = makeSmallUnit();
    PlochaJednotka()
    {
        u.skup1a->FPlocha = 4.0;
        u.etaz1->PODIL_ET = 60;
        u.etaz2->PODIL_ET = 40;
        u.etaz1->ETAZ_PS = 2.4;
        u.etaz2->ETAZ_PS = 1.6;
        u.etaz1->ZAKM = 10;
        u.sm->TLOUSTKA = 30;
        u.sm->VYSKA = 25;
        u.sm->ZAST = 100;
        // Takes bk out of the first storey's list, so the stock checks below see sm without it.
        u.etaz1->DrevinaMN()->FreeElement(u.bk);
    }
};

TEST(GroupAreaRules, WrittenAreaRecomputesStoreyAreasAndStocks)
{
    RecorderNotifier notifier;
    PlochaJednotka j;
    // A written area of 0,001 leaves FPlocha at 4.0 and computes no stock, so the row's
    // FDR_ZAS_CEL stays 0.
    j.u.skup1a->SetPropertyValue("PSK_P_PIM", "0,001");
    EXPECT_DOUBLE_EQ(j.u.skup1a->FPlocha, 4.0);
    EXPECT_EQ(j.u.sm->FDR_ZAS_CEL, 0);

    j.u.skup1a->SetPropertyValue("PSK_P_PIM", "5");
    // Writing 5 keeps 4.0 as StaraPlocha and scales storey areas by their shares: 60 % of 5 is 3.0
    // and 40 % is 2.0.
    EXPECT_DOUBLE_EQ(j.u.skup1a->StaraPlocha, 4.0);
    EXPECT_DOUBLE_EQ(j.u.etaz1->ETAZ_PS, 3.0);
    EXPECT_DOUBLE_EQ(j.u.etaz2->ETAZ_PS, 2.0);
    EXPECT_GT(j.u.sm->FDR_ZAS_CEL, 0);
    // The stock is the value the row reads from its tables for the storey's new ETAZ_PS of 3.0, so
    // it can only be right after the storey areas are set.
    EXPECT_EQ(j.u.sm->FDR_ZAS_CEL, j.u.sm->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
    // The reduced areas of both storeys add up to the new group area of 5.
    EXPECT_NEAR(j.u.etaz1->ETAZ_PP + j.u.etaz2->ETAZ_PP, 5.0, 1e-9);
    EXPECT_TRUE(j.u.etaz1->ETAZ_PSMenit);

    // A typed storey area stays and is not allowed to follow.
    j.u.etaz1->ZajistiVlastnosti();
    j.u.etaz1->NastavBarvuProperty("ETAZ_PS", clAqua);
    j.u.skup1a->SetPropertyValue("PSK_P_PIM", "6");
    EXPECT_FALSE(j.u.etaz1->ETAZ_PSMenit);
    EXPECT_DOUBLE_EQ(j.u.etaz1->ETAZ_PS, 3.0);
    // With the typed area held at 3.0, the share follows instead: 3.0 of 6 is 50 %.
    EXPECT_EQ(j.u.etaz1->PODIL_ET, 50);
}

TEST(GroupAreaRules, QualityCodeRecomputesOrRestoresTheArea)
{
    RecorderNotifier notifier;
    PlochaJednotka j;
    // Under quality code 2 the group takes Plocha0, 5.0, and the first storey takes 60 % of it,
    // 3.0.
    j.u.skup1a->Plocha0 = 5.0;
    j.u.skup1a->Vymera = 0.0;
    j.u.skup1a->SetPropertyInt("PSK_KVAL_Vypocet", 2);
    EXPECT_DOUBLE_EQ(j.u.skup1a->FPlocha, 5.0);
    EXPECT_DOUBLE_EQ(j.u.etaz1->ETAZ_PS, 3.0);
    EXPECT_EQ(j.u.sm->FDR_ZAS_CEL, j.u.sm->GetVypoctenaDR_ZAS_CELzTabulekDleETAZ_PS());
    const int32_t zasoba = j.u.sm->FDR_ZAS_CEL;
    j.u.skup1a->SetPropertyInt("PSK_KVAL_Vypocet", 1);  // the measured area is 0: the old one comes back
    EXPECT_DOUBLE_EQ(j.u.skup1a->FPlocha, 5.0);
    // Restoring the same 5.0 changes no storey area, so the stock stays as it was.
    EXPECT_EQ(j.u.sm->FDR_ZAS_CEL, zasoba);
}

TEST(GroupAreaRules, ThinnedAreaRecomputesEveryRow)
{
    RecorderNotifier notifier;
    PlochaJednotka j;
    // A second row jd gets the same per-hectare stock and thinning percentage, so the loop checks
    // every row and not only the first.
    auto* jd = new TDrevina();
    j.u.etaz1->DrevinaMN()->NextElement(jd);
    for (TDrevina* d : {j.u.sm, jd}) {
        d->FDR_ZAS_HA = 200;
        d->N_ProcentoTV = 10;
    }
    j.u.etaz1->SetPropertyValue("TV_P_PIM", "0,5");
    EXPECT_DOUBLE_EQ(j.u.etaz1->TV_P, 0.5);
    for (TDrevina* d : {j.u.sm, jd}) {
        // Per hectare, 200 × 10 % gives 20; over the 0.5 ha thinning area that is 10.
        EXPECT_EQ(d->FN_ObjemHaTV, 20);
        EXPECT_EQ(d->FDR_TV, 10);
        EXPECT_TRUE(d->BylEditovan);
    }
    j.u.sm->BylEditovan = false;
    // Writing the same 0,5 again leaves the row unedited, because an unchanged area triggers no
    // recompute.
    j.u.etaz1->SetPropertyValue("TV_P_PIM", "0,5");
    EXPECT_FALSE(j.u.sm->BylEditovan);
}

TEST(GroupAreaRules, HarvestMapThinningGoesToTheOneThinnedStorey)
{
    struct Pripad {
        double tv1, tv2;
        std::string zprava;
        double po1, po2;
    };
    // If only storey 1 is thinned, it takes the map's 0.8. Thinning in both storeys or in neither
    // leaves the areas as they were and records one message. Two areas of 0.0008 are also left
    // alone, but no message is recorded.
    const std::vector<Pripad> pripady{
        {0.5, 0.0, "", 0.8, 0.0},
        {0.5, 0.3, std::string(" je předmýtní těžba ve více etážích. To neumím načíst."_cz), 0.5, 0.3},
        {0.0, 0.0, std::string(" neni v Pimu předmýtní těžba. Ale v těžební mapě je."_cz), 0.0, 0.0},
        {0.0008, 0.0008, "", 0.0008, 0.0008},
    };
    for (const Pripad& p : pripady) {
        RecorderNotifier notifier;
        PlochaJednotka j;
        j.u.etaz1->TV_P = p.tv1;
        j.u.etaz2->TV_P = p.tv2;
        j.u.sm->FDR_ZAS_HA = 200;
        j.u.sm->N_ProcentoTV = 10;
        j.u.skup1a->SetPropertyValue("Skup_TV_P", "0,8");
        EXPECT_DOUBLE_EQ(j.u.etaz1->TV_P, p.po1) << p.tv1;
        EXPECT_DOUBLE_EQ(j.u.etaz2->TV_P, p.po2) << p.tv1;
        if (!p.zprava.empty()) {
            ASSERT_EQ(notifier.messages().size(), 1u);
            EXPECT_EQ(notifier.messages()[0],
                      std::string(" Ve skupině "_cz) + j.u.skup1a->GetCeleOznaceni() + p.zprava);
        } else {
            EXPECT_TRUE(notifier.messages().empty()) << p.tv1;
        }
        // The row's thinning volume is computed only when storey 1 took 0.8: 200 × 10 % × 0.8 =
        // 16. Otherwise it stays 0.
        EXPECT_EQ(j.u.sm->FDR_TV, p.po1 == 0.8 ? 16 : 0) << p.tv1;
    }
}

TEST(GroupAreaRules, ManagementTableSignIsWrittenAtTheHeadOfTheNote)
{
    RecorderNotifier notifier;
    PlochaJednotka j;
    // The unit's code-list set, to which a table row is appended below.
    codelists::TCiselNebix* c = ciselnikyJednotky(j.u.unit.get());
    j.u.skup1a->CIL_HS = 5;
    j.u.skup1a->SetLT("3K1");
    j.u.etaz1->ETAZ_PS = 2.0;
    j.u.sm->SetDR_ZKR("SM");
    auto* bk = new TDrevina();
    j.u.etaz1->DrevinaMN()->NextElement(bk);
    bk->SetDR_ZKR("BK");
    j.u.sm->ZAST = 60;
    bk->ZAST = 40;

    // No row of the table: "0" after the message.
    j.u.skup1a->TxtNepis = "abc";
    // The sign goes before the existing note text with a semicolon after it, and the missing table
    // row is reported.
    j.u.skup1a->ZapisZnakDleRSH();
    EXPECT_EQ(j.u.skup1a->TxtNepis, "ZnakPSKDleDubrin=0;abc");
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{"nenasel Radek RSH"});

    // The row's TVL and SLT_LT match the group's CIL_HS 5 and LT 3K1, and its main species is SM.
    auto* radek = new codelists::TDubrinRSH();
    radek->TVL = 5;
    radek->SLT_LT[0] = "3K";
    radek->HL_DR[0] = "SM";
    radek->ZAST_DR[0] = 70;
    c->DubrinRSHMN()->NextElement(radek);
    j.u.skup1a->ZapisZnakDleRSH();  // 60 of 70 reaches 75 % of the main share, but no allowed species
    EXPECT_EQ(j.u.skup1a->TxtNepis, "ZnakPSKDleDubrin=2;abc");
    // Listing BK as an allowed species turns sign 2 into sign 1.
    radek->V_DR[0] = "BK";
    j.u.skup1a->ZapisZnakDleRSH();
    EXPECT_EQ(j.u.skup1a->TxtNepis, "ZnakPSKDleDubrin=1;abc");
    // A main-species share of 130 changes the result to 3.
    radek->ZAST_DR[0] = 130;
    // When the key is already in the note, the new sign and semicolon go right after it and the
    // old text stays behind them, giving xZnakPSKDleDubrin=3;1.
    j.u.skup1a->TxtNepis = "xZnakPSKDleDubrin=1";
    j.u.skup1a->ZapisZnakDleRSH();
    EXPECT_EQ(j.u.skup1a->TxtNepis, "xZnakPSKDleDubrin=3;1");

    bk->SetGEN_KLAS("D");
    // ZnakDleRSH returns the sign without writing it; GEN_KLAS D on bk gives 4.
    EXPECT_EQ(j.u.skup1a->ZnakDleRSH(), "4");
    bk->SetGEN_KLAS("");
    // No share anywhere: the division has no divisor and nothing is written.
    j.u.sm->ZAST = 0;
    bk->ZAST = 0;
    j.u.skup1a->TxtNepis = "abc";
    // EZeroDivide is thrown before anything is written, so the note keeps abc.
    EXPECT_THROW(j.u.skup1a->ZapisZnakDleRSH(), EZeroDivide);
    EXPECT_EQ(j.u.skup1a->TxtNepis, "abc");
}

} // namespace
