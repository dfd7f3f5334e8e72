#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cz.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

int pocetPipnuti(const RecorderNotifier& notifier)
{
    return static_cast<int>(std::count_if(notifier.calls().begin(), notifier.calls().end(), [](const auto& c) {
        return c.type == RecorderNotifier::CallType::Beep;
    }));
}

TEST(Keys, NormaliseStoreAndRename)
{
    struct Case {
        const char* property;
        const char* value;
        const char* stored;  // as the key's field holds it
        const char* name;
    };
    const Case cases[] = {
        {"ETAZ", "1", " 1 ", "ETAZ  1 "},   {"ETAZ", "1a", " 1a", "ETAZ  1a"}, {"ETAZ", "12", "12 ", "ETAZ 12 "},
        {"ETAZ", "A", " a ", "ETAZ  a "},   {"PSK", "1a\\2b", " 1a/ 2b", "SKUP  1a/ 2b"},
        {"DR_ZKR", "sm", "SM ", "DREV SM "}, {"DR_ZKR", "", "   ", "DREV    "}, {"ODD", "12", "12", "ODD 12"},
        {"ZAL_DR", "db", "DB ", "ZAL DB "},  {"POSKOZ_D", "7", "7", "POSK 7"},  {"BZL", "102", "102", "BZL 102"},
        {"JP", "502", "502", "JINE 502"},    {"OP", "902", "902", "OST 902"},  {"POR", "c", "c", "POR c"},
        {"ZVL_STATUT", "22", "22", "ZVLST 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " '" + c.value + "'");
        RecorderNotifier notifier;
        SmallUnit u = makeSmallUnit();
        TElement* e = nullptr;
        std::string field = c.property;
        const std::string p = c.property;
        if (p == "ETAZ") e = u.etaz2;
        if (p == "PSK") e = u.skup2;
        if (p == "DR_ZKR") e = u.bk, field = "FDR_ZKR";
        if (p == "ODD") e = u.odd;
        if (p == "ZAL_DR") e = u.zal;
        if (p == "POSKOZ_D") e = u.posk;
        if (p == "BZL") e = u.bzl;
        if (p == "JP") e = u.jp;
        if (p == "OP") e = u.ost;
        if (p == "POR") e = u.por;
        if (p == "ZVL_STATUT") e = u.por->ZvlStMN()->AktualniPrvek();
        ASSERT_NE(e, nullptr);
        e->SetPropertyValue(c.property, c.value);
        EXPECT_EQ(e->GetName(), c.name);
        if (p == "DR_ZKR") EXPECT_EQ(u.bk->FDR_ZKR, c.stored);
        else if (p == "ZAL_DR") EXPECT_EQ(u.zal->FZAL_DR, c.stored);
        else if (p == "OP") EXPECT_EQ(u.ost->GetPropertyValue("OST"), c.stored);
        else EXPECT_EQ(e->GetPropertyValue(c.property), c.stored);
        EXPECT_TRUE(notifier.messages().empty());
    }
}

TEST(Keys, OutsideASetFixedPrefixesOrNameKept)
{
    TDilec dilec;
    dilec.SetPropertyValue("DIL", "A");
    EXPECT_EQ(dilec.GetName(), "DIL A");
    TEtaz etaz;
    etaz.SetName("moje");
    etaz.SetETAZ("1");
    EXPECT_EQ(etaz.GetName(), "moje");
    EXPECT_EQ(etaz.ETAZ, " 1 ");
    TPorostniSkupina skupina;
    skupina.SetPSK("3");
    EXPECT_EQ(skupina.GetName(), "SKUP  3 ");
}

TEST(Keys, BlankStandKeyAndDuplicateGroupChangeNothing)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    u.por->SetPropertyValue("POR", "  ");
    EXPECT_EQ(u.por->POR, "a");
    EXPECT_EQ(u.por->GetName(), "POR a");
    EXPECT_TRUE(notifier.calls().empty());

    u.skup2->SetPSK(u.skup1a->PSK);
    EXPECT_EQ(u.skup2->PSK, " 2 ");
    EXPECT_EQ(u.skup2->GetName(), "SKUP  2 ");
    EXPECT_EQ(pocetPipnuti(notifier), 32);
    EXPECT_EQ(notifier.messages(),
              std::vector<std::string>{std::string("Porostní skupina \" 1a\" už existuje. Stávající skupina nebude přejmenována."_cz)});

    notifier.clear();
    u.skup2->SetPropertyValue("PSK_XML", "2");
    u.skup2->SetPSK(u.skup2->PSK);
    EXPECT_TRUE(notifier.calls().empty());
    EXPECT_EQ(u.skup2->PSK, " 2 ");
}

TEST(Deletion, ParkedUnderStoredOwnersFreedUnderNewOnes)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // Asking creates no list.
    EXPECT_FALSE(u.por->MaSmazany());
    EXPECT_EQ(u.por->Count(), 7);  // groups, three plot kinds, categories, statuses, organisation levels

    u.por->SmazPorostniSkupinu(u.skup2);
    EXPECT_TRUE(u.por->MaSmazany());
    EXPECT_TRUE(u.odd->MaSmazanyRekurz());
    EXPECT_EQ(u.por->SmazanyPorostniSkupinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(u.por->PorostniSkupinaMN()->PocetPrvku(), 1);

    // A stand made after loading frees its removed group.
    auto* novy = new TPorost();
    u.dil->PorostMN()->NextElement(novy);
    novy->SetPOR("b");
    auto* skupina = new TPorostniSkupina();
    novy->PorostniSkupinaMN()->NextElement(skupina);
    const std::size_t alive = liveObjectCount();
    novy->SmazPorostniSkupinu(skupina);
    EXPECT_EQ(liveObjectCount(), alive - 1);
    EXPECT_FALSE(novy->MaSmazany());
    EXPECT_EQ(novy->SmazanyPorostniSkupinaMN()->PocetPrvku(), 0);

    // A compartment never stored (RId -1) frees its sub-compartments.
    UnitPtr other(new TLHCMoje());
    auto* odd = new TOddeleni();
    other->OddeleniMN()->NextElement(odd);
    auto* dil = new TDilec();
    odd->DilecMN()->NextElement(dil);
    const std::size_t before = liveObjectCount();
    odd->SmazDilec(dil);
    EXPECT_EQ(liveObjectCount(), before - 1);
    EXPECT_FALSE(odd->MaSmazanyRekurz());
    EXPECT_FALSE(odd->MaSmazany());

    // Species: the storey is marked edited; a row of another storey is left alone.
    u.etaz1->SmazDrevinu(u.sm);
    EXPECT_TRUE(u.etaz1->BylEditovan);
    EXPECT_TRUE(u.etaz1->MaSmazany());
    auto* cizi = new TDrevina();
    u.etaz2->DrevinaMN()->NextElement(cizi);
    u.etaz1->SmazDrevinu(cizi);
    EXPECT_EQ(u.etaz2->DrevinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(u.etaz1->SmazanyDrevinaMN()->PocetPrvku(), 1);
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(Deletion, EditCascadesCoverTheirLevelsOnly)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    u.odd->NastavBylEditovanRekurz();
    for (TObecnyLesniPrvek* e : std::initializer_list<TObecnyLesniPrvek*>{
             u.odd, u.dil, u.por, u.skup1a, u.skup2, u.etaz1, u.etaz2, u.sm, u.bk, u.posk, u.zal, u.bzl, u.jp, u.ost})
        EXPECT_TRUE(e->BylEditovan) << e->GetName();
    EXPECT_FALSE(as<TObecnyLesniPrvek>(u.por->Kategorie1MN()->AktualniPrvek())->BylEditovan);
    EXPECT_FALSE(as<TObecnyLesniPrvek>(u.por->ZvlStMN()->AktualniPrvek())->BylEditovan);
    EXPECT_FALSE(as<TObecnyLesniPrvek>(u.por->Org_UrovenMN()->AktualniPrvek())->BylEditovan);
}

} // namespace
