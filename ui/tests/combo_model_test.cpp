/*
 * Checks the combo helpers that turn an item text into its stored value by mode, find an item
 * index from a value, normalize value-list entries, and sort items by their number, their text or
 * the whole item.
 */
#include <gtest/gtest.h>

#include "platform/cz.h"
#include "ui/ComboModel.h"

using namespace lhp;
using namespace lhp::literals;

namespace {

TEST(ui_combo, ItemValuesAndTheDropDownsMatchByMode)
{
    const std::vector<std::string> items{"12 - Buk", "5 - Jedle", "007 - Dub"};
    const std::vector<std::string> values{"12", "5", "7"};
    EXPECT_EQ(combo::ItemValue(0, items[0], {}, 0), "12");
    EXPECT_EQ(combo::ItemValue(0, "bez pomlcky ", {}, 0), "bez pomlcky");
    EXPECT_EQ(combo::ItemValue(2, items[1], {}, 1), "5 - Jedle");
    EXPECT_EQ(combo::ItemValue(3, items[2], values, 2), "7");
    EXPECT_EQ(combo::ItemValue(3, "napsano rukou", values, -1), std::nullopt);  // typed by hand: nothing written

    const struct {
        int mode;
        const char* value;
        int index;
    } cases[] = {
        {0, "5", 1}, {0, "12", 0}, {0, "99", 0}, {2, "5 - Jedle", 1}, {2, "5", 0}, {3, "7", 2}, {4, "5", 1},
    };
    // Mode 0 matches the number before the dash, and a value no item holds, such as 99, still
    // yields index 0. Mode 2 matches only the whole item text, so "5" gives 0 there.
    for (const auto& c : cases)
        EXPECT_EQ(combo::FindValue(c.mode, items, values, c.value), c.index) << c.mode << " " << c.value;
    // With no items there is nothing to fall back on, so the answer is -1.
    EXPECT_EQ(combo::FindValue(0, {}, {}, "5"), -1);
    EXPECT_EQ(combo::ValueListEntry(4, "007"), "7");
    EXPECT_EQ(combo::ValueListEntry(3, "007"), "007");
}

TEST(ui_combo, SortingByNumberTextOrWholeItem)
{
    const std::string cemerice("3 - Čemeřice"_cz);
    const std::vector<std::string> items{"12 - Buk", "5 - Jedle", "007 - Dub", cemerice};
    EXPECT_EQ(combo::TridPolozky(items, 0, true),
              (std::vector<std::string>{cemerice, "5 - Jedle", "12 - Buk", "007 - Dub"}));
    EXPECT_EQ(combo::TridPolozky(items, 1, true),
              (std::vector<std::string>{"12 - Buk", cemerice, "007 - Dub", "5 - Jedle"}));
    EXPECT_EQ(combo::TridPolozky(items, 0, false).front(), "007 - Dub");
    // Equal keys end reversed.
    EXPECT_EQ(combo::TridPolozky({"1 - A", "1 - B", "1 - C"}, 0, true),
              (std::vector<std::string>{"1 - C", "1 - B", "1 - A"}));
    // Spaces are dropped and the number is padded with '-' to ten characters. Since '-' sorts
    // below digits, "-------007" orders after "--------12", which is why 007 sorts last above.
    EXPECT_EQ(combo::SortKey("1 2 - x", 0), "--------12");
}

} // namespace
