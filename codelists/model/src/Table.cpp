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

NBX_PROPERTIES(TTable, p)
{
    p.readOnly("Name", &TTable::GetName);
    p.readOnly("DatabaseName", &TTable::GetDatabaseName);
    p.readOnly("TableName", &TTable::GetTableName);
    p.readOnly("Active", &TTable::Active);
}

NBX_PROPERTIES(TDataSource, p) {}

} // namespace lhp::codelists
