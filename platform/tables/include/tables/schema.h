#pragma once
// Typed schema operations on Paradox tables. Each is one write batch (joining the running one) and rewrites the
// table whole through the codec; the table must not be open in the session (Exclusive otherwise), as the desktop
// engine's ALTER and EMPTY needed exclusive access. Tables are named by CP1250 paths through the path resolver;
// companion files (.PX, .MB, .VAL, .Xnn, .Ynn) are found in any letter case and move with their table.
#include "tables/session.h"
#include "tables/value.h"

#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables {

// A column to create or add. `width`: the alpha or bytes width (1..255), the BCD decimals; unused otherwise.
struct ColumnSpec {
    std::string name;
    FieldType type = FieldType::Alpha;
    int width = 0;
    bool operator==(const ColumnSpec&) const = default;
};

// SQL type names of the local SQL statements: CHAR(n) in any case -> A(n) (1 <= n <= 255); INTEGER (any case)
// -> I; SMALLINT -> S; FLOAT -> N; DATE -> D; TIME -> T; DATETIME -> @; BOOLEAN -> L; CURRENCY -> $;
// BCD -> #; BYTES -> Y. VarBytes, Blob, Memo, Graphic, "Neznámý" and anything else: Unsupported.
ColumnSpec columnFromSql(std::string name, std::string_view sqlType);
// The SQL type name of a column as the statements write it: "CHAR(n)", "INTEGER", "SMALLINT", "FLOAT", ...
std::string sqlTypeName(const ColumnSpec& column);
// Every "ADD [COLUMN] <name> <type>" clause of a statement text, in order (keywords in any case).
std::vector<ColumnSpec> parseAddClauses(std::string_view statement);
// "ADD <name> <type>" clauses joined by ", " (the project's rendering where the statement text is not given).
std::string renderAddClauses(const std::vector<ColumnSpec>& columns);
// The columns of a statement's ADD clauses that `present` lacks (names compared without regard to ASCII case), in
// the statement's order. An upgrade adds these and only these: a table that has some of a statement's columns (a
// partly upgraded data set, a table copied in from elsewhere) gets the others.
std::vector<ColumnSpec> missingColumns(const std::vector<ColumnSpec>& present, std::string_view statement);

// A new table: level 7, 4 KiB blocks, not encrypted; the code page and sort order of another table of the folder
// when there is one, else code page 1250 and the binary order. AlreadyExists when the file exists (nothing
// touched). `indexName` names the primary index in messages only.
void createTable(TableSession& session, const std::string& path, const std::vector<ColumnSpec>& columns,
                 int keyFieldCount, const std::string& indexName = "");
void emptyTable(TableSession& session, const std::string& path);
// The .DB with every companion file.
void deleteTable(TableSession& session, const std::string& path);
// The table and its companions under the new name (AlreadyExists when a file of that name exists).
void renameTable(TableSession& session, const std::string& from, const std::string& to);

// Columns appended at the end in the given order, NULL in every existing row. AlreadyExists for a column the
// table has (nothing changed).
void addColumns(TableSession& session, const std::string& table, const std::vector<ColumnSpec>& columns);
// FieldNotFound for a missing column; a key field cannot be dropped (Unsupported).
void dropColumn(TableSession& session, const std::string& table, const std::string& column);
// An alpha column's new width in place; values longer than a narrower width are cut.
void setTextWidth(TableSession& session, const std::string& table, const std::string& column, int width);
// UPDATE <table> SET target = source: every row's target takes the source value converted as a post converts it
// (alpha cut to the width; a value that does not convert is an error and nothing changes).
void copyColumn(TableSession& session, const std::string& table, const std::string& target, const std::string& source);

// Runs the ADD clauses of a statement text as one addColumns call.
void addColumnsFromStatement(TableSession& session, const std::string& table, std::string_view statement);

// The columns of a table file (for tests and upgrades that test first).
std::vector<ColumnSpec> tableColumns(const std::string& path, int* keyFieldCount = nullptr);

} // namespace lhp::tables
