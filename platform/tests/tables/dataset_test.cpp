#include "dataset_generator.h"

#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/schema.h"

#include "platform/ini.h"
#include "platform/text.h"
#include "tables_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace lhp::tables::test {
namespace {

namespace cat = catalogue;

// Every decoded value of every table of a folder, one line per row: what "the same content" means.
std::string decodedContent(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".DB" || e.path().extension() == ".db") {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::string out;
    for (const fs::path& f : files) {
        const auto t = paradox::readTable(f).table;
        out += f.filename().string() + "\n";
        for (size_t r = 0; r < t.rows.rowCount(); ++r) {
            for (size_t c = 0; c < t.rows.fieldCount(); ++c) {
                if (t.rows.isNull(r, c)) {
                    out += "|";
                } else if (paradox::slotKind(t.header.fields[c].type) == paradox::SlotKind::Integer) {
                    out += std::to_string(t.rows.integer(r, c)) + "|";
                } else if (paradox::slotKind(t.header.fields[c].type) == paradox::SlotKind::Real) {
                    out += std::to_string(t.rows.real(r, c)) + "|";
                } else {
                    out += std::string(t.rows.bytes(r, c)) + "|";
                }
            }
            out += "\n";
        }
    }
    return out;
}

int rowCount(const fs::path& db)
{
    return static_cast<int>(paradox::readTable(db).table.rows.rowCount());
}

TEST(Dataset, AnEmptyDataSetHoldsEveryCatalogueTableWithExactlyItsColumns)
{
    TempDir dir;
    tools::DatasetOptions options;
    options.unit = 1234;
    tools::makeDataset(dir.path(), options);
    TableSession session;
    for (const cat::Table& t : cat::tables()) {
        const fs::path db = dir.path() / std::string(cat::folderName(t.folder)) / std::string(t.file);
        int keys = -1;
        EXPECT_EQ(tableColumns(db.string(), &keys), cat::columns(t)) << t.file;
        EXPECT_EQ(keys, static_cast<int>(t.key.size())) << t.file;
        Cursor c(session); // opens through the engine
        c.setTableName(db.string());
        c.open();
        EXPECT_EQ(c.fieldCount(), static_cast<int>(cat::columns(t).size()));
    }
    const fs::path z = dir.path() / "ZDROJ";
    const auto lhc = paradox::readTable(z / "LHC.DB").table;
    ASSERT_EQ(lhc.rows.rowCount(), 1u);
    EXPECT_EQ(lhc.rows.integer(0, 0), 1);
    EXPECT_EQ(lhc.rows.integer(0, 1), 1234);
    EXPECT_EQ(rowCount(z / "ID.DB"), 0);
    EXPECT_EQ(rowCount(z / "PS.DB"), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "RUR" / "MelDRVyhl.DB"));
    EXPECT_GT(rowCount(dir.path() / "RUR" / "ORGUR1.DB"), 0);
    EXPECT_GT(rowCount(dir.path() / "CISELNIK" / "ZPUSOB.DB"), 0);
    IniFile ini((dir.path() / "RUR" / "RUR.INI").string());
    EXPECT_EQ(ini.sectionKeys("ObecneParametry").size(), 14u);
    EXPECT_EQ(ini.readString("ObecneParametry", "VerzeProDUBRIN", ""), "NE");
    EXPECT_EQ(ini.readString("ObecneParametry", "ZpusobVyplneniPovinnehoMZD", ""), "dleDomsky2011");

    // A second run never replaces a table.
    EXPECT_THROW(tools::makeDataset(dir.path(), options), TableError);
}

TEST(Dataset, CatalogueKeysLeadTheRecordAndTwinsFollowTheirColumns)
{
    const cat::Table* ps = cat::find("ps.db");
    ASSERT_NE(ps, nullptr);
    const auto cs = cat::columns(*ps);
    EXPECT_EQ(cs[0].name, "VAZBA");
    EXPECT_EQ(cs[1].name, "PSK");
    EXPECT_EQ(cs[2].name, "ID");
    EXPECT_EQ(cs[3].name, "PSK_br");
    auto at = [&](const char* n) {
        return std::find_if(cs.begin(), cs.end(), [&](const ColumnSpec& c) { return c.name == n; }) - cs.begin();
    };
    EXPECT_EQ(at("TXTNEPIS_br"), at("TXTNEPIS") + 1);
    EXPECT_EQ(cs[static_cast<size_t>(at("TXTNEPIS"))].width, 255);
    const auto por = cat::columns(*cat::find("POROST.DB"));
    EXPECT_NE(std::find(por.begin(), por.end(), ColumnSpec{"ZVL_STATUT_br", FieldType::Long, 0}), por.end());
    const auto zvl = cat::columns(*cat::find("ZvlSt.DB"));
    EXPECT_EQ(zvl[0], (ColumnSpec{"VAZBA", FieldType::Number, 0}));
    for (const cat::Table& t : cat::tables()) {
        std::set<std::string> names;
        for (const ColumnSpec& c : cat::columns(t)) {
            EXPECT_TRUE(names.insert(lhp::text::toUpperAscii(c.name)).second) << t.file << " " << c.name;
        }
    }
}

TEST(Dataset, TheLargeUnitHasItsCountsAndConsistentCounters)
{
    TempDir dir;
    tools::DatasetOptions options;
    options.large = true;
    tools::makeDataset(dir.path(), options);
    const fs::path z = dir.path() / "ZDROJ";
    const tools::LargeUnitCounts n;
    const std::vector<std::pair<const char*, int>> counts{
        {"ODDELENI.DB", n.compartments}, {"DILEC.DB", n.subCompartments}, {"POROST.DB", n.stands},
        {"PS.DB", n.standGroups},        {"ETAZ.DB", n.storeys},          {"DREVINA.DB", n.species},
        {"NAVRH.DB", n.proposals},       {"POSKOZ.DB", n.damages},        {"POR_POZN.DB", n.stands},
        {"PS_POZN.DB", n.standGroups},
    };
    for (const auto& [table, expected] : counts) {
        EXPECT_EQ(rowCount(z / table), expected) << table;
    }
    EXPECT_EQ(rowCount(z / "BEZLESI.DB") + rowCount(z / "JINE_POZ.DB") + rowCount(z / "OST_POZ.DB"), n.plots);
    const auto ids = paradox::readTable(z / "ID.DB").table;
    std::map<std::string, double> counter;
    for (size_t r = 0; r < ids.rows.rowCount(); ++r) {
        counter[std::string(ids.rows.bytes(r, 0))] = ids.rows.real(r, 1);
    }
    EXPECT_EQ(counter.at("DREVINA"), n.species);
    EXPECT_EQ(counter.at("NAVRH"), n.proposals);
    // The counter is the highest ID handed out.
    const auto navrh = paradox::readTable(z / "NAVRH.DB").table;
    int64_t maxId = 0;
    for (size_t r = 0; r < navrh.rows.rowCount(); ++r) {
        maxId = std::max(maxId, navrh.rows.integer(r, 2));
    }
    EXPECT_EQ(maxId, n.proposals);
}

TEST(Dataset, TheSameSeedGivesTheSameContent)
{
    tools::DatasetOptions options;
    options.large = true;
    options.counts = {10, 30, 80, 200, 300, 900, 1000, 100, 60};
    TempDir a, b, c;
    tools::makeDataset(a.path(), options);
    tools::makeDataset(b.path(), options);
    options.seed = 2;
    tools::makeDataset(c.path(), options);
    EXPECT_EQ(decodedContent(a.path() / "ZDROJ"), decodedContent(b.path() / "ZDROJ"));
    EXPECT_NE(decodedContent(a.path() / "ZDROJ"), decodedContent(c.path() / "ZDROJ"));
}

TEST(Dataset, TheOlderLayoutHoldsItsOwnTablesAndALargeUnitFillsWhatTheyHave)
{
    tools::DatasetOptions options;
    options.olderLayout = true;
    options.large = true;
    options.counts = {4, 10, 20, 40, 60, 150, 120, 30, 18};
    TempDir a, b;
    tools::makeDataset(a.path(), options);
    for (const cat::Table& t : cat::olderLayoutTables()) {
        const fs::path db = a.path() / std::string(cat::folderName(t.folder)) / std::string(t.file);
        int keys = -1;
        const auto columns = tableColumns(db.string(), &keys);
        EXPECT_EQ(columns, cat::columns(t)) << t.file;
        EXPECT_EQ(keys, static_cast<int>(t.key.size())) << t.file;
        std::set<std::string> names;
        for (const ColumnSpec& c : columns) {
            EXPECT_TRUE(names.insert(lhp::text::toUpperAscii(c.name)).second) << t.file << " " << c.name;
            EXPECT_EQ(c.name.find("_br"), std::string::npos) << t.file << " " << c.name;
        }
    }
    // Only the tables of the older layout, and the program's code lists with the one the older module opens.
    for (const char* folder : {"ZDROJ", "RUR"}) {
        for (const auto& e : fs::directory_iterator(a.path() / folder)) {
            if (e.path().extension() == ".DB" || e.path().extension() == ".db") {
                const auto& older = cat::olderLayoutTables();
                EXPECT_TRUE(std::any_of(older.begin(), older.end(), [&](const cat::Table& t) {
                    return lhp::text::sameTextAscii(t.file, e.path().filename().string());
                })) << e.path();
            }
        }
    }
    EXPECT_TRUE(fs::exists(a.path() / "CISELNIK" / "CIS_NALE.DB"));
    const auto lhcColumns = tableColumns((a.path() / "ZDROJ" / "LHC.DB").string());
    EXPECT_TRUE(std::none_of(lhcColumns.begin(), lhcColumns.end(),
                             [](const ColumnSpec& c) { return c.name == "LHC_PN_PRO"; }));

    const fs::path z = a.path() / "ZDROJ";
    const tools::LargeUnitCounts& n = options.counts;
    for (const auto& [table, expected] : std::vector<std::pair<const char*, int>>{
             {"ODDELENI.DB", n.compartments}, {"ETAZ.DB", n.storeys}, {"DREVINA.DB", n.species},
             {"NAVRH.DB", n.proposals}, {"POSKOZ.DB", n.damages}}) {
        EXPECT_EQ(rowCount(z / table), expected) << table;
    }
    EXPECT_EQ(rowCount(a.path() / "RUR" / "TAB_HS.DB"), 3);
    tools::makeDataset(b.path(), options);
    EXPECT_EQ(decodedContent(a.path() / "ZDROJ"), decodedContent(b.path() / "ZDROJ"));
}

TEST(Dataset, ProgramFilesAreWrittenOnlyWhereMissing)
{
    TempDir dir;
    dir.makeDir("ciselnik");
    dir.writeFile("ObjULT/HT_SM.txt", "own");
    lhp::tools::makeProgramFiles(dir.path());
    EXPECT_FALSE(fs::exists(dir.path() / "CISELNIK")) << "the folder found in another letter case is used";
    EXPECT_EQ(TempDir::readFile(dir.path() / "ObjULT" / "HT_SM.txt"), "own");
    for (const char* file : {"ULT_Dreviny.txt", "HT_VV.txt", "HT_JD_41.txt", "HT_JD_81.txt", "HT_JD_121.txt",
             "HT_BO_41.txt", "HT_BO_81.txt", "HT_BK.txt"})
        EXPECT_TRUE(fs::exists(dir.path() / "ObjULT" / file)) << file;
    for (const cat::Table& t : cat::tables()) {
        if (t.folder == cat::Folder::Ciselnik) {
            // The unit list holds the unit, the species list every species the site-index curves know, the
            // protection lists also the code 0.
            const bool protection = t.file.substr(0, 7) == "C_OCHR_";
            const int rows = t.file == "SEZLHC00.DB" ? 1 : t.file == "CIS_DREV.DB" ? 13 : protection ? 4 : 3;
            EXPECT_EQ(rowCount(dir.path() / "ciselnik" / std::string(t.file)), rows) << t.file;
        }
    }

    // A second run replaces nothing and fills in what went missing.
    const auto before = decodedContent(dir.path() / "ciselnik");
    fs::remove(dir.path() / "ciselnik" / "CIS_LT.DB");
    fs::remove(dir.path() / "ciselnik" / "CIS_LT.PX");
    fs::remove(dir.path() / "ObjULT" / "HT_VV.txt");
    lhp::tools::makeProgramFiles(dir.path());
    EXPECT_EQ(decodedContent(dir.path() / "ciselnik"), before);
    EXPECT_TRUE(fs::exists(dir.path() / "ObjULT" / "HT_VV.txt"));
    EXPECT_EQ(TempDir::readFile(dir.path() / "ObjULT" / "HT_SM.txt"), "own");
}

} // namespace
} // namespace lhp::tables::test
