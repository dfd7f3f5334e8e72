#pragma once
// The fill commands' entry points for the per-stand tables: nature-protection codes, categories, special statutes
// and texts that a data set assigns to parts of the unit. The members behind them are on TLesniPlosnyPrvek and
// TPorost (LesniPrvky.h); the tables are the code-list manager's per-stand tables, each read through a cursor of
// its own so the table the data module shares keeps its range and record.
namespace lhp {

class TLesniPlosnyPrvek;

// The protection codes (and, with DoplnujTextyZKategPor, the texts) of a stand group or plot: from the per-kind
// tables when DoplnovatKtgZvlOchrZeSamostTabulek is on, else from the common category table, asking before a
// protection text on screen is replaced when `ask`.
void DoplnOchrPrir(TLesniPlosnyPrvek& prvek, bool ask);
// The notes: the per-kind tables' texts, or the common category table's notes.
void DoplnPoznamku(TLesniPlosnyPrvek& prvek);

} // namespace lhp
