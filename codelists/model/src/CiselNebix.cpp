/*
 * Holds the unit's code-list sets in sixteen fixed slots, one per kind, and keeps each slot
 * pointing at a child element of its class. The constructor makes one set per slot and adds it as
 * a child. A child added later fills an empty slot through NextElement when its class matches, and
 * its name too for a named slot. LoadRurTables swaps the regional-plan sets as a group from model
 * files, and SaveRurTables writes them back. Decision types are read from a table once, when
 * EnsureCiselNebix makes the container for a unit.
 */
#include "codelists_model/CiselNebix.h"

#include "codelists_model/CodeListSets.h"
#include "codelists_model/Owners.h"
#include "codelists_model/RurMatrix.h"
#include "codelists_model/Table.h"
#include "tables/cursor.h"

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/paths.h"

#include <exception>
#include <stdexcept>
#include <memory>

namespace lhp::codelists {

using namespace lhp::literals;

namespace {

// The slot order is the index into sets_ and into slotKinds(), so both must list the kinds in the
// same order. kOrgUr1..kOrgUr3 must stay consecutive, because OrgUrMN adds the level to kOrgUr1.
enum Slot {
    kHospSoubRur,
    kLesTypRur,
    kDrKtgRur,
    kSpecPodHSRur,
    kProbirkaRur,
    kDubrinRSH,
    kCisHs,
    kMZDHospSoub,
    kOrgUr1,
    kOrgUr2,
    kOrgUr3,
    kCisSCHU,
    kOLH,
    kKatastry,
    kMajetky,
    kTypRozhodnuti,
};

// A slot with a name takes only a child of that name, which is how the three TOrgUrMN slots tell
// their sets apart.
struct SlotKind {
    const ClassInfo& cls;
    const char* name; // "" for the sets that keep an empty name
};

const std::array<SlotKind, 16>& slotKinds()
{
    static const std::array<SlotKind, 16> kinds{{
        {THospSoubRurMN::staticClassInfo(), ""},
        {TLesTypRurMN::staticClassInfo(), ""},
        {TDrKtgRurMN::staticClassInfo(), ""},
        {TSpecPodHSRurMN::staticClassInfo(), ""},
        {TProbirkaRurMN::staticClassInfo(), ""},
        {TDubrinRSHMN::staticClassInfo(), ""},
        {TCisHsMN::staticClassInfo(), ""},
        {TMZDHospSoubMN::staticClassInfo(), ""},
        {TOrgUrMN::staticClassInfo(), "OrgUr1MN"},
        {TOrgUrMN::staticClassInfo(), "OrgUr2MN"},
        {TOrgUrMN::staticClassInfo(), "OrgUr3MN"},
        {TCisSCHUMN::staticClassInfo(), "CisSCHUMN"},
        {TOLHMN::staticClassInfo(), ""},
        {TKodPopisMN::staticClassInfo(), "katastryMN"},
        {TmajetkyMN::staticClassInfo(), ""},
        {TTypRozhodnutiMN::staticClassInfo(), ""},
    }};
    return kinds;
}

// The regional-plan sets kept as model files, in the order they are written and read.
struct RurFile {
    Slot slot;
    const char* file;
};
// Each path starts with a backslash, so the folder given to SaveRurTables and LoadRurTables is
// joined without a separator of its own.
constexpr RurFile kRurFiles[] = {
    {kHospSoubRur, "\\HsRur.Nbx"},
    {kLesTypRur, "\\LTRur.Nbx"},
    {kDrKtgRur, "\\DrKtgRur.Nbx"},
    {kSpecPodHSRur, "\\SpecPRur.Nbx"},
    {kCisHs, "\\CisHsRur.Nbx"},
};

} // namespace

TCiselNebix::TCiselNebix()
{
    const auto& kinds = slotKinds();
    // The base NextElement is called after the slot is already set, so the child is added without
    // the slot search running.
    for (int i = 0; i < kSets; ++i) {
        auto* set = static_cast<TLesniMnozina*>(kinds[i].cls.create());
        if (*kinds[i].name) set->SetName(kinds[i].name);
        sets_[i] = set;
        TObecnyLesniPrvek::NextElement(set);
    }
}

void TCiselNebix::NextElement(TElement* element)
{
    TObecnyLesniPrvek::NextElement(element);
    // Only a child that was actually added counts. The first empty slot of its class, in slot
    // order, takes it, so a second set of a kind already held stays a plain child.
    if (element == nullptr || IndexOf(element) < 0) return;
    const auto& kinds = slotKinds();
    for (int i = 0; i < kSets; ++i) {
        if (sets_[i].get() != nullptr || &element->classInfo() != &kinds[i].cls) continue;
        if (*kinds[i].name && element->GetName() != kinds[i].name) continue;
        sets_[i] = static_cast<TLesniMnozina*>(element);
        return;
    }
}

THospSoubRurMN* TCiselNebix::HospSoubRurMN() const { return static_cast<THospSoubRurMN*>(sets_[kHospSoubRur].get()); }
TLesTypRurMN* TCiselNebix::LesTypRurMN() const { return static_cast<TLesTypRurMN*>(sets_[kLesTypRur].get()); }
TDrKtgRurMN* TCiselNebix::DrKtgRurMN() const { return static_cast<TDrKtgRurMN*>(sets_[kDrKtgRur].get()); }
TSpecPodHSRurMN* TCiselNebix::SpecPodHSRurMN() const
{
    return static_cast<TSpecPodHSRurMN*>(sets_[kSpecPodHSRur].get());
}
TProbirkaRurMN* TCiselNebix::ProbirkaRurMN() const { return static_cast<TProbirkaRurMN*>(sets_[kProbirkaRur].get()); }
TDubrinRSHMN* TCiselNebix::DubrinRSHMN() const { return static_cast<TDubrinRSHMN*>(sets_[kDubrinRSH].get()); }
TCisHsMN* TCiselNebix::CisHsMN() const { return static_cast<TCisHsMN*>(sets_[kCisHs].get()); }
TMZDHospSoubMN* TCiselNebix::MZDHospSoubMN() const { return static_cast<TMZDHospSoubMN*>(sets_[kMZDHospSoub].get()); }
TOrgUrMN* TCiselNebix::OrgUrMN(int level) const
{
    // Levels 1..3 map onto kOrgUr1..kOrgUr3, so level 2 gives slot kOrgUr2; any other level gives
    // nil.
    if (level < 1 || level > 3) return nullptr;
    return static_cast<TOrgUrMN*>(sets_[kOrgUr1 + level - 1].get());
}
TCisSCHUMN* TCiselNebix::CisSCHUMN() const { return static_cast<TCisSCHUMN*>(sets_[kCisSCHU].get()); }
TOLHMN* TCiselNebix::GetOLHMN() const { return static_cast<TOLHMN*>(sets_[kOLH].get()); }
TKodPopisMN* TCiselNebix::KatastryMN() const { return static_cast<TKodPopisMN*>(sets_[kKatastry].get()); }
TmajetkyMN* TCiselNebix::MajetkyMN() const { return static_cast<TmajetkyMN*>(sets_[kMajetky].get()); }
TTypRozhodnutiMN* TCiselNebix::TypRozhodnutiMN() const
{
    return static_cast<TTypRozhodnutiMN*>(sets_[kTypRozhodnuti].get());
}

std::string TCiselNebix::InterventionByRur(int32_t number, int32_t age)
{
    // Without the management-set list (its file missing) there is no set of that number either.
    TCisHsMN* list = CisHsMN();
    if (list == nullptr) return "neni soubor";
    // The set is found by its CISLO_HS property, compared as decimal text: number 41 looks for
    // "41".
    const auto* hs = as<TCisHs>(list->PrvekPodleHodnotyProperty("CISLO_HS", std::to_string(number)));
    if (hs == nullptr) return "neni soubor";
    return hs->InterventionForAge(age);
}

void TCiselNebix::LoadDecisionTypes(const std::string& fileName)
{
    // The step reached, shown when the load fails: 1 table made, 2 named read-only and shared, 3 opened, 4 on the
    // first row; per row 5 type read, 6 code read, 7 element asked for, 8 element checked, 9 type, 10 code and
    // 11 description filled, 12 row done, 13 next row; 14 closing, 15 closed.
    std::string krok;
    std::string previousKod; // the code of the last row filled
    std::unique_ptr<TTable> table;
    try {
        TTypRozhodnutiMN* types = TypRozhodnutiMN();
        krok = "1";
        table = std::make_unique<TTable>();
        krok = "2";
        table->SetTableName(fileName);
        table->SetReadOnly(true);
        table->SetExclusive(false);
        krok = "3";
        table->Open();
        tables::Cursor& c = table->cursor();
        krok = "4";
        c.first();
        while (!c.eof()) {
            krok = "5";
            const std::string typ = c.fieldByName("Typ_Dokum").asString();
            krok = "6";
            const std::string kod = c.fieldByName("Kod").asString();
            krok = "7";
            // The set is checked inside the loop, so an empty table with no decision-type set
            // still loads without error.
            if (types == nullptr) throw std::runtime_error("no decision-type set");
            // The element's name joins type and code with "-". Whether a new element became
            // current decides below if the row is filled.
            types->NovyPrvek(typ + "-" + kod);
            krok = "8";
            // A type and code seen before leave no current element: the first row stays as it was.
            if (auto* row = as<TTypRozhodnuti>(types->AktualniPrvek())) {
                krok = "9";
                if (tables::Field* f = c.findField("Typ_Dokum")) row->Typ_Dokum = f->asString();
                krok = "10";
                if (tables::Field* f = c.findField("Kod")) row->Kod = f->asString();
                krok = "11";
                if (tables::Field* f = c.findField("Popis")) row->Popis = f->asString();
                krok = "12";
                previousKod = row->Kod;
            }
            krok = "13";
            c.next();
        }
        krok = "14";
        table->Close();
        krok = "15";
    } catch (const std::exception&) {
        if (table) {
            try {
                table->Close();
            } catch (const std::exception&) {
            }
        }
        notifier().showMessage(MessageKind::Error, std::string("Problémy v tabulce \""_cz) + fileName +
            "\". Volejte horkou linku. Pkod=" + previousKod + " Krok=" + krok);
    }
}

void TCiselNebix::SaveRurTables(const std::string& folder)
{
    for (const RurFile& f : kRurFiles)
        // A nil set had no readable file: shifting the backups for it would push the last good copy out.
        if (TLesniMnozina* set = sets_[f.slot].get()) set->UlozDoBloku(folder + f.file, 2);
}

void TCiselNebix::LoadRurTables(const std::string& folder, bool reportMissing)
{
    // All five regional-plan slots are freed and cleared before anything is read. A file that
    // cannot be read then leaves its slot nil rather than keeping the old set.
    for (const RurFile& f : kRurFiles) {
        if (TLesniMnozina* old = sets_[f.slot].get()) FreeElement(old);
        sets_[f.slot] = nullptr;
    }
    const auto& kinds = slotKinds();
    std::array<TLesniMnozina*, std::size(kRurFiles)> loaded{};
    for (std::size_t i = 0; i < std::size(kRurFiles); ++i) {
        // A file that is missing or unreadable gives a null root, which leaves loaded[i] nil.
        // reportMissing is passed on to the reader.
        std::unique_ptr<TElement> root(ELesObec::NactiZBloku(folder + kRurFiles[i].file, reportMissing));
        // A root of another class is not this set: it is dropped like an unreadable file.
        if (root && &root->classInfo() == &kinds[kRurFiles[i].slot].cls)
            loaded[i] = static_cast<TLesniMnozina*>(root.release());
    }
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i] == nullptr) continue;
        sets_[kRurFiles[i].slot] = loaded[i];
        // The slot is set first, so the override's slot search skips it and NextElement only adds
        // the set as a child.
        NextElement(loaded[i]);
    }
}

TCiselNebix& EnsureCiselNebix(TOwnerEntity& unit)
{
    // An existing container is returned as found, without reloading its decision types.
    if (auto* existing = as<TCiselNebix>(unit.FindElementByName("CiselNebix"))) return *existing;
    auto* made = static_cast<TCiselNebix*>(TCiselNebix::staticClassInfo().create());
    made->SetName("CiselNebix");
    unit.NextElement(made);
    // Decision types load only here, for a newly made container. A load failure is shown by
    // LoadDecisionTypes, and the container is still returned.
    made->LoadDecisionTypes(paths::programDir() + "\\ciselnik\\CisDokum.DB");
    return *made;
}

// No reflected properties are declared here; the sets are reached through the typed accessors.
NBX_PROPERTIES(TCiselNebix, p) {}

} // namespace lhp::codelists
