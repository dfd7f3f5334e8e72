// What the write side leaves on disk, read back by the engine and by pxlib as an independent reader.
#include "dataset_generator.h"
#include "pxlib_crosscheck.h"

#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include "tables_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace lhp::tables::test {
namespace {

namespace cat = catalogue;
using paradox::crosscheck::PxlibIndexEntry;

std::vector<uint8_t> fileBytes(const fs::path& p)
{
    const std::string s = TempDir::readFile(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Slot by slot: NULL, integer, real or bytes by the field's slot kind.
void expectSameRows(const paradox::ParadoxTable& a, const paradox::ParadoxTable& b, const std::string& what)
{
    ASSERT_EQ(a.rows.rowCount(), b.rows.rowCount()) << what;
    ASSERT_EQ(a.rows.fieldCount(), b.rows.fieldCount()) << what;
    for (size_t r = 0; r < a.rows.rowCount(); ++r) {
        for (size_t f = 0; f < a.rows.fieldCount(); ++f) {
            const std::string where = what + " row " + std::to_string(r) + " " + a.header.fields[f].name;
            ASSERT_EQ(a.rows.isNull(r, f), b.rows.isNull(r, f)) << where;
            if (a.rows.isNull(r, f)) {
                continue;
            }
            switch (paradox::slotKind(a.header.fields[f].type)) {
            case paradox::SlotKind::Integer: EXPECT_EQ(a.rows.integer(r, f), b.rows.integer(r, f)) << where; break;
            case paradox::SlotKind::Real: EXPECT_EQ(a.rows.real(r, f), b.rows.real(r, f)) << where; break;
            default: EXPECT_EQ(a.rows.bytes(r, f), b.rows.bytes(r, f)) << where; break;
            }
        }
    }
}

// Row i of a catalogue table: key fields i + 1 (or a letter), others at the extremes of their type in row 0, NULL
// in row 1, small values in row 2.
Value valueFor(const ColumnSpec& c, bool key, int row)
{
    static const std::string kText = "\x9Eluou\x9Dk\xFD k\xF9\xF2 \xEC\x9A\xE8\xF8\xBE\xFD\xE1\xED\xE9"; // CP1250
    if (key) {
        switch (c.type) {
        case FieldType::Alpha: return Value(std::string(1, static_cast<char>('a' + row)));
        case FieldType::Number: return Value(row + 1.0);
        default: return Value(row + 1);
        }
    }
    if (row == 1) {
        return Value();
    }
    const bool extreme = row == 0;
    switch (c.type) {
    case FieldType::Long: return Value(extreme ? 2147483647LL : -2147483647LL);
    case FieldType::Short: return Value(extreme ? 32767 : -32767);
    case FieldType::Number: return Value(extreme ? 1.5e300 : -0.125);
    case FieldType::Date: return Value(extreme ? 45000 : -1000);
    case FieldType::Alpha: {
        std::string s;
        while (s.size() < static_cast<size_t>(c.width)) {
            s += kText;
        }
        return Value(extreme ? s.substr(0, static_cast<size_t>(c.width)) : std::string("x"));
    }
    default: return Value();
    }
}

// Every table of the given listing in a data set makeDataset wrote with the given options: three rows posted
// through the engine, read back by the engine and by pxlib, and the primary index loaded by pxlib.
void roundTripEveryTable(const tools::DatasetOptions& options, std::span<const cat::Table> listing)
{
    TempDir dir;
    tools::makeDataset(dir.path(), options);
    TableSession session;
    for (cat::Folder folder : {cat::Folder::Zdroj, cat::Folder::Rur, cat::Folder::Ciselnik}) {
        const fs::path f = dir.path() / std::string(cat::folderName(folder));
        std::vector<std::pair<fs::path, std::vector<Values>>> expected;
        {
            WriteBatch batch(session, std::vector<fs::path>{f}, "roundtrip");
            for (const cat::Table& t : listing) {
                if (t.folder != folder) {
                    continue;
                }
                const fs::path db = f / std::string(t.file);
                Cursor c(session);
                c.setTableName(db.string());
                c.open();
                while (!c.isEmpty()) {
                    c.first();
                    c.remove();
                }
                const auto columns = cat::columns(t);
                std::vector<Values> rows;
                for (int r = 0; r < 3; ++r) {
                    Values row;
                    c.append();
                    for (size_t i = 0; i < columns.size(); ++i) {
                        row.push_back(valueFor(columns[i], i < t.key.size(), r));
                        c.field(static_cast<int>(i)).setValue(row.back());
                    }
                    c.post();
                    rows.push_back(row);
                }
                expected.emplace_back(db, rows);
            }
            batch.commit();
        }
        for (const auto& [db, rows] : expected) {
            TableSession fresh;
            Cursor c(fresh);
            c.setTableName(db.string());
            c.open();
            c.first();
            for (const Values& row : rows) {
                ASSERT_FALSE(c.eof()) << db;
                for (size_t i = 0; i < row.size(); ++i) {
                    EXPECT_EQ(c.field(static_cast<int>(i)).value(), row[i]) << db << " " << c.field(static_cast<int>(i)).name();
                }
                c.next();
            }
            EXPECT_TRUE(c.eof());
            const auto ours = paradox::readTable(db).table;
            expectSameRows(paradox::crosscheck::readWithPxlib(fileBytes(db)), ours, db.filename().string());
            std::vector<PxlibIndexEntry> entries;
            if (!ours.header.keyed()) {
                continue;
            }
            fs::path px = fs::path(db).replace_extension(".PX");
            if (!fs::exists(px)) {
                px.replace_extension(".px"); // beside "CisSCHU.db"
            }
            EXPECT_EQ(paradox::crosscheck::loadIndexWithPxlib(fileBytes(db), fileBytes(px), entries), 0) << db;
        }
    }
}

TEST(WriteCrosscheck, EveryCatalogueTableRoundTripsThroughTheEngineAndPxlib)
{
    roundTripEveryTable({}, cat::tables());
}

// The older layout's tables, its one extra code list among them, in an older data set.
TEST(WriteCrosscheck, EveryTableOfTheOlderLayoutRoundTripsThroughTheEngineAndPxlib)
{
    tools::DatasetOptions options;
    options.olderLayout = true;
    roundTripEveryTable(options, cat::olderLayoutTables());
}

// Two tables whose names differ only in case, as a case-telling file system keeps them apart: a post to one
// rewrites its own index, pxlib loads it with the table's rows, and the namesake's index stays as it was.
TEST(WriteCrosscheck, ACommitRewritesTheTablesOwnIndexBesideANamesakeInAnotherCase)
{
    TempDir dir;
    const std::vector<Col> cols{{"Kod", FieldType::Long}, {"Nazev", FieldType::Alpha, 20}};
    for (const char* file : {"Cis_nale.db", "CIS_NALE.DB"}) {
        writeParadox(dir.path(), file, cols, 1, {{1, "jedna"}});
    }
    const std::string namesakeIndex = TempDir::readFile(dir.path() / "Cis_nale.px");
    const fs::path db = dir.path() / "CIS_NALE.DB";
    TableSession session;
    {
        WriteBatch batch(session, std::vector<fs::path>{dir.path()}, "namesake");
        Cursor c(session);
        c.setTableName(db.string());
        c.open();
        for (int k = 2; k <= 3; ++k) {
            c.append();
            c.field(0).setValue(Value(k));
            c.field(1).setValue(Value(std::string("dal\xB9\xED")));
            c.post();
        }
        batch.commit();
    }
    std::vector<PxlibIndexEntry> entries;
    ASSERT_EQ(paradox::crosscheck::loadIndexWithPxlib(fileBytes(db), fileBytes(dir.path() / "CIS_NALE.PX"), entries),
              0);
    int indexed = 0;
    for (const PxlibIndexEntry& e : entries) {
        indexed += e.level == 1 ? e.numRecords : 0;
    }
    EXPECT_EQ(indexed, 3);
    EXPECT_EQ(TempDir::readFile(dir.path() / "Cis_nale.px"), namesakeIndex);
    EXPECT_EQ(paradox::readTable(dir.path() / "Cis_nale.db").table.rows.rowCount(), 1u);
}

std::vector<uint8_t> longKey(std::initializer_list<int64_t> values)
{
    std::vector<uint8_t> out;
    for (int64_t v : values) {
        const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(v)) ^ 0x80000000u;
        out.insert(out.end(), {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                               static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)});
    }
    return out;
}

// pxlib loads the rebuilt .PX of a 100,000-row table with a 3-field key, and a binary search over its level-1
// entries names the data block of every key, and for an absent key the block where it would be.
TEST(WriteCrosscheck, PxlibFindsEveryKeyOfALargeTableThroughTheRebuiltIndex)
{
    TempDir dir;
    tools::DatasetOptions options;
    options.large = true;
    options.counts = {1, 1, 1, 1, 25000, 1, 100000, 1, 3};
    tools::makeDataset(dir.path(), options);
    const fs::path db = dir.path() / "ZDROJ" / "NAVRH.DB";
    {
        // One edit through the engine, so the file is our rewrite of an image.
        TableSession session;
        Cursor c(session);
        c.setTableName(db.string());
        c.open();
        c.last();
        c.remove();
    }
    std::vector<PxlibIndexEntry> entries;
    ASSERT_EQ(paradox::crosscheck::loadIndexWithPxlib(fileBytes(db), fileBytes(dir.path() / "ZDROJ" / "NAVRH.PX"),
                                                      entries),
              0);
    std::vector<PxlibIndexEntry> level1;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(level1), [](const auto& e) { return e.level == 1; });
    ASSERT_GT(level1.size(), 100u);
    const auto t = paradox::readTable(db).table;
    ASSERT_EQ(t.rows.rowCount(), 99999u);
    std::vector<size_t> firstRow{0};
    for (const auto& e : level1) {
        firstRow.push_back(firstRow.back() + static_cast<size_t>(e.numRecords));
    }
    ASSERT_EQ(firstRow.back(), t.rows.rowCount());
    auto blockOf = [&](const std::vector<uint8_t>& key) {
        auto it = std::upper_bound(level1.begin(), level1.end(), key,
                                   [](const std::vector<uint8_t>& k, const PxlibIndexEntry& e) { return k < e.key; });
        return it == level1.begin() ? size_t{0} : static_cast<size_t>(it - level1.begin() - 1);
    };
    auto keyOf = [&](size_t r) { return longKey({t.rows.integer(r, 0), t.rows.integer(r, 1), t.rows.integer(r, 2)}); };
    for (size_t r = 0; r < t.rows.rowCount(); ++r) {
        const size_t b = blockOf(keyOf(r));
        ASSERT_TRUE(firstRow[b] <= r && r < firstRow[b + 1]) << "row " << r << " block " << b;
    }
    for (size_t r = 0; r + 1 < t.rows.rowCount(); r += 997) {
        // Between two neighbours: after row r, before row r + 1.
        std::vector<uint8_t> absent = keyOf(r);
        absent.push_back(0);
        const size_t b = blockOf(absent);
        EXPECT_LE(firstRow[b], r);
        EXPECT_LE(r + 1, firstRow[b + 1]);
    }
}

// Every non-blob field type posted at its extremes, NULL and an ordinary value, committed, read back by the engine
// and by pxlib. (pxlib takes a bytes value that starts with a zero byte for an empty one, so none does here.)
TEST(WriteCrosscheck, EveryFieldTypeRoundTrips)
{
    TempDir dir;
    const std::vector<Col> cols{{"K", FieldType::AutoInc},   {"A", FieldType::Alpha, 20}, {"D", FieldType::Date},
                                {"S", FieldType::Short},     {"I", FieldType::Long},      {"C", FieldType::Currency},
                                {"N", FieldType::Number},    {"L", FieldType::Logical},   {"T", FieldType::Time},
                                {"TS", FieldType::Timestamp}, {"B", FieldType::Bcd, 2},  {"Y", FieldType::Bytes, 4}};
    writeParadox(dir.path(), "TYPY.DB", cols, 1, {});
    const std::vector<Values> input{
        {Value(), std::string(20, '\xF8'), 2958465, 32767, 2147483647LL, 1e15, 1.7e308, true, 86399999, 2958465.5,
         "99999.99", std::string("\x01\xFF\x00\x80", 4)},
        {Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value(), Value()},
        {Value(), "x", -693593, -32767, -2147483647LL, -0.01, -2.5e-300, false, 0, -693593.25, "-0.01",
         std::string("ab\0\0", 4)},
    };
    TableSession session;
    {
        Cursor c(session);
        c.setTableName((dir.path() / "TYPY.DB").string());
        c.open();
        WriteBatch batch(session, std::vector<fs::path>{dir.path()}, "types");
        for (const Values& row : input) {
            c.append();
            for (size_t f = 1; f < row.size(); ++f) {
                c.field(static_cast<int>(f)).setValue(row[f]);
            }
            c.post();
        }
        batch.commit();
    }
    TableSession fresh;
    Cursor c(fresh);
    c.setTableName((dir.path() / "TYPY.DB").string());
    c.open();
    c.first();
    for (size_t r = 0; r < input.size(); ++r, c.next()) {
        EXPECT_EQ(c.field(0).value(), Value(static_cast<long long>(r + 1))) << "counter";
        for (size_t f = 1; f < input[r].size(); ++f) {
            const Value expected = convertForField(input[r][f], c.field(static_cast<int>(f)).def(), false);
            EXPECT_EQ(c.field(static_cast<int>(f)).value(), expected) << "row " << r << " " << cols[f].name;
        }
    }
    const auto ours = paradox::readTable(dir.path() / "TYPY.DB").table;
    EXPECT_EQ(ours.header.autoIncrement, 3);
    expectSameRows(paradox::crosscheck::readWithPxlib(fileBytes(dir.path() / "TYPY.DB")), ours, "TYPY.DB");
}

// A table with memo and graphic fields: its .MB moves with its .DB, and every blob reads back.
TEST(WriteCrosscheck, BlobsOfAnEditedTableMoveWithItIntoANewBlobFile)
{
    TempDir dir;
    paradox::ParadoxHeader h = paradox::newTableHeader(
        {{"K", FieldType::Long, 4}, {"M", FieldType::Memo, 20}, {"G", FieldType::Graphic, 10}}, 1, 1250,
        paradox::sortorder::ascii, "ascii", "BLOBY");
    paradox::RowStore rows(3);
    for (int i = 0; i < 4; ++i) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, i + 1);
        rows.setBytes(r, 1, std::string(static_cast<size_t>(100 * i + 5), static_cast<char>('a' + i)));
        rows.setBytes(r, 2, std::string(static_cast<size_t>(3000 + i), static_cast<char>(0x80 + i)));
    }
    paradox::crosscheck::PxlibWriteOptions options;
    options.blobFile = dir.path() / "BLOBY.MB";
    const auto files = paradox::crosscheck::writeWithPxlib(h, rows, options);
    writeBytes(dir.path() / "BLOBY.DB", files.db);
    writeBytes(dir.path() / "BLOBY.PX", files.px);
    const std::string mbBefore = TempDir::readFile(dir.path() / "BLOBY.MB");

    TableSession session;
    Cursor c(session);
    c.setTableName((dir.path() / "BLOBY.DB").string());
    c.open();
    c.first();
    c.remove();
    c.edit();
    c.fieldByName("M").setString(std::string(700, 'z'));
    c.post();

    const auto back = paradox::readTable(dir.path() / "BLOBY.DB").table;
    ASSERT_EQ(back.rows.rowCount(), 3u);
    EXPECT_EQ(back.rows.bytes(0, 1), std::string(700, 'z'));
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(back.rows.bytes(r, 2), std::string(3001 + r, static_cast<char>(0x81 + r)));
    }
    EXPECT_EQ(back.rows.bytes(1, 1), std::string(205, 'c'));
    EXPECT_NE(TempDir::readFile(dir.path() / "BLOBY.MB"), mbBefore);
}

} // namespace
} // namespace lhp::tables::test
