/*
 * Checks storey and species-row values that are written as well as read. It covers afforestation
 * area and kind pushed down into the afforestation rows, spreading a storey stock over species
 * rows, merging harvest codes, descriptions and line counts, parts in words, thinning diameters,
 * stock marks, and the thinning percentage taken from the code-list routine. Two helpers append
 * afforestation or species rows, so several tests use bare storeys outside the fixture. Thinning
 * expectations come from the same ctipreh routine, called with the arguments the row should pass.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "codelists/ctipreh.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Appends an afforestation row with species dr and share podil to the storey's list and returns it
// for further edits.
TZalesneni* pridejZalesneni(TEtaz* etaz, const char* dr, int32_t podil)
{
    auto* r = new TZalesneni();
    etaz->ZalesneniMN()->NextElement(r);
    r->SetZAL_DR(dr);
    r->ZAL_DR_P = podil;
    return r;
}

// Appends a species row with code dr and share zast to the storey's species list and returns it.
TDrevina* pridejDrevinu(TEtaz* etaz, const char* dr, int32_t zast)
{
    auto* d = new TDrevina();
    etaz->DrevinaMN()->NextElement(d);
    d->SetDR_ZKR(dr);
    d->ZAST = zast;
    return d;
}

}  // namespace

TEST(StoreyAfforestation, OwnAreaIsSharedByTheRowsShares)
{
    const struct {
        int32_t a, b;
        double za, zb;
    } cases[] = {{60, 30, 0.9, 0.45}, {60, 40, 0.9, 0.6}, {70, 40, 0.0, 0.0}};
    for (const auto& c : cases) {
        TEtaz etaz;
        TZalesneni* a = pridejZalesneni(&etaz, "db", c.a);
        TZalesneni* b = pridejZalesneni(&etaz, "bk", c.b);
        // The comma is accepted as the decimal separator on writing.
        etaz.SetPropertyValue("ZAL_P_PIM", "1,5");
        EXPECT_DOUBLE_EQ(etaz.FZAL_P_PIM, 1.5);
        EXPECT_NEAR(a->ZAL_P, c.za, 1e-12) << c.a << "+" << c.b;
        EXPECT_NEAR(b->ZAL_P, c.zb, 1e-12) << c.a << "+" << c.b;
        // BylEditovan follows whether the row received an area.
        EXPECT_EQ(a->BylEditovan, c.za != 0.0);
        EXPECT_DOUBLE_EQ(etaz.GetZAL_P_PIM(), 1.5);
    }
    // Without an own area the storey reports the rows' sum.
    TEtaz etaz;
    // With no own area set, both getters fall back to the rows' area, here the single row's 0.7.
    pridejZalesneni(&etaz, "db", 100)->ZAL_P = 0.7;
    EXPECT_DOUBLE_EQ(etaz.GetZAL_P_PIM(), 0.7);
    EXPECT_DOUBLE_EQ(etaz.GetZAL_P_ETAZ(), 0.7);
    etaz.SetPropertyValue("ZAL_P", "0,4");
    EXPECT_DOUBLE_EQ(etaz.GetZAL_P(), 0.4);
    // No shares: only the own area changes.
    TEtaz prazdna;
    // A storey without afforestation rows just keeps the value it is given.
    prazdna.SetZAL_P_PIM(2.0);
    EXPECT_DOUBLE_EQ(prazdna.GetZAL_P_PIM(), 2.0);
}

TEST(StoreyAfforestation, KindOfTheStoreyOrOfItsRows)
{
    const struct {
        const char* own;
        bool rows;
        const char* read;
    } cases[] = {{"-", true, "2"}, {"1", true, "1"}, {"0", true, "2"}, {"-", false, "-"}};
    for (const auto& c : cases) {
        TEtaz etaz;
        etaz.FZAL_DRUH = c.own;
        if (c.rows) pridejZalesneni(&etaz, "db", 100)->ZAL_DRUH = "2";
        EXPECT_EQ(etaz.GetPropertyValue("ZAL_DRUH"), c.read) << c.own;
        EXPECT_EQ(etaz.GetPropertyValue("ZAL_DRUH_ETAZ"), c.read) << c.own;
    }
    TEtaz etaz;
    TZalesneni* stejny = pridejZalesneni(&etaz, "db", 50);
    TZalesneni* jiny = pridejZalesneni(&etaz, "sm", 50);
    stejny->ZAL_DRUH = "3";
    jiny->ZAL_DRUH = "2";
    // Writing kind "3" sets the storey and each row. Only the row that actually changed is marked
    // as edited.
    etaz.SetPropertyValue("ZAL_DRUH", "3");
    EXPECT_EQ(etaz.FZAL_DRUH, "3");
    EXPECT_EQ(jiny->ZAL_DRUH, "3");
    EXPECT_FALSE(stejny->BylEditovan);
    EXPECT_TRUE(jiny->BylEditovan);
}

TEST(StoreyStockSpread, TheLargestShareTakesTheRoundingRest)
{
    TEtaz etaz;
    // Area 2.0 with shares 33/33/34 splits a total of 10 as 3.3, 3.3 and 3.4. These round to 3, 3
    // and 3, and the leftover 1 goes to the largest share, giving 4. Per hectare, each total is
    // divided by 2.0: 4 gives 2.
    etaz.ETAZ_PS = 2.0;
    std::vector<TDrevina*> radky = {pridejDrevinu(&etaz, "sm", 33), pridejDrevinu(&etaz, "bk", 33),
                                    pridejDrevinu(&etaz, "jd", 34)};
    // Each row gets its property list before spreading, since the colour checks below read marks
    // from it.
    for (TDrevina* d : radky) d->ZajistiVlastnosti();
    etaz.SetPropertyInt("Etaz_ZAS_CELKRozpocit", 10);
    EXPECT_EQ(radky[0]->FDR_ZAS_CEL, 3);
    EXPECT_EQ(radky[1]->FDR_ZAS_CEL, 3);
    EXPECT_EQ(radky[2]->FDR_ZAS_CEL, 4);
    EXPECT_EQ(radky[0]->FDR_ZAS_HA, 2);  // 1.5, half to even
    EXPECT_EQ(radky[2]->FDR_ZAS_HA, 2);
    // Reading the property back gives the rows' sum, 10.
    EXPECT_EQ(etaz.GetPropertyInt("Etaz_ZAS_CELKRozpocit"), 10);
    // The written field is marked clAqua and the field derived from it clInfoBk; the per-hectare
    // case below swaps them.
    EXPECT_EQ(radky[1]->BarvaProperty("DR_ZAS_CEL"), clAqua);
    EXPECT_EQ(radky[1]->BarvaProperty("DR_ZAS_HA"), clInfoBk);

    // Area 0.5 with shares 60/40/0: the totals are the per-hectare values times 0.5, and 20.2
    // rounds to 20.
    etaz.ETAZ_PS = 0.5;
    radky[0]->ZAST = 60;
    radky[1]->ZAST = 40;
    radky[2]->ZAST = 0;
    etaz.SetPropertyInt("Etaz_ZAS_HARozpocit", 101);  // 60.6 and 40.4: 61 and 40, the spruce row gives back nothing
    EXPECT_EQ(radky[0]->FDR_ZAS_HA, 61);
    EXPECT_EQ(radky[1]->FDR_ZAS_HA, 40);
    EXPECT_EQ(radky[2]->FDR_ZAS_HA, 0);
    EXPECT_EQ(radky[0]->FDR_ZAS_CEL, 30);  // 30.5, half to even
    EXPECT_EQ(radky[1]->FDR_ZAS_CEL, 20);
    EXPECT_EQ(etaz.GetPropertyInt("Etaz_ZAS_HARozpocit"), 101);
    EXPECT_EQ(radky[1]->BarvaProperty("DR_ZAS_HA"), clAqua);
    EXPECT_EQ(radky[1]->BarvaProperty("DR_ZAS_CEL"), clInfoBk);

    // A storey without area has no per-hectare stock; one without rows ignores the value.
    etaz.ETAZ_PS = 0.0;
    // With area 0 the total is still spread (60 % of 100 = 60), but per hectare becomes 0.
    etaz.SetEtaz_ZAS_CELKRozpocit(100);
    EXPECT_EQ(radky[0]->FDR_ZAS_CEL, 60);
    EXPECT_EQ(radky[0]->FDR_ZAS_HA, 0);
    TEtaz prazdna;
    // A storey without rows has nowhere to store the value, so its sum stays 0.
    prazdna.SetEtaz_ZAS_CELKRozpocit(100);
    EXPECT_EQ(prazdna.GetEtaz_ZAS_CELK(), 0);
}

TEST(StoreyHarvestCodes, TheMostUrgentAndTheMostIntensiveWin)
{
    const struct {
        const char* setter;
        const char* current;
        const char* written;
        const char* stored;
    } cases[] = {
        {"TO_NAL_P0135", "3", "2", "2"},   {"TO_NAL_P0135", "2", "4", "2"},  {"TO_NAL_P0135", "", " 5 ", "5"},
        {"TO_NAL_P0135", "0", "1", "1"},   {"TO_NAL_P0135", "3", "x", "3"},  {"TO_ZPUSOB_P0135", "3", "2", "3"},
        {"TO_ZPUSOB_P0135", "3", "4", "4"}, {"TO_ZPUSOB_P0135", "", "0", ""},
    };
    for (const auto& c : cases) {
        TEtaz etaz;
        etaz.FTO_NAL = c.current;
        // Both fields start from the same value so one table serves both setters; the check below
        // picks the field of the setter used.
        etaz.FTO_ZPUSOB = c.current;
        etaz.SetPropertyValue(c.setter, c.written);
        const std::string& pole = std::string(c.setter) == "TO_NAL_P0135" ? etaz.FTO_NAL : etaz.FTO_ZPUSOB;
        EXPECT_EQ(pole, c.stored) << c.setter << " '" << c.current << "' <- '" << c.written << "'";
    }
}

TEST(StoreyDescriptions, SpeciesSharesCountsAndTargetSet)
{
    SmallUnit u = makeSmallUnit();  // storey "1": spruce (one damage row) and beech; afforestation row oak
    u.sm->ZAST = 60;
    u.sm->TLOUSTKA = 30;
    u.sm->VYSKA = 28;
    u.sm->BON_A = 30;
    u.bk->ZAST = 40;
    u.etaz1->VEK = 100;
    u.etaz1->ZAKM = 8;
    u.etaz1->HS = 1251;
    u.etaz1->DrevinaMN()->SetAktualniPrvek(u.sm);

    // PopisZast lists code and share per species. ETAZzkrPopis adds V for age, Z for ZAKM, and per
    // species the share, D for diameter and H for height; beech shows 0 for its unset values.
    EXPECT_EQ(u.etaz1->GetPropertyValue("PopisZast"), "SM60, BK40");
    EXPECT_EQ(u.etaz1->GetPropertyValue("PopisBonVekZakmZast"), "30 100 8 SM60, BK40");
    EXPECT_EQ(u.etaz1->GetPropertyValue("ETAZzkrPopis"), "V100Z8  SM 60%D30H28 BK 40%D0H0");
    EXPECT_EQ(u.etaz1->GetPropertyValue("DrevinaSMaxZast"), "SM");
    EXPECT_EQ(u.etaz1->GetPropertyInt("CIL_HSzHS"), 25);
    EXPECT_EQ(u.etaz1->GetPropertyInt("CIL_HSzHS_TVL"), 125);
    // IEtaze is the storey's position in its group: 0 and 1 in the fixture, and -1 for a storey
    // outside any group.
    EXPECT_EQ(u.etaz1->GetPropertyInt("IEtaze"), 0);
    EXPECT_EQ(u.etaz2->GetPropertyInt("IEtaze"), 1);
    TEtaz samotna;
    EXPECT_EQ(samotna.GetIEtaze(), -1);
    // Without species rows, the dominant species comes from the afforestation rows (BK at 70 beats
    // DB at 30). With neither, it reads "xxx".
    EXPECT_EQ(samotna.GetDrevinaSMaxZast(), "xxx");
    EXPECT_EQ(samotna.GetPopisZast(), "");
    pridejZalesneni(&samotna, "db", 30);
    pridejZalesneni(&samotna, "bk", 70);
    EXPECT_EQ(samotna.GetDrevinaSMaxZast(), "BK");

    EXPECT_EQ(u.etaz1->GetPropertyInt("PocetPoskozeniVEtazi"), 1);
    // Each species row takes as many lines as it has damage rows, and at least one: 1 + 1 = 2
    // here, then 3 + 1 = 4 after two more damages.
    EXPECT_EQ(u.etaz1->GetPropertyInt("PocetRadkuDrevVcetnePoskozeni"), 2);
    for (int32_t d : {4, 5}) {
        auto* p = new TPoskozeni();
        u.sm->PoskozeniMN()->NextElement(p);
        p->SetPOSKOZ_D(d);
    }
    EXPECT_EQ(u.etaz1->GetPropertyInt("PocetPoskozeniVEtazi"), 3);
    EXPECT_EQ(u.etaz1->GetPropertyInt("PocetRadkuDrevVcetnePoskozeni"), 4);
    // storey "1" takes 2 + 1 lines, storey "2" without species 2
    EXPECT_EQ(u.skup1a->GetPropertyInt("PocetRadkuProPlanPece"), 5);
    EXPECT_EQ(u.skup2->GetPropertyInt("PocetRadkuProPlanPece"), 0);
}

TEST(StoreyDescriptions, PartsInWordsAndThinningDiameter)
{
    const struct {
        int32_t casti;
        std::string_view text;
    } casti[] = {{0, ""}, {1, ""}, {2, "2 části."_cz}, {3, "3 části."_cz}, {4, "4 části."_cz}, {5, "5 částí."_cz}};
    for (const auto& c : casti) {
        TPorostniSkupina s;
        s.PocetCasti = c.casti;
        EXPECT_EQ(s.GetPropertyValue("PocetCastiSlovne"), c.text) << c.casti;
        s.SetPropertyValue("PocetCastiSlovne", "x");
        EXPECT_EQ(s.PocetCasti, c.casti);
    }

    const struct {
        int32_t tv, zasoba, tloustka, prumer;
    } prumery[] = {{50, 100, 30, 26}, {0, 100, 30, 0}, {50, 0, 30, 0}, {100, 100, 20, 20}};
    for (const auto& c : prumery) {
        TDrevina row;
        row.FDR_TV = c.tv;
        row.FDR_ZAS_CEL = c.zasoba;
        row.TLOUSTKA = c.tloustka;
        EXPECT_EQ(row.GetPropertyInt("PrumerTloustTV"), c.prumer) << c.tv << "/" << c.zasoba;
    }
}

TEST(SpeciesMarks, TypedStockOrThinningValues)
{
    TDrevina row;
    // A row with no marks at all reads false rather than failing.
    EXPECT_FALSE(row.GetPropertyBool("MamodrouBarvuVZasobach"));  // no marks at all
    row.ZajistiVlastnosti();
    EXPECT_FALSE(row.GetPropertyBool("MamodrouBarvuVZasobach"));
    EXPECT_FALSE(row.GetPropertyBool("MamodrouBarvuVProbirkach"));
    // A blue mark on VYCETNI_ZAKLADNA counts among the stock values only; a blue mark on
    // N_ProcentoTV sets the thinning flag.
    row.NastavBarvuProperty("VYCETNI_ZAKLADNA", clAqua);
    EXPECT_TRUE(row.GetPropertyBool("MamodrouBarvuVZasobach"));
    EXPECT_FALSE(row.GetPropertyBool("MamodrouBarvuVProbirkach"));
    row.NastavBarvuProperty("N_ProcentoTV", clAqua);
    EXPECT_TRUE(row.GetPropertyBool("MamodrouBarvuVProbirkach"));
}

TEST(SpeciesThinning, DecreePercentageAndTheVolumesFromIt)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->LT = "5B3";
    u.etaz1->ZAKM = 9;
    u.etaz1->VEK = 40;
    TDrevina* sm = u.sm;
    sm->ZAST = 70;
    sm->BON_A = 30;
    sm->TLOUSTKA = 20;
    // The expected percentage uses the arguments the row should pass: "SM", ZAKM 9, age 40,
    // sparing off, the second letter of LT ('B'), 30 for BON_A, then 100 − ZAST and ZAST.
    const int32_t p = ctipreh::ThinningPercent("SM", 9, 40, false, 'B', 30, 30, 70);
    // A zero percentage would make every volume check below pass trivially.
    ASSERT_GT(p, 0);
    EXPECT_EQ(sm->GetPropertyInt("SpocteneN_ProcentoTV"), p);
    EXPECT_EQ(sm->GetPropertyInt("PrumerTloustTVzeSpoctenehoProcentaTV"), 0);  // no stock
    sm->FDR_ZAS_HA = 250;
    sm->FDR_ZAS_CEL = 501;
    // Volumes are p percent of the stock, rounded half to even: per hectare from 250 and total
    // from 501.
    EXPECT_EQ(sm->GetPropertyInt("SpocteneN_ObjemHaTV"), num::roundHalfEven(p * 250 / 100.0));
    EXPECT_EQ(sm->GetPropertyInt("SpocteneDR_TV"), num::roundHalfEven(p * 501 / 100.0));
    EXPECT_EQ(sm->GetPropertyInt("PrumerTloustTVzeSpoctenehoProcentaTV"),
              num::roundHalfEven((p / 100.0 * 0.3 + 0.7) * 20));
    // The forest type's second letter and the sparing switch reach the routine.
    u.skup1a->LT = "5";
    // LT "5" has no second letter, so a blank is passed.
    EXPECT_EQ(sm->GetSpocteneN_ProcentoTV(), ctipreh::ThinningPercent("SM", 9, 40, false, ' ', 30, 30, 70));
    forest::ForestSwitches s;
    s.ZasetrovatHodnotnePrimesy = true;
    forest::ScopedForestSwitches scope(s);
    sm->ZAST = 10;
    // With the sparing switch on and ZAST 10, the routine gets true, 90 and 10.
    EXPECT_EQ(sm->GetSpocteneN_ProcentoTV(), ctipreh::ThinningPercent("SM", 9, 40, true, ' ', 30, 90, 10));
}

TEST(SpeciesThinning, AVolumeBeyondThe32BitProductRaisesOverflow)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->LT = "5B3";
    u.etaz1->ZAKM = 9;
    u.etaz1->VEK = 40;
    TDrevina* sm = u.sm;
    sm->ZAST = 70;
    sm->BON_A = 30;
    const int32_t p = sm->GetSpocteneN_ProcentoTV();
    ASSERT_GT(p, 1);
    // hranice × p is the largest multiple of p not above the int32 maximum, so it still fits, and
    // one step more overflows.
    const int32_t hranice = std::numeric_limits<int32_t>::max() / p;
    sm->FDR_ZAS_HA = hranice;  // the largest stock whose product still fits
    // On the negative side −(hranice + 1) × p could still equal the int32 minimum, so the
    // overflowing total uses −hranice − 2.
    sm->FDR_ZAS_CEL = -hranice;
    // The expected value is computed in double, so it is the exact product before rounding.
    EXPECT_EQ(sm->GetSpocteneN_ObjemHaTV(), num::roundHalfEven(static_cast<double>(p) * hranice / 100.0));
    EXPECT_EQ(sm->GetSpocteneDR_TV(), num::roundHalfEven(-static_cast<double>(p) * hranice / 100.0));
    sm->FDR_ZAS_HA = hranice + 1;
    sm->FDR_ZAS_CEL = -hranice - 2;
    EXPECT_THROW(sm->GetSpocteneN_ObjemHaTV(), EIntOverflow);
    EXPECT_THROW(sm->GetSpocteneDR_TV(), EIntOverflow);
}
