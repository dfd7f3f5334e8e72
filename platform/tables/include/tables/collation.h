#pragma once
// The one alpha collation of the engine. Rows are kept in key order under it, seeks and ranges compare with it,
// and the write side orders rows and builds the primary index with it; nothing else may compare alpha keys.
//
// The header's sort-order byte selects it:
// - 0x00 ("ascii"): the binary order, byte by byte.
// - every other value (0xB7 international, 0x62 "ANSIINTL" as pxlib writes it, the Nordic and Spanish orders, and
//   any unknown value): the CP1250 fold table first (upper-cased bytes), the bytes themselves to break ties. So "a"
//   sorts next to "A" and before "B", and "a" and "A" stay distinct keys. This is close to the international
//   orders; the exact Czech collation of other Paradox software is not public ("ch" does not sort after "h").
#include <cstdint>
#include <string_view>

namespace lhp::tables {

enum class Collation : uint8_t { Binary, Folded };

Collation collationForSortOrder(uint8_t sortOrderByte);

// <0, 0, >0. A shorter text that is a prefix of the longer one sorts first.
int compareAlpha(std::string_view a, std::string_view b, Collation collation);

} // namespace lhp::tables
