// The unit list's whole-unit commands over two SQLite plan databases: delete, renumber and copy each as one
// transaction, the row-copy generator's text and values, and the apostrophe list.
#include <gtest/gtest.h>

#include "datasources_oracle/DtbLes.h"
#include "datasources_oracle/DtbVyb.h"
#include "plan_db_fixture.h"
#include "platform/cz.h"
#include "testsupport/recorder_notifier.h"

#include <deque>

using namespace lhp;
using namespace lhp::literals;
using test::Row;

namespace {

// These are the eleven tables that hold a unit's rows besides LHC. Together with LHC they make the
// twelve tables that unitRows counts, so an intact unit written by wholeUnit counts 12.
const char* const kUnitTables[] = {"MAJETEK", "POROST", "BEZLESI", "JINE_POZ", "PREKRYV", "POROST_SKUP",
                                   "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"};

// One row in each of the twelve tables for the unit, the group's text as given.
void wholeUnit(sql::Connection& c, std::int64_t kod, std::int64_t id, const std::string& name,
               const std::string& groupText = "bez textu")
{
    // The seven values follow the LHC schema's column order: the two key parts, the plan's start
    // and end years, the name, and ETAT_TO and ETAT_TC.
    test::insertRow(c, "LHC", Row() << kod << id << std::string("2020") << std::string("2029") << name
                                    << std::int64_t{10} << std::int64_t{20});
    // Every other table gets a row with only the two key columns set and the rest null. Each table
    // therefore holds exactly one row for the unit.
    for (const char* t : kUnitTables) {
        sql::Statement s;
        s.add(std::string("insert into ") + t + " (LHC_KOD, LHC_KOD_ID) values (").value(kod).add(",").value(id).add(
            ")");
        c.execute(s);
    }
    // Only POROST_SKUP gets real columns. ODD=1, DIL='A', POR='1' and PSK='1a' reappear in the
    // apostrophe list's expected condition, and PSK_TEXT carries the apostrophes the copy test
    // looks for.
    sql::Statement s;
    s.add("update POROST_SKUP set ODD=1, DIL='A', POR='1', PSK='1a', PSK_TEXT=")
        .value(groupText)
        .add(" where LHC_KOD=")
        .value(kod)
        .add(" and LHC_KOD_ID=")
        .value(id);
    c.execute(s);
}

// Counts one table's rows for a key through a fresh connection on the alias. With the file in WAL
// mode, it sees only what was committed, not a form's open transaction.
std::int64_t rowsOf(const std::string& alias, const std::string& table, std::int64_t kod, std::int64_t id)
{
    sql::Connection c("COUNT_" + alias, alias);
    c.connect();
    sql::Query q(c);
    q.setStatement(sql::Statement()
                       .add("select count(*) as N from " + table + " where LHC_KOD=")
                       .value(kod)
                       .add(" and LHC_KOD_ID=")
                       .value(id));
    // A table the test dropped makes open() throw sql::Error, and that table counts 0. A unit with
    // one dropped table can therefore reach at most 11.
    try {
        q.open();
    } catch (const sql::Error&) {
        return 0;  // a table the test dropped
    }
    return q.asInt64("N");
}

// Adds LHC's count to that of the eleven unit tables: 12 means the whole unit is there, 0 means
// none of it. Example: with PS_V_KU dropped, an untouched unit gives 1 + 10 + 0 = 11.
std::int64_t unitRows(const std::string& alias, std::int64_t kod, std::int64_t id)
{
    std::int64_t n = rowsOf(alias, "LHC", kod, id);
    for (const char* t : kUnitTables) {
        n += rowsOf(alias, t, kod, id);
    }
    return n;
}


// Collects every statement as "connection: text". Tests install it with sql::installRecorder only
// around the command they inspect, then install nullptr so the local object is not used after it
// goes out of scope.
struct Steps : sql::Recorder {
    std::vector<std::string> texts;
    void record(const std::string& connection, const std::string& text) override
    {
        texts.push_back(connection + ": " + text);
    }
};

// Drops the table through a connection of its own, so a later command fails partway at that table.
void dropTable(const std::string& alias, const std::string& table)
{
    sql::Connection c("DROP_" + alias, alias);
    c.connect();
    c.execute(sql::Statement::ofLines({"drop table " + table}));
}

// Each test starts with two whole units in LHP, an empty NOVA database with the same tables as the
// copy target, and one queued LHP login.
class PlanDbCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.create([](sql::Connection& c) {
            // Unit 123/7 keeps plain group text; 124/1's group text holds apostrophes, which the
            // copy test checks are doubled in the composed statement.
            wholeUnit(c, 123, 7, std::string("První"_cz));
            wholeUnit(c, 124, 1, std::string("Druhý"_cz), "Text s 'apostrofem'");
        });
        // create() runs the schema on NOVA as well, but the fill adds no rows.
        db.create([](sql::Connection&) {}, "NOVA");
        // Only one login is queued and there is no defaultLogin, so any further login prompt comes
        // back with ok false unless a test queues another.
        dialogs.logins.push_back({"LHP", "LHP", "ruv", true});
    }
    // Opens the list after the test's own changes of the files (the list reads inside its transaction).
    void openList()
    {
        form.OtevriSeznamLHC();
        ASSERT_FALSE(form.QuLHC.eof());
    }
    test::PlanDb db;
    test::RecorderNotifier notices;
    test::ScriptedOracleDialogs dialogs;
    oracle::ScopedOracleDialogy scope{dialogs};
    oracle::TFU_DTB_LES form;
};

} // namespace

// SestavInsert composes one INSERT from typed cells and puts the given unit key in place of the
// row's own key.
TEST(PlanDbInsert, TextNumbersDatesKeysAndOtherTypes)
{
    const std::vector<oracle::Bunka> row = {
        {"LHC_KOD", QMetaType::LongLong, QVariant(qlonglong{123})},
        {"LHC_KOD_ID", QMetaType::LongLong, QVariant(qlonglong{7})},
        {"ODD_ID", QMetaType::LongLong, QVariant(qlonglong{55})},
        {"JMENO", QMetaType::QString, QVariant(QStringLiteral("O'Neil"))},
        {"PLOCHA", QMetaType::Double, QVariant(2.5)},
        {"VEK", QMetaType::LongLong, QVariant(QMetaType(QMetaType::LongLong))},
        {"DATUM", QMetaType::QDate, QVariant(QDate(2004, 3, 5))},
    };
    // The output shows that the fourth argument fills LHC_KOD and the third fills LHC_KOD_ID,
    // replacing the cells' 123 and 7. An empty fifth argument keeps ODD_ID 55.
    oracle::InsertRadku insert = oracle::SestavInsert("POROST", row, "9", "456", "");
    EXPECT_TRUE(insert.bacha.empty());
    // In the literal form, text is quoted with its apostrophe doubled, a null cell becomes null,
    // and the date is written day-month-year with the month as text.
    EXPECT_EQ(insert.statement.literal(),
              std::string("INSERT into POROST VALUES (456,9,55, 'O''Neil' ,2.5,null,'05-BŘE-2004')"_cz));
    // The bound form puts a placeholder in every position, so the apostrophe stays single in the
    // bound value and the null cell stays null.
    const sql::Statement::Bound b = insert.statement.bound(sql::Dialect::Oracle);
    EXPECT_EQ(b.text, QStringLiteral("INSERT into POROST VALUES (?,?,?,?,?,?,?)"));
    ASSERT_EQ(b.values.size(), 7);
    EXPECT_EQ(b.values[3].toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(b.values[6].toDate(), QDate(2004, 3, 5));
    EXPECT_TRUE(b.values[5].isNull());

    // a new compartment ID replaces the row's
    EXPECT_EQ(oracle::SestavInsert("POROST", row, "9", "456", "77").statement.literalLines()[0].substr(0, 35),
              "INSERT into POROST VALUES (456,9,77");
    // a column of another type names itself and its type
    const std::vector<oracle::Bunka> blob = {{"OBRAZ", QMetaType::QByteArray, QVariant(QByteArray("x"))}};
    // No statement is expected here, only the warning text, which ends with the numeric QMetaType
    // id of the byte-array type.
    EXPECT_EQ(oracle::SestavInsert("T", blob, "1", "1", "").bacha,
              "Bacha,Bacha fieldName \"OBRAZ\"=" + std::to_string(int(QMetaType::QByteArray)));
}

TEST(PlanDbInsert, TheKeyDialogTrimsAndRefusesWhatIsNoNumber)
{
    test::RecorderNotifier notices;
    // Both parts carry spaces; PotvrdKlicLHC is expected to trim them and accept the key.
    oracle::KlicLHC k{" 12 ", "3 ", false};
    EXPECT_TRUE(oracle::PotvrdKlicLHC(k));
    EXPECT_EQ(k.lhcKod, "12");
    EXPECT_EQ(k.lhcKodId, "3");
    // A part that is not a number is refused: the function returns false, clears ok and posts the
    // message checked below.
    oracle::KlicLHC bad{"12a", "3", false};
    EXPECT_FALSE(oracle::PotvrdKlicLHC(bad));
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(notices.messages().back(), std::string("Zadání není v pořádku."_cz));
}

TEST_F(PlanDbCommands, DeleteTakesEveryTableTheUnitRowLastAsOneTransaction)
{
    openList();
    Steps steps;
    sql::installRecorder(&steps);
    // The scripted answer is used by the single confirmation form, whose label names the unit the
    // list stands on, 123/7.
    notices.scriptFormAnswer({true, false});
    form.Button5Click();
    sql::installRecorder(nullptr);
    ASSERT_EQ(notices.forms().size(), 1u);
    EXPECT_EQ(notices.forms()[0].Label1, std::string("LHC_KOD:123 ID:7  První"_cz));
    EXPECT_EQ(unitRows("LHP", 123, 7), 0);
    EXPECT_EQ(unitRows("LHP", 124, 1), 12) << "the other unit is untouched";
    std::vector<std::string> deletes;
    for (const std::string& t : steps.texts) {
        // Keeps statements on LHP_ORAC that start "DELETE ". The prefix is 17 characters (10 for
        // "LHP_ORAC: " plus 7), and the word after it is compared, in order, with
        // oracle::kPoradiMazani.
        if (t.rfind("LHP_ORAC: DELETE ", 0) == 0) {
            deletes.push_back(t.substr(17, t.find(' ', 17) - 17));
        }
    }
    EXPECT_EQ(deletes, oracle::kPoradiMazani);
    // Every delete is expected to go through exactly one COMMIT on that connection.
    EXPECT_EQ(std::count(steps.texts.begin(), steps.texts.end(), "LHP_ORAC: COMMIT"), 1);
    EXPECT_EQ(form.QuLHC.asInteger("LHC_KOD"), 124) << "the reopened list no longer shows the unit";
}

TEST_F(PlanDbCommands, ADeleteFailingOnItsFifthTableLeavesEveryRow)
{
    // The table is dropped before the list opens. The delete then fails partway, and the rollback
    // must restore every row already deleted.
    dropTable("LHP", "PS_V_KU");
    openList();
    notices.scriptFormAnswer({true, false});
    form.Button5Click();
    EXPECT_EQ(unitRows("LHP", 123, 7) - 0, 11) << "every row but the dropped table's is still there";
    // After the failure, the connection must not be left inside a transaction.
    EXPECT_FALSE(form.LHP_DATABASE.inTransaction());
    ASSERT_FALSE(notices.messages().empty());
    EXPECT_NE(notices.messages().back().find("PS_V_KU"), std::string::npos) << notices.messages().back();
}

TEST_F(PlanDbCommands, RenumberRefusesATakenKeyAndMovesEveryTableOrNone)
{
    openList();
    // The first key collides with unit 124/1 and is refused with a message; the second is
    // accepted. Two key dialogs are therefore expected.
    dialogs.keys.push_back({"124", "1", false});  // taken
    dialogs.keys.push_back({"500", "2", false});
    form.Button3Click();
    EXPECT_EQ(dialogs.keyDialogs, 2);
    EXPECT_EQ(notices.messages().front(),
              std::string("Nelze přejmenovat. LHC_KOD \"124\", LHC_KOD_ID \"1\" již existuje. Zadej znovu."_cz));
    EXPECT_EQ(unitRows("LHP", 123, 7), 0);
    EXPECT_EQ(unitRows("LHP", 500, 2), 12);
    EXPECT_EQ(form.QuLHC.asInteger("LHC_KOD"), 500) << "the list stands on the renumbered unit";

    // a renumber failing halfway renumbers nothing
    dropTable("LHP", "PREKRYV");
    form.NastavNaLHC(124, 1);
    dialogs.keys.push_back({"600", "1", false});
    form.Button3Click();
    EXPECT_EQ(unitRows("LHP", 600, 1), 0);
    EXPECT_EQ(unitRows("LHP", 124, 1), 11);
}

TEST_F(PlanDbCommands, CopyWritesTheWholeUnitUnderTheNewKeyOrNothing)
{
    openList();
    form.NastavNaLHC(124, 1);
    // The copy asks for a login to the target; this NOVA answer is queued after SetUp's LHP one.
    dialogs.logins.push_back({"NOVA", "LHP", "", true});
    dialogs.keys.push_back({"900", "0", false});
    Steps steps;
    sql::installRecorder(&steps);
    form.ButCopyLHCClick();
    sql::installRecorder(nullptr);
    EXPECT_EQ(unitRows("NOVA", 900, 0), 12);
    EXPECT_EQ(unitRows("LHP", 124, 1), 12) << "the source stays";
    bool doubled = false;
    // The recorded statement text must hold the apostrophes doubled, while the stored value below
    // keeps single ones. Both forms of one value are checked.
    for (const std::string& t : steps.texts) {
        doubled |= t.find("'Text s ''apostrofem'''") != std::string::npos;
    }
    EXPECT_TRUE(doubled) << "the composed text doubles the apostrophes";
    {
        sql::Connection c("CHECK", "NOVA");
        c.connect();
        sql::Query q(c);
        q.setStatement(sql::Statement::ofLines({"select PSK_TEXT from POROST_SKUP"}));
        q.open();
        EXPECT_EQ(q.asString("PSK_TEXT"), "Text s 'apostrofem'") << "the stored text keeps one apostrophe";
    }
    // The log's first line names MAJETEK, the first entry of kUnitTables.
    EXPECT_EQ(form.Log.front(), std::string("V tabulce MAJETEK začínám kopírovat."_cz));

    // a copy refused halfway by a unique index leaves nothing in the target and says no "Hotovo"
    {
        // A row keyed 901 goes into ETAZ first, then a unique index on LHC_KOD. Copying a unit
        // under 901 then fails at ETAZ, and every table copied before it must be rolled back.
        sql::Connection c("IDX", "NOVA");
        c.connect();
        c.execute(sql::Statement::ofLines({"insert into ETAZ (LHC_KOD, LHC_KOD_ID) values (901, 5)"}));
        c.execute(sql::Statement::ofLines({"create unique index ETAZ_UNIQ on ETAZ (LHC_KOD)"}));
    }
    form.NastavNaLHC(123, 7);
    dialogs.logins.push_back({"NOVA", "LHP", "", true});
    dialogs.keys.push_back({"901", "0", false});
    form.ButCopyLHCClick();
    // None of the 12 tables may keep a row for 901/0 after the refusal.
    EXPECT_EQ(unitRows("NOVA", 901, 0), 0);
    bool refused = false;
    for (const std::string& l : form.Log) {
        refused |= l.rfind(std::string("Nelze provést 'INSERT into ETAZ"_cz), 0) == 0;
    }
    EXPECT_TRUE(refused);
    EXPECT_NE(notices.messages().back().find("nepodařilo"_cz), std::string::npos);
}

TEST_F(PlanDbCommands, TheApostropheListNamesTheGroupsAndASecondClickHidesIt)
{
    {
        sql::Connection c("MORE", "LHP");
        c.connect();
        // Two more units in LHP, each with its own group text: one with apostrophes, one without.
        wholeUnit(c, 100123, 0, std::string("Třetí"_cz), "Pod 'skalou'");
        wholeUnit(c, 100124, 0, std::string("Čtvrtý"_cz), "bez apostrofu");
    }
    openList();
    form.Button4Click();
    EXPECT_TRUE(form.AuxGridVisible);
    EXPECT_FALSE(form.GridVisible);
    ASSERT_EQ(form.Log.size(), 1u);
    // The log is expected to hold exactly one condition, naming unit 100123 with the ODD, DIL, POR
    // and PSK values that wholeUnit writes.
    EXPECT_EQ(form.Log[0], "or( LHC_KOD=100123 and ODD=1 and DIL='A' and POR='1' and PSK='1a' )");
    // A second click swaps the grids back.
    form.Button4Click();
    EXPECT_FALSE(form.AuxGridVisible);
    EXPECT_TRUE(form.GridVisible);
}
