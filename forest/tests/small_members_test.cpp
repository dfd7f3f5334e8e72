// Small members other operations call: the natural-region forest type of a plot, the stand notes from the common
// category table, the multi-valued code lists and their membership tests, the print switch's texts and the
// organisation-level number of a compartment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "codelists_model/Owners.h"
#include "forest/AnoNeRozhodniSeSam.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "stand_fixture.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;

using tables::ColumnSpec;
using tables::FieldType;
using tables::Value;

// Provides a temporary directory, a code-list context made current for the test, the small unit
// and a notifier, so that the tests can bind their own code-list tables to the unit.
class SmallMembersTables : public ::testing::Test {
protected:
    TempDir dir;
    codelists::CodeListContext context;
    // Declared after context, which it uses, so it is constructed after it and destroyed before
    // it.
    codelists::ScopedCodeListContext useContext{context};
    SmallUnit u = makeSmallUnit();
    RecorderNotifier notifier;
    // Keeps the bound tables alive, because the unit's manager is only given raw pointers to them.
    std::vector<std::unique_ptr<codelists::TTable>> tabulky;

    // Creates a table file named after the property in the temporary directory, appends each row
    // field by field in column order, then binds a table object on that file to the unit's slot
    // for the property.
    void svazTabulkuClenu(const char* vlastnost, const std::vector<ColumnSpec>& spec, int klicu,
                          const std::vector<std::vector<Value>>& radky)
    {
        const std::string path = paths::fromNative(dir.path() / (std::string(vlastnost) + ".DB"));
        tables::createTable(context.session(), path, spec, klicu);
        tables::Cursor c(context.session());
        c.setTableName(path);
        c.open();
        for (const auto& radek : radky) {
            c.append();
            // Values are matched to columns by position, so each row must list them in the order
            // of spec.
            for (size_t i = 0; i < radek.size(); ++i) c.field(static_cast<int>(i)).setValue(radek[i]);
            c.post();
        }
        c.close();
        auto t = std::make_unique<codelists::TTable>(context.session());
        t->SetTableName(path);
        codelists::EnsureManager(*u.unit).SetTable(codelists::tableSlot(vlastnost), t.get());
        tabulky.push_back(std::move(t));
    }
};

// Looks up the forest type and target in a table keyed by forest type and natural region.
TEST_F(SmallMembersTables, ForestTypeAndTargetSetFromTheStandsNaturalRegion)
{
    svazTabulkuClenu("tb_PLT_LT",
                     {{"LT", FieldType::Alpha, 5}, {"PLO", FieldType::Alpha, 4}, {"PLT", FieldType::Alpha, 5},
                      {"CIHO", FieldType::Alpha, 5}},
                     2,
                     {{Value("3K"), Value("35"), Value("P5"), Value("25")},
                      {Value("3K"), Value("35a"), Value("P6"), Value("26")}});
    // The code is given in lower case, yet it must match the row keyed "3K".
    u.skup1a->SetLT("3k");
    u.por->FLES_OBL = "35";
    u.por->FLES_PODOBL = "35a";
    // The subregion "35a" has its own row, so that row is used: P6 and 26.
    EXPECT_EQ(u.skup1a->SpoctenyPLT(), "P6");
    EXPECT_EQ(u.skup1a->SpoctenyCIL_HS(), 26);
    // A subregion without a row falls back to the row of the region "35": P5 and 25.
    u.por->FLES_PODOBL = "35b";
    EXPECT_EQ(u.skup1a->SpoctenyPLT(), "P5");
    EXPECT_EQ(u.skup1a->SpoctenyCIL_HS(), 25);
    // No code lists: the markers.
    TPorostniSkupina samotna;
    samotna.SetLT("3K");
    EXPECT_EQ(samotna.SpoctenyPLT(), std::string("není čísel"_cz));
    EXPECT_EQ(samotna.SpoctenyCIL_HS(), -11);
}

// Notes come from the category rows whose stand keys match the stand.
TEST_F(SmallMembersTables, CategoryNotesMergeIntoTheStandTextOnce)
{
    // Stand 7/A/a has the notes "a" and "b"; stand 7/A/b a row without a note.
    svazTabulkuClenu("Tb_PorKtg1",
                     {{"ODD", FieldType::Alpha, 4}, {"DIL", FieldType::Alpha, 1}, {"POR", FieldType::Alpha, 1},
                      {"ID", FieldType::Long, 0}, {"KATEGORIE", FieldType::Alpha, 4},
                      {"Org_Uroven2", FieldType::Alpha, 20}, {"Poznamka", FieldType::Alpha, 100}},
                     4,
                     {{Value("7"), Value("A"), Value("a"), Value(int32_t{1}), Value("10"), Value(""), Value("a")},
                      {Value("7"), Value("A"), Value("a"), Value(int32_t{2}), Value("10"), Value(""), Value("b")},
                      {Value("7"), Value("A"), Value("b"), Value(int32_t{3}), Value("10"), Value(""), Value("")}});
    // The notes of stand a are joined, each followed by ';'.
    ASSERT_EQ(u.por->GetTexty_Z_KategPor(), "a;b;");
    struct Case {
        std::string pred, po;
    };
    // Only missing notes are appended: "x" gains a separator and both notes, "x;b;" gains only
    // "a;", and the empty piece in ";a;" is dropped.
    const Case cases[] = {{"", "a;b;"}, {"a;b;", "a;b;"}, {"x", "x;a;b;"}, {"x;b;", "x;b;a;"}, {";a;", "a;b;"}};
    for (const Case& c : cases) {
        u.por->SetPOR_TEXT_Vse(c.pred);
        u.por->DoplnTextyZKategorii();
        EXPECT_EQ(u.por->GetPOR_TEXT_Vse(), c.po) << c.pred;
    }
    // A stand whose level has no note at all: the text stays, no ";;".
    auto* b = new TPorost();
    u.dil->PorostMN()->NextElement(b);
    b->SetPOR("b");
    b->SetPOR_TEXT_Vse("x");
    b->DoplnTextyZKategorii();
    // With nothing to add, the text stays "x" with no separator appended.
    EXPECT_EQ(b->GetPOR_TEXT_Vse(), "x");
}

TEST(SmallMembers, NumberListsAddEachNumberOnce)
{
    std::unique_ptr<TNasobny_LongIntMN, ElementDeleter> kody(new TNasobny_LongIntMN());
    // "12" and " 12 " give the same number and are stored once.
    kody->PridejCislo("12");
    kody->PridejCislo(" 12 ");
    // "abc" and "x" both give 0, stored once; "4a5" keeps its digits and gives 45.
    kody->PridejCislo("abc");  // no digits: the number 0, once
    kody->PridejCislo("x");
    kody->PridejCislo("4a5");
    EXPECT_EQ(kody->SpojHodnotyProperty("CISLO_LongInt", "/"), "12/0/45");
    EXPECT_TRUE(kody->ObsahujeCislo("45"));
    EXPECT_TRUE(kody->ObsahujeCislo("0"));
    // Membership is by whole number, so 4 is not found although 45 is.
    EXPECT_FALSE(kody->ObsahujeCislo("4"));
    // The text "VymazVse" clears the list instead of adding a number.
    kody->PridejCislo("VymazVse");
    EXPECT_EQ(kody->PocetPrvku(), 0);

    std::unique_ptr<TNasobny_VlastnikMN, ElementDeleter> vlastnici(new TNasobny_VlastnikMN());
    vlastnici->PridejCislo("  ");  // blanks only: nothing
    vlastnici->PridejCislo("");
    vlastnici->PridejCislo("7");
    vlastnici->PridejCislo("7");
    vlastnici->PridejCislo("abc");
    // Only 7 and the 0 from "abc" remain, because blank and empty input add nothing and the second
    // 7 is a duplicate.
    EXPECT_EQ(vlastnici->SpojHodnotyProperty("CISLO_TEL", "/"), "7/0");
    vlastnici->PridejCislo("VymazVse");
    EXPECT_EQ(vlastnici->PocetPrvku(), 0);
}

TEST(SmallMembers, MembershipTestsAndClearedProtection)
{
    SmallUnit u = makeSmallUnit();
    // The fixture's stand has category "10" and special status "21".
    EXPECT_TRUE(u.por->Kategorie1MN()->ObsahujeKategorii("10"));
    EXPECT_FALSE(u.por->Kategorie1MN()->ObsahujeKategorii("21"));
    EXPECT_TRUE(u.por->ZvlStMN()->ObsahujeZvlSt("21"));
    EXPECT_TRUE(u.por->MaZvlSt("21"));
    EXPECT_FALSE(u.por->MaZvlSt("10"));
    // The special status belongs to the stand, so its group does not report it.
    EXPECT_FALSE(u.skup1a->MaZvlSt("21"));

    TPorostniSkupina* s = u.skup1a;
    // The protection text fills the per-kind codes; the asserts confirm this before the clearing
    // is tested.
    s->SetOCHR_PRIR("; EVL: 1001/1002; PO: 3; CHKO: 4; CHKO-Z: 2; NP: 5; NP-Z: 1; NPP: 7; NPR: 8; PP: 9; PR: 10; "
                    "SCHU: 11; ");
    ASSERT_EQ(s->GetEVL_KODLom(), "1001/1002");
    ASSERT_EQ(s->PR_KOD, 10);
    // Clearing must empty every list text and zero every single code.
    s->VymazOchranuPrirody();
    EXPECT_EQ(s->GetEVL_KODLom(), "");
    EXPECT_EQ(s->GetNPP_KODLom(), "");
    EXPECT_EQ(s->GetNPR_KODLom(), "");
    for (int32_t kod : {s->PO_KOD, s->CHKO_KOD, s->CHKO_Z_KOD, s->NP_KOD, s->NP_Z_KOD, s->PP_KOD, s->PR_KOD,
                        s->SCHU_KOD}) {
        EXPECT_EQ(kod, 0);
    }
}

TEST(SmallMembers, PrintSwitchTexts)
{
    EXPECT_EQ(AnoNeRozhodniSeSamNaText(TAnoNeRozhodniSeSam::Ano), "tisknout");
    EXPECT_EQ(AnoNeRozhodniSeSamNaText(TAnoNeRozhodniSeSam::Ne), "netisknout");
    EXPECT_EQ(AnoNeRozhodniSeSamNaText(TAnoNeRozhodniSeSam::RozhodniSeSam), "podle dat");
    // Matching is case-insensitive, but a leading blank makes the text unknown, and unknown text
    // maps to RozhodniSeSam.
    EXPECT_EQ(TextNaAnoNeRozhodniSeSam("TISKNOUT"), TAnoNeRozhodniSeSam::Ano);
    EXPECT_EQ(TextNaAnoNeRozhodniSeSam("NeTisknout"), TAnoNeRozhodniSeSam::Ne);
    EXPECT_EQ(TextNaAnoNeRozhodniSeSam("podle dat"), TAnoNeRozhodniSeSam::RozhodniSeSam);
    EXPECT_EQ(TextNaAnoNeRozhodniSeSam(" tisknout"), TAnoNeRozhodniSeSam::RozhodniSeSam);
    // The enum is one byte and RozhodniSeSam has the value 2.
    EXPECT_EQ(sizeof(TAnoNeRozhodniSeSam), 1u);
    EXPECT_EQ(static_cast<int>(TAnoNeRozhodniSeSam::RozhodniSeSam), 2);
}

TEST(SmallMembers, OrganisationLevelNumberOfACompartment)
{
    struct Case {
        std::vector<int32_t> urovne;
        const char* puvod;
        int32_t id;
    };
    // Levels combine as first × 1 000 000 + second × 1 000 + third, so 12, 3, 7 give 12003007 and
    // a missing third level counts as 0. Data of origin "LHP 160" keeps only the first level, and
    // 2147, 483, 647 reach the int32 maximum exactly.
    const Case cases[] = {
        {{12, 3, 7}, "", 12003007},
        {{12, 3, 7}, "LHP 160", 12},
        {{12, 3}, "", 12003000},
        {{}, "", 0},
        {{2147, 483, 647}, "", 2147483647},
    };
    for (const Case& c : cases) {
        SmallUnit u = makeSmallUnit();
        u.unit->PUVOD_DAT = c.puvod;
        // The fixture's level "1" is removed first, so only the case's levels count.
        u.por->Org_UrovenMN()->VymazVse();
        for (int32_t v : c.urovne) {
            u.por->Org_UrovenMN()->NovyPrvek(std::to_string(v));
            as<TOrg_Uroven>(u.por->Org_UrovenMN()->AktualniPrvek())->ORG_UROVEN = v;
        }
        EXPECT_EQ(u.odd->Id_z_Orgur(), c.id) << ::testing::PrintToString(c.urovne) << c.puvod;
    }
    SmallUnit u = makeSmallUnit();
    // These are appended after the fixture's level 1, and the first element is then set to 3000.
    for (int32_t v : {3000, 0, 0}) {
        u.por->Org_UrovenMN()->NovyPrvek("x");
        as<TOrg_Uroven>(u.por->Org_UrovenMN()->AktualniPrvek())->ORG_UROVEN = v;
    }
    as<TOrg_Uroven>(u.por->Org_UrovenMN()->Prvky()[0])->ORG_UROVEN = 3000;
    // A leading 3000 scaled like 12 above gives 3 000 000 000, past the int32 maximum, so the call
    // throws.
    EXPECT_THROW(u.odd->Id_z_Orgur(), EIntOverflow);
    // No sub-compartment, or one without stands.
    TOddeleni prazdne;
    EXPECT_EQ(prazdne.Id_z_Orgur(), 0);
    // A sub-compartment without stands still yields 0.
    auto* dil = new TDilec();
    prazdne.DilecMN()->NextElement(dil);
    EXPECT_EQ(prazdne.Id_z_Orgur(), 0);
}
