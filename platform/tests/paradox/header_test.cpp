// Header counters after a write, and a rewrite that keeps every header byte the codec does not update.
#include <gtest/gtest.h>

#include <set>

#include "paradox_test_util.h"

using namespace lhp::paradox;
using namespace lhp::paradox::test;

namespace {


struct CounterCase {
    size_t rows;
    uint16_t blocks;
};

TEST(Header, CountersAfterWritingZeroOneFullAndOneMoreBlock)
{
    ParadoxHeader h = header({field("ID", FieldType::AutoInc, 4), field("NAME", FieldType::Alpha, 100)});
    h.blockSizeKiB = 1;
    h.autoIncrement = 5;
    h.changeCount = 7;
    const size_t perBlock = (1024 - 6) / 104;  // 9
    for (const CounterCase c : {CounterCase{0, 0}, {1, 1}, {perBlock, 1}, {perBlock + 1, 2}}) {
        RowStore rows(2);
        for (size_t r = 0; r < c.rows; ++r) rows.setInteger(rows.appendRow(), 0, int64_t(r + 1));
        const std::vector<uint8_t> db = writeTable(h, rows).db;
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(le16(db, 0x00), 104);
        EXPECT_EQ(le16(db, 0x02), 0x800);
        EXPECT_EQ(db[0x04], 2);  // unkeyed
        EXPECT_EQ(db[0x05], 1);
        EXPECT_EQ(le32(db, 0x06), c.rows);
        EXPECT_EQ(le16(db, 0x0A), c.blocks);
        EXPECT_EQ(le16(db, 0x0C), c.blocks);
        EXPECT_EQ(le16(db, 0x0E), c.blocks ? 1 : 0);
        EXPECT_EQ(le16(db, 0x10), c.blocks);
        EXPECT_EQ(le16(db, 0x3A), c.blocks);
        EXPECT_EQ(le16(db, 0x4D), 0);                        // no free block
        EXPECT_EQ(int32_t(le32(db, 0x49)), std::max<int>(5, int(c.rows)));  // at least the largest + value
        EXPECT_EQ(db[0x2D], 8);                              // change count + 1
        EXPECT_EQ(le16(db, 0x64), 3);                        // fields + 1
        EXPECT_EQ(db[0x39], 12);
        EXPECT_EQ(le16(db, 0x58), 0x010C);
        EXPECT_EQ(le32(db, 0x25), 0xFF00FF00u);
        EXPECT_EQ(le16(db, 0x6A), 1250);
        EXPECT_EQ(db.size(), 0x800 + size_t(c.blocks) * 1024);
        if (c.blocks == 2) {
            EXPECT_EQ(le16(db, 0x800), 2);           // block 1 -> 2
            EXPECT_EQ(le16(db, 0x800 + 2), 0);
            EXPECT_EQ(le16(db, 0x800 + 4), 8 * 104); // nine records
            EXPECT_EQ(le16(db, 0xC00), 0);           // block 2 is the last
            EXPECT_EQ(le16(db, 0xC00 + 2), 1);
            EXPECT_EQ(le16(db, 0xC00 + 4), 0);       // one record
        }
    }
}

TEST(Header, ManyLongFieldNamesGrowTheHeaderInUnitsOf2KiB)
{
    std::vector<FieldDef> fields;
    for (int i = 0; i < 200; ++i) fields.push_back(field("a_rather_long_field_name_" + std::to_string(i), FieldType::Short, 2));
    ParadoxHeader h = header(fields);
    RowStore rows(fields.size());
    rows.setInteger(rows.appendRow(), 199, 42);
    const WrittenTable w = writeTable(h, rows);
    EXPECT_EQ(le16(w.db, 0x02) % 0x800, 0);
    EXPECT_GT(le16(w.db, 0x02), 0x800);
    const ReadResult r = readBack(w);
    EXPECT_EQ(r.table.header.fields[199].name, "a_rather_long_field_name_199");
    EXPECT_EQ(r.table.rows.integer(0, 199), 42);
}

TEST(Header, RewriteKeepsEveryByteItDoesNotUpdate)
{
    ParadoxHeader h = header({field("K", FieldType::Long, 4), field("T", FieldType::Alpha, 30), field("P", FieldType::AutoInc, 4)}, 1);
    h.sortOrder = sortorder::international;
    h.sortOrderName = "intl";
    RowStore rows(3);
    for (int i = 1; i <= 3; ++i) {
        size_t r = rows.appendRow();
        rows.setInteger(r, 0, i);
        rows.setBytes(r, 1, "row");
        rows.setInteger(r, 2, i * 10);
    }
    WrittenTable w = writeTable(h, rows, typedKeyComparator(h));
    // Bytes another program left: pointers, unknown fields, a table name, flags the codec clears.
    std::vector<uint8_t>& db = w.db;
    for (size_t at : {0x12u, 0x16u, 0x1Au, 0x2Eu, 0x30u, 0x34u, 0x3Eu, 0x40u, 0x44u, 0x51u, 0x60u, 0x66u, 0x6Cu, 0x70u})
        db[at] = uint8_t(0xA0 + (at & 0x1F));
    db[0x14] = 1;  // rebuild required
    db[0x2A] = 1;
    db[0x4D] = 9;  // a free block
    db[0x78 + 3 * 2] = 0xEE;  // the table-name pointer of the variable part
    const ReadResult first = readBack(w);
    ASSERT_EQ(first.table.header.original.size(), 0x800u);

    RowStore more(3);
    for (int i = 1; i <= 20; ++i) {
        size_t r = more.appendRow();
        more.setInteger(r, 0, i);
        more.setInteger(r, 2, i * 100);
    }
    const std::vector<uint8_t> rewritten = writeTable(first.table.header, more, typedKeyComparator(first.table.header)).db;
    const std::set<size_t> updated = {0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
                                      0x14, 0x2A, 0x2D, 0x3A, 0x3B, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x64, 0x65};
    for (size_t i = 0; i < 0x800; ++i) {
        if (updated.count(i)) continue;
        EXPECT_EQ(rewritten[i], db[i]) << "header byte " << std::hex << i;
    }
    EXPECT_EQ(le32(rewritten, 0x06), 20u);
    EXPECT_EQ(rewritten[0x14], 0);
    EXPECT_EQ(rewritten[0x2A], 0);
    EXPECT_EQ(le16(rewritten, 0x4D), 0);
    EXPECT_EQ(rewritten[0x2D], uint8_t(db[0x2D] + 1));
    EXPECT_EQ(le32(rewritten, 0x49), 2000u);
    EXPECT_EQ(rewritten[0x29], sortorder::international);
}

TEST(Header, SchemaChangeRebuildsTheVariablePartAndKeepsTheFixedPart)
{
    ParadoxHeader h = header({field("A", FieldType::Alpha, 10)});
    RowStore rows(1);
    rows.setBytes(rows.appendRow(), 0, "x");
    WrittenTable w = writeTable(h, rows);
    w.db[0x3E] = 0x5A;
    ParadoxHeader changed = readBack(w).table.header;
    changed.fields.push_back(field("NEW", FieldType::Number, 8));
    RowStore wider(2);
    wider.setBytes(wider.appendRow(), 0, "y");
    wider.setReal(0, 1, 2.5);
    const WrittenTable w2 = writeTable(changed, wider);
    EXPECT_EQ(w2.db[0x3E], 0x5A);
    const ReadResult r = readBack(w2);
    ASSERT_EQ(r.table.header.fields.size(), 2u);
    EXPECT_EQ(r.table.header.fields[1].name, "NEW");
    EXPECT_EQ(r.table.rows.real(0, 1), 2.5);
}

}  // namespace
