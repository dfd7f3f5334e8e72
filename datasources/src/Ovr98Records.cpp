// The row vocabulary of the current layout's writer: locating a forest element's row, appending rows with
// counter IDs and deleting rows with everything below them.
#include "datasources/LinkTables.h"
#include "datasources/Ovr98.h"

#include "codelists/mat1.h"
#include "codelists_model/IdCounter.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include <charconv>
#include <filesystem>

namespace lhp::datasources {

using namespace lhp::literals;
using codelists::TTable;
using tables::Cursor;
using tables::ErrorKind;
using tables::TableError;

namespace {

// Chooses how Najdi checks the designation column of the row it lands on, and whether
// designationKey passes the designation as text or as an integer.
enum class Compare : uint8_t {
    Exact,   // the stored text, byte for byte (the key buffer cuts to the width, this check does not)
    Trimmed, // blanks around both sides ignored
    Digits,  // the number of the designation's digits
    None,    // no designation in the key
};

// One row of kLocates: Najdi always keys on VAZBA, then on the designation column unless compare
// is None, then on ID when hasId is set.
struct LocateSpec {
    std::string_view table;
    std::string_view designation; // "" when the key has none
    Compare compare;
    bool hasId;
    bool keepKeyBuffer; // ODDELENI edits the key buffer, every other table starts a new one
};

// Indexed by the Ovr98Row value cast to size_t, so the entries must follow that enum's order and
// cover every value Najdi is called with.
constexpr LocateSpec kLocates[] = {
    {"TB_ODD", "ODD", Compare::Exact, true, true},
    {"TB_DL", "DIL", Compare::Exact, true, false},
    {"TB_Porost", "POR", Compare::Exact, true, false},
    {"TB_SK", "PSK", Compare::Trimmed, true, false},
    {"TB_ETAZ", "ETAZ", Compare::Trimmed, true, false},
    {"TB_DR", "", Compare::None, true, false},
    {"Tb_Poskoz", "DRUH_POSKOZENI", Compare::Digits, false, false},
    {"Tb_BZL", "BZL", Compare::Digits, true, false},
    {"Tb_jine", "JP", Compare::Digits, true, false},
    {"Tb_OST", "OST", Compare::Digits, true, false},
    {"TB_PREKRYV1", "", Compare::None, true, false},
    {"Tb_ZvlSt", "", Compare::None, true, false},
    {"Tb_navrh1", "N_DRUH_VYKONU", Compare::Digits, true, false},
};

// One row of kAppends: the new row's VAZBA is copied from the parent table's current ID, and
// counter names the TB_ID counter that gives the row its ID.
struct AppendSpec {
    std::string_view table;
    std::string_view parent;
    std::string_view counter; // "" = no ID
    int kind;                 // N_Druh_Vykonu, or -1
};

// Indexed by the Ovr98New value cast to size_t, so the entries must stay in that enum's order.
// TB_NAVRH and TB_TEZOB share the NAVRH counter and differ only by the fixed N_Druh_Vykonu, 11 or
// 10, the same codes NajdiNavrhDreviny and NajdiTezbuDreviny search for.
constexpr AppendSpec kAppends[] = {
    {"TB_ODD", "TB_LHC", "ODDELENI", -1},      {"TB_DL", "TB_ODD", "DILEC", -1},
    {"TB_Porost", "TB_DL", "POROST", -1},      {"TB_SK", "TB_Porost", "PS", -1},
    {"TB_POR_POZN", "TB_Porost", "POR_POZN", -1}, {"TB_PS_POZN", "TB_SK", "PS_POZN", -1},
    {"TB_ETAZ", "TB_SK", "ETAZ", -1},          {"TB_DR", "TB_ETAZ", "DREVINA", -1},
    {"Tb_navrh1", "TB_ETAZ", "NAVRH", -1},     {"TB_NAVRH", "TB_ETAZ", "NAVRH", 11},
    {"TB_TEZOB", "TB_ETAZ", "NAVRH", 10},      {"TB_PREKRYV1", "TB_Porost", "PREKRYV", -1},
    // The counter table's A(8) name keeps "ZVL_STAT" of "ZVL_STATUT".
    {"Tb_ZvlSt", "TB_Porost", "ZVL_STAT", -1}, {"Tb_BZL", "TB_Porost", "BEZLESI", -1},
    {"Tb_jine", "TB_Porost", "JINE_POZ", -1},  {"Tb_OST", "TB_Porost", "OST_POZ", -1},
    {"Tb_Poskoz", "TB_DR", "", -1},
};

// Strips spaces only, not tabs, from both ends; an empty or all-blank text gives an empty string,
// and "  7 " gives "7".
std::string trim(std::string_view text)
{
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

// Rechecks the landed row field by field. Under Digits a null field never matches, and Exact
// compares the stored text untrimmed.
bool designationMatches(tables::Field& field, Compare compare, const std::string& designation)
{
    switch (compare) {
    case Compare::Exact:
        return field.asString() == designation;
    case Compare::Trimmed:
        return trim(field.asString()) == trim(designation);
    case Compare::Digits:
        return !field.isNull() && field.asInteger() == mat1::DigitsToInt(designation);
    case Compare::None:
        return true;
    }
    return false;
}

// Digits designations are keyed as the integer DigitsToInt returns; every other mode keys on the
// text as given.
tables::Value designationKey(Compare compare, const std::string& designation)
{
    if (compare == Compare::Digits) {
        return tables::Value(static_cast<long long>(mat1::DigitsToInt(designation)));
    }
    return tables::Value(designation);
}

// A null field never equals any value, so a row with an empty VAZBA or ID is never taken as found.
bool sameInteger(tables::Field& field, int64_t value)
{
    return !field.isNull() && field.asLargeInt() == value;
}

} // namespace

// Every method here that writes rows calls this first, so read-only data fails with
// ErrorKind::ReadOnly before any cursor moves.
void TOvr98::requireWritable(std::string_view what) const
{
    if (readOnly_) {
        throw TableError(ErrorKind::ReadOnly, std::string(what), "",
                         std::string(what) + std::string(": data jsou otevřena jen ke čtení"_cz));
    }
}

// Opens the named component on first use and passes it through ctipreh::PostIfEditing before
// handing it back; most record methods reach their tables through here.
TTable& TOvr98::ensureOpen(std::string_view name)
{
    TTable& t = (*this)[name];
    if (!t.Active()) {
        t.Open();
    }
    ctipreh::PostIfEditing(t);
    return t;
}

// Positions the table's cursor on the element's row and reports whether that row really holds the
// element. A closed Tb_ZvlSt gives false instead of being opened, since ZvlSt.DB may not exist
// yet. Example: for TB_SK with designation " 1a", a row whose PSK is "1a " still matches, because
// Trimmed compares both sides trimmed.
bool TOvr98::Najdi(Ovr98Row which, const RowKey& element)
{
    const LocateSpec& spec = kLocates[static_cast<size_t>(which)];
    TTable& t = (*this)[spec.table];
    if (!t.Active()) {
        if (which == Ovr98Row::ZvlSt) {
            return false;
        }
        t.Open();
    }
    Cursor& c = t.cursor();
    if (spec.keepKeyBuffer) {
        c.editKey();
    } else {
        c.setKey();
    }
    try {
        c.setKeyField("VAZBA", tables::Value(static_cast<long long>(element.Vazba)));
        if (spec.compare != Compare::None) {
            c.setKeyField(spec.designation, designationKey(spec.compare, element.Puvodni_oznaceni));
        }
        if (spec.hasId) {
            c.setKeyField("ID", tables::Value(static_cast<long long>(element.RId)));
        }
    } catch (const EFrameworkError&) {
        // A designation the key field cannot hold (a compartment number that is no number) has no row.
        c.cancel();
        return false;
    }
    // gotoNearest may stop on a row that differs from the key, so the three checks below decide
    // the result; an empty view has nothing to find.
    c.gotoNearest();
    if (c.isEmpty()) {
        return false;
    }
    return sameInteger(c.fieldByName("VAZBA"), element.Vazba) &&
           (spec.compare == Compare::None ||
            designationMatches(c.fieldByName(spec.designation), spec.compare, element.Puvodni_oznaceni)) &&
           (!spec.hasId || sameInteger(c.fieldByName("ID"), element.RId));
}

// Finds the compartment with the given ODD number under the current TB_LHC row by scanning TB_ODD
// from its first row. Blanks are removed first: " 1 2 " becomes "12" and matches ODD 12, while
// "12a" or an all-blank text throws EConvertError. On true the TB_ODD cursor stays on the match;
// on false it is past the last row.
bool TOvr98::NajdiOddeleniPodleCisla(std::string_view number)
{
    const std::string digits = mat1::RemoveBlanks(number);
    int32_t wanted = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        throw EConvertError("'" + digits + std::string("' není platné celé číslo"_cz));
    }
    Cursor& lhc = ensureOpen("TB_LHC").cursor();
    Cursor& odd = ensureOpen("TB_ODD").cursor();
    const int64_t lhcId = lhc.fieldByName("ID").asLargeInt();
    for (odd.first(); !odd.eof(); odd.next()) {
        if (sameInteger(odd.fieldByName("VAZBA"), lhcId) && sameInteger(odd.fieldByName("ODD"), wanted)) {
            return true;
        }
    }
    return false;
}

namespace {

// Scans the view from its first row for a row whose trimmed species code and trimmed N_DRUH_VYKONU
// equal the arguments; on true the cursor stays on that row.
bool findProposal(Cursor& view, std::string_view species, std::string_view kind)
{
    const std::string code = trim(species);
    for (view.first(); !view.eof(); view.next()) {
        if (trim(view.fieldByName("N_ZKRATKA_DREVINY").asString()) == code &&
            trim(view.fieldByName("N_DRUH_VYKONU").asString()) == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

bool TOvr98::NajdiNavrhDreviny(std::string_view species)
{
    // "11" is the N_Druh_Vykonu that NovyRadek writes into new TB_NAVRH rows.
    return findProposal(ensureOpen("TB_NAVRH").cursor(), species, "11");
}

bool TOvr98::NajdiTezbuDreviny(std::string_view species)
{
    // "10" is the N_Druh_Vykonu that NovyRadek writes into new TB_TEZOB rows.
    return findProposal(ensureOpen("TB_TEZOB").cursor(), species, "10");
}

// Both fields are read before either is stored, so if a read throws EFrameworkError the element
// keeps its old RId and Vazba and the error is dropped.
void TOvr98::PrevezmiIdAVazbu(RowKey& element, TTable& table)
{
    try {
        const int32_t id = table.cursor().fieldByName("ID").asInteger();
        const int32_t vazba = table.cursor().fieldByName("VAZBA").asInteger();
        element.RId = id;
        element.Vazba = vazba;
    } catch (const EFrameworkError&) {
    }
}

// Appends a child row under the parent table's current row, so the parent cursor must already
// stand on that parent. The row is posted with its new ID and then put back into edit, left open
// for the caller to fill in. ZvlSt.DB is created on the first append while its component is
// closed.
void TOvr98::NovyRadek(Ovr98New which)
{
    const AppendSpec& spec = kAppends[static_cast<size_t>(which)];
    requireWritable(spec.table);
    if (which == Ovr98New::ZvlSt && !(*this)[spec.table].Active()) {
        createLinkTable(session_, AdresarDat(), *findLinkTable("ZvlSt.DB"));
    }
    TTable& t = ensureOpen(spec.table);
    Cursor& parent = (*this)[spec.parent].cursor();
    Cursor& c = t.cursor();
    c.insert();
    // VAZBA takes the parent's ID as text; the ID comes from the TB_ID counter named in kAppends,
    // and Tb_Poskoz rows get none.
    c.fieldByName("VAZBA").setString(parent.fieldByName("ID").asString());
    if (spec.kind >= 0) {
        c.fieldByName("N_Druh_Vykonu").setInteger(spec.kind);
    }
    if (!spec.counter.empty()) {
        ctipreh::AssignNewId((*this)["TB_ID"], t, std::string(spec.counter));
    }
    c.post();
    c.edit();
}

// Removes the rows the cursor shows one at a time from the last until the view is empty; which
// rows those are depends on any range set on the table beforehand.
void TOvr98::SmazVsechnyRadky(TTable& table)
{
    requireWritable(table.GetTableName());
    if (!table.Active()) {
        table.Open();
    }
    ctipreh::PostIfEditing(table);
    Cursor& c = table.cursor();
    while (!c.isEmpty()) {
        c.last();
        c.remove();
    }
}

void TOvr98::SmazNavrhy()
{
    // Each of these four deletes runs SetProposalRanges first and then clears what the view shows.
    SetProposalRanges();
    SmazVsechnyRadky(ensureOpen("TB_NAVRH"));
}

void TOvr98::SmazTezby()
{
    SetProposalRanges();
    SmazVsechnyRadky(ensureOpen("TB_TEZOB"));
}

void TOvr98::SmazProrezavky()
{
    SetProposalRanges();
    SmazVsechnyRadky(ensureOpen("TB_Pror"));
}

void TOvr98::SmazZalesneniEtaze()
{
    SetProposalRanges();
    SmazVsechnyRadky(ensureOpen("TB_ZAL"));
}

void TOvr98::SmazPoskozeniDreviny()
{
    SmazVsechnyRadky(ensureOpen("Tb_Poskoz"));
}

// Runs SmazPoskozeniDreviny once for each species row as the cursor walks TB_DR, then deletes
// every TB_DR row the view shows.
void TOvr98::SmazDrevinySPoskozenim()
{
    requireWritable("DREVINA.DB");
    Cursor& dr = ensureOpen("TB_DR").cursor();
    for (dr.first(); !dr.eof(); dr.next()) {
        SmazPoskozeniDreviny();
    }
    SmazVsechnyRadky((*this)["TB_DR"]);
}

// Deletes the current storey after its proposals, harvests, Pror and ZAL rows and its species with
// damage, in that order; with no storey row it does nothing.
void TOvr98::SmazEtazSObsahem()
{
    requireWritable("ETAZ.DB");
    Cursor& etaz = ensureOpen("TB_ETAZ").cursor();
    if (etaz.isEmpty()) {
        return;
    }
    SmazNavrhy();
    SmazTezby();
    SmazProrezavky();
    SmazZalesneniEtaze();
    SmazDrevinySPoskozenim();
    etaz.remove();
}

// Deletes the current stand group: storeys are taken from the end of the TB_ETAZ view until none
// remain, then the group's notes, then the group row. The loop ends only when the storey view is
// empty, so each SmazEtazSObsahem call must remove a row.
void TOvr98::SmazSkupinuSObsahem()
{
    requireWritable("PS.DB");
    Cursor& ps = ensureOpen("TB_SK").cursor();
    Cursor& etaz = ensureOpen("TB_ETAZ").cursor();
    while (!etaz.isEmpty()) {
        etaz.last();
        SmazEtazSObsahem();
    }
    SmazVsechnyRadky(ensureOpen("TB_PS_POZN"));
    if (!ps.isEmpty()) {
        ps.remove();
    }
}

// Deletes the current stand: its stand groups from the end of TB_SK, then its plot, note and
// overlap rows, its special statuses if that table is open, and finally the stand row.
void TOvr98::SmazPorostSObsahem()
{
    requireWritable("POROST.DB");
    Cursor& porost = ensureOpen("TB_Porost").cursor();
    Cursor& ps = ensureOpen("TB_SK").cursor();
    while (!ps.isEmpty()) {
        ps.last();
        SmazSkupinuSObsahem();
    }
    for (std::string_view name : {"Tb_jine", "Tb_OST", "Tb_BZL", "TB_POR_POZN", "TB_PREKRYV1"}) {
        SmazVsechnyRadky(ensureOpen(name));
    }
    // ZvlSt.DB comes into being with a unit's first special status; a unit without it has no such rows.
    if ((*this)["Tb_ZvlSt"].Active()) {
        SmazVsechnyRadky((*this)["Tb_ZvlSt"]);
    }
    if (!porost.isEmpty()) {
        porost.remove();
    }
}

// Deletes the current section: its stands from the end of TB_Porost until none remain, then the
// section row if there is one.
void TOvr98::SmazDilecSObsahem()
{
    requireWritable("DILEC.DB");
    Cursor& dl = ensureOpen("TB_DL").cursor();
    Cursor& porost = ensureOpen("TB_Porost").cursor();
    while (!porost.isEmpty()) {
        porost.last();
        SmazPorostSObsahem();
    }
    if (!dl.isEmpty()) {
        dl.remove();
    }
}

// Deletes the current compartment the same way: its sections from the end of TB_DL, then the
// compartment row.
void TOvr98::SmazOddeleniSObsahem()
{
    requireWritable("ODDELENI.DB");
    Cursor& odd = ensureOpen("TB_ODD").cursor();
    Cursor& dl = ensureOpen("TB_DL").cursor();
    while (!dl.isEmpty()) {
        dl.last();
        SmazDilecSObsahem();
    }
    if (!odd.isEmpty()) {
        odd.remove();
    }
}

// The batch is opened before the lookup and committed only after the whole compartment is gone; a
// false return or an exception leaves without reaching commit.
bool TOvr98::SmazOddeleni(const RowKey& compartment)
{
    requireWritable("ODDELENI.DB");
    tables::WriteBatch batch(session_, std::vector<std::string>{AdresarDat()}, "SmazOddeleni");
    if (!NajdiOddeleni(compartment)) {
        return false;
    }
    SmazOddeleniSObsahem();
    batch.commit();
    return true;
}

// Deletes one species row with its damage and the proposal and harvest of the same code at the
// same place. If the storey holds SM, BK, SM and the second SM is deleted, place is 2, and the
// second SM row in TB_NAVRH and in TB_TEZOB is removed.
bool TOvr98::SmazDrevinu(const RowKey& species)
{
    requireWritable("DREVINA.DB");
    if (!NajdiDrevinu(species)) {
        return false;
    }
    Cursor& dr = (*this)["TB_DR"].cursor();
    const tables::Bookmark own = dr.bookmark();
    const std::string code = dr.fieldByName("DR_ZKR").asString();
    // Its place among the storey's species of that code, in table order, before anything goes.
    int place = 0;
    // Counting stops at the deleted row itself, so place is 1-based and includes it.
    for (dr.first(); !dr.eof(); dr.next()) {
        if (dr.fieldByName("DR_ZKR").asString() == code) {
            ++place;
        }
        if (dr.bookmark() == own) {
            break;
        }
    }
    SmazPoskozeniDreviny();
    dr.remove();
    SetProposalRanges();
    for (std::string_view name : {"TB_NAVRH", "TB_TEZOB"}) {
        Cursor& view = ensureOpen(name).cursor();
        int seen = 0;
        for (view.first(); !view.eof(); view.next()) {
            // Codes are compared untrimmed here, unlike in findProposal; seen rises only on rows
            // of that code, so a view with fewer than place such rows loses nothing.
            if (view.fieldByName("N_ZKRATKA_DREVINY").asString() == code && ++seen == place) {
                view.remove();
                break;
            }
        }
    }
    return true;
}

} // namespace lhp::datasources
