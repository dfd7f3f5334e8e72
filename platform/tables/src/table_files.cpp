#include "table_files.h"

#include "tables/collation.h"
#include "tables/errors.h"

#include "text_util.h"

// The codec's code-page tables: the write side checks a posted text against them before anything is staged.
#include "../../paradox/src/codepage.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace fs = std::filesystem;

namespace lhp::tables::detail {

using namespace lhp::literals;

namespace {

std::string upperAscii(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

std::string describeKey(const Values& values, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        const Value& v = values[static_cast<size_t>(i)];
        std::string s;
        if (v.isNull()) {
            s = "NULL";
        } else if (v.isInteger()) {
            s = std::to_string(v.integer());
        } else if (v.isFloat()) {
            s = std::to_string(v.floating());
        } else if (v.isBool()) {
            s = v.boolean() ? "True" : "False";
        } else {
            s = v.string();
        }
        out += (i > 0 ? ", " : "") + s;
    }
    return out;
}

int compareSlots(const RowStore& rows, size_t a, size_t b, size_t f, lhp::paradox::FieldType type, Collation coll)
{
    const bool na = rows.isNull(a, f);
    const bool nb = rows.isNull(b, f);
    if (na || nb) {
        return na == nb ? 0 : (na ? -1 : 1);
    }
    switch (lhp::paradox::slotKind(type)) {
    case lhp::paradox::SlotKind::Integer: {
        const int64_t x = rows.integer(a, f), y = rows.integer(b, f);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case lhp::paradox::SlotKind::Real: {
        const double x = rows.real(a, f), y = rows.real(b, f);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default:
        break;
    }
    if (type == lhp::paradox::FieldType::Alpha || type == lhp::paradox::FieldType::Memo) {
        return compareAlpha(rows.bytes(a, f), rows.bytes(b, f), coll);
    }
    if (type == lhp::paradox::FieldType::Bcd) {
        return compareDecimal(rows.bytes(a, f), rows.bytes(b, f));
    }
    const std::string_view x = rows.bytes(a, f), y = rows.bytes(b, f);
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void copyRow(const RowStore& from, size_t src, RowStore& to, size_t dst, const std::vector<FieldType>& types)
{
    for (size_t f = 0; f < types.size(); ++f) {
        if (from.isNull(src, f)) {
            continue;
        }
        switch (lhp::paradox::slotKind(types[f])) {
        case lhp::paradox::SlotKind::Integer:
            to.setInteger(dst, f, from.integer(src, f));
            break;
        case lhp::paradox::SlotKind::Real:
            to.setReal(dst, f, from.real(src, f));
            break;
        default:
            to.setBytes(dst, f, from.bytes(src, f));
            break;
        }
    }
}

lhp::paradox::WrittenTable encodeChecked(const lhp::paradox::ParadoxHeader& header, const RowStore& rows,
                                         const std::string& name)
{
    // Block numbers are 16-bit in the primary index: refuse before encoding what other software could not read.
    const int recordSize = std::max(1, header.recordSize());
    const size_t perBlock = static_cast<size_t>(std::max(1, (header.blockSize() - 6) / recordSize));
    if ((rows.rowCount() + perBlock - 1) / perBlock > 32767) {
        throw TableError(ErrorKind::Unsupported, name, "",
                         message(name, ": tabulka by potřebovala víc než 32 767 datových bloků"_cz));
    }
    try {
        return lhp::paradox::writeTable(header, rows, keyComparator(header));
    } catch (const lhp::paradox::ParadoxError& e) {
        // The posted rows were checked; a value the codec still refuses is a fault of the engine.
        throw TableError(ErrorKind::BatchFailed, name, "", message(name, ": ", e.message()));
    } catch (const std::invalid_argument& e) {
        throw TableError(ErrorKind::BatchFailed, name, "", message(name, ": ", e.what()));
    }
}

} // namespace

lhp::paradox::KeyComparator keyComparator(const lhp::paradox::ParadoxHeader& header)
{
    if (!header.keyed()) {
        return {};
    }
    std::vector<FieldType> types;
    for (int k = 0; k < header.keyFieldCount; ++k) {
        types.push_back(header.fields[static_cast<size_t>(k)].type);
    }
    const Collation coll = collationForSortOrder(header.sortOrder);
    return [types, coll](const RowStore& rows, size_t a, size_t b) {
        for (size_t f = 0; f < types.size(); ++f) {
            const int c = compareSlots(rows, a, b, f, types[f], coll);
            if (c != 0) {
                return c;
            }
        }
        return 0;
    };
}

void checkFieldValue(const std::string& table, const lhp::paradox::ParadoxHeader* header, const FieldDef& def,
                     const Value& v)
{
    if (v.isNull()) {
        return;
    }
    auto rangeError = [&](const std::string& what) {
        return TableError(ErrorKind::Range, table, def.name, message(table, ": pole "_cz, def.name, ": ", what));
    };
    if (v.isInteger()) {
        const int64_t limit = def.type == FieldType::Short ? 32767
                              : (def.type == FieldType::Long || def.type == FieldType::AutoInc ||
                                 def.type == FieldType::Time)
                                  ? 2147483647
                                  : INT64_MAX;
        int64_t low = -limit;
        int64_t high = limit;
        if (def.type == FieldType::Date) {
            // A 32-bit day count from 1.1.0001 in the file, not from the system's day 0.
            low = -2147483647 - lhp::paradox::kFileDayOffset;
            high = 2147483647 - lhp::paradox::kFileDayOffset;
        }
        if (v.integer() > high || v.integer() < low) {
            throw rangeError(message("hodnota "_cz, std::to_string(v.integer()), " je mimo rozsah pole"_cz));
        }
    } else if (v.isFloat() && !std::isfinite(v.floating())) {
        throw rangeError(message("hodnota není konečné číslo"_cz));
    } else if (v.isString() && (def.type == FieldType::Alpha || def.type == FieldType::Memo) && header != nullptr) {
        // Only a text needs the code page's tables: a post checks every field, most of them numbers.
        lhp::paradox::detail::CodePageTables cp;
        if (!lhp::paradox::detail::codePageTables(header->codePage, cp) || cp.identity()) {
            return;
        }
        for (unsigned char c : v.string()) {
            if (cp.fromCp1250[c] == lhp::paradox::detail::kNoEquivalent) {
                throw TableError(ErrorKind::CodePage, table, def.name,
                                 message(table, ": pole "_cz, def.name, ": znak '"_cz,
                                         std::string(1, static_cast<char>(c)), "' v kódové stránce "_cz,
                                         std::to_string(header->codePage), " neexistuje"_cz));
            }
        }
    }
}

void checkRowValues(const TableImage& image, const Values& values)
{
    for (size_t f = 0; f < values.size() && f < image.fields().size(); ++f) {
        checkFieldValue(image.name(), image.paradoxHeader(), image.fields()[f], values[f]);
    }
}

void checkKeyUnique(const TableImage& image, const Values& values, RowId editedRow, bool keyKept)
{
    const int k = image.keyFieldCount();
    if (k <= 0 || values.size() < static_cast<size_t>(k)) {
        return;
    }
    // The primary order sorts by exactly the k key fields: the row's first k values are its key.
    const Values& key = values;
    const TableImage::Order& order = image.primaryOrder();
    const size_t n = order.rows.size();
    const auto violation = [&] {
        return TableError(ErrorKind::KeyViolation, image.name(), image.fields()[0].name,
                          message(image.name(), ": porušení klíče (řádek s klíčem "_cz, describeKey(values, k),
                                  " už existuje)"_cz));
    };
    if (n == 0) {
        return;
    }
    // The two posts of nearly every new row need no search: an edit that keeps the key, where rows with an equal
    // key could only be the row's neighbours, and the insert of a key past the last row (the next ID).
    if (image.isLive(editedRow) && (keyKept || image.compareToKey(order, editedRow, key) == 0)) {
        const size_t p = image.positionOf(order, editedRow);
        const auto sameKey = [&](size_t q) { return q < n && image.compareToKey(order, order.rows[q], key) == 0; };
        if ((p > 0 && sameKey(p - 1)) || sameKey(p + 1)) {
            throw violation();
        }
        return;
    }
    if (image.compareToKey(order, order.rows[n - 1], key) < 0) {
        return;
    }
    for (size_t pos = image.lowerBound(order, key, 0, n); pos < n; ++pos) {
        const RowId r = order.rows[pos];
        if (image.compareToKey(order, r, key) != 0) {
            break;
        }
        if (r != editedRow) {
            throw violation();
        }
    }
}

lhp::paradox::WrittenTable encodeRows(const lhp::paradox::ParadoxHeader& header, const RowStore& rows)
{
    std::vector<size_t> order(rows.rowCount());
    std::iota(order.begin(), order.end(), size_t{0});
    if (header.keyed()) {
        const auto cmp = keyComparator(header);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cmp(rows, a, b) < 0; });
    }
    bool sorted = true;
    for (size_t i = 0; i < order.size() && sorted; ++i) {
        sorted = order[i] == i;
    }
    if (sorted) {
        return encodeChecked(header, rows, header.tableName);
    }
    std::vector<FieldType> types;
    for (const auto& f : header.fields) {
        types.push_back(f.type);
    }
    RowStore out(types.size());
    out.reserve(rows.rowCount(), rows.arenaSize());
    for (size_t src : order) {
        copyRow(rows, src, out, out.appendRow(), types);
    }
    return encodeChecked(header, out, header.tableName);
}

EncodedTable encodeImage(TableImage& image, int64_t autoIncrement)
{
    const lhp::paradox::ParadoxHeader* source = image.paradoxHeader();
    if (source == nullptr) {
        throw TableError(ErrorKind::Unsupported, image.name(), "",
                         message(image.name(), ": do tabulky nelze zapisovat"_cz));
    }
    lhp::paradox::ParadoxHeader header = *source;
    header.autoIncrement = static_cast<int32_t>(std::max<int64_t>(header.autoIncrement, autoIncrement));
    std::vector<FieldType> types;
    for (const auto& f : header.fields) {
        types.push_back(f.type);
    }
    const RowStore& store = image.store();
    const auto& ids = image.primaryOrder().rows;
    // Edits in place keep the storage in key order with every row live: then it is encoded as it stands.
    bool inOrder = ids.size() == store.rowCount();
    for (size_t i = 0; inOrder && i < ids.size(); ++i) {
        inOrder = ids[i] == i;
    }
    EncodedTable out;
    out.source = &image;
    out.storedInKeyOrder = inOrder;
    if (inOrder) {
        out.files = encodeChecked(header, store, image.name());
    } else {
        RowStore rows(types.size());
        rows.reserve(ids.size(), store.arenaSize());
        for (RowId id : ids) {
            copyRow(store, id, rows, rows.appendRow(), types);
        }
        out.files = encodeChecked(header, rows, image.name());
    }
    auto written = std::make_shared<lhp::paradox::ParadoxHeader>(
        lhp::paradox::readHeaderBytes(out.files.db, image.name()));
    out.header = std::move(written);
    return out;
}

std::optional<EncodedTable> encodeImageParts(TableImage& image, int64_t autoIncrement)
{
    const lhp::paradox::ParadoxHeader* source = image.paradoxHeader();
    if (source == nullptr || !image.fileAsEncoded()) {
        return std::nullopt;
    }
    const std::optional<std::vector<size_t>> rows = image.rowsChangedInPlace();
    if (!rows) {
        return std::nullopt;
    }
    lhp::paradox::ParadoxHeader header = *source;
    header.autoIncrement = static_cast<int32_t>(std::max<int64_t>(header.autoIncrement, autoIncrement));
    if (header.keyed()) {
        // The primary index holds each block's first key.
        const size_t perBlock =
            static_cast<size_t>(std::max(1, (header.blockSize() - 6) / std::max(1, header.recordSize())));
        for (size_t r : *rows) {
            if (r % perBlock == 0 && !image.keyAsKept(static_cast<RowId>(r))) {
                return std::nullopt;
            }
        }
    }
    EncodedTable out;
    out.source = &image;
    out.storedInKeyOrder = true;
    try {
        out.parts = lhp::paradox::writeTableParts(header, image.store(), *rows);
    } catch (const lhp::paradox::ParadoxError& e) {
        throw TableError(ErrorKind::BatchFailed, image.name(), "", message(image.name(), ": ", e.message()));
    } catch (const std::invalid_argument& e) {
        throw TableError(ErrorKind::BatchFailed, image.name(), "", message(image.name(), ": ", e.what()));
    }
    if (!out.parts) {
        return std::nullopt;
    }
    out.size = image.fileStamp().size;
    out.header = std::make_shared<lhp::paradox::ParadoxHeader>(
        lhp::paradox::readHeaderBytes(out.parts->front().bytes, image.name()));
    return out;
}

fs::path companion(const fs::path& db, const std::string& ext, bool* exists)
{
    const std::string stem = paths::fromNative(db.stem());
    const fs::path folder = db.parent_path();
    // Where the file system tells case apart, a namesake differing only in case ("Cis_nale.px" beside
    // "CIS_NALE.DB") belongs to another table: a companion with the table's own stem comes first.
    fs::path found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = paths::fromNative(it->path().filename());
        if (!text::sameTextAscii(name, stem + ext)) {
            continue;
        }
        const bool own = name.compare(0, stem.size(), stem) == 0;
        if (found.empty() || own) {
            found = it->path();
        }
        if (own) {
            break;
        }
    }
    if (exists != nullptr) {
        *exists = !found.empty();
    }
    if (!found.empty()) {
        return found;
    }
    const std::string dbExt = paths::fromNative(db.extension());
    const bool lower = !dbExt.empty() && dbExt[1] >= 'a' && dbExt[1] <= 'z';
    std::string e = ext;
    if (lower) {
        for (char& c : e) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    }
    fs::path out = db;
    out.replace_extension(paths::toNative(e));
    return out;
}

std::vector<fs::path> tableFamily(const fs::path& db)
{
    std::vector<fs::path> out;
    const std::string stem = upperAscii(paths::fromNative(db.stem()));
    std::error_code ec;
    for (fs::directory_iterator it(db.parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = upperAscii(paths::fromNative(it->path().filename()));
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.substr(0, dot) != stem) {
            continue;
        }
        const std::string ext = name.substr(dot);
        static const char* const kKnown[] = {".DB", ".PX", ".MB", ".VAL", ".TV", ".FAM", ".SET", ".F", ".R"};
        bool known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                  [&](const char* k) { return ext == k; }) != std::end(kKnown);
        const bool secondary = ext.size() == 4 && (ext[1] == 'X' || ext[1] == 'Y');
        if (known || secondary) {
            out.push_back(it->path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

void dropStaleFiles(FileBatch& batch, const fs::path& db, bool dropSecondary, bool dropVal, TableSession* session)
{
    bool reported = false;
    for (const fs::path& f : tableFamily(db)) {
        const std::string ext = upperAscii(paths::fromNative(f.extension()));
        const bool secondary = ext.size() == 4 && (ext[1] == 'X' || ext[1] == 'Y');
        if ((dropSecondary && secondary) || (dropVal && ext == ".VAL")) {
            batch.remove(f);
            if (session != nullptr && !reported) {
                reported = true;
                session->notice(
                    message(paths::fromNative(db.filename()),
                            ": zastaralé sekundární indexy a soubory kontrol platnosti byly odstraněny"_cz));
            }
        }
    }
}

} // namespace

void stageFiles(FileBatch& batch, const fs::path& db, lhp::paradox::WrittenTable&& files, bool dropSecondary,
                bool dropVal, TableSession* session, bool mayPatch)
{
    batch.write(db, std::move(files.db), mayPatch);
    if (!files.px.empty()) {
        batch.write(companion(db, ".PX"), std::move(files.px), mayPatch);
    }
    if (!files.mb.empty()) {
        batch.write(companion(db, ".MB"), std::move(files.mb), mayPatch);
    }
    dropStaleFiles(batch, db, dropSecondary, dropVal, session);
}

void stageTable(FileBatch& batch, EncodedTable& table, TableSession& session)
{
    const fs::path db(table.source->path());
    if (table.parts) {
        std::vector<FilePart> parts;
        parts.reserve(table.parts->size());
        for (lhp::paradox::TablePart& p : *table.parts) {
            parts.push_back(FilePart{p.offset, std::move(p.bytes)});
        }
        batch.writeParts(db, table.size, std::move(parts));
        dropStaleFiles(batch, db, true, false, &session);
        return;
    }
    stageFiles(batch, db, std::move(table.files), true, false, &session, true);
}

void rereadImage(TableImage& image, TableSession& session)
{
    // Called under the folder's lock: the stamp taken first is the state read.
    const FileStamp stamp = fileStampOf(image.path());
    adoptRereadRows(image, session, readImageFile(image), stamp);
}

lhp::paradox::ReadResult readImageFile(const TableImage& image)
{
    try {
        return lhp::paradox::readTable(image.path());
    } catch (const lhp::paradox::ParadoxError& e) {
        throw TableError(ErrorKind::Corrupt, image.name(), "", e.message());
    }
}

void adoptRereadRows(TableImage& image, TableSession& session, lhp::paradox::ReadResult result,
                     const FileStamp& stamp)
{
    const auto& fields = result.table.header.fields;
    bool same = fields.size() == image.fields().size() && result.table.header.keyFieldCount == image.keyFieldCount();
    for (size_t i = 0; same && i < fields.size(); ++i) {
        same = fields[i].type == image.fields()[i].type && fields[i].name == image.fields()[i].name;
    }
    if (!same) {
        throw TableError(
            ErrorKind::Corrupt, image.name(), "",
            message(image.name(), ": tabulku změnil jiný program a její sloupce se liší; otevřete ji znovu"_cz));
    }
    auto header = std::make_shared<lhp::paradox::ParadoxHeader>(std::move(result.table.header));
    image.replaceRows(std::move(result.table.rows), std::move(header));
    image.setFileStamp(stamp);
    session.notice(message(image.name(), ": tabulku změnil jiný program, byla znovu načtena"_cz));
}

} // namespace lhp::tables::detail
