#pragma once
// The scrambler's tables, measured by tools/paradox/measure_scrambler.cpp (internal).
#include <cstdint>

namespace lhp::paradox::detail {

extern const uint8_t kScramblePosition[256];  // P: the ciphertext offset of plaintext offset i is P[i] - block
extern const uint8_t kScrambleLow[256];       // A: indexed by plaintext offset + low byte of the value
extern const uint8_t kScrambleHigh[256];      // H: indexed by ciphertext offset + high byte of the value
extern const uint8_t kScrambleBlock[256];     // G: indexed by ciphertext offset + block number
extern const uint8_t kScrambleChunk[256];     // K: indexed by ciphertext offset + chunk number in the block

}  // namespace lhp::paradox::detail
