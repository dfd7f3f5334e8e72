#pragma once
// Paradox tables: the project's own reader and writer of .DB tables, .PX primary indexes and .MB blob
// files, written from the public descriptions of the format ("The PARADOX File Structure" by Randy Beck,
// "PARADOX 4.x FILE FORMATS" by Kevin Mitchell) and from black-box measurements.
//
// Text inside the program is CP1250 bytes; this codec is the edge where the table's code page is
// converted (own 256-entry tables, never iconv or a locale). Level-3 headers carry no code page: the
// caller names it (ReadOptions::level3CodePage, default 852, the DOS page of Czech installations).
//
// Values live in a RowStore: one 8-byte slot per field and row, one NULL bitmap per row and one byte
// arena per table for alpha, memo, blob, bytes and BCD values. NULL is distinct from 0 and from "".
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "paradox/bulk_allocator.h"
#include "platform/errors.h"

namespace lhp::paradox {

// ---------------------------------------------------------------------------------------------------
// Errors

enum class ErrorKind {
    Truncated,    // the file ends before what its header promises
    Corrupt,      // inconsistent counts, chains, pointers or blob descriptors
    Unsupported,  // a valid file this codec does not handle (code page, encryption, too many blocks)
    CodePage,     // a byte or character without an equivalent in the other code page
    Range,        // a value the field cannot hold (writer)
};

const char* errorKindName(ErrorKind kind);

// Every message names the file; block, row and field are -1 when they do not apply.
class ParadoxError : public EFrameworkError {
public:
    ParadoxError(ErrorKind kind, std::string file, std::string detail, int64_t block = -1, int64_t row = -1,
                 int field = -1);

    ErrorKind kind() const noexcept { return kind_; }
    const std::string& file() const noexcept { return file_; }
    int64_t block() const noexcept { return block_; }
    int64_t row() const noexcept { return row_; }   // 0-based row in chain order
    int field() const noexcept { return field_; }   // 0-based field number
    const std::string& detail() const noexcept { return detail_; }

private:
    ErrorKind kind_;
    std::string file_;
    std::string detail_;
    int64_t block_;
    int64_t row_;
    int field_;
};

// ---------------------------------------------------------------------------------------------------
// Schema

enum class FieldType : uint8_t {
    Alpha = 0x01,       // A: code-page text, 1..255 bytes
    Date = 0x02,        // D
    Short = 0x03,       // S
    Long = 0x04,        // I
    Currency = 0x05,    // $
    Number = 0x06,      // N
    Logical = 0x09,     // L
    Memo = 0x0C,        // M: text blob
    Blob = 0x0D,        // B: binary blob
    FmtMemo = 0x0E,     // F: formatted memo (opaque bytes)
    Ole = 0x0F,         // O
    Graphic = 0x10,     // G
    Time = 0x14,        // T
    Timestamp = 0x15,   // @
    AutoInc = 0x16,     // +
    Bcd = 0x17,         // #: always 17 bytes; the size byte holds the decimals (0..32)
    Bytes = 0x18,       // Y: raw bytes, 1..255
};

bool isKnownFieldType(uint8_t code);
bool isBlobType(FieldType type);       // M, B, F, O, G
char fieldTypeLetter(FieldType type);  // 'A', 'D', 'S', ...

// Slot kinds: which RowStore accessor a field type uses.
enum class SlotKind { Integer, Real, Bytes };
SlotKind slotKind(FieldType type);

struct FieldDef {
    std::string name;  // CP1250
    FieldType type = FieldType::Alpha;
    uint8_t size = 1;  // the header's size byte: bytes in the record, or the decimals of a BCD field

    int recordBytes() const { return type == FieldType::Bcd ? 17 : size; }
    int bcdDecimals() const { return type == FieldType::Bcd ? size : 0; }
    // Bytes of a blob field kept in the record before its 10-byte descriptor.
    int leaderBytes() const { return isBlobType(type) ? size - 10 : 0; }
};

// Version byte at 0x39.
namespace version {
constexpr uint8_t v30 = 3;   // Paradox 3.0
constexpr uint8_t v35 = 4;   // Paradox 3.5
constexpr uint8_t v4 = 9;    // Paradox 4.x (5..9)
constexpr uint8_t v5 = 11;   // Paradox 5.x (10, 11)
constexpr uint8_t v7 = 12;   // Paradox 7.x
}  // namespace version

// 3, 4, 5 or 7 for a version byte 3..12; 0 for any other.
int formatLevel(uint8_t versionByte);
// The lowest level whose tables may hold the type (3, 4 or 5).
int minimumLevel(FieldType type);

// Sort-order bytes at 0x29.
namespace sortorder {
constexpr uint8_t ascii = 0x00;
constexpr uint8_t international = 0xB7;
constexpr uint8_t norwegianDanish = 0x82;
constexpr uint8_t norwegianDanish4 = 0xE6;
constexpr uint8_t swedishFinnish = 0xF0;
constexpr uint8_t spanish = 0x5D;
constexpr uint8_t ansiInternational = 0x62;  // what pxlib writes, named "ANSIINTL"
}  // namespace sortorder

struct ParadoxHeader {
    uint8_t version = version::v7;  // the file's version byte (0x39)
    int keyFieldCount = 0;          // the first keyFieldCount fields form the primary key
    uint8_t blockSizeKiB = 4;       // 1..32
    uint16_t codePage = 1250;       // 1250, 852 or 1252; for level 3 the one the reader assumed
    uint8_t sortOrder = sortorder::ascii;
    std::string sortOrderName;      // a hint only ("ascii", "intl", "ANSIINTL", ...)
    uint32_t encryption = 0;        // 0 = plain
    uint8_t writeProtected = 0;
    uint8_t auxPasswords = 0;
    int32_t autoIncrement = 0;      // counter at 0x49
    uint8_t changeCount = 0;        // 0x2D
    std::string tableName;          // the name stored in the header (CP1250)
    std::vector<FieldDef> fields;
    // The header bytes as read (empty for a new table). A rewrite keeps every byte the codec does not
    // update; when the field list differs from these bytes, the variable part is rebuilt.
    std::vector<uint8_t> original;

    bool keyed() const { return keyFieldCount > 0; }
    int level() const { return formatLevel(version); }
    int recordSize() const;  // sum of the fields' record bytes
    int blockSize() const { return blockSizeKiB * 1024; }
    int fieldIndex(std::string_view name) const;  // exact name, -1 when absent
};

// A header for a new table: level 7, 4 KiB blocks (more when a record needs them), no encryption.
ParadoxHeader newTableHeader(std::vector<FieldDef> fields, int keyFieldCount, uint16_t codePage,
                             uint8_t sortOrder, std::string sortOrderName, std::string tableName);

// ---------------------------------------------------------------------------------------------------
// Rows

// Days between 1.1.0001 (file day 1) and 1899-12-30 (system day 0).
constexpr int64_t kFileDayOffset = 693594;
constexpr int64_t kMillisPerDay = 86400000;

// Row storage in slots. Slot contents by field type:
//   S, I, +          integer(): the value
//   D                integer(): days since 1899-12-30 (file day number - 693,594)
//   T                integer(): milliseconds since midnight
//   L                integer(): 0 or 1
//   N, $             real(): the value
//   @                real(): milliseconds since 1899-12-30 00:00
//   A, M             bytes(): CP1250 text (A without trailing NULs)
//   B, F, O, G, Y    bytes(): opaque bytes (Y: the full field width as stored)
//   #                bytes(): decimal text "-123.4500" with '.' and exactly the field's decimals
class RowStore {
public:
    explicit RowStore(size_t fieldCount = 0);

    size_t fieldCount() const { return fields_; }
    size_t rowCount() const { return rows_; }
    void reserve(size_t rows, size_t arenaBytes = 0);
    void clear();

    // Appends a row whose every field is NULL; returns its index.
    size_t appendRow();

    bool isNull(size_t row, size_t field) const
    {
        return (nulls_[row * nullWords_ + field / 64] >> (field % 64)) & 1u;
    }
    int64_t integer(size_t row, size_t field) const { return slot(row, field).i; }
    double real(size_t row, size_t field) const { return slot(row, field).d; }
    std::string_view bytes(size_t row, size_t field) const
    {
        const Slot& s = slot(row, field);
        return std::string_view(arena_.data() + s.ref.offset, s.ref.length);
    }

    void setNull(size_t row, size_t field);
    void setInteger(size_t row, size_t field, int64_t value);
    void setReal(size_t row, size_t field, double value);
    // Copies the bytes into the arena; an earlier value of the slot stays there unreferenced.
    void setBytes(size_t row, size_t field, std::string_view value);

    // Arena bytes, including values no longer referenced.
    size_t arenaSize() const { return arena_.size(); }

    // A row's storage as it stands (its slots, then its NULL words), and putting such a copy back. The arena only
    // grows, so the texts a copy refers to stay where they were until `truncate` cuts below them.
    size_t rawRowWords() const { return fields_ + nullWords_; }
    void copyRawRow(size_t row, uint64_t* out) const;
    bool rawIsNull(const uint64_t* raw, size_t field) const { return (raw[fields_ + field / 64] >> (field % 64)) & 1u; }
    uint64_t rawWord(const uint64_t* raw, size_t field) const { return raw[field]; }
    std::string_view rawBytes(const uint64_t* raw, size_t field) const
    {
        Slot s;
        std::memcpy(&s, raw + field, sizeof s);
        return std::string_view(arena_.data() + s.ref.offset, s.ref.length);
    }
    void setRawRow(size_t row, const uint64_t* raw);
    // Drops the rows from `rows` on and the arena bytes from `arenaBytes` on.
    void truncate(size_t rows, size_t arenaBytes);

private:
    friend struct RowStoreAccess;
    using Arena = std::basic_string<char, std::char_traits<char>, BulkAllocator<char>>;
    union Slot {
        int64_t i;
        double d;
        struct {
            uint32_t offset;
            uint32_t length;
        } ref;
    };
    static_assert(sizeof(Slot) == 8);

    const Slot& slot(size_t row, size_t field) const { return slots_[row * fields_ + field]; }
    Slot& slot(size_t row, size_t field) { return slots_[row * fields_ + field]; }
    void clearNull(size_t row, size_t field) { nulls_[row * nullWords_ + field / 64] &= ~(uint64_t{1} << (field % 64)); }
    uint32_t appendArena(const char* data, size_t length);

    size_t fields_;
    size_t nullWords_;
    size_t rows_ = 0;
    std::vector<Slot, BulkAllocator<Slot>> slots_;
    std::vector<uint64_t, BulkAllocator<uint64_t>> nulls_;  // bit set = NULL
    Arena arena_;
};

struct ParadoxTable {
    ParadoxHeader header;
    RowStore rows;  // in chain order
};

// ---------------------------------------------------------------------------------------------------
// Reading

struct ReadOptions {
    bool checkIndex = false;        // read the .PX of a keyed table and check it against the chain
    uint16_t level3CodePage = 852;  // the code page of level-3 tables, whose header names none
};

struct ReadNote {
    enum class Kind { MissingIndex, StaleIndex, IndexNotChecked };
    Kind kind;
    std::string message;  // names the file
};

struct ReadResult {
    ParadoxTable table;
    std::vector<ReadNote> notes;
};

// Reads every row of the .DB (a window of blocks at a time, never the whole file at once), its .MB when a
// blob value lives there, and with options.checkIndex its .PX (same folder and stem; the extension's case
// is matched leniently). Throws ParadoxError.
ReadResult readTable(const std::filesystem::path& dbPath, const ReadOptions& options = {});

// The same from bytes in memory. The names serve the messages. An absent .MB (empty name and no
// bytes) is Corrupt when a value needs it; an absent .PX gives the MissingIndex note under checkIndex.
struct TableBytes {
    std::span<const uint8_t> db;
    std::string dbName;
    std::span<const uint8_t> mb;
    std::string mbName;  // empty: there is no .MB
    std::span<const uint8_t> px;
    std::string pxName;  // empty: there is no .PX
};
ReadResult readTableBytes(const TableBytes& files, const ReadOptions& options = {});

// Reads only the header of .DB bytes (the fields, code page, ...).
ParadoxHeader readHeaderBytes(std::span<const uint8_t> db, const std::string& dbName,
                              const ReadOptions& options = {});

// ---------------------------------------------------------------------------------------------------
// Code pages

// CP1250 text as CP852 bytes by the codec's own table (text files for DOS programs are written with it); a
// character CP852 lacks becomes `replacement`.
std::string cp1250ToCp852(std::string_view text, char replacement = '?');

// ---------------------------------------------------------------------------------------------------
// Writing

// <0, 0, >0 as row a sorts before, equal to, or after row b under the engine's key order.
using KeyComparator = std::function<int(const RowStore& rows, size_t a, size_t b)>;

struct WrittenTable {
    std::vector<uint8_t> db;
    std::vector<uint8_t> px;  // keyed tables only
    std::vector<uint8_t> mb;  // tables with blob fields only
};

// Encodes the rows as the files of a table in memory. A keyed table needs a comparator, and its rows
// must arrive in key order: a row sorting before its predecessor is a programming error
// (std::invalid_argument). A value the field cannot hold is a ParadoxError (Range or CodePage) naming
// the table, row and field; nothing is returned then. Same header and rows give the same bytes.
WrittenTable writeTable(const ParadoxHeader& header, const RowStore& rows, const KeyComparator& comparator = {});

// Bytes at an offset of a .DB.
struct TablePart {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
};
// Of the .DB writeTable would write for the same header and rows: its header and the data blocks holding the
// given rows (indexes into `rows`, which are in key order), each at its offset, byte for byte. A table whose rows
// changed where they stand (their count and order as before, no block's first key changed, so the .PX stays)
// needs only these written over the file writeTable wrote for its earlier rows, whose header's auto-increment
// counter covers the rows not given. The cost is that of the blocks, not of the table. Tables with blob fields
// have no parts (their .MB moves with every text): std::nullopt. Errors as writeTable's.
std::optional<std::vector<TablePart>> writeTableParts(const ParadoxHeader& header, const RowStore& rows,
                                                      std::span<const size_t> changedRows);

}  // namespace lhp::paradox
