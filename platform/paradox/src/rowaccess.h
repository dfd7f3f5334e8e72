#pragma once
// Direct access to a RowStore's storage for the reader's decode loop (internal).
#include <string>

#include "paradox/paradox.h"

namespace lhp::paradox {

struct RowStoreAccess {
    using Slot = RowStore::Slot;

    // Sizes the store for `rows` rows whose slots are zero and whose NULL bits are clear.
    static void resize(RowStore& rs, size_t rows)
    {
        rs.rows_ = rows;
        rs.slots_.assign(rows * rs.fields_, Slot{0});
        rs.nulls_.assign(rows * rs.nullWords_, 0);
    }
    static Slot* slots(RowStore& rs) { return rs.slots_.data(); }
    static uint64_t* nulls(RowStore& rs) { return rs.nulls_.data(); }
    static size_t nullWords(const RowStore& rs) { return rs.nullWords_; }
    static RowStore::Arena& arena(RowStore& rs) { return rs.arena_; }
};

}  // namespace lhp::paradox
