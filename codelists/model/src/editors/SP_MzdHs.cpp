/*
 * These are helpers for the Mzd tables. An upper table is edited in a grid, and an optional lower
 * table is built in the RUR folder from the kMzdBuiltIn rows. StoredForestTypes normalizes LT
 * values, and StatusText reports which source determines Mzd. CopyManagementSet duplicates one
 * set's rows under a shifted Cislo_HS. CreateLowerTable builds the lower table in a fresh file and
 * swaps it in, and DeleteLowerTable removes it; both ask the user first.
 */
#include "codelists_model/editors/SP_MzdHs.h"

#include "codelists/reference_tables.h"
#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/cursor.h"
#include "tables/errors.h"
#include "tables/query.h"
#include "tables/schema.h"
#include "tables/write_batch.h"

#include <filesystem>

namespace lhp::codelists::SP_MzdHs {

using namespace lhp::literals;
namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// Names are CP1250 and found without regard to case, as the table engine finds them.
std::string inFolder(const std::string& folder, const char* name)
{
    // A "/" is inserted only when the folder is non-empty and does not already end with a
    // separator. For example, "D:\rur" and "t.DB" give "D:\rur/t.DB".
    return folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder + name : folder + "/" + name;
}
// A name counts as existing when paths::resolve finds it.
bool exists(const std::string& name) { return paths::resolve(name).has_value(); }

} // namespace

// The value is trimmed, upper-cased and made to end in " X". "sm" gives "SM X", "SM X" stays as it
// is, and an empty or one-character value gives " X".
std::string StoredForestTypes(std::string_view lt)
{
    const std::string t = text::toUpper(trimmed(lt));
    if (t.size() <= 1) return " X";
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, " X") == 0) return t;
    return t + " X";
}

// The LT field of the cursor's current row is rewritten in place.
void ApplyForestTypeRule(tables::Cursor& upper)
{
    tables::Field& lt = upper.fieldByName("LT");
    lt.setString(StoredForestTypes(lt.asString()));
}

// A non-empty upper table takes precedence, then an existing lower table, then the built-in
// percentages.
std::string StatusText(bool upperHasRows, bool lowerExists)
{
    if (upperHasRows) return std::string("Horní tabulka vyplněna. Mzd se určuje podle horní tabulky"_cz);
    if (lowerExists) return std::string("Horní tabulka prázdná, dolní vyplněna. Mzd se určuje podle dolní tabulky"_cz);
    return std::string(
        "Horní tabulka prázdná, dolní neexistuje. Mzd se určuje podle natvrdo zabudovaných vyhláškových procent."_cz);
}

void CopyManagementSet(TTable& upper)
{
    tables::Cursor& c = upper.cursor();
    tables::TableSession& session = c.session();
    c.checkBrowseMode();
    if (c.isEmpty()) return;
    // The set number is read before any inserts, so the selection is fixed to the current row's
    // set.
    const tables::Value set = c.fieldByName("Cislo_HS").value();
    tables::Query query;
    query.text = {"SELECT * from '" + upper.GetTableName() + "'", "where Cislo_HS=" + c.fieldByName("Cislo_HS").asString()};
    auto rows = tables::selectWhere(session, {c.databaseName(), c.tableName()}, {tables::Condition::equals("Cislo_HS", set)});
    const fs::path path = session.resolveTablePath({c.databaseName(), c.tableName()});
    tables::WriteBatch batch(session, path.parent_path(), "Cislo_HS");
    for (rows->first(); !rows->eof(); rows->next()) {
        c.insert();
        for (int i = 0; i < rows->fieldCount() && i < c.fieldCount(); ++i) c.field(i).setValue(rows->field(i).value());
        // Each copy gets the source's Cislo_HS plus 10000, written as a float. For example, set 12
        // becomes 10012.
        c.fieldByName("Cislo_HS").setFloat(rows->fieldByName("Cislo_HS").asFloat() + 10000);
        try {
            c.post();
        } catch (...) {
            // A failed post cancels the insert and rethrows before the batch is committed.
            c.cancel();
            throw;
        }
    }
    batch.commit();
}

// This returns false when the user declines to overwrite an existing lower table. It returns true
// once the built-in rows are in place under the lower table's name.
bool CreateLowerTable(tables::TableSession& session, const std::string& rurFolder)
{
    const std::string lower = inFolder(rurFolder, kLowerTable);
    const std::string fresh = inFolder(rurFolder, kLowerTableNew);
    if (exists(lower)) {
        QuestionForm q;
        q.Caption = std::string("Dotaz na uložení."_cz);
        q.Label1 = "Tabulka \"" + lower + "\" existuje.";
        q.Label2 = std::string("Mám ji přepsat?"_cz);
        if (!notifier().askForm(q).Odpoved) return false;
    }
    // A fresh table left from an earlier run is removed before being created again.
    if (exists(fresh)) tables::deleteTable(session, fresh);
    tables::createTable(session, fresh,
                        {{"oHS", tables::FieldType::Long, 0},
                         {"LT", tables::FieldType::Alpha, 255},
                         {"hDR", tables::FieldType::Alpha, 3},
                         {"p", tables::FieldType::Long, 0},
                         {"DR", tables::FieldType::Alpha, 255}},
                        0);
    try {
        {
            tables::WriteBatch batch(session, std::vector<std::string>{rurFolder}, "MelDRVyh2");
            tables::Cursor out(session);
            out.setTableName(fresh);
            out.open();
            for (const MzdBuiltInRow& r : kMzdBuiltIn) {
                out.append();
                out.fieldByName("oHS").setInteger(r.oHS);
                out.fieldByName("LT").setString(r.LT);
                out.fieldByName("hDR").setString(r.hDR);
                out.fieldByName("p").setInteger(r.p);
                out.fieldByName("DR").setString(r.DR);
                out.post();
            }
            out.close();
            batch.commit();
        }
        // The old table is deleted and the fresh one renamed only after the filled table's batch
        // has been committed.
        tables::WriteBatch batch(session, std::vector<std::string>{rurFolder}, "MelDRVyhl");
        if (exists(lower)) tables::deleteTable(session, lower);
        tables::renameTable(session, fresh, lower);
        batch.commit();
    } catch (...) {
        // Cleanup errors are swallowed so that the original exception is the one rethrown.
        try {
            if (exists(fresh)) tables::deleteTable(session, fresh);
        } catch (const std::exception&) {
        }
        throw;
    }
    return true;
}

// This returns false when the table does not exist or the user declines, and true after deleting
// it.
bool DeleteLowerTable(tables::TableSession& session, const std::string& rurFolder)
{
    const std::string lower = inFolder(rurFolder, kLowerTable);
    if (!exists(lower)) return false;
    QuestionForm q;
    q.Caption = std::string("Dotaz na smazání."_cz);
    q.Label1 = std::string("Mám opravdu smazat tabulku "_cz) + "\"" + lower + "\" ?";
    if (!notifier().askForm(q).Odpoved) return false;
    tables::deleteTable(session, lower);
    return true;
}

} // namespace lhp::codelists::SP_MzdHs
