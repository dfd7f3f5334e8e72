#pragma once
// The stand-category table's rules: the reaction to a changed column, the name of a protected area, storing a row
// under the first free ID, the row copies, the bulk fill and the conversion into the per-stand side tables.
#include "tables/cursor.h"

#include <string>
#include <string_view>

namespace lhp::codelists {
class TTable;
class tciselnik;
}

namespace lhp::codelists::SPKatPor {

// The full name of the contractually-protected-areas table and the RUR folder for the category editor, and the
// contractually-protected-areas table for the side-table editor. Set by whoever opens the editors; cleared at
// program end.
extern std::string CestaSCHUKatPor;
extern std::string AdresarRURKatPor;
extern std::string CestaSCHUKtgZvlOchr;
void ClearEditorPaths();

// The look-up text of POPIS for the code in the manager's table of the kind ("NP_Z" and "CHKO_Z" the zones);
// empty for any other kind (also "SCHU") and without a manager.
std::string ProtectedAreaName(tciselnik* manager, std::string_view kind, std::string_view code);

// Marks rows written in bulk (the bulk fill, a merged table): the column reaction stays quiet meanwhile, so that
// each row keeps every column the bulk write does not set, whichever grid column is current. Scopes nest.
class BulkWriteScope {
public:
    BulkWriteScope();
    ~BulkWriteScope();
    BulkWriteScope(const BulkWriteScope&) = delete;
    BulkWriteScope& operator=(const BulkWriteScope&) = delete;
};

// The reaction to a left column, recognised by its display label ("Zvláštní statut", "OchrPrir", "SpecOchr");
// nothing while a code-list combo writes or rows are written in bulk. Stores the row through the table's post (its hooks run).
void ReactToColumn(TTable& table, std::string_view label, tciselnik* manager);

// The before-post rule of the category table: the reaction for the selected column, then the row stored under the
// first free ID from its own (an empty ID is 0); at ID 99 the triggering post reports the engine's error.
void StoreRow(TTable& table, std::string_view selectedLabel, tciselnik* manager);
// Stores the cursor's pending row under the first free ID from its own, retrying a taken key below 100.
void PostWithFreeId(tables::Cursor& cursor);

// Copies the current row (ID + 1 until free) through a second cursor of the same table; one batch.
void CopyRow(TTable& table);
// Copies every row of the current row's stand (ODD, DIL, POR) the same way; one batch.
void CopyStandRows(TTable& table);
// For every row: OchrPrir and Zona from the special statute, OchrJmeno from the protected area's table; each row
// stored through the table's post, without the column reaction; one batch.
void BulkFill(TTable& table, tciselnik* manager);

// Converts the categories into "PorKtg.DB" and then the special statutes into "PorZvl.DB" of the RUR folder (one
// batch each); asks first whether to empty a side table that has rows. Shows the two closing messages.
void ConvertToSideTables(TTable& table, const std::string& rurFolder);

} // namespace lhp::codelists::SPKatPor
