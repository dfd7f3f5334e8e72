/*
 * TTable owns a tables::Cursor and keeps per-field display labels and widths in a map keyed by the
 * upper-cased ASCII field name. Each change to that map bumps a version counter. DisplayLabel and
 * DisplayWidth fall back to the cursor's field metadata when no override is set, and
 * FieldByDisplayLabel searches the fields through DisplayLabel. ReadCursor lazily opens a second,
 * read-only cursor on the same database and table and reuses it while it still matches the main
 * cursor. The reflection block exposes only read-only properties.
 */
#include "codelists_model/Table.h"

#include "codelists_model/Context.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/text.h"
#include "tables/errors.h"

namespace lhp::codelists {

using namespace lhp::literals;

// The default constructor delegates to the session-taking one, using the session from context().
TTable::TTable() : TTable(context().session()) {}

TTable::TTable(tables::TableSession& session) : cursor_(std::make_unique<tables::Cursor>(session)) {}

TTable::~TTable() = default;

void TTable::Open()
{
    // ASCII tables are rejected before the cursor is touched, so Open throws and the cursor stays
    // closed.
    if (TableType == TTableType::ttASCII)
        throw tables::TableError(tables::ErrorKind::Unsupported, cursor_->tableName(), "",
            std::string("Textové tabulky nejsou podporovány"_cz));
    cursor_->open();
}

// The label is chosen in this order: a stored non-empty label, then the field's name as the cursor
// spells it, then the argument unchanged. For example, "kod" with no label and a field named "KOD"
// gives "KOD".
std::string TTable::DisplayLabel(std::string_view field) const
{
    const auto it = display_.find(text::toUpperAscii(field));
    if (it != display_.end() && !it->second.label.empty()) return it->second.label;
    if (const tables::Field* f = cursor_->findField(field)) return f->name();
    return std::string(field);
}

// The width is chosen in this order: a stored width above zero, then the size of an Alpha field,
// then 10. Storing 0 or a negative width therefore brings back the fallback.
int TTable::DisplayWidth(std::string_view field) const
{
    const auto it = display_.find(text::toUpperAscii(field));
    if (it != display_.end() && it->second.width > 0) return it->second.width;
    if (const tables::Field* f = cursor_->findField(field); f && f->type() == tables::FieldType::Alpha)
        return f->size();
    return 10;
}

void TTable::SetDisplayLabel(std::string_view field, std::string label)
{
    display_[text::toUpperAscii(field)].label = std::move(label);
    // Both setters create the map entry on first use and increase displayVersion_ on every call,
    // even when the value does not change.
    ++displayVersion_;
}

void TTable::SetDisplayWidth(std::string_view field, int width)
{
    display_[text::toUpperAscii(field)].width = width;
    ++displayVersion_;
}

// Matching uses text::toUpper on both sides and goes through DisplayLabel, so a field with no
// label matches its own name. The first field in cursor order wins, and nullptr means no field
// matched.
tables::Field* TTable::FieldByDisplayLabel(std::string_view label) const
{
    const std::string wanted = text::toUpper(label);
    for (int i = 0; i < cursor_->fieldCount(); ++i) {
        tables::Field& f = cursor_->field(i);
        if (text::toUpper(DisplayLabel(f.name())) == wanted) return &f;
    }
    return nullptr;
}

// The cached read cursor is dropped when the main cursor is inactive, points to another table or
// database, or the cached cursor itself is no longer active.
tables::Cursor* TTable::ReadCursor()
{
    if (readCursor_ && (!cursor_->active() || readCursor_->tableName() != cursor_->tableName() ||
                        readCursor_->databaseName() != cursor_->databaseName() || !readCursor_->active())) {
        readCursor_.reset();
    }
    if (readCursor_) return readCursor_.get();
    try {
        // Opening the main table first makes sure its database and table names are in place to be
        // copied. This also reopens a main cursor that had closed.
        if (!Active()) Open();
        auto c = std::make_unique<tables::Cursor>(cursor_->session());
        c->setDatabaseName(cursor_->databaseName());
        c->setTableName(cursor_->tableName());
        c->setReadOnly(true);
        c->open();
        readCursor_ = std::move(c);
    } catch (const std::exception&) {
        // Any failure while opening gives nullptr and leaves the cache empty, so the next call
        // tries again.
        return nullptr;
    }
    return readCursor_.get();
}

// Only getters are registered, so these properties cannot be set through reflection.
NBX_PROPERTIES(TTable, p)
{
    p.readOnly("Name", &TTable::GetName);
    p.readOnly("DatabaseName", &TTable::GetDatabaseName);
    p.readOnly("TableName", &TTable::GetTableName);
    p.readOnly("Active", &TTable::Active);
}

NBX_PROPERTIES(TDataSource, p) {}

} // namespace lhp::codelists
