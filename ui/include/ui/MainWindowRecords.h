#pragma once
// Adding and deleting the records of the main window's levels and rows, without widgets: the workers find their
// parent through the unit's current-or-last chain, tell the user through the notifier and answer whether they
// changed the tree. The window shows the record and moves the focus afterwards.
#include <string>

namespace lhp {

class TLHC;

namespace zaznamy {

// The window's switches a new stand group reads.
struct KopieSkupiny {
    bool nesklepOchrPrir = false;  // a copied group starts without the nature-protection text
    bool nesklepStOzn = false;     // ... without the old designation
};

// Each answers whether it added an element (false: a message told why, or the existing one became current).
bool PridejDilec(TLHC& lhc, const std::string& key, const KopieSkupiny& kopie);
bool PridejPorost(TLHC& lhc, const KopieSkupiny& kopie);
bool PridejSkupinu(TLHC& lhc, const KopieSkupiny& kopie);
bool PridejEtaz(TLHC& lhc);
// Through the row presenter's command when one runs it; otherwise directly on the current storey.
bool PridejDrevinu(TLHC& lhc);
bool PridejPoskozeni(TLHC& lhc);
bool PridejZalesneni(TLHC& lhc);
bool PridejKategorii(TLHC& lhc);
bool PridejZvlSt(TLHC& lhc);
bool PridejCisloTel(TLHC& lhc);

// The key fields below the compartment (the compartment's own deletion writes to the data source at once and is
// the window's).
enum class Klic { Dilec, Porost, Skupina, Etaz };
// Ctrl+Delete in a key field: the refusal, the question ("Ne" focused), the deletion; true when deleted.
bool SmazZaznam(TLHC& lhc, Klic klic);

// The child grids.
enum class Mrizka { Drevina, Poskozeni, Zalesneni, Kategorie, ZvlSt, CisloTel };
// A row by the grid's worker.
bool PridejRadek(TLHC& lhc, Mrizka mrizka);
// Ctrl+Delete in a grid: the question, then the current row deleted; true when deleted.
bool SmazRadek(TLHC& lhc, Mrizka mrizka);
// Leaving a grid: its empty rows go. A stored row goes through its parent's deletion so that the next save
// deletes its row; a new one is freed. True when any went.
bool OdeberPrazdneRadky(TLHC& lhc, Mrizka mrizka);

} // namespace zaznamy
} // namespace lhp
