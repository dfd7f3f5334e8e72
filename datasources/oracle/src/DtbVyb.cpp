// The parts form: selection lists, copy, move and delete of a unit's parts inside the form's one transaction.
#include "datasources_oracle/DtbVyb.h"

#include "codelists/mat1.h"
#include "datasources_oracle/DtbLes.h"
#include "platform/cz.h"
#include "platform/notifier.h"

namespace lhp::oracle {

using namespace lhp::literals;

namespace {

// Copy order for stand-level tables: POROST comes first, so the stand row is in the target before
// BEZLESI, JINE_POZ and PREKRYV are copied. kopirujTabulky stops at the first table that fails.
const std::vector<std::string> kStandCopy = {"POROST", "BEZLESI", "JINE_POZ", "PREKRYV"};
// The same four tables as kStandCopy, but deletion runs through them with POROST last, after the
// rows that carry the stand's key.
const std::vector<std::string> kStandDelete = {"BEZLESI", "JINE_POZ", "PREKRYV", "POROST"};
// Group-level tables, used for copy at levels 1 to 3 and for delete at levels 1 to 3. They are
// processed in list order, with POROST_SKUP first and SKODY last.
const std::vector<std::string> kGroupTables = {"POROST_SKUP", "PS_V_KU", "ETAZ", "DREV_ZALES", "DREVINA", "SKODY"};
// Each copy and delete sets this savepoint and releases it at the end. A failing command therefore
// rolls back only its own work, and earlier commands stay pending in the form's open transaction.
constexpr const char* kSavepoint = "LHP_PRIKAZ";

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Creation

TFDtbVyb::TFDtbVyb(const std::string& lhcKod, const std::string& lhcKodId, const std::string& lhcNaz,
                   const sql::Connection& listConnection)
    : LLHC_KOD(lhcKod), LLHC_KOD_ID(lhcKodId), LLHC_NAZ(lhcNaz)
{
    Caption = "Výběry "_cz.data() + LLHC_KOD + "-" + LLHC_KOD_ID + " " + LLHC_NAZ;
    // The form builds a connection of its own from the list connection's alias and parameters, so
    // its transaction runs apart from the list's connection. db_ points at it, and own_ keeps it
    // alive.
    own_ = std::make_unique<sql::Connection>(databaseName(), listConnection.alias(), listConnection.params());
    db_ = own_.get();
    quVyber_ = std::make_unique<sql::Query>(*db_);
    queryV1_ = std::make_unique<sql::Query>(*db_);
    queryV2_ = std::make_unique<sql::Query>(*db_);
    queryV3_ = std::make_unique<sql::Query>(*db_);
    queryV4_ = std::make_unique<sql::Query>(*db_);
}

// The control form: own_ stays empty and db_ is borrowed from the source. FormClose on this form
// therefore never disconnects, and the source keeps ownership.
TFDtbVyb::TFDtbVyb(TFDtbVyb& source, const std::string& lhcKod, const std::string& lhcKodId,
                   const std::string& lhcNaz)
    : LLHC_KOD(lhcKod), LLHC_KOD_ID(lhcKodId), LLHC_NAZ(lhcNaz), zdroj_(&source)
{
    Caption = "Kontrola " + LLHC_KOD + "-" + LLHC_KOD_ID + " " + LLHC_NAZ;
    // The control form only views the target, so its command buttons are hidden.
    ButtonsHidden = true;
    // the source's connection: the control form sees what the source's open transaction changed
    db_ = source.db_;
    quVyber_ = std::make_unique<sql::Query>(*db_);
    queryV1_ = std::make_unique<sql::Query>(*db_);
    queryV2_ = std::make_unique<sql::Query>(*db_);
    queryV3_ = std::make_unique<sql::Query>(*db_);
    queryV4_ = std::make_unique<sql::Query>(*db_);
}

// kontrola_ goes first because it borrows this form's db_. The queries go next, and own_ is
// released by the member destructors after this body, so no query outlives the connection it was
// built on.
TFDtbVyb::~TFDtbVyb()
{
    kontrola_.reset();
    quVyber_.reset();
    queryV1_.reset();
    queryV2_.reset();
    queryV3_.reset();
    queryV4_.reset();
}

// Returns nullptr when the unit list has no current row or the trial connection fails. Otherwise
// it returns the shown form, which the caller owns.
std::unique_ptr<TFDtbVyb> TFU_DTB_LES::ButLHCVyberyClick()
{
    if (QuLHC.eof()) {
        return nullptr;
    }
    auto form = std::make_unique<TFDtbVyb>(std::to_string(vybranyKod()), std::to_string(vybraneId()),
                                           QuLHC.asString("LHC_NAZ"), LHP_DATABASE);
    if (!form->ZkusebniPripojeni()) {
        return nullptr;
    }
    form->FormShow();
    return form;
}

void TFDtbVyb::status(const std::string& text)
{
    mat1::ShowStatusText(text, InfoEdit);
}

// Connects and disconnects own_ once as a probe. An sql::Error becomes an information message and
// false, so ButLHCVyberyClick drops the form. This is meant only for forms built by the first
// constructor.
bool TFDtbVyb::ZkusebniPripojeni()
{
    try {
        own_->connect();
        own_->disconnect();
        return true;
    } catch (const sql::Error&) {
        notifier().showMessage(MessageKind::Information,
                               "Nelze připojit databázi. Pravděpodobně se snažíš otevří podruhé stejný LHC."_cz);
        return false;
    }
}

// Must run before any copy or delete. It clears the target, the chosen compartment ID and the
// delete flag, drops the control form, connects, opens the form's transaction and shows the
// compartment list.
void TFDtbVyb::FormShow()
{
    LLHC_KODcopy.clear();
    LLHC_KOD_IDCopy.clear();
    LLHC_NAZcopy.clear();
    LOdd.clear();
    LODD_ID.clear();
    LMazano = false;
    kontrola_.reset();
    db_->connect();
    db_->startTransaction();
    ButODDClick();
}

void TFDtbVyb::FormActivate()
{
    // Reopens the list and returns to the row that was current, because changes made meanwhile on
    // the shared connection may have altered it.
    obnovVyber();
}

void TFDtbVyb::FormClose()
{
    // Settles the open transaction first, asking whether to commit when a target was chosen or
    // something was deleted. Only then does it disconnect, and only when the connection is the
    // form's own.
    UkonciTransakci();
    if (own_) {
        own_->disconnect();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Selection lists

void TFDtbVyb::vyber(const std::vector<std::string>& lines)
{
    // lines[0] is the select with its table and lines[1] the order by; both must be present. The
    // unit filter is placed between them. The lines are kept so obnovVyber can rerun the same
    // list.
    vyberRadky_ = lines;
    sql::Statement s = sql::Statement::ofLines({lines[0]});
    s.newLine()
        .add("where ((LHC_KOD = ")
        .value(detail::cisloNeboText(LLHC_KOD), LLHC_KOD)
        .add(") and ( LHC_KOD_ID = ")
        .value(detail::cisloNeboText(LLHC_KOD_ID), LLHC_KOD_ID)
        .add("))");
    s.newLine().add(lines[1]);
    // The query is closed before the statement is replaced, because the previous list may still be
    // open.
    quVyber_->close();
    quVyber_->setStatement(std::move(s));
    quVyber_->open();
}

// The row's identity is the text of every column in column order, for example {"12","0"} for a
// compartment row. The result is empty when the list is closed or past its end.
std::vector<std::string> TFDtbVyb::klicVyberu()
{
    std::vector<std::string> key;
    if (quVyber_->active() && !quVyber_->eof()) {
        for (const sql::Column& c : quVyber_->columns()) {
            key.push_back(quVyber_->asString(c.name));
        }
    }
    return key;
}

// Until a list has been chosen there is nothing to reopen. After reopening, the cursor is moved to
// the row whose key matches, so a refreshed list stays on the user's row.
void TFDtbVyb::obnovVyber(const std::vector<std::string>& key)
{
    if (vyberRadky_.empty()) {
        return;
    }
    vyber(vyberRadky_);
    if (key.empty()) {
        return;
    }
    // Every column is compared. A row whose values changed, or which was deleted, is therefore not
    // found.
    while (!quVyber_->eof()) {
        if (klicVyberu() == key) {
            return;
        }
        quVyber_->next();
    }
    // The scan ended past the last row. Reopening puts the cursor on the first row, so commands
    // see a row and not eof; for example, after compartment 12 is deleted the list lands on its
    // first row.
    vyber(vyberRadky_);
}

void TFDtbVyb::obnovVyber()
{
    obnovVyber(klicVyberu());
}

// Each list has its own set of columns, and UrovenVyberu reads the level from them. This list has
// ODD and ODD_ID only, so it is level 1.
void TFDtbVyb::ButODDClick()
{
    vyber({"select distinct ODD,ODD_ID from POROST", "order by  ODD,ODD_ID"});
}

void TFDtbVyb::ButPORClick()
{
    vyber({"select ODD,ODD_ID,DIL,POR  from POROST", "order by  ODD,ODD_ID,DIL,POR"});
}

void TFDtbVyb::ButPSKClick()
{
    vyber({"select ODD,ODD_ID,DIL,POR,PSK  from POROST_SKUP", "order by  ODD,ODD_ID,DIL,POR,PSK"});
}

void TFDtbVyb::Button1Click()
{
    vyber({"select ODD,ODD_ID,DIL,POR,BZL,BZL_ID  from BEZLESI", "order by  ODD,ODD_ID,DIL,POR,BZL,BZL_ID"});
}

void TFDtbVyb::Button2Click()
{
    vyber({"select ODD,ODD_ID,DIL,POR,JP,JP_ID  from JINE_POZ", "order by  ODD,ODD_ID,DIL,POR,JP,JP_ID"});
}

// Checks the most specific column first, because a JP list also has POR and ODD. The levels are JP
// 5, BZL 4, PSK 3, POR 2 and ODD 1, with 0 when no list is open.
int TFDtbVyb::UrovenVyberu() const
{
    if (!quVyber_->active()) {
        return 0;
    }
    if (quVyber_->hasField("JP")) {
        return 5;
    }
    if (quVyber_->hasField("BZL")) {
        return 4;
    }
    if (quVyber_->hasField("PSK")) {
        return 3;
    }
    if (quVyber_->hasField("POR")) {
        return 2;
    }
    if (quVyber_->hasField("ODD")) {
        return 1;
    }
    return 0;
}

// Appends the where clause for the list's current row. kod and id choose the source or target
// unit, and oddId the compartment ID. The current row must hold every column the level reads, so
// level must not exceed UrovenVyberu.
void TFDtbVyb::podminka(sql::Statement& s, const std::string& kod, const std::string& id, int level,
                        const std::string& oddId)
{
    sql::Query& q = *quVyber_;
    s.add("Where (LHC_KOD=")
        .value(detail::cisloNeboText(kod), kod)
        .add(")and(LHC_KOD_ID=")
        .value(detail::cisloNeboText(id), id)
        .add(")");
    // ODD is always taken from the source row, even for the target, so a copy keeps the
    // compartment number and only ODD_ID can differ.
    s.add("and(ODD=").value(std::int64_t{q.asInteger("ODD")}).add(")");
    s.add("and(ODD_ID=").value(detail::cisloNeboText(oddId), oddId).add(")");
    // Levels 3 to 5 also carry DIL and POR, so a group or plot is matched within its own stand.
    // Level 2 is also used on those rows to test the stand alone.
    if (level >= 2) {
        s.add("and(DIL=").value(q.asString("DIL")).add(")");
        s.add("and(POR=").value(q.asString("POR")).add(")");
    }
    if (level == 3) {
        s.add("and(PSK=").value(q.asString("PSK")).add(")");
    } else if (level == 4) {
        s.add("and(BZL=").value(q.asInt64("BZL")).add(")");
        s.add("and(BZL_ID=").value(q.asInt64("BZL_ID")).add(")");
    } else if (level == 5) {
        s.add("and(JP=").value(q.asInt64("JP")).add(")");
        s.add("and(JP_ID=").value(q.asInt64("JP_ID")).add(")");
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Target and compartment ID

bool TFDtbVyb::VyberCilovyLHC()
{
    // The transaction is settled before the target changes, so commits and rollbacks never mix two
    // targets. A new transaction then starts whether or not a target is finally chosen.
    UkonciTransakci();
    db_->startTransaction();
    // The dialog opens with the form's own unit. The loop repeats until the user enters a unit
    // that exists or cancels.
    KlicLHC k{LLHC_KOD, LLHC_KOD_ID, false};
    for (;;) {
        k.ok = false;
        oracleDialogy().klicLHC(k);
        // On cancel the target stays empty, so the next copy asks again.
        if (!k.ok) {
            return false;
        }
        sql::Statement s = sql::Statement::ofLines({"Select count(*) from LHC"});
        s.newLine()
            .add("where (LHC_KOD=")
            .value(detail::cisloNeboText(k.lhcKod), k.lhcKod)
            .add(")and(LHC_KOD_ID=")
            .value(detail::cisloNeboText(k.lhcKodId), k.lhcKodId)
            .add(")");
        queryV3_->setStatement(std::move(s));
        queryV3_->open();
        // The unit exists only when the count row is present and greater than zero.
        const bool exists = !queryV3_->eof() && queryV3_->valueAt(0).toLongLong() > 0;
        queryV3_->close();
        if (exists) {
            break;
        }
        notifier().showMessage(MessageKind::Information,
                               std::string("Nelze zkopírovat. LHC_KOD \""_cz) + k.lhcKod + "\", LHC_KOD_ID \"" +
                                   k.lhcKodId + std::string("\" neexistuje. Zadej znovu."_cz));
    }
    sql::Statement s = sql::Statement::ofLines({"Select LHC_NAZ from LHC"});
    s.newLine()
        .add("where (LHC_KOD=")
        .value(detail::cisloNeboText(k.lhcKod), k.lhcKod)
        .add(")and(LHC_KOD_ID=")
        .value(detail::cisloNeboText(k.lhcKodId), k.lhcKodId)
        .add(")");
    queryV3_->setStatement(std::move(s));
    queryV3_->open();
    LLHC_KODcopy = k.lhcKod;
    LLHC_KOD_IDCopy = k.lhcKodId;
    // The name comes back empty if the unit's row is not found by this second query.
    LLHC_NAZcopy = queryV3_->eof() ? std::string() : queryV3_->asString("LHC_NAZ");
    queryV3_->close();
    // A control form that is open shows the previous target, so it is dropped.
    zahodKontrolu();
    return true;
}

// Asks for the target's ODD_ID once per compartment number. For example, with source ODD 12 and
// target IDs 0 and 1, the dialog offers 0. The chosen ID serves every later copy from ODD 12 until
// a copy from another ODD asks again.
void TFDtbVyb::PriradODD_ID()
{
    if (quVyber_->eof()) {
        return;
    }
    const std::string odd = quVyber_->asString("ODD");
    // The same compartment as the previous copy keeps the earlier answer, without a dialog.
    if (odd == LOdd) {
        return;
    }
    sql::Statement s = sql::Statement::ofLines({"select distinct ODD_ID from POROST"});
    s.newLine()
        .add("where ((LHC_KOD = ")
        .value(detail::cisloNeboText(LLHC_KODcopy), LLHC_KODcopy)
        .add(") and ( LHC_KOD_ID = ")
        .value(detail::cisloNeboText(LLHC_KOD_IDCopy), LLHC_KOD_IDCopy)
        .add(") and ( ODD = ")
        .value(detail::cisloNeboText(odd), odd)
        .add("))");
    s.newLine().add("order by ODD_ID");
    queryV4_->setStatement(std::move(s));
    queryV4_->open();
    VyberOddId data;
    data.odd = odd;
    while (!queryV4_->eof()) {
        data.ids.push_back(queryV4_->asString("ODD_ID"));
        queryV4_->next();
    }
    queryV4_->close();
    // When the target has no stands in this compartment, LODD_ID is cleared. oddIdKopie then falls
    // back to the source row's ODD_ID.
    if (data.ids.empty()) {
        LOdd = odd;
        LODD_ID.clear();
        return;
    }
    // The dialog's default is the first ID in ODD_ID order.
    data.nove = data.ids.front();
    oracleDialogy().vyberOddId(data);
    LOdd = odd;
    LODD_ID = data.nove;
}

std::string TFDtbVyb::oddIdKopie()
{
    // The target's compartment ID is the chosen one, or else the source's own.
    return LODD_ID.empty() ? quVyber_->asString("ODD_ID") : LODD_ID;
}

// The table follows the level: POROST for 1 and 2, POROST_SKUP for 3, BEZLESI for 4 and JINE_POZ
// otherwise. Rows are counted under the target unit and the target ODD_ID, using the current row's
// key.
bool TFDtbVyb::existujeVCili(int level)
{
    const char* table = level <= 2 ? "POROST" : level == 3 ? "POROST_SKUP" : level == 4 ? "BEZLESI" : "JINE_POZ";
    sql::Statement s = sql::Statement::ofLines({std::string("Select count(*) from ") + table});
    s.newLine();
    podminka(s, LLHC_KODcopy, LLHC_KOD_IDCopy, level, oddIdKopie());
    queryV3_->setStatement(std::move(s));
    queryV3_->open();
    const bool exists = !queryV3_->eof() && queryV3_->valueAt(0).toLongLong() > 0;
    queryV3_->close();
    return exists;
}

// ---------------------------------------------------------------------------------------------------------------
// Copy, move, delete

bool TFDtbVyb::kopirujTabulku(const std::string& table, int level)
{
    // Selects the source rows of one table under the current row's key at the given level.
    // zkopirujCeleQuery then gets the target unit and LODD_ID, and its result decides success.
    sql::Statement s = sql::Statement::ofLines({"select * from " + table});
    s.newLine();
    podminka(s, LLHC_KOD, LLHC_KOD_ID, level, quVyber_->asString("ODD_ID"));
    queryV1_->close();
    queryV1_->setStatement(std::move(s));
    return zkopirujCeleQuery(table, 1, &RichEdit1, LODD_ID, LLHC_KOD_IDCopy, LLHC_KODcopy, *queryV1_, *queryV2_,
                             InfoEdit, *db_);
}

bool TFDtbVyb::kopirujTabulky(const std::vector<std::string>& tables, int level)
{
    // Stops at the first table that fails. kopiruj's savepoint undoes the tables already copied.
    for (const std::string& t : tables) {
        if (!kopirujTabulku(t, level)) {
            return false;
        }
    }
    return true;
}

// Copies the current row's part into the target inside the savepoint. It returns Zkopirovano only
// when every table was copied, and ButMoveClick relies on that. Refusals and failures leave
// nothing copied by this command.
TFDtbVyb::Vysledek TFDtbVyb::kopiruj()
{
    // The target is asked for only once. Later copies go to the same target until UkonciTransakci
    // clears it.
    if (LLHC_KODcopy.empty() && !VyberCilovyLHC()) {
        return Vysledek::Nic;
    }
    const int level = UrovenVyberu();
    if (level == 0 || quVyber_->eof()) {
        notifier().showMessage(MessageKind::Information, "Chyba při výběru pole"_cz);
        return Vysledek::Nic;
    }
    PriradODD_ID();
    db_->startTransaction();
    // Marks the start of this command, so a failure undoes only this command's rows.
    db_->savepoint(kSavepoint);
    // The key is taken before copying, so the list can return to this row after a rollback.
    const std::vector<std::string> key = klicVyberu();
    bool ok = true;
    try {
        switch (level) {
        case 1:
            // A whole compartment is copied without any existence check. The stand tables go
            // first, and && skips the group tables when a stand table fails.
            ok = kopirujTabulky(kStandCopy, 1) && kopirujTabulky(kGroupTables, 1);
            if (ok) {
                status(std::string("Hotovo - Kopírování oddělění proběhlo."_cz));
            }
            break;
        case 2:
            // Nothing has been copied yet, so releasing the savepoint is enough.
            if (existujeVCili(2)) {
                notifier().showMessage(MessageKind::Information, "Nelze kopírovat, porost už existuje."_cz);
                db_->releaseSavepoint(kSavepoint);
                return Vysledek::Odmitnuto;
            }
            ok = kopirujTabulky(kStandCopy, 2) && kopirujTabulky(kGroupTables, 2);
            if (ok) {
                status(std::string("Hotovo - Kopírování porostu proběhlo."_cz));
            }
            break;
        default: {
            // The parent stand row is copied only when the target lacks it, and at level 2 only
            // POROST is copied.
            if (!existujeVCili(2)) {
                ok = kopirujTabulku("POROST", 2);
            }
            const std::string refusal = level == 3   ? std::string("Nelze kopírovat, PSK už existuje."_cz)
                                        : level == 4 ? std::string("Nelze kopírovat, BZL už existuje."_cz)
                                                     : std::string("Nelze kopírovat, JP už existuje."_cz);
            // This check comes after the stand copy, so the refusal must roll back that stand row.
            if (ok && existujeVCili(level)) {
                notifier().showMessage(MessageKind::Information, refusal);
                // the stand row copied for the refused part goes as well: the command did nothing
                db_->rollbackToSavepoint(kSavepoint);
                db_->releaseSavepoint(kSavepoint);
                obnovVyber(key);
                return Vysledek::Odmitnuto;
            }
            if (ok) {
                // A group takes every group table filtered down to its PSK. A plot takes only its
                // own table.
                ok = level == 3 ? kopirujTabulky(kGroupTables, 3)
                                : kopirujTabulku(level == 4 ? "BEZLESI" : "JINE_POZ", level);
            }
            if (ok) {
                status(level == 3   ? std::string("Hotovo - Kopírování porostní skupiny proběhlo."_cz)
                       : level == 4 ? std::string("Hotovo - Kopírování bezlesí proběhlo."_cz)
                                    : std::string("Hotovo - Kopírování jiného pozemku proběhlo."_cz));
            }
            break;
        }
        }
    } catch (const sql::Error& e) {
        // A database error is a failure like a false result, and its text joins the messages shown
        // below.
        RichEdit1.push_back(e.what());
        ok = false;
    }
    if (!ok) {
        db_->rollbackToSavepoint(kSavepoint);
        db_->releaseSavepoint(kSavepoint);
        obnovVyber(key);
        std::string detail;
        // Only the last two messages are shown. With 5 entries, i starts at 3, giving entries 3
        // and 4; with one entry it starts at 0.
        for (size_t i = RichEdit1.size() >= 2 ? RichEdit1.size() - 2 : 0; i < RichEdit1.size(); ++i) {
            detail += "\n" + RichEdit1[i];
        }
        notifier().showMessage(MessageKind::Error,
                               std::string("Kopírování se nepodařilo a bylo vráceno zpět."_cz) + detail);
        return Vysledek::Selhalo;
    }
    // The copied rows stay in the open transaction until UkonciTransakci commits or rolls back.
    db_->releaseSavepoint(kSavepoint);
    return Vysledek::Zkopirovano;
}

void TFDtbVyb::ButCopyClick()
{
    kopiruj();
}

void TFDtbVyb::ButMoveClick()
{
    // only what was copied is deleted: a refused or failed copy leaves the source as it was
    if (kopiruj() == Vysledek::Zkopirovano) {
        // A successful copy does not reopen the list, so the delete works on the same current row
        // that was copied.
        ButDeleteClick();
    }
}

// Deletes one table's rows under the current row's key, in the source unit with the source ODD_ID.
// Errors propagate to smaz's catch.
void TFDtbVyb::smazTabulku(const std::string& table, int level)
{
    status("Mažu "_cz.data() + table);
    sql::Statement s = sql::Statement::ofLines({"delete " + table});
    s.newLine();
    podminka(s, LLHC_KOD, LLHC_KOD_ID, level, quVyber_->asString("ODD_ID"));
    queryV1_->close();
    queryV1_->setStatement(std::move(s));
    queryV1_->exec();
}

// Stands given as ODD, ODD_ID, DIL, POR: each one left without groups and plots is offered for deletion.
void TFDtbVyb::nabidniSmazaniPorostu(const std::vector<std::vector<std::string>>& stands)
{
    // Uses the form's own unit with each stand's four values.
    for (const auto& st : stands) {
        auto cond = [&](sql::Statement& s) {
            s.add("Where (LHC_KOD=")
                .value(detail::cisloNeboText(LLHC_KOD), LLHC_KOD)
                .add(")and(LHC_KOD_ID=")
                .value(detail::cisloNeboText(LLHC_KOD_ID), LLHC_KOD_ID)
                .add(")and(ODD=")
                .value(detail::cisloNeboText(st[0]), st[0])
                .add(")and(ODD_ID=")
                .value(detail::cisloNeboText(st[1]), st[1])
                .add(")and(DIL=")
                .value(st[2])
                .add(")and(POR=")
                .value(st[3])
                .add(")");
        };
        bool empty = true;
        for (const char* t : {"POROST_SKUP", "BEZLESI", "JINE_POZ"}) {
            sql::Statement s = sql::Statement::ofLines({std::string("Select count(*) from ") + t});
            s.newLine();
            cond(s);
            queryV3_->setStatement(std::move(s));
            queryV3_->open();
            // One non-empty table, or a count with no row, keeps the stand. Each of the three
            // counts still runs.
            empty = empty && !queryV3_->eof() && queryV3_->valueAt(0).toLongLong() == 0;
            queryV3_->close();
        }
        if (!empty) {
            continue;
        }
        QuestionForm q;
        q.Label1 = "Porost  " + st[0] + st[2] + st[3] + "  neobsahuje žádnou POROST_SKUP,BEZLESI ani JINY_POZ."_cz.data();
        q.Label2 = "Mám jej smazat ?"_cz;
        if (!notifier().askForm(q).Odpoved) {
            continue;
        }
        // BEZLESI and JINE_POZ are already empty here, so the stand needs only its POROST and
        // PREKRYV rows removed.
        for (const char* t : {"Delete POROST", "Delete PREKRYV"}) {
            sql::Statement s = sql::Statement::ofLines({t});
            s.newLine();
            cond(s);
            queryV1_->setStatement(std::move(s));
            queryV1_->exec();
        }
    }
}

// vse true deletes everything under the current row. With vse false, only the group tables are
// deleted at levels 1 and 2, and plot rows are refused. Afterwards each affected stand left with
// no groups or plots is offered for deletion.
void TFDtbVyb::smaz(bool vse)
{
    const int level = UrovenVyberu();
    if (level == 0 || quVyber_->eof()) {
        notifier().showMessage(MessageKind::Information, "Chyba při výběru pole"_cz);
        return;
    }
    if (!vse && level == 4) {
        notifier().showMessage(MessageKind::Information, "Bezlesí není porostní půda."_cz);
        return;
    }
    if (!vse && level == 5) {
        notifier().showMessage(MessageKind::Information, "Jiný pozemek není porostní půda."_cz);
        return;
    }
    // The flag is set before any delete runs, so UkonciTransakci asks for commit or rollback even
    // when this delete fails.
    LMazano = true;
    db_->startTransaction();
    db_->savepoint(kSavepoint);
    const std::vector<std::string> key = klicVyberu();
    // The key is read before the deletes remove its rows. DIL and POR stay empty at level 1, where
    // stands are listed from POROST instead.
    const std::vector<std::string> row = {quVyber_->asString("ODD"), quVyber_->asString("ODD_ID"),
                                          level >= 2 ? quVyber_->asString("DIL") : std::string(),
                                          level >= 2 ? quVyber_->asString("POR") : std::string()};
    try {
        std::string done;
        if (level <= 2) {
            // Group tables go first in list order, then, with vse, the stand tables with POROST
            // last.
            for (const std::string& t : kGroupTables) {
                smazTabulku(t, level);
            }
            if (vse) {
                for (const std::string& t : kStandDelete) {
                    smazTabulku(t, level);
                }
            } else {
                std::vector<std::vector<std::string>> stands;
                if (level == 1) {
                    // The compartment's stands are still in POROST, because only group tables were
                    // deleted. Each one is then offered for deletion if it is empty.
                    sql::Statement s = sql::Statement::ofLines({"Select ODD,ODD_ID,DIL,POR from POROST"});
                    s.newLine();
                    podminka(s, LLHC_KOD, LLHC_KOD_ID, 1, row[1]);
                    queryV4_->setStatement(std::move(s));
                    queryV4_->open();
                    while (!queryV4_->eof()) {
                        stands.push_back({queryV4_->asString("ODD"), queryV4_->asString("ODD_ID"),
                                          queryV4_->asString("DIL"), queryV4_->asString("POR")});
                        queryV4_->next();
                    }
                    queryV4_->close();
                } else {
                    stands.push_back(row);
                }
                // The status line is blanked before the question dialogs.
                status(" ");
                nabidniSmazaniPorostu(stands);
            }
            done = level == 1 ? std::string("Hotovo - Mazání oddělění proběhlo."_cz)
                              : std::string("Hotovo - Mazání porostu proběhlo."_cz);
        } else {
            if (level == 3) {
                for (const std::string& t : kGroupTables) {
                    smazTabulku(t, 3);
                }
            } else {
                smazTabulku(level == 4 ? "BEZLESI" : "JINE_POZ", level);
            }
            status(" ");
            nabidniSmazaniPorostu({row});
            done = level == 3   ? std::string("Hotovo - Mazání porostní skupiny proběhlo."_cz)
                   : level == 4 ? std::string("Hotovo - Mazání bezlesí proběhlo."_cz)
                                : std::string("Hotovo - Mazání jiného pozemku proběhlo."_cz);
        }
        status(" ");
        db_->releaseSavepoint(kSavepoint);
        // The list is reopened on the same key. If that row was deleted, it lands on the first
        // row.
        obnovVyber();
        status(done);
    } catch (const sql::Error& e) {
        // The statement text is read before the rollback. It is the last statement set on
        // queryV1_.
        const std::string failed = queryV1_->statement().literal();
        db_->rollbackToSavepoint(kSavepoint);
        db_->releaseSavepoint(kSavepoint);
        obnovVyber(key);
        RichEdit1.push_back(std::string("Nelze provést '"_cz) + failed + "'");
        notifier().showMessage(MessageKind::Error, e.what());
    }
}

void TFDtbVyb::ButDeleteClick()
{
    smaz(true);
}

void TFDtbVyb::ButDeleteBezBZLClick()
{
    smaz(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Ending the transaction and the control form

void TFDtbVyb::zahodKontrolu()
{
    kontrola_.reset();
}

void TFDtbVyb::UkonciTransakci()
{
    // Without a connection there is no transaction to end, so the state is left as it is.
    if (!db_->connected()) {
        return;
    }
    // ending the transaction closes the open lists; the selection comes back on its row
    const std::vector<std::string> key = klicVyberu();
    // A chosen target counts as pending changes even before any copy has run, and so does any
    // delete. Both cases ask whether to commit.
    if (!LLHC_KODcopy.empty() || LMazano) {
        if (oracleDialogy().ukonceniTransakce()) {
            notifier().showMessage(MessageKind::Information,
                                   "Bude provedeno definitvní zapsání změn z poslední transakce. Pokud tomu chces "
                                   "zabránit, musíš ihned násilně přerusit aplikaci."_cz);
            db_->commit();
            status(std::string("provedeno definitvní zapsání změn z poslední transakce."_cz));
        } else {
            db_->rollback();
            status(std::string("Změny z poslední transakce byly opět smazány."_cz));
        }
    } else if (db_->inTransaction()) {
        // With nothing recorded, an open transaction is committed without asking.
        db_->commit();
    }
    // The list is restored on its row before the copy state is cleared.
    obnovVyber(key);
    LLHC_KODcopy.clear();
    LLHC_KOD_IDCopy.clear();
    LLHC_NAZcopy.clear();
    LODD_ID.clear();
    LOdd.clear();
    LMazano = false;
    // The control form showed this transaction's target, so it goes with it.
    zahodKontrolu();
    RichEdit1.clear();
}

// Opens one control form on the target. It shares db_, so it sees uncommitted copies. It does not
// run FormShow, so it opens no transaction of its own, and it writes to the same status line.
void TFDtbVyb::ButDestinLHCClick()
{
    if (kontrola_) {
        return;  // the window restores, shows and focuses it
    }
    // A target is needed, so it is chosen here first when none is set.
    if (LLHC_KODcopy.empty() && !VyberCilovyLHC()) {
        return;
    }
    kontrola_.reset(new TFDtbVyb(*this, LLHC_KODcopy, LLHC_KOD_IDCopy, LLHC_NAZcopy));
    kontrola_->InfoEdit = InfoEdit;
    kontrola_->ButODDClick();
}

} // namespace lhp::oracle
