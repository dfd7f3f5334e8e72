// Searches of a whole column from the first row are answered from a value index of the column; they must reach
// exactly the row, and leave the cursor exactly where, the row-by-row scan does.
#include "tables_test_util.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <random>

namespace lhp::tables::test {
namespace {

// The first row of the view whose column text equals the text (folded unless exact), by walking the view.
Bookmark walk(Cursor& c, const std::string& field, const std::string& text, bool exact)
{
    // A search that isn't exact folds both sides with toUpper, so it matches any letter case of
    // the text. An exact search compares the text as stored.
    const std::string wanted = exact ? text : lhp::text::toUpper(text);
    // The walk always restarts at the first row, so it returns the first match in the view's
    // order.
    for (c.first(); !c.eof(); c.next()) {
        const std::string value = c.fieldByName(field).asString();
        if ((exact ? value : lhp::text::toUpper(value)) == wanted) return c.bookmark();
    }
    // kNoRow means no row matched, and the walk then leaves the reference cursor at eof.
    return kNoRow;
}

class ValueIndex : public ::testing::TestWithParam<int> {};

TEST_P(ValueIndex, SearchesFromTheFirstRowMatchTheScanThroughPostsAndDeletes)
{
    // The parameter is the number of key fields: 1 keys the table on ID, and 0 leaves it in file
    // order.
    const int keyCount = GetParam();
    TempDir dir;
    // The codes differ only by case, by high bytes, by leading zeros or a space, or are empty, so
    // exact and folded searches often give different answers.
    const std::vector<std::string> codes{"a", "A", "bk", "BK", "Bk", "\xE8" "k", "\xC8K", "1", "01", "", " x"};
    // The seed is fixed, so a failing step number comes out the same on every run.
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<Values> rows;
    for (int i = 0; i < 150; ++i)
        rows.push_back({Value(static_cast<long long>(i * 3)), Value(codes[pick(codes.size())]),
            Value(static_cast<long long>(pick(5)))});
    writeParadox(dir.path(), "T.DB",
        {{"ID", FieldType::Long}, {"KOD", FieldType::Alpha, 5}, {"N", FieldType::Long}}, keyCount, rows);
    TableSession session;
    auto open = [&](Cursor& c) {
        c.setTableName(paths::fromNative(dir.path() / "T.DB"));
        c.open();
    };
    Cursor indexed(session), ranged(session), reference(session), writer(session);
    for (Cursor* c : {&indexed, &ranged, &reference, &writer}) open(*c);
    // A range works only on a keyed table. This one spans every ID (0 to 447 at the start, 1000
    // upward for posts), so the ranged cursor should see the same rows as the others.
    if (keyCount == 1) ranged.setRange({Value(-1ll)}, {Value(1000000ll)});

    long long nextId = 1000;
    int hits = 0;
    for (int step = 0; step < 300; ++step) {
        const size_t op = pick(12);
        // Of twelve ops, eight search: op 6 searches the numeric N, and op 7 searches for "zz",
        // which no row holds.
        if (op < 8) {
            const std::string text = op == 7 ? "zz" : codes[pick(codes.size())];
            const std::string field = op == 6 ? "N" : "KOD";
            const std::string probe = op == 6 ? std::to_string(pick(6)) : text;
            const bool exact = pick(2) == 0;
            const Bookmark expected = walk(reference, field, probe, exact);
            for (Cursor* c : {&indexed, &ranged}) {
                if (keyCount == 0 && c == &ranged) continue;
                // last() then first() moves the cursor away and back, so the search starts from
                // the first row.
                c->last();
                c->first();
                const bool found = c->scanFor(field, probe, exact);
                ASSERT_EQ(found, expected != kNoRow) << step;
                if (found) {
                    EXPECT_EQ(c->bookmark(), expected) << step;
                    EXPECT_FALSE(c->eof());
                } else {
                    EXPECT_TRUE(c->eof()) << step;
                    // On a miss, the cursor must end on the last row, where the reference walk
                    // shows it to be.
                    reference.last();
                    EXPECT_EQ(c->bookmark(), reference.bookmark()) << step;
                }
            }
            // Counting hits lets the final check show that the searches mostly found rows, not
            // only agreed on misses.
            hits += expected != kNoRow;
        } else if (op < 10) {
            writer.append();
            writer.fieldByName("ID").setInteger(nextId++);
            writer.fieldByName("KOD").setString(codes[pick(codes.size())]);
            writer.fieldByName("N").setInteger(static_cast<int64_t>(pick(5)));
            writer.post();
        } else if (op == 10 && writer.recordCount() > 70) {
            writer.first();
            // moveBy from the first row, by a number below recordCount, lands on an existing row.
            writer.moveBy(static_cast<int>(pick(static_cast<size_t>(writer.recordCount()))));
            writer.remove();
        } else {
            writer.first();
            writer.moveBy(static_cast<int>(pick(static_cast<size_t>(writer.recordCount()))));
            writer.edit();
            writer.fieldByName("KOD").setString(codes[pick(codes.size())]);
            writer.post();
        }
    }
    EXPECT_GT(hits, 50);
}

// The suite runs once keyed (1) and once in file order (0).
INSTANTIATE_TEST_SUITE_P(KeyedAndInFileOrder, ValueIndex, ::testing::Values(1, 0));

} // namespace
} // namespace lhp::tables::test
