#pragma once
// Reading one compartment of the current layout into the stand tree: every row of the compartment's subtree,
// followed through the module's master-detail links (a child row's VAZBA is its parent's ID).
#include <stdexcept>
#include <string_view>

namespace lhp {
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
namespace mat1 {
class StatusTarget;
}
} // namespace lhp

namespace lhp::datasources {

class TOvr98;

// A data set the loader cannot read (the text says why, in the user's words); the compartment is not loaded.
class ChybaNacteni : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A new compartment read whole from the current ODDELENI row, with its sub-compartments, stands with their
// texts, categories, statutes, organisation levels and non-forest plots (BZL, JP, OST), stand groups, storeys
// with their proposal values and afforestation rows, species with their tending and regeneration values, and
// damages; ODDELENI then moves to its next row. Each element takes its row's ID (RId), VAZBA and stored
// designation (Puvodni_oznaceni), its key through the element's key setter, its values through the column
// tables and, unless `bezZnacek`, its marks from the "_br" twins. A row whose key its level already holds is
// reported and left out, and loading goes on. The caller owns the compartment (it is in no unit yet); none when
// ODDELENI has no current row. ChybaNacteni when the storey table cannot be read at all.
TOddeleni* NactiOddeleniCele_DB98(TOvr98& module, bool bezZnacek = false);

// The compartment of that number (blanks removed) under the unit's LHC row, read whole; none when there is no
// such row.
TOddeleni* NactiOddeleni_DB98(std::string_view number, TOvr98& module, bool bezZnacek = false);

// On demand, for an element read only as its own row (JeNactenCely false): its row found by its key with blanks
// removed under its owners' rows ("... nelze nalézt." when it is not there; nothing read). A sub-compartment frees
// the stands it holds and reads its first stand whole, the others as their rows; a stand reads its texts,
// categories, statutes, plots and its first group whole, the other groups as their rows; a group reads its storeys.
void NactiCelyDilec_DB98(TDilec& dilec, TOvr98& module, bool bezZnacek = false);
void NactiCelyPorost_DB98(TPorost& porost, TOvr98& module, bool bezZnacek = false);
void NactiCelouSkupinu_DB98(TPorostniSkupina& skupina, TOvr98& module, bool bezZnacek = false);

// Writes a compartment never stored (RId -1) whole: a row for it and for every element below it (untouched
// placeholders left out), each element taking its new row's ID and VAZBA. The species and proposal-view rules are
// detached meanwhile and attached again on every exit. True when every element was written.
bool UlozOddeleni_DB98(TOddeleni& compartment, TOvr98& module, bool bezZnacek, mat1::StatusTarget* status = nullptr);

// Writes what changed in a stored compartment, level by level: new elements get rows, edited ones are found and
// rewritten; a compartment never stored goes whole. False when anything could not be written (its row not found,
// a writer failing, columns missing for the writers); the elements are then named in the messages shown.
bool UlozZmenyOddeleni_DB98(TOddeleni& compartment, TOvr98& module, bool bezZnacek);

// The one save of a compartment: the rows of removed children deleted, the changes written and the counter raised
// as one write batch, all or nothing. Nothing changed and nothing removed: true, nothing written. When anything
// cannot be written the batch is given up, the files stay as they were, the tree keeps its edits, flags, row
// identities and pending removals, one message names what was not saved, and the answer is false.
bool UlozOddeleniDavkou(TOddeleni& compartment, TOvr98& module, bool bezZnacek, mat1::StatusTarget* status);

// The compartment's row, found under the unit's row, rewritten with another number in one write batch; the element
// keeps its number (the caller renames it once this answered true). False, with nothing written, when the row is
// not there, another program changed it since it was read, or the batch cannot be committed.
bool PrecislujOddeleniDavkou(TOddeleni& compartment, int32_t noveCislo, TOvr98& module);

} // namespace lhp::datasources
