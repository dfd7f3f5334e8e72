/*
 * Covers the link-table catalogue, the MZD loader and the ID repair of compartments. Each link
 * table is described by a LinkTable entry; linkTableColumns turns an entry into its column list
 * and key count, and createLinkTable or openOrCreateLinkTable turn it into a file. NactiMelDRVyhl
 * loads MelDRVyhl.DB into MzdTables, normalising the LT and DR texts on the way. UpravIDvOddeleni
 * aligns the compartment rows with the LHC row.
 */
#include "datasources/LinkTables.h"

#include "codelists/vrattab.h"
#include "dataset_generator.h"
#include "platform/cz.h"
#include "platform/paths.h"
#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace lhp;
using namespace lhp::literals;
using namespace lhp::datasources;
using tables::ColumnSpec;
using tables::FieldType;

namespace {

// Shorthand for the three column kinds the link tables use: Long and Number take no width, Alpha
// takes the width given.
ColumnSpec linkI(const char* name) { return {name, FieldType::Long, 0}; }
ColumnSpec linkF(const char* name) { return {name, FieldType::Number, 0}; }
ColumnSpec linkS(const char* name, int width) { return {name, FieldType::Alpha, width}; }

// The five leading columns shared by the stand-level link tables; in the cases below these five
// make up the key.
std::vector<ColumnSpec> porHead()
{
    return {linkI("ODDELENI"), linkS("DILEC", 1), linkS("POROST", 1), linkS("PSKBzlJP", 12), linkI("ID")};
}

// head is taken by value, so every call builds a new list and the shared head is never changed.
std::vector<ColumnSpec> plus(std::vector<ColumnSpec> head, std::vector<ColumnSpec> tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Converts a native path to the string form the tables library takes.
std::string cp(const std::filesystem::path& p) { return paths::fromNative(p); }

} // namespace

TEST(LinkTables, CreatorsGiveTheLinkTablesTheirColumnsAndKeys)
{
    // The compartment-level head has no PSKBzlJP column, so tables built on it have a four-column
    // key.
    const std::vector<ColumnSpec> porZvlHead{linkI("ODDELENI"), linkS("DILEC", 1), linkS("POROST", 1), linkI("ID")};
    struct Case {
        const char* file;
        std::vector<ColumnSpec> columns;
        int key;
    };
    const Case cases[] = {
        {"PorPP.DB", plus(porHead(), {linkF("PP_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorPR.DB", plus(porHead(), {linkF("PR_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorNPR.DB", plus(porHead(), {linkF("NPR_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorNPP.DB", plus(porHead(), {linkF("NPP_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorEVL.DB", plus(porHead(), {linkF("EVL_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorSCHU.DB", plus(porHead(), {linkF("SCHU_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorPO.DB", plus(porHead(), {linkF("PO_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorCHKO.DB",
         plus(porHead(), {linkF("CHKO_KOD"), linkI("CHKO_Z_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}), 5},
        {"PorNP.DB", plus(porHead(), {linkF("NP_KOD"), linkI("NP_Z_KOD"), linkS("NAZEV", 30), linkS("TEXT", 50)}),
         5},
        {"PorZvl.DB", plus(porZvlHead, {linkF("ZVL_KOD"), linkS("TEXT", 50)}), 4},
        {"PorKtg.DB", plus(porZvlHead, {linkS("KTG", 4), linkS("TEXT", 50)}), 4},
        {"ZvlSt.DB", {linkF("VAZBA"), linkF("ID"), linkS("ZVL_STATUT", 4), linkI("ZVL_STATUT_BR")}, 2},
        {"CisSCHU.db", {linkF("SCHU_KOD"), linkS("SCHU_NAZEV", 50), linkS("SCHU_SML", 50), linkS("SCHU_POPIS", 255)},
         1},
    };
    // Matching the count means every catalogue entry is covered by exactly one case below.
    ASSERT_EQ(linkTables().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Lookup ignores case: "cisschu.db" and "zvlst.db" below find the entries spelled
        // "CisSCHU.db" and "ZvlSt.DB".
        const LinkTable* table = findLinkTable(c.file);
        ASSERT_NE(table, nullptr);
        int key = 0;
        EXPECT_EQ(linkTableColumns(*table, key), c.columns);
        EXPECT_EQ(key, c.key);
    }
    // The message spells the file "CisSchu.DB", not the catalogue spelling "CisSCHU.db".
    EXPECT_EQ(creationMessage(*findLinkTable("cisschu.db")), "nemuzu vytvorit tabulku \"CisSchu.DB\"");
    EXPECT_EQ(creationMessage(*findLinkTable("PorKtg.DB")), "nemuzu vytvorit tabulku \"PorKtg.DB\"");
}

TEST(LinkTables, MissingTablesAreCreatedAndOpenedDamagedOnesKept)
{
    test::TempDir dir;
    tools::makeDataset(dir.path());
    const std::filesystem::path rur = dir.path() / "RUR";
    tables::TableSession session;
    // Every link table except ZvlSt.DB is deleted, so each of them must be created by
    // openOrCreateLinkTable.
    for (const LinkTable& t : linkTables()) {
        if (t.file != "ZvlSt.DB") {
            tables::deleteTable(session, cp(rur / std::string(t.file)));
        }
    }
    // A damaged table is not replaced by an empty one.
    const std::string damaged = "not a table";
    { std::ofstream(rur / "PorKtg.DB", std::ios::binary) << damaged; }
    // The cursors below name only the alias and a bare file name; this alias resolves them to the
    // RUR folder.
    session.openDatabase("DB_RUR98", "PATH=" + cp(rur));

    test::RecorderNotifier recorder;
    for (const LinkTable& t : linkTables()) {
        if (t.file == "ZvlSt.DB") {
            continue;
        }
        SCOPED_TRACE(t.file);
        tables::Cursor cursor(session);
        cursor.setDatabaseName("DB_RUR98");
        cursor.setTableName(std::string(t.file));
        // A missing file is created and opened. PorKtg.DB exists but is unreadable, so it is
        // neither replaced nor opened, and the call returns false.
        const bool open = openOrCreateLinkTable(cursor, t);
        if (t.file == "PorKtg.DB") {
            EXPECT_FALSE(open);
            EXPECT_FALSE(cursor.active());
            continue;
        }
        ASSERT_TRUE(open);
        EXPECT_TRUE(cursor.isEmpty());
        int key = 0;
        int storedKey = 0;
        // The columns and key count stored in the new file must equal those the catalogue entry
        // describes.
        EXPECT_EQ(tables::tableColumns(cp(rur / std::string(t.file)), &storedKey), linkTableColumns(t, key));
        EXPECT_EQ(storedKey, key);
    }
    EXPECT_EQ(test::TempDir::readFile(rur / "PorKtg.DB"), damaged);
    // Only the damaged table raises a message; the tables that were created report nothing.
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_NE(recorder.messages()[0].find("PorKtg"), std::string::npos) << recorder.messages()[0];
}

TEST(LinkTables, ZvlStIsCreatedWithoutTheColumnAnUpgradeAdds)
{
    test::TempDir dir;
    tables::TableSession session;
    const std::string folder = cp(dir.makeDir("ZDROJ"));
    // Returns true only when it creates the file. The result has 4 columns, the same count as the
    // ZvlSt.DB case in the creator test.
    EXPECT_TRUE(createLinkTable(session, folder, *findLinkTable("ZvlSt.DB")));
    const auto columns = tables::tableColumns(folder + "/ZvlSt.DB");
    EXPECT_EQ(columns.size(), 4u);
    // An existing file is left alone.
    EXPECT_FALSE(createLinkTable(session, folder, *findLinkTable("zvlst.db")));
}

TEST(LinkTables, CreationFailureShowsTheMessage)
{
    test::TempDir dir;
    tables::TableSession session;
    test::RecorderNotifier recorder;
    // Creation in a folder that does not exist fails, returns false and shows the same message
    // that creationMessage builds.
    EXPECT_FALSE(createLinkTable(session, cp(dir.path() / "missing-folder"), *findLinkTable("CisSCHU.db")));
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"nemuzu vytvorit tabulku \"CisSchu.DB\""});
}

namespace {

// Builds a MelDRVyhl.DB with rows numbered 1..rows in oHS. Row 1 gets an empty DR, so the loader's
// handling of empty text can be checked.
void makeMelDr(tables::TableSession& session, const std::string& path, int rows)
{
    tables::createTable(session, path,
                        {linkI("oHS"), linkS("LT", 80), linkS("hDR", 3), linkI("p"), linkS("DR", 80)}, 0);
    tables::Cursor t(session);
    t.setTableName(path);
    t.open();
    // The appends are grouped in a write batch over the table's folder and committed once, after
    // the last row.
    tables::WriteBatch batch(session, std::vector<std::filesystem::path>{paths::toNative(path).parent_path()},
                             "test");
    for (int i = 1; i <= rows; ++i) {
        t.append();
        t.fieldByName("oHS").setInteger(i);
        t.fieldByName("LT").setString("5k , 5s");
        t.fieldByName("hDR").setString("SM");
        t.fieldByName("p").setInteger(20);
        t.fieldByName("DR").setString(i == 1 ? "" : "sm, jd");
        t.post();
    }
    batch.commit();
}

} // namespace

TEST(MzdLoader, NormalisesLtAndDr)
{
    struct Case {
        const char* in;
        const char* lt;
        const char* dr;
    };
    // From the cases: LT is upper-cased, spaces are dropped and a comma is added at the end ("5k ,
    // 5s" gives "5K,5S,"), and DR also gets a leading comma (",5K,5S,"). Empty input gives "," for
    // LT but stays "" for DR.
    for (const Case c : {Case{"5k , 5s", "5K,5S,", ",5K,5S,"}, Case{"SM", "SM,", ",SM,"}, Case{"", ",", ""},
                         Case{",SM,JD,", ",SM,JD,", ",SM,JD,"}, Case{" 1a ,", "1A,", ",1A,"}}) {
        EXPECT_EQ(normalizeMzdLt(c.in), c.lt) << c.in;
        EXPECT_EQ(normalizeMzdDr(c.in), c.dr) << c.in;
    }
}

TEST(MzdLoader, LoadsAtMost89RowsAndClearsTheRest)
{
    test::TempDir dir;
    tables::TableSession session;
    const std::string a = cp(dir.makeDir("a"));
    const std::string b = cp(dir.makeDir("b"));
    makeMelDr(session, a + "/MelDRVyhl.DB", 92);
    makeMelDr(session, b + "/MelDRVyhl.DB", 2);

    vrattab::MzdTables mzd;
    test::RecorderNotifier recorder;
    // 92 rows against a limit of 89 produce one message for each extra row, three in all, each
    // naming the folder and file joined by a backslash.
    NactiMelDRVyhl(session, a, mzd);
    const std::string limit = "v tabulce \"" + a + "\\MelDRVyhl.DB" +
                              std::string("\" nesmí být více než 89 řádků."_cz);
    EXPECT_EQ(recorder.messages(), std::vector<std::string>(3, limit));
    EXPECT_FALSE(mzd.usesBuiltIn());
    vrattab::strlt_MZD row;
    mzd.MzdRow(89, row);
    EXPECT_EQ(row.oHS, 89);
    EXPECT_EQ(row.LT, "5K,5S,");
    EXPECT_EQ(row.hDR, "SM");
    EXPECT_EQ(row.p, 20);
    EXPECT_EQ(row.DR, ",SM,JD,");
    mzd.MzdRow(1, row);
    // The empty DR of row 1 is not turned into ",".
    EXPECT_EQ(row.DR, "");

    // A second import keeps nothing of the first.
    NactiMelDRVyhl(session, b, mzd);
    mzd.MzdRow(2, row);
    EXPECT_EQ(row.oHS, 2);
    mzd.MzdRow(3, row);
    // After loading b's two rows, row 3 is cleared to 0 and an empty LT, so nothing of a's 92 rows
    // survives.
    EXPECT_EQ(row.oHS, 0);
    EXPECT_EQ(row.LT, "");

    // No file: the loaded table is marked empty.
    NactiMelDRVyhl(session, cp(dir.makeDir("c")), mzd);
    // A folder with no MelDRVyhl.DB leaves the tables marked as using the built-in data.
    EXPECT_TRUE(mzd.usesBuiltIn());
}

TEST(MzdLoader, MissingColumnIsAnErrorForTheCaller)
{
    test::TempDir dir;
    tables::TableSession session;
    const std::string folder = cp(dir.makeDir("a"));
    // p and DR are missing, so the loader throws FieldNotFound to its caller and the built-in data
    // stays in use.
    tables::createTable(session, folder + "/MelDRVyhl.DB", {linkI("oHS"), linkS("LT", 80), linkS("hDR", 3)}, 0);
    vrattab::MzdTables mzd;
    try {
        NactiMelDRVyhl(session, folder, mzd);
        FAIL() << "no error";
    } catch (const tables::TableError& e) {
        EXPECT_EQ(e.kind(), tables::ErrorKind::FieldNotFound);
    }
    EXPECT_TRUE(mzd.usesBuiltIn());
}

TEST(IdRepair, EveryCompartmentTakesTheLhcId)
{
    test::TempDir dir;
    tables::TableSession session;
    const std::string folder = cp(dir.makeDir("ZDROJ"));
    for (const char* file : {"LHC.DB", "ODDELENI.DB"}) {
        const auto* t = tables::catalogue::find(file);
        // Each table is created with the catalogue's columns and with as many key columns as the
        // catalogue key lists.
        tables::createTable(session, folder + "/" + file, tables::catalogue::columns(*t),
                            static_cast<int>(t->key.size()));
    }
    session.openDatabase("DB_PM98", "PATH=" + folder);
    tables::Cursor lhc(session), odd(session);
    lhc.setDatabaseName("DB_PM98");
    lhc.setTableName("LHC.DB");
    odd.setDatabaseName("DB_PM98");
    odd.setTableName("ODDELENI.DB");
    lhc.open();
    odd.open();
    lhc.append();
    lhc.fieldByName("LHC_KOD").setInteger(7);
    lhc.post();
    for (int i = 0; i < 6; ++i) {
        odd.append();
        // i % 3 == 0 gives VAZBA 5 for i = 0 and 3; the other rows take i, so the values are
        // 5,1,2,5,4,5.
        odd.fieldByName("VAZBA").setInteger(i % 3 == 0 ? 5 : i);
        odd.fieldByName("ODD").setInteger(i + 1);
        odd.fieldByName("ID").setInteger(100 + i);
        odd.post();
    }
    const auto before = std::filesystem::last_write_time(dir.path() / "ZDROJ" / "ODDELENI.DB");
    // After the repair the LHC row's ID is 0 rather than NULL, and every compartment's VAZBA is 0
    // whatever it held before.
    UpravIDvOddeleni(lhc, odd);
    EXPECT_FALSE(lhc.fieldByName("ID").isNull());
    EXPECT_EQ(lhc.fieldByName("ID").asInteger(), 0);
    int rows = 0;
    for (odd.first(); !odd.eof(); odd.next()) {
        EXPECT_EQ(odd.fieldByName("VAZBA").asInteger(), 0);
        ++rows;
    }
    EXPECT_EQ(rows, 6);
    // The changed modification time shows the repair was written to disk, and a separate session
    // then reads the file afresh.
    EXPECT_NE(std::filesystem::last_write_time(dir.path() / "ZDROJ" / "ODDELENI.DB"), before);

    // What the file holds, read afresh.
    tables::TableSession fresh;
    tables::Cursor check(fresh);
    check.setTableName(folder + "/ODDELENI.DB");
    check.open();
    EXPECT_EQ(check.recordCount(), 6);
    for (check.first(); !check.eof(); check.next()) {
        EXPECT_EQ(check.fieldByName("VAZBA").asInteger(), 0);
    }
}
