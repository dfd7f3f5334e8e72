#pragma once
// A query over a table as the rules and the area search hold one: its statement lines (kept for messages and
// tests) beside the typed query they describe, opened into a read-only result cursor.
#include "framework/Elements.h"
#include "tables/query.h"

#include <memory>
#include <string>
#include <vector>

namespace lhp::tables {
class TableSession;
}

namespace lhp::datasources {

class TQuery : public TPersistent {
    NBX_CLASS(TQuery, TPersistent, "DBTables")
public:
    TQuery();  // on the session of the installed code-list context
    ~TQuery() override;

    // The statement lines, as the text of the query.
    std::vector<std::string> SQL;
    // What the lines say, as the engine runs it.
    tables::Query Dotaz;

    // Runs the query; a table that does not open or a column it lacks raises TableError, leaving it closed.
    void Open();
    // Counts the openings, so a reader that keeps fields of one result knows when they are gone.
    int Otevreni() const { return otevreni_; }
    void Close() { vysledek_.reset(); }
    bool Active() const { return vysledek_ != nullptr; }
    // The result (Active only).
    tables::Cursor& Vysledek() const { return *vysledek_; }
    // A result column by name (case ignored), none when closed or missing.
    tables::Field* FindField(std::string_view name) const;
    std::string SQLText() const;

private:
    tables::TableSession& session_;
    int otevreni_ = 0;
    std::unique_ptr<tables::Cursor> vysledek_;
};

} // namespace lhp::datasources
