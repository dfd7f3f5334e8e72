/*
 * Runs the record operations of TOvr98 on a generated data set. RecordsRun holds the fixture, the
 * table session, the code lists and the module, which is built and created last. add appends a row
 * through the module, fills it in and posts it; rows and rowsUnder reopen the files in a separate
 * session to count what reached the disk. makeTree adds a compartment tree top down, and each new
 * row links to the row above it through VAZBA. The tests check IDs from the counter table, key
 * matching in the locate methods, cascading deletes and a read-only module.
 */
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

using namespace lhp;
using namespace lhp::datasources;
using test::Ovr98Fixture;

namespace {

// Members are built in declaration order, so the data set and kel.ini exist before the module
// opens them. The module, declared last, is destroyed first, while session and fx still exist.
struct RecordsRun {
    Ovr98Fixture fx;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    std::unique_ptr<TOvr98> module;

    // The read-only test passes 5 and expects every write to fail; the other tests use 2.
    explicit RecordsRun(int kind = 2)
    {
        module = std::make_unique<TOvr98>(kind, session, mzd);
        module->FormCreate();
    }
    TOvr98& m() { return *module; }

    // Appends a row through the module and sets fields; answers its ID.
    int add(Ovr98New which, std::string_view table, std::initializer_list<std::pair<const char*, tables::Value>> values)
    {
        // NovyRadek gives the new row its ID, which add reads after post, e.g. 1 for a table's
        // first row.
        m().NovyRadek(which);
        tables::Cursor& c = m()[table].cursor();
        for (const auto& [name, value] : values) {
            c.fieldByName(name).setValue(value);
        }
        c.post();
        return c.fieldByName("ID").asInteger();
    }

    int rows(std::string_view file)
    {
        // A fresh session reads the file apart from the module's cursors, so only posted rows
        // count.
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(paths::fromNative(fx.zdroj() / std::string(file)));
        c.open();
        return c.recordCount();
    }
    // The rows of a table under one parent row.
    int rowsUnder(std::string_view file, int vazba)
    {
        tables::TableSession fresh;
        tables::Cursor c(fresh);
        c.setTableName(paths::fromNative(fx.zdroj() / std::string(file)));
        c.open();
        int n = 0;
        // Scans the whole file and counts the rows whose VAZBA equals the parent's ID.
        for (c.first(); !c.eof(); c.next()) n += c.fieldByName("VAZBA").asInteger() == vazba ? 1 : 0;
        return n;
    }
};

struct Tree {
    int odd, dil, por, psk, etaz, bzl, dr1, dr2;
};

// One compartment down to two species of one code with damages and proposals, and a non-forest plot.
Tree makeTree(RecordsRun& r)
{
    Tree t{};
    // Each add links under the current row of the table above, so the order of the calls builds
    // the tree.
    t.odd = r.add(Ovr98New::ODDELENI, "TB_ODD", {{"ODD", 1}});
    t.dil = r.add(Ovr98New::DILEC, "TB_DL", {{"DIL", "a"}});
    t.por = r.add(Ovr98New::POROST, "TB_Porost", {{"POR", "1"}});
    t.bzl = r.add(Ovr98New::BEZLESI, "Tb_BZL", {{"BZL", 12}});
    r.add(Ovr98New::JINE_POZ, "Tb_jine", {{"JP", 1}});
    r.add(Ovr98New::POR_POZN, "TB_POR_POZN", {{"Poznamka", "text"}});
    r.add(Ovr98New::PREKRYV, "TB_PREKRYV1", {{"KTG_STR", "10a"}});
    r.add(Ovr98New::ZvlSt, "Tb_ZvlSt", {{"ZVL_STATUT", "1"}});
    t.psk = r.add(Ovr98New::PS, "TB_SK", {{"PSK", "1"}});
    r.add(Ovr98New::PS_POZN, "TB_PS_POZN", {{"Poznamka", "text"}});
    t.etaz = r.add(Ovr98New::ETAZ, "TB_ETAZ", {{"ETAZ", "1"}});
    {
        // The guard lasts until the block closes, so both species rows below are added while it is
        // in place.
        TOvr98::BezPravidelDreviny quiet(r.m());
        // Two species with the same code, BK: the first has proposals of 100%, the second 20%.
        // Removing the second must leave only the 100% rows.
        t.dr1 = r.add(Ovr98New::DREVINA, "TB_DR", {{"DR_ZKR", "BK"}, {"PROC_SOUS", 100}});
        r.add(Ovr98New::Navrhu, "TB_NAVRH", {{"N_Zkratka_dreviny", "BK"}, {"N_Procento", 100}});
        r.add(Ovr98New::Tezby, "TB_TEZOB", {{"N_Zkratka_dreviny", "BK"}, {"N_Procento", 100}});
        t.dr2 = r.add(Ovr98New::DREVINA, "TB_DR", {{"DR_ZKR", "BK"}});
        r.add(Ovr98New::Navrhu, "TB_NAVRH", {{"N_Zkratka_dreviny", "BK"}, {"N_Procento", 20}});
        r.add(Ovr98New::Tezby, "TB_TEZOB", {{"N_Zkratka_dreviny", "BK"}, {"N_Procento", 20}});
        r.m()["TB_DR"].cursor().first();
        r.m().NovyRadekPOSKOZ();
        r.m()["Tb_Poskoz"].cursor().fieldByName("Druh_poskozeni").setInteger(3);
        r.m()["Tb_Poskoz"].cursor().post();
        // The afforestation row's kind 3 is the key that NajdiZalesneni later matches with "3".
        r.add(Ovr98New::Zalesneni, "Tb_navrh1", {{"N_Druh_vykonu", 3}, {"N_Zkratka_dreviny", "SM"}});
    }
    return t;
}

} // namespace

TEST(Ovr98Records, AppendsNumberRowsFromTheCounter)
{
    RecordsRun r;
    ASSERT_EQ(r.m().ChybaVytvoreni(), "");
    const Tree t = makeTree(r);
    // Each table counts its own IDs: the first compartment and part are both 1, and the two
    // species are 1 and 2.
    EXPECT_EQ(t.odd, 1);
    EXPECT_EQ(t.dil, 1);
    EXPECT_EQ(t.dr1, 1);
    EXPECT_EQ(t.dr2, 2);
    tables::Cursor& counter = r.m()["TB_ID"].cursor();
    // Clears the counter cursor's range so findKey can reach every counter row.
    counter.cancelRange();
    ASSERT_TRUE(counter.findKey({tables::Value("ZVL_STAT")}));
    EXPECT_EQ(counter.fieldByName("ID").asInteger(), 1);
    EXPECT_TRUE(counter.findKey({tables::Value("NAVRH")}));
    tables::Cursor& dl = r.m()["TB_DL"].cursor();
    EXPECT_EQ(dl.fieldByName("VAZBA").asInteger(), t.odd);
    tables::Cursor& poskoz = r.m()["Tb_Poskoz"].cursor();
    poskoz.first();
    // The damage row has no ID of its own; it links to its species only through VAZBA.
    EXPECT_TRUE(poskoz.fieldByName("ID").isNull());
    EXPECT_EQ(poskoz.fieldByName("VAZBA").asInteger(), t.dr1);
    EXPECT_EQ(r.rows("DREVINA.DB"), 2);
}

TEST(Ovr98Records, LocatesCompareEveryPartOfTheKey)
{
    RecordsRun r;
    ASSERT_EQ(r.m().ChybaVytvoreni(), "");
    const Tree t = makeTree(r);
    TOvr98& m = r.m();
    // Parents first: the master links restrict each table.
    ASSERT_TRUE(m.NajdiOddeleni({t.odd, 1, "1"}));
    ASSERT_TRUE(m.NajdiDilec({t.dil, t.odd, "a"}));
    ASSERT_TRUE(m.NajdiPorost({t.por, t.dil, "1"}));
    struct Case {
        const char* what;
        Ovr98Row table;
        RowKey key;
        bool found;
    };
    // Match rules shown by these cases: part and compartment keys must be equal text, so "a " and
    // "01" miss; a group key is trimmed; a non-forest plot matches on the digits before "/"; a key
    // without digits or a wrong parent misses; text that is not a number gives false, not an
    // exception.
    const Case cases[] = {
        {"sub-compartment exact", Ovr98Row::Dilec, {t.dil, t.odd, "a"}, true},
        {"sub-compartment with a blank", Ovr98Row::Dilec, {t.dil, t.odd, "a "}, false},
        {"sub-compartment of another ID", Ovr98Row::Dilec, {t.dil + 7, t.odd, "a"}, false},
        {"compartment number written otherwise", Ovr98Row::Oddeleni, {t.odd, 1, "01"}, false},
        {"compartment under another LHC", Ovr98Row::Oddeleni, {t.odd, 2, "1"}, false},
        {"compartment number that is no number", Ovr98Row::Oddeleni, {t.odd, 1, "x"}, false},
        {"stand group trimmed", Ovr98Row::Skupina, {t.psk, t.por, " 1 "}, true},
        {"non-forest plot by its digits", Ovr98Row::Bezlesi, {t.bzl, t.por, "12/B"}, true},
        {"non-forest plot without digits", Ovr98Row::Bezlesi, {t.bzl, t.por, "B"}, false},
        {"plot under another stand", Ovr98Row::Bezlesi, {t.bzl, t.por + 1, "12"}, false},
        {"other-area table empty", Ovr98Row::Ostatni, {1, t.por, "1"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.Najdi(c.table, c.key), c.found) << c.what;
    }
    // The number is trimmed before it is compared, but "1a" is not a number and throws
    // EConvertError, unlike Najdi with "x".
    EXPECT_TRUE(m.NajdiOddeleniPodleCisla(" 1 "));
    EXPECT_FALSE(m.NajdiOddeleniPodleCisla("2"));
    EXPECT_THROW(m.NajdiOddeleniPodleCisla("1a"), EConvertError);
    ASSERT_TRUE(m.NajdiSkupinu({t.psk, t.por, "1"}));
    ASSERT_TRUE(m.NajdiEtaz({t.etaz, t.psk, "1"}));
    EXPECT_TRUE(m.NajdiDrevinu({t.dr2, t.etaz, "BK"}));
    // The trailing blank still matches the BK proposal, so this lookup trims the code.
    EXPECT_TRUE(m.NajdiNavrhDreviny("BK "));
    EXPECT_FALSE(m.NajdiTezbuDreviny("SM"));
    EXPECT_TRUE(m.NajdiZalesneni({m["Tb_navrh1"].cursor().fieldByName("ID").asInteger(), t.etaz, "3"}));
    RowKey learned;
    // Copies ID and VAZBA of the storey's current row: RId becomes the storey, Vazba its group.
    m.PrevezmiIdAVazbu(learned, m["TB_ETAZ"]);
    EXPECT_EQ(learned.RId, t.etaz);
    EXPECT_EQ(learned.Vazba, t.psk);
}

TEST(Ovr98Records, ARemovedSpeciesTakesItsOwnProposalRows)
{
    RecordsRun r;
    ASSERT_EQ(r.m().ChybaVytvoreni(), "");
    const Tree t = makeTree(r);
    TOvr98& m = r.m();
    ASSERT_TRUE(m.NajdiOddeleni({t.odd, 1, "1"}));
    ASSERT_TRUE(m.NajdiDilec({t.dil, t.odd, "a"}));
    ASSERT_TRUE(m.NajdiPorost({t.por, t.dil, "1"}));
    ASSERT_TRUE(m.NajdiSkupinu({t.psk, t.por, "1"}));
    ASSERT_TRUE(m.NajdiEtaz({t.etaz, t.psk, "1"}));
    EXPECT_TRUE(m.SmazDrevinu({t.dr2, t.etaz, "BK"}));
    // The second delete finds no species under that key and returns false.
    EXPECT_FALSE(m.SmazDrevinu({t.dr2, t.etaz, "BK"}));
    tables::Cursor& tending = m["TB_NAVRH"].cursor();
    ASSERT_EQ(tending.recordCount(), 1);
    tending.first();
    EXPECT_EQ(tending.fieldByName("N_Procento").asInteger(), 100);
    tables::Cursor& harvest = m["TB_TEZOB"].cursor();
    ASSERT_EQ(harvest.recordCount(), 1);
    harvest.first();
    EXPECT_EQ(harvest.fieldByName("N_Procento").asInteger(), 100);
    EXPECT_EQ(r.rows("DREVINA.DB"), 1);
    EXPECT_EQ(r.rows("POSKOZ.DB"), 1); // the damage belongs to the first species
}

TEST(Ovr98Records, ACompartmentGoesWithEverythingBelowIt)
{
    RecordsRun r;
    ASSERT_EQ(r.m().ChybaVytvoreni(), "");
    const Tree t = makeTree(r);
    // A compartment number that does not match leaves the delete undone and returns false.
    EXPECT_FALSE(r.m().SmazOddeleni({t.odd, 1, "2"}));
    EXPECT_EQ(r.rows("ODDELENI.DB"), 1);
    EXPECT_TRUE(r.m().SmazOddeleni({t.odd, 1, "1"}));
    struct Count {
        const char* file;
        int rows;
    };
    // Every table under the compartment is emptied, down to damages, proposals and statutes.
    for (const Count c : {Count{"ODDELENI.DB", 0}, Count{"DILEC.DB", 0}, Count{"POROST.DB", 0}, Count{"PS.DB", 0},
                          Count{"PS_POZN.DB", 0}, Count{"POR_POZN.DB", 0}, Count{"ETAZ.DB", 0},
                          Count{"DREVINA.DB", 0}, Count{"POSKOZ.DB", 0}, Count{"NAVRH.DB", 0}, Count{"BEZLESI.DB", 0},
                          Count{"JINE_POZ.DB", 0}, Count{"PREKRYV.DB", 0}, Count{"ZvlSt.DB", 0}}) {
        EXPECT_EQ(r.rows(c.file), c.rows) << c.file;
    }
}

TEST(Ovr98Records, AStandGoesWithItsCategoriesAndSpecialStatutes)
{
    RecordsRun r;
    ASSERT_EQ(r.m().ChybaVytvoreni(), "");
    const int odd = r.add(Ovr98New::ODDELENI, "TB_ODD", {{"ODD", 1}});
    const int dil = r.add(Ovr98New::DILEC, "TB_DL", {{"DIL", "a"}});
    const int por1 = r.add(Ovr98New::POROST, "TB_Porost", {{"POR", "1"}});
    r.add(Ovr98New::PREKRYV, "TB_PREKRYV1", {{"KTG_STR", "10a"}});
    for (const char* statut : {"1", "21", "45"}) r.add(Ovr98New::ZvlSt, "Tb_ZvlSt", {{"ZVL_STATUT", statut}});
    const int por2 = r.add(Ovr98New::POROST, "TB_Porost", {{"POR", "2"}});
    r.add(Ovr98New::PREKRYV, "TB_PREKRYV1", {{"KTG_STR", "32a"}});
    r.add(Ovr98New::ZvlSt, "Tb_ZvlSt", {{"ZVL_STATUT", "2"}});
    // Counts are taken relative to these, so the check holds whatever rows the generated files
    // already had.
    const int prekryvu = r.rows("PREKRYV.DB");
    const int statutu = r.rows("ZvlSt.DB");

    ASSERT_TRUE(r.m().NajdiPorost({por1, dil, "1"}));
    // Stand 1 owned one overlap row and three statutes. Exactly those go; stand 2's rows and the
    // part and compartment above stay.
    r.m().SmazPorostSObsahem();
    EXPECT_EQ(r.rowsUnder("PREKRYV.DB", por1), 0);
    EXPECT_EQ(r.rowsUnder("ZvlSt.DB", por1), 0);
    EXPECT_EQ(r.rows("PREKRYV.DB"), prekryvu - 1);
    EXPECT_EQ(r.rows("ZvlSt.DB"), statutu - 3);
    EXPECT_EQ(r.rowsUnder("PREKRYV.DB", por2), 1);
    EXPECT_EQ(r.rowsUnder("ZvlSt.DB", por2), 1);
    EXPECT_EQ(r.rowsUnder("POROST.DB", dil), 1);
    EXPECT_EQ(r.rowsUnder("DILEC.DB", odd), 1);
}

TEST(Ovr98Records, AReadOnlyModuleWritesNothing)
{
    RecordsRun r(5);
    const auto before = r.fx.snapshot();
    struct Op {
        const char* what;
        std::function<void()> run;
    };
    // Each operation must throw ReadOnly; the snapshot after the loop shows no bytes or write
    // times changed.
    const Op ops[] = {
        {"append", [&] { r.m().NovyRadekODDELENI(); }},
        {"delete", [&] { r.m().SmazOddeleni({1, 1, "1"}); }},
        {"cascade", [&] { r.m().SmazEtazSObsahem(); }},
    };
    for (const Op& op : ops) {
        try {
            op.run();
            ADD_FAILURE() << op.what << ": no error";
        } catch (const tables::TableError& e) {
            EXPECT_EQ(e.kind(), tables::ErrorKind::ReadOnly) << op.what;
        }
    }
    EXPECT_EQ(r.fx.snapshot(), before);
}
