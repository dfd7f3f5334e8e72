/*
 * Keeps the forest owner code list. Owners (Tmajetky) sit in a TmajetkyMN set. Each owner holds
 * one stand list of TMajPoPorostech rows, plus up to kOwnerManagers per-manager lists that differ
 * from it only by name. A separate set holds TTransforDleMajitele change records. StandList finds
 * or makes an owner's stand list and caches it, and OlhStandList makes manager lists on demand.
 * Setting a manager's stand text checks blank-separated stand names against the owner's stand
 * list, then moves those stands into that manager's list and out of the others. The NBX_PROPERTIES
 * blocks expose fields and derived getters and setters to reflection under their column names.
 */
#include "codelists_model/Owners.h"

#include "codelists/mat1.h"
#include "codelists_model/LesCisOr.h"

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

// Without leading and trailing blanks and control characters.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// Drops only the space character, unlike trimmed, so tabs and other control characters stay in the
// result.
std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ') out += c;
    return out;
}

double roundedTo4(double value) { return std::nearbyint(value * 10000.0) / 10000.0; }

// Collects, in set order, the elements that cast to Row and skips the rest; a null set gives an
// empty vector.
template <class Row> std::vector<Row*> rowsOf(const TLesniMnozina* set)
{
    std::vector<Row*> rows;
    if (set)
        for (TElement* e : set->Prvky())
            if (auto* r = as<Row>(e)) rows.push_back(r);
    return rows;
}

// A blank, then the non-blank stand texts separated by blanks.
std::string joinedStands(const TMajPoPorostechMN* list)
{
    // Example: stands with texts 12A1, a blank one and 13B2 give " 12A1 13B2". An empty list gives
    // just " ", which differs from the empty string GetNamePorostuOLH returns when the list is
    // absent.
    std::string out = " ";
    bool first = true;
    for (const TMajPoPorostech* stand : rowsOf<TMajPoPorostech>(list)) {
        const std::string text = stand->ODD_DIL_POR();
        if (trimmed(text).empty()) continue;
        if (!first) out += ' ';
        out += text;
        first = false;
    }
    return out;
}

// A manager's list differs from the stand list only by this name, so the name alone decides which
// role StandList and FindOlhStandList give a list.
std::string managerListName(int n) { return "MajPoPorostechOLH" + std::to_string(n) + "MN"; }

// Tries every n from 1 through kOwnerManagers, so it matches exactly the names OlhStandList can
// create.
bool isManagerListName(const std::string& name)
{
    for (int n = 1; n <= kOwnerManagers; ++n)
        if (name == managerListName(n)) return true;
    return false;
}

} // namespace

std::string TTransforDleMajitele::GetZmena_nazev() const
{
    std::string text;
    // ELesObec::TypZmenyNaText fills text from the stored change kind; SetZmena_nazev converts
    // back through ELesObec::TextNaTypZmeny.
    ELesObec::TypZmenyNaText(TypZmeny, text);
    return text;
}

void TTransforDleMajitele::SetZmena_nazev(const std::string& text) { TypZmeny = ELesObec::TextNaTypZmeny(text); }

std::string TTransforDleMajitele::celeOzn() const
{
    // Display label joining owner kind and code, the stand parts and the change text, e.g. ODD 12,
    // DIL A, POR 1 and an empty PSK give por:"12A1".
    return "M_DR:" + std::to_string(MAJ_DRUH) + "M_KD:" + MAJ_KOD + " por:\"" + std::to_string(ODD) + DIL + POR +
        PSK + "\" Zm:" + GetZmena_nazev();
}

// Adding 10000 gives ODD values 0 through 9999 a five-digit prefix, e.g. ODD 12 with DIL A and POR
// 1 gives 10012A1; widening to int64_t keeps the sum from overflowing.
std::string TTransforDleMajitele::OddDilPor() const { return std::to_string(int64_t{ODD} + 10000) + DIL + POR; }

TTransforDleMajiteleMN::TTransforDleMajiteleMN()
{
    // Like the other set constructors here, this names the element class and the name prefix for
    // new elements.
    TridaPrvku = &TTransforDleMajitele::staticClassInfo();
    PredponaName = "Transf";
}

// PSK is stored with all spaces removed, so values read through GetPSK carry none.
void TMajPoPorostech::SetPSK(const std::string& value) { psk_ = withoutBlanks(value); }

// Unpadded form including PSK, e.g. ODD 7, DIL B, POR 2 and PSK 1 give 7B21.
std::string TMajPoPorostech::ODD_DIL_POR() const { return std::to_string(ODD) + DIL + POR + psk_; }

std::string TMajPoPorostech::ODD_DIL_PORtr() const
{
    std::string odd = std::to_string(ODD);
    // Pads ODD with zeros to four digits, e.g. 12 becomes 0012; longer numbers stay whole, and PSK
    // is left out.
    if (odd.size() < 4) odd.insert(0, 4 - odd.size(), '0');
    return odd + DIL + POR;
}

TMajPoPorostechMN::TMajPoPorostechMN()
{
    TridaPrvku = &TMajPoPorostech::staticClassInfo();
    PredponaName = "MajPoPor";
}

TMajPoPorostech* TMajPoPorostechMN::FindStand(int32_t odd, std::string_view dil, std::string_view por,
                                              const TMajPoPorostechMN* set, std::string_view psk)
{
    // PSK is compared with spaces removed on both sides, while ODD, DIL and POR must match
    // exactly. When several stands match, the last in set order is returned; a null set gives
    // nullptr.
    const std::string wanted = withoutBlanks(psk);
    TMajPoPorostech* found = nullptr;
    for (TMajPoPorostech* stand : rowsOf<TMajPoPorostech>(set))
        if (stand->ODD == odd && stand->DIL == dil && stand->POR == por && withoutBlanks(stand->GetPSK()) == wanted)
            found = stand;
    return found;
}

Tmajetky::Tmajetky()
{
    MAJ_KOD_C = "99999";
    MAJ_DRUH_C = "0";
}

// The stored code goes through LesCisOr::PadOwnerCode on every read.
std::string Tmajetky::GetMAJ_KOD_C0() const { return LesCisOr::PadOwnerCode(MAJ_KOD_C); }

// MAJ_NAZ_C1 and MAJ_NAZ_C2 split the name at 254 bytes. A 300-byte name gives its first 254 here
// and the remaining 46 in GetMAJ_NAZ_C2; a name under 255 comes whole here and leaves the second
// part empty.
std::string Tmajetky::GetMAJ_NAZ_C1() const { return MAJ_NAZ_C.size() < 255 ? MAJ_NAZ_C : MAJ_NAZ_C.substr(0, 254); }

std::string Tmajetky::GetMAJ_NAZ_C2() const { return MAJ_NAZ_C.size() < 255 ? std::string() : MAJ_NAZ_C.substr(254); }

// DBF-coded text is converted with mat1::DbfCodeToCp1250 before storing; the getter registered
// with it returns MAJ_NAZ_C unconverted.
void Tmajetky::SetMAJ_NAZ_C_DBF(const std::string& value) { MAJ_NAZ_C = mat1::DbfCodeToCp1250(value); }

double Tmajetky::GetLesniPoz_C() const { return roundedTo4(LesniPoz); }

double Tmajetky::GetJinePoz_C() const { return roundedTo4(JinePoz); }

std::string Tmajetky::GetPSC_txt_C() const
{
    // Falls back to the numeric PSC_C when no text was stored. A result that reads "0" once spaces
    // are removed is returned as empty, so a zero code prints nothing.
    std::string text = PSC_txt.empty() ? std::to_string(PSC_C) : PSC_txt;
    return withoutBlanks(text) == "0" ? std::string() : text;
}

void Tmajetky::SetPSC_txt_C(const std::string& value)
{
    // Only the part before the first '@' goes to mat1::DigitsToInt for PSC_C, or the whole value
    // when there is no '@'. PSC_txt keeps the full text.
    PSC_C = mat1::DigitsToInt(std::string_view(value).substr(0, value.find('@')));
    PSC_txt = value;
}

TMajPoPorostechMN* Tmajetky::StandList()
{
    // A cached list is returned without rechecking the items.
    if (TMajPoPorostechMN* cached = standList_.get()) return cached;
    // A manager's list is never taken for the stand list, whichever was made first.
    if (const auto* items = Items())
        for (TElement* e : *items)
            if (auto* list = as<TMajPoPorostechMN>(e); list && !isManagerListName(list->GetName())) {
                standList_ = list;
                return list;
            }
    // No suitable list exists, so a new one, given no name here, is appended as an item of this
    // owner and cached.
    auto* made = new TMajPoPorostechMN;
    NextElement(made);
    standList_ = made;
    return made;
}

TMajPoPorostechMN* Tmajetky::FindOlhStandList(int n) const
{
    // An out-of-range n, or a list not yet made, gives nullptr; unlike OlhStandList, this never
    // creates one.
    if (n < 1 || n > kOwnerManagers) return nullptr;
    return as<TMajPoPorostechMN>(FindElementByName(managerListName(n)));
}

TMajPoPorostechMN* Tmajetky::OlhStandList(int n)
{
    if (n < 1 || n > kOwnerManagers) return nullptr;
    if (TMajPoPorostechMN* existing = FindOlhStandList(n)) return existing;
    // The missing list is created under its manager name, so later lookups by name find it.
    auto* made = new TMajPoPorostechMN;
    made->SetName(managerListName(n));
    NextElement(made);
    return made;
}

std::string Tmajetky::GetNamePorostu()
{
    // Goes through StandList, so reading this can create an empty stand list on the owner.
    TMajPoPorostechMN* list = StandList();
    // A list of more than 100 stands returns a fixed text instead of the joined names.
    if (list->PocetPrvku() > 100) return std::string("příliš mnoho"_cz);
    return joinedStands(list);
}

std::string Tmajetky::GetNamePorostuOLH(int n) const
{
    const TMajPoPorostechMN* list = FindOlhStandList(n);
    return list ? joinedStands(list) : std::string();
}

void Tmajetky::SetNamePorostuOLH(int n, const std::string& value)
{
    if (n < 1 || n > kOwnerManagers) return;
    // Comparing with the current joined text, which starts with a blank, turns an unchanged value
    // into a no-op before any checks run.
    const std::string current = GetNamePorostuOLH(n);
    if (value == current) return;
    const std::string names(trimmed(value));
    // When LesCisOr::StandRemoved reports on the current and new texts, the edit is refused with a
    // message and no list changes.
    if (LesCisOr::StandRemoved(current, names)) {
        notifier().showMessage(MessageKind::Information,
            std::string("V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. "
                        "Oddělujte mezerou."_cz));
        return;
    }

    struct Named {
        std::string name;
        TMajPoPorostech* stand;
    };
    // Every name is checked before any list is touched, so a single bad name leaves all manager
    // lists as they were.
    std::vector<Named> checked;
    for (std::size_t from = 0; from < names.size();) {
        // Splits on single blanks, e.g. "12A1  13B2" gives 12A1, then an empty name that is
        // skipped, then 13B2. When no blank remains, find returns npos and min clamps end to the
        // size.
        const auto end = std::min(names.find(' ', from), names.size());
        const std::string name = names.substr(from, end - from);
        from = end + 1;
        if (name.empty()) continue;
        LesCisOr::StandName parts;
        const std::string error = LesCisOr::CheckStandName(name, parts);
        if (!error.empty()) {
            notifier().showMessage(MessageKind::Information,
                std::string("Chyba při vkládání porostu u OLH"_cz) + std::to_string(n) + ":\"" + error + "\"");
            return;
        }
        // The stand must be in this owner's stand list. A miss only shows a message, and the null
        // entry is then skipped by the move loop.
        TMajPoPorostech* stand = TMajPoPorostechMN::FindStand(mat1::DigitsToInt(parts.odd), parts.dil, parts.por,
            StandList(), parts.psk);
        if (stand == nullptr)
            notifier().showMessage(MessageKind::Information,
                " Porost \"" + name + std::string("\" nepatří majiteli."_cz));
        checked.push_back({name, stand});
    }

    std::array<TMajPoPorostechMN*, kOwnerManagers> lists{};
    // Every manager list is made here, so a moved stand can be removed from each of the others,
    // including lists that did not exist before this call.
    for (int i = 1; i <= kOwnerManagers; ++i) lists[i - 1] = OlhStandList(i);
    TMajPoPorostechMN* target = lists[n - 1];
    for (const Named& named : checked) {
        // A stand already in the target list is skipped entirely, so it is also not removed from
        // any other manager's list.
        if (named.stand == nullptr || target->ObsahujePrvek(named.stand)) continue;
        target->NextElement(named.stand);
        // Held by the stand list too, so leaving another manager's list never frees it.
        for (TMajPoPorostechMN* other : lists)
            if (other != target && other->ObsahujePrvek(named.stand)) other->ElementToRemove(named.stand);
    }
}

TmajetkyMN::TmajetkyMN()
{
    TridaPrvku = &Tmajetky::staticClassInfo();
    PredponaName = "CiMaj";
}

Tmajetky* TmajetkyMN::FindOwner(std::string_view kind, std::string_view code) const
{
    Tmajetky* found = nullptr;
    for (Tmajetky* owner : rowsOf<Tmajetky>(this))
        if (trimmed(owner->MAJ_DRUH_C) == trimmed(kind) && trimmed(owner->MAJ_KOD_C) == trimmed(code)) found = owner;
    return found;
}

TMajPoPorostech* TmajetkyMN::FindStandShare(int32_t odd, std::string_view dil, Tmajetky*& owner,
                                            std::string_view psk, std::string_view por) const
{
    // owner is reset first, so it stays null whenever no stand matches.
    owner = nullptr;
    TMajPoPorostech* found = nullptr;
    // Scans each owner's list through StandList, which creates an empty list on any owner lacking
    // one. Unlike FindStand, PSK is compared exactly here, and the last match and its owner are
    // returned.
    for (Tmajetky* candidate : rowsOf<Tmajetky>(this))
        for (TMajPoPorostech* stand : rowsOf<TMajPoPorostech>(candidate->StandList()))
            if (stand->ODD == odd && stand->DIL == dil && stand->POR == por && stand->GetPSK() == psk) {
                found = stand;
                owner = candidate;
            }
    return found;
}

NBX_PROPERTIES(TTransforDleMajitele, p)
{
    p.field("ODD", &TTransforDleMajitele::ODD);
    p.field("DIL", &TTransforDleMajitele::DIL);
    p.field("POR", &TTransforDleMajitele::POR);
    p.field("PSK", &TTransforDleMajitele::PSK);
    p.field("MAJ_DRUH", &TTransforDleMajitele::MAJ_DRUH);
    p.field("MAJ_KOD", &TTransforDleMajitele::MAJ_KOD);
    p.prop("Zmena_nazev", &TTransforDleMajitele::GetZmena_nazev, &TTransforDleMajitele::SetZmena_nazev);
    // These derived values are registered read-only with stored(false) and are computed from the
    // fields above.
    p.readOnly("celeOzn", &TTransforDleMajitele::celeOzn).stored(false);
    p.readOnly("OddDilPor", &TTransforDleMajitele::OddDilPor).stored(false);
}
NBX_PROPERTIES(TTransforDleMajiteleMN, p) {}

NBX_PROPERTIES(TMajPoPorostech, p)
{
    p.field("MAJ_DRUH", &TMajPoPorostech::MAJ_DRUH);
    p.field("MAJ_KOD", &TMajPoPorostech::MAJ_KOD);
    p.field("ODD", &TMajPoPorostech::ODD);
    p.field("DIL", &TMajPoPorostech::DIL);
    p.field("POR", &TMajPoPorostech::POR);
    // PSK is bound to SetPSK, so values set through reflection also lose their spaces.
    p.prop("PSK", &TMajPoPorostech::GetPSK, &TMajPoPorostech::SetPSK);
    p.field("PSKVsechny", &TMajPoPorostech::PSKVsechny);
    p.field("JP1", &TMajPoPorostech::JP1);
    p.field("KU_KOD", &TMajPoPorostech::KU_KOD);
    p.readOnly("ODD_DIL_POR", &TMajPoPorostech::ODD_DIL_POR).stored(false);
    p.readOnly("ODD_DIL_PORtr", &TMajPoPorostech::ODD_DIL_PORtr).stored(false);
    p.field("OLH", &TMajPoPorostech::OLH);
    p.field("JeCely", &TMajPoPorostech::JeCely);
}
NBX_PROPERTIES(TMajPoPorostechMN, p) {}

NBX_PROPERTIES(Tmajetky, p)
{
    p.field("MAJ_KOD_C", &Tmajetky::MAJ_KOD_C);
    // MAJ_KOD_C0, MAJ_NAZ_C1, MAJ_NAZ_C2 and MAJ_NAZ_C_DBF are further views of MAJ_KOD_C and
    // MAJ_NAZ_C, registered with stored(false).
    p.prop("MAJ_KOD_C0", &Tmajetky::GetMAJ_KOD_C0, &Tmajetky::SetMAJ_KOD_C0).stored(false);
    p.field("KU_KOD_C", &Tmajetky::KU_KOD_C);
    p.field("MAJ_NAZ_C", &Tmajetky::MAJ_NAZ_C);
    p.prop("MAJ_NAZ_C1", &Tmajetky::GetMAJ_NAZ_C1, &Tmajetky::SetMAJ_NAZ_C1).stored(false);
    p.prop("MAJ_NAZ_C2", &Tmajetky::GetMAJ_NAZ_C2, &Tmajetky::SetMAJ_NAZ_C2).stored(false);
    p.prop("MAJ_NAZ_C_DBF", +[](const Tmajetky& e) { return e.MAJ_NAZ_C; }, &Tmajetky::SetMAJ_NAZ_C_DBF).stored(false);
    p.field("MAJ_DRUH_C", &Tmajetky::MAJ_DRUH_C);
    p.field("OLH_C", &Tmajetky::OLH_C);
    p.field("LV_C", &Tmajetky::LV_C);
    p.field("PARCIS_C", &Tmajetky::PARCIS_C);
    p.field("PARPOD_C", &Tmajetky::PARPOD_C);
    p.field("PARDIL_C", &Tmajetky::PARDIL_C);
    p.field("PARVYM_C", &Tmajetky::PARVYM_C);
    p.field("DRUH_POZ_C", &Tmajetky::DRUH_POZ_C);
    p.field("PUPFL_C", &Tmajetky::PUPFL_C);
    p.field("TEZB_VYP_C", &Tmajetky::TEZB_VYP_C);
    p.field("TEZB_MAX_C", &Tmajetky::TEZB_MAX_C);
    // The getter rounds to four decimals while the setter keeps the full value, so a read after a
    // write can differ from what was written.
    p.prop("LesniPoz_C", &Tmajetky::GetLesniPoz_C, +[](Tmajetky& e, double v) { e.LesniPoz = v; });
    p.prop("JinePoz_C", &Tmajetky::GetJinePoz_C, +[](Tmajetky& e, double v) { e.JinePoz = v; });
    p.field("RodneCis_C", &Tmajetky::RodneCis_C);
    p.field("JmePrijm_C", &Tmajetky::JmePrijm_C);
    p.field("ICO_C", &Tmajetky::ICO_C);
    p.field("ObchodJm_C", &Tmajetky::ObchodJm_C);
    p.field("Zastupce_C", &Tmajetky::Zastupce_C);
    p.field("PSC_C", &Tmajetky::PSC_C);
    p.field("AdrObec_C", &Tmajetky::AdrObec_C);
    p.field("AdrUlice_C", &Tmajetky::AdrUlice_C);
    p.field("AdrCDomu_C", &Tmajetky::AdrCDomu_C);
    p.field("Obec_C", &Tmajetky::Obec_C);
    p.field("OSTATNI_C", &Tmajetky::OSTATNI_C);
    p.field("KOD_C", &Tmajetky::KOD_C);
    p.field("DOPLKOD_C", &Tmajetky::DOPLKOD_C);
    p.field("CISJEDN_C", &Tmajetky::CISJEDN_C);
    p.field("DATVYDANI_C", &Tmajetky::DATVYDANI_C);
    p.field("UZIVATEL_C", &Tmajetky::UZIVATEL_C);
    p.field("ZADATEL_C", &Tmajetky::ZADATEL_C);
    p.field("CISORG_C", &Tmajetky::CISORG_C);
    // ODB_SPR_C is a second name for OLH_C; both its getter and its setter use that same field.
    p.prop("ODB_SPR_C", +[](const Tmajetky& e) { return e.OLH_C; }, +[](Tmajetky& e, const std::string& v) { e.OLH_C = v; }).stored(false);
    p.field("NAJDATE_C", &Tmajetky::NAJDATE_C);
    p.field("NAJPLAT_C", &Tmajetky::NAJPLAT_C);
    p.field("CJ_ROZHOD_C", &Tmajetky::CJ_ROZHOD_C);
    p.field("NAHRADA_C", &Tmajetky::NAHRADA_C);
    p.field("POZN_C", &Tmajetky::POZN_C);
    p.field("UZIV_C", &Tmajetky::UZIV_C);
    p.field("DOHODA_C", &Tmajetky::DOHODA_C);
    p.field("CjOU_C", &Tmajetky::CjOU_C);
    p.field("LES_URAD_nazev_C1", &Tmajetky::LES_URAD_nazev_C1);
    p.field("JmePrijmZpln_C", &Tmajetky::JmePrijmZpln_C);
    p.field("PSCZpln_C", &Tmajetky::PSCZpln_C);
    p.field("EMailZpln_C", &Tmajetky::EMailZpln_C);
    p.field("ObecZpln_C", &Tmajetky::ObecZpln_C);
    p.field("TelefonZpln_C", &Tmajetky::TelefonZpln_C);
    p.field("UliceZpln_C", &Tmajetky::UliceZpln_C);
    p.field("CDomuZpln_C", &Tmajetky::CDomuZpln_C);
    p.field("FaxZpln_C", &Tmajetky::FaxZpln_C);
    p.field("VPred_C", &Tmajetky::VPred_C);
    p.field("DnePred_C", &Tmajetky::DnePred_C);
    p.field("PrilohyPred_C", &Tmajetky::PrilohyPred_C);
    p.field("ZastOU_C", &Tmajetky::ZastOU_C);
    p.field("TEZB_VYCH_C", &Tmajetky::TEZB_VYCH_C);
    p.field("ZAS_CEL_C", &Tmajetky::ZAS_CEL_C);
    // Writes go through SetPSC_txt_C, which also refreshes PSC_C.
    p.prop("PSC_txt_C", &Tmajetky::GetPSC_txt_C, &Tmajetky::SetPSC_txt_C);
    p.field("PoznamkaDoMapy_C", &Tmajetky::PoznamkaDoMapy_C);
    p.readOnly("NamePorostu", &Tmajetky::GetNamePorostu).stored(false);
    p.field("OLH1_C", &Tmajetky::OLH1_C);
    // NamePorostuOLH1 to NamePorostuOLH3 bind a fixed manager number to GetNamePorostuOLH and
    // SetNamePorostuOLH.
    p.prop("NamePorostuOLH1", +[](const Tmajetky& e) { return e.GetNamePorostuOLH(1); }, +[](Tmajetky& e, const std::string& v) { e.SetNamePorostuOLH(1, v); }).stored(false);
    p.field("OLH2_C", &Tmajetky::OLH2_C);
    p.prop("NamePorostuOLH2", +[](const Tmajetky& e) { return e.GetNamePorostuOLH(2); }, +[](Tmajetky& e, const std::string& v) { e.SetNamePorostuOLH(2, v); }).stored(false);
    p.field("OLH3_C", &Tmajetky::OLH3_C);
    p.prop("NamePorostuOLH3", +[](const Tmajetky& e) { return e.GetNamePorostuOLH(3); }, +[](Tmajetky& e, const std::string& v) { e.SetNamePorostuOLH(3, v); }).stored(false);
}
NBX_PROPERTIES(TmajetkyMN, p) { p.field("TridenoPodle", &TmajetkyMN::TridenoPodle); }

} // namespace lhp::codelists
