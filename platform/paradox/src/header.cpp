// Schema helpers, the error class and the .DB header reader.
#include <algorithm>
#include <stdexcept>

#include "codepage.h"
#include "format.h"

namespace lhp::paradox {

using namespace detail;
using namespace lhp::literals;

const char* errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Truncated: return "truncated";
    case ErrorKind::Corrupt: return "corrupt";
    case ErrorKind::Unsupported: return "unsupported";
    case ErrorKind::CodePage: return "code page";
    case ErrorKind::Range: return "range";
    }
    return "?";
}

namespace {
std::string composeMessage(const std::string& file, const std::string& detail, int64_t block, int64_t row,
                           int field)
{
    std::string m = file + ": " + detail;
    std::string where;
    auto add = [&](std::string_view what, int64_t v) {
        if (v < 0) return;
        where += where.empty() ? " (" : ", ";
        where += what;
        where += std::to_string(v);
    };
    add("blok ", block);
    add("řádek "_cz, row);
    add("pole ", field);
    if (!where.empty()) m += where + ")";
    return m;
}
}  // namespace

ParadoxError::ParadoxError(ErrorKind kind, std::string file, std::string detail, int64_t block, int64_t row,
                           int field)
    : EFrameworkError(composeMessage(file, detail, block, row, field)), kind_(kind), file_(std::move(file)),
      detail_(std::move(detail)), block_(block), row_(row), field_(field)
{
}

bool isKnownFieldType(uint8_t code)
{
    switch (code) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x09: case 0x0C: case 0x0D:
    case 0x0E: case 0x0F: case 0x10: case 0x14: case 0x15: case 0x16: case 0x17: case 0x18:
        return true;
    default:
        return false;
    }
}

bool isBlobType(FieldType type)
{
    switch (type) {
    case FieldType::Memo: case FieldType::Blob: case FieldType::FmtMemo: case FieldType::Ole:
    case FieldType::Graphic:
        return true;
    default:
        return false;
    }
}

char fieldTypeLetter(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: return 'A';
    case FieldType::Date: return 'D';
    case FieldType::Short: return 'S';
    case FieldType::Long: return 'I';
    case FieldType::Currency: return '$';
    case FieldType::Number: return 'N';
    case FieldType::Logical: return 'L';
    case FieldType::Memo: return 'M';
    case FieldType::Blob: return 'B';
    case FieldType::FmtMemo: return 'F';
    case FieldType::Ole: return 'O';
    case FieldType::Graphic: return 'G';
    case FieldType::Time: return 'T';
    case FieldType::Timestamp: return '@';
    case FieldType::AutoInc: return '+';
    case FieldType::Bcd: return '#';
    case FieldType::Bytes: return 'Y';
    }
    return '?';
}

SlotKind slotKind(FieldType type)
{
    switch (type) {
    case FieldType::Currency: case FieldType::Number: case FieldType::Timestamp:
        return SlotKind::Real;
    case FieldType::Alpha: case FieldType::Memo: case FieldType::Blob: case FieldType::FmtMemo:
    case FieldType::Ole: case FieldType::Graphic: case FieldType::Bcd: case FieldType::Bytes:
        return SlotKind::Bytes;
    default:
        return SlotKind::Integer;
    }
}

int formatLevel(uint8_t versionByte)
{
    if (versionByte == 3 || versionByte == 4) return 3;
    if (versionByte >= 5 && versionByte <= 9) return 4;
    if (versionByte == 10 || versionByte == 11) return 5;
    if (versionByte == 12) return 7;
    return 0;
}

int minimumLevel(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: case FieldType::Number: case FieldType::Currency: case FieldType::Date:
    case FieldType::Short:
        return 3;
    case FieldType::Memo: case FieldType::Blob: case FieldType::FmtMemo: case FieldType::Ole:
    case FieldType::Graphic:
        return 4;
    default:
        return 5;
    }
}

int ParadoxHeader::recordSize() const
{
    int total = 0;
    for (const FieldDef& f : fields) total += f.recordBytes();
    return total;
}

int ParadoxHeader::fieldIndex(std::string_view name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name) return int(i);
    return -1;
}

ParadoxHeader newTableHeader(std::vector<FieldDef> fields, int keyFieldCount, uint16_t codePage,
                             uint8_t sortOrder, std::string sortOrderName, std::string tableName)
{
    ParadoxHeader h;
    h.version = version::v7;
    h.fields = std::move(fields);
    h.keyFieldCount = keyFieldCount;
    h.codePage = codePage;
    h.sortOrder = sortOrder;
    h.sortOrderName = std::move(sortOrderName);
    h.tableName = std::move(tableName);
    // 4 KiB unless a record, or three index entries, need more.
    int keyBytes = 0;
    for (int i = 0; i < keyFieldCount && i < int(h.fields.size()); ++i) keyBytes += h.fields[size_t(i)].recordBytes();
    int need = std::max(h.recordSize(), keyFieldCount > 0 ? 3 * (keyBytes + 6) : 0) + int(kBlockHeader);
    int kib = 4;
    while (kib < 32 && kib * 1024 < need) ++kib;
    h.blockSizeKiB = uint8_t(kib);
    return h;
}

namespace detail {

std::string hex(uint64_t v, int digits)
{
    static const char* d = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), d[v & 15]);
        v >>= 4;
    } while (v != 0);
    while (int(s.size()) < digits) s.insert(s.begin(), '0');
    return "0x" + s;
}

bool validFieldSize(FieldType type, uint8_t size)
{
    switch (type) {
    case FieldType::Alpha: case FieldType::Bytes: return size >= 1;
    case FieldType::Date: case FieldType::Long: case FieldType::Time: case FieldType::AutoInc: return size == 4;
    case FieldType::Short: return size == 2;
    case FieldType::Currency: case FieldType::Number: case FieldType::Timestamp: return size == 8;
    case FieldType::Logical: return size == 1;
    case FieldType::Bcd: return size <= 32;
    case FieldType::Memo: return size >= 11;
    case FieldType::Blob: case FieldType::FmtMemo: case FieldType::Ole: case FieldType::Graphic: return size >= 10;
    }
    return false;
}

bool sameFields(const std::vector<FieldDef>& a, const std::vector<FieldDef>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].size != b[i].size) return false;
    return true;
}

namespace {

// Reads an ASCIIZ string at pos that must end before `end`; returns false when it does not.
bool readAsciiz(std::span<const uint8_t> bytes, size_t pos, size_t end, std::string& out, size_t& next)
{
    if (pos >= end) return false;
    const uint8_t* begin = bytes.data() + pos;
    const void* nul = std::memchr(begin, 0, end - pos);
    if (!nul) return false;
    size_t len = size_t(static_cast<const uint8_t*>(nul) - begin);
    out.assign(reinterpret_cast<const char*>(begin), len);
    next = pos + len + 1;
    return true;
}

std::string convertName(const std::string& raw, const CodePageTables& cp, const std::string& file, int field)
{
    if (cp.identity()) return raw;
    std::string out(raw.size(), '\0');
    for (size_t i = 0; i < raw.size(); ++i) {
        uint16_t t = cp.toCp1250[uint8_t(raw[i])];
        if (t == kNoEquivalent)
            throw ParadoxError(
                ErrorKind::CodePage, file,
                message("bajt "_cz, hex(uint8_t(raw[i]), 2), " v názvu v hlavičce nemá obdobu v CP1250"_cz), -1, -1,
                field);
        out[i] = char(t);
    }
    return out;
}

}  // namespace

DbHeaderInfo parseDbHeader(std::span<const uint8_t> db, const std::string& name, uint16_t level3CodePage)
{
    auto fail = [&](ErrorKind kind, const std::string& detail) { return ParadoxError(kind, name, detail); };
    const uint8_t* p = db.data();
    if (db.size() < kFixedHeader)
        throw fail(ErrorKind::Truncated,
                   message("soubor o "_cz, std::to_string(db.size()), " bajtech je kratší než hlavička"_cz));

    DbHeaderInfo info;
    ParadoxHeader& h = info.header;
    info.fileType = p[off::fileType];
    if (info.fileType != kFileKeyed && info.fileType != kFileUnkeyed)
        throw fail(ErrorKind::Unsupported,
                   message("typ souboru "_cz, std::to_string(info.fileType), " není tabulka"_cz));
    h.version = p[off::version];
    if (formatLevel(h.version) == 0)
        throw fail(ErrorKind::Unsupported, message("neznámý bajt verze "_cz, std::to_string(h.version)));
    const bool extended = hasExtendedHeader(h.version);
    const size_t varStart = extended ? kExtendedHeader : kFixedHeader;

    info.headerSize = le16(p + off::headerSize);
    if (info.headerSize > db.size())
        throw fail(ErrorKind::Truncated,
                   message("velikost hlavičky "_cz, std::to_string(info.headerSize), " přesahuje velikost souboru "_cz,
                           std::to_string(db.size())));
    if (info.headerSize < varStart)
        throw fail(ErrorKind::Corrupt,
                   message("velikost hlavičky "_cz, std::to_string(info.headerSize), " je příliš malá"_cz));

    h.blockSizeKiB = p[off::blockSize];
    if (h.blockSizeKiB < 1 || h.blockSizeKiB > 32)
        throw fail(ErrorKind::Corrupt,
                   message("kód velikosti bloku "_cz, std::to_string(h.blockSizeKiB), " není od 1 do 32"_cz));

    const int numFields = le16(p + off::numFields);
    if (numFields < 1 || numFields > 255)
        throw fail(ErrorKind::Corrupt, message("počet polí "_cz, std::to_string(numFields), " není od 1 do 255"_cz));
    const int keyFields = le16(p + off::keyFields);
    if (keyFields > numFields)
        throw fail(ErrorKind::Corrupt,
                   message("počet klíčových polí "_cz, std::to_string(keyFields), " přesahuje počet polí"_cz));
    if (info.fileType == kFileKeyed && keyFields < 1)
        throw fail(ErrorKind::Corrupt, message("tabulka s klíčem nemá žádné klíčové pole"_cz));
    h.keyFieldCount = info.fileType == kFileKeyed ? keyFields : 0;

    info.numRecords = le32(p + off::numRecords);
    info.totalBlocks = le16(p + off::totalBlocks);
    info.firstBlock = le16(p + off::firstBlock);
    h.sortOrder = p[off::sortOrder];
    h.changeCount = p[off::changeCount];
    h.writeProtected = p[off::writeProtected];
    h.auxPasswords = p[off::auxPasswords];
    h.autoIncrement = int32_t(le32(p + off::autoInc));

    if (extended) {
        if (info.headerSize < kExtendedHeader)
            throw fail(ErrorKind::Corrupt,
                       message("velikost hlavičky "_cz, std::to_string(info.headerSize), " je příliš malá"_cz));
        h.encryption = le32(p + off::encryption2);
        h.codePage = le16(p + off::codePage);
    } else {
        h.encryption = le32(p + off::encryption1);
        h.codePage = level3CodePage;
    }
    CodePageTables cp;
    if (!codePageTables(h.codePage, cp))
        throw fail(ErrorKind::Unsupported,
                   message("kódová stránka "_cz, std::to_string(h.codePage), " není podporována"_cz));

    // Variable part: type/size pairs, table-name pointer, field-name pointers, table name, field names.
    const size_t end = info.headerSize;
    size_t pos = varStart;
    const size_t n = size_t(numFields);
    if (pos + 2 * n > end) throw fail(ErrorKind::Corrupt, message("seznam polí přesahuje hlavičku"_cz));
    h.fields.resize(n);
    int64_t recordSize = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t code = p[pos + 2 * i];
        uint8_t size = p[pos + 2 * i + 1];
        if (!isKnownFieldType(code))
            throw ParadoxError(ErrorKind::Corrupt, name, message("neznámý kód typu pole "_cz, hex(code, 2)), -1, -1,
                               int(i));
        FieldDef& f = h.fields[i];
        f.type = FieldType(code);
        f.size = size;
        if (!validFieldSize(f.type, size))
            throw ParadoxError(ErrorKind::Corrupt, name,
                               message("velikost "_cz, std::to_string(size), " není platná pro pole typu "_cz,
                                       std::string(1, fieldTypeLetter(f.type))),
                               -1, -1, int(i));
        recordSize += f.recordBytes();
    }
    pos += 2 * n;
    const int64_t declaredRecord = le16(p + off::recordSize);
    if (declaredRecord < 1 || declaredRecord > int64_t(h.blockSize()) - int64_t(kBlockHeader))
        throw fail(ErrorKind::Corrupt,
                   message("velikost záznamu "_cz, std::to_string(declaredRecord), " se nevejde do bloku o "_cz,
                           std::to_string(h.blockSize()), " bajtech"_cz));
    if (declaredRecord != recordSize)
        throw fail(ErrorKind::Corrupt,
                   message("velikost záznamu "_cz, std::to_string(declaredRecord),
                           " se liší od součtu velikostí polí "_cz, std::to_string(recordSize)));

    pos += 4 + 4 * n;  // table-name pointer, field-name pointers (run-time leftovers)
    const size_t nameBytes = tableNameBytes(h.version);
    if (pos + nameBytes > end) throw fail(ErrorKind::Corrupt, message("název tabulky přesahuje hlavičku"_cz));
    {
        const uint8_t* nb = p + pos;
        const void* nul = std::memchr(nb, 0, nameBytes);
        size_t len = nul ? size_t(static_cast<const uint8_t*>(nul) - nb) : nameBytes;
        h.tableName = convertName(std::string(reinterpret_cast<const char*>(nb), len), cp, name, -1);
    }
    pos += nameBytes;
    for (size_t i = 0; i < n; ++i) {
        std::string raw;
        if (!readAsciiz(db, pos, end, raw, pos))
            throw ParadoxError(ErrorKind::Corrupt, name, message("název pole nekončí uvnitř hlavičky"_cz), -1, -1,
                               int(i));
        h.fields[i].name = convertName(raw, cp, name, int(i));
    }

    // After the names: [encryption info], field numbers, sort-order name. Only a hint; never required.
    auto tryName = [&](size_t at, bool checkNumbers) {
        if (at + 2 * n > end) return false;
        for (size_t i = 0; checkNumbers && i < n; ++i)
            if (le16(p + at + 2 * i) != i + 1) return false;
        std::string sortName;
        size_t next;
        if (!readAsciiz(db, at + 2 * n, end, sortName, next)) return false;
        for (char c : sortName)
            if (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7F) return false;
        h.sortOrderName = sortName;
        return true;
    };
    if (h.encryption == 0)
        tryName(pos, false);
    else if (!tryName(pos, true))
        tryName(pos + (h.auxPasswords ? 256 : n), true);

    // The blocks need not lie whole inside the file: other programs leave the last one short. The chain
    // walk checks that every record it reads is there.
    h.original.assign(db.begin(), db.begin() + std::ptrdiff_t(info.headerSize));
    return info;
}

}  // namespace detail
}  // namespace lhp::paradox
