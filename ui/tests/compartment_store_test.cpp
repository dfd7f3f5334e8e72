// The compartment switch over a loaded unit of a generated data set.
#include <gtest/gtest.h>

#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"
#include "ui/LesniCelekStore.h"
#include "unit_fixture.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

// Fixture that loads a generated unit and wraps it in a LesniCelekStore. SetUp saves the UI
// settings and TearDown restores them, so a test may change them freely.
class StoreSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.chooser.pick(fx.zdroj());
        unit->NastavZdrojDat();
        // Stops the test unless the source kind is 2 once the generated source has been picked.
        ASSERT_EQ(unit->VlastniDruhZdroje(), 2);
        unit->NactiCelek();
        ASSERT_NE(current(), nullptr);
        settings = uiSettings();
    }
    void TearDown() override { uiSettings() = settings; }
    static tools::DatasetOptions threeCompartments()
    {
        tools::DatasetOptions o;
        o.large = true;
        o.unit = 4711;
        // With these counts the unit lists three compartments.
        o.counts = {3, 5, 8, 12, 16, 24, 0, 0, 12};
        return o;
    }
    TOddeleni* current() { return unit->GetLHC()->OddeleniKdyzJe(); }
    // The first species row of a compartment.
    TDrevina* firstSpecies(TOddeleni* odd)
    {
        // Descends the five nested collections depth first, from DilecMN down to DrevinaMN, and
        // returns the first element that casts to TDrevina. It returns null if every branch is
        // empty.
        for (TElement* d : odd->DilecMN()->Prvky())
            for (TElement* p : as<TDilec>(d)->PorostMN()->Prvky())
                for (TElement* s : as<TPorost>(p)->PorostniSkupinaMN()->Prvky())
                    for (TElement* e : as<TPorostniSkupina>(s)->EtazMN()->Prvky())
                        for (TElement* r : as<TEtaz>(e)->DrevinaMN()->Prvky())
                            if (auto* row = as<TDrevina>(r)) return row;
        return nullptr;
    }
    // Switches with no form and the last argument true, and returns whether the current
    // compartment moved.
    bool switchTo(const char* number) { return U_ZobrComb::PrepniOddeleniSDotazem(nullptr, store, number, true); }

    test::UnitFixture fx{true, threeCompartments()};
    test::RecorderNotifier recorder;
    std::unique_ptr<datasources::TLesniCelek, test::UnitDeleter> unit = fx.unit();
    // Built from unit's pointer, so it must be declared after unit, because members are
    // initialized in declaration order.
    LesniCelekStore store{unit.get()};
    UiSettings settings;
};

TEST_F(StoreSwitch, ListsSwitchesAndKeepsOneCompartment)
{
    // Numbers come back padded to three characters, yet the switch below accepts " 2" for "  2".
    EXPECT_EQ(store.SeznamOddeleni(), (std::vector<std::string>{"  1", "  2", "  3"}));
    EXPECT_EQ(store.CurrentNumber(), "  1");
    EXPECT_FALSE(store.CurrentChanged());

    EXPECT_TRUE(switchTo(" 2"));
    EXPECT_EQ(current()->ODD, 2);
    // After a switch only one compartment is held in memory.
    EXPECT_EQ(unit->GetLHC()->OddeleniMN()->PocetPrvku(), 1);

    // An unknown number leaves compartment 2 current and reports exactly one message.
    EXPECT_FALSE(switchTo("7"));
    EXPECT_EQ(current()->ODD, 2);
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{std::string("Vybrané oddělení neexistuje."_cz)});
    EXPECT_EQ(unit->GetLHC()->OddeleniMN()->PocetPrvku(), 1);
}

TEST_F(StoreSwitch, EntryMethodsAreStoredBeforeASaveAndMarkedAfterALoad)
{
    TDrevina* row = firstSpecies(current());
    ASSERT_NE(row, nullptr);
    row->ZajistiVlastnosti();
    row->NastavBarvuProperty("DR_ZAS_CEL", clAqua);
    store.SaveCurrent();  // whatever the writer answers, the fields were set first
    // The aqua mark set on DR_ZAS_CEL ends up in ZPZADZAS as "2".
    EXPECT_EQ(row->ZPZADZAS, "2");

    row->BylEditovan = true;
    uiSettings().PtatSeNaUkladani = false;
    // With the question turned off, the edited row makes the switch save compartment 1 without
    // asking.
    switchTo("2");
    // Both outcomes are accepted because whether the save succeeds is up to the writer.
    if (current()->ODD == 2) {
        TDrevina* loaded = firstSpecies(current());
        ASSERT_NE(loaded, nullptr);
        int aqua = 0;
        // Of these five columns, exactly one should carry the aqua mark after loading.
        for (const char* p : {"DR_ZAS_HA", "DR_ZAS_CEL", "POCET_KMENU", "VYCETNI_ZAKLADNA", "ZAST"})
            aqua += loaded->BarvaProperty(p) == clAqua;
        EXPECT_EQ(aqua, 1);  // the loaded row's stored method became its one hand-entered mark
    } else {
        // The save failed: compartment 1 stays with its change.
        EXPECT_EQ(recorder.messages().back(), std::string("Nepodařilo se uložit stávající oddělení."_cz));
        EXPECT_EQ(firstSpecies(current()), row);
        EXPECT_TRUE(store.CurrentChanged());
    }
    EXPECT_EQ(unit->GetLHC()->OddeleniMN()->PocetPrvku(), 1);
}

TEST_F(StoreSwitch, ADeclinedSaveDropsTheChanges)
{
    TDrevina* row = firstSpecies(current());
    ASSERT_NE(row, nullptr);
    row->ZPZADZAS = "x";
    row->BylEditovan = true;
    EXPECT_TRUE(store.CurrentChanged());
    // Answers "Ne" to the save question, so the switch drops the edit.
    recorder.scriptFormAnswer({false, false});
    ASSERT_TRUE(switchTo("2"));
    // Loading marks hand-entered areas of storeys as edited: leaving asks again.
    if (store.CurrentChanged()) recorder.scriptFormAnswer({false, false});
    ASSERT_TRUE(switchTo("1"));
    // Coming back to compartment 1 shows that the dropped edit was never written.
    EXPECT_NE(firstSpecies(current())->ZPZADZAS, "x");
    // Every scripted answer was used, so each question came up where it was expected.
    EXPECT_EQ(recorder.unusedFormAnswers(), 0u);
}

} // namespace
