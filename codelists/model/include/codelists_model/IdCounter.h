#pragma once
// The ID counter of the current data layout: one row per table name in the counter table (TABULKA, ID), holding
// the last ID given out. Every new row of a data table takes the next one from here.
#include "codelists_model/Table.h"

#include <string>

namespace lhp::ctipreh {

// Posts the dataset when it is being edited or inserted; does nothing in any other state.
void PostIfEditing(codelists::TTable& dataset);

// Gives the dataset's current row the next ID of `tableName` and leaves the row in edit state, so that the caller
// goes on setting its fields. The read, the increment and both posts run inside one write batch on the counter's
// folder: alone it is a batch of its own, inside a caller's batch it joins it, and the folder lock keeps two
// programs on one data set from handing out one ID twice. A counter value that is not a whole number in the
// 32-bit range throws (TableError, Range) and nothing is written.
void AssignNewId(codelists::TTable& counter, codelists::TTable& dataset, const std::string& tableName);

} // namespace lhp::ctipreh
