/*
 * Tests PrepocitejPlochyEtazi, SpoctiETAZ_PP and the quality-code setter on groups built by
 * makeSmallUnit. zmenPlochu sets the old and the new area and then recomputes, so each case states
 * the ratio it expects; pridejEtaz appends extra storeys to a group. Storey areas follow their
 * shares unless typed (coloured aqua), and intervention areas scale with the group unless their
 * Menit flag is off. A zero old area, or a typed felled area over computed volumes, is put to the
 * user through a scripted form answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cz.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Group "1a" (storeys "1" and "2") changing its area.
void zmenPlochu(TPorostniSkupina* s, double stara, double nova)
{
    // StaraPlocha is set before the recompute, which scales by new over old; the test with an old
    // area of 0 expects nothing recomputed and a form instead.
    s->StaraPlocha = stara;
    s->FPlocha = nova;
    s->PrepocitejPlochyEtazi();
}

TEtaz* pridejEtaz(TPorostniSkupina* s, const char* klic, double ps, int32_t zakm)
{
    // The new storey is appended to the group's list before its key, area and ZAKM are set.
    auto* e = new TEtaz();
    s->EtazMN()->NextElement(e);
    e->SetETAZ(klic);
    e->ETAZ_PS = ps;
    e->ZAKM = zakm;
    return e;
}

}  // namespace

TEST(GroupArea, StoreyAreasFollowTheirSharesOrKeepATypedArea)
{
    SmallUnit u = makeSmallUnit();
    u.etaz1->PODIL_ET = 60;
    u.etaz2->PODIL_ET = 40;
    zmenPlochu(u.skup1a, 4.0, 5.0);
    EXPECT_DOUBLE_EQ(u.etaz1->ETAZ_PS, 3.0);
    EXPECT_DOUBLE_EQ(u.etaz2->ETAZ_PS, 2.0);

    SmallUnit v = makeSmallUnit();
    v.etaz1->PODIL_ET = 60;
    v.etaz2->PODIL_ET = 40;
    v.etaz1->ZajistiVlastnosti();
    v.etaz1->ETAZ_PS = 2.4;
    v.etaz1->NastavBarvuProperty("ETAZ_PS", clAqua);
    v.etaz1->NastavBarvuProperty("PODIL_ET", clAqua);
    // With both area and share typed, the area wins and stays 2.4. The share is recomputed as 2.4
    // of 5 = 48 % and turned yellow.
    zmenPlochu(v.skup1a, 4.0, 5.0);
    EXPECT_DOUBLE_EQ(v.etaz1->ETAZ_PS, 2.4);
    EXPECT_EQ(v.etaz1->PODIL_ET, 48);
    EXPECT_EQ(v.etaz1->BarvaProperty("PODIL_ET"), clYellow);
    EXPECT_DOUBLE_EQ(v.etaz2->ETAZ_PS, 2.0);

    // A single storey takes the group's area unless typed.
    TEtaz* jedina = pridejEtaz(v.skup2, "1", 1.0, 8);
    // Going from 1.0 to 1.5, the group's only storey takes the whole 1.5.
    zmenPlochu(v.skup2, 1.0, 1.5);
    EXPECT_DOUBLE_EQ(jedina->ETAZ_PS, 1.5);
    jedina->ZajistiVlastnosti();
    jedina->NastavBarvuProperty("ETAZ_PS", clAqua);
    // Once typed, it keeps 1.5 although the group doubles to 3.0.
    zmenPlochu(v.skup2, 1.5, 3.0);
    EXPECT_DOUBLE_EQ(jedina->ETAZ_PS, 1.5);
}

TEST(GroupArea, InterventionAreasFollowInProportionUnlessHeld)
{
    SmallUnit u = makeSmallUnit();
    TEtaz* e = u.etaz1;
    e->TV_P = 1.0;
    e->PRO_P = 0.5;
    e->TBH_P = 0.2;
    // TV_P and PRO_P follow through their Menit flags, while TBH_P is scaled here without any flag
    // set.
    e->TV_PMenit = true;
    e->PRO_PMenit = true;
    // Halving the group halves all three: 1.0, 0.5 and 0.2 become 0.5, 0.25 and 0.1.
    zmenPlochu(u.skup1a, 4.0, 2.0);
    EXPECT_DOUBLE_EQ(e->TV_P, 0.5);
    EXPECT_DOUBLE_EQ(e->PRO_P, 0.25);
    EXPECT_DOUBLE_EQ(e->TBH_P, 0.1);
    e->TV_PMenit = false;  // a typed thinning area
    // Doubling back restores PRO_P to 0.5, but TV_P, now held, stays 0.5.
    zmenPlochu(u.skup1a, 2.0, 4.0);
    EXPECT_DOUBLE_EQ(e->TV_P, 0.5);
    EXPECT_DOUBLE_EQ(e->PRO_P, 0.5);

    // The felled area keeps the fraction it had when it first followed the group.
    SmallUnit v = makeSmallUnit();
    TEtaz* f = v.etaz1;
    f->TO_P = 1.0;
    f->TO_PMenit = true;
    zmenPlochu(v.skup1a, 4.0, 2.0);
    // Podil_TO_P is the felled area as a fraction of the old area: 1.0 of 4 = 0.25. Then 2.0 ×
    // 0.25 gives 0.5 and 3.0 × 0.25 gives 0.75.
    EXPECT_DOUBLE_EQ(f->Podil_TO_P, 0.25);
    EXPECT_DOUBLE_EQ(f->TO_P, 0.5);
    zmenPlochu(v.skup1a, 2.0, 3.0);
    EXPECT_DOUBLE_EQ(f->TO_P, 0.75);

    // Afforestation on the felled area follows the felled area.
    SmallUnit w = makeSmallUnit();
    TEtaz* g = w.etaz1;
    g->TO_P = 1.0;
    g->TO_PMenit = true;
    // PlochaZalesneniMenit lets the afforestation area follow. ZAL_P 1.0, with ZAL_DR_P 100,
    // halves with the felled area to 0.5, and GetZAL_P_PIM reports the same.
    g->PlochaZalesneniMenit = true;
    w.zal->ZAL_DR_P = 100;
    w.zal->ZAL_P = 1.0;
    zmenPlochu(w.skup1a, 4.0, 2.0);
    EXPECT_NEAR(w.zal->ZAL_P, 0.5, 1e-12);
    EXPECT_NEAR(g->GetZAL_P_PIM(), 0.5, 1e-12);
}

TEST(GroupArea, ZeroPreviousAreaIsReportedUntilTheAnswerSaysNo)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches scope;
    SmallUnit u = makeSmallUnit();
    u.etaz1->PODIL_ET = 100;
    u.etaz1->ETAZ_PS = 0.7;
    // With the first answer true, the zero old area is reported and the storey area stays.
    notifier.scriptFormAnswer({true, false});
    zmenPlochu(u.skup1a, 0.0, 2.0);
    EXPECT_DOUBLE_EQ(u.etaz1->ETAZ_PS, 0.7);  // nothing recomputed
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Caption, std::string("Oznámení nulové plochy."_cz));
    EXPECT_EQ(notifier.forms()[0].Label1, std::string("U skupiny ") + u.skup1a->GetCeleOznaceni() +
                                              std::string(" je plocha skupiny rovna 0. Pravděpodobně chyba v P0110."_cz));
    // With the answer false, this change is still reported but the next one is not, so two forms
    // in all.
    notifier.scriptFormAnswer({false, false});
    zmenPlochu(u.skup1a, 0.0, 2.0);
    zmenPlochu(u.skup1a, 0.0, 2.0);  // no longer reported
    EXPECT_EQ(notifier.forms().size(), 2u);
}

TEST(GroupArea, TypedFelledAreaOverAreaFollowingVolumesIsAskedUntilAnsweredForAll)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches scope;
    SmallUnit u = makeSmallUnit();
    TEtaz* e = u.etaz1;
    e->ZajistiVlastnosti();
    e->NastavBarvuProperty("TO_P_PIM", clAqua);
    e->TO_P = 1.0;
    u.sm->ZpZadTO = "3";
    notifier.scriptFormAnswer({false, false});  // "Ne": the area stays, the volumes become typed
    zmenPlochu(u.skup1a, 4.0, 2.0);
    EXPECT_DOUBLE_EQ(e->TO_P, 1.0);
    // Both rows end with ZpZadTO 2, bk as well as sm.
    EXPECT_EQ(u.sm->ZpZadTO, "2");
    EXPECT_EQ(u.bk->ZpZadTO, "2");
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Label1, std::string("V etáži "_cz) + e->GetCeleOznaceni() +
                                              std::string(" je plocha TO modrá, ale zpZadTO je 3."_cz));

    u.sm->ZpZadTO = "3";
    notifier.scriptFormAnswer({true, true});  // "Ano všem"
    zmenPlochu(u.skup1a, 2.0, 4.0);
    // The answer for all turns TO_P_PIM yellow and sets TO_PMenit, so the felled area follows from
    // here on.
    EXPECT_EQ(e->BarvaProperty("TO_P_PIM"), clYellow);
    EXPECT_TRUE(e->TO_PMenit);
    EXPECT_DOUBLE_EQ(e->TO_P, 2.0);  // 1.0 of 2 kept as a fraction of the new 4
    e->NastavBarvuProperty("TO_P_PIM", clAqua);
    zmenPlochu(u.skup1a, 4.0, 2.0);  // answered for all: no further question
    EXPECT_EQ(notifier.forms().size(), 2u);
    // Back at 2 ha, the kept fraction 0.5 gives 1.0 again.
    EXPECT_DOUBLE_EQ(e->TO_P, 1.0);
}

TEST(GroupArea, ReducedStoreyAreasAddUpToTheGroup)
{
    SmallUnit u = makeSmallUnit();
    TPorostniSkupina* s = u.skup2;
    // A 4 ha group with storey 1 at ZAKM 0 and no VEK, and two storeys of 3.0 each with ZAKM 8 and
    // 4.
    s->FPlocha = 4.0;
    TEtaz* holina = pridejEtaz(s, "1", 1.0, 0);
    TEtaz* husta = pridejEtaz(s, "2", 3.0, 8);
    TEtaz* ridka = pridejEtaz(s, "3", 3.0, 4);
    husta->VEK = 50;  // stocked storeys are no clearings
    ridka->VEK = 50;
    s->SpoctiETAZ_PP();
    // The reduced areas 1.0, 2.0 and 1.0 add up to the group's 4.0, and both the storey and the
    // group are marked edited.
    EXPECT_DOUBLE_EQ(holina->ETAZ_PP, 1.0);
    EXPECT_DOUBLE_EQ(husta->ETAZ_PP, 2.0);
    EXPECT_DOUBLE_EQ(ridka->ETAZ_PP, 1.0);
    EXPECT_TRUE(husta->BylEditovan);
    EXPECT_TRUE(s->BylEditovan);

    // Rounding rests go to the largest reduced area; a storey beside the others counts whole.
    husta->ZAKM = 7;
    // EtVedle makes ridka count its full 3.0.
    ridka->EtVedle = "A";
    s->SpoctiETAZ_PP();
    EXPECT_DOUBLE_EQ(ridka->ETAZ_PP, 3.0);
    EXPECT_NEAR(husta->ETAZ_PP, 0.0, 1e-12);  // 4 - 1 - 3 left for it
    EXPECT_NEAR(holina->ETAZ_PP + husta->ETAZ_PP + ridka->ETAZ_PP, 4.0, 1e-12);
}

TEST(GroupArea, QualityCodeChangesTheCountedAreaButNeverToNone)
{
    SmallUnit u = makeSmallUnit();
    TPorostniSkupina* s = u.skup1a;
    s->FPlocha = 2.0;
    s->Plocha0 = 0.0;
    s->Vymera = 3.0;
    u.etaz1->PODIL_ET = 50;
    u.etaz2->PODIL_ET = 50;
    u.etaz1->ETAZ_PS = 1.0;
    s->SetPropertyInt("PSK_KVAL_BezVypoctu", 2);  // Plocha0 0: the old area is written back
    EXPECT_DOUBLE_EQ(s->GetPlocha(), 2.0);
    // KVAL_P takes the code although the area stays 2.0, and no storey is recomputed.
    EXPECT_EQ(s->KVAL_P, 2);
    EXPECT_DOUBLE_EQ(u.etaz1->ETAZ_PS, 1.0);
    s->SetPropertyInt("PSK_KVAL_BezVypoctu", 1);  // the measured 3 ha
    EXPECT_DOUBLE_EQ(s->GetPlocha(), 3.0);
    // The switch to Vymera goes through StaraPlocha 2.0, so each 50 % storey gets 1.5.
    EXPECT_DOUBLE_EQ(s->StaraPlocha, 2.0);
    EXPECT_DOUBLE_EQ(u.etaz1->ETAZ_PS, 1.5);
    EXPECT_DOUBLE_EQ(u.etaz2->ETAZ_PS, 1.5);
}
