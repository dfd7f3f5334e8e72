/*
 * Checks the flattened row's column table and the access through it. Each column must match the
 * attribute it reads or writes on the class of its level, in kind and enum. Guarded reads create
 * nothing, while unguarded reads and every write make placeholder rows. Columns that name another
 * attribute read and write it without marking colours or edits. Name lookup ignores case, bad text
 * is reported, commands can't be read, and conditions evaluate against the current storey. A row
 * without a unit, or whose unit is gone, raises the same error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest/LHCPrezCele.h"
#include "framework/Conditions.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "flat_row_fixture.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::test;

namespace {

// The error text expected from any column of a row that has no unit.
const std::string kBezCelku = std::string("Řádek dotazu nemá přiřazený lesní celek."_cz);

// Looks a column up by name and throws on a missing one, so a mistyped name fails the test instead
// of reading a wrong slot.
const PropInfo& radkovaVlastnost(std::string_view jmeno)
{
    const ClassInfo& cls = TLHCPrezCele::staticClassInfo();
    const int i = cls.indexOfProp(jmeno);
    if (i < 0) throw std::runtime_error("no column " + std::string(jmeno));
    return *cls.prop(i);
}

TEST(FlatRowColumns, EveryDataColumnHasItsTargetsWithItsKind)
{
    for (const prez::Sloupec& s : prez::sloupce()) {
        const std::string name(s.jmeno);
        const PropInfo& column = radkovaVlastnost(s.jmeno);
        EXPECT_EQ(column.name, name);
        EXPECT_TRUE(column.canRead()) << name;
        // A column is writable exactly when it names an attribute to write. Row columns are never
        // stored on the row itself.
        EXPECT_EQ(column.canWrite(), !s.pise.empty()) << name;
        EXPECT_FALSE(column.isStoredOn(TLHCPrezCele())) << name;
        // Columns marked as unfinished have no target class to check.
        if (s.uroven == prez::Uroven::nedodelano) continue;
        const ClassInfo& target = prez::tridaUrovne(s.uroven);
        for (const auto& [attribute, write] : {std::pair{s.cte, false}, std::pair{s.pise, true}}) {
            if (attribute.empty()) continue;
            const int i = target.indexOfProp(attribute);
            ASSERT_GE(i, 0) << name << ": " << target.name() << " has no " << attribute;
            const PropInfo* p = target.prop(i);
            EXPECT_EQ(p->name, attribute) << name;
            EXPECT_EQ(p->kind, column.kind) << name << ": " << attribute;
            EXPECT_EQ(p->enumInfo, column.enumInfo) << name << ": " << attribute;
            EXPECT_TRUE(write ? p->canWrite() : p->canRead()) << name << ": " << attribute;
        }
        EXPECT_FALSE(s.cte.empty()) << name;
    }
}

TEST(FlatRowColumns, GuardedReadsCreateNothingAndUnguardedOnesMakePlaceholders)
{
    RecorderNotifier rec;
    SmallUnit u = makeSmallUnit();
    TLHCPrezCele row(u.unit.get());

    // A storey without species rows.
    naEtaz(u, u.skup1a, u.etaz2);
    EXPECT_EQ(row.GetPropertyValue("DR_ZKR"), "   ");
    EXPECT_EQ(row.GetPropertyValue("ZAST"), "0");
    EXPECT_EQ(row.GetPropertyValue("DR_ZAS_HA"), "0");
    // With no species row, the conifer flag reads True, and nothing is made.
    EXPECT_EQ(row.GetPropertyValue("Jehlicnaty"), "True");
    EXPECT_EQ(row.GetPropertyValue("POSKOZ_D"), "0");
    EXPECT_EQ(row.GetPropertyValue("Jehlicnaty_ZAL"), "True");
    EXPECT_EQ(row.GetPropertyValue("ZAL_P"), "0");
    EXPECT_EQ(row.GetPropertyValue("ZAL_DR"), "");
    EXPECT_EQ(u.etaz2->DrevinaMN()->PocetPrvku(), 0);
    EXPECT_EQ(u.etaz2->ZalesneniMN()->PocetPrvku(), 0);
    // A write is never guarded: the species row it needs is made.
    row.SetPropertyInt("ZAST", 40);
    ASSERT_EQ(u.etaz2->DrevinaMN()->PocetPrvku(), 1);
    TElement* made = u.etaz2->DrevinaMN()->AktualniPrvek();
    ASSERT_NE(made, nullptr);
    // The species row made by the write is named "DREV Vzdy" and becomes current.
    EXPECT_EQ(made->GetName(), "DREV Vzdy");
    EXPECT_EQ(as<TDrevina>(made)->ZAST, 40);
    EXPECT_EQ(row.GetPropertyInt("ZAST"), 40);

    // A group with storeys, none of them current.
    SmallUnit v = makeSmallUnit();
    TLHCPrezCele second(v.unit.get());
    naEtaz(v, v.skup1a, nullptr);
    EXPECT_EQ(second.GetPropertyValue("DR_ZKR"), "   ");  // the last storey has no species
    // The guarded read makes the last storey, etaz2, current and creates nothing.
    EXPECT_EQ(v.skup1a->EtazMN()->AktualniPrvek(), v.etaz2);
    EXPECT_EQ(v.skup1a->EtazMN()->PocetPrvku(), 2);
    v.skup1a->EtazMN()->SetAktualniPrvek(nullptr);
    second.GetPropertyValue("VEK");
    // Once the current storey is cleared again, the unguarded VEK read appends a third storey,
    // "ETAZ vzdy".
    ASSERT_EQ(v.skup1a->EtazMN()->PocetPrvku(), 3);
    TElement* placeholder = v.skup1a->EtazMN()->AktualniPrvek();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder, v.etaz2);
    EXPECT_EQ(placeholder->GetName(), "ETAZ vzdy");

    // A species row without damage rows.
    naEtaz(v, v.skup1a, v.etaz1);
    v.etaz1->DrevinaMN()->SetAktualniPrvek(v.bk);
    for (const char* name : {"POSKOZ_D", "POSKOZ_R", "POSKOZ_ST", "POSKOZ_R10"})
        EXPECT_EQ(second.GetPropertyValue(name), "0") << name;
    EXPECT_EQ(v.bk->PoskozeniMN()->PocetPrvku(), 0);
    // ... and one with a damage row reads it.
    v.etaz1->DrevinaMN()->SetAktualniPrvek(v.sm);
    v.posk->POSKOZ_R = 30;
    // Kind 3 is the fixture's damage row on the spruce.
    EXPECT_EQ(second.GetPropertyInt("POSKOZ_D"), 3);
    EXPECT_EQ(second.GetPropertyInt("POSKOZ_R"), 30);

    // A stand without plots: a plot column makes a placeholder that stays untouched.
    auto* stand = new TPorost();
    v.dil->PorostMN()->NextElement(stand);
    stand->SetPOR("b");
    EXPECT_EQ(second.GetPropertyValue("BZL"), "0");
    ASSERT_EQ(stand->BezlesiMN()->PocetPrvku(), 1);
    auto* plot = as<TObecnyLesniPrvek>(stand->BezlesiMN()->AktualniPrvek());
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isUntouchedPlaceholder());
    EXPECT_TRUE(rec.messages().empty());
}

TEST(FlatRowColumns, ColumnsOfOtherNamesReadAndWriteTheirAttributesAndMarkNothing)
{
    RecorderNotifier rec;
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz1);
    TLHCPrezCele row(u.unit.get());
    for (TObecnyLesniPrvek* e : std::vector<TObecnyLesniPrvek*>{u.odd, u.por, u.skup1a, u.etaz1}) e->ZajistiVlastnosti();
    const auto barvy = [&] {
        return std::vector<TColor>{u.odd->BarvaProperty("ODD"), u.por->BarvaProperty("OLH"),
                                   u.skup1a->BarvaProperty("PSK"), u.etaz1->BarvaProperty("MZDs"),
                                   u.etaz1->BarvaProperty("ZAL_P_PIM")};
    };
    // The colours are snapshotted so that the writes below can be shown to mark nothing.
    const auto predtim = barvy();

    EXPECT_EQ(row.GetPropertyValue("ODDEL"), "7");
    EXPECT_EQ(row.GetPropertyValue("ODD"), "7");
    // ODDEL is another name for ODD. Writing it also renames the compartment to "ODD 8".
    row.SetPropertyInt("ODDEL", 8);
    EXPECT_EQ(u.odd->ODD, 8);
    EXPECT_EQ(u.odd->GetName(), "ODD 8");
    row.SetPropertyInt("ODD", 9);
    EXPECT_EQ(row.GetPropertyInt("ODDEL"), 9);
    EXPECT_EQ(u.odd->GetName(), "ODD 9");

    row.SetPropertyInt("ODD_ID", 19);
    EXPECT_EQ(u.odd->ODD_ID, 19);
    // Writing ODD_ID leaves RId at 70.
    EXPECT_EQ(u.odd->RId, 70);
    EXPECT_EQ(row.GetPropertyInt("ODD_ID"), 19);

    row.SetPropertyValue("OLH", "12");
    EXPECT_EQ(u.por->OLH_98n, "12");
    EXPECT_EQ(row.GetPropertyValue("OLH"), u.por->GetOLH_98());

    row.SetPropertyValue("POR_TEXT_string", "Porost u cesty");
    EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), row.GetPropertyValue("POR_TEXT_string"));
    EXPECT_NE(row.GetPropertyValue("POR_TEXT_string").find("Porost u cesty"), std::string::npos);

    row.SetPropertyValue("PSK_XML", "3");
    // "3" is stored padded to " 3 ", and the group is renamed to match.
    EXPECT_EQ(u.skup1a->PSK, " 3 ");
    EXPECT_EQ(u.skup1a->GetName(), "SKUP  3 ");
    EXPECT_EQ(row.GetPropertyValue("PSK_XML"), u.skup1a->GetPropertyValue("PSK_XML"));

    // The value is parsed and written back with a decimal comma.
    row.SetPropertyValue("ZAL_P_ETAZ", "1,5");
    EXPECT_DOUBLE_EQ(u.etaz1->GetZAL_P(), 1.5);
    EXPECT_EQ(row.GetPropertyValue("ZAL_P_ETAZ"), "1,5");

    // MZDi writes MZD, and both names read it back.
    row.SetPropertyInt("MZDi", 5);
    EXPECT_EQ(u.etaz1->MZD, 5);
    EXPECT_EQ(row.GetPropertyInt("MZD"), 5);
    EXPECT_EQ(row.GetPropertyInt("MZDi"), 5);

    row.SetPropertyValue("KategorieVcetnePrekryvu", "30");
    EXPECT_EQ(row.GetPropertyValue("KategorieVcetnePrekryvu"), u.por->Kategorie1MN()->GetKategorieVcetnePrekryvu());
    EXPECT_NE(row.GetPropertyValue("KategorieVcetnePrekryvu").find("30"), std::string::npos);

    EXPECT_EQ(barvy(), predtim);
    for (TObecnyLesniPrvek* e : std::vector<TObecnyLesniPrvek*>{u.unit.get(), u.odd, u.dil, u.por, u.skup1a,
                                                               u.etaz1, u.sm, u.zal})
        EXPECT_FALSE(e->BylEditovan) << e->GetName();
    EXPECT_TRUE(rec.messages().empty());
}

TEST(FlatRowColumns, ByNameTypedAndInConditions)
{
    RecorderNotifier rec;
    SmallUnit u = makeSmallUnit();
    naEtaz(u, u.skup1a, u.etaz1);
    u.etaz1->DrevinaMN()->SetAktualniPrvek(u.sm);
    u.sm->ZAST = 65;
    TLHCPrezCele row(u.unit.get());
    // Column names are looked up without regard to case.
    EXPECT_EQ(row.GetPropertyValue("zast"), "65");
    EXPECT_EQ(row.GetPropertyValue("zast"), std::to_string(row.drevinaKdyzJe()->ZAST));

    row.SetPropertyValue("VEK", "7");
    EXPECT_EQ(u.etaz1->VEK, 7);
    for (const char* bad : {"sedm", "7a", ""}) {
        // Text that isn't a whole number leaves VEK at 7 and reports one message per attempt.
        row.SetPropertyValue("VEK", bad);
        EXPECT_EQ(u.etaz1->VEK, 7) << bad;
    }
    EXPECT_EQ(rec.messages(), (std::vector<std::string>{"Error filling property VEK by string sedm",
                                                        "Error filling property VEK by string 7a",
                                                        "Error filling property VEK by string "}));
    rec.clear();

    // Commands run for any value and cannot be read.
    row.SetPropertyBool("DoplnSLT", true);
    row.SetPropertyBool("DoplnSLT", false);
    row.SetPropertyValue("ZpusobVyplneniPovinnehoMZD", "dlePelvy");
    EXPECT_FALSE(radkovaVlastnost("DoplnSLT").canRead());
    EXPECT_EQ(row.GetPropertyValue("DoplnSLT"), "");
    EXPECT_EQ(row.GetPropertyInt("CisHSvPoradku"), 0);
    EXPECT_TRUE(rec.messages().empty());

    // An unknown column is no column.
    EXPECT_FALSE(row.HasProperty("ZAST2"));
    EXPECT_EQ(row.GetPropertyValue("ZAST2"), "");

    // The condition reads ZAKM of the current storey, so moving to etaz2 with ZAKM 3 makes it
    // false.
    const auto condition = U_Podmin::CreateCondition("ZAKM = 0");
    for (int32_t zakm : {0, 7, 0}) {
        u.etaz1->ZAKM = zakm;
        EXPECT_EQ(U_Podmin::ConditionHolds(&row, condition.get()), zakm == 0) << zakm;
    }
    u.etaz1->ZAKM = 0;
    naEtaz(u, u.skup1a, u.etaz2);
    u.etaz2->ZAKM = 3;
    EXPECT_FALSE(U_Podmin::ConditionHolds(&row, condition.get()));
}

TEST(FlatRowColumns, RowWithoutUnitRaisesForColumnsCommandsAndChecks)
{
    RecorderNotifier rec;
    // Runs the call and returns the EFrameworkError message it raised, or "no error".
    const auto chyba = [](auto&& run) {
        try {
            run();
        } catch (const EFrameworkError& e) {
            return e.message();
        }
        return std::string("no error");
    };
    TLHCPrezCele fresh;
    std::unique_ptr<TLHCPrezCele> orphan;
    {
        SmallUnit u = makeSmallUnit();
        orphan.reset(new TLHCPrezCele(u.unit.get()));
        EXPECT_EQ(orphan->GetPropertyInt("ODD"), 7);
    }
    for (TLHCPrezCele* row : {&fresh, orphan.get()}) {
        EXPECT_EQ(row->LHC(), nullptr);
        PropValue v;
        for (const char* name : {"ODD", "DR_ZKR", "CisloDokladu", "JmePrijm_C", "LHC_NAZ", "ZkrUznDr", "MAJ_NAZ1",
                                 "ExistujeZVL_ST_5", "POSKOZ_R26", "CisHSvPoradku", "StihlKoef"}) {
            const PropInfo& p = radkovaVlastnost(name);
            EXPECT_EQ(chyba([&] { p.read(p, *row, v); }), kBezCelku) << name;
        }
        for (const char* name : {"ZAST", "DoplnSLT", "VypoctiZasoby"}) {
            const PropInfo& p = radkovaVlastnost(name);
            // Every write is given ordinal 1, whatever the column's kind.
            v.slot = ValueSlot::ordinal;
            v.ordinal = 1;
            EXPECT_EQ(chyba([&] { p.write(p, *row, v); }), kBezCelku) << name;
        }
        // By name the framework's text access keeps its own rules: reading shows its error text, writing reports.
        EXPECT_EQ(row->GetPropertyValue("ODD"), "Err Ord Value");
    }
    const auto condition = U_Podmin::CreateCondition("ZAKM = 0");
    // A condition over a row without a unit throws as well.
    EXPECT_ANY_THROW(U_Podmin::ConditionHolds(&fresh, condition.get()));
}

} // namespace
