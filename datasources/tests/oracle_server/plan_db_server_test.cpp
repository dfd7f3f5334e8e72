// The plan database's commands on a real server through QODBC (the driver kind the program uses for its server
// databases), where a failed statement aborts the transaction and other connections see only committed work.
#include <gtest/gtest.h>

#include "../oracle/plan_db_fixture.h"
#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"
#include "forest/LesniPrvky.h"
#include "pg_server.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <deque>
#include <memory>

using namespace lhp;
using namespace lhp::literals;
using test::Cols;
using test::put;

namespace {

// The twelve tables that hold one unit's rows. oneUnit puts one row in each, unitRows adds up a
// count from each, and prepare drops each before rebuilding the schema, so a whole unit counts as
// 12.
const char* const kUnitTablesOnServer[] = {"LHC",         "MAJETEK", "POROST", "BEZLESI", "JINE_POZ",   "PREKRYV",
                                           "POROST_SKUP", "PS_V_KU", "ETAZ",   "DREVINA", "DREV_ZALES", "SKODY"};


// Builds a unit from one row per table under kod/id, then places the stand, its other-land row and
// group 1a at compartment 12, part A, stand 1. Later tests copy and move this unit's parts.
void oneUnit(sql::Connection& c, std::int64_t kod, std::int64_t id)
{
    // The name carries apostrophes, so the unit's copy has to keep quotes in text intact.
    put(c, "LHC", {{"LHC_KOD", kod}, {"LHC_KOD_ID", id}, {"LHC_NAZ", std::string("Les 'U lípy'"_cz)}});
    for (const char* t : kUnitTablesOnServer) {
        // LHC already has its row from the line above, with the name; a second put would add
        // another row.
        if (std::string(t) == "LHC") {
            continue;
        }
        put(c, t, {{"LHC_KOD", kod}, {"LHC_KOD_ID", id}});
    }
    // POROST and JINE_POZ get the same stand key, so copying the stand also copies an other-land
    // row, which the trigger in the second test can refuse.
    for (const char* t : {"POROST", "JINE_POZ"}) {
        sql::Statement s;
        s.add(std::string("update ") + t + " set ODD=12, ODD_ID=500, DIL='A', POR='1' where LHC_KOD=").value(kod);
        c.execute(s);
    }
    sql::Statement jp;
    // JP_DRUH 'X' is the value the NO_JP trigger matches on.
    jp.add("update JINE_POZ set JP=1, JP_ID=1, JP_DRUH='X' where LHC_KOD=").value(kod);
    c.execute(jp);
    sql::Statement g;
    // The group text goes in through value(), so its apostrophe is not written into the SQL by
    // hand; the copy test later finds it as 'O''Neil'.
    g.add("update POROST_SKUP set ODD=12, ODD_ID=500, DIL='A', POR='1', PSK='1a', PSK_TEXT=")
        .value(std::string("O'Neil"))
        .add(" where LHC_KOD=")
        .value(kod);
    c.execute(g);
}

// Counts rows on a new connection of its own, so only committed work is seen. where holds the
// table name and any condition, e.g. "POROST where LHC_KOD=124".
std::int64_t rows(const std::string& alias, const std::string& where)
{
    sql::Connection c("PG_COUNT_" + alias, alias, {"USER NAME=postgres"});
    c.connect();
    sql::Query q(c);
    q.setStatement(sql::Statement::ofLines({"select count(*) as N from " + where}));
    // A table that cannot be read, such as one renamed away, counts as 0 rows instead of failing
    // the test.
    try {
        q.open();
    } catch (const sql::Error&) {
        return 0;
    }
    return q.asInt64("N");
}

// Adds up the unit's rows over all twelve tables. A whole unit gives 12; with PS_V_KU renamed,
// rows returns 0 for it and the sum is 11.
std::int64_t unitRows(const std::string& alias, int kod, int id)
{
    std::int64_t n = 0;
    for (const char* t : kUnitTablesOnServer) {
        n += rows(alias, std::string(t) + " where LHC_KOD=" + std::to_string(kod) +
                             " and LHC_KOD_ID=" + std::to_string(id));
    }
    return n;
}

class PlanDbOnServer : public ::testing::Test {
protected:
    // Points alias LHP at database lhp and NOVA at lhp_nova through a kel.ini. On both it drops
    // the trigger and the twelve tables, then builds the schema again. Only LHP gets data: units
    // 123/7 and 124/1. NOVA stays empty to receive copies.
    void prepare(const test::PgServer& pg)
    {
        ini = dir.writeFile("kel.ini", "[ALIASES]\r\nLHP=" + pg.aliasEntry("lhp") + "\r\nNOVA=" +
                                           pg.aliasEntry("lhp_nova") + "\r\n")
                  .string();
        // Lets connections be opened by the alias names "LHP" and "NOVA"; TearDown clears it so
        // later tests do not inherit these aliases.
        sql::setAliasSettings(ini, "ALIASES");
        for (const char* alias : {"LHP", "NOVA"}) {
            sql::Connection c("PG_SCHEMA", alias, {"USER NAME=postgres"});
            c.connect();
            // Each run starts without the trigger that the second test creates on JINE_POZ.
            c.execute(sql::Statement::ofLines({"drop trigger if exists NO_JP on JINE_POZ"}));
            for (const char* t : kUnitTablesOnServer) {
                c.execute(sql::Statement::ofLines({std::string("drop table if exists ") + t}));
            }
            for (const char* t : test::kPlanDbSchema) {
                c.execute(sql::Statement::ofLines({t}));
            }
            if (std::string(alias) == "LHP") {
                oneUnit(c, 123, 7);
                oneUnit(c, 124, 1);
            }
        }
    }
    void TearDown() override { sql::setAliasSettings("", ""); }
    test::TempDir dir;
    std::string ini;
    test::RecorderNotifier notices;
    // The tests push answers into its keys, logins and endings lists before each command that asks
    // for them.
    test::ScriptedOracleDialogs dialogs{oracle::Prihlaseni{"LHP", "postgres", "", true}};
    // Declared after dialogs, so it is built from an existing object and destroyed before it.
    oracle::ScopedOracleDialogy scope{dialogs};
};

} // namespace

TEST_F(PlanDbOnServer, WholeUnitDeleteRenumberAndCopyAreOneTransactionEach)
{
    LHP_REQUIRE_PG_SERVER(pg);
    prepare(pg);
    oracle::TFU_DTB_LES list;
    list.OtevriSeznamLHC();
    ASSERT_TRUE(list.LHP_DATABASE.connected());

    // a delete failing on its fifth table leaves every row, then a whole delete
    {
        sql::Connection c("PG_DROP", "LHP", {"USER NAME=postgres"});
        c.connect();
        // With PS_V_KU renamed away, the delete fails partway through the unit.
        c.execute(sql::Statement::ofLines({"alter table PS_V_KU rename to PS_V_KU_X"}));
    }
    notices.scriptFormAnswer({true, false});
    list.Button5Click();
    // 11, not 12: all the rows stay, but the renamed table counts as 0 in rows.
    EXPECT_EQ(unitRows("LHP", 123, 7), 11);
    {
        sql::Connection c("PG_UNDROP", "LHP", {"USER NAME=postgres"});
        c.connect();
        c.execute(sql::Statement::ofLines({"alter table PS_V_KU_X rename to PS_V_KU"}));
    }
    notices.scriptFormAnswer({true, false});
    // The unit is selected again before the second delete, which now reaches every table.
    list.NastavNaLHC(123, 7);
    list.Button5Click();
    EXPECT_EQ(unitRows("LHP", 123, 7), 0);
    // The other unit keeps all 12 rows.
    EXPECT_EQ(unitRows("LHP", 124, 1), 12);

    // renumber
    list.NastavNaLHC(124, 1);
    // The new key 500/2 is queued before the click; all 12 rows must then be under it.
    dialogs.keys.push_back({"500", "2", false});
    list.Button3Click();
    EXPECT_EQ(unitRows("LHP", 500, 2), 12);

    // copy: the apostrophes arrive as typed; a copy refused by a unique index leaves nothing behind
    list.NastavNaLHC(500, 2);
    // The copy asks first for a login to the target database, then for the key the unit gets
    // there.
    dialogs.logins.push_back({"NOVA", "postgres", "", true});
    dialogs.keys.push_back({"900", "0", false});
    list.ButCopyLHCClick();
    EXPECT_EQ(unitRows("NOVA", 900, 0), 12);
    // The doubled quote is SQL for one apostrophe, so this matches the stored O'Neil.
    EXPECT_EQ(rows("NOVA", "POROST_SKUP where PSK_TEXT='O''Neil'"), 1);
    {
        sql::Connection c("PG_IDX", "NOVA", {"USER NAME=postgres"});
        c.connect();
        // The pre-existing ETAZ row (901, 5) plus a unique index on LHC_KOD make the ETAZ insert
        // of a copy under 901 fail. Because the copy is one transaction, the other tables keep
        // nothing either, and the 901/5 row is not counted under 901/0.
        c.execute(sql::Statement::ofLines({"insert into ETAZ (LHC_KOD, LHC_KOD_ID) values (901, 5)"}));
        c.execute(sql::Statement::ofLines({"create unique index ETAZ_UNIQ on ETAZ (LHC_KOD)"}));
    }
    dialogs.logins.push_back({"NOVA", "postgres", "", true});
    dialogs.keys.push_back({"901", "0", false});
    list.ButCopyLHCClick();
    EXPECT_EQ(unitRows("NOVA", 901, 0), 0);
    EXPECT_NE(notices.messages().back().find("nepodařilo"_cz), std::string::npos);
}

TEST_F(PlanDbOnServer, PartsStayInTheFormsTransactionUntilTheUserEndsIt)
{
    LHP_REQUIRE_PG_SERVER(pg);
    prepare(pg);
    {
        sql::Connection c("PG_TRIG", "LHP", {"USER NAME=postgres"});
        c.connect();
        // The trigger raises on every insert it matches, so a statement it hits aborts the
        // transaction.
        c.execute(sql::Statement::ofLines({"create or replace function NO_JP_F() returns trigger language plpgsql as "
                                           "$$ begin raise exception 'zakazano'; end $$"}));
        c.execute(sql::Statement::ofLines({"create trigger NO_JP before insert on JINE_POZ for each row "
                                           "when (NEW.LHC_KOD = 124 and NEW.JP_DRUH = 'X') execute function NO_JP_F()"}));
    }
    oracle::TFU_DTB_LES list;
    list.OtevriSeznamLHC();
    list.NastavNaLHC(123, 7);
    // The form works on its own connection, database(), separate from the list's.
    auto form = list.ButLHCVyberyClick();
    ASSERT_TRUE(form);
    // Target key 124/1. Unit 124 already has stand 12/A/1 and group 1a from oneUnit, so the group
    // copy is refused.
    dialogs.keys.push_back({"124", "1", false});
    form->ButPSKClick();
    form->ButCopyClick();  // group 1a into unit 124: its stand exists there, the group too
    EXPECT_EQ(notices.messages().back(), std::string("Nelze kopírovat, PSK už existuje."_cz));

    // the whole stand under another key: the trigger refuses its other-land row and the command is undone whole
    {
        // Moving 124's stand and group to part B clears the way for stand A from 123. Its JINE_POZ
        // row still has 'X', so the trigger refuses it under 124.
        sql::Connection c("PG_MOVE", "LHP", {"USER NAME=postgres"});
        c.connect();
        c.execute(sql::Statement::ofLines({"update POROST set DIL='B' where LHC_KOD=124"}));
        c.execute(sql::Statement::ofLines({"update POROST_SKUP set DIL='B' where LHC_KOD=124"}));
    }
    form->ButPORClick();
    form->ButCopyClick();
    // 0 shows the stand row written before the trigger fired was rolled back too.
    EXPECT_EQ(rows("LHP", "POROST where LHC_KOD=124 and DIL='A'"), 0);
    EXPECT_NE(notices.messages().back().find("vráceno zpět"_cz), std::string::npos);

    // a row the trigger lets pass: the copy is pending, seen inside the form's transaction and by no one else
    {
        sql::Connection c("PG_UNTRIG", "LHP", {"USER NAME=postgres"});
        c.connect();
        // With 'Y' on the source row, the trigger lets the copy of the stand pass.
        c.execute(sql::Statement::ofLines({"update JINE_POZ set JP_DRUH='Y' where LHC_KOD=123"}));
    }
    form->ButCopyClick();
    sql::Connection& own = form->database();
    {
        // Counted on the form's own connection, so its uncommitted rows are seen.
        sql::Query q(own);
        q.setStatement(sql::Statement::ofLines({"select count(*) as N from POROST where LHC_KOD=124 and DIL='A'"}));
        q.open();
        EXPECT_EQ(q.asInteger("N"), 1);
    }
    EXPECT_EQ(rows("LHP", "POROST where LHC_KOD=124 and DIL='A'"), 0) << "not committed yet";
    // the list's connection writes meanwhile without waiting for the form
    {
        // If the form's open transaction held this row, this update would wait and the test would
        // hang.
        sql::Connection c("PG_WRITER", "LHP", {"USER NAME=postgres"});
        c.connect();
        c.execute(sql::Statement::ofLines({"update LHC set LHC_NAZ='x' where LHC_KOD=123"}));
    }
    // true is the "ANO" answer that ButTransClick reads to commit.
    dialogs.endings.push_back(true);
    form->ButTransClick();
    EXPECT_EQ(rows("LHP", "POROST where LHC_KOD=124 and DIL='A'"), 1) << "\"ANO\" makes it visible";

    // "NE" takes back a delete
    form->ButPORClick();
    form->ButDeleteClick();
    // false, "NE", rolls the delete back, so stand 123 still has its row.
    dialogs.endings.push_back(false);
    form->ButTransClick();
    EXPECT_EQ(rows("LHP", "POROST where LHC_KOD=123"), 1);
    form->FormClose();
}

// The damage rows of a wholly dry species are found by the code its row carries, on the server as on the file
// database (the species element itself reads "SOJ" then).
TEST_F(PlanDbOnServer, ADrySpeciesKeepsItsDamageRows)
{
    LHP_REQUIRE_PG_SERVER(pg);
    prepare(pg);
    {
        sql::Connection c("PG_DRY", "LHP", {"USER NAME=postgres"});
        c.connect();
        // Key of storey "01 " in group 1a1 of stand 12/A/1 under unit 123/7.
        const Cols where{{"LHC_KOD", std::int64_t{123}}, {"LHC_KOD_ID", std::int64_t{7}}, {"ODD", std::int64_t{12}},
                         {"ODD_ID", std::int64_t{500}}, {"DIL", std::string("A")}, {"POR", std::string("1")},
                         {"PSK", std::string("1a1")}, {"ETAZ", std::string("01 ")}};
        // Gives the storey key with the extra columns of one row appended.
        auto with = [&](Cols extra) {
            Cols all = where;
            all.insert(all.end(), extra.begin(), extra.end());
            return all;
        };
        // The program keeps a storey's key in three characters (" 1 ", "01 "), as the species and damage rows of
        // the plan database hold it.
        for (const char* t : {"ETAZ", "DREVINA", "SKODY"}) {
            // Widens ETAZ so keys of three characters fit.
            c.execute(sql::Statement::ofLines({std::string("alter table ") + t + " alter column ETAZ type varchar(3)"}));
        }
        // The group row takes every key column except the last one, ETAZ.
        put(c, "POROST_SKUP", Cols(where.begin(), where.end() - 1));
        put(c, "ETAZ", with({{"VEK", std::int64_t{60}}}));
        // ZAST 100 with OBJ_SOUSI 100 makes the species' volume wholly dry.
        put(c, "DREVINA", with({{"DR_ZKR", std::string("SM")}, {"ZAST", std::int64_t{100}},
                                {"OBJ_SOUSI", std::int64_t{100}}}));
        put(c, "SKODY", with({{"DR_ZKR", std::string("SM")}, {"POSKOZ_D", std::int64_t{3}}, {"POSKOZ_R", std::int64_t{2}}}));
        put(c, "SKODY", with({{"DR_ZKR", std::string("SM")}, {"POSKOZ_D", std::int64_t{5}}, {"POSKOZ_R", std::int64_t{4}}}));
    }
    oracle::TFU_DTB_LES list;
    list.OtevriSeznamLHC();
    // Passes every element to destroy instead of delete, so the compartment tree is freed as the
    // element code frees it.
    struct Free {
        void operator()(TElement* e) const { destroy(e); }
    };
    std::unique_ptr<TOddeleni, Free> odd(oracle::NactiOddeleniLHP("123", "7", "12", nullptr, list));
    ASSERT_TRUE(odd);
    // Gives the first element, or nullptr for an empty set, so the ASSERTs stop on a missing
    // level.
    auto first = [](TLesniMnozina* l) { return l->PocetPrvku() > 0 ? l->GetElement(0) : nullptr; };
    auto* dil = as<TDilec>(first(odd->DilecMN()));
    ASSERT_TRUE(dil);
    auto* por = as<TPorost>(first(dil->PorostMN()));
    ASSERT_TRUE(por);
    TEtaz* etaz = nullptr;
    // Keeps the last storey in any group of the stand that has a species; the unit's other group
    // was built without one.
    for (TElement* s : por->PorostniSkupinaMN()->Prvky())
        for (TElement* e : as<TPorostniSkupina>(s)->EtazMN()->Prvky())
            if (auto* et = as<TEtaz>(e); et && et->DrevinaMN()->PocetPrvku() > 0) etaz = et;
    ASSERT_TRUE(etaz);
    auto* d = as<TDrevina>(etaz->DrevinaMN()->GetElement(0));
    EXPECT_EQ(d->GetDR_ZKR(), "SOJ");
    ASSERT_EQ(d->PoskozeniMN()->PocetPrvku(), 2);
    // The two damage rows come back in the order they were inserted: R 2 first, D 5 second.
    EXPECT_EQ(as<TPoskozeni>(d->PoskozeniMN()->GetElement(0))->POSKOZ_R, 2);
    EXPECT_EQ(as<TPoskozeni>(d->PoskozeniMN()->GetElement(1))->POSKOZ_D, 5);
}
