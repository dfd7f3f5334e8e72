// The writer: records into full blocks, the header (kept or rebuilt), the .MB and the .PX, all in memory.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

#include "codepage.h"
#include "format.h"
#include "index.h"
#include "paradox/scrambler.h"

namespace lhp::paradox {

using namespace detail;
using namespace lhp::literals;

namespace {

constexpr uint32_t kSubThreshold = 2048;  // blobs up to this size share type-3 blocks
constexpr size_t kSubFirstChunk = 0x150;
constexpr int kSubSlots = 64;

// Builds a fresh, compacted .MB: modification numbers 1, padded to a multiple of 4 KiB.
class MbBuilder {
public:
    explicit MbBuilder(const std::string& name) : name_(name), out_(kMbUnit, 0)
    {
        uint8_t* h = out_.data();
        h[0] = 0;
        putLe16(h + 1, 1);
        putLe16(h + 3, 1);  // modification count
        // Allocation parameters as the descriptions guess them (informational).
        putLe16(h + 0x0B, 0x1000);
        putLe16(h + 0x0D, 0x1000);
        h[0x0F] = 0x10;
        putLe16(h + 0x10, kSubSlots);
        putLe16(h + 0x12, kSubThreshold);
    }

    // Stores the bytes; returns the descriptor's offset word (block offset | slot index or 0xFF).
    uint32_t add(const uint8_t* data, size_t len)
    {
        if (len <= kSubThreshold) {
            const size_t chunks = (len + 15) / 16;
            if (sub_ == 0 || slot_ < 0 || nextChunk_ + chunks * 16 > kMbUnit) {
                sub_ = grow(kMbUnit);
                out_[sub_] = 3;
                putLe16(out_.data() + sub_ + 1, 1);
                slot_ = kSubSlots - 1;
                nextChunk_ = kSubFirstChunk;
            }
            uint8_t* s = out_.data() + sub_ + 12 + 5 * size_t(slot_);
            s[0] = uint8_t(nextChunk_ / 16);
            s[1] = uint8_t(chunks);
            putLe16(s + 2, 1);
            s[4] = uint8_t(len - (chunks - 1) * 16);
            std::memcpy(out_.data() + sub_ + nextChunk_, data, len);
            nextChunk_ += chunks * 16;
            return uint32_t(sub_) | uint32_t(slot_--);
        }
        const size_t units = (9 + len + kMbUnit - 1) / kMbUnit;
        if (units > 0xFFFF)
            throw ParadoxError(ErrorKind::Unsupported, name_,
                               message("blob o "_cz, std::to_string(len), " bajtech je příliš velký"_cz));
        const size_t at = grow(units * kMbUnit);
        uint8_t* b = out_.data() + at;
        b[0] = 2;
        putLe16(b + 1, uint16_t(units));
        putLe32(b + 3, uint32_t(len));
        putLe16(b + 7, 1);
        std::memcpy(b + 9, data, len);
        return uint32_t(at) | 0xFFu;
    }

    std::vector<uint8_t> take() { return std::move(out_); }

private:
    size_t grow(size_t bytes)
    {
        const size_t at = out_.size();
        if (at + bytes > 0xFFFFFF00u)
            throw ParadoxError(ErrorKind::Unsupported, name_, message("soubor blobů by přesáhl 4 GiB"_cz));
        out_.resize(at + bytes, 0);
        return at;
    }

    const std::string& name_;
    std::vector<uint8_t> out_;
    size_t sub_ = 0;
    int slot_ = -1;
    size_t nextChunk_ = 0;
};

class Writer {
public:
    Writer(const ParadoxHeader& header, const RowStore& rows, const KeyComparator& comparator)
        : h_(header)
        , rows_(rows)
        , comparator_(comparator)
        , name_(header.tableName.empty() ? std::string("tabulka") : header.tableName)
    {
    }

    WrittenTable run()
    {
        validate();
        checkOrder();
        const Layout l = layout();
        WrittenTable out;
        out.db.assign(l.headerSize + l.blocks * l.blockSize, 0);
        std::unique_ptr<MbBuilder> mb;
        if (std::any_of(h_.fields.begin(), h_.fields.end(), [](const FieldDef& f) { return isBlobType(f.type); }))
            mb = std::make_unique<MbBuilder>(name_);

        // Records, block by block, chained 1 -> n in file order.
        std::vector<IndexedBlock> indexed;
        indexed.reserve(h_.keyed() ? l.blocks : 0);
        for (size_t b = 0; b < l.blocks; ++b)
            encodeBlock(out.db.data() + l.headerSize + b * l.blockSize, b, l, mb.get(), h_.keyed() ? &indexed : nullptr);

        writeHeader(out.db.data(), l.headerSize, l.keep, l.variable, l.blocks);
        if (h_.keyed()) out.px = buildPrimaryIndex(effective_, indexed, name_);
        if (h_.encryption != 0) {
            for (size_t b = 0; b < l.blocks; ++b)
                ParadoxScrambler::scramble(out.db.data() + l.headerSize + b * l.blockSize, l.blockSize, h_.encryption,
                                           uint32_t(b + 1));
        }
        if (mb) out.mb = mb->take();
        return out;
    }

    std::optional<std::vector<TablePart>> parts(std::span<const size_t> changedRows)
    {
        validate();
        if (std::any_of(h_.fields.begin(), h_.fields.end(), [](const FieldDef& f) { return isBlobType(f.type); }))
            return std::nullopt;
        const Layout l = layout();
        std::vector<size_t> blockList;
        for (size_t row : changedRows)
            if (row < rows_.rowCount()) blockList.push_back(row / l.perBlock);
        std::sort(blockList.begin(), blockList.end());
        blockList.erase(std::unique(blockList.begin(), blockList.end()), blockList.end());
        std::vector<TablePart> out(1 + blockList.size());
        for (size_t i = 0; i < blockList.size(); ++i) {
            const size_t b = blockList[i];
            TablePart& part = out[i + 1];
            part.offset = l.headerSize + b * l.blockSize;
            part.bytes.assign(l.blockSize, 0);
            encodeBlock(part.bytes.data(), b, l, nullptr, nullptr);
            if (h_.encryption != 0)
                ParadoxScrambler::scramble(part.bytes.data(), l.blockSize, h_.encryption, uint32_t(b + 1));
        }
        out[0].bytes.assign(l.headerSize, 0);
        writeHeader(out[0].bytes.data(), l.headerSize, l.keep, l.variable, l.blocks);
        return out;
    }

private:
    struct Layout {
        size_t recordSize, blockSize, perBlock, rowCount, blocks, headerSize;
        bool keep;
        std::vector<uint8_t> variable;
    };

    Layout layout()
    {
        Layout l;
        l.recordSize = size_t(h_.recordSize());
        l.blockSize = size_t(h_.blockSize());
        l.perBlock = (l.blockSize - kBlockHeader) / l.recordSize;
        l.rowCount = rows_.rowCount();
        l.blocks = (l.rowCount + l.perBlock - 1) / l.perBlock;
        const size_t maxBlocks = h_.keyed() ? kMaxIndexedBlocks : 0xFFFF;
        if (l.blocks > maxBlocks)
            throw ParadoxError(ErrorKind::Unsupported, name_,
                               message("tabulka by potřebovala "_cz, std::to_string(l.blocks), " bloků, víc než "_cz,
                                       std::to_string(maxBlocks)));
        l.keep = keepOriginal();
        if (!l.keep) l.variable = variablePart();
        l.headerSize = l.keep ? h_.original.size()
                              : std::max(kHeaderUnit, (l.variable.size() + kHeaderUnit - 1) / kHeaderUnit * kHeaderUnit);
        if (l.headerSize > 0xFFFF)
            throw ParadoxError(ErrorKind::Unsupported, name_, message("hlavička by přesáhla 64 KiB"_cz));
        return l;
    }

    // Block b (0-based) of the chain 1 -> n in file order, its records from row b * perBlock on.
    void encodeBlock(uint8_t* block, size_t b, const Layout& l, MbBuilder* mb, std::vector<IndexedBlock>* indexed)
    {
        size_t row = b * l.perBlock;
        const size_t count = std::min(l.perBlock, l.rowCount - row);
        putLe16(block, uint16_t(b + 1 < l.blocks ? b + 2 : 0));
        putLe16(block + 2, uint16_t(b));
        putLe16(block + 4, uint16_t((count - 1) * l.recordSize));
        uint8_t* rec = block + kBlockHeader;
        if (indexed) indexed->push_back({uint16_t(b + 1), uint32_t(count), std::span<const uint8_t>(rec, keyBytesCount())});
        for (size_t r = 0; r < count; ++r, ++row, rec += l.recordSize) encodeRecord(rec, row, mb);
    }

    [[noreturn]] void range(const std::string& detail, size_t row, size_t field)
    {
        throw ParadoxError(ErrorKind::Range, name_, message(detail, " v poli \"", h_.fields[field].name, "\""), -1,
                           int64_t(row), int(field));
    }

    void validate()
    {
        const size_t n = h_.fields.size();
        if (n < 1 || n > 255)
            throw std::invalid_argument("Paradox writer: " + std::to_string(n) + " fields (1 to 255 allowed)");
        if (rows_.fieldCount() != n)
            throw std::invalid_argument("Paradox writer: the rows have " + std::to_string(rows_.fieldCount()) +
                                        " fields, the header " + std::to_string(n));
        if (h_.keyFieldCount < 0 || size_t(h_.keyFieldCount) > n)
            throw std::invalid_argument("Paradox writer: invalid key field count");
        if (h_.blockSizeKiB < 1 || h_.blockSizeKiB > 32)
            throw std::invalid_argument("Paradox writer: block size must be 1 to 32 KiB");
        int needed = 3;
        for (size_t i = 0; i < n; ++i) {
            const FieldDef& f = h_.fields[i];
            if (!isKnownFieldType(uint8_t(f.type)) || !validFieldSize(f.type, f.size))
                throw std::invalid_argument("Paradox writer: field \"" + f.name + "\" has an invalid type or size");
            needed = std::max(needed, minimumLevel(f.type));
        }
        if (h_.recordSize() > h_.blockSize() - int(kBlockHeader))
            throw ParadoxError(ErrorKind::Unsupported, name_,
                               message("záznam o "_cz, std::to_string(h_.recordSize()),
                                       " bajtech se nevejde do bloku o "_cz, std::to_string(h_.blockSize()),
                                       " bajtech"_cz));
        if (!codePageTables(h_.codePage, cp_))
            throw ParadoxError(ErrorKind::Unsupported, name_,
                               message("kódová stránka "_cz, std::to_string(h_.codePage), " není podporována"_cz));
        effective_ = h_;
        effective_.original.clear();
        if (formatLevel(h_.version) < needed) effective_.version = version::v7;
        if (formatLevel(effective_.version) == 0)
            throw std::invalid_argument("Paradox writer: unknown version byte " + std::to_string(h_.version));
    }

    void checkOrder()
    {
        if (!h_.keyed() || rows_.rowCount() < 2) return;
        if (!comparator_) throw std::invalid_argument("Paradox writer: a keyed table needs the key comparator");
        for (size_t i = 1; i < rows_.rowCount(); ++i)
            if (comparator_(rows_, i - 1, i) > 0)
                throw std::invalid_argument("Paradox writer: " + name_ + ": row " + std::to_string(i) +
                                            " sorts before the row ahead of it");
    }

    size_t keyBytesCount() const
    {
        size_t k = 0;
        for (int i = 0; i < h_.keyFieldCount; ++i) k += size_t(h_.fields[size_t(i)].recordBytes());
        return k;
    }

    // Code-page text from CP1250 into `out` (exactly value.size() bytes).
    void convertText(std::string_view value, uint8_t* out, size_t row, size_t field)
    {
        if (cp_.identity()) {
            std::memcpy(out, value.data(), value.size());
            return;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            const uint16_t t = cp_.fromCp1250[uint8_t(value[i])];
            if (t == kNoEquivalent) {
                const std::string where =
                    field < h_.fields.size() ? message(" v poli \"", h_.fields[field].name, "\"") : "";
                throw ParadoxError(ErrorKind::CodePage, name_,
                                   message("znak \""_cz, std::string(1, value[i]), "\" (CP1250 ",
                                           hex(uint8_t(value[i]), 2), ") nemá obdobu v kódové stránce "_cz,
                                           std::to_string(h_.codePage), where),
                                   -1, row == size_t(-1) ? -1 : int64_t(row), field == size_t(-1) ? -1 : int(field));
            }
            out[i] = uint8_t(t);
        }
    }

    void encodeRecord(uint8_t* rec, size_t row, MbBuilder* mb)
    {
        const size_t n = h_.fields.size();
        for (size_t f = 0; f < n; ++f) {
            const FieldDef& fd = h_.fields[f];
            uint8_t* p = rec;
            rec += fd.recordBytes();
            if (rows_.isNull(row, f)) continue;
            switch (fd.type) {
            case FieldType::Short: {
                const int64_t v = rows_.integer(row, f);
                if (v < -32767 || v > 32767)
                    range(message("hodnota "_cz, std::to_string(v), " je mimo rozsah -32767..32767"_cz), row, f);
                putBe16(p, encodeShort(int16_t(v)));
                break;
            }
            case FieldType::Long:
            case FieldType::AutoInc:
            case FieldType::Time: {
                const int64_t v = rows_.integer(row, f);
                if (v < -2147483647 || v > 2147483647)
                    range(message("hodnota "_cz, std::to_string(v), " je mimo rozsah -2147483647..2147483647"_cz), row,
                          f);
                if (fd.type == FieldType::AutoInc) maxAutoInc_ = std::max(maxAutoInc_, v);
                putBe32(p, encodeLong(int32_t(v)));
                break;
            }
            case FieldType::Date: {
                const int64_t d = rows_.integer(row, f);
                if (d < -2147483647 - kFileDayOffset || d > 2147483647 - kFileDayOffset)
                    range(message("datum "_cz, std::to_string(d), " je mimo rozsah"_cz), row, f);
                const int64_t day = d + kFileDayOffset;
                putBe32(p, encodeLong(int32_t(day)));
                break;
            }
            case FieldType::Number:
            case FieldType::Currency: {
                double v = rows_.real(row, f);
                if (!std::isfinite(v)) range(message("hodnota není konečné číslo"_cz), row, f);
                if (v == 0) v = 0.0;  // -0.0 as 0.0
                putBe64(p, encodeDouble(v));
                break;
            }
            case FieldType::Timestamp: {
                const double ms = rows_.real(row, f);
                if (!std::isfinite(ms)) range(message("datum a čas není konečné číslo"_cz), row, f);
                double v = ms + double(kFileDayOffset * kMillisPerDay);
                if (!std::isfinite(v)) range(message("datum a čas je mimo rozsah"_cz), row, f);
                if (v == 0) v = 0.0;
                putBe64(p, encodeDouble(v));
                break;
            }
            case FieldType::Logical:
                *p = rows_.integer(row, f) ? 0x81 : 0x80;
                break;
            case FieldType::Alpha: {
                const std::string_view v = rows_.bytes(row, f);
                if (v.size() > fd.size)
                    range(message("text o "_cz, std::to_string(v.size()), " znacích přesahuje šířku pole "_cz,
                                  std::to_string(fd.size)),
                          row, f);
                if (v.find('\0') != std::string_view::npos) range(message("text obsahuje znak NUL"_cz), row, f);
                convertText(v, p, row, f);
                break;
            }
            case FieldType::Bytes: {
                const std::string_view v = rows_.bytes(row, f);
                if (v.size() > fd.size)
                    range(message(std::to_string(v.size()), " bajtů přesahuje šířku pole "_cz, std::to_string(fd.size)),
                          row, f);
                std::memcpy(p, v.data(), v.size());
                break;
            }
            case FieldType::Bcd:
                encodeBcd(p, rows_.bytes(row, f), fd.size, row, f);
                break;
            case FieldType::Memo:
            case FieldType::Blob:
            case FieldType::FmtMemo:
            case FieldType::Ole:
            case FieldType::Graphic:
                encodeBlob(p, fd, rows_.bytes(row, f), row, f, mb);
                break;
            }
        }
    }

    void encodeBcd(uint8_t* p, std::string_view text, int decimals, size_t row, size_t field)
    {
        size_t i = 0;
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
        std::string intPart, fracPart;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') intPart += text[i++];
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') fracPart += text[i++];
        }
        if (i != text.size() || (intPart.empty() && fracPart.empty()))
            range(message("\"", text, "\" není desetinné číslo"_cz), row, field);
        while (!fracPart.empty() && fracPart.back() == '0' && int(fracPart.size()) > decimals) fracPart.pop_back();
        if (int(fracPart.size()) > decimals)
            range(message("\"", text, "\" má víc desetinných míst než "_cz, std::to_string(decimals)), row, field);
        size_t lead = 0;
        while (lead < intPart.size() && intPart[lead] == '0') ++lead;  // 32 decimals leave no room for a 0
        intPart.erase(0, lead);
        if (int(intPart.size()) > 32 - decimals)
            range(message("\"", text, "\" má příliš mnoho číslic pro pole BCD"_cz), row, field);
        fracPart.resize(size_t(decimals), '0');
        char digits[32];
        std::memset(digits, 0, sizeof digits);
        const std::string all = intPart + fracPart;
        const size_t start = 32 - all.size();
        for (size_t d = 0; d < all.size(); ++d) digits[start + d] = char(all[d] - '0');
        const bool zero = std::all_of(all.begin(), all.end(), [](char c) { return c == '0'; });
        if (zero) negative = false;
        p[0] = uint8_t((negative ? 0x00 : 0x80) | 0x40 | decimals);
        for (int d = 0; d < 32; ++d) {
            const int v = negative ? 15 - digits[d] : digits[d];
            p[1 + d / 2] |= uint8_t(d % 2 ? v : v << 4);
        }
    }

    void encodeBlob(uint8_t* p, const FieldDef& fd, std::string_view value, size_t row, size_t field, MbBuilder* mb)
    {
        if (value.empty()) return;  // NULL
        const size_t leader = size_t(fd.leaderBytes());
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(value.data());
        if (fd.type == FieldType::Memo && !cp_.identity()) {
            scratch_.resize(value.size());
            convertText(value, scratch_.data(), row, field);
            bytes = scratch_.data();
        }
        if (value.size() > 0xFFFFFFFFu) range(message("blob přesahuje 4 GiB"_cz), row, field);
        std::memcpy(p, bytes, std::min(leader, value.size()));
        uint8_t* desc = p + leader;
        if (value.size() <= leader) {
            putLe32(desc, 0);
            putLe32(desc + 4, uint32_t(value.size()));
            putLe16(desc + 8, 0);
            return;
        }
        putLe32(desc, mb->add(bytes, value.size()));
        putLe32(desc + 4, uint32_t(value.size()));
        putLe16(desc + 8, 1);
    }

    bool keepOriginal()
    {
        if (h_.original.empty() || effective_.version != h_.version) return false;
        try {
            const DbHeaderInfo orig = parseDbHeader(h_.original, name_, h_.codePage);
            return orig.headerSize == h_.original.size() && orig.header.version == h_.version &&
                   orig.header.codePage == h_.codePage && sameFields(orig.header.fields, h_.fields) &&
                   orig.header.tableName == h_.tableName && orig.header.sortOrderName == h_.sortOrderName;
        } catch (const ParadoxError&) {
            return false;
        }
    }

    // The variable part as built fresh, from its start offset (the bytes before are zero).
    std::vector<uint8_t> variablePart()
    {
        const uint8_t v = effective_.version;
        size_t pos = hasExtendedHeader(v) ? kExtendedHeader : kFixedHeader;
        const size_t n = h_.fields.size();
        const size_t nameBytes = tableNameBytes(v);
        size_t size = pos + 2 * n + 4 + 4 * n + nameBytes;
        for (const FieldDef& f : h_.fields) size += f.name.size() + 1;
        size += 2 * n + h_.sortOrderName.size() + 1;
        std::vector<uint8_t> out(size, 0);
        for (const FieldDef& f : h_.fields) {
            out[pos++] = uint8_t(f.type);
            out[pos++] = f.size;
        }
        pos += 4 + 4 * n;
        const size_t tn = std::min(h_.tableName.size(), nameBytes - 1);
        convertText(std::string_view(h_.tableName).substr(0, tn), out.data() + pos, size_t(-1), size_t(-1));
        pos += nameBytes;
        for (size_t i = 0; i < n; ++i) {
            const std::string& name = h_.fields[i].name;
            if (name.find('\0') != std::string::npos)
                throw std::invalid_argument("Paradox writer: a field name contains a NUL character");
            convertText(name, out.data() + pos, size_t(-1), i);
            pos += name.size() + 1;
        }
        for (size_t i = 0; i < n; ++i, pos += 2) putLe16(out.data() + pos, uint16_t(i + 1));
        std::memcpy(out.data() + pos, h_.sortOrderName.data(), h_.sortOrderName.size());
        return out;
    }

    void writeHeader(uint8_t* h, size_t headerSize, bool keep, const std::vector<uint8_t>& variable, size_t blocks)
    {
        const uint8_t v = effective_.version;
        const bool ext = hasExtendedHeader(v);
        const size_t fixedEnd = ext ? kExtendedHeader : kFixedHeader;
        if (keep) {
            std::memcpy(h, h_.original.data(), headerSize);
        } else {
            std::memcpy(h, variable.data(), variable.size());
            if (!h_.original.empty()) {
                // Keep the original fixed part, as far as its layout matches.
                const size_t origFixed = hasExtendedHeader(h_.original.size() > off::version ? h_.original[off::version] : 0)
                                             ? kExtendedHeader
                                             : kFixedHeader;
                std::memcpy(h, h_.original.data(), std::min({fixedEnd, origFixed, h_.original.size()}));
            }
            if (ext && (h_.original.empty() || v != h_.version)) {
                putLe16(h + off::version2a, uint16_t(0x0100 + v));
                putLe16(h + off::version2b, uint16_t(0x0100 + v));
            }
        }
        const uint16_t blockCount = uint16_t(blocks);
        putLe16(h + off::recordSize, uint16_t(h_.recordSize()));
        putLe16(h + off::headerSize, uint16_t(headerSize));
        h[off::fileType] = h_.keyed() ? kFileKeyed : kFileUnkeyed;
        h[off::blockSize] = h_.blockSizeKiB;
        putLe32(h + off::numRecords, uint32_t(rows_.rowCount()));
        putLe16(h + off::blocksInUse, blockCount);
        putLe16(h + off::totalBlocks, blockCount);
        putLe16(h + off::firstBlock, uint16_t(blocks ? 1 : 0));
        putLe16(h + off::lastBlock, blockCount);
        h[off::rebuild1] = 0;
        putLe16(h + off::numFields, uint16_t(h_.fields.size()));
        putLe16(h + off::keyFields, uint16_t(h_.keyFieldCount));
        h[off::sortOrder] = h_.sortOrder;
        h[off::rebuild2] = 0;
        h[off::changeCount] = uint8_t(h_.changeCount + 1);
        h[off::writeProtected] = h_.writeProtected;
        h[off::version] = v;
        putLe16(h + off::maxBlocks, blockCount);
        h[off::auxPasswords] = h_.auxPasswords;
        const int64_t autoInc = std::max<int64_t>(h_.autoIncrement, maxAutoInc_);
        putLe32(h + off::autoInc, uint32_t(int32_t(autoInc)));
        putLe16(h + off::firstFree, 0);
        if (ext) {
            putLe32(h + off::encryption1, kEncryptionMarker);
            putLe32(h + off::encryption2, h_.encryption);
            putLe16(h + off::hiFieldId, uint16_t(h_.fields.size() + 1));
            putLe16(h + off::codePage, h_.codePage);
        } else {
            putLe32(h + off::encryption1, h_.encryption);
        }
    }

    const ParadoxHeader& h_;
    const RowStore& rows_;
    const KeyComparator& comparator_;
    std::string name_;
    ParadoxHeader effective_;
    CodePageTables cp_;
    int64_t maxAutoInc_ = 0;
    std::vector<uint8_t> scratch_;
};

}  // namespace

WrittenTable writeTable(const ParadoxHeader& header, const RowStore& rows, const KeyComparator& comparator)
{
    return Writer(header, rows, comparator).run();
}

std::optional<std::vector<TablePart>> writeTableParts(const ParadoxHeader& header, const RowStore& rows,
                                                      std::span<const size_t> changedRows)
{
    const KeyComparator none;
    return Writer(header, rows, none).parts(changedRows);
}

}  // namespace lhp::paradox
