// Tables as other programs write them: forms this codec never writes but must read (or refuse) as stated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "paradox/scrambler.h"
#include "paradox_test_util.h"
#include "platform/cz.h"

using namespace lhp::literals;
using namespace lhp::paradox;
using namespace lhp::paradox::test;

namespace {

// ------------------------------------------------------------------ BCD fields

// Unkeyed: K (Long), B (BCD with 2 decimals); 3 rows, the middle one patched. 4 KiB blocks, header 0x800.
constexpr size_t kBcdRecord = 4 + 17;

// Offset of field B in a given row of the first data block: the 0x800 header, the 6 bytes that
// precede the records in a block, whole 21-byte records, then the 4 bytes of K. For row 1 that is
// 0x800 + 6 + 21 + 4 = 2079.
size_t bcdAt(size_t row) { return 0x800 + 6 + row * kBcdRecord + 4; }

// One form of B's 17 bytes, patched into row 1: the lead byte, then up to 16 digit bytes, with the
// expected outcome.
struct BcdCase {
    const char* name;
    uint8_t lead;
    std::vector<uint8_t> digits;            // the 16 digit bytes (fewer: the rest are zero)
    std::optional<std::string> value;       // the text read, std::nullopt: NULL
    // When set, the read must throw a Corrupt error, and value is not looked at.
    bool corrupt = false;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BcdCase& c, std::ostream* os) { *os << c.name; }

class BcdForms : public ::testing::TestWithParam<BcdCase> {};

// Writes three rows whose B is "12.50", overwrites only row 1's B, then expects either a Corrupt
// error that points at row 1, field 1 and the quoted name "B", or the stated text or NULL with
// rows 0 and 2 untouched.
TEST_P(BcdForms, ReadAsTheirValueNullOrCorruptNamingRowAndField)
{
    const BcdCase& c = GetParam();
    // A 4-byte Long plus a BCD field with 2 decimals gives the 21-byte record that kBcdRecord and
    // bcdAt assume.
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("B", FieldType::Bcd, 2)});
    RowStore rows(2);
    for (int i = 0; i < 3; ++i) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, i);
        rows.setBytes(r, 1, "12.50");
    }
    WrittenTable w = writeTable(h, rows);
    uint8_t* b = w.db.data() + bcdAt(1);
    // All 17 bytes are cleared first, so a case that gives fewer than 16 digit bytes leaves the
    // rest zero.
    std::memset(b, 0, 17);
    b[0] = c.lead;
    // The digits go right after the lead byte, and only when the case gives any.
    if (!c.digits.empty()) std::memcpy(b + 1, c.digits.data(), c.digits.size());

    if (c.corrupt) {
        try {
            readBack(w);
            // Reached only if readBack returned, which a corrupt case must not do.
            FAIL() << "read without an error";
        } catch (const ParadoxError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Corrupt) << e.what();
            EXPECT_EQ(e.file(), "test.db");
            EXPECT_EQ(e.row(), 1);
            EXPECT_EQ(e.field(), 1);
            // The message has to name the field in quotes, not only carry its index.
            EXPECT_NE(std::string(e.what()).find("\"B\""), std::string::npos) << e.what();
        }
        return;
    }
    const ReadResult r = readBack(w);
    // The patched row is still counted; the read must not drop it.
    ASSERT_EQ(r.table.rows.rowCount(), 3u);
    if (c.value) {
        ASSERT_FALSE(r.table.rows.isNull(1, 1));
        EXPECT_EQ(r.table.rows.bytes(1, 1), *c.value);
    } else {
        // On failure this prints whatever text was read in place of NULL.
        EXPECT_TRUE(r.table.rows.isNull(1, 1)) << r.table.rows.bytes(1, 1);
    }
    // Rows 0 and 2 must still read "12.50", so the patch cannot have reached past row 1's field.
    EXPECT_EQ(r.table.rows.bytes(0, 1), "12.50");
    EXPECT_EQ(r.table.rows.bytes(2, 1), "12.50");
}

// A negative sign with 16 zero digit bytes would be the digit 15 everywhere: other programs write it for
// an empty field. A positive sign with zero digits is the number 0, as this codec writes it.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, BcdForms,
    ::testing::Values(BcdCase{"AllZero", 0x00, {}, std::nullopt},
                      BcdCase{"EmptyWithDecimalsByte", 0x06, {}, std::nullopt},
                      BcdCase{"EmptyWithSignlessBits", 0x42, {}, std::nullopt},
                      BcdCase{"EmptyWithAllLowBits", 0x7F, {}, std::nullopt},
                      BcdCase{"PositiveZero", 0xC2, {}, std::string("0.00")},
                      BcdCase{"PositiveZeroWithoutTheFlag", 0x82, {}, std::string("0.00")},
                      BcdCase{"NegativeValue", 0x42,
                              {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xDC},
                              std::string("-1.23")},
                      BcdCase{"NegativeWithAnInvalidDigit", 0x42,
                              {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF5},
                              std::nullopt, true},
                      BcdCase{"NegativeWithZeroDigitBytesButOne", 0x06, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01},
                              std::nullopt, true},
                      BcdCase{"PositiveWithAnInvalidDigit", 0xC2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0},
                              std::nullopt, true}),
    [](const ::testing::TestParamInfo<BcdCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ Blob files of encrypted tables

// Memos of 300 bytes (a sub-allocated block), 5,000 bytes (a block of its own) and one inside the record.
WrittenTable memoTable(uint32_t encryption)
{
    // A Long key and a Memo of size 11; the three memo lengths below fill the .MB in three
    // different ways.
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("M", FieldType::Memo, 11)});
    // The header carries the encryption value that writeTable is given; 0 means a plain table.
    h.encryption = encryption;
    RowStore rows(2);
    const std::string memos[] = {std::string(300, 'a'), std::string(5000, 'b'), "c"};
    for (int i = 0; i < 3; ++i) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, i);
        rows.setBytes(r, 1, memos[i]);
    }
    // The .MB laid out for these three memos is checked by the caller: four 4 KiB units.
    return writeTable(h, rows);
}

// Scrambles the 4 KiB units [from, to) of the .MB as a program that scrambles blob files would.
void scrambleMb(WrittenTable& w, size_t from, size_t to, uint32_t encryption)
{
    // The end is clamped to the number of whole 4 KiB units, so a case may ask for unit 4 without
    // running past the buffer.
    to = std::min(to, w.mb.size() / 0x1000);
    // Each unit is scrambled in place on its own, and its 1-based unit number is passed along, so
    // unit 0 is passed 1.
    for (size_t u = from; u < to; ++u) ParadoxScrambler::scramble(w.mb.data() + u * 0x1000, 0x1000, encryption, uint32_t(u + 1));
}

struct MbCase {
    const char* name;
    bool encrypted;
    // A half-open range of 4 KiB units; from == to scrambles nothing.
    size_t from, to;                  // the units scrambled
    // std::nullopt: all three memos must read back whole.
    std::optional<ErrorKind> kind;    // the error, or the memos read back
};

void PrintTo(const MbCase& c, std::ostream* os) { *os << c.name; }

class ScrambledMb : public ::testing::TestWithParam<MbCase> {};

// The .MB is scrambled with the same value whether or not the table is encrypted. For an encrypted
// table that must be refused as Unsupported; for a plain table the same bytes are only damage and
// must be reported as Corrupt.
TEST_P(ScrambledMb, IsRefusedAsUnsupportedOnlyForAnEncryptedTable)
{
    const MbCase& c = GetParam();
    const uint32_t encryption = c.encrypted ? 0x5A3C96E1u : 0;
    WrittenTable w = memoTable(encryption);
    // 5,000 bytes do not fit in one 4,096-byte unit, so that memo takes units 2 and 3, after the
    // header unit and the sub-allocated unit.
    ASSERT_EQ(w.mb.size(), 4u * 0x1000) << "the header, one sub-allocated block and a two-unit block";
    scrambleMb(w, c.from, c.to, 0x5A3C96E1u);
    // Only the case with an empty range gets here: an encrypted table whose .MB is left plain
    // still reads.
    if (!c.kind) {
        const ReadResult r = readBack(w);
        ASSERT_EQ(r.table.rows.rowCount(), 3u);
        EXPECT_EQ(r.table.rows.bytes(0, 1), std::string(300, 'a'));
        EXPECT_EQ(r.table.rows.bytes(1, 1), std::string(5000, 'b'));
        EXPECT_EQ(r.table.rows.bytes(2, 1), "c");
        return;
    }
    try {
        readBack(w);
        FAIL() << "read without an error";
    } catch (const ParadoxError& e) {
        const std::string what = e.what();
        EXPECT_EQ(e.kind(), *c.kind) << what;
        EXPECT_EQ(e.file(), "test.mb") << what;
        // rfind at position 0 checks that the message starts with the file name.
        EXPECT_EQ(what.rfind("test.mb: ", 0), 0u) << what;
        const bool saysScrambled = what.find("zašifrovaný jiným programem"_cz) != std::string::npos;
        // The scrambled wording must appear exactly for Unsupported, so a Corrupt report on a
        // plain table never blames another program.
        EXPECT_EQ(saysScrambled, *c.kind == ErrorKind::Unsupported) << what;
    }
}

// Units 1..2 hit only the sub-allocated block, and 2..3 only the first half of the two-unit block;
// either is enough for a refusal.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, ScrambledMb,
    ::testing::Values(MbCase{"EncryptedTablePlainMb", true, 0, 0, std::nullopt},
                      MbCase{"EncryptedTableWholeMbScrambled", true, 0, 4, ErrorKind::Unsupported},
                      MbCase{"EncryptedTableBlobBlocksScrambled", true, 1, 4, ErrorKind::Unsupported},
                      MbCase{"EncryptedTableSubAllocatedBlockScrambled", true, 1, 2, ErrorKind::Unsupported},
                      MbCase{"EncryptedTableLargeBlobBlockScrambled", true, 2, 3, ErrorKind::Unsupported},
                      MbCase{"PlainTableWholeMbDamaged", false, 0, 4, ErrorKind::Corrupt},
                      MbCase{"PlainTableBlobBlocksDamaged", false, 1, 4, ErrorKind::Corrupt}),
    [](const ::testing::TestParamInfo<MbCase>& info) { return std::string(info.param.name); });

// The only memo is "c", which fits in the record, so the .MB is just its header unit. Scrambling
// that unit alone must still be refused.
TEST(ScrambledMb, EncryptedTableIsRefusedEvenWhenNoValueLivesInTheMb)
{
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("M", FieldType::Memo, 11)});
    h.encryption = 0x5A3C96E1u;
    RowStore rows(2);
    // Only M is set; K is left unset.
    rows.setBytes(rows.appendRow(), 1, "c");
    WrittenTable w = writeTable(h, rows);
    // One 4 KiB unit, which means no blob block was written.
    ASSERT_EQ(w.mb.size(), 0x1000u);
    scrambleMb(w, 0, 1, h.encryption);
    try {
        readBack(w);
        FAIL() << "read without an error";
    } catch (const ParadoxError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Unsupported) << e.what();
        EXPECT_EQ(e.file(), "test.mb");
    }
}

// ------------------------------------------------------------------ Files shorter than their last block

// Keyed on K; 2 KiB blocks of 85 records of 24 bytes; 90 rows: the second block holds rows 85..89.
constexpr size_t kShortRecord = 24, kShortBlock2 = 0x800 + 0x800;

// Each record is 4 + 20 = 24 bytes, and (2048 - 6) / 24 = 85 records fit in a 2 KiB block, so rows
// 85..89 land in the second block, which starts at kShortBlock2 = 0x1000.
WrittenTable twoBlockTable(uint32_t encryption)
{
    // The last argument makes K the single key field, so the writer also produces a .PX.
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("T", FieldType::Alpha, 20)}, 1);
    h.blockSizeKiB = 2;
    h.encryption = encryption;
    RowStore rows(2);
    for (int i = 0; i < 90; ++i) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, i);
        rows.setBytes(r, 1, "row " + std::to_string(i));
    }
    // A keyed table needs a comparator, or the writer throws, as the round-trip tests show.
    return writeTable(h, rows, typedKeyComparator(h));
}

struct ShortCase {
    const char* name;
    bool encrypted;
    // Files are only shortened, never grown.
    size_t dbSize;                       // 0: as written
    size_t pxSize;                       // 0: as written
    // std::nullopt: all 90 rows must read back.
    std::optional<int64_t> truncatedRow; // the row named by Truncated, or the table reads
    // The read succeeds but has to leave exactly one StaleIndex note about the .PX.
    bool staleIndex = false;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortLastBlock : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortLastBlock, RowsInsideTheFileReadAndOnlyARowPastItsEndIsTruncated)
{
    const ShortCase& c = GetParam();
    WrittenTable w = twoBlockTable(c.encrypted ? 0x5A3C96E1u : 0);
    // The header plus two 2 KiB blocks, even though the second block holds only 5 rows.
    ASSERT_EQ(w.db.size(), kShortBlock2 + 0x800);
    // The index header plus one 2 KiB block.
    ASSERT_EQ(w.px.size(), 0x800u + 0x800u);
    if (c.dbSize) w.db.resize(c.dbSize);
    if (c.pxSize) w.px.resize(c.pxSize);
    ReadOptions options;
    // Without checkIndex the shortened .PX would not be compared with the table, and no note could
    // be expected.
    options.checkIndex = true;
    if (c.truncatedRow) {
        try {
            readBack(w, options);
            FAIL() << "read without an error";
        } catch (const ParadoxError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Truncated) << e.what();
            EXPECT_EQ(e.file(), "test.db");
            // The row named is the first one that does not lie wholly inside the shortened file.
            EXPECT_EQ(e.row(), *c.truncatedRow) << e.what();
        }
        return;
    }
    const ReadResult r = readBack(w, options);
    ASSERT_EQ(r.table.rows.rowCount(), 90u);
    for (size_t i = 0; i < 90; ++i) {
        EXPECT_EQ(r.table.rows.integer(i, 0), int64_t(i));
        EXPECT_EQ(r.table.rows.bytes(i, 1), "row " + std::to_string(i));
    }
    if (c.staleIndex) {
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_EQ(r.notes[0].kind, ReadNote::Kind::StaleIndex);
        EXPECT_EQ(r.notes[0].message.rfind("test.px", 0), 0u) << r.notes[0].message;
    } else {
        // The message is streamed only when the check fails, which is when notes is not empty, so
        // notes[0] exists.
        EXPECT_TRUE(r.notes.empty()) << r.notes[0].message;
    }
}

// Worked numbers: 0x1000 + 6 + 5 * 24 ends just after row 89, and one byte less cuts row 89;
// 0x1000 + 6 + 48 + 10 leaves rows 85 and 86 whole and cuts 87; 0x1000 + 3 cuts the block's first
// row, 85. In the encrypted case, 0x1000 + 200 still holds all five rows (6 + 120 = 126 bytes),
// yet row 85 is named because the chunk is incomplete.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, ShortLastBlock,
    ::testing::Values(
        ShortCase{"EndsHalfABlockEarly", false, kShortBlock2 + 0x400, 0, std::nullopt},
        ShortCase{"EndsRightAfterTheLastRow", false, kShortBlock2 + 6 + 5 * kShortRecord, 0, std::nullopt},
        ShortCase{"EndsInsideTheLastRow", false, kShortBlock2 + 6 + 5 * kShortRecord - 1, 0, int64_t{89}},
        ShortCase{"EndsInsideTheThirdRowOfTheBlock", false, kShortBlock2 + 6 + 2 * kShortRecord + 10, 0, int64_t{87}},
        ShortCase{"EndsInsideTheBlockHeader", false, kShortBlock2 + 3, 0, int64_t{85}},
        ShortCase{"EncryptedEndsHalfABlockEarly", true, kShortBlock2 + 0x400, 0, std::nullopt},
        // A scrambled 256-byte chunk is whole or unreadable.
        ShortCase{"EncryptedEndsInsideTheChunkOfTheRows", true, kShortBlock2 + 200, 0, int64_t{85}},
        ShortCase{"IndexEndsHalfABlockEarly", false, 0, 0x800 + 0x400, std::nullopt},
        ShortCase{"IndexEndsInsideItsEntries", false, 0, 0x800 + 6 + 15, std::nullopt, true},
        ShortCase{"IndexEndsInsideItsBlockHeader", false, 0, 0x800 + 4, std::nullopt, true}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ Indexes of empty keyed tables

// An index as other programs leave it beside a keyed table: no levels, no entries, and any of a root
// number, an allocated empty block, or neither.
struct EmptyIndexCase {
    const char* name;
    int rows;           // rows of the table
    uint8_t levels;
    uint32_t entries;   // the index header's record count
    uint16_t root;
    uint16_t blocks;    // empty blocks in the index file
    // True when the index has to be reported as stale with one note; false when no note is
    // allowed.
    bool stale;
};

void PrintTo(const EmptyIndexCase& c, std::ostream* os) { *os << c.name; }

class EmptyIndex : public ::testing::TestWithParam<EmptyIndexCase> {};

TEST_P(EmptyIndex, IsCurrentBesideAnEmptyTable)
{
    const EmptyIndexCase& c = GetParam();
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("T", FieldType::Alpha, 20)}, 1);
    RowStore rows(2);
    // Only K is set; T stays unset.
    for (int i = 0; i < c.rows; ++i) rows.setInteger(rows.appendRow(), 0, i);
    WrittenTable w = writeTable(h, rows, typedKeyComparator(h));
    // The index rebuilt byte by byte from its header: blocks of the table's size, each empty.
    w.px.resize(0x800);
    // The index block size is taken from the header's byte at 0x05, counted in KiB.
    const size_t blockSize = size_t(w.px[0x05]) * 1024;
    // The index keeps only its 0x800 header and gains c.blocks zero-filled blocks.
    w.px.resize(0x800 + c.blocks * blockSize, 0);
    for (size_t b = 0; b < c.blocks; ++b) put16(w.px, 0x800 + b * blockSize + 4, uint16_t(-10));  // last entry at -1
    // This is the index header's record count, so a non-zero value claims entries that the empty
    // levels do not hold.
    put32(w.px, 0x06, c.entries);
    put16(w.px, 0x0A, c.blocks);
    put16(w.px, 0x0C, c.blocks);
    // 1 when there is any block, otherwise 0.
    put16(w.px, 0x0E, c.blocks ? 1 : 0);
    put16(w.px, 0x10, c.blocks);
    put16(w.px, 0x1E, c.root);
    w.px[0x20] = c.levels;

    ReadOptions options;
    options.checkIndex = true;
    // There is no try here: an empty index beside an empty table must read without an error.
    const ReadResult r = readBack(w, options);
    EXPECT_EQ(r.table.rows.rowCount(), size_t(c.rows));
    if (c.stale) {
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_EQ(r.notes[0].kind, ReadNote::Kind::StaleIndex);
    } else {
        EXPECT_TRUE(r.notes.empty()) << r.notes[0].message;
    }
}

// The first five cases have no rows and no counted entries and must be accepted, whatever the mix
// of root and blocks. The last two contradict the table (3 rows) or themselves (2 entries counted)
// and must give a StaleIndex note.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, EmptyIndex,
    ::testing::Values(EmptyIndexCase{"NoBlocksNoRoot", 0, 0, 0, 0, 0, false},
                      EmptyIndexCase{"NoBlocksRootOne", 0, 0, 0, 1, 0, false},
                      EmptyIndexCase{"OneEmptyBlockRootOne", 0, 0, 0, 1, 1, false},
                      EmptyIndexCase{"OneEmptyBlockNoRoot", 0, 0, 0, 0, 1, false},
                      EmptyIndexCase{"OneLevelWithAnEmptyRoot", 0, 1, 0, 1, 1, false},
                      EmptyIndexCase{"NoLevelsBesideATableWithRows", 3, 0, 0, 1, 1, true},
                      EmptyIndexCase{"NoLevelsButEntriesCounted", 0, 0, 2, 1, 1, true}),
    [](const ::testing::TestParamInfo<EmptyIndexCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ NaN and infinity in key fields

struct NonFiniteCase {
    const char* name;
    FieldType type;
    uint64_t stored;  // the 8 bytes as the file holds them (big-endian, sign bit inverted)
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

class NonFiniteKey : public ::testing::TestWithParam<NonFiniteCase> {};

// Writes the most significant byte first; 0xFFF8000000000000 becomes FF F8 00 00 00 00 00 00.
void putStored(std::vector<uint8_t>& b, size_t at, uint64_t v)
{
    for (int i = 0; i < 8; ++i) b[at + size_t(i)] = uint8_t(v >> (56 - 8 * i));
}

// Keyed on K; V of the same type; rows 0..4 with K = V = the row number. 4 KiB blocks, header 0x800.
WrittenTable nonFiniteTable(FieldType type)
{
    // Two 8-byte fields make a 16-byte record, which the offsets in the tests below assume.
    ParadoxHeader h = header({field("K", type, 8), field("V", type, 8)}, 1);
    RowStore rows(2);
    for (int i = 0; i < 5; ++i) {
        const size_t r = rows.appendRow();
        // K = V = 1000, 2000, ... 5000, so row 2 holds 3000.
        rows.setReal(r, 0, 1000.0 * (i + 1));
        rows.setReal(r, 1, 1000.0 * (i + 1));
    }
    return writeTable(h, rows, typedKeyComparator(h));
}

TEST_P(NonFiniteKey, IsCorruptInAKeyFieldNamingRowAndField)
{
    const NonFiniteCase& c = GetParam();
    WrittenTable w = nonFiniteTable(c.type);
    // Record 2 starts at 0x800 + 6 + 2 * 16, and K is its first 8 bytes.
    putStored(w.db, 0x800 + 6 + 2 * 16, c.stored);
    try {
        readBack(w);
        FAIL() << "read without an error";
    } catch (const ParadoxError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Corrupt) << e.what();
        EXPECT_EQ(e.file(), "test.db");
        EXPECT_EQ(e.row(), 2);
        EXPECT_EQ(e.field(), 0);
        EXPECT_NE(std::string(e.what()).find("\"K\""), std::string::npos) << e.what();
    }
}

TEST_P(NonFiniteKey, ReadsAsTheValueOutsideTheKey)
{
    const NonFiniteCase& c = GetParam();
    WrittenTable w = nonFiniteTable(c.type);
    // The extra 8 bytes move the patch to V of row 2, leaving its key alone.
    putStored(w.db, 0x800 + 6 + 2 * 16 + 8, c.stored);
    const ReadResult r = readBack(w);
    ASSERT_EQ(r.table.rows.rowCount(), 5u);
    EXPECT_FALSE(std::isfinite(r.table.rows.real(2, 1)));
    // The key of the patched row still reads 3000, so the non-finite value stayed in V.
    EXPECT_EQ(r.table.rows.real(2, 0), 3000.0);
}

// Currency and Timestamp reuse stored patterns from the Number cases, in the same 8-byte layout.
INSTANTIATE_TEST_SUITE_P(OtherWriters, NonFiniteKey,
                         ::testing::Values(NonFiniteCase{"NumberNaN", FieldType::Number, 0xFFF8000000000000u},
                                           NonFiniteCase{"NumberNegativeNaN", FieldType::Number, 0x0007FFFFFFFFFFFFu},
                                           NonFiniteCase{"NumberInfinity", FieldType::Number, 0xFFF0000000000000u},
                                           NonFiniteCase{"NumberMinusInfinity", FieldType::Number, 0x000FFFFFFFFFFFFFu},
                                           NonFiniteCase{"CurrencyNaN", FieldType::Currency, 0xFFF8000000000000u},
                                           NonFiniteCase{"TimestampInfinity", FieldType::Timestamp, 0xFFF0000000000000u}),
                         [](const ::testing::TestParamInfo<NonFiniteCase>& info) { return std::string(info.param.name); });

}  // namespace
