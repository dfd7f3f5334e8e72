/*
 * Keeps the program's code tables in numbered slots and hands out database classes built over
 * them. Lazy tables come first: Table opens each one on first request from the ciselnik folder
 * under the program directory. Bound tables follow, and only SetTable fills them. ElementClass
 * builds one class per kElementClasses entry from its slot's table, or from the file that slot
 * would open, and caches it as a child. The reflection block at the end publishes every slot and
 * class as an unstored property. LookupValue, ValueExists and OrpOfKu search a table for a code,
 * and LookupValue reports a nil table, a missed code or a failed read as marker text.
 */
#include "codelists_model/Ciselnik.h"

#include "codelists/mat1.h"
#include "codelists_model/Context.h"
#include "codelists_model/Lookups.h"
#include "codelists_model/SekvenFind.h"
#include "forest_base/ELesObec.h"
#include "framework/reflect_builder.h"
#include "platform/paths.h"

#include <utility>

namespace lhp::codelists {

// Each entry pairs a property name with the file the lazy getter opens, and the entry's index is
// its slot. Two properties share ZVL_STAT.DB, but slot kZvlStatZkr first tries a file of its own
// in lazyTablePath.
const std::array<LazyTableSpec, kLazyTableCount> kLazyTables{{
    {"tb_LeOb99", "CisLeOb99.db"},
    {"tb_LeOb98", "Cis_LeOb.db"},
    {"tb_Podob", "Cis_Podob.db"},
    {"Tb_LT", "Cis_LT.db"},
    {"Tb_SLT", "Cis_SLT.db"},
    {"Tb_Ktg", "Kategori.db"},
    {"tb_nal", "Cis_nale.db"},
    {"tb_tvar", "tvar.db"},
    {"tb_HZ", "Zpusob.db"},
    {"tb_ZJZ", "CIS_ZJZ.DB"},
    {"tb_ZVL_Stat", "ZVL_STAT.DB"},
    {"tb_ZVL_StatZkr", "ZVL_STAT.DB"},
    {"tb_Druh_vla", "DRUH_VLA.DB"},
    {"Tb_RustTab", "RustTab.DB"},
    {"Tb_PaOh", "CIS_PAOH.DB"},
    {"tb_sdr_por", "SDR_POR.DB"},
    {"tb_Druh_poz", "DRUH_POZ.DB"},
    {"tb_Biotop", "Biotop.DB"},
    {"tb_Pot_vla", "POT_VLA.DB"},
    {"tb_TeTy1", "CIS_TETY.DB"},
    {"tb_PLT", "CIS_PLT.DB"},
    {"tb_EVL", "C_OCHR_EVL.DB"},
    {"tb_ZONA", "C_OCHR_ZONY.DB"},
    {"tb_PO", "C_OCHR_PO.DB"},
    {"tb_CHKO", "C_OCHR_CHKO.DB"},
    {"tb_NP", "C_OCHR_NP.DB"},
    {"tb_NPP", "C_OCHR_NPP.DB"},
    {"tb_NPR", "C_OCHR_NPR.DB"},
    {"tb_PP", "C_OCHR_PP.DB"},
    {"tb_PR", "C_OCHR_PR.DB"},
    {"tb_Gen_PUV", "CIS_Gen_PUV.DB"},
    {"tb_LVS", "CIS_LVS.DB"},
    {"tb_TypManag", "CISManag.DB"},
    {"tb_TechTyp", "technTyp.DB"},
    {"tb_LDU", "CIS_LDU.DB"},
    {"tb_ORP", "ORP.DB"},
    {"tbObce6", "Obce.db"},
    {"Tb9_6Win", "9_6_WIN.db"},
    {"tb_KuOrpKraj", "KuOrpKraj.DB"},
    {"tb_KU6a", "KU6.DB"},
    {"tb_KU6b", "KU.DB"},
    {"tb_Kval_P", "Kval_P.db"},
    {"tb_Duv_tezb", "Duv_Tezb.db"},
    {"tb_Druh_Zal", "Druh_Zal.db"},
    {"tb_Dan", "Cis_Dan.db"},
    {"tb_genKl", "Gen_Klas.db"},
    {"tb_imise98", "Imise.db"},
    {"tb_imise99", "Imise99.db"},
    {"TB_Cis_Ost", "Cis_ost.db"},
    {"TB_Cis_Jine", "Cis_Jine.db"},
    {"TB_Cis_Bezl", "Cis_Bezl.db"},
    {"tb_posk", "Cis_Posk.DB"},
    {"Tb_puvod", "PUVOD_DR.DB"},
    {"tb_DrevCis", "CIS_DREV.DB"},
    {"TB_Zp_TEZBY", "Zp_TEZBY.db"},
    {"TB_ODVOZ_TEZ", "ODV_TEZ.db"},
}};

// Tables filled only from outside through SetTable. Entry i takes slot kLazyTableCount + i, so
// Table never opens them itself.
const std::array<std::string_view, kBoundTableCount> kBoundTables{
    "Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorNPP", "Tb_PorNPR", "Tb_PorSCHU", "Tb_PorEVL", "Tb_PorNP",
    "Tb_PorCHKO", "Tb_PorKtg", "Tb_PorZvl", "Tb_PorKtg1", "Tb_PorZvlSt", "tb_PLT_LT", "Tb_HS", "tb_Majetky",
    "tb_Katastry", "tb_OLH", "Tb_OrgUr1", "Tb_OrgUr2", "Tb_OrgUr3", "TB_Mel_Drev",
};

namespace {
// Index of tb_ZVL_StatZkr in kLazyTables, the one slot whose file lazyTablePath may replace.
constexpr int kZvlStatZkr = 11;

// Maps a property name to its slot while kElementClasses is built, using a list that repeats
// kLazyTables and then kBoundTables. Because it is consteval, a name that is not found reaches the
// throw, which cannot be evaluated at compile time, so a misspelt name below stops the build.
consteval int slotOf(std::string_view property)
{
    // Slots as in the two lists above (checked by tableSlot at test time).
    constexpr std::string_view lazy[] = {"tb_LeOb99", "tb_LeOb98", "tb_Podob", "Tb_LT", "Tb_SLT", "Tb_Ktg",
        "tb_nal", "tb_tvar", "tb_HZ", "tb_ZJZ", "tb_ZVL_Stat", "tb_ZVL_StatZkr", "tb_Druh_vla", "Tb_RustTab",
        "Tb_PaOh", "tb_sdr_por", "tb_Druh_poz", "tb_Biotop", "tb_Pot_vla", "tb_TeTy1", "tb_PLT", "tb_EVL",
        "tb_ZONA", "tb_PO", "tb_CHKO", "tb_NP", "tb_NPP", "tb_NPR", "tb_PP", "tb_PR", "tb_Gen_PUV", "tb_LVS",
        "tb_TypManag", "tb_TechTyp", "tb_LDU", "tb_ORP", "tbObce6", "Tb9_6Win", "tb_KuOrpKraj", "tb_KU6a",
        "tb_KU6b", "tb_Kval_P", "tb_Duv_tezb", "tb_Druh_Zal", "tb_Dan", "tb_genKl", "tb_imise98", "tb_imise99",
        "TB_Cis_Ost", "TB_Cis_Jine", "TB_Cis_Bezl", "tb_posk", "Tb_puvod", "tb_DrevCis", "TB_Zp_TEZBY",
        "TB_ODVOZ_TEZ", "Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorNPP", "Tb_PorNPR", "Tb_PorSCHU", "Tb_PorEVL",
        "Tb_PorNP", "Tb_PorCHKO", "Tb_PorKtg", "Tb_PorZvl", "Tb_PorKtg1", "Tb_PorZvlSt", "tb_PLT_LT", "Tb_HS",
        "tb_Majetky", "tb_Katastry", "tb_OLH", "Tb_OrgUr1", "Tb_OrgUr2", "Tb_OrgUr3", "TB_Mel_Drev"};
    for (int i = 0; i < kTableCount; ++i)
        if (lazy[i] == property) return i;
    throw "unknown table property";
}
} // namespace

// One entry per database class that ElementClass can build: the property it is published under,
// the slot of its source table, the element name, the address and name fields, and, when the last
// flag is set, the Mel_Drev class. An empty element name leaves the class unnamed, as for
// Tb_RustTabClass. Tb_PorKtgClass draws on the Tb_PorKtg1 slot.
const std::array<ElementClassSpec, kElementClassCount> kElementClasses{{
    {"Tb_LeOb99Class", slotOf("tb_LeOb99"), "LES_OBL", "KOD", "KOD"},
    {"Tb_LeOb98Class", slotOf("tb_LeOb98"), "LES_OBL", "KOD", "KOD"},
    {"Tb_PodobClass", slotOf("tb_Podob"), "LES_OBL", "KOD", "KOD"},
    {"Tb_LTClass", slotOf("Tb_LT"), "LT", "KOD", "KOD"},
    {"Tb_SLTClass", slotOf("Tb_SLT"), "SLT", "KOD", "KOD"},
    {"Tb_KTGClass", slotOf("Tb_Ktg"), "KATEGORIE", "KOD", "KOD"},
    {"Tb_NalClass", slotOf("tb_nal"), "NALEHAVOST", "KOD", "KOD"},
    {"Tb_TvarClass", slotOf("tb_tvar"), "HOSP_TV", "KOD", "KOD"},
    {"Tb_HZClass", slotOf("tb_HZ"), "HOSP_ZP", "KOD", "KOD"},
    {"Tb_ZJZClass", slotOf("tb_ZJZ"), "ZJZ", "KOD", "KOD"},
    {"Tb_ZVL_StatClass", slotOf("tb_ZVL_Stat"), "ZVL_STATUT", "KOD", "KOD"},
    {"Tb_ZVL_StatZkrClass", slotOf("tb_ZVL_StatZkr"), "ZVL_STATUT", "KOD", "KOD"},
    {"Tb_Druh_vlaClass", slotOf("tb_Druh_vla"), "DRUH_VLAST", "KOD", "KOD"},
    {"Tb_RustTabClass", slotOf("Tb_RustTab"), "", "", ""},
    {"Tb_PaOhClass", slotOf("Tb_PaOh"), "PASMA_OHR", "KOD", "KOD"},
    {"Tb_Sdr_porClass", slotOf("tb_sdr_por"), "Sdr_Por", "KOD", "KOD"},
    {"Tb_Druh_pozClass", slotOf("tb_Druh_poz"), "DRUH_POZ", "KOD", "KOD"},
    {"Tb_BiotopClass", slotOf("tb_Biotop"), "popis", "KOD", "KOD"},
    {"Tb_Pot_vlaClass", slotOf("tb_Pot_vla"), "Pot_Vla", "KOD", "KOD"},
    {"Tb_TetyClass", slotOf("tb_TeTy1"), "TER_TYPY", "KOD", "KOD"},
    {"Tb_TypManagClass", slotOf("tb_TypManag"), "TypManag", "KOD", "KOD"},
    {"Tb_LDUClass", slotOf("tb_LDU"), "LES_URADY", "KOD", "KOD"},
    {"Tb_Kval_PClass", slotOf("tb_Kval_P"), "KVAL_P", "KOD", "KOD"},
    {"Tb_Duv_tezbClass", slotOf("tb_Duv_tezb"), "DUV_TEZBY", "KOD", "KOD"},
    {"Tb_Druh_zalClass", slotOf("tb_Druh_Zal"), "DRUH_ZAL", "KOD", "KOD"},
    {"Tb_DanClass", slotOf("tb_Dan"), "Dan", "KOD", "KOD"},
    {"Tb_GenKLClass", slotOf("tb_genKl"), "GEN_KLAS", "KOD", "KOD"},
    {"Tb_Imise98Class", slotOf("tb_imise98"), "IMISE", "KOD", "KOD"},
    {"Tb_Imise99Class", slotOf("tb_imise99"), "IMISE", "KOD", "KOD"},
    {"TB_Cis_OstClass", slotOf("TB_Cis_Ost"), "Cis_ost", "KOD", "KOD"},
    {"TB_Cis_JineClass", slotOf("TB_Cis_Jine"), "Cis_Jine", "KOD", "KOD"},
    {"TB_Cis_BezlClass", slotOf("TB_Cis_Bezl"), "Cis_bezl", "KOD", "KOD"},
    {"Tb_PoskClass", slotOf("tb_posk"), "SKODY", "KOD", "KOD"},
    {"Tb_PuvodClass", slotOf("Tb_puvod"), "PUVOD_DR", "KOD", "KOD"},
    {"Tb_DrevCisClass", slotOf("tb_DrevCis"), "DREVINY", "", "CKOD"},
    {"TB_Zp_TEZBYClass", slotOf("TB_Zp_TEZBY"), "Zp_TEZBY", "KOD", "KOD"},
    {"TB_ODVOZ_TEZClass", slotOf("TB_ODVOZ_TEZ"), "ODVOZ_TEZ", "KOD", "KOD"},
    {"Tb_HSClass", slotOf("Tb_HS"), "HS", "CISLO_HS", "CISLO_HS"},
    {"Tb_PorKtgClass", slotOf("Tb_PorKtg1"), "PorKtg", "ID", "ID"},
    {"Tb_MAjetkyClass", slotOf("tb_Majetky"), "Majetky", "MAJ_KOD", "MAJ_KOD"},
    {"Tb_KatastryClass", slotOf("tb_Katastry"), "Katastry", "KOD", "KOD"},
    {"Tb_OLHClass", slotOf("tb_OLH"), "OLH", "KOD", "KOD"},
    {"Tb_OrgUr1Class", slotOf("Tb_OrgUr1"), "OrgUr1", "KOD", "KOD"},
    {"Tb_OrgUr2Class", slotOf("Tb_OrgUr2"), "OrgUr2", "KOD", "KOD"},
    {"Tb_OrgUr3Class", slotOf("Tb_OrgUr3"), "OrgUr3", "KOD", "KOD"},
    {"Tb_Mel_DrevClass", slotOf("TB_Mel_Drev"), "Mel_Drev", "Cislo_HS", "Cislo_HS", true},
}};

// Runtime form of slotOf over the two real lists. A lazy name gives its index, a bound name gives
// kLazyTableCount plus its index, and an unknown name gives -1.
int tableSlot(std::string_view property)
{
    for (int i = 0; i < kLazyTableCount; ++i)
        if (kLazyTables[static_cast<size_t>(i)].property == property) return i;
    for (int i = 0; i < kBoundTableCount; ++i)
        if (kBoundTables[static_cast<size_t>(i)] == property) return kLazyTableCount + i;
    return -1;
}

tciselnik::tciselnik() = default;

// The classes are children and go with the entity; the tables opened here go with the manager.
tciselnik::~tciselnik() = default;

// Valid only for lazy slots, since it indexes kLazyTables. For kZvlStatZkr the dedicated
// ZVL_St_Zkr.DB is used when paths::resolve finds it; otherwise the ZVL_STAT.DB shared with
// tb_ZVL_Stat is returned.
std::string tciselnik::lazyTablePath(int slot) const
{
    const std::string folder = paths::programDir() + "\\ciselnik\\";
    if (slot == kZvlStatZkr) {
        const std::string own = folder + "ZVL_St_Zkr.DB";
        if (paths::resolve(own)) return own;
    }
    return folder + std::string(kLazyTables[static_cast<size_t>(slot)].file);
}

// Out-of-range slots answer nullptr. A lazy slot is tried at most once per manager. The manager
// owns a table opened here through opened_, while refs_ only points to it.
TTable* tciselnik::Table(int slot)
{
    if (slot < 0 || slot >= kTableCount) return nullptr;
    WeakRef<TTable>& ref = refs_[static_cast<size_t>(slot)];
    // A reference once set stays set: a bound table freed by its owner answers nil, never a table opened here.
    if (slot < kLazyTableCount && ref.handle() == 0 && !tried_[static_cast<size_t>(slot)]) {
        // Set before opening, so a throw from Open still counts as the one attempt and is never
        // repeated on later calls.
        tried_[static_cast<size_t>(slot)] = true;
        // The table lives only in this unique_ptr until Open succeeds; on a throw it is destroyed
        // here and refs_ stays empty.
        auto table = std::make_unique<TTable>(context().session());
        table->SetTableName(lazyTablePath(slot));
        try {
            table->Open();
            ref = table.get();
            opened_.push_back(std::move(table));
        } catch (const std::exception&) {
            // A missing or damaged code table answers nil, silently and for good; the object goes at once.
        }
    }
    // Bound slots, and lazy slots after a failed try, answer whatever refs_ holds, which may be
    // nullptr.
    return ref.get();
}

// Any slot, lazy or bound, may be set. A lazy slot given a table before its first Table call is
// then not opened from file, because its handle is no longer zero. Out-of-range slots are ignored.
void tciselnik::SetTable(int slot, TTable* table)
{
    if (slot < 0 || slot >= kTableCount) return;
    refs_[static_cast<size_t>(slot)] = table;
}

// A cached class that is still alive is returned as is, so each index builds at most one live
// class.
TDatabaseClass* tciselnik::ElementClass(int index)
{
    if (index < 0 || index >= kElementClassCount) return nullptr;
    WeakRef<TDatabaseClass>& ref = classes_[static_cast<size_t>(index)];
    if (TDatabaseClass* existing = ref.get()) return existing;
    const ElementClassSpec& spec = kElementClasses[static_cast<size_t>(index)];
    const ClassInfo& info =
        spec.melDrev ? TDatabaseMel_DrevClass::staticClassInfo() : TDatabaseClass::staticClassInfo();
    auto* cls = static_cast<TDatabaseClass*>(info.create());
    cls->DataSourceType = TDSType::dstTable;
    // Reads refs_ directly rather than calling Table, so building a class never opens a lazy
    // table. A bound slot without a table leaves both source fields empty.
    if (TTable* table = refs_[static_cast<size_t>(spec.table)].get()) {
        cls->DataSourcePath = table->GetDatabaseName();
        cls->DataSource = table->GetTableName();
    } else if (spec.table < kLazyTableCount) {
        // Neither bound nor opened yet: the file the lazy getter would open, without opening it.
        cls->DataSource = lazyTablePath(spec.table);
    }
    cls->AdressField = std::string(spec.address);
    cls->NameField = std::string(spec.name);
    if (!spec.element.empty()) cls->SetName(std::string(spec.element));
    // Attached as a child of this manager, while the WeakRef below only observes it. A class freed
    // along with its owner is therefore rebuilt on the next call.
    NextElement(cls);
    ref = cls;
    return cls;
}

// Gives the ORP of a cadastral area: the ORP column of tb_KuOrpKraj offset by 200000, or, when
// that table is missing or the lookup returns a marker, the municipality chain through tb_KU6b and
// tbObce6.
int32_t tciselnik::OrpOfKu(int32_t cadastralArea)
{
    if (TTable* table = tb_KuOrpKraj()) {
        // Case-insensitive search of KU_KOD for the decimal text of the area code.
        const std::string orp = LookupValue(table, "KU_KOD", std::to_string(cadastralArea), false, "ORP");
        // A marker text is no ORP (its digits would make one up); the municipality chain is asked instead.
        if (orp.rfind("*zz", 0) != 0 && orp.find("*zz3*") == std::string::npos) return mat1::DigitsToInt(orp) + 200000;
    }
    return Lescisel::OrpViaMunicipality(cadastralArea, tb_KU6b(), tbObce6());
}

// Searches the unit's items from the last backwards, so the most recently added manager wins. A
// unit without one gets a new manager appended as its last child.
tciselnik& EnsureManager(TOwnerEntity& unit)
{
    if (const auto* items = unit.Items())
        for (auto it = items->rbegin(); it != items->rend(); ++it)
            if (auto* manager = as<tciselnik>(*it)) return *manager;
    auto* manager = static_cast<tciselnik*>(tciselnik::staticClassInfo().create());
    unit.NextElement(manager);
    return *manager;
}

tciselnik* ciselnikOf(const TObecnyLesniPrvek& element)
{
    // The walk to the manager only reads, but the forest element's finder is not const.
    return as<tciselnik>(const_cast<TObecnyLesniPrvek&>(element).Ciselnik());
}

// Searches keyField from the first record and puts resultField of the found record into result. A
// nil table gives "*zz1*" plus the code, and no match gives "*zz2*" plus the code. A throw during
// the search or read gives the last step tag plus "*zz3*" plus the code, e.g. "i2*zz3*12" when
// reading the field for code 12 fails.
void LookupValue(TTable* table, std::string_view keyField, std::string_view code, std::string& result,
    bool caseSensitive, std::string_view resultField)
{
    // This value survives only if opening the table throws, and that exception leaves the
    // function.
    result = "**" + std::string(code);
    if (!table) {
        result = "*zz1*" + std::string(code);
        return;
    }
    if (!table->Active()) table->Open();
    TDataSource source(table);
    TKSekvenFind finder;
    finder.FindStyle = TFindStyle::FromTop;
    finder.ToBack = false;
    finder.DataSource = &source;
    finder.DataField = std::string(keyField);
    // Progress tag telling a failed Find (i1) from a failed field read (i2) in a "*zz3*" result.
    std::string_view step = "i1";
    try {
        if (finder.Find(code, caseSensitive)) {
            step = "i2";
            // Reads resultField from the table's current record, where the successful find leaves
            // the cursor.
            result = table->cursor().fieldByName(resultField).asString();
            step = "i3";
        } else {
            step = "i4";
            result = "*zz2*" + std::string(code);
            step = "i5";
        }
    } catch (const std::exception&) {
        result = std::string(step) + "*zz3*" + std::string(code);
    }
}

// Returning form of the lookup above, with the same markers.
std::string LookupValue(TTable* table, std::string_view keyField, std::string_view code, bool caseSensitive,
    std::string_view resultField)
{
    std::string result;
    LookupValue(table, keyField, code, result, caseSensitive, resultField);
    return result;
}

// An empty code gives emptyAnswer before the table is looked at, even a nil one; otherwise a nil
// table gives false. Unlike LookupValue, a throw from Open or Find passes to the caller.
bool ValueExists(TTable* table, std::string_view field, std::string_view code, bool emptyAnswer,
    bool caseSensitive)
{
    if (code.empty()) return emptyAnswer;
    if (!table) return false;
    if (!table->Active()) table->Open();
    TDataSource source(table);
    TKSekvenFind finder;
    finder.FindStyle = TFindStyle::FromTop;
    finder.DataSource = &source;
    finder.DataField = std::string(field);
    return finder.Find(code, caseSensitive);
}

namespace {
// Registers one unstored property per slot, named from kLazyTables or kBoundTables and read and
// written through TableAt and SetTableAt for that slot.
template <size_t... I> void describeTables(PropBuilder<tciselnik>& p, std::index_sequence<I...>)
{
    (p.prop(I < kLazyTableCount ? kLazyTables[I < kLazyTableCount ? I : 0].property
                                : kBoundTables[I < kLazyTableCount ? 0 : I - kLazyTableCount],
         &tciselnik::TableAt<static_cast<int>(I)>, &tciselnik::SetTableAt<static_cast<int>(I)>)
            .stored(false),
        ...);
}
// Publishes each element class as a read-only, unstored property read through ElementClassAt for
// its index.
template <size_t... I> void describeClasses(PropBuilder<tciselnik>& p, std::index_sequence<I...>)
{
    (p.readOnly(kElementClasses[I].property, &tciselnik::ElementClassAt<static_cast<int>(I)>).stored(false), ...);
}
} // namespace

NBX_PROPERTIES(tciselnik, p)
{
    describeTables(p, std::make_index_sequence<kTableCount>{});
    describeClasses(p, std::make_index_sequence<kElementClassCount>{});
}

} // namespace lhp::codelists
