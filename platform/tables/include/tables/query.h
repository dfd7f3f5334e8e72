#pragma once
// Typed queries: the few SELECT shapes the system runs, as typed operations. No SQL text is ever parsed; each
// caller keeps its statement text as a constant beside the typed call (Query::text), for its messages and tests.
//
// - selectAll: every row and column, in the table's order (key order; file order for an unkeyed or dBASE table).
// - selectWhere: an AND of `column = literal` conditions; numeric columns compare numerically (a text literal is
//   read as a number), text columns by exact bytes after trailing blanks are dropped on both sides (dBASE
//   padding), other columns by their value; a NULL never equals anything. ORDER BY is a stable sort by the listed
//   columns under the table's collation, NULL first.
// - selectDistinct: the selected columns of the matching rows, sorted by those columns in their order (a sorting
//   DISTINCT: deterministic and independent of file order), equal rows once.
// A missing column in a condition, a selection or ORDER BY, a parameter without a value, and a table that does
// not open are errors (TableError). Results are read-only snapshots ("not live"), read through the same Cursor
// and Field interface.
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/value.h"

#include <memory>
#include <string>
#include <vector>

namespace lhp::tables {

struct Condition {
    std::string column;
    Value literal;
    std::string param; // when not empty, the value comes from Query::setParam under this name

    static Condition equals(std::string column, Value literal)
    {
        return {std::move(column), std::move(literal), {}};
    }
    static Condition bound(std::string column, std::string param)
    {
        return {std::move(column), Value(), std::move(param)};
    }
};

struct Query {
    TableRef table;
    std::vector<std::string> columns; // empty: every column
    std::vector<Condition> where;
    std::vector<std::string> orderBy;
    bool distinct = false;
    std::vector<std::string> text; // the caller's statement lines, for messages only

    void setParam(const std::string& name, Value value);
    const Value* param(const std::string& name) const;

private:
    std::vector<std::pair<std::string, Value>> params_;
};

std::unique_ptr<Cursor> runQuery(TableSession& session, const Query& query);

std::unique_ptr<Cursor> selectAll(TableSession& session, const TableRef& table);
std::unique_ptr<Cursor> selectWhere(TableSession& session, const TableRef& table, std::vector<Condition> where,
                                    std::vector<std::string> orderBy = {}, std::vector<std::string> columns = {});
std::unique_ptr<Cursor> selectDistinct(TableSession& session, const TableRef& table,
                                       std::vector<std::string> columns, std::vector<Condition> where = {});

} // namespace lhp::tables
