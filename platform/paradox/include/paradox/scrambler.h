#pragma once
// The block scrambling of encrypted Paradox tables. Only the low 16 bits of the header's encryption value
// take part; no password is needed. Its tables come from a black-box measurement (tools/paradox).
#include <cstddef>
#include <cstdint>

namespace lhp::paradox {

class ParadoxScrambler {
public:
    // False until the scrambler's tables are measured; encrypted tables are then Unsupported.
    static bool available();
    // In place, one data block of `size` bytes (a multiple of 256) with its 1-based block number.
    static void scramble(uint8_t* block, size_t size, uint32_t encryption, uint32_t blockNumber);
    static void unscramble(uint8_t* block, size_t size, uint32_t encryption, uint32_t blockNumber);
};

}  // namespace lhp::paradox
