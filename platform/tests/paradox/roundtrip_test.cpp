// Round trips: schemas of each level x value sets x row counts x code pages. Write -> read gives equal
// values, and writing twice gives identical bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include <limits>

#include "paradox_test_util.h"
#include "platform/cz.h"
#include "platform/numbers.h"

using namespace lhp::paradox;
using namespace lhp::paradox::test;
using namespace lhp::literals;

namespace {


// Byte i is i * 7 mod 256, which includes zero bytes; for example byte 37 is 259 mod 256 = 3.
std::string binary(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char((i * 7) % 256);
    return s;
}

std::string czech(size_t n)
{
    // The phrase is repeated and cut to exactly n bytes, so Alpha values can fill their field to
    // the last byte.
    const std::string_view base = "žluťoučký kůň úpěl ďábelské ódy "_cz;
    std::string s;
    while (s.size() < n) s += base;
    s.resize(n);
    return s;
}

// Values worth a round trip, per field type; every list starts with NULL.
std::vector<Value> valuesFor(const FieldDef& f)
{
    const double maxDouble = std::numeric_limits<double>::max();
    switch (f.type) {
    // The ends tested are ±32767.
    case FieldType::Short: return {Null{}, int64_t(32767), int64_t(-32767), int64_t(0), int64_t(-1)};
    case FieldType::Long:
    case FieldType::AutoInc:
        return {Null{}, int64_t(2147483647), int64_t(-2147483647), int64_t(0), int64_t(17)};
    // Day 0 is the 1899-12-30 epoch itself.
    case FieldType::Date: return {Null{}, day(9999, 12, 31), day(100, 1, 1), day(2024, 2, 29), int64_t(0)};
    // Milliseconds since midnight: 86399999 is the last one of a day, and 45296000 is 12:34:56
    // (43200 + 2040 + 56 seconds).
    case FieldType::Time: return {Null{}, int64_t(0), int64_t(86399999), int64_t(45296000)};
    case FieldType::Number:
    case FieldType::Currency:
        return {Null{}, maxDouble, -maxDouble, 0.0, 1234.5678, -1e-300, std::numeric_limits<double>::denorm_min()};
    case FieldType::Timestamp:
        // 86398000 ms after midnight of the 2023-12-31 date is 23:59:58.
        return {Null{}, double(day(2023, 12, 31)) * 86400000.0 + 86398000.0, double(day(9999, 12, 31)) * 86400000.0,
                0.0};
    case FieldType::Logical: return {Null{}, int64_t(1), int64_t(0)};
    case FieldType::Alpha: return {Null{}, czech(f.size), std::string("a "), std::string("x")};
    // The 1-byte value reads back zero-padded to the field size; the test pads the expected value
    // the same way.
    case FieldType::Bytes: return {Null{}, binary(f.size), std::string("\x01", 1)};
    // Each value has 2 decimals; a wider BCD field reads back with extra trailing zeros, which the
    // test appends.
    case FieldType::Bcd: return {Null{}, std::string("-1234.56"), std::string("0.01"), std::string("999999.99")};
    case FieldType::Memo: {
        // The lengths sit on both sides of leaderBytes(), on both sides of 2048, and far beyond.
        const size_t leader = size_t(f.leaderBytes());
        return {Null{}, czech(1), czech(leader), czech(leader + 1), czech(2048), czech(2049), czech(70000)};
    }
    default: {  // B, F, O, G
        const size_t leader = size_t(f.leaderBytes());
        // When leaderBytes() is 0 the second value is still 1 byte long rather than empty.
        return {Null{}, binary(1), binary(leader ? leader : 1), binary(leader + 1), binary(2048), binary(2049),
                binary(70000)};
    }
    }
}

struct Schema {
    const char* name;
    uint8_t version;
    std::vector<FieldDef> fields;
    int keys;
};

std::vector<Schema> schemas()
{
    // One schema per format level, all unkeyed; the level 4 and 7 schemas carry blob fields.
    return {
        {"Level3", version::v30,
         {field("KOD", FieldType::Alpha, 20), field("N", FieldType::Number, 8), field("C", FieldType::Currency, 8),
          field("D", FieldType::Date, 4), field("S", FieldType::Short, 2)},
         0},
        {"Level4", version::v4,
         {field("ID", FieldType::Short, 2), field("TEXT", FieldType::Alpha, 255), field("M", FieldType::Memo, 20),
          field("B", FieldType::Blob, 10), field("G", FieldType::Graphic, 14), field("D", FieldType::Date, 4)},
         0},
        {"Level5", version::v5,
         {field("I", FieldType::Long, 4), field("L", FieldType::Logical, 1), field("T", FieldType::Time, 4),
          field("TS", FieldType::Timestamp, 8), field("BCD", FieldType::Bcd, 2), field("Y", FieldType::Bytes, 6),
          field("F", FieldType::FmtMemo, 11), field("O", FieldType::Ole, 10)},
         0},
        {"Level7", version::v7,
         {field("A", FieldType::Alpha, 40), field("D", FieldType::Date, 4), field("S", FieldType::Short, 2),
          field("I", FieldType::Long, 4), field("C", FieldType::Currency, 8), field("N", FieldType::Number, 8),
          field("L", FieldType::Logical, 1), field("M", FieldType::Memo, 11), field("B", FieldType::Blob, 10),
          field("T", FieldType::Time, 4), field("TS", FieldType::Timestamp, 8), field("P", FieldType::AutoInc, 4),
          field("BCD", FieldType::Bcd, 4), field("Y", FieldType::Bytes, 3)},
         0},
    };
}

struct RoundTripCase {
    Schema schema;
    uint16_t codePage;
    // 0: no rows, 1: one row, 2: a full block, 3: a full block + 1.
    int rowsKind;             // 0 rows, 1 row, a full block, a full block + 1
    uint32_t encryption = 0;  // non-zero: an encrypted table
};

// Per schema, 2 code pages × 4 row counts plus 2 encrypted cases make 10 cases; 4 schemas make 40.
std::vector<RoundTripCase> roundTripCases()
{
    std::vector<RoundTripCase> out;
    for (const Schema& s : schemas()) {
        for (uint16_t cp : {uint16_t(1250), uint16_t(852)})
            for (int kind = 0; kind < 4; ++kind) out.push_back({s, cp, kind});
        out.push_back({s, 1250, 3, 2485777659u});  // the value of the password "jq"
        out.push_back({s, 852, 1, 0x10000u});      // low 16 bits zero, still scrambled
    }
    return out;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, WriteThenReadGivesEqualValuesAndWritingIsDeterministic)
{
    const RoundTripCase& c = GetParam();
    ParadoxHeader h = header(c.schema.fields, c.schema.keys, c.codePage);
    h.version = c.schema.version;
    // With 2 KiB blocks a full block is only a few rows. For example, the Level3 record of 20 + 8
    // + 8 + 4 + 2 = 42 bytes gives (2048 - 6) / 42 = 48 rows.
    h.blockSizeKiB = 2;
    h.encryption = c.encryption;
    const size_t perBlock = size_t((h.blockSize() - 6) / h.recordSize());
    const size_t rowCount = c.rowsKind == 0 ? 0 : c.rowsKind == 1 ? 1 : c.rowsKind == 2 ? perBlock : perBlock + 1;

    RowStore rows(h.fields.size());
    for (size_t r = 0; r < rowCount; ++r) {
        rows.appendRow();
        for (size_t f = 0; f < h.fields.size(); ++f) {
            const std::vector<Value> values = valuesFor(h.fields[f]);
            // Shifting by row and field makes neighbouring fields and rows take different values,
            // and each value in the list gets used over the rows; row 0 field 0 is NULL.
            setValue(rows, r, f, values[(r + f) % values.size()]);
        }
    }
    const WrittenTable w = writeTable(h, rows);
    const WrittenTable again = writeTable(h, rows);
    // Two writes of the same rows must give identical bytes.
    EXPECT_EQ(w.db, again.db);
    EXPECT_EQ(w.mb, again.mb);
    // An empty .MB also passes (0 % 4096).
    EXPECT_EQ(w.mb.size() % 4096, 0u);

    // The header and the blocks of the first and last rows, encoded alone, are those bytes of the whole file;
    // a table with blobs has no such parts (its .MB moves with every text).
    std::vector<size_t> changed;
    // Asks for the parts that hold the last and the first row; for an empty table only the header.
    if (rowCount > 0) changed = {rowCount - 1, 0};
    const auto parts = writeTableParts(h, rows, changed);
    const bool blobs = std::any_of(h.fields.begin(), h.fields.end(), [](const FieldDef& f) { return isBlobType(f.type); });
    // Parts are offered exactly when no field is a blob type.
    ASSERT_EQ(parts.has_value(), !blobs);
    if (parts) {
        // The number of blocks, rounded up: a full block plus one row needs 2 blocks, so there are
        // 3 parts with the header.
        const size_t blocks = rowCount == 0 ? 0 : (rowCount - 1) / perBlock + 1;
        EXPECT_EQ(parts->size(), 1 + blocks);
        EXPECT_EQ(parts->front().offset, 0u);
        size_t covered = 0;
        for (const TablePart& p : *parts) {
            ASSERT_LE(p.offset + p.bytes.size(), w.db.size());
            EXPECT_EQ(std::vector<uint8_t>(w.db.begin() + std::ptrdiff_t(p.offset),
                                           w.db.begin() + std::ptrdiff_t(p.offset + p.bytes.size())),
                      p.bytes)
                << "part at " << p.offset;
            covered += p.bytes.size();
        }
        EXPECT_EQ(covered, w.db.size()); // here every block holds the first or the last row
    }

    ReadOptions options;
    // The code page is handed to the reader here, and below the header read back must report it
    // for every level.
    options.level3CodePage = c.codePage;
    const ReadResult r = readBack(w, options);
    const ParadoxHeader& rh = r.table.header;
    EXPECT_EQ(rh.version, c.schema.version);
    EXPECT_EQ(rh.codePage, c.codePage);
    EXPECT_EQ(rh.encryption, c.encryption);
    ASSERT_EQ(rh.fields.size(), h.fields.size());
    for (size_t f = 0; f < h.fields.size(); ++f) {
        EXPECT_EQ(rh.fields[f].name, h.fields[f].name);
        EXPECT_EQ(rh.fields[f].type, h.fields[f].type);
        EXPECT_EQ(rh.fields[f].size, h.fields[f].size);
    }
    ASSERT_EQ(r.table.rows.rowCount(), rowCount);
    for (size_t row = 0; row < rowCount; ++row) {
        for (size_t f = 0; f < h.fields.size(); ++f) {
            Value expected = getValue(rows, h, row, f);
            if (h.fields[f].type == FieldType::Bytes)
                if (auto* s = std::get_if<std::string>(&expected)) s->resize(h.fields[f].size, '\0');
            if (h.fields[f].type == FieldType::Bcd)
                if (auto* s = std::get_if<std::string>(&expected)) *s += std::string(size_t(h.fields[f].size - 2), '0');
            // describe cuts strings to 40 bytes, so the full bytes are compared again just below.
            ASSERT_EQ(describe(getValue(r.table.rows, rh, row, f)), describe(expected))
                << "row " << row << " field " << h.fields[f].name;
            if (auto* s = std::get_if<std::string>(&expected)) {
                ASSERT_EQ(r.table.rows.bytes(row, f), *s) << "row " << row << " field " << h.fields[f].name;
            }
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<RoundTripCase>& info)
{
    static const char* kinds[] = {"NoRows", "OneRow", "FullBlock", "FullBlockPlusOne"};
    // For example "Level5_cp852_OneRow_Encrypted65536".
    return std::string(info.param.schema.name) + "_cp" + std::to_string(info.param.codePage) + "_" +
           kinds[info.param.rowsKind] + (info.param.encryption ? "_Encrypted" + std::to_string(info.param.encryption) : "");
}

INSTANTIATE_TEST_SUITE_P(Tables, RoundTrip, ::testing::ValuesIn(roundTripCases()), caseName);

// A Long field in a v4 header is read back as v7, so the writer raised the level.
TEST(RoundTrip, NewTypeRaisesTheLevelToSeven)
{
    ParadoxHeader h = header({field("A", FieldType::Alpha, 5), field("I", FieldType::Long, 4)});
    h.version = version::v4;
    RowStore rows(2);
    rows.appendRow();
    const ReadResult r = readBack(writeTable(h, rows));
    EXPECT_EQ(r.table.header.version, version::v7);
}

TEST(RoundTrip, CodePageFaultsAreErrorsNamingFileFieldAndRowOrCharacter)
{
    // Writing: the euro sign has no place in code page 852.
    ParadoxHeader h = header({field("NAZEV", FieldType::Alpha, 10)}, 0, 852);
    // The write error is expected to quote this table name.
    h.tableName = "LHC.DB";
    RowStore rows(1);
    rows.setBytes(rows.appendRow(), 0, "cena €"_cz);
    try {
        writeTable(h, rows);
        FAIL() << "written";
    } catch (const ParadoxError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::CodePage);
        const std::string what = e.what();
        EXPECT_NE(what.find("LHC.DB"), std::string::npos) << what;
        EXPECT_NE(what.find("NAZEV"), std::string::npos) << what;
        EXPECT_NE(what.find("€"_cz), std::string::npos) << what;
    }

    // Reading: 0xB0 of code page 852 is a box-drawing shade without a CP1250 equivalent.
    rows = RowStore(1);
    rows.setBytes(rows.appendRow(), 0, "ok");
    rows.setBytes(rows.appendRow(), 0, "ok");
    WrittenTable w = writeTable(h, rows);
    // The header size is read from the little-endian word at offset 2.
    const size_t headerSize = le16(w.db, 2);
    w.db[headerSize + 6 + 10] = 0xB0;  // the second row's first byte
    try {
        readBack(w);
        FAIL() << "read";
    } catch (const ParadoxError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::CodePage);
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.field(), 0);
        EXPECT_NE(std::string(e.what()).find("test.db"), std::string::npos) << e.what();
    }
}

// Keys 1, 3, 2 are out of order, so the write must throw invalid_argument; without a comparator a
// keyed table throws too.
TEST(RoundTrip, OutOfOrderKeyedRowsAreAProgrammingError)
{
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("V", FieldType::Alpha, 4)}, 1);
    RowStore rows(2);
    for (int64_t k : {1, 3, 2}) rows.setInteger(rows.appendRow(), 0, k);
    EXPECT_THROW(writeTable(h, rows, typedKeyComparator(h)), std::invalid_argument);
    EXPECT_THROW(writeTable(h, rows), std::invalid_argument);  // no comparator for a keyed table
}

}  // namespace
