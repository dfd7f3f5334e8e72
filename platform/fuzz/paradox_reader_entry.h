#pragma once
// The Paradox reader's fuzz entry, shared by the libFuzzer target and the corpus replay test.
// One input is read three ways: the whole input as a .DB; the .DB the header describes with the rest as
// its .MB; and that .DB with the rest as its .PX under the index check. Any exception other than
// ParadoxError escapes (a finding), as do sanitizer reports, leaks and hangs.
#include <cstddef>
#include <cstdint>
#include <span>

#include "paradox/paradox.h"

namespace lhp::paradox::fuzz {

// The length of the .DB part: what its header promises (header size + total blocks x block size).
inline size_t dbPartLength(std::span<const uint8_t> in)
{
    if (in.size() < 0x58) return in.size();
    const size_t headerSize = size_t(in[2] | (in[3] << 8));
    const size_t blocks = size_t(in[0x0C] | (in[0x0D] << 8));
    const size_t length = headerSize + blocks * size_t(in[5]) * 1024;
    return length < in.size() ? length : in.size();
}

inline void readOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> in(data, size);
    const size_t split = dbPartLength(in);
    TableBytes variants[3];
    variants[0].db = in;
    variants[0].dbName = "fuzz.db";
    variants[1].db = in.first(split);
    variants[1].dbName = "fuzz.db";
    variants[1].mb = in.subspan(split);
    variants[1].mbName = "fuzz.mb";
    variants[2].db = in.first(split);
    variants[2].dbName = "fuzz.db";
    variants[2].px = in.subspan(split);
    variants[2].pxName = "fuzz.px";
    for (int i = 0; i < 3; ++i) {
        ReadOptions options;
        options.checkIndex = i == 2;
        try {
            const ReadResult r = readTableBytes(variants[i], options);
            // Touch every value so that a bad offset into the arena shows.
            size_t sum = 0;
            for (size_t row = 0; row < r.table.rows.rowCount(); ++row)
                for (size_t f = 0; f < r.table.rows.fieldCount(); ++f)
                    if (!r.table.rows.isNull(row, f) && slotKind(r.table.header.fields[f].type) == SlotKind::Bytes)
                        for (char c : r.table.rows.bytes(row, f)) sum += uint8_t(c);
            (void)sum;
        } catch (const ParadoxError&) {
        }
    }
}

}  // namespace lhp::paradox::fuzz
