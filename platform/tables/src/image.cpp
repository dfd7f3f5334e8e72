/*
 * Holds one table in memory: its field definitions, its rows in a RowStore, a live flag per row,
 * and sorted lists of row IDs that lookups search by bisection. The lists are the key order and
 * secondary orders built on demand. Every insert, update and delete stores the values, repositions
 * the row in each order and then calls notifyChanged, which bumps the version, clears the change
 * stamp and tells the listeners. keepForRollback marks a point, after which the first edit of each
 * older row saves its raw words so that rollBack can restore them and rebuild the orders. Field
 * names are looked up through an open-addressed table folded to ASCII upper case.
 */
#include "tables/image.h"

#include "tables/errors.h"
#include "tables/folder_lock.h"
#include "tables/format.h"

#include "cell.h"
#include "text_util.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

// Scales whole-day integers onto the file's millisecond time line.
constexpr double kMsPerDay = 86400000.0;

// storeRow relies on the three byte kinds coming last, testing them with >= kAlpha.
enum CmpKind : uint8_t { kInt, kFloat, kAlpha, kBytes, kDecimal };

CmpKind cmpKindOf(FieldType type)
{
    // Integer and real slots map directly; other slots compare as decimals for Bcd, as collated
    // text for text types and as raw bytes otherwise.
    switch (paradox::slotKind(type)) {
    case paradox::SlotKind::Integer:
        return kInt;
    case paradox::SlotKind::Real:
        return kFloat;
    default:
        if (type == FieldType::Bcd) {
            return kDecimal;
        }
        return isTextType(type) ? kAlpha : kBytes;
    }
}

template <typename T>
int cmp3(T a, T b)
{
    // Uses only <, so two values that neither precedes (NaN included) count as equal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Numeric comparison of an int64 with a double without losing precision for large integers.
int cmpIntDouble(int64_t a, double b)
{
    const double da = static_cast<double>(a);
    if (da < b) {
        return -1;
    }
    if (da > b) {
        return 1;
    }
    return 0;
}

int compareBytes(std::string_view a, std::string_view b)
{
    // The common prefix decides first, then the shorter one sorts first, so "ab" < "abc"; n == 0
    // keeps memcmp away from the data of empty views.
    const size_t n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (c != 0) {
        return c < 0 ? -1 : 1;
    }
    return cmp3(a.size(), b.size());
}

// FNV-1a over the ASCII upper-case spelling, so that names equal by sameName hash equal.
size_t foldedNameHash(std::string_view name)
{
    uint64_t h = 1469598103934665603ull;
    for (char ch : name) {
        const char c = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

// Shared by every image in the process. Relaxed ordering still gives each fetch_add caller a
// distinct value.
std::atomic<uint64_t> lastChangeStamp{0};

// Returns the incremented value, so the first stamp is 1 and 0 stays free to mean none drawn yet.
uint64_t nextChangeStamp() { return lastChangeStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

} // namespace

// Folds only ASCII a-z; every other byte must match exactly.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') {
            x = static_cast<char>(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<char>(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

TableImage::TableImage(TableKind kind, std::string path, std::string name, std::vector<FieldDef> fields,
                       int keyFieldCount, Collation collation, RowStore store)
    : kind_(kind),
      path_(std::move(path)),
      filePath_(path_),
      folder_(filePath_.parent_path()),
      name_(std::move(name)),
      fields_(std::move(fields)),
      keyFieldCount_(keyFieldCount),
      collation_(collation),
      store_(std::move(store))
{
    // The store must have exactly one column per field.
    if (store_.fieldCount() != fields_.size()) {
        throw TableError(ErrorKind::Corrupt, name_, "", message(name_, ": uložené řádky neodpovídají seznamu polí"_cz));
    }
    // kNoRow is kept out of the range of row IDs, so the count must stay below it.
    if (store_.rowCount() >= kNoRow) {
        throw TableError(ErrorKind::Unsupported, name_, "", message(name_, ": tabulka má příliš mnoho řádků"_cz));
    }
    cmpKind_.reserve(fields_.size());
    for (const FieldDef& f : fields_) {
        cmpKind_.push_back(cmpKindOf(f.type));
    }
    // A power of two, at least 8 and at least twice the field count, so the mask works and the
    // table stays at most half full, always leaving an empty slot that ends a probe. With 5
    // fields: 8 < 10, so 16 slots.
    size_t slots = 8;
    while (slots < fields_.size() * 2) {
        slots *= 2;
    }
    nameSlots_.assign(slots, -1);
    for (size_t i = 0; i < fields_.size(); ++i) {
        // Linear probing stops at an empty slot or at the slot of a field with the same folded
        // name.
        size_t s = foldedNameHash(fields_[i].name) & (slots - 1);
        while (nameSlots_[s] >= 0 && !sameName(fields_[static_cast<size_t>(nameSlots_[s])].name, fields_[i].name)) {
            s = (s + 1) & (slots - 1);
        }
        if (nameSlots_[s] < 0) {
            nameSlots_[s] = static_cast<int32_t>(i); // of two fields of one name the first answers
        }
    }
    const size_t rows = store_.rowCount();
    // Every row read from the store starts live.
    live_.assign(rows, 1);
    // The key is the first keyFieldCount_ fields.
    for (int k = 0; k < keyFieldCount_; ++k) {
        primary_.fields.push_back(k);
    }
    // Rows start in ID order, and are sorted only when the table has a key.
    primary_.rows.resize(rows);
    for (size_t i = 0; i < rows; ++i) {
        primary_.rows[i] = static_cast<RowId>(i);
    }
    if (keyFieldCount_ > 0) {
        sortOrder(primary_);
    }
}

TableImage::~TableImage() = default;

uint64_t TableImage::changeStamp() const
{
    // Drawn on the first ask after a change, so two asks with no change between them get the same
    // stamp, and no two images ever share one.
    if (changeStamp_ == 0) {
        changeStamp_ = nextChangeStamp();
    }
    return changeStamp_;
}

int TableImage::fieldIndex(std::string_view name) const
{
    // The loop ends at the first empty slot, which the half-full table always has.
    const size_t mask = nameSlots_.size() - 1;
    for (size_t s = foldedNameHash(name) & mask; nameSlots_[s] >= 0; s = (s + 1) & mask) {
        if (sameName(fields_[static_cast<size_t>(nameSlots_[s])].name, name)) {
            return nameSlots_[s];
        }
    }
    // -1 for a name no field has.
    return -1;
}

Value TableImage::valueAt(RowId row, int field) const
{
    if (isNull(row, field)) {
        return Value();
    }
    const FieldType type = fields_[static_cast<size_t>(field)].type;
    // Logical fields come back as bool, Timestamp milliseconds as DateTime, and every byte kind as
    // a string.
    switch (cmpKind_[static_cast<size_t>(field)]) {
    case kInt:
        if (type == FieldType::Logical) {
            return Value(integerAt(row, field) != 0);
        }
        return Value(static_cast<long long>(integerAt(row, field)));
    case kFloat:
        return Value(type == FieldType::Timestamp ? dateTimeOfMillis(floatAt(row, field)) : floatAt(row, field));
    default:
        return Value(bytesAt(row, field));
    }
}

Values TableImage::rowValues(RowId row) const
{
    Values out;
    out.reserve(fields_.size());
    for (int f = 0; f < fieldCount(); ++f) {
        out.push_back(valueAt(row, f));
    }
    return out;
}

bool TableImage::storedAs(RowId row, const Values& values, const std::vector<int>* fields) const
{
    // values must hold a whole row; fields, when given, limits which indices are checked.
    if (values.size() != fields_.size()) {
        return false;
    }
    const size_t count = fields ? fields->size() : values.size();
    for (size_t k = 0; k < count; ++k) {
        const auto i = fields ? static_cast<size_t>((*fields)[k]) : k;
        const int f = static_cast<int>(i);
        const Value& v = values[i];
        // A stored null matches only a null value.
        if (isNull(row, f)) {
            if (!v.isNull()) {
                return false;
            }
            continue;
        }
        const FieldType type = fields_[i].type;
        switch (cmpKind_[i]) {
        case kInt:
            // A Logical field needs a bool and other integer fields need an integer, so
            // Value(true) never matches a stored 1.
            if (type == FieldType::Logical ? !(v.isBool() && v.boolean() == (integerAt(row, f) != 0))
                                           : !(v.isInteger() && v.integer() == integerAt(row, f))) {
                return false;
            }
            break;
        case kFloat: {
            if (!v.isFloat()) {
                return false;
            }
            const double stored = type == FieldType::Timestamp ? dateTimeOfMillis(floatAt(row, f)) : floatAt(row, f);
            const double given = v.floating();
            // Compared bit for bit: 0.0 and -0.0 differ, and NaNs with equal bits match.
            if (std::memcmp(&stored, &given, sizeof stored) != 0) {
                return false;
            }
            break;
        }
        default:
            if (!v.isString() || v.string() != bytesAt(row, f)) {
                return false;
            }
        }
    }
    return true;
}

uint64_t TableImage::rowHash(RowId row) const
{
    // FNV-1a over the fields in order; a length before each byte value keeps "ab","c" apart from "a","bc".
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    for (int f = 0; f < fieldCount(); ++f) {
        // A null flag before every field keeps a null apart from an empty string or a zero.
        const unsigned char isNullByte = isNull(row, f) ? 1 : 0;
        mix(&isNullByte, 1);
        if (isNullByte != 0) {
            continue;
        }
        switch (paradox::slotKind(fields_[static_cast<size_t>(f)].type)) {
        case paradox::SlotKind::Bytes: {
            const std::string_view b = bytesAt(row, f);
            const uint64_t size = b.size();
            mix(&size, sizeof size);
            mix(b.data(), b.size());
            break;
        }
        case paradox::SlotKind::Real: {
            const double d = floatAt(row, f);
            mix(&d, sizeof d);
            break;
        }
        case paradox::SlotKind::Integer: {
            const int64_t i = integerAt(row, f);
            mix(&i, sizeof i);
            break;
        }
        }
    }
    return h;
}

// Nulls sort before every value, and two nulls are equal.
int TableImage::compareField(RowId a, RowId b, int field) const
{
    const bool na = isNull(a, field);
    const bool nb = isNull(b, field);
    if (na || nb) {
        return na == nb ? 0 : (na ? -1 : 1);
    }
    switch (cmpKind_[static_cast<size_t>(field)]) {
    case kInt:
        return cmp3(integerAt(a, field), integerAt(b, field));
    case kFloat:
        return cmp3(floatAt(a, field), floatAt(b, field));
    case kAlpha:
        return compareAlpha(bytesAt(a, field), bytesAt(b, field), collation_);
    case kDecimal:
        return detail::compareDecimal(bytesAt(a, field), bytesAt(b, field));
    default:
        return compareBytes(bytesAt(a, field), bytesAt(b, field));
    }
}

// Nulls compare as in compareField. A value of a kind the field cannot hold (a string against an
// integer field) always sorts the row after it, returning 1.
int TableImage::compareFieldToValue(RowId row, int field, const Value& value) const
{
    const bool nr = isNull(row, field);
    if (nr || value.isNull()) {
        return nr == value.isNull() ? 0 : (nr ? -1 : 1);
    }
    switch (cmpKind_[static_cast<size_t>(field)]) {
    case kInt: {
        const int64_t v = integerAt(row, field);
        if (value.isInteger()) {
            return cmp3(v, value.integer());
        }
        if (value.isBool()) {
            // Bools count as 0 and 1.
            return cmp3<int64_t>(v, value.boolean() ? 1 : 0);
        }
        if (value.isFloat()) {
            return cmpIntDouble(v, value.floating());
        }
        return 1;
    }
    case kFloat: {
        const double v = floatAt(row, field);
        if (fields_[static_cast<size_t>(field)].type == FieldType::Timestamp) {
            // On the file's time line: DateTimes before 1899-12-30 do not order as numbers.
            if (value.isFloat()) {
                return cmp3(v, millisOfDateTime(value.floating()));
            }
            // An integer value counts as whole days: 2 becomes 172800000 ms.
            return value.isInteger() ? cmp3(v, static_cast<double>(value.integer()) * kMsPerDay) : 1;
        }
        if (value.isFloat()) {
            return cmp3(v, value.floating());
        }
        if (value.isInteger()) {
            // The arguments are swapped, so the sign is turned back.
            return -cmpIntDouble(value.integer(), v);
        }
        return 1;
    }
    case kAlpha:
        return value.isString() ? compareAlpha(bytesAt(row, field), value.string(), collation_) : 1;
    case kDecimal:
        return value.isString() ? detail::compareDecimal(bytesAt(row, field), value.string()) : 1;
    default:
        return value.isString() ? compareBytes(bytesAt(row, field), value.string()) : 1;
    }
}

// The first field that differs decides; unlike compareTotal there is no tie-break, so distinct
// rows may compare 0.
int TableImage::compareRowsBy(RowId a, RowId b, const std::vector<int>& fields) const
{
    for (int f : fields) {
        const int c = compareField(a, b, f);
        if (c != 0) {
            return c;
        }
    }
    return 0;
}

// A total order: the fields, then the tie fields, then the row ID, so two distinct rows never
// compare equal. Bisection can therefore find one row exactly, and any sort has a single result.
int TableImage::compareTotal(const Order& order, RowId a, RowId b) const
{
    if (a == b) {
        return 0;
    }
    for (int f : order.fields) {
        const int c = compareField(a, b, f);
        if (c != 0) {
            return c;
        }
    }
    for (int f : order.tieFields) {
        const int c = compareField(a, b, f);
        if (c != 0) {
            return c;
        }
    }
    return a < b ? -1 : 1;
}

void TableImage::sortOrder(Order& order) const
{
    // std::sort is not stable, but compareTotal has no ties, so the result is the same every time.
    std::sort(order.rows.begin(), order.rows.end(),
              [&](RowId a, RowId b) { return compareTotal(order, a, b) < 0; });
}

const TableImage::Order& TableImage::orderFor(const std::vector<int>& fields)
{
    // Fields that are a leading run of the key fields ({0}, or {0,1} with two key fields, or none)
    // reuse the key order, which already sorts by them.
    bool prefix = fields.size() <= static_cast<size_t>(keyFieldCount_);
    for (size_t i = 0; prefix && i < fields.size(); ++i) {
        prefix = fields[i] == static_cast<int>(i);
    }
    if (prefix) {
        return primary_;
    }
    // Secondary orders are found by an exact match of their field list.
    for (const auto& order : secondary_) {
        if (order->fields == fields) {
            return *order;
        }
    }
    auto order = std::make_unique<Order>();
    order->fields = fields;
    // Ties fall to the key fields and then to the ID. The rows are copied from the key order, so
    // only live rows are listed.
    order->tieFields = primary_.fields;
    order->rows = primary_.rows;
    sortOrder(*order);
    secondary_.push_back(std::move(order));
    // Each order lives in its own unique_ptr, so a returned reference stays valid when the vector
    // grows.
    return *secondary_.back();
}

size_t TableImage::positionOf(const Order& order, RowId row, size_t hint) const
{
    // Tries the caller's hint, then the last placed row, then bisection. For a row that is not
    // listed it returns where the row would go, so callers check the row at that position.
    const size_t n = order.rows.size();
    if (hint < n && order.rows[hint] == row) {
        return hint;
    }
    // placedAt is checked against the current list, since later inserts and erases may have
    // shifted it.
    if (order.placedRow == row && order.placedAt < n && order.rows[order.placedAt] == row) {
        return order.placedAt;
    }
    auto it = std::lower_bound(order.rows.begin(), order.rows.end(), row,
                               [&](RowId a, RowId b) { return compareTotal(order, a, b) < 0; });
    return static_cast<size_t>(it - order.rows.begin());
}

int TableImage::compareToKey(const Order& order, RowId row, const Values& key) const
{
    // Only as many fields as both the key and the order have: a one-value key against an order on
    // two fields compares the first field only, matching every row with that prefix.
    const size_t n = std::min(key.size(), order.fields.size());
    for (size_t i = 0; i < n; ++i) {
        const int c = compareFieldToValue(row, order.fields[i], key[i]);
        if (c != 0) {
            return c;
        }
    }
    return 0;
}

size_t TableImage::lowerBound(const Order& order, const Values& key, size_t begin, size_t end) const
{
    auto first = order.rows.begin() + static_cast<std::ptrdiff_t>(begin);
    auto last = order.rows.begin() + static_cast<std::ptrdiff_t>(end);
    // The first position in [begin, end) whose row is not below the key; upperBound is the first
    // one above it, so the span between them holds the rows equal to the key.
    auto it = std::partition_point(first, last, [&](RowId r) { return compareToKey(order, r, key) < 0; });
    return static_cast<size_t>(it - order.rows.begin());
}

size_t TableImage::upperBound(const Order& order, const Values& key, size_t begin, size_t end) const
{
    auto first = order.rows.begin() + static_cast<std::ptrdiff_t>(begin);
    auto last = order.rows.begin() + static_cast<std::ptrdiff_t>(end);
    auto it = std::partition_point(first, last, [&](RowId r) { return compareToKey(order, r, key) <= 0; });
    return static_cast<size_t>(it - order.rows.begin());
}

void TableImage::storeRow(RowId row, const Values& values, const std::vector<int>* changed)
{
    // Every post of a row comes here: the checks and stores stay in this function's loops.
    const auto storable = [&](size_t f, const Value& v) {
        // Null fits every field; integer fields take bools and integers, real fields floats and
        // integers, and the byte kinds strings.
        return v.isNull() || (cmpKind_[f] == kInt && (v.isBool() || v.isInteger())) ||
               (cmpKind_[f] == kFloat && (v.isFloat() || v.isInteger())) || (cmpKind_[f] >= kAlpha && v.isString());
    };
    // A row equal to the row count is a new one to append.
    const bool stored = row < store_.rowCount();
    const auto storeValue = [&](size_t f, const Value& v) {
        if (v.isNull()) {
            store_.setNull(row, f);
        } else if (cmpKind_[f] == kInt) {
            store_.setInteger(row, f, v.isBool() ? (v.boolean() ? 1 : 0) : v.integer());
        } else if (cmpKind_[f] == kFloat) {
            const double d = v.isFloat() ? v.floating() : static_cast<double>(v.integer());
            // An integer is taken as a DateTime day count here: 1 becomes 86400000 ms.
            store_.setReal(row, f, fields_[f].type == FieldType::Timestamp ? millisOfDateTime(d) : d);
        } else if (!stored || store_.isNull(row, f) || store_.bytes(row, f) != v.string()) {
            // A text as stored stays where it is: rewriting it would grow the arena on every post of the row.
            store_.setBytes(row, f, v.string());
        }
    };
    const size_t nf = fields_.size();
    // Every changed value is checked before any is written; an unknown index or refused value
    // falls back to storing the whole row.
    if (stored && changed) {
        // Only the fields that may differ: the others hold their stored bytes already.
        for (const int f : *changed) {
            const auto i = static_cast<size_t>(f);
            if (i >= nf || i >= values.size() || !storable(i, values[i])) {
                storeRow(row, values); // the whole row, which names the field refused
                return;
            }
        }
        for (const int f : *changed) {
            storeValue(static_cast<size_t>(f), values[static_cast<size_t>(f)]);
        }
        return;
    }
    // All values are checked before any is written, so a refused value leaves the row as it was.
    for (size_t f = 0; f < nf && f < values.size(); ++f) {
        if (!storable(f, values[f])) {
            throw TableError(ErrorKind::Unsupported, name_, fields_[f].name,
                             message(name_, ": hodnota nesprávného druhu pro pole "_cz, fields_[f].name));
        }
    }
    if (!stored) {
        store_.appendRow();
    }
    for (size_t f = 0; f < nf; ++f) {
        if (f < values.size()) {
            storeValue(f, values[f]);
        } else {
            // Fields past the end of values become null.
            store_.setNull(row, f);
        }
    }
}

void TableImage::insertIntoOrders(RowId row)
{
    auto insertInto = [&](Order& order) {
        // New rows mostly take the next ID: they go after the last row, which one comparison shows.
        auto it = order.rows.empty() || compareTotal(order, order.rows.back(), row) < 0
                      ? order.rows.end()
                      : std::upper_bound(order.rows.begin(), order.rows.end(), row,
                                         [&](RowId a, RowId b) { return compareTotal(order, a, b) < 0; });
        // placedRow and placedAt let positionOf find the row without bisection. The row must
        // already be stored, since compareTotal reads its values.
        order.placedAt = static_cast<size_t>(it - order.rows.begin());
        order.placedRow = row;
        order.rows.insert(it, row);
    };
    insertInto(primary_);
    for (auto& order : secondary_) {
        insertInto(*order);
    }
}

void TableImage::eraseFromOrders(RowId row)
{
    auto eraseFrom = [&](Order& order) {
        // Runs while the row's values are still stored, so bisection can still find it.
        const size_t pos = positionOf(order, row);
        if (pos < order.rows.size() && order.rows[pos] == row) {
            order.rows.erase(order.rows.begin() + static_cast<std::ptrdiff_t>(pos));
        }
    };
    eraseFrom(primary_);
    for (auto& order : secondary_) {
        eraseFrom(*order);
    }
}

bool TableImage::canIndexValues(FieldType type)
{
    return type == FieldType::Alpha || type == FieldType::Short || type == FieldType::Long ||
           type == FieldType::AutoInc;
}

// Maps each cell text, upper-cased when folded, to its first position in the order. The map is
// cached per order, field and fold, and rebuilt when the image's version has moved since it was
// built.
const std::unordered_map<std::string, size_t>& TableImage::firstPositions(const Order& order, int field,
                                                                          bool folded) const
{
    ValueIndex* index = nullptr;
    for (const auto& candidate : valueIndexes_) {
        if (candidate->order == &order && candidate->field == field && candidate->folded == folded) {
            index = candidate.get();
            break;
        }
    }
    if (!index) {
        // A new entry starts one version ahead, so it is built below.
        valueIndexes_.push_back(std::make_unique<ValueIndex>(ValueIndex{&order, field, folded, version_ + 1, {}}));
        index = valueIndexes_.back().get();
    }
    if (index->version != version_) {
        index->first.clear();
        index->first.reserve(order.rows.size());
        const FieldDef& def = fields_[static_cast<size_t>(field)];
        for (size_t p = 0; p < order.rows.size(); ++p) {
            std::string text = cellText(cellOf(*this, order.rows[p], field), def);
            // emplace keeps the first position for a repeated text: texts "B", "A", "B" map B to 0
            // and A to 1.
            index->first.emplace(folded ? lhp::text::toUpper(text) : std::move(text), p);
        }
        index->version = version_;
    }
    return index->first;
}

void TableImage::notifyChanged()
{
    // The new version marks every cached first-position map stale, and a zero stamp makes the next
    // changeStamp draw a fresh one.
    ++version_;
    changeStamp_ = 0;
    // The flag holds for this change only: a change a listener makes in turn is told without it.
    struct ClearKept {
        bool& kept;
        // The destructor clears the flag on every way out, a throwing listener included.
        ~ClearKept() { kept = false; }
    } clearKept{keptOrders_};
    // The listeners as they were when the change happened, each still told only while it listens; an image has
    // a few cursors, and every post comes here, so the copy stays on the stack.
    constexpr size_t kOnStack = 16;
    if (listeners_.size() > kOnStack) {
        // A listener removed by an earlier one during this loop is skipped, and one added during
        // the loop is not told this time.
        const std::vector<ImageListener*> snapshot = listeners_;
        for (ImageListener* l : snapshot) {
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) {
                l->imageChanged();
            }
        }
        return;
    }
    std::array<ImageListener*, kOnStack> snapshot;
    const size_t n = listeners_.size();
    std::copy(listeners_.begin(), listeners_.end(), snapshot.begin());
    for (size_t i = 0; i < n; ++i) {
        if (std::find(listeners_.begin(), listeners_.end(), snapshot[i]) != listeners_.end()) {
            snapshot[i]->imageChanged();
        }
    }
}

RowId TableImage::insertRow(const Values& row)
{
    const size_t count = store_.rowCount();
    // The new ID equals the current count, and the count after it must stay below kNoRow.
    if (count + 1 >= kNoRow) {
        throw TableError(ErrorKind::Unsupported, name_, "", message(name_, ": tabulka má příliš mnoho řádků"_cz));
    }
    const auto id = static_cast<RowId>(count);
    // Stored first, since the orders compare stored values; listeners are told last. Deleted rows
    // stay in the store, so IDs are never reused.
    storeRow(id, row);
    live_.push_back(1);
    insertIntoOrders(id);
    notifyChanged();
    return id;
}

namespace {
constexpr size_t kNotListed = static_cast<size_t>(-1);
} // namespace

void TableImage::updateRow(RowId row, const Values& values, const std::vector<int>* changed)
{
    if (!isLive(row)) {
        throw TableError(ErrorKind::NotFound, name_, "", message(name_, ": řádek byl smazán"_cz));
    }
    // Most edits leave the key fields alone (a new row's details after its ID, a name, a note), so a row that still
    // sorts between its neighbours keeps its place and only a moved one is taken out and inserted again. Every
    // post of a row goes through here, so the usual table with no second order allocates nothing.
    auto listedAt = [&](const Order& order) {
        const size_t pos = positionOf(order, row);
        return pos < order.rows.size() && order.rows[pos] == row ? pos : kNotListed;
    };
    auto replace = [&](Order& order, size_t pos) {
        if (pos != kNotListed) {
            // The row keeps its place when it still sorts strictly between its neighbours.
            const bool afterPrevious = pos == 0 || compareTotal(order, order.rows[pos - 1], row) < 0;
            const bool beforeNext = pos + 1 == order.rows.size() || compareTotal(order, row, order.rows[pos + 1]) < 0;
            if (afterPrevious && beforeNext) {
                order.placedRow = row;
                order.placedAt = pos;
                return;
            }
            order.rows.erase(order.rows.begin() + static_cast<std::ptrdiff_t>(pos));
        }
        auto it = std::upper_bound(order.rows.begin(), order.rows.end(), row,
                                   [&](RowId a, RowId b) { return compareTotal(order, a, b) < 0; });
        order.placedRow = row;
        order.placedAt = static_cast<size_t>(it - order.rows.begin());
        order.rows.insert(it, row);
    };
    // Saved before anything is written, so the point holds the row's old values.
    keepRowForRollback(row);
    // An edit of fields no order sorts by (a new row's details after its ID, the counter's value) moves nothing.
    if (keepsOrders(row, values, changed)) {
        storeRow(row, values, changed);
        // Set for this one notification, so listeners can tell that no order moved.
        keptOrders_ = true;
        notifyChanged();
        return;
    }
    // Positions are found before storeRow, because bisection needs the row's old values.
    const size_t primaryBefore = listedAt(primary_);
    std::vector<size_t> secondaryBefore;
    secondaryBefore.reserve(secondary_.size());
    for (const auto& order : secondary_) {
        secondaryBefore.push_back(listedAt(*order));
    }
    storeRow(row, values);  // checks every value before it writes one
    replace(primary_, primaryBefore);
    for (size_t i = 0; i < secondary_.size(); ++i) {
        replace(*secondary_[i], secondaryBefore[i]);
    }
    notifyChanged();
}

// Fields missing from changed keep their stored value and pass; an index past the end of values
// counts as changed. Secondary orders also check their tie fields, which are the key fields.
bool TableImage::keepsOrders(RowId row, const Values& values, const std::vector<int>* changed) const
{
    // Plain loops: every edit of a row asks this, and the usual table has only its key order.
    const auto same = [&](const std::vector<int>& fields) {
        for (const int f : fields) {
            if (changed && std::find(changed->begin(), changed->end(), f) == changed->end()) {
                continue; // holds its stored value
            }
            if (static_cast<size_t>(f) >= values.size() ||
                compareFieldToValue(row, f, values[static_cast<size_t>(f)]) != 0) {
                return false;
            }
        }
        return true;
    };
    if (!same(primary_.fields)) {
        return false;
    }
    for (const auto& order : secondary_) {
        if (!same(order->fields) || !same(order->tieFields)) {
            return false;
        }
    }
    return true;
}

void TableImage::deleteRow(RowId row)
{
    if (!isLive(row)) {
        throw TableError(ErrorKind::NotFound, name_, "", message(name_, ": řádek byl smazán"_cz));
    }
    // Listeners hear of the deletion while the row is still live and listed.
    const std::vector<ImageListener*> snapshot = listeners_;
    for (ImageListener* l : snapshot) {
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) {
            l->rowDeleting(row);
        }
    }
    // Saved first, then taken out of the orders while its values still sort it, then flagged dead;
    // its stored values stay.
    keepRowForRollback(row);
    eraseFromOrders(row);
    live_[row] = 0;
    notifyChanged();
}

void TableImage::keepForRollback()
{
    // Replaces any earlier point, and starts with no rows saved.
    rollback_ = std::make_unique<RollbackPoint>();
    rollback_->rowCount = store_.rowCount();
    rollback_->arenaSize = store_.arenaSize();
    rollback_->header = header_;
}

void TableImage::keepRowForRollback(RowId row)
{
    // Rows added after the point are not saved; truncation drops them.
    if (!rollback_ || row >= rollback_->rowCount) {
        return;
    }
    // Only the first edit since the point is saved. Each entry is one word for the live flag
    // followed by rawRowWords words: with 3 raw words, the first row saved sits at 0 and the
    // second at 4.
    const auto [it, fresh] = rollback_->kept.emplace(row, rollback_->words.size());
    if (!fresh) {
        return;
    }
    std::vector<uint64_t>& words = rollback_->words;
    words.push_back(live_[row]);
    words.resize(words.size() + store_.rawRowWords());
    store_.copyRawRow(row, words.data() + it->second + 1);
}

std::optional<std::vector<size_t>> TableImage::rowsChangedInPlace() const
{
    // Empty when there is no point, when rows were added or dropped, or when any row is dead (the
    // key order is then shorter than the store).
    if (!rollback_ || store_.rowCount() != rollback_->rowCount || primary_.rows.size() != store_.rowCount()) {
        return std::nullopt;
    }
    std::vector<size_t> rows;
    rows.reserve(rollback_->kept.size());
    for (const auto& [row, at] : rollback_->kept) {
        if (primary_.rows[row] != row) {
            return std::nullopt; // moved, or (every row being live) another row moved past it
        }
        rows.push_back(row);
    }
    return rows;
}

// Rows with no point or no saved words count as unchanged. Numbers compare bit for bit with the
// saved words, texts byte for byte.
bool TableImage::keyAsKept(RowId row) const
{
    if (!rollback_) {
        return true;
    }
    const auto it = rollback_->kept.find(row);
    if (it == rollback_->kept.end()) {
        return true;
    }
    const uint64_t* old = rollback_->words.data() + it->second + 1;
    for (size_t f = 0; f < static_cast<size_t>(keyFieldCount_); ++f) {
        const bool wasNull = store_.rawIsNull(old, f);
        if (wasNull != store_.isNull(row, f)) {
            return false;
        }
        if (wasNull) {
            continue;
        }
        if (cmpKind_[f] == kInt || cmpKind_[f] == kFloat) {
            uint64_t now = 0;
            if (cmpKind_[f] == kInt) {
                const int64_t v = store_.integer(row, f);
                std::memcpy(&now, &v, sizeof now);
            } else {
                const double v = store_.real(row, f);
                std::memcpy(&now, &v, sizeof now);
            }
            if (now != store_.rawWord(old, f)) {
                return false;
            }
        } else if (store_.rawBytes(old, f) != store_.bytes(row, f)) {
            return false;
        }
    }
    return true;
}

void TableImage::rollBack()
{
    // Cleared even when there is no point.
    fileAsEncoded_ = false;
    if (!rollback_) {
        return;
    }
    // Moved out, so no point remains once rollBack returns.
    const std::unique_ptr<RollbackPoint> point = std::move(rollback_);
    for (const auto& [row, at] : point->kept) {
        live_[row] = static_cast<uint8_t>(point->words[at]);
        store_.setRawRow(row, point->words.data() + at + 1);
    }
    // After the saved rows are restored, truncation drops the rows and arena bytes added since the
    // point.
    store_.truncate(point->rowCount, point->arenaSize);
    live_.resize(point->rowCount);
    // Every order is rebuilt from the live rows; secondaries copy the key order's rows and sort
    // them again.
    primary_.rows.clear();
    for (RowId r = 0; r < point->rowCount; ++r) {
        if (live_[r] != 0) {
            primary_.rows.push_back(r);
        }
    }
    if (keyFieldCount_ > 0) {
        sortOrder(primary_);
    }
    for (auto& order : secondary_) {
        order->rows = primary_.rows;
        sortOrder(*order);
    }
    header_ = point->header;
    notifyChanged();
}

void TableImage::replaceRows(RowStore store, std::shared_ptr<const lhp::paradox::ParadoxHeader> header)
{
    // Checked before anything changes, so a refused store leaves the image as it was.
    if (store.fieldCount() != fields_.size() || store.rowCount() >= kNoRow) {
        throw TableError(ErrorKind::Corrupt, name_, "",
                         message(name_, ": znovu načtené řádky neodpovídají seznamu polí"_cz));
    }
    rollback_.reset(); // the rows it kept belong to the storage being replaced
    fileAsEncoded_ = false;
    ++replacements_;
    store_ = std::move(store);
    const size_t rows = store_.rowCount();
    live_.assign(rows, 1);
    primary_.rows.resize(rows);
    for (size_t i = 0; i < rows; ++i) {
        primary_.rows[i] = static_cast<RowId>(i);
    }
    if (keyFieldCount_ > 0) {
        sortOrder(primary_);
    }
    for (auto& order : secondary_) {
        order->rows = primary_.rows;
        sortOrder(*order);
    }
    // A null header keeps the current one.
    if (header) {
        header_ = std::move(header);
    }
    notifyChanged();
}

FileStamp fileStampOf(const std::filesystem::path& path)
{
    return fileStampOf(path, readCommitRecord(path.parent_path()));
}

FileStamp fileStampOf(const std::filesystem::path& path, const CommitRecord& record)
{
    FileStamp stamp;
    stamp.commitKnown = record.known;
    // The commit number is filled in even when the file is missing.
    stamp.commit = record.of(path);
    // One look at the file: a write batch stamps every table it holds.
    struct ::stat st {};
    // A missing path or a non-regular file returns with exists false.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return stamp;
    }
    stamp.exists = true;
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<uint64_t>(st.st_size);
    // Seconds and nanoseconds combined: 1 s and 5 ns give 1000000005.
    stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

void TableImage::addListener(ImageListener* listener)
{
    // No check for duplicates: a listener added twice is told twice, and removeListener drops
    // every copy.
    listeners_.push_back(listener);
}

void TableImage::removeListener(ImageListener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

} // namespace lhp::tables
