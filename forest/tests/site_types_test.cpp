#include <gtest/gtest.h>

#include <string>

#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

namespace {

TPorostniSkupina* skupinaSLT(TPorost* por, const char* psk, const char* slt, double plocha)
{
    auto* s = new TPorostniSkupina();
    por->PorostniSkupinaMN()->NextElement(s);
    s->SetPSK(psk);
    s->SetSLT(slt);
    s->FPlocha = plocha;
    return s;
}

}  // namespace

TEST(SiteTypes, OwnSiteTypeOrTheForestTypesFirstTwoCharacters)
{
    const struct {
        const char *slt, *lt, *read, *rada;
    } cases[] = {{"", "5B3", "5B", "B"}, {"", "5", "5", ""}, {"3K", "5B3", "3K", "K"}, {"  ", "", "", ""}};
    for (const auto& c : cases) {
        TPorostniSkupina s;
        s.FSLT = c.slt;
        s.LT = c.lt;
        EXPECT_EQ(s.GetPropertyValue("SLT"), c.read) << c.slt << "/" << c.lt;
        EXPECT_EQ(s.GetPropertyValue("STAN_RADA"), c.rada) << c.slt << "/" << c.lt;
    }
    TPorostniSkupina s;
    s.SetPropertyValue("SLT", "4B");
    EXPECT_EQ(s.FSLT, "4B");

    const struct {
        const char *plt, *xml;
    } plt[] = {{"***", "0"}, {"  ", ""}, {"2", "2"}};
    for (const auto& c : plt) {
        TBezlesi b;
        b.PLT = c.plt;
        EXPECT_EQ(b.GetPropertyValue("PLT_XML"), c.xml) << c.plt;
    }
}

TEST(SiteTypes, SummariesTakeTheLargestAreaTheFirstMetAmongEqual)
{
    SmallUnit u = makeSmallUnit();  // stand "a" has groups "1a" and "2"
    u.skup1a->SetSLT("3K");
    u.skup1a->FPlocha = 2.0;
    u.skup2->SetSLT("4B");
    u.skup2->FPlocha = 1.5;
    skupinaSLT(u.por, "3", "3K", 0.4);
    EXPECT_EQ(u.por->SLTDlePlochy(), "3K");
    EXPECT_EQ(u.por->LVSDlePlochy(), 3);
    EXPECT_EQ(u.odd->SLTDlePlochy(), "3K");

    u.skup2->FPlocha = 2.4;  // 4B 2.4 against 3K 2.4: the first met wins
    EXPECT_EQ(u.por->SLTDlePlochy(), "3K");
    u.skup2->FPlocha = 2.5;
    EXPECT_EQ(u.por->SLTDlePlochy(), "4B");
    EXPECT_EQ(u.por->LVSDlePlochy(), 4);

    // A group without a site type adds to the entry of the empty text, which can win.
    u.skup1a->SetSLT("");
    u.skup1a->LT = "";
    u.skup1a->FPlocha = 9.0;
    EXPECT_EQ(u.por->SLTDlePlochy(), "");
    EXPECT_EQ(u.por->LVSDlePlochy(), 4);  // groups without a zone do not count

    TPorost prazdny;
    EXPECT_EQ(prazdny.SLTDlePlochy(), "");
    EXPECT_EQ(prazdny.LVSDlePlochy(), 0);
}

TEST(SiteTypes, PlotsWithoutASiteTypeTakeTheStandsOrTheCompartments)
{
    SmallUnit u = makeSmallUnit();
    u.skup1a->SetSLT("3K");
    u.skup1a->FPlocha = 2.0;
    u.skup2->SetSLT("4B");
    u.skup2->FPlocha = 1.0;
    u.bzl->LVS = 0;
    EXPECT_EQ(u.bzl->GetPropertyValue("SLT_BZL"), "3K");
    EXPECT_EQ(u.bzl->GetPropertyValue("SLT_XML"), "3K");
    EXPECT_EQ(u.jp->GetPropertyValue("SLT_XML"), "3K");
    EXPECT_EQ(u.bzl->GetPropertyInt("LVS_XML"), 3);
    u.bzl->SetPropertyValue("SLT_BZL", "6A");
    EXPECT_EQ(u.bzl->GetPropertyValue("SLT_XML"), "6A");
    u.bzl->LVS = 2;
    EXPECT_EQ(u.bzl->GetPropertyInt("LVS_XML"), 2);

    // A stand without groups: the compartment's summary.
    auto* druhy = new TPorost();
    u.dil->PorostMN()->NextElement(druhy);
    druhy->SetPOR("b");
    auto* b = new TBezlesi();
    druhy->BezlesiMN()->NextElement(b);
    b->SetBZL(102);
    EXPECT_EQ(b->GetPropertyValue("SLT_BZL"), "3K");
    EXPECT_EQ(b->GetPropertyInt("LVS_XML"), 3);
    // Its stand's groups without site type cover most, also when met first: the compartment again.
    skupinaSLT(druhy, "1", "", 5.0);
    skupinaSLT(druhy, "2", "4B", 1.5);
    EXPECT_EQ(druhy->SLTDlePlochy(), "");  // the unknown 5 ha are not counted as 4B
    EXPECT_EQ(b->GetPropertyValue("SLT_XML"), "");  // the compartment's empty-text entry is largest too
    EXPECT_EQ(b->GetPropertyInt("LVS_XML"), 4);     // the stand's zone summary skips the empty one

    TBezlesi samotny;
    EXPECT_EQ(samotny.GetSLT_XML(), "");
    EXPECT_EQ(samotny.GetLVS_XML(), 0);
}
