/*
 * Checks the flattened row's derived columns over the small stand fixture. It covers the unit's
 * header values, and the work-record key joined from the designations. Owner columns are looked up
 * in the unit's code list by type and code, and the owner's name is cut into three fixed widths.
 * Special-status flags, the colour-mark codes of the current elements, and damage degrees weighted
 * by species share over a storey are checked too. Reads go through the row's columns by name, and
 * each test moves the current position with naEtaz before reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Owners.h"
#include "forest/LHCPrezCele.h"
#include "platform/errors.h"
#include "flat_row_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// Appends an owner row to the code list's owner list. The given name goes into both the
// person-name and the owner-name fields.
codelists::Tmajetky* pridejMajitele(codelists::TCiselNebix* c, const std::string& druh, const std::string& kod,
                                    const std::string& jmeno)
{
    auto* m = new codelists::Tmajetky();
    m->MAJ_DRUH_C = druh;
    m->MAJ_KOD_C = kod;
    m->JmePrijm_C = jmeno;
    m->MAJ_NAZ_C = jmeno;
    c->MajetkyMN()->NextElement(m);
    return m;
}

TEST(FlatRowHeader, SecondNamesReadThePlanDatesAndNoHeaderReadMakesAnything)
{
    RecorderNotifier rec;
    UnitPtr unit(new TLHCMoje());
    unit->LHC_KOD = 601;
    unit->LHC_NAZ = "Horni les";
    unit->LHP_OD = "2020";
    unit->LHO_OD = "1999";
    unit->LHP_Z_LIC = "L7";
    unit->LHO_Z_LIC = "X";
    unit->MVYCH_DO40 = 2.5;
    TLHCPrezCele row(unit.get());
    // The count of live objects is snapshotted, so that reading every header column below can be
    // shown to create nothing.
    const std::size_t live = liveObjectCount();
    EXPECT_EQ(row.GetPropertyInt("LHC_KOD"), 601);
    EXPECT_EQ(row.GetPropertyValue("LHC_NAZ"), "Horni les");
    // LHO_OD and LHO_Z_LIC answer the plan's values ("2020", "L7"), not the unit's LHO fields.
    EXPECT_EQ(row.GetPropertyValue("LHO_OD"), "2020");
    EXPECT_EQ(row.GetPropertyValue("LHP_OD"), "2020");
    EXPECT_EQ(row.GetPropertyValue("LHO_Z_LIC"), "L7");
    // Decimal values are written with a comma.
    EXPECT_EQ(row.GetPropertyValue("MVYCH_DO40"), "2,5");
    EXPECT_EQ(row.GetPropertyValue("ZkrUznDr"), "nil");
    for (const prez::Sloupec& s : prez::sloupce())
        if (s.uroven == prez::Uroven::hlavicka) row.GetPropertyValue(s.jmeno);
    EXPECT_EQ(liveObjectCount(), live);
    EXPECT_EQ(unit->OddeleniMN()->PocetPrvku(), 0);
    EXPECT_TRUE(rec.messages().empty());
}

TEST(FlatRowHeader, WorkRecordKeyJoinsTheDesignationsAsTheColumnsReadThem)
{
    SmallUnit u = makeSmallUnit();
    u.dil->SetDIL("a");
    u.por->SetPOR("1");
    u.skup1a->SetPSK("b");
    naEtaz(u, u.skup1a, u.etaz1);
    TLHCPrezCele row(u.unit.get());
    // The stand tree keeps PSK and ETAZ normalised, so their blanks are part of the key.
    EXPECT_EQ(row.GetPropertyValue("OddDilPorPskEtMinus"), "---7a1 b  1 ");
    EXPECT_EQ(row.GetPropertyValue("OddDilPorPskEtMinus"),
              "---7" + row.GetPropertyValue("DIL") + row.GetPropertyValue("POR") + row.GetPropertyValue("PSK") +
                  row.GetPropertyValue("ETAZ"));
    // A compartment wider than four digits is neither cut nor padded: 12345 gives "12345a".
    u.odd->SetODD(12345);
    EXPECT_EQ(row.GetPropertyValue("OddDilPorPskEtMinus").substr(0, 6), "12345a");
    u.odd->SetODD(12);
    // 12 is padded with '-' to four characters: "--12".
    EXPECT_EQ(row.GetPropertyValue("OddDilPorPskEtMinus").substr(0, 5), "--12a");
}

TEST(FlatRowOwner, OwnerColumnsTakeTheLastMatchingRowOrTheEmptyValues)
{
    RecorderNotifier rec;
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz1);
    u.por->MAJ_DRUH = 2;
    u.por->MAJ_KOD = "A1 ";
    TLHCPrezCele row(u.unit.get());

    // No code lists at all: every owner column reads as for an unknown owner.
    EXPECT_EQ(row.GetPropertyValue("JmePrijm_C"), "");
    EXPECT_EQ(row.GetPropertyInt("PSC_C"), 0);
    EXPECT_EQ(row.GetPropertyValue("LesniPoz_C"), "0");

    codelists::TCiselNebix* c = ciselnikyJednotky(u.unit.get());
    // Type "1" doesn't match the stand's type 2, so this row is never chosen.
    pridejMajitele(c, "1", "A1", "Jiny druh");
    codelists::Tmajetky* prvni = pridejMajitele(c, "2", "A1", "Prvni");
    prvni->PSC_C = 11000;
    // The stand's code "A1 " matches "A1", so trailing blanks are ignored in the match.
    EXPECT_EQ(row.GetPropertyValue("JmePrijm_C"), "Prvni");
    EXPECT_EQ(row.GetPropertyInt("PSC_C"), 11000);
    // " 2" matches type 2 as well, and being the later matching row, it wins.
    codelists::Tmajetky* druhy = pridejMajitele(c, " 2", "A1", "Druhy");
    druhy->PSC_C = 12000;
    druhy->LES_URAD_nazev_C1 = "Urad";
    EXPECT_EQ(row.GetPropertyValue("JmePrijm_C"), "Druhy");
    EXPECT_EQ(row.GetPropertyInt("PSC_C"), 12000);
    EXPECT_EQ(row.GetPropertyValue("PSC_txt_C"), druhy->GetPSC_txt_C());
    EXPECT_EQ(row.GetPropertyValue("LES_URAD_nazev_C"), "Urad");
    u.por->MAJ_KOD = "B7";
    // No owner row has code B7, so the columns fall back to empty and zero values.
    EXPECT_EQ(row.GetPropertyValue("JmePrijm_C"), "");
    EXPECT_EQ(row.GetPropertyInt("PSC_C"), 0);
    EXPECT_TRUE(rec.messages().empty());
}

TEST(FlatRowOwner, OwnerNameIsCutIntoThreeFieldWidths)
{
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz1);
    u.por->MAJ_KOD = "A1";
    codelists::TCiselNebix* c = ciselnikyJednotky(u.unit.get());
    codelists::Tmajetky* owner = pridejMajitele(c, "0", "A1", "");
    TLHCPrezCele row(u.unit.get());
    struct Case {
        std::size_t length;
        std::size_t first, second, third;
    };
    // Each field holds up to 255 bytes, 765 in all. 600 gives 255, 255 and 90. 511 gives 255, 255
    // and 1. 800 is cut at 765. Lengths count bytes, because '\x9a' is one byte.
    for (const Case& k : {Case{600, 255, 255, 90}, Case{255, 255, 0, 0}, Case{800, 255, 255, 255},
                          Case{0, 0, 0, 0}, Case{511, 255, 255, 1}}) {
        std::string name;
        for (std::size_t i = 0; i < k.length; ++i) name += static_cast<char>(i % 2 ? '\x9a' : 'a' + i % 26);
        owner->MAJ_NAZ_C = name;
        const std::string a = row.GetPropertyValue("MAJ_NAZ1");
        const std::string b = row.GetPropertyValue("MAJ_NAZ2");
        const std::string d = row.GetPropertyValue("MAJ_NAZ3");
        EXPECT_EQ(a.size(), k.first) << k.length;
        EXPECT_EQ(b.size(), k.second) << k.length;
        EXPECT_EQ(d.size(), k.third) << k.length;
        EXPECT_EQ(a + b + d, name.substr(0, 765)) << k.length;
    }
}

TEST(FlatRowFlags, SpecialStatusFlagsAndTheFullGroupDesignation)
{
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz1);
    TLHCPrezCele row(u.unit.get());
    auto* zvl = as<TZvlSt>(u.por->ZvlStMN()->Prvky()[0]);
    // Status "15" sets only flag 15. The number is matched whole, so flags 1 and 5 stay false.
    zvl->ZVL_STATUT = "15";
    EXPECT_FALSE(row.GetPropertyBool("ExistujeZVL_ST_1"));
    EXPECT_FALSE(row.GetPropertyBool("ExistujeZVL_ST_5"));
    EXPECT_TRUE(row.GetPropertyBool("ExistujeZVL_ST_15"));
    // " 5" sets flag 5, so the leading blank is ignored.
    zvl->ZVL_STATUT = " 5";
    EXPECT_TRUE(row.GetPropertyBool("ExistujeZVL_ST_5"));
    EXPECT_FALSE(row.GetPropertyBool("ExistujeZVL_ST_15"));
    EXPECT_FALSE(row.GetPropertyBool("ExistujeZVL_ST_62"));

    u.odd->SetODD(12);
    u.skup1a->PSK = "1 b";
    // Here the compartment 12 enters without padding, unlike the record key.
    EXPECT_EQ(row.GetPropertyValue("PSK_CELEOZNACENI"), "12A1b");
}

TEST(FlatRowMarks, MarkCodesOfTheCurrentElements)
{
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz2);
    TLHCPrezCele row(u.unit.get());
    // Before ZajistiVlastnosti has run, there is no mark list and the code is -1.
    EXPECT_EQ(row.GetPropertyInt("MAJ_KOD_BAR"), -1);  // no mark list
    u.por->ZajistiVlastnosti();
    struct Case {
        TColor colour;
        int32_t code;
    };
    // The mapping is aqua 5, yellow 2, white 1 and clInfoBk 0. Any other colour, cl3DLight
    // included, gives -1.
    for (const Case& c : {Case{clAqua, 5}, Case{clYellow, 2}, Case{clWhite, 1}, Case{clInfoBk, 0},
                          Case{static_cast<TColor>(0x00123456), -1}, Case{cl3DLight, -1}}) {
        u.por->NastavBarvuProperty("MAJ_KOD", c.colour);
        EXPECT_EQ(row.GetPropertyInt("MAJ_KOD_BAR"), c.code) << std::hex << c.colour;
    }
    u.skup1a->ZajistiVlastnosti();
    u.skup1a->NastavBarvuProperty("HOSP_ZP", clYellow);
    EXPECT_EQ(row.GetPropertyInt("HOSP_ZP_BAR"), 2);
    u.etaz2->ZajistiVlastnosti();
    u.etaz2->NastavBarvuProperty("ETAZ_PS", clAqua);
    u.etaz2->NastavBarvuProperty("MZDs", clWhite);
    EXPECT_EQ(row.GetPropertyInt("ETAZ_PS_BAR"), 5);
    EXPECT_EQ(row.GetPropertyInt("MZDs_BAR"), 1);

    // Afforestation rows: none on this storey.
    EXPECT_EQ(row.GetPropertyInt("ZAL_P_st_BAR"), -1);
    EXPECT_EQ(row.GetPropertyInt("AlesponJednoZAL_P_st_BAR"), 0);
    EXPECT_EQ(u.etaz2->ZalesneniMN()->PocetPrvku(), 0);
    // Two rows, the second one aqua.
    naEtaz(u, u.skup1a, u.etaz1);
    auto* druhy = new TZalesneni();
    u.etaz1->ZalesneniMN()->NextElement(druhy);
    u.zal->ZajistiVlastnosti();
    u.zal->NastavBarvuProperty("ZAL_P_st", clYellow);
    druhy->ZajistiVlastnosti();
    druhy->NastavBarvuProperty("ZAL_P_st", clAqua);
    // Before zal is made current, the column reads the second row's aqua.
    EXPECT_EQ(row.GetPropertyInt("AlesponJednoZAL_P_st_BAR"), 5);
    EXPECT_EQ(row.GetPropertyInt("ZAL_P_st_BAR"), 5);
    u.etaz1->ZalesneniMN()->SetAktualniPrvek(u.zal);
    EXPECT_EQ(row.GetPropertyInt("ZAL_P_st_BAR"), 2);
    druhy->NastavBarvuProperty("ZAL_P_st", clWhite);
    // With no aqua row left the column reads 0, even though the first row is yellow.
    EXPECT_EQ(row.GetPropertyInt("AlesponJednoZAL_P_st_BAR"), 0);
}

TEST(FlatRowDamage, DamageSumsOverTheStorey)
{
    struct Case {
        int32_t zastSm, zastBk;
        int32_t druhSm, stupenSm, druhBk, stupenBk;
        int32_t r26ZaEtaz, r26_17ZaEtaz;
    };
    // Each sum weighs a degree by species share. 60*50/100 + 40*50/100 = 50. Half-way sums go to
    // the even neighbour: 12.5 + 13 = 25.5 gives 26, and 12.5 + 12 = 24.5 gives 24. The 26_17
    // column also counts kind 17, giving 30 + 20 = 50 in the fifth case.
    for (const Case& c : {Case{60, 40, 26, 50, 26, 50, 50, 50}, Case{50, 50, 26, 25, 26, 25, 25, 25},
                          Case{50, 50, 26, 25, 26, 26, 26, 26}, Case{50, 50, 26, 25, 26, 24, 24, 24},
                          Case{60, 40, 26, 50, 17, 50, 30, 50}, Case{60, 40, 3, 50, 17, 50, 0, 20}}) {
        SmallUnit u = makeSmallUnit();
        naEtaz(u, u.skup1a, u.etaz1);
        u.etaz1->DrevinaMN()->SetAktualniPrvek(u.sm);
        u.sm->ZAST = c.zastSm;
        u.bk->ZAST = c.zastBk;
        u.posk->SetPOSKOZ_D(c.druhSm);
        u.posk->POSKOZ_R = c.stupenSm;
        auto* bkPosk = new TPoskozeni();
        u.bk->PoskozeniMN()->NextElement(bkPosk);
        bkPosk->SetPOSKOZ_D(c.druhBk);
        bkPosk->POSKOZ_R = c.stupenBk;
        TLHCPrezCele row(u.unit.get());
        EXPECT_EQ(row.GetPropertyInt("POSKOZ_R26ZaEtaz"), c.r26ZaEtaz) << c.zastSm << "/" << c.stupenBk;
        EXPECT_EQ(row.GetPropertyInt("POSKOZ_R26_17ZaEtaz"), c.r26_17ZaEtaz) << c.zastSm << "/" << c.stupenBk;
        // POSKOZ_R26 is the current species' own degree, and only when its kind is 26.
        EXPECT_EQ(row.GetPropertyInt("POSKOZ_R26"), c.druhSm == 26 ? c.stupenSm : 0);
    }

    // The degree of the current kind is reported on the first species row that carries it only.
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz1);
    u.sm->ZAST = 60;
    u.bk->ZAST = 40;
    u.posk->SetPOSKOZ_D(26);
    u.posk->POSKOZ_R = 50;
    auto* bkPosk = new TPoskozeni();
    u.bk->PoskozeniMN()->NextElement(bkPosk);
    bkPosk->SetPOSKOZ_D(26);
    bkPosk->POSKOZ_R = 50;
    TLHCPrezCele row(u.unit.get());
    u.etaz1->DrevinaMN()->SetAktualniPrvek(u.sm);
    EXPECT_EQ(row.GetPropertyInt("POSKOZ_RZaEtaz"), 50);
    u.etaz1->DrevinaMN()->SetAktualniPrvek(u.bk);
    EXPECT_EQ(row.GetPropertyInt("POSKOZ_RZaEtaz"), 0);
    bkPosk->SetPOSKOZ_D(17);
    EXPECT_EQ(row.GetPropertyInt("POSKOZ_RZaEtaz"), 20);  // kind 17 only here: reported here

    // A storey without species rows and a stand without groups sum nothing and make nothing.
    naEtaz(u, u.skup1a, u.etaz2);
    EXPECT_EQ(row.GetPropertyInt("POSKOZ_R26ZaEtaz"), 0);
    EXPECT_EQ(row.GetPropertyInt("POSKOZ_R26"), 0);
    EXPECT_EQ(u.etaz2->DrevinaMN()->PocetPrvku(), 0);

    // Products beyond the 32-bit range are an overflow, not a wrapped sum.
    naEtaz(u, u.skup1a, u.etaz1);
    u.etaz1->DrevinaMN()->SetAktualniPrvek(u.sm);
    // 100000000 * 50 exceeds 32 bits. The column is read through its own reader so that the
    // exception reaches the test.
    u.sm->ZAST = 100000000;
    PropValue v;
    const PropInfo& p = *TLHCPrezCele::staticClassInfo().prop(TLHCPrezCele::staticClassInfo().indexOfProp("POSKOZ_R26ZaEtaz"));
    EXPECT_THROW(p.read(p, row, v), EIntOverflow);
}

} // namespace
