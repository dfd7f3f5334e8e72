#include "tables/collation.h"

#include "platform/cp1250_tables.h"

#include <algorithm>
#include <cstring>

namespace lhp::tables {

Collation collationForSortOrder(uint8_t sortOrderByte)
{
    return sortOrderByte == 0x00 ? Collation::Binary : Collation::Folded;
}

int compareAlpha(std::string_view a, std::string_view b, Collation collation)
{
    const size_t n = std::min(a.size(), b.size());
    if (collation == Collation::Binary) {
        if (n != 0) {
            const int c = std::memcmp(a.data(), b.data(), n);
            if (c != 0) {
                return c;
            }
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    const auto& upper = lhp::text::tables::kUpper;
    int tie = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) {
            continue;
        }
        const unsigned char fa = upper[ca];
        const unsigned char fb = upper[cb];
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
        if (tie == 0) {
            tie = ca < cb ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return tie;
}

} // namespace lhp::tables
