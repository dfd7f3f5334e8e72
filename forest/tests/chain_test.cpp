/*
 * Tests how a unit reaches its current compartment, sub-compartment, stand, group, storey and
 * species row. Methods ending in Vzdy create every missing level and return the same elements on
 * later calls, while KdyzJe methods create nothing and return null at the first empty level. The
 * Placeholders tests check that a chain made only by reading stays an untouched placeholder until
 * some write. Each test keeps a RecorderNotifier alive for its duration.
 */
#include <gtest/gtest.h>

#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// On an empty unit, one DrevinaVzdy call must create exactly one element per level, each named
// after its level with "Vzdy".
TEST(CurrentChain, VzdyOnAnEmptyUnitMakesOneOfEachLevel)
{
    RecorderNotifier notifier;
    UnitPtr unit(new TLHCMoje());
    TDrevina* drevina = unit->DrevinaVzdy();
    ASSERT_NE(drevina, nullptr);
    TOddeleni* odd = unit->Oddeleni();
    ASSERT_NE(odd, nullptr);
    TDilec* dil = odd->Dilec();
    TPorost* por = dil->Porost();
    TPorostniSkupina* skup = por->PorostniSkupina();
    TEtaz* etaz = skup->Etaz();
    const std::vector<std::string> names{odd->GetName(), dil->GetName(), por->GetName(),
                                         skup->GetName(), etaz->GetName(), drevina->GetName()};
    EXPECT_EQ(names, (std::vector<std::string>{"ODD Vzdy", "DIL Vzdy", "POR Vzdy", "SKUP vzdy", "ETAZ vzdy",
                                                "DREV Vzdy"}));
    // A second DrevinaVzdy call returns the same row, and the compartment list still holds one
    // element, so nothing is created twice.
    EXPECT_EQ(etaz->Drevina(), drevina);
    EXPECT_EQ(unit->DrevinaVzdy(), drevina);
    EXPECT_EQ(unit->OddeleniMN()->PocetPrvku(), 1);
    EXPECT_EQ(unit->OddeleniVzdy(), odd);
    // Creating the chain must send no notification.
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(CurrentChain, KdyzJeCreatesNothingAndStopsAtAnEmptyLevel)
{
    RecorderNotifier notifier;
    UnitPtr unit(new TLHCMoje());
    // On an empty unit the KdyzJe walk returns null and leaves the compartment list empty.
    EXPECT_EQ(unit->DrevinaKdyzJe(), nullptr);
    EXPECT_EQ(unit->OddeleniMN()->PocetPrvku(), 0);

    auto* odd = new TOddeleni();
    unit->OddeleniMN()->NextElement(odd);
    odd->SetODD(3);
    // The compartment just added is current, but it has no sub-compartment, so every deeper lookup
    // returns null.
    EXPECT_EQ(unit->OddeleniKdyzJe(), odd);
    EXPECT_EQ(unit->DilecKdyzJe(), nullptr);
    EXPECT_EQ(unit->PorostniSkupinaNeboPosledni(), nullptr);
    EXPECT_EQ(unit->PosledniPorost(), nullptr);
    // DilecVzdy fills only the missing level, under the existing compartment.
    TDilec* dil = unit->DilecVzdy();
    ASSERT_NE(dil, nullptr);
    EXPECT_EQ(dil->GetName(), "DIL Vzdy");
    EXPECT_EQ(odd->Dilec(), dil);
}

TEST(CurrentChain, RemovedCurrentStandIsStillCurrent)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    auto* dalsi = new TPorost();
    u.dil->PorostMN()->NextElement(dalsi);
    dalsi->SetPOR("b");
    u.dil->PorostMN()->SetAktualniPrvek(u.por);
    // The current stand marked for removal is still the one returned. The test frees it itself
    // afterwards.
    u.dil->PorostMN()->ElementToRemove(u.por);
    EXPECT_EQ(u.unit->PorostKdyzJe(), u.por);
    destroy(u.por);
}

TEST(CurrentChain, GroupOrLastSearchesBackwardsWithoutChangingCurrent)
{
    RecorderNotifier notifier;
    SmallUnit u = makeSmallUnit();
    // A later stand without groups is current; no group of it is current.
    auto* prazdny = new TPorost();
    u.dil->PorostMN()->NextElement(prazdny);
    prazdny->SetPOR("b");
    // The newest stand has no groups, so the search goes back to the earlier stand's last group,
    // skup2.
    EXPECT_EQ(u.unit->PorostniSkupinaNeboPosledni(), u.skup2);
    // Neither the search nor PosledniPorost moves the current stand away from the empty one.
    EXPECT_EQ(u.dil->Porost(), prazdny);
    EXPECT_EQ(u.unit->PosledniPorost(), prazdny);
    EXPECT_EQ(u.dil->Porost(), prazdny);
}

TEST(Placeholders, ReadMadeChainIsUntouchedUntilSomethingIsWritten)
{
    struct Case {
        const char* what;
        void (*change)(TLHC& unit);
    };
    const Case cases[] = {
        {"nothing", [](TLHC&) {}},
        {"ZAST by name", [](TLHC& unit) { unit.DrevinaVzdy()->SetPropertyValue("ZAST", "40"); }},
        {"typed VEK", [](TLHC& unit) { unit.EtazVzdy()->VEK = 60; }},
        {"edited stand", [](TLHC& unit) { unit.PorostVzdy()->BylEditovan = true; }},
        {"a real group", [](TLHC& unit) {
             auto* real = new TPorostniSkupina();
             unit.PorostVzdy()->PorostniSkupinaMN()->NextElement(real);
             real->SetPSK("1");
         }},
    };
    // Each case runs on a fresh unit, and only "nothing" may leave the read-made chain untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecorderNotifier notifier;
        UnitPtr unit(new TLHCMoje());
        TDrevina* drevina = unit->DrevinaVzdy();
        TOddeleni* odd = unit->Oddeleni();
        std::vector<TObecnyLesniPrvek*> chain{odd, unit->DilecVzdy(), unit->PorostVzdy(),
                                              unit->PorostniSkupinaVzdy(), unit->EtazVzdy(), drevina};
        // Properties are ensured before the snapshot, so the count below measures only what the
        // checks themselves allocate.
        for (TObecnyLesniPrvek* e : chain) e->ZajistiVlastnosti();
        const std::size_t alive = liveObjectCount();
        c.change(*unit);
        const bool untouched = std::string(c.what) == "nothing";
        EXPECT_EQ(odd->isUntouchedPlaceholder(), untouched);
        // The compartment's two answers are opposite in every case, so even a species-level write
        // or a new group shows at the top.
        EXPECT_EQ(odd->BylEditovanNeboNoveVytvorenRekurz(), !untouched);
        if (untouched) {
            for (TObecnyLesniPrvek* e : chain) EXPECT_TRUE(e->isUntouchedPlaceholder()) << e->GetName();
            // Asking whether the chain is untouched must allocate no objects.
            EXPECT_EQ(liveObjectCount(), alive);
        }
    }
}

TEST(Placeholders, ACopyIsNoPlaceholderAndLoadedElementsNeverAre)
{
    RecorderNotifier notifier;
    UnitPtr unit(new TLHCMoje());
    TDrevina* drevina = unit->DrevinaVzdy();
    ASSERT_TRUE(drevina->isUntouchedPlaceholder());
    // A copy is a new element, not the read-made placeholder, even though its source is one.
    TObecnyLesniPrvek* copy = drevina->KopieJakoNovy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isUntouchedPlaceholder());
    destroy(copy);
    // Renamed: no longer the element the read made.
    drevina->SetDR_ZKR("sm");
    EXPECT_FALSE(drevina->isUntouchedPlaceholder());

    SmallUnit u = makeSmallUnit();
    // Elements built by makeSmallUnit count as loaded: they are not placeholders, and the
    // compartment reports nothing edited.
    EXPECT_FALSE(u.sm->isUntouchedPlaceholder());
    EXPECT_FALSE(u.odd->BylEditovanNeboNoveVytvorenRekurz());
}

} // namespace
