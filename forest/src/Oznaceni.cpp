// The labels of the stand-tree elements in messages: the owner's label followed by the element's part, and the
// short labels that join the keys without separators.
#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"

#include <string>

namespace lhp {

using namespace lhp::literals;

namespace {

// A missing stand gives an empty prefix, so a row hung under a stand still gets its own part: a
// non-forest row with BZL 3 and no stand is labelled "3".
std::string standShort(TPorost* stand)
{
    return stand != nullptr ? stand->GetCeleOznaceniKratce() : std::string();
}

} // namespace

// The full label uses the compartment's name, while the short label below uses its number ODD.
// With no compartment, both labels are the DIL part alone.
std::string TDilec::GetCeleOznaceni()
{
    TOddeleni* compartment = OwnerOddeleni();
    return (compartment != nullptr ? compartment->GetName() : std::string()) + DIL;
}

// The keys are joined without a separator: ODD 12 and DIL "A" give "12A".
std::string TDilec::GetCeleOznaceniKratce()
{
    TOddeleni* compartment = OwnerOddeleni();
    return (compartment != nullptr ? std::to_string(compartment->ODD) : std::string()) + DIL;
}

// Only this level adds the "Porost: " prefix. It therefore leads every full label built on it:
// those of groups, storeys, species, damage and afforestation rows.
std::string TPorost::GetCeleOznaceni()
{
    TDilec* sub = OwnerDilec();
    return "Porost: " + (sub != nullptr ? sub->GetCeleOznaceni() : std::string()) + POR;
}

std::string TPorost::GetCeleOznaceniKratce()
{
    TDilec* sub = OwnerDilec();
    return (sub != nullptr ? sub->GetCeleOznaceniKratce() : std::string()) + POR;
}

std::string TPorostniSkupina::GetCeleOznaceni()
{
    TPorost* stand = OwnerPorost();
    return (stand != nullptr ? stand->GetCeleOznaceni() : std::string()) + " Skup: " + PSK;
}

// Blanks inside PSK are removed here, while the full group label keeps PSK as stored.
std::string TPorostniSkupina::GetCeleOznaceniKratce()
{
    return standShort(OwnerPorost()) + mat1::RemoveBlanks(PSK);
}

std::string TEtaz::GetCeleOznaceni()
{
    TPorostniSkupina* group = OwnerPorostniSkupina();
    // Only the accented texts pass through the _cz literal; plain ASCII parts are joined directly.
    return (group != nullptr ? group->GetCeleOznaceni() : std::string()) + std::string(" Etáž: "_cz) + ETAZ;
}

std::string TDrevina::GetCeleOznaceni()
{
    TEtaz* storey = OwnerEtaz();
    return (storey != nullptr ? storey->GetCeleOznaceni() : std::string()) + " Drev: " + GetDR_ZKR();
}

std::string TPoskozeni::GetCeleOznaceni()
{
    TDrevina* species = OwnerDrevina();
    return (species != nullptr ? species->GetCeleOznaceni() : std::string()) + " Posk: " + std::to_string(POSKOZ_D);
}

std::string TZalesneni::GetCeleOznaceni()
{
    TEtaz* storey = OwnerEtaz();
    return (storey != nullptr ? storey->GetCeleOznaceni() : std::string()) + " Zales: " + GetZAL_DR();
}

// Stand-level rows start from the stand's short label, not its full one, so they carry no "Porost:
// " prefix. These are categories, special statuses, organisational levels, non-forest, other land
// and others.
std::string TKategorie1::GetCeleOznaceni()
{
    return standShort(OwnerPorost()) + " Ktg: " + KATEGORIE;
}

std::string TZvlSt::GetCeleOznaceni()
{
    return standShort(OwnerPorost()) + " zvl.st.: " + ZVL_STATUT;
}

std::string TOrg_Uroven::GetCeleOznaceni()
{
    return standShort(OwnerPorost()) + " Org_U: " + std::to_string(ORG_UROVEN);
}

std::string TBezlesi::GetCeleOznaceni()
{
    return standShort(OwnerPorost()) + std::string(" Bezlesí: "_cz) + std::to_string(BZL);
}

std::string TBezlesi::GetCeleOznaceniKratce()
{
    return standShort(OwnerPorost()) + std::to_string(BZL);
}

std::string TJinyPozemek::GetCeleOznaceni()
{
    return standShort(OwnerPorost()) + " JinPoz: " + std::to_string(JP);
}

std::string TJinyPozemek::GetCeleOznaceniKratce()
{
    return standShort(OwnerPorost()) + std::to_string(JP);
}

std::string TOstatni::GetCeleOznaceni()
{
    return standShort(OwnerPorost()) + " Ostatni: " + std::to_string(OST);
}

std::string TOstatni::GetCeleOznaceniKratce()
{
    return standShort(OwnerPorost()) + std::to_string(OST);
}

} // namespace lhp
