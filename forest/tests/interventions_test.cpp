/*
 * Tests felled, thinned and cleaning areas of storeys and groups, the volumes that follow them,
 * storey codes read through properties, and the plot counts of a stand. The Tezba fixture gives
 * group 1a 2 ha, storey 1 a felled area of 0.5 and a TBH area, and two rows with stock 200 per ha,
 * 400 in all and felling volume 7; bk's volume is marked typed. Tests change an area and check
 * which rows are recomputed and which keep 7. Harvest-map setters on the group choose the storey
 * that receives the area and report, through RecorderNotifier, the cases they cannot place.
 * Scripted form answers reply where the code asks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Storey "1" of group "1a" (area 2) felled on 0.5 ha, its spruce and beech rows with marks.
struct Tezba {
    SmallUnit u = makeSmallUnit();
    Tezba()
    {
        u.skup1a->FPlocha = 2.0;
        u.etaz1->TO_P = 0.5;
        u.etaz1->TBH_P = 0.2;
        u.etaz1->ProcentoTBH = 50;
        // ZajistiVlastnosti runs on the storey and both rows before any colour is set, as it does
        // wherever a property is coloured in these tests.
        u.etaz1->ZajistiVlastnosti();
        for (TDrevina* d : {u.sm, u.bk}) {
            d->ZajistiVlastnosti();
            d->FDR_ZAS_HA = 200;
            d->FDR_ZAS_CEL = 400;
            d->FDR_TO = 7;
        }
        u.bk->NastavBarvuProperty("DR_TO", clAqua);  // typed by the planner
    }
};

}  // namespace

TEST(FelledArea, NewAreaRecomputesComputedFellingVolumesOnly)
{
    // Each case gives the new felled area and sm's total stock, together with the felling volume
    // expected for sm.
    const struct {
        double x;
        int32_t zasobaSm;
        int32_t tezbaSm;
    } cases[] = {
        {1.0, 400, 220},  // 200 * 1.0 + 200 * 0.2 * 50 / 100
        {2.0, 400, 400},  // the whole group: the whole stock
        {1.0, 100, 100},  // never more than the stock while the area fits the group
    };
    for (const auto& c : cases) {
        Tezba t;
        t.u.sm->FDR_ZAS_CEL = c.zasobaSm;
        // The area goes in as text, 1 or 2, through the TO_P_PIM property.
        t.u.etaz1->SetPropertyValue("TO_P_PIM", c.x == 1.0 ? "1" : "2");
        EXPECT_DOUBLE_EQ(t.u.etaz1->TO_P, c.x);
        EXPECT_EQ(t.u.sm->FDR_TO, c.tezbaSm) << c.x << " " << c.zasobaSm;
        EXPECT_TRUE(t.u.sm->BylEditovan);
        // bk's typed DR_TO keeps 7, and the row is not marked edited.
        EXPECT_EQ(t.u.bk->FDR_TO, 7);
        EXPECT_FALSE(t.u.bk->BylEditovan);
    }
    Tezba t;
    t.u.etaz1->SetTO_P_PIM(0.5);  // the same area: nothing
    EXPECT_EQ(t.u.sm->FDR_TO, 7);
    EXPECT_FALSE(t.u.sm->BylEditovan);
}

TEST(FelledArea, AfforestationOnTheFelledAreaFollowsIt)
{
    Tezba t;
    TEtaz* e = t.u.etaz1;
    t.u.zal->ZAL_DR_P = 100;
    t.u.zal->ZAL_P = 0.5;
    e->FZAL_DRUH = "3";
    // ZAL_P 0.5 equals the old felled area of 0.5, so it follows the new 1.0, and FZAL_P_PIM
    // follows with it.
    e->SetTO_P_PIM(1.0);
    EXPECT_NEAR(t.u.zal->ZAL_P, 1.0, 1e-12);
    EXPECT_NEAR(e->FZAL_P_PIM, 1.0, 1e-12);

    // A typed afforestation area stays.
    e->NastavBarvuProperty("ZAL_P_PIM", clAqua);
    e->SetTO_P_PIM(1.5);
    EXPECT_NEAR(t.u.zal->ZAL_P, 1.0, 1e-12);

    // The felled area written from a group keeps the afforestation along when it matched.
    e->SetPropertyValue("TO_P_ZAL", "0,8");
    EXPECT_DOUBLE_EQ(e->TO_P, 0.8);
    EXPECT_NEAR(t.u.zal->ZAL_P, 1.0, 1e-12);  // 1.0 did not match 1.5
    t.u.zal->ZAL_P = 0.8;
    // ZAL_P now equals TO_P 0.8, so setting 0.6 moves both.
    e->SetTO_P_ZAL(0.6);
    EXPECT_NEAR(t.u.zal->ZAL_P, 0.6, 1e-12);
    EXPECT_DOUBLE_EQ(e->TO_P, 0.6);
}

TEST(StoreyFellingCodes, PercentUrgencyAndOneRowChecks)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    TEtaz* e = u.etaz1;
    e->VEK = 100;
    e->OBMYTI = 110;
    e->OBN_DOBA = 30;
    EXPECT_EQ(e->GetPropertyInt("M_TEZ_PROC"), 30);  // -1: the regeneration percentage
    // A stored 0 then replaces the computed value.
    e->SetPropertyInt("M_TEZ_PROC", 0);
    EXPECT_EQ(e->GetPropertyInt("M_TEZ_PROC"), 0);

    const struct {
        const char* kod;
        int32_t cislo;
    } kody[] = {{" 3 ", 3}, {"", 0}, {"1 2", 12}};
    for (const auto& c : kody) {
        e->PRO_NAL = c.kod;
        e->TV_NAL = c.kod;
        EXPECT_EQ(e->GetPropertyInt("PRO_NALi"), c.cislo) << c.kod;
        EXPECT_EQ(e->GetPropertyInt("TV_NALi"), c.cislo) << c.kod;
    }
    e->PRO_NAL = "a";
    // Text that is not a number makes the getter throw EConvertError.
    EXPECT_THROW(e->GetPRO_NALi(), EConvertError);

    EXPECT_FALSE(e->GetPropertyBool("ExistujeJedinaProTO_P"));
    u.sm->JedinaProTO_P = true;
    // One flagged row is enough for true and records no message.
    EXPECT_TRUE(e->GetPropertyBool("ExistujeJedinaProTO_P"));
    EXPECT_TRUE(notifier.messages().empty());
    u.bk->JedinaProTO_P = true;
    u.bk->JedinaProTV_P = true;
    EXPECT_TRUE(e->GetPropertyBool("ExistujeJedinaProTO_P"));
    EXPECT_TRUE(e->GetPropertyBool("ExistujeJedinaProTV_P"));
    // With two rows flagged for TO_P, the warning comes once; TV_P, flagged on bk only, adds no
    // message.
    EXPECT_EQ(notifier.messages(), std::vector<std::string>{std::string("Pozor v etáži \""_cz) +
                                                            e->GetCeleOznaceni() +
                                                            std::string("\" je TO_P zapsána u dvou dřevin"_cz)});

    e->ZAKM = 8;
    e->ETAZ_PP = 1.5;
    u.sm->ZAST = 60;
    // The expected 0.72 equals ETAZ_PP 1.5 × 8/10 × 60 %.
    EXPECT_NEAR(u.sm->GetRedukovanaPlocha(), 0.72, 1e-12);
    TDrevina samotna;
    // A row outside any storey gives 0.0.
    EXPECT_DOUBLE_EQ(samotna.GetRedukovanaPlocha(), 0.0);
}

TEST(StoreyHaulCode, ProtectedStandsHaulWithCare)
{
    enum Ochrana { Nic, Kategorie21, Kategorie32, Statut6, Statut2, Npr, NprNula, Pr, ChkoZona1, NpZona2 };
    const struct {
        Ochrana ochrana;
        bool tarbin;
        const char* kod;
    } cases[] = {
        {Nic, false, "D"},  {Kategorie21, false, "I"}, {Kategorie32, false, "D"}, {Statut6, false, "I"},
        {Statut2, false, "I"}, {Statut2, true, "D"},    {Npr, false, "I"},         {NprNula, false, "D"},
        {Pr, false, "I"},   {ChkoZona1, false, "I"},   {NpZona2, false, "D"},
    };
    for (const auto& c : cases) {
        SmallUnit u = makeSmallUnit();
        // The fixture's categories and special statuses are cleared, so only the case's own
        // setting counts.
        u.por->Kategorie1MN()->VymazVse();
        u.por->ZvlStMN()->VymazVse();
        u.unit->VerzeProTarbin = c.tarbin;
        switch (c.ochrana) {
        case Kategorie21:
        case Kategorie32: {
            auto* k = new TKategorie1();
            u.por->Kategorie1MN()->NextElement(k);
            // 21a is written with a leading space and still gives I, while 32a gives D.
            k->KATEGORIE = c.ochrana == Kategorie21 ? " 21a" : "32a";
            break;
        }
        case Statut6: u.por->SetZVL_STATUT("6"); break;
        case Statut2: u.por->SetZVL_STATUT(" 2"); break;
        // NPR code 0/5 gives I, and 0 alone gives D.
        case Npr: u.skup1a->SetNPR_KODLom("0/5"); break;
        case NprNula: u.skup1a->SetNPR_KODLom("0"); break;
        case Pr: u.skup1a->PR_KOD = 3; break;
        case ChkoZona1: u.skup1a->CHKO_Z_KOD = 1; break;
        case NpZona2: u.skup1a->NP_Z_KOD = 2; break;
        case Nic: break;
        }
        u.etaz1->FODVOZ_TEZ = "X";  // stored, but not what reads back
        // ODVOZ_TEZ reads back the code that follows from protection, not the stored X.
        EXPECT_EQ(u.etaz1->GetPropertyValue("ODVOZ_TEZ"), c.kod) << c.ochrana << " " << c.tarbin;
    }
}

TEST(StoreyHaulCode, FromTheManagementSetWhenSwitched)
{
    // With ODVOZ_TEZzHS on, the haul code comes from the management set; the scope object takes
    // the switches s.
    forest::ForestSwitches s;
    s.ODVOZ_TEZzHS = true;
    forest::ScopedForestSwitches scope(s);
    SmallUnit u = makeSmallUnit();
    u.skup1a->PR_KOD = 3;  // protection no longer decides
    EXPECT_EQ(u.etaz1->GetPropertyValue("ODVOZ_TEZ"), "D");  // no code lists
    auto* nebix = new codelists::TCiselNebix();
    // The set is named CiselNebix and appended to the unit, after which HS 431 finds the row with
    // K.
    nebix->SetName("CiselNebix");
    u.unit->NextElement(nebix);
    auto* hs = new codelists::TCisHs();
    hs->CISLO_HS = 431;
    hs->ODVOZ_TEZ = "K";
    nebix->CisHsMN()->NextElement(hs);
    u.etaz1->HS = 431;
    EXPECT_EQ(u.etaz1->GetPropertyValue("ODVOZ_TEZ"), "K");
    EXPECT_EQ(u.etaz1->GetPropertyValue("ODVOZ_TEZzHS"), "K");
    // There is no row for 432, so the code is D again.
    u.etaz1->HS = 432;
    EXPECT_EQ(u.etaz1->GetPropertyValue("ODVOZ_TEZ"), "D");
}

TEST(GroupInterventions, SumsAndHarvestMapSetters)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();  // group "1a": storeys "1" and "2"
    TPorostniSkupina* s = u.skup1a;
    u.etaz1->TO_P = 0.5;
    u.etaz2->TO_P = 0.25;
    u.etaz1->TV_P = 1.0;
    u.etaz2->PRO_P = 0.75;
    u.etaz1->ZAKM = 7;
    u.etaz2->ZAKM = 4;
    // Sums over the storeys: TO is 0.5 + 0.25, TV is 1.0, PRO is 0.75, TV and PRO together are
    // 1.75, and ZAKM is 7 + 4 = 11.
    EXPECT_DOUBLE_EQ(s->GetSkup_TO_P(), 0.75);
    EXPECT_DOUBLE_EQ(s->GetSkup_TV_P(), 1.0);
    EXPECT_DOUBLE_EQ(s->GetSkup_PRO_P(), 0.75);
    EXPECT_DOUBLE_EQ(s->GetSkup_TV_PRO_P(), 1.75);
    EXPECT_DOUBLE_EQ(s->GetSkup_PomRek_DomVyst(), 0.0);
    EXPECT_EQ(s->GetPropertyInt("CelZakmZEtazi"), 11);
    // skup2 sums to 0.
    EXPECT_EQ(u.skup2->GetPropertyInt("CelZakmZEtazi"), 0);

    s->SetPropertyValue("Skup_PRO_P", "0,4");  // one cleaned storey takes the map's area
    EXPECT_DOUBLE_EQ(u.etaz2->PRO_P, 0.4);
    EXPECT_TRUE(notifier.messages().empty());
    // With cleaning in both storeys, the map's 0.9 cannot be placed: both keep their areas and a
    // message is recorded.
    u.etaz1->PRO_P = 0.1;
    s->SetSkup_PRO_P(0.9);
    EXPECT_DOUBLE_EQ(u.etaz1->PRO_P, 0.1);
    EXPECT_DOUBLE_EQ(u.etaz2->PRO_P, 0.4);
    // skup2 has no cleaning, so its write is only reported. The two combined setters on s are
    // reported as well, four messages in order.
    u.skup2->SetSkup_PRO_P(0.9);
    s->SetSkup_TV_PRO_P(1.0);
    s->SetSkup_PomRek_DomVyst(1.0);
    const std::string g = s->GetCeleOznaceni();
    EXPECT_EQ(notifier.messages(),
              (std::vector<std::string>{
                  std::string(" Ve skupině "_cz) + g + std::string(" je prořezávka ve více etážích. To neumím načíst."_cz),
                  std::string(" Ve skupině "_cz) + u.skup2->GetCeleOznaceni() +
                      std::string(" neni v Pimu prořezávka. Ale v těžební mapě je."_cz),
                  std::string(" Ve skupině "_cz) + g +
                      std::string(" je kombinovaný zásah prořezávka - probírka. To neumím načíst."_cz),
                  std::string(" Ve skupině "_cz) + g +
                      std::string(" je pomístná rekonstrukce nebo domýcení výstavků. To neumím načíst."_cz),
              }));
    // The TV and PRO sum is now 1.0 + 0.1 + 0.4 = 1.5.
    EXPECT_DOUBLE_EQ(s->GetSkup_TV_PRO_P(), 1.5);
}

TEST(GroupInterventions, HarvestMapAreaGoesToTheFieldOfItsCode)
{
    // Each code either stores the map area, read back as 0.3, or drops it, and some codes also
    // copy it into TO_P_P0135.
    const struct {
        int32_t kod;
        bool doTO;
        bool ulozi;
    } cases[] = {{31006, false, true}, {31007, false, false}, {1, true, true},     {31053, true, true},
                 {31004, false, true}, {31046, false, true},  {31350, false, true}, {0, false, false}};
    for (const auto& c : cases) {
        TPorostniSkupina s;
        s.ZPUSOB_P0135 = c.kod;
        s.SetPropertyValue("Pl_Zasahu_P0135", "0,3");
        EXPECT_DOUBLE_EQ(s.GetPl_Zasahu_P0135(), c.ulozi ? 0.3 : 0.0) << c.kod;
        EXPECT_DOUBLE_EQ(s.TO_P_P0135, c.doTO ? 0.3 : 0.0) << c.kod;
    }
    // Each code group has its own field.
    TPorostniSkupina s;
    s.ZPUSOB_P0135 = 31006;
    s.SetPl_Zasahu_P0135(0.3);
    s.ZPUSOB_P0135 = 31004;
    EXPECT_DOUBLE_EQ(s.GetPl_Zasahu_P0135(), 0.0);
    s.ZPUSOB_P0135 = 31109;
    EXPECT_DOUBLE_EQ(s.GetPl_Zasahu_P0135(), 0.3);
}

TEST(StandPlots, CountsOfGroupsAndPlots)
{
    SmallUnit u = makeSmallUnit();  // 2 groups, one plot of each kind
    // The fixture's groups and plots count five, and the highest count of one kind starts at 1.
    EXPECT_EQ(u.por->GetPropertyInt("PocetSkupinBezlaJPaOst"), 5);
    EXPECT_EQ(u.por->GetPropertyInt("NejvyssiPocetzBzlJPOst"), 1);
    // Two TBezlesi numbered 102 and 103 raise the total to 7 and the highest count of one kind to
    // 3.
    for (int32_t cislo : {102, 103}) {
        auto* b = new TBezlesi();
        u.por->BezlesiMN()->NextElement(b);
        b->SetBZL(cislo);
    }
    EXPECT_EQ(u.por->GetPropertyInt("PocetSkupinBezlaJPaOst"), 7);
    EXPECT_EQ(u.por->GetPropertyInt("NejvyssiPocetzBzlJPOst"), 3);
}

TEST(FellingVolumes, HarvestMapAreaGoesToTheOldestStoreyAndItsVolumesFollow)
{
    RecorderNotifier notifier;
    Tezba t;  // group area 2; storey "1" with spruce (computed DR_TO) and beech (typed DR_TO)
    TEtaz* e1 = t.u.etaz1;
    TEtaz* e2 = t.u.etaz2;
    e1->TO_P = 0.0;
    e1->VEK = 60;
    e2->VEK = 90;  // the oldest takes the area
    // Skup_TO_P 1,2 goes to etaz2 with VEK 90, and etaz1 stays at 0.
    t.u.skup1a->SetPropertyValue("Skup_TO_P", "1,2");
    EXPECT_DOUBLE_EQ(e2->TO_P, 1.2);
    EXPECT_DOUBLE_EQ(e1->TO_P, 0.0);

    e2->VEK = 40;  // now storey "1" is the oldest
    e2->TO_P = 0.0;
    t.u.zal->ZAL_DR_P = 100;
    t.u.zal->ZAL_P = 0.0;  // equals the previous felled area: follows it
    // With etaz1 now oldest, it takes 1.2. ZAL_P follows it, and sm's DR_TO is recomputed while
    // bk's typed 7 stays, with no message.
    t.u.skup1a->SetSkup_TO_P(1.2);
    EXPECT_DOUBLE_EQ(e1->TO_P, 1.2);
    EXPECT_NEAR(t.u.zal->ZAL_P, 1.2, 1e-12);
    EXPECT_EQ(t.u.sm->FDR_TO, 240);  // 1.2 * 400 / 2
    EXPECT_TRUE(t.u.sm->BylEditovan);
    EXPECT_EQ(t.u.bk->FDR_TO, 7);   // typed
    EXPECT_TRUE(notifier.messages().empty());

    // Felled areas on two storeys: both get the map's area, with a message.
    e2->TO_P = 0.5;
    // Both storeys with a non-zero TO_P get 0.8, and one message is recorded.
    t.u.skup1a->SetSkup_TO_P(0.8);
    EXPECT_DOUBLE_EQ(e1->TO_P, 0.8);
    EXPECT_DOUBLE_EQ(e2->TO_P, 0.8);
    EXPECT_EQ(notifier.messages(),
              std::vector<std::string>{std::string(" Ve skupině "_cz) + t.u.skup1a->GetCeleOznaceni() +
                                       std::string(" je mytní těžba ve více etážích. Bude načtena do všech etáží, "
                                                   "kde je nenulová plocha TO."_cz)});
}

TEST(FellingVolumes, WholeGroupFelledTakesTheWholeStock)
{
    Tezba t;
    t.u.etaz1->TO_P = 2.0;
    // TO_P 2.0 covers the whole 2 ha group, so sm takes its whole stock of 500.
    t.u.sm->FDR_ZAS_CEL = 500;
    t.u.etaz1->PrepocitejTezbu();
    EXPECT_EQ(t.u.sm->FDR_TO, 500);
    EXPECT_EQ(t.u.bk->FDR_TO, 7);
    // A row without marks keeps its volume unless its method says the volume follows the area.
    TDrevina* holy = new TDrevina();
    t.u.etaz1->DrevinaMN()->NextElement(holy);
    holy->SetDR_ZKR("jd");
    holy->FDR_ZAS_CEL = 100;
    holy->FDR_TO = 3;
    t.u.etaz1->TO_P = 1.0;
    t.u.etaz1->PrepocitejTezbu();
    EXPECT_EQ(holy->FDR_TO, 3);
    // ZpZadTO 3, leading space included, makes the volume follow: 1.0 of 2 ha × 100 = 50.
    holy->ZpZadTO = " 3";
    t.u.etaz1->PrepocitejTezbu();
    EXPECT_EQ(holy->FDR_TO, 50);
}

TEST(FellingVolumes, PartialFellingMethodsAskOnceForAll)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches scope;
    Tezba t;
    t.u.etaz1->TO_P = 1.0;
    // Felling method 5 asks the user before volumes are computed.
    t.u.etaz1->SetTO_ZPUSOB("5");
    notifier.scriptFormAnswer({true, true});  // "Ano všem"
    t.u.etaz1->PrepocitejTezbu();
    // After Ano všem, sm gets 200, which is 1.0 of 2 ha × 400.
    EXPECT_EQ(t.u.sm->FDR_TO, 200);
    ASSERT_EQ(notifier.forms().size(), 1u);
    EXPECT_EQ(notifier.forms()[0].Caption, std::string("Dotaz na výpočet kubíků těžby ."_cz));
    EXPECT_EQ(notifier.forms()[0].Label1, std::string("Etaž :"_cz) + t.u.etaz1->GetCeleOznaceni());
    EXPECT_EQ(notifier.forms()[0].Label2, std::string("Mají se vypočítat kubíky těžby je-li způsob těžby 5?"_cz));
    t.u.sm->FDR_TO = 7;
    t.u.etaz1->PrepocitejTezbu();  // no second question for method 5
    EXPECT_EQ(notifier.forms().size(), 1u);
    // Without a second question, the volume is recomputed from 7 back to 200.
    EXPECT_EQ(t.u.sm->FDR_TO, 200);

    // The answer given for method 5 does not cover method 4, which asks anew.
    t.u.etaz1->SetTO_ZPUSOB("4");
    t.u.sm->FDR_TO = 7;
    notifier.scriptFormAnswer({false, false});  // "Ne": asked again next time, nothing computed now
    t.u.etaz1->PrepocitejTezbu();
    EXPECT_EQ(t.u.sm->FDR_TO, 7);
    notifier.scriptFormAnswer({false, true});  // "Ne všem"
    t.u.etaz1->PrepocitejTezbu();
    t.u.etaz1->PrepocitejTezbu();
    // Ne všem is asked once for both calls, so there are three forms in all and the volume stays
    // 7.
    EXPECT_EQ(notifier.forms().size(), 3u);
    EXPECT_EQ(t.u.sm->FDR_TO, 7);
}
