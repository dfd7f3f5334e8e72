// The SQL layer on SQLite: aliases from kel.ini, bound values with Czech text and apostrophes, the statement's
// literal text, transactions that finish open readers, savepoints, and the refusals it names in Czech.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "platform/cz.h"
#include "sql/Sql.h"
#include "testsupport/temp_dir.h"

#include <string>
#include <vector>

using namespace lhp;
using namespace lhp::literals;

namespace {

struct SqlRecorded : sql::Recorder {
    std::vector<std::pair<std::string, std::string>> lines;
    void record(const std::string& connection, const std::string& text) override
    {
        lines.emplace_back(connection, text);
    }
};

class SqlLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        dbFile = (dir.path() / "plan.sqlite").string();
        ini = dir.writeFile("kel.ini", "[ALIASES]\r\nLHP=QSQLITE,DATABASE=" + dbFile +
                                           "\r\nDATA=STANDARD,PATH=C:\\DATA\r\nNODRIVER=DATABASE=x\r\n"
                                           "MISSING=QNOSUCHDRIVER,DATABASE=x\r\n")
                  .string();
        sql::setAliasSettings(ini, "ALIASES");
    }
    void TearDown() override
    {
        sql::installRecorder(nullptr);
        sql::setAliasSettings("", "");
    }
    test::TempDir dir;
    std::string dbFile;
    std::string ini;
};

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const sql::Error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(SqlAliasEntry, ParsesDriverPartsAndDialect)
{
    const struct {
        const char* entry;
        const char* driver;
        const char* database;
        sql::Dialect dialect;
    } cases[] = {
        {"QSQLITE,DATABASE=/tmp/a.db", "QSQLITE", "/tmp/a.db", sql::Dialect::Portable},
        {"qodbc, DATABASE=DRIVER={PostgreSQL Unicode};Servername=/x;Port=5;Database=lhp", "QODBC",
         "DRIVER={PostgreSQL Unicode};Servername=/x;Port=5;Database=lhp", sql::Dialect::Oracle},
        {"QODBC,DATABASE=dsn,DIALECT=portable", "QODBC", "dsn", sql::Dialect::Portable},
        {"QOCI,DATABASE=orcl,HOST=server,PORT=1521", "QOCI", "orcl", sql::Dialect::Oracle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto a = sql::parseAliasEntry("LHP", c.entry);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->driver, c.driver);
        EXPECT_EQ(a->database, c.database);
        EXPECT_EQ(a->dialect, c.dialect);
    }
    EXPECT_EQ(sql::parseAliasEntry("LHP", "QOCI,DATABASE=orcl,HOST=server,PORT=1521")->port, 1521);
    EXPECT_FALSE(sql::parseAliasEntry("LHP", "DATABASE=x"));
    EXPECT_FALSE(sql::parseAliasEntry("LHP", ""));
}

TEST_F(SqlLayer, RefusalsNameTheAliasTheDriverAndTheConnection)
{
    sql::Connection unknown("LHP_ORAC", "NIKDE");
    EXPECT_EQ(errorOf([&] { unknown.connect(); }),
              std::string("Alias databáze \"NIKDE\" není v kel.ini v sekci [ALIASES]."_cz));
    // the desktop engine's folder alias is not a server database
    sql::Connection folder("X", "DATA");
    EXPECT_EQ(errorOf([&] { folder.connect(); }),
              std::string("Alias databáze \"DATA\" není v kel.ini v sekci [ALIASES]."_cz));
    sql::Connection noDriver("Y", "NODRIVER");
    EXPECT_EQ(errorOf([&] { noDriver.connect(); }),
              std::string("Alias databáze \"NODRIVER\" v kel.ini neuvádí ovladač databáze."_cz));
    sql::Connection missing("Z", "MISSING");
    EXPECT_EQ(errorOf([&] { missing.connect(); }),
              std::string("Ovladač databáze \"QNOSUCHDRIVER\" není nainstalován."_cz));
    EXPECT_FALSE(missing.connected());

    sql::Connection first("LHP_ORAC", "LHP");
    first.connect();
    EXPECT_TRUE(sql::Connection::exists("lhp_orac"));
    sql::Connection second("LHP_ORAC", "LHP");
    EXPECT_EQ(errorOf([&] { second.connect(); }), std::string("Databáze \"LHP_ORAC\" je již otevřena."_cz));
    first.disconnect();
    EXPECT_FALSE(sql::Connection::exists("LHP_ORAC"));
    second.connect();
    EXPECT_TRUE(second.connected());
}

TEST_F(SqlLayer, BoundValuesKeepCzechTextApostrophesAndNumbersAndTheLiteralShowsThem)
{
    SqlRecorded rec;
    sql::installRecorder(&rec);
    sql::Connection c("LHP_ORAC", "LHP", {"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=LHP", "PASSWORD=ruv"});
    EXPECT_EQ(c.param("user name"), "LHP");
    EXPECT_EQ(c.param("PASSWORD"), "ruv");
    c.connect();
    c.execute(sql::Statement::ofLines({"create table POROST (LHC_KOD integer, ODD integer, DIL varchar(5), "
                                       "POR_TEXT varchar(60), PSK_P float, DATUM date)"}));
    sql::Statement insert;
    insert.add("insert into POROST values (")
        .value(std::int64_t{12})
        .add(",")
        .value(std::int64_t{3})
        .add(",")
        .value(std::string("1'a"))
        .add(",")
        .value(std::string("žluťoučký kůň"_cz))
        .add(",")
        .value(2.5)
        .add(",")
        .value(QDate(2010, 3, 5))
        .add(")");
    EXPECT_EQ(insert.literal(),
              std::string("insert into POROST values (12,3,'1'a','žluťoučký kůň',2.5,'2010-03-05')"_cz));
    c.execute(insert);

    sql::Query q(c);
    sql::Statement select = sql::Statement::ofLines({"select * from POROST "});
    select.newLine().add("where (LHC_KOD=").value(std::int64_t{12}).add(")and(DIL=").value(std::string("1'a")).add(")");
    q.setStatement(select);
    EXPECT_EQ(q.statement().literalLines(),
              (std::vector<std::string>{"select * from POROST ", "where (LHC_KOD=12)and(DIL='1'a')"}));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString("por_text"), std::string("žluťoučký kůň"_cz));
    EXPECT_EQ(q.asString("DIL"), "1'a");
    EXPECT_EQ(q.asInteger("Odd"), 3);
    EXPECT_DOUBLE_EQ(q.asFloat("PSK_P"), 2.5);
    EXPECT_EQ(q.asDate("DATUM"), QDate(2010, 3, 5));
    EXPECT_TRUE(q.hasField("lhc_kod"));
    EXPECT_FALSE(q.hasField("NIC"));
    EXPECT_EQ(errorOf([&] { q.asString("NIC"); }), std::string("Sloupec \"NIC\" v dotazu není."_cz));
    q.next();
    EXPECT_TRUE(q.eof());

    ASSERT_GE(rec.lines.size(), 3u);
    EXPECT_EQ(rec.lines.back(), std::make_pair(std::string("LHP_ORAC"), select.literal()));
}

TEST_F(SqlLayer, NumbersAreRangeCheckedAndNullsReadEmpty)
{
    sql::Connection c("LHP_ORAC", "LHP");
    c.connect();
    c.execute(sql::Statement::ofLines({"create table T (A integer, B varchar(5))"}));
    c.execute(sql::Statement().add("insert into T values (").value(std::int64_t{5000000000}).add(",").value(
        sql::Null{}).add(")"));
    sql::Query q(c);
    q.setStatement(sql::Statement::ofLines({"select * from T"}));
    q.open();
    EXPECT_EQ(q.asInt64("A"), 5000000000);
    EXPECT_EQ(errorOf([&] { q.asInteger("A"); }),
              std::string("Hodnota sloupce \"A\" je mimo rozsah celého čísla."_cz));
    EXPECT_TRUE(q.isNull("B"));
    EXPECT_EQ(q.asString("B"), "");
    EXPECT_EQ(errorOf([&] { q.asInteger("B"); }), "(no error)");  // NULL reads as 0
}

TEST_F(SqlLayer, PortableDialectGivesDeleteItsFrom)
{
    const sql::Statement del = sql::Statement::ofLines({"DELETE POROST where LHC_KOD=1"});
    EXPECT_EQ(del.bound(sql::Dialect::Oracle).text, QStringLiteral("DELETE POROST where LHC_KOD=1"));
    EXPECT_EQ(del.bound(sql::Dialect::Portable).text, QStringLiteral("DELETE FROM POROST where LHC_KOD=1"));
    EXPECT_EQ(sql::Statement::ofLines({"delete from POROST"}).bound(sql::Dialect::Portable).text,
              QStringLiteral("delete from POROST"));

    sql::Connection c("LHP_ORAC", "LHP");  // SQLite is portable by default
    c.connect();
    c.execute(sql::Statement::ofLines({"create table POROST (LHC_KOD integer)"}));
    c.execute(sql::Statement::ofLines({"insert into POROST values (1)"}));
    c.execute(sql::Statement().add("delete POROST where LHC_KOD=").value(std::int64_t{1}));
    sql::Query q(c);
    q.setStatement(sql::Statement::ofLines({"select count(*) as N from POROST"}));
    q.open();
    EXPECT_EQ(q.asInteger("N"), 0);
}

TEST_F(SqlLayer, TransactionsFinishOpenReadersAndSavepointsKeepEarlierWork)
{
    SqlRecorded rec;
    sql::installRecorder(&rec);
    sql::Connection writer("LHP_ORAC", "LHP");
    writer.connect();
    writer.execute(sql::Statement::ofLines({"create table T (A integer)"}));
    writer.startTransaction();
    writer.startTransaction();  // one is open: nothing more
    EXPECT_TRUE(writer.inTransaction());
    writer.execute(sql::Statement::ofLines({"insert into T values (1)"}));
    sql::Query reader(writer);
    reader.setStatement(sql::Statement::ofLines({"select * from T"}));
    reader.open();  // left open on purpose: the commit must not be refused for it
    writer.savepoint("S1");
    writer.execute(sql::Statement::ofLines({"insert into T values (2)"}));
    writer.rollbackToSavepoint("S1");
    writer.commit();
    EXPECT_FALSE(writer.inTransaction());

    sql::Connection other("LHP_NOVA", "LHP");
    other.connect();
    sql::Query q(other);
    q.setStatement(sql::Statement::ofLines({"select sum(A) as S, count(*) as N from T"}));
    q.open();
    EXPECT_EQ(q.asInteger("S"), 1);
    EXPECT_EQ(q.asInteger("N"), 1);

    std::vector<std::string> steps;
    for (const auto& [conn, text] : rec.lines) {
        if (conn == "LHP_ORAC" && (text == "START TRANSACTION" || text == "COMMIT" || text.rfind("SAVEPOINT", 0) == 0 ||
                                   text.rfind("ROLLBACK", 0) == 0)) {
            steps.push_back(text);
        }
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"START TRANSACTION", "SAVEPOINT S1", "ROLLBACK TO SAVEPOINT S1",
                                               "COMMIT"}));
}

TEST_F(SqlLayer, AFailedReadInAReadingTransactionLeavesTheConnectionUsable)
{
    sql::Connection c("LHP_ORAC", "LHP");
    c.connect();
    c.execute(sql::Statement::ofLines({"create table T (A integer)"}));
    c.startTransaction();
    sql::Query q(c);
    q.setStatement(sql::Statement::ofLines({"select * from CHYBI"}));
    const std::string why = errorOf([&] { q.open(); });
    EXPECT_NE(why.find("select * from CHYBI"), std::string::npos) << why;
    EXPECT_TRUE(c.inTransaction());
    q.setStatement(sql::Statement::ofLines({"select count(*) as N from T"}));
    q.open();
    EXPECT_EQ(q.asInteger("N"), 0);
    c.commit();
}

TEST_F(SqlLayer, TextTheCodePageCannotHoldReadsAsQuestionMarks)
{
    {
        // another program wrote it: straight through Qt, in Unicode
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "sql_test_raw");
        raw.setDatabaseName(QString::fromStdString(dbFile));
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec("create table T (A varchar(20))"));
        ASSERT_TRUE(q.exec(QString::fromUtf8("insert into T values ('Žďár \u6F22\u0416')")));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("sql_test_raw");
    sql::Connection c("LHP_ORAC", "LHP");
    c.connect();
    sql::Query q(c);
    q.setStatement(sql::Statement::ofLines({"select A from T"}));
    q.open();
    EXPECT_EQ(q.asString("A"), std::string("Žďár ??"_cz));
}
