#include "codelists_model/Table.h"

#include "codelists_model/Context.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "tables/errors.h"

namespace lhp::codelists {

using namespace lhp::literals;

TTable::TTable() : TTable(context().session()) {}

TTable::TTable(tables::TableSession& session) : cursor_(std::make_unique<tables::Cursor>(session)) {}

TTable::~TTable() = default;

void TTable::Open()
{
    if (TableType == TTableType::ttASCII)
        throw tables::TableError(tables::ErrorKind::Unsupported, cursor_->tableName(), "",
            std::string("Textové tabulky nejsou podporovány"_cz));
    cursor_->open();
}

tables::Cursor* TTable::ReadCursor()
{
    if (readCursor_ && (!cursor_->active() || readCursor_->tableName() != cursor_->tableName() ||
                        readCursor_->databaseName() != cursor_->databaseName() || !readCursor_->active())) {
        readCursor_.reset();
    }
    if (readCursor_) return readCursor_.get();
    try {
        if (!Active()) Open();
        auto c = std::make_unique<tables::Cursor>(cursor_->session());
        c->setDatabaseName(cursor_->databaseName());
        c->setTableName(cursor_->tableName());
        c->setReadOnly(true);
        c->open();
        readCursor_ = std::move(c);
    } catch (const std::exception&) {
        return nullptr;
    }
    return readCursor_.get();
}

NBX_PROPERTIES(TTable, p)
{
    p.readOnly("Name", &TTable::GetName);
    p.readOnly("DatabaseName", &TTable::GetDatabaseName);
    p.readOnly("TableName", &TTable::GetTableName);
    p.readOnly("Active", &TTable::Active);
}

NBX_PROPERTIES(TDataSource, p) {}

} // namespace lhp::codelists
