// pxlib as the independent second implementation: ours -> pxlib (memo-free) and pxlib -> ours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../../paradox/src/codepage.h"
#include "paradox/scrambler.h"
#include "paradox_test_util.h"
#include "platform/cz.h"
#include "platform/numbers.h"
#include "pxlib_crosscheck.h"
#include "testsupport/temp_dir.h"

using namespace lhp::paradox;
using namespace lhp::paradox::test;
using namespace lhp::paradox::crosscheck;
using namespace lhp::literals;

namespace {


// A decimal text without '+', leading zeros or trailing zeros after the point, for comparing BCD texts.
std::string canonicalDecimal(std::string s)
{
    // The sign is taken off so the zero trimming sees digits only; '+' is dropped, and '-' is put
    // back at the end.
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    // Trailing zeros are trimmed only when there is a point, so "100" keeps its zeros; a bare
    // point left over goes too: "12.50" gives "12.5" and "3.00" gives "3".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // Leading zeros go, but the zero before a point and the last character stay: "007.5" gives
    // "7.5", "0.5" stays, "000" gives "0".
    size_t lead = 0;
    while (lead + 1 < s.size() && s[lead] == '0' && s[lead + 1] != '.') ++lead;
    s.erase(0, lead);
    // Any zero gives an unsigned "0", so "-0.00" and "0" compare equal.
    if (s.empty() || s == "0") return "0";
    return (negative ? "-" : "") + s;
}

// Compares the two stores cell by cell through describe(), and for strings also byte for byte. BCD
// texts on both sides are made canonical first. The expected Bytes value is padded with NULs to
// the field size, so it compares with a value of the field's full width.
void expectSameValues(const ParadoxHeader& h, const RowStore& expected, const RowStore& got, const char* who)
{
    // ASSERT here keeps the loops from reading rows that `got` does not have.
    ASSERT_EQ(got.rowCount(), expected.rowCount()) << who;
    for (size_t r = 0; r < expected.rowCount(); ++r) {
        for (size_t f = 0; f < h.fields.size(); ++f) {
            Value e = getValue(expected, h, r, f);
            Value g = getValue(got, h, r, f);
            const FieldDef& fd = h.fields[f];
            if (fd.type == FieldType::Bcd) {
                if (auto* s = std::get_if<std::string>(&e)) *s = canonicalDecimal(*s);
                if (auto* s = std::get_if<std::string>(&g)) *s = canonicalDecimal(*s);
            }
            if (fd.type == FieldType::Bytes)
                if (auto* s = std::get_if<std::string>(&e)) s->resize(fd.size, '\0');
            ASSERT_EQ(describe(g), describe(e)) << who << ": row " << r << " field " << fd.name;
            if (auto* s = std::get_if<std::string>(&e)) {
                ASSERT_EQ(std::get<std::string>(g), *s) << who << ": row " << r << " field " << fd.name;
            }
        }
    }
}

// Every non-blob type; the first `keys` fields form the key, and the rows arrive in key order.
struct Generated {
    // Built by header() with the key count and code page; generate() then sets the table name and
    // the international sort order.
    ParadoxHeader header;
    RowStore rows;
};

// The key shape depends on `keys`: 1 is a Long ID; 2 is Short, Long; 3 adds an Alpha KOD between
// them; any other value gives four fields ending in a Date and a Long.
Generated generate(int keys, size_t count, uint16_t codePage)
{
    std::vector<FieldDef> keyFields;
    switch (keys) {
    case 1: keyFields = {field("ID", FieldType::Long, 4)}; break;
    case 2: keyFields = {field("A", FieldType::Short, 2), field("B", FieldType::Long, 4)}; break;
    case 3: keyFields = {field("A", FieldType::Short, 2), field("KOD", FieldType::Alpha, 12), field("B", FieldType::Long, 4)}; break;
    default:
        keyFields = {field("A", FieldType::Short, 2), field("KOD", FieldType::Alpha, 12), field("DEN", FieldType::Date, 4),
                     field("B", FieldType::Long, 4)};
    }
    // One field of every non-blob type follows the key, so Short, Date and Long appear again
    // outside the key.
    std::vector<FieldDef> fields = keyFields;
    for (const FieldDef& f :
         {field("NAZEV", FieldType::Alpha, 40), field("N", FieldType::Number, 8), field("C", FieldType::Currency, 8),
          field("L", FieldType::Logical, 1), field("T", FieldType::Time, 4), field("TS", FieldType::Timestamp, 8),
          field("P", FieldType::AutoInc, 4), field("BCD", FieldType::Bcd, 2), field("Y", FieldType::Bytes, 4),
          field("S", FieldType::Short, 2), field("D", FieldType::Date, 4), field("I", FieldType::Long, 4)})
        fields.push_back(f);
    Generated g{header(fields, keys, codePage), RowStore(fields.size())};
    g.header.tableName = "cross.db";
    g.header.sortOrder = sortorder::international;
    g.rows.reserve(count, count * 40);
    const std::string czech(" žluťoučký kůň"_cz);
    // The key values come from i and rise with it. For keys = 2, i = 2345 gives (2, 345). For keys
    // = 3, i = 12345 gives (1, "ž" + "k023", 45).
    for (size_t i = 0; i < count; ++i) {
        const size_t r = g.rows.appendRow();
        const int64_t n = int64_t(i);
        char kod[16];
        switch (keys) {
        case 1: g.rows.setInteger(r, 0, n); break;
        case 2:
            g.rows.setInteger(r, 0, n / 1000);
            g.rows.setInteger(r, 1, n % 1000);
            break;
        case 3:
            g.rows.setInteger(r, 0, n / 10000);
            // "k" plus three digits, with the KOD number taken from the hundreds of i, fits the
            // 16-byte buffer.
            std::snprintf(kod, sizeof kod, "k%03d", int(n / 100 % 100));
            g.rows.setBytes(r, 1, std::string("ž"_cz) + kod);
            g.rows.setInteger(r, 2, n % 100);
            break;
        default:
            // The four-field key gives (i/25000, KOD from i/250, a day 0..24 after 2000-01-01 from
            // i/10, i%10); each part stays within the range its higher part allows, so the order
            // is kept.
            g.rows.setInteger(r, 0, n / 25000);
            std::snprintf(kod, sizeof kod, "k%03d", int(n / 250 % 100));
            g.rows.setBytes(r, 1, std::string("ž"_cz) + kod);
            g.rows.setInteger(r, 2, day(2000, 1, 1) + n / 10 % 25);
            g.rows.setInteger(r, 3, n % 10);
        }
        for (size_t f = size_t(keys); f < fields.size(); ++f) {
            // (i + f) % 7 leaves roughly one cell in seven NULL, moving one field along from row
            // to row.
            if ((i + f) % 7 == 0) continue;  // NULL
            // x = 1.25n - 5000.5, so early rows are negative: n = 0 gives -5000.5 and n = 4000
            // gives -0.5.
            const double x = double(n) * 1.25 - 5000.5;
            switch (fields[f].type) {
            case FieldType::Alpha: g.rows.setBytes(r, f, std::to_string(n) + czech); break;
            case FieldType::Number: g.rows.setReal(r, f, x * 1e-3); break;
            case FieldType::Currency: g.rows.setReal(r, f, x); break;
            case FieldType::Logical: g.rows.setInteger(r, f, n % 2); break;
            // Times are milliseconds in a day, so they wrap at 86,400,000.
            case FieldType::Time: g.rows.setInteger(r, f, n * 997 % 86400000); break;
            // A timestamp here is milliseconds: a day number times 86,400,000 plus a second of the
            // day times 1000.
            case FieldType::Timestamp: g.rows.setReal(r, f, double(day(2020, 1, 1) + n % 1000) * 86400000.0 + double(n % 86400) * 1000); break;
            case FieldType::AutoInc: g.rows.setInteger(r, f, n + 1); break;
            // The BCD text's sign follows n's parity, and it has two fraction digits from 10 to
            // 99: n = 3 gives "-3.13".
            case FieldType::Bcd: g.rows.setBytes(r, f, std::to_string(n % 2 ? -n : n) + "." + std::to_string(10 + n % 90)); break;
            // Three bytes with an embedded NUL, shorter than the 4-byte field, test the NUL
            // padding in expectSameValues.
            case FieldType::Bytes: g.rows.setBytes(r, f, std::string("\x01\x00", 2) + char('a' + n % 26)); break;
            // n % 65535 - 32767 keeps Short values within -32767..32767.
            case FieldType::Short: g.rows.setInteger(r, f, n % 65535 - 32767); break;
            case FieldType::Date: g.rows.setInteger(r, f, day(1900, 1, 1) + n % 50000); break;
            // Even at n = 100000 the Long value is 1073658177, inside int32.
            case FieldType::Long: g.rows.setInteger(r, f, n * 21474 - 1073741823); break;
            default: break;
            }
        }
    }
    return g;
}

struct ChainBlock {
    // The 1-based block number, as the chain links store it.
    int number;
    // Number of records in the block, from its last-record offset.
    int count;
    // The key bytes of the block's first record.
    std::vector<uint8_t> firstKey;
};

// The data blocks of a .DB in chain order, read without the codec's reader (an encrypted table's blocks
// are unscrambled first).
std::vector<ChainBlock> chainOf(std::vector<uint8_t> db, size_t keyBytes)
{
    // Little-endian header fields: record size at 0, header size at 2, block size in KiB at byte
    // 5.
    const size_t headerSize = le16(db, 2);
    const size_t blockSize = size_t(db[5]) * 1024;
    const int recordSize = le16(db, 0);
    // A nonzero value at 0x5C means the blocks are scrambled. Each whole block is unscrambled in
    // place with its 1-based number, which is why `db` is taken by value.
    const uint32_t encryption = le32(db, 0x5C);
    if (encryption != 0)
        for (size_t b = 0; headerSize + (b + 1) * blockSize <= db.size(); ++b)
            ParadoxScrambler::unscramble(db.data() + headerSize + b * blockSize, blockSize, encryption, uint32_t(b + 1));
    std::vector<ChainBlock> out;
    // The walk starts at the block named at 0x0E and follows each block's first word as the next
    // block until 0. The count at 0x0C plus one bounds the walk if the links loop.
    for (int b = le16(db, 0x0E); b != 0 && out.size() <= size_t(le16(db, 0x0C));) {
        const size_t at = headerSize + size_t(b - 1) * blockSize;
        // The word at +4 is the offset of the last record. With 35-byte records an offset of 35
        // means 2 records, and an empty block's -35 gives 0.
        const int count = int16_t(le16(db, at + 4)) / recordSize + 1;
        // Records start 6 bytes into the block, so the first key is the keyBytes bytes after that
        // header.
        out.push_back({b, count, std::vector<uint8_t>(db.begin() + std::ptrdiff_t(at + 6), db.begin() + std::ptrdiff_t(at + 6 + keyBytes))});
        b = le16(db, at);
    }
    return out;
}

size_t keyBytes(const ParadoxHeader& h)
{
    size_t k = 0;
    // The key width is the sum of the stored widths of the leading key fields.
    for (int i = 0; i < h.keyFieldCount; ++i) k += size_t(h.fields[size_t(i)].recordBytes());
    return k;
}

// pxlib's level-1 entries must match the directly read chain block for block: same number, record
// count and first key.
void expectPxlibIndexMatches(const WrittenTable& w, const ParadoxHeader& h)
{
    std::vector<PxlibIndexEntry> entries;
    // loadIndexWithPxlib returns 0 when pxlib loads the .PX.
    ASSERT_EQ(loadIndexWithPxlib(w.db, w.px, entries), 0);
    std::vector<PxlibIndexEntry> level1;
    for (const PxlibIndexEntry& e : entries)
        if (e.level == 1) level1.push_back(e);
    const std::vector<ChainBlock> chain = chainOf(w.db, keyBytes(h));
    ASSERT_EQ(level1.size(), chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(level1[i].blockNumber, chain[i].number) << i;
        EXPECT_EQ(level1[i].numRecords, chain[i].count) << i;
        EXPECT_EQ(level1[i].key, chain[i].firstKey) << i;
    }
}

// The header value pxlib derives from a password (its table stays empty).
uint32_t encryptionOf(const std::string& password)
{
    // The table pxlib writes has one field and no rows; only the value at 0x5C is kept.
    ParadoxHeader h = header({field("A", FieldType::Short, 2)});
    PxlibWriteOptions options;
    options.password = password;
    return le32(writeWithPxlib(h, RowStore(1), options).db, 0x5C);
}

struct OursCase {
    int keys;
    size_t rows;
    uint16_t codePage;
    const char* password = nullptr;  // an encrypted table under the value pxlib derives from it
};

// Parameterised over OursCase; each case writes one generated table with our writer.
class OursToPxlib : public ::testing::TestWithParam<OursCase> {};

TEST_P(OursToPxlib, PxlibReadsTheSameValuesAndLoadsTheIndex)
{
    const OursCase& c = GetParam();
    Generated g = generate(c.keys, c.rows, c.codePage);
    // Our writer gets the value pxlib derives from the password, not the password itself.
    if (c.password) g.header.encryption = encryptionOf(c.password);
    const WrittenTable w = writeTable(g.header, g.rows, typedKeyComparator(g.header));
    const ParadoxTable theirs = readWithPxlib(w.db);
    // pxlib must report back the header values we wrote: encryption, code page, key count and sort
    // order.
    EXPECT_EQ(theirs.header.encryption, g.header.encryption);
    EXPECT_EQ(theirs.header.codePage, c.codePage);
    EXPECT_EQ(theirs.header.keyFieldCount, c.keys);
    EXPECT_EQ(theirs.header.sortOrder, sortorder::international);
    ASSERT_EQ(theirs.header.fields.size(), g.header.fields.size());
    for (size_t f = 0; f < g.header.fields.size(); ++f) {
        EXPECT_EQ(theirs.header.fields[f].name, g.header.fields[f].name);
        EXPECT_EQ(theirs.header.fields[f].type, g.header.fields[f].type);
        EXPECT_EQ(theirs.header.fields[f].size, g.header.fields[f].size);
    }
    expectSameValues(g.header, g.rows, theirs.rows, "pxlib");
    expectPxlibIndexMatches(w, g.header);
}

// The cases cover 1 to 4 keys, both code pages, zero and one row, 100000 rows and two passwords.
INSTANTIATE_TEST_SUITE_P(Tables, OursToPxlib,
                         ::testing::Values(OursCase{1, 3000, 1250}, OursCase{2, 3000, 852}, OursCase{3, 5000, 1250},
                                           OursCase{4, 100000, 852}, OursCase{4, 100000, 1250}, OursCase{1, 0, 1250},
                                           OursCase{1, 1, 852}, OursCase{4, 100000, 1250, "jq"},
                                           OursCase{2, 3000, 852, "83K1W27"}),
                         [](const ::testing::TestParamInfo<OursCase>& info) {
                             // The name combines keys, rows, code page and encryption, e.g.
                             // "4Keys_100000Rows_cp1250_Encrypted", so the two 4-key 100000-row
                             // cp1250 cases stay distinct.
                             return std::to_string(info.param.keys) + "Keys_" + std::to_string(info.param.rows) +
                                    "Rows_cp" + std::to_string(info.param.codePage) +
                                    (info.param.password ? "_Encrypted" : "");
                         });

// pxlib reads at most two index levels: below the root it labels every entry level 1, so a three-level
// index (checked by our reader in index_test) fails its record-count check.
TEST(OursToPxlib, IndexesOfOneAndTwoLevelsLoadInPxlib)
{
    // With a 200-byte key in 1 KiB blocks, 10 rows give a one-level index and 30 rows a two-level
    // index, as the level byte at 0x20 of the .PX shows.
    for (int rows : {10, 30}) {
        SCOPED_TRACE(rows);
        ParadoxHeader h = header({field("KEY", FieldType::Alpha, 200), field("V", FieldType::Long, 4)}, 1);
        h.blockSizeKiB = 1;
        RowStore store(2);
        for (int i = 0; i < rows; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "k%06d", i);
            size_t r = store.appendRow();
            store.setBytes(r, 0, key);
            store.setInteger(r, 1, i);
        }
        const WrittenTable w = writeTable(h, store, typedKeyComparator(h));
        ASSERT_EQ(w.px[0x20], rows == 10 ? 1 : 2);
        expectPxlibIndexMatches(w, h);
    }
}

std::vector<uint8_t> readFile(const std::filesystem::path& p)
{
    // An unopened file yields no bytes, so a missing file reads as an empty vector.
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The buffers get file names for the reader; .mb is added only when given and .px only when pxlib
// wrote one.
ReadResult readOurs(const PxlibFiles& files, const std::vector<uint8_t>* mb = nullptr, bool checkIndex = true)
{
    TableBytes t;
    t.db = files.db;
    t.dbName = "pxlib.db";
    if (mb) {
        t.mb = *mb;
        t.mbName = "pxlib.mb";
    }
    if (!files.px.empty()) {
        t.px = files.px;
        t.pxName = "pxlib.px";
    }
    ReadOptions options;
    options.checkIndex = checkIndex;
    return readTableBytes(t, options);
}

TEST(PxlibToOurs, OutOfOrderKeysNullsAndCzechTextReadTheSame)
{
    for (uint16_t cp : {uint16_t(1250), uint16_t(852)}) {
        SCOPED_TRACE(cp);
        Generated g = generate(2, 2000, cp);
        // Keys deliberately out of order: pxlib writes the rows as given.
        for (size_t r = 0; r < g.rows.rowCount(); r += 3) g.rows.setInteger(r, 0, int64_t(2000 - r));
        // A row of NULLs in every field but the key.
        for (size_t f = 2; f < g.header.fields.size(); ++f) g.rows.setNull(5, f);
        const PxlibFiles files = writeWithPxlib(g.header, g.rows);
        // Index checking is turned off for this out-of-order table.
        const ReadResult ours = readOurs(files, nullptr, false);
        EXPECT_EQ(ours.table.header.codePage, cp);
        EXPECT_EQ(ours.table.header.keyFieldCount, 2);
        expectSameValues(g.header, g.rows, ours.table.rows, "ours");
        // Row 1's field 2 is NAZEV, which is not NULL since (1 + 2) % 7 != 0, and holds "1" plus
        // the Czech text in the table's code page.
        EXPECT_EQ(ours.table.rows.bytes(1, 2), "1 žluťoučký kůň"_cz);
    }
}

TEST(PxlibToOurs, InOrderTableAndItsIndexCheckClean)
{
    Generated g = generate(3, 5000, 1250);
    const PxlibFiles files = writeWithPxlib(g.header, g.rows);
    const ReadResult ours = readOurs(files);
    // gtest evaluates the streamed message only when the expectation fails, so notes[0] is read
    // only when a note exists.
    EXPECT_TRUE(ours.notes.empty()) << ours.notes[0].message;
    expectSameValues(g.header, g.rows, ours.table.rows, "ours");
}

TEST(PxlibToOurs, MemoTablesWithTypeTwoAndThreeBlocksPaddedAndUnpadded)
{
    lhp::test::TempDir dir;
    ParadoxHeader h = header({field("ID", FieldType::Long, 4), field("M", FieldType::Memo, 20), field("B", FieldType::Blob, 10),
                              field("G", FieldType::Graphic, 10)});
    RowStore rows(4);
    // Size 0 sets no value, so that row's memo and blob stay NULL; the Graphic field is never set.
    const std::vector<size_t> sizes = {0, 1, 10, 11, 300, 2048, 2049, 70000, 5};
    for (size_t i = 0; i < sizes.size(); ++i) {
        size_t r = rows.appendRow();
        rows.setInteger(r, 0, int64_t(i));
        std::string memo;
        while (memo.size() < sizes[i]) memo += std::string("Oddělení "_cz);
        memo.resize(sizes[i]);
        if (!memo.empty()) rows.setBytes(r, 1, memo);
        std::string bin(sizes[i], '\0');
        // The bytes cycle through k * 13 mod 256, so the blob holds NULs and high bytes.
        for (size_t k = 0; k < bin.size(); ++k) bin[k] = char(k * 13);
        if (!bin.empty()) rows.setBytes(r, 2, bin);
    }
    PxlibWriteOptions options;
    options.blobFile = dir.path() / "memo.mb";
    const PxlibFiles files = writeWithPxlib(h, rows, options);
    std::vector<uint8_t> mb = readFile(options.blobFile);
    ASSERT_FALSE(mb.empty());
    EXPECT_NE(mb.size() % 4096, 0u) << "pxlib leaves the file unpadded after its last type-2 blob";
    expectSameValues(h, rows, readOurs(files, &mb).table.rows, "ours, unpadded");
    // Rounds the file up to a multiple of 4096 with zeros: 9000 bytes become 12288.
    mb.resize((mb.size() + 4095) / 4096 * 4096, 0);
    expectSameValues(h, rows, readOurs(files, &mb).table.rows, "ours, padded");
}

TEST(PxlibToOurs, RewriteKeepsPxlibHeaderBytesAndPxlibReadsTheResult)
{
    Generated g = generate(1, 500, 852);
    const PxlibFiles files = writeWithPxlib(g.header, g.rows);
    const ReadResult ours = readOurs(files);
    const WrittenTable w = writeTable(ours.table.header, ours.table.rows, typedKeyComparator(ours.table.header));
    // Header size from offset 2 of pxlib's file, the end of the range compared below.
    const size_t headerSize = le16(files.db, 2);
    // Run-time pointers and unknown bytes pxlib left stay as they were.
    for (size_t at : {0x16u, 0x1Au, 0x30u, 0x34u, 0x3Eu, 0x40u, 0x44u, 0x51u, 0x60u, 0x66u, 0x6Cu})
        EXPECT_EQ(w.db[at], files.db[at]) << std::hex << at;
    // Everything from the field descriptors at 0x78 to the end of the header is copied unchanged.
    EXPECT_TRUE(std::equal(w.db.begin() + 0x78, w.db.begin() + std::ptrdiff_t(headerSize), files.db.begin() + 0x78));
    const ParadoxTable theirs = readWithPxlib(w.db);
    expectSameValues(g.header, g.rows, theirs.rows, "pxlib after our rewrite");
    expectPxlibIndexMatches(w, g.header);
}

}  // namespace

namespace {

TEST(Encrypted, PxlibTablesReadWithoutAnyPassword)
{
    // The value pxlib derives from "jq", fixed as a known number.
    EXPECT_EQ(encryptionOf("jq"), 2485777659u);
    for (const char* password : {"jq", "83K1W27"}) {
        // Both a 1 KiB and a 4 KiB block size are read with each password.
        for (int kib : {1, 4}) {
            SCOPED_TRACE(std::string(password) + " " + std::to_string(kib));
            Generated g = generate(3, 4000, 852);
            PxlibWriteOptions options;
            options.password = password;
            options.blockSizeKiB = kib;
            const PxlibFiles files = writeWithPxlib(g.header, g.rows, options);
            const ReadResult ours = readOurs(files);
            EXPECT_EQ(ours.table.header.encryption, encryptionOf(password));
            EXPECT_TRUE(ours.notes.empty()) << ours.notes[0].message;  // pxlib's index stays plain
            expectSameValues(g.header, g.rows, ours.table.rows, "ours");
        }
    }
}

TEST(Encrypted, PxlibMemoTableReadsItsPlainBlobFile)
{
    // Under a password pxlib files small blobs under slot -1 (a pointer of 0x...FFF into the header of a
    // type-3 block), so this table holds blobs that fit the leader or take type-2 blocks only.
    lhp::test::TempDir dir;
    ParadoxHeader h = header({field("ID", FieldType::Long, 4), field("M", FieldType::Memo, 20)}, 1);
    RowStore rows(2);
    // Sizes 0, 10, 3000 and 70000; size 0 leaves the memo NULL.
    for (size_t size : {size_t(0), size_t(10), size_t(3000), size_t(70000)}) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, int64_t(r));
        if (size) rows.setBytes(r, 1, std::string(size, char('a' + r)));
    }
    PxlibWriteOptions options;
    options.password = "jq";
    options.blobFile = dir.path() / "enc.mb";
    const PxlibFiles files = writeWithPxlib(h, rows, options);
    const std::vector<uint8_t> mb = readFile(options.blobFile);
    expectSameValues(h, rows, readOurs(files, &mb).table.rows, "ours");
}

TEST(Encrypted, RewriteKeepsTheValueAndPxlibStillReadsIt)
{
    Generated g = generate(1, 700, 1250);
    PxlibWriteOptions options;
    options.password = "83K1W27";
    const ReadResult first = readOurs(writeWithPxlib(g.header, g.rows, options));
    // The rewrite starts from our reader's header, so the encryption value goes through our read
    // and write unchanged.
    const WrittenTable w = writeTable(first.table.header, first.table.rows, typedKeyComparator(first.table.header));
    const ParadoxTable theirs = readWithPxlib(w.db);
    EXPECT_EQ(theirs.header.encryption, encryptionOf("83K1W27"));
    expectSameValues(g.header, g.rows, theirs.rows, "pxlib after our rewrite");
}

}  // namespace

namespace {

// The codec's own code-page tables agree with iconv byte for byte, in both directions; a byte iconv cannot
// convert has no equivalent in the table either, except a byte that neither page defines (0x81 and 0x90
// between 1252 and 1250), which passes unchanged as the Windows tables pass it.
bool defined(int byte, const char* codePage)
{
    // A byte counts as defined in a page when iconv converts it to UTF-8; PxlibError means it does
    // not.
    try {
        iconvConvert(std::string(1, char(byte)), codePage, "UTF-8");
        return true;
    } catch (const PxlibError&) {
        return false;
    }
}

TEST(CodePages, TablesAgreeWithIconvForEveryByte)
{
    for (uint16_t codePage : {uint16_t(852), uint16_t(1252)}) {
        // codePageTables fills both directions for the page, and neither may be the identity
        // mapping.
        lhp::paradox::detail::CodePageTables tables;
        ASSERT_TRUE(lhp::paradox::detail::codePageTables(codePage, tables));
        ASSERT_FALSE(tables.identity());
        const struct {
            const uint16_t* table;
            const char* from;
            const char* to;
        } directions[] = {{tables.toCp1250, iconvName(codePage), "CP1250"},
                          {tables.fromCp1250, "CP1250", iconvName(codePage)}};
        for (const auto& d : directions) {
            for (int b = 0; b < 256; ++b) {
                // A byte that iconv converts to anything other than exactly one byte, or cannot
                // convert at all, expects kNoEquivalent.
                uint16_t expected = lhp::paradox::detail::kNoEquivalent;
                try {
                    const std::string out = iconvConvert(std::string(1, char(b)), d.from, d.to);
                    if (out.size() == 1) expected = uint8_t(out[0]);
                } catch (const PxlibError&) {
                    // A byte that neither page defines passes unchanged.
                    if (!defined(b, d.from) && !defined(b, d.to)) expected = uint16_t(b);
                }
                EXPECT_EQ(d.table[b], expected) << d.from << " -> " << d.to << " byte 0x" << std::hex << b;
            }
        }
    }
}

}  // namespace
