#pragma once
// pxlib as an independent second implementation, for tests and benchmarks only. The rules follow its
// measured faults: never a .MB handed to it for reading, raw records with PX_put_data_* + PX_put_record,
// NULL taken from the raw bytes, no encodings set (code-page bytes are converted here with iconv), every
// return code checked, memory FILE*s instead of files.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "paradox/paradox.h"

namespace lhp::paradox::crosscheck {

// A pxlib call failed or its error handler was called.
class PxlibError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PxlibWriteOptions {
    std::string password;                // non-empty: an encrypted table
    std::filesystem::path blobFile;      // where pxlib writes the .MB of a table with blob fields
    int blockSizeKiB = 0;                // 0: pxlib's default
};

struct PxlibFiles {
    std::vector<uint8_t> db;
    std::vector<uint8_t> px;  // keyed tables
};

// Writes the rows with pxlib in the given order. The header gives the fields, key count, code page and
// sort-order byte; text is converted from CP1250 to the code page with iconv.
PxlibFiles writeWithPxlib(const ParadoxHeader& header, const RowStore& rows, const PxlibWriteOptions& options = {});

// Reads a memo-free table with pxlib (PX_get_record, NULL from the raw bytes, values by PX_get_data_*).
// Alpha text is converted from the header's code page to CP1250 with iconv.
ParadoxTable readWithPxlib(std::span<const uint8_t> db);

struct PxlibIndexEntry {
    std::vector<uint8_t> key;
    int blockNumber;
    int numRecords;
    int level;
};

// PX_read_primary_index + PX_add_primary_index on the .DB and .PX bytes: the return code of the pair
// (0 when both succeed) and the entries pxlib loaded.
int loadIndexWithPxlib(std::span<const uint8_t> db, std::span<const uint8_t> px, std::vector<PxlibIndexEntry>& entries);

// The benchmark peer: PX_open_fp on the bytes in memory, PX_get_record for every row, no decoding.
// Returns the number of records read.
size_t pxlibRecordLoop(std::span<const uint8_t> db);

// The benchmark peer with decoding: PX_get_record for every row, then PX_get_data_* for every non-NULL field
// (no code-page conversion). Returns a checksum of the decoded values.
size_t pxlibDecodedRecordLoop(std::span<const uint8_t> db);

// Converts between CP1250 and another code page with iconv (tests only).
std::string iconvConvert(const std::string& text, const char* from, const char* to);
const char* iconvName(uint16_t codePage);

}  // namespace lhp::paradox::crosscheck
