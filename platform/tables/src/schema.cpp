/*
 * Creates, empties, deletes, renames and restructures tables on disk, and translates between SQL
 * column type names and column specs. Each operation builds a SchemaAccess, which refuses a table
 * that is open or has dirty rows in the running write batch. It then reads the table through the
 * batch's staged view and stages the rewritten files before committing. Row data moves between
 * layouts through remap, which copies slots by an old-to-new field map, while codecField and
 * columnOf convert between column specs and codec field definitions. tableColumns alone reads a
 * header straight from disk.
 */
#include "tables/schema.h"

#include "tables/errors.h"
#include "tables/format.h"
#include "tables/write_batch.h"

#include "table_files.h"
#include "text_util.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace lhp::tables {

using namespace lhp::literals;
using detail::message;

namespace {

using lhp::paradox::ParadoxHeader;
using lhp::paradox::ParadoxTable;

std::string upper(std::string_view s)
{
    return text::toUpperAscii(s);
}

// The whole file is read as raw bytes; a file that cannot be opened yields an empty vector rather
// than an error.
std::vector<uint8_t> readFileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Validates a column spec and builds the codec field from it; fixed-size types get their byte size
// from the type alone and ignore the spec's width. For example an Alpha column of width 40 becomes
// size 40, a Bcd column of width 40 is clamped to 32, and any type not listed throws Unsupported.
lhp::paradox::FieldDef codecField(const ColumnSpec& c)
{
    lhp::paradox::FieldDef f;
    f.name = c.name;
    f.type = c.type;
    switch (c.type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
        // Width is checked before narrowing to uint8_t, so 0 or 300 is refused instead of
        // wrapping.
        if (c.width < 1 || c.width > 255) {
            throw TableError(
                ErrorKind::Unsupported, "", c.name,
                message("sloupec "_cz, c.name, ": šířka "_cz, std::to_string(c.width), " není od 1 do 255"_cz));
        }
        f.size = static_cast<uint8_t>(c.width);
        break;
    case FieldType::Short: f.size = 2; break;
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time: f.size = 4; break;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp: f.size = 8; break;
    case FieldType::Logical: f.size = 1; break;
    case FieldType::Bcd: f.size = static_cast<uint8_t>(std::clamp(c.width, 0, 32)); break;
    default:
        throw TableError(
            ErrorKind::Unsupported, "", c.name,
            message("sloupec "_cz, c.name, ": pole typu "_cz, fieldTypeName(c.type), " nelze vytvořit"_cz));
    }
    return f;
}

// Reverses codecField when reading headers: only Alpha, Bytes and Bcd carry the field size back as
// width, and every other type reports width 0.
ColumnSpec columnOf(const lhp::paradox::FieldDef& f)
{
    ColumnSpec c{f.name, f.type, 0};
    if (f.type == FieldType::Alpha || f.type == FieldType::Bytes || f.type == FieldType::Bcd) {
        c.width = f.size;
    }
    return c;
}

// One schema operation: its own batch (or a part of the running one) on the table's folder.
} // namespace

// Construction resolves the name and opens a batch on the table's folder. It then refuses the
// table if the session holds it open or the running write batch has dirty rows for it, and, with
// mustExist, if the batch's view has no file there. db_ must stay declared before batch_, since
// the batch is built from db_'s parent folder in the initializer list. Every read goes through
// files(), so an operation sees what earlier steps of the same batch staged.
class SchemaAccess {
public:
    SchemaAccess(TableSession& session, const std::string& name, bool mustExist)
        : session_(session), db_(resolve(name)), batch_(session, std::vector<fs::path>{db_.parent_path()}, "schema")
    {
        for (const auto& image : session_.heldImages()) {
            if (fs::path(image->path()) == db_) {
                throw TableError(ErrorKind::Exclusive, image->name(), "",
                                 message(image->name(),
                                         ": tabulka je otevřená; její strukturu lze měnit, jen když je "_cz
                                         "zavřená"_cz));
            }
        }
        for (const auto& t : session_.writeState().touched_) {
            if (t.dirty && fs::path(t.image->path()) == db_) {
                throw TableError(ErrorKind::Exclusive, t.image->name(), "",
                                 message(t.image->name(),
                                         ": tabulka má v této dávce zápisu změněné řádky; její strukturu "_cz
                                         "lze měnit až po potvrzení dávky"_cz));
            }
        }
        if (mustExist && !exists(db_)) {
            throw TableError(ErrorKind::NotFound, name, "", message(name, ": tabulka nenalezena"_cz));
        }
    }

    // resolveForCreate lets the file itself be absent but requires its folder. The path is made
    // weakly canonical so that the equality checks in the constructor and in renameTable compare
    // normalised paths, falling back to the resolved path when canonicalisation fails.
    static fs::path resolve(const std::string& name)
    {
        const auto p = paths::resolveForCreate(name);
        if (!p) {
            throw TableError(ErrorKind::NotFound, name, "", message(name, ": složka tabulky neexistuje"_cz));
        }
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(*p, ec);
        return ec ? *p : canonical;
    }

    // The file batch belongs to the session's write state, not to this object, so files staged
    // here join whatever the running batch already holds.
    FileBatch& files() { return *session_.writeState().files_; }
    const fs::path& db() const { return db_; }
    std::string name() const { return paths::fromNative(db_.filename()); }

    // A file as the batch will leave it: staged, or on disk.
    bool exists(const fs::path& p)
    {
        bool removed = false;
        // A staged write wins; when staged() reports a pending removal, the file counts as gone
        // even though it is still on disk.
        if (files().staged(p, &removed) != nullptr) {
            return true;
        }
        return !removed && fs::exists(p);
    }
    // Staged contents take precedence over the disk file, matching exists(); a missing file gives
    // an empty vector through readFileBytes.
    std::vector<uint8_t> bytes(const fs::path& p)
    {
        if (const auto* staged = files().staged(p)) {
            return *staged;
        }
        return readFileBytes(p);
    }

    // Every file of the table as the batch will leave it (staged ones included).
    std::vector<fs::path> family()
    {
        std::vector<fs::path> out;
        for (const fs::path& p : detail::tableFamily(db_)) {
            if (exists(p)) {
                out.push_back(p);
            }
        }
        // Stems are compared in upper case, so a staged file whose stem differs from the table's
        // only in letter case still counts; the find check keeps a file already listed by
        // tableFamily from appearing twice.
        const std::string stem = upper(paths::fromNative(db_.stem()));
        for (const fs::path& p : files().stagedFiles()) {
            if (p.parent_path() == db_.parent_path() && upper(paths::fromNative(p.stem())) == stem && exists(p) &&
                std::find(out.begin(), out.end(), p) == out.end()) {
                out.push_back(p);
            }
        }
        return out;
    }

    // Reads the .DB and, when present in the batch's view, the .MB companion, and decodes them
    // together; an empty .MB is passed to the codec as absent. Codec errors become Corrupt errors
    // naming the table.
    ParadoxTable load()
    {
        const std::vector<uint8_t> db = bytes(db_);
        const fs::path mbPath = detail::companion(db_, ".MB");
        const std::vector<uint8_t> mb = exists(mbPath) ? bytes(mbPath) : std::vector<uint8_t>();
        lhp::paradox::TableBytes tb;
        tb.db = db;
        tb.dbName = name();
        if (!mb.empty()) {
            tb.mb = mb;
            tb.mbName = paths::fromNative(mbPath.filename());
        }
        try {
            return lhp::paradox::readTableBytes(tb).table;
        } catch (const lhp::paradox::ParadoxError& e) {
            throw TableError(ErrorKind::Corrupt, name(), "", e.message());
        }
    }

    // Encodes the header and rows and stages the resulting files through the batch. When encoding
    // yields no .PX content, an existing .PX in the batch's view is removed, so it cannot outlive
    // the layout that needed it.
    void store(const ParadoxHeader& header, const RowStore& rows, bool schemaChanged)
    {
        // The codec would carry the protection byte into the new file, so the rewrite itself must be refused.
        if (header.writeProtected != 0) {
            throw TableError(ErrorKind::ReadOnly, name(), "",
                             message(name(), ": do tabulky nelze zapisovat "_cz,
                                     "(hlavička tabulky ji chrání proti zápisu)"_cz));
        }
        auto written = detail::encodeRows(header, rows);
        const bool keyed = !written.px.empty();
        detail::stageFiles(files(), db_, std::move(written), true, schemaChanged, &session_, false);
        if (!keyed) {
            const fs::path px = detail::companion(db_, ".PX");
            if (exists(px)) {
                files().remove(px);
            }
        }
    }

    void commit() { batch_.commit(); }

private:
    TableSession& session_;
    fs::path db_;
    WriteBatch batch_;
};

namespace {

// Matching is case-insensitive ASCII; the first matching field wins and -1 means no such field.
int findColumn(const ParadoxHeader& h, std::string_view name)
{
    for (size_t i = 0; i < h.fields.size(); ++i) {
        if (text::sameTextAscii(h.fields[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Only raises the version: if any field's type needs a higher level than the header's, the version
// becomes v7, and a header already high enough is left unchanged.
void raiseLevel(ParadoxHeader& h)
{
    for (const auto& f : h.fields) {
        if (lhp::paradox::minimumLevel(f.type) > h.level()) {
            h.version = lhp::paradox::version::v7;
        }
    }
}

// Copies rows into a new field layout: `map[newField]` is the old field, or -1 for NULL.
RowStore remap(const ParadoxTable& t, const std::vector<int>& map)
{
    // Rows are copied in order, one new row per old row; space is reserved from the old store's
    // row count and arena size.
    RowStore out(map.size());
    out.reserve(t.rows.rowCount(), t.rows.arenaSize());
    for (size_t r = 0; r < t.rows.rowCount(); ++r) {
        const size_t nr = out.appendRow();
        for (size_t f = 0; f < map.size(); ++f) {
            // Slots mapped to -1 and old nulls are skipped, so they stay as the new row left them.
            // Example: dropping field 1 of three gives map [0, 2], so new field 1 takes old field
            // 2.
            const int of = map[f];
            if (of < 0 || t.rows.isNull(r, static_cast<size_t>(of))) {
                continue;
            }
            const auto o = static_cast<size_t>(of);
            // The old field's type picks which accessor reads and writes the value.
            switch (lhp::paradox::slotKind(t.header.fields[o].type)) {
            case lhp::paradox::SlotKind::Integer: out.setInteger(nr, f, t.rows.integer(r, o)); break;
            case lhp::paradox::SlotKind::Real: out.setReal(nr, f, t.rows.real(r, o)); break;
            default: out.setBytes(nr, f, t.rows.bytes(r, o)); break;
            }
        }
    }
    return out;
}

// For n = 3 this returns [0, 1, 2], the map that keeps every field in place.
std::vector<int> identity(size_t n)
{
    std::vector<int> m(n);
    for (size_t i = 0; i < n; ++i) {
        m[i] = static_cast<int>(i);
    }
    return m;
}

// Builds the engine's field definition used for value conversion; Bcd reports a fixed size of 17
// and moves the codec size into decimals, while fixed-size types carry size 0.
FieldDef engineField(const lhp::paradox::FieldDef& f)
{
    FieldDef out{f.name, f.type, 0, 0};
    if (f.type == FieldType::Alpha || f.type == FieldType::Bytes) {
        out.size = f.size;
    } else if (f.type == FieldType::Bcd) {
        out.size = 17;
        out.decimals = f.size;
    }
    return out;
}

// Null slots become an empty Value; Logical integers become booleans, Timestamp reals go through
// dateTimeOfMillis, and byte slots are copied into a string.
Value valueOf(const RowStore& rows, size_t r, size_t f, FieldType type)
{
    if (rows.isNull(r, f)) {
        return Value();
    }
    switch (lhp::paradox::slotKind(type)) {
    case lhp::paradox::SlotKind::Integer:
        return type == FieldType::Logical ? Value(rows.integer(r, f) != 0)
                                          : Value(static_cast<long long>(rows.integer(r, f)));
    case lhp::paradox::SlotKind::Real:
        return Value(type == FieldType::Timestamp ? dateTimeOfMillis(rows.real(r, f)) : rows.real(r, f));
    default:
        return Value(std::string(rows.bytes(r, f)));
    }
}

// Reverses valueOf: a null Value clears the slot, booleans store 1 or 0, integers headed for a
// Real slot are widened to double, and Timestamp values are turned back into milliseconds.
void setValue(RowStore& rows, size_t r, size_t f, FieldType type, const Value& v)
{
    if (v.isNull()) {
        rows.setNull(r, f);
        return;
    }
    switch (lhp::paradox::slotKind(type)) {
    case lhp::paradox::SlotKind::Integer:
        rows.setInteger(r, f, v.isBool() ? (v.boolean() ? 1 : 0) : v.integer());
        break;
    case lhp::paradox::SlotKind::Real: {
        const double d = v.isFloat() ? v.floating() : static_cast<double>(v.integer());
        rows.setReal(r, f, type == FieldType::Timestamp ? millisOfDateTime(d) : d);
        break;
    }
    default:
        rows.setBytes(r, f, v.string());
        break;
    }
}

// Strips ASCII blanks, tabs and line breaks from both ends; other whitespace is kept.
std::string trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// SQL type names

ColumnSpec columnFromSql(std::string name, std::string_view sqlType)
{
    // Type names are matched in upper case after trimming, so " char(40) " reads as CHAR(40); the
    // default Alpha type is replaced by every successful match.
    const std::string t = upper(trimmed(sqlType));
    ColumnSpec c{std::move(name), FieldType::Alpha, 0};
    // size > 6 needs at least one character between the parentheses; "CHAR()" fails this and falls
    // through to the type table, where it is refused. For "CHAR(40)" the digits are "40" and width
    // becomes 40.
    if (t.rfind("CHAR(", 0) == 0 && t.size() > 6 && t.back() == ')') {
        int n = 0;
        bool digits = true;
        for (char ch : t.substr(5, t.size() - 6)) {
            // Any non-digit ends the scan, and n is checked before each multiply, so a long digit
            // run stops once it passes 1000 instead of overflowing.
            if (ch < '0' || ch > '9' || n > 1000) {
                digits = false;
                break;
            }
            n = n * 10 + (ch - '0');
        }
        if (digits && n >= 1 && n <= 255) {
            c.width = n;
            return c;
        }
        throw TableError(ErrorKind::Unsupported, "", c.name,
                         message("sloupec "_cz, c.name, ": neplatný typ "_cz, sqlType));
    }
    static const std::pair<const char*, FieldType> kTypes[] = {
        {"INTEGER", FieldType::Long},   {"SMALLINT", FieldType::Short},    {"FLOAT", FieldType::Number},
        {"DATE", FieldType::Date},      {"TIME", FieldType::Time},         {"DATETIME", FieldType::Timestamp},
        {"BOOLEAN", FieldType::Logical}, {"CURRENCY", FieldType::Currency}, {"BCD", FieldType::Bcd},
        {"BYTES", FieldType::Bytes},
    };
    for (const auto& [n, type] : kTypes) {
        if (t == n) {
            c.type = type;
            // BYTES gets width 1 because codecField refuses width 0 for Bytes; the other types
            // need no width.
            c.width = type == FieldType::Bytes ? 1 : 0;
            return c;
        }
    }
    throw TableError(ErrorKind::Unsupported, "", c.name,
                     message("sloupec "_cz, c.name, ": databáze nepřijímá typ "_cz, sqlType));
}

// Writes the names columnFromSql reads back. BYTES carries no width, so reparsing it gives width
// 1, and types without an SQL name fall back to fieldTypeName.
std::string sqlTypeName(const ColumnSpec& c)
{
    switch (c.type) {
    case FieldType::Alpha: return "CHAR(" + std::to_string(c.width) + ")";
    case FieldType::Long: return "INTEGER";
    case FieldType::Short: return "SMALLINT";
    case FieldType::Number: return "FLOAT";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Timestamp: return "DATETIME";
    case FieldType::Logical: return "BOOLEAN";
    case FieldType::Currency: return "CURRENCY";
    case FieldType::Bcd: return "BCD";
    case FieldType::Bytes: return "BYTES";
    default: return fieldTypeName(c.type);
    }
}

// For "ADD COLUMN NAME CHAR(20), ADD AGE INTEGER" the tokens are ADD, COLUMN, NAME, CHAR(20), ADD,
// AGE, INTEGER, giving two specs. COLUMN is optional, each ADD must be followed by a name and a
// type, and any text before the first ADD is skipped.
std::vector<ColumnSpec> parseAddClauses(std::string_view statement)
{
    // Tokens separated by blanks, line breaks and commas; "CHAR (n)" is not written by any statement.
    std::vector<std::string> tokens;
    std::string cur;
    for (char ch : statement) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == ',') {
            if (!cur.empty()) {
                tokens.push_back(cur);
                cur.clear();
            }
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) {
        tokens.push_back(cur);
    }
    std::vector<ColumnSpec> out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (upper(tokens[i]) != "ADD") {
            continue;
        }
        size_t j = i + 1;
        if (j < tokens.size() && upper(tokens[j]) == "COLUMN") {
            ++j;
        }
        // A trailing ADD, or ADD COLUMN, without both a name and a type is refused, and the
        // message quotes the whole statement.
        if (j + 1 >= tokens.size()) {
            throw TableError(ErrorKind::Unsupported, "", "", message("neúplná klauzule ADD v příkazu: "_cz, statement));
        }
        out.push_back(columnFromSql(tokens[j], tokens[j + 1]));
        // Jumping past the type token means a column named ADD is read as a name, not as the start
        // of a new clause.
        i = j + 1;
    }
    return out;
}

// Keeps the statement's clauses whose names match no present column case-insensitively, in
// statement order; a name repeated within the statement is returned each time.
std::vector<ColumnSpec> missingColumns(const std::vector<ColumnSpec>& present, std::string_view statement)
{
    std::vector<ColumnSpec> missing;
    for (ColumnSpec& c : parseAddClauses(statement)) {
        const bool there = std::any_of(present.begin(), present.end(),
                                       [&](const ColumnSpec& p) { return text::sameTextAscii(p.name, c.name); });
        if (!there) {
            missing.push_back(std::move(c));
        }
    }
    return missing;
}

// For NAME CHAR(20) and AGE INTEGER this yields "ADD NAME CHAR(20), ADD AGE INTEGER"; an empty
// list yields an empty string.
std::string renderAddClauses(const std::vector<ColumnSpec>& columns)
{
    std::string out;
    for (const ColumnSpec& c : columns) {
        out += (out.empty() ? "" : ", ") + std::string("ADD ") + c.name + " " + sqlTypeName(c);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Operations

void createTable(TableSession& session, const std::string& path, const std::vector<ColumnSpec>& columns,
                 int keyFieldCount, const std::string& indexName)
{
    SchemaAccess op(session, path, false);
    // mustExist is false here; this check uses the batch's view, so a table staged earlier in the
    // same batch also counts as existing.
    if (op.exists(op.db())) {
        throw TableError(ErrorKind::AlreadyExists, op.name(), "", message(op.name(), ": tabulka už existuje"_cz));
    }
    // Key fields are the leading columns, so the count may run from 0 up to the number of columns.
    if (keyFieldCount < 0 || keyFieldCount > static_cast<int>(columns.size())) {
        throw TableError(ErrorKind::Unsupported, op.name(), "",
                         message(op.name(), ": primární index "_cz, indexName, " uvádí víc polí, než má tabulka"_cz));
    }
    // codecField validates every column before the folder is scanned or anything is staged.
    std::vector<lhp::paradox::FieldDef> fields;
    for (const ColumnSpec& c : columns) {
        fields.push_back(codecField(c));
    }
    // One data set keeps one code page and one collation: take them from a neighbour.
    uint16_t codePage = 1250;
    uint8_t sortOrder = lhp::paradox::sortorder::ascii;
    std::string sortName = "ascii";
    std::vector<fs::path> neighbours;
    std::error_code ec;
    // Directory errors end the scan quietly and leave the defaults in place; only .DB files other
    // than the new table are considered.
    for (fs::directory_iterator it(op.db().parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (upper(paths::fromNative(it->path().extension())) == ".DB" && it->path() != op.db()) {
            neighbours.push_back(it->path());
        }
    }
    // Sorting makes the chosen neighbour the same on every run, whatever order the directory
    // lists.
    std::sort(neighbours.begin(), neighbours.end());
    for (const fs::path& n : neighbours) {
        try {
            const std::vector<uint8_t> bytes = readFileBytes(n);
            const ParadoxHeader h = lhp::paradox::readHeaderBytes(bytes, paths::fromNative(n.filename()));
            // The first readable neighbour at level 4 or above supplies the code page, sort order
            // and sort order name; lower-level headers are passed over.
            if (h.level() >= 4) {
                codePage = h.codePage;
                sortOrder = h.sortOrder;
                sortName = h.sortOrderName;
                break;
            }
        } catch (const std::exception&) {
            // A damaged or foreign file says nothing about the data set.
        }
    }
    const ParadoxHeader header = lhp::paradox::newTableHeader(fields, keyFieldCount, codePage, sortOrder, sortName,
                                                              paths::fromNative(op.db().stem()));
    // The new table is stored with no rows, and schemaChanged is false because no earlier layout
    // exists.
    op.store(header, RowStore(fields.size()), false);
    op.commit();
}

// The header is kept as read and only the rows are dropped, so field layout, key and code page
// stay the same.
void emptyTable(TableSession& session, const std::string& path)
{
    SchemaAccess op(session, path, true);
    const ParadoxTable t = op.load();
    op.store(t.header, RowStore(t.header.fields.size()), false);
    op.commit();
}

// Every file of the family in the batch's view, staged ones included, is removed, and the removals
// commit together.
void deleteTable(TableSession& session, const std::string& path)
{
    SchemaAccess op(session, path, true);
    for (const fs::path& p : op.family()) {
        op.files().remove(p);
    }
    op.commit();
}

// Files are renamed by copying their bytes under the new stem, keeping each extension, and
// removing the old ones, so CUST.DB and CUST.PX become NEW.DB and NEW.PX. The target must lie in
// the same folder, and no file of the target's family may already exist in the batch's view.
void renameTable(TableSession& session, const std::string& from, const std::string& to)
{
    SchemaAccess op(session, from, true);
    const fs::path target = SchemaAccess::resolve(to);
    if (target.parent_path() != op.db().parent_path()) {
        throw TableError(ErrorKind::Unsupported, op.name(), "",
                         message(op.name(), ": tabulku lze přejmenovat jen v rámci její složky"_cz));
    }
    const std::string newStem = paths::fromNative(target.stem());
    for (const fs::path& p : detail::tableFamily(target)) {
        if (op.exists(p)) {
            throw TableError(ErrorKind::AlreadyExists, paths::fromNative(target.filename()), "",
                             message(paths::fromNative(p.filename()), ": soubor tohoto názvu už existuje"_cz));
        }
    }
    if (op.exists(target)) {
        throw TableError(ErrorKind::AlreadyExists, paths::fromNative(target.filename()), "",
                         message(paths::fromNative(target.filename()), ": tabulka už existuje"_cz));
    }
    for (const fs::path& p : op.family()) {
        fs::path moved = p.parent_path() / paths::toNative(newStem);
        moved += p.extension();
        // bytes() prefers staged contents, so files rewritten earlier in the batch move with their
        // pending contents.
        op.files().write(moved, op.bytes(p));
        op.files().remove(p);
    }
    op.commit();
}

// New columns go after the existing ones with map entries of -1, so every existing row gets nulls
// in them. Because h grows with each column, a name repeated within columns is caught as well as
// one already in the table. An empty list still rewrites the table with its layout unchanged.
void addColumns(TableSession& session, const std::string& table, const std::vector<ColumnSpec>& columns)
{
    SchemaAccess op(session, table, true);
    ParadoxTable t = op.load();
    ParadoxHeader h = t.header;
    std::vector<int> map = identity(h.fields.size());
    for (const ColumnSpec& c : columns) {
        if (findColumn(h, c.name) >= 0) {
            throw TableError(ErrorKind::AlreadyExists, op.name(), c.name,
                             message(op.name(), ": sloupec "_cz, c.name, " už existuje"_cz));
        }
        h.fields.push_back(codecField(c));
        map.push_back(-1);
    }
    // A new column's type may need a higher file level than the table had.
    raiseLevel(h);
    op.store(h, remap(t, map), true);
    op.commit();
}

// Key fields are the first keyFieldCount fields, so a column found below that index is a key
// column and is refused.
void dropColumn(TableSession& session, const std::string& table, const std::string& column)
{
    SchemaAccess op(session, table, true);
    ParadoxTable t = op.load();
    const int f = findColumn(t.header, column);
    if (f < 0) {
        throw TableError(ErrorKind::FieldNotFound, op.name(), column,
                         message(op.name(), ": sloupec "_cz, column, " neexistuje"_cz));
    }
    if (f < t.header.keyFieldCount) {
        throw TableError(ErrorKind::Unsupported, op.name(), column,
                         message(op.name(), ": klíčový sloupec "_cz, column, " nelze odstranit"_cz));
    }
    ParadoxHeader h = t.header;
    h.fields.erase(h.fields.begin() + f);
    // The map is built over the old field count and loses the dropped entry, so the fields after
    // it shift down by one.
    std::vector<int> map = identity(t.header.fields.size());
    map.erase(map.begin() + f);
    op.store(h, remap(t, map), true);
    op.commit();
}

// Only Alpha columns may change width, within 1 to 255; widening keeps every value as it is.
void setTextWidth(TableSession& session, const std::string& table, const std::string& column, int width)
{
    SchemaAccess op(session, table, true);
    ParadoxTable t = op.load();
    const int f = findColumn(t.header, column);
    if (f < 0) {
        throw TableError(ErrorKind::FieldNotFound, op.name(), column,
                         message(op.name(), ": sloupec "_cz, column, " neexistuje"_cz));
    }
    auto& def = t.header.fields[static_cast<size_t>(f)];
    if (def.type != FieldType::Alpha || width < 1 || width > 255) {
        throw TableError(
            ErrorKind::Unsupported, op.name(), column,
            message(op.name(), ": sloupci "_cz, column, " nelze dát šířku textu "_cz, std::to_string(width)));
    }
    ParadoxHeader h = t.header;
    h.fields[static_cast<size_t>(f)].size = static_cast<uint8_t>(width);
    // remap with the identity map copies the rows into a store that can be edited while t stays
    // untouched.
    RowStore rows = remap(t, identity(h.fields.size()));
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        // Values longer than the new width are cut to their first width bytes, so "ABCDEF" at
        // width 4 becomes "ABCD".
        if (!rows.isNull(r, static_cast<size_t>(f)) && rows.bytes(r, static_cast<size_t>(f)).size() > static_cast<size_t>(width)) {
            const std::string cut(rows.bytes(r, static_cast<size_t>(f)).substr(0, static_cast<size_t>(width)));
            rows.setBytes(r, static_cast<size_t>(f), cut);
        }
    }
    op.store(h, rows, true);
    op.commit();
}

// Each row's source value is converted to the target field's engine type and checked before it is
// written, so one value that does not fit aborts the whole operation before anything is staged.
// Source and target may be the same column, and because the layout is unchanged, store is told
// that no schema change happened.
void copyColumn(TableSession& session, const std::string& table, const std::string& target, const std::string& source)
{
    SchemaAccess op(session, table, true);
    ParadoxTable t = op.load();
    const int tf = findColumn(t.header, target);
    const int sf = findColumn(t.header, source);
    if (tf < 0 || sf < 0) {
        // When both names are missing, the target is the one reported.
        const std::string missing = tf < 0 ? target : source;
        throw TableError(ErrorKind::FieldNotFound, op.name(), missing,
                         message(op.name(), ": sloupec "_cz, missing, " neexistuje"_cz));
    }
    const auto& tdef = t.header.fields[static_cast<size_t>(tf)];
    const auto& sdef = t.header.fields[static_cast<size_t>(sf)];
    const FieldDef engineTarget = engineField(tdef);
    RowStore rows = remap(t, identity(t.header.fields.size()));
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        Value v = valueOf(t.rows, r, static_cast<size_t>(sf), sdef.type);
        try {
            // Conversion errors from the engine become Range errors on the target column.
            v = convertForField(v, engineTarget, true);
        } catch (const EFrameworkError& e) {
            throw TableError(ErrorKind::Range, op.name(), target, message(op.name(), ": ", e.message()));
        }
        detail::checkFieldValue(op.name(), &t.header, engineTarget, v);
        setValue(rows, r, static_cast<size_t>(tf), tdef.type, v);
    }
    op.store(t.header, rows, false);
    op.commit();
}

// A statement with no ADD clause yields an empty list, which still makes addColumns rewrite the
// table.
void addColumnsFromStatement(TableSession& session, const std::string& table, std::string_view statement)
{
    addColumns(session, table, parseAddClauses(statement));
}

// Reads the header directly from disk, bypassing SchemaAccess, so files staged in a running batch
// are not seen and no open-table check applies. keyFieldCount is optional and is filled only when
// non-null.
std::vector<ColumnSpec> tableColumns(const std::string& path, int* keyFieldCount)
{
    const fs::path db = SchemaAccess::resolve(path);
    const std::vector<uint8_t> bytes = readFileBytes(db);
    ParadoxHeader h;
    try {
        h = lhp::paradox::readHeaderBytes(bytes, paths::fromNative(db.filename()));
    } catch (const lhp::paradox::ParadoxError& e) {
        throw TableError(ErrorKind::Corrupt, paths::fromNative(db.filename()), "", e.message());
    }
    if (keyFieldCount != nullptr) {
        *keyFieldCount = h.keyFieldCount;
    }
    std::vector<ColumnSpec> out;
    for (const auto& f : h.fields) {
        out.push_back(columnOf(f));
    }
    return out;
}

} // namespace lhp::tables
