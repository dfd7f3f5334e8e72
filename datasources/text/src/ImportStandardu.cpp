/*
 * Reads the columns of a delimited text forestry data file into the hierarchy under one TLHC unit:
 * division, section, stand, stand group, storey and species. Each row is read in two passes chosen
 * by Nastavuj. The key pass uses kKlicove to find or create the elements a row names. The value
 * pass uses kHodnotove to write the remaining columns into those elements. Column names become
 * handler ids through najdi. ZpracujRadek or Visit hand each cell to sloupec, which either handles
 * a special column itself or writes a property through zapis, with per-column property and
 * conversion caches. The current element of each level is kept in retez_ and trusted only while
 * change and destruction counters stay as recorded; two free loaders fill code lists and owners by
 * property name.
 */
#include "datasources_text/ImportStandardu.h"

#include "codelists/mat1.h"
#include "datasources_text/Standard.h"
#include "forest/LesniPrvky.h"
#include "framework/TypeElements.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// The element a column is written into when it has no special handling. PlochaDleSouboru picks the
// target by the current file name.
enum class Cil : uint8_t { LHC, Porost, Skupina, Etaz, Drevina, Bezlesi, JinyPozemek, PlochaDleSouboru };
// How a cell's text is turned into a value before writing (see preved). Text is written as it
// stands, with no conversion and no cache.
enum class Prevod : uint8_t { Text, Text852, BezMezer, Cele, Cislice, CiselnyText, Realne };
// Columns that sloupec handles on their own; Zadne falls through to the generic property write.
enum class Zvlast : uint8_t {
    Zadne, LhcKod, Odd, Dil, Por, Psk, Etaz, DrZkr, Bzl, Jp, PorText, Majitel, Kategorie, OrgUroven, EtazText, Mzd,
    ZalDr, ZalDruh, ZalP, ZalDrP, PoskozD, PoskozR, DruhPozJP
};

// One column's handling. `setter` true forces the write through the property's setter even where a
// raw field exists.
struct Sloupec {
    std::string_view jmeno;
    Zvlast zvlast;
    Cil cil;
    Prevod prevod;
    std::string_view vlastnost;  // empty: the column's name
    bool setter;
};

// Columns of the key pass, in handler-id order. The id is the index in this table, so reordering
// it changes which property cache and conversion slot a column uses.
constexpr Sloupec kKlicove[] = {
    {"LHC_KOD", Zvlast::LhcKod, Cil::LHC, Prevod::Cislice, "", false},
    {"LHC_NAZ", Zvlast::Zadne, Cil::LHC, Prevod::Text852, "", false},
    {"LHP_OD", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_DO", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_Z_OD", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_Z_DO", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_Z_PIM", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_PIM", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_LIC", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"LHP_Z_LIC", Zvlast::Zadne, Cil::LHC, Prevod::Text, "", false},
    {"ETAT_TV", Zvlast::Zadne, Cil::LHC, Prevod::Cislice, "", false},
    {"ETAT_TO", Zvlast::Zadne, Cil::LHC, Prevod::Cislice, "", false},
    {"ETAT_TVYB", Zvlast::Zadne, Cil::LHC, Prevod::Cislice, "", false},
    {"TEZ_PROC", Zvlast::Zadne, Cil::LHC, Prevod::Cele, "", false},
    {"NOR_PAS", Zvlast::Zadne, Cil::LHC, Prevod::Cele, "", false},
    {"LHC_PN_PRO", Zvlast::Zadne, Cil::LHC, Prevod::Cele, "", false},
    {"LHC_IND", Zvlast::Zadne, Cil::LHC, Prevod::Cele, "", false},
    {"LHC_MAX", Zvlast::Zadne, Cil::LHC, Prevod::Cele, "", false},
    {"MVYCH_DO40", Zvlast::Zadne, Cil::LHC, Prevod::Realne, "", false},
    {"ODD", Zvlast::Odd, Cil::LHC, Prevod::Cele, "", false},
    {"DIL", Zvlast::Dil, Cil::LHC, Prevod::Text, "", false},
    {"POR", Zvlast::Por, Cil::LHC, Prevod::Text, "", false},
    {"PSK", Zvlast::Psk, Cil::LHC, Prevod::Text, "", false},
    {"ETAZ", Zvlast::Etaz, Cil::LHC, Prevod::Text, "", false},
    {"DR_ZKR", Zvlast::DrZkr, Cil::LHC, Prevod::Text, "", false},
    {"BZL", Zvlast::Bzl, Cil::LHC, Prevod::Cele, "", false},
    {"JP", Zvlast::Jp, Cil::LHC, Prevod::Cele, "", false},
};

// Columns of the value pass. Their handler id is kHodnotovyPosun plus the index here, and their
// cache slot is std::size(kKlicove) plus the index.
constexpr Sloupec kHodnotove[] = {
    {"SDR_POR", Zvlast::Zadne, Cil::Porost, Prevod::Text, "", false},
    {"PAS_OHR", Zvlast::Zadne, Cil::Porost, Prevod::Text, "", false},
    {"OLH", Zvlast::Zadne, Cil::Porost, Prevod::Text, "OLH_98n", false},
    {"KAT_SPEC", Zvlast::Zadne, Cil::Porost, Prevod::Cele, "", false},
    {"LES_OBL", Zvlast::Zadne, Cil::Porost, Prevod::Text, "", true},
    {"ZVL_STATUT", Zvlast::Zadne, Cil::Porost, Prevod::Text, "", true},
    {"POR_TEXT", Zvlast::PorText, Cil::Porost, Prevod::Text852, "", false},
    {"MAJ_KOD", Zvlast::Majitel, Cil::Porost, Prevod::BezMezer, "", false},
    {"MAJ_DRUH", Zvlast::Majitel, Cil::Porost, Prevod::Cele, "", false},
    {"KATEGORIE", Zvlast::Kategorie, Cil::Porost, Prevod::Text, "", false},
    {"ORG_UROVEN", Zvlast::OrgUroven, Cil::Porost, Prevod::Text, "", false},
    {"PSK_P0", Zvlast::Zadne, Cil::Skupina, Prevod::Realne, "", false},
    {"PSK_V", Zvlast::Zadne, Cil::Skupina, Prevod::Realne, "", false},
    {"PSK_P", Zvlast::Zadne, Cil::Skupina, Prevod::Realne, "", true},
    {"SLT", Zvlast::Zadne, Cil::Skupina, Prevod::Text, "", false},
    {"TER_TYP", Zvlast::Zadne, Cil::Skupina, Prevod::Text, "", false},
    {"LT", Zvlast::Zadne, Cil::Skupina, Prevod::Text, "", true},
    {"DAN", Zvlast::Zadne, Cil::Skupina, Prevod::Text, "", true},
    {"PRIB_VZD", Zvlast::Zadne, Cil::Skupina, Prevod::Cele, "", false},
    {"HOSP_ZP", Zvlast::Zadne, Cil::Skupina, Prevod::Cele, "", false},
    {"PSK_TEXT", Zvlast::Zadne, Cil::Skupina, Prevod::Text852, "", false},
    {"ETAZ_TEXT", Zvlast::EtazText, Cil::Skupina, Prevod::Text852, "", false},
    {"KVAL_P", Zvlast::Zadne, Cil::PlochaDleSouboru, Prevod::CiselnyText, "", false},
    {"KAT_PAR_KOD", Zvlast::Zadne, Cil::PlochaDleSouboru, Prevod::Cele, "", false},
    {"KU_KOD", Zvlast::Zadne, Cil::PlochaDleSouboru, Prevod::Cele, "", true},
    {"LES_URAD", Zvlast::Zadne, Cil::PlochaDleSouboru, Prevod::Cele, "", true},
    {"BZL_P0", Zvlast::Zadne, Cil::Bezlesi, Prevod::Realne, "", false},
    {"BZL_P", Zvlast::Zadne, Cil::Bezlesi, Prevod::Realne, "", false},
    {"BZL_V", Zvlast::Zadne, Cil::Bezlesi, Prevod::Realne, "", false},
    {"BZL_VYUZ", Zvlast::Zadne, Cil::Bezlesi, Prevod::Text852, "", false},
    {"BZL_DRUH", Zvlast::Zadne, Cil::Bezlesi, Prevod::Text852, "", false},
    {"JP_PUPFL", Zvlast::Zadne, Cil::JinyPozemek, Prevod::Text, "", false},
    {"JP_P0", Zvlast::Zadne, Cil::JinyPozemek, Prevod::Realne, "", false},
    {"JP_P", Zvlast::Zadne, Cil::JinyPozemek, Prevod::Realne, "", false},
    {"JP_V", Zvlast::Zadne, Cil::JinyPozemek, Prevod::Realne, "", false},
    {"DRUH_POZ", Zvlast::DruhPozJP, Cil::JinyPozemek, Prevod::Text, "", false},
    {"JP_VYUZ", Zvlast::Zadne, Cil::JinyPozemek, Prevod::Text852, "", false},
    {"JP_DRUH", Zvlast::Zadne, Cil::JinyPozemek, Prevod::Text852, "", false},
    {"ETAZ_PS", Zvlast::Zadne, Cil::Etaz, Prevod::Realne, "", false},
    {"ETAZ_PP", Zvlast::Zadne, Cil::Etaz, Prevod::Realne, "", false},
    {"PRO_P", Zvlast::Zadne, Cil::Etaz, Prevod::Realne, "", false},
    {"TV_P", Zvlast::Zadne, Cil::Etaz, Prevod::Realne, "", false},
    {"TO_P", Zvlast::Zadne, Cil::Etaz, Prevod::Realne, "", false},
    {"TVYB_P", Zvlast::Zadne, Cil::Etaz, Prevod::Realne, "", false},
    {"HS", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"OBMYTI", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"OBN_DOBA", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"POC_OBNOVY", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"VEK", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"ZAKM", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"M_Z_ZASOBY", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"M_TEZ_PROC", Zvlast::Zadne, Cil::Etaz, Prevod::Cele, "", false},
    {"PRO_POC", Zvlast::Zadne, Cil::Etaz, Prevod::CiselnyText, "", false},
    {"TV_POC", Zvlast::Zadne, Cil::Etaz, Prevod::CiselnyText, "", false},
    {"ODVOZ_TEZ", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"HOSP_TV", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"PRO_NAL", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"TV_NAL", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"TO_NAL", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"TO_DUVOD", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"TO_ZPUSOB", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"TVYB_NAL", Zvlast::Zadne, Cil::Etaz, Prevod::Text, "", false},
    {"MZD", Zvlast::Mzd, Cil::Etaz, Prevod::Text, "MZDs", true},
    {"DR_PUVOD", Zvlast::Zadne, Cil::Drevina, Prevod::Text, "", false},
    {"GEN_KLAS", Zvlast::Zadne, Cil::Drevina, Prevod::Text, "", false},
    {"VYB_STR", Zvlast::Zadne, Cil::Drevina, Prevod::Text, "", false},
    {"DR_KVAL", Zvlast::Zadne, Cil::Drevina, Prevod::Text, "", false},
    {"ZAST", Zvlast::Zadne, Cil::Drevina, Prevod::CiselnyText, "", false},
    {"VYSKA", Zvlast::Zadne, Cil::Drevina, Prevod::CiselnyText, "", false},
    {"TLOUSTKA", Zvlast::Zadne, Cil::Drevina, Prevod::CiselnyText, "", false},
    {"PROC_SOUS", Zvlast::Zadne, Cil::Drevina, Prevod::CiselnyText, "", false},
    {"DR_TV", Zvlast::Zadne, Cil::Drevina, Prevod::CiselnyText, "", true},
    {"DR_TO", Zvlast::Zadne, Cil::Drevina, Prevod::CiselnyText, "", true},
    {"BON_A", Zvlast::Zadne, Cil::Drevina, Prevod::Cele, "", true},
    {"DR_ZAS_HA", Zvlast::Zadne, Cil::Drevina, Prevod::Cele, "", true},
    {"DR_ZAS_CEL", Zvlast::Zadne, Cil::Drevina, Prevod::Cele, "", true},
    {"DR_ZAS_TAB", Zvlast::Zadne, Cil::Drevina, Prevod::Cele, "ZAS_TAB_HA", true},
    {"BON_R", Zvlast::Zadne, Cil::Drevina, Prevod::Cele, "", false},
    {"DR_TVYB", Zvlast::Zadne, Cil::Drevina, Prevod::Cele, "", false},
    {"ZAL_DR", Zvlast::ZalDr, Cil::Etaz, Prevod::Text, "", false},
    {"ZAL_DRUH", Zvlast::ZalDruh, Cil::Etaz, Prevod::Text, "", false},
    {"ZAL_P", Zvlast::ZalP, Cil::Etaz, Prevod::Text, "", false},
    {"ZAL_DR_P", Zvlast::ZalDrP, Cil::Etaz, Prevod::Text, "", false},
    {"POSKOZ_D", Zvlast::PoskozD, Cil::Drevina, Prevod::Text, "", false},
    {"POSKOZ_R", Zvlast::PoskozR, Cil::Drevina, Prevod::Text, "", false},
};

constexpr int kHodnotovyPosun = 1000;  // handler ids of the value pass start here; -1: not taken

// Linear search by exact match, so `upper` must already be upper-cased. nastavuj selects the key
// table; otherwise the value table is searched. For example, "ODD" gives 19 in the key pass, and
// "SDR_POR" gives 1000 in the value pass.
int najdi(std::string_view upper, bool nastavuj)
{
    // A name found only in the other pass's table gives -1 here, so that column is skipped in this
    // pass.
    if (nastavuj) {
        for (size_t i = 0; i < std::size(kKlicove); ++i)
            if (kKlicove[i].jmeno == upper) return static_cast<int>(i);
    } else {
        for (size_t i = 0; i < std::size(kHodnotove); ++i)
            if (kHodnotove[i].jmeno == upper) return kHodnotovyPosun + static_cast<int>(i);
    }
    return -1;
}

using Hodnota = std::variant<int32_t, double, std::string>;
using PropCache = TImportStandardPP_FST::PropCache;

// Parses a whole int32 after RemoveBlanksOrZero. Throws EConvertError on empty text, trailing
// characters or overflow.
int32_t celeCislo(std::string_view v)
{
    const std::string t = mat1::RemoveBlanksOrZero(v);
    int32_t value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // from_chars does not accept a leading '+', so it is skipped by hand. "+12" gives 12, but a
    // lone "+" leaves begin == end and throws.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Failure on `ptr != end` rejects partial numbers such as "12a". ec catches values outside the
    // int32 range.
    if (ec != std::errc() || ptr != end || begin == end)
        throw EConvertError("'" + std::string(v) + std::string("' není platné celé číslo"_cz));
    return value;
}

// Parses with StrToFloatAny after RemoveBlanksOrZero; infinity and NaN become 0.0.
double realne(std::string_view v)
{
    const double d = U_string::StrToFloatAny(mat1::RemoveBlanksOrZero(v));
    return std::isfinite(d) ? d : 0.0;
}

// A single dispatch from the column's Prevod to a typed value. Only Cele can throw here, through
// celeCislo.
Hodnota preved(Prevod p, const std::string& v)
{
    switch (p) {
    case Prevod::Text: return v;
    case Prevod::Text852: return mat1::Cp852ToCp1250(v);
    case Prevod::BezMezer: return mat1::RemoveBlanksOrZero(v);
    case Prevod::Cele: return celeCislo(v);
    case Prevod::Cislice: return mat1::DigitsToInt(mat1::RemoveBlanksOrZero(v));
    case Prevod::CiselnyText: return mat1::DigitsToInt(v);
    case Prevod::Realne: return realne(v);
    }
    // Reached only for a Prevod value outside the enumerators; the text is returned unchanged.
    return v;
}

// A converted value or a column's text as it stands, as the slot of a property takes it.
int32_t jakoCele(const Hodnota& h)
{
    // A double is rounded half away from zero and clamped to the int32 range. 2.5 gives 3, and
    // 3e10 gives 2147483647.
    if (auto* i = std::get_if<int32_t>(&h)) return *i;
    if (auto* d = std::get_if<double>(&h))
        return static_cast<int32_t>(std::clamp(std::round(*d), -2147483648.0, 2147483647.0));
    return mat1::DigitsToInt(std::get<std::string>(h));
}
int32_t jakoCele(const std::string& text) { return mat1::DigitsToInt(text); }

double jakoRealne(const Hodnota& h)
{
    if (auto* i = std::get_if<int32_t>(&h)) return *i;
    if (auto* d = std::get_if<double>(&h)) return *d;
    return realne(std::get<std::string>(h));
}
double jakoRealne(const std::string& text) { return realne(text); }

// Numbers become text through std::to_string; a double such as 1.5 therefore comes out as
// "1.500000".
void jakoText(const Hodnota& h, std::string& out)
{
    if (auto* i = std::get_if<int32_t>(&h)) out = std::to_string(*i);
    else if (auto* d = std::get_if<double>(&h)) out = std::to_string(*d);
    else out = std::get<std::string>(h);
}
void jakoText(const std::string& text, std::string& out) { out = text; }

// Through the setter, or into the stored field where the property has one and no setter is wanted. The property is
// looked up by name once per class and kept in `cache`; the value passes through `v`, the importer's own, whose text
// keeps its room from row to row.
template <class H>
void zapis(TPersistent& e, std::string_view name, const H& h, bool setter, PropCache& cache, PropValue& v)
{
    // The cache holds one class at a time. Writing the same column into elements of another class
    // repeats the lookup and replaces the cached entry.
    const ClassInfo& cls = e.classInfo();
    if (cache.trida != &cls) {
        const int i = cls.indexOfProp(name);
        cache.trida = &cls;
        // A property missing from the class is cached as null, so later rows for that class skip
        // it without another search.
        cache.info = i < 0 ? nullptr : cls.prop(i);
    }
    const PropInfo* info = cache.info;
    if (!info) return;
    v.slot = slotForKind(info->kind);
    // Property kinds with no ordinal, floating or string slot are not written at all.
    switch (v.slot) {
    case ValueSlot::ordinal: v.ordinal = jakoCele(h); break;
    case ValueSlot::floating: v.floating = jakoRealne(h); break;
    case ValueSlot::string: jakoText(h, v.string); break;
    default: return;
    }
    // Without a setter request the raw field is preferred. A property with no raw field still goes
    // through its setter when writable, so setter=false does not guarantee a raw write.
    if (!setter && info->hasRaw()) info->rawWrite(*info, e, v);
    else if (info->canWrite()) info->write(*info, e, v);
}

// Upper-cases the file name so comparisons against "PP.FST", "BZL.FST" and "JP.FST" ignore case.
// "psk.fst" is treated as "PP.FST".
std::string soubor(const std::string& jmeno)
{
    std::string upper = lhp::text::toUpperAscii(jmeno);
    return upper == "PSK.FST" ? std::string("PP.FST") : upper;
}

} // namespace

namespace {
// One slot past all column slots of both tables, reserved for the MZD column's property cache; the
// constructor sizes both vectors to hold it.
constexpr size_t kCacheMZDs = std::size(kKlicove) + std::size(kHodnotove);

// As TLHC::BezlesiVzdy and JinyPozemekVzdy from the stand those find.
TBezlesi* bezlesiVzdy(TPorost* p)
{
    // A null stand gives null, so a missing level makes the generic write skip the column instead
    // of dereferencing.
    return p ? as<TBezlesi>(p->BezlesiMN()->AktualniPrvekVzdy()) : nullptr;
}

TJinyPozemek* jinyPozemekVzdy(TPorost* p)
{
    return p ? as<TJinyPozemek>(p->JinyPozemekMN()->AktualniPrvekVzdy()) : nullptr;
}
} // namespace

// One property cache and one conversion memo per column of both tables, plus the MZD slot at
// kCacheMZDs.
TImportStandardPP_FST::TImportStandardPP_FST() : vlastnosti_(kCacheMZDs + 1), prevody_(kCacheMZDs + 1) {}
TImportStandardPP_FST::~TImportStandardPP_FST() = default;

// A new unit invalidates every cached level, since the chain's elements belong to the previous
// unit.
void TImportStandardPP_FST::NastavLHC(TLHC* lhc)
{
    lhc_ = lhc;
    retez_ = Retez{};
}

// Drops the whole cached chain when any current element changed or any object was destroyed since
// ulozRetez last recorded the counters. Every level accessor calls it first.
void TImportStandardPP_FST::overRetez()
{
    if (retez_.zmeny != TLesniMnozina::ZmenyAktualnichPrvku() || retez_.zniceno != destroyedObjectCount())
        retez_ = Retez{};
}

// Records the counters after this importer's own walk or key step. Otherwise the changes those
// steps make would invalidate the chain on the next call.
void TImportStandardPP_FST::ulozRetez()
{
    // What the walk itself made current lies below the levels it kept.
    retez_.zmeny = TLesniMnozina::ZmenyAktualnichPrvku();
    retez_.zniceno = destroyedObjectCount();
}

// A snapshot taken before a key step, so the step can tell whether it destroyed objects or had a
// key rejected.
TImportStandardPP_FST::Stav TImportStandardPP_FST::stavRetezu() const
{
    return {destroyedObjectCount(), PocetOdmitnutychKlicu()};
}

// After a key step at `uroven`, keeps the levels above it and clears that level and everything
// below. For example, uroven 3 (stand) clears por, psk, etaz and the species, and clears the kept
// keys of levels 3 to 5.
void TImportStandardPP_FST::ponechRetezNad(int uroven, const Stav& pred)
{
    const Stav ted = stavRetezu();
    // If the step destroyed anything or had a key rejected, no cached pointer or key can be
    // trusted, so everything is reset.
    if (ted.zniceno != pred.zniceno || ted.odmitnuto != pred.odmitnuto) {
        retez_ = Retez{};
        return;
    }
    if (uroven <= 1) retez_.odd = nullptr;
    if (uroven <= 2) retez_.dil = nullptr;
    if (uroven <= 3) retez_.por = nullptr;
    if (uroven <= 4) retez_.psk = nullptr;
    if (uroven <= 5) retez_.etaz = nullptr;
    if (uroven <= 6) retez_.drevinaZnama = false;
    // Keys exist only for levels 2 to 5, at index level-2. Uroven 1 and 6 clear respectively all
    // of them and none.
    for (int k = std::max(uroven, 2); k <= 5; ++k) retez_.klice[k - 2] = Klic{};
    ulozRetez();
}

// Returns true when a key cell repeats the last one at this level and the element it chose is
// unchanged. The caller can then skip the find-or-create and keep the lower levels.
bool TImportStandardPP_FST::opakujeKlic(int uroven, const TElement* aktualni, const std::string& v,
                                        const std::string& pole) const
{
    // Called with the chain checked (overRetez) and `aktualni` the set's current element as the chain holds it:
    // since the key was kept no current element changed, except by this importer's own levels below, and nothing
    // was destroyed (the set is alive).
    const Klic& k = retez_.klice[uroven - 2];
    // Every condition must hold: same element still current, nothing destroyed, same set version,
    // same cell text, the key field still equal to what was stored, and the element's name
    // unchanged.
    if (!k.prvek || k.zniceno != destroyedObjectCount() || k.prvek != aktualni || k.verze != k.set->VerzePrvku() ||
        k.text != v || pole != k.pole)
        return false;
    const auto jmeno = k.prvek->NameText();
    return jmeno && *jmeno == k.jmeno;
}

// Remembers a key only when the step destroyed nothing, had no key rejected, and `pole` points at
// the element's key field. A null `pole` means the field did not end up equal to the key, and
// nothing is kept.
void TImportStandardPP_FST::zapamatujKlic(int uroven, const TLesniMnozina& set, const std::string& v,
                                          const Stav& pred, const std::string* pole)
{
    const Stav ted = stavRetezu();
    if (!pole || ted.zniceno != pred.zniceno || ted.odmitnuto != pred.odmitnuto) return;
    const TElement* prvek = set.AktualniPrvek();
    const auto jmeno = prvek ? prvek->NameText() : std::nullopt;
    // An element without a name is not remembered, since opakujeKlic compares names.
    if (!jmeno) return;
    Klic& k = retez_.klice[uroven - 2];
    k.text = v;
    k.prvek = prvek;
    k.set = &set;
    k.zniceno = ted.zniceno;
    k.verze = set.VerzePrvku();
    k.jmeno = *jmeno;
    k.pole = *pole;
}

// True when the category cell repeats the last one and the set still holds exactly the elements
// recorded then. That means the same order, names and KATEGORIE values, with the same separator.
bool TImportStandardPP_FST::kategorieBezeZmeny(const TLesniMnozina& set, const std::string& v) const
{
    const Kategorie& k = kategorie_;
    // Nothing destroyed since: the set is the one seen then, not another at its address.
    if (k.set != &set || k.zniceno != destroyedObjectCount() || k.verze != set.VerzePrvku() || k.text != v ||
        k.oddelovac != Oddelovac)
        return false;
    const auto* items = set.Items();
    std::size_t i = 0;
    if (items) {
        // Only members counted by JePrvek take part, matching how zapamatujKategorie recorded
        // them.
        for (const TElement* e : *items) {
            if (!set.JePrvek(e)) continue;
            if (i == k.prvky.size()) return false;
            const Kategorie::Prvek& p = k.prvky[i++];
            const auto* kat = as<TKategorie1>(e);
            const auto jmeno = e->NameText();
            if (e != p.prvek || !kat || !jmeno || *jmeno != p.jmeno || kat->KATEGORIE != p.kategorie) return false;
        }
    }
    // A set that lost members since then leaves i short of the record and fails here.
    return i == k.prvky.size();
}

// The snapshot is first made invalid by clearing set. If a member is not a TKategorie1 or has no
// name, the early return leaves nothing to match.
void TImportStandardPP_FST::zapamatujKategorie(const TLesniMnozina& set, const std::string& v)
{
    Kategorie& k = kategorie_;
    k.set = nullptr;
    k.prvky.clear();
    if (const auto* items = set.Items()) {
        for (const TElement* e : *items) {
            if (!set.JePrvek(e)) continue;
            const auto* kat = as<TKategorie1>(e);
            const auto jmeno = e->NameText();
            if (!kat || !jmeno) return;
            k.prvky.push_back({e, std::string(*jmeno), kat->KATEGORIE});
        }
    }
    k.set = &set;
    k.verze = set.VerzePrvku();
    k.zniceno = destroyedObjectCount();
    k.text = v;
    k.oddelovac = Oddelovac;
}

// As TLHC::OddeleniVzdy, DilecVzdy, PorostVzdy, PorostniSkupinaVzdy and EtazVzdy; a level that came out none is
// walked again next time, as those would.
TOddeleni* TImportStandardPP_FST::oddeleniVzdy(TLHC& lhc)
{
    // Each accessor below fills its level from the parent's current element, creating it if
    // needed, and caches it until overRetez or a key step clears it. The parent is reached
    // recursively, so asking for a storey may fill every level above it.
    overRetez();
    if (!retez_.odd) {
        retez_.odd = lhc.OddeleniVzdy();
        ulozRetez();
    }
    return retez_.odd;
}

TDilec* TImportStandardPP_FST::dilecVzdy(TLHC& lhc)
{
    overRetez();
    if (!retez_.dil) {
        TOddeleni* o = oddeleniVzdy(lhc);
        retez_.dil = o ? as<TDilec>(o->DilecMN()->AktualniPrvekVzdy()) : nullptr;
        ulozRetez();
    }
    return retez_.dil;
}

TPorost* TImportStandardPP_FST::porostVzdy(TLHC& lhc)
{
    overRetez();
    if (!retez_.por) {
        TDilec* d = dilecVzdy(lhc);
        retez_.por = d ? as<TPorost>(d->PorostMN()->AktualniPrvekVzdy()) : nullptr;
        ulozRetez();
    }
    return retez_.por;
}

TPorostniSkupina* TImportStandardPP_FST::skupinaVzdy(TLHC& lhc)
{
    overRetez();
    if (!retez_.psk) {
        TPorost* p = porostVzdy(lhc);
        retez_.psk = p ? as<TPorostniSkupina>(p->PorostniSkupinaMN()->AktualniPrvekVzdy()) : nullptr;
        ulozRetez();
    }
    return retez_.psk;
}

// Unlike the levels above, a null species is cached too, through drevinaZnama, so a row without a
// species does not search again for each column.
TDrevina* TImportStandardPP_FST::drevina(TLHC& lhc)
{
    overRetez();
    if (!retez_.drevinaZnama) {
        retez_.drevina = etazVzdy(lhc)->Drevina();
        retez_.drevinaZnama = true;
        ulozRetez();
    }
    return retez_.drevina;
}

TEtaz* TImportStandardPP_FST::etazVzdy(TLHC& lhc)
{
    overRetez();
    if (!retez_.etaz) {
        TPorostniSkupina* g = skupinaVzdy(lhc);
        retez_.etaz = g ? as<TEtaz>(g->EtazMN()->AktualniPrvekVzdy()) : nullptr;
        ulozRetez();
    }
    return retez_.etaz;
}

// Every element is entered and visited; the filtering happens in Visit.
bool TImportStandardPP_FST::GoInside(TElement*)
{
    return true;
}

bool TImportStandardPP_FST::VisitBefore(TElement*)
{
    return true;
}

// Handles one named string element as one column of the current pass. Non-string elements and
// names absent from the pass's table are ignored.
void TImportStandardPP_FST::Visit(TElement* element)
{
    auto* s = as<TStringElement>(element);
    if (!s) return;
    const int h = najdi(lhp::text::toUpper(s->GetName()), Nastavuj);
    obnovSoubor();
    // lhc_.get() can give null, and then no column is written.
    if (TLHC* lhc = lhc_.get(); lhc && h >= 0) sloupec(*lhc, h, s->value());
}

// One handler id per header column, in column order; -1 marks a column this pass does not take.
std::vector<int> TImportStandardPP_FST::handlery(TPrenasecZeStandarduData& reader, bool nastavuj)
{
    std::vector<int> out;
    auto* nosic = reader.GetNosicHlavicka();
    for (size_t i = 0; i < reader.PocetSloupcu(); ++i) {
        out.push_back(najdi(lhp::text::toUpper(nosic->GetItemName(static_cast<int>(i))), nastavuj));
    }
    return out;
}

void TImportStandardPP_FST::ZpracujRadek(TPrenasecZeStandarduData& reader)
{
    // Handler lists are rebuilt only for a new reader or a changed column count; otherwise every
    // row reuses them.
    if (cachedFor_ != &reader || klicove_.size() != reader.PocetSloupcu()) {
        klicove_ = handlery(reader, true);
        hodnotove_ = handlery(reader, false);
        cachedFor_ = &reader;
    }
    const std::vector<int>& hs = Nastavuj ? klicove_ : hodnotove_;
    obnovSoubor();
    TLHC* lhc = nullptr;
    uint64_t zniceno = 0;
    // Columns are applied left to right. Key columns therefore settle division before section,
    // section before stand, and so on, in the order the file lists them.
    for (size_t i = 0; i < hs.size(); ++i) {
        if (hs[i] < 0) continue;
        // Looked up again only after something was destroyed: the unit seen alive then is alive while nothing is.
        if (!lhc || zniceno != destroyedObjectCount()) {
            lhc = lhc_.get();
            zniceno = destroyedObjectCount();
        }
        // A unit that is gone ends the row; the remaining columns are not written.
        if (!lhc) return;
        sloupec(*lhc, hs[i], reader.Hodnota(i));
    }
}

// Keeps soubor_ in step with JmenoTextFile, recomputing the normalised name only when the option
// changes.
void TImportStandardPP_FST::obnovSoubor()
{
    if (JmenoTextFile != souborPro_) {
        souborPro_ = JmenoTextFile;
        soubor_ = soubor(JmenoTextFile);
    }
}

// Applies one cell. A special column is handled in the first switch, and most cases return there.
// Majitel and DruhPozJP break out only for the files they accept, and Zadne always breaks out.
// What breaks out is written as a plain property of the target level.
void TImportStandardPP_FST::sloupec(TLHC& unit, int handler, const std::string& v)
{
    TLHC* lhc = &unit;
    const bool klic = handler < kHodnotovyPosun;
    const Sloupec& s = klic ? kKlicove[handler] : kHodnotove[handler - kHodnotovyPosun];
    const std::string_view prop = s.vlastnost.empty() ? s.jmeno : s.vlastnost;
    const std::string& file = soubor_;
    const std::string& sep = Oddelovac;
    switch (s.zvlast) {
    case Zvlast::LhcKod:
        // The Cislice conversion goes through the per-slot memo. The cell also marks the unit's
        // data origin with the PUVOD_DAT_PP option.
        lhc->LHC_KOD = std::get<int32_t>(prevod(handler, static_cast<uint8_t>(s.prevod), v));
        lhc->PUVOD_DAT = PUVOD_DAT_PP;
        return;
    case Zvlast::Odd: {
        // With this option set, a division cell is ignored entirely, including its number check.
        if (NevytvaretNoveOddeleni) return;
        const int32_t k = celeCislo(v);
        TOddeleniMN* list = lhc->OddeleniMN();
        // A new division is made only when the current one's name differs from the number's
        // decimal text. "007" and "7" therefore both select a division named "7".
        if (list->JmenoAktualnihoPrvku() != std::to_string(k)) list->NovyPrvek(std::to_string(k));
        if (TOddeleni* odd = lhc->Oddeleni()) odd->SetODD(k);
        return;
    }
    case Zvlast::Dil: {
        TOddeleni* odd = oddeleniVzdy(*lhc);
        // A repeated section key leaves the current section and the levels below it untouched.
        if (retez_.dil && opakujeKlic(2, retez_.dil, v, retez_.dil->DIL)) return;
        TDilecMN* list = odd->DilecMN();
        const Stav pred = stavRetezu();
        list->NovyNeboAktualniPrvek(v);
        TDilec* d = odd->Dilec();
        if (d) d->SetDIL(v);
        ponechRetezNad(2, pred);
        // The key is remembered only when the section ended up holding exactly this key text.
        zapamatujKlic(2, *list, v, pred, d && d->DIL == v ? &d->DIL : nullptr);
        return;
    }
    case Zvlast::Por: {
        TDilec* d = dilecVzdy(*lhc);
        if (retez_.por && opakujeKlic(3, retez_.por, v, retez_.por->POR)) return;
        TPorostMN* list = d->PorostMN();
        const Stav pred = stavRetezu();
        list->NovyNeboAktualniPrvek(v);
        TPorost* p = d->Porost();
        if (p) p->SetPOR(v);
        ponechRetezNad(3, pred);
        zapamatujKlic(3, *list, v, pred, p && p->POR == v ? &p->POR : nullptr);
        return;
    }
    case Zvlast::Psk: {
        TPorost* por = porostVzdy(*lhc);
        if (retez_.psk && opakujeKlic(4, retez_.psk, v, retez_.psk->PSK)) return;
        TPorostniSkupinaMN* list = por->PorostniSkupinaMN();
        // The key is normalised before lookup, while the raw cell text is what is remembered. The
        // stored field is compared with the normalised form.
        const std::string p = mat1::NormalizePSK(v);
        const Stav pred = stavRetezu();
        list->NovyNeboAktualniPrvek(p);
        // A group found or made under this key already holds it: setting it again would change nothing.
        TPorostniSkupina* g = por->PorostniSkupina();
        if (g && g->PSK != p) g->SetPSK(p);
        ponechRetezNad(4, pred);
        zapamatujKlic(4, *list, v, pred, g && g->PSK == p ? &g->PSK : nullptr);
        return;
    }
    case Zvlast::Etaz: {
        TPorostniSkupina* g = skupinaVzdy(*lhc);
        if (retez_.etaz && opakujeKlic(5, retez_.etaz, v, retez_.etaz->ETAZ)) return;
        TEtazMN* list = g->EtazMN();
        const Stav pred = stavRetezu();
        list->NovyNeboAktualniPrvek(v);
        TEtaz* e = g->Etaz();
        if (e) e->SetETAZ(v);
        ponechRetezNad(5, pred);
        // Unlike the levels above, the storey key is remembered whenever a storey exists, without
        // checking that ETAZ equals the cell.
        zapamatujKlic(5, *list, v, pred, e ? &e->ETAZ : nullptr);
        return;
    }
    case Zvlast::DrZkr: {
        TEtaz* e = etazVzdy(*lhc);
        const Stav pred = stavRetezu();
        TDrevina* d = nullptr;
        // An empty species cell clears the current species, so the species columns of this row
        // find none and write nothing.
        if (v.empty()) {
            e->DrevinaMN()->SetAktualniPrvek(nullptr);
        } else {
            // Named at once as the species key names it, so that taking the key renames nothing.
            std::string klic = v;
            mat1::NormalizeDrZkr(klic);
            e->DrevinaMN()->NovyPrvekVzdy(klic);
            d = e->Drevina();
            if (d) d->SetDR_ZKR(v);
        }
        // Level 6 drops only the cached species; the higher levels and all kept keys stay.
        ponechRetezNad(6, pred);
        // The species columns of the row write into the species made here, while the chain holds.
        if (retez_.zmeny != UINT64_MAX) {
            retez_.drevina = d;
            retez_.drevinaZnama = true;
        }
        return;
    }
    case Zvlast::Bzl: {
        // The number is parsed first, so bad text throws before any non-forest element is created.
        const int32_t n = celeCislo(v);
        TPorost* p = lhc->PorostVzdy();
        p->BezlesiMN()->NovyPrvekVzdy(v);
        if (auto* b = as<TBezlesi>(p->BezlesiMN()->AktualniPrvek())) b->SetBZL(n);
        return;
    }
    case Zvlast::Jp: {
        const int32_t n = celeCislo(v);
        TDilec* d = lhc->DilecVzdy();
        TPorost* p = lhc->PorostVzdy();
        // A placeholder "-" fills an empty stand or section designation before a plot of other
        // land is added under them.
        if (p->POR.empty()) p->SetPOR("-");
        if (d->DIL.empty()) d->SetDIL("-");
        p->JinyPozemekMN()->NovyPrvekVzdy(v);
        if (auto* j = as<TJinyPozemek>(p->JinyPozemekMN()->AktualniPrvek())) j->SetJP(n);
        return;
    }
    case Zvlast::PorText: {
        TPorost* p = porostVzdy(*lhc);
        // Only the first stand text line is taken; later cells for a stand that already has lines
        // are dropped.
        if (p->PorText()->Lines.empty()) p->PorText()->Lines.push_back(mat1::Cp852ToCp1250(v));
        return;
    }
    case Zvlast::Majitel:
        // Owner columns are taken only from the stand, non-forest and (with MajitelZJP) other-land
        // files. They are then written as plain properties of the stand.
        if (file != "PP.FST" && file != "BZL.FST" && !(file == "JP.FST" && MajitelZJP)) return;
        break;
    case Zvlast::Kategorie: {
        TKategorie1MN* list = porostVzdy(*lhc)->Kategorie1MN();
        // Rewriting an unchanged category list is skipped, since it would rebuild the same
        // members.
        if (kategorieBezeZmeny(*list, v)) return;
        const uint64_t zniceno = destroyedObjectCount();
        list->NastavJmenaZeSeznamu(v, sep);
        list->NastavPropertyZeSeznamu(s.jmeno, v, sep);
        // The snapshot is kept only when the rewrite destroyed nothing, because destroyed members
        // would make the recorded pointers unreliable.
        if (destroyedObjectCount() == zniceno) zapamatujKategorie(*list, v);
        return;
    }
    case Zvlast::OrgUroven: {
        TPorost* p = porostVzdy(*lhc);
        TLesniMnozina* list = s.zvlast == Zvlast::Kategorie ? static_cast<TLesniMnozina*>(p->Kategorie1MN())
                                                            : static_cast<TLesniMnozina*>(p->Org_UrovenMN());
        // The cell is a list split by Oddelovac. Names are set from it first, and then the
        // property of each named member.
        list->NastavJmenaZeSeznamu(v, sep);
        list->NastavPropertyZeSeznamu(s.jmeno, v, sep);
        return;
    }
    case Zvlast::EtazText: {
        TPorostniSkupina* g = skupinaVzdy(*lhc);
        // Each cell appends to the group text, so a group with several storeys collects one "
        // ETÁŽ: " part per storey row.
        g->PSK_TEXT = g->PSK_TEXT + std::string(" ETÁŽ: "_cz) + mat1::Cp852ToCp1250(v);
        return;
    }
    case Zvlast::Mzd:
        // Blanks are removed and the value is written through the setter. It uses the extra cache
        // slot rather than the column's own.
        zapis(*etazVzdy(*lhc), "MZDs", mat1::RemoveBlanks(v), true, vlastnosti_[kCacheMZDs], zapisovana_);
        return;
    case Zvlast::DruhPozJP:
        // The land-type column is taken only from the other-land file.
        if (file != "JP.FST") return;
        break;
    case Zvlast::ZalDr: {
        if (v.empty()) return;
        TEtaz* e = etazVzdy(*lhc);
        TZalesneniMN* list = e->ZalesneniMN();
        list->NastavJmenaZeSeznamu(v, sep);
        // Afforestation rows are named and filled from the species list, one entry per row.
        list->NastavPropertyZeSeznamu("ZAL_DR", v, sep);
        const auto rows = list->Prvky();
        if (rows.empty()) return;
        const std::string first = as<TZalesneni>(rows.front())->ZAL_DRUH;
        // Every row then takes the first row's ZAL_DRUH, or the storey's own value when that is
        // blank.
        list->NastavPropertyVsem("ZAL_DRUH", U_string::TrimSpaces(first).empty() ? e->GetZAL_DRUH() : first);
        return;
    }
    case Zvlast::ZalDruh: {
        if (v.empty()) return;
        TEtaz* e = etazVzdy(*lhc);
        // With no afforestation rows yet, the kind is kept on the storey. Later ZAL_DR handling
        // copies it to the rows.
        if (e->ZalesneniMN()->PocetPrvku() == 0) e->SetZAL_DRUH(v);
        else e->ZalesneniMN()->NastavPropertyZeSeznamu("ZAL_DRUH", v, sep);
        return;
    }
    case Zvlast::ZalP: {
        TZalesneniMN* list = etazVzdy(*lhc)->ZalesneniMN();
        // A positive area is spread over the rows per list entry. Values up to 0.001, including
        // unparsable text read as 0.0, are not spread.
        if (realne(v) > 0.001) list->NastavPropertyZeSeznamu("ZAL_P", v, sep);
        // A single value, with no separator in the cell, for several rows is set as the total
        // afforestation area. For example, "1.5" over 2 rows sets 1.5; "0.7;0.8" is only spread.
        if (!v.empty() && (sep.empty() || v.find(sep) == std::string::npos) && list->PocetPrvku() > 1)
            list->SetPlochaZalesneni(realne(v));
        return;
    }
    case Zvlast::ZalDrP: {
        const std::string t = mat1::RemoveBlanksOrZero(v);
        // A share that reduces to "0" is ignored.
        if (t == "0") return;
        TZalesneniMN* list = etazVzdy(*lhc)->ZalesneniMN();
        list->NastavPropertyZeSeznamu("ZAL_DR_P", t, sep);
        // After the shares change, the total area is written back through its setter.
        list->SetPlochaZalesneni(list->GetPlochaZalesneni());
        return;
    }
    case Zvlast::PoskozD: {
        // Damage columns need a current species and a non-empty cell; otherwise they are dropped.
        if (v.empty()) return;
        TDrevina* d = drevina(*lhc);
        if (!d) return;
        d->PoskozeniMN()->NastavJmenaZeSeznamu(v, sep);
        d->PoskozeniMN()->NastavPropertyZeSeznamu("POSKOZ_D", v, sep);
        return;
    }
    case Zvlast::PoskozR: {
        if (v.empty()) return;
        TDrevina* d = drevina(*lhc);
        if (!d) return;
        // A failing damage-extent list does not abort the import. The user is told the raw cell
        // text, and the row goes on.
        try {
            d->PoskozeniMN()->NastavPropertyZeSeznamu("POSKOZ_R10", v, sep);
        } catch (const std::exception&) {
            notifier().showMessage(MessageKind::Information,
                                   std::string("Chyba při načítání POSKOZ_R10.=\""_cz) + v + "\"");
        }
        return;
    }
    case Zvlast::Zadne: break;
    }
    // The generic write: the column's Cil picks the level. Levels reached through the chain may be
    // created on the way.
    TPersistent* target = nullptr;
    switch (s.cil) {
    case Cil::LHC: target = lhc; break;
    case Cil::Porost: target = porostVzdy(*lhc); break;
    case Cil::Skupina: target = skupinaVzdy(*lhc); break;
    case Cil::Etaz: target = etazVzdy(*lhc); break;
    case Cil::Drevina: target = drevina(*lhc); break;
    case Cil::Bezlesi: target = bezlesiVzdy(porostVzdy(*lhc)); break;
    case Cil::JinyPozemek: target = jinyPozemekVzdy(porostVzdy(*lhc)); break;
    case Cil::PlochaDleSouboru:
        // Area and parcel columns go to the other-land plot, the non-forest plot or the stand
        // group by file name. Any other file leaves no target.
        if (file == "JP.FST") target = jinyPozemekVzdy(porostVzdy(*lhc));
        else if (file == "BZL.FST") target = bezlesiVzdy(porostVzdy(*lhc));
        else if (file == "PP.FST") target = skupinaVzdy(*lhc);
        break;
    }
    // A species column of a row without a species, or a plot column of another file: nothing to write into.
    if (!target) return;
    // Cache slot index: key columns use their table index, and value columns follow after all key
    // columns.
    const size_t slot = klic ? static_cast<size_t>(handler) : std::size(kKlicove) + (handler - kHodnotovyPosun);
    // Plain text columns skip the conversion memo and are written from the cell itself.
    if (s.prevod == Prevod::Text) {
        zapis(*target, prop, v, s.setter, vlastnosti_[slot], zapisovana_);
        return;
    }
    zapis(*target, prop, prevod(handler, static_cast<uint8_t>(s.prevod), v), s.setter, vlastnosti_[slot],
          zapisovana_);
}

// Converts the cell with a per-column memo. A cell equal to the last one in that column returns
// the stored value; for example, "12" twice converts once. The returned reference stays valid only
// until the next call for the same slot.
const std::variant<int32_t, double, std::string>& TImportStandardPP_FST::prevod(int handler, uint8_t druh,
                                                                                 const std::string& v)
{
    // The conversions are plain functions of the text: a value as the previous row's converts as it did.
    const size_t slot = handler < kHodnotovyPosun ? static_cast<size_t>(handler)
                                                  : std::size(kKlicove) + (handler - kHodnotovyPosun);
    Prevedeno& p = prevody_[slot];
    if (!p.platne || p.zdroj != v) {
        // Marked invalid before converting, so a conversion that throws leaves no stale value to
        // be reused.
        p.platne = false;
        p.hodnota = preved(static_cast<Prevod>(druh), v);  // a text that is no integer raises here, remembered as nothing
        p.zdroj = v;
        p.platne = true;
    }
    return p.hodnota;
}

namespace {

// Finds a property by name ignoring case, with a linear scan over all properties of the element's
// class.
const PropInfo* vlastnostBezOhleduNaVelikost(const TPersistent& e, std::string_view name)
{
    const ClassInfo& cls = e.classInfo();
    const std::string upper = lhp::text::toUpper(name);
    for (int i = 0; i < cls.propCount(); ++i) {
        const PropInfo* p = cls.prop(i);
        if (lhp::text::toUpper(p->name) == upper) return p;
    }
    return nullptr;
}

// Sets a property from its text after converting it from code page 852 to 1250. Unknown or
// read-only properties are skipped silently.
void nastavDleJmena(TPersistent& e, std::string_view name, const std::string& value)
{
    const PropInfo* p = vlastnostBezOhleduNaVelikost(e, name);
    if (!p || !p->canWrite()) return;
    U_props::SetPropValueFromString(&e, p, mat1::Cp852ToCp1250(value));
}

} // namespace

// Fills a code list from a file: one element per row, named by the row number, with each column
// set into the property of the same name.
void NactiCiselnikZeStandardu(const std::string& fileName, TLesniMnozina& set)
{
    TPrenasecZeStandarduCiselnik reader(fileName);
    auto* nosic = reader.GetNosicHlavicka();
    // The end flag is checked after each read, so the read that hits the end adds no element.
    for (;;) {
        reader.NactiRadek();
        if (reader.GetKonec()) break;
        set.NovyPrvekVzdy(std::to_string(reader.CisloNactenehoRadku));
        auto* e = as<TPersistent>(set.AktualniPrvek());
        if (!e) continue;
        for (size_t i = 0; i < reader.PocetSloupcu(); ++i) {
            nastavDleJmena(*e, nosic->GetItemName(static_cast<int>(i)), reader.Hodnota(i));
        }
    }
}

// Same as the code-list loader, but reads owners with the data reader. Each column's property name
// gets the suffix "_C".
void NactiMajetkyZeStandardu(const std::string& fileName, TLesniMnozina& owners)
{
    TPrenasecZeStandarduData reader(fileName);
    auto* nosic = reader.GetNosicHlavicka();
    for (reader.NactiRadek(); !reader.GetKonec(); reader.NactiRadek()) {
        owners.NovyPrvekVzdy(std::to_string(reader.CisloNactenehoRadku));
        auto* e = as<TPersistent>(owners.AktualniPrvek());
        if (!e) continue;
        for (size_t i = 0; i < reader.PocetSloupcu(); ++i) {
            nastavDleJmena(*e, nosic->GetItemName(static_cast<int>(i)) + "_C", reader.Hodnota(i));
        }
    }
}

// Exposes the options that steer the import by name, each marked stored(false). Oddelovac splits
// list cells, JmenoTextFile selects the file-dependent rules, and Nastavuj chooses the pass.
// NevytvaretNoveOddeleni makes division cells ignored.
NBX_PROPERTIES(TImportStandardPP_FST, p)
{
    p.field("Oddelovac", &TImportStandardPP_FST::Oddelovac).stored(false);
    p.field("JmenoTextFile", &TImportStandardPP_FST::JmenoTextFile).stored(false);
    p.field("PUVOD_DAT_PP", &TImportStandardPP_FST::PUVOD_DAT_PP).stored(false);
    p.field("Nastavuj", &TImportStandardPP_FST::Nastavuj).stored(false);
    p.field("NevytvaretNoveOddeleni", &TImportStandardPP_FST::NevytvaretNoveOddeleni).stored(false);
}

} // namespace lhp::datasources
