/*
 * Checks how a storey's management set is determined from the regional-plan (ZodAra) tables.
 * Species and afforestation rows vote with their shares. A species row maps to a row number, a set
 * row and a column chosen by the group's forest type. Conditions, EVL and protection codes, and
 * statutes filter the rows. Failures come back as text, which is stored in ChybaHSDleRur when it
 * holds the "ZAPIS CHYBU" marker and is otherwise shown once with the storey's label. The
 * HsJednotka fixture builds the unit and its tables. Each case adds set rows with hs and species
 * rows with radek under matching numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "codelists_model/CodeListSets.h"
#include "codelists_model/RurMatrix.h"
#include "flat_row_fixture.h"
#include "forest/Podminky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "testsupport/recorder_notifier.h"

using namespace lhp;
using namespace lhp::test;
using namespace lhp::literals;
using namespace lhp::codelists;

namespace {

// The small unit with regional-plan tables: forest type column 0 holds "3K", column 1 "5B"; the management-set
// rows are numbered as the tests add them.
struct HsJednotka {
    // Members initialise in declaration order: the code lists come from the unit and the three
    // tables from the code lists, so this order has to stay.
    SmallUnit u = makeSmallUnit();
    TCiselNebix* c = ciselnikyJednotky(u.unit.get());
    TLesTypRurMN* typy = c->LesTypRurMN();
    THospSoubRurMN* tabulka = c->HospSoubRurMN();
    TDrKtgRurMN* radky = c->DrKtgRurMN();

    // Forest type "3K1" matches column 0 ("3K") by its first two characters. SM 60 and BK 40 give
    // a main share over 50, and the storey is made the unit's current one.
    HsJednotka()
    {
        auto* t = new TLesTypRur();
        t->SlLesTyp[0] = "3K";
        t->SlLesTyp[1] = "5B";
        typy->NextElement(t);
        u.skup1a->SetLT("3K1");
        u.sm->ZAST = 60;
        u.bk->ZAST = 40;
        naEtaz(u, u.skup1a, u.etaz1);
    }
    // Adds a set row numbered cislo with the cells of columns 0 and 1; an empty cell stands for
    // set 0.
    void hs(int32_t cislo, const std::string& sloupec0, const std::string& sloupec1 = "")
    {
        auto* r = new THospSoubRur();
        r->CisRad1 = cislo;
        r->SlHospSoub[0] = sloupec0;
        r->SlHospSoub[1] = sloupec1;
        tabulka->NextElement(r);
    }
    // The category is written to both category fields so the row matches whether category and
    // statute are looked up together or separately.
    TDrKtgRur* radek(int32_t cislo, const std::string& ktg, const std::string& hlavni, const std::string& podpurne = "",
                     const std::string& podminka = "")
    {
        auto* r = new TDrKtgRur();
        r->CisRadku = cislo;
        r->Ktg_ZvlSt = ktg;
        r->KtgRur = ktg;
        r->ZkrDrev = hlavni;
        r->DrevPodpur = podpurne;
        r->SpecPodminka = podminka;
        radky->NextElement(r);
        return r;
    }
    // Writes the species code into the field directly, bypassing the key setter, so codes keep the
    // exact form given and duplicate checks do not apply.
    TDrevina* drevina(TEtaz* etaz, const std::string& kod, int32_t zast)
    {
        auto* d = new TDrevina();
        etaz->DrevinaMN()->NextElement(d);
        d->FDR_ZKR = kod;
        d->ZAST = zast;
        return d;
    }
};

// A species whose main share exceeds 50 decides alone. Otherwise each set sums the shares of its
// main and supporting species. JD 40, KL 30 and DB 30 give set 12 the sum 70 (KL main, JD
// supporting) against 30 for DB's set 13, so 12 wins.
TEST(ManagementSet, SpeciesVoteTable)
{
    struct Pripad {
        const char* nazev;
        std::vector<std::pair<std::string, int32_t>> dreviny;
        int32_t ocekavane;
    };
    // Main rows: SM 25, BK 45, JD 11, KL 12, DB 13; KL and JD are also supporting species of set 12; LP has an
    // empty cell (0 without a message).
    const std::vector<Pripad> pripady{
        {"main share over 50 wins", {{"SM", 60}, {"BK", 40}}, 25},
        {"the larger main share", {{"SM", 45}, {"BK", 55}}, 45},
        {"no main share reaches 50: main and supporting", {{"JD", 40}, {"KL", 30}, {"DB", 30}}, 12},
        {"an empty cell votes 0 in either order", {{"LP", 60}, {"BK", 40}}, 0},
        {"an empty cell votes 0 in either order", {{"BK", 40}, {"LP", 60}}, 0},
        {"equal sums: the larger main share", {{"JD", 30}, {"DB", 40}, {"KL", 30}}, 12},
    };
    for (const Pripad& p : pripady) {
        RecorderNotifier notifier;
        HsJednotka j;
        j.hs(1, "25");
        j.hs(2, "45");
        j.hs(3, "11");
        j.hs(4, "12");
        j.hs(5, "13");
        j.hs(6, "");
        j.radek(1, "10", "SM");
        j.radek(2, "10", "BK");
        j.radek(3, "10", "JD");
        j.radek(4, "10", "KL", "JD,KL");
        j.radek(5, "10", "DB");
        j.radek(6, "10", "LP");
        // The fixture's SM and BK rows are cleared so each case votes with only its own species.
        j.u.etaz1->DrevinaMN()->VymazVse();
        for (const auto& [kod, zast] : p.dreviny) j.drevina(j.u.etaz1, kod, zast);
        std::string zprava;
        EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), p.ocekavane) << p.nazev;
        // Set 0 from an empty cell is a result, not a failure, so no message text comes back.
        EXPECT_EQ(zprava, "") << p.nazev;
    }
}

// Twenty-five species at 4 each point to sets 200 to 224. Only the last lists itself as
// supporting, so set 224 collects 8 against 4 for every other and wins, meaning no candidate set
// is dropped from the vote.
TEST(ManagementSet, VoteKeepsEveryDistinctValueAndFallsBackToAfforestation)
{
    RecorderNotifier notifier;
    HsJednotka j;
    j.u.etaz1->DrevinaMN()->VymazVse();
    for (int i = 0; i < 25; ++i) {
        const std::string kod = "D" + std::to_string(10 + i);
        j.hs(100 + i, std::to_string(200 + i));
        j.radek(100 + i, "10", kod, i == 24 ? kod : "");
        j.drevina(j.u.etaz1, kod, 4);
    }
    std::string zprava;
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 224);

    // No species rows: the afforestation rows vote; neither: 0 without a message.
    j.hs(1, "25");
    j.radek(1, "10", "SM");
    auto* zal = new TZalesneni();
    j.u.etaz2->ZalesneniMN()->NextElement(zal);
    zal->FZAL_DR = "SM";
    zal->ZAL_DR_P = 100;
    EXPECT_EQ(j.u.etaz2->HSEtaze(zprava), 25);
    j.u.etaz2->ZalesneniMN()->VymazVse();
    EXPECT_EQ(j.u.etaz2->HSEtaze(zprava), 0);
    EXPECT_EQ(zprava, "");
}

// With this switch off the storey looks up by category and statute together. A species row for
// code XX matches neither SM nor BK, so both species fail.
TEST(ManagementSet, FailuresAreCollectedStoredOrShown)
{
    RecorderNotifier notifier;
    HsJednotka j;
    forest::ScopedForestSwitches prepinace;
    forest::switches().PocitatHSdleZODAraPostaru = false;
    j.hs(1, "25");
    j.radek(1, "10", "XX");
    const std::string nenalezen =
        std::string("V ZODARA jsem nenašel odpovídající řádek pro kategorii, zvl.st. a ochranu přírody."_cz);
    // The marker asks the storey to store its failure text instead of showing it. The text comes
    // back once, with a trailing space, and nothing is shown.
    j.u.etaz1->ChybaHSDleRur = "ZAPIS CHYBU";
    EXPECT_EQ(j.u.etaz1->GetHSdleZODAraNas(), 0);
    // Both species fail alike: the failure is told once.
    EXPECT_EQ(j.u.etaz1->ChybaHSDleRur, nenalezen + " ");
    EXPECT_TRUE(notifier.messages().empty());
    // The marker is gone: the next failure is shown after the storey's designation.
    EXPECT_EQ(j.u.etaz1->GetHSdleZODAraNas(), 0);
    ASSERT_EQ(notifier.messages().size(), 1u);
    EXPECT_EQ(notifier.messages()[0], j.u.etaz1->GetCeleOznaceni() + " : " + nenalezen + " ");
}

// The command that determines the set says, once, why it determined nothing where the tables gave no failure text
// (no rows to vote, the tables missing, the vote won by set 0) and only the tables' text where they gave one; the
// storey keeps its set. The tables' property itself stays silent in those cases, as its other readers want.
TEST(ManagementSet, TheCommandSaysOnceWhyItDeterminedNothing)
{
    // Each case sets the look-up path and prepares the unit. It gives the reason the row command
    // should report, and whether reading the property alone stays silent.
    const std::string stavajici = std::string(": hospodářský soubor nelze určit, stávající zůstává."_cz);
    struct Pripad {
        const char* nazev;
        bool postaru;
        std::function<void(HsJednotka&)> priprav;
        std::string zprava;
        bool vlastnostMlci;
    };
    // Tables exist and match SM, but the storey has neither species nor afforestation rows to
    // vote.
    auto bezRadku = [](HsJednotka& j) {
        j.hs(1, "25");
        j.radek(1, "10", "SM");
        j.u.etaz1->DrevinaMN()->VymazVse();
        j.u.etaz1->ZalesneniMN()->VymazVse();
    };
    // Loading from a directory that does not exist leaves the tables missing or empty, as the
    // expected text says.
    auto bezTabulek = [](HsJednotka& j) { j.c->LoadRurTables("/nonexistent", false); };
    const std::vector<Pripad> pripady{
        {"no species and no afforestation rows", false, bezRadku,
         std::string("Etáž nemá dřeviny ani zalesnění"_cz) + stavajici, true},
        {"the same by the category texts", true, bezRadku, std::string("Etáž nemá dřeviny ani zalesnění"_cz) + stavajici,
         true},
        {"neither rows nor tables", true,
         [&](HsJednotka& j) {
             bezRadku(j);
             bezTabulek(j);
         },
         std::string("Tabulky ZodAra v adresáři RUR chybí nebo jsou prázdné"_cz) + stavajici, true},
        {"no code lists at all", false,
         [](HsJednotka& j) {
             // The unit frees its code lists, so the storey has no tables to look in at all.
             j.u.unit->FreeElement(j.c);
         },
         std::string("Tabulky ZodAra v adresáři RUR chybí nebo jsou prázdné"_cz) + stavajici, true},
        {"neither rows nor rows of the tables", false,
         [](HsJednotka& j) {
             j.u.etaz1->DrevinaMN()->VymazVse();
             j.u.etaz1->ZalesneniMN()->VymazVse();
         },
         std::string("Tabulky ZodAra v adresáři RUR chybí nebo jsou prázdné"_cz) + stavajici, true},
        // With rows to vote the missing tables are told by the look-up.
        {"the tables missing", false, bezTabulek,
         std::string("V ZODARA jsem nenašel odpovídající řádek pro kategorii, zvl.st. a ochranu přírody. "_cz), false},
        {"the vote won by set 0", false,
         [](HsJednotka& j) {
             j.hs(1, "");
             j.radek(1, "10", "SM,BK,DB");
         },
         std::string("Dle ZodAra mají dřeviny etáže hospodářský soubor 0: soubor nebyl určen, stávající zůstává."_cz),
         true},
        {"a failure the tables tell", false, [](HsJednotka& j) { j.radek(1, "10", "XX"); },
         std::string("V ZODARA jsem nenašel odpovídající řádek pro kategorii, zvl.st. a ochranu přírody. "_cz),
         false},
    };
    // HS 7 and a cleared edit flag are set before the command so the test can show a failed
    // determination keeps the set and does not mark the storey edited.
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        forest::ScopedForestSwitches prepinace;
        forest::switches().PocitatHSdleZODAraPostaru = p.postaru;
        HsJednotka j;
        p.priprav(j);
        j.u.etaz1->HS = 7;
        j.u.etaz1->BylEditovan = false;
        {
            RecorderNotifier notifier;
            EXPECT_EQ(j.u.etaz1->GetHSdleZODAraNas(), 0);
            EXPECT_EQ(notifier.messages().empty(), p.vlastnostMlci);
        }
        RecorderNotifier notifier;
        TLHCPrezCele radek(j.u.unit.get());
        radek.SetPropertyValue("VypoctiHospSoub", "True");
        // The command reports exactly one message: the storey's label, " : " and the reason.
        EXPECT_EQ(notifier.messages(), std::vector<std::string>{j.u.etaz1->GetCeleOznaceni() + " : " + p.zprava});
        EXPECT_EQ(j.u.etaz1->HS, 7);
        EXPECT_FALSE(j.u.etaz1->BylEditovan);
        // Asked to store its failures, the storey stores the reason in place of showing it.
        j.u.etaz1->ChybaHSDleRur = "ZAPIS CHYBU";
        radek.SetPropertyValue("VypoctiHospSoub", "True");
        EXPECT_EQ(j.u.etaz1->ChybaHSDleRur, p.zprava);
        EXPECT_EQ(notifier.messages().size(), 1u);
    }
}

// The condition is evaluated on the unit's current storey, not the one asked. Storey 1 (age 10)
// gets set 25 while storey 2 (age 50) is current, and 0 with a look-up failure once it is current
// itself.
TEST(ManagementSet, RowConditionSeesTheUnitsCurrentStoreyAndParsesOncePerPass)
{
    RecorderNotifier notifier;
    HsJednotka j;
    j.hs(1, "25");
    j.radek(1, "10", "SM,BK", "", "VEK > 40");
    j.u.etaz1->VEK = 10;
    j.u.etaz2->VEK = 50;
    std::string zprava;
    naEtaz(j.u, j.u.skup1a, j.u.etaz2);
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 25);
    naEtaz(j.u, j.u.skup1a, j.u.etaz1);
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 0);
    EXPECT_NE(zprava.find("V ZODARA"), std::string::npos);

    // A malformed condition throws SyntaxExcept. With a PruchodPodminek pass open, repeated calls
    // within the pass still throw.
    j.radek(2, "10", "SM", "", "VEK >");
    EXPECT_THROW(j.u.etaz1->HSEtaze(zprava), SyntaxExcept);
    forest::PruchodPodminek pruchod;
    EXPECT_THROW(j.u.etaz1->HSEtaze(zprava), SyntaxExcept);
    EXPECT_THROW(j.u.etaz1->HSEtaze(zprava), SyntaxExcept);
}

// Category and statute are looked up in separate columns here. EVLphs "V" demands some EVL code
// and "999" a specific one. PRphs "V" likewise needs a protection code on the group, and ZvlStRUR
// "21/22" rejects the stand while "21" passes it.
TEST(ManagementSet, SeparateColumnsTestCategoriesStatutesAndProtectionCodes)
{
    RecorderNotifier notifier;
    HsJednotka j;
    j.radky->SetKTGaZvlStDohromady(false);
    j.hs(1, "25");
    j.hs(2, "45");
    auto* r = j.radek(1, "10", "SM,BK");
    std::string zprava;
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 25);  // no EVL asked: a group without EVL codes passes
    r->EVLphs = "V";
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 0);
    j.u.skup1a->SetEVL_KOD("1234");
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 25);
    r->EVLphs = "999";
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 0);
    r->EVLphs = "";
    r->PRphs = "V";
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 0);
    j.u.skup1a->PR_KOD = 7;
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 25);
    r->ZvlStRUR = "21";
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 25);
    r->ZvlStRUR = "21/22";
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 0);
    // Walked from the last row: a later matching row wins.
    r->ZvlStRUR = "";
    j.radek(2, "10", "SM,BK");
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 45);
    // A forest type missing from the type table fails every row, and the message names the type.
    j.u.skup1a->SetLT("9Z9");
    EXPECT_EQ(j.u.etaz1->HSEtaze(zprava), 0);
    EXPECT_EQ(zprava, "Lesni typ \"9Z9\" neni v ZODAra. ");
}

// HSzRUR is called directly with a forest type, species code and category. Each failure comes back
// only through the text argument, and nothing is shown.
TEST(ManagementSet, LookUpByCategoryTextTellsWhatItMisses)
{
    RecorderNotifier notifier;
    HsJednotka j;
    j.hs(1, "", "77");
    j.hs(2, "12345");
    j.radek(1, "10", "SM");
    j.radek(2, "20", "SM");
    std::string zprava;
    // "3K1" finds column 0 by its first two characters; an empty cell takes the nearest filled one on its left.
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "5B", zprava, false, " S M", "10"), 77);
    EXPECT_EQ(zprava, "");
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "3K1", zprava, false, "SM", "10"), 0);
    // Row 2 holds 12345, which is too high, so 9999 is returned with a message.
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "3K1", zprava, false, "SM", "20"), 9999);
    EXPECT_EQ(zprava, std::string("  Hosp.soub=12345. Příliš vysoké číslo."_cz));
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "3K1", zprava, false, "BK", "10"), 0);
    EXPECT_EQ(zprava, std::string("Pro drevinu \"BK\" a kategorii \"10\" jsem v ZodAra nenašel odpovídající řádek."_cz));
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "9Z", zprava, false, "SM", "10"), 0);
    EXPECT_EQ(zprava, "Lesni typ \"9Z\" neni v ZODAra.");
    // The newest SM row points to set row 3, which does not exist, and it is found first because
    // rows are walked from the end.
    j.radek(3, "10", "SM");
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "3K1", zprava, false, "SM", "10"), 0);
    EXPECT_EQ(zprava, std::string("V ZodAra neexistuje řádek číslo 3"_cz));
    EXPECT_TRUE(notifier.messages().empty());
    j.c->FreeElement(j.tabulka);
    // A missing table is a failure like the others: told through the message, which the storey tells once.
    EXPECT_EQ(j.u.etaz1->HSzRUR(j.c, j.u.etaz1, "3K1", zprava, false, "SM", "10"), 0);
    EXPECT_EQ(zprava, std::string("Chybí údaje v ZODARA(HospSoubRurMN)."_cz));
    EXPECT_TRUE(notifier.messages().empty());
}

// With statutes 5 and 6 the category texts are tried in their order. The "10:6" row matches first
// and gives set 22. Once its species is cleared the plain "10" row gives 33.
TEST(ManagementSet, CategoryTextsAreTriedInTheirOrder)
{
    RecorderNotifier notifier;
    HsJednotka j;
    j.u.por->ZvlStMN()->VymazVse();
    for (const char* kod : {"5", "6"}) {
        auto* z = new TZvlSt();
        j.u.por->ZvlStMN()->NextElement(z);
        z->ZVL_STATUT = kod;
    }
    j.u.etaz1->DrevinaMN()->VymazVse();
    j.drevina(j.u.etaz1, "SM", 100);
    j.hs(1, "22");
    j.hs(2, "33");
    j.radek(2, "10", "SM");
    auto* statut6 = j.radek(1, "10:6", "SM");
    std::string zprava;
    EXPECT_EQ(j.u.etaz1->HledejHSPostaru(zprava), 22);  // "10:5/6", "10:5", then "10:6"
    statut6->ZkrDrev = "";
    EXPECT_EQ(j.u.etaz1->HledejHSPostaru(zprava), 33);  // then "10"
    // With no rows the message names the first category text tried, "10:5/6".
    j.radky->VymazVse();
    EXPECT_EQ(j.u.etaz1->HledejHSPostaru(zprava), 0);
    EXPECT_EQ(zprava,
              std::string("Pro drevinu \"SM\" a kategorii \"10:5/6\" jsem v ZodAra nenašel odpovídající řádek."_cz) + " ");

    // A stand without category rows fails on the way; the category-text method makes that 0.
    j.u.por->Kategorie1MN()->VymazVse();
    EXPECT_ANY_THROW(j.u.etaz1->HledejHSPostaru(zprava));
    j.u.etaz1->ChybaHSDleRur = "ZAPIS CHYBU";
    EXPECT_EQ(j.u.etaz1->GetHSdleZODAraNasStary(), 0);
}

} // namespace
