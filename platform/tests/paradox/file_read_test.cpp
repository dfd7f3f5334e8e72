// Reading a table from its files, a window of blocks at a time, gives what reading the same bytes in
// memory gives: on tables many windows long, with chains that jump back and forth, encrypted, and with a
// short last block.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "paradox_test_util.h"

using namespace lhp::paradox;
using namespace lhp::paradox::test;

namespace {

constexpr size_t kFileRows = 6000;

// About 150 blocks of 4 KiB: several read-ahead windows.
WrittenTable largeTable(int keys, uint32_t encryption)
{
    ParadoxHeader h = header({field("ID", FieldType::Long, 4), field("NAZEV", FieldType::Alpha, 80),
                              field("PLOCHA", FieldType::Number, 8), field("POZN", FieldType::Memo, 15)},
                             keys);
    h.encryption = encryption;
    RowStore rows(4);
    for (size_t i = 0; i < kFileRows; ++i) {
        const size_t r = rows.appendRow();
        rows.setInteger(r, 0, int64_t(i));
        rows.setBytes(r, 1, "Porost " + std::to_string(i * 7919 % 100000));
        if (i % 3) rows.setReal(r, 2, double(i) * 0.125);
        if (i % 500 == 0) rows.setBytes(r, 3, std::string(100 + i / 10, char('a' + i % 26)));
    }
    return writeTable(h, rows, keys ? typedKeyComparator(h) : KeyComparator{});
}

size_t headerSize(const WrittenTable& w) { return le16(w.db, 0x02); }
size_t blockSize(const WrittenTable& w) { return size_t(w.db[0x05]) * 1024; }
size_t blockCount(const WrittenTable& w) { return (w.db.size() - headerSize(w)) / blockSize(w); }
size_t blockAt(const WrittenTable& w, size_t block) { return headerSize(w) + (block - 1) * blockSize(w); }

// Links the blocks into the chain `order` (block numbers from 1).
void relink(WrittenTable& w, const std::vector<uint16_t>& order)
{
    put16(w.db, 0x0E, order.front());
    put16(w.db, 0x10, order.back());
    for (size_t i = 0; i < order.size(); ++i) {
        put16(w.db, blockAt(w, order[i]), i + 1 < order.size() ? order[i + 1] : 0);
        put16(w.db, blockAt(w, order[i]) + 2, i > 0 ? order[i - 1] : 0);
    }
}

struct FileCase {
    const char* name;
    int keys;
    uint32_t encryption;
    std::function<void(WrittenTable&)> change;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FromFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(FromFiles, ReadLikeTheirBytes)
{
    const FileCase& c = GetParam();
    WrittenTable w = largeTable(c.keys, c.encryption);
    ASSERT_GT(blockCount(w), 100u);
    if (c.change) c.change(w);
    ReadOptions options;
    options.checkIndex = true;
    const lhp::test::TempDir dir;
    const ReadOutcome fromBytes = readOutcome([&] { return readBack(w, options); });
    const ReadOutcome fromFiles =
        readOutcome([&] { return readBackFromFiles(w, dir, options); }, (dir.path() / "").string());
    EXPECT_EQ(fromBytes.error, "");
    EXPECT_EQ(fromFiles.error, fromBytes.error);
    ASSERT_EQ(fromBytes.rows.size(), kFileRows);
    ASSERT_EQ(fromFiles.rows.size(), kFileRows);
    for (size_t r = 0; r < kFileRows; ++r) ASSERT_EQ(fromFiles.rows[r], fromBytes.rows[r]) << "row " << r;
    EXPECT_EQ(fromFiles.notes, fromBytes.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FromFiles,
    ::testing::Values(
        FileCase{"Unkeyed", 0, 0, {}},
        FileCase{"KeyedAndEncrypted", 1, 0x5A3C96E1u, {}},
        // The second half forward, then the first half backward: long runs and a jump at every block.
        FileCase{"ChainJumpingBackAndForth", 0, 0,
                 [](WrittenTable& w) {
                     const size_t n = blockCount(w);
                     std::vector<uint16_t> order;
                     for (size_t b = n / 2 + 1; b <= n; ++b) order.push_back(uint16_t(b));
                     for (size_t b = n / 2; b >= 1; --b) order.push_back(uint16_t(b));
                     relink(w, order);
                 }},
        // The file ends right after the last record of its last block.
        FileCase{"ShortLastBlock", 0, 0,
                 [](WrittenTable& w) {
                     const size_t last = blockAt(w, blockCount(w));
                     const size_t recordSize = le16(w.db, 0x00);
                     w.db.resize(last + 6 + le16(w.db, last + 4) + recordSize);
                 }}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

}  // namespace
