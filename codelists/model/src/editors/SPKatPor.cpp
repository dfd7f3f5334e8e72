/*
 * These are the editor operations for the category table. Column reactions keep OchrPrir, ZONA,
 * ORG_UROVEN2 and OchrJmeno consistent with one another, PostWithFreeId retries a post with higher
 * IDs, rows can be copied singly or by stand, BulkFill rewrites every row, and ConvertToSideTables
 * copies the codes into PorKtg.DB and PorZvl.DB. The file-level bulkDepth counter, raised by
 * BulkWriteScope, silences ReactToColumn while a bulk fill posts. StoreRow detaches the cursor's
 * before-post hook while it reacts and posts, and puts the hook back on every exit.
 */
#include "codelists_model/editors/SPKatPor.h"

#include "codelists/lescisel.h"
#include "codelists/mat1.h"
#include "codelists_model/Ciselnik.h"
#include "codelists_model/ComboWriting.h"
#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "tables/errors.h"
#include "tables/query.h"
#include "tables/write_batch.h"

#include <filesystem>

namespace lhp::codelists::SPKatPor {

using namespace lhp::literals;
using tables::Cursor;
using tables::CursorState;

std::string CestaSCHUKatPor;
std::string AdresarRURKatPor;
std::string CestaSCHUKtgZvlOchr;

// All three path strings are cleared together.
void ClearEditorPaths()
{
    CestaSCHUKatPor.clear();
    AdresarRURKatPor.clear();
    CestaSCHUKtgZvlOchr.clear();
}

namespace {

// The cursor is switched to edit only when it is not already editing or inserting, so a pending
// insert stays an insert.
void ensureEditing(Cursor& c)
{
    if (c.state() != CursorState::Edit && c.state() != CursorState::Insert) c.edit();
}

// The statute number is read from the digits of ORG_UROVEN2.
int statuteOf(Cursor& c) { return mat1::DigitsToInt(c.fieldByName("ORG_UROVEN2").asString()); }

// Both outputs are reset first, so anything ProtectedAreaOfKind does not set comes back as an
// empty string and zone 0.
void kindOfStatute(int statute, std::string& kind, int& zone)
{
    kind.clear();
    zone = 0;
    Lescisel::ProtectedAreaOfKind(statute, kind, zone);
}

// Only spaces are stripped, from both ends: "  AB " gives "AB", and an all-space or empty string
// gives "".
std::string trimmed(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::filesystem::path folderOf(Cursor& c)
{
    return std::filesystem::path(c.session().resolveTablePath({c.databaseName(), c.tableName()})).parent_path();
}

bool isKeyViolation(const tables::TableError& e) { return e.kind() == tables::ErrorKind::KeyViolation; }

// This counts nested BulkWriteScope objects. While it is above zero, ReactToColumn does nothing.
int bulkDepth = 0;

} // namespace

BulkWriteScope::BulkWriteScope() { ++bulkDepth; }
BulkWriteScope::~BulkWriteScope() { --bulkDepth; }

// The zone kinds NP_Z and CHKO_Z both read tb_ZONA. The other listed kinds read "tb_" plus the
// kind, so "NPR" reads tb_NPR. An unknown kind or a null manager gives an empty name. The result
// is the POPIS value of the row whose Kod equals code.
std::string ProtectedAreaName(tciselnik* manager, std::string_view kind, std::string_view code)
{
    if (!manager) return {};
    std::string property;
    if (kind == "NP_Z" || kind == "CHKO_Z")
        property = "tb_ZONA";
    else if (kind == "NP" || kind == "CHKO" || kind == "NPR" || kind == "PR" || kind == "NPP" || kind == "PP" ||
             kind == "EVL" || kind == "PO")
        property = "tb_" + std::string(kind);
    else
        return {};
    return LookupValue(manager->Table(tableSlot(property)), "Kod", code, false, "POPIS");
}

void ReactToColumn(TTable& table, std::string_view label, tciselnik* manager)
{
    if (comboIsWriting() || bulkDepth > 0) return;
    Cursor& c = table.cursor();
    // Reactions need an active cursor with a row, or an insert in progress on an empty table.
    if (!c.active() || (c.isEmpty() && c.state() != CursorState::Insert)) return;
    std::string kind;
    int zone = 0;
    if (text::sameText(label, "Zvláštní statut"_cz)) {
        const std::string current = mat1::RemoveBlanks(c.fieldByName("OchrPrir").asString());
        kindOfStatute(statuteOf(c), kind, zone);
        // A blank OchrPrir, or one already equal to the derived kind, is left alone without
        // asking.
        if (current.empty() || current == kind) return;
        QuestionForm q;
        q.Caption = std::string("Dotaz na změnu."_cz);
        q.Label1 = "V kolonce \"ochrPrir\" už je hodnota \"" + c.fieldByName("OchrPrir").asString() + "\".";
        q.Label2 = std::string("Má se změnit na \""_cz) + kind + "\"?";
        q.FocusAno = true;
        if (!notifier().askForm(q).Odpoved) return;
        ensureEditing(c);
        c.fieldByName("OchrPrir").setString(kind);
        c.fieldByName("ZONA").setInteger(zone);
        c.post();
    } else if (text::sameText(label, "OchrPrir")) {
        ensureEditing(c);
        c.fieldByName("ORG_UROVEN2").setString(
            std::to_string(Lescisel::KindOfProtectedArea(mat1::RemoveBlanks(c.fieldByName("OchrPrir").asString()))));
        c.post();
    } else if (text::sameText(label, "SpecOchr")) {
        kindOfStatute(statuteOf(c), kind, zone);
        ensureEditing(c);
        c.fieldByName("OchrPrir").setString(kind);
        c.fieldByName("ZONA").setInteger(zone);
        // The first post stores kind and zone. The name lookup then reads OchrPrir back from the
        // row, upper-cased and without blanks, together with SpecOchr.
        c.post();
        ensureEditing(c);
        c.fieldByName("OchrJmeno").setString(ProtectedAreaName(
            manager, text::toUpper(mat1::RemoveBlanks(c.fieldByName("OchrPrir").asString())),
            c.fieldByName("SpecOchr").asString()));
        c.post();
    }
}

// A null ID starts at 0, and each key violation raises the ID by one and posts again. For example,
// with IDs 0 and 1 taken the row is posted with ID 2. Any other error is rethrown.
void PostWithFreeId(Cursor& c)
{
    tables::Field& id = c.fieldByName("ID");
    if (id.isNull()) id.setInteger(0);
    for (;;) {
        try {
            c.post();
            return;
        } catch (const tables::TableError& e) {
            // At 99 the row stays as it is: the post that follows reports the engine's error.
            if (!isKeyViolation(e) || id.asInteger() + 1 >= 100) throw;
            id.setInteger(id.asInteger() + 1);
        }
    }
}

void StoreRow(TTable& table, std::string_view selectedLabel, tciselnik* manager)
{
    Cursor& c = table.cursor();
    // The before-post rule is moved out so that the posts made here and in ReactToColumn do not
    // run it again. Reattach moves it back when the function leaves, even by an exception.
    auto rule = std::move(c.hooks().beforePost);
    c.hooks().beforePost = nullptr;
    struct Reattach {
        Cursor& c;
        tables::CursorHooks::Hook& rule;
        ~Reattach() { c.hooks().beforePost = std::move(rule); }
    } reattach{c, rule};
    ReactToColumn(table, selectedLabel, manager);
    ensureEditing(c);
    try {
        PostWithFreeId(c);
    } catch (const tables::TableError& e) {
        if (!isKeyViolation(e)) throw;
        return; // the triggering post writes the row and reports the taken key
    }
    // After a successful post the row is put back into edit, so the post that triggered this call
    // still has a record to write.
    c.edit();
}

namespace {

// Inserts `source`'s row into `into` field by field by position, with ID + 1 until the key is free.
void copyRowInto(Cursor& source, Cursor& into)
{
    // Fields are copied by position up to the smaller field count. The copy then starts its ID
    // search one above the source ID.
    into.insert();
    for (int i = 0; i < source.fieldCount() && i < into.fieldCount(); ++i)
        into.field(i).setValue(source.field(i).value());
    tables::Field& id = into.fieldByName("ID");
    id.setInteger(id.asInteger() + 1);
    try {
        PostWithFreeId(into);
    } catch (...) {
        // On failure the insert is cancelled, so the second cursor is not left in insert mode when
        // the error propagates.
        into.cancel();
        throw;
    }
}

} // namespace

void CopyRow(TTable& table)
{
    Cursor& c = table.cursor();
    c.checkBrowseMode();
    if (c.isEmpty()) return;
    // The copy is written through a second cursor on the same table, which leaves the grid
    // cursor's position untouched. The refresh afterwards makes the new row visible.
    Cursor second(c.session());
    second.setDatabaseName(c.databaseName());
    second.setTableName(c.tableName());
    second.open();
    {
        tables::WriteBatch batch(c.session(), folderOf(c), "KATEGPOR");
        copyRowInto(c, second);
        batch.commit();
    }
    second.close();
    c.refresh();
}

void CopyStandRows(TTable& table)
{
    Cursor& c = table.cursor();
    c.checkBrowseMode();
    if (c.isEmpty()) return;
    tables::Query query;
    query.table = {c.databaseName(), c.tableName()};
    query.text = {"select * from '" + c.tableName() + "'",
                  " where (ODD=" + c.fieldByName("ODD").asString() + ")and(DIL='" + c.fieldByName("DIL").asString() +
                      "')and(POR='" + c.fieldByName("POR").asString() + "')"};
    // The selection takes every row that shares ODD, DIL and POR with the current row, using the
    // current row's values.
    query.where = {tables::Condition::equals("ODD", c.fieldByName("ODD").value()),
                   tables::Condition::equals("DIL", c.fieldByName("DIL").value()),
                   tables::Condition::equals("POR", c.fieldByName("POR").value())};
    auto rows = tables::runQuery(c.session(), query);
    Cursor second(c.session());
    second.setDatabaseName(c.databaseName());
    second.setTableName(c.tableName());
    second.open();
    {
        tables::WriteBatch batch(c.session(), folderOf(c), "KATEGPOR");
        // Each selected row is copied with its own ID plus one as the starting point for the
        // free-ID search.
        for (rows->first(); !rows->eof(); rows->next()) copyRowInto(*rows, second);
        batch.commit();
    }
    second.close();
    c.refresh();
}

void BulkFill(TTable& table, tciselnik* manager)
{
    Cursor& c = table.cursor();
    c.checkBrowseMode();
    // Each post runs the table's before-post rule, whose column reaction would rewrite the row from the grid's
    // current column (the special statute from OchrPrir, say): the fill sets only its own columns.
    const BulkWriteScope bulk;
    tables::WriteBatch batch(c.session(), folderOf(c), "KATEGPOR");
    // The loop moves the table's own cursor, so it ends past the last row. Each row gets kind,
    // zone and name derived from its statute.
    for (c.first(); !c.eof(); c.next()) {
        std::string kind;
        int zone = 0;
        kindOfStatute(statuteOf(c), kind, zone);
        c.edit();
        c.fieldByName("OchrPrir").setString(kind);
        c.fieldByName("ZONA").setInteger(zone);
        c.fieldByName("OchrJmeno").setString(ProtectedAreaName(manager, text::toUpper(mat1::RemoveBlanks(kind)),
                                                               c.fieldByName("SpecOchr").asString()));
        c.post();
    }
    batch.commit();
}

namespace {

// Each instance describes one side table: the file name, the column that receives the code, the
// question shown when the table already has rows, and the message shown when the conversion is
// done.
struct SideConversion {
    const char* file;
    const char* codeColumn;
    std::string_view question;
    std::string_view done;
};

// One side table filled from the category rows that `codeOf` gives a code (empty: the row is skipped).
template <typename CodeOf>
void convertInto(Cursor& categories, const std::string& rurFolder, const SideConversion& side, CodeOf codeOf)
{
    // The side table is opened from rurFolder, and all inserts are committed in one batch.
    tables::TableSession& session = categories.session();
    Cursor t(session);
    std::string folder = rurFolder;
    // A missing trailing separator is added as a backslash. An empty folder stays empty, so the
    // bare file name is used.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += "\\";
    t.setTableName(folder + side.file);
    // The index on ODDELENI;DILEC;POROST lets findNearest land on the first row of a stand's
    // group.
    t.setIndexFieldNames("ODDELENI;DILEC;POROST");
    t.open();
    tables::WriteBatch batch(session, std::vector<std::string>{rurFolder}, side.file);
    if (!t.isEmpty()) {
        QuestionForm q;
        q.Label1 = std::string(side.question);
        q.Label2 = std::string("Má se vyprázdnit?"_cz);
        // If the user declines, the existing rows stay, and only codes missing from their stand
        // are added.
        if (notifier().askForm(q).Odpoved) {
            t.first();
            while (!t.isEmpty()) t.remove();
        }
    }
    for (categories.first(); !categories.eof(); categories.next()) {
        const std::string code = codeOf(categories);
        if (code.empty()) continue;
        const int odd = mat1::DigitsToInt(categories.fieldByName("ODD").asString());
        const std::string dil = categories.fieldByName("DIL").asString();
        const std::string por = categories.fieldByName("POR").asString();
        // The walk covers the stand's group, keeps its largest ID and notes whether the trimmed
        // code is already present. For example, a group with IDs 1 and 3 holding "A" and "B" gets
        // code "C" with ID 4.
        t.findNearest({tables::Value(static_cast<long long>(odd)), tables::Value(dil), tables::Value(por)});
        int largest = 0;
        bool found = false;
        // The walk stops at the first row of another stand, or at the end of the table.
        for (; !t.eof() && !t.isEmpty(); t.next()) {
            if (t.fieldByName("ODDELENI").asInteger() != odd || t.fieldByName("DILEC").asString() != dil ||
                t.fieldByName("POROST").asString() != por)
                break;
            largest = std::max(largest, t.fieldByName("ID").asInteger());
            if (trimmed(t.fieldByName(side.codeColumn).asString()) == code) found = true;
        }
        if (found) continue;
        t.insert();
        t.fieldByName("ODDELENI").setInteger(odd);
        t.fieldByName("DILEC").setString(dil);
        t.fieldByName("POROST").setString(por);
        t.fieldByName(side.codeColumn).setString(code);
        // A stand with no rows yet gets ID 1.
        t.fieldByName("ID").setInteger(largest + 1);
        t.post();
    }
    t.close();
    batch.commit();
    notifier().showMessage(MessageKind::Information, side.done);
}

} // namespace

void ConvertToSideTables(TTable& table, const std::string& rurFolder)
{
    Cursor& c = table.cursor();
    c.checkBrowseMode();
    // Both conversions walk the table's own cursor, so its position is saved here and restored at
    // the end.
    const tables::Bookmark here = c.bookmark();
    convertInto(c, rurFolder,
                {"PorKtg.DB", "KTG", "Tabulka kategorií v samostaných tabulkách není prázdná."_cz,
                 "Převedeno. Převedené kategorie se objeví až po znovu spuštění programu."_cz},
                [](Cursor& row) { return trimmed(row.fieldByName("KATEGORIE").asString()); });
    convertInto(c, rurFolder,
                {"PorZvl.DB", "ZVL_KOD", "Tabulka zvlaštních statutů v samostaných tabulkách není prázdná."_cz,
                 "Převedeno. Převedené zvláštní statuty se objeví až po znovu spuštění programu."_cz},
                [](Cursor& row) {
                    // A statute of 0 gives an empty code, so the row is skipped. Statute 12 is
                    // stored as "12".
                    const int statute = statuteOf(row);
                    return statute == 0 ? std::string() : std::to_string(statute);
                });
    c.gotoBookmark(here);
}

} // namespace lhp::codelists::SPKatPor
