// The unit list's whole-unit commands: delete, renumber and copy of a unit, the apostrophe list, and the row-copy
// generator the part commands share. Each whole-unit command is one transaction: a failure undoes all of it.
#include "datasources_oracle/DtbLes.h"

#include "codelists/mat1.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "platform/text.h"

#include <charconv>

namespace lhp::oracle {

using namespace lhp::literals;

// Tables in the order a unit's rows are deleted: SKODY first, LHC last. The copy order below is
// exactly this list reversed, so the LHC row is written before any other table's rows.
const std::vector<std::string> kPoradiMazani = {"SKODY",   "DREVINA",  "DREV_ZALES", "ETAZ",   "PS_V_KU",
                                                "POROST_SKUP", "PREKRYV", "JINE_POZ", "BEZLESI", "POROST",
                                                "MAJETEK", "LHC"};
// Index 0 ("LHC") is never read by the copy loop. ButCopyLHCClick copies that row from QuLHC
// itself and starts the loop at index 1.
const std::vector<std::string> kPoradiKopirovani = {"LHC",     "MAJETEK",     "POROST", "BEZLESI",
                                                    "JINE_POZ", "PREKRYV",    "POROST_SKUP", "PS_V_KU",
                                                    "ETAZ",    "DREV_ZALES",  "DREVINA", "SKODY"};
// Renumbering walks the deletion order, so the LHC row gets its new key last.
const std::vector<std::string> kPoradiPreciselni = kPoradiMazani;

namespace {

// Strips only spaces and tabs at both ends; other whitespace stays. A string of blanks alone gives
// an empty result. Example: "  12\t" becomes "12".
std::string trimBlanks(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) {
        return {};
    }
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// True only if the whole string parses as an int32_t. "12a" fails because r.ptr stops before the
// end, and "" fails outright. A leading blank or "+" also fails, because from_chars rejects them.
// A value beyond int32_t range fails with result_out_of_range.
bool jeCele(const std::string& s)
{
    int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Appends the "where" clause matching LHC_KOD and LHC_KOD_ID. Each key is passed through
// detail::cisloNeboText together with its original text.
void klicovaPodminka(sql::Statement& s, const std::string& kod, const std::string& id)
{
    s.add("where (LHC_KOD=")
        .value(detail::cisloNeboText(kod), kod)
        .add(")and(LHC_KOD_ID=")
        .value(detail::cisloNeboText(id), id)
        .add(")");
}

// "Select count(*) from LHC where ..." on the database of the query: whether the key is taken.
bool klicExistuje(sql::Query& q, const std::string& kod, const std::string& id)
{
    sql::Statement s = sql::Statement::ofLines({"Select count(*) from LHC"});
    s.newLine();
    klicovaPodminka(s, kod, id);
    // The query is closed before the new statement is set and again after reading. The caller gets
    // it back closed, whatever it held before.
    q.close();
    q.setStatement(std::move(s));
    q.open();
    // An empty result counts as a free key.
    const bool taken = !q.eof() && q.valueAt(0).toLongLong() > 0;
    q.close();
    return taken;
}

// Asks for a new unit key until one the database (of the query) does not hold yet is given; false for "Storno".
bool novyKlic(KlicLHC& k, sql::Query& q, std::string_view refusal)
{
    for (;;) {
        // Resetting ok before each dialog call means a dialog that returns without setting it
        // counts as "Storno". When a key is refused, k keeps the refused values for the next
        // round.
        k.ok = false;
        oracleDialogy().klicLHC(k);
        if (!k.ok) {
            return false;
        }
        if (!klicExistuje(q, k.lhcKod, k.lhcKodId)) {
            return true;
        }
        notifier().showMessage(MessageKind::Information, std::string(refusal) + " LHC_KOD \"" + k.lhcKod +
                                                             "\", LHC_KOD_ID \"" + k.lhcKodId +
                                                             std::string("\" již existuje. Zadej znovu."_cz));
    }
}

// Rolls back only when there is an open transaction on a live connection. A failure of the
// rollback itself is swallowed, so the caller can still show the original error.
void zkusVratit(sql::Connection& c)
{
    try {
        if (c.connected() && c.inTransaction()) {
            c.rollback();
        }
    } catch (const sql::Error&) {
        // the error that got us here is the one the user needs to see
    }
}

std::string text(const QVariant& v)
{
    // Goes through QString and UTF-8, then converts to CP1250; a null QVariant gives an empty
    // string.
    return text::utf8ToCp1250(v.toString().toStdString());
}

} // namespace

// Trims both key fields in place, then requires each to be a whole int32 number. On failure it
// leaves ok untouched and returns false, so the dialog can ask again. Example: " 7 " and "x" leads
// to the message, not to ok.
bool PotvrdKlicLHC(KlicLHC& data)
{
    data.lhcKod = trimBlanks(data.lhcKod);
    data.lhcKodId = trimBlanks(data.lhcKodId);
    if (!jeCele(data.lhcKod) || !jeCele(data.lhcKodId)) {
        notifier().showMessage(MessageKind::Information, "Zadání není v pořádku."_cz);
        return false;
    }
    data.ok = true;
    return true;
}

int32_t TFU_DTB_LES::vybranyKod()
{
    // Reads the current row of QuLHC; callers check QuLHC.eof() first.
    return QuLHC.asInteger("LHC_KOD");
}

int32_t TFU_DTB_LES::vybraneId()
{
    return QuLHC.asInteger("LHC_KOD_ID");
}

// ---------------------------------------------------------------------------------------------------------------
// Delete

void TFU_DTB_LES::SmazRadkyLHC()
{
    // Builds the key from the current row of QuLHC as decimal text, so every DELETE below uses the
    // same key. The LHC table itself is skipped in the loop: Button5Click deletes that row last,
    // after these children. This method starts no transaction of its own and relies on the
    // caller's.
    const std::string kod = std::to_string(vybranyKod());
    const std::string id = std::to_string(vybraneId());
    const std::string label = kod + "*" + QuLHC.asString("LHC_NAZ");
    for (const std::string& table : kPoradiMazani) {
        if (table == "LHC") {
            continue;
        }
        // The key ID appears in the status text only for DREVINA.
        status(std::string("Mazání řádků LHC "_cz) + label + (table == "DREVINA" ? " " + id : std::string()) +
               " v tabulce  " + table + " ");
        sql::Statement s;
        s.add("DELETE " + table + " where ((LHC_KOD = ")
            .value(detail::cisloNeboText(kod), kod)
            .add(") and ( LHC_KOD_ID = ")
            .value(detail::cisloNeboText(id), id)
            .add("))");
        // Query1 is closed before its statement is replaced, so a still-open result does not block
        // the exec.
        Query1.close();
        Query1.setStatement(std::move(s));
        Query1.exec();
    }
    status(std::string("Mazání řádků LHC provedeno "_cz));
}

void TFU_DTB_LES::Button5Click()
{
    // With no unit in the list there is nothing to delete.
    if (QuLHC.eof()) {
        return;
    }
    const std::string kod = std::to_string(vybranyKod());
    const std::string id = std::to_string(vybraneId());
    QuestionForm q;
    q.Label1 = "LHC_KOD:" + kod + " ID:" + id + "  " + QuLHC.asString("LHC_NAZ");
    q.Label2 = "bude nenávratně smazán (bez možnosti rollbacku). Mám to opravdu učinit ?"_cz;
    if (!notifier().askForm(q).Odpoved) {
        return;
    }
    Status = OwnStatus;
    // The row position is taken before the delete, so the list can be reopened near the same
    // place.
    const int position = QuLHC.position();
    try {
        // SmazRadkyLHC deletes the child tables before the LHC row goes, and one commit covers all
        // of them.
        LHP_DATABASE.startTransaction();
        SmazRadkyLHC();
        status(std::string("Mažu řádek tabulky LHC"_cz));
        sql::Statement s;
        s.add("DELETE LHC where ((LHC_KOD = ")
            .value(detail::cisloNeboText(kod), kod)
            .add(") and ( LHC_KOD_ID = ")
            .value(detail::cisloNeboText(id), id)
            .add("))");
        Query1.setStatement(std::move(s));
        Query1.exec();
        status(std::string("Zavíráni tabulky commit"_cz));
        LHP_DATABASE.commit();
    } catch (const sql::Error& e) {
        // nothing of the unit is gone: the delete runs as a whole or not at all
        zkusVratit(LHP_DATABASE);
        notifier().showMessage(MessageKind::Error, e.what());
        return;
    }
    status(std::string("obnovuji seznam lhc"_cz));
    QuLHC.close();
    QuLHC.open();
    // Walks forward position rows in the reopened list. If that runs off the end, the deleted row
    // was the last one, so the list is reopened and walked one row less. Example: position 3 with
    // three rows left; three next() calls reach eof, then the reopen and two next() calls land on
    // the last remaining row.
    for (int i = 0; i < position && !QuLHC.eof(); ++i) {
        QuLHC.next();
    }
    if (QuLHC.eof() && position > 0) {
        QuLHC.open();
        for (int i = 1; i < position && !QuLHC.eof(); ++i) {
            QuLHC.next();
        }
    }
    status(std::string("LHC smazáno"_cz));
}

// ---------------------------------------------------------------------------------------------------------------
// Renumber

void PrecislujTabulku(const std::string& table, const std::string& newKod, const std::string& newKodId,
                      const std::string& oldKod, const std::string& oldKodId, mat1::StatusTarget* status,
                      sql::Connection& database, sql::Query& query)
{
    // Rewrites the key of every row in the table that holds the old key. Nothing is committed
    // here; PrecislujLHC commits once after all tables.
    mat1::ShowStatusText(std::string("Přečíslovávám LHC v tabulce "_cz) + table, status);
    database.startTransaction();
    sql::Statement s = sql::Statement::ofLines({"Update " + table});
    s.newLine()
        .add("set LHC_KOD=")
        .value(detail::cisloNeboText(newKod), newKod)
        .add(", LHC_KOD_ID=")
        .value(detail::cisloNeboText(newKodId), newKodId);
    s.newLine();
    klicovaPodminka(s, oldKod, oldKodId);
    query.close();
    query.setStatement(std::move(s));
    query.exec();
}

void TFU_DTB_LES::PrecislujLHC()
{
    // k starts as the current key, and novyKlic overwrites it with the key the user enters. The
    // new key is checked against the database of Query1, the one being renumbered.
    KlicLHC k{std::to_string(vybranyKod()), std::to_string(vybraneId()), false};
    if (!novyKlic(k, Query1, "Nelze přejmenovat."_cz)) {
        return;
    }
    const std::string oldKod = std::to_string(vybranyKod());
    const std::string oldId = std::to_string(vybraneId());
    try {
        // All tables change under one commit. If any UPDATE throws, zkusVratit rolls back every
        // table already renumbered.
        for (const std::string& table : kPoradiPreciselni) {
            PrecislujTabulku(table, k.lhcKod, k.lhcKodId, oldKod, oldId, Status, LHP_DATABASE, Query1);
        }
        status(std::string("Zavíráni tabulky commit"_cz));
        LHP_DATABASE.commit();
    } catch (const sql::Error& e) {
        // a unit is never left split over two keys
        zkusVratit(LHP_DATABASE);
        notifier().showMessage(MessageKind::Error, e.what());
        return;
    }
    status(std::string("Nastavuju přečíslované LHC "_cz));
    // Moves the list to the unit under its new key; std::stoi takes the key text that the dialog
    // returned.
    NastavNaLHC(std::stoi(k.lhcKod), std::stoi(k.lhcKodId));
    status(std::string("Přečíslování LHC provedeno "_cz));
}

void TFU_DTB_LES::Button3Click()
{
    // An empty list leaves nothing to renumber.
    if (QuLHC.eof()) {
        return;
    }
    PrecislujLHC();
}

// ---------------------------------------------------------------------------------------------------------------
// The row-copy generator

std::vector<Bunka> BunkyRadku(const sql::Query& source)
{
    // Snapshots the current row of source as name, metaType and value per column, in the query's
    // column order.
    std::vector<Bunka> row;
    const std::vector<sql::Column> cols = source.columns();
    row.reserve(cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        row.push_back(Bunka{cols[i].name, cols[i].metaType, source.valueAt(static_cast<int>(i))});
    }
    return row;
}

// Builds an INSERT with no column list, so values follow the source's column order and the target
// table must have the same columns in that order. LHC_KOD and LHC_KOD_ID are always replaced by
// the new key, matching column names case-insensitively. ODD_ID is replaced only when newOddId is
// not empty.
InsertRadku SestavInsert(const std::string& table, const std::vector<Bunka>& row, const std::string& newKodId,
                         const std::string& newKod, const std::string& newOddId)
{
    InsertRadku out;
    sql::Statement& s = out.statement;
    s.add("INSERT into " + table + " VALUES (");
    bool first = true;
    // A null value, or one that mat1::NumberToSqlLiteral turns into "null", binds as SQL null.
    // Double and Float bind as double; every other numeric type binds as int64. The text form is
    // the literal built from the CP1250 text.
    auto cislo = [&](const QVariant& v, int metaType) {
        const std::string lit = mat1::NumberToSqlLiteral(v.isNull() ? std::string() : text(v));
        if (v.isNull() || lit == "null") {
            s.value(sql::Null{}, "null");
        } else if (metaType == QMetaType::Double || metaType == QMetaType::Float) {
            s.value(v.toDouble(), lit);
        } else {
            s.value(static_cast<std::int64_t>(v.toLongLong()), lit);
        }
    };
    for (const Bunka& b : row) {
        if (!first) {
            s.add(",");
        }
        first = false;
        const std::string upper = text::toUpperAscii(b.column);
        if (upper == "LHC_KOD") {
            s.value(detail::cisloNeboText(newKod), newKod);
            continue;
        }
        if (upper == "LHC_KOD_ID") {
            s.value(detail::cisloNeboText(newKodId), newKodId);
            continue;
        }
        if (upper == "ODD_ID" && !newOddId.empty()) {
            s.value(detail::cisloNeboText(newOddId), newOddId);
            continue;
        }
        switch (b.metaType) {
        case QMetaType::QString:
        case QMetaType::QChar: {
            const std::string t = b.value.isNull() ? std::string() : text(b.value);
            // A null string binds as SQL null, while its text form shows an empty quoted string.
            // Apostrophes in the text form are escaped by mat1::EscapeApostrophes.
            s.value(b.value.isNull() ? sql::Value(sql::Null{}) : sql::Value(t),
                    " '" + mat1::EscapeApostrophes(t) + "' ");
            break;
        }
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            cislo(b.value, b.metaType);
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // For QDateTime only the date part is kept, and an invalid date also becomes null. The
            // text handed to mat1::DateToSqlLiteral is day.month.year, without zero padding.
            const QDate d = b.value.typeId() == QMetaType::QDateTime ? b.value.toDateTime().date() : b.value.toDate();
            if (b.value.isNull() || !d.isValid()) {
                s.value(sql::Null{}, "null");
            } else {
                const std::string dmy =
                    std::to_string(d.day()) + "." + std::to_string(d.month()) + "." + std::to_string(d.year());
                s.value(d, mat1::DateToSqlLiteral(dmy));
            }
            break;
        }
        default:
            // Any column type not listed above adds no value and records the column's name and
            // type number in bacha; a later such column overwrites it. ZkopirujRadek does not run
            // the statement when bacha is set.
            out.bacha = "Bacha,Bacha fieldName \"" + b.column + "\"=" + std::to_string(b.metaType);
            break;
        }
    }
    s.add(")");
    return out;
}

bool ZkopirujRadek(int /*mode*/, std::vector<std::string>* log, sql::Query& target, const std::string& table,
                   const std::string& newKodId, const std::string& newKod, const std::string& newOddId,
                   const sql::Query& source)
{
    InsertRadku insert = SestavInsert(table, BunkyRadku(source), newKodId, newKod, newOddId);
    // The literal is taken before the statement is moved into target, so the log can still quote
    // it.
    const std::string literal = insert.statement.literal();
    std::string why;
    if (!insert.bacha.empty()) {
        notifier().showMessage(MessageKind::Warning, insert.bacha);
        why = insert.bacha;
    } else {
        try {
            target.close();
            target.setStatement(std::move(insert.statement));
            target.exec();
            return true;
        } catch (const sql::Error& e) {
            why = e.what();
        }
    }
    // On failure the log gets two lines: the INSERT that could not run, then the reason.
    // ButCopyLHCClick shows exactly these last two lines.
    if (log) {
        log->push_back(std::string("Nelze provést '"_cz) + literal + "'");
        log->push_back(why);  // the database's reason, for the user who reads the log
    }
    notifier().beep();
    return false;
}

bool zkopirujCeleQuery(const std::string& table, int mode, std::vector<std::string>* log,
                       const std::string& newOddId, const std::string& newKodId, const std::string& newKod,
                       sql::Query& source, sql::Query& target, mat1::StatusTarget* status,
                       sql::Connection& targetDatabase)
{
    // Start and end messages are logged only in mode 2 with a log given.
    if (mode == 2 && log) {
        log->push_back("V tabulce " + table + std::string(" začínám kopírovat."_cz));
    }
    mat1::ShowStatusText(std::string("otvirám tabulku "_cz) + table, status);
    // The caller must have set source's statement already. The rows are inserted through target
    // under a transaction started on targetDatabase; nothing is committed here.
    source.open();
    mat1::ShowStatusText("nedelam nic findfirst tabulku " + table, status);
    targetDatabase.startTransaction();
    int count = 0;
    while (!source.eof()) {
        // The first row that fails stops the table: source is closed and false goes back to the
        // caller. Rows already inserted stay in the open transaction until the caller decides.
        if (!ZkopirujRadek(mode, log, target, table, newKodId, newKod, newOddId, source)) {
            source.close();
            return false;
        }
        ++count;
        mat1::ShowStatusText("Kopiruju tabulku " + table + " " + std::to_string(count), status);
        source.next();
    }
    mat1::ShowStatusText(std::string("zavírám tabulku "_cz) + table, status);
    source.close();
    if (mode == 2 && log) {
        log->push_back("V tabulce " + table + std::string(" jsem všechno zkopíroval."_cz));
    }
    return true;
}

bool ZkopirujTabulkuLHC(const std::string& table, const std::string& newKod, const std::string& newKodId,
                        const std::string& oldKod, const std::string& oldKodId, mat1::StatusTarget* status,
                        sql::Connection& targetDatabase, std::vector<std::string>* log, sql::Query& source,
                        sql::Query& target)
{
    mat1::ShowStatusText("SQL.clear tabulku " + table, status);
    sql::Statement s;
    // Reads the unit's rows by its old key through the source query. They are copied in mode 2
    // with an empty ODD_ID, so ODD_ID values are kept unchanged.
    s.add("SELECT * FROM " + table + " where ( LHC_KOD=")
        .value(detail::cisloNeboText(oldKod), oldKod)
        .add(")and ( LHC_KOD_ID=")
        .value(detail::cisloNeboText(oldKodId), oldKodId)
        .add(")");
    source.close();
    source.setStatement(std::move(s));
    mat1::ShowStatusText("SQL.add tabulku " + table, status);
    mat1::ShowStatusText("pred zkopirujCeleQuery tabulku " + table, status);
    return zkopirujCeleQuery(table, 2, log, "", newKodId, newKod, source, target, status, targetDatabase);
}

void TFU_DTB_LES::ButCopyLHCClick()
{
    if (QuLHC.eof()) {
        return;
    }
    // The target connection is reopened on each copy. cil works on that target, so novyKlic checks
    // the new key there and not in the source database.
    NOVA_DATABASE.disconnect();
    if (!PrihlasDoDatabaze(NOVA_DATABASE, "LHP", "LHP")) {
        return;
    }
    sql::Query cil(NOVA_DATABASE);
    KlicLHC k{std::to_string(vybranyKod()), std::to_string(vybraneId()), false};
    if (!novyKlic(k, cil, "Nelze zkopírovat."_cz)) {
        return;
    }
    const std::string oldKod = std::to_string(vybranyKod());
    const std::string oldId = std::to_string(vybraneId());
    Log.clear();
    bool copied = false;
    try {
        status(std::string("Kopíruju řádek LHC"_cz));
        NOVA_DATABASE.startTransaction();
        // The LHC row comes from the current row of QuLHC, without logging. The loop then copies
        // the remaining tables through Query2 and stops at the first table that fails.
        copied = ZkopirujRadek(2, nullptr, cil, "LHC", k.lhcKodId, k.lhcKod, "", QuLHC);
        for (size_t i = 1; copied && i < kPoradiKopirovani.size(); ++i) {
            const std::string& table = kPoradiKopirovani[i];
            status(std::string("Kopíruju tabulku "_cz) + table);
            copied = ZkopirujTabulkuLHC(table, k.lhcKod, k.lhcKodId, oldKod, oldId, Status, NOVA_DATABASE, &Log,
                                        Query2, cil);
        }
        if (copied) {
            status(std::string("Zavíráni tabulky commit"_cz));
            NOVA_DATABASE.commit();
        }
    } catch (const sql::Error& e) {
        zkusVratit(NOVA_DATABASE);
        notifier().showMessage(MessageKind::Error, e.what());
        return;
    }
    if (!copied) {
        // a partial unit would block a retry under the same key: nothing of it stays in the target
        zkusVratit(NOVA_DATABASE);
        std::string detail;
        // Shows at most the last two log lines. Example: with five lines, i starts at 3.
        for (size_t i = Log.size() >= 2 ? Log.size() - 2 : 0; i < Log.size(); ++i) {
            detail += "\n" + Log[i];
        }
        notifier().showMessage(MessageKind::Error,
                               std::string("Kopírování LHC se nepodařilo, v cílové databázi nic nezůstalo."_cz) +
                                   detail);
        return;
    }
    status(std::string("Hotovo - zkopírováno LHC"_cz));
    NastavNaLHC(std::stoi(k.lhcKod), std::stoi(k.lhcKodId));
}

// ---------------------------------------------------------------------------------------------------------------
// The apostrophe list

void TFU_DTB_LES::Button4Click()
{
    // The button toggles. A second press hides the result and closes Query1 instead of scanning
    // again.
    if (AuxGridVisible) {
        AuxGridVisible = false;
        Query1.close();
        GridVisible = true;
        return;
    }
    GridVisible = false;
    Log.clear();
    // Scans POROST_SKUP in LHC_KOD bands of 100, from 100000 up to 1000100, only for LHC_KOD_ID 0.
    // Each band runs as its own query, 9001 queries in all.
    for (int i = 1000; i <= 10000; ++i) {
        const std::int64_t lo = static_cast<std::int64_t>(i) * 100;
        const std::int64_t hi = lo + 100;
        status("LHC " + std::to_string(lo) + "-" + std::to_string(hi));
        sql::Statement s =
            sql::Statement::ofLines({"select LHC_KOD,LHC_KOD_ID,ODD,DIL,POR,PSK,PSK_P,PSK_TEXT from POROST_SKUP"});
        s.newLine().add("where LHC_KOD_ID=0 and LHC_KOD>=").value(lo).add(" and LHC_KOD<").value(hi);
        Query1.close();
        Query1.setStatement(std::move(s));
        Query1.open();
        AuxGridVisible = true;
        while (!Query1.eof()) {
            // Each row whose PSK_TEXT contains an apostrophe adds an "or( ... )" clause naming its
            // LHC_KOD, ODD, DIL, POR and PSK to Log.
            if (Query1.asString("PSK_TEXT").find('\'') != std::string::npos) {
                Log.push_back("or( LHC_KOD=" + Query1.asString("LHC_KOD") + " and ODD=" + Query1.asString("ODD") +
                              " and DIL='" + Query1.asString("DIL") + "' and POR='" + Query1.asString("POR") +
                              "' and PSK='" + Query1.asString("PSK") + "' )");
            }
            Query1.next();
        }
        Query1.close();
    }
}

} // namespace lhp::oracle
