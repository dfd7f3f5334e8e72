/*
 * Tests species rows and their neighbours. Volumes are read and written under the without-bark
 * switch and stored volumes are re-encoded when a species code is set. The edited and PIM setters
 * decide when a row counts as edited, and an empty species row is added to a storey at most once.
 * The tests also cover read forms of the species code, the per-class property mark lists, and
 * copies made in memory and through a model file. Each test that needs the switch sets it with
 * ScopedForestSwitches for its own scope; the two helpers count notifier beeps and build the
 * switch set.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/E_Class.h"
#include "framework/ModelFile.h"
#include "forest_base/Vlastnosti.h"
#include "platform/cz.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

namespace {

// Counts only the recorded beeps, leaving out messages and other calls.
int pipnuti(const RecorderNotifier& notifier)
{
    return static_cast<int>(std::count_if(notifier.calls().begin(), notifier.calls().end(), [](const auto& c) {
        return c.type == RecorderNotifier::CallType::Beep;
    }));
}

// A switch set with nothing but the without-bark flag on.
forest::ForestSwitches bezKury()
{
    forest::ForestSwitches s;
    s.ObjemyBezKury = true;
    return s;
}

TEST(SpeciesBark, VolumesShowWithoutBarkAndANewSpeciesKeepsWhatAnEmptyCodeShowed)
{
    forest::ScopedForestSwitches scope(bezKury());
    TDrevina row;  // never given a key: the code is the empty text
    row.FDR_ZAS_CEL = 1000;
    row.FN_ObjemHaTV = 1000;
    // With the empty code, 1000 stored reads as 870.
    EXPECT_EQ(row.GetDR_ZAS_CEL(), 870);
    row.SetPropertyValue("DR_ZKR", "SM ");
    // Setting a species keeps the reading at 870 by re-encoding the stored value to 957. SM reads
    // 1000 as 909 (below), and 957 at that rate reads about 870.
    EXPECT_EQ(row.GetDR_ZAS_CEL(), 870);
    EXPECT_EQ(row.FDR_ZAS_CEL, 957);
    // The hectare volume is not re-encoded with it.
    EXPECT_EQ(row.FN_ObjemHaTV, 1000);

    TDrevina blank;  // three blanks, as a row loaded without a species holds: not re-encoded
    blank.SetDR_ZKR("");
    blank.FDR_ZAS_CEL = 1000;
    // Not re-encoded, so 1000 stays stored and now reads at the SM rate as 909.
    blank.SetDR_ZKR("SM");
    EXPECT_EQ(blank.FDR_ZAS_CEL, 1000);
    EXPECT_EQ(blank.GetDR_ZAS_CEL(), 909);

    // Writing under the switch stores the with-bark value.
    blank.SetDR_ZAS_HA(300);
    EXPECT_EQ(blank.FDR_ZAS_HA, 330);
    EXPECT_EQ(blank.GetPropertyInt("DR_ZAS_HA"), 300);
    // The DR_ZAS_TAB alias reads the same as ZAS_TAB_HA.
    EXPECT_EQ(blank.GetPropertyInt("DR_ZAS_TAB"), blank.GetPropertyInt("ZAS_TAB_HA"));
}

TEST(SpeciesBark, SwitchOffReencodesNothingAndBarkSwitchOffRestoresOnThrow)
{
    forest::ScopedForestSwitches scope(bezKury());
    {
        // Turns the bark switch off until the end of this block.
        forest::BarkSwitchOff off;
        TDrevina row;
        row.FDR_ZAS_CEL = 1000;
        row.SetDR_ZKR("SM");
        // With the switch off, setting the species leaves the stored value alone and the getter
        // returns it unconverted.
        EXPECT_EQ(row.FDR_ZAS_CEL, 1000);
        EXPECT_EQ(row.GetDR_ZAS_CEL(), 1000);
    }
    // The enclosing scope's setting is back after the block.
    EXPECT_TRUE(forest::switches().ObjemyBezKury);
    // The switch must also be restored when the scope is left by an exception.
    try {
        forest::BarkSwitchOff off;
        EXPECT_FALSE(forest::switches().ObjemyBezKury);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(forest::switches().ObjemyBezKury);
}

TEST(SpeciesSetters, EdSettersMarkOnlyAChange)
{
    struct Case {
        const char* property;
        const char* value;
        bool edited;
    };
    // The ed setters mark the row only when the value differs from the current one (500 against
    // 501, 12.5 against 12.25). The PIM setters never mark it.
    const Case cases[] = {
        {"POCET_KMENUed", "500", false}, {"POCET_KMENUed", "501", true},    {"POCET_KMENU_PIM", "777", false},
        {"VYCETNI_ZAKLADNAed", "12.5", false}, {"VYCETNI_ZAKLADNAed", "12.25", true},
        {"VYCETNI_ZAKLADNA_PIM", "3", false},  {"DR_ZAS_HAed", "300", true}, {"DR_ZAS_HA_PIM", "300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.property) + "=" + c.value);
        // A fresh switch scope and row per case, so that no edit flag carries over.
        forest::ScopedForestSwitches scope(bezKury());
        TDrevina row;
        row.SetDR_ZKR("SM");
        row.POCET_KMENU = 500;
        row.VYCETNI_ZAKLADNA = 12.5;
        row.SetPropertyValue(c.property, c.value);
        EXPECT_EQ(row.BylEditovan, c.edited);
        if (std::string(c.property).starts_with("DR_ZAS_HA")) {
            // Under the switch, 300 written through either name is stored with bark as 330.
            EXPECT_EQ(row.FDR_ZAS_HA, 330);
        }
    }
    // Without the switch scope, the PIM setter still stores the value as given.
    TDrevina row;
    row.SetPropertyValue("POCET_KMENU_PIM", "777");
    EXPECT_EQ(row.POCET_KMENU, 777);
}

TEST(SpeciesSetters, EmptyRowIsAddedOnceAndOffersTheRemainingShare)
{
    RecorderNotifier notifier;
    forest::ForestSwitches s;
    // With this switch on, a new row is offered the share left over: 100 − 30 − 20 = 50, and that
    // field is marked clAqua.
    s.NabizetZast100 = true;
    forest::ScopedForestSwitches scope(s);
    SmallUnit u = makeSmallUnit();
    u.sm->ZAST = 30;
    u.bk->ZAST = 20;
    u.etaz1->RId = 75;
    u.etaz1->PridejPrazdnouDrevinu();
    auto* row = u.etaz1->Drevina();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetName(), "DREV    ");
    EXPECT_EQ(row->FDR_ZKR, "   ");
    // The new row is linked to the storey through its RId, 75.
    EXPECT_EQ(row->Vazba, 75);
    EXPECT_EQ(row->ZAST, 50);
    EXPECT_EQ(row->BarvaProperty("ZAST"), clAqua);
    // Adding the first empty row calls the notifier for nothing.
    EXPECT_TRUE(notifier.calls().empty());

    // A second request adds no row: the count stays at sm, bk and the empty row, the current row
    // stays the same, and the notifier gets beeps and one message instead.
    u.etaz1->PridejPrazdnouDrevinu();
    EXPECT_EQ(u.etaz1->DrevinaMN()->PocetPrvku(), 3);
    EXPECT_EQ(u.etaz1->Drevina(), row);
    EXPECT_EQ(pipnuti(notifier), 32);
    EXPECT_EQ(notifier.messages(),
              std::vector<std::string>{
                  std::string("Prázdný dřevinný řádek existuje. Zobrazuji existujicí dřevinný řádek."_cz)});
}

TEST(SpeciesValues, ReadFormsAndSiteIndex)
{
    TDrevina row;
    row.SetDR_ZKR("sm");
    // The code is stored in upper case and read back in upper case.
    EXPECT_EQ(row.GetPropertyValue("DR_ZKR"), "SM");
    EXPECT_TRUE(row.GetJehlicnaty());
    // With PROC_SOUS at 100 the code reads as SOJ for the conifer and SOL for beech.
    row.PROC_SOUS = 100;
    EXPECT_EQ(row.GetPropertyValue("DR_ZKR"), "SOJ");
    row.SetDR_ZKR("BK");
    EXPECT_EQ(row.GetPropertyValue("DR_ZKR"), "SOL");
    // Outside a storey no curve fits.
    EXPECT_EQ(row.GetBON_AVypoctena(), 0);
    EXPECT_FALSE(row.GetVyskaAVekVPoradku());
    TZalesneni zal;
    zal.SetZAL_DR("db");
    EXPECT_EQ(zal.GetPropertyValue("ZAL_DR"), "DB");
    // The afforestation alias reads like Jehlicnaty.
    EXPECT_EQ(zal.GetPropertyValue("Jehlicnaty_ZAL"), zal.GetPropertyValue("Jehlicnaty"));
}

TEST(Marks, FixedListsPerClass)
{
    RecorderNotifier notifier;
    TDrevina fresh;
    // Before ZajistiVlastnosti the field has the default colour; afterwards it has the listed mark
    // colour, and BON_A_XML does not.
    EXPECT_EQ(fresh.BarvaProperty("ZAST"), cl3DLight);
    fresh.ZajistiVlastnosti();
    EXPECT_EQ(fresh.BarvaProperty("ZAST"), clInfoBk);
    EXPECT_EQ(fresh.BarvaProperty("RS_KLON"), clInfoBk);
    EXPECT_EQ(fresh.BarvaProperty("BON_A_XML"), cl3DLight);

    struct Case {
        TObecnyLesniPrvek* element;
        int marks;
    };
    TEtaz etaz;
    TPorostniSkupina skupina;
    TPorost porost;
    TDilec dilec;
    TKategorie1 kategorie;
    TZvlSt zvlSt;
    TZalesneni zalesneni;
    TBezlesi bezlesi;
    TJinyPozemek jiny;
    TOstatni ostatni;
    TPoskozeni poskozeni;
    TDrevina drevina;
    // The expected count of property marks each class lists after VytvorVlastnosti.
    const Case cases[] = {{&drevina, 24},  {&etaz, 36},      {&skupina, 40}, {&porost, 18},
                          {&dilec, 1},     {&kategorie, 1},  {&zvlSt, 1},    {&zalesneni, 3},
                          {&bezlesi, 29},  {&jiny, 27},      {&ostatni, 26}, {&poskozeni, 2}};
    for (const Case& c : cases) {
        c.element->VytvorVlastnosti();
        EXPECT_EQ(c.element->SeznamVlastnosti()->PocetPrvku(), c.marks) << c.element->classInfo().name();
    }
    EXPECT_EQ(bezlesi.BarvaProperty("MAJ_KOD_BZL"), clInfoBk);
    EXPECT_EQ(etaz.BarvaProperty("mzdi"), clInfoBk);
    // Building the lists produces no messages.
    EXPECT_TRUE(notifier.messages().empty());
}

TEST(Copies, KeepEveryStoredValueWithoutReplayingSetters)
{
    RecorderNotifier notifier;
    forest::ScopedForestSwitches scope(bezKury());
    TDrevina source;
    source.SetDR_ZKR("SM");
    source.PROC_SOUS = 100;
    source.FDR_ZAS_CEL = 1000;
    source.FN_ObjemHaTV = 1000;
    source.FTL8_16 = 1000;
    source.FIMISE = " 0 1";
    // The copy takes the stored fields directly. The padded code "SM ", the volumes and the text
    // fields come across unchanged, and no setter runs, so nothing is re-encoded under the switch
    // and the notifier is not called.
    TObecnyLesniPrvek* copy = source.KopieJakoNovy();
    auto* row = as<TDrevina>(copy);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->FDR_ZKR, "SM ");
    EXPECT_EQ(row->FDR_ZAS_CEL, 1000);
    EXPECT_EQ(row->FN_ObjemHaTV, 1000);
    EXPECT_EQ(row->FTL8_16, 1000);
    EXPECT_EQ(row->FIMISE, " 0 1");
    EXPECT_EQ(row->GetPropertyValue("DR_ZKR"), "SOJ");
    // The copy is marked as newly made, and the caller owns it.
    EXPECT_TRUE(row->BylNoveVytvoren());
    EXPECT_TRUE(notifier.calls().empty());
    destroy(copy);
}

TEST(Copies, StoreyAndSpeciesRoundTripThroughAModelFile)
{
    RecorderNotifier notifier;
    // All three class sets are registered so the model file can write and recreate the storey and
    // the species.
    registerFrameworkClasses();
    registerForestBaseClasses();
    registerForestClasses();
    forest::ScopedForestSwitches scope(bezKury());
    auto* etaz = new TEtaz();
    etaz->SetETAZ("1");
    etaz->MZD = 3;
    etaz->VEK = 60;
    auto* row = new TDrevina();
    etaz->DrevinaMN()->NextElement(row);
    row->SetDR_ZKR("sm");
    row->ZAST = 70;
    row->FDR_ZAS_CEL = 1000;
    modelfile::SilentEvents events;
    // The storey is written to bytes, and a separate tree is read back from them.
    const std::string bytes = modelfile::writeModel(events, etaz, "etaz.nbx");
    TElement* back = modelfile::readModel(events, bytes, "etaz.nbx");
    auto* read = as<TEtaz>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->MZD, 3);
    // The storey key is stored padded, so " 1 " comes back.
    EXPECT_EQ(read->ETAZ, " 1 ");
    EXPECT_EQ(read->VEK, 60);
    ASSERT_EQ(read->DrevinaMN()->PocetPrvku(), 1);
    EXPECT_EQ(read->Count(), 1);
    auto* readRow = read->DrevinaPodleIndexu(0);
    EXPECT_EQ(readRow->FDR_ZKR, "SM ");
    EXPECT_EQ(readRow->ZAST, 70);
    EXPECT_EQ(readRow->FDR_ZAS_CEL, 1000);
    // The row's name is built from the stored padded code.
    EXPECT_EQ(readRow->GetName(), "DREV SM ");
    // The tree read back and the original are separate and are destroyed one by one; the storey
    // was never attached to a unit.
    destroy(back);
    destroy(etaz);
}

} // namespace
