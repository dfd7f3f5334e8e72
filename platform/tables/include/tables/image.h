#pragma once
// A table image: every row of one table file held in memory once, shared by every cursor of the session that
// opens the file. Rows have stable ids; the image keeps them in primary-key order (file order for a table without
// a key) and keeps any further order by a field list that a cursor asks for.
//
// Storage is the codec's: one 8-byte slot per field and row, one NULL bitmap per row and one byte arena for texts
// and blobs (an image adopts what the loader produced, no copy per value). Rows added or changed in memory append
// their bytes to the arena; a deleted row keeps its storage, only its id leaves the orders.
#include "tables/collation.h"
#include "tables/value.h"

#include "paradox/paradox.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lhp::tables {

using RowId = uint32_t;
inline constexpr RowId kNoRow = std::numeric_limits<RowId>::max();

enum class TableKind : uint8_t { Paradox, DBase, Result };

struct CommitRecord;

// What identifies one state of a table file on disk. The file's identity, size and time change with most writes,
// but a block patched in place keeps the first two, and a file system whose times have whole seconds (or a share
// that sets them itself) may keep the third: the number the folder's commit record gives the table is what no
// commit of ours leaves as it was. A stamp taken while the record could not be read equals no other.
struct FileStamp {
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t mtimeNs = 0;
    bool exists = false;
    uint64_t commit = 0;
    bool commitKnown = true;
    bool operator==(const FileStamp& o) const
    {
        return commitKnown && o.commitKnown && inode == o.inode && size == o.size && mtimeNs == o.mtimeNs &&
               exists == o.exists && commit == o.commit;
    }
};
// The stamp with the number of the folder's record as it stands (read from the folder's lock file).
FileStamp fileStampOf(const std::filesystem::path& path);
// The stamp with the number of a record read already (one read for every table of a folder).
FileStamp fileStampOf(const std::filesystem::path& path, const CommitRecord& record);

// Row storage: the codec's (one 8-byte slot per field and row, NULL bitmaps, one arena); see paradox.h for the
// slot content of each field type. dBASE tables and query results use the same storage.
using RowStore = lhp::paradox::RowStore;

// Observes an image: the cursors of the session.
class ImageListener {
public:
    virtual void rowDeleting(RowId row) = 0; // before the row leaves the orders
    virtual void imageChanged() = 0;         // after any change of rows
protected:
    ~ImageListener() = default;
};

class TableImage {
public:
    // An order: the fields it sorts by and the live row ids in that order. The primary order sorts by the key
    // fields, then by row id (file order for an unkeyed table); an order by a field list sorts by those fields,
    // then by the key fields, then by row id, so rows with equal values keep key order. Every order is total.
    struct Order {
        std::vector<int> fields;     // the fields a seek or range addresses, in order
        std::vector<int> tieFields;  // further fields of the total order (the key fields of a secondary order)
        std::vector<RowId> rows;
        // Where the last insert or update put a row: the post that made it finds it there without a search. Only
        // a hint, checked against `rows` before use.
        RowId placedRow = kNoRow;
        size_t placedAt = 0;
    };

    TableImage(TableKind kind, std::string path, std::string name, std::vector<FieldDef> fields,
               int keyFieldCount, Collation collation, RowStore store);
    ~TableImage();
    TableImage(const TableImage&) = delete;
    TableImage& operator=(const TableImage&) = delete;

    TableKind kind() const { return kind_; }
    const std::string& path() const { return path_; } // canonical native path; empty for a query result
    // The same path and its folder, split once: every post joins its write batch through them.
    const std::filesystem::path& filePath() const { return filePath_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& name() const { return name_; } // file name, for messages
    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int fieldIndex(std::string_view name) const; // ASCII case-insensitive; -1 when missing
    int keyFieldCount() const { return keyFieldCount_; }
    Collation collation() const { return collation_; }

    bool readOnly() const { return !readOnlyReason_.empty(); }
    const std::string& readOnlyReason() const { return readOnlyReason_; }
    void setReadOnlyReason(std::string reason) { readOnlyReason_ = std::move(reason); }

    // The codec's header of a Paradox table (schema, level, block size, code page, sort order, encryption value,
    // counters and the original header bytes); the write side rewrites the table from it.
    const lhp::paradox::ParadoxHeader* paradoxHeader() const { return header_.get(); }
    void setParadoxHeader(std::shared_ptr<const lhp::paradox::ParadoxHeader> header) { header_ = std::move(header); }

    // Rows.
    size_t rowCount() const { return primary_.rows.size(); } // live rows
    bool isLive(RowId row) const { return row < live_.size() && live_[row] != 0; }
    bool isNull(RowId row, int field) const { return store_.isNull(row, static_cast<size_t>(field)); }
    int64_t integerAt(RowId row, int field) const { return store_.integer(row, static_cast<size_t>(field)); }
    double floatAt(RowId row, int field) const { return store_.real(row, static_cast<size_t>(field)); }
    std::string_view bytesAt(RowId row, int field) const { return store_.bytes(row, static_cast<size_t>(field)); }
    Value valueAt(RowId row, int field) const;            // NULL or the canonical value of the field's type
    Values rowValues(RowId row) const;
    // Whether the values are the row's values as valueAt gives them and would be stored as the same bytes (a real
    // by its bits: 0.0 and -0.0 differ), compared in place. With `fields`, the caller knows that every other field
    // holds the row's stored value, and only these are compared.
    bool storedAs(RowId row, const Values& values, const std::vector<int>* fields = nullptr) const;
    // What identifies a row's stored state: a hash of every field's NULL flag and stored value (the slot's bits
    // for numbers and dates, the bytes for texts and blobs). Rows with equal values hash equal, whatever their ids.
    uint64_t rowHash(RowId row) const;
    const RowStore& store() const { return store_; }

    // Orders.
    const Order& primaryOrder() const { return primary_; }
    // The primary order when `fields` is a prefix of the key fields, else an order by exactly these fields (built
    // on first request and kept up to date).
    const Order& orderFor(const std::vector<int>& fields);
    // Position of a live row in an order. `hint`, where the caller last saw the row, is taken when the row is
    // still there.
    size_t positionOf(const Order& order, RowId row, size_t hint = static_cast<size_t>(-1)) const;
    // First position in [begin, end) whose first key.size() order fields are >= key (lowerBound), or > key
    // (upperBound). Key values must be canonical for their fields (see convertForField).
    size_t lowerBound(const Order& order, const Values& key, size_t begin, size_t end) const;
    size_t upperBound(const Order& order, const Values& key, size_t begin, size_t end) const;
    // Compares the row's first key.size() order fields with the key.
    int compareToKey(const Order& order, RowId row, const Values& key) const;
    // Compares two rows field by field over the given fields (NULL first, alpha by the collation).
    int compareRowsBy(RowId a, RowId b, const std::vector<int>& fields) const;
    // A value index of one column in one order: for each text of the column (as a field shows it, upper-cased by
    // the fold table when `folded`), the first position in the order that holds it. Kept for the image's current
    // version and built anew after any change. Only columns whose text does not depend on format settings
    // (alpha and integer fields) can be indexed.
    static bool canIndexValues(FieldType type);
    const std::unordered_map<std::string, size_t>& firstPositions(const Order& order, int field, bool folded) const;

    // Changes in memory. Values must be canonical for their fields. Every listener hears of each change.
    RowId insertRow(const Values& row);
    // With `changed`, the caller knows that every field not listed holds the row's stored value: only the listed
    // ones are checked, compared with the orders' fields and stored.
    void updateRow(RowId row, const Values& values, const std::vector<int>* changed = nullptr);
    void deleteRow(RowId row);
    uint64_t version() const { return version_; }
    // Identifies the rows' state among every image of the process: taken anew when first asked after the image's
    // making and after every change, never given twice, so that an equal stamp means the very rows a value was
    // computed from (a version may repeat in an image made anew in another's place). Taken only when asked: a
    // post does not pay for a process-wide counter that few readers consult.
    uint64_t changeStamp() const;
    // While listeners hear of a change: true when it was an update that left every field of every order as it
    // was, so that no row moved in any order and every view keeps its rows and positions.
    bool changeKeptOrders() const { return keptOrders_; }

    // The write side. A rollback point: from `keepForRollback` on, the first change of each row that existed then
    // keeps that row's old storage (a few words per row, the texts stay in the arena, which only grows), so that
    // `rollBack` returns to it at a cost of the rows changed, not of the table: rows added since are dropped and
    // the orders are sorted anew from the rows as they were (every order is total, so they come back as they
    // were; row ids stay valid, so cursors keep their rows). `forgetRollback` ends the recording (the change
    // stands). A re-read of the file with the same schema gives new row ids in file order.
    void keepForRollback();
    void rollBack();
    void forgetRollback() { rollback_.reset(); }
    // Since the rollback point: the rows changed where they stand (none added or deleted, every changed row
    // still at its place in key order), in the order first changed; none otherwise.
    std::optional<std::vector<size_t>> rowsChangedInPlace() const;
    // Whether a row's key fields hold what they held at the rollback point.
    bool keyAsKept(RowId row) const;
    // Whether the file holds what the codec writes for the rows as they stand in storage (set by the write
    // side after a commit of rows stored in key order; a re-read or a rollback clears it).
    bool fileAsEncoded() const { return fileAsEncoded_; }
    void setFileAsEncoded(bool on) { fileAsEncoded_ = on; }
    void replaceRows(RowStore store, std::shared_ptr<const lhp::paradox::ParadoxHeader> header);
    // How many times the rows were replaced by a re-read: row ids held from before name other rows since.
    uint64_t replacements() const { return replacements_; }
    // The file's state when the image was loaded or last written by this session.
    const FileStamp& fileStamp() const { return fileStamp_; }
    void setFileStamp(const FileStamp& stamp) { fileStamp_ = stamp; }

    void addListener(ImageListener* listener);
    void removeListener(ImageListener* listener);
    size_t listenerCount() const { return listeners_.size(); }

private:
    struct CompareSpec;
    int compareField(RowId a, RowId b, int field) const;
    int compareFieldToValue(RowId row, int field, const Value& value) const;
    int compareTotal(const Order& order, RowId a, RowId b) const;
    // Whether every field any order sorts by holds the given value already (the row keeps its place everywhere).
    bool keepsOrders(RowId row, const Values& values, const std::vector<int>* changed) const;
    void sortOrder(Order& order) const;
    void storeRow(RowId row, const Values& values, const std::vector<int>* changed = nullptr);
    void insertIntoOrders(RowId row);
    void eraseFromOrders(RowId row);
    void notifyChanged();
    void keepRowForRollback(RowId row);

    TableKind kind_;
    std::string path_;
    std::filesystem::path filePath_;
    std::filesystem::path folder_;
    std::string name_;
    std::vector<FieldDef> fields_;
    int keyFieldCount_;
    Collation collation_;
    std::string readOnlyReason_;
    std::shared_ptr<const lhp::paradox::ParadoxHeader> header_;
    RowStore store_;
    std::vector<uint8_t> live_;
    std::vector<uint8_t> cmpKind_; // per field: how values compare
    // Field names hashed by their ASCII upper-case spelling, open addressing (-1 empty): the writers ask for
    // columns by name once per column and row. The field list never changes in an image, so neither does this.
    std::vector<int32_t> nameSlots_;
    Order primary_;
    std::vector<std::unique_ptr<Order>> secondary_;
    struct ValueIndex {
        const Order* order;
        int field;
        bool folded;
        uint64_t version;
        std::unordered_map<std::string, size_t> first;
    };
    mutable std::vector<std::unique_ptr<ValueIndex>> valueIndexes_;
    uint64_t version_ = 0;
    mutable uint64_t changeStamp_ = 0; // 0: not taken since the last change
    bool keptOrders_ = false;
    std::vector<ImageListener*> listeners_;
    FileStamp fileStamp_;
    struct RollbackPoint {
        size_t rowCount = 0;
        size_t arenaSize = 0;
        std::shared_ptr<const lhp::paradox::ParadoxHeader> header;
        std::unordered_map<RowId, size_t> kept; // row -> its first word in `words`
        std::vector<uint64_t> words;            // per kept row: its live flag, then its raw storage
    };
    std::unique_ptr<RollbackPoint> rollback_;
    bool fileAsEncoded_ = false;
    uint64_t replacements_ = 0;
};

// Converts a value for a field of the given definition: integers, doubles, dates, logicals and texts to the
// field's canonical kind (a text "12" into an integer field is 12; "" into any field is NULL). With cutAlpha an
// alpha text is cut to the field width (key buffers and range bounds). Throws lhp::EConvertError naming the
// field when the value does not convert.
Value convertForField(const Value& value, const FieldDef& field, bool cutAlpha);

// ASCII case-insensitive name comparison (field, table and database names).
bool sameName(std::string_view a, std::string_view b);

} // namespace lhp::tables
