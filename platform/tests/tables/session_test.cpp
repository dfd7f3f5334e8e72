// The table session: databases and aliases, table names and paths, passwords, exclusive and read-only opens.
#include "tables_test_util.h"

#include "tables/cursor.h"
#include "tables/session.h"

#include <gtest/gtest.h>

namespace lhp::tables::test {
namespace {

class Folder : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeParadox(dir.path(), "NAVRH.DB", {{"ID", FieldType::Long}}, 1, {{1}, {2}});
    }

    std::unique_ptr<Cursor> cursor(const std::string& db, const std::string& table)
    {
        auto c = std::make_unique<Cursor>(session);
        c->setDatabaseName(db);
        c->setTableName(table);
        return c;
    }

    static ErrorKind kindOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const TableError& e) {
            return e.kind();
        }
        ADD_FAILURE() << "no TableError";
        return ErrorKind::Unsupported;
    }

    TempDir dir;
    TableSession session;
};

TEST_F(Folder, DatabasesTakeTheFolderAfterTheFirstEqualsSign)
{
    session.openDatabase("DB_PM98", "path=" + dir.path().string());
    EXPECT_EQ(session.database("db_pm98").paramLine, "path=" + dir.path().string());
    EXPECT_EQ(session.database("DB_PM98").folder, dir.path().string());
    // Bare names get ".DB"; names differing in case are one table image.
    auto a = cursor("DB_PM98", "navrh");
    auto b = cursor("db_PM98", "navrh.db");
    a->open();
    b->open();
    EXPECT_EQ(a->image(), b->image());
    EXPECT_EQ(session.heldImageCount(), 1u);

    // A second database of the same name only after the first is closed.
    EXPECT_EQ(kindOf([&] { session.openDatabase("DB_PM98", "PATH=/elsewhere"); }), ErrorKind::OpenFailed);
    session.closeDatabase("DB_PM98");
    session.openDatabase("DB_PM98", "PATH=" + (dir.path() / "sub").string());
    EXPECT_EQ(session.database("DB_PM98").folder, (dir.path() / "sub").string());

    EXPECT_EQ(kindOf([&] { session.database("DB_TAB"); }), ErrorKind::OpenFailed);
    EXPECT_EQ(kindOf([&] { cursor("DB_TAB", "X.DB")->open(); }), ErrorKind::OpenFailed);
    EXPECT_EQ(kindOf([&] { session.openDatabase("DB_X", "\\dor\\data"); }), ErrorKind::OpenFailed);
    EXPECT_EQ(kindOf([&] { cursor("", (dir.path() / "CHYBI.DB").string())->open(); }), ErrorKind::NotFound);
}

TEST_F(Folder, AliasesComeFromTheIniSection)
{
    const auto ini = dir.writeFile("aliasy.ini", "[ALIASES]\r\nLHP_ORAC=ORACLE,SERVER=x\r\nDB_DATA=STANDARD,PATH=" +
                                                     dir.path().string() + ",CODEPAGE=1250\r\n");
    session.setAliasSettings(ini.string(), "ALIASES");
    const DatabaseInfo info = session.database("db_data");
    EXPECT_EQ(info.folder, dir.path().string());
    EXPECT_EQ(info.level3CodePage, 1250);
    auto c = cursor("DB_DATA", "NAVRH.DB");
    c->open();
    EXPECT_EQ(c->recordCount(), 2);
    EXPECT_EQ(kindOf([&] { session.database("LHP_ORAC"); }), ErrorKind::OpenFailed); // not a table database
    // An opened database wins over an alias of the same name.
    session.openDatabase("DB_DATA", "PATH=" + (dir.path() / "x").string());
    EXPECT_EQ(session.database("DB_DATA").folder, (dir.path() / "x").string());
}

TEST_F(Folder, ANameMatchingTwoFilesWithoutRegardToCaseIsAmbiguous)
{
    writeParadox(dir.path(), "Etaz.db", {{"ID", FieldType::Long}}, 1, {{1}});
    writeParadox(dir.path(), "ETAZ.DB", {{"ID", FieldType::Long}}, 1, {{2}});
    session.openDatabase("DB", "PATH=" + dir.path().string());
    try {
        cursor("DB", "etaz.db")->open();
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Ambiguous);
        EXPECT_NE(std::string(e.what()).find("ETAZ.DB"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Etaz.db"), std::string::npos);
    }
    auto exact = cursor("DB", "Etaz.db"); // the exact spelling is taken when it exists
    exact->open();
    EXPECT_EQ(exact->fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(session.heldImageCount(), 1u);
}

TEST_F(Folder, PasswordsRemoveThenAddLeavesOneCopy)
{
    session.registerPassword("83K1W27");
    session.registerPassword("83K1W27");
    session.removePassword("83K1W27");
    session.registerPassword("83K1W27");
    session.registerPassword("jq");
    EXPECT_EQ(session.passwordCount(), 2u);
    EXPECT_TRUE(session.hasPassword("jq"));
    session.removePassword("jq");
    EXPECT_FALSE(session.hasPassword("jq"));
}

TEST_F(Folder, ExclusiveOpensAndReadOnlyDatabases)
{
    session.openDatabase("DB", "PATH=" + dir.path().string());
    auto shared = cursor("DB", "NAVRH");
    shared->open();
    auto excl = cursor("DB", "navrh.db");
    excl->setExclusive(true);
    EXPECT_EQ(kindOf([&] { excl->open(); }), ErrorKind::Exclusive);
    shared->close();
    excl->open();
    EXPECT_EQ(kindOf([&] { shared->open(); }), ErrorKind::Exclusive);
    excl->close();
    shared->open();

    session.openDatabase("RO", "PATH=" + dir.path().string(), true);
    auto ro = cursor("RO", "NAVRH.DB");
    ro->open();
    EXPECT_TRUE(ro->readOnly());
    EXPECT_EQ(kindOf([&] { ro->edit(); }), ErrorKind::ReadOnly);
    EXPECT_EQ(kindOf([&] { ro->insert(); }), ErrorKind::ReadOnly);
    shared->setReadOnly(false);
    shared->edit(); // the same image through a writable database
    EXPECT_EQ(shared->state(), CursorState::Edit);
}

} // namespace
} // namespace lhp::tables::test
