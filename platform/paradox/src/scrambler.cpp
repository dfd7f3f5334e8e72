// Block scrambling of encrypted tables. For block n (1-based), 256-byte chunk c of the block, plaintext
// offset i in the chunk and the low 16 bits lo/hi of the header's encryption value:
//   j = (P[i] - n) mod 256
//   cipher[j] = plain[i] ^ A[(i + lo) mod 256] ^ H[(j + hi) mod 256] ^ G[(j + n) mod 256] ^ K[(j + c) mod 256]
// (tables measured from outside, see tools/paradox/measure_scrambler.cpp).
#include "paradox/scrambler.h"

#include <cstring>

#include "scrambler_tables.h"

namespace lhp::paradox {

using namespace detail;

namespace {

// For one block: the ciphertext offset of each plaintext offset, and the part of the mask shared by the
// chunks (by ciphertext offset).
struct BlockKey {
    uint8_t position[256];
    uint8_t mask[256];

    BlockKey(uint32_t encryption, uint32_t blockNumber)
    {
        const unsigned lo = encryption & 0xFF, hi = (encryption >> 8) & 0xFF, n = blockNumber & 0xFF;
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned j = (kScramblePosition[i] - n) & 0xFF;
            position[i] = uint8_t(j);
            mask[j] = uint8_t(kScrambleLow[(i + lo) & 0xFF] ^ kScrambleHigh[(j + hi) & 0xFF] ^ kScrambleBlock[(j + n) & 0xFF]);
        }
    }
};

}  // namespace

void ParadoxScrambler::scramble(uint8_t* block, size_t size, uint32_t encryption, uint32_t blockNumber)
{
    const BlockKey key(encryption, blockNumber);
    uint8_t out[256];
    for (size_t c = 0; c < size / 256; ++c) {
        uint8_t* chunk = block + c * 256;
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned j = key.position[i];
            out[j] = uint8_t(chunk[i] ^ key.mask[j] ^ kScrambleChunk[(j + c) & 0xFF]);
        }
        std::memcpy(chunk, out, 256);
    }
}

void ParadoxScrambler::unscramble(uint8_t* block, size_t size, uint32_t encryption, uint32_t blockNumber)
{
    const BlockKey key(encryption, blockNumber);
    uint8_t out[256];
    for (size_t c = 0; c < size / 256; ++c) {
        uint8_t* chunk = block + c * 256;
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned j = key.position[i];
            out[i] = uint8_t(chunk[j] ^ key.mask[j] ^ kScrambleChunk[(j + c) & 0xFF]);
        }
        std::memcpy(chunk, out, 256);
    }
}

}  // namespace lhp::paradox
