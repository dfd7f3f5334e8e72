// Row stores large enough that their buffers come from huge-page mappings: growth, copies and reads must behave
// exactly as with heap buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "paradox/paradox.h"

using namespace lhp::paradox;

namespace {

std::string textOfRow(size_t row) { return "radek " + std::to_string(row); }

void checkRows(const RowStore& store, size_t rows)
{
    ASSERT_EQ(store.rowCount(), rows);
    for (size_t r = 0; r < rows; r += 997) {
        EXPECT_EQ(store.integer(r, 0), int64_t(r) * 3) << r;
        EXPECT_EQ(store.real(r, 1), double(r) / 4) << r;
        EXPECT_EQ(store.bytes(r, 2), textOfRow(r)) << r;
        EXPECT_TRUE(store.isNull(r, 3)) << r;
    }
}

}  // namespace

TEST(RowStoreLarge, GrowsPastTheHugePageSizeAndCopiesKeepEveryValue)
{
    // 4 fields x 8 bytes x 200,000 rows: the slots cross 2 MiB several times while growing row by row.
    constexpr size_t kRows = 200000;
    RowStore store(4);
    for (size_t r = 0; r < kRows; ++r) {
        const size_t row = store.appendRow();
        store.setInteger(row, 0, int64_t(r) * 3);
        store.setReal(row, 1, double(r) / 4);
        store.setBytes(row, 2, textOfRow(r));
    }
    checkRows(store, kRows);
    EXPECT_EQ(store.integer(kRows - 1, 0), int64_t(kRows - 1) * 3);

    RowStore copy = store;  // what a write batch keeps to roll back to
    store.clear();
    EXPECT_EQ(store.rowCount(), 0u);
    checkRows(copy, kRows);

    RowStore reserved(4);
    reserved.reserve(kRows, size_t{8} << 20);
    for (size_t r = 0; r < 10; ++r) reserved.appendRow();
    EXPECT_TRUE(reserved.isNull(9, 0));
}
