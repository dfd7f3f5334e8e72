/*
 * Maps combo items to the values they stand for and sorts item lists. In the two value-list modes
 * an item's value is the entry of a parallel list at the item's index, in kCelaPolozka it is the
 * whole item, and otherwise it is the trimmed text before the first dash. FindValue reverses that
 * mapping and falls back to the first item. TridPoradi orders items by a key that SortKey cuts
 * from each item, compared with Czech collation, and TridPolozky applies that order.
 */
#include "ui/ComboModel.h"

#include <algorithm>
#include <charconv>

#include "platform/text.h"

namespace lhp::combo {

namespace {

// Strips every byte up to and including the blank, control characters too; the unsigned cast keeps
// accented bytes above 127 from counting as blanks.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// "12 - Smrk" gives "12"; an item without a dash gives the whole item trimmed, because substr with
// npos takes all of it.
std::string codeOf(std::string_view item) { return std::string(trimmed(item.substr(0, item.find('-')))); }

// Keys keep their accents: the Czech order tells č from c, and puts the other accents after the plain letter.
std::string comparable(std::string_view key) { return std::string(trimmed(key)); }

} // namespace

bool UsesValueList(int mode) { return mode == kDleJinehoSloupce || mode == kDleJinehoSloupceCislo; }

// Nullopt comes only from the value-list modes, for an index outside the value list.
std::optional<std::string> ItemValue(int mode, std::string_view item, const std::vector<std::string>& values,
                                     int index)
{
    if (UsesValueList(mode)) {
        if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
        return values[static_cast<std::size_t>(index)];
    }
    if (mode == kCelaPolozka) return std::string(item);
    return codeOf(item);
}

// -1 only for an empty item list; a value found nowhere answers 0, so the first item is chosen.
int FindValue(int mode, const std::vector<std::string>& items, const std::vector<std::string>& values,
              std::string_view value)
{
    if (items.empty()) return -1;
    if (UsesValueList(mode)) {
        // Only indexes present in both lists are searched.
        for (std::size_t i = 0; i < values.size() && i < items.size(); ++i)
            if (values[i] == value) return static_cast<int>(i);
        return 0;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (*ItemValue(mode, items[i], values, static_cast<int>(i)) == value) return static_cast<int>(i);
    return 0;
}

// In the numeric mode a cell that trims to a whole integer is normalised: " 007" becomes "7". An
// empty cell, "+5", "7x" or a number that overflows long long is returned unchanged.
std::string ValueListEntry(int mode, std::string_view cell)
{
    if (mode != kDleJinehoSloupceCislo) return std::string(cell);
    const std::string_view t = trimmed(cell);
    long long number = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    if (ec != std::errc() || end != t.data() + t.size()) return std::string(cell);
    return std::to_string(number);
}

std::string SortKey(std::string_view item, int kind)
{
    const auto dash = item.find('-');
    switch (kind) {
    // Blanks are removed and the code is left-padded with '-' to 10 characters, so codes are
    // compared right-aligned: "12" becomes "--------12". Codes longer than 10 characters get no
    // padding.
    case 0: {
        std::string code;
        for (char c : item.substr(0, dash))
            if (c != ' ') code += c;
        if (code.size() < 10) code.insert(0, 10 - code.size(), '-');
        return code;
    }
    // Kind 1 is the text after the first dash, and an item without a dash sorts with an empty key.
    case 1: return dash == std::string_view::npos ? std::string() : std::string(item.substr(dash + 1));
    default: return std::string(item);
    }
}

// Returns item indexes in sorted order. The insertion sort is quadratic in the number of items.
std::vector<std::size_t> TridPoradi(const std::vector<std::string>& items, int kind, bool ascending)
{
    struct Entry {
        std::string key;
        std::size_t index;
    };
    std::vector<Entry> sorted;
    sorted.reserve(items.size());
    // From the last item to the first, each inserted after the entries whose keys are not greater: equal keys
    // end up reversed.
    for (std::size_t i = items.size(); i-- > 0;) {
        // comparable trims the key, so the blank after a dash in "12 - Smrk" does not take part in
        // the comparison.
        Entry e{comparable(SortKey(items[i], kind)), i};
        const auto at = std::upper_bound(sorted.begin(), sorted.end(), e.key,
                                         [](const std::string& k, const Entry& x) { return text::compareCzech(k, x.key) < 0; });
        sorted.insert(at, std::move(e));
    }
    std::vector<std::size_t> out;
    out.reserve(sorted.size());
    for (const Entry& e : sorted) out.push_back(e.index);
    // Reversing afterwards puts items with equal keys back in their input order for descending
    // sorts. For example, A and B with equal keys come out as B, A when ascending and A, B when
    // descending.
    if (!ascending) std::reverse(out.begin(), out.end());
    return out;
}

std::vector<std::string> TridPolozky(const std::vector<std::string>& items, int kind, bool ascending)
{
    std::vector<std::string> out;
    for (std::size_t i : TridPoradi(items, kind, ascending)) out.push_back(items[i]);
    return out;
}

} // namespace lhp::combo
