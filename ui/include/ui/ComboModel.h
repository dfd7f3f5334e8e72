#pragma once
// The widget-free part of the code-list combos: how an item becomes the value written to the bound object, how the
// current value is found among the items, and how the items are sorted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lhp {

// The conversion modes (ZpPrevodu): 0 the code before "-", 2 the whole item text, 3 the parallel value list's
// entry, 4 as 3 for integer codes.
namespace combo {
inline constexpr int kKodPredPomlckou = 0;
inline constexpr int kCelaPolozka = 2;
inline constexpr int kDleJinehoSloupce = 3;
inline constexpr int kDleJinehoSloupceCislo = 4;

bool UsesValueList(int mode);
// The value of the item at `index` (text `item`). Modes 3 and 4 read the value list; without a selected item
// (index < 0, typed by hand) or an entry they give none.
std::optional<std::string> ItemValue(int mode, std::string_view item, const std::vector<std::string>& values,
                                     int index);
// The item the drop-down selects for the current value: the first match, else item 0 (-1 without items).
int FindValue(int mode, const std::vector<std::string>& items, const std::vector<std::string>& values,
              std::string_view value);
// The value-list entry of a table cell: mode 4 stores the integer as its decimal text.
std::string ValueListEntry(int mode, std::string_view cell);

// The sort key of an item: 0 by number (the code, blanks removed, padded on the left with "-" to 10), 1
// alphabetically (the text after the first "-"), 2 the whole item.
std::string SortKey(std::string_view item, int kind);
// The items sorted by key (keys compared trimmed, in the order a Czech reader expects: letters of either case
// together); items with equal keys end up in the reverse of their former order.
std::vector<std::string> TridPolozky(const std::vector<std::string>& items, int kind, bool ascending);
// The same order as the former indices of the items (a value list kept parallel to the items follows it).
std::vector<std::size_t> TridPoradi(const std::vector<std::string>& items, int kind, bool ascending);

} // namespace combo
} // namespace lhp
