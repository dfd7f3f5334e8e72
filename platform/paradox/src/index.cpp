#include "index.h"

#include <algorithm>
#include <cstring>

#include "format.h"

namespace lhp::paradox::detail {

using namespace lhp::literals;

namespace {

constexpr uint32_t kMaxStatistic = 32767;

size_t keyBytesOf(const ParadoxHeader& db)
{
    size_t k = 0;
    for (int i = 0; i < db.keyFieldCount; ++i) k += size_t(db.fields[size_t(i)].recordBytes());
    return k;
}

struct Level1Entry {
    uint32_t block;
    uint32_t statistic;
    const uint8_t* key;
};

// Walks the tree from the root; returns an empty string and the level-1 entries in order, or what is wrong.
std::string walkIndex(std::span<const uint8_t> px, size_t keyBytes, std::vector<Level1Entry>& out)
{
    const uint8_t* p = px.data();
    if (px.size() < kFixedHeader) return message("soubor je kratší než hlavička"_cz);
    if (p[off::fileType] != kFileIndex)
        return message("typ souboru "_cz, std::to_string(p[off::fileType]), " není index"_cz);
    const size_t recordSize = le16(p + off::recordSize);
    if (recordSize != keyBytes + 6)
        return message("velikost záznamu "_cz, std::to_string(recordSize), " neodpovídá klíči o "_cz,
                       std::to_string(keyBytes), " bajtech"_cz);
    const size_t headerSize = le16(p + off::headerSize);
    if (headerSize < kFixedHeader || headerSize > px.size())
        return message("velikost hlavičky "_cz, std::to_string(headerSize), " je neplatná"_cz);
    const int kib = p[off::blockSize];
    if (kib < 1 || kib > 32) return message("kód velikosti bloku "_cz, std::to_string(kib), " není od 1 do 32"_cz);
    const size_t blockSize = size_t(kib) * 1024;
    if (recordSize > blockSize - kBlockHeader) return message("velikost záznamu přesahuje blok"_cz);
    // Blocks may end past the end of the file (other programs leave the last one short); the entries read
    // must lie inside it.
    const uint32_t totalBlocks = le16(p + off::totalBlocks);
    const uint32_t root = le16(p + off::pxRoot);
    const int levels = p[off::pxLevels];
    // The index of an empty table: no levels and no entries, whatever root and blocks the writer left.
    if ((levels == 0 && le32(p + off::numRecords) == 0) || (totalBlocks == 0 && root == 0)) return {};
    if (levels < 1 || levels > kMaxIndexLevels) return message("počet úrovní indexu "_cz, std::to_string(levels));
    if (root < 1 || root > totalBlocks)
        return message("kořenový blok "_cz, std::to_string(root), " leží za koncem souboru"_cz);

    const size_t capacity = (blockSize - kBlockHeader) / recordSize;
    struct Pending {
        uint32_t block;
        int level;
    };
    std::vector<Pending> stack{{root, levels}};
    size_t visits = 0;
    while (!stack.empty()) {
        Pending cur = stack.back();
        stack.pop_back();
        if (++visits > totalBlocks) return message("strom indexu prochází víc bloků, než soubor má (smyčka)"_cz);
        if (cur.block < 1 || cur.block > totalBlocks)
            return message("blok indexu "_cz, std::to_string(cur.block), " leží za koncem souboru"_cz);
        const uint64_t pos = headerSize + uint64_t(cur.block - 1) * blockSize;
        const uint64_t available = pos < px.size() ? std::min<uint64_t>(blockSize, px.size() - pos) : 0;
        if (available < kBlockHeader)
            return message("blok indexu "_cz, std::to_string(cur.block), " leží za koncem souboru"_cz);
        const uint8_t* b = p + pos;
        const int16_t lastOffset = int16_t(le16(b + 4));
        size_t count = 0;
        if (lastOffset >= 0) {
            if (size_t(lastOffset) % recordSize != 0)
                return message("blok indexu "_cz, std::to_string(cur.block), " je poškozený"_cz);
            count = size_t(lastOffset) / recordSize + 1;
        }
        if (count > capacity)
            return message("blok indexu "_cz, std::to_string(cur.block),
                           " obsahuje víc položek, než se do něj vejde"_cz);
        if (kBlockHeader + count * recordSize > available)
            return message("položky bloku indexu "_cz, std::to_string(cur.block), " leží za koncem souboru"_cz);
        const uint8_t* rec = b + kBlockHeader;
        if (cur.level == 1) {
            for (size_t i = 0; i < count; ++i, rec += recordSize) {
                const uint8_t* tail = rec + keyBytes;
                out.push_back({uint32_t(int16_t(be16(tail) ^ 0x8000u)), uint32_t(int16_t(be16(tail + 2) ^ 0x8000u)), rec});
            }
        } else {
            for (size_t i = count; i-- > 0;) {
                const uint8_t* tail = rec + i * recordSize + keyBytes;
                stack.push_back({uint32_t(uint16_t(be16(tail) ^ 0x8000u)), cur.level - 1});
            }
        }
    }
    return {};
}

}  // namespace

void checkPrimaryIndex(std::span<const uint8_t> px, const std::string& pxName, const ParadoxHeader& db,
                       const std::vector<IndexedBlock>& blocks, uint64_t totalRecords, std::vector<ReadNote>& notes)
{
    if (px.size() >= kFixedHeader && le32(px.data() + off::encryption1) != 0) {
        notes.push_back({ ReadNote::Kind::IndexNotChecked,
                          message(pxName, ": primární index je šifrovaný, nebyl zkontrolován"_cz) });
        return;
    }
    const size_t keyBytes = keyBytesOf(db);
    std::vector<Level1Entry> entries;
    std::string problem = walkIndex(px, keyBytes, entries);
    if (problem.empty()) {
        uint64_t sum = 0;
        for (const Level1Entry& e : entries) sum += e.statistic;
        if (entries.size() != blocks.size()) {
            problem = message("index uvádí "_cz, std::to_string(entries.size()), " datových bloků, řetěz jich má "_cz,
                              std::to_string(blocks.size()));
        } else if (sum != totalRecords) {
            problem = message("index počítá "_cz, std::to_string(sum), " záznamů, tabulka jich má "_cz,
                              std::to_string(totalRecords));
        } else {
            for (size_t i = 0; i < entries.size() && problem.empty(); ++i) {
                const Level1Entry& e = entries[i];
                const IndexedBlock& b = blocks[i];
                if (e.block != b.number)
                    problem = message("položka indexu "_cz, std::to_string(i + 1), " ukazuje na datový blok "_cz,
                                      std::to_string(e.block), ", řetěz má blok "_cz, std::to_string(b.number));
                else if (e.statistic != b.count)
                    problem = message("položka indexu "_cz, std::to_string(i + 1), " počítá "_cz,
                                      std::to_string(e.statistic), " záznamů, datový blok "_cz,
                                      std::to_string(b.number), " jich obsahuje "_cz, std::to_string(b.count));
                else if (std::memcmp(e.key, b.firstKey.data(), keyBytes) != 0)
                    problem = message("klíč položky indexu "_cz, std::to_string(i + 1),
                                      " se liší od prvního klíče datového bloku "_cz, std::to_string(b.number));
            }
        }
    }
    if (!problem.empty())
        notes.push_back({ ReadNote::Kind::StaleIndex,
                          message(pxName, ": primární index je zastaralý nebo poškozený: "_cz, problem) });
}

std::vector<uint8_t> buildPrimaryIndex(const ParadoxHeader& db, const std::vector<IndexedBlock>& blocks,
                                       const std::string& name)
{
    const size_t keyBytes = keyBytesOf(db);
    const size_t recordSize = keyBytes + 6;
    const size_t blockSize = size_t(db.blockSize());
    const size_t capacity = (blockSize - kBlockHeader) / recordSize;
    if (capacity < 2)
        throw ParadoxError(ErrorKind::Unsupported, name,
                           message("klíč o "_cz, std::to_string(keyBytes),
                                   " bajtech je příliš dlouhý pro bloky indexu o "_cz, std::to_string(blockSize),
                                   " bajtech"_cz));

    // child: a data block number at level 1, above it the index of a block of the level below.
    struct Entry {
        const uint8_t* key;
        uint32_t child;
        uint32_t statistic;
    };
    struct Block {
        std::vector<Entry> entries;
    };
    std::vector<std::vector<Block>> levels;  // levels[0] = level 1
    std::vector<Entry> current;
    current.reserve(blocks.size());
    for (const IndexedBlock& b : blocks) current.push_back({b.firstKey.data(), b.number, b.count});

    uint32_t totalBlocks = 0;
    uint32_t totalEntries = 0;
    while (!current.empty()) {
        if (int(levels.size()) == kMaxIndexLevels)
            throw ParadoxError(ErrorKind::Unsupported, name,
                               message("primární index by potřeboval víc než 8 úrovní"_cz));
        std::vector<Block> level;
        if (current.size() <= capacity) {
            level.push_back({std::move(current)});
        } else {
            Block block;
            uint32_t sum = 0;
            for (const Entry& e : current) {
                if (!block.entries.empty() && (block.entries.size() == capacity || sum + e.statistic > kMaxStatistic)) {
                    level.push_back(std::move(block));
                    block = {};
                    sum = 0;
                }
                block.entries.push_back(e);
                sum += e.statistic;
            }
            level.push_back(std::move(block));
            if (level.size() == current.size())
                throw ParadoxError(ErrorKind::Unsupported, name,
                                   message("primární index nepojme počty záznamů "_cz, std::to_string(blocks.size()),
                                           " datových bloků"_cz));
        }
        std::vector<Entry> parents;
        const bool root = level.size() == 1;
        for (size_t i = 0; i < level.size(); ++i) {
            const Block& b = level[i];
            totalEntries += uint32_t(b.entries.size());
            if (!root) {
                uint32_t sum = 0;
                for (const Entry& e : b.entries) sum += e.statistic;
                parents.push_back({b.entries.front().key, uint32_t(i), sum});
            }
        }
        totalBlocks += uint32_t(level.size());
        levels.push_back(std::move(level));
        current = std::move(parents);
    }
    if (totalBlocks > 0xFFFF)
        throw ParadoxError(ErrorKind::Unsupported, name,
                           message("primární index by potřeboval víc než 65 535 bloků"_cz));

    std::vector<uint8_t> out(kHeaderUnit + size_t(totalBlocks) * blockSize, 0);
    uint8_t* h = out.data();
    putLe16(h + off::recordSize, uint16_t(recordSize));
    putLe16(h + off::headerSize, uint16_t(kHeaderUnit));
    h[off::fileType] = kFileIndex;
    h[off::blockSize] = db.blockSizeKiB;
    putLe32(h + off::numRecords, totalEntries);
    putLe16(h + off::blocksInUse, uint16_t(totalBlocks));
    putLe16(h + off::totalBlocks, uint16_t(totalBlocks));
    putLe16(h + off::firstBlock, uint16_t(totalBlocks ? 1 : 0));
    putLe16(h + off::lastBlock, uint16_t(totalBlocks));
    putLe16(h + off::pxRoot, uint16_t(totalBlocks ? 1 : 0));
    h[off::pxLevels] = uint8_t(levels.size());
    putLe16(h + off::numFields, uint16_t(db.keyFieldCount));
    h[off::sortOrder] = db.sortOrder;
    h[off::version] = db.version;
    putLe16(h + off::maxBlocks, uint16_t(totalBlocks));
    size_t pos = kFixedHeader;
    for (int i = 0; i < db.keyFieldCount; ++i) {
        const FieldDef& f = db.fields[size_t(i)];
        h[pos++] = uint8_t(f.type);
        h[pos++] = f.size;
    }
    pos += 4;  // table-name pointer
    // The table name (never converted: index names are informational).
    std::memcpy(h + pos, db.tableName.data(), std::min<size_t>(db.tableName.size(), 78));

    // Blocks top-down: the root is block 1, level 1 comes last; one chain through them in file order,
    // across the levels, as pxlib's reader walks it.
    std::vector<uint32_t> base(levels.size() + 1, 0);
    {
        uint32_t next = 1;
        for (size_t l = levels.size(); l-- > 0;) {
            base[l] = next;
            next += uint32_t(levels[l].size());
        }
    }
    uint32_t number = 1;
    for (size_t l = levels.size(); l-- > 0;) {
        for (const Block& block : levels[l]) {
            uint8_t* b = out.data() + kHeaderUnit + size_t(number - 1) * blockSize;
            const std::vector<Entry>& entries = block.entries;
            putLe16(b, uint16_t(number < totalBlocks ? number + 1 : 0));
            putLe16(b + 2, uint16_t(number - 1));
            putLe16(b + 4, uint16_t(int16_t((int(entries.size()) - 1) * int(recordSize))));
            uint8_t* rec = b + kBlockHeader;
            for (const Entry& e : entries) {
                std::memcpy(rec, e.key, keyBytes);
                const uint32_t child = l == 0 ? e.child : base[l - 1] + e.child;
                putBe16(rec + keyBytes, encodeShort(int16_t(child)));
                putBe16(rec + keyBytes + 2, encodeShort(int16_t(e.statistic)));
                putBe16(rec + keyBytes + 4, encodeShort(0));
                rec += recordSize;
            }
            ++number;
        }
    }
    return out;
}

}  // namespace lhp::paradox::detail
