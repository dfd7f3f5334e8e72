// The RUR folder's code lists read into the unit's code-list container, and the stand-group merge a GIS area
// table asks for.
#include "datasources/CiselnikyRur.h"

#include "codelists/mat1.h"
#include "codelists_model/CiselNebix.h"
#include "codelists_model/CodeListSets.h"
#include "codelists_model/Context.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/query.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace lhp::datasources {

using namespace lhp::literals;
using codelists::TCiselNebix;

namespace {

// A RUR table read through a cursor of its own, read-only, so the module's tables keep their rows and state.
class RurTable {
public:
    // The cursor shares the module's session but always points at the RUR database with the given
    // file as its table name, and it is read-only so nothing here can write back to RUR.
    RurTable(TOvr98& module, std::string file) : cursor_(module.session()), file_(std::move(file))
    {
        cursor_.setDatabaseName(std::string(kDbRur98));
        cursor_.setTableName(file_);
        cursor_.setReadOnly(true);
    }
    // Closing in the destructor lets each reader return or throw without leaving its cursor open.
    ~RurTable() { cursor_.close(); }
    RurTable(const RurTable&) = delete;
    RurTable& operator=(const RurTable&) = delete;

    void open() { cursor_.open(); }
    void close() { cursor_.close(); }
    tables::Cursor& operator*() { return cursor_; }
    tables::Cursor* operator->() { return &cursor_; }

    // Lets readers probe optional or renamed columns before reading; fieldByName is kept for
    // columns that every supported layout has.
    bool has(std::string_view column) { return cursor_.findField(column) != nullptr; }
    std::string text(std::string_view column) { return cursor_.fieldByName(column).asString(); }
    int32_t integer(std::string_view column) { return cursor_.fieldByName(column).asInteger(); }
    // The empty text when the table lacks the column.
    std::string textOrEmpty(std::string_view column)
    {
        tables::Field* f = cursor_.findField(column);
        return f != nullptr ? f->asString() : std::string();
    }

    template <class Row> void eachRow(Row&& row)
    {
        // Each call starts again from the first row, and the callback reads the current row
        // through this same object.
        for (cursor_.first(); !cursor_.eof(); cursor_.next()) row();
    }

private:
    tables::Cursor cursor_;
    std::string file_;
};

bool fileInRur(const TOvr98& module, std::string_view file)
{
    return paths::resolve(module.AdresarRUR() + "\\" + std::string(file)).has_value();
}

// A new element of the set's class, named so and appended as its last child; the set's new current element.
template <class Element> Element& newRow(TLesniMnozina& set, const std::string& name)
{
    // The set's current element becomes the new row, so it is looked up right after it is made; a
    // class mismatch throws instead of returning null.
    set.NovyPrvekVzdy(name);
    auto* row = as<Element>(set.AktualniPrvek());
    if (row == nullptr) {
        throw EFrameworkError(std::string("Prvek \""_cz) + name + "\" nelze vytvořit v množině " + set.GetName());
    }
    return *row;
}

// The set of the slot, made and appended to the container when it is missing.
template <class Set> Set& ensureSet(TCiselNebix& container, Set* (TCiselNebix::*slot)() const)
{
    if (Set* set = (container.*slot)()) {
        return *set;
    }
    // A missing set is made through its class info and handed to the container, which then holds
    // it; the same pointer is returned for filling.
    auto* made = static_cast<Set*>(Set::staticClassInfo().create());
    container.NextElement(made);
    return *made;
}

void nactiOLH(TCiselNebix& container, TOvr98& module)
{
    auto& set = ensureSet(container, &TCiselNebix::GetOLHMN);
    // A set that already has rows is kept as it is, so OLH is read at most once per container.
    if (set.PocetPrvku() != 0) {
        return;
    }
    RurTable t(module, "OLH.DB");
    t.open();
    // CIS_LIC is preferred over OLH_LIC; with neither column the licence text is left unset.
    const std::string_view licence = t.has("CIS_LIC") ? "CIS_LIC" : t.has("OLH_LIC") ? "OLH_LIC" : "";
    t.eachRow([&] {
        const std::string kod = t.text("KOD");
        auto& row = newRow<codelists::TOLH>(set, kod);
        row.KOD = kod;
        row.JMENO = t.text("POPIS");
        if (!licence.empty()) {
            row.CIS_LIC = t.text(licence);
        }
    });
}

void nactiTabHs(TCiselNebix& container, TOvr98& module)
{
    // Like OLH, a filled set is not read again.
    auto& set = ensureSet(container, &TCiselNebix::CisHsMN);
    if (set.PocetPrvku() != 0) {
        return;
    }
    RurTable t(module, "TAB_HS.DB");
    t.open();
    // The cursor is closed before PridejSEST_DTO and reopened after it, so the reopened cursor
    // sees the added column that the reads below ask for.
    if (!t.has("SEST_DTO") && !module.isReadOnly()) {
        t.close();
        module.PridejSEST_DTO();
        t.open();
    }
    // Only a module that writes nothing reads a table without the columns the upgrades add.
    const bool tolerant = module.isReadOnly();
    t.eachRow([&] {
        auto& row = newRow<codelists::TCisHs>(set, t.text("Cislo_HS"));
        row.CISLO_HS = t.integer("Cislo_HS");
        row.NAZEV_HS = t.text("NAZEV_HS");
        row.OBMYTI = t.integer("OBMYTI");
        row.OBN_DOBA = t.integer("OBN_DOBA");
        row.MZD = t.integer("POD_MEL_DR");
        row.ODVOZ_TEZ = tolerant ? t.textOrEmpty("ODVOZ_TEZ") : t.text("ODVOZ_TEZ");
        row.SetJdeDoSestavDTO(tolerant ? t.textOrEmpty("SEST_DTO") : t.text("SEST_DTO"));
    });
}

// The forest types of a row: blanks and commas become separators, a trailing "$X" is dropped.
std::string seznamTypu(std::string_view lt)
{
    // Runs of inner blanks each become one "$", then each comma becomes "$". Example: " 1A  2B,3C
    // X" gives "1A$2B$3C$X", and the check below cuts it to "1A$2B$3C".
    std::string s = ZnakNaText(MezeryNaText(lt, "$"), ',', "$");
    if (s.size() > 1 && s.compare(s.size() - 2, 2, "$X") == 0) {
        s.resize(s.size() - 2);
    }
    return s;
}

void nactiMelDrev(TCiselNebix& container, TOvr98& module)
{
    // Unlike OLH and TAB_HS, this set is not made when it is missing; without it MEL_DREV.DB is
    // not opened.
    codelists::TMZDHospSoubMN* set = container.MZDHospSoubMN();
    if (set == nullptr) {
        return;
    }
    RurTable t(module, "MEL_DREV.DB");
    t.open();
    t.eachRow([&] {
        // The name joins the two keys, e.g. Cislo_HS "12" and MZD "3" give "12 - 3".
        auto& row = newRow<codelists::TMZDHospSoub>(*set, t.text("Cislo_HS") + " - " + t.text("MZD"));
        row.CISLO_HS = t.integer("Cislo_HS");
        row.MZD = t.integer("MZD");
        // MEL_DR1 is always taken, even when blank; MEL_DR2 to MEL_DR10 are added only when they
        // are not blank. Example: "SM", "BK" and eight blanks give "SM$BK".
        std::string druhy = t.text("MEL_DR1");
        for (int i = 2; i <= 10; ++i) {
            const std::string value = t.text("MEL_DR" + std::to_string(i));
            if (!mat1::RemoveBlanks(value).empty()) {
                druhy += "$" + value;
            }
        }
        row.DR_ZKR = druhy;
        row.LT_SLT = seznamTypu(t.text("LT"));
    });
    // Runs once, after every row is in the set.
    set->ExpandLists();
}

void nactiSchu(TCiselNebix& container, TOvr98& module)
{
    codelists::TCisSCHUMN* set = container.CisSCHUMN();
    if (set == nullptr) {
        return;
    }
    RurTable t(module, "CisSCHU.db");
    t.open();
    t.eachRow([&] {
        auto& row = newRow<codelists::TCisSCHU>(*set, t.text("SCHU_KOD") + " - " + t.text("SCHU_NAZEV"));
        row.SCHU_KOD = t.integer("SCHU_KOD");
        row.SCHU_NAZEV = t.text("SCHU_NAZEV");
        row.SCHU_SML = t.text("SCHU_SML");
        row.SCHU_POPIS = t.text("SCHU_POPIS");
    });
    // A code 0 row is added only when the table has none, so the table's own row always wins over
    // this default.
    if (!set->ExistujePodleHodnotyProperty("SCHU_KOD", "0")) {
        auto& row = newRow<codelists::TCisSCHU>(*set, std::string("0 - Není SCHU"_cz));
        row.SCHU_KOD = 0;
        row.SCHU_NAZEV = "Není SCHU"_cz;
        row.SCHU_SML = "Není"_cz;
        row.SCHU_POPIS = "Plocha není součástí žádného smluvně chráněného území"_cz;
    }
}

void nactiOrgUr(codelists::TOrgUrMN& set, TOvr98& module, const std::string& file)
{
    RurTable t(module, file);
    t.open();
    t.eachRow([&] {
        auto& row = newRow<codelists::TOrgUr>(set, t.text("KOD") + " - " + t.text("POPIS"));
        row.Kod = t.text("KOD");
        row.Popis = t.text("POPIS");
    });
}

// The nineteen 5-year percentage columns of the older Probir layout, in the order of the ProcTV
// slots they fill.
constexpr std::string_view kStarsiSloupceProbirky[codelists::kThinningColumns] = {
    "Proc06_10", "Proc11_15", "Proc16_20", "Proc21_25", "Proc26_30", "Proc31_35", "Proc36_40",
    "Proc41_45", "Proc46_50", "Proc51_55", "Proc56_60", "Proc61_65", "Proc66_70", "Proc71_75",
    "Proc76_80", "Proc81_85", "Proc86_90", "Proc91_95", "Proc96_100",
};

void nactiProbirky(codelists::TProbirkaRurMN& set, TOvr98& module)
{
    RurTable t(module, "Probir.DB");
    t.open();
    // The current layout has ProcTV1 .. ProcTV16 (17 .. 19 later); a table without all sixteen is of the older
    // layout and has the nineteen 5-year columns instead.
    bool soucasne = true;
    // The check stops counting as soon as one column is missing, and a single missing column is
    // enough to choose the older layout.
    for (int k = 1; k <= 16; ++k) {
        soucasne = soucasne && t.has("ProcTV" + std::to_string(k));
    }
    t.eachRow([&] {
        auto& row = newRow<codelists::TProbirkaRur>(set, t.text("DREVINA"));
        row.Drevina = t.text("DREVINA");
        row.Podminka = t.text("PODMINKA");
        for (int k = 1; k <= codelists::kThinningColumns; ++k) {
            // In the older layout every slot is read from its 5-year column by position.
            if (!soucasne) {
                row.ProcTV[k - 1] = t.integer(kStarsiSloupceProbirky[k - 1]);
            } else if (const std::string column = "ProcTV" + std::to_string(k); k <= 16 || t.has(column)) {
                row.ProcTV[k - 1] = t.integer(column);
            }
        }
    });
}

} // namespace

std::string MezeryNaText(std::string_view text, std::string_view replacement)
{
    // Leading and trailing blanks are trimmed first, so the first kept character is never a blank
    // and text[i - 1] below is only read for i > b.
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string out;
    for (std::size_t i = b; i < e; ++i) {
        if (text[i] != ' ') {
            out += text[i];
        } else if (text[i - 1] != ' ') {
            out += replacement;
        }
    }
    return out;
}

std::string ZnakNaText(std::string_view text, char character, std::string_view replacement)
{
    std::string out;
    // Every match is replaced, including leading, trailing and repeated ones; "a,,b" with "$"
    // gives "a$$b".
    for (char c : text) {
        if (c == character) {
            out += replacement;
        } else {
            out += c;
        }
    }
    return out;
}

void NactiCiselNebix_DB98(TCiselNebix& container, TOvr98& module)
{
    // A module that writes nothing may serve an older or partial RUR folder: what it lacks is skipped.
    const auto table = [&](std::string_view file, auto&& read) {
        // A writable module reads every table, present or not; only a read-only one skips a file
        // that paths::resolve cannot find.
        if (module.isReadOnly() && !fileInRur(module, file)) {
            return;
        }
        read();
    };
    // The sets read on every call start empty, so that a second call replaces what the first one read.
    for (TLesniMnozina* set : std::initializer_list<TLesniMnozina*>{
             container.MZDHospSoubMN(), container.CisSCHUMN(), container.OrgUrMN(1), container.OrgUrMN(2),
             container.OrgUrMN(3), container.ProbirkaRurMN(), container.DubrinRSHMN()}) {
        if (set != nullptr) {
            // OLH and TAB_HS are not in this list; their sets keep their rows, and their readers
            // skip a filled set.
            set->VymazVse();
        }
    }
    table("OLH.DB", [&] { nactiOLH(container, module); });
    table("TAB_HS.DB", [&] { nactiTabHs(container, module); });
    table("MEL_DREV.DB", [&] { nactiMelDrev(container, module); });
    table("CisSCHU.db", [&] { nactiSchu(container, module); });
    // Level 3 is not read here but below, where its file is optional for writable modules too.
    for (int level = 1; level <= 2; ++level) {
        codelists::TOrgUrMN* set = container.OrgUrMN(level);
        if (set == nullptr) {
            continue;
        }
        const std::string file = "ORGUR" + std::to_string(level) + ".DB";
        // The lambda captures set and file by reference, which is only valid because table runs it
        // at once, inside this iteration.
        table(file, [&] { nactiOrgUr(*set, module, file); });
    }
    // Level 3, the thinning and the regeneration table are optional: read only when their file is there, and the
    // first two end silently on an error.
    if (codelists::TOrgUrMN* set = container.OrgUrMN(3)) {
        if (fileInRur(module, "ORGUR3.DB")) {
            // An EFrameworkError is swallowed, and rows added before it stay in the set, so a
            // failed read can leave the set partly filled.
            try {
                nactiOrgUr(*set, module, "ORGUR3.DB");
            } catch (const EFrameworkError&) {
            }
        }
    }
    if (codelists::TProbirkaRurMN* set = container.ProbirkaRurMN()) {
        if (fileInRur(module, "Probir.DB")) {
            try {
                nactiProbirky(*set, module);
            } catch (const EFrameworkError&) {
            }
        }
    }
    if (codelists::TDubrinRSHMN* set = container.DubrinRSHMN()) {
        if (fileInRur(module, "DubrinRSH.DB")) {
            // This set is filled from the module's own Tb_DubrinRSH table rather than through a
            // RurTable; the file check only decides whether it is read.
            set->LoadFromDataSet(module["Tb_DubrinRSH"]);
        }
    }
}

void SlucSkupinyPodleP0110(const std::string& tablePath, TOddeleni& compartment)
{
    tables::TableSession& session = codelists::context().session();
    // Elements of the part set that are not TDilec are skipped.
    for (TElement* e : compartment.DilecMN()->Prvky()) {
        auto* dilec = as<TDilec>(e);
        if (dilec == nullptr) {
            continue;
        }
        std::unique_ptr<tables::Cursor> rows;
        // POROST is tried first and DILEC only when the POROST query gives no rows; when both are
        // empty, rows holds the empty DILEC result and nothing is merged.
        for (std::string_view column : {std::string_view("POROST"), std::string_view("DILEC")}) {
            tables::Query q;
            q.table = {"", tablePath};
            // The structured conditions and the text built below state the same filter:
            // compartment ODD and the part's DIL in the tried column, ordered by SKUPINA.
            q.where = {tables::Condition::equals("ODDELENI", tables::Value(static_cast<long long>(compartment.ODD))),
                       tables::Condition::equals(std::string(column), tables::Value(dilec->DIL))};
            q.orderBy = {"SKUPINA"};
            q.text = {std::string(kP0110Select) + tablePath + "'",
                      std::string(kP0110Where) + std::to_string(compartment.ODD) +
                          std::string(column == "POROST" ? kP0110Porost : kP0110Dilec) + "'" + dilec->DIL + "'",
                      std::string(kP0110Order)};
            // Each try replaces the previous cursor, so only the last query run stays alive.
            rows = tables::runQuery(session, q);
            rows->first();
            if (!rows->isEmpty()) {
                break;
            }
        }
        for (rows->first(); !rows->eof(); rows->next()) {
            // Groups are merged one by one in SKUPINA order, each with false as the second
            // argument.
            dilec->SlucPorostniSkupiny(rows->fieldByName("Skupina").asString(), false);
        }
    }
}

} // namespace lhp::datasources
