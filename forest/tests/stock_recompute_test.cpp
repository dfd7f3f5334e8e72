/*
 * Tests that recompute a species row's stock and thinning values and a storey's totals. Most cases
 * start from the small unit with storey 1 fixed by ZasobyJednotka, then set a row's entry method
 * or marks, call a recompute and compare fields with values worked from the volume tables or by
 * hand. Cases are tables looped over, each on a fresh unit, so one case cannot leak into the next.
 * Where the bark switch matters it is set inside a ScopedForestSwitches, and the test checks that
 * a recomputation, even one stopped by an overflow, leaves it set.
 */
#include <gtest/gtest.h>

#include <string>

#include "codelists/vrattab.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Expected values are rounded half to even, so a share of 12.5 becomes 12, as in the thinning
// cases.
int32_t zaokr(double x) { return num::roundHalfEven(x); }

// Storey 1 of the small unit on 2 ha at stocking 8: spruce 30 cm / 25 m at 60 %, beech 28 cm / 24 m at 40 %.
struct ZasobyJednotka {
    SmallUnit u = makeSmallUnit();
    ZasobyJednotka()
    {
        u.etaz1->ETAZ_PS = 2.0;
        u.etaz1->ZAKM = 8;
        u.sm->TLOUSTKA = 30;
        u.sm->VYSKA = 25;
        u.sm->ZAST = 60;
        u.bk->TLOUSTKA = 28;
        u.bk->VYSKA = 24;
        u.bk->ZAST = 40;
    }
};

// The test reads s as the table stock per hectare, which rounded must equal FZAS_TAB_HA; v as the
// volume of one stem, since a total divided by v gives the stem count; and kz as the table basal
// area per hectare.
struct Tabulky {
    double v = 0, v1 = 0, g = 0, s = 0, kz = 0;
    explicit Tabulky(const char* kod, int t, int h)
    {
        vrattab::TableVolumes(kod, t, h, v, v1, g, s);
        kz = vrattab::TableBasalAreaHa(kod, t, h);
    }
};

TEST(StockRecompute, OneRowByEveryEntryMethodAndASecondRunChangesNothing)
{
    RecorderNotifier notifier;
    const Tabulky t("SM", 30, 25);
    ASSERT_GT(t.v, 0.0001);
    ASSERT_GT(t.kz, 0.0001);
    const int32_t zt = zaokr(t.s);
    struct Pripad {
        const char* zp;
        bool vyberny;
        int32_t ha, cel, kmenu;
        double kz;
    };
    // Methods 0 and 5 take the per-hectare stock from the table: stocking 8 of 10 times the 60 %
    // share times the table stock, and the total is twice that for 2 ha. With a table stock of 400
    // this would be 0.8 × 0.6 × 400 = 192 per hectare and 384 in all.
    const int32_t haTab = zaokr(0.8 * (0.6 * t.s)), celTab = zaokr(2.0 * (0.8 * (0.6 * t.s)));
    ZasobyJednotka pom;
    pom.u.sm->POCET_KMENU = 300;
    // Method 3 starts from the 300 stems: the total is stems times the row's volume per stem, and
    // the per-hectare stock is half of it.
    const int32_t celKmenu = zaokr(pom.u.sm->GetHMOT() * 300);
    // Method 1 keeps 240 per ha and doubles it to 480; method 2 keeps the total of 500 and halves
    // it to 250; method 4 starts from the basal area of 20, giving 20 / kz × table stock per ha.
    // Stems are always the total over v. For 0 and 5 the basal area is the table one scaled by
    // stocking and share; for 1 to 3 it is the per-hectare stock over the table stock, times kz.
    const std::vector<Pripad> pripady{
        {"0", false, haTab, celTab, zaokr(celTab / t.v), static_cast<double>(zaokr(t.kz * 8 / 10.0 * 60 / 100.0))},
        {"5", false, haTab, celTab, zaokr(celTab / t.v), static_cast<double>(zaokr(t.kz * 8 / 10.0 * 60 / 100.0))},
        {"1", false, 240, 480, zaokr(480 / t.v), static_cast<double>(zaokr(240.0 / zt * t.kz))},
        {"2", false, 250, 500, zaokr(500 / t.v), static_cast<double>(zaokr(250.0 / zt * t.kz))},
        {"3", false, zaokr(celKmenu / 2.0), celKmenu, 300, static_cast<double>(zaokr(zaokr(celKmenu / 2.0) * 1.0 / zt * t.kz))},
        {"4", false, zaokr(20 / t.kz * zt), zaokr(zaokr(20 / t.kz * zt) * 2.0), zaokr(zaokr(zaokr(20 / t.kz * zt) * 2.0) / t.v), 20},
        {"0", true, 250, 500, 300, 20},  // a selection forest: per hectare from the total, nothing else
        {"9", false, 240, 500, 300, 20}, // not stated: nothing
    };
    for (const Pripad& p : pripady) {
        ZasobyJednotka j;
        TDrevina* sm = j.u.sm;
        // "A" marks the stand as a selection forest.
        j.u.por->Vyb_Les = p.vyberny ? "A" : "";
        sm->ZPZADZAS = p.zp;
        sm->FDR_ZAS_HA = 240;
        sm->FDR_ZAS_CEL = 500;
        sm->POCET_KMENU = 300;
        sm->VYCETNI_ZAKLADNA = 20;
        forest::ScopedForestSwitches prepinace;
        // Set on before the call, so that the check after it shows the recomputation leaves the
        // switch as it found it.
        forest::switches().ObjemyBezKury = true;
        sm->PrepocitejZasobu();
        EXPECT_TRUE(forest::switches().ObjemyBezKury);
        EXPECT_EQ(sm->FZAS_TAB_HA, zt) << p.zp;
        EXPECT_EQ(sm->FDR_ZAS_HA, p.ha) << p.zp << p.vyberny;
        EXPECT_EQ(sm->FDR_ZAS_CEL, p.cel) << p.zp << p.vyberny;
        EXPECT_EQ(sm->POCET_KMENU, p.kmenu) << p.zp << p.vyberny;
        EXPECT_DOUBLE_EQ(sm->VYCETNI_ZAKLADNA, p.kz) << p.zp << p.vyberny;
        // A second run over its own results must mark nothing as edited and leave the per-hectare
        // stock as it was.
        sm->BylEditovan = false;
        sm->PrepocitejZasobu();
        EXPECT_FALSE(sm->BylEditovan) << p.zp;
        EXPECT_EQ(sm->FDR_ZAS_HA, p.ha) << p.zp;
    }
}

// The coloured mark picks which input drives the others. With no mark: 10 % of 240 is 24 per ha,
// and × 0.5 ha is 12. With N_ObjemHaTV: 30 per ha is 12.5 % of 240, which gives 12, and 15 in all.
// With DR_TV: 40 / 0.5 gives 80 per ha, and 80 / 240 gives 33 %.
TEST(StockRecompute, ThinningVolumeFollowsTheEnteredForm)
{
    RecorderNotifier notifier;
    struct Pripad {
        const char* modra;
        double tvP;
        int32_t procento, objemHa, tv;
    };
    const std::vector<Pripad> pripady{
        {"", 0.5, 10, 24, 12},               // by percentage
        {"N_ObjemHaTV", 0.5, 12, 30, 15},    // 30 / 240 = 12.5 % -> 12
        {"DR_TV", 0.5, 33, 80, 40},          // 40 / 0.5 = 80 per ha
        {"DR_TV", 0.0005, 0, 0, 40},         // no thinned area: no volume per hectare
    };
    for (const Pripad& p : pripady) {
        ZasobyJednotka j;
        TDrevina* sm = j.u.sm;
        // Creates the row's mark list before one of its marks is coloured.
        sm->VytvorVlastnosti();
        if (*p.modra) sm->NastavBarvuProperty(p.modra, clAqua);
        j.u.etaz1->TV_P = p.tvP;
        sm->FDR_ZAS_HA = 240;
        sm->N_ProcentoTV = 10;
        sm->FN_ObjemHaTV = 30;
        sm->FDR_TV = 40;
        j.u.etaz1->PrepocitejTVDrevin();
        EXPECT_EQ(sm->N_ProcentoTV, p.procento) << p.modra << p.tvP;
        EXPECT_EQ(sm->FN_ObjemHaTV, p.objemHa) << p.modra << p.tvP;
        EXPECT_EQ(sm->FDR_TV, p.tv) << p.modra << p.tvP;
        EXPECT_TRUE(sm->BylEditovan);
    }
    // A 32-bit product that overflows stops the step; the bark switch is back on.
    ZasobyJednotka j;
    // 2147483647 × 2 does not fit in 32 bits, so PrepocitejTV throws EIntOverflow instead of
    // wrapping.
    j.u.sm->FDR_ZAS_HA = 2147483647;
    j.u.sm->N_ProcentoTV = 2;
    forest::ScopedForestSwitches prepinace;
    forest::switches().ObjemyBezKury = true;
    EXPECT_THROW(j.u.sm->PrepocitejTV(), EIntOverflow);
    EXPECT_TRUE(forest::switches().ObjemyBezKury);
    // With method 1 the storey recomputation reaches the same row and also throws, yet the switch
    // is still set afterwards.
    j.u.sm->ZPZADZAS = "1";
    EXPECT_ANY_THROW(j.u.etaz1->PrepocitejZasoby());
    EXPECT_TRUE(forest::switches().ObjemyBezKury);
}

// Spruce by total: 600 / 2 ha = 300 per ha. Beech by per ha: 100 × 2 = 200. The reduced area is
// 300 / 400 × 2 = 1.5 plus 200 / 300, so 2.167 ha in all; over 2 ha that is a stocking of 10.83,
// which rounds to 11.
TEST(StockRecompute, StoreyByVolumeSetsSharesAndStocking)
{
    RecorderNotifier notifier;
    {
        ZasobyJednotka j;
        j.u.sm->ZPZADZAS = "2";
        j.u.sm->FDR_ZAS_CEL = 600;
        j.u.bk->ZPZADZAS = "1";
        j.u.bk->FDR_ZAS_HA = 100;
        j.u.sm->FZAS_TAB_HA = 400;
        j.u.bk->FZAS_TAB_HA = 300;
        j.u.etaz1->PrepocitejZasoby();
        EXPECT_EQ(j.u.sm->FDR_ZAS_HA, 300);
        EXPECT_EQ(j.u.bk->FDR_ZAS_CEL, 200);
        const double s = j.u.etaz1->GetRedukovanaPlochaEtDleZasoby();
        EXPECT_NEAR(s, 1.5 + 200.0 / 300.0, 1e-9);
        EXPECT_EQ(j.u.etaz1->ZAKM, 11);
        EXPECT_EQ(j.u.sm->ZAST + j.u.bk->ZAST, 100);
        EXPECT_TRUE(j.u.sm->BylEditovan && j.u.bk->BylEditovan);
    }
    {
        // Both kinds with a survey code that is not 4: the code sets every row's method (1: by total).
        ZasobyJednotka j;
        j.u.sm->ZPZADZAS = "0";
        j.u.bk->ZPZADZAS = "2";
        // Storey code 1 turns into method "2" on each row.
        j.u.etaz1->M_Z_ZASOBY = 1;
        j.u.etaz1->PrepocitejZasoby();
        EXPECT_EQ(j.u.sm->ZPZADZAS, "2");
        EXPECT_EQ(j.u.bk->ZPZADZAS, "2");
        // A code outside 1 to 6 leaves every row's method.
        ZasobyJednotka k;
        k.u.sm->ZPZADZAS = "0";
        k.u.bk->ZPZADZAS = "2";
        k.u.etaz1->M_Z_ZASOBY = 9;
        k.u.etaz1->PrepocitejZasoby();
        EXPECT_EQ(k.u.sm->ZPZADZAS, "0");
        EXPECT_EQ(k.u.bk->ZPZADZAS, "2");
    }
    {
        // A storey below 0.001 ha: nothing, not even the edited flags.
        ZasobyJednotka j;
        j.u.etaz1->ETAZ_PS = 0.0009;
        j.u.sm->FDR_ZAS_HA = 123;
        j.u.etaz1->PrepocitejZasoby();
        EXPECT_EQ(j.u.sm->FDR_ZAS_HA, 123);
        EXPECT_FALSE(j.u.sm->BylEditovan);
        EXPECT_FALSE(j.u.bk->BylEditovan);
    }
    {
        // By volume with next to no reduced area: shares and stocking stay, the largest takes the difference.
        ZasobyJednotka j;
        // The shares add to 80, so spruce, the larger, takes the 20 missing and ends at 70, while
        // beech keeps 30.
        j.u.sm->ZPZADZAS = "2";
        j.u.bk->ZPZADZAS = "2";
        j.u.sm->ZAST = 50;
        j.u.bk->ZAST = 30;
        j.u.etaz1->PrepocitejZasoby();
        EXPECT_EQ(j.u.etaz1->ZAKM, 8);
        EXPECT_EQ(j.u.sm->ZAST, 70);
        EXPECT_EQ(j.u.bk->ZAST, 30);
    }
}

// All three shares are marked as typed, so changing them asks once. In the first case 110 is ten
// over, and spruce, the largest, drops to 50. A "no" changes nothing. A sum of 40 names the sum
// instead of a species, and spruce takes the 60 missing.
TEST(StockRecompute, SharesToHundredAskBeforeChangingTypedShares)
{
    struct Pripad {
        std::vector<int32_t> zast;
        bool odpoved;
        std::string radek1;
        std::vector<int32_t> potom;
    };
    const std::vector<Pripad> pripady{
        {{60, 30, 20}, true, std::string("U dřeviny SM se bude měnit zastoupení, přestože byla zadána ručně."_cz),
         {50, 30, 20}},
        {{60, 30, 20}, false, std::string("U dřeviny SM se bude měnit zastoupení, přestože byla zadána ručně."_cz),
         {60, 30, 20}},
        {{20, 10, 10}, true, std::string("Součet zastoupení jednotlivých dřevin je roven 40, a měl by být 100"_cz),
         {80, 10, 10}},
    };
    for (const Pripad& p : pripady) {
        RecorderNotifier notifier;
        ZasobyJednotka j;
        auto* jd = new TDrevina();
        j.u.etaz1->DrevinaMN()->NextElement(jd);
        jd->FDR_ZKR = "JD";
        TDrevina* radky[] = {j.u.sm, j.u.bk, jd};
        for (int i = 0; i < 3; ++i) {
            radky[i]->VytvorVlastnosti();
            radky[i]->NastavBarvuProperty("ZAST", clAqua);
            radky[i]->ZAST = p.zast[static_cast<std::size_t>(i)];
        }
        notifier.scriptFormAnswer({p.odpoved, false});
        j.u.etaz1->DoplnZastoupeniDo100();
        ASSERT_EQ(notifier.forms().size(), 1u);
        const QuestionForm f = notifier.forms()[0];
        EXPECT_EQ(f.Caption, std::string("Dotaz na změnu zastoupení."_cz));
        EXPECT_EQ(f.Label1, p.radek1);
        EXPECT_EQ(f.Label2, std::string("Má se zastoupení přesto změnit?"_cz));
        EXPECT_TRUE(f.FocusAno);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(radky[i]->ZAST, p.potom[static_cast<std::size_t>(i)]);
        // Only a "yes" colours spruce's share mark yellow and flags the row as edited.
        EXPECT_EQ(j.u.sm->BarvaProperty("ZAST") == clYellow, p.odpoved);
        EXPECT_EQ(j.u.sm->BylEditovan, p.odpoved);
    }
}

} // namespace

namespace {

// The decree thinning volume is a 32-bit product of the percentage and the stock: one that leaves the range is
// refused, not wrapped.
TEST(StockRecompute, DecreeThinningVolumeRefusesAnOverflowingProduct)
{
    RecorderNotifier notifier;
    ZasobyJednotka j;
    j.u.sm->FDR_ZKR = "SM";
    j.u.sm->ZAST = 100;
    j.u.etaz1->ZAKM = 10;
    int32_t procento = 0;
    // Ages are tried in steps of 5 until the decree gives a nonzero percentage, so the overflow
    // check does not hang on one age.
    for (int32_t vek = 20; vek <= 100 && procento == 0; vek += 5) {
        j.u.etaz1->VEK = vek;
        procento = j.u.sm->GetSpocteneN_ProcentoTV();
    }
    ASSERT_NE(procento, 0);
    j.u.sm->FDR_ZAS_CEL = 2147483647;
    EXPECT_THROW(j.u.sm->GetSpocteneDR_TV(), EIntOverflow);
    j.u.sm->FDR_ZAS_CEL = 1000;
    // From 1000 the volume is the percentage of it, rounded half to even; for 10 % this gives 100.
    EXPECT_EQ(j.u.sm->GetSpocteneDR_TV(), num::roundHalfEven(procento * 1000 / 100.0));
}

} // namespace
