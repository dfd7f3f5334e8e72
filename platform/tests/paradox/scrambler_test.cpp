// The block scrambler on its own: it inverts, and it acts per 256-byte chunk as the measurement found.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "paradox/scrambler.h"

using lhp::paradox::ParadoxScrambler;

namespace {

TEST(Scrambler, UnscrambleInvertsScrambleForValuesBlocksAndSizes)
{
    std::mt19937 rng(7);
    for (uint32_t value : {1u, 0xF4FBu, 2485777659u, 0x10000u, 0xFFFFFFFFu})
        for (uint32_t block : {1u, 2u, 255u, 256u, 257u, 65535u})
            for (size_t size : {size_t(1024), size_t(4096), size_t(32768)}) {
                std::vector<uint8_t> plain(size);
                for (uint8_t& b : plain) b = uint8_t(rng());
                std::vector<uint8_t> data = plain;
                ParadoxScrambler::scramble(data.data(), size, value, block);
                EXPECT_NE(data, plain);
                ParadoxScrambler::unscramble(data.data(), size, value, block);
                ASSERT_EQ(data, plain) << value << " " << block << " " << size;
            }
}

TEST(Scrambler, OnePlaintextByteChangesOneCipherByteOfTheSameChunk)
{
    std::vector<uint8_t> a(1024, 0), b(1024, 0);
    b[300] = 0x5A;
    ParadoxScrambler::scramble(a.data(), a.size(), 0xF4FB, 3);
    ParadoxScrambler::scramble(b.data(), b.size(), 0xF4FB, 3);
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++changed;
        EXPECT_EQ(i / 256, 1u);
        EXPECT_EQ(a[i] ^ b[i], 0x5A);
    }
    EXPECT_EQ(changed, 1);
    // Only the low 16 bits of the value take part.
    std::vector<uint8_t> c(1024, 0);
    ParadoxScrambler::scramble(c.data(), c.size(), 0x1234F4FB, 3);
    EXPECT_EQ(c, a);
}

}  // namespace
