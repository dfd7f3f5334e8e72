#pragma once
// The link and auxiliary tables older data sets lack (created when their file is missing, never over an existing
// file), the repair of the compartments' parent links and the loader of the MZD rule table.
#include "tables/schema.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lhp::tables {
class Cursor;
class TableSession;
} // namespace lhp::tables

namespace lhp::vrattab {
class MzdTables;
}

namespace lhp::datasources {

struct LinkTable {
    std::string_view file;        // as the module names it
    std::string_view messageName; // as the creation message names it (CisSCHU.db is "CisSchu.DB" there)
};

// PorPP … PorKtg (RUR folder), ZvlSt (data folder), CisSCHU (RUR folder): the creators VytvorPorPP …
// VytvorCisSchu.
std::span<const LinkTable> linkTables();
const LinkTable* findLinkTable(std::string_view file); // case-insensitive

// The columns a creator gives its table: the catalogue's, less the columns the module's upgrades add later (ZvlSt's
// IZVL_STAT). `keyFieldCount` receives the primary key's length.
std::vector<tables::ColumnSpec> linkTableColumns(const LinkTable& table, int& keyFieldCount);

// "nemuzu vytvorit tabulku \"<name>\"".
std::string creationMessage(const LinkTable& table);

// Creates the table in `folder` when the file is missing there (primary index "ccc"). A failure shows the creation
// message and answers false; an existing file answers false and is not touched.
bool createLinkTable(tables::TableSession& session, std::string_view folder, const LinkTable& table);

// Opens a cursor set up on a link table (database and table name given). When the file is missing it is created
// first; when it exists but does not open, the opening error is shown and the table stays closed (a locked or
// damaged table is never replaced by an empty one). Answers whether the cursor is open.
bool openOrCreateLinkTable(tables::Cursor& cursor, const LinkTable& table);

// `TOvr98.UpravIDvOddeleni` on the open LHC and ODDELENI tables, in one write batch: an LHC row without ID gets 0,
// then every compartment row takes the LHC row's ID as its VAZBA. Engine errors reach the caller (nothing written).
void UpravIDvOddeleni(tables::Cursor& lhc, tables::Cursor& oddeleni);

// The LT and DR normalisation of the MZD table.
std::string normalizeMzdLt(std::string_view text);
std::string normalizeMzdDr(std::string_view text);

inline constexpr int kMzdLoadedRows = 89;

// `Sp_ovr98.NactiMelDRVyhl`: folder + "\MelDRVyhl.DB" into the loaded MZD table. A missing file marks the table
// empty; rows 1–89 are stored, each further row is reported, rows after the last one read are cleared. A table that
// does not open or lacks a column (oHS, LT, hDR, p, DR) throws the engine error.
void NactiMelDRVyhl(tables::TableSession& session, std::string_view folder, vrattab::MzdTables& mzd);

} // namespace lhp::datasources
