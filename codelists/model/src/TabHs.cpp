/*
 * WriteTabHS replaces every row of the table in the manager's "Tb_HS" slot with one row per TCisHs
 * element of the lists' CisHsMN set. Before writing, it adds the SEST_DTO and PovTezPod80 columns
 * if the table lacks them. It then deletes all rows and appends the new ones through a separate
 * cursor opened by path, inside one WriteBatch. Last, it refreshes the table's own cursor so its
 * view shows the rewritten rows.
 */
#include "codelists_model/TabHs.h"

#include "codelists_model/CiselNebix.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Table.h"
#include "platform/errors.h"
#include "tables/cursor.h"
#include "tables/schema.h"
#include "tables/statements.h"
#include "tables/write_batch.h"

#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace lhp::codelists::URur {

void WriteTabHS(const TCiselNebix& lists, tciselnik& manager)
{
    const TCisHsMN* sets = lists.CisHsMN();
    // The slot is checked before the list, so a missing table is reported even when there is
    // nothing to write.
    TTable* table = manager.Table(tableSlot("Tb_HS"));
    if (table == nullptr)
        throw EInvalidOp("TAB_HS: tabulka hospodářských souborů není k dispozici");
    // Nothing was read into the list, so there is nothing to put in place of the rows TAB_HS has.
    if (sets == nullptr) return;

    if (!table->Active()) table->Open();
    tables::TableSession& session = table->cursor().session();
    const std::string path = table->cursor().image()->path();
    // Each column is checked on its own, so a table that has only one of the two columns gets just
    // the other one added.
    for (const auto& [column, statement] : {std::pair<std::string_view, std::string_view>{"SEST_DTO",
                                                tables::statements::kTabHsAddSestDto},
             {"PovTezPod80", tables::statements::kTabHsAddPovTezPod80}}) {
        if (table->cursor().findField(column) != nullptr) continue;
        // The table is closed while the column is added and reopened afterwards, so the next
        // findField and the row writes below see the changed field list.
        table->Close();
        try {
            tables::addColumnsFromStatement(session, path, statement);
        } catch (const std::exception&) {
            // Left to the row writes below: a column still missing fails the first row and nothing changes.
        }
        table->Open();
    }

    // The deletion and the refill share one batch over the table's folder, and it is committed
    // only after the last row is posted.
    tables::WriteBatch batch(session, std::vector<std::filesystem::path>{std::filesystem::path(path).parent_path()},
        "TAB_HS");
    tables::Cursor rows(session);
    rows.setTableName(path);
    rows.open();
    rows.first();
    // Each remove deletes the current row, so the loop runs until the table holds no rows at all.
    while (!rows.isEmpty())
        rows.remove();
    for (TElement* e : sets->Prvky()) {
        // Elements that are not TCisHs are skipped and produce no row.
        const auto* hs = as<TCisHs>(e);
        if (hs == nullptr) continue;
        rows.append();
        rows.fieldByName("CISLO_HS").setInteger(hs->CISLO_HS);
        rows.fieldByName("NAZEV_HS").setString(hs->NAZEV_HS);
        rows.fieldByName("OBMYTI").setInteger(hs->OBMYTI);
        rows.fieldByName("OBN_DOBA").setInteger(hs->OBN_DOBA);
        rows.fieldByName("POC_OBNOVY").setInteger(hs->POC_OBNOVY());
        rows.fieldByName("POC_PROR").setInteger(hs->POC_PROR);
        rows.fieldByName("POC_MYTKLID").setInteger(hs->POC_MYTKLID);
        // The POD_MEL_DR column is filled from the element's MZD member, not from a member of the
        // same name.
        rows.fieldByName("POD_MEL_DR").setInteger(hs->MZD);
        rows.fieldByName("ODVOZ_TEZ").setString(hs->ODVOZ_TEZ);
        rows.fieldByName("SEST_DTO").setString(hs->GetJdeDoSestavDTO());
        rows.fieldByName("PovTezPod80").setString(hs->PovolenaTezbaPod80DleObmyti);
        rows.post();
    }
    rows.close();
    batch.commit();
    // The writes went through the separate cursor, so the table's own cursor must be refreshed to
    // show them.
    table->cursor().refresh();
}

} // namespace lhp::codelists::URur
