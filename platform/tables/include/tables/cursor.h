#pragma once
// Cursors over table images (and over query results). Each cursor has its own position, state, key buffer,
// range, master link and hooks; every cursor of one image sees a post through any of them at once.
//
// States: Inactive, Browse, Edit, Insert, SetKey.
//
// Navigation: first/next/prior/last/moveBy stop at either end of the view (the rows inside range and link).
// eof() is true after next() on the last row, bof() after open, first() or prior() on the first row; both are true
// on an empty view. gotoNearest() past the last row stands on the last row with eof() true.
//
// Orders: the primary key, or an order by a field list kept in memory (rows with equal values keep key order).
// setIndexFieldNames("VAZBA") selects the primary key when its leading fields are the ones named, and then every
// key field can be assigned in key mode.
//
// Key mode: setKey() clears the key buffer, editKey() keeps it; setKeyField() assigns fields of the active order
// only, converting the value to the field's type (a text "12" into an integer field is 12; an alpha text is cut to
// the field width). gotoKey() needs equality on the leading fields up to the last one assigned (on false the
// cursor stays); gotoNearest() goes to the first row not less than the key. Seeks stay inside range and link.
//
// Ranges: setRange(lo, hi) on the leading 1-4 fields of the active order, inclusive and lexicographic over the
// composite key: missing trailing fields of lo mean lowest, of hi highest. The range stays until cancelRange().
//
// Master-detail: setMaster(master, "ID", "VAZBA") shows the rows whose link fields equal the master's current
// values (the master's edit buffer while it edits), from an order that leads with the link fields. With a link and
// a range (the proposal views), the range's bounds on the fields after the link fields stay and the link fields
// follow the master: such a view always shows "the current parent's rows of its kinds", and setting the range again
// after every parent move is harmless. When the link values change the detail posts or cancels a pending change
// (checkBrowseMode) and goes to its first row; with no master row the view is empty.
//
// Editing. This layer keeps rows in memory: edit/insert/append fill a buffer, post() writes it into the image
// (visible to every cursor at once), remove() deletes the current row. Checks of posted values (widths, ranges,
// key violations), write batches and the files themselves are the write side's, which stands on these hook
// points. Moves, seeks, range changes, refresh and close first call checkBrowseMode(): a modified pending edit or
// insert is posted, an unmodified one cancelled. A cursor whose row was deleted elsewhere moves to the next row
// (the previous one at the end).
//
// Hooks (per cursor, replaceable or clearable at any time, also by the running hook; re-entrant):
//   open = beforeOpen, load, afterOpen; insert/append = beforeInsert, new buffer (link fields set), afterInsert;
//   edit = beforeEdit, afterEdit; post = beforePost, write, afterPost. A beforePost that leaves the cursor in
//   browse state ends the post without writing and without afterPost; one that leaves it editing lets the outer
//   post write that row. A hook may throw AbortOperation: the operation stops silently, state unchanged.
#include "tables/errors.h"
#include "tables/image.h"
#include "tables/session.h"
#include "tables/value.h"

#include "platform/numbers.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables {

class Cursor;
struct CellRef;

enum class CursorState { Inactive, Browse, Edit, Insert, SetKey };

// A field of a cursor: reads the current row (the buffer while editing, the key buffer in key mode). A field
// stays valid while its cursor lives; reopening the same table keeps it; using it while the cursor is closed is
// an error.
class Field {
public:
    const std::string& name() const;
    FieldType type() const;
    int size() const;     // alpha width (also bytes width and blob leader size)
    int dataSize() const; // bytes of the desktop engine's record buffer; sums to a record size
    int index() const { return index_; }
    const FieldDef& def() const;

    bool isNull() const;
    std::string asString() const;  // "" for NULL; floats by FormatSettings; dates by the short date form
    int32_t asInteger() const;     // 0 for NULL; floats rounded half to even; out of range throws
    int64_t asLargeInt() const;
    double asFloat() const;        // 0 for NULL
    DateTime asDateTime() const;   // 0 for NULL
    bool asBool() const;           // false for NULL
    std::string asBytes() const;   // the raw bytes of byte and blob fields; the text of the others
    Value value() const;           // NULL or the canonical value

    // Assignments: only in edit or insert state (NotEditing), or in key mode for fields of the active order.
    void setValue(const Value& value);
    void setString(std::string_view text) { setValue(Value(text)); }
    void setInteger(int64_t v) { setValue(Value(static_cast<long long>(v))); }
    void setFloat(double v) { setValue(Value(v)); }
    void setBool(bool v) { setValue(Value(v)); }
    void setDateTime(DateTime v);
    void clear() { setValue(Value()); }

private:
    friend class Cursor;
    Field(Cursor* cursor, int index) : cursor_(cursor), index_(index) {}
    CellRef cell(Value& holder) const; // the current value; holder keeps a copied buffer value
    Cursor* cursor_;
    int index_;
};

// Observers of a cursor (a table model of the user interface). Silenced between disableControls and
// enableControls; enableControls reports "data changed" once.
class CursorObserver {
public:
    virtual ~CursorObserver() = default;
    virtual void rowChanged() {}  // the current row moved
    virtual void scrolled() {}    // the view moved (range, link, first/last)
    virtual void dataChanged() {} // rows of the view or the current buffer changed
};

struct CursorHooks {
    using Hook = std::function<void(Cursor&)>;
    Hook beforeOpen, afterOpen;
    Hook beforeInsert, afterInsert;
    Hook beforeEdit, afterEdit;
    Hook beforePost, afterPost;
};

using Bookmark = RowId;

class Cursor : private ImageListener {
public:
    explicit Cursor(TableSession& session);
    // A read-only cursor over a query result (already open).
    Cursor(TableSession& session, std::shared_ptr<TableImage> result);
    // Posts a pending change (checkBrowseMode); a failure goes to the session's error sink.
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Set-up (while inactive, except the index, which may change at any time).
    void setDatabaseName(std::string name);
    void setTableName(std::string name);
    const std::string& databaseName() const { return databaseName_; }
    const std::string& tableName() const { return tableName_; }
    void setReadOnly(bool readOnly);
    void setExclusive(bool exclusive);
    bool readOnly() const;
    // Field names separated by ";" ("" = the primary key). Names compare case-insensitively.
    void setIndexFieldNames(std::string names);
    const std::string& indexFieldNames() const { return indexFieldNames_; }

    void open();
    void close();
    bool active() const { return state_ != CursorState::Inactive; }
    CursorState state() const { return state_; }
    TableSession& session() const { return *session_; }
    const TableImage* image() const { return image_.get(); }

    // Fields.
    int fieldCount() const { return active() ? static_cast<int>(fields_.size()) : 0; }
    Field& field(int index);
    Field& fieldByName(std::string_view name); // FieldNotFound naming the field
    Field* findField(std::string_view name);   // nullptr when missing
    int recordSize() const;                    // the sum of the fields' data sizes

    bool isEmpty() const;    // inactive or without rows
    int recordCount() const; // rows of the view (range and link applied)
    // The current row's position in the view from 0; -1 without a current row. While inserting, the row the
    // insert started from.
    int recNo() const;

    // Navigation.
    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance); // the distance moved
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    Bookmark bookmark() const; // kNoRow without a current row
    bool gotoBookmark(Bookmark bookmark); // false when the row is gone or outside the view; the cursor stays

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }
    void addObserver(CursorObserver* observer);
    void removeObserver(CursorObserver* observer);

    // Key mode and seeks.
    void setKey();
    void editKey();
    void setKeyField(std::string_view name, const Value& value);
    bool gotoKey();
    void gotoNearest();
    bool findKey(const Values& values);
    void findNearest(const Values& values);

    // Ranges.
    void setRange(const Values& low, const Values& high);
    void cancelRange();
    bool hasRange() const { return rangeActive_; }
    const Values& rangeLow() const { return rangeLow_; }
    const Values& rangeHigh() const { return rangeHigh_; }

    // Master-detail (field lists separated by ";").
    void setMaster(Cursor* master, std::string masterFields, std::string detailFields);
    void clearMaster();
    Cursor* master() const { return master_; }

    // Editing in memory (see above).
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();
    void del() { remove(); } // the desktop engine's name of remove()
    void checkBrowseMode();
    bool modified() const { return modified_; }
    void refresh();

    // Sequential find: from the current row (inside range and link) to the first row whose field text equals
    // `text` (bytes when exact, else both upper-cased by the CP1250 fold table); false at the end, the cursor
    // left there. countMatches counts exact matches over the view and does not move.
    bool scanFor(std::string_view fieldName, std::string_view text, bool exact);
    int countMatches(std::string_view fieldName, std::string_view text);

    CursorHooks& hooks() { return hooks_; }
    // A hook run after a value is set through the cursor (replaceable and clearable at any time).
    void setOnChange(std::string_view fieldName, std::function<void(Field&)> hook);

private:
    friend class Field;

    // ImageListener
    void rowDeleting(RowId row) override;
    void imageChanged() override;

    void requireActive(std::string_view what) const;
    void requireIndex();
    void resolveOrder();
    std::vector<int> fieldList(const std::string& names, std::string_view what) const;
    // The message of a change refused on a read-only table, with the reason where the table gives one.
    std::string readOnlyMessage() const;
    void computeView();
    void sync();
    void placeCurrent(); // the current row's position in the computed view, or the view's nearest row
    void placeAt(size_t position);
    void restartView();  // the view anew (range and link), standing on its first row
    void standOnFirst(); // the first row of the view, bof; or no row
    void setEmptyPosition();
    void afterMove(bool scrolled);
    void notifyDetails();
    void masterChanged();
    Values masterLinkValues() const;
    Value currentValue(int field) const;
    void assign(int field, const Value& value);
    bool runHook(CursorHooks::Hook CursorHooks::*hook);
    void notify(void (CursorObserver::*event)());
    void doInsert(bool append);
    Values keyFromValues(const Values& values, std::string_view what) const;
    bool seek(bool exact);
    void leaveKeyMode();
    void detach();
    void closeQuietly() noexcept;

    TableSession* session_;
    std::string databaseName_;
    std::string tableName_;
    std::string indexFieldNames_;
    bool readOnly_ = false;
    bool exclusive_ = false;
    bool databaseReadOnly_ = false;
    bool isResult_ = false;

    std::shared_ptr<TableImage> image_;
    std::vector<Field> fields_;
    const TableImage::Order* order_ = nullptr;
    std::vector<int> seekFields_; // the fields of the active order that seeks and ranges address

    CursorState state_ = CursorState::Inactive;
    size_t viewBegin_ = 0;
    size_t viewEnd_ = 0;
    size_t pos_ = 0;
    RowId current_ = kNoRow;
    uint64_t syncedVersion_ = 0;
    bool bof_ = true;
    bool eof_ = true;

    Values buffer_;
    // While editing: the fields assigned since the edit began, and the image's version then. As long as the image
    // has not changed since, every other field of the buffer holds the row's stored value.
    std::vector<int> assigned_;
    uint64_t editVersion_ = 0;
    uint64_t editReplacements_ = 0; // the image's re-reads when the edit began
    bool modified_ = false;
    RowId editedRow_ = kNoRow;
    RowId insertFrom_ = kNoRow;

    Values keyBuffer_;
    int keyAssigned_ = 0; // 1 + the highest key field assigned

    bool rangeActive_ = false;
    Values rangeLow_;
    Values rangeHigh_;

    Cursor* master_ = nullptr;
    std::vector<int> masterFields_;
    std::vector<int> linkFields_;
    std::string masterFieldNames_;
    std::string linkFieldNames_;
    Values linkValues_;
    bool linkEmpty_ = false;
    std::vector<Cursor*> details_;

    CursorHooks hooks_;
    std::vector<std::pair<std::string, std::function<void(Field&)>>> onChange_;
    std::vector<CursorObserver*> observers_;
    int disabled_ = 0;
    bool pendingNotice_ = false;
};

} // namespace lhp::tables
