/*
 * Defines the element and set classes for a unit's smaller code lists and the values derived from
 * them. Each set constructor names the class of its elements and their name prefix. The reflection
 * blocks at the end list what each element stores and the derived values, such as LHC_KOD, that it
 * publishes without storing. TMZDHospSoubMN splits rows whose fields hold "$"-lists, and
 * TPoznNmdDto keeps three pick-list sets that are saved to and loaded from files in a folder.
 * TDubrinRSHMN is filled from a table and searched by TVL, forest type and a value, while TCisHs,
 * TProbirkaRur and TDrKtgRur compute or check values from their own fields.
 */
#include "codelists_model/CodeListSets.h"

#include "codelists_model/LesCisOr.h"
#include "codelists_model/Table.h"
#include "codelists/mat1.h"
#include "tables/cursor.h"

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

// The unit's code, -1 without a unit.
int32_t unitCodeOf(const TObecnyLesniPrvek& e)
{
    // The const_cast is needed because LHC_KODOwnEnt is not a const member.
    return const_cast<TObecnyLesniPrvek&>(e).LHC_KODOwnEnt();
}

template <class C> void describeUnitCode(PropBuilder<C>& p)
{
    // Read-only and unstored, so the unit code is worked out on each read and never saved with the
    // element.
    p.readOnly("LHC_KOD", +[](const C& e) { return unitCodeOf(e); }).stored(false);
}

} // namespace

TKodPopisMN::TKodPopisMN()
{
    // TridaPrvku names the class of the set's elements and PredponaName the prefix the set uses
    // for their names; every set constructor below follows this pattern.
    TridaPrvku = &TKodPopis::staticClassInfo();
    PredponaName = "KodPop";
}

TOrgUrMN::TOrgUrMN()
{
    TridaPrvku = &TOrgUr::staticClassInfo();
    PredponaName = "OrgUr";
}

TKodPlochaZASTMN::TKodPlochaZASTMN()
{
    TridaPrvku = &TKodPlochaZAST::staticClassInfo();
    PredponaName = "PloZast";
}

TCisSCHUMN::TCisSCHUMN()
{
    TridaPrvku = &TCisSCHU::staticClassInfo();
    PredponaName = "SCHU";
}

TSpecPodHSRurMN::TSpecPodHSRurMN()
{
    TridaPrvku = &TSpecPodHSRur::staticClassInfo();
    PredponaName = "SpecPodHSRur";
}

TProbirkaRurMN::TProbirkaRurMN()
{
    TridaPrvku = &TProbirkaRur::staticClassInfo();
    PredponaName = "ProbirkaRur";
}

// Fixed-width key made of the number zero-padded to five digits followed by LT_SLT padded with
// blanks to three characters. For example, CISLO_HS 23 with LT_SLT "1A" gives "000231A ". Longer
// values are not cut.
std::string TMZDHospSoub::CISLOHS_LTSLT() const
{
    std::string number = std::to_string(CISLO_HS);
    if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
    std::string type = LT_SLT;
    if (type.size() < 3) type.append(3 - type.size(), ' ');
    return number + type;
}

TMZDHospSoubMN::TMZDHospSoubMN()
{
    TridaPrvku = &TMZDHospSoub::staticClassInfo();
    PredponaName = "MzdHS";
}

namespace {

// The "$"-separated parts; a text without "$" is one part, an empty text one empty part.
std::vector<std::string> dollarParts(std::string_view text)
{
    std::vector<std::string> parts;
    for (;;) {
        const auto at = text.find('$');
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        // A trailing "$" leaves a final empty part, e.g. "SM$" gives "SM" and "".
        text.remove_prefix(at + 1);
    }
}

} // namespace

// Replaces each row with one row per pair of its DR_ZKR and LT_SLT parts, each copy keeping
// CISLO_HS and MZD. A row named "R" with DR_ZKR "SM$BO" and LT_SLT "1A" becomes "R_SM_1A" and
// "R_BO_1A". A row without "$" is still replaced, by a single renamed copy. Pending messages are
// processed between steps.
void TMZDHospSoubMN::ExpandLists()
{
    std::vector<TElement*> rows;
    if (const auto* items = Items()) rows.assign(items->begin(), items->end());
    // The new rows join the set after the last expanded row is freed: each row freed is then the set's last but
    // for children that are no rows, so no freeing moves the growing tail and the whole run stays linear.
    std::vector<std::unique_ptr<TMZDHospSoub>> made;
    messagePump().processPending();
    // Back to front over a snapshot of the items taken before anything changes.
    for (std::size_t i = rows.size(); i-- > 0;) {
        auto* row = as<TMZDHospSoub>(rows[i]);
        // Children that are not TMZDHospSoub rows, or for which JePrvek is false, are left in the
        // set untouched.
        if (row == nullptr || !JePrvek(row)) continue;
        for (const std::string& species : dollarParts(row->DR_ZKR))
            for (const std::string& type : dollarParts(row->LT_SLT)) {
                auto part = std::make_unique<TMZDHospSoub>();
                part->SetName(row->GetName() + "_" + species + "_" + type);
                part->CISLO_HS = row->CISLO_HS;
                part->MZD = row->MZD;
                part->DR_ZKR = species;
                part->LT_SLT = type;
                made.push_back(std::move(part));
                messagePump().processPending();
            }
        messagePump().processPending();
        // The rows before it have not moved, so its index is still i.
        FreeAt(static_cast<int>(i));
        messagePump().processPending();
    }
    // The new rows are appended only now, grouped by source row from the last to the first, and
    // ownership passes to the set.
    for (auto& part : made) NextElement(part.release());
}

// Typ_Dokum and Kod joined with every blank removed, e.g. "R " and " 12" give "R12".
std::string TTypRozhodnuti::JedinecnyTyp() const
{
    std::string out;
    for (char c : Typ_Dokum + Kod)
        if (c != ' ') out += c;
    return out;
}

TTypRozhodnutiMN::TTypRozhodnutiMN()
{
    TridaPrvku = &TTypRozhodnuti::staticClassInfo();
    PredponaName = "TypRozh";
}

TVybTextMN::TVybTextMN()
{
    TridaPrvku = &TVybText::staticClassInfo();
    PredponaName = "VybTxt";
}

namespace {
// File of each entry of sets_, by index. LoadFromFolder checks only the first file to decide
// whether a folder holds stored lists at all.
constexpr const char* kPickListFiles[3] = {"\\VybPozn.Nbx", "\\VybNMD.Nbx", "\\VybDTO.Nbx"};
} // namespace

// Starts with a new empty pick-list set in every slot, each attached as a child.
TPoznNmdDto::TPoznNmdDto()
{
    for (auto& set : sets_) {
        auto* made = new TVybTextMN;
        set = made;
        NextElement(made);
    }
}

// Writes each present set to its own file under folder, in kPickListFiles order.
void TPoznNmdDto::SaveToFolder(const std::string& folder)
{
    for (size_t i = 0; i < sets_.size(); ++i)
        // A nil set had no readable file: shifting the backups for it would push the last good copy out.
        if (TVybTextMN* set = sets_[i].get()) set->UlozDoBloku(folder + kPickListFiles[i], 1);
}

// Frees the current sets and then, depending on the first file, either reads all three from folder
// or starts three empty sets.
void TPoznNmdDto::LoadFromFolder(const std::string& folder)
{
    for (auto& set : sets_) {
        if (TVybTextMN* old = set.get()) FreeElement(old);
        set = nullptr;
    }
    // If the first file exists all three are read, even when a later one is missing; otherwise all
    // three start empty.
    const bool stored = paths::resolve(folder + kPickListFiles[0]).has_value();
    for (size_t i = 0; i < sets_.size(); ++i) {
        TVybTextMN* set = nullptr;
        if (stored) {
            // root owns whatever was read until it is accepted as a set, so a null or other root
            // is freed at the end of this block.
            std::unique_ptr<TElement> root(ELesObec::NactiZBloku(folder + kPickListFiles[i], true));
            // A root of another class is no pick-list set: it is dropped like an unreadable file.
            if ((set = as<TVybTextMN>(root.get())) != nullptr) root.release();
        } else {
            set = new TVybTextMN;
        }
        if (set) {
            sets_[i] = set;
            NextElement(set);
        }
    }
}

// Returns the unit's element named PoznNmdDto. If the lookup does not yield a TPoznNmdDto, a new
// one under that name is appended beside whatever already carries it.
TPoznNmdDto& EnsurePoznNmdDto(TOwnerEntity& unit)
{
    if (auto* existing = as<TPoznNmdDto>(unit.FindElementByName("PoznNmdDto"))) return *existing;
    auto* made = static_cast<TPoznNmdDto*>(TPoznNmdDto::staticClassInfo().create());
    made->SetName("PoznNmdDto");
    unit.NextElement(made);
    return *made;
}

TOLHMN::TOLHMN()
{
    TridaPrvku = &TOLH::staticClassInfo();
    PredponaName = "CiOLH";
}

// OBMYTI minus half of OBN_DOBA, truncated to a multiple of ten, plus one. For example, OBMYTI 100
// and OBN_DOBA 30 give (100 - 15) / 10 * 10 + 1 = 81. The result is worked in 64 bits and clamped
// to the int32 range.
int32_t TCisHs::POC_OBNOVY() const
{
    // Delphi's div truncates toward zero, as C++ does.
    const int64_t v = ((int64_t{OBMYTI} - int64_t{OBN_DOBA} / 2) / 10) * 10 + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

// A regeneration percentage of 1 or more gives "t" plus the percentage, e.g. "t20". Otherwise the
// first threshold the age has reached among POC_MYTKLID, POC_PROB and POC_PROR, each counted only
// when 1 or more, gives "o", "v10" or "p1". An age below all of them also gives "o".
std::string TCisHs::InterventionForAge(int32_t age) const
{
    const int32_t p = LesCisOr::RegenerationPercent(age, OBMYTI, OBN_DOBA);
    if (p >= 1)
        return "t" + std::to_string(p);
    if (POC_MYTKLID >= 1 && age >= POC_MYTKLID)
        return "o";
    if (POC_PROB >= 1 && age >= POC_PROB)
        return "v10";
    if (POC_PROR >= 1 && age >= POC_PROR)
        return "p1";
    return "o";
}

// Columns are counted from 1, with k clamped into 1..kThinningColumns, so positions before the
// first or past the last column repeat the end value.
int32_t TProbirkaRur::ProcTVColumn(int64_t k) const
{
    return ProcTV[static_cast<std::size_t>(std::clamp<int64_t>(k, 1, kThinningColumns) - 1)];
}

// Column k stands for age 5k + 5, and ages in between mix the two neighbours by distance. Age 17
// takes 3/5 of column 2 and 2/5 of column 3, so values 20 and 30 give (60 + 60) / 5 = 24. Ages up
// to 10 give column 1.
int32_t TProbirkaRur::ProcTVForAge(int32_t age) const
{
    // 64-bit throughout: any stored age or percentage is safe from overflow.
    const int64_t a = int64_t{age} - 5;
    const int64_t i = a / 5;
    const int64_t r = a - 5 * i;
    const int64_t sum = int64_t{ProcTVColumn(i)} * (5 - r) + int64_t{ProcTVColumn(i + 1)} * r;
    // nearbyint uses the current rounding mode, ties to even by default, so 22.5 becomes 22.
    const double v = std::nearbyint(static_cast<double>(sum) / 5.0);
    return static_cast<int32_t>(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

// Tests membership in the comma-separated Drevina list.
bool TProbirkaRur::HasSpecies(std::string_view species) const
{
    return LesCisOr::IsInCommaList(Drevina, species);
}

namespace {

// Removes every blank and upper-cases the rest, e.g. " v " gives "V".
std::string blankFreeUpper(std::string_view value)
{
    std::string compact;
    for (const char c : value)
        if (c != ' ') compact += c;
    return text::toUpper(compact);
}

// True when every character is a digit or one of allowed, which means an empty value passes.
bool onlyOf(std::string_view value, std::string_view allowed)
{
    return std::all_of(value.begin(), value.end(),
        [&](char c) { return (c >= '0' && c <= '9') || allowed.find(c) != std::string_view::npos; });
}

// The message is the field name directly followed by the rule text.
void refuse(std::string_view name, std::string_view rest)
{
    notifier().showMessage(MessageKind::Error, std::string(name) + std::string(rest));
}

} // namespace

// Normalizes value in place and accepts it when empty, "V" or digits only. For example, " 12 "
// becomes "12" and passes, while "1a" becomes "1A" and is refused with an error naming the field.
bool TDrKtgRur::CheckCodeOrV(std::string& value, std::string_view name)
{
    value = blankFreeUpper(value);
    if (value.empty() || value == "V" || onlyOf(value, {}))
        return true;
    refuse(name, " může být jen číslo nebo písmeno \"V\"."_cz);
    return false;
}

// Also accepts numbers separated by slashes. Backslashes become slashes, and one leading and one
// trailing slash are dropped, so "\12\3\" is kept as "12/3". Empty input passes before any of
// these steps.
bool TDrKtgRur::CheckCodeListOrV(std::string& value, std::string_view name)
{
    value = blankFreeUpper(value);
    if (value.empty())
        return true;
    std::replace(value.begin(), value.end(), '\\', '/');
    if (!value.empty() && value.front() == '/')
        value.erase(0, 1);
    if (!value.empty() && value.back() == '/')
        value.pop_back();
    // Nothing but slashes names no code.
    const bool hasDigit = std::any_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (value == "V" || (hasDigit && onlyOf(value, "/")))
        return true;
    refuse(name, " může být jen číslo, čísla oddělená lomítkem nebo písmeno \"V\"."_cz);
    return false;
}

// Checks a copy, so a refused value leaves field untouched and an accepted one is stored in its
// normalized form. list selects the slash-list rule.
void TDrKtgRur::setChecked(std::string& field, std::string value, std::string_view name, bool list)
{
    if (list ? CheckCodeListOrV(value, name) : CheckCodeOrV(value, name))
        field = std::move(value);
}

// supporting picks the DrevPodpur list and otherwise ZkrDrev, both comma-separated; HasCategory
// below uses Ktg_ZvlSt the same way.
bool TDrKtgRur::HasSpecies(std::string_view species, bool supporting) const
{
    return LesCisOr::IsInCommaList(supporting ? DrevPodpur : ZkrDrev, species);
}

bool TDrKtgRur::HasCategory(std::string_view category) const
{
    return LesCisOr::IsInCommaList(Ktg_ZvlSt, category);
}

namespace {

// Species codes are compared with blanks removed, so "SM " matches "SM".
std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ') out += c;
    return out;
}

// True when every non-blank main species slot has its flag set; blank slots are ignored, so a row
// without main species passes. HL_DR must not be longer than the four flags.
bool allMainFlagged(const TDubrinRSH& row, const std::array<bool, 4>& flags)
{
    for (std::size_t i = 0; i < row.HL_DR.size(); ++i)
        if (!withoutBlanks(row.HL_DR[i]).empty() && !flags[i]) return false;
    return true;
}

} // namespace

// For each main slot matching species, compares share with that slot's ZAST_DR. A ratio above
// 0.749 sets Share75 and one above 0.499 sets Share50, so share 40 on ZAST_DR 50 (0.8) sets both.
// Slots with ZAST_DR zero are skipped to avoid dividing by zero. Flags are only set here, and
// ClearShareFlags resets them.
void TDubrinRSH::MarkShare(std::string_view species, double share)
{
    const std::string wanted = withoutBlanks(species);
    for (std::size_t i = 0; i < HL_DR.size(); ++i) {
        if (withoutBlanks(HL_DR[i]) != wanted || ZAST_DR[i] == 0) continue;
        const double ratio = share / ZAST_DR[i];
        if (ratio > 0.749) Share75[i] = true;
        if (ratio > 0.499) Share50[i] = true;
    }
}

// An empty species matches any V_DR slot that is empty or blank.
bool TDubrinRSH::IsAllowedSpecies(std::string_view species) const
{
    const std::string wanted = withoutBlanks(species);
    return std::any_of(V_DR.begin(), V_DR.end(), [&](const std::string& v) { return withoutBlanks(v) == wanted; });
}

bool TDubrinRSH::AllMainAt75() const { return allMainFlagged(*this, Share75); }
bool TDubrinRSH::AllMainAt50() const { return allMainFlagged(*this, Share50); }

void TDubrinRSH::ClearShareFlags()
{
    Share50.fill(false);
    Share75.fill(false);
}

TDubrinRSHMN::TDubrinRSHMN()
{
    TridaPrvku = &TDubrinRSH::staticClassInfo();
    PredponaName = "DubrinRSH";
}

// Appends one row per record, and rows already in the set are kept. Numeric columns go through
// DigitsToInt, TVL is clamped into int32, and code columns keep their first three characters.
// Numbered columns such as MNG1 and MNG2 follow the arrays' lengths.
void TDubrinRSHMN::LoadFromDataSet(TTable& dataset)
{
    // Closes the dataset on every way out of this function, including a throw while reading.
    struct Closer {
        TTable& table;
        ~Closer() { table.Close(); }
    } closer{dataset};
    dataset.Open();
    tables::Cursor& c = dataset.cursor();
    const auto text = [&](const std::string& name) { return c.fieldByName(name).asString(); };
    const auto code = [&](const std::string& name) { return text(name).substr(0, 3); };
    for (c.first(); !c.eof(); c.next()) {
        auto row = std::make_unique<TDubrinRSH>();
        row->TVL = static_cast<int32_t>(std::clamp<int64_t>(c.fieldByName("TVL").asLargeInt(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        for (std::size_t i = 0; i < row->MNG.size(); ++i)
            row->MNG[i] = mat1::DigitsToInt(text("MNG" + std::to_string(i + 1)));
        for (std::size_t i = 0; i < row->ZAST_DR.size(); ++i)
            row->ZAST_DR[i] = mat1::DigitsToInt(text("ZAST_DR" + std::to_string(i + 1)));
        for (std::size_t i = 0; i < row->HL_DR.size(); ++i)
            row->HL_DR[i] = code("HL_DR" + std::to_string(i + 1));
        for (std::size_t i = 0; i < row->V_DR.size(); ++i)
            row->V_DR[i] = code("V_DR" + std::to_string(i + 1));
        for (std::size_t i = 0; i < row->SLT_LT.size(); ++i)
            row->SLT_LT[i] = code("SLT_LT" + std::to_string(i + 1));
        NextElement(row.release());
    }
}

// Returns the last row in set order with a matching TVL, a matching MNG value and an SLT_LT code
// that starts with the key, or nullptr if no row qualifies. The key is forestType itself when
// shorter than three characters and otherwise its first two, so "1A" and "1A3" both use "1A".
TDubrinRSH* TDubrinRSHMN::FindRow(int32_t tvl, std::string_view forestType, int32_t value) const
{
    const std::string_view key = forestType.size() < 3 ? forestType : forestType.substr(0, 2);
    TDubrinRSH* found = nullptr;
    for (TElement* e : Prvky()) {
        auto* row = as<TDubrinRSH>(e);
        if (row == nullptr || row->TVL != tvl) continue;
        // A row whose MNG entries are all zero accepts any value.
        const bool anyMng = std::any_of(row->MNG.begin(), row->MNG.end(), [](int32_t m) { return m != 0; });
        if (anyMng && std::find(row->MNG.begin(), row->MNG.end(), value) == row->MNG.end()) continue;
        if (std::any_of(row->SLT_LT.begin(), row->SLT_LT.end(),
                [&](const std::string& c) { return std::string_view(c).substr(0, 2) == key; }))
            found = row;
    }
    return found;
}

TDrKtgRurMN::TDrKtgRurMN()
{
    TridaPrvku = &TDrKtgRur::staticClassInfo();
    PredponaName = "DrKtgRur";
}

// Stores "N" when the value, blanks removed and upper-cased, starts with N, e.g. " no", and "A"
// for anything else, including empty text.
void TCisHs::SetJdeDoSestavDTO(const std::string& value)
{
    std::string compact;
    for (char c : value)
        if (c != ' ') compact += c;
    compact = text::toUpper(compact);
    jdeDoSestavDTO_ = !compact.empty() && compact[0] == 'N' ? "N" : "A";
}

TCisHsMN::TCisHsMN()
{
    TridaPrvku = &TCisHs::staticClassInfo();
    PredponaName = "CiHS";
}

// Comma-joined CISLO_HS of every element marked "N", in set order, e.g. "12,40"; empty when there
// is none.
std::string TCisHsMN::HScoNejdouDoSestavDTO() const
{
    std::string out;
    for (TElement* e : Prvky())
        if (const auto* hs = as<TCisHs>(e); hs && hs->GetJdeDoSestavDTO() == "N")
            out += (out.empty() ? "" : ",") + std::to_string(hs->CISLO_HS);
    return out;
}

NBX_PROPERTIES(TKodPopis, p)
{
    p.field("Kod", &TKodPopis::Kod);
    p.field("Popis", &TKodPopis::Popis);
}
NBX_PROPERTIES(TKodPopisMN, p) {}
NBX_PROPERTIES(TOrgUr, p) { describeUnitCode(p); }
NBX_PROPERTIES(TOrgUrMN, p) {}

NBX_PROPERTIES(TKodPlocha, p)
{
    p.field("Kod", &TKodPlocha::Kod);
    p.field("Plocha", &TKodPlocha::Plocha);
}
NBX_PROPERTIES(TKodPlochaZAST, p) { p.field("ZastPl", &TKodPlochaZAST::ZastPl); }
NBX_PROPERTIES(TKodPlochaZASTMN, p) {}

NBX_PROPERTIES(TCisSCHU, p)
{
    p.field("SCHU_KOD", &TCisSCHU::SCHU_KOD);
    p.field("SCHU_NAZEV", &TCisSCHU::SCHU_NAZEV);
    p.field("SCHU_SML", &TCisSCHU::SCHU_SML);
    p.field("SCHU_POPIS", &TCisSCHU::SCHU_POPIS);
    describeUnitCode(p);
}
NBX_PROPERTIES(TCisSCHUMN, p) {}

NBX_PROPERTIES(TSpecPodHSRur, p)
{
    p.field("UrciHS", &TSpecPodHSRur::UrciHS);
    p.field("PodminHS", &TSpecPodHSRur::PodminHS);
    p.field("ZastoupHS", &TSpecPodHSRur::ZastoupHS);
    p.field("MinZastoupHS", &TSpecPodHSRur::MinZastoupHS);
}
NBX_PROPERTIES(TSpecPodHSRurMN, p) {}

namespace {
// One property per thinning column, named ProcTV followed by its number from 1, the same numbering
// ProcTVColumn uses.
template <std::size_t... K> void describeThinningColumns(PropBuilder<TProbirkaRur>& p, std::index_sequence<K...>)
{
    (p.prop("ProcTV" + std::to_string(K + 1), &TProbirkaRur::GetProcTV<static_cast<int>(K + 1)>,
         &TProbirkaRur::SetProcTV<static_cast<int>(K + 1)>),
        ...);
}
} // namespace

NBX_PROPERTIES(TProbirkaRur, p)
{
    p.field("Drevina", &TProbirkaRur::Drevina);
    p.field("Podminka", &TProbirkaRur::Podminka);
    describeThinningColumns(p, std::make_index_sequence<kThinningColumns>{});
}
NBX_PROPERTIES(TProbirkaRurMN, p) {}

NBX_PROPERTIES(TDrKtgRur, p)
{
    p.field("CisRadku", &TDrKtgRur::CisRadku);
    p.field("Ktg_ZvlSt", &TDrKtgRur::Ktg_ZvlSt);
    p.field("KtgRur", &TDrKtgRur::KtgRur);
    p.field("ZvlStRUR", &TDrKtgRur::ZvlStRUR);
    // These properties write through their setters instead of directly to the fields.
    p.prop("EVLphs", +[](const TDrKtgRur& e) { return e.EVLphs; }, &TDrKtgRur::SetEVLphs);
    p.prop("POphs", +[](const TDrKtgRur& e) { return e.POphs; }, &TDrKtgRur::SetPOphs);
    p.prop("CHKOphs", +[](const TDrKtgRur& e) { return e.CHKOphs; }, &TDrKtgRur::SetCHKOphs);
    p.prop("CHKO_Zphs", +[](const TDrKtgRur& e) { return e.CHKO_Zphs; }, &TDrKtgRur::SetCHKO_Zphs);
    p.prop("NPphs", +[](const TDrKtgRur& e) { return e.NPphs; }, &TDrKtgRur::SetNPphs);
    p.prop("NP_Zphs", +[](const TDrKtgRur& e) { return e.NP_Zphs; }, &TDrKtgRur::SetNP_Zphs);
    p.prop("NPPphs", +[](const TDrKtgRur& e) { return e.NPPphs; }, &TDrKtgRur::SetNPPphs);
    p.prop("NPRphs", +[](const TDrKtgRur& e) { return e.NPRphs; }, &TDrKtgRur::SetNPRphs);
    p.prop("PPphs", +[](const TDrKtgRur& e) { return e.PPphs; }, &TDrKtgRur::SetPPphs);
    p.prop("PRphs", +[](const TDrKtgRur& e) { return e.PRphs; }, &TDrKtgRur::SetPRphs);
    p.prop("SCHUphs", +[](const TDrKtgRur& e) { return e.SCHUphs; }, &TDrKtgRur::SetSCHUphs);
    p.field("ZkrDrev", &TDrKtgRur::ZkrDrev);
    p.field("DrevPodpur", &TDrKtgRur::DrevPodpur);
    p.field("SpecPodminka", &TDrKtgRur::SpecPodminka);
}
// TDubrinRSH publishes nothing; its arrays are filled by TDubrinRSHMN::LoadFromDataSet.
NBX_PROPERTIES(TDubrinRSH, p) {}
NBX_PROPERTIES(TDubrinRSHMN, p) {}
NBX_PROPERTIES(TDrKtgRurMN, p)
{
    p.field("iKTGaZvlStDohromady", &TDrKtgRurMN::iKTGaZvlStDohromady);
    // Published beside the raw field, through its getter and setter.
    p.prop("KTGaZvlStDohromady", &TDrKtgRurMN::GetKTGaZvlStDohromady, &TDrKtgRurMN::SetKTGaZvlStDohromady);
}

NBX_PROPERTIES(TMZDHospSoub, p)
{
    describeUnitCode(p);
    p.field("CISLO_HS", &TMZDHospSoub::CISLO_HS);
    p.field("MZD", &TMZDHospSoub::MZD);
    p.field("DR_ZKR", &TMZDHospSoub::DR_ZKR);
    p.field("LT_SLT", &TMZDHospSoub::LT_SLT);
    // The derived key is shown but never saved.
    p.readOnly("CISLOHS_LTSLT", &TMZDHospSoub::CISLOHS_LTSLT).stored(false);
}
NBX_PROPERTIES(TMZDHospSoubMN, p) {}

NBX_PROPERTIES(TTypRozhodnuti, p)
{
    p.field("Typ_Dokum", &TTypRozhodnuti::Typ_Dokum);
    p.field("Kod", &TTypRozhodnuti::Kod);
    p.field("Popis", &TTypRozhodnuti::Popis);
    p.readOnly("JedinecnyTyp", &TTypRozhodnuti::JedinecnyTyp).stored(false);
}
NBX_PROPERTIES(TTypRozhodnutiMN, p) {}

NBX_PROPERTIES(TVybText, p) { p.field("VybTxt", &TVybText::VybTxt); }
NBX_PROPERTIES(TVybTextMN, p) {}

NBX_PROPERTIES(TPoznNmdDto, p) {}

NBX_PROPERTIES(TOLH, p)
{
    describeUnitCode(p);
    p.field("KOD", &TOLH::KOD);
    p.field("JMENO", &TOLH::JMENO);
    p.field("OKR_URAD", &TOLH::OKR_URAD);
    p.field("CIS_LIC", &TOLH::CIS_LIC);
}
NBX_PROPERTIES(TOLHMN, p) {}

NBX_PROPERTIES(TCisHs, p)
{
    describeUnitCode(p);
    p.field("CISLO_HS", &TCisHs::CISLO_HS);
    p.field("NAZEV_HS", &TCisHs::NAZEV_HS);
    p.field("HOSP_ZP", &TCisHs::HOSP_ZP);
    p.field("OBMYTI", &TCisHs::OBMYTI);
    p.field("OBN_DOBA", &TCisHs::OBN_DOBA);
    // Recomputed from OBMYTI and OBN_DOBA on each read, so it is never stored.
    p.readOnly("POC_OBNOVY", &TCisHs::POC_OBNOVY).stored(false);
    p.field("PovolenaTezbaPod80DleObmyti", &TCisHs::PovolenaTezbaPod80DleObmyti);
    // The setter normalizes any text to "N" or "A".
    p.prop("JdeDoSestavDTO", &TCisHs::GetJdeDoSestavDTO, &TCisHs::SetJdeDoSestavDTO);
    p.field("MZD", &TCisHs::MZD);
    p.field("POC_PROR", &TCisHs::POC_PROR);
    p.field("POC_PROB", &TCisHs::POC_PROB);
    p.field("POC_MYTKLID", &TCisHs::POC_MYTKLID);
    p.field("ODVOZ_TEZ", &TCisHs::ODVOZ_TEZ);
}
// Derived list of excluded CISLO_HS values, recomputed on each read and not stored.
NBX_PROPERTIES(TCisHsMN, p) { p.readOnly("HScoNejdouDoSestavDTO", &TCisHsMN::HScoNejdouDoSestavDTO).stored(false); }

} // namespace lhp::codelists
