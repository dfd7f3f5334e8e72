/*
 * Tests the forest model's computed properties: subtree totals, stand and forest-land areas, area
 * texts for the exchange form, reduced areas and stocking, felling and salvage shares, small coded
 * fields, site classes, afforestation sharing, stem volume, area quality and the stock checks
 * chosen by entry method. Most tests build a fresh unit with makeSmallUnit, set raw fields
 * directly and read results by name through GetPropertyInt or GetPropertyValue, the same
 * named-property path the rest of the program uses. A few tests install shared state for their own
 * scope: forest switches for volumes without bark, a code-list context loaded from a temporary
 * directory, and a notifier that records messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "codelists/vrattab.h"
#include "codelists_model/Context.h"
#include "platform/cz.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Appends an owner row with the given number to a plot's owner list. The row is attached with
// NextElement before its number is set.
void pridejVlastnika(TLesniPlosnyPrvek* plot, int32_t cislo)
{
    auto* v = new TNasobny_Vlastnik();
    plot->CISLO_TELmn()->NextElement(v);
    v->SetCISLO_TEL(cislo);
}

// A published number as a double whatever the system's decimal separator.
double cisloZTextu(std::string text)
{
    // std::stod stops at a comma, so "0,495" would read as 0. After the swap it reads 0.495. Text
    // with no digits at all makes std::stod throw.
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return std::stod(text);
}

}  // namespace

TEST(SubtreeTotals, EachLevelAddsTheStoreysBelowIt)
{
    SmallUnit u = makeSmallUnit();  // storeys "1" (spruce, beech) and "2" under group "1a"
    u.sm->FDR_ZAS_CEL = 400;
    u.sm->FDR_ZAS_HA = 200;
    u.sm->FDR_TO = 90;
    u.sm->FDR_TV = 40;
    u.sm->POCET_KMENU = 120;
    u.sm->FTL24_36 = 7;
    u.sm->PROC_SOUS = 25;  // salvage 100
    u.bk->FDR_ZAS_CEL = 250;
    u.bk->FDR_TO = 60;
    u.bk->POCET_KMENU = 35;
    // A fir row in storey "2". It shows that the totals of group "1a" reach past storey "1".
    auto* jd = new TDrevina();
    u.etaz2->DrevinaMN()->NextElement(jd);
    jd->SetDR_ZKR("jd");
    jd->FDR_ZAS_CEL = 100;
    jd->FDR_ZAS_HA = 50;
    jd->FDR_TV = 5;
    jd->FTL24_36 = 3;

    // Worked sums for these cases. Group "1a" holds 400 + 250 + 100 = 750, while storey "1" holds
    // only 400 + 250 = 650. The stand's per-hectare stock is 200 + 50. Its fellings are 90 + 60 =
    // 150 plus thinnings 40 + 5 = 45. Stems are 120 + 35 = 155, and the 24-36 class is 7 + 3 = 10.
    const struct {
        TLesniPrvek* prvek;
        const char* name;
        int32_t expected;
    } cases[] = {
        {u.unit.get(), "ZasobaCelkem", 750},
        {u.odd, "ZasobaCelkem", 750},
        {u.skup1a, "ZasobaCelkem", 750},
        {u.etaz1, "ZasobaCelkem", 650},
        {u.skup2, "ZasobaCelkem", 0},
        {u.por, "HektarovaZasobaCelkem", 250},
        {u.por, "TezbyCelkem", 195},  // felling 150 and thinning 45
        {u.por, "TezbyVychovne", 45},
        {u.dil, "POCET_KMENUCelkem", 155},
        {u.dil, "TL24_36Celkem", 10},
        {u.dil, "SouseCelkem", 100},
        {u.sm, "ZasobaCelkem", 0},  // below the storey there is nothing to add
    };
    // Each failure names the element and the property, so one bad case can be told apart from the
    // others.
    for (const auto& c : cases) {
        EXPECT_EQ(c.prvek->GetPropertyInt(c.name), c.expected) << c.prvek->GetName() << " " << c.name;
    }
}

TEST(SubtreeTotals, OwnerNumbersAreJoinedOnceInTheOrderMet)
{
    SmallUnit u = makeSmallUnit();
    pridejVlastnika(u.skup1a, 12);
    pridejVlastnika(u.skup1a, 7);
    pridejVlastnika(u.skup2, 12);
    pridejVlastnika(u.bzl, 30);
    // The duplicate 12 from group "2" is dropped. The numbers keep the order in which they were
    // met: group "1a" first, then the non-stand plot. A storey with no owners gives an empty text,
    // not a placeholder.
    EXPECT_EQ(u.por->GetPropertyValue("Cisla_Tel"), "12, 7, 30");
    EXPECT_EQ(u.skup2->GetPropertyValue("Cisla_Tel"), "12");
    EXPECT_EQ(u.etaz1->GetPropertyValue("Cisla_Tel"), "");
}

TEST(StandAreas, StandAreaAddsItsGroupsButNotTheDeletedOnes)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->FPlocha = 1.25;
    u.skup2->FPlocha = 0.5;
    u.skup1a->Vymera = 0.125;
    u.skup2->Vymera = 0.375;
    u.bzl->FPlocha = 9.0;  // not a stand group
    // Only stand groups count, 1.25 + 0.5. The 9.0 of the non-forest plot is left out.
    EXPECT_DOUBLE_EQ(u.por->GetPOR_P(), 1.75);
    // The running total is cut to hundredths before each addition: 0.12 + 0.375.
    EXPECT_NEAR(u.por->GetPOR_V(), 0.495, 1e-9);

    // A loaded stand parks a deleted group until the save deletes its row; the stand's area no longer holds it.
    u.por->SmazPorostniSkupinu(u.skup2);
    // The deleted group is still held by the stand, so MaSmazany answers true, yet both area sums
    // below skip it.
    EXPECT_TRUE(u.por->MaSmazany());
    EXPECT_DOUBLE_EQ(u.por->GetPOR_P(), 1.25);
    EXPECT_NEAR(u.por->GetPOR_V(), 0.125, 1e-9);
}

TEST(StandAreas, ForestLandCountsGroupsNonForestAndOtherLandButNotOtherAreas)
{
    SmallUnit u = makeSmallUnit();
    // Expected sums: areas 1.0 + 2.0 + 0.5 + 0.25 = 3.75, with the other area's 4.0 left out.
    // Vymera gives 1.1 + 0.3 = 1.4, since the non-forest plot's Vymera is never set here.
    u.skup1a->FPlocha = 1.0;
    u.skup2->FPlocha = 2.0;
    u.bzl->FPlocha = 0.5;
    u.jp->FPlocha = 0.25;
    u.ost->FPlocha = 4.0;
    u.skup1a->Vymera = 1.1;
    u.jp->Vymera = 0.3;
    u.ost->Vymera = 5.0;
    // The unit, division, dil and stand all hold the same plots, so each level must give the same
    // sums. This checks that the totals pass up the tree unchanged.
    for (TLesniSlozenyPrvek* e : {static_cast<TLesniSlozenyPrvek*>(u.unit.get()),
                                  static_cast<TLesniSlozenyPrvek*>(u.odd), static_cast<TLesniSlozenyPrvek*>(u.dil),
                                  static_cast<TLesniSlozenyPrvek*>(u.por)}) {
        EXPECT_DOUBLE_EQ(e->GetPlochaPUPFL(), 3.75) << e->GetName();
        EXPECT_DOUBLE_EQ(e->GetVymeraPUPFL(), 1.4) << e->GetName();
    }
    // An area used as the plot's area counts as the area.
    u.bzl->PouzivatPlochuJakoVymeru = true;
    u.bzl->Vymera = 0.75;
    // With the flag set, the non-forest plot adds its Vymera 0.75 instead of its area 0.5: 3.25 +
    // 0.75 = 4.0.
    EXPECT_DOUBLE_EQ(u.por->GetPlochaPUPFL(), 4.0);
}

TEST(StandAreas, CadastreRowsCollectTheGroupsAreasPerCadastre)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->SetKU_KOD(600001);
    u.skup1a->FPlocha = 1.0;
    u.skup2->SetKU_KOD(600002);
    u.skup2->FPlocha = 2.0;
    // A third group in the first cadastre. Its area should be added to the first row, not given a
    // row of its own.
    auto* treti = new TPorostniSkupina();
    u.por->PorostniSkupinaMN()->NextElement(treti);
    treti->SetPSK("3");
    treti->SetKU_KOD(600001);
    treti->FPlocha = 0.5;

    TFPole* pole = u.por->FPole();
    pole->Radek(3)->SetKlasifikator("stary");  // rows beyond the ones used keep their values
    // Reading the count also fills the stand's rows as a side effect. Rows follow the order in
    // which the cadastres are first met: 600001 gets 1.0 + 0.5 and 600002 gets 2.0.
    EXPECT_EQ(u.por->GetPropertyInt("PocetKatastruZeSkupin"), 2);
    EXPECT_EQ(pole->Radek(1)->Klasifikator(), "600001");
    EXPECT_DOUBLE_EQ(pole->Radek(1)->ProPlocha, 1.5);
    EXPECT_EQ(pole->Radek(2)->Klasifikator(), "600002");
    EXPECT_DOUBLE_EQ(pole->Radek(2)->ProPlocha, 2.0);
    EXPECT_EQ(pole->Radek(3)->Klasifikator(), "stary");
    // A second count starts afresh instead of adding to the previous one.
    EXPECT_EQ(u.por->GetPocetKatastruZeSkupin(), 2);
    EXPECT_DOUBLE_EQ(pole->Radek(1)->ProPlocha, 1.5);
}

TEST(PlotAreaTexts, ExchangeFormsUseAPointAndRoundToHundredths)
{
    SmallUnit u = makeSmallUnit();
    // The OST and OP names both go to the same plot, so each pair must reach the same fields.
    const struct {
        TLesniPlosnyPrvek* plot;
        const char *plocha, *plocha0, *vymera;
    } plots[] = {
        {u.skup1a, "PSK_P_XML", "PSK_P0_XML", "PSK_V_XML"},
        {u.bzl, "BZL_P_XML", "BZL_P0_XML", "BZL_V_XML"},
        {u.jp, "JP_P_XML", "JP_P0_XML", "JP_V_XML"},
        {u.ost, "OST_P_XML", "OST_P0_XML", "OST_V_XML"},
        {u.ost, "OP_P_XML", "OP_P0_XML", "OP_V_XML"},
    };
    for (const auto& p : plots) {
        SCOPED_TRACE(p.plocha);
        p.plot->PouzivatPlochuJakoVymeru = false;
        p.plot->FPlocha = 0.375;  // half to even: 0.38
        p.plot->Plocha0 = 3.5;
        p.plot->Vymera = 2.125;   // 2.12
        EXPECT_EQ(p.plot->GetPropertyValue(p.plocha), "0.38");
        // The area in the exchange form has two decimals, while the other two texts have four.
        // Vymera is rounded to hundredths before it is shown, so 2.125 becomes "2.1200".
        EXPECT_EQ(p.plot->GetPropertyValue(p.plocha0), "3.5000");
        EXPECT_EQ(p.plot->GetPropertyValue(p.vymera), "2.1200");
        p.plot->PouzivatPlochuJakoVymeru = true;
        // With the flag, the area text shows the rounded Vymera 2.125 instead of the area.
        EXPECT_EQ(p.plot->GetPropertyValue(p.plocha), "2.12");

        // Writes accept a comma and surrounding spaces. Text that cannot be read stores 0, as the
        // "x" case shows.
        p.plot->SetPropertyValue(p.plocha, " 1,5 ");
        p.plot->SetPropertyValue(p.plocha0, "0.75");
        p.plot->SetPropertyValue(p.vymera, "x");
        EXPECT_DOUBLE_EQ(p.plot->FPlocha, 1.5);
        EXPECT_DOUBLE_EQ(p.plot->Plocha0, 0.75);
        EXPECT_DOUBLE_EQ(p.plot->Vymera, 0.0);
    }
    // The exchange form bypasses the tiny-area guard of PSK_P.
    u.skup2->SetPropertyValue("PSK_P_XML", "0.0005");
    EXPECT_DOUBLE_EQ(u.skup2->FPlocha, 0.0005);
}

TEST(StoreyReducedAreas, StockAndStockingComeFromTheRowsReducedAreas)
{
    SmallUnit u = makeSmallUnit();
    u.etaz1->ETAZ_PS = 2.0;
    u.etaz1->ETAZ_PP = 1.5;
    u.etaz1->ZAKM = 8;
    u.sm->ZAST = 60;
    u.sm->FZAS_TAB_HA = 400;
    u.sm->FDR_ZAS_CEL = 600;
    u.sm->FDR_TO = 100;
    // Reduced areas, traced: spruce gives stock / table stock, 600 / 400 = 1.5. Beech gives its
    // share of the storey's reduced area, 40% of 1.5 = 0.6. Spruce's felling area is 100 / 400 =
    // 0.25.
    u.bk->ZAST = 40;  // no table stock: the share of the storey's reduced area
    u.bk->FDR_ZAS_CEL = 250;

    const struct {
        TElement* e;
        const char* name;
        double expected;
    } cases[] = {
        {u.sm, "RedukovanaPlochaDrDleZasoby", 1.5},
        {u.bk, "RedukovanaPlochaDrDleZasoby", 0.6},
        {u.sm, "RedukovanaPlochaDrevT0", 0.25},
        {u.bk, "RedukovanaPlochaDrevT0", 0.0},
        {u.etaz1, "RedukovanaPlochaEtDleZasoby", 2.1},
        {u.etaz1, "RedukovanaPlochaT0", 0.25},
        {u.etaz1, "PocitaneZakmeneniFlo", 10.5},
        {u.etaz1, "PocitaneZakmeneniInt", 10},  // half to even
        {u.sm, "ZastoupenizRedukPl", 94},       // 1.5 * 100 / 1.6
        {u.bk, "ZastoupenizRedukPl", 38},       // 37.5
        {u.sm, "DR_ZAS_CELzeZASTaZAKM", 384},   // 400 * 0.6 * 0.8 * 2
        {u.bk, "DR_ZAS_CELzeZASTaZAKM", 0},
        {u.etaz1, "EtazZAS_CELzeZASTaZAKM", 384},
        {u.etaz2, "PocitaneZakmeneniFlo", 0.0},  // no area
        {u.etaz2, "RedukovanaPlochaEtDleZasoby", 0.0},
    };
    // Values are read as text and parsed, so the check covers the formatted property path, not
    // only the numeric getters.
    auto check = [&](const char* when) {
        for (const auto& c : cases) {
            EXPECT_NEAR(cisloZTextu(c.e->GetPropertyValue(c.name)), c.expected, 1e-9)
                << when << " " << c.e->GetName() << " " << c.name;
        }
    };
    check("with bark");
    // The reduced areas compare stored volumes: showing them without bark changes nothing.
    forest::ForestSwitches s;
    s.ObjemyBezKury = true;
    forest::ScopedForestSwitches scope(s);
    // Under the switch, only the reduced-area and stocking properties are checked again. The other
    // cases are skipped by name.
    for (const auto& c : cases) {
        if (std::string(c.name).find("Redukovana") == std::string::npos &&
            std::string(c.name).find("Zakmeneni") == std::string::npos)
            continue;
        EXPECT_NEAR(cisloZTextu(c.e->GetPropertyValue(c.name)), c.expected, 1e-9) << "without bark " << c.name;
    }
    // Shows the switch is still on at this point, so the loop above really ran without bark.
    EXPECT_TRUE(forest::switches().ObjemyBezKury);
}

TEST(StoreyReducedAreas, StockingOfAStoreyBelowTheAreaGuardIsZero)
{
    SmallUnit u = makeSmallUnit();
    u.sm->FZAS_TAB_HA = 400;
    u.sm->FDR_ZAS_CEL = 600;
    u.etaz1->ZAKM = 10;
    u.etaz1->ETAZ_PS = 0.0049;
    // An ETAZ_PS below 0.005 gives zero stocking instead of a huge quotient. At 0.005 the formula
    // applies: 1.5 / 0.005 × 10 = 3000.
    EXPECT_DOUBLE_EQ(u.etaz1->GetPocitaneZakmeneniFlo(), 0.0);
    u.etaz1->ETAZ_PS = 0.005;
    EXPECT_DOUBLE_EQ(u.etaz1->GetPocitaneZakmeneniFlo(), 1.5 / 0.005 * 10);
    // d = ZAKM * ETAZ_PS / 10 at most 0.0001: no share
    u.etaz1->ETAZ_PS = 0.0001;
    // Here d = 10 × 0.0001 / 10 = 0.0001, which is at the limit, so the share is 0 rather than a
    // division by almost nothing.
    EXPECT_EQ(u.sm->GetZastoupenizRedukPl(), 0);
}

TEST(StoreyFelling, RegenerationPercentAndTheRowsComputedFelling)
{
    SmallUnit u = makeSmallUnit();
    u.etaz1->VEK = 100;
    u.etaz1->OBMYTI = 110;
    u.sm->FDR_ZAS_CEL = 600;
    const struct {
        int32_t obnDoba, proc, spocteneTO;
    } cases[] = {{30, 30, 180}, {70, 0, 0}};
    for (const auto& c : cases) {
        u.etaz1->OBN_DOBA = c.obnDoba;
        // Both percent properties give the same value in each case. The computed felling is that
        // percent of the species' stock: 600 × 30% = 180, and 0 when the percent is 0.
        EXPECT_EQ(u.etaz1->GetPropertyInt("PROC_HS"), c.proc) << c.obnDoba;
        EXPECT_EQ(u.etaz1->GetPropertyInt("ProcentoTODleObmObn"), c.proc) << c.obnDoba;
        EXPECT_EQ(u.sm->GetPropertyInt("SpocteneDR_TO"), c.spocteneTO) << c.obnDoba;
    }
}

TEST(SpeciesSalvage, SalvageVolumeIsAShareOfTheStockAndWritesTheShare)
{
    SmallUnit u = makeSmallUnit();
    u.sm->FDR_ZAS_CEL = 600;
    u.sm->PROC_SOUS = 25;
    u.bk->FDR_ZAS_CEL = 250;
    u.bk->PROC_SOUS = 10;
    // Salvage volume is stock × percent: 600 × 25% = 150. The storey adds beech's 250 × 10% = 25,
    // giving 175.
    EXPECT_EQ(u.sm->GetPropertyInt("OBJ_SOUS"), 150);
    EXPECT_EQ(u.etaz1->GetPropertyInt("Etaz_OBJ_SOUS"), 175);
    // Writing the volume stores the percent back: 90 / 600 = 15%. With zero stock the percent
    // becomes 0 instead of dividing by zero.
    u.sm->SetPropertyInt("OBJ_SOUS", 90);
    EXPECT_EQ(u.sm->PROC_SOUS, 15);
    u.sm->FDR_ZAS_CEL = 0;
    u.sm->SetPropertyInt("OBJ_SOUS", 90);
    EXPECT_EQ(u.sm->PROC_SOUS, 0);
}

TEST(SpeciesSmallForms, AirPollutionClassAndDamageDegree)
{
    const struct {
        const char* stored;
        const char* read;
        const char* storedAfter;
    } imise[] = {{" 0 1", "0/1", "01"}, {"", "0", ""}, {" 2 ", "2", "2"}, {"0/1", "0/1", "0/1"}};
    for (const auto& c : imise) {
        TDrevina row;
        row.FIMISE = c.stored;
        // Reading IMISE also rewrites the stored field, for example " 0 1" is read as "0/1" and
        // stored as "01". An empty field reads as "0" but stays empty.
        EXPECT_EQ(row.GetPropertyValue("IMISE"), c.read) << "'" << c.stored << "'";
        EXPECT_EQ(row.FIMISE, c.storedAfter) << "'" << c.stored << "'";
    }
    const struct {
        const char* written;
        const char* stored;
    } imiseZapis[] = {{"0 / 1", "01"}, {"3 ", "3 "}, {"0/2", "0/2"}};
    for (const auto& c : imiseZapis) {
        TDrevina row;
        // Writing drops the slash and spaces only for the "0 / 1" form. "3 " and "0/2" are stored
        // unchanged.
        row.SetPropertyValue("IMISE", c.written);
        EXPECT_EQ(row.FIMISE, c.stored) << "'" << c.written << "'";
    }

    const struct {
        int32_t r, r10;
    } poskoz[] = {{4, 1}, {0, 1}, {25, 2}, {35, 4}, {30, 3}};
    for (const auto& c : poskoz) {
        TPoskozeni row;
        row.POSKOZ_R = c.r;
        // The degree appears as tenths rounded half to even, with 1 as the least value: 25 gives
        // 2, 35 gives 4, 0 gives 1. Writing 3 stores 30.
        EXPECT_EQ(row.GetPropertyInt("POSKOZ_R10"), c.r10) << c.r;
    }
    TPoskozeni row;
    row.SetPropertyInt("POSKOZ_R10", 3);
    EXPECT_EQ(row.POSKOZ_R, 30);
}

TEST(SpeciesSiteClass, RelativeAndAbsoluteSiteClassesConvertByTheSpeciesGroup)
{
    // Spruce's site-class base is 36, beech's 36, larch's 34; shrubs have none.
    const struct {
        const char* dr;
        int32_t written;  // through BON_A
        int32_t bonA;     // stored afterwards
        int32_t relative; // BON_RVyhl as read
    } cases[] = {
        {"sm", 3, 30, 3},  // 1..9 is a relative class
        {"sm", 31, 31, 2}, // 2.5, half to even
        {"sm", 12, 12, 9}, // clamped
        {"md", 9, 16, 9},
        {"bk", 0, 0, 0},   // absolute 0: outside 10..50
        {"kr", 4, 0, 0},   // no base for shrubs
        {"kr", 20, 20, 0},
        {"smxxx", 3, 0, 0}, // a code of five characters has no site classes
    };
    // The cases fit absolute = base − 2 × relative. Spruce's relative 3 gives 36 − 6 = 30.
    // Absolute 31 gives (36 − 31) / 2 = 2.5, which rounds to 2. Absolute 12 gives 12, clamped to
    // 9. Larch's 9 gives 34 − 18 = 16.
    for (const auto& c : cases) {
        TDrevina row;
        row.SetDR_ZKR(c.dr);
        row.SetPropertyInt("BON_A", c.written);
        EXPECT_EQ(row.BON_A, c.bonA) << c.dr << " " << c.written;
        EXPECT_EQ(row.GetPropertyInt("BON_RVyhl"), c.relative) << c.dr << " " << c.written;
    }
    TDrevina row;
    row.SetDR_ZKR("sm");
    row.BON_A = 30;
    row.SetPropertyInt("BON_RVyhl", 10);  // outside 0..9
    // A relative class outside 0..9 clears the absolute class instead of keeping the old 30.
    EXPECT_EQ(row.BON_A, 0);
    // A reader's BON_R is kept apart; the getter answers the table's class.
    row.SetPropertyInt("BON_R", 7);
    EXPECT_EQ(row.FBON_R, 7);
}

TEST(AfforestationArea, AreaIsSharedByTheRowsAndTheLargestShareAbsorbsTheRest)
{
    SmallUnit u = makeSmallUnit();  // afforestation row "db"
    TZalesneniMN* zal = u.etaz1->ZalesneniMN();
    auto pridej = [&](const char* dr, int32_t podil) {
        auto* r = new TZalesneni();
        zal->NextElement(r);
        r->SetZAL_DR(dr);
        r->ZAL_DR_P = podil;
        return r;
    };
    // The shares are 33, 33 and 34 of 1 ha. The first row already holds 0.33, so its area is
    // unchanged and it stays unmarked. The spruce row changes from its unset value and is marked
    // as edited.
    u.zal->ZAL_DR_P = 33;
    TZalesneni* sm = pridej("sm", 33);
    TZalesneni* bk = pridej("bk", 34);
    u.zal->ZAL_P = 0.33;  // unchanged: not marked
    zal->SetPropertyValue("PlochaZalesneni", "1");
    EXPECT_DOUBLE_EQ(u.zal->ZAL_P, 0.33);
    EXPECT_DOUBLE_EQ(sm->ZAL_P, 0.33);
    EXPECT_NEAR(bk->ZAL_P, 0.34, 1e-12);
    EXPECT_FALSE(u.zal->BylEditovan);
    EXPECT_TRUE(sm->BylEditovan);
    // The rows' areas must add back up to the area that was written.
    EXPECT_NEAR(zal->GetPlochaZalesneni(), 1.0, 1e-12);

    // Rounding rests fall to the first of the largest shares.
    u.zal->ZAL_DR_P = 50;
    sm->ZAL_DR_P = 25;
    bk->ZAL_DR_P = 25;
    zal->SetPlochaZalesneni(0.03);  // 0.015 -> 0.02, 0.0075 -> 0.01 twice: 0.04 in all, the oak gives back 0.01
    EXPECT_NEAR(u.zal->ZAL_P, 0.01, 1e-12);
    EXPECT_NEAR(sm->ZAL_P, 0.01, 1e-12);
    EXPECT_NEAR(bk->ZAL_P, 0.01, 1e-12);
    EXPECT_NEAR(zal->GetPlochaZalesneni(), 0.03, 1e-12);
}

TEST(SpeciesStemVolume, FromTheVolumeTableRoundedThenWithoutBarkUnderTheSwitch)
{
    TempDir dir;
    dir.writeFile("ObjULT/ULT_Dreviny.txt", "SM=SM\n");
    dir.writeFile("ObjULT/HT_VV.txt", "VV\t10\t15\t20\nSM\t800\t900\t1000\n");
    dir.writeFile("ObjULT/HT_SM.txt", "d\t10\t15\t20\n10\t100\t150\t200\n14\t300\t400\t500\n");
    // Tables loaded into this context are the ones the rows consult while the
    // ScopedCodeListContext object lives. Beech gets no table file.
    codelists::CodeListContext context;
    codelists::ScopedCodeListContext use(context);
    context.ult().LoadTables(paths::fromNative(dir.path() / "ObjULT"));
    SmallUnit u = makeSmallUnit();
    u.etaz1->VEK = 80;
    u.sm->TLOUSTKA = 14;
    u.sm->VYSKA = 15;
    // The spruce row, with diameter 14 and height 15, matches the table entry 400. The test
    // expects 4.0 from it, and "4.00" in the exchange text.
    EXPECT_DOUBLE_EQ(u.sm->GetHMOT(), 4.0);
    EXPECT_EQ(u.sm->GetPropertyValue("HMOT_XML"), "4.00");
    u.bk->TLOUSTKA = 14;
    u.bk->VYSKA = 15;
    EXPECT_DOUBLE_EQ(u.bk->GetHMOT(), 0.0);  // no table for beech
    forest::ForestSwitches s;
    s.ObjemyBezKury = true;
    forest::ScopedForestSwitches scope(s);
    // Under the switch the volume is multiplied by 0.90909, and the text rounds it to "3.64".
    EXPECT_NEAR(u.sm->GetHMOT(), 4.0 * 0.90909, 1e-9);
    EXPECT_EQ(u.sm->GetPropertyValue("HMOT_XML"), "3.64");
}

TEST(PlotAreaQuality, TheQualityCodeChoosesTheMappedOrTheMeasuredArea)
{
    const struct {
        const char* setter;
        int32_t kvalita;
        double plocha;
    } cases[] = {{"BZL_KVAL_Vypocet", 2, 1.24}, {"BZL_KVAL_Vypocet", 1, 0.38}, {"JP_KVAL_Vypocet", 0, 0.38},
                 {"OST_KVAL_Vypocet", 3, 1.24}};
    for (const auto& c : cases) {
        SmallUnit u = makeSmallUnit();
        // Picks the plot that matches the setter name. The OST setter falls to the last branch.
        TLesniPlosnyPrvek* p = std::string(c.setter) == "BZL_KVAL_Vypocet" ? static_cast<TLesniPlosnyPrvek*>(u.bzl)
                               : std::string(c.setter) == "JP_KVAL_Vypocet" ? static_cast<TLesniPlosnyPrvek*>(u.jp)
                                                                            : static_cast<TLesniPlosnyPrvek*>(u.ost);
        p->FPlocha = 0.7;
        p->Plocha0 = 1.235;   // halves away from zero
        p->Vymera = 0.375;
        // Quality codes 2 and 3 take Plocha0 rounded to hundredths, 1.235 to 1.24. Codes 1 and 0
        // take Vymera, 0.375 to 0.38. In every case the previous area 0.7 is kept in StaraPlocha.
        p->SetPropertyInt(c.setter, c.kvalita);
        EXPECT_EQ(p->KVAL_P, c.kvalita);
        EXPECT_DOUBLE_EQ(p->StaraPlocha, 0.7);
        EXPECT_NEAR(p->FPlocha, c.plocha, 1e-12) << c.setter << " " << c.kvalita;
    }
}

TEST(SpeciesStockByMethod, TableStockAndTheStoredEntryMethods)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    TDrevina* sm = u.sm;
    sm->TLOUSTKA = 30;
    sm->VYSKA = 25;
    sm->ZAST = 60;
    u.etaz1->ZAKM = 8;
    u.etaz1->ETAZ_PS = 2.0;
    double v = 0, v1 = 0, g = 0, s = 0;
    vrattab::TableVolumes("SM", 30, 25, v, v1, g, s);
    ASSERT_GT(s, 0.0);
    // The table stock per hectare is ZAKM / 10 × ZAST / 100 × s. The total multiplies that by
    // ETAZ_PS 2.0. Both are rounded half to even.
    const int32_t zTabulekHa = num::roundHalfEven(0.8 * (0.6 * s));
    const int32_t zTabulekCel = num::roundHalfEven(2.0 * (0.8 * (0.6 * s)));
    EXPECT_EQ(sm->GetPropertyInt("VypoctenaDR_ZAS_HAzTabulek"), zTabulekHa);
    EXPECT_EQ(sm->GetPropertyInt("VypoctenaDR_ZAS_CELzTabulekDleETAZ_PS"), zTabulekCel);
    EXPECT_DOUBLE_EQ(sm->GetVYCETNI_ZAKLADNATabul(), vrattab::TableBasalAreaHa("SM", 30, 25));
    EXPECT_EQ(sm->GetPropertyInt("POCET_KMENUVypocteny"), 0);  // no stock
    sm->FDR_ZAS_CEL = 500;
    sm->FDR_ZAS_HA = 240;
    // Stems are the total stock over one tree's volume from the tables. With no stock the stem
    // count is 0.
    EXPECT_EQ(sm->GetPropertyInt("POCET_KMENUVypocteny"), num::roundHalfEven(500 / v));

    const struct {
        const char* zp;
        int32_t ha, cel;
        int zprav;
    } cases[] = {{"", zTabulekHa, zTabulekCel, 0}, {" 1", 240, 480, 0}, {"2", 250, 500, 0},
                 {"4", 240, 480, 0},               {"6", 240, zTabulekCel, 1}, {"9", zTabulekHa, zTabulekCel, 2}};
    for (const auto& c : cases) {
        notifier.clear();
        sm->ZPZADZAS = c.zp;
        EXPECT_EQ(sm->GetPropertyInt("KontrolniDR_ZAS_HADleETAZ_PS"), c.ha) << "'" << c.zp << "'";
        EXPECT_EQ(sm->GetPropertyInt("KontrolniDR_ZAS_CEL"), c.cel) << "'" << c.zp << "'";
        EXPECT_EQ(static_cast<int>(notifier.messages().size()), c.zprav) << "'" << c.zp << "'";
    }
    sm->ZPZADZAS = "6";
    notifier.clear();
    sm->GetKontrolniDR_ZAS_CEL();
    // The message is the row's full designation followed by the text that the total is being
    // computed from the tables.
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{sm->GetCeleOznaceni() +
                                                            std::string("Chybný zp.zad.zas.-Počítám DR_ZAS_CEL z tabulek."_cz)});
    // A storey without area cannot give a per-hectare stock from the total: the tables answer.
    sm->ZPZADZAS = "2";
    u.etaz1->ETAZ_PS = 0.0;
    notifier.clear();
    EXPECT_EQ(sm->GetKontrolniDR_ZAS_HADleETAZ_PS(), sm->GetVypoctenaDR_ZAS_HAzTabulek());
    // Falling back to the tables here produces one message.
    EXPECT_EQ(notifier.messages().size(), 1u);

    const struct {
        const char* zp;
        double tvP;
        int32_t objem;
    } tv[] = {{"1", 1.0, 24}, {"2", 1.0, 17}, {"3", 0.5, 80}, {"3", 0.0005, 0}, {"x", 1.0, 17}};
    for (const auto& c : tv) {
        sm->ZpZadTV = c.zp;
        sm->N_ProcentoTV = 10;
        sm->FN_ObjemHaTV = 17;
        sm->FDR_TV = 40;
        u.etaz1->TV_P = c.tvP;
        EXPECT_EQ(sm->GetPropertyInt("KontrolniN_ObjemHaTV"), c.objem) << c.zp << " " << c.tvP;
    }
}
