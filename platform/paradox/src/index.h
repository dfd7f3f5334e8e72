#pragma once
// The .PX primary index: checked against the chain on read, rebuilt from the first keys on write.
#include <span>
#include <string>
#include <vector>

#include "paradox/paradox.h"

namespace lhp::paradox::detail {

// A data block of the chain: its number, its record count and the key bytes of its first record.
struct IndexedBlock {
    uint16_t number;
    uint32_t count;
    std::span<const uint8_t> firstKey;
};

// Adds one note when the index is stale, damaged or encrypted; never throws for the .PX's content.
void checkPrimaryIndex(std::span<const uint8_t> px, const std::string& pxName, const ParadoxHeader& db,
                       const std::vector<IndexedBlock>& blocks, uint64_t totalRecords, std::vector<ReadNote>& notes);

// The .PX bytes for the data blocks of a keyed table. Throws ParadoxError (Unsupported) naming `name`.
std::vector<uint8_t> buildPrimaryIndex(const ParadoxHeader& db, const std::vector<IndexedBlock>& blocks,
                                       const std::string& name);

// The most data blocks a keyed table may have (block numbers and statistics are 15-bit in the index).
constexpr size_t kMaxIndexedBlocks = 32767;
constexpr int kMaxIndexLevels = 8;

}  // namespace lhp::paradox::detail
