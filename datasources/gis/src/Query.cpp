/*
 * Runs one query on the code-lists context's session and holds its result. Open drops the held
 * result, runs Dotaz again, counts the run in otevreni_, and puts the cursor on the first row;
 * FindField and the Active property look at whatever result is held.
 */
#include "datasources_gis/Query.h"

#include "codelists_model/Context.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"
#include "tables/cursor.h"

namespace lhp::datasources {

TQuery::TQuery() : session_(codelists::context().session()) {}

TQuery::~TQuery() = default;

void TQuery::Open()
{
    // The old result is released before the new run. If runQuery throws, the query is left with no
    // result and FindField returns null.
    vysledek_.reset();
    ++otevreni_;
    vysledek_ = tables::runQuery(session_, Dotaz);
    vysledek_->first();
}

tables::Field* TQuery::FindField(std::string_view name) const
{
    // Before any Open, or after a failed one, no field is found.
    if (!vysledek_) return nullptr;
    for (int i = 0; i < vysledek_->fieldCount(); ++i) {
        tables::Field& f = vysledek_->field(i);
        if (text::sameText(f.name(), name)) return &f;
    }
    return nullptr;
}

std::string TQuery::SQLText() const
{
    std::string out;
    // Each SQL line gets a CRLF, the last one included. No lines give an empty string.
    for (const std::string& line : SQL) out += line + "\r\n";
    return out;
}

NBX_PROPERTIES(TQuery, p)
{
    p.readOnly("Active", &TQuery::Active).stored(false);
}

} // namespace lhp::datasources
