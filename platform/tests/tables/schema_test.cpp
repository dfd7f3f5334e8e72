#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/statements.h"
#include "tables/write_batch.h"

#include "tables_test_util.h"
#include "write_test_util.h"

#include "platform/cz.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace lhp::tables::test {
namespace {

namespace st = statements;
using namespace lhp::literals;

std::string cols(const std::vector<ColumnSpec>& cs)
{
    std::string out;
    for (const ColumnSpec& c : cs) {
        out += (out.empty() ? "" : " ") + c.name + ":" + fieldTypeName(c.type) +
               (c.width ? "(" + std::to_string(c.width) + ")" : std::string());
    }
    return out;
}

std::vector<std::string> tableRows(TableSession& s, const fs::path& db, const std::vector<std::string>& fields)
{
    Cursor c(s);
    c.setTableName(db.string());
    c.open();
    return rows(c, fields);
}

TEST(SqlTypes, NamesMapToParadoxTypesAndTheRestIsRefused)
{
    const std::vector<std::pair<const char*, std::string>> ok{
        {"CHAR(1)", "X:Alpha(1)"},   {"char(255)", "X:Alpha(255)"}, {"INTEGER", "X:Long"},   {"Integer", "X:Long"},
        {"integer", "X:Long"},       {"SMALLINT", "X:Short"},       {"FLOAT", "X:Number"},   {"Float", "X:Number"},
        {"DATE", "X:Date"},          {"Date", "X:Date"},            {"Time", "X:Time"},      {"DateTime", "X:Timestamp"},
        {"Boolean", "X:Logical"},    {"Currency", "X:Currency"},    {"BCD", "X:BCD"},        {"Bytes", "X:Bytes(1)"},
    };
    for (const auto& [sql, expected] : ok) {
        EXPECT_EQ(cols({columnFromSql("X", sql)}), expected) << sql;
    }
    for (const char* bad : {"VarBytes", "Blob", "Memo", "Graphic", "Nezn\xE1m\xFD", "CHAR(0)", "CHAR(256)", "CHAR(x)"}) {
        try {
            columnFromSql("X", bad);
            ADD_FAILURE() << bad;
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Unsupported) << bad;
        }
    }
}

// Every statement constant: its ADD clauses are the columns the data module expects, and the composed texts are
// the constants byte for byte.
TEST(Statements, ConstantsCarryTheColumnsTheyAdd)
{
    const std::vector<std::pair<std::string_view, std::string>> cases{
        {st::kKatastryAddOrp, "ORP:Long"},
        {st::kTabHsAddSestDto, "SEST_DTO:Alpha(2)"},
        {st::kTabHsAddOdvozTez, "ODVOZ_TEZ:Alpha(1)"},
        {st::kTabHsAddPovTezPod80, "PovTezPod80:Alpha(1)"},
        {st::kPsAddCisloTel, "CISLO_TEL:Alpha(80)"},
        {st::kPsAddTxtNepis, "TXTNEPIS:Alpha(255)"},
        {st::kPsAddTxtNepisBr, "TXTNEPIS_br:Long"},
        {st::kPsAddPocCasti, "PocCasti:Long"},
        {st::kEtazAddProcHs, "PROC_HS:Long"},
        {st::kZvlStAddIzvlStat, "IZVL_STAT:Long"},
        {st::kBezlesiAddVyuziti, "Vyuziti:Alpha(2)"},
        {st::kJinePozAddVyuziti, "Vyuziti:Alpha(2)"},
        {st::kJinePozAddKategorie, "Kategorie:Alpha(14)"},
        {st::kOstPozAddVyuziti, "Vyuziti:Alpha(2)"},
        {st::kLhcAddLho, "LHO:Alpha(1)"},
        {st::kKategporAddSpecOchr, "SpecOchr:Long PskBzlJp:Alpha(12)"},
        {st::kKategporAddZona, "ZONA:Long"},
        {st::kKategporAddOchrPrir, "OchrPrir:Alpha(4) OchrJmeno:Alpha(100)"},
        {st::kOlhAddOlhId, "OLH_ID:Alpha(10) OLH_PRAV_TIT:Long"},
        {st::kWidenAddWide, "BZL_VYUZ:Alpha(70)"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(cols(parseAddClauses(text)), expected) << text;
    }
    EXPECT_EQ(st::alterAddOne("KATASTRY.DB", "ORP", "INTEGER"), st::kKatastryAddOrp);
    EXPECT_EQ(st::alterAddOne("TAB_HS", "PovTezPod80", "CHAR(1)"), st::kTabHsAddPovTezPod80);
    EXPECT_EQ(st::alterPath("C:\\LHP\\LHC.DB", st::kLhcAddLho), "ALTER TABLE 'C:\\LHP\\LHC.DB' ADD LHO CHAR(1)");
    EXPECT_EQ(renderAddClauses(parseAddClauses(st::kKategporAddSpecOchr)), "ADD SpecOchr INTEGER, ADD PskBzlJp CHAR(12)");
}

// Every upgrade tail adds columns the catalogue knows, with the catalogue's types and widths.
TEST(Statements, UpgradeTailsAgreeWithTheCatalogue)
{
    for (const st::UpgradeTail& u : st::kUpgradeTails) {
        const catalogue::Table* t = catalogue::find(std::string(u.table) + ".DB");
        ASSERT_NE(t, nullptr) << u.table;
        const auto columns = catalogue::columns(*t);
        const auto added = parseAddClauses(u.tail);
        ASSERT_FALSE(added.empty()) << u.tail;
        for (const ColumnSpec& a : added) {
            auto it = std::find_if(columns.begin(), columns.end(),
                                   [&](const ColumnSpec& c) { return lhp::text::sameTextAscii(c.name, a.name); });
            ASSERT_NE(it, columns.end()) << u.table << ": " << a.name;
            EXPECT_EQ(it->type, a.type) << u.table << ": " << a.name;
            EXPECT_EQ(it->width, a.width) << u.table << ": " << a.name;
        }
    }
}

struct SchemaFixture : ::testing::Test {
    TempDir dir;
    fs::path folder = dir.makeDir("ZDROJ");
    TableSession session;
    std::string path(const char* name) const { return (folder / name).string(); }
};

TEST_F(SchemaFixture, AlterationsGiveTheColumnsOrderTypesAndValuesExpected)
{
    writeParadox(folder, "KATEGPOR.DB",
                 {{"ODD", FieldType::Alpha, 4}, {"DIL", FieldType::Alpha, 1}, {"POR", FieldType::Alpha, 1},
                  {"ID", FieldType::Long}, {"KATEGORIE", FieldType::Alpha, 4}},
                 4, {{"1", "a", "1", 0, "10a"}, {"2", "b", "1", 0, "21b"}});
    for (std::string_view tail : {st::kKategporAddSpecOchr, st::kKategporAddZona, st::kKategporAddOchrPrir}) {
        addColumnsFromStatement(session, path("KATEGPOR.DB"), st::alterPath(path("KATEGPOR.DB"), tail));
    }
    int keys = 0;
    EXPECT_EQ(cols(tableColumns(path("KATEGPOR.DB"), &keys)),
              "ODD:Alpha(4) DIL:Alpha(1) POR:Alpha(1) ID:Long KATEGORIE:Alpha(4) SpecOchr:Long PskBzlJp:Alpha(12) "
              "ZONA:Long OchrPrir:Alpha(4) OchrJmeno:Alpha(100)");
    EXPECT_EQ(keys, 4);
    EXPECT_EQ(tableRows(session, folder / "KATEGPOR.DB", {"ODD", "KATEGORIE", "SpecOchr", "OchrJmeno"}),
              (std::vector<std::string>{"1/10a/NULL/NULL", "2/21b/NULL/NULL"}));
    try {
        addColumnsFromStatement(session, path("KATEGPOR.DB"), st::alterPath(path("KATEGPOR.DB"), st::kKategporAddZona));
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::AlreadyExists);
    }

    writeParadox(folder, "BEZLESI.DB",
                 {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"BZL_VYUZ", FieldType::Alpha, 50},
                  {"X", FieldType::Short}},
                 2, {{1, 1, std::string(50, 'v'), 3}, {1, 2, Value(), 4}});
    setTextWidth(session, path("BEZLESI.DB"), "BZL_VYUZ", 70);
    EXPECT_EQ(cols(tableColumns(path("BEZLESI.DB"))), "VAZBA:Long ID:Long BZL_VYUZ:Alpha(70) X:Short");
    EXPECT_EQ(tableRows(session, folder / "BEZLESI.DB", {"BZL_VYUZ", "X"}),
              (std::vector<std::string>{std::string(50, 'v') + "/3", "NULL/4"}));
    dropColumn(session, path("BEZLESI.DB"), "x");
    EXPECT_EQ(cols(tableColumns(path("BEZLESI.DB"))), "VAZBA:Long ID:Long BZL_VYUZ:Alpha(70)");
    EXPECT_THROW(dropColumn(session, path("BEZLESI.DB"), "X"), TableError);
    EXPECT_THROW(dropColumn(session, path("BEZLESI.DB"), "VAZBA"), TableError);

    writeParadox(folder, "ETAZ.DB",
                 {{"VAZBA", FieldType::Long}, {"ID", FieldType::Long}, {"EKOL_HOD", FieldType::Alpha, 5},
                  {"STR_VRS", FieldType::Alpha, 3}},
                 2, {{1, 1, "ABCDE", Value()}, {1, 2, Value(), "x"}});
    copyColumn(session, path("ETAZ.DB"), "STR_VRS", "EKOL_HOD");
    EXPECT_EQ(tableRows(session, folder / "ETAZ.DB", {"EKOL_HOD", "STR_VRS"}),
              (std::vector<std::string>{"ABCDE/ABC", "NULL/NULL"}));
}

TEST_F(SchemaFixture, CreateTakesTheFoldersCodePageAndNeverReplacesAFile)
{
    writeParadox(folder, "PS.DB", {{"ID", FieldType::Long}}, 1, {{1}}, paradox::sortorder::international, 852);
    createTable(session, path("ORGUR3.DB"), {{"KOD", FieldType::Long, 0}, {"POPIS", FieldType::Alpha, 20}}, 1, "AAA");
    const auto h = paradox::readTable(folder / "ORGUR3.DB").table.header;
    EXPECT_EQ(h.codePage, 852);
    EXPECT_EQ(h.sortOrder, paradox::sortorder::international);
    EXPECT_EQ(h.keyFieldCount, 1);
    EXPECT_EQ(h.level(), 7);
    EXPECT_EQ(h.encryption, 0u);
    EXPECT_TRUE(fs::exists(folder / "ORGUR3.PX"));

    const auto before = snapshotFolder(dir.path());
    try {
        createTable(session, path("orgur3.db"), {{"KOD", FieldType::Long, 0}}, 1, "AAA");
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::AlreadyExists);
    }
    EXPECT_EQ(snapshotFolder(dir.path()), before);

    TempDir empty;
    createTable(session, (empty.path() / "T.DB").string(), {{"A", FieldType::Alpha, 3}}, 0);
    const auto plain = paradox::readTable(empty.path() / "T.DB").table.header;
    EXPECT_EQ(plain.codePage, 1250);
    EXPECT_EQ(plain.sortOrder, paradox::sortorder::ascii);
    EXPECT_FALSE(fs::exists(empty.path() / "T.PX"));
}

TEST_F(SchemaFixture, RenameDeleteAndEmptyCarryEveryCompanionFoundInAnyCase)
{
    writeParadox(folder, "MelDRVyh2.DB", {{"Cislo_HS", FieldType::Number}, {"MZD", FieldType::Short}}, 1,
                 {{1.0, 2}, {2.0, 3}});
    fs::rename(folder / "MelDRVyh2.PX", folder / "meldrvyh2.px");
    dir.writeFile("ZDROJ/MelDRVyh2.X02", "stale");
    dir.writeFile("ZDROJ/MELDRVYH2.VAL", "val");
    renameTable(session, path("MelDRVyh2.DB"), path("MelDRVyhl.DB"));
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"MelDRVyhl.DB", "MelDRVyhl.px", "MelDRVyhl.X02", "MelDRVyhl.VAL",
                                            ".lhp-zapis.lock"}));
    EXPECT_EQ(tableRows(session, folder / "MelDRVyhl.DB", {"MZD"}), (std::vector<std::string>{"2", "3"}));

    writeParadox(folder, "OTHER.DB", {{"K", FieldType::Short}}, 1, {{1}});
    EXPECT_THROW(renameTable(session, path("MelDRVyhl.DB"), path("other.db")), TableError);

    emptyTable(session, path("MELDRVYHL.DB"));
    EXPECT_TRUE(tableRows(session, folder / "MelDRVyhl.DB", {"MZD"}).empty());
    EXPECT_FALSE(fs::exists(folder / "MelDRVyhl.X02")); // stale after the rewrite

    deleteTable(session, path("meldrvyhl.DB"));
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_EQ(e.path().filename().string().rfind("MelDRVyhl", 0), std::string::npos) << e.path();
    }
}

TEST_F(SchemaFixture, CopyingValuesTheTargetCannotHoldFailsWithRangeAndChangesNothing)
{
    writeParadox(folder, "CC.DB",
                 {{"K", FieldType::Long}, {"L", FieldType::Long}, {"S", FieldType::Short}, {"T", FieldType::Alpha, 5}},
                 1, {{1, 100000, 1, "12"}, {2, 5, 2, "ab"}});
    const auto before = snapshotFolder(dir.path());
    for (const auto& [target, source] : std::vector<std::pair<const char*, const char*>>{{"S", "L"}, {"S", "T"}}) {
        try {
            copyColumn(session, path("CC.DB"), target, source);
            ADD_FAILURE() << source << " copied into " << target;
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Range) << source << ": " << e.what();
            EXPECT_EQ(e.field(), target) << source;
        }
        EXPECT_EQ(snapshotFolder(dir.path()), before) << source;
    }
}

TEST_F(SchemaFixture, AWriteProtectedTableRefusesEveryRewriteAndStaysAsItWas)
{
    const fs::path db = writeParadox(folder, "WP.DB",
                                     {{"K", FieldType::Long}, {"T", FieldType::Alpha, 10}, {"S", FieldType::Alpha, 10}},
                                     1, {{1, "a", "b"}});
    std::string bytes = TempDir::readFile(db);
    bytes[0x38] = 1; // the header's write protection
    dir.writeFile("ZDROJ/WP.DB", bytes);
    const auto before = snapshotFolder(dir.path());
    const std::vector<std::pair<const char*, std::function<void()>>> operations{
        {"emptyTable", [&] { emptyTable(session, path("WP.DB")); }},
        {"addColumns", [&] { addColumns(session, path("WP.DB"), {{"X", FieldType::Long, 0}}); }},
        {"dropColumn", [&] { dropColumn(session, path("WP.DB"), "S"); }},
        {"setTextWidth", [&] { setTextWidth(session, path("WP.DB"), "T", 70); }},
        {"copyColumn", [&] { copyColumn(session, path("WP.DB"), "S", "T"); }},
    };
    for (const auto& [name, operation] : operations) {
        try {
            operation();
            ADD_FAILURE() << name << " rewrote a write-protected table";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::ReadOnly) << name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("WP.DB"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("chrání proti zápisu"_cz), std::string::npos) << e.what();
        }
        EXPECT_EQ(snapshotFolder(dir.path()), before) << name;
    }
}

TEST_F(SchemaFixture, OperationsJoinARunningBatchAndRollBackWithIt)
{
    writeParadox(folder, "PS.DB", {{"ID", FieldType::Long}}, 1, {{1}});
    const auto before = snapshotFolder(dir.path());
    {
        WriteBatch batch(session, std::vector<fs::path>{folder}, "upgrade");
        addColumns(session, path("PS.DB"), {{"A", FieldType::Alpha, 2}});
        addColumns(session, path("PS.DB"), {{"B", FieldType::Long, 0}}); // sees the staged A
        createTable(session, path("NEW.DB"), {{"K", FieldType::Long, 0}}, 1);
        EXPECT_EQ(snapshotFolder(dir.path()), before);
    }
    EXPECT_EQ(snapshotFolder(dir.path()), before);
    {
        WriteBatch batch(session, std::vector<fs::path>{folder}, "upgrade");
        addColumns(session, path("PS.DB"), {{"A", FieldType::Alpha, 2}});
        addColumns(session, path("PS.DB"), {{"B", FieldType::Long, 0}});
        batch.commit();
    }
    EXPECT_EQ(cols(tableColumns(path("PS.DB"))), "ID:Long A:Alpha(2) B:Long");

    {
        // Rows and structure of one table never change in one batch: the later write would undo the earlier.
        WriteBatch batch(session, std::vector<fs::path>{folder}, "mixed");
        addColumns(session, path("PS.DB"), {{"C", FieldType::Long, 0}});
        Cursor c(session);
        c.setTableName(path("PS.DB"));
        c.open();
        c.first();
        EXPECT_THROW(c.remove(), TableError);
    }
    {
        WriteBatch batch(session, std::vector<fs::path>{folder}, "mixed");
        {
            Cursor c(session);
            c.setTableName(path("PS.DB"));
            c.open();
            c.first();
            c.remove();
        }
        try {
            addColumns(session, path("PS.DB"), {{"C", FieldType::Long, 0}});
            ADD_FAILURE();
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Exclusive);
        }
    }
    EXPECT_EQ(cols(tableColumns(path("PS.DB"))), "ID:Long A:Alpha(2) B:Long");
    EXPECT_EQ(tableRows(session, folder / "PS.DB", {"ID"}), (std::vector<std::string>{"1"}));

    Cursor open(session);
    open.setTableName(path("PS.DB"));
    open.open();
    try {
        dropColumn(session, path("PS.DB"), "A");
        ADD_FAILURE();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Exclusive);
    }
}

} // namespace
} // namespace lhp::tables::test
