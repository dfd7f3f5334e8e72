/*
 * Tests the module's column upgrades on older data sets. The tables gain every catalogue column
 * with its type and the usage texts widen to 70. Old values survive as read both through the
 * tables layer and through pxlib, and a second creation writes nothing. Other tests check that an
 * upgrade refuses to run inside a WriteBatch or while another cursor holds its table, and that a
 * table that doesn't open is left byte for byte unchanged. The helpers build paths, dump tables
 * and make older-column data sets; runEveryUpgrade calls each Pridej upgrade and then requires
 * KontrolaSloupcuProZapis to report nothing.
 */
#include "datasources/Ovr98.h"

#include "codelists/vrattab.h"
#include "ovr98_fixture.h"
#include "platform/cz.h"
#include "platform/ini.h"
#include "tables/catalogue.h"
#include "pxlib_rows.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/session.h"
#include "tables/write_batch.h"
#include "testsupport/recorder_notifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

using namespace lhp;
using namespace lhp::datasources;
using namespace lhp::literals;
using test::Ovr98Fixture;
using test::pxlibRows;

namespace {

std::string upgradePath(const Ovr98Fixture& fx, const char* file)
{
    // A file of the fixture's zdroj folder, in the form paths::fromNative gives, as the tables
    // layer is called with.
    return paths::fromNative(fx.zdroj() / file);
}

// Reads the columns from the file at path and matches the name ASCII case-insensitively; nullopt
// when no column matches.
std::optional<tables::ColumnSpec> columnOf(const std::string& path, std::string_view name)
{
    for (const tables::ColumnSpec& c : tables::tableColumns(path)) {
        if (text::sameTextAscii(c.name, name)) {
            return c;
        }
    }
    return std::nullopt;
}

// Every row of a table as column name -> text, in table order.
using TableDump = std::vector<std::map<std::string, std::string>>;

// Uses its own session, so the dump does not share the module's cursors; each field is read as
// text under its column name.
TableDump dumpTable(const std::string& path)
{
    tables::TableSession s;
    tables::Cursor c(s);
    c.setTableName(path);
    c.open();
    TableDump rows;
    for (c.first(); !c.eof(); c.next()) {
        auto& row = rows.emplace_back();
        for (int i = 0; i < c.fieldCount(); ++i) {
            row[c.field(i).def().name] = c.field(i).asString();
        }
    }
    return rows;
}

namespace cat = tables::catalogue;

std::string catalogueFolder(const Ovr98Fixture& fx, cat::Folder folder)
{
    // Anything not Zdroj maps to the RUR folder, so callers skip Ciselnik tables themselves.
    return paths::fromNative(folder == cat::Folder::Zdroj ? fx.zdroj() : fx.rur());
}

// A large unit of the older columns, of these row counts.
void makeOlderColumns(const Ovr98Fixture& fx, const tools::LargeUnitCounts& counts)
{
    tools::DatasetOptions options;
    options.olderColumns = true;
    options.large = true;
    options.counts = counts;
    // The data set is written under the fixture's root with the given row counts.
    tools::makeDataset(fx.root, options);
}

// The editions whose columns come only where RUR.INI names them, all named.
void nameEveryEdition(const Ovr98Fixture& fx)
{
    IniFile rurIni(paths::fromNative(fx.rur() / "RUR.INI"));
    for (const char* edition : {"VerzeProZeverirAvar", "VerzeProSLPSedlin", "VerzeProDUBRIN", "VerzeProTarbinPark"}) {
        // ANO is what isAno reads as on; with every edition named, its columns count as ones the
        // upgrades must add.
        rurIni.writeString("ObecneParametry", edition, "ANO");
    }
}

// Every upgrade, as the main window's start and the module's creation run them; then a save would find each column
// it writes.
void runEveryUpgrade(TOvr98& m)
{
    m.PridejStareOzn();
    m.PridejCIL_HS();
    m.PridejTBH();
    m.PridejStanovisteAOchrPrir();
    m.PridejFACE();
    m.PridejPrirStan();
    m.PridejSloupceBarev();
    // An empty result means a save would find every column it writes.
    EXPECT_TRUE(m.KontrolaSloupcuProZapis().empty());
}

} // namespace

TEST(Ovr98Upgrades, AnOlderColumnsDataSetIsCompletedWithItsValuesKept)
{
    Ovr98Fixture fx(false);
    // The fixture without its own data set, filled with a large older-column unit instead.
    makeOlderColumns(fx, {2, 3, 4, 6, 8, 12, 10, 4, 6});
    {
        nameEveryEdition(fx);
        tables::TableSession s;
        tables::Cursor etaz(s);
        etaz.setTableName(upgradePath(fx, "ETAZ.DB"));
        etaz.open();
        int n = 0;
        for (etaz.first(); !etaz.eof(); etaz.next()) {
            etaz.edit();
            // EKOL_HOD becomes 101, 102, 0, 104, 105, 0, and so on; after the upgrades STR_VRS
            // must equal it on every row.
            etaz.fieldByName("EKOL_HOD").setString(std::to_string(++n % 3 == 0 ? 0 : 100 + n));
            etaz.post();
        }
        tables::Cursor bzl(s);
        bzl.setTableName(upgradePath(fx, "BEZLESI.DB"));
        bzl.open();
        bzl.first();
        bzl.edit();
        // A full 50-character value, so widening to 70 must keep all of it.
        bzl.fieldByName("BZL_VYUZ").setString(std::string(50, 'v'));
        bzl.post();
    }
    // Preconditions: the text is still 50 wide and KVAL_HS is absent, so the data set really is
    // older.
    ASSERT_EQ(columnOf(upgradePath(fx, "BEZLESI.DB"), "BZL_VYUZ")->width, 50);
    ASSERT_FALSE(columnOf(upgradePath(fx, "ETAZ.DB"), "KVAL_HS").has_value());
    std::map<std::string, TableDump> before;
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> beforePxlib;
    for (const cat::Table& t : cat::tables()) {
        if (t.folder != cat::Folder::Ciselnik) {
            const std::string path = catalogueFolder(fx, t.folder) + "\\" + std::string(t.file);
            before[path] = dumpTable(path);
            // columns starts empty and goes to pxlibRows; the same vector is passed again after
            // the upgrades, so both reads cover the same columns.
            auto& [columns, rows] = beforePxlib[path];
            rows = pxlibRows(path, columns);
        }
    }

    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    {
        TOvr98 m(2, session, mzd);
        m.FormCreate();
        ASSERT_EQ(m.ChybaVytvoreni(), "");
        runEveryUpgrade(m);
    }
    // The message expression runs only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front();

    for (const cat::Table& t : cat::tables()) {
        if (t.folder == cat::Folder::Ciselnik) {
            continue;
        }
        const std::string path = catalogueFolder(fx, t.folder) + "\\" + std::string(t.file);
        SCOPED_TRACE(path);
        for (const tables::ColumnSpec& c : cat::columns(t)) {
            // Kategorie comes only with the repair of a JINE_POZ that does not open.
            if (t.file == "JINE_POZ.DB" && c.name == "Kategorie") {
                EXPECT_FALSE(columnOf(path, c.name).has_value());
                continue;
            }
            const auto there = columnOf(path, c.name);
            ASSERT_TRUE(there.has_value()) << c.name;
            EXPECT_EQ(there->type, c.type) << c.name;
        }
        // The independent reader sees the same old values.
        auto& [columns, rowsBefore] = beforePxlib[path];
        EXPECT_EQ(pxlibRows(path, columns), rowsBefore);
        const TableDump after = dumpTable(path);
        const TableDump& old = before[path];
        ASSERT_EQ(after.size(), old.size());
        for (size_t i = 0; i < old.size(); ++i) {
            // Only the old columns are compared, since added columns appear as new keys; at()
            // throws if an old column went missing.
            for (const auto& [name, value] : old[i]) {
                EXPECT_EQ(after[i].at(name), value) << name << " row " << i;
            }
        }
    }
    EXPECT_EQ(columnOf(upgradePath(fx, "BEZLESI.DB"), "BZL_VYUZ")->width, 70);
    EXPECT_EQ(columnOf(upgradePath(fx, "JINE_POZ.DB"), "JP_VYUZ")->width, 70);
    EXPECT_EQ(columnOf(upgradePath(fx, "OST_POZ.DB"), "OST_VYUZ")->width, 70);
    const TableDump storeys = dumpTable(upgradePath(fx, "ETAZ.DB"));
    ASSERT_FALSE(storeys.empty());
    for (const auto& row : storeys) {
        EXPECT_EQ(row.at("STR_VRS"), row.at("EKOL_HOD"));
    }

    // A second creation on the upgraded set must leave every file as it is.
    const auto settled = fx.snapshot();
    {
        TOvr98 again(2, session, mzd);
        again.FormCreate();
        EXPECT_EQ(again.ChybaVytvoreni(), "");
    }
    EXPECT_EQ(fx.snapshot(), settled);
}

TEST(Ovr98Upgrades, AnOlderDataSetGainsItsColumnsAndKeepsItsValues)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        // An older data set: columns the upgrades add are missing, the usage text is narrow.
        for (const auto& [file, column] : std::vector<std::pair<const char*, const char*>>{
                 {"ETAZ.DB", "KVAL_HS"}, {"ETAZ.DB", "KVAL_HS_BR"}, {"PS.DB", "TXTNEPIS"}, {"LHC.DB", "LHO"},
                 {"DREVINA.DB", "GEN_PUVOD"}, {"POROST.DB", "POR_br"}, {"BEZLESI.DB", "CISLO_TEL"}}) {
            tables::dropColumn(s, upgradePath(fx, file), column);
        }
        tables::setTextWidth(s, upgradePath(fx, "BEZLESI.DB"), "BZL_VYUZ", 50);
        tables::Cursor bzl(s);
        bzl.setTableName(upgradePath(fx, "BEZLESI.DB"));
        bzl.open();
        bzl.append();
        bzl.fieldByName("VAZBA").setInteger(9);
        bzl.fieldByName("BZL").setInteger(1);
        bzl.fieldByName("ID").setInteger(1);
        bzl.fieldByName("BZL_VYUZ").setString("louka");
        bzl.post();
    }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    {
        TOvr98 m(2, session, mzd);
        m.FormCreate();
        EXPECT_EQ(m.ChybaVytvoreni(), "");
        EXPECT_TRUE(m["TB_ETAZ"].Active());
        // The module's open cursors already see the added columns, not only the files.
        EXPECT_NE(m["TB_ETAZ"].cursor().findField("KVAL_HS"), nullptr);
        EXPECT_NE(m["TB_LHC"].cursor().findField("LHO"), nullptr);
    }
    EXPECT_TRUE(recorder.messages().empty());
    // Besides the dropped columns this list also checks RS_KLON_br, which was never dropped.
    for (const auto& [file, column] : std::vector<std::pair<const char*, const char*>>{
             {"ETAZ.DB", "KVAL_HS"}, {"ETAZ.DB", "KVAL_HS_BR"}, {"PS.DB", "TXTNEPIS"}, {"LHC.DB", "LHO"},
             {"DREVINA.DB", "GEN_PUVOD"}, {"DREVINA.DB", "RS_KLON_br"}, {"POROST.DB", "POR_br"},
             {"BEZLESI.DB", "CISLO_TEL"}}) {
        EXPECT_TRUE(columnOf(upgradePath(fx, file), column).has_value()) << file << " " << column;
    }
    EXPECT_EQ(columnOf(upgradePath(fx, "BEZLESI.DB"), "BZL_VYUZ")->width, 70);
    // A fresh session reads the widened table apart from the module's cursors.
    tables::TableSession fresh;
    tables::Cursor bzl(fresh);
    bzl.setTableName(upgradePath(fx, "BEZLESI.DB"));
    bzl.open();
    ASSERT_EQ(bzl.recordCount(), 1);
    EXPECT_EQ(bzl.fieldByName("BZL_VYUZ").asString(), "louka");

    {
        // Only after creation has run can a new module find every column a save needs.
        TOvr98 check(2, session, mzd);
        check.FormCreate();
        EXPECT_TRUE(check.KontrolaSloupcuProZapis().empty());
    }
    // A second creation finds nothing to do.
    const auto before = fx.snapshot();
    {
        TOvr98 again(2, session, mzd);
        again.FormCreate();
        EXPECT_EQ(again.ChybaVytvoreni(), "");
    }
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(Ovr98Upgrades, NoUpgradeInsideASave)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        tables::dropColumn(s, upgradePath(fx, "PS.DB"), "StareOzn");
    }
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    {
        // While the write batch on the data folder lives, the upgrade must throw and leave PS.DB
        // without the column.
        tables::WriteBatch save(session, std::vector<std::string>{m.AdresarDat()}, "save");
        EXPECT_THROW(m.PridejStareOzn(), tables::TableError);
    }
    EXPECT_FALSE(columnOf(upgradePath(fx, "PS.DB"), "StareOzn").has_value());
    // Once the batch has ended, the same upgrade adds the column and TB_SK is open again.
    m.PridejStareOzn();
    EXPECT_TRUE(columnOf(upgradePath(fx, "PS.DB"), "StareOzn").has_value());
    EXPECT_TRUE(m["TB_SK"].Active());
}

TEST(Ovr98Upgrades, AStoreyTableThatDoesNotOpenEndsThePass)
{
    Ovr98Fixture fx;
    const std::string damaged = "damaged";
    { std::ofstream(fx.zdroj() / "ETAZ.DB", std::ios::binary) << damaged; }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_FALSE(recorder.messages().empty());
    // rfind at position 0 is a prefix test: only the start of the first message is fixed.
    EXPECT_EQ(recorder.messages()[0].rfind("Nemohu otevřít tabulku ETAZ.DB. Chyba na BB"_cz, 0), 0u)
        << recorder.messages()[0];
    // The damaged file is left byte for byte as written.
    EXPECT_EQ(test::TempDir::readFile(fx.zdroj() / "ETAZ.DB"), damaged);
    EXPECT_FALSE(m["TB_ETAZ"].Active());
    EXPECT_FALSE(m["TB_DR"].Active());
    // A save of this data set would write nothing.
    EXPECT_FALSE(m.KontrolaSloupcuProZapis().empty());
}

TEST(Ovr98Upgrades, ACursorHeldElsewhereRefusesTheAlterationAndTheViewsComeBack)
{
    Ovr98Fixture fx;
    {
        tables::TableSession s;
        tables::dropColumn(s, upgradePath(fx, "PS.DB"), "StareOzn");
    }
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    ASSERT_EQ(m.ChybaVytvoreni(), "");
    const auto before = fx.snapshot();
    {
        // A cursor on the same session holds PS.DB open while the upgrade runs.
        tables::Cursor elsewhere(session);
        elsewhere.setTableName(upgradePath(fx, "PS.DB"));
        elsewhere.open();
        try {
            m.PridejStareOzn();
            ADD_FAILURE() << "altered a table held open elsewhere";
        } catch (const tables::TableError& e) {
            // The alteration is refused as Exclusive, TB_SK stays active, and the snapshot after
            // this block shows no file changed.
            EXPECT_EQ(e.kind(), tables::ErrorKind::Exclusive);
        }
        EXPECT_TRUE(m["TB_SK"].Active());
    }
    EXPECT_EQ(fx.snapshot(), before);
    // With the other cursor closed the upgrade succeeds, and the module's own cursor sees the new
    // column.
    m.PridejStareOzn();
    EXPECT_TRUE(columnOf(upgradePath(fx, "PS.DB"), "StareOzn").has_value());
    EXPECT_NE(m["TB_SK"].cursor().findField("StareOzn"), nullptr);
}

TEST(Ovr98Upgrades, AnOtherPlotTableThatDoesNotOpenEndsCreationUnchanged)
{
    Ovr98Fixture fx;
    const std::string damaged(64, 'x');
    { std::ofstream(fx.zdroj() / "JINE_POZ.DB", std::ios::binary) << damaged; }
    test::RecorderNotifier recorder;
    tables::TableSession session;
    vrattab::MzdTables mzd;
    TOvr98 m(2, session, mzd);
    m.FormCreate();
    // The creation error names the table that did not open.
    EXPECT_NE(m.ChybaVytvoreni().find("JINE_POZ"), std::string::npos) << m.ChybaVytvoreni();
    // Neither repair column could be added, so neither fill-in request is shown.
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{m.ChybaVytvoreni()});
    // The file stays as written, Tb_jine stays closed, and Tb_BZL opened before it stays active.
    EXPECT_EQ(test::TempDir::readFile(fx.zdroj() / "JINE_POZ.DB"), damaged);
    EXPECT_FALSE(m["Tb_jine"].Active());
    EXPECT_TRUE(m["Tb_BZL"].Active());
}

// Every column that an upgrade adds is added whatever else its table already has: in two passes, every other
// such column of each table is removed from an up-to-date data set, so that each upgrade meets a table holding
// some of its columns and not others (its first column among them in one of the passes).
TEST(Ovr98Upgrades, EachUpgradeAddsEachOfItsColumnsThatIsMissing)
{
    // The columns the upgrades add: those an up-to-date table has and a table of the older columns lacks.
    std::map<std::string, std::vector<tables::ColumnSpec>> added;
    {
        // An older-column set with one row per count serves only to find the columns it lacks.
        Ovr98Fixture older(false);
        makeOlderColumns(older, {1, 1, 1, 1, 1, 1, 1, 1, 1});
        for (const cat::Table& t : cat::tables()) {
            if (t.folder != cat::Folder::Zdroj) {
                continue;
            }
            const std::string path = catalogueFolder(older, t.folder) + "\\" + std::string(t.file);
            for (const tables::ColumnSpec& c : cat::columns(t)) {
                // Kategorie comes only with the repair of a JINE_POZ that does not open.
                if (!columnOf(path, c.name).has_value() && !(t.file == "JINE_POZ.DB" && c.name == "Kategorie")) {
                    added[std::string(t.file)].push_back(c);
                }
            }
        }
    }
    // At least ten tables gain columns, so the passes cover many upgrades.
    ASSERT_GE(added.size(), 10u);
    for (size_t pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Ovr98Fixture fx;
        {
            // Naming every edition means their columns must come back too.
            nameEveryEdition(fx);
            tables::TableSession s;
            for (const auto& [file, columns] : added) {
                // Pass 0 drops columns 0, 2, 4 and so on of each table, pass 1 drops 1, 3, 5; each
                // column is dropped in exactly one pass, and the first in pass 0.
                for (size_t i = pass; i < columns.size(); i += 2) {
                    tables::dropColumn(s, upgradePath(fx, file.c_str()), columns[i].name);
                }
            }
        }
        test::RecorderNotifier recorder;
        tables::TableSession session;
        vrattab::MzdTables mzd;
        {
            TOvr98 m(2, session, mzd);
            m.FormCreate();
            ASSERT_EQ(m.ChybaVytvoreni(), "");
            runEveryUpgrade(m);
        }
        for (const auto& [file, columns] : added) {
            // Only the columns dropped in this pass are checked, since the others were never
            // removed.
            for (size_t i = pass; i < columns.size(); i += 2) {
                const auto there = columnOf(upgradePath(fx, file.c_str()), columns[i].name);
                EXPECT_TRUE(there.has_value()) << file << " " << columns[i].name;
                if (there) {
                    EXPECT_EQ(there->type, columns[i].type) << file << " " << columns[i].name;
                }
            }
        }
    }
}
