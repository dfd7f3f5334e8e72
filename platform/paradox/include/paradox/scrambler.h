#pragma once
// The block scrambling of encrypted Paradox tables. Only the low 16 bits of the header's encryption value
// take part, so no password is needed to read or to write: a table password is no protection. The tables
// come from a black-box measurement of pxlib (tools/paradox/measure_scrambler.cpp). Data blocks of the .DB
// are scrambled; the .PX and .MB files stay plain, as pxlib writes them.
#include <cstddef>
#include <cstdint>

namespace lhp::paradox {

class ParadoxScrambler {
public:
    // In place, one data block of `size` bytes (a multiple of 256) with its 1-based block number.
    static void scramble(uint8_t* block, size_t size, uint32_t encryption, uint32_t blockNumber);
    static void unscramble(uint8_t* block, size_t size, uint32_t encryption, uint32_t blockNumber);
};

}  // namespace lhp::paradox
