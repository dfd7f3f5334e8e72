#pragma once
// The plan database on the server: the unit list "Seznam LHC" with its connection and login, the unit's header and
// the compartment reader (data-source kind 5, read only). Values go to the server bound; each statement keeps the
// program's composed text for logs and messages.
#include "datasources_unit/ServeroveZdroje.h"
#include "sql/Sql.h"

#include <memory>
#include <string>
#include <vector>

namespace lhp {
class TLHC;
class TOddeleni;
namespace mat1 {
class StatusTarget;
}
} // namespace lhp

namespace lhp::oracle {

// What the login dialog "Vyběr database LHP :" holds; `ok` is its OK flag.
struct Prihlaseni {
    std::string alias;
    std::string userName;
    std::string password;
    bool ok = false;
};

// What the key dialog "Zadej LHC" holds.
struct KlicLHC {
    std::string lhcKod;
    std::string lhcKodId;
    bool ok = false;
};
// The dialog's OK: both edits trimmed (written back) and read as integers; false after "Zadání není v pořádku.".
bool PotvrdKlicLHC(KlicLHC& data);

class TFU_DTB_LES;
class TFDtbVyb;
struct VyberOddId;

// The windows the server databases show: the program's Qt dialogs, or a test's script. None installed raises.
class OracleDialogy {
public:
    virtual ~OracleDialogy() = default;
    // Shows the login dialog modally with the given defaults; the answer in `data` (ok false for "Storno").
    virtual void prihlaseni(Prihlaseni& data) = 0;
    // Shows the unit list modally; the user leaves it on the unit to read.
    virtual void seznamLHC(TFU_DTB_LES& form) = 0;
    // Shows the key dialog "Zadej LHC" modally (its OK goes through PotvrdKlicLHC).
    virtual void klicLHC(KlicLHC& data) = 0;
    // "Ukončení transakce": true for "ANO - provést definitivně změny".
    virtual bool ukonceniTransakce() = 0;
    // "Výběr ODD_ID": the user's ID in `data.nove` after "OK".
    virtual void vyberOddId(struct VyberOddId& data) = 0;
};
OracleDialogy& oracleDialogy();  // std::logic_error without one installed
void setOracleDialogy(OracleDialogy* dialogs);

class ScopedOracleDialogy {
public:
    explicit ScopedOracleDialogy(OracleDialogy& dialogs);
    ~ScopedOracleDialogy();
    ScopedOracleDialogy(const ScopedOracleDialogy&) = delete;
    ScopedOracleDialogy& operator=(const ScopedOracleDialogy&) = delete;

private:
    OracleDialogy* previous_;
};

// The unit list form's model ("Seznam LHC"): the connections and one query per table.
class TFU_DTB_LES : public datasources::ServerovyModul {
public:
    TFU_DTB_LES();
    // Commits an open transaction of the list's database and disconnects it, with their statuses.
    ~TFU_DTB_LES() override;
    TFU_DTB_LES(const TFU_DTB_LES&) = delete;
    TFU_DTB_LES& operator=(const TFU_DTB_LES&) = delete;

    static constexpr const char* kCaption = "Seznam LHC";

    sql::Connection LHP_DATABASE;
    sql::Connection NOVA_DATABASE;
    sql::Query QuLHC;
    sql::Query QuNact;
    sql::Query QuPorost;
    sql::Query QuPorost_Skup;
    sql::Query QuPrekryv;
    sql::Query QuBezlesi;
    sql::Query QuJine_Poz;
    sql::Query QuEtaz;
    sql::Query QuDrevina;
    sql::Query QuSkody;
    sql::Query QuDrev_Zales;
    sql::Query Query1;
    sql::Query Query2;

    // Where progress texts go: the form's own status edit while it is shown, the unit's when the unit drives it.
    mat1::StatusTarget* Status = nullptr;
    mat1::StatusTarget* OwnStatus = nullptr;  // the form's own edit (Edit1)
    // The copy's log (RichEdit1), one line a row.
    std::vector<std::string> Log;
    bool AuxGridVisible = false;  // the apostrophe list's result grid
    // The window's state as the list needs it (the window sets these).
    bool Visible = false;
    int Width = 0;
    int Height = 0;
    int GridTop = 0;
    int GridWidth = 0;
    int GridHeight = 0;
    bool GridVisible = true;

    // Connected afterwards? Asks through the login dialog until connected or "Storno".
    bool PrihlasDoDatabaze(sql::Connection& database, const std::string& userName, const std::string& alias);
    // Logs in to the list's database and opens the unit list ("Zobraz jen LHC", the form's show).
    void OtevriSeznamLHC();
    // Moves the list to the unit (the first row at or after the key in the list's order).
    void NastavNaLHC(int32_t lhcKod, int32_t lhcKodId);

    void status(const std::string& text);

    // "Zrus LHC": the selected unit out of every table, the LHC row last, as one transaction.
    void Button5Click();
    // The selected unit's rows of every table but LHC (inside the caller's transaction).
    void SmazRadkyLHC();
    // "Přečísluj  LHC ": the selected unit under the key the user gives, in every table, as one transaction.
    void Button3Click();
    void PrecislujLHC();
    // "Kopíruj LHC": the selected unit under a new key into the database the user logs in to as "LHP_NOVA", as
    // one transaction there.
    void ButCopyLHCClick();
    // "VybČárka": the stand groups whose text holds an apostrophe, into the log (a second click hides the grid).
    void Button4Click();
    // "LHC výběry": the parts form for the selected unit, connected and listing its compartments; none when the
    // unit is open in another parts form (after the message).
    std::unique_ptr<TFDtbVyb> ButLHCVyberyClick();

    // The list's current unit.
    int32_t vybranyKod();
    int32_t vybraneId();
};

// The tables that carry a unit's rows in the order each whole-unit command visits them.
extern const std::vector<std::string> kPoradiMazani;
extern const std::vector<std::string> kPoradiKopirovani;
extern const std::vector<std::string> kPoradiPreciselni;

// One UPDATE giving the table's rows of the old key the new key (inside the caller's transaction).
void PrecislujTabulku(const std::string& table, const std::string& newKod, const std::string& newKodId,
                      const std::string& oldKod, const std::string& oldKodId, mat1::StatusTarget* status,
                      sql::Connection& database, sql::Query& query);

// One cell of a source row: its column, the type the driver gives it and the value.
struct Bunka {
    std::string column;
    int metaType = 0;
    QVariant value;
};
// The INSERT of one row with the new keys: its literal text as the program composes it ("O'Neil" -> " 'O''Neil' ",
// an empty number -> null, a date -> '05-BŘE-2004') and the typed values bound in place. A column of another type
// gives its "Bacha,Bacha" text in `bacha` and no value, so the statement cannot run.
struct InsertRadku {
    sql::Statement statement;
    std::string bacha;
};
InsertRadku SestavInsert(const std::string& table, const std::vector<Bunka>& row, const std::string& newKodId,
                         const std::string& newKod, const std::string& newOddId);
std::vector<Bunka> BunkyRadku(const sql::Query& source);

// Inserts the source's current row into the table with the new keys. A failure is logged ("Nelze provést '…'"),
// beeps and answers false; the caller decides what the failure undoes.
bool ZkopirujRadek(int mode, std::vector<std::string>* log, sql::Query& target, const std::string& table,
                   const std::string& newKodId, const std::string& newKod, const std::string& newOddId,
                   const sql::Query& source);
// Every row of the source (its statement set) into the table; stops at the first row that fails. The target
// database's transaction is started when none is open and left to the caller.
bool zkopirujCeleQuery(const std::string& table, int mode, std::vector<std::string>* log,
                       const std::string& newOddId, const std::string& newKodId, const std::string& newKod,
                       sql::Query& source, sql::Query& target, mat1::StatusTarget* status,
                       sql::Connection& targetDatabase);
bool ZkopirujTabulkuLHC(const std::string& table, const std::string& newKod, const std::string& newKodId,
                        const std::string& oldKod, const std::string& oldKodId, mat1::StatusTarget* status,
                        sql::Connection& targetDatabase, std::vector<std::string>* log, sql::Query& source,
                        sql::Query& target);

// The unit's header from its LHC row.
void NactiHlavickuLHC(TLHC& lhc, sql::Query& query, const std::string& lhcKod, const std::string& lhcKodId);
// A new compartment of that number, read whole (the caller owns it). An unknown number gives an empty compartment.
TOddeleni* NactiOddeleniLHP(const std::string& lhcKod, const std::string& lhcKodId, const std::string& odd,
                            mat1::StatusTarget* status, TFU_DTB_LES& form);
// A new compartment from the stand rows at `QuPorost`'s position, up to the first row of another compartment.
TOddeleni* NactiOddeleniZDotazu(TFU_DTB_LES& form, mat1::StatusTarget* status, const std::string& lhcKodId,
                                const std::string& lhcKod);

namespace detail {
// A key given as text bound as the number it reads as (the server compares it with a number column), else as text.
sql::Value cisloNeboText(const std::string& text);
} // namespace detail

} // namespace lhp::oracle
