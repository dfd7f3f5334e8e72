/*
 * Keeps the path to the nature-protection code list and the switch for alphabetical sorting of
 * those code lists, which is stored in kel.ini under DATABASE. It also reads the nature-protection
 * text of an element of any of four kinds.
 */
#include "ui/OchranaPrirody.h"

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "forest/Prepinace.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lhp {

std::string& CestaSCHUOchrPrir()
{
    // One string for the whole process, empty until a caller assigns it.
    static std::string cesta;
    return cesta;
}

bool& TriditAbecedneCiselnikyOchrPrir() { return forest::switches().triditAbecedneCiselnikyOchrPrir; }

void NactiTrideniOchrPrir()
{
    const IniFile kel(paths::programDir() + "\\kel.ini");
    // A missing key reads as ANO; any other value, after blank removal and upper-casing, turns
    // sorting off.
    TriditAbecedneCiselnikyOchrPrir() =
        text::toUpper(mat1::RemoveBlanks(kel.readString("DATABASE", "triditAbecedneCiselnikyOchrPrir", "ANO"))) == "ANO";
}

void UlozTrideniOchrPrir()
{
    IniFile kel(paths::programDir() + "\\kel.ini");
    kel.writeString("DATABASE", "triditAbecedneCiselnikyOchrPrir", TriditAbecedneCiselnikyOchrPrir() ? "ANO" : "NE");
}

std::string TextOchranyPrirody(TObecnyLesniPrvek* element)
{
    // The first matching type decides; elements of any other type give an empty text.
    if (auto* s = as<TPorostniSkupina>(element)) return s->GetOCHR_PRIR();
    if (auto* b = as<TBezlesi>(element)) return b->GetOCHR_PRIR_BZL();
    if (auto* j = as<TJinyPozemek>(element)) return j->GetOCHR_PRIR_JP();
    if (auto* o = as<TOstatni>(element)) return o->GetOCHR_PRIR_OST();
    return {};
}

} // namespace lhp
