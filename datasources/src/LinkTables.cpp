/*
 * Manages the link tables listed in kLinkTables. It finds an entry by file name, ignoring ASCII
 * case. It derives the entry's columns from the table catalogue, leaving out upgrade-only columns.
 * It creates the table file in a database folder when that file is absent. openOrCreateLinkTable
 * ties these steps together for a cursor. The file also sets the VAZBA column of every compartment
 * row to the header's ID. It loads MelDRVyhl.DB into vrattab::MzdTables with its LT and DR texts
 * normalised.
 */
#include "datasources/LinkTables.h"

#include "codelists/mat1.h"
#include "codelists/vrattab.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tables/catalogue.h"
#include "tables/cursor.h"
#include "tables/session.h"
#include "tables/write_batch.h"

#include <algorithm>
#include <filesystem>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

namespace cat = tables::catalogue;

constexpr LinkTable kLinkTables[] = {
    {"PorPP.DB", "PorPP.DB"},     {"PorPR.DB", "PorPR.DB"},     {"PorNPR.DB", "PorNPR.DB"},
    {"PorNPP.DB", "PorNPP.DB"},   {"PorEVL.DB", "PorEVL.DB"},   {"PorSCHU.DB", "PorSCHU.DB"},
    {"PorCHKO.DB", "PorCHKO.DB"}, {"PorNP.DB", "PorNP.DB"},     {"PorZvl.DB", "PorZvl.DB"},
    {"PorKtg.DB", "PorKtg.DB"},   {"PorPO.DB", "PorPO.DB"},     {"ZvlSt.DB", "ZvlSt.DB"},
    {"CisSCHU.db", "CisSchu.DB"},
};

std::string joinPath(std::string_view folder, std::string_view file)
{
    std::string path(folder);
    // A backslash is added only when the folder is non-empty and lacks a trailing separator:
    // "data" and "PorPP.DB" give "data\PorPP.DB", "data/" gives "data/PorPP.DB", and an empty
    // folder gives just "PorPP.DB".
    if (!path.empty() && path.back() != '\\' && path.back() != '/') {
        path += '\\';
    }
    return path + std::string(file);
}

void show(std::string_view text)
{
    notifier().showMessage(MessageKind::Information, text);
}

} // namespace

std::span<const LinkTable> linkTables()
{
    return kLinkTables;
}

const LinkTable* findLinkTable(std::string_view file)
{
    for (const LinkTable& t : kLinkTables) {
        if (text::sameTextAscii(t.file, file)) {
            return &t;
        }
    }
    return nullptr;
}

std::vector<tables::ColumnSpec> linkTableColumns(const LinkTable& table, int& keyFieldCount)
{
    const cat::Table* entry = cat::find(table.file);
    if (entry == nullptr) {
        throw tables::TableError(tables::ErrorKind::NotFound, std::string(table.file), "",
                                 std::string(table.file) + std::string(": tabulka chybí v katalogu"_cz));
    }
    // Columns flagged kUpgrade are left out of the created table. A column also flagged kTwin
    // removes its "_br" companion as well: flagged X drops both X and X_br, matched ignoring ASCII
    // case.
    std::vector<std::string> later;
    for (const cat::Column& c : entry->columns) {
        if ((c.flags & cat::kUpgrade) != 0) {
            later.emplace_back(c.name);
            if ((c.flags & cat::kTwin) != 0) {
                later.push_back(std::string(c.name) + "_br");
            }
        }
    }
    std::vector<tables::ColumnSpec> columns = cat::columns(*entry);
    std::erase_if(columns, [&](const tables::ColumnSpec& c) {
        return std::any_of(later.begin(), later.end(),
                           [&](const std::string& name) { return text::sameTextAscii(name, c.name); });
    });
    // The output count is the size of the catalogue entry's key, independent of which columns were
    // removed.
    keyFieldCount = static_cast<int>(entry->key.size());
    return columns;
}

std::string creationMessage(const LinkTable& table)
{
    return "nemuzu vytvorit tabulku \"" + std::string(table.messageName) + "\"";
}

bool createLinkTable(tables::TableSession& session, std::string_view folder, const LinkTable& table)
{
    const std::string path = joinPath(folder, table.file);
    // An existing file is never recreated; the call returns false, meaning nothing was created,
    // not that the table is unusable.
    if (paths::resolve(path)) {
        return false;
    }
    try {
        int keyCount = 0;
        const std::vector<tables::ColumnSpec> columns = linkTableColumns(table, keyCount);
        tables::createTable(session, path, columns, keyCount, "ccc");
        return true;
    } catch (const EFrameworkError&) {
        show(creationMessage(table));
        return false;
    }
}

bool openOrCreateLinkTable(tables::Cursor& cursor, const LinkTable& table)
{
    // An already open cursor is accepted without checking the file on disk.
    if (cursor.active()) {
        return true;
    }
    std::string folder;
    try {
        folder = cursor.session().database(cursor.databaseName()).folder;
    } catch (const tables::TableError& e) {
        show(e.what());
        return false;
    }
    if (!paths::resolve(joinPath(folder, table.file))) {
        // Creation is tried only when the file is absent, so the false that createLinkTable
        // returns for an existing file is not reached here.
        if (!createLinkTable(cursor.session(), folder, table)) {
            return false;
        }
    }
    try {
        cursor.open();
        return true;
    } catch (const tables::TableError& e) {
        show(e.what());
        return false;
    }
}

void UpravIDvOddeleni(tables::Cursor& lhc, tables::Cursor& oddeleni)
{
    tables::TableSession& session = oddeleni.session();
    const std::string path =
        session.resolveTablePath(tables::TableRef{oddeleni.databaseName(), oddeleni.tableName()});
    tables::WriteBatch batch(session, std::vector<std::filesystem::path>{paths::toNative(path).parent_path()},
                             "UpravIDvOddeleni");
    // A NULL ID is first stored as 0, so every compartment gets a non-null VAZBA value.
    if (lhc.fieldByName("ID").isNull()) {
        lhc.edit();
        lhc.fieldByName("ID").setInteger(0);
        lhc.post();
    }
    const tables::Value id = lhc.fieldByName("ID").value();
    // VAZBA leads the compartments' key: a post moves the row, so a walk by "next" would skip rows.
    std::vector<tables::Bookmark> rows;
    for (oddeleni.first(); !oddeleni.eof(); oddeleni.next()) {
        rows.push_back(oddeleni.bookmark());
    }
    for (const tables::Bookmark row : rows) {
        // A row whose bookmark can no longer be reached is skipped, and the rest are still
        // updated.
        if (!oddeleni.gotoBookmark(row)) {
            continue;
        }
        oddeleni.edit();
        oddeleni.fieldByName("VAZBA").setValue(id);
        oddeleni.post();
    }
    batch.commit();
}

std::string normalizeMzdLt(std::string_view value)
{
    std::string out = text::toUpper(mat1::RemoveBlanks(value));
    // After mat1::RemoveBlanks and upper-casing, exactly one trailing comma is ensured: "ab" gives
    // "AB,", "AB," stays, and an empty text becomes ",".
    if (out.empty() || out.back() != ',') {
        out += ',';
    }
    return out;
}

std::string normalizeMzdDr(std::string_view value)
{
    std::string out = text::toUpper(mat1::RemoveBlanks(value));
    // Unlike LT, an empty DR stays empty; otherwise both ends get a comma: "a" gives ",A,", and
    // ",A," stays as it is.
    if (out.empty()) {
        return out;
    }
    if (out.back() != ',') {
        out += ',';
    }
    if (out.front() != ',') {
        out.insert(out.begin(), ',');
    }
    return out;
}

void NactiMelDRVyhl(tables::TableSession& session, std::string_view folder, vrattab::MzdTables& mzd)
{
    const std::string path = joinPath(folder, "MelDRVyhl.DB");
    // A missing file is not an error: the loaded rows are marked empty and nothing is opened.
    if (!paths::resolve(path)) {
        mzd.markLoadedEmpty();
        return;
    }
    tables::Cursor table(session);
    table.setTableName(path);
    table.setReadOnly(true);
    table.open();
    tables::Field& oHS = table.fieldByName("oHS");
    tables::Field& lt = table.fieldByName("LT");
    tables::Field& hDR = table.fieldByName("hDR");
    tables::Field& p = table.fieldByName("p");
    tables::Field& dr = table.fieldByName("DR");
    int row = 0;
    for (table.first(); !table.eof(); table.next()) {
        ++row;
        // Rows past kMzdLoadedRows show one message each and are skipped, while row keeps
        // counting. The clearing loop below then starts past the limit and clears nothing.
        if (row > kMzdLoadedRows) {
            show("v tabulce \"" + path + std::string("\" nesmí být více než "_cz) + std::to_string(kMzdLoadedRows) +
                 std::string(" řádků."_cz));
            continue;
        }
        vrattab::strlt_MZD value;
        value.oHS = oHS.asInteger();
        value.LT = normalizeMzdLt(lt.asString());
        value.hDR = hDR.asString();
        value.p = p.asInteger();
        value.DR = normalizeMzdDr(dr.asString());
        mzd.setLoadedRow(row, std::move(value));
    }
    // A re-import must not keep rows of an earlier file.
    for (int i = row + 1; i <= kMzdLoadedRows; ++i) {
        mzd.setLoadedRow(i, vrattab::strlt_MZD{});
    }
    // Closes the cursor only after every row has been read and the unused slots cleared.
    table.close();
}

} // namespace lhp::datasources
