// Afforestation rows made to add up, the site-class bounds of a species, cancelling planned interventions and the
// recomputed regeneration-felling volumes of a storey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// The afforestation row is added to the storey's list before its species, share and area are set.
TZalesneni* zalesneniSOp(TEtaz* etaz, const char* dr, int32_t podil, double plocha)
{
    auto* r = new TZalesneni();
    etaz->ZalesneniMN()->NextElement(r);
    r->SetZAL_DR(dr);
    r->ZAL_DR_P = podil;
    r->ZAL_P = plocha;
    return r;
}

TDrevina* drevinaSOp(TEtaz* etaz, const char* dr)
{
    auto* d = new TDrevina();
    etaz->DrevinaMN()->NextElement(d);
    d->SetDR_ZKR(dr);
    return d;
}

// The shares in list order, for comparing whole lists at once.
std::vector<int32_t> podilyZalesneni(TEtaz& etaz)
{
    std::vector<int32_t> v;
    for (TElement* e : etaz.ZalesneniMN()->Prvky()) v.push_back(as<TZalesneni>(e)->ZAL_DR_P);
    return v;
}

}  // namespace

// With three shares of 30, the 10 missing from 100 lands on the first row, and only that row is
// flagged. Areas of 0.3, 0.3 and 0.41 make 1.01, so nothing changes. 0.4004 makes 1.0004, which is
// 1.000 at three decimals and counts as adding up.
TEST(StoreyOperations, AfforestationSharesAndAreasAddUp)
{
    // Shares: only when the rows' areas add up to the storey's area (to three decimals).
    struct SharesCase {
        std::vector<double> areas;
        double pim;
        std::vector<int32_t> shares;
    };
    const SharesCase shares[] = {
        {{0.3, 0.3, 0.4}, 1.0, {40, 30, 30}},
        {{0.3, 0.3, 0.41}, 1.0, {30, 30, 30}},
        {{0.3, 0.3, 0.4004}, 1.0, {40, 30, 30}},
    };
    for (const SharesCase& c : shares) {
        TEtaz etaz;
        for (double a : c.areas) zalesneniSOp(&etaz, "db", 30, a);
        etaz.FZAL_P_PIM = c.pim;
        etaz.UpravProcentaZalesneni();
        EXPECT_EQ(podilyZalesneni(etaz), c.shares) << ::testing::PrintToString(c.areas);
        EXPECT_EQ(as<TZalesneni>(etaz.ZalesneniMN()->Prvky()[0])->BylEditovan, c.shares[0] == 40);
        EXPECT_FALSE(as<TZalesneni>(etaz.ZalesneniMN()->Prvky()[1])->BylEditovan);
    }

    // Areas: only when the shares make exactly 100 and the areas miss the storey's area.
    struct AreasCase {
        int32_t a, b;
        double za, zb, pim;
        double novaA, novaB;
    };
    // The first case: 0.5 + 0.4 falls 0.1 short of 1.0, and the larger area takes it to make 0.6.
    // The last case: 60 / 40 with 0.5 + 0.5 is 0.1 over 0.9, and with equal areas the first drops
    // to 0.4.
    const AreasCase areas[] = {
        {50, 50, 0.5, 0.4, 1.0, 0.6, 0.4},
        {50, 50, 0.4, 0.5, 1.0, 0.4, 0.6},    // the larger area takes the difference
        {50, 50, 0.5, 0.5, 1.0, 0.5, 0.5},    // already adding up
        {50, 40, 0.5, 0.4, 1.0, 0.5, 0.4},    // shares short of 100
        {60, 40, 0.5, 0.5, 0.9, 0.4, 0.5},    // equal areas: the first
    };
    for (const AreasCase& c : areas) {
        TEtaz etaz;
        TZalesneni* a = zalesneniSOp(&etaz, "db", c.a, c.za);
        TZalesneni* b = zalesneniSOp(&etaz, "bk", c.b, c.zb);
        etaz.FZAL_P_PIM = c.pim;
        etaz.UpravPlochyZalesneni();
        EXPECT_NEAR(a->ZAL_P, c.novaA, 1e-9) << c.a << "/" << c.b << " " << c.za << "/" << c.zb;
        EXPECT_NEAR(b->ZAL_P, c.novaB, 1e-9);
        // A row counts as edited only when some area actually moved.
        EXPECT_EQ(a->BylEditovan || b->BylEditovan, c.novaA != c.za || c.novaB != c.zb);
    }

    // A storey without rows is left alone by both.
    TEtaz prazdna;
    prazdna.FZAL_P_PIM = 1.0;
    prazdna.UpravProcentaZalesneni();
    prazdna.UpravPlochyZalesneni();
    EXPECT_FALSE(prazdna.BylEditovan);
}

// For spruce, 14, 20 and 38 pass while 12, 15, 40 and 0 fail, so the check is not one plain range.
TEST(StoreyOperations, AbsoluteSiteClassWithinTheGroupsBounds)
{
    struct Case {
        const char* dr;
        int32_t bonA;
        bool ok;
    };
    const Case cases[] = {
        {"SM", 14, true}, {"SM", 38, true}, {"SM", 12, false}, {"SM", 15, false}, {"SM", 40, false},
        {" SM ", 20, true},  // the stored code is trimmed
        {"SM", 0, false},
        // A code of no group (group 14) accepts only none.
        {"QQQ", 0, true}, {"QQQ", 20, false}, {"", 0, true},
    };
    for (const Case& c : cases) {
        TDrevina d;
        d.FDR_ZKR = c.dr;
        d.BON_A = c.bonA;
        EXPECT_EQ(d.BON_AvPoradku(), c.ok) << "'" << c.dr << "' " << c.bonA;
    }
}

// Run with and without mark lists. A cleared value's mark turns clInfoBk when the lists exist;
// without them its colour reads cl3DLight.
TEST(StoreyOperations, CancellingClearsValuesAndMarksComputed)
{
    for (const bool seZnackami : {true, false}) {
        SCOPED_TRACE(seZnackami ? "with marks" : "without marks");
        TEtaz etaz;
        TDrevina* a = drevinaSOp(&etaz, "sm");
        TDrevina* b = drevinaSOp(&etaz, "bk");
        if (seZnackami) {
            // The storey and both rows get mark lists before their marks are coloured as typed.
            for (TObecnyLesniPrvek* e : {static_cast<TObecnyLesniPrvek*>(&etaz), static_cast<TObecnyLesniPrvek*>(a),
                                         static_cast<TObecnyLesniPrvek*>(b)}) {
                e->ZajistiVlastnosti();
            }
            for (const char* m : {"PRO_POC", "PRO_NAL", "TV_POC", "TV_NAL", "TO_P_PIM", "TO_ZPUSOB", "TO_NAL",
                                  "TO_DUVOD"}) {
                etaz.NastavBarvuProperty(m, clAqua);
            }
            for (TDrevina* d : {a, b}) {
                for (const char* m : {"DR_TV", "N_ProcentoTV", "N_ObjemHaTV", "DR_TO"}) {
                    d->NastavBarvuProperty(m, clAqua);
                }
            }
        }
        etaz.PRO_P = 0.4;
        etaz.PRO_NAL = "1";
        etaz.PRO_POC = 2;
        // Clears the area, the code and the count, and recolours their marks as computed.
        etaz.ZrusPror();
        EXPECT_EQ(etaz.PRO_P, 0.0);
        EXPECT_EQ(etaz.PRO_NAL, "");
        EXPECT_EQ(etaz.PRO_POC, 0);
        EXPECT_TRUE(etaz.BylEditovan);
        const TColor cekana = seZnackami ? clInfoBk : cl3DLight;
        EXPECT_EQ(etaz.BarvaProperty("PRO_POC"), cekana);
        EXPECT_EQ(etaz.BarvaProperty("PRO_NAL"), cekana);

        etaz.TV_P = 0.5;
        etaz.TV_NAL = "2";
        etaz.TV_POC = 1;
        for (TDrevina* d : {a, b}) {
            d->SetDR_TV(30);
            d->N_ProcentoTV = 10;
            d->SetN_ObjemHaTV(15);
        }
        // Clears the storey's thinning fields and, on each row, the volume, the percentage and the
        // per-hectare volume.
        etaz.ZrusTV();
        EXPECT_EQ(etaz.TV_P, 0.0);
        EXPECT_EQ(etaz.TV_NAL, "");
        EXPECT_EQ(etaz.TV_POC, 0);
        EXPECT_EQ(etaz.BarvaProperty("TV_NAL"), cekana);
        for (TDrevina* d : {a, b}) {
            EXPECT_EQ(d->FDR_TV, 0);
            EXPECT_EQ(d->N_ProcentoTV, 0);
            EXPECT_EQ(d->FN_ObjemHaTV, 0);
            EXPECT_TRUE(d->BylEditovan);
            EXPECT_EQ(d->BarvaProperty("DR_TV"), cekana);
            EXPECT_EQ(d->BarvaProperty("N_ObjemHaTV"), cekana);
            // The flags are reset so the next step can show which rows it flags.
            d->BylEditovan = false;
        }

        // Only a row that had a volume counts as edited; the reason keeps its mark.
        etaz.TO_P = 0.3;
        etaz.SetTO_NAL("1");
        etaz.SetTO_DUVOD("5");
        etaz.SetTO_ZPUSOB("4");
        a->SetDR_TO(120);
        b->SetDR_TO(0);
        etaz.ZrusTO();
        EXPECT_EQ(etaz.TO_P, 0.0);
        EXPECT_EQ(etaz.FTO_NAL, "");
        EXPECT_EQ(etaz.FTO_DUVOD, "");
        EXPECT_EQ(etaz.FTO_ZPUSOB, "");
        EXPECT_EQ(etaz.BarvaProperty("TO_P_PIM"), cekana);
        EXPECT_EQ(etaz.BarvaProperty("TO_ZPUSOB"), cekana);
        // The reason keeps its typed aqua, while the area and the method turn computed.
        EXPECT_EQ(etaz.BarvaProperty("TO_DUVOD"), seZnackami ? clAqua : cl3DLight);
        EXPECT_EQ(a->FDR_TO, 0);
        EXPECT_TRUE(a->BylEditovan);
        EXPECT_FALSE(b->BylEditovan);
        EXPECT_EQ(b->BarvaProperty("DR_TO"), cekana);
    }
}

// A storey from the fixture counts as stored, so its cancelled rows go to the pending-deletion
// list instead of being freed.
TEST(StoreyOperations, CancellingAfforestationParksStoredRowsAndFreesNewOnes)
{
    SmallUnit u = makeSmallUnit();
    // A stored storey: its rows wait in the pending-deletion list for the writer.
    TZalesneni* druhy = zalesneniSOp(u.etaz1, "bk", 40, 0.2);
    u.zal->ZAL_DR_P = 60;
    u.etaz1->FZAL_P_PIM = 0.5;
    u.etaz1->FZAL_DRUH = "2";
    u.etaz1->ZrusZalesneni();
    EXPECT_EQ(u.etaz1->ZalesneniMN()->PocetPrvku(), 0);
    ASSERT_EQ(u.etaz1->SmazanyZalesneniMN()->PocetPrvku(), 2);
    // Last first.
    EXPECT_EQ(u.etaz1->SmazanyZalesneniMN()->Prvky()[0], druhy);
    EXPECT_EQ(u.etaz1->SmazanyZalesneniMN()->Prvky()[1], u.zal);
    EXPECT_EQ(u.etaz1->FZAL_P_PIM, 0.0);
    // The kind is set to "-", not emptied.
    EXPECT_EQ(u.etaz1->FZAL_DRUH, "-");
    EXPECT_TRUE(u.etaz1->BylEditovan);

    // A new storey: its rows are freed at once.
    auto* nova = new TEtaz();
    u.skup1a->EtazMN()->NextElement(nova);
    nova->SetETAZ("3");
    // The weak references turn null once their rows are freed, which shows the new storey's rows
    // are freed at once.
    WeakRef<TZalesneni> r1 = zalesneniSOp(nova, "db", 50, 0.1);
    WeakRef<TZalesneni> r2 = zalesneniSOp(nova, "bk", 50, 0.1);
    nova->ZrusZalesneni();
    EXPECT_EQ(r1.get(), nullptr);
    EXPECT_EQ(r2.get(), nullptr);
    EXPECT_EQ(nova->SmazanyZalesneniMN()->PocetPrvku(), 0);
    EXPECT_EQ(nova->ZalesneniMN()->PocetPrvku(), 0);
}

// Only the row whose mark reads computed is recomputed. The row typed in aqua and the one with no
// marks keep 7, though all three are flagged as edited.
TEST(StoreyOperations, RegenerationFellingVolumesFromComputedMarks)
{
    for (const bool bezKury : {false, true}) {
        SCOPED_TRACE(bezKury ? "without bark" : "with bark");
        forest::ForestSwitches sw;
        sw.ObjemyBezKury = bezKury;
        forest::ScopedForestSwitches scoped(sw);
        TEtaz etaz;
        etaz.TO_P = 0.5;
        etaz.TBH_P = 0.2;
        etaz.ProcentoTBH = 50;
        TDrevina* vypoctena = drevinaSOp(&etaz, "sm");
        TDrevina* modra = drevinaSOp(&etaz, "sm");
        TDrevina* bezZnacek = drevinaSOp(&etaz, "sm");
        vypoctena->ZajistiVlastnosti();
        modra->ZajistiVlastnosti();
        vypoctena->NastavBarvuProperty("DR_TO", clInfoBk);
        modra->NastavBarvuProperty("DR_TO", clAqua);
        for (TDrevina* d : {vypoctena, modra, bezZnacek}) {
            d->SetDR_ZAS_HA(200);
            d->SetDR_TO(7);
        }
        etaz.PrepocitejDR_TO();
        // 200 x 0.5 + 200 x 0.2 x 50 / 100, as shown.
        EXPECT_EQ(vypoctena->GetDR_TO(), 120);
        EXPECT_EQ(modra->GetDR_TO(), 7);
        EXPECT_EQ(bezZnacek->GetDR_TO(), 7);
        for (TDrevina* d : {vypoctena, modra, bezZnacek}) EXPECT_TRUE(d->BylEditovan);
        if (bezKury) {
            // 132 is 10 % above the 120 shown without bark.
            EXPECT_EQ(vypoctena->FDR_TO, 132);  // stored with bark
        }
    }
}
