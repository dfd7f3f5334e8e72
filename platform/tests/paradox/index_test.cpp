// The .PX primary index: trees of one to three levels, statistics within 15 bits, stale and missing indexes.
#include <gtest/gtest.h>

#include "paradox_test_util.h"

using namespace lhp::paradox;
using namespace lhp::paradox::test;

namespace {


// Keyed on a wide alpha so that 1 KiB blocks hold 4 records and 4 index entries.
WrittenTable wideKeyTable(int rowCount, int firstKey = 0)
{
    ParadoxHeader h = header({field("KEY", FieldType::Alpha, 200), field("V", FieldType::Long, 4)}, 1);
    h.blockSizeKiB = 1;
    RowStore rows(2);
    for (int i = 0; i < rowCount; ++i) {
        size_t r = rows.appendRow();
        char key[16];
        std::snprintf(key, sizeof key, "k%06d", firstKey + i);
        rows.setBytes(r, 0, key);
        rows.setInteger(r, 1, i);
    }
    return writeTable(h, rows, typedKeyComparator(h));
}

struct LevelCase {
    int rows;
    int levels;
};

TEST(Index, TreesOfOneTwoAndThreeLevelsReadBackWithoutNotes)
{
    for (const LevelCase c : {LevelCase{10, 1}, {30, 2}, {100, 3}}) {
        SCOPED_TRACE(c.rows);
        const WrittenTable w = wideKeyTable(c.rows);
        ASSERT_FALSE(w.px.empty());
        EXPECT_EQ(w.px[0x04], 1);                // index file
        EXPECT_EQ(w.px[0x20], c.levels);
        EXPECT_EQ(le16(w.px, 0x1E), 1);  // the root comes first
        EXPECT_EQ(le16(w.px, 0x00), 206);
        ReadOptions options;
        options.checkIndex = true;
        const ReadResult r = readBack(w, options);
        EXPECT_TRUE(r.notes.empty()) << (r.notes.empty() ? "" : r.notes[0].message);
        EXPECT_EQ(r.table.rows.rowCount(), size_t(c.rows));
    }
}

TEST(Index, NonRootStatisticsStayWithin32767)
{
    // 327 records of 100 bytes per 32 KiB block, 308 index entries per index block: one index block could
    // hold every level-1 entry of 322 data blocks, but its statistic would exceed 32,767.
    ParadoxHeader h = header({field("K", FieldType::Alpha, 100)}, 1);
    h.blockSizeKiB = 32;
    RowStore rows(1);
    const int n = 105000;
    rows.reserve(size_t(n), size_t(n) * 8);
    for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "k%07d", i);
        rows.setBytes(rows.appendRow(), 0, key);
    }
    const WrittenTable w = writeTable(h, rows, typedKeyComparator(h));
    ASSERT_EQ(w.px[0x20], 2);
    // Root entries: key, block, statistic, 0.
    const size_t recordSize = 106;
    const size_t root = 0x800 + size_t(le16(w.px, 0x1E) - 1) * 32768;
    const int entries = int16_t(le16(w.px, root + 4)) / int(recordSize) + 1;
    EXPECT_GT(entries, 1);
    int64_t sum = 0;
    for (int e = 0; e < entries; ++e) {
        const size_t rec = root + 6 + size_t(e) * recordSize + 100;
        const int stat = ((w.px[rec + 2] << 8) | w.px[rec + 3]) ^ 0x8000;
        EXPECT_LE(stat, 32767);
        sum += stat;
    }
    EXPECT_EQ(sum, n);
    ReadOptions options;
    options.checkIndex = true;
    EXPECT_TRUE(readBack(w, options).notes.empty());
}

TEST(Index, StaleIndexIsReportedOnceAndTheTableStillReads)
{
    WrittenTable w = wideKeyTable(30);
    w.px = wideKeyTable(30, 1000).px;  // same shape, other keys
    ReadOptions options;
    options.checkIndex = true;
    const ReadResult r = readBack(w, options);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].kind, ReadNote::Kind::StaleIndex);
    EXPECT_EQ(r.table.rows.rowCount(), 30u);
}

TEST(Index, EmptyKeyedTableHasAnIndexWithoutBlocks)
{
    const WrittenTable w = wideKeyTable(0);
    EXPECT_EQ(w.px.size(), 0x800u);
    ReadOptions options;
    options.checkIndex = true;
    const ReadResult r = readBack(w, options);
    EXPECT_TRUE(r.notes.empty());
    EXPECT_EQ(r.table.rows.rowCount(), 0u);
}

TEST(Index, KeyedTableWithoutIndexReads)
{
    WrittenTable w = wideKeyTable(5);
    w.px.clear();
    EXPECT_EQ(readBack(w).table.rows.rowCount(), 5u);  // no check asked: no note either
}

}  // namespace
