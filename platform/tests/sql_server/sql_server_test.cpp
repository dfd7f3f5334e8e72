// The SQL layer against a real server through QODBC: what SQLite lets pass and a server does not (a failed
// statement aborting the transaction, DELETE without FROM, isolation between two connections).
#include <gtest/gtest.h>

#include "pg_server.h"
#include "platform/cz.h"
#include "sql/Sql.h"
#include "testsupport/temp_dir.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

class SqlOnServer : public ::testing::Test {
protected:
    void configure(const test::PgServer& pg)
    {
        ini = dir.writeFile("kel.ini", "[ALIASES]\r\nLHP=" + pg.aliasEntry("lhp") + "\r\n").string();
        sql::setAliasSettings(ini, "ALIASES");
    }
    void TearDown() override { sql::setAliasSettings("", ""); }
    test::TempDir dir;
    std::string ini;
};

const std::vector<std::string> kLogin = {"SQLPASSTHRU MODE=SHARED NOAUTOCOMMIT", "USER NAME=postgres", "PASSWORD="};

} // namespace

TEST_F(SqlOnServer, BoundTextDeleteAndIsolationBetweenTwoConnections)
{
    LHP_REQUIRE_PG_SERVER(pg);
    configure(pg);
    sql::Connection a("LHP_ORAC", "LHP", kLogin);
    a.connect();
    a.execute(sql::Statement::ofLines({"drop table if exists SQLT"}));
    a.execute(sql::Statement::ofLines({"create table SQLT (K integer, T varchar(40), D date, F float)"}));
    a.startTransaction();
    a.execute(sql::Statement()
                  .add("insert into SQLT values (")
                  .value(std::int64_t{1})
                  .add(",")
                  .value(std::string("1'a žluťoučký"_cz))
                  .add(",")
                  .value(QDate(2010, 3, 5))
                  .add(",")
                  .value(12.25)
                  .add(")"));

    sql::Connection b("LHP_NOVA", "LHP", kLogin);
    b.connect();
    sql::Query qb(b);
    qb.setStatement(sql::Statement::ofLines({"select count(*) as N from SQLT"}));
    qb.open();
    EXPECT_EQ(qb.asInteger("N"), 0) << "an uncommitted row is not seen by another connection";
    a.commit();
    qb.setStatement(sql::Statement().add("select * from SQLT where T=").value(std::string("1'a žluťoučký"_cz)));
    qb.open();
    ASSERT_FALSE(qb.eof());
    EXPECT_EQ(qb.asString("t"), std::string("1'a žluťoučký"_cz));
    EXPECT_EQ(qb.asDate("D"), QDate(2010, 3, 5));
    EXPECT_DOUBLE_EQ(qb.asFloat("F"), 12.25);

    a.execute(sql::Statement().add("DELETE SQLT where K=").value(std::int64_t{1}));
    qb.setStatement(sql::Statement::ofLines({"select count(*) as N from SQLT"}));
    qb.open();
    EXPECT_EQ(qb.asInteger("N"), 0);
    a.execute(sql::Statement::ofLines({"drop table SQLT"}));
}

TEST_F(SqlOnServer, AFailedReadDoesNotLeaveTheTransactionAbortedAndASavepointKeepsEarlierWork)
{
    LHP_REQUIRE_PG_SERVER(pg);
    configure(pg);
    sql::Connection a("LHP_ORAC", "LHP", kLogin);
    a.connect();
    a.execute(sql::Statement::ofLines({"drop table if exists SQLS"}));
    a.execute(sql::Statement::ofLines({"create table SQLS (K integer)"}));
    a.startTransaction();
    sql::Query q(a);
    q.setStatement(sql::Statement::ofLines({"select * from CHYBI_TABULKA"}));
    EXPECT_THROW(q.open(), sql::Error);
    q.setStatement(sql::Statement::ofLines({"select count(*) as N from SQLS"}));
    q.open();  // the server aborted the transaction; the layer began a new one
    EXPECT_EQ(q.asInteger("N"), 0);

    a.execute(sql::Statement::ofLines({"insert into SQLS values (1)"}));
    a.savepoint("S1");
    EXPECT_THROW(a.execute(sql::Statement::ofLines({"insert into SQLS values ('x')"})), sql::Error);
    a.rollbackToSavepoint("S1");
    a.execute(sql::Statement::ofLines({"insert into SQLS values (2)"}));
    a.commit();
    q.setStatement(sql::Statement::ofLines({"select sum(K) as S from SQLS"}));
    q.open();
    EXPECT_EQ(q.asInteger("S"), 3);
    a.execute(sql::Statement::ofLines({"drop table SQLS"}));
}
