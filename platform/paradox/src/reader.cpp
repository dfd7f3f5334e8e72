// The .DB reader: header checks, the block chain, and the decoding of every field into the RowStore.
#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>

#include "codepage.h"
#include "format.h"
#include "index.h"
#include "paradox/scrambler.h"
#include "platform/text.h"
#include "rowaccess.h"

namespace lhp::paradox {

using namespace detail;
using namespace lhp::literals;

namespace {

using Slot = RowStoreAccess::Slot;

struct FieldPlan {
    size_t offset;
    FieldType type;
    uint8_t size;
    int leader;
    bool key;
};

// The .MB, looked for and loaded on first need: a table without blob fields never touches its folder for it.
class BlobSource {
public:
    struct Found {
        std::string name;  // the .MB, or the .DB when there is none
        bool present = false;
        std::function<std::span<const uint8_t>()> loader;
    };
    explicit BlobSource(std::function<Found()> finder) : finder_(std::move(finder)) {}
    const std::string& name() { return found().name; }
    bool present() { return found().present; }
    std::span<const uint8_t> bytes()
    {
        if (!loaded_) {
            bytes_ = found().loader();
            loaded_ = true;
        }
        return bytes_;
    }

private:
    const Found& found()
    {
        if (!resolved_) {
            found_ = finder_();
            resolved_ = true;
        }
        return found_;
    }

    std::function<Found()> finder_;
    bool resolved_ = false;
    Found found_;
    bool loaded_ = false;
    std::span<const uint8_t> bytes_;
};

// Some programs scramble the blob file of an encrypted table as well, by a scheme not known here: such a
// file is refused as unsupported rather than reported as damaged.
[[noreturn]] void scrambledBlobFile(const std::string& mbName)
{
    throw ParadoxError(ErrorKind::Unsupported, mbName,
                       message("soubor blobů šifrované tabulky je zašifrovaný jiným programem a nelze jej přečíst"_cz));
}

// A plain blob file starts with its header block: type 0, one or more 4 KiB units.
bool plainBlobHeader(std::span<const uint8_t> mb) { return mb.size() < 3 || (mb[0] == 0 && le16(mb.data() + 1) != 0); }

class TableDecoder {
public:
    TableDecoder(const DbHeaderInfo& info, const std::string& dbName, BlobSource& blobs, RowStore& rows)
        : info_(info), dbName_(dbName), blobs_(blobs), rows_(rows), fields_(info.header.fields.size())
    {
        codePageTables(info.header.codePage, cp_);
        size_t offset = 0;
        for (const FieldDef& f : info.header.fields) {
            plan_.push_back({offset, f.type, f.size, f.leaderBytes(), plan_.size() < size_t(info.header.keyFieldCount)});
            offset += size_t(f.recordBytes());
        }
        nullWords_ = RowStoreAccess::nullWords(rows);
    }

    void decode(const uint8_t* rec, size_t row)
    {
        Slot* slots = RowStoreAccess::slots(rows_) + row * fields_;
        uint64_t* nulls = RowStoreAccess::nulls(rows_) + row * nullWords_;
        for (size_t f = 0; f < fields_; ++f) {
            const FieldPlan& fp = plan_[f];
            const uint8_t* p = rec + fp.offset;
            bool isNull = false;
            switch (fp.type) {
            case FieldType::Short: {
                uint16_t raw = be16(p);
                if (raw == 0) isNull = true;
                else slots[f].i = int16_t(raw ^ 0x8000u);
                break;
            }
            case FieldType::Long:
            case FieldType::AutoInc:
            case FieldType::Time: {
                uint32_t raw = be32(p);
                if (raw == 0) isNull = true;
                else slots[f].i = int32_t(raw ^ 0x80000000u);
                break;
            }
            case FieldType::Date: {
                uint32_t raw = be32(p);
                if (raw == 0) isNull = true;
                else slots[f].i = int64_t(int32_t(raw ^ 0x80000000u)) - kFileDayOffset;
                break;
            }
            case FieldType::Number:
            case FieldType::Currency: {
                uint64_t raw = be64(p);
                if (raw == 0) isNull = true;
                else slots[f].d = finiteInKey(decodeDouble(raw), fp, row, f);
                break;
            }
            case FieldType::Timestamp: {
                uint64_t raw = be64(p);
                if (raw == 0) isNull = true;
                else slots[f].d = finiteInKey(decodeDouble(raw), fp, row, f) - double(kFileDayOffset * kMillisPerDay);
                break;
            }
            case FieldType::Logical:
                if (*p == 0) isNull = true;
                else slots[f].i = (*p & 0x7F) ? 1 : 0;
                break;
            case FieldType::Alpha: {
                if (*p == 0) {
                    isNull = true;
                    break;
                }
                size_t len = fp.size;
                while (len > 0 && p[len - 1] == 0) --len;
                storeText(slots[f], p, len, row, f);
                break;
            }
            case FieldType::Bytes: {
                size_t i = 0;
                while (i < fp.size && p[i] == 0) ++i;
                if (i == fp.size) isNull = true;
                else storeRaw(slots[f], p, fp.size);
                break;
            }
            case FieldType::Bcd:
                isNull = !decodeBcd(slots[f], p, fp.size, row, f);
                break;
            case FieldType::Memo:
            case FieldType::Blob:
            case FieldType::FmtMemo:
            case FieldType::Ole:
            case FieldType::Graphic:
                isNull = !decodeBlob(slots[f], p, fp, row, f);
                break;
            }
            if (isNull) nulls[f / 64] |= uint64_t{1} << (f % 64);
        }
    }

private:
    [[noreturn]] void corrupt(const std::string& file, const std::string& detail, size_t row, size_t field)
    {
        throw ParadoxError(ErrorKind::Corrupt, file,
                           message(detail, " v poli \"", info_.header.fields[field].name, "\""), -1, int64_t(row),
                           int(field));
    }

    // The key order has no place for NaN or an infinity: seeks and ranges over them would go astray.
    double finiteInKey(double v, const FieldPlan& fp, size_t row, size_t field)
    {
        if (fp.key && !std::isfinite(v))
            corrupt(dbName_, message("hodnota "_cz, std::isnan(v) ? "NaN"_cz : "nekonečno"_cz, " nemůže být klíčem"_cz), row,
                    field);
        return v;
    }

    void storeRaw(Slot& slot, const uint8_t* p, size_t len)
    {
        auto& arena = RowStoreAccess::arena(rows_);
        slot.ref.offset = uint32_t(arena.size());
        slot.ref.length = uint32_t(len);
        arena.append(reinterpret_cast<const char*>(p), len);
        if (arena.size() > 0xFFFFFFFFu)
            throw ParadoxError(ErrorKind::Unsupported, dbName_, message("texty a bloby tabulky přesahují 4 GiB"_cz));
    }

    void storeText(Slot& slot, const uint8_t* p, size_t len, size_t row, size_t field)
    {
        if (cp_.identity()) {
            storeRaw(slot, p, len);
            return;
        }
        auto& arena = RowStoreAccess::arena(rows_);
        size_t start = arena.size();
        arena.resize(start + len);
        char* out = arena.data() + start;
        for (size_t i = 0; i < len; ++i) {
            uint16_t t = cp_.toCp1250[p[i]];
            if (t == kNoEquivalent)
                throw ParadoxError(ErrorKind::CodePage, dbName_,
                                   message("bajt "_cz, hex(p[i], 2), " kódové stránky "_cz,
                                           std::to_string(info_.header.codePage), " nemá obdobu v CP1250, v poli \""_cz,
                                           info_.header.fields[field].name, "\""),
                                   -1, int64_t(row), int(field));
            out[i] = char(t);
        }
        if (arena.size() > 0xFFFFFFFFu)
            throw ParadoxError(ErrorKind::Unsupported, dbName_, message("texty a bloby tabulky přesahují 4 GiB"_cz));
        slot.ref.offset = uint32_t(start);
        slot.ref.length = uint32_t(len);
    }

    // 17 bytes: sign/decimals byte, then 32 BCD digits, complemented for negative values.
    bool decodeBcd(Slot& slot, const uint8_t* p, int decimals, size_t row, size_t field)
    {
        const bool negative = !(p[0] & 0x80);
        // Zero digit bytes under a negative sign would be the invalid digit 15 throughout: other programs
        // write it for an empty field, whatever the decimals in the leading byte. Under a positive sign
        // they are the number 0.
        bool zeroDigits = true;
        for (int i = 1; i < 17; ++i)
            if (p[i]) zeroDigits = false;
        if (zeroDigits && negative) return false;
        char digits[32];
        for (int i = 0; i < 32; ++i) {
            int nib = (p[1 + i / 2] >> ((i % 2) ? 0 : 4)) & 15;
            if (negative) nib = 15 - nib;
            if (nib > 9)
                corrupt(dbName_, message("číslice BCD "_cz, std::to_string(nib), " není desítková číslice"_cz), row,
                        field);
            digits[i] = char('0' + nib);
        }
        char text[40];
        size_t n = 0;
        int intDigits = 32 - decimals;
        int first = 0;
        while (first < intDigits - 1 && digits[first] == '0') ++first;
        bool nonzero = std::any_of(digits, digits + 32, [](char c) { return c != '0'; });
        if (negative && nonzero) text[n++] = '-';
        if (intDigits == 0) text[n++] = '0';  // 32 decimals: no integer digit in the field
        for (int i = first; i < intDigits; ++i) text[n++] = digits[i];
        if (decimals > 0) {
            text[n++] = '.';
            for (int i = intDigits; i < 32; ++i) text[n++] = digits[i];
        }
        storeRaw(slot, reinterpret_cast<const uint8_t*>(text), n);
        return true;
    }

    bool decodeBlob(Slot& slot, const uint8_t* p, const FieldPlan& fp, size_t row, size_t field)
    {
        const uint8_t* desc = p + fp.leader;
        const uint32_t mbOffset = le32(desc);
        const uint32_t length = le32(desc + 4);
        if (length == 0) return false;
        if (mbOffset == 0) {
            if (length > uint32_t(fp.leader))
                corrupt(dbName_,
                        message("blob o "_cz, std::to_string(length), " bajtech se prý vejde do úvodní části o "_cz,
                                std::to_string(fp.leader), " bajtech"_cz),
                        row, field);
            storeBlobValue(slot, p, length, fp.type, row, field);
            return true;
        }
        std::span<const uint8_t> mb = blobs_.bytes();
        const std::string& mbName = blobs_.name();
        auto corruptPointer = [&](const std::string& detail) {
            throw ParadoxError(ErrorKind::Corrupt, mbName,
                               message(detail, ", pro pole \""_cz, info_.header.fields[field].name, "\" řádku "_cz,
                                       std::to_string(row), " v "_cz, dbName_),
                               -1, int64_t(row), int(field));
        };
        // Past this point the pointer lands inside the file; a block that is no valid blob block there means
        // a scrambled file when the table is encrypted.
        auto bad = [&](const std::string& detail) {
            if (info_.header.encryption != 0) scrambledBlobFile(mbName);
            corruptPointer(detail);
        };
        const uint32_t index = mbOffset & 0xFF;
        const uint64_t block = mbOffset & ~uint32_t(0xFF);
        if (block + 3 > mb.size()) corruptPointer(message("odkaz na blob "_cz, hex(mbOffset), " leží za koncem souboru"_cz));
        const uint8_t type = mb[block];
        const uint64_t blockBytes = uint64_t(le16(mb.data() + block + 1)) * kMbUnit;
        if (index == 0xFF) {
            if (type != 2)
                bad(message("odkaz na blob "_cz, hex(mbOffset), " ukazuje na blok typu "_cz, std::to_string(type)));
            if (block + 9 > mb.size()) bad(message("blok blobu na "_cz, hex(block), " je useknutý"_cz));
            const uint32_t stored = le32(mb.data() + block + 3);
            if (stored != length)
                bad(message("délka blobu "_cz, std::to_string(length), " se liší od délky v jeho bloku "_cz,
                            std::to_string(stored)));
            if (9 + uint64_t(length) > blockBytes)
                bad(message("blob o "_cz, std::to_string(length), " bajtech přesahuje svůj blok o "_cz,
                            std::to_string(blockBytes), " bajtech"_cz));
            if (block + 9 + length > mb.size())
                bad(message("blob o "_cz, std::to_string(length), " bajtech přesahuje konec souboru"_cz));
            storeBlobValue(slot, mb.data() + block + 9, length, fp.type, row, field);
            return true;
        }
        if (index > 0x3F) corruptPointer(message("číslo pozice blobu "_cz, hex(index, 2), " není od 0x00 do 0x3F"_cz));
        if (type != 3)
            bad(message("odkaz na blob "_cz, hex(mbOffset), " ukazuje na blok typu "_cz, std::to_string(type)));
        const uint64_t slotPos = block + 12 + 5 * uint64_t(index);
        if (slotPos + 5 > mb.size()) bad(message("pozice blobu "_cz, hex(index, 2), " leží za koncem souboru"_cz));
        const uint8_t* s = mb.data() + slotPos;
        const uint32_t chunkOffset = s[0];
        const uint32_t chunks = s[1];
        const uint32_t last = s[4];
        if (chunkOffset == 0 || chunks == 0 || last == 0)
            bad(message("pozice blobu "_cz, hex(index, 2), " je prázdná"_cz));
        if (last > 16)
            bad(message("pozice blobu "_cz, hex(index, 2), " udává v posledním úseku "_cz, std::to_string(last),
                        " bajtů"_cz));
        const uint32_t stored = (chunks - 1) * 16 + last;
        if (stored != length)
            bad(message("délka blobu "_cz, std::to_string(length), " se liší od délky v jeho pozici "_cz,
                        std::to_string(stored)));
        const uint64_t data = block + uint64_t(chunkOffset) * 16;
        if (uint64_t(chunkOffset) * 16 + length > std::max<uint64_t>(blockBytes, kMbUnit))
            bad(message("blob o "_cz, std::to_string(length), " bajtech přesahuje svůj blok"_cz));
        if (data + length > mb.size())
            bad(message("blob o "_cz, std::to_string(length), " bajtech přesahuje konec souboru"_cz));
        storeBlobValue(slot, mb.data() + data, length, fp.type, row, field);
        return true;
    }

    void storeBlobValue(Slot& slot, const uint8_t* p, size_t len, FieldType type, size_t row, size_t field)
    {
        if (type == FieldType::Memo) storeText(slot, p, len, row, field);
        else storeRaw(slot, p, len);
    }

    const DbHeaderInfo& info_;
    const std::string& dbName_;
    BlobSource& blobs_;
    RowStore& rows_;
    size_t fields_;
    size_t nullWords_ = 0;
    CodePageTables cp_;
    std::vector<FieldPlan> plan_;
};

struct ChainBlock {
    uint16_t number;
    uint32_t count;
};

std::string pathName(const std::filesystem::path& p) { return text::utf8ToCp1250(p.string()); }

// The .DB's bytes as the reader asks for them: the header, then the data blocks in chain order. Bytes in
// memory are used in place. A file is read a window at a time and never held whole: the rows decoded from
// it take more memory than the file already, and a second copy of a large table would double the pages a
// read has to fault in.
class DbSource {
public:
    explicit DbSource(std::span<const uint8_t> bytes) : bytes_(bytes), size_(bytes.size()) {}

    explicit DbSource(const std::filesystem::path& path) : path_(&path)
    {
        in_.rdbuf()->pubsetbuf(nullptr, 0);  // windows are read straight into their buffer
        in_.open(path, std::ios::binary);
        if (!in_) throw EFOpenError(message(pathName(path), ": soubor nelze otevřít"_cz));
        in_.seekg(0, std::ios::end);
        const std::streamoff size = in_.tellg();
        if (size < 0) throw EReadError(message(pathName(path), ": soubor nelze přečíst"_cz));
        size_ = uint64_t(size);
        filePos_ = size_;
    }

    uint64_t size() const { return size_; }

    // The `length` bytes at `pos`, which lie inside the file; valid until the next call. Reading on where
    // the last read ended fetches `readAhead` bytes at once (the usual chain runs forward through the
    // file); a jump fetches only what is asked for.
    const uint8_t* bytes(uint64_t pos, size_t length, size_t readAhead = 0)
    {
        if (!path_) return bytes_.data() + pos;
        if (pos >= windowPos_ && pos + length <= windowPos_ + windowLength_) return window_.data() + (pos - windowPos_);
        size_t want = pos == windowPos_ + windowLength_ ? std::max(length, readAhead) : length;
        want = size_t(std::min<uint64_t>(want, size_ - pos));
        if (window_.size() < want) window_.resize(want);
        if (pos != filePos_) in_.seekg(std::streamoff(pos));
        if (!in_.read(reinterpret_cast<char*>(window_.data()), std::streamsize(want)))
            throw EReadError(message(pathName(*path_), ": soubor nelze přečíst"_cz));
        filePos_ = pos + want;
        windowPos_ = pos;
        windowLength_ = want;
        return window_.data();
    }

private:
    std::span<const uint8_t> bytes_;
    const std::filesystem::path* path_ = nullptr;
    std::ifstream in_;
    uint64_t size_ = 0;
    uint64_t filePos_ = 0;
    std::vector<uint8_t> window_;
    uint64_t windowPos_ = 0;
    size_t windowLength_ = 0;
};

// A header is at most 0xFFFF bytes long; a prefix of this size holds it whole, or the file is shorter.
constexpr size_t kHeaderPrefix = 0x10000;
// Bytes read at once while the chain runs forward.
constexpr size_t kReadAhead = 256 * 1024;

// The most arena bytes the values kept in the records can take: a table of in-record values never grows
// its arena while it is read. Values in the .MB come on top.
uint64_t inRecordArenaBytes(const ParadoxHeader& h, uint64_t rows)
{
    uint64_t perRow = 0;
    for (const FieldDef& f : h.fields) {
        if (f.type == FieldType::Alpha || f.type == FieldType::Bytes) perRow += f.size;
        else if (f.type == FieldType::Bcd) perRow += 34;  // sign, 32 digits and the point
        else if (isBlobType(f.type)) perRow += uint64_t(f.leaderBytes());
    }
    return std::min<uint64_t>(perRow * rows, 0xFFFFFFFFu);
}

// The sibling file with the extension `ext` (upper case), matching its case leniently.
std::optional<std::filesystem::path> findSibling(const std::filesystem::path& dbPath, const std::string& ext)
{
    std::error_code ec;
    std::string lower = text::toLowerAscii(ext);
    const std::string dbExt = dbPath.extension().string();
    bool lowerFirst = !dbExt.empty() && dbExt.back() >= 'a' && dbExt.back() <= 'z';
    for (const std::string& e : lowerFirst ? std::vector{lower, ext} : std::vector{ext, lower}) {
        std::filesystem::path candidate = dbPath;
        candidate.replace_extension("." + e);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    const std::filesystem::path dir = dbPath.has_parent_path() ? dbPath.parent_path() : std::filesystem::path(".");
    const std::string want = text::toLowerAscii(dbPath.stem().string() + "." + ext);
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (text::toLowerAscii(it->path().filename().string()) == want && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

std::vector<uint8_t> readWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError(message(pathName(path), ": soubor nelze otevřít"_cz));
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) throw EReadError(message(pathName(path), ": soubor nelze přečíst"_cz));
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw EReadError(message(pathName(path), ": soubor nelze přečíst"_cz));
    return bytes;
}

// Follows the chain from the header's first block and decodes each block's records as the walk reaches
// it. The errors keep the order of a walk that checks the whole chain first: a fault of the chain, then a
// record count that disagrees with the header, then a scrambled blob file, and only then the first fault
// of a value, which is held back until the walk is done. A block may end past the end of the file (other
// programs leave the last one short); only a record that does not lie whole inside the file is Truncated.
ReadResult decodeTable(DbSource& source, const std::string& dbName, BlobSource& blobs,
                       const std::function<std::optional<std::pair<std::span<const uint8_t>, std::string>>()>& loadPx,
                       const ReadOptions& options)
{
    const size_t prefix = size_t(std::min<uint64_t>(source.size(), kHeaderPrefix));
    DbHeaderInfo info =
        parseDbHeader(std::span<const uint8_t>(source.bytes(0, prefix), prefix), dbName, options.level3CodePage);
    const size_t blockSize = size_t(info.header.blockSize());
    const size_t recordSize = size_t(info.header.recordSize());
    const int64_t capacity = (int64_t(blockSize) - int64_t(kBlockHeader)) / int64_t(recordSize);
    const size_t readAhead = std::max<size_t>(1, kReadAhead / blockSize) * blockSize;
    const bool encrypted = info.header.encryption != 0;

    // A chain that holds more records than the header or the file can is refused below; the store is
    // sized once for what a sound chain holds.
    const uint64_t fits = source.size() > info.headerSize ? (source.size() - info.headerSize) / recordSize : 0;
    const size_t held = size_t(std::min<uint64_t>(info.numRecords, fits));

    ReadResult result;
    result.table.header = info.header;
    RowStore& rows = result.table.rows;
    rows = RowStore(info.header.fields.size());
    RowStoreAccess::resize(rows, held);
    RowStoreAccess::arena(rows).reserve(size_t(inRecordArenaBytes(info.header, held)));
    TableDecoder decoder(info, dbName, blobs, rows);
    std::exception_ptr valueFault;

    const bool checkIndex = options.checkIndex && info.header.keyed();
    size_t keyBytes = 0;
    for (int i = 0; checkIndex && i < info.header.keyFieldCount; ++i)
        keyBytes += size_t(info.header.fields[size_t(i)].recordBytes());
    std::vector<uint8_t> firstKeys;  // the key of each non-empty block's first record, for the index check

    std::vector<ChainBlock> chain;
    std::vector<uint8_t> plain;  // an encrypted block, unscrambled
    uint32_t block = info.firstBlock;
    uint32_t prev = 0;
    uint64_t rowsBefore = 0;
    while (block != 0) {
        if (chain.size() >= info.totalBlocks)
            throw ParadoxError(
                ErrorKind::Corrupt, dbName,
                message("řetěz bloků je delší než "_cz, std::to_string(info.totalBlocks), " bloků souboru (smyčka)"_cz),
                block);
        if (block > info.totalBlocks)
            throw ParadoxError(ErrorKind::Corrupt, dbName,
                               message("blok "_cz, std::to_string(block), " (za blokem "_cz, std::to_string(prev),
                                       ") přesahuje celkový počet bloků "_cz, std::to_string(info.totalBlocks)),
                               block);
        const uint64_t pos = uint64_t(info.headerSize) + uint64_t(block - 1) * blockSize;
        uint64_t available = pos < source.size() ? std::min<uint64_t>(blockSize, source.size() - pos) : 0;
        // A scrambled 256-byte chunk is readable only whole.
        if (encrypted) available -= available % 256;
        auto pastTheEnd = [&](uint64_t record) {
            throw ParadoxError(ErrorKind::Truncated, dbName,
                               message("záznam "_cz, std::to_string(record + 1), " bloku leží za koncem souboru o "_cz,
                                       std::to_string(source.size()), " bajtech, blok má sahat do bajtu "_cz,
                                       std::to_string(pos + blockSize)),
                               block, int64_t(rowsBefore + record));
        };
        if (available < kBlockHeader) pastTheEnd(0);
        const uint8_t* b = source.bytes(pos, size_t(available), readAhead);
        if (encrypted) {
            plain.assign(b, b + available);
            ParadoxScrambler::unscramble(plain.data(), plain.size(), info.header.encryption, block);
            b = plain.data();
        }
        const int16_t lastOffset = int16_t(le16(b + 4));
        int64_t count = 0;
        if (lastOffset >= 0) {
            if (lastOffset % int64_t(recordSize) != 0)
                throw ParadoxError(ErrorKind::Corrupt, dbName,
                                   message("posun posledního záznamu "_cz, std::to_string(lastOffset),
                                           " není násobkem velikosti záznamu "_cz, std::to_string(recordSize)),
                                   block);
            count = lastOffset / int64_t(recordSize) + 1;
        }
        if (count > capacity)
            throw ParadoxError(ErrorKind::Corrupt, dbName,
                               message("blok obsahuje "_cz, std::to_string(count), " záznamů, vejde se do něj jen "_cz,
                                       std::to_string(capacity)),
                               block);
        if (kBlockHeader + uint64_t(count) * recordSize > available)
            pastTheEnd((available - kBlockHeader) / recordSize);

        const uint8_t* rec = b + kBlockHeader;
        if (!valueFault && rowsBefore < held) {
            try {
                const size_t end = size_t(std::min<uint64_t>(rowsBefore + uint64_t(count), held));
                for (size_t row = size_t(rowsBefore); row < end; ++row, rec += recordSize) decoder.decode(rec, row);
            } catch (...) {
                valueFault = std::current_exception();
            }
        }
        if (checkIndex && count > 0) {
            const uint8_t* first = b + kBlockHeader;
            firstKeys.insert(firstKeys.end(), first, first + keyBytes);
        }

        rowsBefore += uint64_t(count);
        chain.push_back({uint16_t(block), uint32_t(count)});
        prev = block;
        block = le16(b);
    }

    const uint64_t total = rowsBefore;
    if (total != info.numRecords)
        throw ParadoxError(ErrorKind::Corrupt, dbName,
                           message("hlavička uvádí "_cz, std::to_string(info.numRecords),
                                   " záznamů, řetěz bloků jich obsahuje "_cz, std::to_string(total)));

    if (encrypted && blobs.present() &&
        std::any_of(info.header.fields.begin(), info.header.fields.end(),
                    [](const FieldDef& f) { return isBlobType(f.type); }) &&
        !plainBlobHeader(blobs.bytes()))
        scrambledBlobFile(blobs.name());
    if (valueFault) std::rethrow_exception(valueFault);

    if (checkIndex) {
        std::vector<IndexedBlock> blocks;
        blocks.reserve(chain.size());
        const uint8_t* key = firstKeys.data();
        for (const ChainBlock& cb : chain) {
            if (cb.count == 0) continue;
            blocks.push_back({cb.number, cb.count, std::span<const uint8_t>(key, keyBytes)});
            key += keyBytes;
        }
        auto px = loadPx();
        if (!px)
            result.notes.push_back(
                { ReadNote::Kind::MissingIndex, message(dbName, ": tabulka s klíčem nemá primární index"_cz) });
        else
            checkPrimaryIndex(px->first, px->second, info.header, blocks, total, result.notes);
    }
    return result;
}

}  // namespace

ParadoxHeader readHeaderBytes(std::span<const uint8_t> db, const std::string& dbName, const ReadOptions& options)
{
    return parseDbHeader(db, dbName, options.level3CodePage).header;
}

ReadResult readTableBytes(const TableBytes& files, const ReadOptions& options)
{
    BlobSource blobs([&] {
        return BlobSource::Found{files.mbName.empty() ? files.dbName : files.mbName, !files.mbName.empty(),
                                 [&]() -> std::span<const uint8_t> {
                                     if (files.mbName.empty())
                                         throw ParadoxError(ErrorKind::Corrupt, files.dbName,
                                                            message("hodnota blobu je v souboru .MB, který chybí"_cz));
                                     return files.mb;
                                 }};
    });
    auto loadPx = [&]() -> std::optional<std::pair<std::span<const uint8_t>, std::string>> {
        if (files.pxName.empty()) return std::nullopt;
        return std::make_pair(files.px, files.pxName);
    };
    DbSource source(files.db);
    return decodeTable(source, files.dbName, blobs, loadPx, options);
}

ReadResult readTable(const std::filesystem::path& dbPath, const ReadOptions& options)
{
    DbSource source(dbPath);
    const std::string dbName = pathName(dbPath);
    std::vector<uint8_t> mb;
    BlobSource blobs([&] {
        std::optional<std::filesystem::path> mbPath = findSibling(dbPath, "MB");
        return BlobSource::Found{mbPath ? pathName(*mbPath) : dbName, mbPath.has_value(),
                                 [&, mbPath]() -> std::span<const uint8_t> {
                                     if (!mbPath)
                                         throw ParadoxError(ErrorKind::Corrupt, dbName,
                                                            message("hodnota blobu je v souboru .MB, který chybí"_cz));
                                     mb = readWholeFile(*mbPath);
                                     return mb;
                                 }};
    });
    std::vector<uint8_t> px;
    auto loadPx = [&]() -> std::optional<std::pair<std::span<const uint8_t>, std::string>> {
        std::optional<std::filesystem::path> pxPath = findSibling(dbPath, "PX");
        if (!pxPath) return std::nullopt;
        px = readWholeFile(*pxPath);
        return std::make_pair(std::span<const uint8_t>(px), pathName(*pxPath));
    };
    return decodeTable(source, dbName, blobs, loadPx, options);
}

}  // namespace lhp::paradox
