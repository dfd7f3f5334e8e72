#pragma once
// Appending the rows of one table to another of like content whose columns may differ: columns are matched by
// name, and a column the target lacks is added to it after asking the user.
#include "tables/cursor.h"

#include <string>

namespace lhp::codelists {
class TTable;
}

namespace lhp::codelists::Unahraj {

// The type name of a new column ("CHAR", "INTEGER", "Integer", ... "Neznámý").
std::string FieldTypeSqlName(tables::FieldType type);

// Every row of the source appended to the target; the source is read from a snapshot taken before the first
// append, so a table merged into itself gains each row once. The last row is left in insert state for the caller.
// False when the user declined to add missing columns: the row being appended is dropped, earlier rows stay.
// Errors of adding a column reach the caller (rows appended before stay).
bool AppendTableRows(TTable& source, TTable& target);
// The source cursor's current row appended to the target (`sourceName` names the source in messages).
bool AppendRow(tables::Cursor& source, const std::string& sourceName, TTable& target);
// Adds to the target each column of the source it lacks, the last missing one first, one statement each.
void AddMissingColumns(tables::Cursor& source, TTable& target);

} // namespace lhp::codelists::Unahraj
