#include "paradox/scrambler.h"

namespace lhp::paradox {

bool ParadoxScrambler::available() { return false; }

void ParadoxScrambler::scramble(uint8_t*, size_t, uint32_t, uint32_t) {}

void ParadoxScrambler::unscramble(uint8_t*, size_t, uint32_t, uint32_t) {}

}  // namespace lhp::paradox
