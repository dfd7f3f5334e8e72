#pragma once
// Byte-level facts of the Paradox format shared by the reader and the writer (internal).
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "paradox/paradox.h"
#include "platform/cz.h"

namespace lhp::paradox::detail {

inline uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void putLe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void putLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline uint16_t be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint64_t be64(const uint8_t* p) { return (uint64_t(be32(p)) << 32) | be32(p + 4); }
inline void putBe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void putBe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
inline void putBe64(uint8_t* p, uint64_t v)
{
    putBe32(p, uint32_t(v >> 32));
    putBe32(p + 4, uint32_t(v));
}

// Modified big-endian numbers: the top bit inverted; all-zero bytes are NULL.
inline uint16_t encodeShort(int16_t v) { return uint16_t(uint16_t(v) ^ 0x8000u); }
inline uint32_t encodeLong(int32_t v) { return uint32_t(v) ^ 0x80000000u; }
inline uint64_t encodeDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return (bits >> 63) ? ~bits : bits ^ (uint64_t{1} << 63);
}
inline double decodeDouble(uint64_t raw)
{
    uint64_t bits = (raw >> 63) ? raw ^ (uint64_t{1} << 63) : ~raw;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

constexpr size_t kFixedHeader = 0x58;     // common part of every header
constexpr size_t kExtendedHeader = 0x78;  // with the 4.x data-file part 0x58..0x77
constexpr size_t kBlockHeader = 6;
constexpr size_t kHeaderUnit = 0x800;
constexpr uint32_t kEncryptionMarker = 0xFF00FF00u;
constexpr size_t kMbUnit = 0x1000;

// Offsets in the header.
namespace off {
constexpr size_t recordSize = 0x00, headerSize = 0x02, fileType = 0x04, blockSize = 0x05, numRecords = 0x06,
                 blocksInUse = 0x0A, totalBlocks = 0x0C, firstBlock = 0x0E, lastBlock = 0x10,
                 rebuild1 = 0x14, pxRoot = 0x1E, pxLevels = 0x20, numFields = 0x21, keyFields = 0x23,
                 encryption1 = 0x25, sortOrder = 0x29, rebuild2 = 0x2A, changeCount = 0x2D,
                 writeProtected = 0x38, version = 0x39, maxBlocks = 0x3A, auxPasswords = 0x3D,
                 autoInc = 0x49, firstFree = 0x4D, version2a = 0x58, version2b = 0x5A, encryption2 = 0x5C,
                 hiFieldId = 0x64, codePage = 0x6A;
}

constexpr uint8_t kFileKeyed = 0, kFileIndex = 1, kFileUnkeyed = 2;

// The table name's length in the variable part.
inline size_t tableNameBytes(uint8_t versionByte) { return versionByte >= version::v7 ? 261 : 79; }
inline bool hasExtendedHeader(uint8_t versionByte) { return versionByte >= 5; }

// Whether the size byte is valid for the type.
bool validFieldSize(FieldType type, uint8_t size);

std::string hex(uint64_t v, int digits = 0);

// A message joined from CP1250 pieces; the Czech pieces are _cz literals (string views).
template <class... Pieces>
std::string message(const Pieces&... pieces)
{
    std::string out;
    (out.append(std::string_view(pieces)), ...);
    return out;
}

// The parsed header of a .DB with the counts the reader needs.
struct DbHeaderInfo {
    ParadoxHeader header;
    size_t headerSize = 0;
    uint32_t numRecords = 0;
    uint16_t totalBlocks = 0;
    uint16_t firstBlock = 0;
    uint8_t fileType = 0;
};

// Checks and parses the header of .DB bytes. Throws ParadoxError naming `name`. The bytes may end after
// the header: the chain walk checks the data blocks.
DbHeaderInfo parseDbHeader(std::span<const uint8_t> db, const std::string& name, uint16_t level3CodePage);

// The field list (type, size, name) of two headers is equal.
bool sameFields(const std::vector<FieldDef>& a, const std::vector<FieldDef>& b);

}  // namespace lhp::paradox::detail
