#pragma once
// Conversion between a table's code page and CP1250 by the codec's own 256-entry tables.
#include <cstdint>

namespace lhp::paradox::detail {

extern const uint16_t kCp852ToCp1250[256];
extern const uint16_t kCp1250ToCp852[256];
extern const uint16_t kCp1252ToCp1250[256];
extern const uint16_t kCp1250ToCp1252[256];

constexpr uint16_t kNoEquivalent = 0xFFFF;

// Both directions for one table code page; null tables mean CP1250 itself (bytes as stored).
struct CodePageTables {
    const uint16_t* toCp1250 = nullptr;
    const uint16_t* fromCp1250 = nullptr;
    bool identity() const { return toCp1250 == nullptr; }
};

// False when the page is not supported (only 1250, 852 and 1252 are).
bool codePageTables(uint16_t codePage, CodePageTables& out);

}  // namespace lhp::paradox::detail
