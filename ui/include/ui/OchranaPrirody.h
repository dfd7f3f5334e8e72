#pragma once
// What the nature-protection dialog shares with its openers: the path of the contractually protected areas table
// and the sort order of its code lists, kept for the whole run.
#include <string>

namespace lhp {

class TObecnyLesniPrvek;

// The RUR folder, "\" and the table name; set by the openers, cleared when the run ends.
std::string& CestaSCHUOchrPrir();
// On: the dialog's code lists sorted by name, off: by code.
bool& TriditAbecedneCiselnikyOchrPrir();
// The switch from the program folder's kel.ini [DATABASE] triditAbecedneCiselnikyOchrPrir (absent: on).
void NactiTrideniOchrPrir();
// Stores the switch there as "ANO" or "NE".
void UlozTrideniOchrPrir();

// The element's protection text (OCHR_PRIR of a stand group, OCHR_PRIR_BZL/_JP/_OST of a land row); empty for
// other elements.
std::string TextOchranyPrirody(TObecnyLesniPrvek* element);

} // namespace lhp
