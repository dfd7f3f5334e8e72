/*
 * Checks storey values built from the rows below a storey, read by property name and through typed
 * getters. It covers sums of species-row fields, afforestation shares, age classes, conifer and
 * broadleaf splits, group areas, joined storey keys, the smallest table stock and the felling
 * kind. Each case builds a fresh small unit from the stand fixture and edits only the fields it
 * needs, so one case's values never reach another. Storey "1" holds the spruce and beech rows and
 * storey "2" has none, which makes storey "2" the empty case in several tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// One case of the sum table: the storey property to read, how to write a value into a species row,
// the spruce and beech inputs, and the sum the storey must report.
struct StoreySum {
    const char* storey;                          // the storey's published sum
    std::function<void(TDrevina&, double)> put;  // stores a value in the species row's own field
    double sm, bk;
    int32_t expected;
};

// Truncates v toward zero into the int32 field named by the member pointer, so every case can
// share one put signature that takes a double.
void zasad(TDrevina& r, int32_t TDrevina::*field, double v)
{
    r.*field = static_cast<int32_t>(v);
}

}  // namespace

TEST(StoreySums, EachSumAddsTheSpeciesRowsOfItsOwnStoreyOnly)
{
    // Wraps a member pointer as a put callback. The two VYCETNI_ZAKLADNA cases write the field
    // directly, so the fractions survive and the storey rounds the sum: 10.25 + 2.25 = 12.5 gives
    // 12, and 1.5 + 2.0 = 3.5 gives 4.
    auto pole = [](int32_t TDrevina::*f) { return [f](TDrevina& r, double v) { zasad(r, f, v); }; };
    const StoreySum cases[] = {
        {"Etaz_POCET_KMENU", pole(&TDrevina::POCET_KMENU), 120, 35, 155},
        // Halves go to the even neighbour.
        {"Etaz_VYCETNI_ZAKLADNA", [](TDrevina& r, double v) { r.VYCETNI_ZAKLADNA = v; }, 10.25, 2.25, 12},
        {"Etaz_VYCETNI_ZAKLADNA", [](TDrevina& r, double v) { r.VYCETNI_ZAKLADNA = v; }, 1.5, 2.0, 4},
        {"Etaz_TVyb", pole(&TDrevina::FTVyb), 7, 3, 10},
        {"Etaz_TL8_16", pole(&TDrevina::FTL8_16), 1, 2, 3},
        {"Etaz_TL16_24", pole(&TDrevina::FTL16_24), 4, 5, 9},
        {"Etaz_TL24_36", pole(&TDrevina::FTL24_36), 6, 7, 13},
        {"Etaz_TL36_52", pole(&TDrevina::FTL36_52), 8, 9, 17},
        {"Etaz_TL52_72", pole(&TDrevina::FTL52_72), 10, 11, 21},
        {"Etaz_TL72_plus", pole(&TDrevina::FTL72_plus), 12, 13, 25},
        {"Etaz_ZAS_CELK", pole(&TDrevina::FDR_ZAS_CEL), 400, 250, 650},
        {"Etaz_ZAS_HA", pole(&TDrevina::FDR_ZAS_HA), 300, 180, 480},
        {"EtazN_ObjemHaTV", pole(&TDrevina::FN_ObjemHaTV), 20, 15, 35},
        {"Etaz_TV", pole(&TDrevina::FDR_TV), 40, 0, 40},
        {"Etaz_TO", pole(&TDrevina::FDR_TO), 90, 60, 150},
    };
    for (const auto& c : cases) {
        // All cases run in one test body, so the trace names the property and both inputs in any
        // failure.
        SCOPED_TRACE(std::string(c.storey) + " " + std::to_string(c.sm) + " + " + std::to_string(c.bk));
        // A fresh unit per case, so values stored by an earlier case cannot add into this sum.
        SmallUnit u = makeSmallUnit();
        c.put(*u.sm, c.sm);
        c.put(*u.bk, c.bk);
        // A row of the other storey must not leak into the sum.
        auto* cizi = new TDrevina();
        // The foreign row goes into storey "2" with 1000, so any leak would be far off the
        // expected totals of storey "1".
        u.etaz2->DrevinaMN()->NextElement(cizi);
        c.put(*cizi, 1000);
        EXPECT_EQ(u.etaz1->GetPropertyInt(c.storey), c.expected);
    }
}

TEST(StoreySums, StockSumsReadTheRowsAsShownAndAStoreyWithoutRowsSumsToZero)
{
    // Turns on ObjemyBezKury for this test only; the scope object holds the setting while the test
    // runs.
    forest::ForestSwitches s;
    s.ObjemyBezKury = true;
    forest::ScopedForestSwitches scope(s);
    SmallUnit u = makeSmallUnit();
    u.sm->FDR_ZAS_CEL = 1000;  // spruce: shown as 909
    u.bk->FDR_ZAS_CEL = 1000;  // beech: shown as 870
    // The storey sum must equal the rows' shown stocks, 909 + 870 = 1779, not the stored 2000.
    EXPECT_EQ(u.sm->GetDR_ZAS_CEL() + u.bk->GetDR_ZAS_CEL(), u.etaz1->GetEtaz_ZAS_CELK());
    EXPECT_EQ(u.etaz1->GetEtaz_ZAS_CELK(), 1779);
    // Storey "2" has no species rows, so both its stock and its other-felling sum read 0.
    EXPECT_EQ(u.etaz2->GetEtaz_ZAS_CELK(), 0);
    EXPECT_EQ(u.etaz2->GetEtaz_TO(), 0);
}

TEST(StoreySums, AfforestationShareAddsTheRowsShares)
{
    SmallUnit u = makeSmallUnit();
    // The fixture's afforestation row gets share 60 and a second row 40, so storey "1" reads 100,
    // while storey "2" has no afforestation rows and reads 0.
    u.zal->ZAL_DR_P = 60;
    auto* druhy = new TZalesneni();
    u.etaz1->ZalesneniMN()->NextElement(druhy);
    druhy->SetZAL_DR("sm");
    druhy->ZAL_DR_P = 40;
    EXPECT_EQ(u.etaz1->GetPropertyInt("ZastoupeniDrevinZal"), 100);
    EXPECT_EQ(u.etaz2->GetPropertyInt("ZastoupeniDrevinZal"), 0);
}

TEST(StoreyAgeClass, AgeClassesRunFromOneToTenAndSoOn)
{
    const struct {
        int32_t vek, stupen;
    } cases[] = {{0, 0}, {1, 1}, {10, 1}, {11, 2}, {120, 12}, {121, 13}};
    for (const auto& c : cases) {
        // A bare storey with only VEK set is enough for these cases.
        TEtaz etaz;
        etaz.VEK = c.vek;
        EXPECT_EQ(etaz.GetPropertyInt("VekovyStupen"), c.stupen) << "VEK " << c.vek;
    }
}

TEST(ConiferSplits, RowsSplitByTheirSpeciesBeingAConifer)
{
    SmallUnit u = makeSmallUnit();  // storey "1": spruce "sm" and beech "bk"; afforestation row oak "db"
    u.sm->FDR_TV = 40;
    u.sm->FDR_TO = 90;
    u.bk->FDR_TV = 15;
    u.bk->FDR_TO = 60;
    // A third row with code "md" counts as a conifer. Conifer thinning is therefore 40 + 5 = 45,
    // while conifer other felling stays at spruce's 90; beech alone fills the broadleaf sums.
    auto* modrin = new TDrevina();
    u.etaz1->DrevinaMN()->NextElement(modrin);
    modrin->SetDR_ZKR("md");
    modrin->FDR_TV = 5;
    TDrevinaMN* drev = u.etaz1->DrevinaMN();
    EXPECT_EQ(drev->GetPropertyInt("TV_jehlicnata"), 45);
    EXPECT_EQ(drev->GetPropertyInt("TO_jehlicnata"), 90);
    EXPECT_EQ(drev->GetPropertyInt("TV_listnata"), 15);
    EXPECT_EQ(drev->GetPropertyInt("TO_listnata"), 60);

    // Afforestation areas split the same way. The fixture's oak row (0.75) is broadleaf, the added
    // spruce row (1.25) is a conifer, and the shares 30 + 70 give ProcentoZalesneni 100.
    u.zal->ZAL_P = 0.75;
    u.zal->ZAL_DR_P = 30;
    auto* smrk = new TZalesneni();
    u.etaz1->ZalesneniMN()->NextElement(smrk);
    smrk->SetZAL_DR("sm");
    smrk->ZAL_P = 1.25;
    smrk->ZAL_DR_P = 70;
    TZalesneniMN* zal = u.etaz1->ZalesneniMN();
    EXPECT_DOUBLE_EQ(zal->GetPl_Jehlicnata(), 1.25);
    EXPECT_DOUBLE_EQ(zal->GetPl_Listnata(), 0.75);
    EXPECT_EQ(zal->GetPropertyInt("ProcentoZalesneni"), 100);
}

TEST(StandGroupStoreys, StoreyAreasAddUnrounded)
{
    SmallUnit u = makeSmallUnit();  // group "1a" holds storeys "1" and "2", group "2" none
    // 0.333 + 1.005 must equal 1.338 under double comparison, so the group adds the raw storey
    // areas without rounding each one. Group "2" has no storeys and reads 0.
    u.etaz1->ETAZ_PP = 0.333;
    u.etaz2->ETAZ_PP = 1.005;
    EXPECT_DOUBLE_EQ(u.skup1a->GetPSK_PzEtaz_PP(), 1.338);
    EXPECT_DOUBLE_EQ(u.skup2->GetPSK_PzEtaz_PP(), 0.0);
}

TEST(SpeciesSlenderness, HeightOverDiameterOrOneWithoutADiameter)
{
    const struct {
        int32_t vyska, tloustka;
        double koef;
    } cases[] = {{30, 40, 0.75}, {25, 0, 1.0}, {0, 20, 0.0}};
    for (const auto& c : cases) {
        TDrevina row;
        row.VYSKA = c.vyska;
        row.TLOUSTKA = c.tloustka;
        EXPECT_DOUBLE_EQ(row.GetStihlKoef(), c.koef) << c.vyska << "/" << c.tloustka;
    }
}

TEST(StandGroupStoreys, StoreyKeysJoinedInReverseOrderAndDistinctDescending)
{
    SmallUnit u = makeSmallUnit();  // group "1a" holds storeys " 1 " and " 2 "
    // Appends a storey with the given key to group "1a", after the fixture's two storeys.
    auto pridej = [&](const std::string& klic) {
        auto* e = new TEtaz();
        u.skup1a->EtazMN()->NextElement(e);
        e->ETAZ = klic;
    };
    pridej("12 ");
    pridej(" 1 ");  // a duplicate key
    pridej("   ");
    // PskzEtaziProKont1 joins the first two characters of every key with "/", the duplicate and
    // blank keys included, last added first. PSKzEtazi3 keeps each distinct non-blank key once,
    // sorted descending: "12 ", " 2 ", " 1 ".
    EXPECT_EQ(u.skup1a->GetPropertyValue("PSKzEtaziProKont1"), "  / 1/12/ 2/ 1");
    EXPECT_EQ(u.skup1a->GetPropertyValue("PSKzEtazi3"), "12 / 2 / 1 ");
    // A group without storeys gives empty strings from both.
    EXPECT_EQ(u.skup2->GetPSKzEtazi3(), "");
    EXPECT_EQ(u.skup2->GetPSKzEtaziProKont1(), "");
}

TEST(StoreySums, SmallestTableStockOrZeroWithoutRows)
{
    SmallUnit u = makeSmallUnit();
    u.sm->FZAS_TAB_HA = 350;
    u.bk->FZAS_TAB_HA = 280;
    // The smaller table stock, 280 from beech; storey "2" without rows reads 0.
    EXPECT_EQ(u.etaz1->GetPropertyInt("NejmensiTabulkovaZasoba"), 280);
    EXPECT_EQ(u.etaz2->GetPropertyInt("NejmensiTabulkovaZasoba"), 0);
}

TEST(StoreyFellingKind, RegenerationThenThinningThenCleaning)
{
    const struct {
        int32_t to, tv;
        double tvP, proP;
        int32_t druh;
    } cases[] = {
        {100, 50, 0.0, 0.0, 10}, {0, 0, 2.0, 0.5, 11}, {0, 0, 0.5, 0.5, 12},
        {50, 50, 0.0, 0.0, 0},   {0, 0, 0.0, 0.0, 0},  {40, 60, 0.5, 0.5, 12},
    };
    for (const auto& c : cases) {
        SmallUnit u = makeSmallUnit();
        u.sm->FDR_TO = c.to;
        u.sm->FDR_TV = c.tv;
        u.etaz1->TV_P = c.tvP;
        u.etaz1->PRO_P = c.proP;
        EXPECT_EQ(u.etaz1->GetPropertyInt("DruhVykonu"), c.druh) << c.to << " " << c.tv << " " << c.tvP << " " << c.proP;
    }
}
