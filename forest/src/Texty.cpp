// Composite attributes of stands, stand groups, storeys and species rows: the stand text and its one-line forms,
// the group note with its NMD and DTO sections, the storey flags and MZD forms, the stand's main category and
// organisation levels, the converted forms of a few stored fields.
#include <cstdint>
#include <string>
#include <vector>

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "forest/Prepinace.h"
#include "forest/LesniPrvky.h"
#include "framework/U_string.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// The marker is searched as a whole three-character string, and each occurrence counts as one line
// break.
constexpr std::string_view kZalomeni = "@$&";  // the line-break marker of printed texts

std::string oriznuty(const std::string& s) { return U_string::TrimSpaces(s); }

// The text between the first `od` and the next `po` (or the end); empty without `od`.
std::string castPoZnacce(const std::string& text, const std::string& od, const std::string& po)
{
    // Only the first `od` counts, so a second occurrence of the same marker stays inside the
    // returned text.
    const std::size_t at = text.find(od);
    if (at == std::string::npos) return {};
    const std::string zbytek = text.substr(at + od.size());
    const std::size_t konec = zbytek.find(po);
    return konec == std::string::npos ? zbytek : zbytek.substr(0, konec);
}

// Returns nullptr when `index` is past the end of the level list, so callers can tell a missing
// level from a stored zero.
TOrg_Uroven* uroven(TPorost* por, std::size_t index)
{
    const std::vector<TElement*> prvky = por->Org_UrovenMN()->Prvky();
    return index < prvky.size() ? as<TOrg_Uroven>(prvky[index]) : nullptr;
}

// Organisation levels are always new rows; the list makes each one current.
TOrg_Uroven* novaUroven(TPorost* por, const std::string& klic, int32_t cislo)
{
    TOrg_UrovenMN* seznam = por->Org_UrovenMN();
    seznam->NovyPrvek(klic);
    auto* u = as<TOrg_Uroven>(seznam->AktualniPrvek());
    if (u != nullptr) u->ORG_UROVEN = cislo;
    return u;
}

// An index past the end gives an empty string, not "0".
std::string urovenText(TPorost* por, std::size_t index)
{
    TOrg_Uroven* u = uroven(por, index);
    return u != nullptr ? std::to_string(u->ORG_UROVEN) : std::string();
}

// For a blank value, nothing is written and no placeholder rows are created. If the list is short,
// it is padded with zero-valued rows until it has `index` rows. For example, index 2 on an empty
// list adds two zero rows, and then the lookup fails and the value becomes a new third row.
void zapisUroven(TPorost* por, std::size_t index, const std::string& value)
{
    if (oriznuty(value).empty()) return;
    while (por->Org_UrovenMN()->PocetPrvku() < static_cast<int32_t>(index)) novaUroven(por, "0", 0);
    const int32_t cislo = mat1::DigitsToInt(value);
    if (TOrg_Uroven* u = uroven(por, index)) {
        u->ORG_UROVEN = cislo;
    } else {
        novaUroven(por, value, cislo);
    }
}

}  // namespace

// ---- stand text ------------------------------------------------------------------------------------------------

std::string TPorost::GetPOR_TEXT_1Radek() { return porText_.Lines.empty() ? std::string() : porText_.Lines[0]; }

// Printed texts keep their breaks before the 4th, 5th and 7th lines; the other lines run on.
std::string TPorost::GetPOR_TEXT_Vse()
{
    std::string t;
    for (std::size_t i = 0; i < porText_.Lines.size(); ++i) {
        if (i > 0) t += (i == 3 || i == 4 || i == 6) ? std::string(kZalomeni) : std::string(" ");
        t += oriznuty(porText_.Lines[i]);
    }
    return t;
}
void TPorost::SetPOR_TEXT_Vse(const std::string& value)
{
    porText_.Lines.clear();
    std::size_t od = 0;
    for (;;) {
        const std::size_t at = value.find(kZalomeni, od);
        porText_.Lines.push_back(value.substr(od, at == std::string::npos ? std::string::npos : at - od));
        if (at == std::string::npos) break;
        od = at + kZalomeni.size();
    }
}
std::string TPorost::GetPOR_TEXT_Xml() { return GetPOR_TEXT_Vse(); }
void TPorost::SetPOR_TEXT_Xml(const std::string& value) { SetPOR_TEXT_Vse(value); }
// Lines are joined with two spaces and no marker, so the result carries no line breaks at all.
std::string TPorost::GetPOR_TEXT_Vse_BezZavin()
{
    std::string t;
    for (std::size_t i = 0; i < porText_.Lines.size(); ++i) {
        if (i > 0) t += "  ";
        t += oriznuty(porText_.Lines[i]);
    }
    return t;
}
// Skips any value already present anywhere in the joined text. An empty value is always found, so
// it adds nothing. The whole text is re-split afterwards, so the addition lands on the last line.
void TPorost::SetPRIDPOZN(const std::string& value)
{
    const std::string vse = GetPOR_TEXT_Vse();
    if (vse.find(value) != std::string::npos) return;
    SetPOR_TEXT_Vse(vse + " " + value);
}

// ---- group note ------------------------------------------------------------------------------------------------

bool TPorostniSkupina::GetJePritomenNMD_DTO()
{
    return PSK_TEXT.find("NMD:") != std::string::npos || PSK_TEXT.find("DTO:") != std::string::npos;
}
std::string TPorostniSkupina::GetPoznamka_Text()
{
    // Cuts at whichever of the two markers comes first; `substr` with npos keeps the whole note
    // when "NMD:" is absent.
    std::string t = PSK_TEXT.substr(0, PSK_TEXT.find("NMD:"));
    const std::size_t dto = t.find("DTO:");
    return dto == std::string::npos ? t : t.substr(0, dto);
}
// Each section runs to the other marker or to the end, and the marker itself is excluded.
std::string TPorostniSkupina::GetNMD_Text() { return castPoZnacce(PSK_TEXT, "NMD:", "DTO:"); }
std::string TPorostniSkupina::GetDTO_Text() { return castPoZnacce(PSK_TEXT, "DTO:", "NMD:"); }

// The addition goes to the plain part; the NMD and DTO sections keep their place at the end.
void TPorostniSkupina::SetPRIDPOZN(const std::string& value)
{
    if (PSK_TEXT.find(value) != std::string::npos) return;
    // The rebuilt note always puts NMD before DTO, whatever their order was before. Blank sections
    // are dropped together with their markers.
    std::string t = GetPoznamka_Text() + " " + value;
    const std::string nmd = GetNMD_Text();
    const std::string dto = GetDTO_Text();
    if (!oriznuty(nmd).empty()) t += " NMD:" + nmd;
    if (!oriznuty(dto).empty()) t += " DTO:" + dto;
    // The size counts bytes. At 1024 or more, the user is warned and PSK_TEXT keeps its old value.
    if (t.size() >= 1024) {
        notifier().showMessage(MessageKind::Warning, std::string("Do poznámky skupiny "_cz) + GetCeleOznaceni() +
                                                         std::string(" nelze přidat."_cz));
        return;
    }
    PSK_TEXT = t;
}

// ---- storey flags and MZD forms --------------------------------------------------------------------------------

bool TEtaz::GetMusiBytDTO()
{
    // For example, age 50 with TO_P 0.002 needs DTO. Age 90 with TO_P 0.5 needs it only through a
    // reason code between 1 and 6.
    if (VEK < 80 && (GetEtaz_TO() > 0 || TO_P > 0.001)) return true;
    const int32_t duvod = mat1::DigitsToInt(GetTO_DUVOD());
    return (duvod >= 1 && duvod <= 6) || TO_P > 1.001;
}
bool TEtaz::GetJeHolina()
{
    // Only a storey of age zero with no species rows can qualify, and then only by its ZAL_DRUH
    // code.
    if (VEK != 0 || DrevinaMN()->PocetPrvku() != 0) return false;
    const std::string druh = oriznuty(GetZAL_DRUH());
    return druh == "1" || druh == "4" || druh == "-";
}
// Under the 2011 rules a storey whose management set forbids felling under 80 years does not need MZD only
// because its regeneration has started; a set missing from the unit's list allows it.
bool TEtaz::GetMusiBytMZD()
{
    TLHC* lhc = OwnerLHC();
    // Without an owning unit, the setting defaults to 2, which takes the 2011 branch below.
    const uint8_t zpusob = lhc != nullptr ? lhc->ZpusobVyplneniPovinnehoMZD : 2;
    const bool obnovaZacala = POC_OBNOVY > 0 && POC_OBNOVY <= VEK;
    const bool holinaNeboMeliorace = GetJeHolina() || oriznuty(GetZAL_DRUH()) == "6";
    if (zpusob != 2) {
        return VEK > 80 || TO_P > 0.004 || obnovaZacala || (zpusob == 1 && GetPROC_HS() > 0) || holinaNeboMeliorace;
    }
    bool musi = VEK > 80 || TO_P > 0.004 || (obnovaZacala && povolenaTezbaPod80());
    // For a bare or "6" storey, this replaces the result computed above: only ETAZ_PS or an
    // already stored MZD decides.
    if (holinaNeboMeliorace) musi = ETAZ_PS >= 0.081 || !GetMZDs().empty();
    return musi;
}

// The first set whose CISLO_HS equals HS decides. Only "N" forbids, after blanks are removed and
// the text is uppercased, so an empty field allows felling.
bool TEtaz::povolenaTezbaPod80()
{
    codelists::TCiselNebix* nebix = GetciselNebix();
    codelists::TCisHsMN* sady = nebix != nullptr ? nebix->CisHsMN() : nullptr;
    if (sady == nullptr) return true;
    for (TElement* e : sady->Prvky()) {
        auto* hs = as<codelists::TCisHs>(e);
        if (hs != nullptr && hs->CISLO_HS == HS) {
            return text::toUpperAscii(mat1::RemoveBlanks(hs->PovolenaTezbaPod80DleObmyti)) != "N";
        }
    }
    return true;
}

// A storey that must carry MZD exports a missing value as 0 unless the data set's setting says otherwise.
std::string TEtaz::GetMZD_xml()
{
    if (!GetMusiBytMZD()) return {};
    // -1 is the stored mark for a missing MZD, and any other value is written as is.
    if (MZD != -1) return std::to_string(MZD);
    return forest::switches().VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt ? std::string() : std::string("0");
}

// The match is case-sensitive, so uppercase letters do not count.
bool TEtaz::GetJeIndex_vxyz() { return ETAZ.find_first_of("vxyz") != std::string::npos; }
// SetMZDi stores its value unchanged, so passing -1 there also clears the value for GetMZDs and
// GetMZD_xml.
int32_t TEtaz::GetMZDi() { return MZD == -1 ? 0 : MZD; }
void TEtaz::SetMZDi(int32_t value) { MZD = value; }
std::string TEtaz::GetMZDs() { return MZD == -1 ? std::string() : std::to_string(MZD); }
void TEtaz::SetMZDs(const std::string& value)
{
    if (oriznuty(value).empty()) {
        MZD = -1;
        return;
    }
    // On an invalid number, the exception is thrown before MZD is touched, so the old value stays.
    const U_string::ValIntResult r = U_string::ValIntEx(value);
    if (!r.whole) throw EConvertError("'" + value + "' is not a valid integer value");
    MZD = r.value;
}
void TEtaz::SetEtVedle(const std::string& value)
{
    // Only "A" (in any case, blanks ignored) or a blank value is taken; any other value leaves
    // EtVedle unchanged.
    const std::string t = text::toUpperAscii(mat1::RemoveBlanks(value));
    if (t == "A") {
        EtVedle = "A";
    } else if (t.empty()) {
        EtVedle.clear();
    }
}

// ---- main category, special statute and organisation levels of a stand -----------------------------------------

std::string TPorost::GetHlavniKATEGORIE()
{
    const std::vector<TElement*> radky = Kategorie1MN()->Prvky();
    if (radky.empty()) return {};
    // The first category row is the main one. The only exception, in the unit's VerzeProTarbin
    // mode, is "31a"/"31b" giving way to a "31c" row anywhere in the list.
    const std::string prvni = as<TKategorie1>(radky[0])->KATEGORIE;
    TLHC* lhc = OwnerLHC();
    const std::string mala = text::toLowerAscii(prvni);
    if (lhc != nullptr && lhc->VerzeProTarbin && (mala == "31a" || mala == "31b")) {
        for (TElement* e : radky) {
            if (text::toLowerAscii(as<TKategorie1>(e)->KATEGORIE) == "31c") return "31c";
        }
    }
    return prvni;
}
std::string TPorost::GetHlavniZVL_STATUT() { return GetZVL_STATUT(); }
std::string TPorost::GetCisHlKATEG()
{
    const std::string k = text::toUpperAscii(oriznuty(GetHlavniKATEGORIE()));
    // "32" gives 320. For three characters, the letter adds its alphabet position, so "31a" is
    // uppercased to "31A" and gives 31*10 + 65 - 64 = 311. Other lengths give an empty string.
    if (k.size() == 2) return std::to_string(mat1::DigitsToInt(k) * 10);
    if (k.size() == 3) {
        return std::to_string(mat1::DigitsToInt(k.substr(0, 2)) * 10 + static_cast<unsigned char>(k[2]) - 64);
    }
    return {};
}

// Levels are joined with "$" in list order, for example 5 and 12 give "5$12".
std::string TPorost::GetORG_UROVEN()
{
    std::string t;
    for (TElement* e : Org_UrovenMN()->Prvky()) {
        if (!t.empty()) t += "$";
        t += std::to_string(as<TOrg_Uroven>(e)->ORG_UROVEN);
    }
    return t;
}
void TPorost::SetORG_UROVEN(const std::string& value)
{
    // The list is cleared first, so a blank value leaves the stand with no levels. Each
    // "$"-separated part becomes a new row, keyed by the part's own text.
    Org_UrovenMN()->VymazVse();
    if (oriznuty(value).empty()) return;
    std::size_t od = 0;
    for (;;) {
        const std::size_t at = value.find('$', od);
        const std::string cast = value.substr(od, at == std::string::npos ? std::string::npos : at - od);
        novaUroven(this, cast, mat1::DigitsToInt(cast));
        if (at == std::string::npos) break;
        od = at + 1;
    }
}
std::string TPorost::GetORG_UROVEN1() { return urovenText(this, 0); }
void TPorost::SetORG_UROVEN1(const std::string& value) { zapisUroven(this, 0, value); }
std::string TPorost::GetORG_UROVEN2() { return urovenText(this, 1); }
void TPorost::SetORG_UROVEN2(const std::string& value) { zapisUroven(this, 1, value); }
std::string TPorost::GetORG_UROVEN3() { return urovenText(this, 2); }
void TPorost::SetORG_UROVEN3(const std::string& value) { zapisUroven(this, 2, value); }

// ---- converted forms -------------------------------------------------------------------------------------------

int32_t TDrevina::GetVYB_STRInt()
{
    // "V" maps to 99 and any non-integer text to 0. Setting 99 back writes "99", not "V".
    const std::string t = oriznuty(VYB_STR);
    if (t == "V") return 99;
    const U_string::ValIntResult r = U_string::ValIntEx(t);
    return r.whole ? r.value : 0;
}
void TDrevina::SetVYB_STRInt(int32_t value) { VYB_STR = std::to_string(value); }

// An empty stored code reads as "0", so SetUHUL_KOD("") reads back "0".
std::string TLHC::GetUHUL_KOD() { return uhulKod_.empty() ? std::string("0") : uhulKod_; }
void TLHC::SetUHUL_KOD(const std::string& value) { uhulKod_ = value; }

}  // namespace lhp

// ---- the organisation levels of a compartment ------------------------------------------------------------------

namespace lhp {

// Only the first stand of the first sub-compartment is consulted, and any missing step returns 0.
int32_t TOddeleni::Id_z_Orgur()
{
    const std::vector<TElement*> dilce = DilecMN()->Prvky();
    auto* dilec = dilce.empty() ? nullptr : as<TDilec>(dilce.front());
    if (dilec == nullptr) return 0;
    const std::vector<TElement*> porosty = dilec->PorostMN()->Prvky();
    auto* porost = porosty.empty() ? nullptr : as<TPorost>(porosty.front());
    if (porost == nullptr) return 0;
    std::vector<int64_t> urovne;
    for (TElement* e : porost->Org_UrovenMN()->Prvky()) {
        if (auto* u = as<TOrg_Uroven>(e)) urovne.push_back(u->ORG_UROVEN);
    }
    if (urovne.empty()) return 0;
    TLHC* lhc = OwnerLHC();
    // Data whose PUVOD_DAT is "LHP 160" use the first level alone, with no joining and no range
    // check.
    if (lhc != nullptr && lhc->PUVOD_DAT == "LHP 160") return static_cast<int32_t>(urovne[0]);
    // Levels of any size are stored; only the joined number has to fit.
    int64_t id = urovne[0] * 1'000'000;
    // For levels 12, 3 and 45, this gives 12*1'000'000 + 3*1'000 + 45 = 12003045. Levels of 1000
    // or more spill into the next group.
    if (urovne.size() > 1) id += urovne[1] * 1'000;
    if (urovne.size() > 2) id += urovne[2];
    // The check runs on the 64-bit sum, so an id outside the int32 range throws instead of
    // wrapping.
    if (id < INT32_MIN || id > INT32_MAX) throw EIntOverflow("Integer overflow");
    return static_cast<int32_t>(id);
}

} // namespace lhp
