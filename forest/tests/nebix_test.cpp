/*
 * Tests three things. First, every element of a unit finds the unit's code-list element. Second,
 * an imported cadastre code reaches the plots and the unit's cadastre list. Third, when a storey
 * must carry MZD, and how its export form renders the value. Each case builds a fresh small unit
 * from the fixture. Code lists are attached with pridejCiselniky before anything that reads them
 * is checked. Without them, the lookup gives null and only the plot's own code changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "stand_fixture.h"

using namespace lhp;
using namespace lhp::test;

namespace {

// Makes a code-list element, names it and passes it to the unit with NextElement. The tests never
// delete the returned pointer; they use it only for comparison and further setup.
codelists::TCiselNebix* pridejCiselniky(TLHC* unit)
{
    auto* c = new codelists::TCiselNebix();
    c->SetName("CiselNebix");
    unit->NextElement(c);
    return c;
}

}  // namespace

TEST(UnitCodeLists, EveryElementOfTheUnitReachesItsCodeLists)
{
    // A separate unit without code lists must report null, so the lookup never invents an element.
    SmallUnit bez = makeSmallUnit();
    EXPECT_EQ(bez.sm->GetciselNebix(), nullptr);
    SmallUnit u = makeSmallUnit();
    codelists::TCiselNebix* c = pridejCiselniky(u.unit.get());
    // The elements run from the unit itself down to the deepest kinds the fixture offers. Each
    // must return the very pointer added, so the lookup has to climb up to the unit.
    for (TLesniPrvek* e : {static_cast<TLesniPrvek*>(u.unit.get()), static_cast<TLesniPrvek*>(u.odd),
                           static_cast<TLesniPrvek*>(u.skup2), static_cast<TLesniPrvek*>(u.posk),
                           static_cast<TLesniPrvek*>(u.ost)}) {
        // Streaming the name identifies which element failed.
        EXPECT_EQ(e->GetciselNebix(), c) << e->GetName();
    }
}

TEST(UnitCodeLists, ImportedCadastresJoinTheUnitsCadastreList)
{
    SmallUnit u = makeSmallUnit();
    // Attaching code lists makes the cadastre list reachable. The later count of 1 shows it starts
    // with no rows.
    codelists::TKodPopisMN* katastry = pridejCiselniky(u.unit.get())->KatastryMN();
    ASSERT_NE(katastry, nullptr);
    // Before any import the XML form reads as empty.
    EXPECT_EQ(u.skup1a->GetPropertyValue("KU_KOD_xml"), "");
    // One write of the import form must set the integer code, echo back the same text and add
    // exactly one row with that code.
    u.skup1a->SetPropertyValue("KU_KOD_xml", "600123");
    EXPECT_EQ(u.skup1a->GetPropertyInt("KU_KOD"), 600123);
    EXPECT_EQ(u.skup1a->GetPropertyValue("KU_KOD_xml"), "600123");
    // ASSERT rather than EXPECT, so that indexing row 0 below cannot go out of range.
    ASSERT_EQ(katastry->PocetPrvku(), 1);
    EXPECT_EQ(as<codelists::TKodPopis>(katastry->Prvky()[0])->Kod, "600123");

    // The same cadastre for every plot of the stand: the list keeps one row.
    u.por->SetPropertyValue("KU_KODpor", "600123");
    EXPECT_EQ(katastry->PocetPrvku(), 1);
    // The stand-level KU_KODpor write reaches each listed plot kind: the second group, the BZL,
    // the JP and the other plot.
    for (TLesniPlosnyPrvek* p : {static_cast<TLesniPlosnyPrvek*>(u.skup2), static_cast<TLesniPlosnyPrvek*>(u.bzl),
                                 static_cast<TLesniPlosnyPrvek*>(u.jp), static_cast<TLesniPlosnyPrvek*>(u.ost)}) {
        EXPECT_EQ(p->GetKU_KOD(), 600123) << p->GetName();
    }
    // The BZL also exposes the code under its own property name.
    EXPECT_EQ(u.bzl->GetPropertyInt("KU_KOD_BZL"), 600123);

    // Without code lists only the plot's code changes.
    SmallUnit v = makeSmallUnit();
    // Unit v has no code lists, so only KU_KOD_JP takes the value 12.
    v.jp->SetPropertyValue("KU_KOD_xml", "12");
    EXPECT_EQ(v.jp->GetPropertyInt("KU_KOD_JP"), 12);
}

TEST(StoreyMzd, WhenAStoreyMustCarryMzd)
{
    // Sada says whether a management-set row with number 431 is added, and whether its flag
    // forbids ("N") or allows ("A") felling under 80.
    enum Sada { Zadna, Povoluje, Zakazuje };
    // Each field is copied onto storey 2 below, except zpusob, which goes to the unit's
    // ZpusobVyplneniPovinnehoMZD. An mzd of -1 is the unfilled value, as the next test shows for
    // MZD_xml.
    const struct {
        uint8_t zpusob;
        int32_t vek, pocObnovy, obmyti, obnDoba;
        double toP, etazPS;
        const char* zalDruh;
        int32_t mzd;
        Sada sada;
        bool musi;
    } cases[] = {
        // a bare storey under the 2011 rules depends on its area, then on a filled value
        {2, 0, 0, 0, 0, 0.0, 0.05, "1", -1, Zadna, false},
        {2, 0, 0, 0, 0, 0.0, 0.05, "1", 3, Zadna, true},
        {2, 0, 0, 0, 0, 0.0, 0.1, "1", -1, Zadna, true},
        {2, 0, 0, 0, 0, 0.0, 0.081, "6", -1, Zadna, true},
        // old enough or felled
        {2, 81, 0, 0, 0, 0.0, 1.0, "-", -1, Zadna, true},
        {2, 80, 0, 0, 0, 0.005, 1.0, "-", -1, Zadna, true},
        {2, 80, 0, 0, 0, 0.004, 1.0, "-", -1, Zadna, false},
        // regeneration started: the management set decides under the 2011 rules
        {2, 60, 50, 0, 0, 0.0, 1.0, "-", -1, Zadna, true},
        {2, 60, 50, 0, 0, 0.0, 1.0, "-", -1, Povoluje, true},
        {2, 60, 50, 0, 0, 0.0, 1.0, "-", -1, Zakazuje, false},
        {2, 60, 61, 0, 0, 0.0, 1.0, "-", -1, Zadna, false},
        {0, 60, 50, 0, 0, 0.0, 1.0, "-", -1, Zakazuje, true},
        // the older rules: a bare storey always, the felling percentage only in the second mode
        {0, 0, 0, 0, 0, 0.0, 0.05, "1", -1, Zadna, true},
        {0, 70, 0, 80, 30, 0.0, 1.0, "-", -1, Zadna, false},
        {1, 70, 0, 80, 30, 0.0, 1.0, "-", -1, Zadna, true},
    };
    // Worked pairs from the table: an area of 0.05 needs MZD only once a value is filled, while
    // 0.1 always needs it. At age 80 a TO_P of 0.005 still needs MZD but 0.004 does not.
    for (const auto& c : cases) {
        // The trace prints every input so that a failing row can be found. zpusob is cast to int
        // because a uint8_t would print as a character.
        SCOPED_TRACE(testing::Message() << int(c.zpusob) << " vek " << c.vek << " obnova " << c.pocObnovy << " TO_P "
                                        << c.toP << " PS " << c.etazPS << " zal " << c.zalDruh << " MZD " << c.mzd
                                        << " sada " << c.sada);
        SmallUnit u = makeSmallUnit();  // storey "2" has no species rows
        u.unit->ZpusobVyplneniPovinnehoMZD = c.zpusob;
        codelists::TCiselNebix* nebix = pridejCiselniky(u.unit.get());
        // The row's CISLO_HS of 431 matches the e->HS set below, so the storey finds this row.
        if (c.sada != Zadna) {
            auto* hs = new codelists::TCisHs();
            hs->CISLO_HS = 431;
            hs->PovolenaTezbaPod80DleObmyti = c.sada == Zakazuje ? "N" : "A";
            nebix->CisHsMN()->NextElement(hs);
        }
        TEtaz* e = u.etaz2;
        e->HS = 431;
        e->VEK = c.vek;
        e->POC_OBNOVY = c.pocObnovy;
        e->OBMYTI = c.obmyti;
        e->OBN_DOBA = c.obnDoba;
        e->TO_P = c.toP;
        e->ETAZ_PS = c.etazPS;
        e->SetZAL_DRUH(c.zalDruh);
        e->MZD = c.mzd;
        // The result is read through the MusiBytMZD property, not through a direct call.
        EXPECT_EQ(e->GetPropertyBool("MusiBytMZD"), c.musi);
    }
}

TEST(StoreyMzd, ExportFormFillsAMissingValueWithZeroUnlessTold)
{
    SmallUnit u = makeSmallUnit();
    TEtaz* e = u.etaz2;
    e->VEK = 90;  // must carry MZD
    e->MZD = -1;
    // An obligatory but unfilled MZD exports as "0" by default.
    EXPECT_EQ(e->GetPropertyValue("MZD_xml"), "0");
    {
        // The switch is installed through scope only for these braces. Afterwards the default
        // behaviour is checked again.
        forest::ForestSwitches s;
        s.VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = true;
        forest::ScopedForestSwitches scope(s);
        EXPECT_EQ(e->GetPropertyValue("MZD_xml"), "");
    }
    e->MZD = 12;
    EXPECT_EQ(e->GetPropertyValue("MZD_xml"), "12");
    e->VEK = 40;  // no longer must
    // Once the obligation is gone, even a filled MZD of 12 exports as empty.
    EXPECT_EQ(e->GetPropertyValue("MZD_xml"), "");
}
