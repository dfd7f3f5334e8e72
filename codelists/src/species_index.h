#pragma once
// Look-ups by species code over the constant tables, precomputed once so that a look-up is a binary search
// over packed keys instead of a scan. Each gives what the scan of its table gives: the last equal row of the
// normalisation, the first equal row of the group and thinning tables, exact comparison of the stored code.
#include <cstdint>
#include <string_view>

namespace lhp::codelists {

// A code of 0 to 3 bytes packed with its length; codes of other lengths have no key (they match no row).
inline constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;

constexpr std::uint32_t codeKey(std::string_view code)
{
    if (code.size() > 3) {
        return kNoKey;
    }
    std::uint32_t key = static_cast<std::uint32_t>(code.size()) << 24;
    for (std::size_t i = 0; i < code.size(); ++i) {
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(code[i])) << (16 - 8 * i);
    }
    return key;
}

struct CleanCodeEntry {
    std::string_view normalised; // the normalised code, unpadded
    std::uint8_t group;          // its species group (14 when the group table lacks it)
};

// By the cleaned code (upper-cased, blanks removed): its normalised form and group; nullptr when the
// normalisation table lacks the code.
const CleanCodeEntry* findCleanCode(std::uint32_t key);
// By the padded code (exact, blanks kept): the growth-model class of the first equal group row; -1 when absent.
int growthModelClassOf(std::uint32_t key);
// By the padded code: the index 0..81 of the first equal thinning-species row; -1 when absent.
int thinningRowOf(std::uint32_t key);

} // namespace lhp::codelists
