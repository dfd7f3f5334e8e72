/*
 * Checks that each alias property name on the stand-tree elements reads the same text as the name
 * it stands for and, where marked, that writing the alias's own reading back leaves the first
 * name's reading unchanged. SecondNamesUnit starts from the shared small unit and sets fields
 * whose getters differ from the raw value. The main test walks a per-element table of alias pairs,
 * comparing readings before and after a write-back. The two smaller tests pin the bark conversion
 * round trip and the two-decimal rounding of areas, which the table relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "forest/Prepinace.h"
#include "platform/numbers.h"
#include "stand_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// A unit whose values read differently raw and through their getters: volumes with bark under the without-bark
// switch, areas with a third decimal, a plot that reports its measured area.
struct SecondNamesUnit {
    // The fixture is built first, then the constructor overwrites fields on its elements; the
    // pointers stay valid because the unit owns the tree.
    SmallUnit u = makeSmallUnit();
    SecondNamesUnit()
    {
        // Three decimals, so that any name that rounds for display differs from the raw value;
        // Vymera and Plocha0 get distinct values so an alias mapped to the wrong area fails.
        u.skup1a->FPlocha = 2.345;
        u.skup1a->Vymera = 2.5;
        u.skup1a->Plocha0 = 2.4;
        u.skup1a->FKU_KOD = 600123;
        u.skup1a->LLES_URAD = 203701;
        u.bzl->FPlocha = 0.125;
        u.bzl->Vymera = 0.2;
        u.bzl->Plocha0 = 0.3;
        u.jp->FPlocha = 1.005;
        u.jp->LLES_URAD = 3701;
        u.ost->FPlocha = 0.5;
        u.ost->Vymera = 0.615;
        // Makes the other-area plot report its measured area through its area getters.
        u.ost->PouzivatPlochuJakoVymeru = true;
        u.ost->Plocha0 = 0.7;
        u.etaz1->VEK = 95;
        u.etaz1->OBMYTI = 100;
        u.etaz1->OBN_DOBA = 20;
        u.etaz1->ETAZ_PS = 2.345;
        u.etaz1->TBH_P = 0.125;
        u.etaz1->TV_P = 0.375;
        u.etaz1->TO_P = 1.005;
        u.zal->ZAL_P = 0.333;
        u.zal->ZAL_DRUH = "2";
        // Both species rows get the same values so the spruce and beech cases check the same
        // readings; the table and stored volumes differ so that mixing them up is caught.
        for (TDrevina* d : {u.sm, u.bk}) {
            d->FZAS_TAB_HA = 330;
            d->FDR_ZAS_HA = 345;
            d->FDR_ZAS_CEL = 811;
            d->POCET_KMENU = 1234;
            d->VYCETNI_ZAKLADNA = 12.345;
            d->VYB_STR = "2";
        }
    }
};

// One alias pair: the alias and the property it must read like.
struct SecondName {
    const char* second;
    const char* first;
    bool writeBack;  // writing the second name's reading back must leave the first name's reading as it was
};

}  // namespace

TEST(SecondNames, ReadThroughTheGetterOfTheirValue)
{
    // With the without-bark switch on, stored volumes read converted, so a plain field copy would
    // not match the getter.
    forest::ForestSwitches s;
    s.ObjemyBezKury = true;
    forest::ScopedForestSwitches scope(s);
    RecorderNotifier recorder;  // names looked up without code lists may say so
    SecondNamesUnit f;
    SmallUnit& u = f.u;

    // Each row names an element, a label for failure traces and its alias pairs.
    const struct {
        TElement* e;
        const char* what;
        std::vector<SecondName> names;
    } cases[] = {
        {u.skup1a, "stand group",
         {{"PSK_P", "Plocha", true}, {"PSK_P_PIM", "Plocha", false}, {"PSK_P0", "Plocha0", true},
          {"PSK_V", "Vymera", true}, {"KATUZE_KOD", "KU_KOD_xml", false}}},
        {u.bzl, "non-forest plot",
         {{"BZL_P", "Plocha", true}, {"BZL_P0", "Plocha0", true}, {"BZL_V", "Vymera", true},
          {"NazevKatastru_BZL", "NazevKatastru", false}, {"KU_NAZ_BZL", "NazevKatastru", false},
          {"KU_NAZ", "NazevKatastru", false}, {"LES_URAD_BZL_nazev", "LES_URAD_Nazev", false},
          {"KU_KOD_BZL", "KU_KOD", true}, {"LES_URAD_BZL", "LES_URAD", true},
          {"CISLO_TEL_BZL", "CISLO_TEL_Lom", true}, {"OCHR_PRIR_BZL", "OCHR_PRIR", false},
          {"SLT_XML", "SLT_BZL", false}}},
        {u.jp, "other-land plot",
         {{"JP_P", "Plocha", true}, {"JP_P0", "Plocha0", true}, {"JP_V", "Vymera", true},
          {"NazevKatastru_JP", "NazevKatastru", false}, {"KU_NAZ_JP", "NazevKatastru", false},
          {"LES_URAD_JP_nazev", "LES_URAD_Nazev", false}, {"MAJ_NAZ_JP", "MAJ_NAZ", false},
          {"MAJ_KOD_JP", "MAJ_KOD", false}, {"MAJ_DRUH_JP", "MAJ_DRUH", false}, {"LES_URAD_JP", "LES_URAD", true},
          {"KU_KOD_JP", "KU_KOD", true}, {"CISLO_TEL_JP", "CISLO_TEL_Lom", true},
          {"OCHR_PRIR_JP", "OCHR_PRIR", false}}},
        {u.ost, "other-area plot",
         {{"OST_P", "Plocha", true}, {"OP_P", "Plocha", true}, {"OST_P0", "Plocha0", true},
          {"OP_P0", "Plocha0", true}, {"OST_V", "Vymera", true}, {"OP_V", "Vymera", true}, {"OP", "OST", true},
          {"MAJ_NAZ_OST", "MAJ_NAZ", false}, {"MAJ_KOD_OST", "MAJ_KOD", false},
          {"MAJ_DRUH_OST", "MAJ_DRUH", false}, {"LES_URAD_OST", "LES_URAD", true}, {"KU_KOD_OST", "KU_KOD", true},
          {"CISLO_TEL_OST", "CISLO_TEL_Lom", true}, {"OCHR_PRIR_OST", "OCHR_PRIR", false}}},
        {u.por, "stand", {{"MAJ_NAZ_xml", "MAJ_NAZ", false}}},
        {u.etaz1, "storey",
         {{"TBH_P_PIM", "TBH_P", true}, {"TV_P_PIM", "TV_P", false}, {"TO_P_PIM", "TO_P", false},
          {"ProcentoTODleObmObn", "PROC_HS", false}, {"ZAL_DRUH_ETAZ", "ZAL_DRUH", false},
          {"ZAL_P_ETAZ", "ZAL_P", false}, {"Etaz_ZAS_CELKRozpocit", "Etaz_ZAS_CELK", false},
          {"Etaz_ZAS_HARozpocit", "Etaz_ZAS_HA", false}}},
        {u.sm, "spruce row",
         {{"DR_ZAS_TAB", "ZAS_TAB_HA", true}, {"DR_ZAS_TABed", "ZAS_TAB_HA", true},
          {"DR_ZAS_HAed", "DR_ZAS_HA", true}, {"DR_ZAS_HA_PIM", "DR_ZAS_HA", true},
          {"DR_ZAS_CELed", "DR_ZAS_CEL", true}, {"DR_ZAS_CEL_PIM", "DR_ZAS_CEL", true},
          {"POCET_KMENUed", "POCET_KMENU", true}, {"POCET_KMENU_PIM", "POCET_KMENU", true},
          {"VYCETNI_ZAKLADNAed", "VYCETNI_ZAKLADNA", true}, {"VYCETNI_ZAKLADNA_PIM", "VYCETNI_ZAKLADNA", true},
          {"VYB_STR_XML", "VYB_STRInt", true}}},
        {u.bk, "beech row",
         {{"DR_ZAS_TAB", "ZAS_TAB_HA", true}, {"DR_ZAS_TABed", "ZAS_TAB_HA", true},
          {"DR_ZAS_HAed", "DR_ZAS_HA", true}, {"DR_ZAS_HA_PIM", "DR_ZAS_HA", true},
          {"DR_ZAS_CELed", "DR_ZAS_CEL", true}, {"DR_ZAS_CEL_PIM", "DR_ZAS_CEL", true}}},
        {u.zal, "afforestation row", {{"Jehlicnaty_ZAL", "Jehlicnaty", false}}},
    };
    for (const auto& c : cases) {
        for (const SecondName& n : c.names) {
            SCOPED_TRACE(std::string(c.what) + " " + n.second);
            // The first name is read once, before any write, so the check after the write-back
            // compares against the original reading.
            const std::string first = c.e->GetPropertyValue(n.first);
            EXPECT_EQ(c.e->GetPropertyValue(n.second), first) << "first name " << n.first;
            if (!n.writeBack) continue;
            // Writes the alias's reading back through the alias; for a volume this means 330
            // stored reads 300, and writing 300 must store 330 again.
            c.e->SetPropertyValue(n.second, c.e->GetPropertyValue(n.second));
            EXPECT_EQ(c.e->GetPropertyValue(n.first), first) << "after writing back";
        }
    }
}

TEST(SecondNames, AStoredVolumeReadsAndWritesBackUnderTheBarkRule)
{
    forest::ForestSwitches s;
    s.ObjemyBezKury = true;
    forest::ScopedForestSwitches scope(s);
    // The same round trip is checked through the plain name and its two aliases.
    for (const char* name : {"DR_ZAS_HA", "DR_ZAS_HAed", "DR_ZAS_HA_PIM"}) {
        SCOPED_TRACE(name);
        // A fresh unit per name, so that a write under one name cannot carry over to the next.
        SmallUnit u = makeSmallUnit();
        u.sm->FDR_ZAS_HA = 330;
        // The stored with-bark value 330 reads as 300 without bark.
        EXPECT_EQ(u.sm->GetPropertyInt(name), 300);
        u.sm->SetPropertyInt(name, u.sm->GetPropertyInt(name));
        // Writing the read value back must restore exactly 330, so the write conversion has to
        // undo the read conversion for this value.
        EXPECT_EQ(u.sm->FDR_ZAS_HA, 330);
    }
}

TEST(SecondNames, AGroupAreaReadsRoundedByEveryName)
{
    // Sets the decimal separator to a comma for this test, so the expected texts use ','.
    FormatSettingsOverride format(',');
    SmallUnit u = makeSmallUnit();
    u.skup1a->FPlocha = 2.345;
    for (const char* name : {"Plocha", "PSK_P", "PSK_P_PIM"}) {
        // 2.345 reads as "2,35" under every name, so every name rounds to two decimals.
        EXPECT_EQ(u.skup1a->GetPropertyValue(name), "2,35") << name;
    }
    // The measured area stands in for the area by every name.
    u.bzl->Vymera = 0.125;
    // With the flag set, the measured area 0.125 is what BZL_P reports, rounded to "0,13".
    u.bzl->PouzivatPlochuJakoVymeru = true;
    EXPECT_EQ(u.bzl->GetPropertyValue("BZL_P"), "0,13");
}
