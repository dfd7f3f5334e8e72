// Damaged files: each case changes one thing in a valid table and expects the named kind and file.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>

#include "paradox_test_util.h"
#include "platform/cz.h"

using namespace lhp::literals;
using namespace lhp::paradox;
using namespace lhp::paradox::test;

namespace {


// Keyed on K; 1 KiB blocks of 29 records; row 0 has a 300-byte memo (type 3), row 1 one of 5,000 (type 2).
constexpr size_t kRecord = 35, kBlock1 = 0x800, kBlock2 = 0xC00, kDesc = 25;

// 40 rows of 35 bytes fill a first block of 29 and a second of 11, so both chain blocks and both
// memo block types are present.
WrittenTable baseTable()
{
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("T", FieldType::Alpha, 20), field("M", FieldType::Memo, 11)}, 1);
    h.blockSizeKiB = 1;
    RowStore rows(3);
    for (int i = 0; i < 40; ++i) {
        size_t r = rows.appendRow();
        rows.setInteger(r, 0, i);
        rows.setBytes(r, 1, "row " + std::to_string(i));
        if (i == 0) rows.setBytes(r, 2, std::string(300, 'a'));
        if (i == 1) rows.setBytes(r, 2, std::string(5000, 'b'));
    }
    return writeTable(h, rows, typedKeyComparator(h));
}

// Offset of a row's memo pointer: first block, 6-byte block header, row times 35, then 25 bytes
// into the record; row 1 is 0x800 + 6 + 35 + 25 = 2114. Only rows 0..28 lie in that block.
size_t descriptor(size_t row) { return kBlock1 + 6 + row * kRecord + kDesc; }

struct DamageCase {
    // Also the test name, via the name generator.
    const char* name;
    // Applied to a fresh base table in each test.
    std::function<void(WrittenTable&)> damage;
    std::optional<ErrorKind> kind;             // the error, or
    std::optional<ReadNote::Kind> note;        // the note of a read that succeeds
    const char* file;                          // the file the message names
    std::string_view mentions = {};            // more text the message holds (CP1250)
};

std::vector<DamageCase> damageCases()
{
    return {
        {"TruncatedHeader", [](WrittenTable& w) { w.db.resize(0x40); }, ErrorKind::Truncated, {}, "test.db"},
        {"HeaderSizePastTheEnd", [](WrittenTable& w) { put16(w.db, 0x02, 0xF000); }, ErrorKind::Truncated, {}, "test.db"},
        {"RecordSizeZero", [](WrittenTable& w) { put16(w.db, 0x00, 0); }, ErrorKind::Corrupt, {}, "test.db"},
        {"RecordSizeLargerThanTheBlock", [](WrittenTable& w) { put16(w.db, 0x00, 2000); }, ErrorKind::Corrupt, {}, "test.db"},
        {"FieldCountZero", [](WrittenTable& w) { put16(w.db, 0x21, 0); }, ErrorKind::Corrupt, {}, "test.db"},
        {"UnknownTypeCode", [](WrittenTable& w) { w.db[0x78] = 0x07; }, ErrorKind::Corrupt, {}, "test.db", "0x07"},
        {"NameWithoutItsNul",
         [](WrittenTable& w) {
             // The start of the field names after the descriptors; filling it with 'x' up to the
             // first block leaves no NUL to end a name.
             const size_t names = 0x78 + 3 * 2 + 4 + 3 * 4 + 261;
             for (size_t i = names; i < 0x800; ++i) w.db[i] = 'x';
         },
         ErrorKind::Corrupt, {}, "test.db"},
        {"KeyCountAboveFieldCount", [](WrittenTable& w) { put16(w.db, 0x23, 4); }, ErrorKind::Corrupt, {}, "test.db"},
        {"KeyedWithoutAKeyField", [](WrittenTable& w) { put16(w.db, 0x23, 0); }, ErrorKind::Corrupt, {}, "test.db"},
        {"BlockSizeCodeZero", [](WrittenTable& w) { w.db[0x05] = 0; }, ErrorKind::Corrupt, {}, "test.db"},
        {"BlockSizeCodeAbove32", [](WrittenTable& w) { w.db[0x05] = 33; }, ErrorKind::Corrupt, {}, "test.db", "33"},
        {"SizeInvalidForItsType", [](WrittenTable& w) { w.db[0x79] = 2; }, ErrorKind::Corrupt, {}, "test.db"},
        {"RecordSizeDisagreesWithTheFields", [](WrittenTable& w) { put16(w.db, 0x00, uint16_t(kRecord + 1)); },
         ErrorKind::Corrupt, {}, "test.db"},
        {"IndexFileGivenAsTable", [](WrittenTable& w) { w.db[0x04] = 1; }, ErrorKind::Unsupported, {}, "test.db"},
        {"ChainLoop", [](WrittenTable& w) { put16(w.db, kBlock2, 1); }, ErrorKind::Corrupt, {}, "test.db", "smyčka"_cz},
        {"NextBlockPastTheEnd", [](WrittenTable& w) { put16(w.db, kBlock1, 99); }, ErrorKind::Corrupt, {}, "test.db"},
        {"MoreRecordsThanFit", [](WrittenTable& w) { put16(w.db, kBlock1 + 4, 40 * kRecord); }, ErrorKind::Corrupt, {}, "test.db"},
        {"RecordCountDisagreesWithTheChain", [](WrittenTable& w) { put32(w.db, 0x06, 41); }, ErrorKind::Corrupt, {},
         "test.db", "41"},
        {"MissingLastBlock", [](WrittenTable& w) { w.db.resize(w.db.size() - 1024); }, ErrorKind::Truncated, {}, "test.db",
         "4096"},
        // A fault of a value is reported only when the chain and the counts are sound.
        {"BadBlobPointerAndAChainLoop",
         [](WrittenTable& w) {
             // A pointer to block 0x100000 with slot 0x3F, far past the end of the small .mb.
             put32(w.db, descriptor(0), 0x100000 | 0x3F);
             put16(w.db, kBlock2, 1);
         },
         ErrorKind::Corrupt, {}, "test.db", "smyčka"_cz},
        {"BadBlobPointerAndAMissingLastBlock",
         [](WrittenTable& w) {
             put32(w.db, descriptor(0), 0x100000 | 0x3F);
             w.db.resize(w.db.size() - 1024);
         },
         ErrorKind::Truncated, {}, "test.db", "4096"},
        {"BadBlobPointerAndARecordCountTheChainDisagreesWith",
         [](WrittenTable& w) {
             put32(w.db, descriptor(0), 0x100000 | 0x3F);
             put32(w.db, 0x06, 39);
         },
         ErrorKind::Corrupt, {}, "test.db", "39"},
        {"UnsupportedCodePage", [](WrittenTable& w) { put16(w.db, 0x6A, 437); }, ErrorKind::Unsupported, {}, "test.db", "437"},
        {"MbPointerPastTheEnd", [](WrittenTable& w) { put32(w.db, descriptor(0), 0x100000 | 0x3F); }, ErrorKind::Corrupt, {},
         "test.mb"},
        {"SlotIndex0x40", [](WrittenTable& w) { put32(w.db, descriptor(0), 0x1000 | 0x40); }, ErrorKind::Corrupt, {},
         "test.mb", "0x40"},
        {"BlobLengthPastItsBlock",
         [](WrittenTable& w) {
             // Masking the low byte of row 1's pointer gives its block offset in the .mb.
             const uint32_t block = le32(w.db, descriptor(1)) & ~0xFFu;
             put32(w.db, descriptor(1) + 4, 9000);
             // Setting the length to 9000 both in the record and in the block keeps them agreeing,
             // so only the length running past the block is wrong.
             put32(w.mb, block + 3, 9000);
         },
         ErrorKind::Corrupt, {}, "test.mb"},
        {"BlockTypeNeitherTwoNorThree", [](WrittenTable& w) { w.mb[0x1000] = 4; }, ErrorKind::Corrupt, {}, "test.mb"},
        {"LengthDisagreesWithTheSlot", [](WrittenTable& w) { put32(w.db, descriptor(0) + 4, 301); }, ErrorKind::Corrupt, {},
         "test.mb"},
        {"EmptySlot", [](WrittenTable& w) { w.mb[0x1000 + 12 + 5 * 0x3F + 4] = 0; }, ErrorKind::Corrupt, {}, "test.mb"},
        {"MissingMb", [](WrittenTable& w) { w.mb.clear(); }, ErrorKind::Corrupt, {}, "test.db"},
        {"PxRootPastTheEnd", [](WrittenTable& w) { put16(w.px, 0x1E, 500); }, {}, ReadNote::Kind::StaleIndex, "test.px"},
        {"PxOf200Levels", [](WrittenTable& w) { w.px[0x20] = 200; }, {}, ReadNote::Kind::StaleIndex, "test.px", "200"},
        {"PxStatisticsDisagree", [](WrittenTable& w) { w.px[0x800 + 6 + 4 + 3] ^= 1; }, {}, ReadNote::Kind::StaleIndex,
         "test.px"},
        {"PxEncrypted", [](WrittenTable& w) { put32(w.px, 0x25, 0xF4FB); }, {}, ReadNote::Kind::IndexNotChecked,
         "test.px"},
        {"PxMissing", [](WrittenTable& w) { w.px.clear(); }, {}, ReadNote::Kind::MissingIndex, "test.db"},
    };
}

// Parameterised over the damage cases.
class Damaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(Damaged, GivesTheNamedKindAndFile)
{
    const DamageCase& c = GetParam();
    WrittenTable w = baseTable();
    c.damage(w);
    ReadOptions options;
    options.checkIndex = true;
    if (c.kind) {
        try {
            // A case with an error kind must throw; reaching FAIL means the damage went unnoticed.
            readBack(w, options);
            FAIL() << "read without an error";
        } catch (const ParadoxError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.kind(), *c.kind) << what;
            EXPECT_EQ(e.file(), c.file) << what;
            // The message must start with the named file.
            EXPECT_EQ(what.rfind(c.file, 0), 0u) << what;
            if (!c.mentions.empty()) {
                EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
            }
        }
    } else {
        const ReadResult r = readBack(w, options);
        // A note case still reads all 40 rows and gives exactly one note.
        EXPECT_EQ(r.table.rows.rowCount(), 40u);
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_EQ(r.notes[0].kind, *c.note);
        EXPECT_EQ(r.notes[0].message.rfind(c.file, 0), 0u) << r.notes[0].message;
        if (!c.mentions.empty()) {
            EXPECT_NE(r.notes[0].message.find(c.mentions), std::string::npos) << r.notes[0].message;
        }
    }
}

TEST_P(Damaged, ReadFromItsFilesGivesWhatItsBytesGive)
{
    const DamageCase& c = GetParam();
    WrittenTable w = baseTable();
    c.damage(w);
    ReadOptions options;
    options.checkIndex = true;
    const lhp::test::TempDir dir;
    // Outcome from the in-memory bytes, compared with the outcome from the same bytes written as
    // files in a temporary directory.
    const ReadOutcome fromBytes = readOutcome([&] { return readBack(w, options); });
    const ReadOutcome fromFiles =
        readOutcome([&] { return readBackFromFiles(w, dir, options); }, (dir.path() / "").string());
    // Error, rows and notes must all be equal, so reading from files names the files and fails as
    // reading from bytes does.
    EXPECT_EQ(fromFiles.error, fromBytes.error);
    EXPECT_EQ(fromFiles.rows, fromBytes.rows);
    EXPECT_EQ(fromFiles.notes, fromBytes.notes);
}

INSTANTIATE_TEST_SUITE_P(Files, Damaged, ::testing::ValuesIn(damageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The undamaged table reads with no notes and keeps row 1's 5000-byte type-2 memo.
TEST(Damaged, BaseTableReadsCleanly)
{
    ReadOptions options;
    options.checkIndex = true;
    const ReadResult r = readBack(baseTable(), options);
    EXPECT_TRUE(r.notes.empty());
    EXPECT_EQ(r.table.rows.bytes(1, 2), std::string(5000, 'b'));
}

TEST(Damaged, UnpaddedLastTypeTwoBlockStillReads)
{
    // pxlib leaves the .MB unpadded after a type-2 blob; the blob's bytes are inside the file.
    WrittenTable w = baseTable();
    const uint32_t block = le32(w.db, descriptor(1)) & ~0xFFu;
    // The writer pads the file to 0x2000 bytes past the type-2 block's start.
    ASSERT_EQ(w.mb.size(), block + 0x2000);
    // Keeps only the block's first 9 bytes and the 5000 blob bytes, dropping the padding.
    w.mb.resize(block + 9 + 5000);
    EXPECT_EQ(readBack(w).table.rows.bytes(1, 2), std::string(5000, 'b'));
}

}  // namespace
